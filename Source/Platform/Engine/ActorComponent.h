// UActorComponent: a part of an actor, made as one of its subobjects (or at
// run time with NewObject on the actor, then registered).
#pragma once

#include "Platform/CoreUObject/Class.h"

class AActor;
class UWorld;

class UActorComponent : public UObject
{
public:
	~UActorComponent() override;

	// The actor this component was made inside (the nearest actor among its
	// outers), or null.
	AActor* GetOwner() const;
	UWorld* GetWorld() const;

	// Makes the component part of its actor's world: it is drawn, played and
	// ticked from now on.
	void RegisterComponent();
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }

	// Per-frame work of components that need it (animation), called by the
	// world for registered components while their world ticks.
	virtual void TickComponent(float DeltaSeconds);
	bool bWantsTick = false;

private:
	bool bRegistered = false;
};

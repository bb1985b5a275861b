// AActor: an object that can be placed in the world. Holds its root
// component and how it wants to be ticked.
#pragma once

#include "Platform/CoreUObject/Class.h"

class USceneComponent;

// The actor's own per-frame tick settings.
struct FActorTickFunction
{
	// The actor wants a Tick at all.
	bool bCanEverTick = false;
	bool bStartWithTickEnabled = true;
	// Keeps ticking while the game is paused.
	bool bTickEvenWhenPaused = false;
};

class AActor : public UObject
{
public:
	~AActor() override;

	FActorTickFunction PrimaryActorTick;

	USceneComponent* GetRootComponent() const { return RootComponent; }
	void SetRootComponent(USceneComponent* Component) { RootComponent = Component; }

protected:
	friend struct TReflection<AActor>;

	TObjectPtr<USceneComponent> RootComponent;
};

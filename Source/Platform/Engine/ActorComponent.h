// UActorComponent: a part of an actor, made as one of its subobjects.
#pragma once

#include "Platform/CoreUObject/Class.h"

class AActor;

class UActorComponent : public UObject
{
public:
	~UActorComponent() override;

	// The actor this component was made inside (the nearest actor among its
	// outers), or null.
	AActor* GetOwner() const;
};

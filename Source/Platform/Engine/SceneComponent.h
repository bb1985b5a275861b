// USceneComponent: a component with a place in the actor's attachment tree;
// an actor's root component is one.
#pragma once

#include "Platform/Engine/ActorComponent.h"

class USceneComponent : public UActorComponent
{
public:
	~USceneComponent() override;
};

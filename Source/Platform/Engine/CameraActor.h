// ACameraActor: an actor that carries a camera the player can view through.
#pragma once

#include "Platform/Engine/Actor.h"

class ACameraActor : public AActor
{
public:
	~ACameraActor() override;
};

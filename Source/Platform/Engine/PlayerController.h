// APlayerController: the actor through which a local player's input arrives.
#pragma once

#include "Platform/Engine/Actor.h"

class APlayerController : public AActor
{
public:
	~APlayerController() override;

	// Show the system mouse cursor over the game viewport.
	bool bShowMouseCursor = false;
};

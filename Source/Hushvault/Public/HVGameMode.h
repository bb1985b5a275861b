// The game mode names the player controller to the engine; the game has no
// pawn, no spectator and no engine HUD.
#pragma once

#include "Platform/Engine/GameModeBase.h"

UCLASS()
class AHVGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AHVGameMode();
	~AHVGameMode() override;
};

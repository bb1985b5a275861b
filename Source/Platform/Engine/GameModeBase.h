// AGameModeBase: names the classes the engine spawns for a player when the
// game starts. An empty class means nothing of that kind is spawned.
#pragma once

#include "Platform/CoreUObject/SubclassOf.h"
#include "Platform/Engine/Actor.h"

class APlayerController;
class AHUD;
class APawn;
class ASpectatorPawn;

class AGameModeBase : public AActor
{
public:
	AGameModeBase();
	~AGameModeBase() override;

	TSubclassOf<APlayerController> PlayerControllerClass;
	TSubclassOf<AHUD> HUDClass;
	TSubclassOf<APawn> DefaultPawnClass;
	TSubclassOf<ASpectatorPawn> SpectatorClass;
};

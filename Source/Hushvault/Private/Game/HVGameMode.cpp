/*
 * Sets up a game mode that gives players AHVPlayerController and leaves HUD, pawn and spectator
 * classes null, and registers it for reflection.
 */
#include "HVGameMode.h"

#include "HVPlayerController.h"

AHVGameMode::AHVGameMode()
{
	PlayerControllerClass = StaticClass<AHVPlayerController>();
	HUDClass = nullptr;
	DefaultPawnClass = nullptr;
	SpectatorClass = nullptr;
}

AHVGameMode::~AHVGameMode() = default;

static void RegisterGameMode(FReflectionBuilder& R)
{
	R.Class<AHVGameMode, AGameModeBase>(TEXT("HVGameMode"));
}
static const FReflectionGroup GGameModeGroup(TEXT("/Script/Hushvault"), &RegisterGameMode);

#include "HVPlayerController.h"

AHVPlayerController::AHVPlayerController()
{
	bShowMouseCursor = true;
	// The controller keeps ticking while the game is paused.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

AHVPlayerController::~AHVPlayerController() = default;

template <>
struct TReflection<AHVPlayerController>
{
	static void Register(FReflectionBuilder& R)
	{
		R.Class<AHVPlayerController, APlayerController>(TEXT("HVPlayerController"))
			.Property<&AHVPlayerController::Art>(TEXT("Art"), CPF_NativeAccessSpecifierPrivate)
			.Property<&AHVPlayerController::ViewCamera>(TEXT("ViewCamera"), CPF_NativeAccessSpecifierPrivate);
	}
};
static const FReflectionGroup GPlayerControllerGroup(TEXT("/Script/Hushvault"),
	&TReflection<AHVPlayerController>::Register);

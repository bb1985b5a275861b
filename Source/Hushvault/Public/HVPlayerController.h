// The one player controller: everything the running game owns hangs off it.
#pragma once

#include "HVArtSet.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/PlayerController.h"

UCLASS()
class AHVPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	AHVPlayerController();
	~AHVPlayerController() override;

private:
	friend struct TReflection<AHVPlayerController>;

	// The art data asset.
	UPROPERTY()
	TObjectPtr<UHVArtSet> Art;
	// The one view camera.
	UPROPERTY()
	TObjectPtr<ACameraActor> ViewCamera;
};

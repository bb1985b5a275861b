// The actor that draws a base and a running raid in 3D. It never ticks by
// itself: the game mode that owns it drives it.
#pragma once

#include "HVArtSet.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/SceneComponent.h"

UCLASS()
class AHVWorldView : public AActor
{
	GENERATED_BODY()

public:
	AHVWorldView();
	~AHVWorldView() override;

private:
	friend struct TReflection<AHVWorldView>;

	UPROPERTY()
	TObjectPtr<UHVArtSet> Art;
	// The root component; every other component is attached to it.
	UPROPERTY()
	TObjectPtr<USceneComponent> Root;
};

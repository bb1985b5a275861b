// Height fog and post-processing: settings stored for the renderer, which
// applies as many of them as it can.
#pragma once

#include "Platform/Engine/SceneComponent.h"

// The setters only store: values are neither clamped nor announced, and since the fields are
// public a direct write does the same.
class UExponentialHeightFogComponent : public USceneComponent
{
public:
	~UExponentialHeightFogComponent() override;

	void SetFogDensity(float Value) { FogDensity = Value; }
	void SetFogHeightFalloff(float Value) { FogHeightFalloff = Value; }
	// Despite its name this fills FogInscatteringLuminance, the field to read back.
	void SetFogInscatteringColor(const FLinearColor& Value) { FogInscatteringLuminance = Value; }
	void SetVolumetricFog(bool bNewValue) { bEnableVolumetricFog = bNewValue; }
	void SetVolumetricFogScatteringDistribution(float Value) { VolumetricFogScatteringDistribution = Value; }
	void SetVolumetricFogAlbedo(const FColor& Value) { VolumetricFogAlbedo = Value; }
	void SetVolumetricFogExtinctionScale(float Value) { VolumetricFogExtinctionScale = Value; }
	void SetVolumetricFogDistance(float Value) { VolumetricFogDistance = Value; }

	float FogDensity = 0.02f;
	float FogHeightFalloff = 0.2f;
	FLinearColor FogInscatteringLuminance{0.45f, 0.5f, 0.6f, 1.0f};
	bool bEnableVolumetricFog = false;
	float VolumetricFogScatteringDistribution = 0.2f;
	FColor VolumetricFogAlbedo = FColor::White;
	float VolumetricFogExtinctionScale = 1.0f;
	float VolumetricFogDistance = 6000.0f;
};

// An unscoped enum, so its names are used without a prefix and convert to integers implicitly.
enum EAutoExposureMethod : uint8
{
	AEM_Histogram = 0,
	AEM_Basic = 1,
	AEM_Manual = 2,
};

// Each setting applies only with its override flag set.
struct FPostProcessSettings
{
	// All flags start clear, so a fresh struct overrides nothing. Setting BloomIntensity to 0
	// takes effect only once bOverride_BloomIntensity is 1 as well.
	uint8 bOverride_BloomIntensity : 1 = 0;
	uint8 bOverride_AutoExposureMethod : 1 = 0;
	uint8 bOverride_AutoExposureBias : 1 = 0;
	uint8 bOverride_AutoExposureApplyPhysicalCameraExposure : 1 = 0;
	uint8 bOverride_VignetteIntensity : 1 = 0;
	uint8 bOverride_MotionBlurAmount : 1 = 0;

	float BloomIntensity = 0.675f;
	EAutoExposureMethod AutoExposureMethod = AEM_Histogram;
	float AutoExposureBias = 1.0f;
	// A one-bit value with a flag of its own: to turn it off, set the override flag to 1 and this
	// to 0; leaving the flag at 0 leaves this setting unapplied.
	uint8 AutoExposureApplyPhysicalCameraExposure : 1 = 1;
	float VignetteIntensity = 0.4f;
	float MotionBlurAmount = 0.5f;
};

class UPostProcessComponent : public USceneComponent
{
public:
	~UPostProcessComponent() override;

	FPostProcessSettings Settings;
	// Applies everywhere, not only inside a volume.
	bool bUnbound = true;
};

// Lights: intensity in the unit given, colour as sRGB or linear, shadows and
// volumetric scattering; local lights reach AttenuationRadius; point lights
// have a source radius; spot lights an inner and outer cone in degrees.
#pragma once

#include "Platform/Engine/SceneComponent.h"

enum class ELightUnits : uint8
{
	Unitless,
	Candelas,
	Lumens,
	EV,
	Nits,
};

class ULightComponent : public USceneComponent
{
public:
	~ULightComponent() override;

	void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
	// With bSRGB the colour is kept as the sRGB colour it was given as.
	void SetLightColor(const FLinearColor& NewColor, bool bSRGB = true)
	{
		LightColor = NewColor;
		bColorIsSRGB = bSRGB;
	}
	void SetCastShadows(bool bNewValue) { CastShadows = bNewValue; }
	void SetVolumetricScatteringIntensity(float NewValue) { VolumetricScatteringIntensity = NewValue; }

	float Intensity = 3.1415926f;
	FLinearColor LightColor = FLinearColor::White;
	bool bColorIsSRGB = true;
	bool CastShadows = true;
	float VolumetricScatteringIntensity = 1.0f;
};

class ULocalLightComponent : public ULightComponent
{
public:
	~ULocalLightComponent() override;

	void SetIntensityUnits(ELightUnits NewUnits) { IntensityUnits = NewUnits; }
	void SetAttenuationRadius(float NewRadius) { AttenuationRadius = NewRadius; }

	ELightUnits IntensityUnits = ELightUnits::Unitless;
	float AttenuationRadius = 1000.0f;
};

class UPointLightComponent : public ULocalLightComponent
{
public:
	~UPointLightComponent() override;

	void SetSourceRadius(float NewRadius) { SourceRadius = NewRadius; }
	float SourceRadius = 0.0f;
};

class USpotLightComponent : public UPointLightComponent
{
public:
	~USpotLightComponent() override;

	void SetInnerConeAngle(float NewAngle) { InnerConeAngle = NewAngle; }
	void SetOuterConeAngle(float NewAngle) { OuterConeAngle = NewAngle; }
	float InnerConeAngle = 0.0f;
	float OuterConeAngle = 44.0f;
};

class UDirectionalLightComponent : public ULightComponent
{
public:
	~UDirectionalLightComponent() override;
};

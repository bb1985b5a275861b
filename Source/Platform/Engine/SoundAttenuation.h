// USoundAttenuation: how a located sound fades with distance from the
// listener: full volume inside InnerRadius, then linearly to silence over
// FalloffDistance.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/Engine/AudioDevice.h"

class USoundAttenuation : public UObject
{
public:
	~USoundAttenuation() override;

	float InnerRadius = 400.0f;
	float FalloffDistance = 3600.0f;

	FHVAttenuation GetSettings() const { return FHVAttenuation{InnerRadius, FalloffDistance}; }
};

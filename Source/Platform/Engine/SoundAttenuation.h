// USoundAttenuation: settings for how a located sound fades with distance.
#pragma once

#include "Platform/CoreUObject/Class.h"

class USoundAttenuation : public UObject
{
public:
	~USoundAttenuation() override;
};

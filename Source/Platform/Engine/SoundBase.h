// USoundBase: a sound asset that can be played.
#pragma once

#include "Platform/CoreUObject/Class.h"

class USoundBase : public UObject
{
public:
	~USoundBase() override;
};

// UAnimSequence: an animation asset for a skeletal mesh.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UAnimSequence : public UObject
{
public:
	~UAnimSequence() override;
};

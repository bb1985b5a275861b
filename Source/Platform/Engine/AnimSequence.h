// UAnimSequence: one animation of a skeletal mesh, of a given length.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UAnimSequence : public UObject
{
public:
	~UAnimSequence() override;

	// Seconds of one pass at play rate 1.
	float Length = 1.0f;
	float GetPlayLength() const { return Length; }
};

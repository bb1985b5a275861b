// UAnimSequence: one animation of a skeletal mesh, of a given length. A
// figure's pose over one pass is described by a few amplitudes: legs and arms
// swing with the pass, the body bobs and leans, the right arm reaches out and
// back once, the body topples over by the end.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UAnimSequence : public UObject
{
public:
	~UAnimSequence() override;

	// Seconds of one pass at play rate 1.
	float Length = 1.0f;
	// Degrees each leg and arm swings to either side; twice a pass for the legs.
	float Stride = 0.0f;
	float Swing = 0.0f;
	// Units the body rises at each step; degrees it leans forward.
	float Bob = 0.0f;
	float Lean = 0.0f;
	// Degrees the right arm lifts forward at the middle of the pass.
	float Reach = 0.0f;
	// Degrees the body has tipped backward at the end of the pass.
	float Topple = 0.0f;
	float GetPlayLength() const { return Length; }
};

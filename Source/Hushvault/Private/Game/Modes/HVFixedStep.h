// The fixed 0.1 s step that every mode showing a base runs inside its
// frame-rate Tick, so raids advance at 10 ticks a second whatever the frame
// rate, and the fraction of a step that the world view interpolates by.
#pragma once

#include "Platform/Core/CoreMinimal.h"

namespace HVFixedStep
{
// One simulation tick, in seconds.
inline constexpr double StepSeconds = 0.1;
// Steps taken in one frame at most; a longer frame drops the rest, so a
// stalled frame never makes the raid race to catch up.
inline constexpr int32 MaxStepsPerFrame = 5;

// Adds the frame time to StepClock and calls Step once for every whole step
// it holds, at most MaxStepsPerFrame times; after that many the clock is
// emptied. Returns the fraction of the next step already elapsed (0..1),
// which the world view interpolates by.
template <typename StepFn>
float Advance(double& StepClock, float DeltaSeconds, StepFn&& Step)
{
	StepClock += static_cast<double>(DeltaSeconds);
	int32 Steps = 0;
	while (StepClock >= StepSeconds && Steps < MaxStepsPerFrame)
	{
		Step();
		StepClock -= StepSeconds;
		++Steps;
	}
	if (Steps == MaxStepsPerFrame)
	{
		StepClock = 0.0;
	}
	return static_cast<float>(StepClock * 10.0);
}
}

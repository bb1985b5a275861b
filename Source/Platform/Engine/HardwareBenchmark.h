// A short measurement of this machine, mapped to a scalability level 0 (low)
// to 3 (epic). The work is fixed arithmetic timed on the real clock; the
// multipliers scale the measured speed as the engine's benchmark call does.
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FHVBenchmarkResult
{
	// Millions of work steps per second, times the CPU multiplier.
	double CPUScore = 0.0;
	int32 Level = 0;
};

FHVBenchmarkResult HVMeasureHardware(int32 WorkScale, float CPUMultiplier, float GPUMultiplier);
// The level a score maps to: below 40 gives 0, below 120 gives 1, below 300
// gives 2, else 3.
int32 HVLevelForScore(double Score);

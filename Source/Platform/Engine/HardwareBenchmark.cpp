#include "HardwareBenchmark.h"

#include <chrono>
#include <cmath>

namespace
{
// Work steps per unit of work scale: about 10 ms on a current desktop core.
constexpr int64 StepsPerScale = 400000;
}

int32 HVLevelForScore(double Score)
{
	if (!(Score >= 40.0))
	{
		return 0;
	}
	if (Score < 120.0)
	{
		return 1;
	}
	return Score < 300.0 ? 2 : 3;
}

FHVBenchmarkResult HVMeasureHardware(int32 WorkScale, float CPUMultiplier, float GPUMultiplier)
{
	// Without a renderer to measure, the GPU multiplier has nothing to scale.
	(void)GPUMultiplier;
	const int64 Steps = StepsPerScale * FMath::Clamp(WorkScale, 1, 100);
	using Clock = std::chrono::steady_clock;
	const Clock::time_point Start = Clock::now();
	// Integer mixing and a square root per step: neither can be folded away
	// because the result is used below.
	uint64 H = 0x9e3779b97f4a7c15ull;
	double Acc = 0.0;
	for (int64 i = 0; i < Steps; ++i)
	{
		H ^= H >> 33;
		H *= 0xff51afd7ed558ccdull;
		H ^= static_cast<uint64>(i);
		Acc += std::sqrt(static_cast<double>(H & 0xffff));
	}
	const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
	FHVBenchmarkResult Result;
	const double Safe = Seconds > 1e-6 ? Seconds : 1e-6;
	Result.CPUScore = (static_cast<double>(Steps) / Safe) / 1e6 * CPUMultiplier;
	// Acc is never negative; the test keeps the loop's result alive.
	if (Acc < 0.0)
	{
		Result.CPUScore = 0.0;
	}
	Result.Level = HVLevelForScore(Result.CPUScore);
	return Result;
}

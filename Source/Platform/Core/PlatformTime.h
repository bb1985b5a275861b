// Monotonic time in seconds. Tests replace the clock with one they drive.
#pragma once

#include "CoreTypes.h"
#include "Function.h"

struct FPlatformTime
{
	static double Seconds();
	static uint32 Cycles();
	static uint64 Cycles64();
	static double GetSecondsPerCycle() { return 1e-9; }

	// Replaces the clock (tests); an unbound function restores the real one.
	static void SetClockOverride(TFunction<double()> Clock);
};

// A clock a test advances by hand; installs itself for its lifetime.
class FHVManualClock
{
public:
	explicit FHVManualClock(double Start = 1000.0);
	~FHVManualClock();
	FHVManualClock(const FHVManualClock&) = delete;
	FHVManualClock& operator=(const FHVManualClock&) = delete;

	void Advance(double DeltaSeconds) { Now += DeltaSeconds; }
	void Set(double Seconds) { Now = Seconds; }
	double Get() const { return Now; }

private:
	double Now;
};

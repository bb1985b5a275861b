/*
 * Reads time from the steady clock unless an override function is installed, in which case Seconds
 * returns what that function gives. Cycles64 and Cycles do not consult the override.
 * FHVManualClock installs such a function and removes it when destroyed.
 */
#include "PlatformTime.h"

#include <chrono>
#include <mutex>

namespace
{
std::mutex GClockLock;
TFunction<double()> GClockOverride;
}

double FPlatformTime::Seconds()
{
	{
		std::lock_guard<std::mutex> Guard(GClockLock);
		if (GClockOverride)
		{
			// Runs with the lock held, so the override must not call Seconds or SetClockOverride
			// itself.
			return GClockOverride();
		}
	}
	using namespace std::chrono;
	return duration<double>(steady_clock::now().time_since_epoch()).count();
}

uint64 FPlatformTime::Cycles64()
{
	using namespace std::chrono;
	return static_cast<uint64>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32 FPlatformTime::Cycles()
{
	// Keeps the low 32 bits of a nanosecond count, so it wraps about every 4.29 seconds.
	return static_cast<uint32>(Cycles64());
}

void FPlatformTime::SetClockOverride(TFunction<double()> Clock)
{
	std::lock_guard<std::mutex> Guard(GClockLock);
	GClockOverride = std::move(Clock);
}

FHVManualClock::FHVManualClock(double Start) : Now(Start)
{
	FPlatformTime::SetClockOverride([this]() { return Now; });
}

FHVManualClock::~FHVManualClock()
{
	FPlatformTime::SetClockOverride(nullptr);
}

// FDateTime: a UTC point in time in 100-nanosecond ticks since 1 January 0001.
#pragma once

#include "Function.h"
#include "String.h"

// A signed length of time in 100-nanosecond ticks; an earlier time minus a later one gives a
// negative span.
struct FTimespan
{
	int64 Ticks = 0;
	constexpr FTimespan() = default;
	explicit constexpr FTimespan(int64 InTicks) : Ticks(InTicks) {}
	// The cast drops any fraction of a tick, rounding toward zero; 1.5 seconds is 15000000 ticks.
	static constexpr FTimespan FromSeconds(double S) { return FTimespan(static_cast<int64>(S * 1e7)); }
	constexpr double GetTotalSeconds() const { return Ticks / 1e7; }
	constexpr double GetTotalMilliseconds() const { return Ticks / 1e4; }
	constexpr int64 GetTicks() const { return Ticks; }
};

class FDateTime
{
	// The default 0 is midnight on 1 January 0001, a real date, so it cannot be told apart from an
	// unset value.
	int64 Ticks = 0;

public:
	static constexpr int64 TicksPerSecond = 10000000;
	// 719162 days from 0001-01-01 to 1970-01-01, times 86400 seconds, times TicksPerSecond.
	static constexpr int64 UnixEpochTicks = 621355968000000000LL;

	constexpr FDateTime() = default;
	// Explicit, so that a plain integer such as a count of Unix seconds does not turn into a date
	// unnoticed.
	explicit constexpr FDateTime(int64 InTicks) : Ticks(InTicks) {}
	// Does not check its parts; pass outside input through Validate first.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0,
		int32 Millisecond = 0);

	// UTC everywhere (tests can pin it).
	static FDateTime UtcNow();
	static FDateTime Now() { return UtcNow(); }
	static void SetNowOverride(TFunction<FDateTime()> Now);
	// Seconds outside the representable span saturate at its ends (1 January 0001 and the last tick).
	static FDateTime FromUnixTimestamp(int64 Seconds)
	{
		// The limits are -62135596800 and 860201606885 seconds. Clamping has to come before the
		// multiplication below, which could otherwise overflow a signed 64-bit value.
		constexpr int64 MinSeconds = -UnixEpochTicks / TicksPerSecond;
		constexpr int64 MaxSeconds = (INT64_MAX - UnixEpochTicks) / TicksPerSecond;
		Seconds = Seconds < MinSeconds ? MinSeconds : (Seconds > MaxSeconds ? MaxSeconds : Seconds);
		return FDateTime(UnixEpochTicks + Seconds * TicksPerSecond);
	}
	// Accepts years 1 to 9999 and seconds up to 59, so a leap second written as 60 is refused.
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Ms);
	static int32 DaysInMonth(int32 Year, int32 Month);
	static bool IsLeapYear(int32 Year);

	int64 GetTicks() const { return Ticks; }
	int64 ToUnixTimestamp() const;
	void GetDate(int32& Year, int32& Month, int32& Day) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	int32 GetDay() const;
	// Whole hours since year 1, with full days removed by the remainder: 25 hours gives 1. The
	// getters below work the same way.
	int32 GetHour() const { return static_cast<int32>((Ticks / (3600 * TicksPerSecond)) % 24); }
	int32 GetMinute() const { return static_cast<int32>((Ticks / (60 * TicksPerSecond)) % 60); }
	int32 GetSecond() const { return static_cast<int32>((Ticks / TicksPerSecond) % 60); }
	int32 GetMillisecond() const { return static_cast<int32>((Ticks / 10000) % 1000); }

	// Directives: %d (two-digit day), %b (English month abbreviation), %Y,
	// %y, %m, %H, %M, %S, %s (milliseconds), %%.
	FString ToString(const TCHAR* Format) const;
	// Uses no colons or slashes: the Unix epoch prints as 1970.01.01-00.00.00.
	FString ToString() const { return ToString(TEXT("%Y.%m.%d-%H.%M.%S")); }
	FString ToIso8601() const;

	bool operator==(const FDateTime& O) const { return Ticks == O.Ticks; }
	bool operator!=(const FDateTime& O) const { return Ticks != O.Ticks; }
	bool operator<(const FDateTime& O) const { return Ticks < O.Ticks; }
	bool operator>(const FDateTime& O) const { return Ticks > O.Ticks; }
	bool operator<=(const FDateTime& O) const { return Ticks <= O.Ticks; }
	bool operator>=(const FDateTime& O) const { return Ticks >= O.Ticks; }
	FTimespan operator-(const FDateTime& O) const { return FTimespan(Ticks - O.Ticks); }
	FDateTime operator+(const FTimespan& S) const { return FDateTime(Ticks + S.Ticks); }
	FDateTime operator-(const FTimespan& S) const { return FDateTime(Ticks - S.Ticks); }
};

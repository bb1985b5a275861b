/*
 * Converts between calendar dates and a single tick count, reads the clock and formats times as
 * text. The constructor goes through DaysFromCivil, and the date getters and ToString go back
 * through CivilFromDays, so the two functions must stay exact inverses. UtcNow returns the
 * override when one is set, otherwise the system clock.
 */
#include "DateTime.h"

#include <chrono>
#include <mutex>

namespace
{
std::mutex GNowLock;
TFunction<FDateTime()> GNowOverride;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64 DaysFromCivil(int64 Y, int64 M, int64 D)
{
	// Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969:
	// Era 4, Yoe 369, Doy 306, Doe 135080, and the result is 719162 days.
	Y -= M <= 2;
	const int64 Era = (Y >= 0 ? Y : Y - 399) / 400;
	const int64 Yoe = Y - Era * 400;
	const int64 Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
	const int64 Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
	// Days since 1970-01-01, shifted to 0001-01-01.
	return Era * 146097 + Doe - 719468 + 719162;
}

void CivilFromDays(int64 Days, int32& OutY, int32& OutM, int32& OutD)
{
	int64 Z = Days - 719162 + 719468;
	const int64 Era = (Z >= 0 ? Z : Z - 146096) / 146097;
	const int64 Doe = Z - Era * 146097;
	// The corrections take out leap days so that the last day of a leap cycle stays in its year:
	// Doe 1460 gives 1459 / 365 = 3, where plain division would give 4.
	const int64 Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
	const int64 Y = Yoe + Era * 400;
	const int64 Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
	const int64 Mp = (5 * Doy + 2) / 153;
	const int64 D = Doy - (153 * Mp + 2) / 5 + 1;
	const int64 M = Mp + (Mp < 10 ? 3 : -9);
	OutY = static_cast<int32>(Y + (M <= 2));
	OutM = static_cast<int32>(M);
	OutD = static_cast<int32>(D);
}

const TCHAR* const MonthNames[] = {TEXT("Jan"), TEXT("Feb"), TEXT("Mar"), TEXT("Apr"), TEXT("May"), TEXT("Jun"),
	TEXT("Jul"), TEXT("Aug"), TEXT("Sep"), TEXT("Oct"), TEXT("Nov"), TEXT("Dec")};
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// Parts are not range-checked: hour 24 simply runs into the next day. Widening Hour first
	// keeps the sum in 64 bits.
	Ticks = DaysFromCivil(Year, Month, Day) * 86400 * TicksPerSecond +
		((static_cast<int64>(Hour) * 60 + Minute) * 60 + Second) * TicksPerSecond +
		static_cast<int64>(Millisecond) * 10000;
}

FDateTime FDateTime::UtcNow()
{
	{
		std::lock_guard<std::mutex> Guard(GNowLock);
		if (GNowOverride)
		{
			// Runs with GNowLock held, and that mutex is not recursive, so the override must not
			// call UtcNow or SetNowOverride.
			return GNowOverride();
		}
	}
	using namespace std::chrono;
	const int64 Us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
	return FDateTime(UnixEpochTicks + Us * 10);
}

void FDateTime::SetNowOverride(TFunction<FDateTime()> Now)
{
	std::lock_guard<std::mutex> Guard(GNowLock);
	// An empty function brings the system clock back.
	GNowOverride = std::move(Now);
}

bool FDateTime::IsLeapYear(int32 Year)
{
	// 1900 is not a leap year, 2000 is.
	return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static const int32 Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12)
	{
		return 0;
	}
	return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Ms)
{
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) &&
		Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 && Ms >= 0 && Ms <= 999;
}

int64 FDateTime::ToUnixTimestamp() const
{
	// One tick before 1970 gives Delta -1 and a result of -1; plain division would give 0.
	const int64 Delta = Ticks - UnixEpochTicks;
	// Floor division so times before 1970 round down like whole seconds should.
	return Delta >= 0 ? Delta / TicksPerSecond : -((-Delta + TicksPerSecond - 1) / TicksPerSecond);
}

void FDateTime::GetDate(int32& Year, int32& Month, int32& Day) const
{
	CivilFromDays(Ticks / (86400 * TicksPerSecond), Year, Month, Day);
}

int32 FDateTime::GetYear() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return Y;
}

int32 FDateTime::GetMonth() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return M;
}

int32 FDateTime::GetDay() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return D;
}

FString FDateTime::ToString(const TCHAR* Format) const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	FString Out;
	for (const TCHAR* P = Format; P && *P; ++P)
	{
		// A lone % at the end of the format is copied as it stands.
		if (*P != u'%' || !P[1])
		{
			Out += *P;
			continue;
		}
		++P;
		switch (*P)
		{
		case u'd': Out += FString::Printf(TEXT("%02d"), D); break;
		case u'b': Out += MonthNames[M - 1]; break;
		case u'm': Out += FString::Printf(TEXT("%02d"), M); break;
		case u'Y': Out += FString::Printf(TEXT("%04d"), Y); break;
		case u'y': Out += FString::Printf(TEXT("%02d"), Y % 100); break;
		case u'H': Out += FString::Printf(TEXT("%02d"), GetHour()); break;
		case u'M': Out += FString::Printf(TEXT("%02d"), GetMinute()); break;
		case u'S': Out += FString::Printf(TEXT("%02d"), GetSecond()); break;
		case u's': Out += FString::Printf(TEXT("%03d"), GetMillisecond()); break;
		// Covers %% and also unknown letters, which lose their percent sign: "%q" prints "q".
		default: Out += *P; break;
		}
	}
	return Out;
}

FString FDateTime::ToIso8601() const
{
	return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

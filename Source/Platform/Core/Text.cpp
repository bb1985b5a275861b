/*
 * Builds display text from numbers and upper-cases text beyond ASCII. Both number paths format an
 * unsigned magnitude as narrow digits, pass them through Group, put the sign back last and convert
 * the result to an FString. Upper-casing decodes UTF-16 into code points, maps them one at a time
 * and encodes them again.
 */
#include "Text.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <locale.h>
#include <string>

namespace
{
// Expects bare digits, since a sign would be counted as one. A comma goes in wherever the digits
// left are a multiple of three: "1234567" gets them at i = 1 and i = 4.
std::string Group(std::string Digits)
{
	std::string Out;
	const int N = static_cast<int>(Digits.size());
	for (int i = 0; i < N; ++i)
	{
		if (i > 0 && (N - i) % 3 == 0)
		{
			Out += ',';
		}
		Out += Digits[i];
	}
	return Out;
}
}

FText FText::AsNumber(int64 Value)
{
	const bool bNegative = Value < 0;
	// Negates in unsigned arithmetic because the lowest int64 has no positive counterpart; its
	// magnitude comes out as 2^63.
	const uint64 Mag = bNegative ? (~static_cast<uint64>(Value) + 1) : static_cast<uint64>(Value);
	std::string S = Group(std::to_string(Mag));
	return FromString(FString::FromUtf8(bNegative ? "-" + S : S));
}

FText FText::AsNumber(double Value)
{
	if (!std::isfinite(Value))
	{
		return FromString(FString::FromUtf8(std::isnan(Value) ? "NaN" : (Value < 0 ? "-Infinity" : "Infinity")));
	}
	// Negative zero has its sign bit set, so it is excluded to show as "0".
	const bool bNegative = std::signbit(Value) && Value != 0.0;
	double Mag = std::fabs(Value);
	double Whole = std::floor(Mag);
	int Frac = static_cast<int>(std::floor((Mag - Whole) * 1000.0 + 0.5));
	// Rounding can reach a full unit: 1.9996 gives Frac = 1000, which carries over to make "2".
	if (Frac >= 1000)
	{
		Whole += 1;
		Frac -= 1000;
	}
	// The largest double has 309 digits before the point, so it fits.
	char Buf[400];
	std::snprintf(Buf, sizeof(Buf), "%.0f", Whole);
	std::string S = Group(Buf);
	if (Frac > 0)
	{
		char F[16];
		// The padding keeps leading zeros: 0.05 gives 50, then "050", trimmed to "05".
		std::snprintf(F, sizeof(F), "%03d", Frac);
		std::string FS(F);
		while (!FS.empty() && FS.back() == '0')
		{
			FS.pop_back();
		}
		S += "." + FS;
	}
	return FromString(FString::FromUtf8(bNegative ? "-" + S : S));
}

FText FText::ToUpper() const
{
	// The C library's Unicode character table (the built-in C.UTF-8 locale),
	// whatever locale the process runs in; without it only ASCII changes.
	static const locale_t Unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
	FString Out;
	const int32 Len = Str.Len();
	for (int32 i = 0; i < Len; ++i)
	{
		uint32 C = Str[i];
		if (C >= 0xD800 && C < 0xDC00 && i + 1 < Len && Str[i + 1] >= 0xDC00 && Str[i + 1] < 0xE000)
		{
			// For example, D83D DE00 becomes 0x1F600. A surrogate without its partner skips this
			// and is copied through unchanged.
			C = 0x10000 + ((C - 0xD800) << 10) + (uint32(Str[i + 1]) - 0xDC00);
			++i;
		}
		uint32 Upper = C;
		if (C < 0x80)
		{
			Upper = (C >= 'a' && C <= 'z') ? C - 32 : C;
		}
		else if (Unicode && !(C >= 0xD800 && C < 0xE000))
		{
			Upper = static_cast<uint32>(towupper_l(static_cast<wint_t>(C), Unicode));
		}
		if (Upper >= 0x10000 && Upper <= 0x10FFFF)
		{
			Out.AppendChar(TCHAR(0xD800 + ((Upper - 0x10000) >> 10)));
			Out.AppendChar(TCHAR(0xDC00 + ((Upper - 0x10000) & 0x3FF)));
		}
		else
		{
			Out.AppendChar(TCHAR(Upper <= 0xFFFF ? Upper : C));
		}
	}
	return FromString(std::move(Out));
}

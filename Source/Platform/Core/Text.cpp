#include "Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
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
	const bool bNegative = std::signbit(Value) && Value != 0.0;
	double Mag = std::fabs(Value);
	double Whole = std::floor(Mag);
	int Frac = static_cast<int>(std::floor((Mag - Whole) * 1000.0 + 0.5));
	if (Frac >= 1000)
	{
		Whole += 1;
		Frac -= 1000;
	}
	char Buf[400];
	std::snprintf(Buf, sizeof(Buf), "%.0f", Whole);
	std::string S = Group(Buf);
	if (Frac > 0)
	{
		char F[16];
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

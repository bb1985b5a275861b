// FText: display text. Numbers are shown with en-US digit grouping.
#pragma once

#include "String.h"

class FText
{
	FString Str;

public:
	FText() = default;

	static FText FromString(const FString& S)
	{
		FText T;
		T.Str = S;
		return T;
	}
	static FText FromString(FString&& S)
	{
		FText T;
		T.Str = std::move(S);
		return T;
	}
	static const FText& GetEmpty()
	{
		static const FText Empty;
		return Empty;
	}
	// "1,234,567", "-1,234", "0".
	static FText AsNumber(int64 Value);
	static FText AsNumber(int32 Value) { return AsNumber(static_cast<int64>(Value)); }
	static FText AsNumber(uint32 Value) { return AsNumber(static_cast<int64>(Value)); }
	// Grouped, with up to three fraction digits (half away from zero).
	static FText AsNumber(double Value);
	static FText AsNumber(float Value) { return AsNumber(static_cast<double>(Value)); }

	// Upper case over the whole of Unicode (one character for one: a letter
	// whose capital is several letters, such as the sharp s, stays as it is).
	FText ToUpper() const;

	const FString& ToString() const { return Str; }
	bool IsEmpty() const { return Str.IsEmpty(); }
	bool EqualTo(const FText& O) const { return Str.Equals(O.Str, ESearchCase::CaseSensitive); }
	bool IdenticalTo(const FText& O) const { return EqualTo(O); }
};

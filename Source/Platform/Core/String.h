// FString: UTF-16 text. Equality, ordering and hashing ignore ASCII letter case
// (other characters compare exactly); Len and indexing count UTF-16 units.
#pragma once

#include "Array.h"
#include "CString.h"
#include "Char.h"
#include "CoreTypes.h"
#include "TypeHash.h"

#include <string>
#include <string_view>
#include <type_traits>

// Wraps a UTF-16 buffer in a value type whose operators treat text case-insensitively, and turns
// typed arguments into formatted strings. An FString keeps its characters in one std::u16string,
// so the stored length, not the first U+0000, marks its end. Dereferencing a string lends out a
// pointer with that length, which passes as a plain character pointer or goes into Printf. Printf
// captures its arguments as tagged values, then hands the array to FormatArgs. Equality and the
// hash must agree on which strings are the same, since hashed containers rely on both.
class FString;

// What *String gives: the string's characters, NUL-terminated, so it passes
// wherever a const TCHAR* is wanted, and its length besides, so that Printf's
// %s takes the whole string even when it holds a U+0000.
class FStringChars
{
public:
	constexpr FStringChars(const TCHAR* InChars, int32 InLen) : Chars(InChars), Length(InLen) {}
	constexpr operator const TCHAR*() const { return Chars; }
	constexpr const TCHAR* Get() const { return Chars; }
	constexpr int32 Len() const { return Length; }

private:
	// Borrowed from the FString, not copied, so changing or destroying that string can leave this
	// pointer dangling.
	const TCHAR* Chars;
	int32 Length;
};

namespace HVPrivate
{
// One argument of FString::Printf, captured by type so the formatter never
// reads an argument as something it is not.
struct FFormatArg
{
	enum EKind : uint8
	{
		Int,
		UInt,
		Double,
		Char,
		Str,
		Pointer,
	};
	// Tells which union member is live: Int uses I; UInt, Char and Pointer use U; Double uses D;
	// Str uses S.
	EKind Kind;
	union
	{
		int64 I;
		uint64 U;
		double D;
		const TCHAR* S;
	};
	// Str: the length of S, or -1 when it runs to its first U+0000.
	int32 SLen = -1;

	// Picks the kind at compile time from the decayed type. The order of the branches matters:
	// TCHAR, char and bool are integral types too, so they must be tested before the general
	// integer branches or they would be captured as plain numbers.
	template <typename T>
	static FFormatArg Make(const T& V)
	{
		FFormatArg A{};
		using D = std::decay_t<T>;
		if constexpr (std::is_same_v<D, TCHAR> || std::is_same_v<D, char>)
		{
			A.Kind = Char;
			A.U = static_cast<uint16>(V);
		}
		else if constexpr (std::is_same_v<D, bool>)
		{
			A.Kind = Int;
			A.I = V ? 1 : 0;
		}
		else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>)
		{
			A.Kind = Int;
			A.I = V;
		}
		else if constexpr (std::is_integral_v<D>)
		{
			A.Kind = UInt;
			A.U = V;
		}
		else if constexpr (std::is_enum_v<D>)
		{
			// Scoped enums do not convert to integers by themselves, hence the explicit cast.
			A.Kind = Int;
			A.I = static_cast<int64>(V);
		}
		else if constexpr (std::is_floating_point_v<D>)
		{
			A.Kind = Double;
			A.D = V;
		}
		else if constexpr (std::is_same_v<D, FStringChars>)
		{
			A.Kind = Str;
			A.S = V.Get();
			// For a three-unit string holding 'a', U+0000, 'b', SLen becomes 3 and the 'b'
			// survives; a bare pointer to the same units keeps SLen at -1 and ends after the 'a'.
			A.SLen = V.Len();
		}
		else if constexpr (std::is_same_v<D, const TCHAR*> || std::is_same_v<D, TCHAR*>)
		{
			// A literal such as u"abc" deduces T as TCHAR[4], which decays to TCHAR* without the
			// const, so both pointer forms are accepted.
			A.Kind = Str;
			A.S = V;
		}
		else if constexpr (std::is_pointer_v<D>)
		{
			// Without this check narrow text would compile and be captured as a mere address.
			static_assert(!std::is_same_v<D, const char*> && !std::is_same_v<D, char*>,
				"Printf %s takes const TCHAR*, not narrow text");
			A.Kind = Pointer;
			A.U = reinterpret_cast<uintptr_t>(V);
		}
		else
		{
			// Whatever reaches this branch fails to compile, as the arithmetic types were all
			// taken above. FString has its own assertion so that leaving out the * gives a message
			// telling what to pass.
			static_assert(!std::is_same_v<D, FString>, "Printf %s takes const TCHAR*: pass *String");
			static_assert(std::is_arithmetic_v<D>, "unsupported Printf argument type");
		}
		return A;
	}
};
}

class FString
{
	// May hold U+0000 anywhere. Its size is cast to int32 by Len and operator*, so it has to stay
	// within that range.
	std::u16string Data;

public:
	using ElementType = TCHAR;

	FString() = default;
	// Reads up to the first U+0000; null gives an empty string, as std::u16string may not be built
	// from a null pointer.
	FString(const TCHAR* S) : Data(S ? S : u"") {}
	// Copies exactly Count units, inner U+0000 included, so S must have that many. Null, or a
	// Count of zero or less, gives an empty string.
	FString(const TCHAR* S, int32 Count) : Data(S ? std::u16string(S, Count > 0 ? Count : 0) : std::u16string()) {}
	FString(int32 Count, const TCHAR* S) : FString(S, Count) {}
	explicit FString(std::u16string S) : Data(std::move(S)) {}
	explicit FString(std::u16string_view S) : Data(S) {}
	FString(const FString&) = default;
	FString& operator=(const FString&) = default;
	// The standard leaves a moved-from std::u16string with unspecified contents; clearing it
	// guarantees that the source is empty afterwards.
	FString(FString&& O) noexcept : Data(std::move(O.Data)) { O.Data.clear(); }
	FString& operator=(FString&& O) noexcept
	{
		// Without this test a self-move would reach the clear below and wipe the string.
		if (this != &O)
		{
			Data = std::move(O.Data);
			O.Data.clear();
		}
		return *this;
	}
	FString& operator=(const TCHAR* S)
	{
		Data = S ? S : u"";
		return *this;
	}

	// Platform-side conversions to and from UTF-8 (bad bytes become U+FFFD).
	static FString FromUtf8(std::string_view Utf8);
	std::string ToUtf8() const;

	const std::u16string& Std() const { return Data; }
	std::u16string_view View() const { return Data; }

	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	// Slack is only a capacity request: the length is 0 afterwards whatever its value.
	void Empty(int32 Slack = 0)
	{
		Data.clear();
		if (Slack > 0)
		{
			Data.reserve(Slack);
		}
	}
	void Reset(int32 Slack = 0) { Empty(Slack); }
	void Reserve(int32 N) { Data.reserve(N > 0 ? N : 0); }
	bool IsValidIndex(int32 I) const { return I >= 0 && I < Len(); }
	FStringChars operator*() const { return FStringChars(Data.c_str(), static_cast<int32>(Data.size())); }
	TCHAR& operator[](int32 I)
	{
		// An index equal to Len() fails too, so the terminator cannot be reached through here.
		check(IsValidIndex(I));
		return Data[I];
	}
	const TCHAR& operator[](int32 I) const
	{
		check(IsValidIndex(I));
		return Data[I];
	}
	const TCHAR* begin() const { return Data.data(); }
	// Ends by stored length, so a range-for also visits any U+0000 inside the text.
	const TCHAR* end() const { return Data.data() + Data.size(); }
	TCHAR* begin() { return Data.data(); }
	TCHAR* end() { return Data.data() + Data.size(); }

	FString& operator+=(const FString& S)
	{
		Data += S.Data;
		return *this;
	}
	// Null appends nothing. Text is taken up to its first U+0000, whereas the FString overload
	// appends the whole stored length.
	FString& operator+=(const TCHAR* S)
	{
		if (S)
		{
			Data += S;
		}
		return *this;
	}
	FString& operator+=(TCHAR C)
	{
		Data += C;
		return *this;
	}
	FString& Append(const FString& S) { return *this += S; }
	FString& Append(const TCHAR* S) { return *this += S; }
	// Copies Count units without looking for a terminator, so it can append part of a longer
	// buffer.
	FString& Append(const TCHAR* S, int32 Count)
	{
		if (S && Count > 0)
		{
			Data.append(S, Count);
		}
		return *this;
	}
	FString& AppendChar(TCHAR C) { return *this += C; }
	FString& AppendInt(int32 N);
	void InsertAt(int32 Index, TCHAR C);
	void InsertAt(int32 Index, const FString& S);
	void RemoveAt(int32 Index, int32 Count = 1);

	friend FString operator+(const FString& A, const FString& B)
	{
		FString R(A);
		R += B;
		return R;
	}
	// Taking a temporary on the left reuses its buffer, so in A + B + C the second + appends to
	// the first result instead of copying it.
	friend FString operator+(FString&& A, const FString& B)
	{
		A += B;
		return std::move(A);
	}
	friend FString operator+(const FString& A, const TCHAR* B)
	{
		FString R(A);
		R += B;
		return R;
	}
	friend FString operator+(FString&& A, const TCHAR* B)
	{
		A += B;
		return std::move(A);
	}
	friend FString operator+(const TCHAR* A, const FString& B)
	{
		FString R(A);
		R += B;
		return R;
	}
	friend FString operator+(const FString& A, TCHAR B)
	{
		FString R(A);
		R += B;
		return R;
	}

	// Comparison ignores ASCII letter case unless asked otherwise.
	bool Equals(const FString& O, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;
	// The default is CaseSensitive here, while the operators below fold case: "Abc" == "abc" is
	// true, but Equals has to be given IgnoreCase to match on the same terms.
	int32 Compare(const FString& O, ESearchCase::Type Case = ESearchCase::CaseSensitive) const;
	// Inline, as map and set lookups compare keys with it: most candidates
	// differ in length and are refused without a call.
	friend bool operator==(const FString& A, const FString& B)
	{
		const size_t N = A.Data.size();
		if (N != B.Data.size())
		{
			return false;
		}
		const TCHAR* X = A.Data.data();
		const TCHAR* Y = B.Data.data();
		for (size_t i = 0; i < N; ++i)
		{
			// Units that are already identical skip the two ToLower calls. This folding must stay
			// in step with GetTypeHash: if two strings compared equal but hashed differently, a
			// hashed lookup could miss its key.
			if (X[i] != Y[i] && FChar::ToLower(X[i]) != FChar::ToLower(Y[i]))
			{
				return false;
			}
		}
		return true;
	}
	// Builds a temporary FString from B, so a null B compares equal to an empty string.
	friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	// The other three orderings are all derived from this one, so a change to the order belongs
	// here alone.
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	int32 Find(const FString& Sub, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const TCHAR* Sub, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(FString(Sub), Case, Dir, StartPosition);
	}
	bool Contains(const FString& Sub, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		return Find(Sub, Case, Dir) != INDEX_NONE;
	}
	bool Contains(const TCHAR* Sub, ESearchCase::Type Case = ESearchCase::IgnoreCase,
		ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		return Find(FString(Sub), Case, Dir) != INDEX_NONE;
	}
	bool FindChar(TCHAR C, int32& OutIndex) const;
	bool FindLastChar(TCHAR C, int32& OutIndex) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const
	{
		return StartsWith(FString(Prefix), Case);
	}
	bool EndsWith(const FString& Suffix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type Case = ESearchCase::IgnoreCase) const
	{
		return EndsWith(FString(Suffix), Case);
	}

	// Every non-overlapping match, left to right.
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case = ESearchCase::IgnoreCase);
	FString ReplaceCharWithEscapedChar() const;

	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	// The default Count is the largest int32, so adding any positive Start to it would overflow.
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	// The Inline forms build a new string and move it in rather than editing in place, so pointers
	// and iterators taken before the call must not be used after it.
	void LeftInline(int32 Count) { *this = Left(Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }
	void MidInline(int32 Start, int32 Count = 0x7fffffff) { *this = Mid(Start, Count); }
	bool Split(const FString& Delim, FString* OutLeft, FString* OutRight,
		ESearchCase::Type Case = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const;

	// Letter case changes ASCII letters only.
	FString ToUpper() const;
	FString ToLower() const;
	void ToUpperInline() { *this = ToUpper(); }
	void ToLowerInline() { *this = ToLower(); }

	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline() { *this = TrimStart(); }
	void TrimEndInline() { *this = TrimEnd(); }
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString Reverse() const;
	FString LeftPad(int32 ChCount) const;
	FString RightPad(int32 ChCount) const;

	// Splits at each delimiter; with bCullEmpty false, empty pieces (leading,
	// inner and trailing) are kept. Returns the number of pieces.
	int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delim, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& Out, bool bCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& Out, const TCHAR* ExtraDelim = nullptr, bool bCullEmpty = true) const;

	// Not empty, an optional leading sign, then digits with at most one '.'.
	bool IsNumeric() const;

	static FString FromInt(int32 N);
	// The parentheses matter: braces around 1 and C would select the initializer-list constructor
	// and make a two-unit string.
	static FString Chr(TCHAR C) { return FString(std::u16string(1, C)); }
	static FString ChrN(int32 N, TCHAR C) { return FString(std::u16string(N > 0 ? N : 0, C)); }
	// Shortest text that reads back to the same value, always with a '.' digit ("1.0").
	static FString SanitizeFloat(double V, int32 MinFractionalDigits = 1);
	static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);

	template <typename... ArgTypes>
	static FString Printf(const TCHAR* Fmt, const ArgTypes&... Args)
	{
		// The extra empty entry keeps the array from having zero length when Printf gets no
		// arguments; the count passed on leaves it out. Captured strings are only borrowed, which
		// is enough because the arguments outlive the FormatArgs call.
		const HVPrivate::FFormatArg Packed[] = {HVPrivate::FFormatArg::Make(Args)..., HVPrivate::FFormatArg{}};
		return FormatArgs(Fmt, Packed, static_cast<int32>(sizeof...(ArgTypes)));
	}
	static FString FormatArgs(const TCHAR* Fmt, const HVPrivate::FFormatArg* Args, int32 NumArgs);
};

// Case-insensitive, like FString's ==.
uint32 GetTypeHash(const FString& S);

namespace std
{
template <>
struct hash<FString>
{
	// Forwards to GetTypeHash so that std::unordered_map and std::unordered_set, which compare
	// keys with ==, put strings differing only in ASCII case together.
	size_t operator()(const FString& S) const { return GetTypeHash(S); }
};
}

// UTF-8 / UTF-16 conversion for platform code talking to the OS and libraries.
#define TCHAR_TO_UTF8(S) (FString(S).ToUtf8().c_str())
// The result points into a temporary FString that dies at the end of the full expression, so use
// it directly as a call argument and do not store the pointer. The same holds for TCHAR_TO_UTF8.
#define UTF8_TO_TCHAR(S) (*FString::FromUtf8(S))

inline FString LexToString(int32 V)
{
	return FString::FromInt(V);
}
inline FString LexToString(const FString& S)
{
	return S;
}

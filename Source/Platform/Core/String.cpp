/*
 * Implements a UTF-16 string type: conversion to and from UTF-8, searching, slicing, splitting,
 * number text and a printf-style formatter. Lengths, positions and case folding work per 16-bit
 * unit, so a character above U+FFFF counts as two. Find, StartsWith, EndsWith and ReplaceInline
 * share MatchAt for case handling. Slicing clamps its arguments, while InsertAt and RemoveAt check
 * theirs. FormatArgs parses a directive into an FSpec, turns the argument into text and passes
 * that to Pad for the field width.
 */
#include "String.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace HVPlatform
{
void CheckFailed(const char* Expr, const char* File, int Line)
{
	std::fprintf(stderr, "check failed: %s (%s:%d)\n", Expr, File, Line);
	std::abort();
}
}

namespace
{
// Cp must already be a valid code point outside the surrogate range; FromUtf8 makes sure of that.
// Above 0xFFFF it is split into two units: U+1F600 less 0x10000 is 0xF600, whose top bits give
// 0xD83D and low ten bits 0xDE00.
void AppendCodePoint(std::u16string& Out, uint32 Cp)
{
	if (Cp < 0x10000)
	{
		Out += static_cast<char16_t>(Cp);
	}
	else
	{
		Cp -= 0x10000;
		Out += static_cast<char16_t>(0xD800 + (Cp >> 10));
		Out += static_cast<char16_t>(0xDC00 + (Cp & 0x3FF));
	}
}

// The lead byte says how many bytes follow, each carrying six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& Out, uint32 Cp)
{
	if (Cp < 0x80)
	{
		Out += static_cast<char>(Cp);
	}
	else if (Cp < 0x800)
	{
		Out += static_cast<char>(0xC0 | (Cp >> 6));
		Out += static_cast<char>(0x80 | (Cp & 0x3F));
	}
	else if (Cp < 0x10000)
	{
		Out += static_cast<char>(0xE0 | (Cp >> 12));
		Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
		Out += static_cast<char>(0x80 | (Cp & 0x3F));
	}
	else
	{
		Out += static_cast<char>(0xF0 | (Cp >> 18));
		Out += static_cast<char>(0x80 | ((Cp >> 12) & 0x3F));
		Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
		Out += static_cast<char>(0x80 | (Cp & 0x3F));
	}
}

bool MatchAt(const std::u16string& S, size_t Pos, const std::u16string& Sub, ESearchCase::Type Case)
{
	if (Pos + Sub.size() > S.size())
	{
		return false;
	}
	for (size_t i = 0; i < Sub.size(); ++i)
	{
		TCHAR A = S[Pos + i];
		TCHAR B = Sub[i];
		if (Case == ESearchCase::IgnoreCase)
		{
			A = FChar::ToLower(A);
			B = FChar::ToLower(B);
		}
		if (A != B)
		{
			return false;
		}
	}
	return true;
}
}

// Decodes UTF-8 without ever failing: a malformed sequence becomes U+FFFD and decoding carries on
// after it.
FString FString::FromUtf8(std::string_view In)
{
	std::u16string Out;
	Out.reserve(In.size());
	const auto* S = reinterpret_cast<const unsigned char*>(In.data());
	const size_t N = In.size();
	size_t i = 0;
	while (i < N)
	{
		const unsigned char C = S[i];
		if (C < 0x80)
		{
			Out += static_cast<char16_t>(C);
			++i;
			continue;
		}
		int Extra = 0;
		uint32 Cp = 0;
		// Min is the smallest code point that needs this many bytes. A smaller result is an
		// overlong form and is refused below: C0 80 decodes to 0, under 0x80.
		uint32 Min = 0;
		if ((C & 0xE0) == 0xC0)
		{
			Extra = 1;
			Cp = C & 0x1F;
			Min = 0x80;
		}
		else if ((C & 0xF0) == 0xE0)
		{
			Extra = 2;
			Cp = C & 0x0F;
			Min = 0x800;
		}
		else if ((C & 0xF8) == 0xF0)
		{
			Extra = 3;
			Cp = C & 0x07;
			Min = 0x10000;
		}
		else
		{
			Out += u'\uFFFD';
			++i;
			continue;
		}
		size_t j = 1;
		bool bOk = true;
		for (; j <= static_cast<size_t>(Extra); ++j)
		{
			if (i + j >= N || (S[i + j] & 0xC0) != 0x80)
			{
				bOk = false;
				break;
			}
			Cp = (Cp << 6) | (S[i + j] & 0x3F);
		}
		if (!bOk || Cp < Min || Cp > 0x10FFFF || (Cp >= 0xD800 && Cp <= 0xDFFF))
		{
			Out += u'\uFFFD';
			// j counts the lead and the continuation bytes accepted, and is at least 1, so the
			// loop moves on. The byte that broke the sequence is read again: E2 41 gives U+FFFD
			// and then 'A'.
			i += bOk ? j : (j > 1 ? j : 1);
			continue;
		}
		AppendCodePoint(Out, Cp);
		i += j;
	}
	return FString(std::move(Out));
}

std::string FString::ToUtf8() const
{
	std::string Out;
	Out.reserve(Data.size());
	for (size_t i = 0; i < Data.size(); ++i)
	{
		uint32 C = Data[i];
		if (C >= 0xD800 && C <= 0xDBFF && i + 1 < Data.size() && Data[i + 1] >= 0xDC00 && Data[i + 1] <= 0xDFFF)
		{
			// Reverses the split in AppendCodePoint: D83D DE00 gives 0x10000 + 0xF400 + 0x200,
			// which is U+1F600.
			C = 0x10000 + ((C - 0xD800) << 10) + (Data[i + 1] - 0xDC00);
			++i;
		}
		else if (C >= 0xD800 && C <= 0xDFFF)
		{
			C = 0xFFFD; // a lone surrogate has no UTF-8 form
		}
		AppendUtf8(Out, C);
	}
	return Out;
}

FString& FString::AppendInt(int32 N)
{
	return *this += FromInt(N);
}

void FString::InsertAt(int32 Index, TCHAR C)
{
	check(Index >= 0 && Index <= Len());
	Data.insert(Data.begin() + Index, C);
}

void FString::InsertAt(int32 Index, const FString& S)
{
	check(Index >= 0 && Index <= Len());
	Data.insert(Index, S.Data);
}

void FString::RemoveAt(int32 Index, int32 Count)
{
	check(Index >= 0 && Count >= 0 && Index + Count <= Len());
	Data.erase(Index, Count);
}

bool FString::Equals(const FString& O, ESearchCase::Type Case) const
{
	// Folding maps one unit to one unit, so strings of different length cannot be equal.
	if (Data.size() != O.Data.size())
	{
		return false;
	}
	if (Case == ESearchCase::CaseSensitive)
	{
		return Data == O.Data;
	}
	for (size_t i = 0; i < Data.size(); ++i)
	{
		if (FChar::ToLower(Data[i]) != FChar::ToLower(O.Data[i]))
		{
			return false;
		}
	}
	return true;
}

// Orders by UTF-16 unit value, not by any language's rules, and returns -1, 0 or 1. When one
// string is a prefix of the other, the shorter sorts first.
int32 FString::Compare(const FString& O, ESearchCase::Type Case) const
{
	const size_t N = std::min(Data.size(), O.Data.size());
	for (size_t i = 0; i < N; ++i)
	{
		TCHAR A = Data[i];
		TCHAR B = O.Data[i];
		if (Case == ESearchCase::IgnoreCase)
		{
			A = FChar::ToLower(A);
			B = FChar::ToLower(B);
		}
		if (A != B)
		{
			return A < B ? -1 : 1;
		}
	}
	if (Data.size() == O.Data.size())
	{
		return 0;
	}
	return Data.size() < O.Data.size() ? -1 : 1;
}

int32 FString::Find(const FString& Sub, ESearchCase::Type Case, ESearchDir::Type Dir, int32 StartPosition) const
{
	const int32 N = Len();
	const int32 M = Sub.Len();
	if (M == 0)
	{
		return Dir == ESearchDir::FromStart ? (StartPosition == INDEX_NONE ? 0 : std::clamp(StartPosition, 0, N))
											: (StartPosition == INDEX_NONE ? N : std::clamp(StartPosition, 0, N));
	}
	if (Dir == ESearchDir::FromStart)
	{
		const int32 From = StartPosition == INDEX_NONE ? 0 : std::max(0, StartPosition);
		for (int32 i = From; i + M <= N; ++i)
		{
			if (MatchAt(Data, i, Sub.Data, Case))
			{
				return i;
			}
		}
	}
	else
	{
		// From the end: StartPosition is where the match must begin before.
		int32 From = StartPosition == INDEX_NONE ? N - M : std::min(StartPosition - M, N - M);
		// The match has to end at or before StartPosition: looking for "ab" in "abab" from 3
		// starts at index 1 and finds 0. When Sub is longer than the string, From is negative and
		// the loop does not run.
		for (int32 i = From; i >= 0; --i)
		{
			if (MatchAt(Data, i, Sub.Data, Case))
			{
				return i;
			}
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR C, int32& OutIndex) const
{
	const size_t P = Data.find(C);
	OutIndex = P == std::u16string::npos ? INDEX_NONE : static_cast<int32>(P);
	return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR C, int32& OutIndex) const
{
	const size_t P = Data.rfind(C);
	OutIndex = P == std::u16string::npos ? INDEX_NONE : static_cast<int32>(P);
	return OutIndex != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type Case) const
{
	return MatchAt(Data, 0, Prefix.Data, Case);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type Case) const
{
	// The length test comes first because Len() - Suffix.Len() would otherwise go negative and
	// turn into a huge size_t.
	return Suffix.Len() <= Len() && MatchAt(Data, Len() - Suffix.Len(), Suffix.Data, Case);
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case) const
{
	FString Copy(*this);
	Copy.ReplaceInline(From, To, Case);
	return Copy;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type Case)
{
	// Copies are taken, so From and To may point into this very string.
	const std::u16string F = From ? From : u"";
	const std::u16string T = To ? To : u"";
	if (F.empty() || Data.empty())
	{
		return 0;
	}
	std::u16string Out;
	Out.reserve(Data.size());
	int32 Count = 0;
	size_t i = 0;
	while (i < Data.size())
	{
		// Matches are taken left to right without overlap and the inserted text is not searched
		// again: "aaa" with "aa" to "b" gives "ba" and a count of 1. A To that contains From
		// therefore cannot loop.
		if (MatchAt(Data, i, F, Case))
		{
			Out += T;
			i += F.size();
			++Count;
		}
		else
		{
			Out += Data[i++];
		}
	}
	Data = std::move(Out);
	return Count;
}

FString FString::ReplaceCharWithEscapedChar() const
{
	FString Out;
	for (TCHAR C : Data)
	{
		switch (C)
		{
		case u'\\': Out += u"\\\\"; break;
		case u'\n': Out += u"\\n"; break;
		case u'\r': Out += u"\\r"; break;
		case u'\t': Out += u"\\t"; break;
		case u'"': Out += u"\\\""; break;
		case u'\'': Out += u"\\'"; break;
		default: Out += C;
		}
	}
	return Out;
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, std::clamp(Count, 0, Len())));
}

FString FString::LeftChop(int32 Count) const
{
	return Left(Len() - std::clamp(Count, 0, Len()));
}

FString FString::Right(int32 Count) const
{
	const int32 C = std::clamp(Count, 0, Len());
	return FString(Data.substr(Len() - C));
}

FString FString::RightChop(int32 Count) const
{
	return Right(Len() - std::clamp(Count, 0, Len()));
}

// A negative Start uses up part of Count: Start -2 and Count 5 give the first three units.
FString FString::Mid(int32 Start, int32 Count) const
{
	if (Count <= 0)
	{
		return FString();
	}
	// 64-bit so that a Count near the int32 maximum cannot overflow when Start is added.
	int64 End = static_cast<int64>(std::max(Start, 0)) + Count;
	if (Start < 0)
	{
		End = static_cast<int64>(Start) + Count;
	}
	const int32 S = std::clamp(Start, 0, Len());
	const int32 E = static_cast<int32>(std::clamp<int64>(End, S, Len()));
	return FString(Data.substr(S, E - S));
}

bool FString::Split(const FString& Delim, FString* OutLeft, FString* OutRight, ESearchCase::Type Case,
	ESearchDir::Type Dir) const
{
	const int32 At = Find(Delim, Case, Dir);
	// OutLeft and OutRight are left untouched when Delim is missing. Otherwise neither part holds
	// the matched Delim: "a=b=c" at "=" gives "a" and "b=c" from the start, "a=b" and "c" from the
	// end.
	if (At == INDEX_NONE)
	{
		return false;
	}
	if (OutLeft)
	{
		*OutLeft = Left(At);
	}
	if (OutRight)
	{
		*OutRight = Mid(At + Delim.Len());
	}
	return true;
}

FString FString::ToUpper() const
{
	std::u16string Out(Data);
	for (TCHAR& C : Out)
	{
		C = FChar::ToUpper(C);
	}
	return FString(std::move(Out));
}

FString FString::ToLower() const
{
	std::u16string Out(Data);
	for (TCHAR& C : Out)
	{
		C = FChar::ToLower(C);
	}
	return FString(std::move(Out));
}

FString FString::TrimStart() const
{
	size_t i = 0;
	while (i < Data.size() && FChar::IsWhitespace(Data[i]))
	{
		++i;
	}
	return FString(Data.substr(i));
}

FString FString::TrimEnd() const
{
	size_t n = Data.size();
	while (n > 0 && FChar::IsWhitespace(Data[n - 1]))
	{
		--n;
	}
	return FString(Data.substr(0, n));
}

FString FString::TrimStartAndEnd() const
{
	return TrimStart().TrimEnd();
}

// Removes at most one quote from each end, and each end on its own, so an unmatched quote goes
// too. The second length test matters for a lone quote, which is empty after the first step.
FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	bool bRemoved = false;
	FString Out(*this);
	if (Out.Len() >= 1 && Out.Data.front() == u'"')
	{
		Out.Data.erase(0, 1);
		bRemoved = true;
	}
	if (Out.Len() >= 1 && Out.Data.back() == u'"')
	{
		Out.Data.pop_back();
		bRemoved = true;
	}
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = bRemoved;
	}
	return Out;
}

FString FString::Reverse() const
{
	return FString(std::u16string(Data.rbegin(), Data.rend()));
}

FString FString::LeftPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, u' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, u' ') : *this;
}

// Splits on exact matches of the whole Delim. Without culling, "a,,b" at "," gives three pieces
// and an empty string gives one empty piece; a null or empty Delim yields the string unsplit.
int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delim, bool bCullEmpty) const
{
	Out.Reset();
	const std::u16string D = Delim ? Delim : u"";
	if (D.empty())
	{
		if (!bCullEmpty || !Data.empty())
		{
			Out.Add(*this);
		}
		return Out.Num();
	}
	size_t Start = 0;
	for (;;)
	{
		const size_t At = Data.find(D, Start);
		const size_t End = At == std::u16string::npos ? Data.size() : At;
		if (!bCullEmpty || End > Start)
		{
			Out.Add(FString(Data.substr(Start, End - Start)));
		}
		if (At == std::u16string::npos)
		{
			break;
		}
		Start = At + D.size();
	}
	return Out.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& Out, bool bCullEmpty) const
{
	// CR LF pairs are replaced first; otherwise each would turn into two line breaks and add an
	// empty line.
	FString Unix = Replace(u"\r\n", u"\n", ESearchCase::CaseSensitive);
	Unix.ReplaceInline(u"\r", u"\n", ESearchCase::CaseSensitive);
	return Unix.ParseIntoArray(Out, u"\n", bCullEmpty);
}

int32 FString::ParseIntoArrayWS(TArray<FString>& Out, const TCHAR* ExtraDelim, bool bCullEmpty) const
{
	Out.Reset();
	const std::u16string Extra = ExtraDelim ? ExtraDelim : u"";
	std::u16string Piece;
	auto Flush = [&]() {
		if (!bCullEmpty || !Piece.empty())
		{
			Out.Add(FString(Piece));
		}
		Piece.clear();
	};
	for (size_t i = 0; i < Data.size();)
	{
		if (FChar::IsWhitespace(Data[i]))
		{
			Flush();
			++i;
		}
		else if (!Extra.empty() && Data.compare(i, Extra.size(), Extra) == 0)
		{
			Flush();
			i += Extra.size();
		}
		else
		{
			Piece += Data[i++];
		}
	}
	// A trailing separator adds no empty piece of its own, even without culling: "a " gives just
	// "a", whereas "a", two spaces and "b" give an empty piece in the middle.
	if (!Piece.empty())
	{
		Flush();
	}
	return Out.Num();
}

bool FString::IsNumeric() const
{
	return FCString::IsNumeric(**this);
}

FString FString::FromInt(int32 N)
{
	char Buf[16];
	const auto R = std::to_chars(Buf, Buf + sizeof(Buf), N);
	return FromUtf8(std::string_view(Buf, R.ptr - Buf));
}

FString FString::SanitizeFloat(double V, int32 MinFractionalDigits)
{
	if (std::isnan(V))
	{
		return FString(u"nan");
	}
	if (std::isinf(V))
	{
		return FString(V < 0 ? u"-inf" : u"inf");
	}
	char Buf[64];
	const auto R = std::to_chars(Buf, Buf + sizeof(Buf), V, std::chars_format::fixed);
	std::string S(Buf, R.ptr - Buf);
	const size_t Dot = S.find('.');
	int32 Frac = Dot == std::string::npos ? 0 : static_cast<int32>(S.size() - Dot - 1);
	// Pads but never cuts digits: 3 with a minimum of 1 becomes "3.0", and 2.75 stays as it is.
	if (MinFractionalDigits > 0 && Dot == std::string::npos)
	{
		S += '.';
	}
	while (Frac < MinFractionalDigits)
	{
		S += '0';
		++Frac;
	}
	return FromUtf8(S);
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
	FString Out;
	for (int32 i = 0; i < Parts.Num(); ++i)
	{
		if (i > 0)
		{
			Out += Separator;
		}
		Out += Parts[i];
	}
	return Out;
}

// Hashes lowercased units, so strings that differ only in letter case share a hash, in line with a
// case-insensitive comparison.
uint32 GetTypeHash(const FString& S)
{
	uint32 H = 2166136261u;
	for (TCHAR C : S.View())
	{
		H ^= FChar::ToLower(C);
		H *= 16777619u;
	}
	return H;
}

// ---- Printf ---------------------------------------------------------------

namespace
{
// One parsed directive. A Width or Precision of -1 means not given, which for Precision differs
// from an explicit 0.
struct FSpec
{
	bool bLeft = false;
	bool bPlus = false;
	bool bSpace = false;
	bool bZero = false;
	bool bAlt = false;
	int32 Width = -1;
	int32 Precision = -1;
	TCHAR Conv = 0;
};

// Brings Body up to Spec.Width; text already that long is never cut. Left alignment wins over zero
// fill. With zero fill on a number, "-42" in width 6 becomes "-00042" and "0x1f" in width 8
// becomes "0x00001f".
void Pad(std::u16string& Out, const std::u16string& Body, const FSpec& Spec, bool bNumeric)
{
	const int32 Len = static_cast<int32>(Body.size());
	if (Spec.Width <= Len)
	{
		Out += Body;
		return;
	}
	const int32 Fill = Spec.Width - Len;
	if (Spec.bLeft)
	{
		Out += Body;
		Out.append(Fill, u' ');
	}
	else if (Spec.bZero && bNumeric)
	{
		// Zeros go after the sign or 0x prefix.
		size_t Prefix = 0;
		if (!Body.empty() && (Body[0] == u'-' || Body[0] == u'+' || Body[0] == u' '))
		{
			Prefix = 1;
		}
		if (Body.size() >= Prefix + 2 && Body[Prefix] == u'0' && (Body[Prefix + 1] == u'x' || Body[Prefix + 1] == u'X'))
		{
			Prefix += 2;
		}
		Out.append(Body, 0, Prefix);
		Out.append(Fill, u'0');
		Out.append(Body, Prefix, std::u16string::npos);
	}
	else
	{
		Out.append(Fill, u' ');
		Out += Body;
	}
}

std::u16string Widen(const std::string& S)
{
	return std::u16string(S.begin(), S.end());
}

std::u16string FormatInteger(uint64 Magnitude, bool bNegative, const FSpec& Spec, int Base, bool bUpper)
{
	char Buf[72];
	auto R = std::to_chars(Buf, Buf + sizeof(Buf), Magnitude, Base);
	std::string Digits(Buf, R.ptr - Buf);
	if (bUpper)
	{
		for (char& C : Digits)
		{
			C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
		}
	}
	// Precision is a minimum digit count for integers: 7 with precision 3 gives "007", and 0 with
	// precision 0 gives no digits, as in C.
	if (Spec.Precision >= 0)
	{
		if (Spec.Precision == 0 && Magnitude == 0)
		{
			Digits.clear();
		}
		while (static_cast<int32>(Digits.size()) < Spec.Precision)
		{
			Digits.insert(Digits.begin(), '0');
		}
	}
	std::string Sign;
	if (bNegative)
	{
		Sign = "-";
	}
	else if (Base == 10 && Spec.bPlus)
	{
		Sign = "+";
	}
	else if (Base == 10 && Spec.bSpace)
	{
		Sign = " ";
	}
	// The prefix goes in front of the precision zeros, so 31 as %#.4x gives "0x001f". Zero gets no
	// prefix.
	if (Spec.bAlt && Base == 16 && Magnitude != 0)
	{
		Sign += bUpper ? "0X" : "0x";
	}
	return Widen(Sign + Digits);
}

std::u16string FormatDouble(double V, const FSpec& Spec)
{
	if (std::isnan(V) || std::isinf(V))
	{
		std::string S = std::isnan(V) ? "nan" : (V < 0 ? "-inf" : "inf");
		if (!std::signbit(V) && Spec.bPlus)
		{
			S = "+" + S;
		}
		return Widen(S);
	}
	const int32 Precision = Spec.Precision >= 0 ? std::min(Spec.Precision, 300) : 6;
	std::chars_format Format = std::chars_format::fixed;
	TCHAR Conv = Spec.Conv;
	if (Conv == u'e' || Conv == u'E')
	{
		Format = std::chars_format::scientific;
	}
	else if (Conv == u'g' || Conv == u'G')
	{
		Format = std::chars_format::general;
	}
	char Buf[640]; // room for the longest fixed form: -DBL_MAX with 300 decimals is 611 characters
	auto R = std::to_chars(Buf, Buf + sizeof(Buf), V, Format, (Format == std::chars_format::general && Precision == 0) ? 1 : Precision);
	std::string S(Buf, R.ptr - Buf);
	if (Conv == u'E' || Conv == u'G')
	{
		for (char& C : S)
		{
			C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
		}
	}
	// Looks at the text and not at V, so negative zero, which prints with a minus, does not also
	// get a plus or space.
	if (!S.empty() && S[0] != '-')
	{
		if (Spec.bPlus)
		{
			S = "+" + S;
		}
		else if (Spec.bSpace)
		{
			S = " " + S;
		}
	}
	return Widen(S);
}
}

// Walks Fmt once and takes arguments in order. Each argument carries its kind, so a directive that
// does not fit its argument converts it or prints 0 or nothing instead of misreading memory;
// directives beyond the last argument print 0 or nothing too.
FString FString::FormatArgs(const TCHAR* Fmt, const HVPrivate::FFormatArg* Args, int32 NumArgs)
{
	using HVPrivate::FFormatArg;
	std::u16string Out;
	if (!Fmt)
	{
		return FString();
	}
	int32 Next = 0;
	auto TakeArg = [&]() -> const FFormatArg* { return Next < NumArgs ? &Args[Next++] : nullptr; };
	auto AsInt = [](const FFormatArg* A) -> int64 {
		if (!A)
		{
			return 0;
		}
		switch (A->Kind)
		{
		case FFormatArg::Int: return A->I;
		case FFormatArg::UInt:
		case FFormatArg::Char:
		case FFormatArg::Pointer: return static_cast<int64>(A->U);
		case FFormatArg::Double:
			// The clamp stays inside the int64 range, since casting a larger double would be
			// undefined; NaN is handled first because the clamp would let it through.
			return std::isnan(A->D) ? 0 : static_cast<int64>(std::clamp(A->D, -9.2e18, 9.2e18));
		default: return 0;
		}
	};
	for (const TCHAR* P = Fmt; *P; ++P)
	{
		if (*P != u'%')
		{
			Out += *P;
			continue;
		}
		++P;
		if (*P == u'%')
		{
			Out += u'%';
			continue;
		}
		FSpec Spec;
		for (;; ++P)
		{
			if (*P == u'-') Spec.bLeft = true;
			else if (*P == u'+') Spec.bPlus = true;
			else if (*P == u' ') Spec.bSpace = true;
			else if (*P == u'0') Spec.bZero = true;
			else if (*P == u'#') Spec.bAlt = true;
			else break;
		}
		if (*P == u'*')
		{
			// The width argument comes before the value, so it must be taken first. A negative one
			// means left alignment, and the clamp keeps both its negation and the fill small.
			Spec.Width = static_cast<int32>(std::clamp<int64>(AsInt(TakeArg()), -4096, 4096));
			if (Spec.Width < 0)
			{
				Spec.bLeft = true;
				Spec.Width = -Spec.Width;
			}
			++P;
		}
		else
		{
			while (FChar::IsDigit(*P))
			{
				// Capped at each digit, so a long run of digits cannot overflow. The max turns the
				// not-given -1 into 0 before the first digit.
				Spec.Width = std::min(4096, std::max(Spec.Width, 0) * 10 + (*P - u'0'));
				++P;
			}
		}
		if (*P == u'.')
		{
			++P;
			Spec.Precision = 0;
			if (*P == u'*')
			{
				Spec.Precision = static_cast<int32>(std::clamp<int64>(AsInt(TakeArg()), -1, 4096));
				++P;
			}
			else
			{
				while (FChar::IsDigit(*P))
				{
					Spec.Precision = std::min(4096, Spec.Precision * 10 + (*P - u'0'));
					++P;
				}
			}
		}
		while (*P == u'l' || *P == u'h' || *P == u'z' || *P == u'j' || *P == u't' || *P == u'L' || *P == u'q')
		{
			++P;
		}
		// Fmt ended inside a directive. Leaving here stops the loop's ++P from stepping past the
		// terminator; the partial directive is dropped.
		if (!*P)
		{
			break;
		}
		Spec.Conv = *P;
		const FFormatArg* A = nullptr;
		switch (Spec.Conv)
		{
		case u'd':
		case u'i':
		{
			A = TakeArg();
			const int64 V = AsInt(A);
			// Negates in unsigned arithmetic, because -V would overflow for the lowest int64: for
			// -5 the complement is 4, and adding 1 gives 5.
			const uint64 Mag = V < 0 ? (~static_cast<uint64>(V) + 1) : static_cast<uint64>(V);
			// As in C, a given precision turns zero fill off, so %08.3d pads with spaces.
			Pad(Out, FormatInteger(Mag, V < 0, Spec, 10, false), Spec, Spec.Precision < 0);
			break;
		}
		case u'u':
		case u'x':
		case u'X':
		case u'o':
		{
			A = TakeArg();
			uint64 V = static_cast<uint64>(AsInt(A));
			if (A && A->Kind == FFormatArg::Int && A->I < 0)
			{
				// An int32 argument prints as its 32-bit pattern, as C would.
				if (A->I >= INT32_MIN)
				{
					V = static_cast<uint32>(A->I);
				}
			}
			const int Base = Spec.Conv == u'u' ? 10 : (Spec.Conv == u'o' ? 8 : 16);
			Pad(Out, FormatInteger(V, false, Spec, Base, Spec.Conv == u'X'), Spec, Spec.Precision < 0);
			break;
		}
		case u'c':
		{
			A = TakeArg();
			std::u16string Body;
			if (A)
			{
				Body += static_cast<TCHAR>(AsInt(A));
			}
			Pad(Out, Body, Spec, false);
			break;
		}
		case u's':
		{
			A = TakeArg();
			std::u16string Body;
			if (A && A->Kind == FFormatArg::Str)
			{
				if (!A->S)
				{
					Body = u"(null)";
				}
				else if (A->SLen >= 0)
				{
					// A negative SLen marks text that ends in a null; otherwise exactly SLen units
					// are taken.
					Body.assign(A->S, A->SLen);
				}
				else
				{
					Body = A->S;
				}
			}
			// Precision is a maximum for text: %.3s prints at most three units. The cut comes
			// before padding, so the width applies to the shortened text.
			if (Spec.Precision >= 0 && static_cast<int32>(Body.size()) > Spec.Precision)
			{
				Body.resize(Spec.Precision);
			}
			Pad(Out, Body, Spec, false);
			break;
		}
		case u'f':
		case u'F':
		case u'e':
		case u'E':
		case u'g':
		case u'G':
		{
			A = TakeArg();
			double V = 0;
			if (A)
			{
				V = A->Kind == FFormatArg::Double ? A->D : static_cast<double>(AsInt(A));
			}
			if (Spec.Conv == u'F')
			{
				Spec.Conv = u'f';
			}
			Pad(Out, FormatDouble(V, Spec), Spec, true);
			break;
		}
		case u'p':
		{
			A = TakeArg();
			FSpec Hex = Spec;
			Hex.bAlt = true;
			Pad(Out, FormatInteger(static_cast<uint64>(AsInt(A)), false, Hex, 16, false), Spec, false);
			break;
		}
		default:
			// Unknown directive: keep it as written.
			Out += u'%';
			Out += Spec.Conv;
			break;
		}
	}
	return FString(std::move(Out));
}

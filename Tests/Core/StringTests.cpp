/*
 * Pins down the behaviour of the string types FString, FCString, FName and FText. Many cases are
 * small tables of input and expected result, run through one loop that prints the failing row.
 * FString's == ignores ASCII case, so tables in which letter case matters compare with Equals and
 * ESearchCase::CaseSensitive instead. The cases share no objects, but FName spellings are interned
 * and can outlast the case that first used them.
 */
#include "Platform/Core/CoreMinimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(FString, EqualityAndHashIgnoreAsciiCaseOnly)
{
	EXPECT_EQ(FString(TEXT("cam-1")), FString(TEXT("CAM-1")));
	EXPECT_EQ(GetTypeHash(FString(TEXT("Guard-2"))), GetTypeHash(FString(TEXT("gUARD-2"))));
	// Letters outside ASCII keep their case.
	EXPECT_NE(FString(TEXT("É")), FString(TEXT("é")));
	EXPECT_FALSE(FString(TEXT("abc")).Equals(TEXT("ABC"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FString(TEXT("abc")).Equals(TEXT("ABC"), ESearchCase::IgnoreCase));
	// By code unit 'B' (66) sorts before 'a' (97), so this holds only because ordering ignores
	// case too.
	EXPECT_LT(FString(TEXT("apple")), FString(TEXT("Banana")));
	EXPECT_EQ(FString(TEXT("Straße")).ToUpper(), FString(TEXT("STRAßE")));
}

TEST(FString, CountsUtf16UnitsAndRoundTripsUtf8)
{
	const FString S = FString::FromUtf8("a°−•😀");
	EXPECT_EQ(S.Len(), 6); // the emoji is a surrogate pair
	EXPECT_EQ(S[1], 0x00B0);
	EXPECT_EQ(S[2], 0x2212);
	EXPECT_EQ(S.ToUtf8(), "a°−•😀");
	EXPECT_EQ(FString(TEXT("°−•")), FString::FromUtf8("°−•"));
	// Bad bytes become U+FFFD instead of being dropped or read past.
	const FString Bad = FString::FromUtf8(std::string("a\xC3", 2));
	// The byte C3 opens a two-byte sequence that the explicit length 2 cuts short. ASSERT stops
	// the case on a wrong length, since Bad[1] could then be out of range.
	ASSERT_EQ(Bad.Len(), 2);
	EXPECT_EQ(Bad[1], 0xFFFD);
	EXPECT_EQ(FString::FromUtf8("\xED\xA0\x80")[0], 0xFFFD); // an encoded surrogate is not text
}

TEST(FString, PrintfDirectives)
{
	struct FCase
	{
		FString Got;
		const TCHAR* Want;
	};
	const TCHAR Degree = 0x00B0;
	// Width counts the sign, so %04d turns -7 into -007. 2.25 is an exact tie in binary and rounds
	// to the even digit, 2.2, while the double nearest to 0.05 lies slightly above it and rounds
	// up to 0.1.
	const FCase Cases[] = {
		{FString::Printf(TEXT("%d|%i|%u"), -12, 7, 4000000000u), TEXT("-12|7|4000000000")},
		{FString::Printf(TEXT("%lld"), static_cast<int64>(1700000000000)), TEXT("1700000000000")},
		{FString::Printf(TEXT("%02d:%02d"), 5, 7), TEXT("05:07")},
		{FString::Printf(TEXT("%04d"), 7), TEXT("0007")},
		{FString::Printf(TEXT("%04d"), -7), TEXT("-007")},
		{FString::Printf(TEXT("%+d %+d %+d"), 0, 5, -5), TEXT("+0 +5 -5")},
		{FString::Printf(TEXT("%%22 100%%")), TEXT("%22 100%")},
		{FString::Printf(TEXT("%.1f"), 2.25), TEXT("2.2")},
		{FString::Printf(TEXT("%.1f"), 0.05), TEXT("0.1")},
		{FString::Printf(TEXT("%.1f"), -1.0), TEXT("-1.0")},
		{FString::Printf(TEXT("%f"), 1.5), TEXT("1.500000")},
		{FString::Printf(TEXT("%g %g"), 0.0001, 1e20), TEXT("0.0001 1e+20")},
		{FString::Printf(TEXT("%x %X %02X"), 255, 255, 10), TEXT("ff FF 0A")},
		{FString::Printf(TEXT("%s is raiding %s"), TEXT("Zoë"), TEXT("your base")), TEXT("Zoë is raiding your base")},
		{FString::Printf(TEXT("%c%c"), TCHAR('x'), Degree), TEXT("x°")},
		{FString::Printf(TEXT("Camera limit reached (%d)"), 12), TEXT("Camera limit reached (12)")},
		{FString::Printf(TEXT("[%5s][%-5s]"), TEXT("ab"), TEXT("ab")), TEXT("[   ab][ab   ]")},
		{FString::Printf(TEXT("%d,%c,%d,%d"), 17, TCHAR('m'), 3, -4), TEXT("17,m,3,-4")},
		// The longest fixed form: sign, 309 digits, point, 300 decimals.
		{FString::FromInt(FString::Printf(TEXT("%.300f"), -std::numeric_limits<double>::max()).Len()), TEXT("611")},
	};
	for (const FCase& C : Cases)
	{
		// With == the %x and %X row would pass even if both printed the same casing.
		EXPECT_TRUE(C.Got.Equals(C.Want, ESearchCase::CaseSensitive)) << C.Got.ToUtf8();
	}
	// Missing arguments print nothing rather than reading garbage.
	EXPECT_EQ(FString::Printf(TEXT("[%d][%s]")), FString(TEXT("[0][]")));

	// A string's %s is the whole string, U+0000 and all, with width and
	// precision counted over all of it; a bare pointer still ends at its NUL.
	using namespace std::string_literals;
	// The s suffix keeps all three units; a plain literal would be cut at its first U+0000.
	const FString WithNul(u"a\0b"s);
	// Storing *WithNul in a plain pointer drops the length that Printf otherwise gets from it, so
	// the same text formats as just a.
	const TCHAR* const Bare = *WithNul;
	struct FNulCase
	{
		FString Got;
		std::u16string Want;
	};
	// WithNul counts as three units: %5s adds two spaces in front, %-4s one behind, and %.2s keeps
	// a and the U+0000.
	const FNulCase NulCases[] = {
		{FString::Printf(TEXT("Light %s radius out of bounds"), *WithNul), u"Light a\0b radius out of bounds"s},
		{FString::Printf(TEXT("[%5s][%-4s][%.2s]"), *WithNul, *WithNul, *WithNul), u"[  a\0b][a\0b ][a\0]"s},
		{FString::Printf(TEXT("[%s]"), Bare), u"[a]"s},
	};
	for (const FNulCase& C : NulCases)
	{
		EXPECT_EQ(C.Got.Std(), C.Want) << C.Got.ToUtf8();
	}
	// Everything that wants a pointer still gets the characters.
	EXPECT_EQ(FCString::Strlen(*WithNul), 1);
	EXPECT_EQ(FString(*FString(TEXT("abc"))), FString(TEXT("abc")));
}

TEST(FString, ParseIntoArrayKeepsOrCullsEmptyPieces)
{
	TArray<FString> Out;
	EXPECT_EQ(FString(TEXT("1,f;")).ParseIntoArray(Out, TEXT(";"), false), 2);
	EXPECT_EQ(Out[0], FString(TEXT("1,f")));
	EXPECT_TRUE(Out[1].IsEmpty());

	// Four delimiters make five pieces: empty, a, empty, b, empty. Out is reused without clearing,
	// so each call has to replace the earlier content.
	EXPECT_EQ(FString(TEXT(";a;;b;")).ParseIntoArray(Out, TEXT(";"), false), 5);
	EXPECT_EQ(FString::Join(Out, TEXT("|")), FString(TEXT("|a||b|")));
	EXPECT_EQ(FString(TEXT(";a;;b;")).ParseIntoArray(Out, TEXT(";"), true), 2);
	EXPECT_EQ(FString::Join(Out, TEXT("|")), FString(TEXT("a|b")));

	EXPECT_EQ(FString().ParseIntoArray(Out, TEXT(";"), true), 0);
	// Without culling, an empty string still counts as one piece, so a count of 1 does not prove
	// that there was text.
	EXPECT_EQ(FString().ParseIntoArray(Out, TEXT(";"), false), 1);
	EXPECT_EQ(FString(TEXT("a::b")).ParseIntoArray(Out, TEXT("::"), false), 2);
}

TEST(FString, IsNumeric)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bNumeric;
	};
	// The rule is at most one leading sign, then digits with at most one point, and nothing else.
	// No digit is required, so a lone sign or point passes while the empty string does not; a true
	// result therefore does not promise a usable number.
	const FCase Cases[] = {{TEXT(""), false}, {TEXT("+"), true}, {TEXT("-"), true}, {TEXT("."), true},
		{TEXT("1..2"), false}, {TEXT("12.9"), true}, {TEXT("-3"), true}, {TEXT("+3.5"), true}, {TEXT(" 3"), false},
		{TEXT("3 "), false}, {TEXT("1e5"), false}, {TEXT("--1"), false}, {TEXT("0x1"), false}};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FString(C.Text).IsNumeric(), C.bNumeric) << FString(C.Text).ToUtf8();
	}
}

TEST(FCString, AtoiReadsLeadingDigitsAndSaturates)
{
	struct FCase
	{
		const TCHAR* Text;
		int32 Want;
	};
	// Spaces in front are skipped, then one sign and the digits are read up to the first other
	// character, so 12.9 gives 12. Values out of range stick at the nearest limit: 2147483648 is
	// one too many and gives 2147483647.
	const FCase Cases[] = {{TEXT("12.9"), 12}, {TEXT("0003"), 3}, {TEXT("x"), 0}, {TEXT("  -42abc"), -42},
		{TEXT("+7"), 7}, {TEXT(""), 0}, {TEXT("2147483647"), 2147483647}, {TEXT("2147483648"), 2147483647},
		{TEXT("-2147483648"), std::numeric_limits<int32>::min()}, {TEXT("-2147483649"), std::numeric_limits<int32>::min()},
		{TEXT("99999999999999999999999999999999"), 2147483647}, {TEXT("-99999999999999999999999999"), std::numeric_limits<int32>::min()}};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FCString::Atoi(C.Text), C.Want) << FString(C.Text).ToUtf8();
	}
	EXPECT_EQ(FCString::Atoi64(TEXT("9223372036854775808")), std::numeric_limits<int64>::max());
	EXPECT_EQ(FCString::Atoi64(TEXT("-9223372036854775808")), std::numeric_limits<int64>::min());
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("3600")), 3600.0);
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT(" -2.5e1x")), -25.0);
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("abc")), 0.0);
	// A second sign means there is no number at all, which yields 0 instead of skipping ahead to
	// the 5.
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("--5")), 0.0);
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("+-5")), 0.0);
}

TEST(FString, SlicingSearchAndEditing)
{
	const FString S(TEXT("Hello, World"));
	EXPECT_EQ(S.Left(5), FString(TEXT("Hello")));
	EXPECT_EQ(S.Left(99), S);
	EXPECT_EQ(S.Left(-1), FString());
	EXPECT_EQ(S.Right(5), FString(TEXT("World")));
	EXPECT_EQ(S.Mid(7, 3), FString(TEXT("Wor")));
	EXPECT_EQ(S.Mid(7), FString(TEXT("World")));
	EXPECT_EQ(S.Mid(50, 2), FString());
	// The range covers positions -2 to 1, and clipping it to the string leaves 0 and 1. Moving the
	// start to 0 and keeping the count would give Hell instead.
	EXPECT_EQ(S.Mid(-2, 4), FString(TEXT("He")));
	EXPECT_EQ(S.LeftChop(7), FString(TEXT("Hello")));
	EXPECT_EQ(S.RightChop(7), FString(TEXT("World")));
	EXPECT_EQ(S.Find(TEXT("world")), 7);
	EXPECT_EQ(S.Find(TEXT("world"), ESearchCase::CaseSensitive), INDEX_NONE);
	EXPECT_EQ(FString(TEXT("a-b-a")).Find(TEXT("a"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 4);
	EXPECT_TRUE(S.Contains(TEXT("LO, w")));
	EXPECT_TRUE(S.StartsWith(TEXT("hello")));
	EXPECT_TRUE(S.EndsWith(TEXT("WORLD")));
	// Matches ignore case and do not overlap: positions 0-1 and 2-3 are each replaced once.
	EXPECT_EQ(FString(TEXT("aAaa")).Replace(TEXT("aa"), TEXT("b")), FString(TEXT("bb")));
	EXPECT_EQ(FString(TEXT("a.b.c")).Replace(TEXT("."), TEXT("::")), FString(TEXT("a::b::c")));
	EXPECT_EQ(FString(TEXT(" \t x y \r\n")).TrimStartAndEnd(), FString(TEXT("x y")));
	// The minimum is written as a subtraction because 2147483648 does not fit an int. It has no
	// positive counterpart in int32, so the conversion cannot simply negate and print.
	EXPECT_EQ(FString::FromInt(-2147483647 - 1), FString(TEXT("-2147483648")));
	TArray<FString> Parts = {TEXT("a"), TEXT("b"), TEXT("c")};
	EXPECT_EQ(FString::Join(Parts, TEXT(", ")), FString(TEXT("a, b, c")));
	FString L, R;
	EXPECT_TRUE(FString(TEXT("key=value=x")).Split(TEXT("="), &L, &R));
	EXPECT_EQ(L, FString(TEXT("key")));
	EXPECT_EQ(R, FString(TEXT("value=x")));

	FString Moved(TEXT("text"));
	FString Target = MoveTemp(Moved);
	// The standard leaves a moved-from std::string in an unspecified state; FString is held to
	// being empty.
	EXPECT_TRUE(Moved.IsEmpty());
	EXPECT_EQ(Target, FString(TEXT("text")));
}

TEST(FName, InternsIgnoringCaseAndKeepsFirstSpelling)
{
	// The first use of a name fixes its spelling, so no other code in the test program may use
	// this one earlier in another casing.
	const FName A(TEXT("UiClick_Test"));
	const FName B(TEXT("uiclick_test"));
	EXPECT_EQ(A, B);
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(B));
	EXPECT_TRUE(A.ToString().Equals(TEXT("UiClick_Test"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_EQ(FName(NAME_None), FName());
	EXPECT_TRUE(FName(TEXT("alpha")) < FName(TEXT("Beta")));
	EXPECT_FALSE(FName(TEXT("Beta")) < FName(TEXT("alpha")));
}

TEST(FText, AsNumberGroupsDigits)
{
	EXPECT_EQ(FText::AsNumber(1234567).ToString(), FString(TEXT("1,234,567")));
	EXPECT_EQ(FText::AsNumber(-1234).ToString(), FString(TEXT("-1,234")));
	EXPECT_EQ(FText::AsNumber(0).ToString(), FString(TEXT("0")));
	EXPECT_EQ(FText::AsNumber(999).ToString(), FString(TEXT("999")));
	// The magnitude is one above the int64 maximum, so negating the value before grouping its
	// digits would overflow.
	EXPECT_EQ(FText::AsNumber(static_cast<int64>(-9223372036854775807LL - 1)).ToString(),
		FString(TEXT("-9,223,372,036,854,775,808")));
	EXPECT_EQ(FText::AsNumber(1234.5).ToString(), FString(TEXT("1,234.5")));
}

TEST(FText, ToUpperCoversUnicodeLetters)
{
	struct FCase
	{
		FString In;
		FString Out;
	};
	// A high surrogate with no low one behind it. The valid pair in the table starts with the same
	// unit: U+10428 is D801 DC28 and its capital U+10400 is D801 DC00, so just the second unit
	// changes.
	const FString LoneHigh = FString::Chr(TCHAR(0xD801));
	const FCase Cases[] = {
		{TEXT("agent 7"), TEXT("AGENT 7")},
		{TEXT("\u00e9lise \u00f8ye"), TEXT("\u00c9LISE \u00d8YE")},          // Latin-1
		{TEXT("\u0142ukasz \u010d"), TEXT("\u0141UKASZ \u010c")},            // Latin Extended-A
		{TEXT("\u03b1\u03b2\u03b3 \u0436\u0443\u043a"), TEXT("\u0391\u0392\u0393 \u0416\u0423\u041a")}, // Greek, Cyrillic
		{TEXT("\U00010428x"), TEXT("\U00010400X")},                          // a pair outside the basic plane
		{TEXT("stra\u00dfe"), TEXT("STRA\u00dfE")},                          // no single capital: kept
		{TEXT("\u4e2d\u6587 1"), TEXT("\u4e2d\u6587 1")},
		{LoneHigh + TEXT("a"), LoneHigh + TEXT("A")},                        // a broken pair passes through
		{FString(), FString()},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_TRUE(FText::FromString(C.In).ToUpper().ToString().Equals(C.Out, ESearchCase::CaseSensitive))
			<< C.In.ToUtf8();
	}
}

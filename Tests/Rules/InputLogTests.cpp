#include "HVInputLog.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
std::string Describe(const TOptional<TArray<FHVInputEvent>>& Log)
{
	if (!Log.IsSet())
	{
		return "unset";
	}
	std::string Text;
	for (const FHVInputEvent& E : Log.GetValue())
	{
		Text += "[" + std::to_string(E.Tick) + " " + static_cast<char>(E.Letter) + " " + std::to_string(E.A) + " " +
			std::to_string(E.B) + "]";
	}
	return Text;
}
}

TEST(InputLog, ReadingAcceptsOnlyWellFormedEntries)
{
	const struct
	{
		const TCHAR* Text;
		const char* Parsed;
	} Cases[] = {
		{TEXT(""), ""},
		{TEXT("0,n,1;12,m,5,7;40,f;41,g,270;60,g,-1"), "[0 n 1 0][12 m 5 7][40 f 0 0][41 g 270 0][60 g -1 0]"},
		// Empty pieces have fewer than two fields.
		{TEXT(";"), "unset"},
		{TEXT("1,f;"), "unset"},
		{TEXT(";1,f"), "unset"},
		{TEXT("1,f;;2,f"), "unset"},
		// Field counts by letter.
		{TEXT("5,m,3"), "unset"},
		{TEXT("5,m,3,4,5"), "unset"},
		{TEXT("5,v,3,4"), "[5 v 3 4]"},
		{TEXT("5,v,3"), "unset"},
		{TEXT("5,f,0"), "unset"},
		{TEXT("5,g"), "unset"},
		{TEXT("5,g,1,2"), "unset"},
		{TEXT("5"), "unset"},
		// Sneak takes exactly "0" or "1".
		{TEXT("5,n,1"), "[5 n 1 0]"},
		{TEXT("5,n,0"), "[5 n 0 0]"},
		{TEXT("5,n,2"), "unset"},
		{TEXT("5,n,01"), "unset"},
		{TEXT("5,n,+1"), "unset"},
		{TEXT("5,n"), "unset"},
		// Any numeric walk angle is read; a negative one stops the walk.
		{TEXT("5,g,-1"), "[5 g -1 0]"},
		{TEXT("5,g,-7"), "[5 g -7 0]"},
		{TEXT("5,g,x"), "unset"},
		{TEXT("5,g,"), "unset"},
		// Letters: the argument-free ones in either case, the others exactly.
		{TEXT("5,x"), "unset"},
		{TEXT("5,F"), "[5 F 0 0]"},
		{TEXT("1,s;2,k;3,d;4,r;5,q;6,Q"), "[1 s 0 0][2 k 0 0][3 d 0 0][4 r 0 0][5 q 0 0][6 Q 0 0]"},
		{TEXT("5,M,1,2"), "unset"},
		{TEXT("5,G,90"), "unset"},
		{TEXT("5,N,1"), "unset"},
		{TEXT("5,ff"), "unset"},
		{TEXT("5,"), "unset"},
		// Numbers: optional sign, digits with at most one '.', read up to the
		// first non-digit; values past int32 saturate.
		{TEXT("-3,f"), "[-3 f 0 0]"},
		{TEXT("+3,f"), "[3 f 0 0]"},
		{TEXT("12.9,m,1.5,-2.7"), "[12 m 1 -2]"},
		{TEXT("1.2.3,f"), "unset"},
		{TEXT(",f"), "unset"},
		{TEXT(" 3,f"), "unset"},
		{TEXT("3 ,f"), "unset"},
		{TEXT("0x10,f"), "unset"},
		{TEXT("-,f"), "[0 f 0 0]"},
		{TEXT(".,m,+,-"), "[0 m 0 0]"},
		{TEXT("99999999999,m,-99999999999,2147483648"), "[2147483647 m -2147483648 2147483647]"},
		{TEXT("-2147483648,g,2147483647"), "[-2147483648 g 2147483647 0]"},
		{TEXT("1,f;2,x;3,f"), "unset"},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(Describe(ParseInputLog(C.Text)), C.Parsed) << FString(C.Text).ToUtf8();
	}

	// A U+0000 is a character like any other: the field holding it is unreadable.
	using namespace std::string_literals;
	for (const std::u16string& Text : {u"5\0,f"s, u"5,f\0"s, u"5,\0"s, u"5,g,9\0"s, u"5,m,1,\0"s, u"5,n,1\0"s,
			 u"1,f;\0"s, u"1,f;2\0,f"s})
	{
		EXPECT_EQ(Describe(ParseInputLog(FString(Text))), "unset") << Text.size();
	}
	EXPECT_EQ(Describe(ParseInputLog(FString(u"5,f"s))), "[5 f 0 0]");
}

TEST(InputLog, WritingFollowsTheLetterTable)
{
	const TArray<FHVInputEvent> Log = {
		{0, 'n', 1, 0},
		{12, 'm', 5, 7},
		{40, 'f', 0, 0},
		{41, 'g', 270, 0},
		{60, 'g', -1, 0},
	};
	EXPECT_EQ(FormatInputLog(Log), FString(TEXT("0,n,1;12,m,5,7;40,f;41,g,270;60,g,-1")));
	EXPECT_EQ(FormatInputLog({}), FString());
	// Arguments of letters that take none are not written.
	EXPECT_EQ(FormatInputLog({{7, 'k', 3, 4}, {-2, 'v', -1, 25}}), FString(TEXT("7,k;-2,v,-1,25")));
}

TEST(InputLog, WrittenLogsReadBackTheSame)
{
	const int32 Min = std::numeric_limits<int32>::min();
	const int32 Max = std::numeric_limits<int32>::max();
	const TArray<FHVInputEvent> Log = {
		{0, 'n', 1, 0},
		{0, 'n', 0, 0},
		{3, 'm', 23, 0},
		{3, 'v', Max, Min},
		{9, 'g', 359, 0},
		{9, 'g', -1, 0},
		{10, 'f', 0, 0},
		{11, 'q', 0, 0},
		{12, 's', 0, 0},
		{13, 'k', 0, 0},
		{14, 'd', 0, 0},
		{15, 'r', 0, 0},
		{Max, 'F', 0, 0},
		{Min, 'm', -5, Max},
	};
	const TOptional<TArray<FHVInputEvent>> Back = ParseInputLog(FormatInputLog(Log));
	ASSERT_TRUE(Back.IsSet());
	EXPECT_EQ(Back.GetValue(), Log);
}

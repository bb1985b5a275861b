/*
 * Pins down the JSON reader, the value tree and the writer, mostly with tables of texts and
 * expected results. Small helpers do the common work: ParsesAsObject and ParsesAsArray answer
 * whether a text is accepted as that kind of root, Parse gives back the tree, and Condensed turns
 * a tree into compact text. The reader tests cover grammar, numbers, strings, repeated keys, error
 * messages and the lifetime of nodes. The writer tests compare exact text and then feed written
 * text back to the reader. Where letter case matters, the checks use Equals with CaseSensitive.
 */
#include "Platform/Json/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{
bool ParsesAsObject(const FString& Text)
{
	TSharedPtr<FJsonObject> Obj;
	// Success alone isn't enough: the reader must also have delivered an object.
	return FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Obj) && Obj.IsValid();
}

bool ParsesAsArray(const FString& Text)
{
	TArray<TSharedPtr<FJsonValue>> Arr;
	return FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Arr);
}

FString Condensed(const TSharedPtr<FJsonObject>& Obj)
{
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer =
		TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	// The writer fills Out through the pointer given to Create, and ToSharedRef needs a non-null
	// object, so callers must pass a tree that exists.
	EXPECT_TRUE(FJsonSerializer::Serialize(Obj.ToSharedRef(), Writer));
	return Out;
}

TSharedPtr<FJsonObject> Parse(const TCHAR* Text)
{
	TSharedPtr<FJsonObject> Obj;
	// A failure is recorded here but doesn't stop the test, and the result may then be null.
	// Callers that go on to use the tree in several steps assert that it is valid first.
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Obj)) << FString(Text).ToUtf8();
	return Obj;
}
}

TEST(JsonReader, AcceptsOnlyWhatTheGrammarAllows)
{
	struct FCase
	{
		const char* Text;
		bool bObject;
	};
	const FCase Cases[] = {
		{"{}", true},
		{" {\"a\" : [1, -0, 0.5, -1e-3, 2E+2, true, false, null, \"x\"]} ", true},
		{"{\"s\":\"\\u00e9\\ud83d\\ude00\\n\\/\"}", true},
		{"{\"a\":01}", false},			   // leading zero
		{"{\"a\":1.}", false},			   // no digit after the point
		{"{\"a\":.5}", false},
		{"{\"a\":+1}", false},
		{"{\"a\":1,}", false},			   // trailing comma
		{"{\"a\":[1,]}", false},
		{"{\"a\":\"\\ud800\"}", false},	   // lone high surrogate
		{"{\"a\":\"\\udc00x\"}", false},   // lone low surrogate
		{"{\"a\":\"tab\there\"}", false},  // raw control character
		{"{\"a\":\"\\x\"}", false},		   // unknown escape
		{"{'a':1}", false},
		{"{\"a\":1} x", false},			   // trailing garbage
		{"{\"a\":1}{}", false},
		{"{\"a\":NaN}", false},
		{"{\"a\":1e400}", false},		   // not finite
		{"{\"a\" 1}", false},
		{"", false},
		{"   ", false},
		{"{\"a\":tru}", false},
		{"{\"a\":1 /* c */}", false},
		{"[1,2]", false},				   // an array is not an object
		{"1", false},					   // bare scalars are refused
		{"\"text\"", false},
		{"null", false},
	};
	for (const FCase& C : Cases)
	{
		// The texts are plain char strings and go through FromUtf8, so the reader sees the same
		// characters as the table shows.
		EXPECT_EQ(ParsesAsObject(FString::FromUtf8(C.Text)), C.bObject) << C.Text;
	}
	EXPECT_TRUE(ParsesAsArray(TEXT("[1,{\"a\":[]},\"x\"]")));
	// The reverse of the array row in the table above: an object is not accepted where an array is
	// asked for.
	EXPECT_FALSE(ParsesAsArray(TEXT("{}")));
	EXPECT_FALSE(ParsesAsArray(TEXT("3")));
	EXPECT_FALSE(ParsesAsArray(TEXT("[1]]")));
}

TEST(JsonReader, DecodesStringsAndKeepsDocumentOrder)
{
	TSharedPtr<FJsonObject> Obj = Parse(TEXT("{\"b\":1,\"A\":2,\"s\":\"\\u00e9\\ud83d\\ude00\",\"b\":3}"));
	ASSERT_TRUE(Obj.IsValid());
	// A duplicate key keeps its first position and takes the last value.
	TArray<FString> Keys;
	Obj->Values.GetKeys(Keys);
	ASSERT_EQ(Keys.Num(), 3);
	EXPECT_EQ(Keys[0], FString(TEXT("b")));
	EXPECT_EQ(Keys[1], FString(TEXT("A")));
	EXPECT_EQ(Obj->GetNumberField(TEXT("b")), 3.0);
	FString S;
	ASSERT_TRUE(Obj->TryGetStringField(TEXT("S"), S)); // keys ignore case
	// One unit for U+00E9 and two for the escaped surrogate pair, so three units for two
	// characters.
	ASSERT_EQ(S.Len(), 3);
	EXPECT_EQ(S[0], 0x00E9);
	EXPECT_EQ(S[1], 0xD83D);
	EXPECT_EQ(S[2], 0xDE00);
}

TEST(JsonReader, NestingIsLimited)
{
	// Depth counts the outer object as the first level, and the loops add Depth - 1 arrays inside
	// it. Depth 1 is {"a":1}, and depth 512 is the object with 511 arrays, the deepest text still
	// accepted.
	auto Nested = [](int32 Depth) {
		FString Text = TEXT("{\"a\":");
		for (int32 i = 1; i < Depth; ++i)
		{
			Text += TEXT("[");
		}
		Text += TEXT("1");
		for (int32 i = 1; i < Depth; ++i)
		{
			Text += TEXT("]");
		}
		return Text + TEXT("}");
	};
	EXPECT_TRUE(ParsesAsObject(Nested(512)));
	EXPECT_FALSE(ParsesAsObject(Nested(513)));
	EXPECT_FALSE(ParsesAsObject(Nested(100000))); // no stack overflow either
}

TEST(JsonValue, TypedGettersAreStrict)
{
	TSharedPtr<FJsonObject> Obj = Parse(TEXT("{\"n\":\"5\",\"s\":5,\"b\":[1],\"z\":null,\"o\":{\"k\":true}}"));
	// D and S start with values that no field holds, so the checks that follow can tell that a
	// failed getter leaves its out value alone.
	double D = -1;
	FString S = TEXT("keep");
	bool B = false;
	EXPECT_FALSE(Obj->TryGetNumberField(TEXT("n"), D));
	EXPECT_EQ(D, -1);
	EXPECT_FALSE(Obj->TryGetStringField(TEXT("s"), S));
	EXPECT_EQ(S, FString(TEXT("keep")));
	EXPECT_FALSE(Obj->TryGetBoolField(TEXT("b"), B));
	EXPECT_FALSE(Obj->TryGetNumberField(TEXT("missing"), D));
	// null is a present, typed value: there for TryGetField and HasField only.
	EXPECT_TRUE(Obj->HasField(TEXT("z")));
	ASSERT_TRUE(Obj->TryGetField(TEXT("z")).IsValid());
	EXPECT_EQ(Obj->TryGetField(TEXT("z"))->Type, EJson::Null);
	EXPECT_FALSE(Obj->TryGetStringField(TEXT("z"), S));
	const TSharedPtr<FJsonObject>* Inner = nullptr;
	// The field is stored as "o" and found as "O". The result is a pointer to a shared pointer,
	// hence the double dereference below.
	ASSERT_TRUE(Obj->TryGetObjectField(TEXT("O"), Inner));
	EXPECT_TRUE((*Inner)->GetBoolField(TEXT("k")));
	const TArray<TSharedPtr<FJsonValue>>* Arr = nullptr;
	EXPECT_FALSE(Obj->TryGetArrayField(TEXT("o"), Arr));
	int32 I = 0;
	// Reading into an int32 is refused for 2.5, which has a fraction, and for 3e9, which is above
	// the int32 limit of 2147483647. Neither is rounded or cut off.
	EXPECT_FALSE(Parse(TEXT("{\"x\":2.5}"))->TryGetNumberField(TEXT("x"), I));
	EXPECT_FALSE(Parse(TEXT("{\"x\":3e9}"))->TryGetNumberField(TEXT("x"), I));
	EXPECT_TRUE(Parse(TEXT("{\"x\":-7}"))->TryGetNumberField(TEXT("x"), I));
	EXPECT_EQ(I, -7);
}

TEST(JsonWriter, CondensedGoldenText)
{
	// The numbers cover the different forms of output: 6.0 is written as 6, 1700000000000.0 as
	// plain digits, 0.1 in its short form and 1e300 with an exponent.
	TSharedPtr<FJsonObject> Obj = MakeShared<FJsonObject>();
	Obj->SetNumberField(TEXT("master"), 10);
	Obj->SetNumberField(TEXT("music"), 6.0);
	Obj->SetNumberField(TEXT("quality"), -1);
	Obj->SetNumberField(TEXT("half"), -0.5);
	Obj->SetNumberField(TEXT("big"), 1e300);
	Obj->SetNumberField(TEXT("ms"), 1700000000000.0);
	Obj->SetNumberField(TEXT("tenth"), 0.1);
	Obj->SetBoolField(TEXT("windowed"), true);
	Obj->SetField(TEXT("none"), MakeShared<FJsonValueNull>());
	Obj->SetArrayField(TEXT("empty"), {});
	Obj->SetObjectField(TEXT("obj"), MakeShared<FJsonObject>());
	Obj->SetStringField(TEXT("text"), FString::FromUtf8("a\"b\\c/d\n\t\x01 é°"));
	Obj->SetNumberField(TEXT("MASTER"), 9); // replaces in place
	// The comparison respects case, so it also proves that the replaced member keeps its first
	// spelling, "master", and its first place.
	EXPECT_TRUE(Condensed(Obj).Equals(FString::FromUtf8(
		"{\"master\":9,\"music\":6,\"quality\":-1,\"half\":-0.5,\"big\":1e+300,\"ms\":1700000000000,\"tenth\":0.1,"
		"\"windowed\":true,\"none\":null,\"empty\":[],\"obj\":{},\"text\":\"a\\\"b\\\\c/d\\n\\t\\u0001 é°\"}"),
		ESearchCase::CaseSensitive))
		<< Condensed(Obj).ToUtf8();

	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	TSharedPtr<FJsonObject> Inner = MakeShared<FJsonObject>();
	Inner->SetStringField(TEXT("raidId"), TEXT("r1"));
	Data->SetObjectField(TEXT("data"), Inner);
	EXPECT_EQ(Condensed(Data), FString(TEXT("{\"data\":{\"raidId\":\"r1\"}}")));
}

TEST(JsonWriter, RoundTripsTextAndNumbers)
{
	const FString Layout = FString::FromUtf8("{\"name\":\"Zoë's \\\"base\\\"\",\"tiles\":[\"#E#\",\"#.#\"],\"x\":-0.30000000000000004}");
	TSharedPtr<FJsonObject> Obj = Parse(*Layout);
	const FString Written = Condensed(Obj);
	// Layout text kept inside a string field reads back identical.
	TSharedPtr<FJsonObject> Outer = MakeShared<FJsonObject>();
	// Written is full of quotes, and the writer escapes them once more to put the text inside a
	// string. Reading Outer back must remove exactly that one layer.
	Outer->SetStringField(TEXT("layout"), Written);
	TSharedPtr<FJsonObject> Back = Parse(*Condensed(Outer));
	EXPECT_TRUE(Back->GetStringField(TEXT("layout")).Equals(Written, ESearchCase::CaseSensitive));
	TSharedPtr<FJsonObject> Again = Parse(*Written);
	// Compares the two trees by content, as they come from separate parses and share no nodes.
	EXPECT_TRUE(FJsonValue::CompareEqual(FJsonValueObject(Obj), FJsonValueObject(Again)));
	// This value is the double next to -0.3 and needs all 17 digits. A writer that dropped the
	// last one would read back as -0.3.
	EXPECT_EQ(Again->GetNumberField(TEXT("x")), -0.30000000000000004);
	// Non-finite numbers are never written as such.
	EXPECT_EQ(FJsonSerializer::NumberToString(std::numeric_limits<double>::infinity()), FString(TEXT("null")));
	// 2^53 + 1 has no double of its own, so the literal is already 9007199254740992 before it gets
	// to the function.
	EXPECT_EQ(FJsonSerializer::NumberToString(9007199254740993.0), FString(TEXT("9007199254740992")));
	EXPECT_EQ(FJsonSerializer::NumberToString(1.0e17), FString(TEXT("1e+17")));
}

namespace
{
FString WithNul(const char* Before, const char* After)
{
	FString Text = FString::FromUtf8(Before);
	// The NUL is added as a single character because a char string holding it would end there, and
	// the part after it would be lost.
	Text += TCHAR(0);
	return Text + FString::FromUtf8(After);
}
}

TEST(JsonReader, NothingMayFollowTheRoot)
{
	// A NUL is text like any other: it never ends the document early.
	const FString Refused[] = {
		WithNul("{}", "garbage"),
		WithNul("{\"a\":1}", "{\"b\":2}"),
		WithNul("[1]", ""),
		WithNul("{}", ""),
		WithNul("", "{}"),
		WithNul("{\"a\":\"x", "y\"}"), // inside a string too
		FString(TEXT("{}}")),
		FString(TEXT("[1]]")),
		FString(TEXT("{} x")),
		FString(TEXT("[] []")),
		FString(TEXT("{}\x00A0")),		// no-break space is not JSON whitespace
		FString(TEXT(" \xFEFF{}")),		// a byte order mark only as the very first character
		FString(TEXT("{}\xFEFF")),
	};
	for (const FString& Text : Refused)
	{
		// Each text is tried as an object and as an array, so no row can pass just because its
		// root is of the wrong kind.
		TSharedPtr<FJsonObject> Obj;
		TArray<TSharedPtr<FJsonValue>> Arr;
		EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Obj)) << Text.ToUtf8();
		EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Arr)) << Text.ToUtf8();
	}
	EXPECT_TRUE(ParsesAsObject(TEXT("{} \t\r\n")));
	EXPECT_TRUE(ParsesAsObject(TEXT("\xFEFF{}")));
}

TEST(JsonReader, ErrorsNameThePlaceWithAShortExcerpt)
{
	struct FCase
	{
		FString Text;
		const char* Expected;
	};
	// Lines and columns start at 1, and the excerpt begins at most 12 characters before the error.
	// In the row with the long string, 6 characters of prefix and 26 of text put the control
	// character in column 33, and the excerpt starts at "e", 12 characters earlier. Control
	// characters, line breaks included, appear as "?".
	const FCase Cases[] = {
		{FString(TEXT("{\"a\":1}\n x")), "unexpected text after the end of the document at line 2, column 2, near: {\"a\":1}? x"},
		{FString(TEXT("{\"a\":[1,]}")), "expected a value at line 1, column 9, near: {\"a\":[1,]}"},
		{FString(TEXT("{\"a\":1e999}")), "number out of range at line 1, column 6, near: {\"a\":1e999}"},
		{FString(TEXT("{\"a\":\"\\ud800\"}")),
			"an escaped surrogate must be half of an escaped pair at line 1, column 7, near: {\"a\":\"\\ud800\"}"},
		{FString(TEXT("{\"a\":\"0123456789abcdefghijklmnop\u0001\"}")),
			"a control character must be escaped in a string at line 1, column 33, near: efghijklmnop?\"}"},
		{FString(TEXT("")), "the text holds no JSON document at line 1, column 1, near: "},
		{FString(TEXT("\"x\"")), "the top level must be an object or an array at line 1, column 1, near: \"x\""},
		{FString(TEXT("[1]")), "the top level is not an object at line 1, column 1, near: [1]"},
	};
	for (const FCase& C : Cases)
	{
		// The reader is kept in a variable because the message is fetched from it after
		// Deserialize has failed.
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(C.Text);
		TSharedPtr<FJsonObject> Obj;
		EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Obj));
		EXPECT_EQ(Reader->GetErrorMessage().ToUtf8(), C.Expected);
	}

	// However large the text, the message stays a line: an unterminated
	// string of a million characters, and a million characters of junk.
	FString Unterminated = TEXT("{\"a\":\"");
	Unterminated += FString::ChrN(1000000, TEXT('x'));
	FString Junk = TEXT("[");
	Junk += FString::ChrN(1000000, TEXT('#'));
	for (const FString& Text : {Unterminated, Junk})
	{
		FString Error;
		TSharedPtr<FJsonObject> Obj;
		TArray<TSharedPtr<FJsonValue>> Arr;
		EXPECT_FALSE(FJsonSerializer::DeserializeObject(Text, Obj, &Error));
		EXPECT_FALSE(FJsonSerializer::DeserializeArray(Text, Arr, &Error));
		// A bound instead of an exact text: what counts is that a million characters of input
		// don't end up in the message.
		EXPECT_LT(Error.Len(), 120) << Error.ToUtf8();
		EXPECT_TRUE(Error.Contains(TEXT("line 1, column "))) << Error.ToUtf8();
	}
}

TEST(JsonReader, NumbersReadAsCorrectlyRoundedDoubles)
{
	struct FCase
	{
		const char* Text;
		double Expected;
	};
	// "-0" has neither a point nor an exponent and reads as positive zero, while "-0.0" keeps its
	// sign. 9007199254740993 lies halfway between two doubles and goes to the even one,
	// 9007199254740992. Values too small for a double become zero, with the sign kept.
	const FCase Cases[] = {
		{"0", 0.0},
		{"-0", 0.0}, // the integer zero
		{"-0.0", -0.0},
		{"1000.5", 1000.5},
		{"-0.30000000000000004", -0.30000000000000004},
		{"0.1", 0.1},
		{"2.5e-3", 2.5e-3},
		{"1E2", 100.0},
		{"1e+22", 1e22},
		{"1e23", 1e23},
		{"123456789012345678", 123456789012345678.0},
		{"9007199254740993", 9007199254740992.0},
		{"18446744073709551615", 18446744073709551615.0},
		{"-9223372036854775809", -9223372036854775809.0},
		{"123456789012345678901234567890", 123456789012345678901234567890.0},
		{"0.000000000000000000000000000001234", 1.234e-30},
		{"1.7976931348623157e308", 1.7976931348623157e308},
		{"4.9e-324", 4.9e-324},
		{"1e-400", 0.0}, // underflow reads as zero
		{"-1e-400", -0.0},
		{"0.0000000000000000000000000000000000000000001e-300", 0.0},
		{"1e-99999999999999999999", 0.0},
		{"0e999999", 0.0},
	};
	for (const FCase& C : Cases)
	{
		TArray<TSharedPtr<FJsonValue>> Arr;
		ASSERT_TRUE(ParsesAsArray(FString::FromUtf8(std::string("[") + C.Text + "]"))) << C.Text;
		// The line above only answers whether the text is accepted, so it is read a second time to
		// get at the value.
		FJsonSerializer::DeserializeArray(FString::FromUtf8(std::string("[") + C.Text + "]"), Arr);
		ASSERT_EQ(Arr.Num(), 1);
		const double D = Arr[0]->AsNumber();
		EXPECT_EQ(D, C.Expected) << C.Text;
		// 0.0 and -0.0 compare equal, so only the sign bit can tell the zero rows apart.
		EXPECT_EQ(std::signbit(D), std::signbit(C.Expected)) << C.Text;
	}
	for (const char* Text : {"1e309", "-1e309", "1.7976931348623159e308", "1e99999999999999999999",
			 "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
			 "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
			 "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
			 "0000"})
	{
		// Numbers that round to infinity are errors, unlike those that underflow.
		// 1.7976931348623159e308 is just past the point where rounding still gives the largest
		// double, and a long run of plain digits overflows just as a large exponent does.
		EXPECT_FALSE(ParsesAsArray(FString::FromUtf8(std::string("[") + Text + "]"))) << Text;
	}
}

TEST(JsonReader, StringsKeepEveryUnitAndMendLoneSurrogates)
{
	struct FCase
	{
		FString Text; // the string's JSON text, quotes included
		FString Expected;
	};
	// Built unit by unit, because a string literal is no reliable way to hold half a surrogate
	// pair. The closing 0 ends the string for the FString constructor.
	const TCHAR LoneHigh[] = {'"', 'a', 0xD83D, 'b', '"', 0};
	const TCHAR LoneLow[] = {'"', 0xDE00, '"', 0};
	const TCHAR HighAtEnd[] = {'"', 'a', 0xD83D, '"', 0};
	const TCHAR Pair[] = {'"', 0xD83D, 0xDE00, '"', 0};
	const TCHAR Mended[] = {'a', 0xFFFD, 'b', 0};
	const TCHAR PairOnly[] = {0xD83D, 0xDE00, 0};
	// Has a zero in the middle and none at the end, so its length of 3 must be passed to FString
	// explicitly.
	const TCHAR Nul[] = {'a', 0, 'b'};
	const FCase Cases[] = {
		{FString(LoneHigh), FString(Mended)},
		{FString(LoneLow), FString(TEXT("\xFFFD"))},
		{FString(HighAtEnd), FString(TEXT("a\xFFFD"))},
		{FString(Pair), FString(PairOnly)},
		{FString(TEXT("\"\\ud83d\\uDE00\"")), FString(PairOnly)},
		{FString(TEXT("\"a\\u0000b\"")), FString(Nul, 3)},
		{FString(TEXT("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"")), FString(TEXT("\"\\/\b\f\n\r\t"))},
		{FString::FromUtf8("\"\xff\xfe\""), FString(TEXT("\xFFFD\xFFFD"))}, // bytes that are not UTF-8
		{FString::FromUtf8("\"Zo\xc3\xab \xe2\x88\x92\""), FString::FromUtf8("Zo\xc3\xab \xe2\x88\x92")},
		{FString(TEXT("\"\"")), FString()},
	};
	for (const FCase& C : Cases)
	{
		TArray<TSharedPtr<FJsonValue>> Arr;
		ASSERT_TRUE(FJsonSerializer::DeserializeArray(TEXT("[") + C.Text + TEXT("]"), Arr)) << C.Text.ToUtf8();
		ASSERT_EQ(Arr.Num(), 1);
		// Equals compares the entire text, including what comes after an embedded NUL, and tells
		// upper case from lower case.
		EXPECT_TRUE(Arr[0]->AsString().Equals(C.Expected, ESearchCase::CaseSensitive)) << C.Text.ToUtf8();
	}
	// Escaped surrogates must pair up.
	for (const TCHAR* Text : {TEXT("[\"\\ud800\"]"), TEXT("[\"\\udc00\"]"), TEXT("[\"\\ud800\\u0041\"]"),
			 TEXT("[\"\\ud800x\"]"), TEXT("[\"\\ud800\\udbff\"]"), TEXT("[\"\\ude00\\ud83d\"]"), TEXT("[\"\\u12\"]"),
			 TEXT("[\"\\u12G4\"]"), TEXT("[\"\\")})
	{
		EXPECT_FALSE(ParsesAsArray(Text)) << FString(Text).ToUtf8();
	}
	// An escaped high half followed by a raw low half is refused. A raw lone surrogate is replaced
	// with U+FFFD, but an escaped one must be followed by an escaped partner.
	const TCHAR EscapedHighRawLow[] = {'[', '"', '\\', 'u', 'd', '8', '3', 'd', 0xDE00, '"', ']', 0};
	EXPECT_FALSE(ParsesAsArray(FString(EscapedHighRawLow)));
}

TEST(JsonReader, KeysIgnoreCaseAndRepeatsKeepTheirFirstPlace)
{
	TSharedPtr<FJsonObject> Obj =
		Parse(TEXT("{\"Id\":1,\"name\":\"x\",\"ID\":2,\"deep\":{\"k\":[1,{\"K\":true,\"k\":false}]},\"id\":3}"));
	ASSERT_TRUE(Obj.IsValid());
	TArray<FString> Keys;
	Obj->Values.GetKeys(Keys);
	// "ID" and "id" are repeats of "Id", so the five members give three keys: Id, name and deep.
	ASSERT_EQ(Keys.Num(), 3);
	EXPECT_TRUE(Keys[0].Equals(TEXT("Id"), ESearchCase::CaseSensitive)); // first spelling, first place
	EXPECT_EQ(Obj->GetNumberField(TEXT("iD")), 3.0);					   // last value
	const TSharedPtr<FJsonObject> Inner = Obj->GetObjectField(TEXT("DEEP"))->GetArrayField(TEXT("k"))[1]->AsObject();
	ASSERT_TRUE(Inner.IsValid());
	// The rule also holds inside nested arrays and objects: "K" and "k" are one member, and the
	// last value, false, wins.
	EXPECT_EQ(Inner->Values.Num(), 1);
	EXPECT_FALSE(Inner->GetBoolField(TEXT("k")));

	// Objects large enough for the map's hash index behave the same.
	FString Wide = TEXT("{");
	for (int32 i = 0; i < 40; ++i)
	{
		Wide += FString::Printf(TEXT("\"key%d\":%d,"), i, i);
	}
	// Repeats two of the forty keys in a different case. The count must stay at 40 and the two
	// values become negative, while key20 shows that its neighbours are untouched.
	Wide += TEXT("\"KEY7\":-7,\"Key39\":-39}");
	TSharedPtr<FJsonObject> Big = Parse(*Wide);
	ASSERT_TRUE(Big.IsValid());
	EXPECT_EQ(Big->Values.Num(), 40);
	EXPECT_EQ(Big->GetNumberField(TEXT("key7")), -7.0);
	EXPECT_EQ(Big->GetNumberField(TEXT("KEY39")), -39.0);
	EXPECT_EQ(Big->GetNumberField(TEXT("key20")), 20.0);

	// A repeat of the first key as the last member, in objects whose size
	// is either side of where the map starts hashing.
	for (const int32 Count : {15, 16, 17, 18})
	{
		SCOPED_TRACE(Count);
		FString Text = TEXT("{");
		for (int32 i = 0; i < Count; ++i)
		{
			Text += FString::Printf(TEXT("\"Key%d\":%d,"), i, i);
		}
		// Repeats the first key at the very end. If the lookup missed entries added before hashing
		// began, the object would have one member too many.
		Text += TEXT("\"KEY0\":-1}");
		const TSharedPtr<FJsonObject> Edge = Parse(*Text);
		ASSERT_TRUE(Edge.IsValid());
		ASSERT_EQ(Edge->Values.Num(), Count);
		EXPECT_TRUE(Edge->Values.begin()->Key.Equals(TEXT("Key0"), ESearchCase::CaseSensitive));
		EXPECT_EQ(Edge->GetNumberField(TEXT("key0")), -1.0);
		// The last ordinary key must still be found, for example key16 with the value 16 when
		// Count is 17.
		EXPECT_EQ(Edge->GetNumberField(FString::Printf(TEXT("key%d"), Count - 1)), Count - 1.0);
	}
}

TEST(JsonReader, TreesOutliveTheirDocumentAndEachOther)
{
	// Every node holds its document's storage: a part kept alone stays whole,
	// on this thread or another.
	TSharedPtr<FJsonValue> Kept;
	TSharedPtr<FJsonObject> KeptObject;
	{
		// The string is long on purpose, so that its text has to live outside the small buffer of
		// a string object.
		TSharedPtr<FJsonObject> Obj = Parse(TEXT("{\"a\":{\"b\":[\"a string longer than the small buffer\",2]},\"c\":{\"d\":1}}"));
		Kept = Obj->GetObjectField(TEXT("a"))->GetArrayField(TEXT("b"))[0];
		KeptObject = Obj->GetObjectField(TEXT("c"));
	}
	EXPECT_EQ(Kept->AsString(), FString(TEXT("a string longer than the small buffer")));
	// Lets go of one part on another thread while Kept still holds a part of the same document.
	// The join comes before the next step, so the two releases never overlap.
	std::thread([&KeptObject] { KeptObject.Reset(); }).join();
	Kept.Reset();

	// A failed read leaves nothing behind and changes no out value.
	TSharedPtr<FJsonObject> Out = MakeShared<FJsonObject>();
	const TSharedPtr<FJsonObject> Before = Out;
	// The text breaks off after "d", when the nested values before it have already been read. Out
	// must still point to the object it held before, not to null or to a partial tree.
	EXPECT_FALSE(FJsonSerializer::DeserializeObject(TEXT("{\"a\":[1,2,{\"b\":\"c\"}],\"d\":"), Out));
	EXPECT_EQ(Out, Before);
}

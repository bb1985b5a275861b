#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

namespace
{
bool ParsesAsObject(const FString& Text)
{
	TSharedPtr<FJsonObject> Obj;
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
	EXPECT_TRUE(FJsonSerializer::Serialize(Obj.ToSharedRef(), Writer));
	return Out;
}

TSharedPtr<FJsonObject> Parse(const TCHAR* Text)
{
	TSharedPtr<FJsonObject> Obj;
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
		EXPECT_EQ(ParsesAsObject(FString::FromUtf8(C.Text)), C.bObject) << C.Text;
	}
	EXPECT_TRUE(ParsesAsArray(TEXT("[1,{\"a\":[]},\"x\"]")));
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
	ASSERT_EQ(S.Len(), 3);
	EXPECT_EQ(S[0], 0x00E9);
	EXPECT_EQ(S[1], 0xD83D);
	EXPECT_EQ(S[2], 0xDE00);
}

TEST(JsonReader, NestingIsLimited)
{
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
	ASSERT_TRUE(Obj->TryGetObjectField(TEXT("O"), Inner));
	EXPECT_TRUE((*Inner)->GetBoolField(TEXT("k")));
	const TArray<TSharedPtr<FJsonValue>>* Arr = nullptr;
	EXPECT_FALSE(Obj->TryGetArrayField(TEXT("o"), Arr));
	int32 I = 0;
	EXPECT_FALSE(Parse(TEXT("{\"x\":2.5}"))->TryGetNumberField(TEXT("x"), I));
	EXPECT_FALSE(Parse(TEXT("{\"x\":3e9}"))->TryGetNumberField(TEXT("x"), I));
	EXPECT_TRUE(Parse(TEXT("{\"x\":-7}"))->TryGetNumberField(TEXT("x"), I));
	EXPECT_EQ(I, -7);
}

TEST(JsonWriter, CondensedGoldenText)
{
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
	Outer->SetStringField(TEXT("layout"), Written);
	TSharedPtr<FJsonObject> Back = Parse(*Condensed(Outer));
	EXPECT_TRUE(Back->GetStringField(TEXT("layout")).Equals(Written, ESearchCase::CaseSensitive));
	TSharedPtr<FJsonObject> Again = Parse(*Written);
	EXPECT_TRUE(FJsonValue::CompareEqual(FJsonValueObject(Obj), FJsonValueObject(Again)));
	EXPECT_EQ(Again->GetNumberField(TEXT("x")), -0.30000000000000004);
	// Non-finite numbers are never written as such.
	EXPECT_EQ(FJsonSerializer::NumberToString(std::numeric_limits<double>::infinity()), FString(TEXT("null")));
	EXPECT_EQ(FJsonSerializer::NumberToString(9007199254740993.0), FString(TEXT("9007199254740992")));
	EXPECT_EQ(FJsonSerializer::NumberToString(1.0e17), FString(TEXT("1e+17")));
}

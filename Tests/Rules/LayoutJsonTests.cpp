/*
 * Checks the JSON form of a base layout in both directions: the exact text written, the keys left
 * out, the round trip, and what the reader accepts or refuses. Most reader cases write the small
 * base to a JSON tree, edit that tree through the helpers below, turn it into text and parse it
 * again. Parsing also validates, so a well-formed layout can still come back unset. The expected
 * text and the indexes used by the edits depend on SmallBase() in the fixtures.
 */
#include "HVLayoutJson.h"
#include "HVLayoutValidation.h"
#include "HVStockBases.h"
#include "HVTutorial.h"
#include "LayoutFixtures.h"
#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The element at Index of an array member, as an object to edit in place.
TSharedPtr<FJsonObject> Element(const FJsonObject& Parent, const TCHAR* Key, int32 Index)
{
	// The index must exist. The returned pointer shares the object held by the tree, so a change
	// made through it appears when the root is written out.
	return Parent.GetArrayField(Key)[Index]->AsObject();
}

// Relies on the small base having exactly one camera, which hangs on wall 180 and faces 0.
TSharedPtr<FJsonObject> FirstCamera(FJsonObject& Root)
{
	return Element(Root, TEXT("cameras"), 0);
}

TSharedPtr<FJsonObject> FirstGuard(FJsonObject& Root)
{
	return Element(Root, TEXT("guards"), 0);
}

// The small base's first stop is (3, 3) with a wait of 0 and no look, so its written form has no
// "look" key to begin with.
TSharedPtr<FJsonObject> FirstStop(FJsonObject& Root)
{
	return Element(*FirstGuard(Root), TEXT("route"), 0);
}

TSharedPtr<FJsonObject> FirstLight(FJsonObject& Root)
{
	return Element(Root, TEXT("lights"), 0);
}

void Append(FJsonObject& Parent, const TCHAR* Key, const TSharedPtr<FJsonValue>& Value)
{
	// This copies the list but shares its elements. Adding to the copy alone would leave the
	// parent unchanged, so the longer list has to be set back under the same key.
	TArray<TSharedPtr<FJsonValue>> Values = Parent.GetArrayField(Key);
	Values.Add(Value);
	Parent.SetArrayField(Key, Values);
}

// Gives gtest a std::string, which it compares byte by byte and can print. Comparing the layouts
// themselves would miss differences in letter case.
std::string Utf8(const FString& S)
{
	return S.ToUtf8();
}
}

TEST(LayoutJson, WritesTheFixedKeyOrder)
{
	const std::string CameraExample = "{\"id\":\"cam-1\",\"x\":1,\"y\":4,\"facing\":0,\"sweep\":40,\"move\":40,\"dwell\":10,"
									  "\"fov\":28,\"range\":11,\"phase\":0,\"wall\":180}";
	// Zero is treated differently by key: the camera's "phase" and the first stop's "wait" are
	// written as 0, while the guard's zero "phase" is absent. The first stop also lacks "look",
	// because its value is -1.
	const std::string Expected =
		"{\"version\":1,\"name\":\"Test\",\"width\":8,\"height\":8,\"tiles\":[\"########\",\"#E.....#\",\"#.B....#\","
		"\"#......#\",\"#...#..#\",\"#......#\",\"#.....I#\",\"########\"],\"cameras\":[" +
		CameraExample +
		"],\"guards\":[{\"id\":\"guard-1\",\"route\":[{\"x\":3,\"y\":3,\"wait\":0},{\"x\":5,\"y\":5,\"wait\":10,"
		"\"look\":90}],\"fov\":35,\"range\":5}],\"lights\":[{\"id\":\"light-1\",\"x\":5,\"y\":2,\"radius\":2,"
		"\"onTicks\":30,\"offTicks\":30,\"phase\":5}]}";
	EXPECT_EQ(Utf8(LayoutToJsonString(HVTest::SmallBase())), Expected);

	// The writer does not validate, so even a 0x0 layout gives complete text. Empty lists are
	// written as [] and not dropped, which matters because the reader requires keys such as
	// "lights".
	FHVBaseLayout Empty;
	EXPECT_EQ(Utf8(LayoutToJsonString(Empty)),
		"{\"version\":1,\"name\":\"\",\"width\":0,\"height\":0,\"tiles\":[],\"cameras\":[],\"guards\":[],\"lights\":[]}");
}

// "wall" and "look" are left out when negative, a guard's "phase" only when 0.
TEST(LayoutJson, WriterOmissions)
{
	FHVBaseLayout L = HVTest::SmallBase();
	// The third camera has wall 0, a real direction, so the writer has to test for a negative
	// value and not for zero.
	L.Cameras = {HVTest::Camera(TEXT("a"), 1, 1, -1, 0), HVTest::Camera(TEXT("b"), 1, 1, -7, 0),
		HVTest::Camera(TEXT("c"), 1, 1, 0, 0)};
	// The first guard carries the three "look" values on its stops, and the three guards carry the
	// "phase" values 0, -4 and 7.
	L.Guards = {HVTest::Guard(TEXT("a"), {{1, 1, 0, -1}, {1, 1, 0, -3}, {1, 1, 0, 0}}, 0),
		HVTest::Guard(TEXT("b"), {{1, 1, 0, -1}}, -4), HVTest::Guard(TEXT("c"), {{1, 1, 0, -1}}, 7)};
	// The tree is inspected directly and never parsed, so this layout does not have to be a valid
	// base.
	const TSharedRef<FJsonObject> Root = WriteLayoutJson(L);
	const bool WallWritten[] = {false, false, true};
	const bool LookWritten[] = {false, false, true};
	const bool PhaseWritten[] = {false, true, true};
	// One index serves three parallel lists: the cameras, the guards, and the stops of the first
	// guard. The fixture above therefore needs three of each.
	for (int32 i = 0; i < 3; ++i)
	{
		EXPECT_EQ(Element(*Root, TEXT("cameras"), i)->HasField(TEXT("wall")), WallWritten[i]) << i;
		EXPECT_EQ(Element(*Root, TEXT("guards"), i)->HasField(TEXT("phase")), PhaseWritten[i]) << i;
		const TSharedPtr<FJsonObject> Stop = Element(*Element(*Root, TEXT("guards"), 0), TEXT("route"), i);
		EXPECT_EQ(Stop->HasField(TEXT("look")), LookWritten[i]) << i;
		EXPECT_TRUE(Stop->HasField(TEXT("wait"))) << i;
	}
	// A negative guard phase keeps its value, unlike a negative wall or look, which is dropped.
	EXPECT_EQ(Element(*Root, TEXT("guards"), 1)->GetIntegerField(TEXT("phase")), -4);
}

TEST(LayoutJson, ReadingWhatWasWrittenGivesTheSameLayout)
{
	FHVBaseLayout Bare = HVTest::SmallBase();
	// Mixes characters that JSON must escape (quote, backslash, tab) with others outside ASCII.
	// With the three lists emptied below, this layout also covers the round trip of empty arrays.
	Bare.Name = TEXT("\"Quote\" \\ back\tslash · Café ° − •");
	Bare.Cameras.Empty();
	Bare.Guards.Empty();
	Bare.Lights.Empty();
	const FHVBaseLayout Layouts[] = {HVTest::SmallBase(), HVTest::FullBase(), Bare, StarterBase(), ShowcaseBase(),
		DefaultBase(), MakeTitleBase(), MakeTutorialLayout()};
	for (const FHVBaseLayout& L : Layouts)
	{
		// The reader refuses layouts that fail validation. Checking that first separates a bad
		// fixture from a fault in writing or reading.
		ASSERT_TRUE(ValidateLayout(L).IsEmpty()) << Utf8(L.Name);
		const FString Text = LayoutToJsonString(L);
		const TOptional<FHVBaseLayout> Read = ParseLayoutJson(Text);
		ASSERT_TRUE(Read.IsSet()) << Utf8(Text);
		EXPECT_EQ(Read.GetValue(), L);
		// Layout equality ignores letter case; the text does not.
		EXPECT_EQ(Utf8(LayoutToJsonString(Read.GetValue())), Utf8(Text));
	}

	// A negative look other than -1 is written as none and reads back as -1.
	FHVBaseLayout L = HVTest::SmallBase();
	// This stop had look 90. With -20 the key is left out and the reader fills in its default, so
	// the layout read back differs from the one written. That is why this case stands outside the
	// loop.
	L.Guards[0].Route[1].Look = -20;
	const TOptional<FHVBaseLayout> Read = ParseLayoutJson(LayoutToJsonString(L));
	ASSERT_TRUE(Read.IsSet());
	EXPECT_EQ(Read.GetValue().Guards[0].Route[1].Look, -1);
}

namespace
{
// One row of the reader table. Edit changes a freshly written tree, bAccepted says whether parsing
// its text must give a layout, and Check may be nullptr when acceptance is all that matters.
struct FReadCase
{
	const char* Name;
	std::function<void(FJsonObject&)> Edit;
	bool bAccepted;
	// Checks on the layout read, when accepted.
	std::function<void(const FHVBaseLayout&)> Check;
};
}

// Each case edits the written form of the small base before reading it.
TEST(LayoutJson, ReaderRules)
{
	// Several numbers are chosen to look valid if they were cut to 32 bits: 4294967297 is 2^32 + 1
	// and would become version 1, and 4294967304 is 2^32 + 8 and would become width 8. Both must
	// be refused. Version 2 is a proper whole number and falls at validation instead.
	const FReadCase Cases[] = {
		{"unchanged", [](FJsonObject&) {}, true, [](const FHVBaseLayout& L) { EXPECT_EQ(L, HVTest::SmallBase()); }},

		// Numbers must be whole int32 values; anything else is not converted.
		{"version 1.5", [](FJsonObject& R) { R.SetNumberField(TEXT("version"), 1.5); }, false, nullptr},
		{"version 2 fails validation", [](FJsonObject& R) { R.SetNumberField(TEXT("version"), 2); }, false, nullptr},
		{"version as text", [](FJsonObject& R) { R.SetStringField(TEXT("version"), TEXT("1")); }, false, nullptr},
		{"version past int32", [](FJsonObject& R) { R.SetNumberField(TEXT("version"), 4294967297.0); }, false,
			nullptr},
		{"width that would wrap to 8", [](FJsonObject& R) { R.SetNumberField(TEXT("width"), 4294967304.0); }, false,
			nullptr},
		{"height below int32", [](FJsonObject& R) { R.SetNumberField(TEXT("height"), -2147483649.0); }, false,
			nullptr},
		{"huge height", [](FJsonObject& R) { R.SetNumberField(TEXT("height"), 1e300); }, false, nullptr},
		{"whole number written as a double", [](FJsonObject& R) { R.SetNumberField(TEXT("width"), 8.0); }, true,
			nullptr},

		// Required keys, matched without letter case.
		{"keys in capitals",
			[](FJsonObject& R)
			{
				// The usual spelling is removed first, so the value can only be found under the
				// new one.
				R.RemoveField(TEXT("version"));
				R.SetNumberField(TEXT("VERSION"), 1);
				FirstCamera(R)->RemoveField(TEXT("facing"));
				FirstCamera(R)->SetNumberField(TEXT("Facing"), 0);
			},
			true, nullptr},
		{"name missing", [](FJsonObject& R) { R.RemoveField(TEXT("name")); }, false, nullptr},
		{"name a number", [](FJsonObject& R) { R.SetNumberField(TEXT("name"), 3); }, false, nullptr},
		{"lights missing", [](FJsonObject& R) { R.RemoveField(TEXT("lights")); }, false, nullptr},
		{"no lights", [](FJsonObject& R) { R.SetArrayField(TEXT("lights"), {}); }, true,
			[](const FHVBaseLayout& L) { EXPECT_TRUE(L.Lights.IsEmpty()); }},
		{"lights null", [](FJsonObject& R) { R.SetField(TEXT("lights"), MakeShared<FJsonValueNull>()); }, false,
			nullptr},
		{"cameras an object", [](FJsonObject& R) { R.SetObjectField(TEXT("cameras"), FirstCamera(R)); }, false,
			nullptr},
		{"guards missing", [](FJsonObject& R) { R.RemoveField(TEXT("guards")); }, false, nullptr},
		{"tiles a string", [](FJsonObject& R) { R.SetStringField(TEXT("tiles"), TEXT("########")); }, false,
			nullptr},
		{"a tile row that is a number",
			[](FJsonObject& R)
			{
				TArray<TSharedPtr<FJsonValue>> Rows = R.GetArrayField(TEXT("tiles"));
				// Eight digits, so even as text this row would have the right length; a length
				// check alone would not catch it.
				Rows[7] = MakeShared<FJsonValueNumber>(11111111);
				R.SetArrayField(TEXT("tiles"), Rows);
			},
			false, nullptr},
		{"one tile row too many",
			[](FJsonObject& R) { Append(R, TEXT("tiles"), MakeShared<FJsonValueString>(TEXT("########"))); }, false,
			nullptr},
		{"a camera that is not an object",
			[](FJsonObject& R) { Append(R, TEXT("cameras"), MakeShared<FJsonValueNumber>(5)); }, false, nullptr},
		{"camera id a number", [](FJsonObject& R) { FirstCamera(R)->SetNumberField(TEXT("id"), 1); }, false, nullptr},
		{"camera without facing", [](FJsonObject& R) { FirstCamera(R)->RemoveField(TEXT("facing")); }, false,
			nullptr},
		{"light without onTicks", [](FJsonObject& R) { FirstLight(R)->RemoveField(TEXT("onTicks")); }, false,
			nullptr},
		{"light phase not whole", [](FJsonObject& R) { FirstLight(R)->SetNumberField(TEXT("phase"), 0.5); }, false,
			nullptr},
		{"route missing", [](FJsonObject& R) { FirstGuard(R)->RemoveField(TEXT("route")); }, false, nullptr},
		{"a stop that is not an object",
			[](FJsonObject& R) { Append(*FirstGuard(R), TEXT("route"), MakeShared<FJsonValueString>(TEXT("3,3"))); },
			false, nullptr},
		{"stop without x", [](FJsonObject& R) { FirstStop(R)->RemoveField(TEXT("x")); }, false, nullptr},

		// Optional keys: missing or refused by the number getter means the
		// default; a number that is not a whole int32 refuses the layout.
		{"camera without wall", [](FJsonObject& R) { FirstCamera(R)->RemoveField(TEXT("wall")); }, true,
			[](const FHVBaseLayout& L) { EXPECT_EQ(L.Cameras[0].Wall, -1); }},
		{"camera wall as text", [](FJsonObject& R) { FirstCamera(R)->SetStringField(TEXT("wall"), TEXT("x")); }, true,
			[](const FHVBaseLayout& L) { EXPECT_EQ(L.Cameras[0].Wall, -1); }},
		{"camera wall null", [](FJsonObject& R) { FirstCamera(R)->SetField(TEXT("wall"), MakeShared<FJsonValueNull>()); },
			true, [](const FHVBaseLayout& L) { EXPECT_EQ(L.Cameras[0].Wall, -1); }},
		{"camera wall 2.5", [](FJsonObject& R) { FirstCamera(R)->SetNumberField(TEXT("wall"), 2.5); }, false, nullptr},
		{"camera wall past int32", [](FJsonObject& R) { FirstCamera(R)->SetNumberField(TEXT("wall"), 2147483648.0); },
			false, nullptr},
		{"stop without wait and look",
			[](FJsonObject& R)
			{
				// The second stop is used because it has wait 10 and look 90. The defaults checked
				// below, 0 and -1, therefore differ from what was there, while on the first stop
				// nothing would change.
				const TSharedPtr<FJsonObject> Stop = Element(*FirstGuard(R), TEXT("route"), 1);
				Stop->RemoveField(TEXT("wait"));
				Stop->RemoveField(TEXT("look"));
			},
			true,
			[](const FHVBaseLayout& L)
			{
				EXPECT_EQ(L.Guards[0].Route[1].Wait, 0);
				EXPECT_EQ(L.Guards[0].Route[1].Look, -1);
			}},
		{"stop look 1.5", [](FJsonObject& R) { FirstStop(R)->SetNumberField(TEXT("look"), 1.5); }, false, nullptr},
		{"stop wait as text", [](FJsonObject& R) { FirstStop(R)->SetStringField(TEXT("wait"), TEXT("9")); }, true,
			[](const FHVBaseLayout& L) { EXPECT_EQ(L.Guards[0].Route[0].Wait, 0); }},
		{"guard phase given", [](FJsonObject& R) { FirstGuard(R)->SetNumberField(TEXT("phase"), 12); }, true,
			[](const FHVBaseLayout& L) { EXPECT_EQ(L.Guards[0].Phase, 12); }},
		{"guard phase as a bool", [](FJsonObject& R) { FirstGuard(R)->SetBoolField(TEXT("phase"), true); }, true,
			[](const FHVBaseLayout& L) { EXPECT_EQ(L.Guards[0].Phase, 0); }},
		{"guard phase -0.25", [](FJsonObject& R) { FirstGuard(R)->SetNumberField(TEXT("phase"), -0.25); }, false,
			nullptr},

		{"unknown keys anywhere",
			[](FJsonObject& R)
			{
				// Unknown keys are placed at three depths: the root, a camera and a route stop.
				// The layout read must still equal the unedited base.
				R.SetBoolField(TEXT("extra"), true);
				FirstCamera(R)->SetStringField(TEXT("colour"), TEXT("red"));
				FirstStop(R)->SetArrayField(TEXT("more"), {});
			},
			true, [](const FHVBaseLayout& L) { EXPECT_EQ(L, HVTest::SmallBase()); }},
	};
	for (const FReadCase& Case : Cases)
	{
		// Every case gets a new tree, because the edits change it in place and would otherwise
		// pile up from case to case.
		const TSharedRef<FJsonObject> Root = WriteLayoutJson(HVTest::SmallBase());
		Case.Edit(*Root);
		// Going through text makes the reader see what a stored layout would give it, not the
		// edited objects themselves.
		const FString Text = FJsonSerializer::ToCondensedString(Root);
		const TOptional<FHVBaseLayout> Read = ParseLayoutJson(Text);
		EXPECT_EQ(Read.IsSet(), Case.bAccepted) << Case.Name << ": " << Utf8(Text);
		// An expected layout may be missing after a failed check above, and GetValue() needs one.
		// An empty Check must not be called either.
		if (Read.IsSet() && Case.Check)
		{
			// The checks inside the lambdas do not know which case they belong to; the trace adds
			// its name to their failures.
			SCOPED_TRACE(Case.Name);
			Case.Check(Read.GetValue());
		}
	}
}

TEST(LayoutJson, TextThatIsNoLayoutObject)
{
	const FString Valid = LayoutToJsonString(HVTest::SmallBase());
	// Covers empty and cut-off text, an object without the required keys, values of other types,
	// trailing characters, and a number too large for a double. The Replace depends on the
	// condensed spelling "version":1, with no spaces; if the writer's format changed, nothing
	// would be replaced and the text would stay valid.
	const FString Texts[] = {
		TEXT(""),
		TEXT("{"),
		TEXT("{}"),
		TEXT("null"),
		TEXT("[") + Valid + TEXT("]"),
		Valid + TEXT("x"),
		Valid.Replace(TEXT("\"version\":1,"), TEXT("\"version\":1e400,")),
	};
	for (const FString& Text : Texts)
	{
		EXPECT_FALSE(ParseLayoutJson(Text).IsSet()) << Utf8(Text);
	}
	// Whitespace around the object is allowed, in contrast to the trailing "x" above.
	EXPECT_TRUE(ParseLayoutJson(TEXT(" \n") + Valid + TEXT("\t")).IsSet());
}

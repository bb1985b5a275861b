/*
 * Checks that ValidateLayout reports the right problems, with the right text and in the right
 * order, and leaves the layout it is given unchanged. A table pairs small edits with expected
 * messages; the loop under it applies each edit to a fresh base, validates and compares. Because
 * whole lists are compared, a case also proves which messages are absent, such as checks skipped
 * after an earlier failure. Ids with embedded zero characters and the camera facing rule are
 * tested separately.
 */
#include "HVLayoutValidation.h"
#include "LayoutFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Messages compared exactly (FString's own == ignores letter case).
std::vector<std::string> Messages(const TArray<FString>& Problems)
{
	std::vector<std::string> Out;
	for (const FString& P : Problems)
	{
		// The bytes must keep their full length here, zero characters included, or the comparison
		// of ids holding U+0000 at the end of the table test would fail.
		Out.push_back(P.ToUtf8());
	}
	return Out;
}

FHVCameraDef& Cam(FHVBaseLayout& L)
{
	// Needs at least one camera. The reference points into the array, so it must not be held
	// across an edit that adds to or replaces L.Cameras; the cases call this anew for each field.
	return L.Cameras[0];
}

FHVGuardDef& Guard(FHVBaseLayout& L)
{
	return L.Guards[0];
}

FHVLightDef& Lamp(FHVBaseLayout& L)
{
	return L.Lights[0];
}

struct FValidationCase
{
	const char* Name;
	std::function<void(FHVBaseLayout&)> Edit;
	// An empty list means the edited layout must still be valid.
	std::vector<std::string> Expected;
};
}

TEST(LayoutValidation, StockLikeBasesAreValid)
{
	EXPECT_EQ(Messages(ValidateLayout(HVTest::SmallBase())), std::vector<std::string>());
	EXPECT_EQ(Messages(ValidateLayout(HVTest::FullBase())), std::vector<std::string>());
}

// Each case edits the small base (one camera "cam-1" at (1, 4) on the west
// wall, one guard, one light) and lists every problem expected, in order.
TEST(LayoutValidation, MessagesInOrder)
{
	const FValidationCase Cases[] = {
		// Version, size and the grid; a broken grid ends the list.
		{"bad version alone", [](FHVBaseLayout& L) { L.Version = 0; }, {"Unknown layout version 0"}},
		{"7 wide with a bad version", [](FHVBaseLayout& L) { L.Width = 7; L.Version = 2; },
			{"Unknown layout version 2", "Base size out of range"}},
		{"25 high", [](FHVBaseLayout& L) { L.Height = 25; }, {"Base size out of range"}},
		{"most negative width", [](FHVBaseLayout& L) { L.Width = INT_MIN; }, {"Base size out of range"}},
		{"one row too many", [](FHVBaseLayout& L) { L.Tiles.Add(TEXT("########")); },
			{"Tile rows don't match the height"}},
		{"short row hides the rest",
			[](FHVBaseLayout& L)
			{
				// The grid grows to 12 by 12 with matching rows, so the row of 11 tiles is its
				// only fault. The zero range would add a camera message if validation went on past
				// the grid; its absence from the expected list is the point of the case.
				L.Width = L.Height = 12;
				L.Tiles.Init(TEXT("############"), 12);
				L.Tiles[5] = TEXT("###########");
				Cam(L).Range = 0;
			},
			{"A tile row doesn't match the width"}},
		{"lower-case entry",
			[](FHVBaseLayout& L)
			{
				// Two unknown tiles give one message, for the first in row order. Overwriting (1,
				// 1) also removes the entry, yet no entry message is expected, as an unknown tile
				// ends the list.
				L.SetTile(1, 1, TEXT('e'));
				L.SetTile(3, 3, TEXT('?'));
			},
			{"Unknown tile 'e'"}},
		{"two entries and no intel", [](FHVBaseLayout& L) { L.SetTile(6, 6, TEXT('E')); },
			{"A base needs exactly one entry", "A base needs exactly one intel point"}},
		{"no entry", [](FHVBaseLayout& L) { L.SetTile(1, 1, TEXT('.')); }, {"A base needs exactly one entry"}},

		// Cameras.
		{"camera on a wall tile", [](FHVBaseLayout& L) { Cam(L).X = 0; },
			{"Camera cam-1 must sit on a floor tile"}},
		{"camera on a crate", [](FHVBaseLayout& L) { Cam(L).X = 2; Cam(L).Y = 2; Cam(L).Wall = -1; },
			{"Camera cam-1 must sit on a floor tile"}},
		{"camera left of the grid on the wall beyond", [](FHVBaseLayout& L) { Cam(L).X = -1; Cam(L).Wall = 0; Cam(L).Facing = 180; },
			{"Camera cam-1 must sit on a floor tile"}},
		{"cameras on the entry and the intel",
			[](FHVBaseLayout& L)
			{
				// The last two arguments are wall and facing, in degrees: 0 is east, 90 below, 180
				// west and 270 above. Entry and intel tiles count as floor for a camera.
				L.Cameras = {HVTest::Camera(TEXT("cam-1"), 1, 1, 270, 90), HVTest::Camera(TEXT("cam-2"), 6, 6, 0, 180)};
			},
			{}},
		{"every setting above its bound",
			[](FHVBaseLayout& L)
			{
				Cam(L).Range = 13;
				Cam(L).Fov = 81;
				Cam(L).Sweep = 91;
				// A sweep above 0 needs a Move of at least 1, so this adds a message to the one
				// for the sweep's own bound.
				Cam(L).Move = 0;
				Cam(L).Dwell = -1;
			},
			{"Camera cam-1 range out of bounds", "Camera cam-1 view angle out of bounds",
				"Camera cam-1 sweep out of bounds", "Camera cam-1 needs a sweep time",
				"Camera cam-1 dwell can't be negative"}},
		{"every setting below its bound",
			[](FHVBaseLayout& L)
			{
				Cam(L).Range = 0;
				Cam(L).Fov = 9;
				Cam(L).Sweep = -1;
				// No sweep time message is expected here: with a sweep of -1 there is nothing to
				// time, so a Move of 0 passes.
				Cam(L).Move = 0;
			},
			{"Camera cam-1 range out of bounds", "Camera cam-1 view angle out of bounds",
				"Camera cam-1 sweep out of bounds"}},
		{"settings on their lower bounds",
			[](FHVBaseLayout& L)
			{
				Cam(L).Range = 1;
				Cam(L).Fov = 10;
				// A camera that doesn't sweep may have a Move of 0.
				Cam(L).Sweep = 0;
				Cam(L).Move = 0;
				Cam(L).Dwell = 0;
			},
			{}},
		{"settings on their upper bounds",
			[](FHVBaseLayout& L)
			{
				Cam(L).Range = 12;
				Cam(L).Fov = 80;
				Cam(L).Sweep = 90;
				Cam(L).Move = 1;
			},
			{}},
		{"crate is no wall, facing not judged",
			[](FHVBaseLayout& L) { L.Cameras = {HVTest::Camera(TEXT("cam-1"), 2, 3, 270, 270)}; },
			{"Camera cam-1 needs its wall"}},
		{"open floor is no wall", [](FHVBaseLayout& L) { L.Cameras = {HVTest::Camera(TEXT("cam-1"), 3, 3, 270, 90)}; },
			{"Camera cam-1 needs its wall"}},
		{"east outer wall from the rightmost column",
			[](FHVBaseLayout& L) { L.Cameras = {HVTest::Camera(TEXT("cam-1"), 6, 3, 0, 180)}; }, {}},
		{"inner wall holds a camera",
			[](FHVBaseLayout& L) { L.Cameras = {HVTest::Camera(TEXT("cam-1"), 3, 4, 0, 180)}; }, {}},
		{"wall 45", [](FHVBaseLayout& L) { Cam(L).Wall = 45; }, {"Camera cam-1 hangs on no wall"}},
		{"wall -2", [](FHVBaseLayout& L) { Cam(L).Wall = -2; }, {"Camera cam-1 hangs on no wall"}},
		{"wall 360", [](FHVBaseLayout& L) { Cam(L).Wall = 360; }, {"Camera cam-1 hangs on no wall"}},
		{"free-standing faces anywhere", [](FHVBaseLayout& L) { Cam(L).Wall = -1; Cam(L).Facing = 180; }, {}},
		{"empty id", [](FHVBaseLayout& L) { Cam(L).Id.Empty(); Cam(L).Range = 0; }, {"Camera  range out of bounds"}},
		{"extreme coordinates and facing",
			[](FHVBaseLayout& L)
			{
				// The tile east of this one would be X + 1, which overflows int32. Only the floor
				// message is expected, so a camera off the floor must not get wall or facing
				// messages as well.
				Cam(L).X = INT_MAX;
				Cam(L).Wall = 0;
				Cam(L).Facing = INT_MIN;
			},
			{"Camera cam-1 must sit on a floor tile"}},
		{"13 cameras, each still checked",
			[](FHVBaseLayout& L)
			{
				// Twelve cameras join the one in the base, making 13. They share tile (1, 3),
				// which is no problem in itself.
				for (int32 i = 2; i <= 13; ++i)
				{
					L.Cameras.Add(HVTest::Camera(*FString::Printf(TEXT("cam-%d"), i), 1, 3, 180, 0));
				}
				// Breaking the last camera shows that the count message doesn't stop the checks on
				// single cameras.
				L.Cameras.Last().Range = 0;
			},
			{"Too many cameras", "Camera cam-13 range out of bounds"}},

		// Guards.
		{"9 stops and a bad range",
			[](FHVBaseLayout& L)
			{
				// A wrong number of stops ends the checks for this guard, so the zero range below
				// goes unreported.
				Guard(L).Route.Init({3, 3, 0, -1}, 9);
				Guard(L).Range = 0;
			},
			{"Guard guard-1 needs 1 to 8 patrol stops"}},
		{"no stops", [](FHVBaseLayout& L) { Guard(L).Route.Empty(); }, {"Guard guard-1 needs 1 to 8 patrol stops"}},
		{"8 stops", [](FHVBaseLayout& L) { Guard(L).Route.Init({3, 3, 0, -1}, 8); }, {}},
		{"two stops off the floor",
			[](FHVBaseLayout& L)
			{
				// (0, 0) is wall and (2, 2) a crate, while (3, 3) is floor. Each bad stop gives
				// its own message, and the two read alike because the text doesn't name the stop.
				Guard(L).Route = {{0, 0, 0, -1}, {3, 3, 0, -1}, {2, 2, 0, -1}};
			},
			{"Guard guard-1 has a stop off the floor", "Guard guard-1 has a stop off the floor"}},
		{"stop outside the grid", [](FHVBaseLayout& L) { Guard(L).Route[1] = {INT_MIN, 8, 0, -1}; },
			{"Guard guard-1 has a stop off the floor"}},
		{"guard above its bounds",
			[](FHVBaseLayout& L)
			{
				Guard(L).Range = 13;
				Guard(L).Fov = 81;
				Guard(L).Phase = 30001;
			},
			{"Guard guard-1 range out of bounds", "Guard guard-1 view angle out of bounds",
				"Guard guard-1 timing out of bounds"}},
		{"guard below its bounds",
			[](FHVBaseLayout& L)
			{
				Guard(L).Range = 0;
				Guard(L).Fov = 9;
				Guard(L).Phase = -1;
			},
			{"Guard guard-1 range out of bounds", "Guard guard-1 view angle out of bounds",
				"Guard guard-1 timing out of bounds"}},
		{"guard on its bounds",
			[](FHVBaseLayout& L)
			{
				// Mixes the upper bounds of range and phase with the lower bound of the view
				// angle; all are inclusive.
				Guard(L).Range = 12;
				Guard(L).Fov = 10;
				Guard(L).Phase = 30000;
			},
			{}},
		{"9 guards",
			[](FHVBaseLayout& L)
			{
				for (int32 i = 2; i <= 9; ++i)
				{
					L.Guards.Add(HVTest::Guard(*FString::Printf(TEXT("guard-%d"), i), {{4, 5, 0, -1}}));
				}
			},
			{"Too many guards"}},

		// Lights.
		{"light on a wall", [](FHVBaseLayout& L) { Lamp(L).Y = 0; }, {"Light light-1 must sit on a floor tile"}},
		{"radius 0", [](FHVBaseLayout& L) { Lamp(L).Radius = 0; }, {"Light light-1 radius out of bounds"}},
		{"radius 5", [](FHVBaseLayout& L) { Lamp(L).Radius = 5; }, {"Light light-1 radius out of bounds"}},
		{"radius 4, always on", [](FHVBaseLayout& L) { Lamp(L).Radius = 4; Lamp(L).OffTicks = 0; Lamp(L).OnTicks = 1; },
			{}},
		{"on time 0", [](FHVBaseLayout& L) { Lamp(L).OnTicks = 0; }, {"Light light-1 needs an on time"}},
		{"negative off time", [](FHVBaseLayout& L) { Lamp(L).OffTicks = -1; }, {"Light light-1 needs an on time"}},
		{"both times bad, one message", [](FHVBaseLayout& L) { Lamp(L).OnTicks = 0; Lamp(L).OffTicks = -1; },
			{"Light light-1 needs an on time"}},
		{"9 lights",
			[](FHVBaseLayout& L)
			{
				for (int32 i = 2; i <= 9; ++i)
				{
					L.Lights.Add(HVTest::Light(*FString::Printf(TEXT("light-%d"), i), 3, 5));
				}
			},
			{"Too many lights"}},

		// The sections follow one another.
		{"one problem of each kind",
			[](FHVBaseLayout& L)
			{
				L.SetTile(6, 6, TEXT('.'));
				Cam(L).Dwell = -5;
				Guard(L).Fov = 0;
				Lamp(L).Radius = 9;
				// Nine lights trigger the count message, which must come before the radius message
				// even though the bad light is first in the array.
				for (int32 i = 2; i <= 9; ++i)
				{
					L.Lights.Add(HVTest::Light(*FString::Printf(TEXT("light-%d"), i), 3, 5));
				}
			},
			{"A base needs exactly one intel point", "Camera cam-1 dwell can't be negative",
				"Guard guard-1 view angle out of bounds", "Too many lights", "Light light-1 radius out of bounds"}},
	};
	for (const FValidationCase& Case : Cases)
	{
		FHVBaseLayout L = HVTest::SmallBase();
		Case.Edit(L);
		// Copied after the edit, so the second check catches a change made by ValidateLayout and
		// not the edit itself.
		const FHVBaseLayout Before = L;
		EXPECT_EQ(Messages(ValidateLayout(L)), Case.Expected) << Case.Name;
		EXPECT_EQ(L, Before) << Case.Name;
	}

	// Ids from outside may hold U+0000: the messages name them whole.
	using namespace std::string_literals;
	FHVBaseLayout L = HVTest::SmallBase();
	// The s suffix keeps the literal's length; a plain literal would be cut at its first zero
	// character. The expected texts below need it for the same reason.
	Cam(L).Id = FString(u"c\0am"s);
	Cam(L).Wall = 45;
	Cam(L).Fov = 5;
	Guard(L).Id = FString(u"g\0"s);
	Guard(L).Fov = 5;
	Lamp(L).Id = FString(u"\0l"s);
	Lamp(L).Y = 0;
	EXPECT_EQ(Messages(ValidateLayout(L)),
		(std::vector<std::string>{"Camera c\0am view angle out of bounds"s, "Camera c\0am hangs on no wall"s,
			"Guard g\0 view angle out of bounds"s, "Light \0l must sit on a floor tile"s}));
}

// A camera with its wall below it (Wall 90) must look within 90 degrees of
// north; any whole number of turns is allowed.
TEST(LayoutValidation, FacingAgainstTheWall)
{
	const struct
	{
		// Facing is reduced to a full turn first, and only values strictly between 0 and 180 look
		// into the wall: -181 becomes 179 and fails, -179 becomes 181 and passes. INT_MAX leaves
		// 127 and INT_MIN leaves 232, so the extremes fall on different sides.
		int32 Facing;
		bool bIntoWall;
	} Cases[] = {
		{270, false}, {-90, false}, {0, false}, {180, false}, {1, true}, {90, true}, {179, true},
		{360 + 1, true}, {-180, false}, {-179, false}, {-181, true}, {INT_MAX, true}, {INT_MIN, false},
	};
	for (const auto& Case : Cases)
	{
		FHVBaseLayout L = HVTest::SmallBase();
		// The camera stands on the lowest floor row, so the outer wall at (3, 7) is the one it
		// hangs on.
		L.Cameras = {HVTest::Camera(TEXT("cam-1"), 3, 6, 90, Case.Facing)};
		const std::vector<std::string> Expected =
			Case.bIntoWall ? std::vector<std::string>{"Camera cam-1 faces into its wall"} : std::vector<std::string>{};
		EXPECT_EQ(Messages(ValidateLayout(L)), Expected) << "facing " << Case.Facing;
	}
}

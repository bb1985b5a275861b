/*
 * Checks the base-editing rules: which edits to a layout are accepted, what each changes, and
 * which message a refusal returns. Edits work on an FHVBaseLayout in place and return an FString,
 * empty on success and otherwise the text to show. Most cases start from a fresh Fixture(), run
 * one edit and compare the layout with a copy, so a stray side effect fails the test as surely as
 * a wrong message. The later tests cover the helpers around those edits: ids, lookup, mount
 * options, turning, preset cycling, labels and the release check.
 */
#include "HVBuild.h"
#include "HVLayoutValidation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Converting to UTF-8 lets gtest compare the text with plain literals and print both sides
// readably when a check fails.
std::string U8(const FString& S)
{
	return S.ToUtf8();
}

//    0123456789
// 0  ##########
// 1  #E.c#....#   c: cam-1 on (3, 1), hanging on the wall at (4, 1)
// 2  #...#.B..#
// 3  #.g...s..#   g: guard-1's first stop, s: its second stop
// 4  ####.#####
// 5  #........#
// 6  #..B.....#
// 7  #........#
// 8  #......lI#   l: light-1
// 9  ##########
FHVBaseLayout Fixture()
{
	// Many cases name tiles by coordinate, so moving a wall or an element here changes what they
	// test. Row 4 has a single gap, at (4, 4), which makes it the only link between the entry's
	// half and the intel's half.
	FHVBaseLayout L;
	L.Name = TEXT("Fixture");
	L.Width = 10;
	L.Height = 10;
	// Rows run from top to bottom, so (X, Y) is character X of string Y: the crate at (6, 2) is
	// the seventh character of the third string.
	L.Tiles = {TEXT("##########"), TEXT("#E..#....#"), TEXT("#...#.B..#"), TEXT("#........#"),
		TEXT("####.#####"), TEXT("#........#"), TEXT("#..B.....#"), TEXT("#........#"), TEXT("#.......I#"),
		TEXT("##########")};
	// Angles are in degrees with Y growing downwards: 0 is east, 90 south, 180 west and 270 north.
	// The last value is the side the wall is on, so Wall 0 puts it at (4, 1), and Facing 180 looks
	// straight away from it.
	L.Cameras = {{TEXT("cam-1"), 3, 1, 180, 30, 30, 10, 22, 7, 0, 0}};
	// Each stop holds X, Y, Wait and Look. The two waits differ (10 and 25), so a test can tell
	// which stop a new value was taken from.
	L.Guards = {{TEXT("guard-1"), {{2, 3, 10, -1}, {6, 3, 25, 90}}, 35, 5, 0}};
	L.Lights = {{TEXT("light-1"), 7, 8, 2, 30, 30, 0}};
	return L;
}

// Walls in (8, 5) and (8, 6) behind (7, 5)..(7, 7) and (8, 7).
void WallOffPocket(FHVBaseLayout& L)
{
	// (7, 7) closes the diagonal out of (8, 6) as well. The intel at (8, 8) keeps its way in
	// through (7, 8), so the pocket alone doesn't add an unreachable intel to the problems a case
	// expects.
	for (const FIntPoint& P : {FIntPoint(7, 5), FIntPoint(7, 6), FIntPoint(7, 7), FIntPoint(8, 7)})
	{
		L.SetTile(P.X, P.Y, TEXT('#'));
	}
}

// Fills a kind up to its limit with elements on the fixture's open floor of
// row 7, away from the tiles the cases use.
void FillCameras(FHVBaseLayout& L)
{
	// Numbering continues after the fixture's cam-1, so N runs from 2 to 12. X is 1 + N % 8, which
	// stays within 1..8: N = 7 gives 8 and N = 8 wraps to 1. Some cameras therefore share a tile,
	// which is harmless since these are added directly and the limit counts elements. Wall -1
	// makes them free-standing.
	for (int32 N = L.Cameras.Num() + 1; L.Cameras.Num() < 12; ++N)
	{
		L.Cameras.Add({FString::Printf(TEXT("cam-%d"), N), 1 + N % 8, 7, 0, 0, 0, 0, 22, 7, 0, -1});
	}
}
void FillGuards(FHVBaseLayout& L)
{
	// Seven guards, N = 2 to 8, stand on (2, 7) to (8, 7), one stop each. (5, 5) stays free, so a
	// ninth guard there can be refused for the limit alone.
	for (int32 N = L.Guards.Num() + 1; L.Guards.Num() < 8; ++N)
	{
		L.Guards.Add({FString::Printf(TEXT("guard-%d"), N), {{N, 7, 10, -1}}, 35, 5, 0});
	}
}
void FillLights(FHVBaseLayout& L)
{
	// As with the guards, N serves as both id number and column, giving light-2 to light-8 on row
	// 7 beside the fixture's light-1.
	for (int32 N = L.Lights.Num() + 1; L.Lights.Num() < 8; ++N)
	{
		L.Lights.Add({FString::Printf(TEXT("light-%d"), N), N, 7, 2, 30, 30, 0});
	}
}

// Takes the id that the Add calls write out, in cases that only care about the message. At
// namespace scope, the lambdas can use it without a capture.
FString Ignored;

// One edit that must fail. Prepare comes last and defaults to null, so cases that need no setup
// simply leave it out of their braces.
struct FRefusal
{
	const char* Name;
	// Returns whatever the edit returned, which for a refusal is the message text.
	TFunction<FString(FHVBaseLayout&)> Edit;
	const TCHAR* Message;
	// Runs on the fixture before the edit, when set.
	TFunction<void(FHVBaseLayout&)> Prepare = nullptr;
};

// One edit that must succeed. Expect describes the result independently by changing a second copy
// of the fixture by hand, so the edit's whole effect is compared and not just the field it is
// about.
struct FAccepted
{
	const char* Name;
	TFunction<FString(FHVBaseLayout&)> Edit;
	// Makes the one change the edit must make (nothing for edits that have
	// nothing to do).
	TFunction<void(FHVBaseLayout&)> Expect;
};
}

TEST(BuildRules, RefusedEditsLeaveTheLayoutUnchanged)
{
	// Each case is built to break one rule, because the message shows which check fired. The limit
	// cases, for instance, use tiles that would otherwise do: AddCamera accepts (5, 1) with wall
	// 180 in the next test, and here only the twelve existing cameras stop it. Tiles outside the
	// grid count as outer wall for placing guards, so (20, 5) gets the same message as (0, 5),
	// while a patrol stop outside is merely not open floor.
	const FRefusal Cases[] = {
		// Cameras.
		{"camera: option already taken",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{3, 1}, 0, TEXT("cam-1")}, Ignored); },
			TEXT("A camera is already there")},
		{"camera: border tile",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{0, 3}, 180, FString()}, Ignored); },
			TEXT("The outer wall can't be changed")},
		{"camera: on a crate",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{6, 2}, 270, FString()}, Ignored); },
			TEXT("Place security on an open floor tile")},
		{"camera: on the entry",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{1, 1}, 180, FString()}, Ignored); },
			TEXT("Keep the entry and intel tiles clear")},
		{"camera: on a guard",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{2, 3}, 90, FString()}, Ignored); },
			TEXT("Something is already here")},
		{"camera: floor on the wall side",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{5, 3}, 270, FString()}, Ignored); },
			TEXT("Cameras hang on walls: pick a wall")},
		{"camera: crate on the wall side",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{6, 3}, 270, FString()}, Ignored); },
			TEXT("Cameras hang on walls: pick a wall")},
		{"camera: no wall side",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{5, 1}, -1, FString()}, Ignored); },
			TEXT("Cameras hang on walls: pick a wall")},
		{"camera: thirteenth",
			[](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{5, 1}, 180, FString()}, Ignored); },
			TEXT("Camera limit reached (12)"), &FillCameras},
		// Guards.
		{"guard: border",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 0, 5, Ignored); },
			TEXT("The outer wall can't be changed")},
		{"guard: outside the grid",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 20, 5, Ignored); },
			TEXT("The outer wall can't be changed")},
		{"guard: inner wall",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 4, 2, Ignored); },
			TEXT("Place security on an open floor tile")},
		{"guard: on the entry",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 1, 1, Ignored); },
			TEXT("Keep the entry and intel tiles clear")},
		{"guard: on the intel",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 8, 8, Ignored); },
			TEXT("Keep the entry and intel tiles clear")},
		{"guard: on a camera",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 3, 1, Ignored); },
			TEXT("Something is already here")},
		{"guard: on a light",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 7, 8, Ignored); },
			TEXT("Something is already here")},
		{"guard: ninth",
			[](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 5, 5, Ignored); },
			TEXT("Guard limit reached (8)"), &FillGuards},
		// Lights.
		{"light: crate",
			[](FHVBaseLayout& L) { return HVBuild::AddLight(L, 3, 6, Ignored); },
			TEXT("Place security on an open floor tile")},
		{"light: on a guard",
			[](FHVBaseLayout& L) { return HVBuild::AddLight(L, 2, 3, Ignored); },
			TEXT("Something is already here")},
		{"light: ninth",
			[](FHVBaseLayout& L) { return HVBuild::AddLight(L, 5, 5, Ignored); },
			TEXT("Light limit reached (8)"), &FillLights},
		// Patrol stops.
		{"stop: crate", [](FHVBaseLayout& L) { return HVBuild::AddPatrolStop(L, L.Guards[0], 6, 2); },
			TEXT("Patrol stops go on open floor")},
		{"stop: outside", [](FHVBaseLayout& L) { return HVBuild::AddPatrolStop(L, L.Guards[0], 3, 12); },
			TEXT("Patrol stops go on open floor")},
		{"stop: ninth", [](FHVBaseLayout& L) { return HVBuild::AddPatrolStop(L, L.Guards[0], 5, 5); },
			TEXT("A guard can have up to 8 stops"),
			[](FHVBaseLayout& L)
			{
				// The fixture's route has two stops, so this adds six, alternating between (2, 2)
				// and (3, 2) so that neighbouring stops never share a tile: length 2 gives X = 2,
				// length 3 gives X = 3. The stop then tried at (5, 5) is open and can be reached,
				// which leaves the count as the only ground for refusal.
				while (L.Guards[0].Route.Num() < 8)
				{
					L.Guards[0].Route.Add({2 + L.Guards[0].Route.Num() % 2, 2, 0, -1});
				}
			}},
		{"stop: no way there", [](FHVBaseLayout& L) { return HVBuild::AddPatrolStop(L, L.Guards[0], 8, 6); },
			TEXT("The guard can't walk there"), &WallOffPocket},
		// Erasing.
		{"erase: floor", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 5, 5); }, TEXT("Nothing to erase here")},
		{"erase: entry", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 1, 1); }, TEXT("Nothing to erase here")},
		{"erase: intel", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 8, 8); }, TEXT("Nothing to erase here")},
		{"erase: a later patrol stop", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 6, 3); },
			TEXT("Nothing to erase here")},
		{"erase: outer wall", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 0, 4); },
			TEXT("The outer wall can't be changed")},
		// Painting.
		{"paint: outer wall", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 9, 3, TEXT('#')); },
			TEXT("The outer wall can't be changed")},
		{"paint: entry", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 1, 1, TEXT('B')); },
			TEXT("Move the entry or intel with their own tools")},
		{"paint: intel", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 8, 8, TEXT('#')); },
			TEXT("Move the entry or intel with their own tools")},
		{"paint: under a camera", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 3, 1, TEXT('#')); },
			TEXT("Security is using this tile")},
		{"paint: a light", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 7, 8, TEXT('B')); },
			TEXT("Security is using this tile")},
		{"paint: a later patrol stop", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 6, 3, TEXT('B')); },
			TEXT("Security is using this tile")},
		// Moving the entry and intel.
		{"move: outer wall", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('E'), 0, 5); },
			TEXT("The outer wall can't be changed")},
		{"move: intel onto the entry", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('I'), 1, 1); },
			TEXT("Keep the entry and intel apart")},
		{"move: entry onto the intel", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('E'), 8, 8); },
			TEXT("Keep the entry and intel apart")},
		{"move: onto a wall", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('I'), 4, 2); },
			TEXT("Pick an open floor tile")},
		{"move: onto a crate", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('E'), 6, 2); },
			TEXT("Pick an open floor tile")},
		{"move: onto a light", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('I'), 7, 8); },
			TEXT("Security is using this tile")},
		{"move: onto a later patrol stop",
			[](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('E'), 6, 3); },
			TEXT("Security is using this tile")},
	};
	for (const FRefusal& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Every case gets its own layout, so the result doesn't depend on the order of the table.
		FHVBaseLayout L = Fixture();
		if (C.Prepare)
		{
			C.Prepare(L);
		}
		// Copied after Prepare, since the elements it adds belong to the starting state and would
		// otherwise look like changes made by the edit.
		const FHVBaseLayout Before = L;
		EXPECT_EQ(U8(C.Edit(L)), U8(C.Message));
		EXPECT_EQ(L, Before);
	}
}

TEST(BuildRules, AcceptedEditsMakeExactlyTheirChange)
{
	// Declared before the table because the Add lambdas hold a reference to it. The id itself is
	// checked through the layout comparison, where the expected element carries cam-2, guard-2 or
	// light-2.
	FString Id;
	// Some results are easy to get wrong. Erasing at (4, 1) takes the camera but leaves the wall
	// standing. A guard may start on another guard's later stop, though not on its first. Painting
	// toggles: a kind painted over itself turns to floor, while a different kind replaces it. A
	// new guard at (6, 3) looks west because 5 open tiles lie that way against 2 to the east.
	const FAccepted Cases[] = {
		{"camera faces away from its wall when that looks furthest",
			[&](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{5, 1}, 180, FString()}, Id); },
			[](FHVBaseLayout& L) { L.Cameras.Add({TEXT("cam-2"), 5, 1, 0, 30, 30, 10, 22, 7, 0, 180}); }},
		// Away from the wall at (5, 4) is south (3 open tiles); west has 4,
		// east 3, so west wins.
		{"camera turns to the side with the strictly longer run",
			[&](FHVBaseLayout& L) { return HVBuild::AddCamera(L, {{5, 5}, 270, FString()}, Id); },
			[](FHVBaseLayout& L) { L.Cameras.Add({TEXT("cam-2"), 5, 5, 180, 30, 30, 10, 22, 7, 0, 270}); }},
		{"guard on a later patrol stop of another guard",
			[&](FHVBaseLayout& L) { return HVBuild::AddGuard(L, 6, 3, Id); },
			[](FHVBaseLayout& L) { L.Guards.Add({TEXT("guard-2"), {{6, 3, 10, 180}}, 35, 5, 0}); }},
		{"light", [&](FHVBaseLayout& L) { return HVBuild::AddLight(L, 5, 6, Id); },
			[](FHVBaseLayout& L) { L.Lights.Add({TEXT("light-2"), 5, 6, 2, 30, 30, 0}); }},
		{"erase a camera on its own tile", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 3, 1); },
			[](FHVBaseLayout& L) { L.Cameras.Empty(); }},
		{"erase the wall a camera hangs on removes the camera",
			[](FHVBaseLayout& L) { return HVBuild::Erase(L, 4, 1); }, [](FHVBaseLayout& L) { L.Cameras.Empty(); }},
		{"erase a guard at its first stop", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 2, 3); },
			[](FHVBaseLayout& L) { L.Guards.Empty(); }},
		{"erase a light", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 7, 8); },
			[](FHVBaseLayout& L) { L.Lights.Empty(); }},
		{"erase an inner wall", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 4, 2); },
			[](FHVBaseLayout& L) { L.SetTile(4, 2, TEXT('.')); }},
		{"erase a crate", [](FHVBaseLayout& L) { return HVBuild::Erase(L, 6, 2); },
			[](FHVBaseLayout& L) { L.SetTile(6, 2, TEXT('.')); }},
		{"paint a wall on floor", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 5, 6, TEXT('#')); },
			[](FHVBaseLayout& L) { L.SetTile(5, 6, TEXT('#')); }},
		{"paint a crate over a wall", [](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 4, 2, TEXT('B')); },
			[](FHVBaseLayout& L) { L.SetTile(4, 2, TEXT('B')); }},
		{"paint a crate over a crate clears it",
			[](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 6, 2, TEXT('B')); },
			[](FHVBaseLayout& L) { L.SetTile(6, 2, TEXT('.')); }},
		// The camera stays, now without its wall.
		{"paint a wall over the wall a camera hangs on clears it",
			[](FHVBaseLayout& L) { return HVBuild::PaintTile(L, 4, 1, TEXT('#')); },
			[](FHVBaseLayout& L) { L.SetTile(4, 1, TEXT('.')); }},
		{"move the intel", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('I'), 5, 6); },
			[](FHVBaseLayout& L)
			{
				// The old tile must become floor, or the layout would hold two intel points and
				// fail validation.
				L.SetTile(8, 8, TEXT('.'));
				L.SetTile(5, 6, TEXT('I'));
			}},
		{"move the entry", [](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('E'), 2, 2); },
			[](FHVBaseLayout& L)
			{
				// The same holds for the entry: its old tile is cleared to floor, so exactly one
				// remains after the move.
				L.SetTile(1, 1, TEXT('.'));
				L.SetTile(2, 2, TEXT('E'));
			}},
		{"patrol stop on the intel takes the first stop's wait",
			[](FHVBaseLayout& L) { return HVBuild::AddPatrolStop(L, L.Guards[0], 8, 8); },
			[](FHVBaseLayout& L) { L.Guards[0].Route.Add({8, 8, 10, -1}); }},
		{"patrol stop on the last stop's tile does nothing",
			[](FHVBaseLayout& L) { return HVBuild::AddPatrolStop(L, L.Guards[0], 6, 3); }, [](FHVBaseLayout&) {}},
		{"move the intel onto its own tile",
			[](FHVBaseLayout& L) { return HVBuild::MoveSpecial(L, TEXT('I'), 8, 8); }, [](FHVBaseLayout&) {}},
	};
	for (const FAccepted& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHVBaseLayout L = Fixture();
		// The expected layout is finished before the edit runs and shares nothing with L, so the
		// edit can't influence what it is compared with.
		FHVBaseLayout Expected = L;
		C.Expect(Expected);
		// An empty string means accepted. The no-op cases return it too: placing something where
		// it already is counts as success, not as an error.
		EXPECT_EQ(U8(C.Edit(L)), "");
		EXPECT_EQ(L, Expected);
	}
}

TEST(BuildRules, NewElementsReportTheirIds)
{
	// The three edits build up on one layout, so each uses a tile of its own. Numbers count per
	// kind, which is why all three new ids end in 2.
	FHVBaseLayout L = Fixture();
	FString Id;
	EXPECT_TRUE(HVBuild::AddCamera(L, {{5, 1}, 180, FString()}, Id).IsEmpty());
	EXPECT_EQ(U8(Id), "cam-2");
	EXPECT_TRUE(HVBuild::AddGuard(L, 5, 5, Id).IsEmpty());
	EXPECT_EQ(U8(Id), "guard-2");
	EXPECT_TRUE(HVBuild::AddLight(L, 5, 6, Id).IsEmpty());
	EXPECT_EQ(U8(Id), "light-2");
	// A refused edit leaves the out Id alone.
	Id = TEXT("kept");
	// The light placed just above now occupies (5, 6), so repeating the same call is refused.
	EXPECT_FALSE(HVBuild::AddLight(L, 5, 6, Id).IsEmpty());
	EXPECT_EQ(U8(Id), "kept");
}

TEST(BuildRules, SecurityIdsTakeTheFirstFreeNumber)
{
	// The second argument picks the kind: 0 for cameras, 1 for guards, 2 for lights. With an empty
	// layout each kind starts at 1.
	FHVBaseLayout L;
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 0)), "cam-1");
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 1)), "guard-1");
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 2)), "light-1");

	L.Cameras.AddDefaulted(2);
	L.Cameras[0].Id = TEXT("cam-1");
	L.Cameras[1].Id = TEXT("cam-3");
	// The gap is filled first: 1 and 3 are taken, so the answer is 2, not 4 as counting on from
	// the highest would give.
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 0)), "cam-2");
	// Another letter case still occupies the number.
	L.Cameras[0].Id = TEXT("CAM-1");
	L.Cameras.AddDefaulted_GetRef().Id = TEXT("Cam-2");
	// CAM-1, Cam-2 and cam-3 now occupy 1 to 3, so the next free number is 4.
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 0)), "cam-4");
	// Kinds don't share numbers: a guard named like a light takes nothing.
	L.Guards.AddDefaulted_GetRef().Id = TEXT("light-1");
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 2)), "light-1");
	EXPECT_EQ(U8(HVBuild::NextSecurityId(L, 1)), "guard-1");
}

TEST(BuildRules, SecurityAtFindsCamerasOnTheirWallAndGuardsByTheirFirstStop)
{
	// Which tile finds an element depends on its kind. A mounted camera answers for its own tile
	// and for the wall it hangs on, here (3, 1) and (4, 1). A guard answers only for its first
	// stop, so (6, 3) finds nothing, and a light for its own tile.
	FHVBaseLayout L = Fixture();
	// A free-standing camera whose Wall points nowhere occupies only its tile.
	L.Cameras.Add({TEXT("cam-2"), 5, 5, 0, 0, 0, 0, 22, 7, 0, -1});
	struct FCase
	{
		FIntPoint Tile;
		bool bFound;
		// Kind and Id are compared only when bFound is true; in the other rows they are fillers.
		uint8 Kind;
		const char* Id;
	};
	const FCase Cases[] = {
		{{3, 1}, true, 0, "cam-1"},
		{{4, 1}, true, 0, "cam-1"},
		{{5, 5}, true, 0, "cam-2"},
		{{4, 5}, false, 0, ""},
		{{2, 3}, true, 1, "guard-1"},
		{{6, 3}, false, 0, ""},
		{{7, 8}, true, 2, "light-1"},
		{{-1, -1}, false, 0, ""},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Tile.X << "," << C.Tile.Y);
		const TOptional<FHVEditorSelection> Found = HVBuild::SecurityAt(L, C.Tile.X, C.Tile.Y);
		// Must be an ASSERT: the checks below read through Found, so the test has to stop here if
		// something expected wasn't found.
		ASSERT_EQ(Found.IsSet(), C.bFound);
		if (C.bFound)
		{
			EXPECT_EQ(Found->Kind, C.Kind);
			EXPECT_EQ(U8(Found->Id), C.Id);
		}
	}
	// Cameras come before guards on a shared tile.
	L.Guards[0].Route[0] = {3, 1, 10, -1};
	// The guard has just been moved onto cam-1's tile. Kind 0 shows that the camera wins, so the
	// lookup order decides what a click on a shared tile would select.
	EXPECT_EQ(HVBuild::SecurityAt(L, 3, 1)->Kind, 0);
}

TEST(BuildRules, GuardsLookAlongTheirLongestOpenRun)
{
	// An open 9 x 9 room: its centre has four runs of 3.
	FHVBaseLayout Room;
	// An odd-sized room has a true centre tile, (4, 4), with tiles 1 to 3 and 5 to 7 open on both
	// axes. That makes all four runs equal and leaves only the tie rule to choose.
	Room.Width = 9;
	Room.Height = 9;
	for (int32 Y = 0; Y < 9; ++Y)
	{
		Room.Tiles.Add(Y == 0 || Y == 8 ? TEXT("#########") : TEXT("#.......#"));
	}
	struct FCase
	{
		const char* Name;
		FHVBaseLayout Layout;
		FIntPoint Tile;
		int32 Look;
	};
	// The run counts open tiles beyond the guard's own. From (1, 3) that is 7 to the east, (2, 3)
	// to (8, 3). From (5, 7) it is 4 west, 3 east, 2 north and 1 south, so the guard looks west
	// (180). On a four-way tie north wins, unlike a new camera, which keeps facing away from its
	// wall unless another side is strictly longer.
	const FCase Cases[] = {
		{"west end of a corridor running east", Fixture(), {1, 3}, 0},
		{"east end of that corridor", Fixture(), {8, 3}, 180},
		{"west beats a shorter east run", Fixture(), {5, 7}, 180},
		{"four equal runs: north", Room, {4, 4}, 270},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHVBaseLayout L = C.Layout;
		FString Id;
		ASSERT_TRUE(HVBuild::AddGuard(L, C.Tile.X, C.Tile.Y, Id).IsEmpty());
		// The new guard is appended after the fixture's, so Last() is the one just added.
		EXPECT_EQ(L.Guards.Last().Route[0].Look, C.Look);
	}
}

TEST(BuildRules, WallMountOptions)
{
	// An option is an open tile next to the wall, the angle from that tile back to the wall, and
	// the id of a camera already hanging there, empty if the side is free. A message is expected
	// only when there are no options at all.
	FHVBaseLayout L = Fixture();
	struct FCase
	{
		const char* Name;
		FIntPoint Tile;
		TArray<FHVMountOption> Options;
		const char* Message;
	};
	// The order follows the camera's Wall angle (270, 0, 90, 180), not the side of the wall its
	// tile lies on. For the wall at (5, 4) the first option is therefore the tile below it, (5,
	// 5), whose wall is to the north, then (4, 4) with its wall to the east, then (5, 3) with its
	// wall to the south.
	const FCase Cases[] = {
		// West of (4, 1) hangs cam-1; east of it is free floor.
		{"taken and free sides", {4, 1}, {{{3, 1}, 0, TEXT("cam-1")}, {{5, 1}, 180, FString()}}, ""},
		{"sides in the order north, east, south, west", {5, 4},
			{{{5, 5}, 270, FString()}, {{4, 4}, 0, FString()}, {{5, 3}, 90, FString()}}, ""},
		{"a crate", {6, 2}, {}, "Cameras hang on walls, not crates"},
		{"floor", {5, 5}, {}, "Cameras hang on walls: pick a wall"},
		{"outside the grid", {-1, 3}, {}, "Cameras hang on walls: pick a wall"},
		{"walls all round", {0, 0}, {}, "No open floor beside this wall"},
		{"only the entry beside it", {1, 0}, {}, "Keep the entry and intel tiles clear"},
		{"only a light beside it", {7, 9}, {}, "Something is already there"},
		// cam-1 stands below (3, 0) but hangs on another wall.
		{"a camera hanging elsewhere", {3, 0}, {}, "Something is already there"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Starting with text shows that the call overwrites the message even when it has nothing
		// to report.
		FString Msg = TEXT("stale");
		const TArray<FHVMountOption> Got = HVBuild::WallMountOptions(L, C.Tile.X, C.Tile.Y, Msg);
		EXPECT_EQ(U8(Msg), C.Message);
		// Stops the test on a different count, so the loop can index both arrays by I.
		ASSERT_EQ(Got.Num(), C.Options.Num());
		for (int32 I = 0; I < Got.Num(); ++I)
		{
			EXPECT_EQ(Got[I].Tile, C.Options[I].Tile);
			EXPECT_EQ(Got[I].Wall, C.Options[I].Wall);
			EXPECT_EQ(U8(Got[I].Id), U8(C.Options[I].Id));
		}
	}
	// Once a free side is found, a refused side leaves no message.
	L.Lights[0].X = 5;
	// The light now stands at (5, 2), blocking the east side of the wall at (4, 2), while the
	// sides below and to the west stay open.
	L.Lights[0].Y = 2;
	FString Msg;
	const TArray<FHVMountOption> Got = HVBuild::WallMountOptions(L, 4, 2, Msg);
	EXPECT_EQ(U8(Msg), "");
	ASSERT_EQ(Got.Num(), 2);
	// Below comes before west, again in the order of the Wall angles 270 and 0.
	EXPECT_EQ(Got[0].Tile, FIntPoint(4, 3));
	EXPECT_EQ(Got[1].Tile, FIntPoint(3, 2));
}

TEST(BuildRules, CamerasTurnInSteps)
{
	struct FCase
	{
		int32 Wall, Facing, Turned;
	};
	// A free-standing camera adds 45 and wraps into 0..359: 350 gives 35, and INT32_MAX, which
	// leaves 127 after division by 360, gives 172. A mounted camera steps through offsets from
	// facing straight away, jumping from 90 to -90 so that it skips the directions pointing into
	// its wall.
	const FCase Cases[] = {
		// Free-standing: 45 degrees at a time.
		{-1, 0, 45},
		{-1, 350, 35},
		{-1, -90, 315},
		// Facing is not bounded by validation: the turn must not overflow.
		{-1, INT32_MAX, 172},
		// On a wall below (away is north, 270): offsets 0, 45, 90, -90, -45.
		{90, 270, 315},
		{90, 315, 0},
		{90, 0, 180},
		{90, 180, 225},
		{90, 225, 270},
		// Off the steps: snap to the nearest, then take the next.
		{90, 290, 315}, // 20 off -> 45 off
		{90, 337, 0},	// 67 off, nearest 45 -> 90 off
		{90, 292, 315}, // 22 off, nearest 0 -> 45 off
		{90, 293, 0},	// 23 off, nearest 45 -> 90 off
		{90, 90, 180},	// facing the wall (180 off), nearest 90 -> -90 off
		{0, 135, 180},	// on a wall to the east: -45 off -> 0 off
	};
	for (const FCase& C : Cases)
	{
		FHVCameraDef Cam;
		Cam.Wall = C.Wall;
		Cam.Facing = C.Facing;
		HVBuild::RotateCamera(Cam);
		EXPECT_EQ(Cam.Facing, C.Turned) << "wall " << C.Wall << ", facing " << C.Facing;
	}

	// Every step a wall camera takes passes validation's facing test.
	FHVBaseLayout L = Fixture();
	// Five steps are one whole round. cam-1 hangs on a wall to the east, so it goes from 180
	// through 225, 270, 90 and 135, and back to 180.
	for (int32 I = 0; I < 5; ++I)
	{
		HVBuild::RotateCamera(L.Cameras[0]);
		EXPECT_TRUE(ValidateLayout(L).IsEmpty()) << "facing " << L.Cameras[0].Facing;
	}
	// Ending where it began shows that the cycle closes after exactly five turns.
	EXPECT_EQ(L.Cameras[0].Facing, Fixture().Cameras[0].Facing);
}

TEST(BuildRules, ReleaseCheck)
{
	// Problems lists the expected messages in the order they are reported. An empty list means the
	// base is ready.
	struct FCase
	{
		const char* Name;
		TFunction<void(FHVBaseLayout&)> Change;
		TArray<FString> Problems;
	};
	const FCase Cases[] = {
		{"ready", [](FHVBaseLayout&) {}, {}},
		{"validation problems come alone",
			[](FHVBaseLayout& L)
			{
				// Without an intel point there is nothing to search a way to, so only the
				// validation message may appear even though the next line also blocks the entry's
				// way out.
				L.SetTile(8, 8, TEXT('.'));
				L.SetTile(4, 4, TEXT('#')); // also cuts the entry off
			},
			{TEXT("A base needs exactly one intel point")}},
		{"intel unreachable", [](FHVBaseLayout& L) { L.SetTile(4, 4, TEXT('#')); },
			{TEXT("There's no way from the entry to the intel")}},
		// Two of its three segments are blocked; the guard is reported once.
		{"patrol stop unreachable",
			[](FHVBaseLayout& L)
			{
				WallOffPocket(L);
				// The route is a loop, so it includes the leg from the last stop back to the
				// first. (5, 5) to (8, 5) and (8, 5) to (5, 6) are blocked by the pocket; only (5,
				// 6) back to (5, 5) is open.
				L.Guards.Add({TEXT("guard-2"), {{5, 5, 0, -1}, {8, 5, 0, -1}, {5, 6, 0, -1}}, 35, 5, 0});
			},
			{TEXT("A guard's patrol is blocked")}},
		{"a last stop that can't walk back to the first",
			[](FHVBaseLayout& L)
			{
				WallOffPocket(L);
				// This stop lies inside the pocket. Closing (4, 4) below also separates the entry
				// from the intel, so two different problems are expected, the entry's first.
				L.Guards[0].Route.Add({8, 6, 0, -1});
				L.SetTile(4, 4, TEXT('#'));
			},
			{TEXT("There's no way from the entry to the intel"), TEXT("A guard's patrol is blocked")}},
		// A standing guard has no patrol to walk, even when walled in.
		{"one-stop guard walled in",
			[](FHVBaseLayout& L)
			{
				WallOffPocket(L);
				// (8, 5) is inside the pocket, yet no problem is expected.
				L.Guards.Add({TEXT("guard-2"), {{8, 5, 0, -1}}, 35, 5, 0});
			},
			{}},
		{"lights alone are no security",
			[](FHVBaseLayout& L)
			{
				L.Cameras.Empty();
				L.Guards.Empty();
			},
			{TEXT("Add at least one camera or guard")}},
		{"a camera alone is enough", [](FHVBaseLayout& L) { L.Guards.Empty(); }, {}},
		// Ids compare without letter case, only within their kind, and each
		// shared id is named once however often it repeats.
		{"duplicate ids",
			[](FHVBaseLayout& L)
			{
				// Three guards now match guard-1 when case is ignored, but one message is
				// expected, spelled like the first repeat, GUARD-1. The light called guard-1
				// clashes with no guard. A guard and a light also share (5, 6), which is not
				// reported here.
				L.Guards.Add({TEXT("GUARD-1"), {{5, 5, 0, -1}}, 35, 5, 0});
				L.Guards.Add({TEXT("guard-1"), {{5, 6, 0, -1}}, 35, 5, 0});
				L.Lights.Add({TEXT("light-1"), 5, 6, 2, 30, 30, 0});
				L.Lights.Add({TEXT("guard-1"), 6, 6, 2, 30, 30, 0});
			},
			{TEXT("Two guards share the id GUARD-1"), TEXT("Two lights share the id light-1")}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHVBaseLayout L = Fixture();
		C.Change(L);
		const FHVBaseLayout Before = L;
		// Joining the lists compares count, order and wording at once, and a failure prints the
		// whole list.
		EXPECT_EQ(U8(FString::Join(HVBuild::ReleaseProblems(L), TEXT(" | "))),
			U8(FString::Join(C.Problems, TEXT(" | "))));
		// The check only reads: calling it must leave the layout as it was.
		EXPECT_EQ(L, Before);
	}
}

TEST(BuildRules, PaintingOverACameraWallLeavesItForTheReleaseCheck)
{
	// Painting a wall over a wall turns it to floor, so cam-1 loses its support. The edit is still
	// accepted and keeps the camera, and the release check is what names it. Erase on the same
	// tile behaves differently and removes the camera.
	FHVBaseLayout L = Fixture();
	ASSERT_TRUE(HVBuild::PaintTile(L, 4, 1, TEXT('#')).IsEmpty());
	ASSERT_EQ(L.Cameras.Num(), 1);
	const TArray<FString> Problems = HVBuild::ReleaseProblems(L);
	ASSERT_EQ(Problems.Num(), 1);
	EXPECT_EQ(U8(Problems[0]), "Camera cam-1 needs its wall");
}

TEST(BuildRules, RemoveSecurityTakesEveryMatchOfOneKind)
{
	// The lookup ignores letter case, so cam-1 and CAM-1 both go in one call. The light is renamed
	// to cam-1 to show that the kind limits the removal.
	FHVBaseLayout L = Fixture();
	L.Cameras.Add({TEXT("CAM-1"), 5, 5, 0, 0, 0, 0, 22, 7, 0, -1});
	L.Cameras.Add({TEXT("cam-2"), 5, 6, 0, 0, 0, 0, 22, 7, 0, -1});
	L.Lights[0].Id = TEXT("cam-1");
	HVBuild::RemoveSecurity(L, {0, TEXT("cam-1")});
	ASSERT_EQ(L.Cameras.Num(), 1);
	EXPECT_EQ(U8(L.Cameras[0].Id), "cam-2");
	EXPECT_EQ(L.Lights.Num(), 1);
	// An id that matches nothing is no error and removes nothing.
	HVBuild::RemoveSecurity(L, {1, TEXT("guard-9")});
	EXPECT_EQ(L.Guards.Num(), 1);
	HVBuild::RemoveSecurity(L, {1, TEXT("guard-1")});
	EXPECT_TRUE(L.Guards.IsEmpty());
}

TEST(BuildRules, GuardRouteAndLook)
{
	// The first stop has a Look of 90 and a Wait of 10, so the reset can be seen to keep the stop
	// whole rather than only its position.
	FHVGuardDef G{TEXT("guard-1"), {{2, 3, 10, 90}, {6, 3, 25, -1}, {6, 5, 0, 0}}, 35, 5, 0};
	HVBuild::ResetGuardRoute(G);
	ASSERT_EQ(G.Route.Num(), 1);
	EXPECT_EQ(G.Route[0], (FHVGuardStop{2, 3, 10, 90}));
	G.Route.Empty();
	// An empty route gets one default stop, so a guard has a first stop after a reset either way.
	HVBuild::ResetGuardRoute(G);
	ASSERT_EQ(G.Route.Num(), 1);
	EXPECT_EQ(G.Route[0], FHVGuardStop());

	// Every negative Look counts as 0 before the turn, so -1 and -7 both give 45. That differs
	// from a camera's Facing, where -90 is a real angle and turns to 315. Values from 360 up wrap:
	// 400 is 40, plus 45 is 85.
	const int32 Looks[][2] = {{-1, 45}, {-7, 45}, {0, 45}, {90, 135}, {315, 0}, {400, 85}, {INT32_MAX, 172}};
	for (const auto& C : Looks)
	{
		G.Route[0].Look = C[0];
		HVBuild::RotateGuard(G);
		EXPECT_EQ(G.Route[0].Look, C[1]) << "from " << C[0];
	}
	G.Route.Empty();
	// Unlike the reset, turning doesn't create a stop.
	HVBuild::RotateGuard(G); // nothing to turn
	EXPECT_TRUE(G.Route.IsEmpty());
}

TEST(BuildRules, CyclersWalkTheirPresets)
{
	// A new light's (30, 30) matches no blink preset, so it starts at the first.
	FHVLightDef Light;
	Light.OnTicks = 30;
	Light.OffTicks = 30;
	// The light carries over from one pass to the next, so each expected pair is also the next
	// starting point. The fourth pair repeats the first, which shows the cycle closing.
	for (const FIntPoint Want : {FIntPoint(30, 0), FIntPoint(40, 40), FIntPoint(15, 15), FIntPoint(30, 0)})
	{
		HVBuild::CycleLightBlink(Light);
		EXPECT_EQ(FIntPoint(Light.OnTicks, Light.OffTicks), Want);
	}

	struct FStep
	{
		int32 From, To;
	};
	// Radii run 1, 2, 3 and back to 1. Values off the list, such as 4 and 0, go to the first
	// preset instead of the nearest.
	for (const FStep& C : {FStep{1, 2}, FStep{2, 3}, FStep{3, 1}, FStep{4, 1}, FStep{0, 1}})
	{
		Light.Radius = C.From;
		HVBuild::CycleLightRadius(Light);
		EXPECT_EQ(Light.Radius, C.To) << "radius from " << C.From;
	}
	FHVCameraDef Cam;
	// The sweep starts from its widest preset, so 20, which is none of them, goes to 30.
	for (const FStep& C : {FStep{30, 15}, FStep{15, 0}, FStep{0, 30}, FStep{20, 30}})
	{
		Cam.Sweep = C.From;
		HVBuild::CycleCameraSweep(Cam);
		EXPECT_EQ(Cam.Sweep, C.To) << "sweep from " << C.From;
	}

	// Camera speed matches on Move alone; a new camera's Move 30 is no preset,
	// so its first cycle goes to Slow.
	Cam.Move = 30;
	Cam.Dwell = 10;
	for (const FIntPoint Want : {FIntPoint(40, 14), FIntPoint(25, 8), FIntPoint(15, 5), FIntPoint(40, 14)})
	{
		HVBuild::CycleCameraSpeed(Cam);
		EXPECT_EQ(FIntPoint(Cam.Move, Cam.Dwell), Want);
	}
	// The loop ended at Move 40. With a Dwell no preset has, the camera still counts as Slow and
	// moves on to (25, 8), and the odd Dwell is replaced along with Move.
	Cam.Dwell = 99;
	HVBuild::CycleCameraSpeed(Cam);
	EXPECT_EQ(FIntPoint(Cam.Move, Cam.Dwell), FIntPoint(25, 8));

	// Guard waits follow the first stop and are set on every stop.
	FHVGuardDef G{TEXT("guard-1"), {{2, 3, 7, -1}, {6, 3, 25, -1}}, 35, 5, 0};
	// The first stop's 7 is no preset, so the cycle begins at 10. Had it followed the second
	// stop's 25, the first result would have been 0.
	for (const int32 Wait : {10, 25, 0, 10})
	{
		HVBuild::CycleGuardWait(G);
		EXPECT_EQ(G.Route[0].Wait, Wait);
		EXPECT_EQ(G.Route[1].Wait, Wait);
	}
}

TEST(BuildRules, Labels)
{
	// Labels accept every value in these tables, including ones the cyclers never set, so a layout
	// with unusual numbers still reads sensibly.
	struct FBlink
	{
		int32 On, Off;
		const char* Label;
	};
	// Only the listed pairs have their own names. (40, 25) shares its On value with the slow
	// preset but still reads "Blinking", so both numbers must match.
	for (const FBlink& C : {FBlink{30, 0, "Always on"}, FBlink{40, 40, "Slow blink"}, FBlink{15, 15, "Fast blink"},
			 FBlink{30, 30, "Blinking"}, FBlink{40, 25, "Blinking"}})
	{
		FHVLightDef L;
		L.OnTicks = C.On;
		L.OffTicks = C.Off;
		EXPECT_EQ(U8(HVBuild::LightBlinkLabel(L)), C.Label) << C.On << "/" << C.Off;
	}

	struct FValue
	{
		int32 V;
		const char* Label;
	};
	// Radii below and above the presets fall in with the nearest size: 0 reads as Small and 4 as
	// Large.
	for (const FValue& C :
		{FValue{0, "Small"}, FValue{1, "Small"}, FValue{2, "Medium"}, FValue{3, "Large"}, FValue{4, "Large"}})
	{
		FHVLightDef L;
		L.Radius = C.V;
		EXPECT_EQ(U8(HVBuild::LightRadiusLabel(L)), C.Label) << C.V;
	}
	// A new camera's Move 30 is no preset and reads "Mid".
	for (const FValue& C : {FValue{40, "Slow"}, FValue{25, "Mid"}, FValue{15, "Fast"}, FValue{30, "Mid"}})
	{
		FHVCameraDef Cam;
		Cam.Move = C.V;
		EXPECT_EQ(U8(HVBuild::CameraSpeedLabel(Cam)), C.Label) << C.V;
	}
	// The label works by range: 0 is fixed, 1 to 29 narrow, and 30 or more wide. The presets 15
	// and 30 thus land in different groups.
	for (const FValue& C : {FValue{0, "Fixed"}, FValue{1, "Narrow sweep"}, FValue{29, "Narrow sweep"},
			 FValue{30, "Wide sweep"}, FValue{90, "Wide sweep"}})
	{
		FHVCameraDef Cam;
		Cam.Sweep = C.V;
		EXPECT_EQ(U8(HVBuild::CameraSweepLabel(Cam)), C.Label) << C.V;
	}
	for (const FValue& C :
		{FValue{10, "Short stops"}, FValue{25, "Long stops"}, FValue{0, "None stops"}, FValue{7, "Short stops"}})
	{
		// The second stop keeps its wait of 25 throughout, so the changing labels show that only
		// the first stop is read. A wait of 7 falls back to "Short stops".
		const FHVGuardDef G{TEXT("guard-1"), {{2, 3, C.V, -1}, {6, 3, 25, -1}}, 35, 5, 0};
		EXPECT_EQ(U8(HVBuild::GuardWaitLabel(G)), C.Label) << C.V;
	}
}

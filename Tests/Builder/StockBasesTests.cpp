/*
 * Pins down the four built-in bases: their size, contents, validity, readiness for release and
 * guard timing. The functions without a Get prefix return a fresh layout by value, while
 * GetStarterBase and GetShowcaseBase hand out one kept instance. The tests go from broad
 * properties to exact rows and elements, so a changed base fails in the pinned test even if it
 * remains playable. A deliberate change to a base means updating the counts, the pinned data and
 * possibly the patrol periods together.
 */
#include "HVBuild.h"
#include "HVLayoutValidation.h"
#include "HVRaidSim.h"
#include "HVStockBases.h"

#include <gtest/gtest.h>

namespace
{
int32 CountTiles(const FHVBaseLayout& L, TCHAR Ch)
{
	int32 N = 0;
	for (const FString& Row : L.Tiles)
	{
		for (const TCHAR C : Row)
		{
			// The comparison adds 1 for a match and 0 otherwise.
			N += C == Ch;
		}
	}
	return N;
}
}

TEST(StockBases, SizesNamesAndCounts)
{
	struct FCase
	{
		const char* Name;
		FHVBaseLayout Layout;
		int32 Cameras, Guards, Lights, Crates;
		FIntPoint Entry, Intel;
	};
	const FCase Cases[] = {
		{"Starter Base", StarterBase(), 3, 2, 2, 6, {5, 18}, {3, 1}},
		{"Umber Foxes", ShowcaseBase(), 7, 3, 0, 2, {10, 18}, {1, 1}},
		{"My Base", DefaultBase(), 0, 0, 0, 0, {5, 18}, {6, 1}},
		{"Umber Foxes", MakeTitleBase(), 0, 0, 0, 0, {10, 18}, {1, 1}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		const FHVBaseLayout& L = C.Layout;
		EXPECT_EQ(L.Name.ToUtf8(), C.Name);
		EXPECT_EQ(L.Version, 1);
		EXPECT_EQ(L.Width, 12);
		EXPECT_EQ(L.Height, 20);
		// The row count and row lengths are asserted before tiles are read by coordinate, so a
		// short row ends the test here.
		ASSERT_EQ(L.Tiles.Num(), 20);
		for (int32 Y = 0; Y < 20; ++Y)
		{
			ASSERT_EQ(L.Tiles[Y].Len(), 12);
			for (int32 X = 0; X < 12; ++X)
			{
				// The editor refuses changes to the outer wall, so a gap there could not be closed
				// by painting.
				if (L.IsBorder(X, Y))
				{
					EXPECT_EQ(L.GetTile(X, Y), TEXT('#')) << X << "," << Y;
				}
			}
		}
		EXPECT_EQ(L.Cameras.Num(), C.Cameras);
		EXPECT_EQ(L.Guards.Num(), C.Guards);
		EXPECT_EQ(L.Lights.Num(), C.Lights);
		EXPECT_EQ(CountTiles(L, TEXT('B')), C.Crates);
		EXPECT_EQ(CountTiles(L, TEXT('E')), 1);
		EXPECT_EQ(CountTiles(L, TEXT('I')), 1);
		// The counts above show there is just one entry and one intel, so the position found is
		// the only one.
		EXPECT_EQ(L.FindTile(TEXT('E')).GetValue(), C.Entry);
		EXPECT_EQ(L.FindTile(TEXT('I')).GetValue(), C.Intel);
	}
}

TEST(StockBases, AllFourAreValid)
{
	for (const FHVBaseLayout& L : {StarterBase(), ShowcaseBase(), DefaultBase(), MakeTitleBase()})
	{
		const TArray<FString> Problems = ValidateLayout(L);
		EXPECT_TRUE(Problems.IsEmpty()) << L.Name.ToUtf8() << ": " << FString::Join(Problems, TEXT("; ")).ToUtf8();
	}
}

TEST(StockBases, StarterAndShowcaseAreReadyForRelease)
{
	// Uses the kept instances, while the empty bases below are fresh copies.
	EXPECT_TRUE(HVBuild::ReleaseProblems(GetStarterBase()).IsEmpty());
	EXPECT_TRUE(HVBuild::ReleaseProblems(GetShowcaseBase()).IsEmpty());
	// The empty bases lack only security.
	for (const FHVBaseLayout& L : {DefaultBase(), MakeTitleBase()})
	{
		const TArray<FString> Problems = HVBuild::ReleaseProblems(L);
		ASSERT_EQ(Problems.Num(), 1) << L.Name.ToUtf8();
		EXPECT_EQ(Problems[0].ToUtf8(), "Add at least one camera or guard");
	}
}

TEST(StockBases, PinnedRowsAndSecurity)
{
	// Every row and element, since most typos would still leave a valid base.
	const char* const StarterRows[] = {"############", "#..I.#.....#", "#....#..B..#", "#....#.....#",
		"##.###.....#", "#..........#", "#..B....####", "#.......#..#", "####.##.#..#", "#......B...#",
		"#..........#", "#.###..###.#", "#.#......#.#", "#.#..B...#.#", "#..........#", "#....##....#",
		"#..........#", "#.B......B.#", "#....E.....#", "############"};
	const FHVBaseLayout S = StarterBase();
	ASSERT_EQ(S.Tiles.Num(), 20);
	for (int32 Y = 0; Y < 20; ++Y)
	{
		EXPECT_EQ(S.Tiles[Y].ToUtf8(), StarterRows[Y]) << "row " << Y;
	}
	// The last value of each camera is its wall side. cam-low hangs on the east wall but faces
	// 195, which is 15 degrees off straight away, so stock cameras aren't limited to the steps
	// used when turning.
	EXPECT_EQ(S.Cameras, (TArray<FHVCameraDef>{{TEXT("cam-low"), 10, 14, 195, 25, 25, 8, 22, 8, 0, 0},
							 {TEXT("cam-gap"), 1, 9, 0, 30, 35, 10, 20, 7, 15, 180},
							 {TEXT("cam-hall"), 10, 5, 180, 20, 30, 12, 20, 10, 0, 0}}));
	EXPECT_EQ(S.Guards, (TArray<FHVGuardDef>{{TEXT("guard-hall"), {{1, 10, 15, 0}, {10, 10, 15, 180}}, 35, 5, 0},
							{TEXT("guard-vault"), {{1, 3, 20, 0}, {4, 3, 20, 180}}, 35, 4, 0}}));
	EXPECT_EQ(S.Lights, (TArray<FHVLightDef>{{TEXT("light-hall"), 6, 10, 2, 30, 30, 0},
							{TEXT("light-vault"), 3, 2, 1, 40, 25, 10}}));

	const FHVBaseLayout U = ShowcaseBase();
	ASSERT_EQ(U.Tiles.Num(), 20);
	for (int32 Y = 0; Y < 20; ++Y)
	{
		// Only rows 1 and 18 differ from plain floor. The intel and entry sit in opposite corners,
		// with a crate in each of the other two.
		const char* Want = Y == 0 || Y == 19 ? "############"
			: Y == 1                         ? "#I........B#"
			: Y == 18                        ? "#B........E#"
											 : "#..........#";
		EXPECT_EQ(U.Tiles[Y].ToUtf8(), Want) << "row " << Y;
	}
	EXPECT_EQ(U.Cameras, (TArray<FHVCameraDef>{{TEXT("cam-1"), 1, 4, 0, 40, 40, 10, 28, 11, 0, 180},
							 {TEXT("cam-2"), 1, 10, 0, 40, 55, 12, 28, 11, 35, 180},
							 {TEXT("cam-3"), 1, 15, 0, 40, 45, 10, 28, 11, 70, 180},
							 {TEXT("cam-4"), 10, 7, 180, 40, 50, 10, 28, 11, 20, 0},
							 {TEXT("cam-5"), 10, 13, 180, 40, 40, 12, 28, 11, 55, 0},
							 {TEXT("cam-6"), 6, 1, 90, 20, 60, 15, 24, 12, 10, 270},
							 {TEXT("cam-7"), 5, 18, 270, 20, 60, 15, 24, 12, 45, 90}}));
	// guard-1 and guard-2 walk the same rows, 3 to 16, but start at opposite ends.
	EXPECT_EQ(U.Guards, (TArray<FHVGuardDef>{{TEXT("guard-1"), {{3, 3, 12, -1}, {3, 16, 12, -1}}, 35, 5, 0},
							{TEXT("guard-2"), {{8, 16, 12, -1}, {8, 3, 12, -1}}, 35, 5, 0},
							{TEXT("guard-3"), {{2, 9, 10, -1}, {9, 10, 10, -1}}, 35, 5, 0}}));
	EXPECT_TRUE(U.Lights.IsEmpty());
}

// A guard walks 12 units a tick: a straight tile takes 9 ticks (8 x 12, then
// 4), a diagonal one 13 (8 a tick on each axis); it stands Wait ticks at
// each stop. So guard-hall's loop is 2 x (15 + 9 x 9) = 192.
TEST(StockBases, GuardRoutePeriods)
{
	struct FCase
	{
		// A pointer is enough here because the Get functions return a kept layout that outlives
		// the table.
		const FHVBaseLayout* Layout;
		int32 Guard;
		int32 Period;
	};
	// Written as sums so each part can be checked against the route; they come to 192, 94, 258,
	// 258 and 154. For guard-3, (2, 9) to (9, 10) is 7 columns and 1 row, so one step is diagonal
	// and 6 are straight: 10 + 54 + 13 = 77 each way.
	const FCase Cases[] = {
		{&GetStarterBase(), 0, 2 * (15 + 9 * 9)},     // guard-hall: 9 tiles each way
		{&GetStarterBase(), 1, 2 * (20 + 3 * 9)},     // guard-vault: 3 tiles each way
		{&GetShowcaseBase(), 0, 2 * (12 + 13 * 9)},   // guard-1: 13 tiles down the room
		{&GetShowcaseBase(), 1, 2 * (12 + 13 * 9)},   // guard-2: the same, from the bottom
		{&GetShowcaseBase(), 2, 2 * (10 + 6 * 9 + 13)}, // guard-3: 6 straight tiles and a diagonal
	};
	for (const FCase& C : Cases)
	{
		const FHVRaidSim Sim(*C.Layout, FHVRaidOptions());
		const FHVGuardDef& Guard = C.Layout->Guards[C.Guard];
		EXPECT_EQ(Sim.GuardRoutePeriod(Guard), C.Period) << Guard.Id.ToUtf8();
	}
}

TEST(StockBases, TitleBaseIsTheShowcaseWithoutCratesOrSecurity)
{
	const FHVBaseLayout T = MakeTitleBase();
	const FHVBaseLayout& U = GetShowcaseBase();
	EXPECT_EQ(T.Name.ToUtf8(), "Umber Foxes");
	EXPECT_TRUE(T.Cameras.IsEmpty() && T.Guards.IsEmpty() && T.Lights.IsEmpty());
	for (int32 Y = 0; Y < U.Height; ++Y)
	{
		for (int32 X = 0; X < U.Width; ++X)
		{
			// Crates become floor and everything else must match, so a later change to the
			// showcase's walls has to show up in the title base too.
			const TCHAR Want = U.GetTile(X, Y) == TEXT('B') ? TEXT('.') : U.GetTile(X, Y);
			EXPECT_EQ(T.GetTile(X, Y), Want) << X << "," << Y;
		}
	}
}

TEST(StockBases, KeptBasesAreBuiltOnceAndFreshOnesEachCall)
{
	// Comparing addresses, not contents, shows that both calls return the same object.
	EXPECT_EQ(&GetShowcaseBase(), &GetShowcaseBase());
	EXPECT_EQ(&GetStarterBase(), &GetStarterBase());
	EXPECT_EQ(GetShowcaseBase(), ShowcaseBase());
	EXPECT_EQ(GetStarterBase(), StarterBase());

	// Changing a fresh copy touches neither the kept base nor the next copy.
	FHVBaseLayout Mine = DefaultBase();
	// The inequality below also confirms that this edit really changed something.
	Mine.SetTile(3, 3, TEXT('#'));
	EXPECT_NE(Mine, DefaultBase());
	FHVBaseLayout Title = MakeTitleBase();
	Title.Name = TEXT("Changed");
	EXPECT_EQ(MakeTitleBase().Name.ToUtf8(), "Umber Foxes");
	// The title base has no guards, so finding all three here shows that building it left the kept
	// showcase intact.
	EXPECT_EQ(GetShowcaseBase().Guards.Num(), 3);
}

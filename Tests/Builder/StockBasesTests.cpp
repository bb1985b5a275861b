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
		ASSERT_EQ(L.Tiles.Num(), 20);
		for (int32 Y = 0; Y < 20; ++Y)
		{
			ASSERT_EQ(L.Tiles[Y].Len(), 12);
			for (int32 X = 0; X < 12; ++X)
			{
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
	const FHVBaseLayout S = StarterBase();
	EXPECT_EQ(S.Tiles[4].ToUtf8(), "##.###.....#");
	EXPECT_EQ(S.Tiles[8].ToUtf8(), "####.##.#..#");
	EXPECT_EQ(S.Tiles[13].ToUtf8(), "#.#..B...#.#");
	EXPECT_EQ(S.Cameras[0], (FHVCameraDef{TEXT("cam-low"), 10, 14, 195, 25, 25, 8, 22, 8, 0, 0}));
	EXPECT_EQ(S.Guards[1], (FHVGuardDef{TEXT("guard-vault"), {{1, 3, 20, 0}, {4, 3, 20, 180}}, 35, 4, 0}));
	EXPECT_EQ(S.Lights[1], (FHVLightDef{TEXT("light-vault"), 3, 2, 1, 40, 25, 10}));

	const FHVBaseLayout U = ShowcaseBase();
	EXPECT_EQ(U.Tiles[1].ToUtf8(), "#I........B#");
	EXPECT_EQ(U.Tiles[18].ToUtf8(), "#B........E#");
	EXPECT_EQ(U.Cameras[6], (FHVCameraDef{TEXT("cam-7"), 5, 18, 270, 20, 60, 15, 24, 12, 45, 90}));
	EXPECT_EQ(U.Guards[2], (FHVGuardDef{TEXT("guard-3"), {{2, 9, 10, -1}, {9, 10, 10, -1}}, 35, 5, 0}));
}

// A guard walks 12 units a tick: a straight tile takes 9 ticks (8 x 12, then
// 4), a diagonal one 13 (8 a tick on each axis); it stands Wait ticks at
// each stop. So guard-hall's loop is 2 x (15 + 9 x 9) = 192.
TEST(StockBases, GuardRoutePeriods)
{
	struct FCase
	{
		const FHVBaseLayout* Layout;
		int32 Guard;
		int32 Period;
	};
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
			const TCHAR Want = U.GetTile(X, Y) == TEXT('B') ? TEXT('.') : U.GetTile(X, Y);
			EXPECT_EQ(T.GetTile(X, Y), Want) << X << "," << Y;
		}
	}
}

TEST(StockBases, KeptBasesAreBuiltOnceAndFreshOnesEachCall)
{
	EXPECT_EQ(&GetShowcaseBase(), &GetShowcaseBase());
	EXPECT_EQ(&GetStarterBase(), &GetStarterBase());
	EXPECT_EQ(GetShowcaseBase(), ShowcaseBase());
	EXPECT_EQ(GetStarterBase(), StarterBase());

	// Changing a fresh copy touches neither the kept base nor the next copy.
	FHVBaseLayout Mine = DefaultBase();
	Mine.SetTile(3, 3, TEXT('#'));
	EXPECT_NE(Mine, DefaultBase());
	FHVBaseLayout Title = MakeTitleBase();
	Title.Name = TEXT("Changed");
	EXPECT_EQ(MakeTitleBase().Name.ToUtf8(), "Umber Foxes");
	EXPECT_EQ(GetShowcaseBase().Guards.Num(), 3);
}

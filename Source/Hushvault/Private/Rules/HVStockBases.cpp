/*
 * Builds the fixed base layouts as plain data: tiles as rows of characters, plus lists of cameras,
 * guards and lights. Fresh rows go through MakeBase, which stamps the 12 x 20 size, and security
 * is added afterwards where a layout has some. The starter and showcase layouts are also offered
 * as const references to one shared copy, built on the first call. The title layout starts from a
 * copy of the showcase.
 */
#include "HVStockBases.h"

namespace
{
// A 12 x 20 version-1 layout with the given rows and no security.
FHVBaseLayout MakeBase(const TCHAR* Name, TArray<FString> Rows)
{
	// The size is set here and not measured from Rows, so a caller must pass exactly 20 strings of
	// 12 characters.
	FHVBaseLayout L;
	L.Version = 1;
	L.Name = Name;
	L.Width = 12;
	L.Height = 20;
	L.Tiles = MoveTemp(Rows);
	return L;
}
}

// Camera fields below: Id, X, Y, Facing, Sweep, Move, Dwell, Fov, Range,
// Phase, Wall. Stops: X, Y, Wait, Look. Lights: Id, X, Y, Radius, OnTicks,
// OffTicks, Phase.

FHVBaseLayout StarterBase()
{
	FHVBaseLayout L = MakeBase(TEXT("Starter Base"),
		{
			TEXT("############"),
			TEXT("#..I.#.....#"),
			TEXT("#....#..B..#"),
			TEXT("#....#.....#"),
			TEXT("##.###.....#"),
			TEXT("#..........#"),
			TEXT("#..B....####"),
			TEXT("#.......#..#"),
			TEXT("####.##.#..#"),
			TEXT("#......B...#"),
			TEXT("#..........#"),
			TEXT("#.###..###.#"),
			TEXT("#.#......#.#"),
			TEXT("#.#..B...#.#"),
			TEXT("#..........#"),
			TEXT("#....##....#"),
			TEXT("#..........#"),
			TEXT("#.B......B.#"),
			TEXT("#....E.....#"),
			TEXT("############"),
		});
	// Each camera stands on a floor tile with a wall beside it at its Wall angle: cam-gap at (1,
	// 9) has Wall 180 and the border at X 0.
	L.Cameras = {
		{TEXT("cam-low"), 10, 14, 195, 25, 25, 8, 22, 8, 0, 0},
		{TEXT("cam-gap"), 1, 9, 0, 30, 35, 10, 20, 7, 15, 180},
		{TEXT("cam-hall"), 10, 5, 180, 20, 30, 12, 20, 10, 0, 0},
	};
	L.Guards = {
		{TEXT("guard-hall"), {{1, 10, 15, 0}, {10, 10, 15, 180}}, 35, 5, 0},
		{TEXT("guard-vault"), {{1, 3, 20, 0}, {4, 3, 20, 180}}, 35, 4, 0},
	};
	L.Lights = {
		{TEXT("light-hall"), 6, 10, 2, 30, 30, 0},
		{TEXT("light-vault"), 3, 2, 1, 40, 25, 10},
	};
	return L;
}

const FHVBaseLayout& GetStarterBase()
{
	// A function-local static is initialised exactly once, even when two
	// threads ask for it first at the same time.
	static const FHVBaseLayout Base = StarterBase();
	return Base;
}

FHVBaseLayout ShowcaseBase()
{
	TArray<FString> Rows;
	Rows.Add(TEXT("############"));
	Rows.Add(TEXT("#I........B#"));
	// Y 2 to 17 gives 16 open rows; with the two before and the two after they make 20.
	for (int32 Y = 2; Y <= 17; ++Y)
	{
		Rows.Add(TEXT("#..........#"));
	}
	Rows.Add(TEXT("#B........E#"));
	Rows.Add(TEXT("############"));

	FHVBaseLayout L = MakeBase(TEXT("Umber Foxes"), MoveTemp(Rows));
	L.Cameras = {
		{TEXT("cam-1"), 1, 4, 0, 40, 40, 10, 28, 11, 0, 180},
		{TEXT("cam-2"), 1, 10, 0, 40, 55, 12, 28, 11, 35, 180},
		{TEXT("cam-3"), 1, 15, 0, 40, 45, 10, 28, 11, 70, 180},
		{TEXT("cam-4"), 10, 7, 180, 40, 50, 10, 28, 11, 20, 0},
		{TEXT("cam-5"), 10, 13, 180, 40, 40, 12, 28, 11, 55, 0},
		{TEXT("cam-6"), 6, 1, 90, 20, 60, 15, 24, 12, 10, 270},
		{TEXT("cam-7"), 5, 18, 270, 20, 60, 15, 24, 12, 45, 90},
	};
	L.Guards = {
		{TEXT("guard-1"), {{3, 3, 12, -1}, {3, 16, 12, -1}}, 35, 5, 0},
		{TEXT("guard-2"), {{8, 16, 12, -1}, {8, 3, 12, -1}}, 35, 5, 0},
		{TEXT("guard-3"), {{2, 9, 10, -1}, {9, 10, 10, -1}}, 35, 5, 0},
	};
	return L;
}

// Shared for the whole run like the starter base, so code that needs a variant must copy it first.
const FHVBaseLayout& GetShowcaseBase()
{
	static const FHVBaseLayout Base = ShowcaseBase();
	return Base;
}

FHVBaseLayout DefaultBase()
{
	TArray<FString> Rows;
	for (int32 Y = 0; Y < 20; ++Y)
	{
		Rows.Add(Y == 0 || Y == 19 ? TEXT("############") : TEXT("#..........#"));
	}
	FHVBaseLayout L = MakeBase(TEXT("My Base"), MoveTemp(Rows));
	L.SetTile(6, 1, TEXT('I'));
	L.SetTile(5, 18, TEXT('E'));
	return L;
}

FHVBaseLayout MakeTitleBase()
{
	// This is a copy, so the edits below leave the shared showcase untouched.
	FHVBaseLayout L = GetShowcaseBase();
	for (FString& Row : L.Tiles)
	{
		for (TCHAR& Ch : Row)
		{
			if (Ch == TEXT('B') || Ch == TEXT('b'))
			{
				Ch = TEXT('.');
			}
		}
	}
	// Walls, floor, intel, entry and the showcase's name are what remain.
	L.Cameras.Empty();
	L.Guards.Empty();
	L.Lights.Empty();
	return L;
}

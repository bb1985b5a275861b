// Layouts shared by the rules tests and benchmarks: small enough to read at a
// glance, or as full as a valid base can get.
#pragma once

#include "HVBaseLayout.h"

namespace HVTest
{
inline FHVCameraDef Camera(const TCHAR* Id, int32 X, int32 Y, int32 Wall, int32 Facing, int32 Sweep = 0)
{
	FHVCameraDef C;
	C.Id = Id;
	C.X = X;
	C.Y = Y;
	C.Wall = Wall;
	C.Facing = Facing;
	C.Sweep = Sweep;
	C.Move = Sweep > 0 ? 30 : 0;
	C.Dwell = 10;
	C.Fov = 22;
	C.Range = 7;
	return C;
}

inline FHVGuardDef Guard(const TCHAR* Id, std::initializer_list<FHVGuardStop> Route, int32 Phase = 0)
{
	FHVGuardDef G;
	G.Id = Id;
	G.Route = Route;
	G.Fov = 35;
	G.Range = 5;
	G.Phase = Phase;
	return G;
}

inline FHVLightDef Light(const TCHAR* Id, int32 X, int32 Y, int32 OffTicks = 30)
{
	FHVLightDef L;
	L.Id = Id;
	L.X = X;
	L.Y = Y;
	L.Radius = 2;
	L.OnTicks = 30;
	L.OffTicks = OffTicks;
	return L;
}

// An 8x8 grid with the entry at (1, 1), the intel at (6, 6), a crate at (2, 2)
// and an inner wall at (4, 4); no security.
inline FHVBaseLayout SmallGrid()
{
	FHVBaseLayout L;
	L.Name = TEXT("Test");
	L.Width = 8;
	L.Height = 8;
	L.Tiles = {TEXT("########"), TEXT("#E.....#"), TEXT("#.B....#"), TEXT("#......#"), TEXT("#...#..#"),
		TEXT("#......#"), TEXT("#.....I#"), TEXT("########")};
	return L;
}

// The small grid with one element of each kind. Its camera hangs on the west
// outer wall; the guard's first stop has neither wait nor look.
inline FHVBaseLayout SmallBase()
{
	FHVBaseLayout L = SmallGrid();
	FHVCameraDef Cam;
	Cam.Id = TEXT("cam-1");
	Cam.X = 1;
	Cam.Y = 4;
	Cam.Facing = 0;
	Cam.Sweep = 40;
	Cam.Move = 40;
	Cam.Dwell = 10;
	Cam.Fov = 28;
	Cam.Range = 11;
	Cam.Phase = 0;
	Cam.Wall = 180;
	L.Cameras.Add(Cam);
	L.Guards.Add(Guard(TEXT("guard-1"), {{3, 3, 0, -1}, {5, 5, 10, 90}}));
	FHVLightDef Lamp = Light(TEXT("light-1"), 5, 2);
	Lamp.Phase = 5;
	L.Lights.Add(Lamp);
	return L;
}

// A 24x24 base at every security limit: 12 cameras, 8 guards (up to 8 stops
// each), 8 lights.
inline FHVBaseLayout FullBase()
{
	FHVBaseLayout L;
	L.Name = TEXT("Full House");
	L.Width = 24;
	L.Height = 24;
	L.Tiles = {
		TEXT("########################"),
		TEXT("#E.........#...........#"),
		TEXT("#..........#...........#"),
		TEXT("#..####....#....####...#"),
		TEXT("#..#..........B....#...#"),
		TEXT("#..#..........B....#...#"),
		TEXT("#..#....BB.........#...#"),
		TEXT("#.......BB.............#"),
		TEXT("#......................#"),
		TEXT("######.....######...####"),
		TEXT("#......................#"),
		TEXT("#...B..............B...#"),
		TEXT("#...B....#####.....B...#"),
		TEXT("#........#...#.........#"),
		TEXT("#........#.I.#.........#"),
		TEXT("#........#...#.........#"),
		TEXT("#........##.##.........#"),
		TEXT("#......................#"),
		TEXT("#..####.........####...#"),
		TEXT("#......................#"),
		TEXT("#...B.........B........#"),
		TEXT("#......................#"),
		TEXT("#......................#"),
		TEXT("########################"),
	};
	// Six on the north wall looking south, four on the west wall looking east,
	// two on the east wall looking west; every other one sweeps.
	const int32 North[] = {3, 6, 9, 14, 18, 21};
	for (int32 i = 0; i < 6; ++i)
	{
		L.Cameras.Add(Camera(*FString::Printf(TEXT("cam-%d"), i + 1), North[i], 1, 270, 90, (i % 2) ? 0 : 40));
	}
	const int32 West[] = {10, 13, 17, 21};
	for (int32 i = 0; i < 4; ++i)
	{
		L.Cameras.Add(Camera(*FString::Printf(TEXT("cam-%d"), i + 7), 1, West[i], 180, 0, (i % 2) ? 30 : 0));
	}
	L.Cameras.Add(Camera(TEXT("cam-11"), 22, 10, 0, 180, 60));
	L.Cameras.Add(Camera(TEXT("cam-12"), 22, 19, 0, 135));
	L.Cameras[3].Phase = 17;

	L.Guards.Add(Guard(TEXT("guard-1"), {{5, 2, 10, -1}, {9, 2, 0, -1}, {9, 5, 20, 180}, {5, 5, 0, -1}}));
	L.Guards.Add(Guard(TEXT("guard-2"), {{13, 2, 0, 0}, {20, 2, 5, -1}, {20, 7, 0, -1}, {13, 7, 5, 270}}, 40));
	L.Guards.Add(Guard(TEXT("guard-3"), {{2, 4, 30, 90}, {2, 8, 0, -1}, {7, 8, 30, 0}}));
	L.Guards.Add(Guard(TEXT("guard-4"),
		{{6, 10, 0, -1}, {18, 10, 10, 90}, {18, 13, 0, -1}, {15, 13, 0, -1}, {15, 17, 10, 180}, {6, 17, 0, -1},
			{6, 13, 0, -1}, {2, 13, 15, 0}},
		300));
	L.Guards.Add(Guard(TEXT("guard-5"), {{11, 13, 50, 270}, {11, 15, 50, 90}}));
	L.Guards.Add(Guard(TEXT("guard-6"), {{2, 19, 0, -1}, {12, 19, 0, -1}, {12, 22, 0, -1}, {2, 22, 0, -1}}, 12));
	L.Guards.Add(Guard(TEXT("guard-7"), {{16, 19, 5, 0}, {22, 19, 5, 90}, {22, 22, 5, 180}, {16, 22, 5, 270}}));
	L.Guards.Add(Guard(TEXT("guard-8"), {{21, 4, 40, -1}, {21, 8, 40, -1}}, 30000));

	const FIntPoint Lamps[] = {{2, 2}, {20, 2}, {6, 8}, {16, 8}, {11, 13}, {5, 17}, {18, 21}, {12, 20}};
	for (int32 i = 0; i < 8; ++i)
	{
		L.Lights.Add(Light(*FString::Printf(TEXT("light-%d"), i + 1), Lamps[i].X, Lamps[i].Y, (i % 3) ? 30 : 0));
		L.Lights.Last().Phase = i * 7;
	}
	return L;
}
}

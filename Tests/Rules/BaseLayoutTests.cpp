/*
 * Pins down the defaults, tile queries, id lookups, equality and move behaviour of FHVBaseLayout
 * and its element structs. Most tests build their own SmallGrid() and edit that copy, so they
 * share no state and can run in any order. Coordinates are column then row, and an angle of 90
 * steps to the next row down. Many expected values are read off the fixture's tile drawing, so
 * changing SmallGrid() shifts them.
 */
#include "HVBaseLayout.h"
#include "LayoutFixtures.h"

#include <gtest/gtest.h>

using HVTest::SmallGrid;

TEST(BaseLayout, Defaults)
{
	const FHVBaseLayout L;
	EXPECT_EQ(L.Version, 1);
	EXPECT_EQ(L.Width, 0);
	EXPECT_TRUE(L.Name.IsEmpty() && L.Tiles.IsEmpty() && L.Cameras.IsEmpty());
	// The unset value is -1 because 0 is a real direction: WallStep(0) is one tile east.
	EXPECT_EQ(FHVCameraDef().Wall, -1);
	EXPECT_EQ(FHVCameraDef().Fov, 0);
	EXPECT_EQ(FHVGuardStop().Look, -1);
	EXPECT_EQ(FHVGuardStop().Wait, 0);
	EXPECT_EQ(FHVLightDef().Radius, 0);
}

TEST(BaseLayout, TileQueriesOutsideTheGridReadAsWall)
{
	FHVBaseLayout L = SmallGrid();
	// One tile past the left, right, bottom and top edges, in that order.
	const FIntPoint Outside[] = {{-1, 0}, {8, 0}, {0, 8}, {3, -1}};
	for (const FIntPoint& P : Outside)
	{
		EXPECT_EQ(L.GetTile(P.X, P.Y), TEXT('#'));
		EXPECT_TRUE(L.IsBlocked(P.X, P.Y));
		EXPECT_TRUE(L.IsBorder(P.X, P.Y));
	}
	EXPECT_EQ(L.GetTile(1, 1), TEXT('E'));
	EXPECT_TRUE(L.IsBlocked(2, 2)); // crate
	EXPECT_FALSE(L.IsBlocked(6, 6)); // intel is floor
	EXPECT_TRUE(L.IsBorder(0, 3));
	EXPECT_TRUE(L.IsBorder(7, 3));
	EXPECT_FALSE(L.IsBorder(1, 1));
	// A short row reads as wall past its end; Width also bounds reads.
	L.Tiles[3] = TEXT("#..");
	EXPECT_EQ(L.GetTile(4, 3), TEXT('#'));
	L.Width = 5;
	EXPECT_EQ(L.GetTile(5, 1), TEXT('#'));
}

TEST(BaseLayout, SetTileOnlyChangesExistingCharacters)
{
	FHVBaseLayout L = SmallGrid();
	const FHVBaseLayout Before = L;
	L.SetTile(8, 1, TEXT('B')); // past the row
	L.SetTile(-1, 1, TEXT('B'));
	L.SetTile(1, 9, TEXT('B'));
	EXPECT_EQ(L, Before);
	// Row 1 holds eight characters, so index 5 is still replaced, although GetTile would read that
	// column as wall at this width.
	L.Width = 2; // Width is not consulted
	L.SetTile(5, 1, TEXT('B'));
	EXPECT_EQ(L.Tiles[1], FString(TEXT("#E...B.#")));
}

TEST(BaseLayout, FindTileScansRowsThenColumns)
{
	FHVBaseLayout L = SmallGrid();
	EXPECT_EQ(L.FindTile(TEXT('I')).GetValue(), FIntPoint(6, 6));
	L.SetTile(1, 1, TEXT('.'));
	EXPECT_FALSE(L.FindTile(TEXT('E')).IsSet());
	// Placed out of scan order: row 3 comes before row 5, and within it column 2 before column 5.
	// A scan by columns first would find (1, 5) instead.
	L.SetTile(5, 3, TEXT('E'));
	L.SetTile(2, 3, TEXT('E'));
	L.SetTile(1, 5, TEXT('E'));
	EXPECT_EQ(L.FindTile(TEXT('E')).GetValue(), FIntPoint(2, 3));
}

TEST(BaseLayout, WallStepAndOpenRun)
{
	EXPECT_EQ(WallStep(0), FIntPoint(1, 0));
	EXPECT_EQ(WallStep(90), FIntPoint(0, 1));
	EXPECT_EQ(WallStep(180), FIntPoint(-1, 0));
	EXPECT_EQ(WallStep(270), FIntPoint(0, -1));
	EXPECT_EQ(WallStep(45), FIntPoint(0, 0));
	EXPECT_EQ(WallStep(-1), FIntPoint(0, 0));
	EXPECT_EQ(WallStep(360), FIntPoint(0, 0));

	const FHVBaseLayout L = SmallGrid();
	EXPECT_EQ(L.OpenRun(1, 4, 0), 2);   // stops at the inner wall at (4, 4)
	// Rows 2 to 6 of column 1 are open; the start tile itself is not counted.
	EXPECT_EQ(L.OpenRun(1, 1, 90), 5);
	EXPECT_EQ(L.OpenRun(1, 1, 180), 0); // the neighbour is the outer wall
	EXPECT_EQ(L.OpenRun(2, 1, 90), 0);  // crate below
	EXPECT_EQ(L.OpenRun(3, 3, 45), 0);  // no such direction
	EXPECT_EQ(L.OpenRun(-5, -5, 0), 0);

	FHVCameraDef Cam;
	Cam.X = 3;
	Cam.Y = 1;
	Cam.Wall = 270;
	EXPECT_EQ(Cam.WallTile(), FIntPoint(3, 0));
	// Without a valid direction the step is (0, 0), so the camera's own tile comes back.
	Cam.Wall = -1;
	EXPECT_EQ(Cam.WallTile(), FIntPoint(3, 1));
	Cam.Wall = 45;
	EXPECT_EQ(Cam.WallTile(), FIntPoint(3, 1));
}

TEST(BaseLayout, FindersAndPatrolStops)
{
	FHVBaseLayout L = SmallGrid();
	FHVCameraDef Cam;
	Cam.Id = TEXT("cam-1");
	L.Cameras.Add(Cam);
	FHVGuardDef Guard;
	Guard.Id = TEXT("guard-1");
	Guard.Route.Add({3, 3, 10, -1});
	Guard.Route.Add({5, 5, 0, 90});
	L.Guards.Add(Guard);
	FHVLightDef Light;
	Light.Id = TEXT("light-2");
	L.Lights.Add(Light);
	EXPECT_NE(L.FindCamera(TEXT("CAM-1")), nullptr);
	EXPECT_EQ(L.FindCamera(TEXT("cam-2")), nullptr);
	EXPECT_NE(L.FindGuard(TEXT("Guard-1")), nullptr);
	EXPECT_NE(L.FindLight(TEXT("light-2")), nullptr);
	EXPECT_EQ(FindLightById(L.Lights, TEXT("light-1")), nullptr);
	// The finder returns a pointer into the array, not to a copy, so the write shows in the
	// layout.
	L.FindCamera(TEXT("cam-1"))->Range = 9;
	EXPECT_EQ(L.Cameras[0].Range, 9);
	EXPECT_TRUE(L.IsPatrolStop(5, 5));
	// (4, 4) lies on the straight line between the two stops, but only the stops themselves count.
	EXPECT_FALSE(L.IsPatrolStop(4, 4));
}

TEST(BaseLayout, EqualityIsFieldByFieldInOrder)
{
	FHVBaseLayout A = SmallGrid();
	FHVCameraDef C1;
	C1.Id = TEXT("cam-1");
	C1.X = 2;
	FHVCameraDef C2;
	C2.Id = TEXT("cam-2");
	C2.X = 3;
	A.Cameras = {C1, C2};
	FHVBaseLayout B = A;
	EXPECT_EQ(A, B);
	B.Cameras[0].Id = TEXT("CAM-1"); // ids compare without letter case
	EXPECT_EQ(A, B);
	B.Cameras = {C2, C1};
	EXPECT_NE(A, B);
	B = A;
	B.Guards.AddDefaulted();
	EXPECT_NE(A, B);
	// Starting again from A leaves the next edit as the only difference.
	B = A;
	B.Cameras[1].Wall = 90;
	EXPECT_NE(A, B);

	// Moving takes the name and arrays and keeps the numbers.
	FHVBaseLayout Moved = MoveTemp(B);
	EXPECT_TRUE(B.Name.IsEmpty());
	EXPECT_TRUE(B.Tiles.IsEmpty());
	EXPECT_EQ(B.Width, 8);
	EXPECT_EQ(Moved.Cameras.Num(), 2);
}

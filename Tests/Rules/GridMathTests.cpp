#include "HVBaseLayout.h"
#include "HVMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Border walls, a wall at (3, 2) and a crate at (4, 4).
FHVBaseLayout SightLayout()
{
	FHVBaseLayout L;
	L.Width = 8;
	L.Height = 8;
	L.Tiles = {TEXT("########"), TEXT("#E.....#"), TEXT("#..#...#"), TEXT("#......#"), TEXT("#...B..#"),
		TEXT("#......#"), TEXT("#.....I#"), TEXT("########")};
	return L;
}
}

TEST(GridMath, TilesAndCentres)
{
	const struct
	{
		int32 V, Tile;
	} Cases[] = {{0, 0}, {99, 0}, {100, 1}, {-1, -1}, {-100, -1}, {-101, -2}, {-200, -2}, {-201, -3},
		{std::numeric_limits<int32>::min(), -21474837}, {std::numeric_limits<int32>::max(), 21474836}};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(HVMath::TileOf(C.V), C.Tile) << C.V;
	}
	EXPECT_EQ(HVMath::TileCenter(0), 50);
	EXPECT_EQ(HVMath::TileCenter(7), 750);
	EXPECT_EQ(HVMath::TileCenter(-1), -50);
}

TEST(GridMath, RoundingIsFloorOfXPlusHalf)
{
	const struct
	{
		double X;
		int32 Rounded;
	} Cases[] = {{2.5, 3}, {-2.5, -2}, {-0.5, 0}, {-1.5, -1}, {-2.6, -3},
		// The sum rounds up to 1.0 in double, so this gives 1 (unlike std::round).
		{0.49999999999999994, 1}, {1e300, 2147483647},
		{-1e300, std::numeric_limits<int32>::min()}, {std::nan(""), 0}};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(HVMath::RoundToInt(C.X), C.Rounded) << C.X;
	}

	const struct
	{
		double A;
		int32 Normalized;
	} Angles[] = {{0, 0}, {359.4, 359}, {359.5, 0}, {-0.5, 0}, {-0.6, 359}, {-1, 359}, {360, 0}, {720, 0}, {-360.5, 0},
		{-361, 359}, {450, 90},
		// Past the int32 range the angle is reduced exactly, never saturated
		// first (2147483648 = 5965232 x 360 + 128).
		{2147483648.0, 128}, {2147483647.5, 128}, {-2147483649.0, 231}, {-2147483648.6, 231}, {1e15 + 0.5, 281},
		{1e300, 0}, {std::numeric_limits<double>::max(), 128}, {std::numeric_limits<double>::infinity(), 0},
		{-std::numeric_limits<double>::infinity(), 0}, {std::nan(""), 0}};
	for (const auto& C : Angles)
	{
		EXPECT_EQ(HVMath::NormalizeAngle(C.A), C.Normalized) << C.A;
		// Everything that takes a double angle goes through the same reduction.
		EXPECT_EQ(HVMath::Cos(C.A), HVMath::Cos(C.Normalized)) << C.A;
		EXPECT_EQ(HVMath::Sin(C.A), HVMath::Sin(C.Normalized)) << C.A;
		EXPECT_EQ(HVMath::AngleDelta(C.A, C.Normalized), 0) << C.A;
		EXPECT_EQ(HVMath::AngleDelta(C.Normalized + 90, C.A), -90) << C.A;
	}
}

TEST(GridMath, TrigTables)
{
	const struct
	{
		double A;
		int32 Cos, Sin;
	} Anchors[] = {{0, 4096, 0}, {1, 4095, 71}, {2, 4094, 143}, {3, 4090, 214}, {30, 3547, 2048}, {45, 2896, 2896},
		{60, 2048, 3547}, {90, 0, 4096}, {180, -4096, 0}, {270, 0, -4096}, {-90, 0, -4096}, {450, 0, 4096},
		{-1, 4095, -71}, {0.5, 4095, 71}, {0.49, 4096, 0}, {-0.5, 4096, 0}};
	for (const auto& C : Anchors)
	{
		EXPECT_EQ(HVMath::Cos(C.A), C.Cos) << C.A;
		EXPECT_EQ(HVMath::Sin(C.A), C.Sin) << C.A;
	}

	for (int32 K = 0; K < 360; ++K)
	{
		SCOPED_TRACE(K);
		const int32 C = HVMath::Cos(K);
		const int32 S = HVMath::Sin(K);
		// Each entry is the nearest integer to the true value (no value in the
		// table lies near a half, so libm settles it).
		EXPECT_LE(std::fabs(C - 4096.0 * std::cos(K * UE_PI / 180.0)), 0.5);
		EXPECT_LE(std::fabs(S - 4096.0 * std::sin(K * UE_PI / 180.0)), 0.5);
		// The symmetries of the circle hold exactly.
		EXPECT_EQ(C, HVMath::Cos(360 - K));
		EXPECT_EQ(S, -HVMath::Sin(360 - K));
		EXPECT_EQ(C, -HVMath::Cos(180 - K));
		EXPECT_EQ(S, HVMath::Sin(180 - K));
		EXPECT_EQ(C, HVMath::Sin(K + 90));
		EXPECT_EQ(C, HVMath::Cos(K + 360 * 7));
	}
}

TEST(GridMath, Angles)
{
	const struct
	{
		int32 DX, DY, Angle;
	} Of[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, -1, 315}, {-1, 1, 135}, {100, 17, 10},
		{100, 1, 1}, {-100, -1, 181}, {100, -1, 359}, {1000, -8, 0}};
	for (const auto& C : Of)
	{
		EXPECT_EQ(HVMath::AngleOf(C.DX, C.DY), C.Angle) << C.DX << "," << C.DY;
	}

	const struct
	{
		double A, B;
		int32 Delta;
	} Deltas[] = {{350, 10, 20}, {10, 350, -20}, {10, 190, 180}, {190, 10, 180}, {0, 181, -179}, {0, 180, 180},
		{0, 179, 179}, {-90, 90, 180}, {720, 1, 1}, {0.4, 359.6, 0}, {45, 45, 0}};
	for (const auto& C : Deltas)
	{
		EXPECT_EQ(HVMath::AngleDelta(C.A, C.B), C.Delta) << C.A << " to " << C.B;
	}

	const struct
	{
		int32 Current, Target, Step, Result;
	} Turns[] = {{0, 100, 30, 30}, {0, 20, 30, 20}, {350, 10, 30, 10}, {0, 180, 30, 30}, {10, 340, 30, 340},
		{10, 300, 30, 340}, {20, 350, 30, 350}, {0, 90, 90, 90}, {-30, 400, 30, 0}, {370, 370, 0, 10}};
	for (const auto& C : Turns)
	{
		EXPECT_EQ(HVMath::TurnToward(C.Current, C.Target, C.Step), C.Result)
			<< C.Current << " to " << C.Target << " by " << C.Step;
	}
}

TEST(GridMath, DistancesAndProjection)
{
	// Products that overflow 32 bits.
	EXPECT_EQ(HVMath::DistSq(0, 0, 100000, 100000), 20000000000LL);
	EXPECT_EQ(HVMath::DistSq(-40000, 5, 40000, 5), 6400000000LL);
	EXPECT_EQ(HVMath::DistSq(3, 4, 0, 0), 25);

	EXPECT_EQ(HVMath::Project(0, 3, 4), 3 * 4096);
	EXPECT_EQ(HVMath::Project(90, 3, 4), 4 * 4096);
	EXPECT_EQ(HVMath::Project(180, 3, 4), -3 * 4096);
	EXPECT_EQ(HVMath::Project(45, 100, 100), 100 * 2896 * 2);
	EXPECT_EQ(HVMath::Project(0, 2000000, 0), 8192000000LL);
}

TEST(GridMath, Steps)
{
	const struct
	{
		int32 X0, Y0, X1, Y1, Speed;
		FIntPoint Straight, Grid;
	} Cases[] = {
		{0, 0, 3, 4, 40, {3, 4}, {3, 4}},
		{0, 0, 300, 400, 40, {24, 32}, {28, 28}},
		{0, 0, 100, 5, 20, {20, 1}, {14, 5}},
		{0, 0, 0, -7, 20, {0, -7}, {0, -7}},
		{0, 0, 3, 100, 20, {1, 20}, {3, 14}},
		{0, 0, 0, 100, 20, {0, 20}, {0, 20}},
		{50, 50, -50, 50, 12, {38, 50}, {38, 50}},
		{0, 0, 100, 100, 12, {8, 8}, {8, 8}},
		{0, 0, -100, -100, 21, {-15, -15}, {-14, -14}},
		{0, 0, 100, -100, 10, {7, -7}, {7, -7}},
		// The end point is reached exactly when it is within reach.
		{0, 0, 24, 32, 40, {24, 32}, {24, 28}},
		{0, 0, 25, 32, 40, {25, 32}, {25, 28}},
		{5, 5, 5, 5, 20, {5, 5}, {5, 5}},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "(" << C.X0 << "," << C.Y0 << ") to (" << C.X1 << "," << C.Y1 << ") at "
										<< C.Speed);
		EXPECT_EQ(HVMath::StepToward(C.X0, C.Y0, C.X1, C.Y1, C.Speed), C.Straight);
		EXPECT_EQ(HVMath::GridStepToward(C.X0, C.Y0, C.X1, C.Y1, C.Speed), C.Grid);
	}

	// On the tile paths nothing moves when the point is already there,
	// whatever the speed.
	for (const int32 Speed : {20, 0, -5, std::numeric_limits<int32>::min()})
	{
		EXPECT_EQ(HVMath::GridStepToward(5, 5, 5, 5, Speed), FIntPoint(5, 5)) << Speed;
		EXPECT_EQ(HVMath::GridStepToward(0, -7, 0, -7, Speed), FIntPoint(0, -7)) << Speed;
	}
}

TEST(GridMath, LineOfSight)
{
	const FHVBaseLayout L = SightLayout();
	const struct
	{
		const char* What;
		int32 X0, Y0, X1, Y1;
		bool bSight;
	} Cases[] = {
		{"along an open row", 150, 150, 650, 150, true},
		{"through the wall at (3, 2)", 150, 250, 550, 250, false},
		{"the same, backwards", 550, 250, 150, 250, false},
		{"into the face of the wall: its tile is the end tile", 250, 250, 320, 250, true},
		{"just past the wall", 250, 250, 410, 250, false},
		{"out of a wall tile", 350, 250, 350, 650, true},
		{"19 units between two wall tiles", 50, 90, 50, 109, true},
		{"diagonal past the crate's corner", 350, 350, 550, 550, false},
		{"diagonal clear of the crate", 150, 350, 350, 550, true},
		// Samples divide truncating toward zero: (502, 463) to (497, 500) takes
		// its one sample at (500, 481), still in the start tile; rounding down
		// would put it at (499, 481), on the crate.
		{"truncation keeps the sample in the start tile", 502, 463, 497, 500, true},
		// (300, 191) to (298, 242): the first sample is (300, 208) on the wall,
		// where rounding down would give (299, 208), the end tile.
		{"truncation puts the sample on the wall", 300, 191, 298, 242, false},
		{"same point", 150, 150, 150, 150, true},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(HVMath::HasLineOfSight(L, C.X0, C.Y0, C.X1, C.Y1), C.bSight) << C.What;
	}
}

TEST(GridMath, ViewCone)
{
	const struct
	{
		const char* What;
		int32 DX, DY, Facing, Half, Range;
		bool bInside;
	} Cases[] = {
		{"9.6 degrees off a 10-degree cone", 100, 17, 0, 10, 3, true},
		{"10.2 degrees off", 100, 18, 0, 10, 3, false},
		{"below the axis", 100, -17, 0, 10, 3, true},
		{"exactly at the range", 300, 0, 0, 10, 3, true},
		{"one unit past the range", 301, 0, 0, 10, 3, false},
		{"range on the diagonal", 212, 212, 45, 10, 3, true},
		{"past the range on the diagonal", 213, 213, 45, 10, 3, false},
		{"the viewer's own point", 0, 0, 0, 10, 1, true},
		{"exactly beside", 0, 100, 0, 90, 3, false},
		{"behind", -100, 0, 0, 80, 3, false},
		{"facing south", -17, 100, 90, 10, 3, true},
		{"facing south, too far round", -18, 100, 90, 10, 3, false},
		{"facing west across 0", -100, 17, 180, 10, 3, true},
		{"facing 350", 100, -17, 350, 10, 3, true},
		{"facing 350, other side", 100, 17, 350, 10, 3, false},
		{"wide cone", 100, 560, 0, 80, 6, true},
		{"wide cone, just outside", 100, 580, 0, 80, 6, false},
		// Ranges and offsets whose squares pass 64 bits (a base still being
		// built may hold any range) compare exactly, without overflow.
		{"the largest range", 100, 17, 0, 10, std::numeric_limits<int32>::max(), true},
		{"the most negative range", 100, 18, 0, 10, std::numeric_limits<int32>::min(), false},
		{"the farthest target, far off the axis", std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(),
			0, 44, std::numeric_limits<int32>::max(), false},
		{"the farthest target, within the cone", std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(),
			0, 45, std::numeric_limits<int32>::max(), true},
		{"both offsets at the int32 minimum", std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min(),
			225, 10, std::numeric_limits<int32>::max(), true},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(HVMath::InViewCone(C.DX, C.DY, C.Facing, C.Half, C.Range), C.bInside) << C.What;
	}
}

TEST(GridMath, RayCast)
{
	FHVBaseLayout L;
	L.Width = 8;
	L.Height = 8;
	L.Tiles = {TEXT("########"), TEXT("#..#...#"), TEXT("#......#"), TEXT("##.#...#"), TEXT("#..B...#"),
		TEXT("#......#"), TEXT("#......#"), TEXT("########")};
	const double Diagonal = std::sqrt(2.0);
	const struct
	{
		const char* What;
		double X, Y, Angle, MaxDist, Dist;
	} Cases[] = {
		{"east into the neighbour wall", 250, 150, 0, 1000, 50},
		{"west into the outer wall", 150, 150, 180, 1000, 50},
		{"north into the outer wall", 250, 150, 270, 1000, 50},
		{"south down the open column", 250, 150, 90, 1000, 550},
		{"east along a row to the crate", 150, 450, 0, 1000, 150},
		{"limited by the maximum", 250, 150, 90, 300, 300},
		{"maximum equal to the hit", 250, 150, 90, 550, 550},
		{"start tile is never tested", 350, 450, 0, 1000, 350},
		{"negative angle is north", 250, 150, -90, 1000, 50},
		{"angle past a turn", 250, 150, 360, 1000, 50},
		// From (250, 250) at 45 degrees the ray runs through the corner at
		// (300, 300) into (3, 3), a wall.
		{"diagonal into a wall behind a corner", 250, 250, 45, 1000, 50 * Diagonal},
		// From (450, 150) at 45 degrees it passes corner after corner down to
		// the outer wall at x = 700.
		{"diagonal through open corners", 450, 150, 45, 1000, 250 * Diagonal},
		// Starting exactly on a tile corner heading up-left, both crossings
		// are at distance 0 and the row is stepped first. From (300, 400) that
		// enters (3, 3), a wall, at once (the column first would enter (2, 4),
		// open).
		{"corner tie, the row tile is a wall", 300, 400, 225, 1000, 0},
		// From (200, 300) the row step enters (2, 2), open, so the wall at
		// (1, 3) is passed; the ray goes on to the outer wall at x = 100.
		{"corner tie, the column tile is a wall", 200, 300, 225, 1000, 100 * Diagonal},
	};
	for (const auto& C : Cases)
	{
		EXPECT_NEAR(HVMath::RayCast(L, C.X, C.Y, C.Angle, C.MaxDist), C.Dist, 1e-9) << C.What;
	}
}

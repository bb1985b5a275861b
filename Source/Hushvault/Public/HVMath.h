// Grid geometry of the raid rules. Raids must replay identically on every
// machine, so everything here is integer arithmetic on the tile grid with
// whole-degree angles and table trigonometry; the few steps that go through
// doubles round with floor(x + 0.5) at fixed points.
//
// Units: 100 per tile; a tile's centre is its index * 100 + 50. Angles:
// degrees, 0 toward +X (east), 90 toward +Y (south, down the rows).
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FHVBaseLayout;

namespace HVMath
{
// Simulation units per tile.
inline constexpr int32 TileSize = 100;
// 1.0 in the trigonometry tables.
inline constexpr int32 TrigOne = 4096;

// The centre of tile T on one axis.
constexpr int32 TileCenter(int32 T)
{
	return T * TileSize + TileSize / 2;
}

// The tile holding coordinate V, rounding toward minus infinity (-1 is in tile -1).
constexpr int32 TileOf(int32 V)
{
	return V >= 0 ? V / TileSize : -((-(V + 1)) / TileSize) - 1;
}

// floor(X + 0.5), saturated to the int32 range (NaN gives 0).
int32 RoundToInt(double X);

// A rounded to whole degrees and brought into 0..359.
int32 NormalizeAngle(double A);

// Table cosine and sine of A (rounded to whole degrees), 4096 = 1.0.
int32 Cos(double A);
int32 Sin(double A);

// Direction of (DX, DY) in whole degrees 0..359; 0 for the zero vector.
int32 AngleOf(int32 DX, int32 DY);

// B - A for the rounded, normalised angles, in -179..180 (180 for opposite
// directions).
int32 AngleDelta(double A, double B);

// Turns Current toward Target by at most Step degrees; opposite directions
// turn by +Step. The result is normalised.
int32 TurnToward(int32 Current, int32 Target, int32 Step);

// Squared distance between two points, in 64 bits.
int64 DistSq(int32 X0, int32 Y0, int32 X1, int32 Y1);

// The component of (DX, DY) along direction Angle, times 4096.
int64 Project(int32 Angle, int32 DX, int32 DY);

// A straight step of Speed units from (X0, Y0) toward (X1, Y1); the target
// itself once it is within reach (the drone's flight).
FIntPoint StepToward(int32 X0, int32 Y0, int32 X1, int32 Y1, int32 Speed);

// An eight-direction step of Speed units toward (X1, Y1), each axis clamped
// so it never overshoots; a diagonal step moves floor(Speed * 0.7071) on each
// axis (walking along tile paths).
FIntPoint GridStepToward(int32 X0, int32 Y0, int32 X1, int32 Y1, int32 Speed);

// Whether the segment between two points is clear of blocked tiles, sampled
// every 20 units; the tiles of both end points are never tested, so a viewer
// sees out of its own tile and into the face of a wall.
bool HasLineOfSight(const FHVBaseLayout& Layout, int32 X0, int32 Y0, int32 X1, int32 Y1);

// Whether the offset (DX, DY) from a viewer lies within RangeTiles tiles and
// at most Half degrees from Facing (by the table values). The viewer's own
// point is inside; a target exactly beside or behind is outside.
bool InViewCone(int32 DX, int32 DY, int32 Facing, int32 Half, int32 RangeTiles);

// Distance along the ray from (X, Y) at Angle degrees to the first blocked
// tile it enters, or MaxDist when none lies within MaxDist. The start tile is
// never tested; at a tile corner the row is stepped first.
double RayCast(const FHVBaseLayout& Layout, double X, double Y, double Angle, double MaxDist);
}

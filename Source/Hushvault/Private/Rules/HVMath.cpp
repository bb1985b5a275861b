#include "HVMath.h"

#include "HVBaseLayout.h"

#include <cfloat>
#include <cmath>

namespace
{
// 4096 * cos(k) and 4096 * sin(k) for whole degrees k, each rounded to the
// nearest integer (halves up). These numbers are part of the raid rules: every
// machine must use exactly these, so they are data, never computed at run time.
constexpr int32 TrigTable[720] = {
	// cos(k) for k = 0..359
	4096, 4095, 4094, 4090, 4086, 4080, 4074, 4065, 4056, 4046, 4034, 4021,
	4006, 3991, 3974, 3956, 3937, 3917, 3896, 3873, 3849, 3824, 3798, 3770,
	3742, 3712, 3681, 3650, 3617, 3582, 3547, 3511, 3474, 3435, 3396, 3355,
	3314, 3271, 3228, 3183, 3138, 3091, 3044, 2996, 2946, 2896, 2845, 2793,
	2741, 2687, 2633, 2578, 2522, 2465, 2408, 2349, 2290, 2231, 2171, 2110,
	2048, 1986, 1923, 1860, 1796, 1731, 1666, 1600, 1534, 1468, 1401, 1334,
	1266, 1198, 1129, 1060, 991, 921, 852, 782, 711, 641, 570, 499,
	428, 357, 286, 214, 143, 71, 0, -71, -143, -214, -286, -357,
	-428, -499, -570, -641, -711, -782, -852, -921, -991, -1060, -1129, -1198,
	-1266, -1334, -1401, -1468, -1534, -1600, -1666, -1731, -1796, -1860, -1923, -1986,
	-2048, -2110, -2171, -2231, -2290, -2349, -2408, -2465, -2522, -2578, -2633, -2687,
	-2741, -2793, -2845, -2896, -2946, -2996, -3044, -3091, -3138, -3183, -3228, -3271,
	-3314, -3355, -3396, -3435, -3474, -3511, -3547, -3582, -3617, -3650, -3681, -3712,
	-3742, -3770, -3798, -3824, -3849, -3873, -3896, -3917, -3937, -3956, -3974, -3991,
	-4006, -4021, -4034, -4046, -4056, -4065, -4074, -4080, -4086, -4090, -4094, -4095,
	-4096, -4095, -4094, -4090, -4086, -4080, -4074, -4065, -4056, -4046, -4034, -4021,
	-4006, -3991, -3974, -3956, -3937, -3917, -3896, -3873, -3849, -3824, -3798, -3770,
	-3742, -3712, -3681, -3650, -3617, -3582, -3547, -3511, -3474, -3435, -3396, -3355,
	-3314, -3271, -3228, -3183, -3138, -3091, -3044, -2996, -2946, -2896, -2845, -2793,
	-2741, -2687, -2633, -2578, -2522, -2465, -2408, -2349, -2290, -2231, -2171, -2110,
	-2048, -1986, -1923, -1860, -1796, -1731, -1666, -1600, -1534, -1468, -1401, -1334,
	-1266, -1198, -1129, -1060, -991, -921, -852, -782, -711, -641, -570, -499,
	-428, -357, -286, -214, -143, -71, 0, 71, 143, 214, 286, 357,
	428, 499, 570, 641, 711, 782, 852, 921, 991, 1060, 1129, 1198,
	1266, 1334, 1401, 1468, 1534, 1600, 1666, 1731, 1796, 1860, 1923, 1986,
	2048, 2110, 2171, 2231, 2290, 2349, 2408, 2465, 2522, 2578, 2633, 2687,
	2741, 2793, 2845, 2896, 2946, 2996, 3044, 3091, 3138, 3183, 3228, 3271,
	3314, 3355, 3396, 3435, 3474, 3511, 3547, 3582, 3617, 3650, 3681, 3712,
	3742, 3770, 3798, 3824, 3849, 3873, 3896, 3917, 3937, 3956, 3974, 3991,
	4006, 4021, 4034, 4046, 4056, 4065, 4074, 4080, 4086, 4090, 4094, 4095,
	// sin(k) for k = 0..359
	0, 71, 143, 214, 286, 357, 428, 499, 570, 641, 711, 782,
	852, 921, 991, 1060, 1129, 1198, 1266, 1334, 1401, 1468, 1534, 1600,
	1666, 1731, 1796, 1860, 1923, 1986, 2048, 2110, 2171, 2231, 2290, 2349,
	2408, 2465, 2522, 2578, 2633, 2687, 2741, 2793, 2845, 2896, 2946, 2996,
	3044, 3091, 3138, 3183, 3228, 3271, 3314, 3355, 3396, 3435, 3474, 3511,
	3547, 3582, 3617, 3650, 3681, 3712, 3742, 3770, 3798, 3824, 3849, 3873,
	3896, 3917, 3937, 3956, 3974, 3991, 4006, 4021, 4034, 4046, 4056, 4065,
	4074, 4080, 4086, 4090, 4094, 4095, 4096, 4095, 4094, 4090, 4086, 4080,
	4074, 4065, 4056, 4046, 4034, 4021, 4006, 3991, 3974, 3956, 3937, 3917,
	3896, 3873, 3849, 3824, 3798, 3770, 3742, 3712, 3681, 3650, 3617, 3582,
	3547, 3511, 3474, 3435, 3396, 3355, 3314, 3271, 3228, 3183, 3138, 3091,
	3044, 2996, 2946, 2896, 2845, 2793, 2741, 2687, 2633, 2578, 2522, 2465,
	2408, 2349, 2290, 2231, 2171, 2110, 2048, 1986, 1923, 1860, 1796, 1731,
	1666, 1600, 1534, 1468, 1401, 1334, 1266, 1198, 1129, 1060, 991, 921,
	852, 782, 711, 641, 570, 499, 428, 357, 286, 214, 143, 71,
	0, -71, -143, -214, -286, -357, -428, -499, -570, -641, -711, -782,
	-852, -921, -991, -1060, -1129, -1198, -1266, -1334, -1401, -1468, -1534, -1600,
	-1666, -1731, -1796, -1860, -1923, -1986, -2048, -2110, -2171, -2231, -2290, -2349,
	-2408, -2465, -2522, -2578, -2633, -2687, -2741, -2793, -2845, -2896, -2946, -2996,
	-3044, -3091, -3138, -3183, -3228, -3271, -3314, -3355, -3396, -3435, -3474, -3511,
	-3547, -3582, -3617, -3650, -3681, -3712, -3742, -3770, -3798, -3824, -3849, -3873,
	-3896, -3917, -3937, -3956, -3974, -3991, -4006, -4021, -4034, -4046, -4056, -4065,
	-4074, -4080, -4086, -4090, -4094, -4095, -4096, -4095, -4094, -4090, -4086, -4080,
	-4074, -4065, -4056, -4046, -4034, -4021, -4006, -3991, -3974, -3956, -3937, -3917,
	-3896, -3873, -3849, -3824, -3798, -3770, -3742, -3712, -3681, -3650, -3617, -3582,
	-3547, -3511, -3474, -3435, -3396, -3355, -3314, -3271, -3228, -3183, -3138, -3091,
	-3044, -2996, -2946, -2896, -2845, -2793, -2741, -2687, -2633, -2578, -2522, -2465,
	-2408, -2349, -2290, -2231, -2171, -2110, -2048, -1986, -1923, -1860, -1796, -1731,
	-1666, -1600, -1534, -1468, -1401, -1334, -1266, -1198, -1129, -1060, -991, -921,
	-852, -782, -711, -641, -570, -499, -428, -357, -286, -214, -143, -71,
};

// Moves V toward Target by at most Step (Step >= 0), never past it; a value
// already at its target stays, whatever the step.
int32 MoveToward(int32 V, int32 Target, int32 Step)
{
	const int64 Gap = int64(Target) - V;
	if (Gap == 0)
	{
		return V;
	}
	const int64 Move = FMath::Min<int64>(Step, FMath::Abs(Gap));
	return static_cast<int32>(Gap < 0 ? V - Move : V + Move);
}
}

namespace HVMath
{
int32 RoundToInt(double X)
{
	return FMath::RoundToInt(X);
}

int32 NormalizeAngle(double A)
{
	if (!std::isfinite(A))
	{
		return 0;
	}
	// Rounded as RoundToInt rounds, but reduced without first saturating to
	// int32: past the int32 range fmod (exact for doubles) reduces it, so a
	// yaw there still lands on its true angle.
	const double F = std::floor(A + 0.5);
	if (F > -2147483649.0 && F < 2147483648.0)
	{
		const int32 R = static_cast<int32>(F) % 360;
		return R < 0 ? R + 360 : R;
	}
	const double R = std::fmod(F, 360.0);
	return static_cast<int32>(R < 0 ? R + 360.0 : R);
}

int32 Cos(double A)
{
	return TrigTable[NormalizeAngle(A)];
}

int32 Sin(double A)
{
	return TrigTable[360 + NormalizeAngle(A)];
}

int32 AngleOf(int32 DX, int32 DY)
{
	if (DX == 0 && DY == 0)
	{
		return 0;
	}
	return NormalizeAngle(FMath::Atan2(double(DY), double(DX)) * (180.0 / UE_PI));
}

int32 AngleDelta(double A, double B)
{
	const int32 D = NormalizeAngle(B) - NormalizeAngle(A);
	if (D > 180)
	{
		return D - 360;
	}
	return D <= -180 ? D + 360 : D;
}

int32 TurnToward(int32 Current, int32 Target, int32 Step)
{
	const int32 From = NormalizeAngle(Current);
	const int32 To = NormalizeAngle(Target);
	const int32 Delta = AngleDelta(From, To);
	if (Step >= FMath::Abs(Delta))
	{
		return To;
	}
	return NormalizeAngle(Delta > 0 ? double(From) + Step : double(From) - Step);
}

int64 DistSq(int32 X0, int32 Y0, int32 X1, int32 Y1)
{
	const int64 DX = int64(X1) - X0;
	const int64 DY = int64(Y1) - Y0;
	return DX * DX + DY * DY;
}

int64 Project(int32 Angle, int32 DX, int32 DY)
{
	return int64(DX) * Cos(Angle) + int64(DY) * Sin(Angle);
}

FIntPoint StepToward(int32 X0, int32 Y0, int32 X1, int32 Y1, int32 Speed)
{
	const double DX = double(X1) - X0;
	const double DY = double(Y1) - Y0;
	const double D = FMath::Sqrt(DX * DX + DY * DY);
	if (D <= Speed)
	{
		return FIntPoint(X1, Y1);
	}
	const double Inv = 1.0 / D;
	return FIntPoint(X0 + RoundToInt(Speed * DX * Inv), Y0 + RoundToInt(Speed * DY * Inv));
}

FIntPoint GridStepToward(int32 X0, int32 Y0, int32 X1, int32 Y1, int32 Speed)
{
	if (X0 == X1)
	{
		return FIntPoint(X0, MoveToward(Y0, Y1, Speed));
	}
	if (Y0 == Y1)
	{
		return FIntPoint(MoveToward(X0, X1, Speed), Y0);
	}
	// The same share of the speed on both axes, rounded down.
	const int32 S = FMath::FloorToInt(Speed * 1.4142 / 2);
	return FIntPoint(MoveToward(X0, X1, S), MoveToward(Y0, Y1, S));
}

bool HasLineOfSight(const FHVBaseLayout& Layout, int32 X0, int32 Y0, int32 X1, int32 Y1)
{
	const int64 DX = int64(X1) - X0;
	const int64 DY = int64(Y1) - Y0;
	// One sample every 20 units, rounded up.
	const int64 N = (FMath::Max(FMath::Abs(DX), FMath::Abs(DY)) + 19) / 20;
	const FIntPoint TileA(TileOf(X0), TileOf(Y0));
	const FIntPoint TileB(TileOf(X1), TileOf(Y1));
	for (int64 I = 1; I < N; ++I)
	{
		// Integer division truncating toward zero: replays depend on exactly
		// these sample points.
		const FIntPoint Tile(TileOf(static_cast<int32>(X0 + DX * I / N)), TileOf(static_cast<int32>(Y0 + DY * I / N)));
		if (Tile == TileA || Tile == TileB)
		{
			continue;
		}
		if (Layout.IsBlocked(Tile.X, Tile.Y))
		{
			return false;
		}
	}
	return true;
}

bool InViewCone(int32 DX, int32 DY, int32 Facing, int32 Half, int32 RangeTiles)
{
	// The squares are taken in 128 bits: for a far target or a huge range
	// they pass 64 bits, and they give the 64-bit results wherever those fit.
	__extension__ typedef __int128 int128;
	const int128 F = int128(DX) * DX + int128(DY) * DY;
	const int128 Reach = int128(RangeTiles) * TileSize;
	if (Reach * Reach < F)
	{
		return false;
	}
	if (F == 0)
	{
		return true;
	}
	const int64 G = Project(Facing, DX, DY);
	if (G <= 0)
	{
		return false;
	}
	const int64 H = Cos(Half);
	// cos^2 of the angle to the target, G^2 / (4096^2 * F), against cos^2(Half).
	return int128(G) * G >= int128(H) * H * F;
}

double RayCast(const FHVBaseLayout& Layout, double X, double Y, double Angle, double MaxDist)
{
	// Libm cosine and sine here, not the tables: the ray is for drawing and
	// must follow the exact angle.
	const double Rad = Angle * (UE_PI / 180.0);
	const double C = FMath::Cos(Rad);
	const double S = FMath::Sin(Rad);
	int32 Col = FMath::FloorToInt(X / TileSize);
	int32 Row = FMath::FloorToInt(Y / TileSize);

	// Distance along the ray to the next column and row boundary, and between
	// successive ones.
	double StepX = DBL_MAX, NextX = DBL_MAX;
	if (FMath::Abs(C) >= 1e-12)
	{
		StepX = TileSize / FMath::Abs(C);
		NextX = (C > 0 ? Col * double(TileSize) + TileSize - X : X - Col * double(TileSize)) / FMath::Abs(C);
	}
	double StepY = DBL_MAX, NextY = DBL_MAX;
	if (FMath::Abs(S) >= 1e-12)
	{
		StepY = TileSize / FMath::Abs(S);
		NextY = (S > 0 ? Row * double(TileSize) + TileSize - Y : Y - Row * double(TileSize)) / FMath::Abs(S);
	}

	// Everything outside the grid is blocked, so the walk always ends.
	for (;;)
	{
		const bool bRowStep = NextY <= NextX;
		const double T = bRowStep ? NextY : NextX;
		if (MaxDist <= T)
		{
			return MaxDist;
		}
		if (bRowStep)
		{
			Row += S > 0 ? 1 : -1;
			NextY += StepY;
		}
		else
		{
			Col += C > 0 ? 1 : -1;
			NextX += StepX;
		}
		if (Layout.IsBlocked(Col, Row))
		{
			return T;
		}
	}
}
}

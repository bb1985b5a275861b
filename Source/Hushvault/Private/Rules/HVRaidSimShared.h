// Small point-wise helpers shared by the raid simulation's source files.
#pragma once

#include "HVMath.h"
#include "HVRaidSim.h"

namespace HVRaid
{
inline FIntPoint CenterOf(FIntPoint Tile)
{
	return FIntPoint(HVMath::TileCenter(Tile.X), HVMath::TileCenter(Tile.Y));
}

inline FIntPoint TileOf(FIntPoint Point)
{
	return FIntPoint(HVMath::TileOf(Point.X), HVMath::TileOf(Point.Y));
}

inline int64 DistSq(FIntPoint A, FIntPoint B)
{
	return HVMath::DistSq(A.X, A.Y, B.X, B.Y);
}

inline bool HasSight(const FHVBaseLayout& Layout, FIntPoint From, FIntPoint To)
{
	return HVMath::HasLineOfSight(Layout, From.X, From.Y, To.X, To.Y);
}

inline bool InCone(FIntPoint Viewer, int32 Facing, int32 Half, int32 RangeTiles, FIntPoint Target)
{
	return HVMath::InViewCone(Target.X - Viewer.X, Target.Y - Viewer.Y, Facing, Half, RangeTiles);
}

// A light's blink at a point of its cycle. The cycle sum and the clock are
// taken in 64 bits, so no layout value can overflow them; a cycle that is not
// positive can only come with a negative on time, which never lights.
inline bool IsLightOnAt(const FHVLightDef& Light, int64 Time)
{
	if (Light.OffTicks <= 0)
	{
		return true;
	}
	const int64 Cycle = int64(Light.OnTicks) + int64(Light.OffTicks);
	if (Cycle <= 0)
	{
		return false;
	}
	return ((Time % Cycle) + Cycle) % Cycle < Light.OnTicks;
}

// Index of the element nearest to From (squared distance, the first on a tie)
// among those within MaxDistSq that Accept takes; -1 when none. Accept runs
// only for candidates that would be nearer than the best so far, so a costly
// test (line of sight) is spent on few of them.
template <typename ElementType, typename AcceptType>
int32 NearestIndex(const TArray<ElementType>& Elements, FIntPoint From, int64 MaxDistSq, AcceptType&& Accept,
	int64* OutDistSq = nullptr)
{
	int32 Best = -1;
	int64 BestDistSq = 0;
	for (int32 i = 0; i < Elements.Num(); ++i)
	{
		const int64 D = DistSq(From, Elements[i].Pos);
		if (D > MaxDistSq || (Best >= 0 && D >= BestDistSq) || !Accept(Elements[i]))
		{
			continue;
		}
		Best = i;
		BestDistSq = D;
	}
	if (OutDistSq)
	{
		*OutDistSq = BestDistSq;
	}
	return Best;
}
}

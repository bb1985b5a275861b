#include "HVPath.h"

#include "HVBaseLayout.h"

namespace
{
struct FStep
{
	int32 DX, DY, Cost;
};

// Neighbours in the order they are tried; the order decides between paths of
// equal cost.
constexpr FStep Steps[8] = {
	{1, 0, 10}, {-1, 0, 10}, {0, 1, 10}, {0, -1, 10},
	{1, 1, 14}, {1, -1, 14}, {-1, 1, 14}, {-1, -1, 14},
};

// Far more tiles than any base holds (validation allows 24 x 24). The search
// keeps two arrays the size of the whole grid, so an unvalidated layout
// claiming a bigger grid has no paths rather than an allocation that cannot
// be made.
constexpr int64 MaxSearchTiles = int64(1) << 20;

// Octile distance: the cost of the cheapest path on an empty grid.
int32 Heuristic(int32 X, int32 Y, FIntPoint Goal)
{
	const int32 DX = FMath::Abs(X - Goal.X);
	const int32 DY = FMath::Abs(Y - Goal.Y);
	return 10 * FMath::Max(DX, DY) + 4 * FMath::Min(DX, DY);
}
}

void FHVPathOpenSet::Push(int32 Priority, int32 Tile)
{
	Heap.HeapPush(FEntry{Priority, NextSequence++, Tile});
}

FHVPathOpenSet::FEntry FHVPathOpenSet::Pop()
{
	FEntry Top;
	Heap.HeapPop(Top);
	return Top;
}

TOptional<TArray<FIntPoint>> FindPath(const FHVBaseLayout& Layout, FIntPoint Start, FIntPoint Goal)
{
	if (Layout.IsBlocked(Goal.X, Goal.Y))
	{
		return {};
	}
	if (Start == Goal)
	{
		return TArray<FIntPoint>();
	}
	const int32 W = Layout.Width;
	const int32 H = Layout.Height;
	if (Start.X < 0 || Start.Y < 0 || Start.X >= W || Start.Y >= H || int64(W) * H > MaxSearchTiles)
	{
		return {};
	}

	// Best known cost and parent per tile, -1 when none yet.
	TArray<int32> Cost;
	TArray<int32> Parent;
	Cost.Init(-1, W * H);
	Parent.Init(-1, W * H);
	const int32 StartIndex = Start.X + Start.Y * W;
	const int32 GoalIndex = Goal.X + Goal.Y * W;

	FHVPathOpenSet Open;
	Cost[StartIndex] = 0;
	Open.Push(0, StartIndex);
	while (!Open.IsEmpty())
	{
		// No closed set: a tile popped again after a cheaper visit expands
		// with its current cost.
		const int32 Current = Open.Pop().Tile;
		if (Current == GoalIndex)
		{
			break;
		}
		const int32 X = Current % W;
		const int32 Y = Current / W;
		for (const FStep& S : Steps)
		{
			const int32 NX = X + S.DX;
			const int32 NY = Y + S.DY;
			if (NX < 0 || NY < 0 || NX >= W || NY >= H || Layout.IsBlocked(NX, NY))
			{
				continue;
			}
			// A diagonal needs both tiles it squeezes between to be open.
			if (S.DX != 0 && S.DY != 0 && (Layout.IsBlocked(NX, Y) || Layout.IsBlocked(X, NY)))
			{
				continue;
			}
			const int32 Next = NX + NY * W;
			const int32 NewCost = Cost[Current] + S.Cost;
			if (Cost[Next] >= 0 && NewCost >= Cost[Next])
			{
				continue;
			}
			Cost[Next] = NewCost;
			Parent[Next] = Current;
			Open.Push(NewCost + Heuristic(NX, NY, Goal), Next);
		}
	}

	if (Cost[GoalIndex] < 0)
	{
		return {};
	}
	// Follow the parents back from the goal, filling the path from its end.
	int32 Length = 0;
	for (int32 At = GoalIndex; At != StartIndex; At = Parent[At])
	{
		++Length;
	}
	TArray<FIntPoint> Path;
	Path.SetNum(Length);
	for (int32 At = GoalIndex; At != StartIndex; At = Parent[At])
	{
		Path[--Length] = FIntPoint(At % W, At / W);
	}
	return Path;
}

// Shortest eight-direction paths on a layout's tile grid. The raid simulation
// walks these paths, so the search's tie-breaks are part of the rules: every
// run must return the very same tiles.
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FHVBaseLayout;

// The search's open set: a min-heap by priority, then by push order, so that
// among equal priorities the entry pushed first comes out first.
struct FHVPathOpenSet
{
	struct FEntry
	{
		int32 Priority = 0;
		// Push counter, from 0 for each search.
		int32 Sequence = 0;
		int32 Tile = 0;

		bool operator<(const FEntry& O) const
		{
			return Priority != O.Priority ? Priority < O.Priority : Sequence < O.Sequence;
		}
	};

	void Push(int32 Priority, int32 Tile);
	FEntry Pop();
	bool IsEmpty() const { return Heap.IsEmpty(); }

private:
	TArray<FEntry> Heap;
	int32 NextSequence = 0;
};

// The tiles to walk from Start to Goal, in walking order, without Start and
// ending with Goal. Unset when there is no path (a blocked or outside goal, a
// start outside the grid, or no way through); set and empty when Start is
// Goal. Straight steps cost 10, diagonal ones 14, and a diagonal never cuts
// the corner of a blocked tile. A blocked start tile is allowed.
TOptional<TArray<FIntPoint>> FindPath(const FHVBaseLayout& Layout, FIntPoint Start, FIntPoint Goal);

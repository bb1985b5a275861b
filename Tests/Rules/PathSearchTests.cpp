/*
 * Tests FindPath and its open set against hand-written paths and against slower reference
 * searches. The fixed cases pin the exact route, including which of several equally cheap ones
 * wins. The random test compares each path with ReferencePath for the same choice of route, then
 * uses ReferenceCosts and WalkCost to confirm that it is legal and cheapest. A straight step costs
 * 10 and a diagonal 14 throughout, so a change to the costs, the move order or the tie-breaking in
 * the search must be mirrored in these helpers.
 */
#include "HVBaseLayout.h"
#include "HVPath.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

namespace
{
FHVBaseLayout MakeLayout(std::initializer_list<const TCHAR*> Rows)
{
	FHVBaseLayout L;
	for (const TCHAR* Row : Rows)
	{
		L.Tiles.Add(Row);
	}
	L.Height = L.Tiles.Num();
	// The first row sets the width, so at least one row is needed. Only size and tiles are filled
	// in, which is enough for path searches.
	L.Width = L.Tiles[0].Len();
	return L;
}

FHVBaseLayout OpenRoom()
{
	return MakeLayout({TEXT("########"), TEXT("#......#"), TEXT("#......#"), TEXT("#......#"), TEXT("#......#"),
		TEXT("#......#"), TEXT("#......#"), TEXT("########")});
}

std::string Describe(const TOptional<TArray<FIntPoint>>& Path)
{
	if (!Path.IsSet())
	{
		// Keeps "no path" apart from a path with no steps, which gives an empty string, as when
		// start equals goal.
		return "none";
	}
	std::string Text;
	for (const FIntPoint& P : Path.GetValue())
	{
		Text += "(" + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
	}
	return Text;
}

// The cost of walking Path from Start; -1 when a step is not a legal move
// (not a neighbour, onto a blocked tile, or cutting a blocked corner).
int32 WalkCost(const FHVBaseLayout& L, FIntPoint Start, const TArray<FIntPoint>& Path)
{
	int32 Cost = 0;
	FIntPoint At = Start;
	for (const FIntPoint& Next : Path)
	{
		const int32 DX = Next.X - At.X;
		const int32 DY = Next.Y - At.Y;
		// Start itself is never tested for being blocked, because a search may begin on a wall
		// tile.
		if (FMath::Abs(DX) > 1 || FMath::Abs(DY) > 1 || (DX == 0 && DY == 0) || L.IsBlocked(Next.X, Next.Y))
		{
			return -1;
		}
		if (DX != 0 && DY != 0)
		{
			if (L.IsBlocked(At.X + DX, At.Y) || L.IsBlocked(At.X, At.Y + DY))
			{
				return -1;
			}
			Cost += 14;
		}
		else
		{
			Cost += 10;
		}
		At = Next;
	}
	return Cost;
}

// Cheapest cost from Start to every tile by repeated relaxation until nothing
// improves: slow, but plainly right. -1 for unreachable tiles.
TArray<int32> ReferenceCosts(const FHVBaseLayout& L, FIntPoint Start)
{
	const int32 W = L.Width;
	TArray<int32> Cost;
	Cost.Init(-1, W * L.Height);
	// Start must lie inside the grid, or this index is out of range; the caller checks that first.
	Cost[Start.X + Start.Y * W] = 0;
	// Costs only ever fall and stay at 0 or above, so a pass without changes must come. A tile
	// improved after its turn in a pass is picked up by the next one.
	for (bool bChanged = true; bChanged;)
	{
		bChanged = false;
		for (int32 Y = 0; Y < L.Height; ++Y)
		{
			for (int32 X = 0; X < W; ++X)
			{
				const int32 Here = Cost[X + Y * W];
				if (Here < 0)
				{
					continue;
				}
				for (int32 DY = -1; DY <= 1; ++DY)
				{
					for (int32 DX = -1; DX <= 1; ++DX)
					{
						const int32 NX = X + DX, NY = Y + DY;
						if ((DX == 0 && DY == 0) || NX < 0 || NY < 0 || NX >= W || NY >= L.Height ||
							L.IsBlocked(NX, NY))
						{
							continue;
						}
						// Both tiles beside a diagonal must be open; one blocked tile is enough to
						// forbid the step.
						if (DX != 0 && DY != 0 && (L.IsBlocked(NX, Y) || L.IsBlocked(X, NY)))
						{
							continue;
						}
						const int32 New = Here + (DX != 0 && DY != 0 ? 14 : 10);
						int32& There = Cost[NX + NY * W];
						if (There < 0 || New < There)
						{
							There = New;
							bChanged = true;
						}
					}
				}
			}
		}
	}
	return Cost;
}

// The search's own rules written as plainly as possible: the open list is a
// flat array scanned for the smallest (priority, push order), so the heap's
// ordering is checked against something that cannot get it wrong.
TOptional<TArray<FIntPoint>> ReferencePath(const FHVBaseLayout& L, FIntPoint Start, FIntPoint Goal)
{
	// Tested before start equals goal, so standing on a wall with that wall as the goal gives no
	// path rather than an empty one.
	if (L.IsBlocked(Goal.X, Goal.Y))
	{
		return {};
	}
	if (Start == Goal)
	{
		return TArray<FIntPoint>();
	}
	const int32 W = L.Width, H = L.Height;
	// Keeps the array indexing below in range. The goal needs no such test, since a tile outside
	// the grid reads as blocked.
	if (Start.X < 0 || Start.Y < 0 || Start.X >= W || Start.Y >= H)
	{
		return {};
	}
	struct FOpen
	{
		int32 Priority, Sequence;
		FIntPoint Tile;
	};
	TArray<FOpen> Open;
	int32 Sequence = 0;
	TArray<int32> Cost, Parent;
	Cost.Init(-1, W * H);
	Parent.Init(-1, W * H);
	Cost[Start.X + Start.Y * W] = 0;
	// The start is alone in the list when it is taken out, so its priority has no effect.
	Open.Add({0, Sequence++, Start});
	// The order decides ties through the push sequence: straight moves before diagonals, and down
	// before up, which is why the detour below the wall wins in the fixed cases.
	const FIntPoint Moves[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
	while (!Open.IsEmpty())
	{
		int32 Best = 0;
		for (int32 i = 1; i < Open.Num(); ++i)
		{
			if (Open[i].Priority < Open[Best].Priority ||
				(Open[i].Priority == Open[Best].Priority && Open[i].Sequence < Open[Best].Sequence))
			{
				Best = i;
			}
		}
		const FIntPoint At = Open[Best].Tile;
		Open.RemoveAt(Best);
		// Stops when the goal is taken out, not when it is first pushed, because a cheaper way to
		// it may still be found in between.
		if (At == Goal)
		{
			break;
		}
		for (const FIntPoint& M : Moves)
		{
			const FIntPoint N = At + M;
			if (N.X < 0 || N.Y < 0 || N.X >= W || N.Y >= H || L.IsBlocked(N.X, N.Y))
			{
				continue;
			}
			const bool bDiagonal = M.X != 0 && M.Y != 0;
			if (bDiagonal && (L.IsBlocked(N.X, At.Y) || L.IsBlocked(At.X, N.Y)))
			{
				continue;
			}
			const int32 New = Cost[At.X + At.Y * W] + (bDiagonal ? 14 : 10);
			int32& Old = Cost[N.X + N.Y * W];
			// An equal cost doesn't replace the parent, so the first route found is kept. An
			// improved tile is pushed again and its older entry stays in the list; expanding it
			// later changes nothing, as it reads the current cost.
			if (Old >= 0 && New >= Old)
			{
				continue;
			}
			Old = New;
			Parent[N.X + N.Y * W] = At.X + At.Y * W;
			// Estimates the remaining cost on an open grid. From (1, 1) to (6, 3) the distances
			// are 5 and 2, giving 50 + 8 = 58, the same as three straight steps and two diagonals.
			const int32 DX = FMath::Abs(N.X - Goal.X), DY = FMath::Abs(N.Y - Goal.Y);
			Open.Add({New + 10 * FMath::Max(DX, DY) + 4 * FMath::Min(DX, DY), Sequence++, N});
		}
	}
	if (Cost[Goal.X + Goal.Y * W] < 0)
	{
		return {};
	}
	TArray<FIntPoint> Back;
	// Follows parents back from the goal and leaves the start out of the path. Indexes turn back
	// into tiles by width: with 8 columns, 29 is (5, 3).
	for (int32 At = Goal.X + Goal.Y * W; At != Start.X + Start.Y * W; At = Parent[At])
	{
		Back.Add(FIntPoint(At % W, At / W));
	}
	TArray<FIntPoint> Path;
	for (int32 i = Back.Num() - 1; i >= 0; --i)
	{
		Path.Add(Back[i]);
	}
	return Path;
}
}

TEST(PathSearch, FixedCases)
{
	const FHVBaseLayout Room = OpenRoom();
	FHVBaseLayout Corner = Room;
	// Blocks one side of the diagonal from (1, 1) to (2, 2), so the way round costs 20 instead of
	// 14.
	Corner.SetTile(2, 1, TEXT('#'));
	// A floor tile at (5, 5) shut in by walls and a crate.
	FHVBaseLayout Enclosed = MakeLayout({TEXT("########"), TEXT("#......#"), TEXT("#......#"), TEXT("#......#"),
		TEXT("#...###B"), TEXT("#...#.##"), TEXT("#...B##."), TEXT("########")});
	// A wall across the middle of row 3 with equal detours above and below.
	FHVBaseLayout Detour = Room;
	for (int32 Y = 2; Y <= 4; ++Y)
	{
		// Neither detour can slip diagonally past the ends of this wall, so each costs 68 from (1,
		// 3) to (5, 3) and only the tie-breaking picks one.
		Detour.SetTile(3, Y, TEXT('#'));
	}
	// A row shorter than the width reads as wall past its end.
	FHVBaseLayout ShortRow = Room;
	ShortRow.Tiles[3] = TEXT("#...");

	const struct
	{
		const char* What;
		// A reference, so the layouts above must outlive the table.
		const FHVBaseLayout& Layout;
		FIntPoint Start, Goal;
		const char* Path;
	} Cases[] = {
		{"straight along a row", Room, {1, 1}, {4, 1}, "(2,1)(3,1)(4,1)"},
		{"pure diagonal", Room, {1, 1}, {3, 3}, "(2,2)(3,3)"},
		{"straight steps come before diagonals of equal cost", Room, {1, 1}, {6, 3}, "(2,1)(3,1)(4,1)(5,2)(6,3)"},
		{"backwards along a row", Room, {6, 6}, {1, 6}, "(5,6)(4,6)(3,6)(2,6)(1,6)"},
		{"equal detours: the one below", Detour, {1, 3}, {5, 3}, "(2,4)(2,5)(3,5)(4,5)(4,4)(5,3)"},
		{"equal detours from beside the wall", Detour, {2, 3}, {4, 3}, "(2,4)(2,5)(3,5)(4,5)(4,4)(4,3)"},
		{"equal detours backwards: below too", Detour, {5, 3}, {1, 3}, "(4,4)(4,5)(3,5)(2,5)(2,4)(1,3)"},
		{"one step", Room, {3, 3}, {3, 4}, "(3,4)"},
		{"the corner is not cut", Corner, {1, 1}, {2, 2}, "(1,2)(2,2)"},
		{"start on a wall is allowed", Room, {0, 3}, {2, 3}, "(1,3)(2,3)"},
		{"start equals goal", Room, {2, 2}, {2, 2}, ""},
		{"start equals goal on a wall", Room, {0, 0}, {0, 0}, "none"},
		{"goal on a wall", Room, {1, 1}, {0, 3}, "none"},
		{"goal on a crate", Enclosed, {1, 1}, {4, 6}, "none"},
		{"goal outside the grid", Room, {1, 1}, {8, 1}, "none"},
		{"goal at a negative tile", Room, {1, 1}, {-1, 1}, "none"},
		{"start outside the grid", Room, {8, 1}, {6, 1}, "none"},
		{"start at a negative tile", Room, {1, -1}, {1, 1}, "none"},
		{"goal enclosed by walls", Enclosed, {1, 1}, {5, 5}, "none"},
		{"floor on the edge behind walls", Enclosed, {1, 1}, {7, 6}, "none"},
		{"goal past the end of a short row", ShortRow, {1, 1}, {5, 3}, "none"},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(Describe(FindPath(C.Layout, C.Start, C.Goal)), C.Path) << C.What;
	}

	// A grid far bigger than any valid base (only an unvalidated layout can
	// claim one) has no paths instead of a grid-sized allocation; a big one
	// of a sane size is still searched.
	const struct
	{
		int32 Width, Height;
		const char* Path;
	} Sizes[] = {
		{1024, 1024, "(2,1)(3,1)(4,1)"},
		{100000, 100000, "none"},
		{std::numeric_limits<int32>::max(), 2, "none"},
		{std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(), "none"},
	};
	for (const auto& C : Sizes)
	{
		FHVBaseLayout Huge = Room;
		// Only the claimed size changes; the tiles are still the 8 by 8 room. The 1024 square is
		// about a million tiles, while the products of the larger sizes don't fit in int32.
		Huge.Width = C.Width;
		Huge.Height = C.Height;
		EXPECT_EQ(Describe(FindPath(Huge, {1, 1}, {4, 1})), C.Path) << C.Width << " x " << C.Height;
	}
}

TEST(PathSearch, OpenSetPopsByPriorityThenPushOrder)
{
	FHVPathOpenSet Open;
	const int32 Priorities[] = {30, 10, 20, 10, 30, 10, 5};
	for (int32 i = 0; i < 7; ++i)
	{
		// The tile number is the push index, so a popped entry's tile and sequence must agree.
		Open.Push(Priorities[i], i);
	}
	// Priority 5 comes first, then the three tens in push order 1, 3, 5, then 20, then the two
	// thirties as 0 and 4.
	const int32 Expected[] = {6, 1, 3, 5, 2, 0, 4};
	for (const int32 Tile : Expected)
	{
		ASSERT_FALSE(Open.IsEmpty());
		const FHVPathOpenSet::FEntry E = Open.Pop();
		EXPECT_EQ(E.Tile, Tile);
		EXPECT_EQ(E.Sequence, Tile);
	}
	EXPECT_TRUE(Open.IsEmpty());
}

// On many random layouts the path is a legal walk of the cheapest cost, and
// it is the very path the plain reference search picks.
TEST(PathSearch, MatchesReferenceOnRandomLayouts)
{
	// A fixed seed repeats the same layouts on each run with one standard library; the
	// distributions may give other values with another.
	std::mt19937 Rng(20240611);
	for (int32 Round = 0; Round < 300; ++Round)
	{
		FHVBaseLayout L;
		L.Width = std::uniform_int_distribution<int32>(8, 24)(Rng);
		L.Height = std::uniform_int_distribution<int32>(8, 24)(Rng);
		const int32 WallPercent = std::uniform_int_distribution<int32>(0, 45)(Rng);
		// Every third round has no forced outer wall, so floor can reach the edge and the search's
		// own bounds are exercised.
		const bool bOuterWall = Round % 3 != 0;
		for (int32 Y = 0; Y < L.Height; ++Y)
		{
			FString Row;
			for (int32 X = 0; X < L.Width; ++X)
			{
				const int32 Roll = std::uniform_int_distribution<int32>(0, 99)(Rng);
				const bool bEdge = X == 0 || Y == 0 || X == L.Width - 1 || Y == L.Height - 1;
				// Of the rolls below WallPercent, multiples of 4 become crates: at 10 percent,
				// rolls 0, 4 and 8 give crates and the other seven give walls.
				Row += (bOuterWall && bEdge) ? TEXT('#') : Roll < WallPercent ? (Roll % 4 ? TEXT('#') : TEXT('B'))
																				: TEXT('.');
			}
			L.Tiles.Add(Row);
		}

		// Now and then a start or goal just outside the grid.
		const FIntPoint Start(std::uniform_int_distribution<int32>(-1, L.Width)(Rng),
			std::uniform_int_distribution<int32>(0, L.Height - 1)(Rng));
		// Only X is tested, since Y is drawn from inside the grid.
		const bool bStartInside = Start.X >= 0 && Start.X < L.Width;
		const TArray<int32> Cheapest = bStartInside ? ReferenceCosts(L, Start) : TArray<int32>();
		for (int32 Pair = 0; Pair < 12; ++Pair)
		{
			const FIntPoint Goal(std::uniform_int_distribution<int32>(0, L.Width - 1)(Rng),
				std::uniform_int_distribution<int32>(-1, L.Height)(Rng));
			SCOPED_TRACE(testing::Message() << "round " << Round << " from (" << Start.X << "," << Start.Y << ") to ("
											<< Goal.X << "," << Goal.Y << ")");
			const TOptional<TArray<FIntPoint>> Path = FindPath(L, Start, Goal);
			ASSERT_EQ(Describe(Path), Describe(ReferencePath(L, Start, Goal)));

			const bool bGoalOpen = !L.IsBlocked(Goal.X, Goal.Y);
			if (!bStartInside || !bGoalOpen)
			{
				// A start outside the grid can't equal a goal whose column is inside, so no path
				// is expected in this branch. Skipping the rest also keeps the lookup below within
				// the array.
				EXPECT_EQ(Path.IsSet(), bGoalOpen && Start == Goal);
				continue;
			}
			const int32 Cost = Cheapest[Goal.X + Goal.Y * L.Width];
			ASSERT_EQ(Path.IsSet(), Cost >= 0);
			if (Path.IsSet())
			{
				EXPECT_EQ(WalkCost(L, Start, Path.GetValue()), Cost);
			}
		}
	}
}

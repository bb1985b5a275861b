// Path search across a full-size base: corner to corner through a 24x24 maze
// (the goal is under 20 microseconds a search).
#include "HVBaseLayout.h"
#include "HVPath.h"

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
// A perfect maze carved by a depth-first walk with a fixed seed: rooms on the
// odd tiles 1..21, one-tile corridors between them, walls everywhere else.
FHVBaseLayout MakeMaze()
{
	constexpr int32 Size = 24;
	constexpr int32 Rooms = 11;
	std::vector<std::u16string> Grid(Size, std::u16string(Size, u'#'));
	std::vector<bool> Seen(Rooms * Rooms, false);
	std::mt19937 Rng(7);
	std::vector<std::pair<int32, int32>> Stack = {{0, 0}};
	Seen[0] = true;
	Grid[1][1] = u'.';
	const int32 Moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
	while (!Stack.empty())
	{
		const auto [RX, RY] = Stack.back();
		std::vector<int32> Open;
		for (int32 M = 0; M < 4; ++M)
		{
			const int32 NX = RX + Moves[M][0], NY = RY + Moves[M][1];
			if (NX >= 0 && NY >= 0 && NX < Rooms && NY < Rooms && !Seen[NX + NY * Rooms])
			{
				Open.push_back(M);
			}
		}
		if (Open.empty())
		{
			Stack.pop_back();
			continue;
		}
		const int32 M = Open[std::uniform_int_distribution<size_t>(0, Open.size() - 1)(Rng)];
		const int32 NX = RX + Moves[M][0], NY = RY + Moves[M][1];
		Seen[NX + NY * Rooms] = true;
		Grid[RY * 2 + 1 + Moves[M][1]][RX * 2 + 1 + Moves[M][0]] = u'.';
		Grid[NY * 2 + 1][NX * 2 + 1] = u'.';
		Stack.push_back({NX, NY});
	}

	FHVBaseLayout L;
	L.Width = Size;
	L.Height = Size;
	for (const std::u16string& Row : Grid)
	{
		L.Tiles.Add(FString(Row));
	}
	return L;
}

void BM_FindPathMazeCornerToCorner(benchmark::State& State)
{
	const FHVBaseLayout Maze = MakeMaze();
	const FIntPoint Start(1, 1), Goal(21, 21);
	int32 Length = 0;
	for (auto _ : State)
	{
		TOptional<TArray<FIntPoint>> Path = FindPath(Maze, Start, Goal);
		Length = Path.IsSet() ? Path.GetValue().Num() : -1;
		benchmark::DoNotOptimize(Path);
	}
	State.counters["path_tiles"] = Length;
}
BENCHMARK(BM_FindPathMazeCornerToCorner)->Unit(benchmark::kMicrosecond);
}

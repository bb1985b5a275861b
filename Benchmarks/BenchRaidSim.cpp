// A whole raid: 1800 ticks on a 24 x 24 base with 12 cameras, 8 guards and 8
// lights, the agent walking a loop round the base and using its gadgets on
// the way. HQ judges raids from their logs, so the goal is the whole raid in
// under 2 ms on one core (more than 500 raids a core-second).
#include "HVLayoutValidation.h"
#include "HVRaidSim.h"
#include "Rules/LayoutFixtures.h"

#include <benchmark/benchmark.h>

namespace
{
// The agent's loop round the base; it never downloads and it puts on a
// disguise whenever it is spotted, so the raid runs until the time is up.
const FIntPoint Loop[] = {{6, 8}, {17, 7}, {21, 11}, {16, 17}, {8, 21}, {2, 16}, {7, 10}};

void PlayTick(FHVRaidSim& Sim, int32& Waypoint)
{
	const int32 T = Sim.Tick;
	if (Sim.AgentState == EHVAgentState::Idle && !Sim.bDroneUp)
	{
		Sim.InputMoveTo(Loop[Waypoint]);
		Waypoint = (Waypoint + 1) % int32(std::size(Loop));
	}
	if (Sim.AnyoneSpotting() && Sim.DisguiseKits > 0)
	{
		// The disguise button: sneak off and on again.
		Sim.InputSneak(!Sim.bSneak);
		Sim.InputSneak(Sim.bSneak);
	}
	else if (T % 150 == 0)
	{
		Sim.InputSneak((T / 150) % 2 == 0);
	}
	if (T % 200 == 100)
	{
		Sim.InputFlash();
	}
	if (T == 500 || T == 1300)
	{
		Sim.InputLaunchDrone();
	}
	if (T == 505 || T == 1305)
	{
		Sim.InputDroneTarget(FIntPoint(11, 14));
	}
	if (T == 560 || T == 1360)
	{
		Sim.InputRecallDrone();
	}
	if (T == 900)
	{
		Sim.InputSniper();
	}
	if (T % 60 == 30)
	{
		Sim.InputTakedown();
	}
}

int32 PlayRaid(const FHVBaseLayout& Layout)
{
	FHVRaidOptions Loadout;
	Loadout.DisguiseKits = 40;
	Loadout.ExtraFlashes = 3;
	FHVRaidSim Sim(Layout, Loadout);
	int32 Waypoint = 0;
	while (Sim.Outcome == EHVRaidOutcome::Running)
	{
		PlayTick(Sim, Waypoint);
		Sim.Step();
	}
	return Sim.Tick;
}

void BM_FullRaid(benchmark::State& State)
{
	const FHVBaseLayout Layout = HVTest::FullBase();
	if (!ValidateLayout(Layout).IsEmpty())
	{
		State.SkipWithError("the benchmark base is not valid");
		return;
	}
	if (PlayRaid(Layout) != 1800)
	{
		State.SkipWithError("the scripted raid ended before the time ran out");
		return;
	}
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(PlayRaid(Layout));
	}
	State.SetItemsProcessed(State.iterations());
	State.SetLabel("items = raids");
}
BENCHMARK(BM_FullRaid)->Unit(benchmark::kMillisecond);
}

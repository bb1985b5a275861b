// Whole raids: scripted players on a small compound, recorded through the
// input writers, replayed from their log text, and pinned as golden raids so
// that any change to the rules shows.
#include "HVInputLog.h"
#include "HVLayoutValidation.h"
#include "RaidFixtures.h"

using namespace RaidTest;

namespace
{
const FIntPoint EntryTile(1, 1);
const FIntPoint IntelTile(12, 5);

// The start room (top left) opens east along row 4 and south through (3, 5);
// the intel room (right) is reached along row 7.
FHVBaseLayout Compound()
{
	FHVBaseLayout L = MakeLayout({
		TEXT("################"),
		TEXT("#E....#........#"),
		TEXT("#.....#...B....#"),
		TEXT("#.....#........#"),
		TEXT("#..........##..#"),
		TEXT("###.####...#I..#"),
		TEXT("#......#...#...#"),
		TEXT("#..B...#.......#"),
		TEXT("#......#...#####"),
		TEXT("#..............#"),
		TEXT("#.......B......#"),
		TEXT("################"),
	});
	L.Name = TEXT("Compound");
	FHVCameraDef Hall = Camera(TEXT("cam-1"), 10, 1, 135, 25, 6);
	Hall.Wall = 270;
	FHVCameraDef Intel = Camera(TEXT("cam-2"), 14, 7, 180, 20, 7);
	Intel.Wall = 0;
	Intel.Sweep = 40;
	Intel.Move = 30;
	Intel.Dwell = 10;
	FHVCameraDef Corridor = Camera(TEXT("cam-3"), 1, 9, 0, 20, 8);
	Corridor.Wall = 180;
	Corridor.Sweep = 30;
	Corridor.Move = 25;
	Corridor.Dwell = 5;
	Corridor.Phase = 12;
	L.Cameras = {Hall, Intel, Corridor};
	L.Guards = {
		Guard(TEXT("guard-1"), {Stop(8, 2, 20), Stop(8, 6, 45)}, 35, 5),
		Guard(TEXT("guard-2"), {Stop(4, 7, 0, 180)}, 30, 4),
		Guard(TEXT("guard-3"), {Stop(9, 9, 10), Stop(14, 9, 10, 90)}, 30, 3, 25),
	};
	L.Lights = {Light(TEXT("light-1"), 4, 3, 2), Light(TEXT("light-2"), 12, 9, 2, 20, 20)};
	return L;
}

// A player decides from what it sees of the raid before each step.
using FPlayer = void (*)(FHVRaidSim&);

bool IdleAt(const FHVRaidSim& S, FIntPoint Tile)
{
	return S.AgentState == EHVAgentState::Idle && S.Agent == FIntPoint(Tile.X * 100 + 50, Tile.Y * 100 + 50);
}

// Guard-1 patrols column 8 across the way from the start room to the intel;
// at its bottom stop it stands with its back to row 4.
bool GuardOneAtTheBottom(const FHVRaidSim& S)
{
	return S.Guards[0].Pos == FIntPoint(850, 650) && S.Guards[0].WaitLeft >= 15;
}

// Waits by the door until guard-1 turns its back, sneaks to the intel
// flashing whatever spots it, downloads, waits again and leaves.
void SneakInAndOut(FHVRaidSim& S)
{
	if (S.Tick == 0)
	{
		S.InputMoveTo(FIntPoint(5, 4));
	}
	if (IdleAt(S, FIntPoint(5, 4)) && GuardOneAtTheBottom(S))
	{
		S.InputSneak(true);
		S.InputMoveTo(IntelTile);
	}
	if (S.AnyoneSpotting() && S.FlashTarget())
	{
		S.InputFlash();
	}
	if (S.bIntelComplete && IdleAt(S, IntelTile) && GuardOneAtTheBottom(S))
	{
		S.InputMoveTo(EntryTile);
	}
}

// Runs for the intel without sneaking.
void RunThrough(FHVRaidSim& S)
{
	if (S.Tick == 0)
	{
		S.InputMoveTo(FIntPoint(13, 9));
	}
	if (IdleAt(S, FIntPoint(13, 9)))
	{
		S.InputMoveTo(IntelTile);
	}
}

// Takes the guard by the south door down from behind, scouts the intel room
// with the drone and flashes its camera from the air, shoots out the light
// by the lower corridor to draw guard-3 off, puts on the disguise when
// spotted, grabs part of the intel and goes.
void Gadgets(FHVRaidSim& S)
{
	const bool bGuardDown = S.Guards[1].State == EHVGuardState::Down;
	if (S.Tick == 0)
	{
		S.InputSneak(true);
		S.InputMoveTo(FIntPoint(5, 7));
	}
	if (S.AnyoneSpotting() && S.DisguiseKits > 0)
	{
		// The disguise button: sneak off and on again.
		S.InputSneak(false);
		S.InputSneak(true);
	}
	else if (S.AnyoneSpotting() && S.FlashTarget())
	{
		S.InputFlash();
	}
	if (IdleAt(S, FIntPoint(5, 7)) && !bGuardDown && S.TakedownTarget())
	{
		S.InputTakedown();
	}
	if (bGuardDown && S.CanLaunchDrone() && S.DroneBattery == 300)
	{
		S.InputLaunchDrone();
	}
	if (S.bDroneUp && S.DroneTarget == S.Drone && S.DroneBattery > 280)
	{
		S.InputDroneTarget(FIntPoint(12, 7));
	}
	if (S.bDroneUp && S.DroneFlashTarget())
	{
		S.InputDroneFlash();
	}
	if (S.bDroneUp && S.DroneBattery <= 250)
	{
		S.InputRecallDrone();
	}
	if (!S.bDroneUp && S.DroneBattery < 300 && IdleAt(S, FIntPoint(5, 7)))
	{
		S.InputMoveTo(FIntPoint(8, 9));
	}
	if (IdleAt(S, FIntPoint(8, 9)) && S.SniperShots == 2)
	{
		S.InputSniper();
		S.InputMoveTo(IntelTile);
	}
	if (IdleAt(S, IntelTile) && S.IntelTicks >= 40)
	{
		S.InputMoveTo(EntryTile);
	}
}

// Stays in the start room: loses the drone to the intel camera, then paces.
void Hide(FHVRaidSim& S)
{
	if (S.Tick == 10)
	{
		S.InputLaunchDrone();
	}
	if (S.Tick == 11)
	{
		S.InputDroneTarget(FIntPoint(13, 7));
	}
	if (!S.bDroneUp && S.Tick > 11 && S.Tick % 40 == 0)
	{
		S.InputSneak(S.Tick % 80 == 0);
		S.InputWalkDirection(S.Tick % 120 < 40 ? 0 : (S.Tick % 120 < 80 ? 135 : 270));
	}
}

struct FRaidRecord
{
	TArray<TArray<int64>> Ticks;
	uint64 Digest = DigestSeed;
};

void Note(FRaidRecord& Record, const FHVRaidSim& Sim)
{
	Record.Ticks.Add(Snapshot(Sim));
	Record.Digest = FoldDigest(Record.Digest, Record.Ticks.Last());
}

// Plays the raid through the input writers until it ends.
FHVRaidSim Play(FPlayer Player, const FHVRaidOptions& Options, FRaidRecord& Record)
{
	FHVRaidSim Sim(Compound(), Options);
	while (Sim.Outcome == EHVRaidOutcome::Running)
	{
		Player(Sim);
		Sim.Step();
		Note(Record, Sim);
	}
	return Sim;
}

// Feeds a log back the way the watch mode does.
FHVRaidSim Replay(const TArray<FHVInputEvent>& Log, const FHVRaidOptions& Options, FRaidRecord& Record)
{
	FHVRaidSim Sim(Compound(), Options);
	int32 Next = 0;
	while (Sim.Outcome == EHVRaidOutcome::Running)
	{
		for (; Next < Log.Num() && Log[Next].Tick <= Sim.Tick; ++Next)
		{
			if (Log[Next].Tick == Sim.Tick)
			{
				Sim.ApplyInput(Log[Next]);
			}
		}
		Sim.Step();
		Note(Record, Sim);
	}
	return Sim;
}

struct FGolden
{
	const char* Name;
	FPlayer Player;
	FHVRaidOptions Options;
	int32 Tick;
	EHVRaidOutcome Outcome;
	int32 Alert;
	int32 PeakAlert;
	int32 IntelTicks;
	FIntPoint Agent;
	EHVGuardState GuardStates[3];
	uint64 Digest;
};

FHVRaidOptions GadgetLoadout()
{
	FHVRaidOptions O;
	O.bDroneFlash = 1;
	O.DisguiseKits = 1;
	return O;
}

const FGolden Goldens[] = {
	{"sneak in and out", &SneakInAndOut, FHVRaidOptions(), 485, EHVRaidOutcome::Escaped, 178, 530, 100, {199, 199},
		{EHVGuardState::Patrol, EHVGuardState::Patrol, EHVGuardState::Patrol}, 2716552688236528283ull},
	{"run through", &RunThrough, FHVRaidOptions(), 67, EHVRaidOutcome::Caught, 1000, 1000, 0, {1050, 873},
		{EHVGuardState::Chasing, EHVGuardState::Chasing, EHVGuardState::Chasing}, 7210917438433113084ull},
	{"gadgets", &Gadgets, GadgetLoadout(), 451, EHVRaidOutcome::Partial, 1000, 1000, 40, {199, 199},
		{EHVGuardState::Chasing, EHVGuardState::Down, EHVGuardState::Chasing}, 13426351492410364919ull},
	{"hide", &Hide, FHVRaidOptions(), 1800, EHVRaidOutcome::OutOfTime, 0, 0, 0, {130, 130},
		{EHVGuardState::Patrol, EHVGuardState::Patrol, EHVGuardState::Patrol}, 3012210580745565746ull},
};
}

TEST(RaidReplay, TheFixtureBaseIsValid)
{
	EXPECT_EQ(ValidateLayout(Compound()), TArray<FString>());
}

TEST(RaidReplay, ARecordedRaidReplaysFromItsLogTextTickForTick)
{
	for (const FGolden& G : Goldens)
	{
		FRaidRecord Played;
		const FHVRaidSim Recorded = Play(G.Player, G.Options, Played);
		const FString Text = FormatInputLog(Recorded.Inputs);
		const TOptional<TArray<FHVInputEvent>> Log = ParseInputLog(Text);
		ASSERT_TRUE(Log.IsSet()) << G.Name;
		EXPECT_EQ(Log.GetValue(), Recorded.Inputs) << G.Name;

		FRaidRecord Replayed;
		const FHVRaidSim Again = Replay(Log.GetValue(), G.Options, Replayed);
		ASSERT_EQ(Replayed.Ticks.Num(), Played.Ticks.Num()) << G.Name;
		for (int32 i = 0; i < Played.Ticks.Num(); ++i)
		{
			ASSERT_EQ(Replayed.Ticks[i], Played.Ticks[i]) << G.Name << ": first difference at tick " << i + 1;
		}
		// The replay logs every entry again, under the same ticks.
		EXPECT_EQ(Again.Inputs, Recorded.Inputs) << G.Name;
	}
}

TEST(RaidReplay, GoldenRaids)
{
	for (const FGolden& G : Goldens)
	{
		FRaidRecord Record;
		const FHVRaidSim Sim = Play(G.Player, G.Options, Record);
		EXPECT_EQ(Sim.Tick, G.Tick) << G.Name;
		EXPECT_EQ(Sim.Outcome, G.Outcome) << G.Name;
		EXPECT_EQ(Sim.Alert, G.Alert) << G.Name;
		EXPECT_EQ(Sim.PeakAlert, G.PeakAlert) << G.Name;
		EXPECT_EQ(Sim.IntelTicks, G.IntelTicks) << G.Name;
		EXPECT_EQ(Sim.Agent, G.Agent) << G.Name;
		for (int32 i = 0; i < 3; ++i)
		{
			EXPECT_EQ(Sim.Guards[i].State, G.GuardStates[i]) << G.Name << " guard " << i;
		}
		EXPECT_EQ(Record.Digest, G.Digest) << G.Name;
	}
}

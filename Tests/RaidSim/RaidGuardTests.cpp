#include "RaidFixtures.h"

using namespace RaidTest;

namespace
{
// A 12 x 12 open hall: entry (1, 1), intel (10, 1); patrols run along row 10.
FHVBaseLayout Hall()
{
	FHVBaseLayout L = MakeLayout({
		TEXT("############"),
		TEXT("#E........I#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("############"),
	});
	return L;
}

// Two stops along row 10 with short sight, far from the agent.
FHVGuardDef RowPatrol(int32 WaitAtEnd, int32 LookAtEnd, int32 Phase = 0, int32 WaitAtStart = 15)
{
	return Guard(TEXT("guard-1"), {Stop(1, 10, WaitAtStart, 270), Stop(10, 10, WaitAtEnd, LookAtEnd)}, 20, 2, Phase);
}

FHVBaseLayout HallWith(const FHVGuardDef& G)
{
	FHVBaseLayout L = Hall();
	L.Guards.Add(G);
	return L;
}
}

TEST(RaidGuardPatrol, StandsWalksAtTwelveAndTurnsOnlyWhileWaiting)
{
	struct FCase
	{
		const char* Name;
		int32 WaitAtEnd;
		int32 Tick;
		FIntPoint Pos;
		int32 Yaw;
	};
	// 15 ticks at (1, 10) facing north, nine tiles east at 9 ticks a tile
	// (8 x 12, then 4), 15 ticks at (10, 10) turning south, and back.
	const FCase Cases[] = {
		{"start", 15, 0, {150, 1050}, 270},
		{"still standing", 15, 15, {150, 1050}, 270},
		{"first step, turning toward east", 15, 16, {162, 1050}, 300},
		{"first tile", 15, 24, {250, 1050}, 0},
		{"arrives", 15, 96, {1050, 1050}, 0},
		{"turning south", 15, 97, {1050, 1050}, 30},
		{"faces south after three ticks", 15, 99, {1050, 1050}, 90},
		{"last tick standing", 15, 111, {1050, 1050}, 90},
		{"walks back", 15, 112, {1038, 1050}, 120},
		{"short wait turns only 60", 2, 98, {1050, 1050}, 60},
		{"then walks on", 2, 99, {1038, 1050}, 90},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidSim Sim(HallWith(RowPatrol(C.WaitAtEnd, 90)), FHVRaidOptions());
		StepTimes(Sim, C.Tick);
		const FHVRaidGuard& G = Sim.Guards[0];
		EXPECT_EQ(G.Pos, C.Pos) << C.Name;
		EXPECT_EQ(G.Yaw, C.Yaw) << C.Name;
		EXPECT_EQ(G.State, EHVGuardState::Patrol) << C.Name;
	}
}

TEST(RaidGuardPatrol, PhaseStartsTheGuardPartWayRound)
{
	// Phase 40 with a wait of 20: the raid starts 20 ticks into the walk.
	FHVRaidSim Ahead(HallWith(RowPatrol(15, -1, 40, 20)), FHVRaidOptions());
	const FHVRaidGuard& G = Ahead.Guards[0];
	EXPECT_EQ(G.Pos, FIntPoint(374, 1050));
	EXPECT_EQ(G.PrevPos, G.Pos);
	EXPECT_EQ(G.Target, G.Pos);
	EXPECT_EQ(G.PrevYaw, G.Yaw);

	FHVRaidSim Stepped(HallWith(RowPatrol(15, -1, 0, 20)), FHVRaidOptions());
	StepTimes(Stepped, 40);
	EXPECT_EQ(Stepped.Guards[0].Pos, G.Pos);
	EXPECT_EQ(Stepped.Guards[0].Yaw, G.Yaw);
	EXPECT_EQ(Stepped.Guards[0].PatrolIndex, G.PatrolIndex);
	EXPECT_EQ(Stepped.Guards[0].WaitLeft, G.WaitLeft);
}

TEST(RaidGuardPatrol, RoutePeriodIsOneLoopOfThePatrol)
{
	const FHVRaidSim Sim(Hall(), FHVRaidOptions());
	// 15 + 81 + 15 + 81.
	EXPECT_EQ(Sim.GuardRoutePeriod(RowPatrol(15, 90)), 192);
	EXPECT_EQ(Sim.GuardRoutePeriod(RowPatrol(0, 90, 0, 0)), 162);
	// No loop: one stop, two stops on one tile, or no route at all.
	EXPECT_EQ(Sim.GuardRoutePeriod(Guard(TEXT("g"), {Stop(3, 3, 10)}, 20, 2)), 0);
	EXPECT_EQ(Sim.GuardRoutePeriod(Guard(TEXT("g"), {Stop(3, 3, 10), Stop(3, 3, 10)}, 20, 2)), 0);
	EXPECT_EQ(Sim.GuardRoutePeriod(Guard(TEXT("g"), {}, 20, 2)), 0);

	// It reads only the route and the layout, never the raid's guards.
	FHVRaidSim Running(HallWith(RowPatrol(15, 90)), FHVRaidOptions());
	StepTimes(Running, 50);
	Running.Guards[0].State = EHVGuardState::Chasing;
	EXPECT_EQ(Running.GuardRoutePeriod(RowPatrol(15, 90)), 192);
}

TEST(RaidGuardStates, SuspicionInvestigationLookingAroundAndTheWayBack)
{
	FHVBaseLayout L = OpenRoom();
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(5, 5, 0, 0)}, 30, 5));
	FHVRaidSim Sim(L, FHVRaidOptions());
	// Seen once, 300 units in front of the guard, then gone for good (the
	// entry is out of its range from everywhere it goes).
	PlaceAgent(Sim, FIntPoint(850, 550));
	Sim.Step();
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Spotted, TEXT("guard-1")));
	EXPECT_FALSE(HasEvent(Sim, EHVRaidEventKind::GuardAlerted));
	EXPECT_EQ(Sim.Guards[0].Target, FIntPoint(850, 550));
	PlaceAgent(Sim, FIntPoint(150, 150));

	struct FCheck
	{
		int32 Tick;
		EHVGuardState State;
		FIntPoint Pos;
		int32 Yaw;
	};
	const FCheck Checks[] = {
		{1, EHVGuardState::Suspicious, {550, 550}, 0},
		// The first unseen tick counts only once the last pass saw nothing.
		{6, EHVGuardState::Suspicious, {550, 550}, 0},
		{7, EHVGuardState::Investigating, {550, 550}, 0},
		{16, EHVGuardState::Investigating, {650, 550}, 0},
		{34, EHVGuardState::LookingAround, {850, 550}, 0},
		{35, EHVGuardState::LookingAround, {850, 550}, 12},
		{63, EHVGuardState::LookingAround, {850, 550}, 348},
		// A full turn, then back to its only stop.
		{64, EHVGuardState::Returning, {850, 550}, 0},
		{65, EHVGuardState::Returning, {838, 550}, 30},
		{90, EHVGuardState::Returning, {554, 550}, 180},
		{91, EHVGuardState::Patrol, {550, 550}, 180},
		{92, EHVGuardState::Patrol, {550, 550}, 210},
		{97, EHVGuardState::Patrol, {550, 550}, 0},
	};
	for (const FCheck& C : Checks)
	{
		StepTimes(Sim, C.Tick - Sim.Tick);
		const FHVRaidGuard& G = Sim.Guards[0];
		EXPECT_EQ(G.State, C.State) << "tick " << C.Tick;
		EXPECT_EQ(G.Pos, C.Pos) << "tick " << C.Tick;
		EXPECT_EQ(G.Yaw, C.Yaw) << "tick " << C.Tick;
	}
	EXPECT_EQ(Sim.Guards[0].Errand, EHVGuardErrand::None);
	EXPECT_EQ(Sim.Alert, 0);
}

TEST(RaidGuardStates, FootstepsAlertGuardsThatCanStillReact)
{
	struct FCase
	{
		const char* Name;
		bool bSneak;
		bool bDisguised;
		EHVGuardState Before;
		EHVGuardState After;
		bool bEvent;
	};
	const FCase Cases[] = {
		{"walking", false, false, EHVGuardState::Patrol, EHVGuardState::Suspicious, true},
		{"already suspicious", false, false, EHVGuardState::Suspicious, EHVGuardState::Suspicious, false},
		{"looking around", false, false, EHVGuardState::LookingAround, EHVGuardState::Suspicious, true},
		{"sneaking", true, false, EHVGuardState::Patrol, EHVGuardState::Patrol, false},
		{"disguised", false, true, EHVGuardState::Patrol, EHVGuardState::Patrol, false},
		{"chasing", false, false, EHVGuardState::Chasing, EHVGuardState::Chasing, false},
		{"down", false, false, EHVGuardState::Down, EHVGuardState::Down, false},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		// 180 units east of where the agent is after one tick, facing away.
		L.Guards.Add(Guard(TEXT("guard-1"), {Stop(3, 1, 0, 0)}, 30, 1));
		FHVRaidSim Sim(L, FHVRaidOptions());
		Sim.Guards[0].State = C.Before;
		Sim.Guards[0].Timer = 20;
		Sim.DisguiseUntil = C.bDisguised ? 50 : 0;
		Sim.InputSneak(C.bSneak);
		Sim.InputWalkDirection(0);
		Sim.Step();
		const FHVRaidGuard& G = Sim.Guards[0];
		EXPECT_EQ(G.State, C.After) << C.Name;
		EXPECT_EQ(HasEvent(Sim, EHVRaidEventKind::GuardAlerted, TEXT("guard-1")), C.bEvent) << C.Name;
		if (C.After == EHVGuardState::Suspicious)
		{
			// Turned to the noise at once.
			EXPECT_EQ(G.Yaw, 180) << C.Name;
			EXPECT_EQ(G.Target, Sim.Agent) << C.Name;
		}
	}
}

TEST(RaidTakedown, FromBehindOrBesideWithinReach)
{
	struct FCase
	{
		const char* Name;
		int32 Look;
		int32 AgentX;
		bool bTarget;
	};
	// The guard stands at (250, 150); the agent on row 1 to its west.
	const FCase Cases[] = {
		{"behind at 120", 0, 130, true},
		{"beside at 120", 270, 130, true},
		{"facing the agent", 180, 130, false},
		{"131 away", 0, 119, false},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		L.Guards.Add(Guard(TEXT("guard-1"), {Stop(2, 1, 0, C.Look)}, 30, 5));
		FHVRaidSim Sim(L, FHVRaidOptions());
		PlaceAgent(Sim, FIntPoint(C.AgentX, 150));
		Sim.Step();
		EXPECT_EQ(Sim.TakedownTarget() != nullptr, C.bTarget) << C.Name;
		Sim.InputTakedown();
		Sim.Step();
		EXPECT_EQ(Sim.AgentState == EHVAgentState::TakingDown, C.bTarget) << C.Name;
		EXPECT_EQ(HasEvent(Sim, EHVRaidEventKind::TakedownStart, TEXT("guard-1")), C.bTarget) << C.Name;
	}
}

TEST(RaidTakedown, EndsInTheEighthStepAndTheGuardStaysDown)
{
	FHVBaseLayout L = OpenRoom();
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(2, 1, 0, 0)}, 30, 5));
	FHVRaidSim Sim(L, FHVRaidOptions());
	PlaceAgent(Sim, FIntPoint(130, 150));
	Sim.InputTakedown();
	Sim.Step();
	EXPECT_EQ(Sim.TakedownGuard, 0);
	EXPECT_EQ(Sim.TakedownTicks, 7);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::BeingTakenDown);
	// Busy: no other order, no drone, no second takedown.
	EXPECT_FALSE(Sim.CanLaunchDrone());
	EXPECT_EQ(Sim.TakedownTarget(), nullptr);
	Sim.InputMoveTo(FIntPoint(5, 5));
	StepTimes(Sim, 6);
	EXPECT_EQ(Sim.Tick, 7);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::BeingTakenDown);
	EXPECT_EQ(Sim.Agent, FIntPoint(130, 150));
	Sim.Step();
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Down);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::GuardDown, TEXT("guard-1")));
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Idle);
	EXPECT_EQ(Sim.TakedownGuard, -1);

	// Down for good: it sees nothing, hears nothing and never gives chase.
	PlaceAgent(Sim, FIntPoint(450, 150));
	Sim.Guards[0].Yaw = 0;
	Sim.Alert = 1000;
	Sim.UnseenTicks = 0;
	Sim.InputWalkDirection(180);
	StepTimes(Sim, 5);
	EXPECT_TRUE(Sim.bAlarm);
	EXPECT_FALSE(Sim.Guards[0].bSpotting);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Down);
	EXPECT_EQ(Sim.Guards[0].Pos, FIntPoint(250, 150));
}

TEST(RaidTakedown, AGuardThatJustMovedHearsTheAgentInstead)
{
	FHVBaseLayout L = Hall();
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(3, 1), Stop(8, 1)}, 30, 1));
	FHVRaidSim Sim(L, FHVRaidOptions());
	Sim.Step();
	ASSERT_TRUE(Sim.Guards[0].bMoved);
	ASSERT_EQ(Sim.Guards[0].Pos, FIntPoint(362, 150));
	// 112 units behind it.
	PlaceAgent(Sim, FIntPoint(250, 150));
	ASSERT_NE(Sim.TakedownTarget(), nullptr);
	Sim.InputTakedown();
	Sim.Step();
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Idle);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Suspicious);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::GuardAlerted, TEXT("guard-1")));
	EXPECT_FALSE(HasEvent(Sim, EHVRaidEventKind::TakedownStart));
}

TEST(RaidGuardChase, ABlockedChaserSpinsReplansEveryTenTicksAndReturnsAfterTheAlarm)
{
	// The guard is sealed in the pocket at (10, 3); a camera watches the entry.
	FHVBaseLayout L = RoomWithPocket();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(10, 3, 0, 90)}, 30, 5));
	FHVRaidSim Sim(L, FHVRaidOptions());
	Sim.Alert = 990;
	Sim.Step();
	ASSERT_TRUE(Sim.bAlarm);
	ASSERT_EQ(Sim.Guards[0].State, EHVGuardState::Chasing);

	struct FCheck
	{
		int32 Tick;
		int32 Timer;
		int32 Yaw;
	};
	const FCheck Checks[] = {{2, 10, 102}, {11, 1, 210}, {12, 10, 222}, {22, 10, 342}};
	for (const FCheck& C : Checks)
	{
		StepTimes(Sim, C.Tick - Sim.Tick);
		EXPECT_EQ(Sim.Guards[0].Timer, C.Timer) << "tick " << C.Tick;
		EXPECT_EQ(Sim.Guards[0].Yaw, C.Yaw) << "tick " << C.Tick;
		EXPECT_TRUE(Sim.Guards[0].Path.IsEmpty());
		EXPECT_EQ(Sim.Guards[0].Pos, FIntPoint(1050, 350));
	}

	// Out of sight for 250 ticks: the alarm ends and the guard, on its only
	// stop already, is back on patrol at once and turns to its look.
	Sim.Cameras[0].BlindUntil = 100000;
	StepTimes(Sim, 249);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Chasing);
	Sim.Step();
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::AlarmOver));
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Patrol);
	EXPECT_EQ(Sim.Guards[0].LookAngle, 90);
}

TEST(RaidGuardChase, AReturningGuardRejoinsItsPatrolAtTheNearestTile)
{
	FHVRaidSim Sim(HallWith(RowPatrol(0, -1, 0, 0)), FHVRaidOptions());
	FHVRaidGuard& G = Sim.Guards[0];
	// Dragged off its round, as after a chase.
	G.Pos = FIntPoint(640, 760);
	G.State = EHVGuardState::Chasing;
	Sim.bAlarm = true;
	Sim.UnseenTicks = 249;
	Sim.Step();
	ASSERT_FALSE(Sim.bAlarm);
	EXPECT_EQ(G.State, EHVGuardState::Returning);
	EXPECT_EQ(G.Errand, EHVGuardErrand::Return);
	// Patrol points 0..8 are (2..10, 10); 9.. lead back along the same row.
	EXPECT_EQ(G.PatrolIndex, 4);
	EXPECT_EQ(G.Path.Last(), FIntPoint(6, 10));
	StepTimes(Sim, 60);
	EXPECT_EQ(G.State, EHVGuardState::Patrol);
	// Back on its round, walking east from (6, 10).
	EXPECT_EQ(G.Pos.Y, 1050);
	EXPECT_GT(G.Pos.X, 650);
}

TEST(RaidGuardRoute, AGuardWithoutARouteStandsStillAndSeesNothing)
{
	// Only a preview of a base still being built can hold such a guard.
	FHVBaseLayout L = OpenRoom();
	L.Guards.Add(Guard(TEXT("guard-1"), {}, 80, 12));
	FHVRaidSim Preview(L, PreviewOptions());
	StepTimes(Preview, 100);
	EXPECT_EQ(Preview.Guards[0].Pos, FIntPoint(0, 0));
	EXPECT_EQ(Preview.Guards[0].State, EHVGuardState::Patrol);

	// Even in a raid: the agent close by in its wide cone is not seen, and
	// the end of an alarm does not send it looking for a route.
	FHVRaidSim Raid(L, FHVRaidOptions());
	PlaceAgent(Raid, FIntPoint(130, 130));
	Raid.Step();
	EXPECT_EQ(Raid.Alert, 0);
	EXPECT_FALSE(Raid.Guards[0].bSpotting);
	Raid.Guards[0].State = EHVGuardState::Chasing;
	Raid.bAlarm = true;
	Raid.UnseenTicks = 249;
	Raid.Step();
	EXPECT_FALSE(Raid.bAlarm);
	EXPECT_EQ(Raid.Guards[0].State, EHVGuardState::Patrol);
	EXPECT_EQ(Raid.Guards[0].Pos, FIntPoint(0, 0));
}

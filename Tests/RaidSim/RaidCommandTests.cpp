#include "RaidFixtures.h"

#include <limits>

using namespace RaidTest;

TEST(RaidInput, WritersLogAtTheCurrentTickAndQueue)
{
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	Sim.InputSneak(true);
	Sim.Step();
	Sim.InputMoveTo(FIntPoint(5, 7));
	Sim.InputWalkDirection(-7);
	Sim.InputWalkDirection(370);
	Sim.InputDroneTarget(FIntPoint(-2, 40));
	Sim.InputFlash();
	Sim.InputDroneFlash();
	Sim.InputSniper();
	Sim.InputTakedown();
	Sim.InputLaunchDrone();
	Sim.InputRecallDrone();
	Sim.InputSneak(false);

	struct FExpected
	{
		int32 Tick;
		TCHAR Letter;
		int32 A, B;
		uint8 Type;
	};
	const FExpected Expected[] = {
		{0, TEXT('n'), 1, 0, EHVRaidCommandType::Sneak},
		{1, TEXT('m'), 5, 7, EHVRaidCommandType::MoveTo},
		{1, TEXT('g'), -1, 0, EHVRaidCommandType::Walk},
		{1, TEXT('g'), 10, 0, EHVRaidCommandType::Walk},
		{1, TEXT('v'), -2, 40, EHVRaidCommandType::DroneTarget},
		{1, TEXT('f'), 0, 0, EHVRaidCommandType::Flash},
		{1, TEXT('q'), 0, 0, EHVRaidCommandType::DroneFlash},
		{1, TEXT('s'), 0, 0, EHVRaidCommandType::Sniper},
		{1, TEXT('k'), 0, 0, EHVRaidCommandType::Takedown},
		{1, TEXT('d'), 0, 0, EHVRaidCommandType::LaunchDrone},
		{1, TEXT('r'), 0, 0, EHVRaidCommandType::RecallDrone},
		{1, TEXT('n'), 0, 0, EHVRaidCommandType::Sneak},
	};
	ASSERT_EQ(Sim.Inputs.Num(), int32(std::size(Expected)));
	// The first command ran in the step; the rest wait for the next one.
	ASSERT_EQ(Sim.Commands.Num(), int32(std::size(Expected)) - 1);
	for (int32 i = 0; i < Sim.Inputs.Num(); ++i)
	{
		const FExpected& E = Expected[i];
		EXPECT_EQ(Sim.Inputs[i].Tick, E.Tick) << i;
		EXPECT_EQ(Sim.Inputs[i].Letter, E.Letter) << i;
		EXPECT_EQ(Sim.Inputs[i].A, E.A) << i;
		EXPECT_EQ(Sim.Inputs[i].B, E.B) << i;
		if (i > 0)
		{
			EXPECT_EQ(Sim.Commands[i - 1].Type, E.Type) << i;
			EXPECT_EQ(Sim.Commands[i - 1].A, E.A) << i;
			EXPECT_EQ(Sim.Commands[i - 1].B, E.B) << i;
		}
	}
}

TEST(RaidInput, ApplyInputDoesWhatTheLettersWriterDoes)
{
	// Every letter of the log, then one the log accepts but no writer has.
	const FHVInputEvent Entries[] = {
		{90, TEXT('m'), 3, 4},
		{90, TEXT('g'), 725, 0},
		{90, TEXT('v'), 2, 2},
		{90, TEXT('n'), 1, 0},
		{90, TEXT('f'), 0, 0},
		{90, TEXT('q'), 0, 0},
		{90, TEXT('s'), 0, 0},
		{90, TEXT('k'), 0, 0},
		{90, TEXT('d'), 0, 0},
		{90, TEXT('r'), 0, 0},
		{90, TEXT('F'), 0, 0},
	};
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	FHVRaidSim Written(OpenRoom(), FHVRaidOptions());
	for (const FHVInputEvent& E : Entries)
	{
		Sim.ApplyInput(E);
	}
	Written.InputMoveTo(FIntPoint(3, 4));
	Written.InputWalkDirection(725);
	Written.InputDroneTarget(FIntPoint(2, 2));
	Written.InputSneak(true);
	Written.InputFlash();
	Written.InputDroneFlash();
	Written.InputSniper();
	Written.InputTakedown();
	Written.InputLaunchDrone();
	Written.InputRecallDrone();

	// Logged again under the simulation's own tick; 'F' is ignored.
	EXPECT_EQ(Sim.Inputs, Written.Inputs);
	ASSERT_EQ(Sim.Commands.Num(), Written.Commands.Num());
	for (int32 i = 0; i < Sim.Commands.Num(); ++i)
	{
		EXPECT_EQ(Sim.Commands[i].Type, Written.Commands[i].Type);
		EXPECT_EQ(Sim.Commands[i].A, Written.Commands[i].A);
		EXPECT_EQ(Sim.Commands[i].B, Written.Commands[i].B);
	}
	EXPECT_EQ(Sim.Inputs[1].A, 5); // 725 degrees is 5
	EXPECT_EQ(Sim.Inputs[0].Tick, 0);
}

TEST(RaidInput, AfterTheEndInputsAreQueuedButNeitherLoggedNorRun)
{
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	Sim.Step();
	Sim.SetOutcome(EHVRaidOutcome::Caught);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::End));
	EXPECT_EQ(Sim.Events.Last().Value, int32(EHVRaidOutcome::Caught));
	EXPECT_FALSE(Sim.CanLaunchDrone());

	Sim.InputMoveTo(FIntPoint(4, 4));
	Sim.InputLaunchDrone();
	EXPECT_TRUE(Sim.Inputs.IsEmpty());
	EXPECT_EQ(Sim.Commands.Num(), 2);
	Sim.Step();
	EXPECT_TRUE(Sim.Events.IsEmpty());
	EXPECT_EQ(Sim.Tick, 1);
	EXPECT_EQ(Sim.Agent, FIntPoint(150, 150));
	EXPECT_FALSE(Sim.bDroneUp);
}

TEST(RaidMoveTo, AWallOrUnreachableGoalKeepsTheCurrentWalk)
{
	FHVRaidSim Sim(RoomWithPocket(), FHVRaidOptions());
	Sim.InputMoveTo(FIntPoint(5, 1));
	Sim.Step();
	ASSERT_EQ(Sim.Agent, FIntPoint(170, 150));
	const TArray<FIntPoint> Path = Sim.AgentPath;
	ASSERT_EQ(Path.Num(), 4);

	for (const FIntPoint Goal : {FIntPoint(0, 0), FIntPoint(10, 3), FIntPoint(40, 2)})
	{
		Sim.InputMoveTo(Goal);
		Sim.Step();
		EXPECT_EQ(Sim.AgentState, EHVAgentState::Moving);
	}
	// Three more ticks along the first order.
	EXPECT_EQ(Sim.Agent, FIntPoint(230, 150));
	EXPECT_EQ(Sim.AgentPath, Path);
}

TEST(RaidMoveTo, OffCentreAfterFreeWalkingStepsBackToTheTileCentreFirst)
{
	// Walking freely one tick east leaves the agent at (170, 150).
	FHVRaidSim Free(OpenRoom(), FHVRaidOptions());
	Free.InputWalkDirection(0);
	Free.Step();
	ASSERT_EQ(Free.Agent, FIntPoint(170, 150));
	Free.InputMoveTo(FIntPoint(1, 3));
	Free.Step();
	// The whole tick went into getting back to the centre of (1, 1).
	EXPECT_EQ(Free.Agent, FIntPoint(150, 150));
	EXPECT_EQ(Free.AgentPath, TArray<FIntPoint>({FIntPoint(1, 2), FIntPoint(1, 3)}));
	EXPECT_EQ(Free.WalkAngle, -1);
	EXPECT_EQ(Free.AgentState, EHVAgentState::Moving);

	// Stopped off-centre: a move to its own tile walks back to the centre.
	FHVRaidSim Idle(OpenRoom(), FHVRaidOptions());
	Idle.InputWalkDirection(0);
	Idle.Step();
	Idle.InputWalkDirection(-1);
	Idle.Step();
	ASSERT_EQ(Idle.AgentState, EHVAgentState::Idle);
	ASSERT_EQ(Idle.Agent, FIntPoint(170, 150));
	Idle.InputMoveTo(FIntPoint(1, 1));
	Idle.Step();
	EXPECT_EQ(Idle.Agent, FIntPoint(150, 150));
	EXPECT_EQ(Idle.AgentState, EHVAgentState::Idle);

	// Following a path: the new path is taken as it is, from where it stands.
	FHVRaidSim Pathing(OpenRoom(), FHVRaidOptions());
	Pathing.InputMoveTo(FIntPoint(5, 1));
	Pathing.Step();
	ASSERT_EQ(Pathing.Agent, FIntPoint(170, 150));
	Pathing.InputMoveTo(FIntPoint(2, 3));
	Pathing.Step();
	EXPECT_EQ(Pathing.AgentPath, TArray<FIntPoint>({FIntPoint(1, 2), FIntPoint(2, 3)}));
	EXPECT_EQ(Pathing.Agent, FIntPoint(156, 164));
}

TEST(RaidWalk, DirectionsStartAndStopFreeWalking)
{
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	Sim.InputMoveTo(FIntPoint(5, 5));
	Sim.Step();
	Sim.InputWalkDirection(90);
	Sim.Step();
	EXPECT_TRUE(Sim.AgentPath.IsEmpty());
	EXPECT_EQ(Sim.WalkAngle, 90);
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Moving);
	const FIntPoint Before = Sim.Agent;
	Sim.InputWalkDirection(-7);
	Sim.Step();
	EXPECT_EQ(Sim.WalkAngle, -1);
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Idle);
	EXPECT_EQ(Sim.Agent, Before);
}

TEST(RaidFlash, BlindsTheNearestDiscoveredCameraInSight)
{
	// The agent stands at (150, 150); the pillar, when there, at (3, 1). Each
	// case lists cameras as tile X on row 1 or (for X < 0) column 1 at row -X,
	// and the expected target index.
	struct FCase
	{
		const char* Name;
		bool bPillar;
		bool bReveal;
		TArray<int32> Columns;
		int32 Target;
	};
	const FCase Cases[] = {
		{"undiscovered", false, false, {4}, -1},
		{"in reach", false, true, {4}, 0},
		{"exactly 500 away", false, true, {6}, 0},
		{"600 away", false, true, {7}, -1},
		{"behind a wall", true, true, {4}, -1},
		{"nearest of two", false, true, {5, 3}, 1},
		{"tie keeps the first", false, true, {4, -4}, 0},
		{"wall hides the nearer", true, true, {4, -5}, 1},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = C.bPillar ? RoomWithWalls({{3, 1}}) : OpenRoom();
		for (int32 Col : C.Columns)
		{
			// Facing away, so none of them sees the agent.
			L.Cameras.Add(Col >= 0 ? Camera(TEXT("cam"), Col, 1, 0, 20, 3) : Camera(TEXT("cam"), 1, -Col, 90, 20, 3));
		}
		FHVRaidSim Sim(L, C.bReveal ? RevealOptions() : FHVRaidOptions());
		const FHVRaidCamera* Target = Sim.FlashTarget();
		EXPECT_EQ(Target ? int32(Target - Sim.Cameras.GetData()) : -1, C.Target) << C.Name;
		Sim.InputFlash();
		Sim.Step();
		for (int32 i = 0; i < Sim.Cameras.Num(); ++i)
		{
			EXPECT_EQ(Sim.Cameras[i].BlindUntil, i == C.Target ? 61 : 0) << C.Name << " camera " << i;
		}
		const bool bUsed = C.Target >= 0;
		EXPECT_EQ(Sim.Flashes, bUsed ? 2 : 3) << C.Name;
		EXPECT_EQ(Sim.FlashesUsed, bUsed ? 1 : 0) << C.Name;
		EXPECT_EQ(HasEvent(Sim, EHVRaidEventKind::Flash), bUsed) << C.Name;
	}
}

TEST(RaidFlash, ABlindCameraSeesNothingForSixSeconds)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));
	FHVRaidSim Sim(L, RevealOptions());
	Sim.InputFlash();
	Sim.Step();
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Flash, TEXT("cam-1")));
	// A blind camera can't be flashed again.
	EXPECT_EQ(Sim.FlashTarget(), nullptr);
	StepTimes(Sim, 59);
	EXPECT_EQ(Sim.Tick, 60);
	EXPECT_EQ(Sim.Alert, 0);
	EXPECT_FALSE(Sim.Cameras[0].bSpotting);
	Sim.Step();
	EXPECT_TRUE(Sim.Cameras[0].bSpotting);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Spotted, TEXT("cam-1")));
	EXPECT_EQ(Sim.Alert, 20);
}

TEST(RaidFlash, NeedsFlashesLeftAndTheAgentFree)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 0, 20, 3));
	FHVRaidSim Empty(L, RevealOptions());
	Empty.Flashes = 0;
	EXPECT_EQ(Empty.FlashTarget(), nullptr);
	Empty.InputFlash();
	Empty.Step();
	EXPECT_EQ(Empty.Cameras[0].BlindUntil, 0);

	FHVRaidSim Flying(L, RevealOptions());
	Flying.InputLaunchDrone();
	Flying.Step();
	EXPECT_EQ(Flying.FlashTarget(), nullptr);
	Flying.InputFlash();
	Flying.Step();
	EXPECT_EQ(Flying.Flashes, 3);
}

TEST(RaidDroneFlash, BlindsACameraNearTheDroneThroughWalls)
{
	// A camera behind the pillar: no line of sight from the drone.
	FHVBaseLayout L = RoomWithWalls({{3, 1}});
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 0, 20, 3));
	FHVRaidOptions O = RevealOptions();
	O.bDroneFlash = 1;
	FHVRaidSim Sim(L, O);
	EXPECT_EQ(Sim.DroneFlashTarget(), nullptr); // the drone is down
	Sim.InputLaunchDrone();
	Sim.Step();
	ASSERT_TRUE(Sim.bDroneUp);
	EXPECT_EQ(Sim.DroneFlashTarget(), &Sim.Cameras[0]);
	Sim.InputDroneFlash();
	Sim.Step();
	EXPECT_EQ(Sim.Cameras[0].BlindUntil, 62);
	EXPECT_EQ(Sim.Flashes, 2);
	EXPECT_EQ(Sim.FlashesUsed, 1);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Flash, TEXT("cam-1")));

	// Without the drone's Flash in the loadout nothing happens.
	FHVRaidSim Plain(L, RevealOptions());
	Plain.InputLaunchDrone();
	Plain.Step();
	EXPECT_EQ(Plain.DroneFlashTarget(), nullptr);
	Plain.InputDroneFlash();
	Plain.Step();
	EXPECT_EQ(Plain.Cameras[0].BlindUntil, 0);
}

TEST(RaidSniper, ShootsTheNearerOfCameraAndLightAndTiesGoToTheCamera)
{
	struct FCase
	{
		const char* Name;
		int32 LightRow;
		bool bRevealCamera;
		bool bHitsLight;
	};
	// The camera is 400 units east of the agent; the light on column 1.
	const FCase Cases[] = {
		{"tie", 5, true, false},
		{"light nearer", 4, true, true},
		{"camera nearer", 6, true, false},
		{"undiscovered camera", 6, false, true},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		L.Cameras.Add(Camera(TEXT("cam-1"), 5, 1, 0, 20, 3));
		L.Lights.Add(Light(TEXT("light-1"), 1, C.LightRow, 1, 2, 2));
		FHVRaidSim Sim(L, C.bRevealCamera ? RevealOptions() : FHVRaidOptions());
		const FHVSniperTarget Shot = Sim.SniperTarget();
		ASSERT_TRUE(Shot.bValid) << C.Name;
		EXPECT_EQ(Shot.LightIndex, C.bHitsLight ? 0 : -1) << C.Name;
		EXPECT_EQ(Shot.CameraIndex, C.bHitsLight ? -1 : 0) << C.Name;
		EXPECT_EQ(Shot.Point, C.bHitsLight ? FIntPoint(150, C.LightRow * 100 + 50) : FIntPoint(550, 150)) << C.Name;
		Sim.InputSniper();
		Sim.Step();
		EXPECT_EQ(Sim.SniperShots, 1) << C.Name;
		EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Snipe, C.bHitsLight ? TEXT("light-1") : TEXT("cam-1"))) << C.Name;
		EXPECT_EQ(Sim.Cameras[0].bBroken, !C.bHitsLight) << C.Name;
		EXPECT_EQ(Sim.Lights[0].bBroken, C.bHitsLight) << C.Name;
		// A shot light stays dark through its blink.
		for (int32 i = 0; i < 4 && C.bHitsLight; ++i)
		{
			Sim.Step();
			EXPECT_FALSE(Sim.Lights[0].bOn) << C.Name;
		}
	}
}

TEST(RaidSniper, TwoShotsAndTheNoiseDrawsGuardsOnTheirRounds)
{
	FHVBaseLayout L = OpenRoom();
	// Both 400 units from the agent: the first in order is shot first.
	L.Cameras.Add(Camera(TEXT("cam-1"), 5, 1, 0, 20, 3));
	L.Cameras.Add(Camera(TEXT("cam-2"), 1, 5, 90, 20, 3));
	// Around cam-1 (550, 150): guard-1 583 units away and the suspicious
	// guard-3 300 away; guard-2, 860 away, is too far to hear the shot.
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(10, 4, 0, 90)}, 20, 2));
	L.Guards.Add(Guard(TEXT("guard-2"), {Stop(10, 8, 0, 90)}, 20, 2));
	L.Guards.Add(Guard(TEXT("guard-3"), {Stop(8, 1, 0, 0)}, 20, 2));
	FHVRaidSim Sim(L, RevealOptions());
	Sim.Guards[2].State = EHVGuardState::Suspicious;

	Sim.InputSniper();
	Sim.Step();
	EXPECT_TRUE(Sim.Cameras[0].bBroken);
	EXPECT_FALSE(Sim.Cameras[0].bSpotting);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Investigating);
	EXPECT_EQ(Sim.Guards[0].Target, FIntPoint(550, 150));
	EXPECT_EQ(Sim.Guards[0].Errand, EHVGuardErrand::Investigate);
	ASSERT_FALSE(Sim.Guards[0].Path.IsEmpty());
	EXPECT_EQ(Sim.Guards[0].Path.Last(), FIntPoint(5, 1));
	EXPECT_EQ(Sim.Guards[1].State, EHVGuardState::Patrol);
	EXPECT_EQ(Sim.Guards[2].State, EHVGuardState::Suspicious);

	Sim.InputSniper();
	Sim.Step();
	EXPECT_TRUE(Sim.Cameras[1].bBroken);
	EXPECT_EQ(Sim.SniperShots, 0);
	EXPECT_FALSE(Sim.SniperTarget().bValid);
}

TEST(RaidDrone, LaunchSteerRecallAndTheAgentStandsStill)
{
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	Sim.InputMoveTo(FIntPoint(1, 5));
	Sim.Step();
	const FIntPoint Agent = Sim.Agent;
	Sim.InputLaunchDrone();
	Sim.Step();
	EXPECT_TRUE(Sim.bDroneUp);
	EXPECT_FALSE(Sim.CanLaunchDrone());
	EXPECT_EQ(Sim.Drone, Agent);
	EXPECT_EQ(Sim.Agent, Agent);
	EXPECT_TRUE(Sim.AgentPath.IsEmpty());
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Idle);
	EXPECT_EQ(Sim.DroneBattery, 299);

	// Steering: the drone flies 40 units a tick; the agent's orders wait.
	Sim.InputDroneTarget(FIntPoint(5, 1));
	Sim.InputMoveTo(FIntPoint(8, 8));
	Sim.InputWalkDirection(0);
	Sim.Step();
	EXPECT_EQ(Sim.DroneTarget, FIntPoint(550, 150));
	// 40 units along (400, -20) from (150, 170).
	EXPECT_EQ(Sim.Drone, FIntPoint(190, 168));
	EXPECT_EQ(Sim.Agent, Agent);
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Idle);

	Sim.InputRecallDrone();
	Sim.Step();
	EXPECT_FALSE(Sim.bDroneUp);
	EXPECT_EQ(Sim.DroneBattery, 298); // not refilled
	EXPECT_TRUE(Sim.CanLaunchDrone());
}

TEST(RaidDrone, SteeringTargetsAreClampedIntoTheGrid)
{
	constexpr int32 IntMax = std::numeric_limits<int32>::max();
	constexpr int32 IntMin = std::numeric_limits<int32>::min();
	struct FCase
	{
		FIntPoint Tile;
		FIntPoint Target;
	};
	// The room is 1200 x 1000 units.
	const FCase Cases[] = {
		{{5, 1}, {550, 150}},
		{{-3, 2}, {0, 250}},
		{{20, 20}, {1199, 999}},
		{{11, 9}, {1150, 950}},
		{{IntMax, IntMin}, {1199, 0}},
		{{IntMin, IntMax}, {0, 999}},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
		Sim.InputLaunchDrone();
		Sim.Step();
		Sim.InputDroneTarget(C.Tile);
		Sim.Step();
		EXPECT_EQ(Sim.DroneTarget, C.Target) << C.Tile.X << ", " << C.Tile.Y;
	}
	// Not flying: steering does nothing.
	FHVRaidSim Down(OpenRoom(), FHVRaidOptions());
	Down.InputDroneTarget(FIntPoint(5, 5));
	Down.Step();
	EXPECT_EQ(Down.DroneTarget, FIntPoint(150, 150));
}

TEST(RaidDrone, AnEmptyBatteryLandsItForGood)
{
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	Sim.DroneBattery = 3;
	Sim.InputLaunchDrone();
	StepTimes(Sim, 2);
	EXPECT_TRUE(Sim.bDroneUp);
	Sim.Step();
	EXPECT_FALSE(Sim.bDroneUp);
	EXPECT_FALSE(Sim.bDroneLost);
	EXPECT_EQ(Sim.DroneBattery, 0);
	EXPECT_FALSE(Sim.CanLaunchDrone());
	Sim.InputLaunchDrone();
	Sim.Step();
	EXPECT_FALSE(Sim.bDroneUp);
}

TEST(RaidDisguise, SneakSwitchedOnWhileSpottedUsesAKit)
{
	FHVBaseLayout L = OpenRoom();
	// Watching the entry from 300 units.
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));
	FHVRaidOptions O;
	O.DisguiseKits = 1;

	// Nobody spots the agent yet: sneaking uses nothing.
	FHVRaidSim Sim(L, O);
	Sim.InputSneak(true);
	Sim.Step();
	EXPECT_TRUE(Sim.bSneak);
	EXPECT_EQ(Sim.DisguiseKits, 1);
	EXPECT_TRUE(Sim.AnyoneSpotting());
	EXPECT_EQ(Sim.Alert, 20);

	// Already sneaking: "on" again is no switch and uses nothing.
	Sim.InputSneak(true);
	Sim.Step();
	EXPECT_EQ(Sim.DisguiseKits, 1);
	EXPECT_EQ(Sim.Alert, 40);

	// Off and on in one tick switches it on: the kit goes on.
	Sim.InputSneak(false);
	Sim.InputSneak(true);
	Sim.Step();
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Disguise));
	EXPECT_EQ(Sim.DisguiseKits, 0);
	EXPECT_EQ(Sim.DisguisesUsed, 1);
	EXPECT_EQ(Sim.DisguiseUntil, 83);
	EXPECT_EQ(Sim.Alert, 0);
	EXPECT_FALSE(Sim.AnyoneSpotting());

	// Unseen while disguised, seen again once it wears off at tick 83.
	StepTimes(Sim, 79);
	EXPECT_EQ(Sim.Tick, 82);
	EXPECT_EQ(Sim.Alert, 0);
	Sim.Step();
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Spotted, TEXT("cam-1")));
	EXPECT_EQ(Sim.Alert, 20);
}

TEST(RaidDisguise, NotDuringTheAlarmNorWithoutKits)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));
	for (const bool bAlarm : {true, false})
	{
		FHVRaidOptions O;
		O.DisguiseKits = bAlarm ? 1 : 0;
		FHVRaidSim Sim(L, O);
		Sim.Step();
		ASSERT_TRUE(Sim.AnyoneSpotting());
		Sim.bAlarm = bAlarm;
		Sim.InputSneak(true);
		Sim.Step();
		EXPECT_TRUE(Sim.bSneak);
		EXPECT_EQ(Sim.DisguisesUsed, 0);
		EXPECT_EQ(Sim.DisguiseUntil, 0);
		EXPECT_FALSE(HasEvent(Sim, EHVRaidEventKind::Disguise));
	}
}

TEST(RaidDisguise, SuspiciousGuardsGoBackToTheirRoute)
{
	FHVBaseLayout L = OpenRoom();
	// The guard at (4, 1) looks west at the agent, 300 units away.
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(4, 1, 0, 180)}, 30, 5));
	FHVRaidOptions O;
	O.DisguiseKits = 2;
	FHVRaidSim Sim(L, O);
	Sim.Step();
	ASSERT_EQ(Sim.Guards[0].State, EHVGuardState::Suspicious);
	Sim.InputSneak(true);
	Sim.Step();
	EXPECT_EQ(Sim.DisguisesUsed, 1);
	// It stands on its only stop, so it is back on its route at once.
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Patrol);
	EXPECT_FALSE(Sim.Guards[0].bSpotting);
}

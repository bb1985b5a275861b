/*
 * Drives small raids step by step and pins the rules of a tick: walking, drone sightings, camera
 * sweeps, blinking lights, the alert meter, the alarm, discovery, the ways a raid ends and preview
 * mode. The tests set up a layout, often overwrite public fields such as Alert, Tick or a guard's
 * State to reach a situation quickly, then call Step and compare exact numbers. Positions are in
 * units of 100 to a tile, so tile (4, 1) has its centre at (450, 150). Events hold what the latest
 * step produced, so they are checked before stepping again.
 */
#include "RaidFixtures.h"

#include <cmath>
#include <limits>

using namespace RaidTest;

namespace
{
constexpr int32 IntMax = std::numeric_limits<int32>::max();
}

TEST(RaidPathWalking, StraightAndDiagonalStepsSpendTheTicksBudget)
{
	struct FCase
	{
		const char* Name;
		bool bSneak;
		FIntPoint Goal;
		int32 Ticks;
		FIntPoint Where;
		bool bArrived;
	};
	// A tick buys 20 units of path, or 10 when sneaking, so a straight tile takes 5 ticks. A
	// diagonal tick moves 14 on both axes: after 7 ticks 150 has become 248. Two diagonal tiles
	// stand at 346 after 14 ticks, and the fifteenth covers the last 4 units and arrives.
	const FCase Cases[] = {
		{"first straight tick", false, {4, 1}, 1, {170, 150}, false},
		{"three straight tiles", false, {4, 1}, 15, {450, 150}, true},
		{"sneaking halves the pace", true, {4, 1}, 15, {300, 150}, false},
		{"sneaking arrives", true, {4, 1}, 30, {450, 150}, true},
		{"diagonal steps of 14", false, {3, 3}, 7, {248, 248}, false},
		// The last 2 units of the first diagonal cost 3; the 17 left carry
		// on as a diagonal of 12 into the next tile.
		{"budget carries over", false, {3, 3}, 8, {262, 262}, false},
		{"two diagonal tiles", false, {3, 3}, 15, {350, 350}, true},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
		Sim.InputSneak(C.bSneak);
		Sim.InputMoveTo(C.Goal);
		StepTimes(Sim, C.Ticks);
		EXPECT_EQ(Sim.Agent, C.Where) << C.Name;
		EXPECT_EQ(Sim.AgentState, C.bArrived ? EHVAgentState::Idle : EHVAgentState::Moving) << C.Name;
		EXPECT_EQ(Sim.AgentPath.IsEmpty(), C.bArrived) << C.Name;
	}
}

TEST(RaidFreeWalking, StopsFlushAgainstWallsAndSlidesAroundCorners)
{
	struct FCase
	{
		const char* Name;
		TArray<FIntPoint> Walls;
		FIntPoint Start;
		bool bSneak;
		int32 Angle;
		int32 Ticks;
		FIntPoint Where;
	};
	// The agent keeps 30 units around its position. Going east it stops at 469, since 469 + 30 =
	// 499 is the last unit before the wall at 500; going north it stops at 130, since 130 - 30 =
	// 100 is the first unit of row 1. From x = 150, 15 ticks reach 450 and the sixteenth would
	// reach 470, so it is cut to 469.
	const FCase Cases[] = {
		{"east into a wall tile starting at x = 500", {{5, 1}}, {150, 150}, false, 0, 20, {469, 150}},
		{"the first blocked tick already stops flush", {{5, 1}}, {150, 150}, false, 0, 16, {469, 150}},
		{"north into the outer wall", {}, {150, 150}, false, 270, 5, {150, 130}},
		{"sneaking walks 10 a tick", {}, {150, 150}, true, 0, 3, {180, 150}},
		{"diagonal 45 moves 14 on each axis", {}, {150, 150}, false, 45, 2, {178, 178}},
		// Low on the blocked tile's row: slides down round its corner,
		// first toward the open row, then toward its own row's centre.
		{"corner slide going east", {{5, 1}}, {449, 180}, false, 0, 4, {469, 240}},
		{"past the corner", {{5, 1}}, {449, 180}, false, 0, 5, {489, 240}},
		{"no slide when the other row is blocked too", {{5, 1}, {5, 2}}, {449, 180}, false, 0, 5, {469, 180}},
		{"no slide from the middle of the row", {{5, 1}}, {449, 150}, false, 0, 5, {469, 150}},
		{"corner slide going south", {{1, 3}}, {180, 249}, false, 90, 5, {240, 289}},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidSim Sim(RoomWithWalls(C.Walls), FHVRaidOptions());
		PlaceAgent(Sim, C.Start);
		Sim.InputSneak(C.bSneak);
		// One input keeps the agent walking over the following ticks. Angles turn from east toward
		// south, as y grows downward: 0 is east, 90 south, 270 north.
		Sim.InputWalkDirection(C.Angle);
		StepTimes(Sim, C.Ticks);
		// The slide in numbers: from (449, 180) the first tick reaches x = 469, the next three
		// move y through 200 and 220 to 240, and the fifth goes east again to 489. At y = 220 the
		// upper edge, 190, would still touch the blocked row.
		EXPECT_EQ(Sim.Agent, C.Where) << C.Name;
		// An agent pressed against a wall still counts as moving, which also keeps a download from
		// running.
		EXPECT_EQ(Sim.AgentState, EHVAgentState::Moving) << C.Name;
	}
}

TEST(RaidDroneSighting, LostAfterTenSeenTicksAndTheCounterFallsSlowly)
{
	// An undiscovered camera watching the entry: discovery doesn't matter.
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));

	FHVRaidSim Seen(L, FHVRaidOptions());
	Seen.InputLaunchDrone();
	StepTimes(Seen, 9);
	EXPECT_TRUE(Seen.bDroneUp);
	EXPECT_EQ(Seen.DroneSeenTicks, 9);
	Seen.Step();
	EXPECT_FALSE(Seen.bDroneUp);
	EXPECT_TRUE(Seen.bDroneLost);
	EXPECT_TRUE(HasEvent(Seen, EHVRaidEventKind::DroneLost));
	EXPECT_FALSE(Seen.CanLaunchDrone());

	// Seen 9 ticks, unseen 1 (the camera blinded for a tick), then lost on
	// the second seen tick after the gap.
	FHVRaidSim Gap(L, FHVRaidOptions());
	Gap.InputLaunchDrone();
	StepTimes(Gap, 9);
	// Blinding ends on the tick named by BlindUntil. Here Tick is 9, so the value is 11: tick 10
	// is unseen and the counter drops from 9 to 8, tick 11 sees again and makes 9, and tick 12
	// makes 10, which loses the drone.
	Gap.Cameras[0].BlindUntil = Gap.Tick + 2;
	Gap.Step();
	EXPECT_EQ(Gap.DroneSeenTicks, 8);
	Gap.Step();
	EXPECT_TRUE(Gap.bDroneUp);
	Gap.Step();
	EXPECT_TRUE(Gap.bDroneLost);
	EXPECT_EQ(Gap.Tick, 12);

	// Out of view the counter never goes below 0.
	FHVRaidSim Unseen(OpenRoom(), FHVRaidOptions());
	Unseen.InputLaunchDrone();
	StepTimes(Unseen, 5);
	EXPECT_EQ(Unseen.DroneSeenTicks, 0);
}

TEST(RaidCameraSweep, RestsSwingsRestsAndSwingsBack)
{
	FHVCameraDef Cam = Camera(TEXT("cam-1"), 1, 1, 90, 30, 5);
	Cam.Sweep = 30;
	Cam.Move = 10;
	Cam.Dwell = 5;
	struct FCase
	{
		int32 Phase;
		double Time;
		double Yaw;
	};
	// Period 2 x (10 + 5) = 30.
	const FCase Cases[] = {
		{0, 0, 60},
		{0, 4.5, 60},
		{0, 5, 60},
		{0, 7.5, 75},
		{0, 10, 90},
		{0, 15, 120},
		{0, 19.5, 120},
		{0, 20, 120},
		{0, 25, 90},
		{0, 30, 60},
		{7, -37, 60},
		{7, 3, 90},
		{-100, 0, 120},
	};
	for (const FCase& C : Cases)
	{
		Cam.Phase = C.Phase;
		EXPECT_DOUBLE_EQ(FHVRaidSim::CameraYawAt(Cam, C.Time), C.Yaw) << C.Phase << " " << C.Time;
	}
}

TEST(RaidCameraSweep, CamerasThatCannotSweepHoldTheirFacing)
{
	struct FCase
	{
		int32 Sweep, Move, Dwell, Phase;
		double Yaw;
	};
	// The expected yaw is the plain facing, 45, whenever the sweep cannot run. The last row does
	// sweep, but its first rest lasts IntMax ticks, so at these times it is still at the near end,
	// 45 - 30 = 15.
	const FCase Cases[] = {
		{0, 10, 5, 3, 45},
		// Without a sweep time, or with a cycle that is not positive, the
		// sweep would divide by zero (only in a base still being built).
		{30, 0, 5, 3, 45},
		{30, 1, -1, 3, 45},
		{30, 1, -9, 3, 45},
		// Huge values stay finite: the period is formed in double.
		{30, IntMax, IntMax, 0, 15},
	};
	for (const FCase& C : Cases)
	{
		FHVCameraDef Cam = Camera(TEXT("cam-1"), 1, 1, 45, 30, 5);
		Cam.Sweep = C.Sweep;
		Cam.Move = C.Move;
		Cam.Dwell = C.Dwell;
		Cam.Phase = C.Phase;
		for (const double T : {0.0, 1.5, 1000.0})
		{
			const double Yaw = FHVRaidSim::CameraYawAt(Cam, T);
			EXPECT_TRUE(std::isfinite(Yaw));
			EXPECT_DOUBLE_EQ(Yaw, C.Yaw) << C.Sweep << "/" << C.Move << "/" << C.Dwell << " at " << T;
		}
	}
}

TEST(RaidCameraSweep, AFacingNearTheInt32LimitSweepsLikeItsAngle)
{
	// Validation bounds a facing only modulo 360, so a base from HQ may hold
	// 2147483647 (127 degrees): its yaw then swings past the int32 range and
	// must still look where 127 + the sweep looks. The agent stands about 149
	// degrees from the camera, seen only near the far end of the swing.
	auto Raid = [](int32 Facing)
	{
		FHVBaseLayout L = OpenRoom();
		FHVCameraDef Cam = Camera(TEXT("cam-1"), 10, 1, Facing, 10, 12);
		Cam.Sweep = 30;
		Cam.Move = 10;
		Cam.Dwell = 5;
		L.Cameras.Add(Cam);
		return L;
	};
	FHVRaidSim Far(Raid(IntMax), FHVRaidOptions());
	FHVRaidSim Near(Raid(127), FHVRaidOptions());
	PlaceAgent(Far, {550, 450});
	PlaceAgent(Near, {550, 450});
	int32 SpottedTicks = 0;
	// A full cycle takes 2 x (10 + 5) = 30 ticks at the normal pace, so 60 steps take in at least
	// two cycles, with both rests and both swings.
	for (int32 i = 0; i < 60; ++i)
	{
		Far.Step();
		Near.Step();
		SCOPED_TRACE(Near.Tick);
		EXPECT_EQ(Far.Cameras[0].bSpotting, Near.Cameras[0].bSpotting);
		EXPECT_EQ(Far.Alert, Near.Alert);
		// Yaw is stored without wrapping it to 0..360, so the two cameras differ by a constant
		// while looking the same way. That constant is a multiple of 360.
		EXPECT_DOUBLE_EQ(Far.Cameras[0].Yaw - Near.Cameras[0].Yaw, double(IntMax) - 127);
		SpottedTicks += Near.Cameras[0].bSpotting ? 1 : 0;
	}
	// Guards against an empty comparison: if the agent were seen on no tick, or on all 60, the
	// bSpotting checks above would pass without the sweep having mattered.
	EXPECT_GT(SpottedTicks, 0);
	EXPECT_LT(SpottedTicks, 60);
}

TEST(RaidCameraSweep, TheClockRunsHalfAsFastAgainDuringTheAlarm)
{
	FHVBaseLayout L = OpenRoom();
	FHVCameraDef Cam = Camera(TEXT("cam-1"), 10, 8, 180, 20, 3);
	Cam.Sweep = 40;
	Cam.Move = 20;
	L.Cameras.Add(Cam);
	FHVRaidSim Sim(L, PreviewOptions());
	EXPECT_DOUBLE_EQ(Sim.Cameras[0].Yaw, 140);
	StepTimes(Sim, 4);
	// CameraClock counts half ticks, so the faster pace stays a whole number: 2 a tick normally, 3
	// during the alarm. Four ticks make 8, or time 4 in the sweep; two alarm ticks add 6, and 14
	// is time 7.
	EXPECT_EQ(Sim.CameraClock, 8);
	// PrevYaw is the yaw of the tick before, here time 3.
	EXPECT_DOUBLE_EQ(Sim.Cameras[0].PrevYaw, 140 + 80.0 * 3 / 20);
	EXPECT_DOUBLE_EQ(Sim.Cameras[0].Yaw, 140 + 80.0 * 4 / 20);
	Sim.bAlarm = true;
	StepTimes(Sim, 2);
	EXPECT_EQ(Sim.CameraClock, 14);
	EXPECT_DOUBLE_EQ(Sim.Cameras[0].Yaw, 140 + 80.0 * 7 / 20);
}

TEST(RaidLights, BlinkOnTheirCycleAndStayFiniteForHugeValues)
{
	struct FCase
	{
		int32 OnTicks, OffTicks, Phase;
		const char* Pattern; // ticks 1 to 6
	};
	// The light's state comes from (tick + phase) within the cycle. For 2 on, 3 off and phase 3,
	// tick 1 is at 4 (off), ticks 2 and 3 at 0 and 1 (on), and tick 4 at 2 (off). With IntMax as
	// phase the sum passes the 32-bit range on the first tick.
	const FCase Cases[] = {
		{2, 3, 0, "+---++"},
		{2, 3, 3, "-++---"},
		{1, 0, 0, "++++++"},
		{IntMax, IntMax, IntMax, "------"},
		{-4, 2, 0, "------"},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		L.Lights.Add(Light(TEXT("light-1"), 3, 3, 1, C.OnTicks, C.OffTicks, C.Phase));
		FHVRaidSim Sim(L, PreviewOptions());
		FString Seen;
		for (int32 i = 0; i < 6; ++i)
		{
			// Stepping comes before reading, so the first character is tick 1 and not the state
			// set up by the constructor.
			Sim.Step();
			Seen += Sim.Lights[0].bOn ? TEXT("+") : TEXT("-");
		}
		EXPECT_EQ(Seen, FString::FromUtf8(C.Pattern)) << C.OnTicks << "/" << C.OffTicks << " phase " << C.Phase;
	}
}

TEST(RaidDetection, CamerasAndGuardsFillTheMeterByLightDistanceAndLoadout)
{
	// The viewer stands at (150, 450) looking east with a range of 9 tiles;
	// a third of the range is 300 units.
	struct FCase
	{
		const char* Name;
		bool bGuard;
		int32 AgentX;
		bool bLit;
		int32 DetectionPlus, DetectionMinus;
		int32 Gain;
	};
	// A far camera adds 20 a tick. Being near makes it one and a half times that, light doubles
	// it, a guard counts 1.3 times, and the loadout percentage comes on top: 20 x 1.5 x 2 x 0.7 =
	// 42. Fractions are dropped, so a far guard at 130 % gives 33 from 33.8. The full range of 900
	// units, at x = 1050, still counts as seen.
	const FCase Cases[] = {
		{"camera 299 away", false, 449, false, 0, 0, 30},
		{"camera 301 away", false, 451, false, 0, 0, 20},
		{"camera at its full range", false, 1050, false, 0, 0, 20},
		{"lit camera far", false, 451, true, 0, 0, 40},
		{"lit camera near at 70 %", false, 449, true, 0, 30, 42},
		{"camera far at 70 %", false, 451, false, 0, 30, 14},
		{"guard near", true, 449, false, 0, 0, 39},
		{"guard far", true, 451, false, 0, 0, 26},
		{"lit guard near", true, 449, true, 0, 0, 78},
		{"lit guard far", true, 451, true, 0, 0, 52},
		{"guard far at 130 %", true, 451, false, 30, 0, 33},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		if (C.bGuard)
		{
			L.Guards.Add(Guard(TEXT("guard-1"), {Stop(1, 4, 0, 0)}, 30, 9));
		}
		else
		{
			L.Cameras.Add(Camera(TEXT("cam-1"), 1, 4, 0, 30, 9));
		}
		if (C.bLit)
		{
			// The light goes on the agent's own tile, so it reaches the agent at either distance.
			L.Lights.Add(Light(TEXT("light-1"), C.AgentX / 100, 4, 1));
		}
		FHVRaidOptions O;
		O.DetectionPlus = C.DetectionPlus;
		O.DetectionMinus = C.DetectionMinus;
		FHVRaidSim Sim(L, O);
		PlaceAgent(Sim, FIntPoint(C.AgentX, 450));
		Sim.Step();
		EXPECT_EQ(Sim.Alert, C.Gain) << C.Name;
		EXPECT_EQ(Sim.PeakAlert, C.Gain) << C.Name;
		EXPECT_TRUE(Sim.AnyoneSpotting()) << C.Name;
		EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Spotted, C.bGuard ? TEXT("guard-1") : TEXT("cam-1"))) << C.Name;
		EXPECT_EQ(Sim.LastSeenTick, 1) << C.Name;
		EXPECT_EQ(Sim.LastSeen, FIntPoint(C.AgentX, 450)) << C.Name;
		// Spotted only when the sighting starts.
		Sim.Step();
		EXPECT_EQ(Sim.Alert, 2 * C.Gain) << C.Name;
		EXPECT_FALSE(HasEvent(Sim, EHVRaidEventKind::Spotted)) << C.Name;
	}
}

TEST(RaidDetection, ViewersThatCannotSee)
{
	FHVBaseLayout L = RoomWithWalls({{3, 4}});
	L.Cameras.Add(Camera(TEXT("cam-1"), 1, 4, 0, 30, 9));
	struct FCase
	{
		const char* Name;
		FIntPoint Agent;
	};
	// The point (650, 850) is 500 across and 400 down from the camera, about 39 degrees off its
	// facing and some 640 units away. It lies within the range and clear of the wall, so the cone
	// alone must rule it out.
	const FCase Cases[] = {
		{"behind a wall", {550, 450}},
		{"outside the cone", {650, 850}},
		{"beyond the range", {1060, 460}},
		{"behind the camera", {150, 150}},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidSim Sim(L, FHVRaidOptions());
		PlaceAgent(Sim, C.Agent);
		Sim.Step();
		EXPECT_EQ(Sim.Alert, 0) << C.Name;
		EXPECT_FALSE(Sim.Cameras[0].bSpotting) << C.Name;
	}
	// Broken or blind cameras see nothing either.
	for (const bool bBroken : {true, false})
	{
		FHVBaseLayout Open = OpenRoom();
		Open.Cameras.Add(Camera(TEXT("cam-1"), 1, 4, 0, 30, 9));
		FHVRaidSim Sim(Open, FHVRaidOptions());
		Sim.Cameras[0].bBroken = bBroken;
		// Exactly one cause applies in each pass: the broken camera has no blinding left, and the
		// blinded one is whole and blind until tick 2, past the single step taken here.
		Sim.Cameras[0].BlindUntil = bBroken ? 0 : 2;
		PlaceAgent(Sim, FIntPoint(650, 450));
		Sim.Step();
		EXPECT_EQ(Sim.Alert, 0);
	}
}

TEST(RaidDetection, TheMeterWaitsTenUnseenTicksThenFalls)
{
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	Sim.Alert = 500;
	// Ten unseen ticks leave the meter alone; from the eleventh on it loses 8 a tick, 500 to 492
	// to 484. A meter at 5 must stop at 0 rather than go to -3.
	StepTimes(Sim, 10);
	EXPECT_EQ(Sim.Alert, 500);
	EXPECT_EQ(Sim.UnseenTicks, 10);
	Sim.Step();
	EXPECT_EQ(Sim.Alert, 492);
	Sim.Step();
	EXPECT_EQ(Sim.Alert, 484);

	FHVRaidSim Low(OpenRoom(), FHVRaidOptions());
	Low.Alert = 5;
	StepTimes(Low, 11);
	EXPECT_EQ(Low.Alert, 0);
}

TEST(RaidAlarm, AFullMeterRaisesItAndEveryGuardStillStandingGivesChase)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 1, 4, 0, 30, 9));
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(10, 1), Stop(10, 3)}, 20, 2));
	L.Guards.Add(Guard(TEXT("guard-2"), {Stop(8, 8)}, 20, 2));
	FHVRaidSim Sim(L, FHVRaidOptions());
	Sim.Guards[1].State = EHVGuardState::Down;
	PlaceAgent(Sim, FIntPoint(449, 450));
	// The agent is 299 units from the camera, so this tick adds 30 and would make 1010; the meter
	// stops at 1000 and the alarm starts in the same tick.
	Sim.Alert = 980;
	Sim.Step();
	EXPECT_EQ(Sim.Alert, 1000);
	EXPECT_TRUE(Sim.bAlarm);
	EXPECT_TRUE(Sim.bAlarmRaised);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Alarm));
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Chasing);
	// An empty path and a timer at 0 leave the guard ready to plan on its very next step, without
	// finishing a wait left over from its patrol.
	EXPECT_EQ(Sim.Guards[0].Timer, 0);
	EXPECT_TRUE(Sim.Guards[0].Path.IsEmpty());
	EXPECT_EQ(Sim.Guards[1].State, EHVGuardState::Down);
	// The clock ran at the normal pace this tick and faster from the next.
	EXPECT_EQ(Sim.CameraClock, 2);
	Sim.Step();
	EXPECT_EQ(Sim.CameraClock, 5);
	// The first chase step plans a path to the last sighting at once.
	EXPECT_EQ(Sim.Guards[0].Timer, 10);
	EXPECT_FALSE(Sim.Guards[0].Path.IsEmpty());
	// The path ends on the tile of the last sighting: (449, 450) lies in tile (4, 4).
	EXPECT_EQ(Sim.Guards[0].Path.Last(), FIntPoint(4, 4));
}

TEST(RaidAlarm, EndsAfter250UnseenTicksAndASightingRestartsTheCount)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 1, 4, 0, 30, 9));
	FHVRaidSim Sim(L, FHVRaidOptions());
	const FIntPoint InView(449, 450);
	const FIntPoint Hidden(150, 150);
	PlaceAgent(Sim, InView);
	Sim.Alert = 980;
	Sim.Step();
	ASSERT_TRUE(Sim.bAlarm);

	PlaceAgent(Sim, Hidden);
	// These 200 ticks must not count toward the end of the alarm. If the sighting below did not
	// reset the counter, the alarm would be over after 50 more hidden ticks instead of 250.
	StepTimes(Sim, 200);
	EXPECT_EQ(Sim.UnseenTicks, 200);
	PlaceAgent(Sim, InView);
	Sim.Step();
	EXPECT_EQ(Sim.UnseenTicks, 0);
	PlaceAgent(Sim, Hidden);
	StepTimes(Sim, 249);
	EXPECT_TRUE(Sim.bAlarm);
	Sim.Step();
	EXPECT_FALSE(Sim.bAlarm);
	// bAlarm tells whether the alarm is running now; bAlarmRaised stays set after it ends, so it
	// records that there was one.
	EXPECT_TRUE(Sim.bAlarmRaised);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::AlarmOver));
	EXPECT_EQ(Sim.Alert, 0);
}

TEST(RaidDiscovery, NearbyInSightSpottingOrUnderTheDrone)
{
	struct FCase
	{
		const char* Name;
		bool bPillar;
		FIntPoint CameraTile;
		bool bDrone;
		bool bFound;
	};
	// The agent stands on the entry (150, 150); the pillar is (3, 1).
	const FCase Cases[] = {
		{"400 away in sight", false, {5, 1}, false, true},
		{"400 away down the column", false, {1, 5}, false, true},
		{"412 away", false, {5, 2}, false, false},
		{"behind the pillar", true, {4, 1}, false, false},
		{"behind the pillar, under the drone", true, {4, 1}, true, true},
		{"far, but it sees the agent", false, {9, 1}, false, true},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = C.bPillar ? RoomWithWalls({{3, 1}}) : OpenRoom();
		// Looking west along row 1 with a long range, or away elsewhere.
		const bool bWatching = C.CameraTile == FIntPoint(9, 1);
		L.Cameras.Add(Camera(TEXT("cam-1"), C.CameraTile.X, C.CameraTile.Y, bWatching ? 180 : 0, 20, 9));
		FHVRaidSim Sim(L, FHVRaidOptions());
		if (C.bDrone)
		{
			Sim.InputLaunchDrone();
		}
		Sim.Step();
		EXPECT_EQ(Sim.Cameras[0].bDiscovered, C.bFound) << C.Name;
		EXPECT_EQ(HasEvent(Sim, EHVRaidEventKind::Discovered, TEXT("cam-1")), C.bFound) << C.Name;
		Sim.Step();
		EXPECT_FALSE(HasEvent(Sim, EHVRaidEventKind::Discovered)) << C.Name;
	}

	// Guards are found the same way, by their position.
	FHVBaseLayout L = OpenRoom();
	// Both guards look east, away from the agent, so spotting it cannot be what reveals them; the
	// distances are again 400 and about 412.
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(5, 1, 0, 0)}, 20, 2));
	L.Guards.Add(Guard(TEXT("guard-2"), {Stop(5, 2, 0, 0)}, 20, 2));
	FHVRaidSim Sim(L, FHVRaidOptions());
	Sim.Step();
	EXPECT_TRUE(Sim.Guards[0].bDiscovered);
	EXPECT_FALSE(Sim.Guards[1].bDiscovered);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::Discovered, TEXT("guard-1")));
}

TEST(RaidEnd, StandingStillOnTheIntelDownloadsIt)
{
	const FIntPoint Intel(1050, 850);
	FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
	PlaceAgent(Sim, Intel);
	StepTimes(Sim, 99);
	EXPECT_EQ(Sim.IntelTicks, 99);
	EXPECT_FALSE(Sim.bIntelComplete);
	Sim.Step();
	EXPECT_EQ(Sim.IntelTicks, 100);
	EXPECT_TRUE(Sim.bIntelComplete);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::IntelComplete));
	// Staying on after the download must not push the counter past 100, the value that stands for
	// all of the intel.
	StepTimes(Sim, 5);
	EXPECT_EQ(Sim.IntelTicks, 100);

	// With the drone up, or walking (here against the wall), nothing comes.
	FHVRaidSim Flying(OpenRoom(), FHVRaidOptions());
	PlaceAgent(Flying, Intel);
	Flying.InputLaunchDrone();
	StepTimes(Flying, 20);
	EXPECT_EQ(Flying.IntelTicks, 0);
	FHVRaidSim Walking(OpenRoom(), FHVRaidOptions());
	PlaceAgent(Walking, Intel);
	Walking.InputWalkDirection(0);
	StepTimes(Walking, 20);
	// The agent is still on the intel tile, flush with the wall at 1100 (1069 + 30 = 1099), so it
	// is the walking and not the place that stops the download.
	EXPECT_EQ(Walking.Agent, FIntPoint(1069, 850));
	EXPECT_EQ(Walking.IntelTicks, 0);
}

TEST(RaidEnd, LeavingThroughTheEntryWithAllOrPartOfTheIntel)
{
	struct FCase
	{
		int32 DownloadTicks;
		EHVRaidOutcome Outcome;
	};
	// The entry ends the raid once any intel has been taken: 100 ticks count as an escape, 30 as a
	// partial success. With none, the agent reaches the entry and the raid goes on.
	const FCase Cases[] = {
		{100, EHVRaidOutcome::Escaped},
		{30, EHVRaidOutcome::Partial},
		{0, EHVRaidOutcome::Running},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidSim Sim(OpenRoom(), FHVRaidOptions());
		PlaceAgent(Sim, FIntPoint(1050, 850));
		StepTimes(Sim, C.DownloadTicks);
		// Walking back takes the agent through the room to the entry.
		Sim.InputMoveTo(FIntPoint(1, 1));
		int32 Limit = 0;
		do
		{
			// The loop leaves on an outcome or when the agent comes to rest, which is how the case
			// without intel finishes. The way back is 7 diagonal and 2 straight tiles, about 60
			// ticks, so the limit of 200 just keeps a stuck agent from looping forever.
			Sim.Step();
		} while (Sim.Outcome == EHVRaidOutcome::Running && Sim.AgentState != EHVAgentState::Idle && ++Limit < 200);
		EXPECT_EQ(Sim.Outcome, C.Outcome) << C.DownloadTicks;
		EXPECT_EQ(Sim.IntelTicks, C.DownloadTicks);
		// Compares tiles and not positions, because leaving takes effect on the entry tile and
		// need not wait for its centre.
		EXPECT_EQ(FIntPoint(Sim.Agent.X / 100, Sim.Agent.Y / 100), FIntPoint(1, 1));
		if (C.Outcome != EHVRaidOutcome::Running)
		{
			ASSERT_EQ(Sim.Events.Num(), 1);
			EXPECT_EQ(Sim.Events[0].Kind, EHVRaidEventKind::End);
			EXPECT_EQ(Sim.Events[0].Value, int32(C.Outcome));
		}
	}
}

TEST(RaidEnd, ChasingGuardCloseDuringTheAlarmCatchesTheAgent)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));
	// Right beside the entry, facing away.
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(2, 1, 0, 0)}, 30, 5));
	FHVRaidSim Sim(L, FHVRaidOptions());
	// The camera is 300 units away, beyond a third of its 5 tiles, so it adds 20 and fills the
	// meter on tick 1. The guard starts moving on tick 2: 250 to 229, then 208, which is 58 from
	// the agent.
	Sim.Alert = 990;
	Sim.Step();
	ASSERT_TRUE(Sim.bAlarm);
	// 100 units away, closing 21 a tick: within 60 on the third tick.
	Sim.Step();
	EXPECT_EQ(Sim.Guards[0].Pos, FIntPoint(229, 150));
	EXPECT_EQ(Sim.Outcome, EHVRaidOutcome::Running);
	Sim.Step();
	EXPECT_EQ(Sim.Outcome, EHVRaidOutcome::Caught);
	EXPECT_EQ(Sim.Tick, 3);
	EXPECT_TRUE(HasEvent(Sim, EHVRaidEventKind::End));
	EXPECT_FALSE(Sim.bDroneUp);
}

TEST(RaidEnd, TimeRunsOutAtTick1800UnlessTheAgentLeavesOrIsCaughtThen)
{
	struct FCase
	{
		const char* Name;
		int32 IntelTicks;
		bool bCaught;
		EHVRaidOutcome Outcome;
	};
	const FCase Cases[] = {
		{"time", 0, false, EHVRaidOutcome::OutOfTime},
		{"leaving wins", 5, false, EHVRaidOutcome::Partial},
		{"capture wins", 0, true, EHVRaidOutcome::Caught},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		L.Guards.Add(Guard(TEXT("guard-1"), {Stop(2, 1, 0, 0)}, 30, 5));
		FHVRaidSim Sim(L, FHVRaidOptions());
		// Starts two steps short of the limit, so the first step shows that tick 1799 does not yet
		// end the raid.
		Sim.Tick = 1798;
		Sim.Step();
		ASSERT_EQ(Sim.Outcome, EHVRaidOutcome::Running);
		// The agent stands on the entry.
		Sim.IntelTicks = C.IntelTicks;
		if (C.bCaught)
		{
			// Capture needs the alarm, a chasing guard and closeness together, so all three are
			// set by hand; the guard is put 50 units away, inside the 60 it needs.
			Sim.bAlarm = true;
			Sim.Guards[0].State = EHVGuardState::Chasing;
			Sim.Guards[0].Pos = FIntPoint(200, 150);
		}
		Sim.Step();
		EXPECT_EQ(Sim.Tick, 1800) << C.Name;
		EXPECT_EQ(Sim.Outcome, C.Outcome) << C.Name;
		// Several endings can fall on the same tick, but the raid may report just one.
		EXPECT_EQ(CountEvents(Sim, EHVRaidEventKind::End), 1) << C.Name;
	}
}

TEST(RaidPreview, NeverDetectsDiscoversDownloadsOrEnds)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 4, 1, 180, 30, 5));
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(2, 5, 5), Stop(8, 5, 5)}, 40, 9));
	FHVRaidSim Sim(L, PreviewOptions());
	// Puts the agent on the intel tile at rest, where a normal raid would download, so the zero at
	// the end means something.
	PlaceAgent(Sim, FIntPoint(1050, 850));
	bool bAnyEvent = false;
	TSet<int32> GuardSpots;
	// 2000 steps go past tick 1800, at which a normal raid runs out of time.
	for (int32 i = 0; i < 2000; ++i)
	{
		Sim.Step();
		// Collected on each step, since looking at Events after the loop would show the last step
		// alone.
		bAnyEvent |= !Sim.Events.IsEmpty();
		GuardSpots.Add(Sim.Guards[0].Pos.X);
	}
	EXPECT_EQ(Sim.Tick, 2000);
	EXPECT_EQ(Sim.Outcome, EHVRaidOutcome::Running);
	EXPECT_FALSE(bAnyEvent);
	EXPECT_EQ(Sim.Alert, 0);
	EXPECT_EQ(Sim.IntelTicks, 0);
	EXPECT_FALSE(Sim.AnyoneSpotting());
	// The security still moves: the guard walks its round.
	EXPECT_GT(GuardSpots.Num(), 10);
}

/*
 * Pins the state a raid has straight after construction: loadout, start positions, what is already
 * known of the security, and which lights are on. Each test builds a layout and options, passes
 * both to the FHVRaidSim constructor and reads the public fields without calling Step. A failure
 * here therefore points at the constructor, not at the rules of a tick.
 */
#include "RaidFixtures.h"

#include <limits>

using namespace RaidTest;

namespace
{
constexpr int32 IntMax = std::numeric_limits<int32>::max();
constexpr int32 IntMin = std::numeric_limits<int32>::min();
}

TEST(RaidSetup, LoadoutIsClampedFromTheOptions)
{
	struct FCase
	{
		int32 ExtraFlashes, DisguiseKits, DetectionMinus, DetectionPlus;
		int32 Flashes, Kits, Percent;
	};
	// Flashes start from 3 and kits from 0, and a negative extra adds nothing. The percentage is
	// 100 + plus - minus held to 70..130: plus 25 and minus 10 give 115, plus 50 stops at 130.
	// With IntMax extra flashes the sum 3 + IntMax must stop at IntMax instead of wrapping.
	const FCase Cases[] = {
		{0, 0, 0, 0, 3, 0, 100},
		{-1, 0, 0, 0, 3, 0, 100},
		{2, 3, 0, 0, 5, 3, 100},
		{0, -4, 0, 0, 3, 0, 100},
		{0, 0, 0, 50, 3, 0, 130},
		{0, 0, 50, 0, 3, 0, 70},
		{0, 0, 10, 25, 3, 0, 115},
		// Values from HQ can be anything: no overflow, just the limits.
		{IntMax, IntMax, IntMin, IntMax, IntMax, IntMax, 130},
		{IntMin, IntMin, IntMax, IntMin, 3, 0, 70},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidOptions O;
		O.ExtraFlashes = C.ExtraFlashes;
		O.DisguiseKits = C.DisguiseKits;
		O.DetectionMinus = C.DetectionMinus;
		O.DetectionPlus = C.DetectionPlus;
		const FHVRaidSim Sim(OpenRoom(), O);
		EXPECT_EQ(Sim.Flashes, C.Flashes) << C.ExtraFlashes;
		EXPECT_EQ(Sim.DisguiseKits, C.Kits) << C.DisguiseKits;
		EXPECT_EQ(Sim.DetectionPercent, C.Percent) << C.DetectionMinus << " " << C.DetectionPlus;
	}
}

TEST(RaidSetup, StartsAtTheEntryWithEverythingAtRest)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 5, 5, 90, 30, 4));
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(3, 3, 0, 180)}, 30, 4));
	FHVRaidOptions O;
	O.bDroneFlash = 1;
	const FHVRaidSim Sim(L, O);

	EXPECT_EQ(Sim.EntryTile, FIntPoint(1, 1));
	EXPECT_EQ(Sim.IntelTile, FIntPoint(10, 8));
	EXPECT_EQ(Sim.Agent, FIntPoint(150, 150));
	EXPECT_EQ(Sim.PrevAgent, Sim.Agent);
	EXPECT_EQ(Sim.Drone, Sim.Agent);
	EXPECT_EQ(Sim.DroneTarget, Sim.Agent);
	EXPECT_EQ(Sim.Tick, 0);
	EXPECT_EQ(Sim.Outcome, EHVRaidOutcome::Running);
	EXPECT_EQ(Sim.SniperShots, 2);
	EXPECT_EQ(Sim.DroneBattery, 300);
	// These use -1 for "none" because 0 is a real value for each: the first tick count, the angle
	// for east and the first guard's index.
	EXPECT_EQ(Sim.LastSeenTick, -1);
	EXPECT_EQ(Sim.WalkAngle, -1);
	EXPECT_EQ(Sim.TakedownGuard, -1);
	EXPECT_EQ(Sim.AgentState, EHVAgentState::Idle);
	EXPECT_TRUE(Sim.bDroneFlash);
	EXPECT_FALSE(Sim.bPreview);
	EXPECT_TRUE(Sim.CanLaunchDrone());

	ASSERT_EQ(Sim.Cameras.Num(), 1);
	EXPECT_EQ(Sim.Cameras[0].Pos, FIntPoint(550, 550));
	EXPECT_EQ(Sim.Cameras[0].Yaw, 90.0);
	EXPECT_FALSE(Sim.Cameras[0].bDiscovered);
	ASSERT_EQ(Sim.Guards.Num(), 1);
	EXPECT_EQ(Sim.Guards[0].Pos, FIntPoint(350, 350));
	EXPECT_EQ(Sim.Guards[0].Target, FIntPoint(350, 350));
	EXPECT_EQ(Sim.Guards[0].Yaw, 180);
	EXPECT_EQ(Sim.Guards[0].LookAngle, 180);
	EXPECT_EQ(Sim.Guards[0].State, EHVGuardState::Patrol);
	EXPECT_FALSE(Sim.Guards[0].bDiscovered);
}

TEST(RaidSetup, RevealAndPreviewMakeSecurityKnown)
{
	FHVBaseLayout L = OpenRoom();
	L.Cameras.Add(Camera(TEXT("cam-1"), 5, 5, 90, 30, 4));
	L.Guards.Add(Guard(TEXT("guard-1"), {Stop(3, 3)}, 30, 4));
	// Both option sets must reveal the security in the constructor, since no step runs in which it
	// could be discovered.
	for (const FHVRaidOptions& O : {RevealOptions(), PreviewOptions()})
	{
		const FHVRaidSim Sim(L, O);
		EXPECT_TRUE(Sim.Cameras[0].bDiscovered);
		EXPECT_TRUE(Sim.Guards[0].bDiscovered);
	}
	EXPECT_TRUE(FHVRaidSim(L, PreviewOptions()).bPreview);
}

TEST(RaidSetup, LightsStartAtTheirPhaseOfTheBlink)
{
	// On for 3 ticks, off for 2: phase p is on when p mod 5 (taken 0..4) < 3.
	struct FCase
	{
		int32 OnTicks, OffTicks, Phase;
		bool bOn;
	};
	// Phase 7 is 2 into the cycle (on), -1 counts as 4 (off) and -3 as 2 (on), so a plain C++
	// remainder, which keeps the sign, would not do. With all three at IntMax the phase equals the
	// on time, the first dark tick; IntMax - 1 is the last lit one.
	const FCase Cases[] = {
		{3, 2, 0, true},
		{3, 2, 2, true},
		{3, 2, 3, false},
		{3, 2, 7, true},
		{3, 2, -1, false},
		{3, 2, -3, true},
		{1, 0, 12345, true},
		// Sums that would overflow in 32 bits; a cycle that is not positive
		// (a negative on time) never lights and never divides by zero.
		{IntMax, IntMax, IntMax, false},
		{IntMax, 1, IntMax - 1, true},
		{-5, 3, 4, false},
		{-3, 3, 0, false},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout L = OpenRoom();
		L.Lights.Add(Light(TEXT("light-1"), 4, 4, 2, C.OnTicks, C.OffTicks, C.Phase));
		const FHVRaidSim Sim(L, PreviewOptions());
		EXPECT_EQ(Sim.Lights[0].bOn, C.bOn) << C.OnTicks << "/" << C.OffTicks << " phase " << C.Phase;
		EXPECT_EQ(Sim.Lights[0].Pos, FIntPoint(450, 450));
	}
}

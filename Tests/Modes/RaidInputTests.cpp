// The raid mode's inputs: keys, the stick and triggers, tile clicks and the
// gadget buttons, as they reach the simulation's input log.
#include "RaidModeFixture.h"

namespace
{
// A room with a camera in the corner, near enough to the entry to be found
// after one step, Flashed and shot.
FHVBaseLayout CameraRoom()
{
	FHVBaseLayout L = MakeRows({
		TEXT("#######"),
		TEXT("#.....#"),
		TEXT("#.I...#"),
		TEXT("##....#"),
		TEXT("#..E..#"),
		TEXT("#######"),
	});
	L.Cameras = {{TEXT("cam-1"), 5, 1, 180, 0, 0, 0, 20, 6, 0, 0}};
	return L;
}

// A guard standing with its back to the agent's entry, one tile away.
FHVBaseLayout GuardRoom()
{
	FHVBaseLayout L = MakeRows({
		TEXT("#######"),
		TEXT("#.I...#"),
		TEXT("#.....#"),
		TEXT("#.....#"),
		TEXT("#..E..#"),
		TEXT("#######"),
	});
	L.Guards = {{TEXT("guard-1"), {{3, 3, 0, 270}}, 35, 4, 0}};
	return L;
}
}

TEST_F(RaidModeTest, KeysAreTheGadgetsWhileTheRaidRuns)
{
	FHVRaidOffer Offer;
	Offer.Options.bDroneFlash = 1;
	struct FCase
	{
		EHVRaidKind Kind;
		bool bDroneUp;
		FKey Key;
		const TCHAR* Logged;
	};
	const FCase Cases[] = {
		{EHVRaidKind::Training, false, EKeys::One, TEXT("1,f")},
		{EHVRaidKind::Training, true, EKeys::One, TEXT("2,f")},
		// Only a loadout with the drone Flash flashes from the drone.
		{EHVRaidKind::Online, true, EKeys::One, TEXT("2,q")},
		{EHVRaidKind::Online, false, EKeys::One, TEXT("1,f")},
		{EHVRaidKind::Training, false, EKeys::Two, TEXT("1,s")},
		{EHVRaidKind::Training, false, EKeys::Three, TEXT("1,d")},
		{EHVRaidKind::Training, true, EKeys::Three, TEXT("2,r")},
		{EHVRaidKind::Training, false, EKeys::Four, TEXT("1,k")},
		{EHVRaidKind::Training, false, EKeys::Five, TEXT("")},
		{EHVRaidKind::Training, false, EKeys::SpaceBar, TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		MakeMode(C.Kind, CameraRoom(), Offer);
		Step();
		if (C.bDroneUp)
		{
			Mode->OnKey(EKeys::Three);
			Step();
			ASSERT_TRUE(Sim().bDroneUp);
		}
		const int32 Before = Sim().Inputs.Num();
		Mode->OnKey(C.Key);
		const FString Added =
			Sim().Inputs.Num() > Before ? FormatInputLog({Sim().Inputs.Last()}) : FString();
		EXPECT_EQ(Added, C.Logged) << C.Key.ToString().ToUtf8() << " drone " << C.bDroneUp;
	}

	// After the end the gadget keys do nothing.
	MakeMode(EHVRaidKind::Training, CameraRoom());
	EndAs(EHVRaidOutcome::Caught);
	for (const FKey& Key : {EKeys::One, EKeys::Two, EKeys::Three, EKeys::Four})
	{
		Mode->OnKey(Key);
	}
	EXPECT_TRUE(Sim().Commands.IsEmpty());
	EXPECT_TRUE(Ends.IsEmpty());
}

TEST_F(RaidModeTest, EscapeLeavesARunningRaidByItsKind)
{
	// Training: ended as it stands, with its log.
	MakeMode(EHVRaidKind::Training, CameraRoom());
	Mode->OnTileClicked(FIntPoint(2, 2));
	Step();
	Mode->OnKey(EKeys::Escape);
	ASSERT_EQ(Ends.Num(), 1);
	EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::OutOfTime);
	EXPECT_EQ(Ends[0].Log, TEXT("0,m,2,2"));

	// The tutorial is left: it counts as done.
	MakeMode(EHVRaidKind::Tutorial, MakeTutorialLayout());
	Step();
	Mode->OnKey(EKeys::Escape);
	ASSERT_EQ(Ends.Num(), 1);
	EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::Running);
	EXPECT_EQ(Ends[0].Log, TEXT(""));

	// An online raid is given up as out of time, without its log.
	MakeMode(EHVRaidKind::Online, CameraRoom());
	Mode->OnTileClicked(FIntPoint(2, 2));
	Step();
	Mode->OnKey(EKeys::Escape);
	ASSERT_EQ(Ends.Num(), 1);
	EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::OutOfTime);
	EXPECT_EQ(Ends[0].Log, TEXT(""));
	EXPECT_EQ(Ends[0].Percent, 0);
}

TEST_F(RaidModeTest, TileClicksMoveTheAgentOrSteerTheDrone)
{
	MakeMode(EHVRaidKind::Training, CameraRoom());
	Mode->OnTileClicked(FIntPoint(1, 3)); // a wall: nothing
	Mode->OnTileClicked(TOptional<FIntPoint>());
	EXPECT_EQ(Log(), TEXT(""));
	Mode->OnTileClicked(FIntPoint(1, 1));
	EXPECT_EQ(Log(), TEXT("0,m,1,1"));
	Step();
	Mode->OnKey(EKeys::Three);
	Step();
	ASSERT_TRUE(Sim().bDroneUp);
	// With the drone up even a wall tile is a place to fly to.
	Mode->OnTileClicked(FIntPoint(1, 3));
	EXPECT_EQ(Log(), TEXT("0,m,1,1;1,d;2,v,1,3"));
}

TEST_F(RaidModeTest, TheStickWalksOncePerDirectionAndStopsOnce)
{
	MakeMode(EHVRaidKind::Training, CameraRoom());
	// Held still in one direction: one walk input.
	for (int32 Frame = 0; Frame < 4; ++Frame)
	{
		Mode->OnAim(90);
	}
	EXPECT_EQ(Log(), TEXT("0,g,90"));
	Step();
	EXPECT_EQ(Sim().WalkAngle, 90);
	Mode->OnAim(90);
	Mode->OnAim(95);
	EXPECT_EQ(Log(), TEXT("0,g,90;1,g,95"));

	// A click replaces the walk; the held direction is sent again only once
	// the simulation has dropped it for more than a tick.
	Mode->OnTileClicked(FIntPoint(1, 1));
	Step();
	ASSERT_EQ(Sim().WalkAngle, -1);
	Mode->OnAim(95);
	EXPECT_EQ(Log(), TEXT("0,g,90;1,g,95;1,m,1,1"));
	Step();
	Mode->OnAim(95);
	EXPECT_EQ(Log(), TEXT("0,g,90;1,g,95;1,m,1,1;3,g,95"));

	// Let go: one stop, then nothing.
	Mode->OnAim(TOptional<int32>());
	Mode->OnAim(TOptional<int32>());
	EXPECT_EQ(Log(), TEXT("0,g,90;1,g,95;1,m,1,1;3,g,95;3,g,-1"));
}

TEST_F(RaidModeTest, TheStickSteersTheDroneTileByTile)
{
	MakeMode(EHVRaidKind::Training, CameraRoom());
	Mode->OnKey(EKeys::Three);
	Step();
	ASSERT_TRUE(Sim().bDroneUp);
	// From the entry's centre (350, 450): 150 units east is tile (5, 4).
	Mode->OnAim(0);
	Mode->OnAim(0);
	// North: 150 units up is row 3; 5 degrees off that lands in the same
	// tile, which is not sent again.
	Mode->OnAim(270);
	Mode->OnAim(265);
	// No direction leaves the drone's target alone.
	Mode->OnAim(TOptional<int32>());
	EXPECT_EQ(Log(), TEXT("0,d;1,v,5,4;1,v,3,3"));
	// A target off the grid is clamped into it.
	Sim().Drone = FIntPoint(650, 450);
	Mode->OnAim(0);
	EXPECT_EQ(Log(), TEXT("0,d;1,v,5,4;1,v,3,3;1,v,6,4"));
}

TEST_F(RaidModeTest, TheTriggerSneaksOnChangesOnly)
{
	MakeMode(EHVRaidKind::Training, CameraRoom());
	Mode->SetSneak(true);
	Mode->SetSneak(true);
	Step();
	EXPECT_TRUE(Sim().bSneak);
	Mode->SetSneak(false);
	EXPECT_EQ(Log(), TEXT("0,n,1;1,n,0"));
	// The Disguise button presses sneak once and leaves it as it was.
	Mode->SetSneak(true);
	Mode->UseGadget(4);
	Step();
	EXPECT_TRUE(Sim().bSneak);
	EXPECT_TRUE(Mode->bSneak);
	EXPECT_EQ(Log(), TEXT("0,n,1;1,n,0;1,n,1;1,n,0;1,n,1"));
	// After the end the trigger does nothing.
	EndAs(EHVRaidOutcome::Caught);
	Mode->SetSneak(false);
	EXPECT_TRUE(Mode->bSneak);
}

TEST_F(RaidModeTest, GadgetButtonsShowCountsAndRefuseWithoutTargets)
{
	MakeMode(EHVRaidKind::Training, CameraRoom());
	Step();
	const FHVHudText* G = Hud->Raid.Gadgets;
	ASSERT_TRUE(Sim().Cameras[0].bDiscovered);
	EXPECT_EQ(G[0].Text, TEXT("Flash x3"));
	EXPECT_EQ(G[0].State, 0);
	EXPECT_EQ(G[1].Text, TEXT("Sniper x2"));
	EXPECT_EQ(G[1].State, 0);
	EXPECT_EQ(G[2].Text, TEXT("Drone 30s"));
	EXPECT_EQ(G[2].State, 0);
	EXPECT_EQ(G[3].Text, TEXT("Takedown"));
	EXPECT_EQ(G[3].State, 2);
	for (int32 I = 0; I < 4; ++I)
	{
		EXPECT_TRUE(G[I].bShown) << I;
	}
	// No kits: no Disguise button.
	EXPECT_FALSE(G[4].bShown);

	// Flashed, the camera is blind: no target for another Flash.
	Hud->Raid.Gadgets[0].State = 1;
	Mode->OnHudButton(EHVHudButton::Gadget, 0);
	Step();
	EXPECT_EQ(G[0].Text, TEXT("Flash x2"));
	EXPECT_EQ(G[0].State, 2);
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Click to move. Hold Shift to sneak"));
	// A Flash without a target uses nothing.
	Mode->UseGadget(0);
	Step();
	EXPECT_EQ(G[0].Text, TEXT("Flash x2"));

	// The Sniper breaks it: nothing is left to shoot.
	Mode->OnHudButton(EHVHudButton::Gadget, 1);
	Step();
	EXPECT_EQ(G[1].Text, TEXT("Sniper x1"));
	EXPECT_EQ(G[1].State, 2);

	// The drone counts its battery while it is up.
	Mode->OnHudButton(EHVHudButton::Gadget, 2);
	Step(11);
	EXPECT_EQ(G[2].Text, TEXT("Recall 29s"));
	EXPECT_EQ(G[2].State, 1);
	EXPECT_EQ(G[0].Text, TEXT("Flash x2"));
	EXPECT_EQ(Hud->Raid.Status, TEXT("Drone up: click to fly"));
	Hud->bUsingPad = true;
	Frame();
	EXPECT_EQ(Hud->Raid.Status, TEXT("Drone up: left stick to fly"));
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Scout their security. Cameras can spot the drone"));

	// After the end every button is hidden and none does anything.
	EndAs(EHVRaidOutcome::Caught);
	for (int32 I = 0; I < 5; ++I)
	{
		EXPECT_FALSE(G[I].bShown) << I;
		Mode->UseGadget(I);
	}
	EXPECT_TRUE(Sim().Commands.IsEmpty());
	EXPECT_TRUE(Hud->Raid.Hint.IsEmpty());
}

TEST_F(RaidModeTest, TakedownAndDisguiseButtons)
{
	FHVRaidOffer Offer;
	Offer.Options.DisguiseKits = 2;
	MakeMode(EHVRaidKind::Online, GuardRoom(), Offer);
	Frame();
	const FHVHudText* G = Hud->Raid.Gadgets;
	// The guard stands one tile north with its back turned.
	ASSERT_NE(Sim().TakedownTarget(), nullptr);
	EXPECT_EQ(G[3].State, 0);
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Their back is turned: Takedown!"));
	EXPECT_EQ(G[4].Text, TEXT("Disguise x2"));
	EXPECT_TRUE(G[4].bShown);
	// Nobody is spotting the agent: no kit can be used.
	EXPECT_EQ(G[4].State, 2);
	Mode->OnHudButton(EHVHudButton::Gadget, 3);
	Step();
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Taking them down..."));
	EXPECT_EQ(G[3].State, 2);
	Step(8);
	EXPECT_EQ(Sim().Guards[0].State, EHVGuardState::Down);
	EXPECT_EQ(Played(), TArray<FString>({TEXT("takedown")}));
}

TEST_F(RaidModeTest, AGuardHearingFootstepsBringsTheSneakAdvice)
{
	MakeMode(EHVRaidKind::Training, GuardRoom());
	// Running past the guard's back.
	Mode->OnTileClicked(FIntPoint(5, 4));
	Step();
	ASSERT_EQ(Sim().Guards[0].State, EHVGuardState::Suspicious);
	EXPECT_FLOAT_EQ(Mode->HeardFor, 0.0f);
	EXPECT_EQ(Hud->Raid.Hint, TEXT("A guard heard you! Guards hear running: hold Shift to sneak"));
	// The advice stays for 3 s.
	Step(29);
	EXPECT_EQ(Hud->Raid.Hint, TEXT("A guard heard you! Guards hear running: hold Shift to sneak"));
	Step(2);
	EXPECT_NE(Hud->Raid.Hint, TEXT("A guard heard you! Guards hear running: hold Shift to sneak"));
	EXPECT_TRUE(Played().Contains(TEXT("guard_alert")));
}

TEST_F(RaidModeTest, ADisguiseKitWhenSpotted)
{
	FHVBaseLayout L = GuardRoom();
	// The guard faces the agent this time.
	L.Guards[0].Route[0].Look = 90;
	FHVRaidOffer Offer;
	Offer.Options.DisguiseKits = 2;
	MakeMode(EHVRaidKind::Online, L, Offer);
	Step();
	ASSERT_TRUE(Sim().AnyoneSpotting());
	const FHVHudText* G = Hud->Raid.Gadgets;
	EXPECT_EQ(G[4].State, 0);
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Spotted! Pull Shift now for a Disguise Kit"));
	Played();
	Mode->OnHudButton(EHVHudButton::Gadget, 4);
	Step();
	EXPECT_EQ(Sim().DisguiseKits, 1);
	EXPECT_EQ(G[4].Text, TEXT("Disguised"));
	EXPECT_EQ(G[4].State, 1);
	EXPECT_TRUE(G[4].bShown);
	EXPECT_EQ(Hud->Raid.Status, TEXT("Disguised: they take you for a guard  8 s"));
	EXPECT_EQ(Played(), TArray<FString>({TEXT("erase")}));
	// Sneak was left off.
	EXPECT_FALSE(Sim().bSneak);

	// A lost drone can't go up again.
	Sim().bDroneLost = true;
	Frame();
	EXPECT_EQ(G[2].Text, TEXT("Drone lost"));
	EXPECT_EQ(G[2].State, 2);
}

// The simulation's events as sounds and loops, and the Intel emote.
#include "RaidModeFixture.h"

#include "HVWorldView.h"

namespace
{
// A 7 by 6 room with the intel at tile (2,1) and the entry at (3,4). Tiles are 100 units wide, so
// the centre of tile (5,1) is (550,150); the expected sound positions below are worked out this
// way from the places given here.
FHVBaseLayout SecurityRoom()
{
	FHVBaseLayout L = MakeRows({
		TEXT("#######"),
		TEXT("#.I...#"),
		TEXT("#.....#"),
		TEXT("#.....#"),
		TEXT("#..E..#"),
		TEXT("#######"),
	});
	// The camera stands at tile (5,1), the guard at (1,3) and the lamp at (1,1). Moving one means
	// changing the expected positions in EventsPlayTheirCues.
	L.Cameras = {{TEXT("cam-1"), 5, 1, 180, 0, 0, 0, 20, 6, 0, 0}};
	L.Guards = {{TEXT("guard-1"), {{1, 3, 0, 0}}, 35, 4, 0}};
	L.Lights = {{TEXT("lamp-1"), 1, 1, 1, 10, 0, 0}};
	return L;
}

// Builds an event by hand, so a test can feed PlayEvents without steering a raid until the event
// happens.
FHVRaidEvent Event(EHVRaidEventKind Kind, const TCHAR* Text = TEXT(""), int32 Value = 0)
{
	FHVRaidEvent E;
	E.Kind = Kind;
	E.Text = Text;
	E.Value = Value;
	return E;
}
}

TEST_F(RaidModeTest, EventsPlayTheirCues)
{
	MakeMode(EHVRaidKind::Training, SecurityRoom());
	AHVWorldView* View = Mode->View.Get();
	ASSERT_NE(View, nullptr);
	struct FCase
	{
		FHVRaidEvent Event;
		TArray<FString> Cues;
	};
	// An empty list means the event starts no sound of its own. The alarm is heard as a loop
	// instead, which LoopsFollowTheRaid covers, and the guard_alert cue comes from a Spotted event
	// with a guard's id. For End, the value picks the cue: 1 and 4 both give "escaped".
	const FCase Cases[] = {
		{Event(EHVRaidEventKind::Alarm), {}},
		{Event(EHVRaidEventKind::Flash, TEXT("cam-1")), {TEXT("flash")}},
		{Event(EHVRaidEventKind::Snipe, TEXT("LAMP-1")), {TEXT("sniper"), TEXT("camera_break")}},
		{Event(EHVRaidEventKind::TakedownStart, TEXT("guard-1")), {}},
		{Event(EHVRaidEventKind::GuardDown, TEXT("guard-1")), {TEXT("takedown")}},
		{Event(EHVRaidEventKind::IntelComplete), {TEXT("intel")}},
		{Event(EHVRaidEventKind::DroneLost), {TEXT("drone_lost")}},
		{Event(EHVRaidEventKind::Discovered, TEXT("cam-1")), {}},
		{Event(EHVRaidEventKind::End, TEXT(""), 1), {TEXT("escaped")}},
		{Event(EHVRaidEventKind::End, TEXT(""), 4), {TEXT("escaped")}},
		{Event(EHVRaidEventKind::End, TEXT(""), 2), {TEXT("caught")}},
		{Event(EHVRaidEventKind::End, TEXT(""), 3), {TEXT("timeout")}},
		{Event(EHVRaidEventKind::AlarmOver), {}},
		{Event(EHVRaidEventKind::GuardAlerted, TEXT("guard-1")), {}},
		{Event(EHVRaidEventKind::Disguise), {TEXT("erase")}},
	};
	for (const FCase& C : Cases)
	{
		Sim().Events = {C.Event};
		// Called directly rather than through Tick, so the simulation does not step and the one
		// event set above is what gets played.
		Context.PlayEvents(Sim(), View, Mode->bDroneWasUp, Mode->SpottedFor);
		EXPECT_EQ(Played(), C.Cues) << int(C.Event.Kind) << " " << C.Event.Value;
	}

	// Located cues: a camera at its head, a light at its lamp, a guard at
	// its body, an unknown id at the world origin.
	const auto At = [&](const FHVRaidEvent& E, const TCHAR* Cue) {
		// Returns (-1,-1,-1) when the cue is missing or has no place, so that failure cannot pass
		// for the world origin expected of unknown ids.
		Sim().Events = {E};
		Context.PlayEvents(Sim(), View, Mode->bDroneWasUp, Mode->SpottedFor);
		const TOptional<FAudioDevice::FSoundState> S = SoundOf(Cue);
		return S.IsSet() && S->bLocated ? S->Location : FVector(-1, -1, -1);
	};
	// The ids differ in case from the layout's on purpose: "CAM-1" must still find "cam-1".
	EXPECT_EQ(At(Event(EHVRaidEventKind::Flash, TEXT("CAM-1")), TEXT("flash")), View->RaidToWorld(550, 150, 190));
	EXPECT_EQ(At(Event(EHVRaidEventKind::Flash, TEXT("lamp-1")), TEXT("flash")), View->RaidToWorld(150, 150, 270));
	EXPECT_EQ(At(Event(EHVRaidEventKind::Flash, TEXT("nobody")), TEXT("flash")), FVector::ZeroVector);
	EXPECT_EQ(
		At(Event(EHVRaidEventKind::GuardDown, TEXT("guard-1")), TEXT("takedown")), View->RaidToWorld(150, 350, 100));
	EXPECT_EQ(At(Event(EHVRaidEventKind::GuardDown, TEXT("guard-9")), TEXT("takedown")), FVector::ZeroVector);
	EXPECT_EQ(At(Event(EHVRaidEventKind::DroneLost), TEXT("drone_lost")),
		View->RaidToWorld(Sim().Drone.X, Sim().Drone.Y, 300));
	// Drains the sounds that At started but did not read through Played, which would otherwise
	// show up in the next check.
	Played();

	// The drone going up plays once.
	Sim().Events.Reset();
	// No event announces this. The cue comes from bDroneUp differing from Mode->bDroneWasUp, which
	// carries the last state between calls, so the second call is silent.
	Sim().bDroneUp = true;
	Context.PlayEvents(Sim(), View, Mode->bDroneWasUp, Mode->SpottedFor);
	Context.PlayEvents(Sim(), View, Mode->bDroneWasUp, Mode->SpottedFor);
	EXPECT_EQ(Played(), TArray<FString>({TEXT("drone_up")}));
}

TEST_F(RaidModeTest, CamerasSpottingSoonAgainStayQuietGuardsNever)
{
	MakeMode(EHVRaidKind::Training, SecurityRoom());
	AHVWorldView* View = Mode->View.Get();
	const auto Spot = [&](const TCHAR* Who, float After) {
		// Moves the time since the last sighting by hand in place of running frames.
		Mode->SpottedFor += After;
		Sim().Events = {Event(EHVRaidEventKind::Spotted, Who)};
		Context.PlayEvents(Sim(), View, Mode->bDroneWasUp, Mode->SpottedFor);
		return Played();
	};
	const TArray<FString> Spotted = {TEXT("spotted")};
	const TArray<FString> Alert = {TEXT("guard_alert")};
	EXPECT_EQ(Spot(TEXT("cam-1"), 0.0f), Spotted);
	EXPECT_EQ(Spot(TEXT("cam-1"), 1.0f), TArray<FString>());
	EXPECT_EQ(Spot(TEXT("GUARD-1"), 0.0f), Alert);
	EXPECT_EQ(Spot(TEXT("guard-1"), 0.0f), Alert);
	// The guard's sighting restarted the quiet time too.
	EXPECT_EQ(Spot(TEXT("cam-1"), 1.5f), TArray<FString>());
	// This is 3.1 s after the guard's last alert: 1.5 s up to the silent sighting, then 1.6 s
	// more.
	EXPECT_EQ(Spot(TEXT("cam-1"), 1.6f), Spotted);

	// Without a sound player nothing is played at all, not even a loop.
	Context.Audio = nullptr;
	// The mode is made again so that it is built from the context without a sound player. The
	// fixture's Audio and world live on, so a sound started by mistake would still be seen below.
	MakeMode(EHVRaidKind::Training, SecurityRoom());
	Sim().bAlarm = true;
	Sim().Events = {Event(EHVRaidEventKind::Spotted, TEXT("cam-1")), Event(EHVRaidEventKind::IntelComplete)};
	Mode->Context.PlayEvents(Sim(), Mode->View.Get(), Mode->bDroneWasUp, Mode->SpottedFor);
	Mode->Context.UpdateLoopSounds(Sim(), Mode->View.Get());
	EXPECT_EQ(Played(), TArray<FString>());
	EXPECT_EQ(Audio.Loops.Num(), 0);
}

TEST_F(RaidModeTest, LoopsFollowTheRaid)
{
	MakeMode(EHVRaidKind::Training, SecurityRoom());
	// Keys come in the map's order, and the comparisons depend on it: alarm before drone.
	const auto Loops = [&] {
		TArray<FString> Keys;
		for (const auto& Pair : Audio.Loops)
		{
			Keys.Add(Pair.Key.ToString());
		}
		return Keys;
	};
	// A frame of zero seconds steps nothing, so the state set by hand stays as it is while the
	// loops are brought up to date.
	Frame();
	EXPECT_EQ(Loops(), TArray<FString>());
	Sim().bAlarm = true;
	Sim().bDroneUp = true;
	Frame();
	EXPECT_EQ(Loops(), TArray<FString>({TEXT("alarm"), TEXT("drone")}));
	EXPECT_EQ(SoundOf(TEXT("drone"))->Location, Mode->View->RaidToWorld(Sim().Drone.X, Sim().Drone.Y, 330));
	EXPECT_FALSE(SoundOf(TEXT("alarm"))->bLocated);

	// Downloading: on the intel tile, idle, drone down, some intel taken.
	Sim().bAlarm = false;
	Sim().bDroneUp = false;
	// (260,140) lies off-centre in the intel tile (2,1). The loop is expected at the tile's
	// centre, (250,150), not at the agent.
	Sim().Agent = FIntPoint(260, 140);
	Sim().IntelTicks = 1;
	Frame();
	EXPECT_EQ(Loops(), TArray<FString>({TEXT("download")}));
	EXPECT_EQ(SoundOf(TEXT("download"))->Location, Mode->View->RaidToWorld(250, 150, 100));
	Sim().AgentState = EHVAgentState::Moving;
	Frame();
	EXPECT_EQ(Loops(), TArray<FString>());

	// Everything stops once the raid has ended, and when the mode goes.
	Sim().AgentState = EHVAgentState::Idle;
	// IntelTicks is still 1 and the agent still on the intel, so the download loop returns beside
	// the alarm, making two.
	Sim().bAlarm = true;
	Frame();
	EXPECT_EQ(Loops().Num(), 2);
	// Audio belongs to the fixture and outlives the mode, so the mode itself has to stop its loops
	// on the way out.
	Mode.Reset();
	EXPECT_EQ(Loops(), TArray<FString>());
	MakeMode(EHVRaidKind::Training, SecurityRoom());
	Sim().bAlarm = true;
	Frame();
	// bAlarm stays true, so it is the outcome alone that must silence the alarm.
	Sim().SetOutcome(EHVRaidOutcome::Caught);
	Frame();
	EXPECT_EQ(Loops(), TArray<FString>());
}

TEST_F(RaidModeTest, WholeIntelShowsTheBaseEmote)
{
	struct FCase
	{
		EHVRaidKind Kind;
		const TCHAR* Emote;
		bool bShown;
		const TCHAR* Caption;
	};
	// Online captions the emote with the owner's name, a test run with a fixed text. Training
	// shows none even for a known emote, and an empty or unknown name shows none either.
	const FCase Cases[] = {
		{EHVRaidKind::Online, TEXT("wave"), true, TEXT("Vex")},
		{EHVRaidKind::TestRun, TEXT("SALUTE"), true, TEXT("Your Intel emote")},
		{EHVRaidKind::Training, TEXT("wave"), false, TEXT("")},
		{EHVRaidKind::Online, TEXT(""), false, TEXT("")},
		{EHVRaidKind::Online, TEXT("no-such-emote"), false, TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		FHVRaidOffer Offer;
		Offer.Emote = C.Emote;
		Offer.OwnerName = TEXT("Vex");
		FHVBaseLayout L = SecurityRoom();
		// The agent starts on the intel with all but the last tick downloaded.
		L.SetTile(3, 4, TEXT('.'));
		// The entry takes the old intel tile and the intel moves to (4,4), which keeps one of each
		// in the layout.
		L.SetTile(2, 1, TEXT('E'));
		L.SetTile(4, 4, TEXT('I'));
		MakeMode(C.Kind, L, Offer);
		// The HUD is shared by all cases, so an emote left from the one before would hide a
		// failure.
		Hud->Emote.bVisible = false;
		Sim().Agent = FIntPoint(450, 450);
		// One step takes the count from 99 to 100, which completes the intel.
		Sim().IntelTicks = 99;
		Step();
		ASSERT_TRUE(Sim().bIntelComplete);
		EXPECT_EQ(Hud->Emote.bVisible, C.bShown) << FString(C.Emote).ToUtf8();
		if (C.bShown)
		{
			EXPECT_EQ(Hud->Emote.Caption, C.Caption);
			// At least 3 s, or two loops of the emote.
			EXPECT_GE(Hud->Emote.EndTime - Hud->Emote.StartTime, 3.0 - 1e-9);
		}
	}
	EXPECT_EQ(HVFindEmoteArt(nullptr, TEXT("wave")), nullptr);
	EXPECT_EQ(HVFindEmoteArt(Art, TEXT("")), nullptr);
	// Compares pointers: the result must be the entry inside the art set's own map, found whatever
	// the case of the name.
	EXPECT_EQ(HVFindEmoteArt(Art, TEXT("Wave")), Art->Emotes.Find(FName(TEXT("wave"))));
}

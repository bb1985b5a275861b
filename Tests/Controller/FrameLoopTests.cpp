// The frame: the mode's tick and the swap, pause, the pad and mouse polling,
// the builder's pad cursor and the music mix.
#include "ControllerFixture.h"

namespace
{
const FName MusicKey(TEXT("music"));

FName PlayingMusic(const AHVPlayerController& PC)
{
	const FHVGameAudio::FLoopSlot* Slot = PC.Audio.Loops.Find(MusicKey);
	return Slot ? Slot->Cue : NAME_None;
}
}

TEST_F(ControllerTest, TheModeTicksFirstAndItsSwapWaitsUntilItsTickHasReturned)
{
	FTestMode* Old = StartWith(EHVModeKind::Other);
	Old->OnTick = [this, Old]() {
		PC->SetPendingMode([this]() { return MakeUnique<FTestMode>(Log, TEXT("next"), EHVModeKind::Other); });
		// Still the same mode until the tick is over.
		Log.Add(PC->Mode.Get() == Old ? TEXT("same mode") : TEXT("swapped inside the tick"));
	};
	Tick();
	EXPECT_EQ(Calls(), FString(TEXT("Tick test; same mode; Destroyed test")));
	Log.Reset();
	Tick();
	EXPECT_EQ(Calls(), FString(TEXT("Tick next")));
}

TEST_F(ControllerTest, PauseStopsOnlyTheModeWhileMusicAndAmbiencePlayOn)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid);
	Mode->bRaidRunning = true;
	Tick();
	ASSERT_EQ(PlayingMusic(*PC), HVCue::MusicRaid);
	const FHVGameAudio::FLoopSlot* Music = PC->Audio.Loops.Find(MusicKey);
	ASSERT_NE(Music, nullptr);
	UAudioComponent* Component = Music->Component.Get();
	Log.Reset();
	Press(EKeys::Escape);
	ASSERT_TRUE(PC->bPaused);
	Tick(20);
	EXPECT_EQ(Calls(), FString());
	// Music and ambience play on behind PAUSED, and clicks still sound.
	ASSERT_NE(Component, nullptr);
	EXPECT_TRUE(Component->IsPlaying());
	EXPECT_NE(PC->Audio.Loops.Find(HVCue::Ambience), nullptr);
	Press(EKeys::Enter); // "Resume"
	EXPECT_FALSE(PC->bPaused);
	Tick();
	EXPECT_EQ(Calls(), FString(TEXT("Tick test")));
}

TEST_F(ControllerTest, MouseMovementOfMoreThanTwoPixelsHandsTheHintsBackToTheMouse)
{
	StartWith(EHVModeKind::Other, TEXT("1 move 100 100\n3 move 102 100\n5 move 104 101\n"));
	Tick(2);
	Press(EKeys::Gamepad_DPad_Down);
	EXPECT_TRUE(PC->UsingPad);
	Tick(2); // moved 2 pixels
	EXPECT_TRUE(PC->UsingPad);
	EXPECT_TRUE(PC->Hud->bUsingPad);
	EXPECT_FALSE(PC->bShowMouseCursor);
	Tick(2); // moved about 2.2 pixels
	EXPECT_FALSE(PC->UsingPad);
	EXPECT_FALSE(PC->Hud->bUsingPad);
	EXPECT_TRUE(PC->bShowMouseCursor);
	EXPECT_EQ(PC->LastMouseX, 104.0);
}

TEST_F(ControllerTest, TheLeftStickAimsInFiveDegreeStepsAndSneakFollowsTriggerAndShift)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid);
	struct FCase
	{
		float X, Y;
		int32 Angle; // -1: no aim
	};
	const double Rad = UE_PI / 180.0;
	const FCase Cases[] = {
		{0.0f, 0.3f, -1},
		{0.3f, 0.0f, -1},
		{0.0f, 0.31f, 180},
		{0.0f, 1.0f, 180},
		{1.0f, 0.0f, 270},
		{0.0f, -1.0f, 0},
		{-1.0f, 0.0f, 90},
		{0.5f, 0.5f, 225},
		// 12.4 and 12.6 degrees either side of a step; 357.6 wraps to 0.
		{static_cast<float>(-std::sin(12.4 * Rad)), static_cast<float>(-std::cos(12.4 * Rad)), 10},
		{static_cast<float>(-std::sin(12.6 * Rad)), static_cast<float>(-std::cos(12.6 * Rad)), 15},
		{static_cast<float>(-std::sin(357.6 * Rad)), static_cast<float>(-std::cos(357.6 * Rad)), 0},
	};
	for (const FCase& C : Cases)
	{
		Press(EKeys::Gamepad_LeftX, IE_Axis, C.X);
		Press(EKeys::Gamepad_LeftY, IE_Axis, C.Y);
		PC->UsingPad = false;
		Mode->Aim = 999;
		Tick();
		if (C.Angle < 0)
		{
			EXPECT_FALSE(Mode->Aim.IsSet()) << C.X << " " << C.Y;
			EXPECT_FALSE(PC->UsingPad);
		}
		else
		{
			EXPECT_EQ(Mode->Aim, TOptional<int32>(C.Angle)) << C.X << " " << C.Y;
			EXPECT_TRUE(PC->UsingPad);
		}
	}

	const FKey SneakKeys[] = {EKeys::Gamepad_LeftTrigger, EKeys::LeftShift, EKeys::RightShift};
	for (const FKey& Key : SneakKeys)
	{
		Press(Key);
		Tick();
		EXPECT_TRUE(Mode->bSneak) << Key.GetFName().ToString().ToUtf8();
		Press(Key, IE_Released, 0.0f);
		Tick();
		EXPECT_FALSE(Mode->bSneak);
	}

	// Behind an open screen the stick does nothing.
	PC->OpenPauseMenu();
	Press(EKeys::Gamepad_LeftX, IE_Axis, 1.0f);
	Mode->Aim = 999;
	Tick();
	EXPECT_EQ(Mode->Aim, TOptional<int32>(999));
}

TEST_F(ControllerTest, TheBuildersPadCursorSpeedGrowsFromTheDeadZoneAndStaysOnTheGrid)
{
	SaveSettings(true);
	Start();
	FTestMode* Mode = Install(TEXT("builder"), EHVModeKind::Editor, true);
	ASSERT_NE(Mode->GetWorldView(), nullptr);
	const FIntPoint Grid = Mode->GetWorldView()->GridSize();
	Press(EKeys::Gamepad_DPad_Up);
	ASSERT_TRUE(PC->UsingPad);
	const float Dt = 0.05f;
	struct FCase
	{
		float X, Y;
		double Speed; // units per second along the stick
	};
	// Speed = a^1.5 * 900 with a = (w - 0.2) * 1.25; nothing inside 0.2.
	const FCase Cases[] = {
		{0.0f, 0.19f, 0.0},
		{0.0f, 0.6f, 318.19805153394637},
		{0.6f, 0.0f, 318.19805153394637},
		{0.0f, -1.0f, 900.0},
		{0.6f, 0.8f, 900.0},
	};
	for (const FCase& C : Cases)
	{
		PC->PadCursor = FVector2D(500.0, 500.0);
		Press(EKeys::Gamepad_LeftX, IE_Axis, C.X);
		Press(EKeys::Gamepad_LeftY, IE_Axis, C.Y);
		Log.Reset();
		Tick();
		const double W = FMath::Min(FMath::Sqrt(static_cast<double>(C.X) * C.X + static_cast<double>(C.Y) * C.Y), 1.0);
		const double Dx = C.Speed > 0.0 ? -C.Y / W * C.Speed * Dt : 0.0;
		const double Dy = C.Speed > 0.0 ? -C.X / W * C.Speed * Dt : 0.0;
		EXPECT_NEAR(PC->PadCursor.X, 500.0 + Dx, 1e-3) << C.X << " " << C.Y;
		EXPECT_NEAR(PC->PadCursor.Y, 500.0 + Dy, 1e-3) << C.X << " " << C.Y;
		EXPECT_EQ(Calls().Contains(TEXT("ClearSelection")), C.Speed > 0.0);
	}

	// Full tilt for five seconds runs into the grid's edge and stops there.
	Press(EKeys::Gamepad_LeftX, IE_Axis, -1.0f);
	Press(EKeys::Gamepad_LeftY, IE_Axis, -1.0f);
	Tick(100);
	EXPECT_EQ(PC->PadCursor.X, Grid.X * 100.0 - 1.0);
	EXPECT_EQ(PC->PadCursor.Y, Grid.Y * 100.0 - 1.0);
	EXPECT_EQ(PC->GetPadCursorTile(), TOptional<FIntPoint>(FIntPoint(Grid.X - 1, Grid.Y - 1)));
}

TEST_F(ControllerTest, MusicFollowsTheModeTheBaseAndThePickersPreview)
{
	FTestMode* Menu = StartWith(EHVModeKind::Other);
	Tick();
	EXPECT_EQ(PlayingMusic(*PC), HVCue::MusicMenu);
	EXPECT_NE(PC->Audio.Loops.Find(HVCue::Ambience), nullptr);
	// A base's music plays only in raids and watches, and only when the art has it.
	Menu->Music = FName(TEXT("song_nightshift"));
	Tick();
	EXPECT_EQ(PlayingMusic(*PC), HVCue::MusicMenu);

	FTestMode* Raid = Install(TEXT("raid"), EHVModeKind::Raid);
	Tick();
	EXPECT_EQ(PlayingMusic(*PC), HVCue::MusicRaid);
	Raid->Music = FName(TEXT("song_nightshift"));
	Tick();
	EXPECT_EQ(PlayingMusic(*PC), FName(TEXT("song_nightshift")));
	Raid->Music = FName(TEXT("no_such_song"));
	Tick();
	EXPECT_EQ(PlayingMusic(*PC), HVCue::MusicRaid);

	// BASE MUSIC: row 0 the raid music, row r the picker's song r - 1, else none.
	Install(TEXT("menu"), EHVModeKind::Other);
	PC->Screen = EHVMenuScreen::BaseMusic;
	PC->MusicPickerIds = {FName(TEXT("song_nightshift"))};
	PC->Hud->List.Rows = {TEXT("Raid music"), TEXT("Night Shift"), TEXT("Spy Store: more songs"), TEXT("Back")};
	PC->Hud->List.bOpen = true;
	const struct
	{
		int32 Row;
		FName Preview;
		FName Playing;
	} Rows[] = {
		{0, HVCue::MusicRaid, HVCue::MusicRaid},
		{1, FName(TEXT("song_nightshift")), FName(TEXT("song_nightshift"))},
		{2, NAME_None, HVCue::MusicMenu},
		{1, FName(TEXT("song_nightshift")), FName(TEXT("song_nightshift"))},
	};
	for (const auto& R : Rows)
	{
		PC->Hud->List.Selected = R.Row;
		Tick();
		EXPECT_EQ(PC->PreviewMusic, R.Preview) << R.Row;
		EXPECT_EQ(PlayingMusic(*PC), R.Playing) << R.Row;
	}
	// The old song fades out over half a second while the new one starts.
	UAudioComponent* Song = PC->Audio.Loops.Find(MusicKey)->Component.Get();
	PC->CloseMenu();
	Tick();
	EXPECT_EQ(PlayingMusic(*PC), HVCue::MusicMenu);
	EXPECT_TRUE(Song->IsPlaying());
	Tick(12);
	EXPECT_FALSE(Song->IsPlaying());
}

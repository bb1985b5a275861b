// Who gets each key, click and pad button, and which tile a click lands on.
#include "ControllerFixture.h"
#include "Game/Modes/HVWatchMode.h"
#include "Platform/Engine/GameViewportClient.h"

// Sends keys, clicks and pad buttons through the controller and reads from the test mode's log who
// received them. An open prompt takes input first, then an open screen, and the mode gets what is
// left, with pad buttons translated by the mode's kind. The log keeps growing until it is reset,
// so a reset marks where the next comparison starts. The last test leaves routing aside and places
// the camera so that the pointer's ray meets the ground at a known spot.
TEST_F(ControllerTest, KeysAndClicksGoToThePromptThenTheScreenThenTheMode)
{
	FTestMode* Mode = StartWith(EHVModeKind::Other);
	// One event and the text it should leave in the mode's log; an empty text means the mode must
	// not hear of it.
	struct FCase
	{
		FKey Key;
		EInputEvent Event;
		const TCHAR* Calls;
	};
	const FCase NoScreen[] = {
		{EKeys::A, IE_Pressed, TEXT("Key A")},
		{EKeys::A, IE_Released, TEXT("")},
		{EKeys::A, IE_Repeat, TEXT("")},
		{EKeys::Escape, IE_Pressed, TEXT("Key Escape")},
		{EKeys::LeftMouseButton, IE_Pressed, TEXT("Click none")},
		{EKeys::LeftMouseButton, IE_Released, TEXT("")},
		{EKeys::RightMouseButton, IE_Pressed, TEXT("Erase none")},
		{EKeys::RightMouseButton, IE_Released, TEXT("")},
	};
	for (const FCase& C : NoScreen)
	{
		Log.Reset();
		Press(C.Key, C.Event);
		EXPECT_EQ(Calls(), FString(C.Calls)) << C.Key.GetFName().ToString().ToUtf8() << " " << int(C.Event);
	}

	// Escape pauses only while a raid runs; then the mode does not see it.
	Mode->bRaidRunning = true;
	Log.Reset();
	Press(EKeys::Escape);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Paused);
	EXPECT_EQ(Calls(), FString());

	// With a screen open nothing reaches the mode; arrows, Enter and Escape drive it.
	const FCase WithScreen[] = {
		{EKeys::A, IE_Pressed, TEXT("")},
		{EKeys::LeftMouseButton, IE_Pressed, TEXT("")},
		{EKeys::RightMouseButton, IE_Pressed, TEXT("")},
		{EKeys::Down, IE_Pressed, TEXT("")},
		{EKeys::Down, IE_Repeat, TEXT("")},
	};
	for (const FCase& C : WithScreen)
	{
		Press(C.Key, C.Event);
	}
	EXPECT_EQ(Calls(), FString());
	// The press and the repeat of Down each move one row, 0 to 1 to 2, so a held arrow keeps
	// scrolling.
	EXPECT_EQ(PC->Hud->List.Selected, 2);
	// Enter is different: a repeat must not activate the selected row. Resume, Settings and
	// leaving would each take the screen away from Paused, so an unchanged screen shows that
	// nothing ran.
	Press(EKeys::Enter, IE_Repeat);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Paused);
	Press(EKeys::Escape);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(PC->bPaused);

	// The open prompt keeps keyboard keys from both screen and mode.
	TArray<FString> Entered;
	PC->Hud->OpenTextPrompt(TEXT("Name"), TEXT(""), 16, false, false,
		[&Entered](const FString& Text) { Entered.Add(Text); });
	ASSERT_TRUE(PC->Hud->Prompt.bOpen);
	Log.Reset();
	Press(EKeys::A);
	Press(EKeys::Escape);
	Press(EKeys::RightMouseButton);
	Press(EKeys::LeftMouseButton);
	EXPECT_EQ(Calls(), FString());
	// The mode still reports a running raid, so an Escape that slipped past the prompt would have
	// opened PAUSED here.
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	// Pad keys go to the prompt only: back cannot cancel this one, accept commits.
	EXPECT_TRUE(Press(EKeys::Gamepad_FaceButton_Right));
	EXPECT_TRUE(PC->Hud->Prompt.bOpen);
	EXPECT_FALSE(Press(EKeys::Gamepad_FaceButton_Bottom, IE_Repeat));
	// The prompt trims the text before handing it over: " Fox " arrives as "Fox", and one entry in
	// the array shows the callback ran once, not also for the repeat before.
	PC->Hud->Prompt.Text = TEXT(" Fox ");
	EXPECT_TRUE(Press(EKeys::Gamepad_FaceButton_Bottom));
	EXPECT_FALSE(PC->Hud->Prompt.bOpen);
	EXPECT_EQ(Entered, TArray<FString>{TEXT("Fox")});
	EXPECT_EQ(Calls(), FString());
}

TEST_F(ControllerTest, PadButtonsBecomeTheModesKeysByItsKind)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid);
	// The next test shows the pad moving over tiles on the Menu layer; the Raid layer lets the
	// buttons reach the mode's own mapping.
	PC->Hud->Layer = EHVHudLayer::Raid;
	struct FCase
	{
		EHVModeKind Kind;
		FKey Key;
		bool bRepeat;
		const TCHAR* Calls; // nullptr: not handled
	};
	const FCase Cases[] = {
		{EHVModeKind::Raid, EKeys::Gamepad_FaceButton_Bottom, false, TEXT("Click none")},
		{EHVModeKind::Raid, EKeys::Gamepad_FaceButton_Bottom, true, nullptr},
		{EHVModeKind::Raid, EKeys::Gamepad_FaceButton_Left, false, TEXT("Key One")},
		{EHVModeKind::Raid, EKeys::Gamepad_FaceButton_Top, false, TEXT("Key Two")},
		{EHVModeKind::Raid, EKeys::Gamepad_RightShoulder, false, TEXT("Key Three")},
		{EHVModeKind::Raid, EKeys::Gamepad_FaceButton_Right, false, TEXT("Key Four")},
		{EHVModeKind::Raid, EKeys::Gamepad_Special_Right, false, TEXT("Key Escape")},
		{EHVModeKind::Raid, EKeys::Gamepad_DPad_Up, false, nullptr},
		{EHVModeKind::Watch, EKeys::Gamepad_FaceButton_Bottom, false, TEXT("Click none")},
		{EHVModeKind::Watch, EKeys::Gamepad_FaceButton_Right, false, TEXT("Key Escape")},
		{EHVModeKind::Watch, EKeys::Gamepad_Special_Right, false, TEXT("Key Escape")},
		{EHVModeKind::Watch, EKeys::Gamepad_FaceButton_Left, false, nullptr},
		{EHVModeKind::Editor, EKeys::Gamepad_DPad_Left, true, TEXT("Pad Gamepad_DPad_Left repeat 3,4")},
		{EHVModeKind::Editor, EKeys::Gamepad_FaceButton_Bottom, false, TEXT("Pad Gamepad_FaceButton_Bottom 3,4")},
		{EHVModeKind::Other, EKeys::Gamepad_FaceButton_Bottom, false, nullptr},
	};
	// The pad cursor counts 100 units to a tile and rounds down: 350 / 100 gives column 3 and 499
	// / 100 gives row 4, the "3,4" in the editor rows. Rounding to nearest would give 4,5.
	PC->PadCursor = FVector2D(350.0, 499.0);
	for (const FCase& C : Cases)
	{
		// The same mode object changes kind between presses, so the controller has to ask for the
		// kind at each press and cannot remember it from the swap.
		Mode->Kind = C.Kind;
		Log.Reset();
		const bool bHandled = Press(C.Key, C.bRepeat ? IE_Repeat : IE_Pressed);
		// A null text asks for two things: Press reports the button as unhandled, and the log
		// stays empty.
		EXPECT_EQ(bHandled, C.Calls != nullptr) << C.Key.GetFName().ToString().ToUtf8();
		EXPECT_EQ(Calls(), FString(C.Calls ? C.Calls : TEXT(""))) << C.Key.GetFName().ToString().ToUtf8();
		EXPECT_TRUE(PC->UsingPad);
	}

	// Menu pauses a running raid instead.
	Mode->Kind = EHVModeKind::Raid;
	Mode->bRaidRunning = true;
	Log.Reset();
	EXPECT_TRUE(Press(EKeys::Gamepad_Special_Right));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Paused);
	// On a screen the pad navigates it; back and menu both leave.
	EXPECT_TRUE(Press(EKeys::Gamepad_LeftStick_Down));
	EXPECT_EQ(PC->Hud->List.Selected, 1);
	EXPECT_TRUE(Press(EKeys::Gamepad_Special_Right));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	// Leaving PAUSED with the menu button only resumes. In the table above that button sent Escape
	// to the mode; here the screen uses it up.
	EXPECT_EQ(Calls(), FString());
}

TEST_F(ControllerTest, ThePadMovesOverTheMenuTilesAndWatchesALiveRaidFromHome)
{
	FTestMode* Mode = StartWith(EHVModeKind::Other);
	PC->Hud->Layer = EHVHudLayer::Menu;
	FHVMenuView& Menu = PC->Hud->Menu;
	// The start menu before the test mode left its tiles.
	Menu.Buttons.Reset();
	EXPECT_FALSE(Press(EKeys::Gamepad_DPad_Down)); // no tiles
	Menu.Buttons = {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E"), TEXT("F")};
	Menu.TopRowCount = 2;
	EXPECT_TRUE(Press(EKeys::Gamepad_DPad_Down));
	// The expected tile comes from NavigateMenu itself, so this checks that the pad's direction is
	// passed on correctly, not how the tiles are laid out.
	EXPECT_EQ(Menu.Selected, PC->Hud->NavigateMenu(0, 0, 1));
	EXPECT_TRUE(Press(EKeys::Gamepad_LeftStick_Right, IE_Repeat));
	const int32 Selected = Menu.Selected;
	EXPECT_EQ(Selected, PC->Hud->NavigateMenu(PC->Hud->NavigateMenu(0, 0, 1), 1, 0));
	Log.Reset();
	EXPECT_FALSE(Press(EKeys::Gamepad_FaceButton_Bottom, IE_Repeat));
	EXPECT_TRUE(Press(EKeys::Gamepad_FaceButton_Bottom));
	EXPECT_EQ(Calls(), FString::Printf(TEXT("Button 0 %d"), Selected));
	// An index beyond the tiles is clamped when the button is pressed: 40 with six tiles acts as
	// tile 5.
	Menu.Selected = 40;
	Log.Reset();
	Press(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(Calls(), FString(TEXT("Button 0 5")));
	// Back leaves only a raid's result grid.
	EXPECT_FALSE(Press(EKeys::Gamepad_FaceButton_Right));
	Mode->Kind = EHVModeKind::Raid;
	Log.Reset();
	EXPECT_TRUE(Press(EKeys::Gamepad_FaceButton_Right));
	EXPECT_EQ(Calls(), FString(TEXT("Key Escape")));
	Mode->Kind = EHVModeKind::Other;

	// The watch key needs the bar, a raid id and the player at home.
	PC->LiveRaidId = TEXT("raid7");
	// The conditions are added one at a time: first only the raid id, then the bar's text while
	// away from home, and last all three together.
	EXPECT_FALSE(Press(EKeys::Gamepad_FaceButton_Top));
	PC->Hud->LiveText = TEXT("Rook is raiding your base now");
	Mode->bAtHome = false;
	EXPECT_FALSE(Press(EKeys::Gamepad_FaceButton_Top));
	Mode->bAtHome = true;
	Log.Reset();
	EXPECT_TRUE(Press(EKeys::Gamepad_FaceButton_Top));
	// The swap happens inside the press, with no Tick in between. The test mode is destroyed by
	// now, so Mode must not be used below this point.
	EXPECT_EQ(Calls(), FString(TEXT("Destroyed test")));
	ASSERT_EQ(PC->Mode->GetKind(), EHVModeKind::Watch);
	EXPECT_EQ(static_cast<FHVWatchMode*>(PC->Mode.Get())->RaidId, FString(TEXT("raid7")));
	EXPECT_TRUE(PC->Hud->LiveText.IsEmpty());
}

TEST_F(ControllerTest, AClickLandsOnTheTileUnderThePointerAndNowhereOffTheGround)
{
	SaveSettings(true);
	Start();
	FTestMode* Mode = Install(TEXT("builder"), EHVModeKind::Editor, true);
	AHVWorldView* View = Mode->GetWorldView();
	ASSERT_NE(View, nullptr);
	const FIntPoint Grid = View->GridSize();
	ACameraActor* Camera = FHVControllerTestAccess::Camera(*PC);
	Engine->GetViewport()->SetMousePosition(FVector2D(640, 360));

	// Tile (c, r) spans world Y from 200c - 100W and world X down from 100H - 200r.
	auto Edge = [&Grid](int32 Column, int32 Row) { return FVector(100.0 * Grid.Y - 200.0 * Row, 200.0 * Column - 100.0 * Grid.X, 0.0); };
	struct FCase
	{
		FVector Ground;
		FRotator Rotation;
		TOptional<FIntPoint> Tile;
	};
	// Straight down, the ray meets the ground right below the camera. The slanted Overview does
	// not, so those rows fail if the camera's position is used in place of the ray's hit.
	const FRotator Down(-90.0, 0.0, 0.0);
	const FRotator Overview(-57.0, -90.0, 0.0);
	// Points lie one unit beside a tile edge, except the last, a tile's centre. Columns grow with
	// world Y and rows grow as world X falls. Around Edge(3, 2), where four tiles meet, (-1, -1)
	// is column 2 row 2, (-1, 1) is column 3 row 2 and (1, 1) is column 3 row 1. A tile is 200
	// world units wide here, against 100 for the pad cursor.
	const FCase Cases[] = {
		{Edge(0, 0) + FVector(-1.0, 1.0, 0.0), Down, FIntPoint(0, 0)},
		{Edge(0, 0) + FVector(-1.0, -1.0, 0.0), Down, {}},
		{Edge(0, 0) + FVector(1.0, 1.0, 0.0), Down, {}},
		{Edge(3, 2) + FVector(-1.0, -1.0, 0.0), Down, FIntPoint(2, 2)},
		{Edge(3, 2) + FVector(-1.0, 1.0, 0.0), Down, FIntPoint(3, 2)},
		{Edge(3, 2) + FVector(1.0, 1.0, 0.0), Down, FIntPoint(3, 1)},
		{Edge(Grid.X, Grid.Y) + FVector(1.0, -1.0, 0.0), Overview, FIntPoint(Grid.X - 1, Grid.Y - 1)},
		{Edge(Grid.X, Grid.Y) + FVector(1.0, 1.0, 0.0), Overview, {}},
		{Edge(1, 1) + FVector(-100.0, 100.0, 0.0), Overview, FIntPoint(1, 1)},
	};
	for (const FCase& C : Cases)
	{
		// The centre pixel's ray runs along the camera's view onto the point.
		Camera->SetActorLocationAndRotation(C.Ground - C.Rotation.Vector() * 1500.0, C.Rotation);
		EXPECT_EQ(PC->GetPointerTile(), C.Tile) << C.Ground.X << " " << C.Ground.Y;
	}

	// Rays parallel to the ground or pointing up find no tile; the mode still
	// gets the click.
	const FRotator NoGround[] = {FRotator(0.0, 0.0, 0.0), FRotator(30.0, 0.0, 0.0)};
	// From height 500 a ray pitched up 30 degrees climbs 0.5 per unit, so it meets the ground
	// plane at -500 / 0.5 = -1000, behind the camera. That negative distance must be refused, and
	// the level ray has no distance at all.
	for (const FRotator& R : NoGround)
	{
		Camera->SetActorLocationAndRotation(FVector(0.0, 0.0, 500.0), R);
		EXPECT_FALSE(PC->GetPointerTile().IsSet());
	}
	Log.Reset();
	Press(EKeys::LeftMouseButton);
	Press(EKeys::RightMouseButton);
	EXPECT_EQ(Calls(), FString(TEXT("Click none; Erase none")));

	// The camera looks straight down on the centre of tile (1, 1), which would be a hit, so the
	// missing mouse position alone explains the empty result.
	Engine->GetViewport()->ClearMousePosition();
	Camera->SetActorLocationAndRotation(Edge(1, 1) - Down.Vector() * 1500.0 + FVector(-100.0, 100.0, 0.0), Down);
	EXPECT_FALSE(PC->GetPointerTile().IsSet());
}

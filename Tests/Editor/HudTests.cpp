// The builder HUD's record, written every frame, and pad navigation over its
// buttons.
#include "EditorFixture.h"

namespace
{
// Starts with a line break because the builder adds it straight after its advice. A message such
// as "Saved" comes without it, so the tests add these keys to the advice alone.
const TCHAR* const MouseKeys = TEXT("\nRight-click erases   Ctrl+Z undo   Ctrl+S save");
const TCHAR* const PadKeys =
	TEXT("\nA place   X erase   B undo   Y save   LB / RB tools   LT / RT elements   d-pad buttons");
}

// The tests change the builder, the profile or the settings directly and then read the HUD record
// that the next update writes. That update also mends the pad focus and the open group, so a test
// that checks either must call View() first.
class EditorHudTest : public EditorTest
{
protected:
	// Returns the live record, not a copy. A reference kept by a test shows new values after the
	// next call, and a bare call serves to run one update.
	FHVBuilderView& View()
	{
		Editor()->UpdateHud();
		return PC->Hud->Builder;
	}
	// Takes effect at the next HUD update, which picks the wording and drops the pad focus when
	// the mouse is in use.
	void UsePad(bool bPad) { PC->Hud->bUsingPad = bPad; }
	// Side 0 is the right column and 1 the left one. The ids come in the order the d-pad walks
	// them.
	FString Column(int32 Side) const
	{
		TArray<FString> Ids;
		for (const int32 Id : Editor()->VisibleButtons(Side))
		{
			Ids.Add(FString::Printf(TEXT("%d"), Id));
		}
		return FString::Join(Ids, TEXT(" "));
	}
	// The ids whose record carries the focus ring.
	FString Focused()
	{
		// Every ring in the record is collected, so a second button left focused by mistake would
		// show up in the text as a second id.
		const FHVBuilderView& V = View();
		TArray<FString> Ids;
		for (int32 Index = 0; Index < 10; ++Index)
		{
			if (V.Commands[Index].bFocused)
			{
				// Commands have the ids 9 to 18: Delete, Commands[9], gives 18.
				Ids.Add(FString::Printf(TEXT("%d"), 9 + Index));
			}
			if (V.Buttons[Index].bFocused)
			{
				// Buttons have the ids 25 to 34: Undo, Buttons[0], gives 25 and the This Base
				// header, Buttons[9], gives 34.
				Ids.Add(FString::Printf(TEXT("%d"), 25 + Index));
			}
		}
		for (int32 Index = 0; Index < 6; ++Index)
		{
			if (V.Settings[Index].bFocused)
			{
				// Setting rows have the ids 19 to 24, between the commands and the buttons.
				Ids.Add(FString::Printf(TEXT("%d"), 19 + Index));
			}
		}
		return FString::Join(Ids, TEXT(" "));
	}
};

// The cases share one controller and one save store, and each builds on what the ones before it
// left there. Profile.bReleased, set by the second case, is still true for the two after it, and
// the fifth turns it off while the release stored by the fourth remains. Reordering them changes
// the expected lines.
TEST_F(EditorHudTest, TheStatusLineFollowsTheReleaseAndTheHqData)
{
	StartGame();
	const FHVBaseLayout Base = EditorTestBase();
	FHVBaseLayout Other = Base;
	// One wall is the whole difference, so storing Other as the release while Base is the draft
	// makes the builder report a change.
	Other.SetTile(4, 4, TEXT('#'));
	PC->Profile.Code = TEXT("KX42QZ");
	// Must be added first: the base panel checks below reach it as Bases[0].
	FHVPlayerBase Vault;
	Vault.Base = TEXT("b2");
	Vault.Name = TEXT("Vault");
	Vault.bUp = true;
	Vault.Rating = 1250;
	Vault.Code = TEXT("VAULT9");
	PC->Profile.Bases.Add(Vault);
	// No name, not up: its panel falls back to "My Base" and its status asks for the Bots.
	FHVPlayerBase Unnamed;
	Unnamed.Base = TEXT("b3");
	PC->Profile.Bases.Add(Unnamed);

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Arrange;
		FString BaseId;
		const TCHAR* Status;
		bool bGood;
	};
	const FCase Cases[] = {
		{TEXT("own base, never released"), [] {}, FString(),
			TEXT("Not released. Test it: get out with at least 10% of the Intel"), false},
		{TEXT("own base, released and uploaded"),
			[&] {
				// The second argument is the log and the third the base id, empty for the player's
				// own base. With a log the release counts as up once it is marked uploaded; the
				// next case stores the same log without the mark and is not up.
				PC->SaveStore->StoreReleased(Base, TEXT("0:m:1:1"), FString());
				PC->SaveStore->MarkReleaseUploaded();
				PC->Profile.bReleased = true;
			},
			FString(), TEXT("Up for raids. Its code: KX42QZ"), true},
		{TEXT("own base, released with a log not uploaded"),
			[&] { PC->SaveStore->StoreReleased(Base, TEXT("0:m:1:1"), FString()); }, FString(),
			TEXT("Not up for raids yet. Test it to have it rated, then activate its defences"), false},
		{TEXT("own base, released without a log"), [&] { PC->SaveStore->StoreReleased(Base, FString(), FString()); },
			FString(), TEXT("Up for raids. Its code: KX42QZ"), true},
		{TEXT("own base, HQ not told"), [&] { PC->Profile.bReleased = false; }, FString(),
			TEXT("Not up for raids yet. Test it to have it rated, then activate its defences"), false},
		{TEXT("own base, changed"), [&] { PC->SaveStore->StoreReleased(Other, FString(), FString()); }, FString(),
			TEXT("Changed. Your released base stays up until you test this one and activate its defences"), false},
		{TEXT("other base up"), [&] { PC->SaveStore->StoreReleased(Base, FString(), TEXT("b2")); }, TEXT("b2"),
			TEXT("Up for raids, rating 1250. Its code: VAULT9"), true},
		{TEXT("other base up, changed"), [&] { PC->SaveStore->StoreReleased(Other, FString(), TEXT("b2")); },
			TEXT("b2"),
			TEXT("Changed. The version that's up stays up until the bots rate this one and you activate it"), false},
		{TEXT("other base not up"), [] {}, TEXT("b3"), TEXT("Not up for raids yet. Send the Bots to have it rated"),
			false},
	};
	for (const FCase& C : Cases)
	{
		// Must run before the builder opens, so that the store and the profile are in place.
		// OpenBuilder then stores Base as the draft again, which makes Base the layout under test
		// in each case.
		C.Arrange();
		OpenBuilder(Base, C.BaseId);
		EXPECT_EQ(View().Status, FString(C.Status)) << FString(C.Name);
		EXPECT_EQ(View().bStatusGood, C.bGood) << FString(C.Name);
	}

	// The base panel: the record's name, the cleared line or the Spy icon hint.
	FHVEditorMode* E = OpenBuilder(Base, TEXT("b2"));
	EXPECT_EQ(View().BaseInfo, FString(TEXT("Vault\nGet the whole Intel out yourself to earn the Spy icon")));
	EXPECT_FALSE(View().bSpyIcon);
	// The panel is made from the profile at each update, so the change shows without opening the
	// builder again.
	PC->Profile.Bases[0].bCleared = true;
	EXPECT_EQ(View().BaseInfo, FString(TEXT("Vault\nCleared by you: raiders see the Spy icon")));
	EXPECT_TRUE(View().bSpyIcon);
	E->OnHudButton(EHVHudButton::Tool, 1);
	// The last case for b2 left Other as its release. A wall at 4,4 would make the layout equal to
	// it and end the "Changed" status; 4,5 keeps it changed and adds the "Not saved" line.
	E->ApplyTool(4, 5);
	EXPECT_EQ(View().Status,
		FString(TEXT("Changed. The version that's up stays up until the bots rate this one and you activate it\n"
					 "Not saved")));
	OpenBuilder(Base, TEXT("b3"));
	EXPECT_EQ(View().BaseInfo, FString(TEXT("My Base")));

	// The title builder says what saving does and shows no base panel.
	E = OpenTitleBuilder();
	EXPECT_EQ(View().Status,
		FString(TEXT("Title Screen: Save puts this on every player's start menu, as it is when you press it")));
	EXPECT_EQ(View().BaseInfo, FString());
	EXPECT_FALSE(View().bSpyIcon);
}

TEST_F(EditorHudTest, TheCommandButtonsShowWhatTheBuilderCanDo)
{
	// Creates the controller, which the next line needs. OpenBuilder calls this again, but it does
	// nothing once PC exists.
	StartGame();
	// Rename is expected in state 2 while the profile isn't loaded and in state 0 once it is.
	PC->Profile.bLoaded = false;
	FHVEditorMode* E = OpenBuilder(DefaultBase(), TEXT("b2"));
	// Bound once to the live record. The bare View() calls below refresh what it shows.
	const FHVBuilderView& V = PC->Hud->Builder;
	View();
	// Writes a slot as its text and state, or "-" when hidden. State 2 marks what can't be done
	// now and 1 marks Advanced switched on; for example "Test Run:2".
	auto Slot = [](const FHVHudText& T) {
		return T.bShown ? FString::Printf(TEXT("%s:%d"), *T.Text, T.State) : FString(TEXT("-"));
	};
	// From and To are both included, so 0 to 5 gives six slots.
	auto Slots = [&Slot](const FHVHudText* Texts, int32 From, int32 To) {
		TArray<FString> Out;
		for (int32 Index = From; Index <= To; ++Index)
		{
			Out.Add(Slot(Texts[Index]));
		}
		return FString::Join(Out, TEXT("/"));
	};
	// No security yet: nothing to step through, not ready for raids.
	EXPECT_EQ(Slots(V.Commands, 0, 5), FString(TEXT("Previous Element:2/Next Element:2/Intel Emote:0/Base Music:0/"
													  "Rename:2/Send the Bots:2")));
	EXPECT_EQ(Slots(V.Buttons, 0, 9), FString(TEXT("Undo:2/Saved:2/Advanced: Off:0/Test Run:2/Home:0/Walls:0/"
													 "Security:0/Objectives:0/Edit:0/This Base:0")));
	EXPECT_EQ(V.Hint, FString(TEXT("Click a camera, guard, light, wall or crate to select it. Next Element steps "
								   "through your security\nAdd at least one camera or guard")) +
			MouseKeys);
	// Test Run refuses with the first problem.
	Cues();
	E->OnHudButton(EHVHudButton::TestRun, 0);
	EXPECT_EQ(Shown(), FString(TEXT("Add at least one camera or guard")));
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));

	PC->Profile.bLoaded = true;
	E->OnHudButton(EHVHudButton::Tool, 4);
	// Placing the guard selects it, which brings up the element commands, and gives the base the
	// security it lacked, so Test Run goes from state 2 to 0.
	E->ApplyTool(5, 8);
	PC->Settings.AdvancedBuilder = true;
	UsePad(true);
	// A newly placed guard is still taking patrol stops. Ending that here makes Commands[6] offer
	// "Add stops".
	E->bEditingRoute = false;
	View();
	// Commands[7] stays hidden for a guard, and with the pad in use Undo and Save carry the name
	// of their pad button.
	EXPECT_EQ(Slots(V.Commands, 0, 9) + TEXT(" ") + Slots(V.Buttons, 0, 4),
		FString(TEXT("Previous Element:0/Next Element:0/Intel Emote:0/Base Music:0/Rename:0/Send the Bots:0/"
					 "Add stops:0/-/Restart timing:0/Delete:0 Undo  (B):0/Save  (Y):0/Advanced: On:1/Test Run:0/"
					 "Home:0")));
	EXPECT_EQ(V.ElementName, FString(TEXT("Guard")));
	// A group's slot holds the name of the current tool if the tool belongs to it. Guard is in
	// Security, group 1, so the slot of Edit, group 3, is empty.
	EXPECT_EQ(V.GroupTools[1], FString(TEXT("Guard")));
	EXPECT_EQ(V.GroupTools[3], FString());

	// The own base has no Send the Bots; the title builder no base buttons,
	// Advanced or Test Run, and leaves to the start menu.
	OpenBuilder(DefaultBase());
	EXPECT_FALSE(View().Commands[5].bShown);
	OpenTitleBuilder();
	// Commands 2 to 5 are Intel Emote, Base Music, Rename and Send the Bots, which all belong to a
	// player's base.
	EXPECT_EQ(Slots(View().Commands, 2, 5), FString(TEXT("-/-/-/-")));
	EXPECT_EQ(Slots(View().Buttons, 2, 4) + TEXT(" ") + Slot(View().Buttons[9]),
		FString(TEXT("-/-/Start Menu:0 -")));
}

TEST_F(EditorHudTest, TheHintLineGivesTheMessageThenTheAdviceForWhatIsSelected)
{
	FHVEditorMode* E = OpenBuilder();
	E->ShowMessage(TEXT("Saved"));
	// The limit lies between the two ages tried: at 2.0 the message still shows and at 2.5 the
	// advice is back.
	E->MessageAge = 2.0f;
	EXPECT_EQ(View().Hint, FString(TEXT("Saved")));
	E->MessageAge = 2.5f;
	const FString Select =
		TEXT("Click a camera, guard, light, wall or crate to select it. Next Element steps through your security");
	EXPECT_EQ(View().Hint, Select + MouseKeys);
	// The frame counts the message's age.
	E->ShowMessage(TEXT("Saved"));
	Tick(30);
	// Read without View(), so this checks that the game's own frame ages the message and writes
	// the record. It still shows after 30 ticks and has gone after 55.
	EXPECT_EQ(PC->Hud->Builder.Hint, FString(TEXT("Saved")));
	Tick(25);
	EXPECT_EQ(PC->Hud->Builder.Hint, Select + MouseKeys);

	struct FCase
	{
		// The cases run in order on one builder, and what one sets stays for the next. Advanced
		// mode, switched on for the second light case, is still on for the wall case, whose advice
		// has a second line about timing.
		TFunction<void()> Arrange;
		const TCHAR* Mouse;
		const TCHAR* Pad;
	};
	const FCase Cases[] = {
		{[E] { E->OnHudButton(EHVHudButton::Tool, 2); },
			TEXT("Crates block movement and sight. Click to add or remove"),
			TEXT("Crates block movement and sight. Press A on to add or remove")},
		{[E] { E->OnHudButton(EHVHudButton::Tool, 8); }, TEXT("Click security, walls or crates to remove them"),
			TEXT("Press A on security, walls or crates to remove them")},
		{[E] {
			 // Tool 3 is the camera. On a wall with several open sides it can't be placed at once,
			 // so the builder waits for a side to be chosen.
			 E->OnHudButton(EHVHudButton::Tool, 3);
			 E->ApplyTool(9, 9);
		 },
			TEXT("Which side of the wall? Click a marked tile. Esc cancels"),
			TEXT("Which side of the wall? Move onto a marked tile and press A. B cancels")},
		{[E] {
			 // Tool 0 selects. Taking it also drops the camera that was waiting for a side, so 9,9
			 // is now picked as a plain wall.
			 E->OnHudButton(EHVHudButton::Tool, 0);
			 E->ApplyTool(9, 9);
		 },
			TEXT("Delete it on the right, or click another piece"),
			TEXT("Delete it with the button on the right (d-pad), or pick another piece")},
		{[E] { E->SelectElement(2, TEXT("light-1")); }, TEXT("Adjust it on the right, or click another piece"),
			TEXT("Adjust it with the buttons on the right (d-pad), or pick another piece")},
		{[this, E] {
			 PC->Settings.AdvancedBuilder = true;
			 E->SelectElement(2, TEXT("light-1"));
		 },
			TEXT("Its settings are on the right. Click it again to restart its timing"),
			TEXT("Its settings are on the right: d-pad to one, left and right change it. Press A on it again to "
				 "restart its timing")},
		{[E] {
			 // The light from the case before is still selected, and its advice would win over the
			 // tool's.
			 E->Selection.Reset();
			 E->OnHudButton(EHVHudButton::Tool, 1);
		 },
			TEXT("Click tiles to add or remove walls\nClick a piece to restart its timing"),
			TEXT("Press A on tiles to add or remove walls\nPress A on a piece to restart its timing")},
		{[E] {
			 E->OnHudButton(EHVHudButton::Tool, 4);
			 // Placing a guard starts adding its patrol stops, with no further click.
			 E->ApplyTool(2, 12);
		 },
			TEXT("Click tiles to add patrol stops. Click Done when finished"),
			TEXT("Press A on tiles to add patrol stops. Pick Done on the right when finished")},
	};
	for (const FCase& C : Cases)
	{
		C.Arrange();
		// Ages whatever message Arrange caused far past its limit, as a message hides the advice.
		E->MessageAge = 1000.0f;
		// Both wordings are read from the same state, the mouse first, so nothing but the device
		// differs between them.
		UsePad(false);
		EXPECT_EQ(View().Hint, FString(C.Mouse) + MouseKeys);
		EXPECT_EQ(E->PadFocus, -1);
		UsePad(true);
		EXPECT_EQ(View().Hint, FString(C.Pad) + PadKeys);
	}
	// A focused button explains the d-pad instead.
	E->PadFocus = 25;
	EXPECT_EQ(View().Hint, FString(TEXT("D-pad picks a button, A presses it. Move the left stick to go back to the "
										"map")) +
			PadKeys);
	// With the mouse the focus goes every frame.
	UsePad(false);
	// Focused() runs the update that drops the focus of 25 set above, so it has to come before the
	// two checks of PadFocus.
	EXPECT_EQ(Focused(), FString());
	EXPECT_EQ(E->PadFocus, -1);
	EXPECT_EQ(PC->Hud->Builder.PadFocus, -1);
	PC->Hud->bDualSenseGlyphs = true;
	// With the mouse the text passes unchanged, even though the DualSense flag is set.
	EXPECT_EQ(HVClickToPress(*PC->Hud, TEXT("Click here, then click there")), FString(TEXT("Click here, then click there")));
	UsePad(true);
	// Both "Click" and "click" are replaced, each by "Press X on" with a capital, as the flag
	// turns the A button into X.
	EXPECT_EQ(HVClickToPress(*PC->Hud, TEXT("Click here, then click there")),
		FString(TEXT("Press X on here, then Press X on there")));
}

TEST_F(EditorHudTest, TheDpadWalksTheTwoColumnsAndTheFocusFollowsWhatIsShown)
{
	FHVEditorMode* E = OpenBuilder();
	UsePad(true);
	View();
	// All groups are closed, so the left column is the five headers. Advanced, 27, is in neither
	// column now.
	EXPECT_EQ(Column(1), FString(TEXT("30 31 32 33 34")));
	EXPECT_EQ(Column(0), FString(TEXT("25 26 28 29")));
	// From the map: right goes to the right column, anything else to the tool's group.
	Press(EKeys::Gamepad_DPad_Right);
	EXPECT_EQ(E->PadFocus, 25);
	EXPECT_EQ(Focused(), FString(TEXT("25")));
	EXPECT_EQ(Cues(), FString(TEXT("ui_move")));
	Press(EKeys::Gamepad_DPad_Up);
	// The column wraps: up from its top button, 25, lands on its bottom one, 29, and down returns.
	EXPECT_EQ(E->PadFocus, 29);
	Press(EKeys::Gamepad_DPad_Down);
	EXPECT_EQ(E->PadFocus, 25);
	Press(EKeys::Gamepad_DPad_Left);
	// Crossing to the left column lands on the header of the group that holds the current tool.
	// Select is in Edit, so that is 33 and not the top header, 30.
	EXPECT_EQ(E->PadFocus, 33);
	Press(EKeys::Gamepad_LeftStick_Up);
	EXPECT_EQ(E->PadFocus, -1);
	Press(EKeys::Gamepad_DPad_Down);
	EXPECT_EQ(E->PadFocus, 33);

	// Pressing a header opens its group; its members join the column.
	Press(EKeys::Gamepad_DPad_Up);
	// Two steps up from 33 pass 32 and reach 31, the Security header.
	Press(EKeys::Gamepad_DPad_Up);
	ASSERT_EQ(E->PadFocus, 31);
	Cues();
	Press(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(Cues(), FString(TEXT("ui_click")));
	EXPECT_EQ(View().ExpandedGroup, 1);
	// The camera, guard and light tools, 3 to 5, come in right after their header, so three steps
	// down from 31 reach 5.
	EXPECT_EQ(Column(1), FString(TEXT("30 31 3 4 5 32 33 34")));
	for (int32 Step = 0; Step < 3; ++Step)
	{
		Press(EKeys::Gamepad_DPad_Down);
	}
	ASSERT_EQ(E->PadFocus, 5);
	// Collapsing the group (here by a click on its header) sends the focus to the header.
	E->OnHudButton(EHVHudButton::GroupHeader, 1);
	// The focus moves at the HUD update, not at the click, so the check needs this call.
	View();
	EXPECT_EQ(E->PadFocus, 31);
	// A tool pressed from the list is taken and the focus goes back to the map.
	E->OnHudButton(EHVHudButton::GroupHeader, 1);
	// Puts the tools back in the column before the focus is set on one. An update with the group
	// closed would send it to the header.
	View();
	E->PadFocus = 5;
	Press(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(E->Tool, EHVEditorTool::Light);
	EXPECT_EQ(E->PadFocus, -1);

	// With a camera selected in advanced mode the setting rows join the right
	// column, and left and right on a row step its setting.
	PC->Settings.AdvancedBuilder = true;
	E->SelectElement(0, TEXT("cam-1"));
	View();
	// The selected camera adds 15, Delete (18) and its six setting rows (19 to 24) above Undo.
	EXPECT_EQ(Column(0), FString(TEXT("15 18 19 20 21 22 23 24 25 26 28 29")));
	E->PadFocus = 29;
	Press(EKeys::Gamepad_DPad_Down);
	// Wrapping follows the column as it is now: down from 29 reaches 15, where before it reached
	// 25.
	EXPECT_EQ(E->PadFocus, 15);
	E->PadFocus = 19;
	Press(EKeys::Gamepad_DPad_Right);
	// On a setting row right changes the value, here Facing from 90 to 95 in steps of 5, and the
	// focus stays instead of changing column.
	EXPECT_EQ(E->PadFocus, 19);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 95);
	Press(EKeys::Gamepad_DPad_Left);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 90);
	// Pressing a row steps it up.
	Press(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 95);
	EXPECT_EQ(Focused(), FString(TEXT("19")));
	// A focused button that goes away hands the focus to Undo.
	E->Selection.Reset();
	View();
	EXPECT_EQ(E->PadFocus, 25);
	EXPECT_EQ(Focused(), FString(TEXT("25")));
}

TEST_F(EditorHudTest, TheTitleBuilderNeverFocusesTheBaseButtons)
{
	FHVEditorMode* E = OpenTitleBuilder();
	UsePad(true);
	// Group 4 is This Base, which the title builder doesn't have. The update closes it again.
	E->ExpandedGroup = 4;
	View();
	EXPECT_EQ(E->ExpandedGroup, -1);
	EXPECT_EQ(Column(1), FString(TEXT("30 31 32 33")));
	E->OnHudButton(EHVHudButton::GroupHeader, 3);
	View();
	EXPECT_EQ(Column(1), FString(TEXT("30 31 32 33 0 8 9 10")));
	// Test Run, 28, is missing here, as the title builder doesn't offer it.
	EXPECT_EQ(Column(0), FString(TEXT("15 25 26 29")));
	for (const int32 Id : {11, 12, 13, 14, 27, 34})
	{
		E->PadFocus = Id;
		View();
		// The ids tried are the members of This Base and its header. Advanced, 27, hands the focus
		// to the Edit header, 33, and the others to Undo, 25. The id is written out so that a
		// failure names it.
		EXPECT_EQ(E->PadFocus, Id == 34 ? 25 : Id == 27 ? 33 : 25) << Id;
	}
}

TEST_F(EditorHudTest, ThePadButtonsDriveTheBuilder)
{
	FHVEditorMode* E = OpenBuilder();
	Press(EKeys::Gamepad_LeftShoulder);
	// The builder starts on Select, the first tool, so one step back wraps to the last, Erase. Two
	// steps forward then pass Select and reach Wall.
	EXPECT_EQ(E->Tool, EHVEditorTool::Erase);
	Press(EKeys::Gamepad_RightShoulder);
	Press(EKeys::Gamepad_RightShoulder);
	EXPECT_EQ(E->Tool, EHVEditorTool::Wall);
	PadTile(4, 4);
	EXPECT_EQ(E->Layout.GetTile(4, 4), TEXT('#'));
	// Right undoes, left erases under the cursor, top saves.
	Press(EKeys::Gamepad_FaceButton_Right);
	EXPECT_EQ(E->Layout.GetTile(4, 4), TEXT('.'));
	// The left face button erases while Wall is still the current tool.
	PadTile(9, 9, EKeys::Gamepad_FaceButton_Left);
	EXPECT_EQ(E->Layout.GetTile(9, 9), TEXT('.'));
	Press(EKeys::Gamepad_FaceButton_Top);
	EXPECT_EQ(Shown(), FString(TEXT("Saved")));
	// Repeats move the focus but press nothing; unknown keys are not handled.
	View();
	const TOptional<FIntPoint> Tile(FIntPoint(5, 8));
	// The second argument marks a repeat. A held A must not go on placing things, so 5,8 stays
	// floor although Wall is the tool.
	EXPECT_FALSE(E->OnPadKey(EKeys::Gamepad_FaceButton_Bottom, true, Tile));
	EXPECT_EQ(E->Layout.GetTile(5, 8), TEXT('.'));
	EXPECT_TRUE(E->OnPadKey(EKeys::Gamepad_DPad_Down, true, Tile));
	EXPECT_NE(E->PadFocus, -1);
	EXPECT_TRUE(E->OnPadKey(EKeys::Gamepad_LeftStick_Left, true, Tile));
	EXPECT_EQ(E->PadFocus, -1);
	EXPECT_FALSE(E->OnPadKey(EKeys::Gamepad_RightThumbstick, false, Tile));
	// The left special button is Escape; the right one goes Home.
	E->SelectElement(1, TEXT("guard-1"));
	Press(EKeys::Gamepad_Special_Left);
	// Escape first clears the selection and stays in the builder.
	EXPECT_EQ(Selected(), FString(TEXT("none")));
	Press(EKeys::Gamepad_Special_Right);
	// Leaves without a question because everything was saved above and nothing was edited since.
	EXPECT_TRUE(PC->Mode->IsStartMenu());
}

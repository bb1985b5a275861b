// The menu-screen framework: PAUSED, SETTINGS, NOT SAVED, list and card
// navigation, and the HUD buttons the controller takes itself.
#include "ControllerFixture.h"
#include "Platform/Core/Clipboard.h"
#include "Platform/Engine/GameplayStatics.h"

// Calls the controller's menu entry points directly and reads the outcome from its screen, its
// pause flag and the HUD panels. HandleMenuAction takes a row index of the open screen, while
// ConfirmMenu takes six flags in the order up, down, left, right, accept, back and reports whether
// it used them. HandleHudButton is the mouse's way to the same actions. Choices that leave a mode
// only queue the next one, so those tests call ApplyPendingMode before they look at the mode.
TEST_F(ControllerTest, PausedPausesOnlyWhatMayPauseAndLeaveSendsEscapeToTheMode)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid);
	PC->OpenPauseMenu();
	// A reference to the live panel, so the checks further down see the rows and subtitle of later
	// openings too.
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_EQ(List.Title, FString(TEXT("PAUSED")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Resume"), TEXT("Settings"), TEXT("Leave Raid")}));
	EXPECT_TRUE(List.Subtitle.IsEmpty());
	EXPECT_TRUE(PC->bPaused);
	EXPECT_TRUE(UGameplayStatics::IsGamePaused(PC));
	PC->HandleMenuAction(2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(PC->bPaused);
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(PC));
	// Leaving is the mode's own business: the controller closes the screen, lifts the pause and
	// passes on Escape.
	EXPECT_EQ(Calls(), FString(TEXT("Key Escape")));

	// An online raid runs on while PAUSED is open.
	Mode->bCanPause = false;
	PC->OpenPauseMenu();
	EXPECT_EQ(List.Subtitle, FString(TEXT("A raid on another player's base keeps going while this is open")));
	EXPECT_FALSE(PC->bPaused);
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(PC));
	PC->CloseMenu();

	Mode->Kind = EHVModeKind::Watch;
	// The rows are built on opening from the kind the mode has then, so the changed kind shows
	// only after this call.
	PC->OpenPauseMenu();
	EXPECT_EQ(List.Rows.Last(), FString(TEXT("Leave")));
}

TEST_F(ControllerTest, SettingsStepWithinTheirRangesAndGoBackWhereTheyCameFrom)
{
	StartWith(EHVModeKind::Raid);
	PC->OpenPauseMenu();
	PC->HandleMenuAction(1);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::Settings);
	const FHVListPanel& Panel = PC->Hud->StepperList;
	EXPECT_TRUE(Panel.bOpen);
	EXPECT_FALSE(PC->Hud->List.bOpen);
	EXPECT_EQ(Panel.Title, FString(TEXT("SETTINGS")));
	EXPECT_EQ(Panel.Rows, (TArray<FString>{TEXT("Display"), TEXT("Graphics"), TEXT("Volume"), TEXT("Music"),
							  TEXT("Effects")}));
	EXPECT_TRUE(Panel.Footer.StartsWith(TEXT("Mouse and keys: click to move, 1 Flash")));
	EXPECT_TRUE(Panel.Footer.EndsWith(TEXT("A continue, X Flash, Y Sniper, RB Drone, B Takedown, Menu pauses")));

	struct FCase
	{
		int32 Row;
		int32 Start;
		int32 Delta;
		const TCHAR* Value;
	};
	// Quality runs from 0 (Low) to 3 (Epic) and volumes from 0 to 10 in steps of 10%. A step past
	// an end stays there: 3 + 1 is still Epic. Inside the range it moves by one: volume 6 - 1 = 5
	// reads 50%.
	const FCase Cases[] = {
		{1, 0, -1, TEXT("Low")},
		{1, 3, 1, TEXT("Epic")},
		{1, 1, 1, TEXT("High")},
		{2, 0, -1, TEXT("0%")},
		{2, 10, 1, TEXT("100%")},
		{3, 6, -1, TEXT("50%")},
		{4, 9, 1, TEXT("100%")},
	};
	for (const FCase& C : Cases)
	{
		// Maps a row to the field behind it. Row 0, Display, is a flag without a number, so its
		// entry is null and the table must not use that row.
		int32* Field[] = {nullptr, &PC->Settings.Quality, &PC->Settings.Master, &PC->Settings.Music,
			&PC->Settings.Effects};
		*Field[C.Row] = C.Start;
		PC->ChangeSetting(C.Row, C.Delta);
		EXPECT_EQ(Panel.Values[C.Row], FString(C.Value)) << C.Row << " " << C.Start;
		EXPECT_EQ(Panel.Selected, C.Row);
	}
	// Volumes reach the sound player and the file.
	EXPECT_FLOAT_EQ(PC->Audio.MusicScale, 0.5f);
	EXPECT_FLOAT_EQ(PC->Audio.MasterScale, 1.0f);
	FHVSettings Saved;
	Saved.Load();
	// Read from the file into a fresh object, with no Save call in this test, so ChangeSetting
	// must have written it. The values are what the table left behind: music 6 - 1 = 5 and quality
	// 1 + 1 = 2.
	EXPECT_EQ(Saved.Music, 5);
	EXPECT_EQ(Saved.Quality, 2);
	// Display flips whichever way.
	const bool bWindowed = PC->Settings.Windowed;
	PC->ChangeSetting(0, -1);
	EXPECT_NE(PC->Settings.Windowed, bWindowed);
	EXPECT_EQ(Panel.Values[0], FString(PC->Settings.Windowed ? TEXT("Window") : TEXT("Full screen")));
	PC->ChangeSetting(7, 1);
	EXPECT_EQ(Panel.Selected, 7);

	// Back from PAUSED's SETTINGS is PAUSED again, still paused.
	PC->ConfirmMenu(false, false, false, false, false, true);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Paused);
	EXPECT_TRUE(PC->Hud->List.bOpen);
	EXPECT_FALSE(Panel.bOpen);
	EXPECT_TRUE(PC->bPaused);
	PC->CloseMenu();

	// From the start menu, Back closes it; the arrows step the selected row.
	PC->Hud->bDualSenseGlyphs = true;
	// The argument tells SETTINGS where it was opened from: with false, Back closes it instead of
	// returning to PAUSED.
	PC->OpenSettings(false);
	EXPECT_TRUE(Panel.Footer.EndsWith(TEXT("X continue, Square Flash, Triangle Sniper, R1 Drone, Circle Takedown, "
										   "Options pauses")));
	// Two steps down from row 0 reach row 2, Volume, which is why Master is the field that changes
	// below.
	PC->ConfirmMenu(false, true, false, false, false, false);
	PC->ConfirmMenu(false, true, false, false, false, false);
	PC->Settings.Master = 4;
	PC->ConfirmMenu(false, false, true, false, false, false);
	EXPECT_EQ(PC->Settings.Master, 3);
	// Accept on a stepper row works like the right arrow, 3 to 4.
	PC->ConfirmMenu(false, false, false, false, true, false);
	EXPECT_EQ(PC->Settings.Master, 4);
	// The index carries both row and direction: twice the row is its lowering arrow, so 4 means
	// row 2 and the volume drops from 4 to 3.
	PC->HandleHudButton(EHVHudButton::StepperArrow, 2 * 2);
	EXPECT_EQ(PC->Settings.Master, 3);
	PC->HandleHudButton(EHVHudButton::StepperBack, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(PC->bPaused);
}

TEST_F(ControllerTest, ListsWrapCardGridsClampAndBackFollowsTheScreen)
{
	StartWith(EHVModeKind::Other);
	// The screen is set up by hand instead of through its opening method, so the rows and bOpen
	// have to be filled in here as well.
	PC->Screen = EHVMenuScreen::Leaderboard;
	FHVListPanel& List = PC->Hud->List;
	List.Rows = {TEXT("a"), TEXT("b"), TEXT("c")};
	List.bOpen = true;
	PC->ConfirmMenu(true, true, false, false, false, false); // up wins
	EXPECT_EQ(List.Selected, 2);
	PC->ConfirmMenu(false, true, false, false, false, false);
	EXPECT_EQ(List.Selected, 0);
	// Left means nothing on a plain list, and neither does a call with no flag set; false reports
	// that nothing was used.
	EXPECT_FALSE(PC->ConfirmMenu(false, false, true, false, false, false));
	EXPECT_FALSE(PC->ConfirmMenu(false, false, false, false, false, false));
	PC->ConfirmMenu(false, false, false, false, true, false);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);

	// Back on RATING is its last row: the builder of the base opens again.
	PC->Screen = EHVMenuScreen::Rating;
	List.Rows = {TEXT("Activate Base Defences"), TEXT("Adjust Security")};
	List.bOpen = true;
	PC->EditBaseId = TEXT("b2");
	PC->RatingRequest = 4;
	PC->ConfirmMenu(false, false, false, false, false, true);
	// Leaving moves the request number on from 4 to 5, so request 4 is no longer the current one.
	EXPECT_EQ(PC->RatingRequest, 5);
	PC->ApplyPendingMode();
	ASSERT_EQ(PC->Mode->GetKind(), EHVModeKind::Editor);
	EXPECT_EQ(PC->EditBaseId, FString(TEXT("b2")));

	// Card grids move two to a row and stop at their ends.
	// Five Cash packs on the store's Cash shelf (the sixth without songs).
	PC->Screen = EHVMenuScreen::Store;
	FHVStoreView& Store = PC->Hud->Store;
	PC->Profile.CashPacks.SetNum(5);
	PC->ShowStore();
	Store.SelectedTab = 5;
	// Cards are rebuilt by ShowStore for the selected tab, so changing the tab or the packs shows
	// only after another call.
	PC->ShowStore();
	ASSERT_EQ(Store.Cards.Num(), 5);
	struct FCase
	{
		int32 From;
		bool bUp, bDown, bLeft, bRight;
		int32 To;
	};
	// The cards lie as 0 1 / 2 3 / 4. Left and right move by 1, up and down by 2, and the result
	// is clamped to 0..4, not kept in its column: 3 down is 5, so 4, and 1 up is -1, so 0.
	const FCase Cases[] = {
		{0, false, false, true, false, 0},
		{0, false, false, false, true, 1},
		{3, false, true, false, false, 4},
		{4, false, false, false, true, 4},
		{1, true, false, false, false, 0},
		{4, true, false, false, false, 2},
	};
	for (const FCase& C : Cases)
	{
		Store.SelectedCard = C.From;
		// A move stopped at the end still counts as used, unlike the single card further down,
		// where there is nowhere to go and the answer is false.
		EXPECT_TRUE(PC->ConfirmMenu(C.bUp, C.bDown, C.bLeft, C.bRight, false, false));
		EXPECT_EQ(Store.SelectedCard, C.To) << C.From;
	}
	PC->Profile.CashPacks.SetNum(1);
	PC->ShowStore();
	EXPECT_FALSE(PC->ConfirmMenu(false, true, false, false, false, false));
	// Back from ACHIEVEMENT ON YOUR CARD returns to COLLECTION where it was:
	// the second of two free calling cards.
	for (const TCHAR* Id : {TEXT("classic"), TEXT("fox")})
	{
		FHVLook Card;
		Card.Kind = TEXT("card");
		Card.Id = Id;
		Card.bFree = true;
		PC->Profile.Catalog.Add(Card);
	}
	PC->Screen = EHVMenuScreen::CardAchievement;
	// COLLECTION reopens at this remembered tab and card. Index 1 needs the second card added
	// above to exist.
	PC->SavedTab = 1;
	PC->SavedCard = 1;
	Store.Message = TEXT("Saved");
	PC->ConfirmMenu(false, false, false, false, false, true);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_EQ(Store.SelectedTab, 1);
	EXPECT_EQ(Store.SelectedCard, 1);
	EXPECT_TRUE(Store.Message.IsEmpty());
	// Set by hand so that the closing check below cannot pass on a panel that was never open.
	Store.bOpen = true;
	PC->ConfirmMenu(false, false, false, false, false, true);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(Store.bOpen);
}

TEST_F(ControllerTest, NotSavedSavesOrLeavesOrStaysAndACleanBuilderLeavesAtOnce)
{
	FTestMode* Mode = StartWith(EHVModeKind::Editor);
	Mode->bDirty = true;
	PC->OpenNotSaved();
	const FHVListPanel& List = PC->Hud->List;
	ASSERT_EQ(PC->Screen, EHVMenuScreen::NotSaved);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Your base has changes you haven't saved")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Save and leave"), TEXT("Leave without saving"), TEXT("Keep building")}));
	// A save that fails keeps the player in the builder.
	Mode->bSaveWorks = false;
	PC->HandleMenuAction(0);
	// Applied even though nothing should be queued: without this call the old mode would still be
	// there even if the failed save had wrongly queued the way home.
	PC->ApplyPendingMode();
	EXPECT_EQ(Calls(), FString(TEXT("Save")));
	EXPECT_EQ(PC->Mode.Get(), Mode);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	// Keep building.
	Mode->bTitle = true;
	PC->OpenNotSaved();
	EXPECT_EQ(List.Subtitle, FString(TEXT("The title screen has changes you haven't saved")));
	PC->HandleMenuAction(2);
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->Mode.Get(), Mode);
	// A good save goes home.
	Mode->bSaveWorks = true;
	PC->OpenNotSaved();
	PC->HandleMenuAction(0);
	PC->ApplyPendingMode();
	// The swap has destroyed the first test mode, so Mode is not used again after this.
	EXPECT_TRUE(PC->Mode->IsStartMenu());

	FTestMode* Clean = Install(TEXT("clean"), EHVModeKind::Editor);
	// With nothing unsaved the question is skipped and the way home is queued at once; the builder
	// itself stays until ApplyPendingMode.
	PC->OpenNotSaved();
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	PC->ApplyPendingMode();
	EXPECT_NE(PC->Mode.Get(), Clean);
	EXPECT_TRUE(PC->Mode->IsStartMenu());
}

TEST_F(ControllerTest, HudButtonsOfTheFrameworkAndTheRestToTheMode)
{
	StartWith(EHVModeKind::Other);
	PC->Profile.Code = TEXT("K7Q2");
	PC->Screen = EHVMenuScreen::BaseCode;
	PC->Hud->List.Rows = {TEXT("Copy code"), TEXT("Back")};
	PC->Hud->List.bOpen = true;
	PC->HandleHudButton(EHVHudButton::ListRow, 0);
	FString Clip;
	FPlatformApplicationMisc::ClipboardPaste(Clip);
	EXPECT_EQ(Clip, FString(TEXT("K7Q2")));
	EXPECT_EQ(PC->Hud->List.Subtitle, FString(TEXT("Copied. Paste it to a friend")));
	// A button the open screen does not own does nothing.
	PC->HandleHudButton(EHVHudButton::Gadget, 1);
	PC->HandleHudButton(EHVHudButton::CardPopupClick, 0);
	EXPECT_EQ(Calls(), FString());
	PC->HandleHudButton(EHVHudButton::ListRow, 1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	// With no screen open the mode gets it; Watch without a live raid too.
	PC->HandleHudButton(EHVHudButton::Gadget, 1);
	PC->HandleHudButton(EHVHudButton::Watch, 0);
	// The log was not reset since the presses on the open screen, so this also shows that those
	// left nothing behind. The first number is the button's value, the second its index.
	EXPECT_EQ(Calls(), FString(TEXT("Button 1 1; Button 6 0")));
	// A known raid id makes the controller take the Watch button itself and swap modes before
	// HandleHudButton returns.
	PC->LiveRaidId = TEXT("r9");
	Log.Reset();
	PC->HandleHudButton(EHVHudButton::Watch, 0);
	EXPECT_EQ(Calls(), FString(TEXT("Destroyed test")));
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Watch);
}

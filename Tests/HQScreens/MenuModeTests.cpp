// The start menu and the result screen as modes: their tiles, the Case File
// bar, the HQ status lines, the title base behind them and their buttons.
#include "HQScreensFixture.h"
#include "Game/Modes/HVResultsMode.h"
#include "HVLayoutJson.h"
#include "HVTitleBase.h"

// The tiles are rebuilt from PC->Profile on a frame, so each case edits the profile in place and
// needs one Tick. The briefcase only renames the base tile, from "My Base" to "Bases". The code
// tile needs both the release flag and a code: the second case has a code but no release and gets
// no tile.
TEST_F(HQScreensTest, StartMenuTilesFollowTheBriefcaseAndTheReleasedCode)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FHVMenuView& View = PC->Hud->Menu;
	struct FCase
	{
		const TCHAR* Gear;
		bool bReleased;
		const TCHAR* Code;
		TArray<FString> Tiles;
	};
	// These six tiles close the list in every case. Dossier has to stay last, because
	// bLastTileWide widens whichever tile ends the list.
	const TArray<FString> Tail = {TEXT("Tutorial"), TEXT("Training Raid"), TEXT("Settings"), TEXT("Quit"),
		TEXT("Collection"), TEXT("Dossier")};
	const FCase Cases[] = {
		{TEXT(""), false, TEXT(""),
			{TEXT("Raid"), TEXT("Raid a Friend"), TEXT("My Base"), TEXT("Profile"), TEXT("Saved Agents"),
				TEXT("Leaderboard"), TEXT("Spy Store")}},
		{TEXT("BriefCase"), false, TEXT("QX7Y2K"),
			{TEXT("Raid"), TEXT("Raid a Friend"), TEXT("Bases"), TEXT("Profile"), TEXT("Saved Agents"),
				TEXT("Leaderboard"), TEXT("Spy Store")}},
		// Released with a code: the code tile joins the grid.
		{TEXT(""), true, TEXT("QX7Y2K"),
			{TEXT("Raid"), TEXT("Raid a Friend"), TEXT("My Base"), TEXT("Profile"), TEXT("Saved Agents"),
				TEXT("Leaderboard"), TEXT("Spy Store"), TEXT("My Base Code")}},
		// Released without a code: nothing to show a friend yet.
		{TEXT(""), true, TEXT(""),
			{TEXT("Raid"), TEXT("Raid a Friend"), TEXT("My Base"), TEXT("Profile"), TEXT("Saved Agents"),
				TEXT("Leaderboard"), TEXT("Spy Store")}},
	};
	for (const FCase& C : Cases)
	{
		// The cases share one profile, so the gear is emptied first. Otherwise the briefcase of
		// the second case would still be there in the third, which expects "My Base".
		PC->Profile.Gear.Reset();
		// An empty string starts with its terminator, so a case with no gear adds no entry.
		if (*C.Gear)
		{
			PC->Profile.Gear.Add(C.Gear);
		}
		PC->Profile.bReleased = C.bReleased;
		PC->Profile.Code = C.Code;
		Tick();
		TArray<FString> Expected = C.Tiles;
		Expected.Append(Tail);
		EXPECT_EQ(View.Buttons, Expected) << Utf8(C.Gear) << C.bReleased << Utf8(C.Code);
		EXPECT_EQ(View.TopRowCount, 3);
		EXPECT_TRUE(View.bLastTileWide);
		EXPECT_EQ(View.Buttons.Last(), FString(TEXT("Dossier")));
	}
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Menu);
	EXPECT_EQ(View.Subtitle, FString(TEXT("Infiltrate and Escape with the Intel")));
	EXPECT_TRUE(View.Title.IsEmpty());
}

// The bar counts from the start of the file reached: Intel minus File times IntelPerFile, over
// IntelPerFile. With File 2, 2,500 per file and 6000 Intel that is 6000 - 5000 = 1000, shown as
// file 3 of 5 with a bar of 0.4.
TEST_F(HQScreensTest, TheWideDossierTileShowsTheCaseFileProgress)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FHVMenuView& View = PC->Hud->Menu;
	// Before HQ told of any Case File there is no bar.
	Tick();
	EXPECT_EQ(View.ProgressText, FString(TEXT("The Case Files open once HQ answers")));
	// A negative progress stands for "no bar", which keeps it apart from 0.0, a bar that is shown
	// empty.
	EXPECT_LT(View.Progress, 0.0f);

	struct FCase
	{
		int32 Files;
		int32 File;
		int32 PerFile;
		int32 Intel;
		const TCHAR* Text;
		float Progress;
	};
	// The bar is held within 0 and 1 while the text may run over: 9000 - 2500 = 6,500 of 2,500 is
	// a ratio of 2.6 and fills the bar to 1. File equal to the number of files means all are
	// reached. A size of 0 per file must give a full bar and not a division by zero.
	const FCase Cases[] = {
		{5, 2, 2500, 6000, TEXT("Case File 3 of 5   1,000 / 2,500 Intel"), 0.4f},
		{5, 0, 2500, 0, TEXT("Case File 1 of 5   0 / 2,500 Intel"), 0.0f},
		// Intel behind the file reached never shows below 0.
		{5, 3, 2500, 1000, TEXT("Case File 4 of 5   0 / 2,500 Intel"), 0.0f},
		{5, 1, 2500, 9000, TEXT("Case File 2 of 5   6,500 / 2,500 Intel"), 1.0f},
		{5, 5, 2500, 20000, TEXT("All 5 Case Files reached"), 1.0f},
		{1, 0, 0, 10, TEXT("Case File 1 of 1   10 / 0 Intel"), 1.0f},
	};
	for (const FCase& C : Cases)
	{
		FHVDossier& Dossier = PC->Profile.Dossier;
		// The number of Case Files is the length of this reward list; the screen text checked here
		// doesn't depend on what the entries are.
		Dossier.FreeRewards.Init(TEXT("card:fox"), C.Files);
		Dossier.File = C.File;
		Dossier.IntelPerFile = C.PerFile;
		Dossier.Intel = C.Intel;
		Tick();
		EXPECT_EQ(View.ProgressText, FString(C.Text));
		EXPECT_NEAR(View.Progress, C.Progress, 1e-5) << Utf8(C.Text);
	}
}

TEST_F(HQScreensTest, StatusLinesTellHowHQStandsAndCarryThePlayersStatus)
{
	// HQ does not answer the first profile request yet.
	Server.SetFunction(TEXT("profile"), [](const FFakeHQCall&) {
		FTestHttpReply Late = FFakeHQServer::Result(TEXT("{\"name\":\"Rook\"}"));
		Late.DelaySeconds = 0.6;
		return Late;
	});
	SaveSettings(true);
	Start();
	Tick();
	EXPECT_EQ(PC->Hud->Menu.Body, FString(TEXT("Connecting to HQ...")));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	Tick();
	EXPECT_TRUE(PC->Hud->Menu.Body.IsEmpty());

	PC->Profile.TitleStatus = TEXT("Achievement: First Steps");
	// No request is pending now, so an unloaded profile reads as HQ out of reach and no longer as
	// connecting. The player's status follows on a line of its own.
	PC->Profile.bLoaded = false;
	Tick();
	EXPECT_EQ(PC->Hud->Menu.Body,
		FString(TEXT("Can't reach HQ. Training and My Base still work.\nAchievement: First Steps")));
}

// The mode remembers the time of the title base it shows in TitleAt. As long as that stays the
// same the preview world is kept, and a base stored with another time replaces it.
TEST_F(HQScreensTest, ANewTitleBaseRebuildsThePreviewAtTheNextFrame)
{
	FHVMenuMode* Mode = StartMenu();
	ASSERT_NE(Mode, nullptr);
	Tick();
	// Kept for comparing addresses only; the view it points to may be gone after the rebuild.
	AHVWorldView* Before = Mode->View.Get();
	ASSERT_NE(Before, nullptr);
	const int64 At = Mode->TitleAt;
	Tick(3);
	EXPECT_EQ(Mode->View.Get(), Before);

	FHVBaseLayout Title = GetShownTitleBase();
	Title.Name = TEXT("New Title");
	// The time must differ from the one shown for the mode to notice the change, so it is set 100
	// past it.
	ASSERT_TRUE(StoreTitleBase(LayoutToJsonString(Title), At + 100));
	Tick();
	EXPECT_EQ(Mode->TitleAt, At + 100);
	EXPECT_NE(Mode->View.Get(), Before);
	ASSERT_NE(Mode->Preview, nullptr);
	EXPECT_EQ(Mode->Preview->Layout.Name, FString(TEXT("New Title")));
	ResetTitleBaseCache();
}

TEST_F(HQScreensTest, ATilePressRunsItsActionAndOtherButtonsDoNothing)
{
	ASSERT_NE(StartMenu(), nullptr);
	Tick();
	// Outside the tiles, or another type: nothing.
	Button(EHVHudButton::MenuTile, 40);
	Button(EHVHudButton::MenuTile, -1);
	// The index is that of a real tile, so only the button type can be what stops it. The -1 above
	// is also what Tile() gives for a caption that isn't shown.
	Button(EHVHudButton::Gadget, Tile(TEXT("Training Raid")));
	EXPECT_NE(Menu(), nullptr);
	// Escape does nothing on the start menu.
	Press(EKeys::Escape);
	EXPECT_NE(Menu(), nullptr);

	// Leaving the start menu takes its popup and emote down.
	PC->Hud->Emote.bVisible = true;
	PC->Hud->CardPopup.bVisible = true;
	// Raid() is checked with no Tick in between, so the change of mode must be complete when
	// HandleHudButton returns.
	Button(EHVHudButton::MenuTile, Tile(TEXT("Training Raid")));
	ASSERT_NE(Raid(), nullptr);
	EXPECT_EQ(Raid()->Kind, EHVRaidKind::Training);
	EXPECT_FALSE(PC->Hud->Emote.bVisible);
	EXPECT_FALSE(PC->Hud->CardPopup.bVisible);
}

TEST_F(HQScreensTest, TheResultScreenShowsItsTextsAndRunsAgainOrGoesBack)
{
	ASSERT_NE(StartMenu(), nullptr);
	TArray<FString> Chosen;
	// The mode is handed over as a function that builds it, and ApplyPendingMode makes the change
	// here without waiting for a frame.
	PC->SetPendingMode([this, &Chosen]() {
		return TUniquePtr<FHVMode>(MakeUnique<FHVResultsMode>(PC->MakeModeContext(), GetShowcaseBase(),
			TEXT("CASE FILE 2"), TEXT("Umber Foxes"), TEXT("Cracked 12 Mar 2026"),
			[&Chosen]() { Chosen.Add(TEXT("again")); }, [&Chosen]() { Chosen.Add(TEXT("back")); }));
	});
	PC->ApplyPendingMode();
	ASSERT_NE(PC->Mode, nullptr);
	EXPECT_TRUE(PC->Mode->IsAtHome());
	EXPECT_FALSE(PC->Mode->IsStartMenu());
	Tick();
	const FHVMenuView& View = PC->Hud->Menu;
	EXPECT_EQ(View.Title, FString(TEXT("CASE FILE 2")));
	EXPECT_EQ(View.Subtitle, FString(TEXT("Umber Foxes")));
	EXPECT_EQ(View.Body, FString(TEXT("Cracked 12 Mar 2026")));
	EXPECT_EQ(View.Buttons, (TArray<FString>{TEXT("Run Again"), TEXT("Back")}));
	EXPECT_EQ(View.TopRowCount, 2);
	EXPECT_FALSE(View.bLastTileWide);
	EXPECT_TRUE(View.ProgressText.IsEmpty());
	EXPECT_LT(View.Progress, 0.0f);
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Menu);
	EXPECT_NE(PC->Mode->GetWorldView(), nullptr);

	// The two callbacks only note their names, so the screen stays up and can take all five inputs
	// in a row. Tile 0 notes "again" and tile 1 "back"; of the last three inputs just one may note
	// a second "back".
	PC->Mode->OnHudButton(EHVHudButton::MenuTile, 0);
	PC->Mode->OnHudButton(EHVHudButton::MenuTile, 1);
	PC->Mode->OnHudButton(EHVHudButton::Gadget, 0);
	PC->Mode->OnKey(EKeys::Escape);
	PC->Mode->OnKey(EKeys::Enter);
	EXPECT_EQ(FString::Join(Chosen, TEXT(" ")), FString(TEXT("again back back")));
}

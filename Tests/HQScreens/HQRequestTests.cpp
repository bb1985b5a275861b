// The profile request and the agent-name prompt, the news lines of a profile
// answer, the live-raid poll, the start menu's tiles and the HUD button
// dispatcher, against the fake HQ.
#include "HQScreensFixture.h"
#include "HVTitleBase.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/World.h"

namespace
{
int32 ActiveSounds(AHVPlayerController* PC, const TCHAR* Cue)
{
	int32 Count = 0;
	for (const FAudioDevice::FSoundState& Sound : PC->GetWorld()->GetAudioDevice().GetActiveSounds())
	{
		Count += Sound.SoundName.Contains(Cue) ? 1 : 0;
	}
	return Count;
}
}

TEST_F(HQScreensTest, TheProfileRequestSendsTheTitleStampAndItsAnswerIsMergedKeyByKey)
{
	// A title base cached by an earlier run: HQ is told its time stamp.
	ASSERT_TRUE(StoreTitleBase(LayoutToJsonString(GetShowcaseBase()), 1234));
	ASSERT_NE(StartMenu(TEXT("{\"name\":\"Rook\",\"intel\":40,\"code\":\"QX7Y2K\",\"released\":true,"
							 "\"bases\":[{\"main\":true,\"name\":\"Home\"}],\"gear\":[\"briefcase\"]}")),
		nullptr);
	EXPECT_EQ(SentData(TEXT("profile")), FString(TEXT("{\"titleAt\":1234}")));
	EXPECT_TRUE(PC->Profile.bLoaded);
	EXPECT_FALSE(PC->Profile.bConnecting);
	EXPECT_EQ(PC->Profile.Name, FString(TEXT("Rook")));
	EXPECT_EQ(PC->Profile.Intel, 40);
	EXPECT_EQ(PC->Profile.Code, FString(TEXT("QX7Y2K")));
	ASSERT_EQ(PC->Profile.Bases.Num(), 1);
	EXPECT_FALSE(PC->Hud->Prompt.bOpen);

	// The next answer lacks most keys: they keep what the first one said.
	Answer(TEXT("profile"), TEXT("{\"intel\":55}"));
	PC->RequestProfile();
	ASSERT_TRUE(PC->bProfileRequested);
	// One request at a time.
	PC->RequestProfile();
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	EXPECT_EQ(CallsOf(TEXT("profile")).Num(), 2);
	EXPECT_EQ(PC->Profile.Intel, 55);
	EXPECT_EQ(PC->Profile.Name, FString(TEXT("Rook")));
	EXPECT_EQ(PC->Profile.Bases.Num(), 1);
	EXPECT_EQ(PC->Profile.Gear, TArray<FString>{TEXT("briefcase")});

	// A failure keeps the data and says HQ can't be reached.
	Refuse(TEXT("profile"), TEXT("Busy"));
	PC->RequestProfile();
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	EXPECT_FALSE(PC->Profile.bLoaded);
	EXPECT_EQ(PC->Profile.Intel, 55);
	Tick();
	EXPECT_EQ(PC->Hud->Menu.Body, FString(TEXT("Can't reach HQ. Training and My Base still work.")));

	// No profile request while the text prompt is open.
	PC->Hud->OpenTextPrompt(TEXT("T"), TEXT("H"), 6, false, true, [](const FString&) {});
	PC->RequestProfile();
	EXPECT_FALSE(PC->bProfileRequested);
}

TEST_F(HQScreensTest, ANewPlayerNamesTheAgentUntilHQTakesTheName)
{
	ASSERT_NE(StartMenu(TEXT("{\"intel\":0}")), nullptr);
	FHVTextPrompt& Prompt = PC->Hud->Prompt;
	ASSERT_TRUE(Prompt.bOpen);
	EXPECT_EQ(Prompt.Title, FString(TEXT("Pick your agent name")));
	EXPECT_EQ(Prompt.Hint, FString(TEXT("2 to 16 letters or numbers")));
	EXPECT_EQ(Prompt.MaxLength, 16);
	EXPECT_FALSE(Prompt.bUpperCase);
	EXPECT_FALSE(Prompt.bCanCancel);

	// Refused with HQ's text, then without one: the prompt comes back.
	Refuse(TEXT("profile"), TEXT("That name is taken"));
	PC->Hud->EditTextPrompt(TEXT("Rook"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(WaitCalls(TEXT("profile"), 2));
	EXPECT_EQ(SentData(TEXT("profile")), FString(TEXT("{\"name\":\"Rook\"}")));
	ASSERT_TRUE(TickUntil([&]() { return Prompt.bOpen; }));
	EXPECT_EQ(Prompt.Title, FString(TEXT("That name is taken")));
	EXPECT_FALSE(Prompt.bCanCancel);

	Refuse(TEXT("profile"), FString());
	PC->Hud->EditTextPrompt(TEXT("Rook2"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(WaitCalls(TEXT("profile"), 3));
	ASSERT_TRUE(TickUntil([&]() { return Prompt.bOpen; }));
	// HQ's error object without a message reads as the client's own text.
	EXPECT_EQ(Prompt.Title, FString(TEXT("The server said no")));

	// HQ out of reach: the prompt can be cancelled, so training and the own
	// base stay playable offline.
	DropNextCall();
	PC->Hud->EditTextPrompt(TEXT("Rook3"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(TickUntil([&]() { return Prompt.bOpen; }));
	EXPECT_EQ(Prompt.Title, FString(TEXT("Can't reach HQ")));
	EXPECT_TRUE(Prompt.bCanCancel);

	// Taken: an empty name in the name answer does not ask again.
	Answer(TEXT("profile"), TEXT("{\"name\":\"\",\"intel\":3}"));
	PC->Hud->EditTextPrompt(TEXT("Rook4"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(TickUntil([this]() { return PC->Profile.Intel == 3; }));
	Tick(3);
	EXPECT_FALSE(Prompt.bOpen);
}

TEST_F(HQScreensTest, RenamingFromProfileDrawsProfileAgainWithTheNewName)
{
	ASSERT_NE(StartMenu(), nullptr);
	PC->OpenProfile();
	const int32 Rows = PC->Hud->List.Rows.Num();
	PC->HandleMenuAction(Rows - 2);
	FHVTextPrompt& Prompt = PC->Hud->Prompt;
	ASSERT_TRUE(Prompt.bOpen);
	EXPECT_EQ(Prompt.Title, FString(TEXT("Rename your agent")));
	EXPECT_TRUE(Prompt.bCanCancel);
	Answer(TEXT("profile"), TEXT("{\"name\":\"Wren\"}"));
	PC->Hud->EditTextPrompt(TEXT("Wren"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(TickUntil([this]() { return PC->Screen == EHVMenuScreen::Profile; }));
	EXPECT_EQ(PC->Hud->List.Title, FString(TEXT("AGENT WREN")));
	EXPECT_EQ(PC->AgentNameOrDefault(), FString(TEXT("Wren")));
	PC->Profile.Name.Reset();
	EXPECT_EQ(PC->AgentNameOrDefault(), FString(TEXT("Your agent name")));
}

TEST_F(HQScreensTest, NewsLinesAreSortedCappedAndClearedAtHQ)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FString Uid = PC->HQ->Uid;
	ASSERT_FALSE(Uid.IsEmpty());
	PC->SeenCardRaids.Add(TEXT("r-seen"));
	LoadProfile(TEXT("{\"catalog\":[{\"kind\":\"card\",\"id\":\"fox\",\"name\":\"Red Fox\"}],"
					 "\"cards\":[{\"raid\":\"r/3\",\"up\":false,\"left\":0}],"
					 "\"news\":{"
					 "\"r6\":{\"attackerName\":\"Finch\",\"baseName\":\"Vault\",\"outcome\":\"caught\",\"at\":600},"
					 "\"r/3\":{\"attackerName\":\"Kite\",\"outcome\":\"Escaped\",\"card\":\"nope\",\"at\":300},"
					 "\"bad\":7,"
					 "\"r1\":{\"attackerName\":\"Jay\",\"outcome\":\"timeout\",\"friend\":true,\"at\":100},"
					 "\"r5\":{\"attackerName\":\"Owl\",\"outcome\":\"partial\",\"at\":500},"
					 "\"r-seen\":{\"attackerName\":\"Rook\",\"outcome\":\"escaped\",\"card\":\"fox\",\"at\":50},"
					 "\"r4\":{\"outcome\":\"escaped\",\"at\":400}}}"));
	// Six lines: the newest four stay, oldest first.
	EXPECT_EQ(PC->Profile.News,
		(TArray<FString>{TEXT("Kite raided your base and got away with its intel. They left their Classic calling card."),
			TEXT(" raided your base and got away with its intel."),
			TEXT("Owl raided your base and got out with part of its intel."),
			TEXT("Finch raided Vault and got caught.")}));
	// Only the unseen raid's card waits, with what CardsLeft knows of it.
	ASSERT_EQ(PC->NewsCards.Num(), 1);
	const FHVCardLeft& Card = PC->NewsCards[0];
	EXPECT_EQ(Card.Raid, FString(TEXT("r/3")));
	EXPECT_EQ(Card.Card, FString(TEXT("nope")));
	EXPECT_EQ(Card.Name, FString(TEXT("Kite")));
	EXPECT_TRUE(Card.Base.IsEmpty());
	EXPECT_EQ(Card.At, 300.0);
	EXPECT_FALSE(Card.bUp);
	EXPECT_EQ(Card.Left, 0);

	// Every entry with an object is cleared at HQ, its id kept whole in one key.
	ASSERT_TRUE(TickUntil([this]() { return Server.Requests(EFakeHQRoute::Database).Num() >= 6; }));
	TArray<FString> Cleared;
	for (const FFakeHQRequest& R : Server.Requests(EFakeHQRoute::Database))
	{
		EXPECT_EQ(R.Http.Method, FString(TEXT("PUT")));
		ASSERT_EQ(R.Keys.Num(), 4) << R.Name.ToUtf8();
		EXPECT_EQ(R.Keys[1], Uid);
		Cleared.Add(R.Keys[3]);
		EXPECT_EQ(R.Http.Body, FString(TEXT("{}")));
	}
	Cleared.Sort();
	EXPECT_EQ(FString::Join(Cleared, TEXT(" ")).ToUtf8(), "r-seen r/3 r1 r4 r5 r6");

	// The friend's raid that ran out of time: one more answer, the cap holds.
	LoadProfile(TEXT("{\"news\":{\"r1\":{\"attackerName\":\"Jay\",\"outcome\":\"timeout\",\"friend\":true,\"at\":100}}}"));
	ASSERT_EQ(PC->Profile.News.Num(), 4);
	EXPECT_EQ(PC->Profile.News.Last(), FString(TEXT("Jay raided your base and ran out of time. (a friend's raid)")));
}

TEST_F(HQScreensTest, TheLivePollRunsEveryThreeSecondsAtHomeAndShowsTheNewestRaid)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FString Path = TEXT("live/") + PC->HQ->Uid;
	auto Polls = [this]() {
		int32 N = 0;
		for (const FFakeHQRequest& R : Server.Requests(EFakeHQRoute::Database))
		{
			N += R.Http.Method == TEXT("GET") && R.Name.StartsWith(TEXT("live/")) ? 1 : 0;
		}
		return N;
	};
	Server.SetDbValue(Path, JsonValueFromText(TEXT("{\"ra\":{\"attackerName\":\"Finch\",\"startedAt\":5},"
												   "\"rb\":{\"attackerName\":\"Kite\",\"baseName\":\"Vault\","
												   "\"startedAt\":9},\"rc\":{\"startedAt\":-1},\"rd\":3}")));
	// The frames so far count toward the first poll; start the count afresh.
	PC->LivePollTimer = 2.94f;
	const int32 Before = Polls();
	Tick();
	EXPECT_FALSE(PC->bLivePollBusy);
	PC->LivePollTimer = 2.97f;
	Tick();
	EXPECT_TRUE(PC->bLivePollBusy);
	EXPECT_LT(PC->LivePollTimer, 0.1f);
	ASSERT_TRUE(TickUntil([&]() { return !PC->bLivePollBusy; }));
	EXPECT_EQ(Polls(), Before + 1);
	EXPECT_EQ(PC->LiveRaidId, FString(TEXT("rb")));
	EXPECT_EQ(PC->Hud->LiveText, FString(TEXT("Kite is raiding Vault now")));
	EXPECT_EQ(PC->AnnouncedRaidId, FString(TEXT("rb")));
	EXPECT_EQ(ActiveSounds(PC, TEXT("raid_alert")), 1);

	// The same raid again: no second alert.
	TWeakObjectPtr<AHVPlayerController> Weak(PC);
	AHVPlayerController::OnLiveRaidReply(
		Weak, true, JsonValueFromText(TEXT("{\"rb\":{\"attackerName\":\"Kite\",\"startedAt\":9}}")));
	EXPECT_EQ(ActiveSounds(PC, TEXT("raid_alert")), 1);
	EXPECT_EQ(PC->Hud->LiveText, FString(TEXT("Kite is raiding your base now")));
	// A failed read changes nothing; null means no live raid.
	AHVPlayerController::OnLiveRaidReply(Weak, false, nullptr);
	EXPECT_EQ(PC->LiveRaidId, FString(TEXT("rb")));
	AHVPlayerController::OnLiveRaidReply(Weak, true, JsonValueFromText(TEXT("null")));
	EXPECT_TRUE(PC->LiveRaidId.IsEmpty());
	EXPECT_TRUE(PC->Hud->LiveText.IsEmpty());
	// The Watch button then does nothing.
	Button(EHVHudButton::Watch, 0);
	EXPECT_NE(Menu(), nullptr);

	// Away from home nothing is polled and the bar stays empty, but a late
	// answer still keeps its raid for the Watch key.
	FTestMode* Away = Install(TEXT("raid"), EHVModeKind::Raid);
	Away->bAtHome = false;
	const int32 AwayBefore = Polls();
	PC->LivePollTimer = 10.0f;
	Tick(3);
	EXPECT_FALSE(PC->bLivePollBusy);
	AHVPlayerController::OnLiveRaidReply(
		Weak, true, JsonValueFromText(TEXT("{\"rz\":{\"attackerName\":\"Owl\",\"startedAt\":1}}")));
	EXPECT_EQ(PC->LiveRaidId, FString(TEXT("rz")));
	EXPECT_TRUE(PC->Hud->LiveText.IsEmpty());
	Tick(2);
	EXPECT_EQ(Polls(), AwayBefore);

	// The timer runs on during a poll: the next one goes out right after the
	// answer once three seconds have passed since the last was sent.
	Away->bAtHome = true;
	PC->LivePollTimer = 3.5f;
	PC->bLivePollBusy = true;
	Tick();
	EXPECT_EQ(Polls(), AwayBefore);
	EXPECT_GT(PC->LivePollTimer, 3.5f);
	PC->bLivePollBusy = false;
	Tick();
	EXPECT_TRUE(PC->bLivePollBusy);
	ASSERT_TRUE(TickUntil([&]() { return Polls() == AwayBefore + 1; }));
}

TEST_F(HQScreensTest, StartMenuTilesOpenTheirScreensAndModes)
{
	ASSERT_NE(StartMenu(TEXT("{\"name\":\"Rook\",\"released\":true,\"code\":\"QX7Y2K\"}")), nullptr);
	Tick();
	struct FCase
	{
		const TCHAR* Tile;
		uint8 Screen;
		const TCHAR* Title;
	};
	const FCase Screens[] = {
		{TEXT("Saved Agents"), EHVMenuScreen::SavedAgents, TEXT("SAVED AGENTS")},
		{TEXT("Leaderboard"), EHVMenuScreen::Leaderboard, TEXT("LEADERBOARD")},
		{TEXT("My Base Code"), EHVMenuScreen::BaseCode, TEXT("QX7Y2K")},
		{TEXT("Profile"), EHVMenuScreen::Profile, TEXT("AGENT ROOK")},
	};
	for (const FCase& C : Screens)
	{
		Button(EHVHudButton::MenuTile, Tile(C.Tile));
		EXPECT_EQ(PC->Screen, C.Screen) << Utf8(C.Tile);
		EXPECT_TRUE(PC->Hud->List.bOpen);
		EXPECT_EQ(PC->Hud->List.Title, FString(C.Title));
		PC->CloseMenu();
	}
	PC->BasesPage = 3;
	PC->Hud->List.Selected = 5;
	PC->OnStartMenuAction(8);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Bases);
	EXPECT_EQ(PC->Hud->List.Title, FString(TEXT("BASES")));
	EXPECT_EQ(PC->BasesPage, 0);
	EXPECT_EQ(PC->Hud->List.Selected, 0);
	PC->CloseMenu();
	Button(EHVHudButton::MenuTile, Tile(TEXT("Settings")));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Settings);
	EXPECT_FALSE(PC->bSettingsFromPause);
	PC->CloseSettings();

	// Raid a Friend asks for the code in capitals and searches by it alone.
	Button(EHVHudButton::MenuTile, Tile(TEXT("Raid a Friend")));
	FHVTextPrompt& Prompt = PC->Hud->Prompt;
	ASSERT_TRUE(Prompt.bOpen);
	EXPECT_EQ(Prompt.Title, FString(TEXT("Raid a friend's base")));
	EXPECT_EQ(Prompt.Hint, FString(TEXT("Their base code")));
	EXPECT_EQ(Prompt.MaxLength, 6);
	EXPECT_TRUE(Prompt.bUpperCase);
	EXPECT_TRUE(Prompt.bCanCancel);
	Refuse(TEXT("findRaid"), TEXT("No base has that code"));
	PC->Hud->EditTextPrompt(TEXT("qx7y2k"));
	PC->Hud->CommitTextPrompt();
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("Looking up base QX7Y2K...")));
	ASSERT_TRUE(WaitCalls(TEXT("findRaid"), 1));
	EXPECT_EQ(SentData(TEXT("findRaid")), FString(TEXT("{\"code\":\"QX7Y2K\"}")));
	ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("No base has that code")));

	// The title-screen builder is for admins only.
	PC->OnStartMenuAction(13);
	PC->ApplyPendingMode();
	EXPECT_NE(Menu(), nullptr);
	PC->Profile.bAdmin = true;
	PC->OnStartMenuAction(13);
	PC->ApplyPendingMode();
	ASSERT_NE(PC->Mode, nullptr);
	EXPECT_TRUE(PC->Mode->IsTitleScreenEditor());

	struct FModeCase
	{
		uint8 Action;
		EHVModeKind Kind;
	};
	const FModeCase Modes[] = {{5, EHVModeKind::Raid}, {6, EHVModeKind::Raid}, {7, EHVModeKind::Editor}};
	for (const FModeCase& C : Modes)
	{
		PC->ReturnToTitle();
		PC->ApplyPendingMode();
		Tick();
		PC->EditBaseId = TEXT("b9");
		PC->OnStartMenuAction(C.Action);
		PC->ApplyPendingMode();
		ASSERT_NE(PC->Mode, nullptr);
		EXPECT_EQ(PC->Mode->GetKind(), C.Kind) << C.Action;
	}
	// "My Base" is the builder of the main base.
	EXPECT_TRUE(PC->EditBaseId.IsEmpty());
	EXPECT_FALSE(PC->Mode->IsTitleScreenEditor());
	// Ids without a tile do nothing.
	PC->OnStartMenuAction(16);
	PC->OnStartMenuAction(200);
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Editor);
}

TEST_F(HQScreensTest, HudButtonsOfOtherScreensDoNothingWhileAScreenIsOpen)
{
	ASSERT_NE(StartMenu(), nullptr);
	Tick();
	PC->OpenLeaderboard();
	// Store and popup buttons belong to their own screens; tiles wait too.
	Button(EHVHudButton::CardAction, 0);
	Button(EHVHudButton::CardPopupClick, 0);
	Button(EHVHudButton::CardPopupChoice, 0);
	Button(EHVHudButton::MenuTile, Tile(TEXT("Training Raid")));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Leaderboard);
	EXPECT_NE(Menu(), nullptr);
	// A list row goes to the screen's row action.
	Button(EHVHudButton::ListRow, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	// With a live raid the Watch button starts watching it.
	PC->LiveRaidId = TEXT("raid7");
	Button(EHVHudButton::Watch, 0);
	ASSERT_NE(PC->Mode, nullptr);
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Watch);
}

TEST_F(HQScreensTest, LeavingTheCardPreviewGoesBackToTheScreenItCameFrom)
{
	ASSERT_NE(StartMenu(), nullptr);
	struct FCase
	{
		uint8 From;
		uint8 Back;
	};
	const FCase Cases[] = {
		{EHVMenuScreen::Collection, EHVMenuScreen::Collection},
		{EHVMenuScreen::CardAchievement, EHVMenuScreen::CardAchievement},
		{EHVMenuScreen::Store, EHVMenuScreen::Store},
		{0, EHVMenuScreen::Store},
	};
	for (const FCase& C : Cases)
	{
		PC->Screen = EHVMenuScreen::CardPreview;
		PC->PreviewReturnScreen = C.From;
		PC->Hud->Store.bOpen = false;
		PC->Hud->CardPopup.bVisible = true;
		PC->Hud->CardPopup.Choices[0].bShown = true;
		// A click on the popup leaves the preview.
		Button(EHVHudButton::CardPopupClick, 0);
		EXPECT_EQ(PC->Screen, C.Back);
		EXPECT_EQ(PC->PreviewReturnScreen, 0);
		EXPECT_TRUE(PC->Hud->Store.bOpen);
		EXPECT_FALSE(PC->Hud->CardPopup.bVisible);
		EXPECT_FALSE(PC->Hud->CardPopup.Choices[0].bShown);
	}
	// Type 20 on any other screen does nothing.
	PC->OpenLeaderboard();
	PC->Hud->CardPopup.bVisible = true;
	Button(EHVHudButton::CardPopupClick, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Leaderboard);
	EXPECT_TRUE(PC->Hud->CardPopup.bVisible);
}

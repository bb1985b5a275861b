// PROFILE, SAVED AGENTS and LEADERBOARD.
#include "HQScreensFixture.h"

// The list is at most six base rows, then four fixed rows, so eight bases still give ten rows. The
// standing is shown at once from the loaded profile, and the leaderboard place is added to its
// first line when HQ answers.
TEST_F(HQScreensTest, ProfileShowsTheStandingAndAsksHQForThePlace)
{
	ASSERT_NE(StartMenu(), nullptr);
	TArray<FString> Bases;
	for (int32 i = 0; i < 8; ++i)
	{
		Bases.Add(FString::Printf(TEXT("{\"base\":\"b%d\",\"name\":\"Base %d\",\"cleared\":%s}"), i, i,
			i == 1 ? TEXT("true") : TEXT("false")));
	}
	// Covers the derived texts: the name is put in capitals for the title, the card's name is
	// looked up in the catalog by its id, and an achievement with a time of 0 doesn't count as
	// earned, which makes 2 of 3.
	LoadProfile(TEXT("{\"name\":\"rook\",\"rating\":1200,\"intel\":12345,\"bankTotal\":800,\"cash\":1500,"
					 "\"card\":\"fox\",\"catalog\":[{\"kind\":\"card\",\"id\":\"fox\",\"name\":\"Red Fox\"}],"
					 "\"achievements\":[{\"id\":\"a\",\"at\":5},{\"id\":\"b\",\"at\":0},{\"id\":\"c\",\"at\":9}],"
					 "\"cards\":[{\"raid\":\"r1\"},{\"raid\":\"r2\"}],\"bases\":[") +
		FString::Join(Bases, TEXT(",")) + TEXT("]}"));
	PC->Profile.News = {TEXT("Kite raided your base and got caught.")};
	Server.SetFunction(TEXT("leaderboard"), [](const FFakeHQCall&) {
		FTestHttpReply Late = FFakeHQServer::Result(TEXT("{\"place\":7}"));
		// The delay leaves time to check the subtitle without a place before the answer adds it.
		Late.DelaySeconds = 0.2;
		return Late;
	});
	PC->OpenProfile();
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Profile);
	EXPECT_EQ(List.Title, FString(TEXT("AGENT ROOK")));
	ASSERT_EQ(List.Rows.Num(), 10);
	EXPECT_EQ(List.Rows[5], FString(TEXT("Base 5   Not up for raids yet")));
	EXPECT_EQ(List.Rows[6], FString(TEXT("Calling Cards Left   2")));
	EXPECT_EQ(List.Rows[7], FString(TEXT("Achievements   2 of 3")));
	EXPECT_EQ(List.Rows[8], FString(TEXT("Rename Agent")));
	EXPECT_EQ(List.Rows[9], FString(TEXT("Close")));
	// One flag for each base row and none for the fixed rows; only base 1 is cleared. RowBaseIds
	// runs parallel to the same six rows.
	EXPECT_EQ(List.RowFlags, (TArray<uint8>{0, 1, 0, 0, 0, 0}));
	EXPECT_EQ(PC->RowBaseIds.Num(), 6);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Rank 1200    Intel Captured 12,345\nIntel to spend 800    Cash 1,500\n"
										  "Calling card: Red Fox\nKite raided your base and got caught.")));
	ASSERT_TRUE(WaitCalls(TEXT("leaderboard"), 1));
	EXPECT_EQ(SentData(TEXT("leaderboard")), FString(TEXT("{}")));
	ASSERT_TRUE(TickUntil([&]() { return List.Subtitle.StartsWith(TEXT("Rank 1200    Intel Captured 12,345    Leaderboard #7\n")); }));

	// A place answer after the player left changes nothing.
	PC->OpenProfile();
	PC->CloseMenu();
	PC->OpenLeaderboard();
	Server.SetFunction(TEXT("leaderboard"), [](const FFakeHQCall&) { return FFakeHQServer::Result(TEXT("{\"place\":3}")); });
	TWeakObjectPtr<AHVPlayerController> Weak(PC);
	// Hands the place answer straight to its handler while the leaderboard is open, so the result
	// doesn't depend on when a real reply arrives.
	AHVPlayerController::OnProfilePlaceReply(Weak, true, JsonValueFromText(TEXT("{\"place\":3}")));
	EXPECT_EQ(List.Title, FString(TEXT("LEADERBOARD")));

	// Offline: the last data with the line that says so; nothing is sent.
	PC->CloseMenu();
	// Two openings of the profile and one of the leaderboard make three calls. All must have
	// arrived before they are counted, or a late one would look like a call sent offline.
	ASSERT_TRUE(WaitCalls(TEXT("leaderboard"), 3));
	const int32 Sent = CallsOf(TEXT("leaderboard")).Num();
	PC->Profile.Name.Reset();
	PC->Profile.bLoaded = false;
	PC->Profile.NoOpposition = 4;
	PC->Profile.Achievements.Reset();
	PC->Profile.CardsLeft.Reset();
	// A card id that isn't in the catalog falls back to the name "Classic".
	PC->Profile.Card = TEXT("gone");
	PC->OpenProfile();
	EXPECT_EQ(List.Title, FString(TEXT("PROFILE")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Rank 1200    Intel Captured 12,345\nIntel to spend 800    Cash 1,500    No "
										  "Opposition 4\nCalling card: Classic\nCan't reach HQ right now\nKite raided "
										  "your base and got caught.")));
	// With nothing to count the rows lose their numbers but keep their places, so the row indexes
	// stay the same.
	EXPECT_EQ(List.Rows[6], FString(TEXT("Calling Cards Left")));
	EXPECT_EQ(List.Rows[7], FString(TEXT("Achievements")));
	Tick(5);
	EXPECT_EQ(CallsOf(TEXT("leaderboard")).Num(), Sent);
	// A base row opens its builder.
	PC->HandleMenuAction(2);
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->EditBaseId, FString(TEXT("b2")));
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Editor);
}

// A row shows the base's name, or the agent's name when the base has none. An amount left of 0 or
// below reads as all captured, so the -4 of agent 3 never shows as a number.
TEST_F(HQScreensTest, SavedAgentsListsTenAndRaidsOneAgain)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FHVListPanel& List = PC->Hud->List;
	PC->OpenSavedAgents();
	EXPECT_EQ(List.Rows, TArray<FString>{TEXT("Close")});
	EXPECT_EQ(List.Subtitle, FString(TEXT("Every base you raid is saved here, so you can find it again")));

	TArray<FString> Agents;
	for (int32 i = 0; i < 12; ++i)
	{
		Agents.Add(FString::Printf(TEXT("{\"id\":\"u%d\",\"name\":\"Agent %d\",\"base\":\"%s\",\"left\":%d}"), i, i,
			i == 1 ? TEXT("") : TEXT("Vault"), i == 2 ? 0 : (i == 3 ? -4 : 300)));
	}
	LoadProfile(TEXT("{\"agents\":[") + FString::Join(Agents, TEXT(",")) + TEXT("]}"));
	PC->OpenSavedAgents();
	EXPECT_EQ(PC->Screen, EHVMenuScreen::SavedAgents);
	EXPECT_EQ(List.Title, FString(TEXT("SAVED AGENTS")));
	// Ten of the twelve agents, then "Close" at index 10.
	ASSERT_EQ(List.Rows.Num(), 11);
	EXPECT_EQ(List.Rows[0], FString(TEXT("Vault   300 Intel left")));
	EXPECT_EQ(List.Rows[1], FString(TEXT("Agent 1   300 Intel left")));
	EXPECT_EQ(List.Rows[2], FString(TEXT("Vault   Intel all captured")));
	EXPECT_EQ(List.Rows[3], FString(TEXT("Vault   Intel all captured")));
	EXPECT_EQ(List.Rows[10], FString(TEXT("Close")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Raid one again any time. A base's Intel resets when its security is updated")));

	// A refusal still records the call, but gives no raid to start, so the start menu remains for
	// the checks that follow.
	Refuse(TEXT("findRaid"), TEXT("later"));
	PC->HandleMenuAction(4);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	ASSERT_TRUE(WaitCalls(TEXT("findRaid"), 1));
	EXPECT_EQ(SentData(TEXT("findRaid")), FString(TEXT("{\"owner\":\"u4\"}")));
	// "Close" is no agent's row even with twelve agents.
	ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
	PC->OpenSavedAgents();
	// Index 10 would also fit the twelve agents HQ sent; taken as an agent it would send a second
	// findRaid for "u10".
	PC->HandleMenuAction(10);
	Tick(3);
	EXPECT_EQ(CallsOf(TEXT("findRaid")).Num(), 1);
}

TEST_F(HQScreensTest, TheLeaderboardNumbersEveryPlaceAndTakesTheIntel)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FHVListPanel& List = PC->Hud->List;
	// The 7 is no entry and gets no row, yet it uses up place 2, so Rook is numbered 3 and agrees
	// with "place". Intel of 120000.9 is cut down to 120,000, not rounded up.
	Answer(TEXT("leaderboard"), TEXT("{\"top\":[{\"name\":\"Finch\",\"intel\":120000.9},7,{\"name\":\"Rook\",\"intel\":500,"
									 "\"you\":true}],\"intel\":500,\"place\":3}"));
	PC->OpenLeaderboard();
	EXPECT_EQ(List.Title, FString(TEXT("LEADERBOARD")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Intel Captured")));
	EXPECT_EQ(List.Rows, TArray<FString>{TEXT("Close")});
	ASSERT_TRUE(TickUntil([&]() { return List.Rows.Num() > 1; }));
	EXPECT_EQ(SentData(TEXT("leaderboard")), FString(TEXT("{}")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("1.  Finch   120,000"), TEXT("3.  Rook (you)   500"), TEXT("Close")}));
	// Row 2 is "Close": the selection stays on it when the places are filled in above.
	EXPECT_EQ(List.Selected, 2);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Intel Captured. You're #3 with 500")));
	EXPECT_EQ(PC->Profile.Intel, 500);

	struct FCase
	{
		const TCHAR* Reply;
		const TCHAR* Subtitle;
		int32 Intel;
	};
	// The cases run in order on one profile, and Intel is the value expected after each. A good
	// answer without "intel" sets it to 0, the next sets 40, and the failures after that leave the
	// 40 alone, even the one that carries 70.
	const FCase Cases[] = {
		{TEXT("{\"result\":{\"top\":[]}}"), TEXT("No one has captured any Intel yet. Be the first"), 0},
		{TEXT("{\"result\":{\"top\":[{\"name\":\"Finch\",\"intel\":9}],\"intel\":40}}"),
			TEXT("Intel Captured. Get out of a raid with some of the Intel to get on the board"), 40},
		// An answer without "top" is a failure; the call itself went through,
		// so the screen's own text stands.
		{TEXT("{\"result\":{\"intel\":70}}"), TEXT("HQ couldn't send the leaderboard"), 40},
		{TEXT("{\"error\":{}}"), TEXT("The server said no"), 40},
		{TEXT("{\"error\":{\"message\":\"Board closed\"}}"), TEXT("Board closed"), 40},
		{TEXT("{\"result\":\"top\"}"), TEXT("HQ couldn't send the leaderboard"), 40},
	};
	for (const FCase& C : Cases)
	{
		PC->CloseMenu();
		Server.SetFunction(TEXT("leaderboard"), [Reply = FString(C.Reply)](const FFakeHQCall&) {
			return FTestHttpReply::Text(200, Reply);
		});
		// The fake HQ's record keeps growing, so each case waits for one call more than there were
		// before it.
		const int32 Sent = CallsOf(TEXT("leaderboard")).Num();
		PC->OpenLeaderboard();
		ASSERT_TRUE(WaitCalls(TEXT("leaderboard"), Sent + 1));
		// "Intel Captured" alone is the text while waiting. None of the expected subtitles equals
		// it, so any change means the answer was handled.
		ASSERT_TRUE(TickUntil([&]() { return List.Subtitle != TEXT("Intel Captured"); })) << Utf8(C.Reply);
		EXPECT_EQ(List.Subtitle, FString(C.Subtitle));
		EXPECT_EQ(List.Rows.Last(), FString(TEXT("Close")));
		EXPECT_EQ(PC->Profile.Intel, C.Intel);
	}

	// An answer after the player left changes neither the screen nor the Intel.
	Answer(TEXT("leaderboard"), TEXT("{\"top\":[],\"intel\":999}"));
	PC->OpenLeaderboard();
	PC->CloseMenu();
	Tick(10);
	// The reply takes real time to arrive, however many frames run. The sleep lets it come in and
	// the frames after it give the game the chance to handle it; 999 must not replace the 40.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	Tick(10);
	EXPECT_EQ(PC->Profile.Intel, 40);
	// Every row closes it; offline nothing is sent.
	PC->Profile.bLoaded = false;
	const int32 Sent = CallsOf(TEXT("leaderboard")).Num();
	PC->OpenLeaderboard();
	EXPECT_EQ(List.Subtitle, FString(TEXT("Can't reach HQ right now")));
	PC->HandleMenuAction(0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	Tick(3);
	EXPECT_EQ(CallsOf(TEXT("leaderboard")).Num(), Sent);
}

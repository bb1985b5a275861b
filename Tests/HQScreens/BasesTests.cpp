// BASES with its pages, new and renamed bases, rating by the bots or by a test
// run with its report, the release and the clearing run, and the base code.
#include "HQScreensFixture.h"
#include "HVProfile.h"
#include "Platform/Core/Clipboard.h"

#include <filesystem>

namespace
{
// A corridor from the entry at (1,1) to the intel at (16,1); walls around.
FHVBaseLayout Corridor()
{
	// Only row 1 is open and every other row is solid wall, so the way from entry to intel is a
	// straight 15 steps along x. The place tests below depend on that: a tile's x minus 1 is its
	// step from the entry.
	FHVBaseLayout Layout;
	Layout.Name = TEXT("Corridor");
	Layout.Width = 18;
	Layout.Height = 8;
	for (int32 Y = 0; Y < Layout.Height; ++Y)
	{
		Layout.Tiles.Add(Y == 1 ? TEXT("#E..............I#") : TEXT("##################"));
	}
	// Cameras keep the order they are added in. The place test later moves Cameras[0] and counts
	// on it being cam-entry.
	auto AddCamera = [&Layout](const TCHAR* Id, int32 X, int32 Y) {
		FHVCameraDef& Camera = Layout.Cameras.AddDefaulted_GetRef();
		Camera.Id = Id;
		Camera.X = X;
		Camera.Y = Y;
	};
	AddCamera(TEXT("cam-entry"), 3, 0);
	AddCamera(TEXT("cam-early"), 4, 0);
	AddCamera(TEXT("cam-mid"), 8, 0);
	AddCamera(TEXT("cam-late"), 13, 0);
	AddCamera(TEXT("cam-intel"), 16, 3);
	FHVGuardDef& Guard = Layout.Guards.AddDefaulted_GetRef();
	Guard.Id = TEXT("guard-1");
	// The first stop is 6 steps from the entry and the second only one. The place test expects
	// "halfway in" for this guard, which fits the first stop and not the second.
	Guard.Route.Add(FHVGuardStop{7, 1});
	Guard.Route.Add(FHVGuardStop{2, 1});
	// A guard without a route stands nowhere, so the place test expects an empty text for it.
	// Adding it may move the array's elements, so the Guard reference must not be used after this
	// line.
	Layout.Guards.AddDefaulted_GetRef().Id = TEXT("guard-idle");
	return Layout;
}
}

// Drives the list by row number. A page holds up to six bases, then the More Bases row if there is
// more than one page, then New Base and Close, so a row's meaning shifts with the number of bases
// on the page.
TEST_F(HQScreensTest, BasesPagesThroughSixAtATimeAndWraps)
{
	ASSERT_NE(StartMenu(), nullptr);
	FHVListPanel& List = PC->Hud->List;
	// No base at all: the main base is still there to build.
	PC->OnStartMenuAction(8);
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("My Base"), TEXT("New Base"), TEXT("Close")}));
	// The empty id stands for the main base here and in the requests sent to HQ.
	EXPECT_EQ(PC->RowBaseIds, TArray<FString>{FString()});

	TArray<FString> Json;
	for (int32 i = 1; i <= 7; ++i)
	{
		Json.Add(FString::Printf(TEXT("{\"base\":\"b%d\",\"name\":\"Base %d\",\"up\":%s,\"rating\":%d,\"cleared\":%s}"), i, i,
			i == 2 ? TEXT("true") : TEXT("false"), i * 10, i == 3 ? TEXT("true") : TEXT("false")));
	}
	// The first entry becomes the main base, with no id or name, so the seven bases are the main
	// one and b2 to b7. Without a name its row reads "My Base".
	Json[0] = TEXT("{\"main\":true}");
	LoadProfile(TEXT("{\"bases\":[") + FString::Join(Json, TEXT(",")) + TEXT("]}"));
	PC->CloseMenu();
	PC->OnStartMenuAction(8);
	// Six bases plus More Bases, New Base and Close.
	ASSERT_EQ(List.Rows.Num(), 9);
	EXPECT_EQ(List.Rows[0], FString(TEXT("My Base   Not up for raids yet")));
	EXPECT_EQ(List.Rows[1], FString(TEXT("Base 2   Up for raids, rating 20")));
	EXPECT_EQ(List.Rows[6], FString(TEXT("More Bases   (page 1 of 2)")));
	EXPECT_EQ(List.Rows[7], FString(TEXT("New Base")));
	// Flags cover the base rows only, not the three rows under them. The third is set because Base
	// 3 is the one sent as cleared.
	EXPECT_EQ(List.RowFlags, (TArray<uint8>{0, 0, 1, 0, 0, 0}));
	EXPECT_EQ(PC->RowBaseIds[0], FString());
	EXPECT_TRUE(List.Subtitle.StartsWith(TEXT("Name and build as many bases as you want.")));
	// Row 8 is Close, the last of nine rows. The next page has four, so the highlight has to be
	// pulled back to row 3.
	List.Selected = 8;
	PC->HandleMenuAction(6);
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Base 7   Not up for raids yet"), TEXT("More Bases   (page 2 of 2)"),
							 TEXT("New Base"), TEXT("Close")}));
	// The highlight stays where the shorter page allows.
	EXPECT_EQ(List.Selected, 3);
	EXPECT_EQ(PC->RowBaseIds, TArray<FString>{TEXT("b7")});
	// With a single base on this page, More Bases is row 1 instead of row 6. Going on from the
	// last page leads back to page 0.
	PC->HandleMenuAction(1);
	EXPECT_EQ(PC->BasesPage, 0);
	EXPECT_EQ(List.Rows[0], FString(TEXT("My Base   Not up for raids yet")));
	// A page below zero wraps too: -1 becomes the last page, index 1 of two.
	PC->BasesPage = -1;
	PC->ShowBases();
	EXPECT_EQ(PC->BasesPage, 1);

	// Only the loaded flag is dropped. The bases already read stay in the profile and the page
	// stays at 1, so row 0 is still b7 when it is picked below.
	PC->Profile.bLoaded = false;
	PC->ShowBases();
	EXPECT_EQ(List.Subtitle, FString(TEXT("Can't reach HQ: your main base is here to build")));
	// A base row opens its builder.
	PC->HandleMenuAction(0);
	// Picking the row only queues the builder; Mode changes when the pending mode is applied.
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Editor);
	EXPECT_EQ(PC->EditBaseId, FString(TEXT("b7")));
}

// Each refusal is set up alone: first HQ data without the Briefcase, then the Briefcase without HQ
// data. In both cases the bases screen stays up with the reason as its subtitle, and no prompt
// opens.
TEST_F(HQScreensTest, ANewBaseNeedsTheBriefcaseAndHQAndOpensItsBuilder)
{
	ASSERT_NE(StartMenu(), nullptr);
	FHVListPanel& List = PC->Hud->List;
	FHVTextPrompt& Prompt = PC->Hud->Prompt;
	PC->OnStartMenuAction(8);
	PC->PromptNewBase();
	EXPECT_EQ(List.Subtitle, FString(TEXT("Bases come with the Briefcase in Spy Gear")));
	EXPECT_FALSE(Prompt.bOpen);
	PC->Profile.Gear.Add(TEXT("Briefcase"));
	PC->Profile.bLoaded = false;
	PC->PromptNewBase();
	EXPECT_EQ(List.Subtitle, FString(TEXT("Can't reach HQ right now")));
	EXPECT_FALSE(Prompt.bOpen);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Bases);

	PC->Profile.bLoaded = true;
	// New Base is second from the end however many bases are listed, so this goes through the row
	// the player would pick.
	PC->HandleMenuAction(List.Rows.Num() - 2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	ASSERT_TRUE(Prompt.bOpen);
	EXPECT_EQ(Prompt.Title, FString(TEXT("Name your new base")));
	EXPECT_EQ(Prompt.Hint, FString(TEXT("2 to 24 letters or numbers")));
	EXPECT_EQ(Prompt.MaxLength, 24);
	EXPECT_TRUE(Prompt.bCanCancel);

	// Refused: the prompt comes back and asks afresh.
	Refuse(TEXT("createBase"), FString());
	// The call succeeds with status 200 and a base id, but has no name in it. That counts as a
	// failure: the prompt returns with "HQ didn't make it" in its title.
	Server.SetFunction(TEXT("createBase"), [](const FFakeHQCall&) {
		return FTestHttpReply::Text(200, TEXT("{\"result\":{\"base\":\"b1\"}}"));
	});
	PC->Hud->EditTextPrompt(TEXT("Annex"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(WaitCalls(TEXT("createBase"), 1));
	EXPECT_EQ(SentData(TEXT("createBase")), FString(TEXT("{\"name\":\"Annex\"}")));
	ASSERT_TRUE(TickUntil([&]() { return Prompt.bOpen; }));
	EXPECT_EQ(Prompt.Title, FString(TEXT("HQ didn't make it. Name your new base")));
	// The first commit after a failure only dismisses the message. The text is thrown away, the
	// call count stays at 1, and the prompt opens again with its plain title.
	PC->Hud->EditTextPrompt(TEXT("ignored"));
	PC->Hud->CommitTextPrompt();
	EXPECT_EQ(CallsOf(TEXT("createBase")).Num(), 1);
	ASSERT_TRUE(Prompt.bOpen);
	EXPECT_EQ(Prompt.Title, FString(TEXT("Name your new base")));

	Answer(TEXT("createBase"), TEXT("{\"base\":\"b1\",\"name\":\"Annex\"}"));
	PC->Hud->EditTextPrompt(TEXT("Annex"));
	PC->Hud->CommitTextPrompt();
	// Mode is checked for null first because this runs again on every tick while the mode may be
	// changing.
	ASSERT_TRUE(TickUntil([this]() { return PC->Mode && PC->Mode->GetKind() == EHVModeKind::Editor; }));
	EXPECT_EQ(PC->EditBaseId, FString(TEXT("b1")));
	// The new base is put into the local profile from HQ's answer, without loading the profile
	// again. It starts out not up for raids.
	ASSERT_NE(PC->Profile.FindBase(TEXT("b1")), nullptr);
	EXPECT_EQ(PC->Profile.FindBase(TEXT("b1"))->Name, FString(TEXT("Annex")));
	EXPECT_FALSE(PC->Profile.FindBase(TEXT("b1"))->bUp);
}

TEST_F(HQScreensTest, RenamingABaseSendsItsIdAndFailsBackToThePromptOrTheStatus)
{
	ASSERT_NE(StartMenu(TEXT("{\"name\":\"Rook\",\"bases\":[{\"base\":\"b1\",\"name\":\"Annex\"}]}")), nullptr);
	FTestMode* Builder = Install(TEXT("builder"), EHVModeKind::Editor);
	PC->EditBaseId = TEXT("b1");
	FHVTextPrompt& Prompt = PC->Hud->Prompt;
	// No base id is passed here; the "b1" in the request below comes from EditBaseId. The empty
	// text gives the default title, where a failed rename puts HQ's own words.
	PC->PromptRenameBase(FString());
	ASSERT_TRUE(Prompt.bOpen);
	EXPECT_EQ(Prompt.Title, FString(TEXT("Rename this base")));
	Refuse(TEXT("renameBase"), TEXT("Too short"));
	PC->Hud->EditTextPrompt(TEXT("A"));
	PC->Hud->CommitTextPrompt();
	ASSERT_TRUE(WaitCalls(TEXT("renameBase"), 1));
	EXPECT_EQ(SentData(TEXT("renameBase")), FString(TEXT("{\"base\":\"b1\",\"name\":\"A\"}")));
	ASSERT_TRUE(TickUntil([&]() { return Prompt.bOpen; }));
	EXPECT_EQ(Prompt.Title, FString(TEXT("Too short")));

	// Outside that base's builder the failure is left in the status line.
	Refuse(TEXT("renameBase"), FString());
	PC->Hud->EditTextPrompt(TEXT("Annexe"));
	PC->Hud->CommitTextPrompt();
	// The kind changes after the request has gone out but before the answer is handled. So the
	// check of where the player is has to be made when the answer arrives, not when the name is
	// sent.
	Builder->Kind = EHVModeKind::Other;
	ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.TitleStatus.IsEmpty(); }));
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("The server said no")));
	EXPECT_FALSE(Prompt.bOpen);

	Answer(TEXT("renameBase"), TEXT("{\"name\":\"North Annex\"}"));
	// The id is given as "B1" while the profile holds "b1": the base must be found whatever the
	// case of the letters.
	PC->SendRenameBase(TEXT("B1"), TEXT("North Annex"));
	ASSERT_TRUE(TickUntil([this]() { return PC->Profile.Bases[0].Name == TEXT("North Annex"); }));

	// No HQ data: no prompt.
	PC->Profile.bLoaded = false;
	PC->PromptRenameBase(FString());
	EXPECT_FALSE(Prompt.bOpen);
}

TEST_F(HQScreensTest, ATestRunIsRatedClearedOrSentBackToBuilding)
{
	// The main base is Bases[0] and b1 is Bases[1]. The main base is marked as up, but no released
	// layout is stored yet, so an escape in the table below is rated and does not count as a
	// clearing run.
	ASSERT_NE(StartMenu(TEXT("{\"name\":\"Rook\",\"bases\":[{\"main\":true,\"up\":true},{\"base\":\"b1\"}]}")),
		nullptr);
	// The save file keeps only layouts that pass validation.
	const FHVBaseLayout Layout = DefaultBase();
	struct FCase
	{
		const TCHAR* BaseId;
		EHVRaidOutcome Outcome;
		int32 Percent;
		uint8 Screen;
	};
	// For the main base a partial run is rated from 10 percent on, and 9 sends the player back.
	// For b1 even 90 percent is not enough; only the escape is rated. Being caught is never rated
	// here, even with 100 percent.
	const FCase Cases[] = {
		{TEXT(""), EHVRaidOutcome::Partial, 10, EHVMenuScreen::Rating},
		{TEXT(""), EHVRaidOutcome::Partial, 9, EHVMenuScreen::None},
		{TEXT(""), EHVRaidOutcome::Escaped, 100, EHVMenuScreen::Rating},
		{TEXT(""), EHVRaidOutcome::Caught, 100, EHVMenuScreen::None},
		{TEXT("b1"), EHVRaidOutcome::Partial, 90, EHVMenuScreen::None},
		{TEXT("b1"), EHVRaidOutcome::Escaped, 100, EHVMenuScreen::Rating},
	};
	// The loop does not wait for these answers. It checks the screen right after the run ends,
	// when a rated run has already opened RATING.
	Refuse(TEXT("rateBase"), TEXT("later"));
	for (const FCase& C : Cases)
	{
		PC->CloseMenu();
		PC->EditBaseId = C.BaseId;
		PC->OnTestRunEnded(C.Outcome, TEXT("0,m,1,2"), C.Percent, Layout, C.BaseId);
		EXPECT_EQ(PC->Screen, C.Screen) << Utf8(C.BaseId) << C.Percent;
		// Back to building is queued when nothing is rated.
		EXPECT_EQ(static_cast<bool>(PC->PendingMode), C.Screen == EHVMenuScreen::None);
		// Empties the slot for the next case. The 9 percent case leaves a queued mode behind, and
		// the escape after it expects none.
		PC->PendingMode = nullptr;
	}

	// The very layout that is up, escaped: the base is cleared instead.
	ASSERT_TRUE(PC->SaveStore->StoreReleased(Layout, TEXT("log"), FString()));
	Answer(TEXT("markCleared"), TEXT("{\"cleared\":true}"));
	PC->CloseMenu();
	PC->EditBaseId.Reset();
	// The same outcome and percentage led to a rating in the table. What differs is that this
	// layout is now stored as the released one.
	PC->OnTestRunEnded(EHVRaidOutcome::Escaped, TEXT("0,m,4,4"), 100, Layout, FString());
	EXPECT_EQ(PC->Screen, EHVMenuScreen::ClearRun);
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_EQ(List.Title, FString(TEXT("CLEARED")));
	// The title says CLEARED before HQ has agreed, and the subtitle tells that the check is still
	// running. The profile is marked only when the answer comes.
	EXPECT_EQ(List.Subtitle, FString(TEXT("HQ is checking your run...")));
	ASSERT_TRUE(WaitCalls(TEXT("markCleared"), 1));
	EXPECT_EQ(SentData(TEXT("markCleared")), FString(TEXT("{\"base\":\"\",\"log\":\"0,m,4,4\"}")));
	ASSERT_TRUE(TickUntil([this]() { return PC->Profile.Bases[0].bCleared; }));
	EXPECT_EQ(List.Subtitle,
		FString(TEXT("You got the whole Intel out of your own base.\nIt shows the Spy icon to raiders now")));
	EXPECT_EQ(List.RowFlags, TArray<uint8>{1});

	// Refused: NOT CLEARED; answered after leaving: the base is still marked.
	Refuse(TEXT("markCleared"), FString());
	// Only the log is passed; the base is the one in EditBaseId at the time of the call. HQ's
	// refusal carries no text, so the general one is shown.
	PC->RequestMarkCleared(TEXT("l2"));
	ASSERT_TRUE(TickUntil([&]() { return List.Title == TEXT("NOT CLEARED"); }));
	EXPECT_EQ(List.Subtitle, FString(TEXT("The server said no")));
	PC->EditBaseId = TEXT("b1");
	Answer(TEXT("markCleared"), TEXT("{\"cleared\":true}"));
	PC->RequestMarkCleared(TEXT("l3"));
	// Leaving the screen must not lose the result, since HQ has recorded the clearing by then. The
	// answer still marks Bases[1], which is b1.
	PC->CloseMenu();
	ASSERT_TRUE(TickUntil([this]() { return PC->Profile.Bases[1].bCleared; }));
	// Its row goes back to building.
	PC->RequestMarkCleared(TEXT("l4"));
	PC->HandleMenuAction(0);
	EXPECT_TRUE(static_cast<bool>(PC->PendingMode));
}

// Follows one screen through its states: waiting, not possible, rated, left early and refused.
// bCanRelease must be true only while a rating that allows the release is showing.
TEST_F(HQScreensTest, RatingSendsTheLayoutShowsTheResultAndIgnoresStaleAnswers)
{
	ASSERT_NE(StartMenu(), nullptr);
	const FHVBaseLayout Layout = Corridor();
	const FHVListPanel& List = PC->Hud->List;
	// Offline: nothing is sent.
	PC->Profile.bLoaded = false;
	PC->RequestRateBase(Layout, FString());
	EXPECT_EQ(List.Title, FString(TEXT("CAN'T RATE IT")));
	EXPECT_TRUE(List.Subtitle.StartsWith(TEXT("HQ rates bases before they go up, and it can't be reached right now.")));
	PC->Profile.bLoaded = true;

	// The bots' rating of an extra base: no log, and the base id.
	Answer(TEXT("rateBase"), TEXT("{\"possible\":false}"));
	PC->EditBaseId = TEXT("b1");
	// An empty log means that the bots do the run. The waiting text differs from that of a test
	// run, and the request leaves the log field out.
	PC->RequestRateBase(Layout, FString());
	EXPECT_EQ(List.Title, FString(TEXT("RATING YOUR BASE")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("The bots are running it...")));
	EXPECT_EQ(List.Rows, TArray<FString>{TEXT("Adjust Security")});
	ASSERT_TRUE(WaitCalls(TEXT("rateBase"), 1));
	// The whole text is compared, so the order of the fields counts too: layout, then log if there
	// is one, then base.
	EXPECT_EQ(SentData(TEXT("rateBase")),
		TEXT("{\"layout\":") + LayoutToJsonString(Layout) + TEXT(",\"base\":\"b1\"}"));
	ASSERT_TRUE(TickUntil([&]() { return List.Title == TEXT("CAN'T BE RELEASED"); }));
	EXPECT_TRUE(List.Subtitle.StartsWith(TEXT("The bots found no way to get all of the Intel out.")));
	EXPECT_FALSE(PC->bCanRelease);

	// A test run's rating: the log goes along; no "rating" reads as 0.
	Answer(TEXT("rateBase"), TEXT("{\"possible\":true}"));
	PC->EditBaseId.Reset();
	PC->RequestRateBase(Layout, TEXT("0,m,1,2"));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Test agents are running it...")));
	ASSERT_TRUE(WaitCalls(TEXT("rateBase"), 2));
	// The base field is sent even when it is empty, for the main base, unlike the log.
	EXPECT_EQ(SentData(TEXT("rateBase")),
		TEXT("{\"layout\":") + LayoutToJsonString(Layout) + TEXT(",\"log\":\"0,m,1,2\",\"base\":\"\"}"));
	ASSERT_TRUE(TickUntil([this]() { return PC->bCanRelease; }));
	EXPECT_EQ(List.Title, FString(TEXT("RATING 0")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Activate Base Defences"), TEXT("Adjust Security")}));
	EXPECT_EQ(List.Subtitle, FString(TEXT("The test agents got through easily.\nActivate its defences to put it up for "
										  "raids,\nor adjust its security and test it again for a different rating.")));

	// A late answer after "Adjust Security" is dropped even once RATING is open again.
	Server.SetFunction(TEXT("rateBase"), [](const FFakeHQCall&) {
		FTestHttpReply Late = FFakeHQServer::Result(TEXT("{\"possible\":true,\"rating\":11}"));
		// The delay leaves time to leave the screen while the answer is still on its way. The
		// sleep further down is longer, 0.6 against 0.4 seconds, so the answer has arrived before
		// the last checks.
		Late.DelaySeconds = 0.4;
		return Late;
	});
	PC->RequestRateBase(Layout, FString());
	// The server must have the third request before the player leaves, or there would be no late
	// answer to drop.
	ASSERT_TRUE(WaitCalls(TEXT("rateBase"), 3));
	PC->HandleMenuAction(0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_TRUE(static_cast<bool>(PC->PendingMode));
	PC->PendingMode = nullptr;
	// RATING is opened again by hand, so checking which screen is open cannot tell the old answer
	// from a current one. If it were accepted, the title would turn to RATING 11.
	PC->Screen = EHVMenuScreen::Rating;
	PC->Hud->List.Title = TEXT("RATING YOUR BASE");
	std::this_thread::sleep_for(std::chrono::milliseconds(600));
	Tick(20);
	EXPECT_EQ(List.Title, FString(TEXT("RATING YOUR BASE")));
	// The rating before this one had set the flag, so it also shows that a new request takes the
	// release away at once.
	EXPECT_FALSE(PC->bCanRelease);

	// Refused: CAN'T RATE IT with HQ's text.
	Refuse(TEXT("rateBase"), TEXT("Rating is down"));
	PC->RequestRateBase(Layout, FString());
	ASSERT_TRUE(TickUntil([&]() { return List.Title == TEXT("CAN'T RATE IT"); }));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Rating is down")));
}

TEST_F(HQScreensTest, TheRatingReportNamesTheSecurityByWhereItStands)
{
	ASSERT_NE(StartMenu(), nullptr);
	PC->RatingLayout = Corridor();
	struct FPlace
	{
		const TCHAR* Id;
		const TCHAR* Text;
	};
	// On the 15 steps, cam-early is at step 3, cam-mid at step 7 and cam-late at step 12, which
	// gives near the entry, halfway and near the intel. Standing within two tiles of either end
	// reads "by" instead. Ids match in any case, and an unknown id gives an empty text.
	const FPlace Places[] = {
		{TEXT("cam-intel"), TEXT("camera by the intel")},
		{TEXT("CAM-ENTRY"), TEXT("camera by the entry")},
		{TEXT("cam-early"), TEXT("camera near the entry")},
		{TEXT("cam-mid"), TEXT("camera halfway in")},
		{TEXT("cam-late"), TEXT("camera near the intel")},
		{TEXT("guard-1"), TEXT("guard halfway in")},
		{TEXT("guard-idle"), TEXT("")},
		{TEXT("nobody"), TEXT("")},
	};
	for (const FPlace& P : Places)
	{
		EXPECT_EQ(HVDescribeSecurity(*PC, P.Id), FString(P.Text)) << Utf8(P.Id);
	}
	// Two tiles from the intel wins over being next to the entry.
	FHVBaseLayout Short = Corridor();
	Short.Tiles[1] = TEXT("#E..I#############");
	// At x 2 the camera is one tile from the entry at x 1 and two from the intel, now at x 4, so
	// both descriptions would fit.
	Short.Cameras[0].X = 2;
	PC->RatingLayout = Short;
	EXPECT_EQ(HVDescribeSecurity(*PC, TEXT("cam-entry")), FString(TEXT("camera by the intel")));
	// No way from the entry to the intel.
	Short.Tiles[1] = TEXT("#E.#...........I##");
	// The wall at x 3 cuts the corridor, so there is no path to measure cam-mid against and only
	// the general wording is left.
	PC->RatingLayout = Short;
	EXPECT_EQ(HVDescribeSecurity(*PC, TEXT("cam-mid")), FString(TEXT("camera in your base")));

	PC->RatingLayout = Corridor();
	PC->RatingBaseId = TEXT("b1");
	struct FReport
	{
		const TCHAR* Answer;
		const TCHAR* First;
	};
	// The second stopper is named with 3 runs beside 5, but not with 2 beside 5. An entry without
	// runs is dropped, as is one that is no object. In the third answer cam-early with 1 run stays
	// ahead of cam-late with 8, so nothing is sorted. Without "failed" the agents got through
	// easily, even if stoppers are listed. At most two quiet ones are named: cam-mid, the third
	// valid one, is left out.
	const FReport Reports[] = {
		{TEXT("{\"failed\":4,\"stoppers\":[{\"id\":\"cam-mid\",\"runs\":5},{\"id\":\"guard-1\",\"runs\":2}]}"),
			TEXT("Your camera halfway in spotted the most test agents.")},
		{TEXT("{\"failed\":4,\"stoppers\":[{\"id\":\"cam-mid\",\"runs\":5},{\"id\":\"cam-late\",\"runs\":3}]}"),
			TEXT("Your camera halfway in spotted the most test agents.\nYour camera near the intel spotted plenty too.")},
		// Stoppers that name nothing are dropped, the order HQ sent is kept.
		{TEXT("{\"failed\":1,\"stoppers\":[{\"id\":\"guard-idle\",\"runs\":9},7,{\"id\":\"cam-late\"},"
			  "{\"id\":\"cam-early\",\"runs\":1},{\"id\":\"cam-late\",\"runs\":8}]}"),
			TEXT("Your camera near the entry spotted the most test agents.\nYour camera near the intel spotted plenty "
				 "too.")},
		{TEXT("{\"failed\":2,\"stoppers\":[{\"id\":\"nobody\",\"runs\":3}]}"),
			TEXT("The test agents mostly couldn't find a way through in time.")},
		{TEXT("{\"stoppers\":[{\"id\":\"cam-mid\",\"runs\":5}],\"quiet\":[\"cam-intel\"]}"),
			TEXT("The test agents got through easily.\nYour camera by the intel never saw them.")},
		{TEXT("{\"quiet\":[\"nobody\",\"cam-intel\",3,\"guard-1\",\"cam-mid\"]}"),
			TEXT("The test agents got through easily.\nYour camera by the intel and your guard halfway in never saw "
				 "them.")},
	};
	for (const FReport& R : Reports)
	{
		EXPECT_EQ(HVBuildRatingReport(*PC, ParseJsonObject(R.Answer)),
			FString(R.First) + TEXT("\nActivate its defences to put it up for raids,\nor adjust its security and send "
									"the bots in again for a different rating."))
			<< Utf8(R.Answer);
	}
}

// The order matters in a release: HQ has to confirm first, then the profile is updated and the
// layout saved. A failure at HQ changes neither, while a failed save leaves the base up.
TEST_F(HQScreensTest, TheReleasePutsTheBaseUpSavesItAndTellsWhenTheSaveFailed)
{
	ASSERT_NE(StartMenu(TEXT("{\"name\":\"Rook\",\"bases\":[{\"main\":true},{\"base\":\"b1\"}]}")), nullptr);
	const FHVBaseLayout Layout = DefaultBase();
	FHVListPanel& List = PC->Hud->List;
	Answer(TEXT("rateBase"), TEXT("{\"possible\":true,\"rating\":42}"));
	PC->RequestRateBase(Layout, TEXT("0,m,1,2"));
	ASSERT_TRUE(TickUntil([this]() { return PC->bCanRelease; }));

	// Refused without a text.
	Refuse(TEXT("releaseBase"), FString());
	// An answer without a code is no release, even though the call itself succeeded.
	Server.SetFunction(TEXT("releaseBase"), [](const FFakeHQCall&) { return FFakeHQServer::Result(TEXT("{}")); });
	PC->HandleMenuAction(0);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Activating base defences...")));
	// The rows are taken away while the request is under way, so the release cannot be sent twice.
	EXPECT_TRUE(List.Rows.IsEmpty());
	EXPECT_TRUE(PC->bReleasing);
	// While it is under way no row does anything.
	PC->HandleMenuAction(0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Rating);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bReleasing; }));
	EXPECT_EQ(SentData(TEXT("releaseBase")), FString(TEXT("{\"base\":\"\"}")));
	EXPECT_EQ(List.Title, FString(TEXT("RATING 42")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("HQ didn't put your base up: try again")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Activate Base Defences"), TEXT("Adjust Security")}));
	// The rating survives the failed release, so the player can try again without another run.
	// Nothing has been stored as released.
	EXPECT_TRUE(PC->bCanRelease);
	EXPECT_FALSE(PC->SaveStore->GetReleasedLayout(FString()).IsSet());

	Answer(TEXT("releaseBase"), TEXT("{\"code\":\"QX7Y2K\",\"rating\":42,\"cleared\":false}"));
	// Old status text is planted to show that a successful release clears it.
	PC->Profile.TitleStatus = TEXT("old");
	PC->HandleMenuAction(0);
	ASSERT_TRUE(TickUntil([this]() { return PC->Mode && PC->Mode->GetKind() == EHVModeKind::Editor; }));
	EXPECT_EQ(PC->Profile.Code, FString(TEXT("QX7Y2K")));
	EXPECT_TRUE(PC->Profile.bReleased);
	EXPECT_TRUE(PC->Profile.Bases[0].bUp);
	EXPECT_EQ(PC->Profile.Bases[0].Rating, 42);
	EXPECT_TRUE(PC->Profile.TitleStatus.IsEmpty());
	EXPECT_EQ(PC->SaveStore->GetReleasedLayout(FString()), TOptional<FHVBaseLayout>(Layout));

	// An extra base whose save cannot be written: HQ has it up, and the
	// player is told this computer did not keep it.
	std::filesystem::create_directories((ProfileDir() + TEXT("/Hushvault.sav.tmp")).ToUtf8());
	// A directory now has the name of the save's temporary file, so the save that follows this
	// answer cannot be written.
	Answer(TEXT("releaseBase"), TEXT("{\"code\":\"B1CODE\",\"rating\":7,\"cleared\":true}"));
	PC->EditBaseId = TEXT("b1");
	PC->RequestRateBase(Layout, TEXT("0,m,1,2"));
	ASSERT_TRUE(TickUntil([this]() { return PC->bCanRelease; }));
	PC->HandleMenuAction(0);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bReleasing; }));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Rating);
	EXPECT_EQ(List.Subtitle,
		FString(TEXT("Your base is up for raids, but this computer couldn't save it.\nSave it again in the builder")));
	// Activating again is not offered, because HQ already has the base up. Only the way back to
	// the builder is left, where the layout can be saved again.
	EXPECT_EQ(List.Rows, TArray<FString>{TEXT("Back to Building")});
	const FHVPlayerBase* Extra = PC->Profile.FindBase(TEXT("b1"));
	EXPECT_TRUE(Extra->bUp);
	EXPECT_TRUE(Extra->bCleared);
	EXPECT_EQ(Extra->Code, FString(TEXT("B1CODE")));
	// An extra base's code goes into its own entry; the profile's code remains that of the main
	// base.
	EXPECT_EQ(PC->Profile.Code, FString(TEXT("QX7Y2K")));
	PC->HandleMenuAction(0);
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->EditBaseId, FString(TEXT("b1")));
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Editor);
}

TEST_F(HQScreensTest, TheBaseCodeScreenCopiesTheCode)
{
	ASSERT_NE(StartMenu(TEXT("{\"name\":\"Rook\",\"released\":true,\"code\":\"QX7Y2K\"}")), nullptr);
	PC->OpenBaseCode();
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_EQ(PC->Screen, EHVMenuScreen::BaseCode);
	EXPECT_EQ(List.Title, FString(TEXT("QX7Y2K")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Your base's code. A friend picks Raid a Friend and types it in")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Copy"), TEXT("Close")}));
	PC->HandleMenuAction(0);
	FString Pasted;
	// Reads back from the platform's clipboard, so the copy is checked where a paste would find it
	// and not just by the subtitle.
	FPlatformApplicationMisc::ClipboardPaste(Pasted);
	EXPECT_EQ(Pasted, FString(TEXT("QX7Y2K")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Copied. Paste it to a friend")));
	PC->HandleMenuAction(1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
}

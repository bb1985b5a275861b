// DOSSIER and CASE FILE against the fake HQ: the Case Files locked and open,
// the bases of a Case File, and a kept base raided again or looked at, with
// the way back to the same Case File.
#include "StoreFixture.h"

#include "Game/Modes/HVResultsMode.h"

namespace
{
// A kept base (with its layout), a base cracked before the paid Dossier, and
// an element that is no object.
FString CaseFileAnswer()
{
	const FString Layout = LayoutToJsonString(GetShowcaseBase()).ReplaceCharWithEscapedChar();
	return FString::Printf(TEXT(R"({"bases":[
		{"raid":"r1","base":"Umber Foxes","agent":"Rook","outcome":"Escaped","layout":"%s","intel":1500,
		 "at":1700000000000,"badges":["ghost","whole","odd"]},
		7,
		{"raid":"r2","base":"Old Mill","agent":"Rook","outcome":"partial","intel":300,"at":1700000000000}]})"),
		*Layout);
}
}

TEST_F(StoreTest, TheDossierShowsEachCaseFileLockedReachedOrInProgress)
{
	StartPlayer();
	PC->OpenDossier();
	ASSERT_EQ(PC->Screen, EHVMenuScreen::Dossier);
	EXPECT_EQ(Store().Title, FString(TEXT("DOSSIER")));
	EXPECT_EQ(Store().Balance, FString(TEXT("Season One      Case File 3 of 5      6,000 Intel this season")));
	ASSERT_EQ(Store().Cards.Num(), 6);
	EXPECT_EQ(PC->CardItems, (TArray<int32>{0, 1, 2, 3, 4, 5}));
	// Opened on the Case File in progress.
	EXPECT_EQ(Store().SelectedCard, 3);

	EXPECT_EQ(Card(0).Title, FString(TEXT("Paid Dossier")));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("A paid reward with every Case File")));
	EXPECT_EQ(Card(0).Price, FString(TEXT("500 Cash")));
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Need Cash")));
	struct FFile
	{
		const TCHAR* Subtitle;
		const TCHAR* Free;
		const TCHAR* Action;
	};
	const FFile Files[] = {
		{TEXT("Reached"), TEXT("Free: Salute  (yours)"), TEXT("Open")},
		{TEXT("Reached"), TEXT("Free: 500 Intel  (yours)"), TEXT("Open")},
		{TEXT("In progress: 1,000 / 2,500 Intel"), TEXT("Free: Flash"), TEXT("Open")},
		{TEXT("At 10,000 Intel this season"), TEXT("Free: Wave"), TEXT("Locked")},
		{TEXT("At 12,500 Intel this season"), TEXT("Free: 1000 Intel"), TEXT("Locked")},
	};
	for (int32 i = 0; i < 5; ++i)
	{
		const FHVItemCard& C = Card(i + 1);
		EXPECT_EQ(C.Title, FString::Printf(TEXT("Case File %d"), i + 1));
		EXPECT_EQ(C.Subtitle, FString(Files[i].Subtitle)) << i;
		EXPECT_EQ(C.Lines[0], FString(Files[i].Free)) << i;
		EXPECT_EQ(Text(C.ActionButton), FString(Files[i].Action)) << i;
		EXPECT_TRUE(C.Image.IsValid()) << "the Case File badge";
	}
	// The paid rewards are not yours before the paid Dossier.
	EXPECT_EQ(Card(1).Lines[1], FString(TEXT("Paid: Vault")));
	EXPECT_FLOAT_EQ(Card(3).Progress, 0.4f);
	EXPECT_LT(Card(4).Progress, 0.0f);

	// A locked Case File says when it opens and sends nothing.
	Quiet();
	Button(EHVHudButton::CardAction, 5);
	EXPECT_EQ(Store().Message, FString(TEXT("Case File 5 opens at 12,500 Intel this season")));
	EXPECT_GE(Playing(TEXT("ui_error")), 1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Dossier);
	EXPECT_EQ(CallsOf(TEXT("dossierFile")).Num(), 0);

	// The paid Dossier bought here redraws DOSSIER.
	PC->Profile.Cash = 900;
	Answer(TEXT("buyDossier"), TEXT(R"({"cash":400,"dossier":{"paid":true},"rewards":["Vault","200 Cash"]})"));
	Button(EHVHudButton::CardAction, 0);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(Store().Message, FString(TEXT("The paid Dossier is open. Yours now: Vault, 200 Cash")));
	EXPECT_EQ(Card(0).Title, FString(TEXT("Paid Dossier: open")));
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Yours")));
	EXPECT_TRUE(Card(0).Price.IsEmpty());
	EXPECT_EQ(Card(1).Lines[1], FString(TEXT("Paid: Vault  (yours)")));
	Button(EHVHudButton::CardAction, 0);
	EXPECT_EQ(Store().Message, FString(TEXT("Your paid Dossier is open: every Case File's paid reward comes as you reach it")));
}

TEST_F(StoreTest, TheDossierAtItsEndsAndWithoutData)
{
	FString Files;
	for (int32 i = 0; i < 40; ++i)
	{
		Files += FString::Printf(TEXT("%s{\"free\":\"F%d\",\"paid\":\"P%d\"}"), i ? TEXT(",") : TEXT(""), i, i);
	}
	// Every Case File reached.
	StartPlayer(FString::Printf(
		TEXT("{\"name\":\"Rook\",\"dossier\":{\"name\":\"S\",\"intelPerFile\":100,\"intel\":4000,\"file\":40,\"files\":[%s]}}"),
		*Files));
	PC->OpenDossier();
	EXPECT_EQ(Store().Balance, FString(TEXT("S      All 40 Case Files reached      4,000 Intel this season")));
	// The paid Dossier and Case Files 1 to 35.
	ASSERT_EQ(Store().Cards.Num(), 36);
	EXPECT_EQ(Card(35).Title, FString(TEXT("Case File 35")));
	EXPECT_EQ(Store().SelectedCard, 35);

	// Intel below what the reached Case Files took: nothing in progress.
	LoadProfile(TEXT(R"({"dossier":{"intelPerFile":2500,"intel":1000,"file":2,"files":[{},{},{},{}]}})"));
	EXPECT_EQ(Card(3).Subtitle, FString(TEXT("In progress: 0 / 2,500 Intel")));
	EXPECT_EQ(Card(3).Progress, 0.0f);

	// No Case Files: the profile is asked for.
	LoadProfile(TEXT(R"({"dossier":{"files":[]}})"));
	Answer(TEXT("profile"), TEXT("{\"name\":\"Rook\"}"));
	PC->OpenDossier();
	EXPECT_TRUE(Store().Cards.IsEmpty());
	EXPECT_TRUE(Store().Balance.IsEmpty());
	EXPECT_EQ(Store().Message, FString(TEXT("Opening the Dossier...")));
	EXPECT_TRUE(PC->bProfileRequested);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	PC->Profile.bLoaded = false;
	PC->ShowDossier();
	EXPECT_EQ(Store().Message, FString(TEXT("Can't reach HQ right now")));
}

TEST_F(StoreTest, ACaseFileShowsItsBasesKeptOrNot)
{
	StartPlayer();
	Answer(TEXT("dossierFile"), CaseFileAnswer());
	PC->OpenDossier();
	Button(EHVHudButton::CardAction, 2);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CaseFile);
	EXPECT_EQ(Store().Title, FString(TEXT("CASE FILE 2")));
	EXPECT_EQ(Store().Message, FString(TEXT("Opening the Case File...")));
	EXPECT_TRUE(PC->bCaseFileLoading);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
	EXPECT_EQ(SentData(TEXT("dossierFile")), FString(TEXT("{\"file\":2}")));
	EXPECT_TRUE(Store().Message.IsEmpty());
	EXPECT_EQ(Store().Balance, FString(TEXT("Reached      Free: 500 Intel      Paid: 200 Cash")));
	ASSERT_EQ(Store().Cards.Num(), 2);
	const FHVItemCard& Kept = Card(0);
	EXPECT_EQ(Kept.Title, FString(TEXT("Umber Foxes")));
	EXPECT_EQ(Kept.Subtitle, FString(TEXT("Agent Rook      +1,500 Intel")));
	EXPECT_EQ(Kept.Lines, (TArray<FString>{TEXT("14 Nov 2023, the whole Intel out"), TEXT("No Alarm, Whole Intel, odd")}));
	EXPECT_TRUE(Kept.Image.IsValid());
	// "odd" has no picture.
	EXPECT_EQ(Kept.Icons.Num(), 2);
	EXPECT_EQ(Text(Kept.ActionButton), FString(TEXT("Run Again")));
	EXPECT_EQ(Text(Kept.SecondButton), FString(TEXT("Look")));
	EXPECT_EQ(Card(1).Lines, TArray<FString>{TEXT("14 Nov 2023, out with part of the Intel")});
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Kept with the paid Dossier")));
	EXPECT_EQ(Card(1).ActionButton.State, 2);
	EXPECT_FALSE(Card(1).SecondButton.bShown);
	// Either button of a base that wasn't kept says why.
	Button(EHVHudButton::CardAction, 1);
	EXPECT_EQ(Store().Message, FString(TEXT("The paid Dossier keeps every base you crack, to run again or look at")));
	PC->Profile.Dossier.bPaid = true;
	Button(EHVHudButton::CardSecond, 1);
	EXPECT_EQ(Store().Message, FString(TEXT("This base was cracked before the paid Dossier was open, so it wasn't kept")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Not kept")));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CaseFile);

	// Back goes to DOSSIER.
	Button(EHVHudButton::CardAction, -1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Dossier);

	// The Case File in progress: its balance; no bases yet.
	Answer(TEXT("dossierFile"), TEXT(R"({"bases":[]})"));
	Button(EHVHudButton::CardAction, 3);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
	EXPECT_EQ(Store().Balance, FString(TEXT("In progress: 1,000 / 2,500 Intel")));
	EXPECT_EQ(Store().Message, FString(TEXT("No bases in this Case File yet. Capture Intel in raids to fill it")));

	// Failures: HQ's text, or the fallback for an answer without bases.
	struct FCase
	{
		bool bRefuse;
		const TCHAR* Body;
		const TCHAR* Message;
	};
	const FCase Cases[] = {
		{true, TEXT("Case File closed"), TEXT("Case File closed")},
		{false, TEXT(R"({"bases":{}})"), TEXT("HQ couldn't open the Case File; try again")},
		{false, TEXT("[]"), TEXT("HQ couldn't open the Case File; try again")},
	};
	for (const FCase& C : Cases)
	{
		if (C.bRefuse)
		{
			Refuse(TEXT("dossierFile"), C.Body);
		}
		else
		{
			Answer(TEXT("dossierFile"), C.Body);
		}
		PC->RequestDossierFile(1);
		ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
		EXPECT_EQ(Store().Message, FString(C.Message));
		EXPECT_TRUE(Store().Cards.IsEmpty());
	}
}

TEST_F(StoreTest, OnlyTheLatestCaseFileAnswerFillsTheScreen)
{
	StartPlayer();
	Answer(TEXT("dossierFile"), CaseFileAnswer());
	// Opened twice before the first answer came: the bases show once.
	PC->RequestDossierFile(2);
	PC->RequestDossierFile(2);
	ASSERT_TRUE(WaitCalls(TEXT("dossierFile"), 2));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
	Tick(10);
	EXPECT_EQ(PC->CaseFileBases.Num(), 2);
	EXPECT_EQ(Store().Cards.Num(), 2);

	// An answer for a Case File that was left is dropped.
	PC->RequestDossierFile(1);
	PC->RequestDossierFile(2);
	PC->CloseMenu();
	Tick(10);
	ASSERT_TRUE(WaitCalls(TEXT("dossierFile"), 4));
	Tick(10);
	EXPECT_TRUE(PC->bCaseFileLoading);
	EXPECT_TRUE(PC->CaseFileBases.IsEmpty());
}

TEST_F(StoreTest, AKeptBaseIsRaidedAgainOrLookedAtAndLeadsBackToItsCaseFile)
{
	StartPlayer();
	Answer(TEXT("dossierFile"), CaseFileAnswer());
	PC->RequestDossierFile(2);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));

	// Run Again: a training raid on the kept layout, with no gear.
	Button(EHVHudButton::CardAction, 0);
	FHVRaidMode* RaidMode = Raid();
	ASSERT_NE(RaidMode, nullptr);
	EXPECT_EQ(RaidMode->Kind, EHVRaidKind::Training);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_EQ(RaidMode->Sim->Layout.Name, GetShowcaseBase().Name);
	// Leaving the raid comes back to the same Case File with a fresh answer.
	RaidMode->OnEnd(EHVRaidOutcome::Caught, FString(), 0);
	PC->ApplyPendingMode();
	ASSERT_NE(Menu(), nullptr);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CaseFile);
	EXPECT_EQ(PC->CaseFile, 2);
	EXPECT_EQ(PC->PendingCaseFile, 0);
	ASSERT_TRUE(WaitCalls(TEXT("dossierFile"), 2));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
	EXPECT_EQ(Store().Cards.Num(), 2);

	// Look: a results screen over the layout, with Run Again and the way back.
	Button(EHVHudButton::CardSecond, 0);
	FHVResultsMode* Results = PC->Mode ? dynamic_cast<FHVResultsMode*>(PC->Mode.Get()) : nullptr;
	ASSERT_NE(Results, nullptr);
	EXPECT_EQ(Results->Title, FString(TEXT("UMBER FOXES")));
	EXPECT_EQ(Results->Subtitle, FString(TEXT("As you cracked it   Case File 2")));
	EXPECT_EQ(Results->Body,
		FString(TEXT("Agent Rook      +1,500 Intel      14 Nov 2023\nNo Alarm   Whole Intel   odd")));
	Results->OnRunAgain();
	PC->ApplyPendingMode();
	ASSERT_NE(Raid(), nullptr);
	// The raid's Retry runs the same base once more.
	Raid()->Retry();
	PC->ApplyPendingMode();
	ASSERT_NE(Raid(), nullptr);
	Raid()->OnEnd(EHVRaidOutcome::Escaped, FString(), 100);
	PC->ApplyPendingMode();
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CaseFile);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
	Button(EHVHudButton::CardSecond, 0);
	Results = PC->Mode ? dynamic_cast<FHVResultsMode*>(PC->Mode.Get()) : nullptr;
	ASSERT_NE(Results, nullptr);
	Results->OnBack();
	PC->ApplyPendingMode();
	ASSERT_NE(Menu(), nullptr);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CaseFile);
	EXPECT_EQ(PC->CaseFile, 2);
}

TEST_F(StoreTest, AKeptLayoutThatDoesNotReadStaysOnTheStartMenu)
{
	StartPlayer();
	Answer(TEXT("dossierFile"), TEXT(R"({"bases":[{"base":"Broken","layout":"{\"version\":1}"}]})"));
	PC->RequestDossierFile(1);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bCaseFileLoading; }));
	ASSERT_EQ(Text(Card(0).ActionButton), FString(TEXT("Run Again")));
	Button(EHVHudButton::CardAction, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	ASSERT_NE(Menu(), nullptr);
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("That base couldn't be read")));
	EXPECT_EQ(PC->PendingCaseFile, 0);
}

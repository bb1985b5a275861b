// Finding a raid through HQ and starting it, the emote of stock bases, the
// retry, Raid Them Back, CALLING CARDS LEFT and the notice of new cards.
#include "HQScreensFixture.h"
#include "HVStockBases.h"

namespace
{
// A findRaid answer for the showcase base, with Extra members added.
FString Offer(const FString& Extra = FString())
{
	TSharedPtr<FJsonObject> Answer = ParseJsonObject(TEXT("{") + Extra + TEXT("}"));
	Answer->SetStringField(TEXT("raidId"), TEXT("raid-9"));
	Answer->SetStringField(TEXT("layout"), LayoutToJsonString(GetShowcaseBase()));
	return JsonObjectToText(Answer);
}

FHVCardLeft MakeCard(const TCHAR* Raid, bool bUp, int32 Left = -1)
{
	FHVCardLeft Card;
	Card.Raid = Raid;
	Card.Card = TEXT("fox");
	Card.Name = TEXT("Kite");
	Card.bUp = bUp;
	Card.Left = Left;
	return Card;
}
}

TEST_F(HQScreensTest, RaidSendsAnEmptyObjectAndTheAnswerStartsTheOnlineRaid)
{
	ASSERT_NE(StartMenu(), nullptr);
	Tick();
	Answer(TEXT("findRaid"),
		Offer(TEXT("\"ownerName\":\"Finch\",\"owner\":\"u-7\",\"friend\":false,\"music\":\"song_neon\",\"emote\":\"wave\","
				   "\"cleared\":true,\"loadout\":{\"disguiseKits\":-2,\"extraFlashes\":2.9,\"droneFlash\":true}")));
	Button(EHVHudButton::MenuTile, Tile(TEXT("Raid")));
	EXPECT_TRUE(PC->Profile.bFindingRaid);
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("Finding a base to raid...")));
	// A second search while one is under way does nothing and changes no text.
	PC->RequestFindRaid(TEXT("ABC"), FString(), FString());
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("Finding a base to raid...")));
	ASSERT_TRUE(TickUntil([this]() { return Raid() != nullptr; }));
	EXPECT_EQ(CallsOf(TEXT("findRaid")).Num(), 1);
	EXPECT_EQ(SentData(TEXT("findRaid")), FString(TEXT("{}")));
	const FHVRaidMode* Mode = Raid();
	EXPECT_EQ(Mode->Kind, EHVRaidKind::Online);
	EXPECT_EQ(Mode->Offer.RaidId, FString(TEXT("raid-9")));
	EXPECT_EQ(Mode->Offer.OwnerName, FString(TEXT("Finch")));
	EXPECT_EQ(Mode->Offer.Owner, FString(TEXT("u-7")));
	EXPECT_EQ(Mode->Offer.BaseName, FString(TEXT("Finch's Base")));
	EXPECT_EQ(Mode->Offer.Emote, FString(TEXT("wave")));
	EXPECT_EQ(Mode->Offer.Music, FString(TEXT("song_neon")));
	EXPECT_TRUE(Mode->Offer.bCleared);
	EXPECT_TRUE(Mode->Offer.Code.IsEmpty());
	EXPECT_EQ(Mode->Offer.Options.DisguiseKits, 0);
	EXPECT_EQ(Mode->Offer.Options.ExtraFlashes, 2);
	EXPECT_EQ(Mode->Offer.Options.bDroneFlash, 1);
	EXPECT_EQ(Mode->Offer.Options.bPreview, 0);
	EXPECT_EQ(Mode->Sim->Layout, GetShowcaseBase());
	EXPECT_FALSE(PC->Profile.bFindingRaid);
	EXPECT_TRUE(PC->Profile.TitleStatus.IsEmpty());

	// A friend's base by its code: the offer keeps the code it was found by.
	PC->ReturnToTitle();
	PC->ApplyPendingMode();
	Answer(TEXT("findRaid"), Offer(TEXT("\"friend\":true,\"ownerName\":\"Jay\",\"baseName\":\"Den\"")));
	PC->RequestFindRaid(TEXT("QX7Y2K"), FString(), FString());
	ASSERT_TRUE(TickUntil([this]() { return Raid() != nullptr; }));
	const FHVRaidOffer& Friend = Raid()->Offer;
	EXPECT_TRUE(Friend.bFriend);
	EXPECT_EQ(Friend.Code, FString(TEXT("QX7Y2K")));
	EXPECT_EQ(Friend.BaseName, FString(TEXT("Den")));
	EXPECT_TRUE(Friend.Emote.IsEmpty());
	EXPECT_FALSE(Friend.bCleared);
	EXPECT_EQ(Friend.Options.DisguiseKits, 0);
	EXPECT_EQ(Friend.Options.ExtraFlashes, 0);
	EXPECT_EQ(Friend.Options.bDroneFlash, 0);
}

TEST_F(HQScreensTest, FailedOrUnreadableAnswersLeaveTheirTextAndThePlayerWhereTheyWere)
{
	ASSERT_NE(StartMenu(), nullptr);
	struct FCase
	{
		FString Reply;
		const TCHAR* Status;
	};
	const FCase Cases[] = {
		{TEXT("{\"result\":{\"raidId\":\"r1\",\"layout\":\"{\\\"version\\\":1}\"}}"),
			TEXT("HQ sent a base this game can't read")},
		{TEXT("{\"result\":{\"layout\":\"x\"}}"), TEXT("HQ sent a base this game can't read")},
		{TEXT("{\"result\":[1]}"), TEXT("HQ sent a base this game can't read")},
		{TEXT("{\"error\":{\"message\":\"No bases to raid right now\"}}"), TEXT("No bases to raid right now")},
	};
	for (const FCase& C : Cases)
	{
		Server.SetFunction(TEXT("findRaid"), [Reply = C.Reply](const FFakeHQCall&) {
			return FTestHttpReply::Text(200, Reply);
		});
		PC->RequestFindRaid(FString(), FString(), FString());
		ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
		EXPECT_EQ(PC->Profile.TitleStatus, FString(C.Status));
		EXPECT_NE(Menu(), nullptr);
	}
	Tick();
	EXPECT_EQ(PC->Hud->Menu.Body, FString(TEXT("No bases to raid right now")));

	// Without HQ data nothing is sent and the profile is asked for again.
	const int32 Profiles = CallsOf(TEXT("profile")).Num();
	const int32 Searches = CallsOf(TEXT("findRaid")).Num();
	PC->Profile.bLoaded = false;
	PC->RequestFindRaid(FString(), FString(), FString());
	EXPECT_EQ(PC->Profile.TitleStatus, FString(TEXT("Can't reach HQ right now.")));
	EXPECT_FALSE(PC->Profile.bFindingRaid);
	EXPECT_TRUE(PC->bProfileRequested);
	ASSERT_TRUE(WaitCalls(TEXT("profile"), Profiles + 1));
	EXPECT_EQ(CallsOf(TEXT("findRaid")).Num(), Searches);
}

TEST_F(HQScreensTest, StockBasesWithoutAnEmoteGetOneByTheOwnersCrc)
{
	ASSERT_NE(StartMenu(), nullptr);
	UHVArtSet* Art = FHVControllerTestAccess::Art(*PC);
	ASSERT_NE(Art, nullptr);
	const FArtRestore Restore(Art);
	// The art set holds "wave" and "salute": in order salute, wave, none.
	struct FCase
	{
		const TCHAR* Owner;
		const TCHAR* Emote;
	};
	const FCase Cases[] = {
		{TEXT("stock-1"), TEXT("")},     // CRC 0x3c60395f: 2 of 3
		{TEXT("stock-2"), TEXT("wave")}, // 0x2ed596b1: 1
		{TEXT("stock-3"), TEXT("salute")}, // 0x9669f1d4: 0
		{TEXT("STOCK-7"), TEXT("")},     // 0xc490cbd7: 2
		{TEXT("player-3"), TEXT("")},    // not a stock base: no pick
	};
	auto Run = [this](const TCHAR* Owner, const FString& Extra) {
		Answer(TEXT("findRaid"), Offer(FString::Printf(TEXT("\"owner\":\"%s\""), Owner) + Extra));
		PC->ReturnToTitle();
		PC->ApplyPendingMode();
		PC->Profile.bLoaded = true;
		PC->RequestFindRaid(FString(), Owner, FString());
		EXPECT_TRUE(TickUntil([this]() { return Raid() != nullptr; }));
		return Raid() ? Raid()->Offer.Emote : FString(TEXT("(no raid)"));
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Run(C.Owner, FString()), FString(C.Emote)) << Utf8(C.Owner);
	}
	// An emote HQ sent is kept.
	EXPECT_EQ(Run(TEXT("stock-1"), TEXT(",\"emote\":\"salute\"")), FString(TEXT("salute")));

	// The pick follows the ids' alphabetical order, not the map's.
	const FHVEmoteArt Wave = Art->Emotes.FindChecked(FName(TEXT("wave")));
	Art->Emotes.Reset();
	Art->Emotes.Add(FName(TEXT("wave")), Wave);
	Art->Emotes.Add(FName(TEXT("Cheer")), Wave);
	Art->Emotes.Add(FName(TEXT("salute")), Wave);
	// With cheer, salute, wave: stock-2 gives 1 of 4, stock-3 0, stock-1 3 (none).
	EXPECT_EQ(Run(TEXT("stock-2"), FString()), FString(TEXT("salute")));
	EXPECT_EQ(Run(TEXT("stock-3"), FString()), FString(TEXT("Cheer")));
	EXPECT_EQ(Run(TEXT("stock-1"), FString()), FString());
	// No emote art at all: none.
	Art->Emotes.Reset();
	EXPECT_EQ(Run(TEXT("stock-3"), FString()), FString());
}

TEST_F(HQScreensTest, ARaidFoundDuringTrainingWaitsAndUnsavedEditsAreKept)
{
	ASSERT_NE(StartMenu(), nullptr);
	Tick();
	Server.SetFunction(TEXT("findRaid"), [](const FFakeHQCall&) {
		FTestHttpReply Late = FFakeHQServer::Result(Offer(TEXT("\"ownerName\":\"Finch\",\"owner\":\"u-7\"")));
		Late.DelaySeconds = 0.3;
		return Late;
	});
	// The player starts a training raid while HQ looks for a base.
	Button(EHVHudButton::MenuTile, Tile(TEXT("Raid")));
	Button(EHVHudButton::MenuTile, Tile(TEXT("Training Raid")));
	ASSERT_NE(Raid(), nullptr);
	ASSERT_EQ(Raid()->Kind, EHVRaidKind::Training);
	ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
	Tick(3);
	ASSERT_NE(Raid(), nullptr);
	EXPECT_EQ(Raid()->Kind, EHVRaidKind::Training);
	EXPECT_TRUE(PC->WaitingOffer.IsValid());

	// Back at home the online raid starts.
	PC->ReturnToTitle();
	Tick();
	ASSERT_NE(Raid(), nullptr);
	EXPECT_EQ(Raid()->Kind, EHVRaidKind::Online);
	EXPECT_EQ(Raid()->Offer.OwnerName, FString(TEXT("Finch")));
	EXPECT_FALSE(PC->WaitingOffer.IsValid());

	// A builder with unsaved edits: the raid starts, the edits are kept for
	// that base as watching a live raid keeps them.
	PC->ReturnToTitle();
	PC->ApplyPendingMode();
	FTestMode* Builder = Install(TEXT("builder"), EHVModeKind::Editor);
	Builder->bDirty = true;
	FHVBaseLayout Edited = DefaultBase();
	Edited.Name = TEXT("Half done");
	Builder->Layout = Edited;
	PC->EditBaseId = TEXT("b1");
	Answer(TEXT("findRaid"), Offer());
	PC->Profile.bLoaded = true;
	PC->RequestFindRaid(FString(), TEXT("u-7"), FString());
	ASSERT_TRUE(TickUntil([this]() { return Raid() != nullptr; }));
	EXPECT_EQ(Raid()->Kind, EHVRaidKind::Online);
	ASSERT_TRUE(PC->KeptLayout.IsSet());
	EXPECT_EQ(PC->KeptLayout->Name, FString(TEXT("Half done")));
	EXPECT_EQ(PC->KeptBaseId, FString(TEXT("b1")));
}

TEST_F(HQScreensTest, RetryLooksForTheSameOwnersBaseAgain)
{
	ASSERT_NE(StartMenu(), nullptr);
	Refuse(TEXT("findRaid"), TEXT("later"));
	struct FCase
	{
		bool bFriend;
		const TCHAR* Code;
		const TCHAR* Sent;
		const TCHAR* Status;
	};
	const FCase Cases[] = {
		{true, TEXT("QX7Y2K"), TEXT("{\"code\":\"QX7Y2K\"}"), TEXT("Looking up base QX7Y2K...")},
		// A friend's base without a code is looked up by its owner.
		{true, TEXT(""), TEXT("{\"owner\":\"u-7\"}"), TEXT("Opening the base...")},
		{false, TEXT("QX7Y2K"), TEXT("{\"owner\":\"u-7\"}"), TEXT("Opening the base...")},
	};
	int32 Sent = 0;
	for (const FCase& C : Cases)
	{
		FHVRaidOffer Offer;
		Offer.bFriend = C.bFriend;
		Offer.Code = C.Code;
		Offer.Owner = TEXT("u-7");
		PC->DeferredFindRaid(Offer);
		EXPECT_EQ(PC->Profile.TitleStatus, FString(C.Status));
		ASSERT_TRUE(WaitCalls(TEXT("findRaid"), ++Sent));
		EXPECT_EQ(SentData(TEXT("findRaid")), FString(C.Sent));
		ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
	}
}

TEST_F(HQScreensTest, TheRaidThemBackPopupOffersTheRaidOnlyWhenTheirBaseIsUp)
{
	ASSERT_NE(StartMenu(), nullptr);
	Tick();
	const FHVCardPopup& Popup = PC->Hud->CardPopup;
	// A card whose owner has no base up: the pad starts on "Later".
	PC->Hud->bUsingPad = true;
	FHVCardLeft Card = MakeCard(TEXT("r1"), false);
	Card.Base = TEXT("Vault");
	PC->OpenCardLeftPopup(Card, 0);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::RaidThemBack);
	EXPECT_TRUE(Popup.bVisible);
	EXPECT_EQ(Popup.CardText, FString(TEXT("Kite")));
	EXPECT_EQ(Popup.Text, FString(TEXT("Kite cracked Vault and left their calling card")));
	EXPECT_EQ(Popup.Line, FString(TEXT("Kite has no base up for raids yet\nKept in your Profile, under Calling Cards Left")));
	EXPECT_EQ(Popup.Choices[0].Text, FString(TEXT("Raid Them Back")));
	EXPECT_EQ(Popup.Choices[0].State, 2);
	EXPECT_EQ(Popup.Choices[1].Text, FString(TEXT("Later")));
	EXPECT_EQ(PC->RaidBackChoice, 1);
	EXPECT_TRUE(Popup.Choices[1].bFocused);
	EXPECT_FALSE(Popup.Choices[0].bFocused);
	// Confirming the disabled choice anyway says why.
	Button(EHVHudButton::CardPopupChoice, 0);
	EXPECT_EQ(Popup.Line, FString(TEXT("Kite has no base up for raids yet. Raid them back once they put one up")));
	EXPECT_EQ(CallsOf(TEXT("findRaid")).Num(), 0);
	// "Later" (or a click beside the card) puts it away.
	Button(EHVHudButton::CardPopupClick, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(Popup.bVisible);
	EXPECT_FALSE(Popup.Choices[0].bShown);

	// Their base is up: the search goes by the card's raid.
	Refuse(TEXT("findRaid"), TEXT("Their base is being raided"));
	PC->OpenCardLeftPopup(MakeCard(TEXT("r2"), true, 0), 0);
	EXPECT_EQ(Popup.Line, FString(TEXT("You already have their base's Intel. It resets when they update its security\n"
										"Kept in your Profile, under Calling Cards Left")));
	EXPECT_EQ(PC->RaidBackChoice, 0);
	Button(EHVHudButton::CardPopupChoice, 0);
	EXPECT_EQ(Popup.Line, FString(TEXT("Opening Kite's base...")));
	EXPECT_EQ(Popup.Choices[0].State, 2);
	ASSERT_TRUE(WaitCalls(TEXT("findRaid"), 1));
	EXPECT_EQ(SentData(TEXT("findRaid")), FString(TEXT("{\"rival\":\"r2\"}")));
	ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
	EXPECT_EQ(Popup.Line, FString(TEXT("Their base is being raided")));
	EXPECT_EQ(Popup.Choices[0].State, 0);

	// Without HQ data the status says so where the popup shows it.
	PC->Profile.bLoaded = false;
	PC->ConfirmRaidThemBack(0);
	EXPECT_EQ(Popup.Line, FString(TEXT("Can't reach HQ right now.")));

	// A card without a picture opens nothing.
	PC->CloseMenu();
	const FArtRestore Restore(FHVControllerTestAccess::Art(*PC));
	FHVControllerTestAccess::Art(*PC)->CallingCards.Reset();
	PC->OpenCardLeftPopup(MakeCard(TEXT("r3"), true), 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(Popup.bVisible);
}

TEST_F(HQScreensTest, CallingCardsLeftListsThirtySixCardsAndRaidsBackFromThem)
{
	ASSERT_NE(StartMenu(), nullptr);
	TArray<FString> Cards;
	for (int32 i = 0; i < 40; ++i)
	{
		Cards.Add(FString::Printf(TEXT("{\"raid\":\"r%d\",\"card\":\"%s\",\"name\":\"Agent %d\",\"at\":%s,\"up\":%s,"
									   "\"left\":%d,\"ach\":\"%s\"}"),
			i, i == 1 ? TEXT("none") : TEXT("fox"), i, i == 0 ? TEXT("1767225600000") : TEXT("0"),
			i == 2 ? TEXT("false") : TEXT("true"), i == 3 ? 0 : 5, i == 0 ? TEXT("first") : TEXT("")));
	}
	LoadProfile(TEXT("{\"catalog\":[{\"kind\":\"card\",\"id\":\"fox\",\"name\":\"Red Fox\"}],"
					 "\"achievements\":[{\"id\":\"first\",\"name\":\"First Steps\",\"grade\":\"gold\",\"at\":5}],"
					 "\"cards\":[") +
		FString::Join(Cards, TEXT(",")) + TEXT("]}"));
	PC->OpenProfile();
	PC->HandleMenuAction(PC->Hud->List.Rows.Num() - 4);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CardsLeft);
	const FHVStoreView& Store = PC->Hud->Store;
	EXPECT_TRUE(Store.bOpen);
	EXPECT_EQ(Store.Title, FString(TEXT("CALLING CARDS LEFT")));
	ASSERT_EQ(Store.Cards.Num(), 36);
	EXPECT_EQ(Store.Balance, FString(TEXT("36 calling cards")));
	EXPECT_EQ(PC->CardItems.Num(), 36);
	EXPECT_TRUE(Store.Tabs.IsEmpty());
	const FHVItemCard& First = Store.Cards[0];
	EXPECT_EQ(First.Title, FString(TEXT("Agent 0")));
	EXPECT_EQ(First.Subtitle, FString(TEXT("Cracked your base")));
	EXPECT_EQ(First.Lines, (TArray<FString>{TEXT("Their Red Fox card, 01 Jan 2026"), TEXT("First Steps on it")}));
	EXPECT_TRUE(First.CardBadge.IsValid());
	EXPECT_TRUE(First.bWide);
	EXPECT_EQ(First.SecondButton.Text, FString(TEXT("Look")));
	EXPECT_EQ(First.ActionButton.Text, FString(TEXT("Raid Them Back")));
	EXPECT_EQ(First.ActionButton.State, 0);
	EXPECT_EQ(Store.Cards[1].Lines[0], FString(TEXT("Their Classic card, ")));
	EXPECT_EQ(Store.Cards[2].Lines.Last(), FString(TEXT("No base up for raids yet")));
	EXPECT_EQ(Store.Cards[2].ActionButton.State, 2);
	EXPECT_EQ(Store.Cards[3].Lines.Last(), FString(TEXT("You have its Intel. It resets when they update its security")));
	EXPECT_EQ(Store.CloseButton.Text, FString(TEXT("Close")));
	EXPECT_TRUE(Store.Hint.IsEmpty());

	// A base not up: said in the message; Look opens the popup with "Back".
	PC->SelectCardLeftRow(2, false);
	EXPECT_EQ(Store.Message, FString(TEXT("Agent 2 has no base up for raids yet. Raid them back once they put one up")));
	PC->SelectCardLeftRow(5, true);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::RaidThemBack);
	EXPECT_FALSE(Store.bOpen);
	EXPECT_EQ(PC->Hud->CardPopup.Choices[1].Text, FString(TEXT("Back")));
	EXPECT_EQ(PC->Hud->CardPopup.Line, FString(TEXT("Raid their base and leave your calling card in it")));
	PC->ConfirmRaidThemBack(1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CardsLeft);
	EXPECT_TRUE(Store.bOpen);
	EXPECT_EQ(Store.SelectedCard, 5);

	// Raid Them Back from a card; its text goes to the message.
	Refuse(TEXT("findRaid"), TEXT("Not now"));
	PC->SelectCardLeftRow(0, false);
	EXPECT_EQ(Store.Message, FString(TEXT("Opening Agent 0's base...")));
	EXPECT_EQ(Store.Cards[0].ActionButton.State, 2);
	ASSERT_TRUE(WaitCalls(TEXT("findRaid"), 1));
	EXPECT_EQ(SentData(TEXT("findRaid")), FString(TEXT("{\"rival\":\"r0\"}")));
	ASSERT_TRUE(TickUntil([this]() { return !PC->Profile.bFindingRaid; }));
	EXPECT_EQ(Store.Message, FString(TEXT("Not now")));
	// Outside the cards nothing happens.
	PC->SelectCardLeftRow(36, false);
	PC->SelectCardLeftRow(-1, true);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CardsLeft);

	// With the pad the hint names its buttons and the focus follows the card.
	PC->Hud->bUsingPad = true;
	PC->ShowCardsLeft();
	EXPECT_EQ(Store.Hint, FString(TEXT("A raids them back, Y looks, B closes")));
	EXPECT_TRUE(Store.Cards[0].ActionButton.bFocused);
	EXPECT_FALSE(Store.Cards[1].ActionButton.bFocused);

	// No cards: the intro, or HQ's absence.
	LoadProfile(TEXT("{\"cards\":[]}"));
	PC->Hud->Store.Message.Reset();
	PC->ShowCardsLeft();
	EXPECT_EQ(Store.Balance, FString(TEXT("0 calling cards")));
	EXPECT_TRUE(Store.Message.StartsWith(TEXT("When a rival cracks one of your bases")));
	LoadProfile(TEXT("{\"cards\":[{\"raid\":\"r1\"}]}"));
	PC->ShowCardsLeft();
	EXPECT_EQ(Store.Balance, FString(TEXT("1 calling card")));
	EXPECT_TRUE(Store.Message.IsEmpty());
}

TEST_F(HQScreensTest, NewCardsShowOnceEachOnTheStartMenu)
{
	ASSERT_NE(StartMenu(), nullptr);
	Tick();
	// Two news cards of the same raid, and one older: oldest first, each once.
	LoadProfile(TEXT("{\"news\":{\"r1\":{\"attackerName\":\"Kite\",\"outcome\":\"escaped\",\"card\":\"fox\",\"at\":20}}}"));
	LoadProfile(TEXT("{\"news\":{\"r1\":{\"attackerName\":\"Kite\",\"outcome\":\"escaped\",\"card\":\"fox\",\"at\":20},"
					 "\"r0\":{\"attackerName\":\"Owl\",\"outcome\":\"escaped\",\"card\":\"vault\",\"at\":10}}}"));
	ASSERT_EQ(PC->NewsCards.Num(), 3);
	EXPECT_EQ(PC->NewsCards[0].Raid, FString(TEXT("r0")));
	Tick();
	EXPECT_EQ(PC->Screen, EHVMenuScreen::RaidThemBack);
	EXPECT_EQ(PC->RaidBackCard.Name, FString(TEXT("Owl")));
	EXPECT_EQ(PC->Hud->CardPopup.Choices[1].Text, FString(TEXT("Later")));
	// Nothing more while a screen is open.
	Tick(2);
	EXPECT_EQ(PC->NewsCards.Num(), 2);
	PC->ConfirmRaidThemBack(1);
	Tick();
	EXPECT_EQ(PC->RaidBackCard.Name, FString(TEXT("Kite")));
	PC->ConfirmRaidThemBack(1);
	// The second card of r1 is dropped without a popup.
	Tick(2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_TRUE(PC->NewsCards.IsEmpty());

	// A card left while PAUSED is open waits for the start menu.
	FTestMode* Raid = Install(TEXT("raid"), EHVModeKind::Raid);
	Raid->bAtHome = false;
	PC->OpenPauseMenu();
	PC->OnShowCardLeft(TEXT("r5"), TEXT("fox"), TEXT("Finch"), TEXT("Vault"), FString());
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Paused);
	ASSERT_EQ(PC->NewsCards.Num(), 1);
	EXPECT_TRUE(PC->NewsCards[0].bUp);
	EXPECT_EQ(PC->NewsCards[0].Left, -1);
	EXPECT_GT(PC->NewsCards[0].At, 1.7e12);
	PC->CloseMenu();
	Tick(2);
	EXPECT_EQ(PC->NewsCards.Num(), 1);
	PC->ReturnToTitle();
	Tick(2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::RaidThemBack);
	EXPECT_EQ(PC->RaidBackCard.Raid, FString(TEXT("r5")));
	// With nothing open it shows at once.
	PC->CloseMenu();
	PC->OnShowCardLeft(TEXT("r6"), TEXT("fox"), TEXT("Jay"), FString(), FString());
	EXPECT_EQ(PC->Screen, EHVMenuScreen::RaidThemBack);
	EXPECT_TRUE(PC->SeenCardRaids.Contains(TEXT("r6")));
}

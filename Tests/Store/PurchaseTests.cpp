// Purchases on SPY STORE against the fake HQ: what each request sends, how its
// answer is merged, what the pre-checks say without sending, and the texts of
// refusals and failures.
#include "StoreFixture.h"

// Covers a purchase from press to merged answer: first the state while the request is under way,
// then, once the answer is in, the profile, the texts and the sounds.
TEST_F(StoreTest, BuyingGearSendsOneRequestAndMergesTheAnswer)
{
	StartPlayer();
	// HQ answers with new totals, not differences: 1,200 Intel less the Flash's 400 leaves 800,
	// and the 3 flashes become 4. Keys it leaves out, such as "cash", keep their old value, so the
	// balance below still shows 300 Cash.
	Answer(TEXT("buyGear"), TEXT(R"({"bank":800,"items":{"flash":4},"gear":["briefcase",7,"flash"]})"));
	PC->OpenStore(0);
	Quiet();
	PressCard(TEXT("Flash"));
	EXPECT_TRUE(PC->bPurchaseBusy);
	EXPECT_EQ(Store().Message, FString(TEXT("Buying the Flash...")));
	// One purchase at a time holds for the whole shelf, so the Drone Flash card, which wasn't
	// pressed, waits as well.
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Buying...")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Buying...")));
	// Pressed again while the first is under way: nothing more is sent.
	PressCard(TEXT("Flash"));
	// The answer arrives some frames later. Everything checked above this line is the waiting
	// state; everything below needs the answer merged.
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(CallsOf(TEXT("buyGear")).Num(), 1);
	EXPECT_EQ(SentData(TEXT("buyGear")), FString(TEXT("{\"item\":\"flash\"}")));
	EXPECT_EQ(PC->Profile.Bank, 800);
	EXPECT_EQ(PC->Profile.ExtraFlashes, 4);
	// Non-strings of "gear" are skipped.
	EXPECT_EQ(PC->Profile.Gear, (TArray<FString>{TEXT("briefcase"), TEXT("flash")}));
	EXPECT_EQ(Store().Message, FString(TEXT("Bought a Flash. You have 4")));
	EXPECT_EQ(Store().Balance, FString(TEXT("Intel 800      Cash 300")));
	EXPECT_EQ(Card(0).Lines.Last(), FString(TEXT("You have 4")));
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Buy")));
	EXPECT_GE(Playing(TEXT("intel")), 1);
	EXPECT_EQ(Playing(TEXT("ui_error")), 0);
}

TEST_F(StoreTest, OneTimeGearIsAnnouncedByItsOwnName)
{
	// The Sniper as a one-time item the player can afford.
	StartPlayer(FString(PlayerJson).Replace(
		TEXT("\"A long shot\",\"intel\":5000}"), TEXT("\"A long shot\",\"intel\":100,\"once\":true}")));
	// At 100 Intel the Sniper passes the funds check, which its usual 5,000 against a bank of
	// 1,200 would not. The answers below carry no "bank", so the bank stays at 1,200 for both
	// purchases.
	PC->OpenStore(0);
	// HQ hands back the whole gear list, each bought item added.
	TSharedPtr<FString> Owned = MakeShared<FString>(TEXT("\"briefcase\""));
	// The lambda holds the shared string by value, so the list outlives this scope and grows from
	// call to call: two entries after the Drone Flash, three after the Sniper. An answer with just
	// the new item would not do, since "gear" is the whole list.
	Server.SetFunction(TEXT("buyGear"), [Owned](const FFakeHQCall& Call) {
		*Owned += TEXT(",\"") + Call.Data->AsObject()->GetStringField(TEXT("item")) + TEXT("\"");
		return FFakeHQServer::Result(FString::Printf(TEXT("{\"gear\":[%s]}"), **Owned));
	});
	PressCard(TEXT("Drone Flash"));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(Store().Message, FString(TEXT("The Drone Flash is yours: with the drone up, Flash fires from the drone")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Owned")));
	EXPECT_EQ(Card(1).ActionButton.State, 1);

	PressCard(TEXT("Sniper"));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(Store().Message, FString(TEXT("The Sniper is yours")));

	// Owned one-time items are not sold again.
	PressCard(TEXT("Drone Flash"));
	// The owned text differs from the one shown right after buying, which tells the two paths
	// apart; the Sniper has the same text for both.
	EXPECT_EQ(Store().Message, FString(TEXT("The drone has it: with the drone up, Flash fires from the drone")));
	PressCard(TEXT("Sniper"));
	EXPECT_EQ(Store().Message, FString(TEXT("The Sniper is yours")));
	// A few frames give a request sent by mistake time to reach the fake HQ before the calls are
	// counted. Two calls are the two real purchases.
	Tick(3);
	EXPECT_EQ(CallsOf(TEXT("buyGear")).Num(), 2);
}

TEST_F(StoreTest, PreChecksSayWhatIsMissingAndSendNothing)
{
	// The closing brace in the search text picks out Night Shift's price. Raised from 100 to 1,000
	// Cash, it is more than the player's 300, so the song reaches the Cash check. The Paid
	// Dossier's 500 is already too much.
	StartPlayer(FString(PlayerJson).Replace(TEXT("\"cash\":100}"), TEXT("\"cash\":1000}")));
	PC->OpenStore(0);
	Quiet();
	PressCard(TEXT("Sniper"));
	EXPECT_EQ(Store().Message, FString(TEXT("Not enough Intel yet. Capture Intel in raids: 1.5 times with no alarm")));
	// Fox: enough Cash, too little Intel for its second price.
	Shelf(TEXT("Calling Cards"));
	PressCard(TEXT("Fox"));
	EXPECT_EQ(Store().Message, FString(TEXT("Not enough Intel yet. Capture Intel in raids: 1.5 times with no alarm")));
	Shelf(TEXT("Music"));
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Need Cash")));
	PressCard(TEXT("Night Shift"));
	EXPECT_EQ(Store().Message, FString(TEXT("Not enough Cash. Cash goes on sale soon")));
	Shelf(TEXT("Dossier"));
	PressCard(TEXT("Paid Dossier"));
	EXPECT_EQ(Store().Message, FString(TEXT("Not enough Cash. Cash goes on sale soon")));
	EXPECT_FALSE(PC->bPurchaseBusy);
	// Missing funds are told by the message alone; the error cue is kept for other cases, such as
	// a look without a price.
	EXPECT_EQ(Playing(TEXT("ui_error")), 0);

	// What can't be bought says why.
	struct FCase
	{
		const TCHAR* Shelf;
		const TCHAR* Card;
		const TCHAR* Message;
	};
	// None of these depends on the balance: the item is owned already, isn't on sale yet, or comes
	// only from the Dossier.
	const FCase Cases[] = {
		{TEXT("Spy Gear"), TEXT("Briefcase"), TEXT("The Briefcase is yours. Bases are under My Base")},
		{TEXT("Spy Gear"), TEXT("Takedown Kit"), TEXT("Spy Gear goes on sale soon")},
		{TEXT("Cash"), TEXT("500 Cash"), TEXT("Cash goes on sale soon")},
		{TEXT("Emotes"), TEXT("Wave"), TEXT("The Wave emote is yours. Put it on in Collection")},
		{TEXT("Calling Cards"), TEXT("Vault"), TEXT("The Vault calling card comes only from the Dossier")},
	};
	for (const FCase& C : Cases)
	{
		Shelf(C.Shelf);
		PressCard(C.Card);
		EXPECT_EQ(Store().Message, FString(C.Message)) << Utf8(C.Card);
	}
	// The close button closes the store.
	Button(EHVHudButton::CardAction, -1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_FALSE(Store().bOpen);
	Tick(3);
	for (const TCHAR* Function : {TEXT("buyGear"), TEXT("buyLook"), TEXT("buyDossier")})
	{
		EXPECT_EQ(CallsOf(Function).Num(), 0) << Utf8(Function);
	}
}

TEST_F(StoreTest, ALookWithoutAPriceOnlyPlaysTheErrorCue)
{
	// Taking out the Intel price leaves the Salute with no price at all. That isn't the same as
	// free: the card shows an empty price, not "Free", and can't be bought.
	StartPlayer(FString(PlayerJson).Replace(TEXT("\"line\":\"Yes sir\",\"intel\":800"), TEXT("\"line\":\"Yes sir\"")));
	PC->OpenStore(1);
	const int32 Salute = CardNamed(TEXT("Salute"));
	// This has to stop the test: INDEX_NONE is -1, and a card action with -1 is the close button,
	// so the press below would close the store.
	ASSERT_NE(Salute, INDEX_NONE);
	EXPECT_TRUE(Card(Salute).Price.IsEmpty());
	EXPECT_FALSE(Card(Salute).ActionButton.bShown);
	Quiet();
	// The button isn't shown, but its action is sent anyway, to check that the handler itself
	// turns it down.
	Button(EHVHudButton::CardAction, Salute);
	EXPECT_GE(Playing(TEXT("ui_error")), 1);
	EXPECT_TRUE(Store().Message.IsEmpty());
	EXPECT_FALSE(PC->bPurchaseBusy);
	Tick(3);
	EXPECT_EQ(CallsOf(TEXT("buyLook")).Num(), 0);
}

TEST_F(StoreTest, BuyingALookSendsItsKindAndIdAndReadsTheNewLooks)
{
	StartPlayer();
	// 1,200 Intel less the Salute's 800 leaves 400.
	Answer(TEXT("buyLook"), TEXT(R"({"bank":400,"looks":{"emote":["salute"]}})"));
	PC->OpenStore(1);
	PressCard(TEXT("Salute"));
	EXPECT_EQ(Store().Message, FString(TEXT("Buying the Salute...")));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(SentData(TEXT("buyLook")), FString(TEXT("{\"kind\":\"emote\",\"id\":\"salute\"}")));
	EXPECT_EQ(PC->Profile.Bank, 400);
	EXPECT_TRUE(PC->Profile.OwnsLook(TEXT("emote"), TEXT("salute")));
	EXPECT_EQ(Store().Message, FString(TEXT("The Salute emote is yours. Put it on in Collection")));
	const int32 Salute = CardNamed(TEXT("Salute"));
	EXPECT_EQ(Text(Card(Salute).ActionButton), FString(TEXT("Owned")));
	EXPECT_TRUE(Card(Salute).Price.IsEmpty());

	// A Cash look: the kind label of a calling card.
	Answer(TEXT("buyLook"), TEXT(R"({"cash":100,"looks":{"card":["fox"]},"bank":6000})"));
	// Fox costs Intel besides its 200 Cash, and the 400 left from the Salute would fail the
	// pre-check before anything was sent.
	PC->Profile.Bank = 6000;
	Shelf(TEXT("Calling Cards"));
	PressCard(TEXT("Fox"));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(SentData(TEXT("buyLook")), FString(TEXT("{\"kind\":\"card\",\"id\":\"fox\"}")));
	EXPECT_EQ(Store().Message, FString(TEXT("The Fox calling card is yours. Put it on in Collection")));
	EXPECT_EQ(PC->Profile.Cash, 100);
}

TEST_F(StoreTest, RefusalsAndFailuresShowHQsTextOrTheFallbackAndChangeNothing)
{
	StartPlayer();
	PC->OpenStore(0);
	struct FCase
	{
		const TCHAR* Refusal; // null: a result that is no object
		const TCHAR* Message;
	};
	const FCase Cases[] = {
		{TEXT("Not today"), TEXT("Not today")},
		{TEXT(""), TEXT("The server said no")},
		{nullptr, TEXT("HQ couldn't sell that right now; try again")},
	};
	for (const FCase& C : Cases)
	{
		// A refusal brings HQ's own text, with a stock line if that text is empty. The null row is
		// different: the call succeeds, but its result is a number, so there is nothing to merge.
		if (C.Refusal)
		{
			Refuse(TEXT("buyGear"), C.Refusal);
		}
		else
		{
			Answer(TEXT("buyGear"), TEXT("42"));
		}
		Quiet();
		PressCard(TEXT("Flash"));
		ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
		EXPECT_EQ(Store().Message, FString(C.Message));
		// Still the starting values: nothing is taken before HQ confirms, so a failure has nothing
		// to give back.
		EXPECT_EQ(PC->Profile.Bank, 1200);
		EXPECT_EQ(PC->Profile.ExtraFlashes, 3);
		EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Buy")));
		EXPECT_EQ(Playing(TEXT("ui_error")), 0);
	}
	Answer(TEXT("buyLook"), TEXT("\"yes\""));
	Shelf(TEXT("Emotes"));
	PressCard(TEXT("Salute"));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(Store().Message, FString(TEXT("HQ couldn't sell that right now; try again")));
	EXPECT_FALSE(PC->Profile.OwnsLook(TEXT("emote"), TEXT("salute")));

	// An answer after the store was left updates the data but draws nothing.
	Answer(TEXT("buyGear"), TEXT(R"({"bank":1})"));
	Shelf(TEXT("Gear"));
	PressCard(TEXT("Flash"));
	// Closed before any frame runs, so the answer finds the store already gone.
	PC->CloseMenu();
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(PC->Profile.Bank, 1);
	EXPECT_FALSE(Store().bOpen);
	// The message is still put together from the merged data. This answer has no "items", so the
	// count stays at 3.
	EXPECT_EQ(Store().Message, FString(TEXT("Bought a Flash. You have 3")));
}

TEST_F(StoreTest, ThePaidDossierOpensWithItsRewards)
{
	// 900 Cash covers the price of 500, so the button offers the purchase instead of "Need Cash".
	StartPlayer(FString(PlayerJson).Replace(TEXT("\"cash\":300"), TEXT("\"cash\":900")));
	PC->OpenStore(4);
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Get it")));

	// An array is no object, so this counts as a failure and the Dossier stays unpaid, ready for
	// the next tries.
	Answer(TEXT("buyDossier"), TEXT("[]"));
	PressCard(TEXT("Paid Dossier"));
	EXPECT_EQ(Store().Message, FString(TEXT("Opening the paid Dossier...")));
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Opening...")));
	ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
	EXPECT_EQ(Store().Message, FString(TEXT("HQ couldn't open it right now; try again")));
	EXPECT_FALSE(PC->Profile.Dossier.bPaid);

	struct FCase
	{
		const TCHAR* Answer;
		const TCHAR* Message;
	};
	// The order matters. The first two answers don't say "paid", so the card can be bought again;
	// the third does, and after it a press only shows the closing text. The 3 among the rewards is
	// skipped because it is no string.
	const FCase Cases[] = {
		{TEXT(R"({"rewards":["Vault",3,"200 Cash"]})"), TEXT("The paid Dossier is open. Yours now: Vault, 200 Cash")},
		{TEXT(R"({"rewards":[]})"), TEXT("The paid Dossier is open")},
		{TEXT(R"({"cash":400,"dossier":{"paid":true}})"), TEXT("The paid Dossier is open")},
	};
	for (const FCase& C : Cases)
	{
		Answer(TEXT("buyDossier"), C.Answer);
		PressCard(TEXT("Paid Dossier"));
		ASSERT_TRUE(TickUntil([this]() { return !PC->bPurchaseBusy; }));
		EXPECT_EQ(Store().Message, FString(C.Message));
	}
	EXPECT_EQ(SentData(TEXT("buyDossier")), FString(TEXT("{}")));
	// The failed try and the three cases.
	EXPECT_EQ(CallsOf(TEXT("buyDossier")).Num(), 4);
	EXPECT_EQ(PC->Profile.Cash, 400);
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Yours")));
	PressCard(TEXT("Paid Dossier"));
	EXPECT_EQ(Store().Message, FString(TEXT("Your paid Dossier is open. See it under Dossier on the start menu")));
}

TEST_F(StoreTest, SongCardsPlayAndStopAndCallingCardsPreview)
{
	StartPlayer();
	PC->OpenStore(3);
	Button(EHVHudButton::CardSecond, 0);
	EXPECT_EQ(PC->PreviewMusic, FName(TEXT("song_nightshift")));
	EXPECT_EQ(Text(Card(0).SecondButton), FString(TEXT("Stop")));
	Button(EHVHudButton::CardSecond, 0);
	EXPECT_EQ(PC->PreviewMusic, NAME_None);
	EXPECT_EQ(Text(Card(0).SecondButton), FString(TEXT("Play")));
	// A shelf change ends the preview.
	Button(EHVHudButton::CardSecond, 0);
	Shelf(TEXT("Calling Cards"));
	EXPECT_EQ(PC->PreviewMusic, NAME_None);

	// The card preview, and back to the store.
	Button(EHVHudButton::CardSecond, CardNamed(TEXT("Fox")));
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CardPreview);
	EXPECT_FALSE(Store().bOpen);
	// A reference, not a copy, so the last check on it sees the popup after it was closed.
	const FHVCardPopup& Popup = PC->Hud->CardPopup;
	EXPECT_TRUE(Popup.bVisible);
	// The preview uses the player's own name in the raider's place.
	EXPECT_EQ(Popup.CardText, FString(TEXT("Rook")));
	EXPECT_EQ(Popup.Text, FString(TEXT("Rook cracked your base and left their calling card")));
	EXPECT_EQ(Popup.Line, FString(TEXT("This is what your rival sees when they find the Fox card. Click to go back")));
	Button(EHVHudButton::CardPopupClick, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Store);
	EXPECT_TRUE(Store().bOpen);
	EXPECT_FALSE(Popup.bVisible);
	// The preview closed the store screen, yet the way back leads to the shelf it was opened from,
	// not to the first one.
	EXPECT_EQ(Store().Tabs[Store().SelectedTab], FString(TEXT("Calling Cards")));
	// Gear cards have no second button.
	Shelf(TEXT("Gear"));
	Button(EHVHudButton::CardSecond, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Store);
}

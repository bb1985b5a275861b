// SPY STORE against the fake HQ: the shelves and cards a catalog and a bank
// give, prices, the pad's hint line, and every purchase with its pre-checks,
// its request, its answer merged and its refusals.
#include "StoreFixture.h"

namespace
{
struct FCardRow
{
	const TCHAR* Title;
	const TCHAR* Price;
	const TCHAR* Action;
	uint8 State;
};
}

TEST_F(StoreTest, ShelvesAndCardsComeFromTheCatalogTheShopAndTheBank)
{
	StartPlayer();
	PC->OpenStore(0);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::Store);
	EXPECT_TRUE(Store().bOpen);
	EXPECT_EQ(Store().Title, FString(TEXT("SPY STORE")));
	// A catalog song has music in the art set: seven shelves.
	EXPECT_EQ(Store().Tabs, (TArray<FString>{TEXT("Gear"), TEXT("Emotes"), TEXT("Calling Cards"), TEXT("Music"),
								TEXT("Dossier"), TEXT("Spy Gear"), TEXT("Cash")}));
	EXPECT_EQ(PC->ShelfKinds, (TArray<uint8>{0, 1, 2, 3, 4, 5, 6}));
	EXPECT_EQ(Store().Balance, FString(TEXT("Intel 1,200      Cash 300")));
	EXPECT_EQ(Text(Store().CloseButton), FString(TEXT("Close")));
	EXPECT_TRUE(Store().Message.IsEmpty());

	struct FShelfCase
	{
		const TCHAR* Shelf;
		TArray<FCardRow> Cards;
	};
	const FShelfCase Shelves[] = {
		{TEXT("Gear"), {{TEXT("Flash"), TEXT("400 Intel"), TEXT("Buy"), 0},
						   {TEXT("Drone Flash"), TEXT("900 Intel"), TEXT("Buy"), 0},
						   {TEXT("Sniper"), TEXT("5,000 Intel"), TEXT("Need more Intel"), 2}}},
		{TEXT("Emotes"), {{TEXT("Wave"), TEXT("Free"), TEXT("Owned"), 1},
							 {TEXT("Salute"), TEXT("800 Intel"), TEXT("Buy"), 0}}},
		{TEXT("Calling Cards"), {{TEXT("Classic"), TEXT("Free"), TEXT("Owned"), 1},
									{TEXT("Fox"), TEXT("200 Cash"), TEXT("Buy"), 0},
									{TEXT("Vault"), TEXT(""), TEXT("In the Dossier"), 2}}},
		{TEXT("Music"), {{TEXT("Night Shift"), TEXT("100 Cash"), TEXT("Buy"), 0}}},
		{TEXT("Dossier"), {{TEXT("Paid Dossier"), TEXT("500 Cash"), TEXT("Need Cash"), 2}}},
		{TEXT("Spy Gear"), {{TEXT("Briefcase"), TEXT("$4.99"), TEXT("Owned"), 1},
							   {TEXT("Takedown Kit"), TEXT("$19.99"), TEXT("On sale soon"), 2}}},
		{TEXT("Cash"), {{TEXT("500 Cash"), TEXT("$4.99"), TEXT("On sale soon"), 2},
						   {TEXT("50 Cash"), TEXT("$0.05"), TEXT("On sale soon"), 2}}},
	};
	for (const FShelfCase& S : Shelves)
	{
		Shelf(S.Shelf);
		ASSERT_EQ(Store().Cards.Num(), S.Cards.Num()) << Utf8(S.Shelf);
		ASSERT_EQ(PC->CardItems.Num(), S.Cards.Num());
		for (int32 i = 0; i < S.Cards.Num(); ++i)
		{
			const FCardRow& Want = S.Cards[i];
			EXPECT_EQ(Card(i).Title, FString(Want.Title)) << Utf8(S.Shelf);
			EXPECT_EQ(Card(i).Price, FString(Want.Price)) << Utf8(Want.Title);
			EXPECT_EQ(Text(Card(i).ActionButton), FString(Want.Action)) << Utf8(Want.Title);
			EXPECT_EQ(Card(i).ActionButton.State, Want.State) << Utf8(Want.Title);
		}
	}

	// Lines, pictures and second buttons per kind.
	Shelf(TEXT("Gear"));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("Blinds a guard")));
	EXPECT_EQ(Card(0).Lines, (TArray<FString>{TEXT("One extra flash"), TEXT("You have 3")}));
	EXPECT_TRUE(Card(0).Image.IsValid());
	EXPECT_EQ(Card(1).Lines.Num(), 0);
	EXPECT_EQ(PC->CardItems, (TArray<int32>{0, 1, 2}));
	Shelf(TEXT("Emotes"));
	// "dance" has no art: not shown.
	EXPECT_EQ(PC->CardItems, (TArray<int32>{0, 1}));
	EXPECT_EQ(Card(0).Lines, (TArray<FString>{TEXT("The raider who captures your Intel sees it"),
								 TEXT("Yours: put it on in Collection")}));
	EXPECT_EQ(Card(0).Frames, 8);
	EXPECT_EQ(Card(0).Columns, 4);
	EXPECT_EQ(Card(0).Rows, 2);
	EXPECT_FALSE(Card(0).SecondButton.bShown);
	Shelf(TEXT("Calling Cards"));
	EXPECT_TRUE(Card(1).bWide);
	EXPECT_EQ(Card(1).CardText, FString(TEXT("Rook")));
	EXPECT_EQ(Text(Card(1).SecondButton), FString(TEXT("Preview")));
	EXPECT_EQ(Card(2).Lines.Last(), FString(TEXT("Only from the Dossier: Season One")));
	Shelf(TEXT("Music"));
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("Raiders hear it in your base")});
	EXPECT_EQ(Text(Card(0).SecondButton), FString(TEXT("Play")));
	Shelf(TEXT("Dossier"));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("Season One")));
	EXPECT_EQ(Card(0).Lines[0], FString(TEXT("A paid reward with every Case File, 5 in all")));
	Shelf(TEXT("Cash"));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("For emotes, calling cards, songs and the paid Dossier")));
}

TEST_F(StoreTest, TheMusicShelfComesWithMusicAndTheSelectedShelfStays)
{
	// Songs without music in the art set: six shelves, and the Music shelf
	// asked for opens the first one.
	StartPlayer(TEXT(R"({"name":"Rook","catalog":[{"kind":"song","id":"nomusic","name":"Mute","cash":1}],
		"dossier":{"files":[]},"shop":[]})"));
	PC->OpenStore(3);
	EXPECT_EQ(Store().Tabs, (TArray<FString>{TEXT("Gear"), TEXT("Emotes"), TEXT("Calling Cards"), TEXT("Dossier"),
								TEXT("Spy Gear"), TEXT("Cash")}));
	EXPECT_EQ(Store().SelectedTab, 0);
	// No shop: the store asks HQ for the profile.
	EXPECT_TRUE(PC->bProfileRequested);
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	// A Dossier without Case Files has no card.
	Shelf(TEXT("Dossier"));
	EXPECT_EQ(Store().SelectedTab, 3);
	EXPECT_EQ(Store().Cards.Num(), 0);
	EXPECT_EQ(Store().Message, FString(TEXT("Nothing on this shelf right now")));

	// A song with music arrives: the Dossier shelf stays selected, one further on.
	LoadProfile(TEXT(R"({"catalog":[{"kind":"song","id":"song_nightshift","name":"Night Shift","cash":1}]})"));
	EXPECT_EQ(Store().Tabs.Num(), 7);
	EXPECT_EQ(Store().SelectedTab, 4);
	EXPECT_EQ(Store().Tabs[Store().SelectedTab], FString(TEXT("Dossier")));
}

TEST_F(StoreTest, WithoutHQDataTheShelvesSayHQCantBeReached)
{
	StartPlayer();
	PC->Profile.bLoaded = false;
	PC->Profile.ShopGear.Reset();
	PC->Profile.Bank = 0;
	PC->OpenStore(0);
	EXPECT_TRUE(Store().Balance.IsEmpty());
	EXPECT_EQ(Store().Message, FString(TEXT("Can't reach HQ: the store shows here once it answers")));
	// What the profile still holds is shown, and can't be afforded.
	Shelf(TEXT("Emotes"));
	EXPECT_TRUE(Store().Message.IsEmpty());
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Need more Intel")));
}

TEST_F(StoreTest, AShelfShowsAtMost36CardsInSourceOrder)
{
	FString Shop;
	for (int32 i = 0; i < 40; ++i)
	{
		Shop += FString::Printf(TEXT("%s{\"id\":\"g%d\",\"name\":\"Gear %d\",\"intel\":1}"), i ? TEXT(",") : TEXT(""), i, i);
	}
	StartPlayer(FString::Printf(TEXT("{\"name\":\"Rook\",\"shop\":[%s]}"), *Shop));
	PC->OpenStore(0);
	ASSERT_EQ(Store().Cards.Num(), 36);
	EXPECT_EQ(Card(35).Title, FString(TEXT("Gear 35")));
	EXPECT_EQ(PC->CardItems.Last(), 35);
}

TEST_F(StoreTest, ThePadHintLineFollowsThePadAndTheFocusRingTheSelection)
{
	StartPlayer();
	PC->OpenStore(0);
	EXPECT_TRUE(Store().Hint.IsEmpty());
	// The frame loop sees the pad come into use and redraws the store.
	PC->UsingPad = true;
	Tick();
	const SHVHud& Hud = *PC->Hud;
	EXPECT_EQ(Store().Hint, FString::Printf(TEXT("%s on a card, %s / %s change shelves, %s closes"),
								*Hud.GetButtonName(0), *Hud.GetButtonName(4), *Hud.GetButtonName(5),
								*Hud.GetButtonName(1)));
	EXPECT_TRUE(Card(0).ActionButton.bFocused);
	EXPECT_FALSE(Card(1).ActionButton.bFocused);
	// The right shoulder moves one shelf on; the Calling Cards shelf names the preview.
	Press(EKeys::Gamepad_RightShoulder);
	Press(EKeys::Gamepad_RightShoulder);
	EXPECT_EQ(Store().SelectedTab, 2);
	EXPECT_EQ(Store().Hint, FString::Printf(TEXT("%s on a card, %s previews, %s / %s change shelves, %s closes"),
								*Hud.GetButtonName(0), *Hud.GetButtonName(3), *Hud.GetButtonName(4),
								*Hud.GetButtonName(5), *Hud.GetButtonName(1)));
	Press(EKeys::Gamepad_DPad_Right);
	EXPECT_EQ(Store().SelectedCard, 1);
	EXPECT_TRUE(Card(1).ActionButton.bFocused);
	// The mouse again: the hint goes.
	PC->UsingPad = false;
	Tick();
	EXPECT_TRUE(Store().Hint.IsEmpty());
	EXPECT_FALSE(Card(1).ActionButton.bFocused);
}

// ACHIEVEMENTS and ACHIEVEMENT ON YOUR CARD against the fake HQ: progress and
// dates, the card's achievement put on and taken off, and every refusal.
#include "StoreFixture.h"

TEST_F(StoreTest, AchievementsShowProgressOrTheDateEarned)
{
	StartPlayer();
	PC->Screen = EHVMenuScreen::Achievements;
	Store().bOpen = true;
	PC->ShowAchievements();
	EXPECT_EQ(Store().Title, FString(TEXT("ACHIEVEMENTS")));
	EXPECT_TRUE(Store().Tabs.IsEmpty());
	EXPECT_EQ(Store().Balance, FString(TEXT("1 of 3 earned")));
	EXPECT_EQ(CardTitles(), (TArray<FString>{TEXT("Ghost"), TEXT("Sweeper"), TEXT("Rich")}));
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("Earned 14 Nov 2023")});
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Earned")));
	EXPECT_EQ(Card(0).ActionButton.State, 1);
	EXPECT_LT(Card(0).Progress, 0.0f);
	EXPECT_EQ(Card(0).Price, FString(TEXT("+500 Intel")));
	EXPECT_TRUE(Card(0).Image.IsValid());
	// A goal of 0 gives an empty bar.
	EXPECT_EQ(Card(1).Lines, TArray<FString>{TEXT("0 / 0")});
	EXPECT_EQ(Card(1).Progress, 0.0f);
	EXPECT_EQ(Card(2).Lines, TArray<FString>{TEXT("2,500 / 10,000")});
	EXPECT_FLOAT_EQ(Card(2).Progress, 0.25f);
	EXPECT_EQ(Text(Card(2).ActionButton), FString(TEXT("Not yet")));
	EXPECT_EQ(Card(2).ActionButton.State, 2);
	// A card's button only selects it.
	Button(EHVHudButton::CardAction, 2);
	EXPECT_EQ(Store().SelectedCard, 2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Achievements);
	EXPECT_EQ(Text(Store().CloseButton), FString(TEXT("Close")));
	Button(EHVHudButton::CardAction, -1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);

	// No achievements: loading, or HQ out of reach.
	PC->Profile.Achievements.Reset();
	PC->Screen = EHVMenuScreen::Achievements;
	PC->ShowAchievements();
	EXPECT_EQ(Store().Message, FString(TEXT("Loading...")));
	EXPECT_TRUE(Store().Balance.IsEmpty());
	PC->Profile.bLoaded = false;
	PC->ShowAchievements();
	EXPECT_EQ(Store().Message, FString(TEXT("Can't reach HQ right now")));
}

TEST_F(StoreTest, AnAchievementGoesOnACallingCardAndComesOffAgain)
{
	StartPlayer();
	PC->OpenCollection();
	Shelf(TEXT("Calling Cards"));
	const int32 Classic = CardNamed(TEXT("Classic"));
	// The badge button: ACHIEVEMENT ON YOUR CARD, with a profile request.
	Button(EHVHudButton::CardBadge, Classic);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CardAchievement);
	EXPECT_TRUE(PC->bProfileRequested);
	EXPECT_EQ(PC->CardAchCardId, FString(TEXT("classic")));
	EXPECT_EQ(Store().Title, FString(TEXT("ACHIEVEMENT ON YOUR CARD")));
	EXPECT_EQ(Store().Balance, FString(TEXT("Your Classic card: the achievement on it is what your rival sees")));
	// The card, then the achievements allowed on a card: earned first.
	EXPECT_EQ(CardTitles(), (TArray<FString>{TEXT("Classic"), TEXT("Ghost"), TEXT("Sweeper")}));
	EXPECT_EQ(PC->CardItems, (TArray<int32>{-1, 0, 1}));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("No achievement on it")));
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("You leave it in every base you crack")});
	EXPECT_TRUE(Card(0).bWide);
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Nothing On It")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Put It On")));
	EXPECT_EQ(Text(Card(2).ActionButton), FString(TEXT("Not Yet")));
	EXPECT_TRUE(Card(1).Price.IsEmpty());
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));

	// Nothing on it, and an achievement not earned yet: nothing is sent.
	Button(EHVHudButton::CardAction, 0);
	EXPECT_EQ(Store().Message, FString(TEXT("Nothing on it yet. Pick an achievement you've earned")));
	Quiet();
	Button(EHVHudButton::CardAction, 2);
	EXPECT_EQ(Store().Message, FString(TEXT("Earn Sweeper first: Take down every guard")));
	EXPECT_GE(Playing(TEXT("ui_error")), 1);

	// Put it on.
	Answer(TEXT("setCardAch"), TEXT("{}"));
	Button(EHVHudButton::CardAction, 1);
	EXPECT_EQ(Store().Message, FString(TEXT("Saving...")));
	ASSERT_TRUE(TickUntil([this]() { return Store().Message != FString(TEXT("Saving...")); }));
	EXPECT_EQ(SentData(TEXT("setCardAch")), FString(TEXT("{\"card\":\"classic\",\"ach\":\"ghost1\"}")));
	EXPECT_EQ(Store().Message,
		FString(TEXT("Ghost is on your Classic card. Your rivals see it in every base you crack")));
	EXPECT_EQ(PC->Profile.CardAch.FindRef(TEXT("classic")), FString(TEXT("ghost1")));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("With Ghost on it")));
	EXPECT_TRUE(Card(0).CardBadge.IsValid());
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Take It Off")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("On Your Card")));
	// Already on it: said, not sent.
	Button(EHVHudButton::CardAction, 1);
	EXPECT_EQ(Store().Message, FString(TEXT("Ghost is on your card")));
	EXPECT_EQ(CallsOf(TEXT("setCardAch")).Num(), 1);

	// Take it off.
	Button(EHVHudButton::CardAction, 0);
	ASSERT_TRUE(TickUntil([this]() { return Store().Message != FString(TEXT("Saving...")); }));
	EXPECT_EQ(SentData(TEXT("setCardAch")), FString(TEXT("{\"card\":\"classic\",\"ach\":\"\"}")));
	EXPECT_EQ(Store().Message, FString(TEXT("Your Classic card has no achievement on it")));
	EXPECT_FALSE(PC->Profile.CardAch.Contains(TEXT("classic")));

	// Refused: HQ's text with the error cue, CardAch as it was.
	Refuse(TEXT("setCardAch"), TEXT("Not allowed"));
	Quiet();
	Button(EHVHudButton::CardAction, 1);
	ASSERT_TRUE(TickUntil([this]() { return Store().Message == FString(TEXT("Not allowed")); }));
	EXPECT_GE(Playing(TEXT("ui_error")), 1);
	EXPECT_FALSE(PC->Profile.CardAch.Contains(TEXT("classic")));

	// Without HQ data nothing is sent.
	PC->Profile.bLoaded = false;
	Button(EHVHudButton::CardAction, 1);
	EXPECT_EQ(Store().Message, FString(TEXT("Can't reach HQ right now")));
	EXPECT_EQ(CallsOf(TEXT("setCardAch")).Num(), 3);

	// "Back" returns to the calling card on COLLECTION.
	Button(EHVHudButton::CardAction, -1);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_EQ(Store().Tabs[Store().SelectedTab], FString(TEXT("Calling Cards")));
	EXPECT_EQ(Store().SelectedCard, Classic);
	EXPECT_TRUE(Store().Message.IsEmpty());
}

TEST_F(StoreTest, TheCardScreenOfAnUnequippedCardAndManyAchievements)
{
	FString Achievements;
	for (int32 i = 0; i < 40; ++i)
	{
		// Every fourth one earned: the earned ones come first.
		Achievements += FString::Printf(TEXT("%s{\"id\":\"a%d\",\"name\":\"Ach %d\",\"card\":true%s}"), i ? TEXT(",") : TEXT(""),
			i, i, i % 4 == 3 ? TEXT(",\"at\":1") : TEXT(""));
	}
	StartPlayer(FString::Printf(
		TEXT("{\"name\":\"Rook\",\"card\":\"classic\",\"cardAch\":{\"fox\":\"a3\"},\"achievements\":[%s],"
			 "\"catalog\":[{\"kind\":\"card\",\"id\":\"fox\",\"name\":\"Fox\",\"free\":true}]}"),
		*Achievements));
	Answer(TEXT("setCardAch"), TEXT("{}"));
	PC->OpenCollection();
	Shelf(TEXT("Calling Cards"));
	Button(EHVHudButton::CardBadge, 0);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CardAchievement);
	ASSERT_EQ(Store().Cards.Num(), 36);
	EXPECT_EQ(Card(1).Title, FString(TEXT("Ach 3")));
	EXPECT_EQ(Card(10).Title, FString(TEXT("Ach 39")));
	EXPECT_EQ(Card(11).Title, FString(TEXT("Ach 0")));
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("Equip it in Collection to leave it in the bases you crack")});
	// Another earned one goes on the unequipped card.
	Button(EHVHudButton::CardAction, 2);
	ASSERT_TRUE(TickUntil([this]() { return Store().Message != FString(TEXT("Saving...")); }));
	EXPECT_EQ(Store().Message, FString(TEXT("Ach 7 is on your Fox card. Equip the card in Collection to leave it")));
	// An achievement HQ doesn't list: the card shows none.
	PC->RequestSetCardAch(TEXT("fox"), TEXT("unknown"));
	ASSERT_TRUE(TickUntil([this]() { return Store().Message != FString(TEXT("Saving...")); }));
	EXPECT_EQ(Store().Message, FString(TEXT("Your Fox card has no achievement on it")));
	EXPECT_EQ(Card(0).Subtitle, FString(TEXT("No achievement on it")));
	// The preview from here returns here.
	Button(EHVHudButton::CardSecond, 0);
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CardPreview);
	Button(EHVHudButton::CardPopupClick, 0);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::CardAchievement);
}

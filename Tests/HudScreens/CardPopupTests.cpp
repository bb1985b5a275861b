// The calling-card popup: the card with its name and icon, the pop-in, the
// click-to-continue area, the two choices, timed cards that let clicks
// through, and the emote's priority over the card.
#include "HudScreens/HudScreensFixture.h"

namespace
{
class CardPopup : public FHudScreensTest
{
protected:
	void SetUp() override
	{
		FHudScreensTest::SetUp();
		Picture = GameTexture(TEXT("T_Card_vault"));
		Badge = GameTexture(TEXT("T_Badge_gold"));
		ASSERT_NE(Picture, nullptr);
		ASSERT_NE(Badge, nullptr);
		Hud->Layer = EHVHudLayer::Menu;
		Hud->Menu.Buttons = {TEXT("Raid a Base")};
		Hud->Menu.TopRowCount = 1;
		ShowHud();
	}
	const FSlateDrawElement* CardImage() const
	{
		const TArray<const FSlateDrawElement*> Images = ImagesOf(Picture);
		return Images.Num() == 1 ? Images[0] : nullptr;
	}

	UTexture2D* Picture = nullptr;
	UTexture2D* Badge = nullptr;
};

TEST_F(CardPopup, CardPopsInWithItsNameIconAndTexts)
{
	Hud->ShowCard(Picture, TEXT("Umber Fox"), TEXT("Umber Fox left a calling card"), TEXT("They took the Intel"));
	Hud->SetCardIcon(Badge, TEXT("Ghost"));
	const double Start = Clock.Get();
	// Half size, a small overshoot on the way, full size after 0.25 s; always
	// about the card's centre, 56 px from the top.
	const struct
	{
		double After;
		float Scale;
	} Steps[] = {{0.0, 0.5f}, {0.125, 0.75f + 0.1f}, {0.25, 1.0f}, {2.0, 1.0f}};
	for (const auto& S : Steps)
	{
		Clock.Set(Start + S.After);
		Driver.Frame();
		const FSlateDrawElement* Image = CardImage();
		ASSERT_NE(Image, nullptr);
		EXPECT_NEAR(Image->Rect.GetSize().X, 384.0f * S.Scale, 0.05f) << S.After;
		EXPECT_NEAR(Image->Rect.GetSize().Y, 240.0f * S.Scale, 0.05f) << S.After;
		EXPECT_NEAR(Image->Rect.GetCenter().X, 960.0f, 0.05f);
		EXPECT_NEAR(Image->Rect.GetCenter().Y, 56.0f + 120.0f, 0.05f);
	}
	const FSlateRect Card = CardImage()->Rect;
	// The name in upper case in the lower band of the card.
	const TSharedPtr<SWidget> Name = Find(TEXT("UMBER FOX"));
	ASSERT_TRUE(Name.IsValid());
	EXPECT_GT(RectOf(Name).Top, Card.Top + 183.0f - 0.5f);
	EXPECT_LT(RectOf(Name).Bottom, Card.Bottom - 27.0f + 0.5f);
	// The icon in the upper right with its text under it.
	const TArray<const FSlateDrawElement*> Icons = ImagesOf(Badge);
	ASSERT_EQ(Icons.Num(), 1);
	EXPECT_NEAR(Icons[0]->Rect.GetSize().X, 51.0f, 0.01f);
	EXPECT_GT(Icons[0]->Rect.Left, Card.Left + 282.0f - 0.5f);
	EXPECT_NEAR(Icons[0]->Rect.Top, Card.Top + 30.0f, 0.5f);
	EXPECT_TRUE(IsDrawn(TEXT("GHOST")));
	// The message and the extra line under the card.
	const FSlateRect Message = RectOf(Find(TEXT("Umber Fox left a calling card")));
	const FSlateRect Line = RectOf(Find(TEXT("They took the Intel")));
	EXPECT_NEAR(Message.Top, Card.Bottom + 8.0f, 0.5f);
	EXPECT_NEAR(Line.Top, Message.Bottom + 6.0f, 0.5f);

	// No icon: the icon and its text go.
	Hud->SetCardIcon(nullptr, TEXT("Ghost"));
	Frames();
	EXPECT_TRUE(ImagesOf(Badge).IsEmpty());
	EXPECT_FALSE(IsDrawn(TEXT("GHOST")));

	// Showing again pops in again, and leaves out the line and the choices.
	Hud->CardPopup.Choices[0] = FHVHudText{TEXT("Raid them back"), 0, true, false};
	Hud->ShowTimedCard(Picture, TEXT("Umber Fox"), FString(), 0.0);
	Frames();
	EXPECT_LT(CardImage()->Rect.GetSize().X, 384.0f * 0.6f);
	EXPECT_FALSE(IsDrawn(TEXT("They took the Intel")));
	EXPECT_FALSE(IsDrawn(TEXT("Raid them back")));
}

TEST_F(CardPopup, ClickAnywhereContinuesAndChoicesReportTheirOwn)
{
	Hud->ShowCard(Picture, TEXT("Umber Fox"), FString(), FString());
	Frames(20);
	const FVector2D TileAt = RectOf(Find(TEXT("Raid a Base"))).GetCenter();
	for (const FVector2D& At : {FVector2D(20, 1000), TileAt, CardImage()->Rect.GetCenter()})
	{
		Driver.ClickAt(At);
		Frames();
	}
	const FHudPress Continue{EHVHudButton::CardPopupClick, 0};
	EXPECT_EQ(Presses, TArray<FHudPress>({Continue, Continue, Continue}));
	// No press reached the game behind the card.
	EXPECT_FALSE(Recorder->Events.Contains(FString(TEXT("down LeftMouseButton"))));

	// The choices sit 14 px under the card when there is no text, and take
	// their own clicks.
	Presses.Reset();
	Hud->CardPopup.Choices[0] = FHVHudText{TEXT("Raid them back"), 1, true, false};
	Hud->CardPopup.Choices[1] = FHVHudText{TEXT("Later"), 0, true, false};
	Frames();
	const FSlateRect First = RectOf(Up(Find(TEXT("Raid them back")), 3));
	const FSlateRect Second = RectOf(Up(Find(TEXT("Later")), 3));
	EXPECT_NEAR(First.Top, CardImage()->Rect.Bottom + 14.0f, 0.5f);
	EXPECT_NEAR(Second.Left - First.Right, 16.0f, 0.5f);
	EXPECT_GE(First.GetSize().X, 220.0f);
	EXPECT_GE(Second.GetSize().X, 160.0f);
	ASSERT_TRUE(ClickText(TEXT("Raid them back")));
	ASSERT_TRUE(ClickText(TEXT("Later")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::CardPopupChoice, 0},
						   FHudPress{EHVHudButton::CardPopupChoice, 1}}));

	// The game hides the card; the menu under it works again.
	Hud->CardPopup.bVisible = false;
	Hud->CardPopup.bClickToContinue = false;
	Frames();
	Presses.Reset();
	ASSERT_TRUE(ClickText(TEXT("Raid a Base")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::MenuTile, 0}}));
}

TEST_F(CardPopup, TimedCardLetsClicksThroughAndEnds)
{
	Hud->ShowTimedCard(Picture, TEXT("Nightjar"), TEXT("Your card was left"), 2.0);
	Frames(20);
	ASSERT_NE(CardImage(), nullptr);
	ASSERT_TRUE(ClickText(TEXT("Raid a Base")));
	Driver.ClickAt(FVector2D(20, 1000));
	Driver.ClickAt(CardImage()->Rect.GetCenter());
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::MenuTile, 0}}));
	EXPECT_EQ(Recorder->Events.Num(), 4);
	Clock.Advance(2.0);
	Frames();
	EXPECT_EQ(CardImage(), nullptr);
	EXPECT_FALSE(IsDrawn(TEXT("Your card was left")));
}

TEST_F(CardPopup, AnEmoteHidesTheCardAndItsClickArea)
{
	Hud->ShowCard(Picture, TEXT("Umber Fox"), TEXT("Umber Fox left a calling card"), FString());
	Frames();
	FHVEmoteArt Salute;
	Salute.Texture = GameTexture(TEXT("T_Emote_salute"));
	Salute.Frames = 3;
	Salute.Columns = 3;
	Hud->ShowEmote(Salute, TEXT("Salute"), 1.0);
	Frames();
	EXPECT_EQ(CardImage(), nullptr);
	EXPECT_FALSE(IsDrawn(TEXT("Umber Fox left a calling card")));
	Driver.ClickAt(FVector2D(20, 1000));
	ASSERT_TRUE(ClickText(TEXT("Raid a Base")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::MenuTile, 0}}));

	// Back once the emote ends, still waiting for its click.
	Clock.Advance(1.0);
	Frames();
	EXPECT_NE(CardImage(), nullptr);
	Presses.Reset();
	Driver.ClickAt(FVector2D(20, 1000));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::CardPopupClick, 0}}));

	// A picture that goes away takes the card and its click area with it.
	UTexture2D* Gone = NewObject<UTexture2D>();
	Hud->ShowCard(Gone, TEXT("Gone"), FString(), FString());
	Frames();
	EXPECT_TRUE(IsDrawn(TEXT("GONE")));
	Gone->MarkAsGarbage();
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("GONE")));
	Presses.Reset();
	ASSERT_TRUE(ClickText(TEXT("Raid a Base")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::MenuTile, 0}}));
}
}

// The store and collection layer: tabs, the two-column card list that keeps
// the selected card in view, and the item cards with their pictures,
// flipbooks, badges, icons, lines and buttons.
#include "HudScreens/HudScreensFixture.h"

#include "UI/HVHud/HVHudStyle.h"

namespace
{
void ExpectSize(const FSlateRect& Rect, float Width, float Height)
{
	EXPECT_NEAR(Rect.GetSize().X, Width, 0.01);
	EXPECT_NEAR(Rect.GetSize().Y, Height, 0.01);
}

class StoreLayer : public FHudScreensTest
{
protected:
	void SetUp() override
	{
		FHudScreensTest::SetUp();
		Hud->Store.bOpen = true;
		Hud->Store.CloseButton = FHVHudText{TEXT("Close"), 0, true, false};
		ShowHud();
	}
	void TearDown() override
	{
		for (UTexture2D* Texture : Made)
		{
			Texture->MarkAsGarbage();
		}
		FHudScreensTest::TearDown();
	}
	// A texture of its own (no picture file), so a test may destroy it.
	UTexture2D* NewTexture()
	{
		UTexture2D* Texture = NewObject<UTexture2D>();
		Made.Add(Texture);
		return Texture;
	}
	FHVItemCard& AddCard(const FString& Title)
	{
		FHVItemCard& Card = Hud->Store.Cards.AddDefaulted_GetRef();
		Card.Title = Title;
		Card.ActionButton = FHVHudText{TEXT("Buy ") + Title, 0, true, false};
		return Card;
	}
	void AddCards(int32 Count)
	{
		for (int32 i = 0; i < Count; ++i)
		{
			AddCard(FString::Printf(TEXT("Card %d"), i));
		}
	}
	// A card's outer frame, from its title.
	TSharedPtr<SWidget> CardFrame(const FString& Title) const { return Up(Find(Title), 5); }
	// The colours of the boxes drawn under a text, bottom to top.
	static TArray<FLinearColor> BoxesUnder(const TCHAR* Text)
	{
		TArray<FLinearColor> Colors;
		const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
		const TArray<const FSlateDrawElement*> Runs = FSlateApplication::Get().GetDrawList().FindText(Text);
		if (Runs.IsEmpty())
		{
			return Colors;
		}
		const FVector2D Centre = Runs[0]->Rect.GetCenter();
		for (const FSlateDrawElement& E : Elements)
		{
			if (&E == Runs[0])
			{
				break;
			}
			if (E.Kind == ESlateDrawElement::RoundedBox && E.Rect.ContainsPoint(Centre))
			{
				Colors.Add(E.Color);
			}
		}
		return Colors;
	}
	// True when the text is drawn inside the card list's visible area.
	bool IsInView(const FString& Title) const
	{
		const TSharedPtr<SWidget> Text = Find(Title);
		if (!Text)
		{
			return false;
		}
		const FSlateRect View = RectOf(Up(Text, 7));
		const FSlateRect At = RectOf(Text);
		return At.Top >= View.Top && At.Bottom <= View.Bottom;
	}

	TArray<UTexture2D*> Made;
};

TEST_F(StoreLayer, TabsShowTheFirstEightAndTheCurrentOneIsGreen)
{
	AddCards(1);
	Frames();
	const float CardTopWithoutTabs = RectOf(CardFrame(TEXT("Card 0"))).Top;
	for (int32 t = 0; t < 9; ++t)
	{
		Hud->Store.Tabs.Add(FString::Printf(TEXT("Shelf %d"), t));
	}
	Hud->Store.SelectedTab = 2;
	Frames();
	EXPECT_TRUE(IsDrawn(TEXT("Shelf 7")));
	EXPECT_FALSE(IsDrawn(TEXT("Shelf 8")));
	// The tab row takes its room only while there are tabs.
	EXPECT_GT(RectOf(CardFrame(TEXT("Card 0"))).Top, CardTopWithoutTabs + 20.0f);
	for (bool bPad : {false, true})
	{
		Hud->bUsingPad = bPad;
		Frames();
		EXPECT_EQ(FillUnder(TEXT("Shelf 2")), HVHud::ColorButtonActive);
		EXPECT_EQ(FillUnder(TEXT("Shelf 3")), HVHud::ColorButton);
	}
	ASSERT_TRUE(ClickText(TEXT("Shelf 5")));
	ASSERT_TRUE(ClickText(TEXT("Close")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::StoreTab, 5},
						   FHudPress{EHVHudButton::CardAction, -1}}));

	// Title, balance, message and hint; the empty ones take no room.
	Hud->Store.Tabs.Reset();
	Hud->Store.Title = TEXT("COLLECTION");
	Frames();
	EXPECT_TRUE(IsDrawn(TEXT("COLLECTION")));
	EXPECT_NEAR(RectOf(CardFrame(TEXT("Card 0"))).Top, CardTopWithoutTabs, 0.5f);
	const float CloseTop = RectOf(Find(TEXT("Close"))).Top;
	Hud->Store.Balance = TEXT("1,250 cash");
	Hud->Store.Message = TEXT("Bought: Flash");
	Hud->Store.Hint = TEXT("Click a card to buy it");
	Frames();
	EXPECT_EQ(FillUnder(TEXT("Bought: Flash")), HVHud::PanelAlpha(0.94f));
	EXPECT_LT(RectOf(Find(TEXT("1,250 cash"))).Bottom, RectOf(CardFrame(TEXT("Card 0"))).Top);
	EXPECT_LT(RectOf(Find(TEXT("Bought: Flash"))).Bottom, RectOf(Find(TEXT("Close"))).Top);
	EXPECT_GT(RectOf(Find(TEXT("Click a card to buy it"))).Top, RectOf(Find(TEXT("Close"))).Bottom);
	// The panel is centred, so it grew by the message's room on both sides.
	EXPECT_GT(RectOf(Find(TEXT("Close"))).Top, CloseTop);

	// A long message wraps at 760 px and stays centred.
	FString Long;
	for (int32 i = 0; i < 12; ++i)
	{
		Long += TEXT("Not enough cash for this one yet. ");
	}
	Hud->Store.Message = Long.TrimEnd();
	Frames(2);
	const FSlateRect Message = RectOf(Find(Hud->Store.Message));
	EXPECT_LE(Message.GetSize().X, 760.5f);
	EXPECT_GT(Message.GetSize().Y, 40.0f);
	EXPECT_NEAR(Message.GetCenter().X, 960.0f, 1.0f);

	// A closed store shows nothing.
	Hud->Store.bOpen = false;
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("COLLECTION")));
	EXPECT_FALSE(IsDrawn(TEXT("Card 0")));
}

TEST_F(StoreLayer, CardsFillTwoColumnsUpToThirtySix)
{
	AddCards(3);
	Frames();
	const FSlateRect C0 = RectOf(CardFrame(TEXT("Card 0")));
	const FSlateRect C1 = RectOf(CardFrame(TEXT("Card 1")));
	const FSlateRect C2 = RectOf(CardFrame(TEXT("Card 2")));
	EXPECT_NEAR(C0.Top, C1.Top, 0.5f);
	EXPECT_NEAR(C1.Left - C0.Right, 14.0f, 0.5f);
	EXPECT_NEAR(C2.Left, C0.Left, 0.5f);
	EXPECT_NEAR(C2.Top - C0.Bottom, 14.0f, 0.5f);
	// The card box is 470 wide inside 2 px of frame and 14 px of padding.
	EXPECT_NEAR(C0.GetSize().X, 470.0f + 2 * (14.0f + 2.0f), 0.5f);

	Hud->Store.Cards.Reset();
	AddCards(40);
	Hud->Store.SelectedCard = 39;
	Frames(30);
	EXPECT_TRUE(Find(TEXT("Card 35")).IsValid());
	EXPECT_FALSE(Find(TEXT("Card 36")).IsValid());
	// Only the first 36 cards report.
	Hud->Store.SelectedCard = 35;
	Frames(30);
	ASSERT_TRUE(IsInView(TEXT("Card 35")));
	ASSERT_TRUE(ClickText(TEXT("Buy Card 35")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::CardAction, 35}}));

	// The selected card has the accent frame whatever the input device; the others a faint one.
	for (bool bPad : {false, true})
	{
		Hud->bUsingPad = bPad;
		Frames();
		const TArray<FLinearColor> Selected = BoxesUnder(TEXT("Card 35"));
		const TArray<FLinearColor> Other = BoxesUnder(TEXT("Card 34"));
		ASSERT_GE(Selected.Num(), 2);
		ASSERT_GE(Other.Num(), 2);
		EXPECT_EQ(Selected[Selected.Num() - 2], HVHud::ColorAccent);
		EXPECT_EQ(Other[Other.Num() - 2], FLinearColor(1, 1, 1, 0.08f));
	}
}

TEST_F(StoreLayer, SelectedCardIsScrolledIntoView)
{
	AddCards(20);
	Frames(5);
	EXPECT_TRUE(IsInView(TEXT("Card 0")));
	EXPECT_FALSE(IsInView(TEXT("Card 17")));
	Hud->Store.SelectedCard = 17;
	Frames(40);
	EXPECT_TRUE(IsInView(TEXT("Card 17")));
	EXPECT_FALSE(IsInView(TEXT("Card 0")));
	// The wheel may move the list away; the same selection does not pull it back.
	Driver.ScrollWheel(RectOf(CardFrame(TEXT("Card 16"))).GetCenter(), 20.0f);
	Frames(2);
	EXPECT_TRUE(IsInView(TEXT("Card 0")));
	Frames(40);
	EXPECT_TRUE(IsInView(TEXT("Card 0")));

	// Closing the store sends the list back to its start; opening it again
	// scrolls to the selection anew.
	Hud->Store.SelectedCard = 19;
	Frames(40);
	EXPECT_TRUE(IsInView(TEXT("Card 19")));
	Hud->Store.bOpen = false;
	Frames(2);
	Hud->Store.SelectedCard = 0;
	Hud->Store.bOpen = true;
	Frames(2);
	EXPECT_TRUE(IsInView(TEXT("Card 0")));
	Hud->Store.bOpen = false;
	Frames(2);
	Hud->Store.SelectedCard = 18;
	Hud->Store.bOpen = true;
	Frames(40);
	EXPECT_TRUE(IsInView(TEXT("Card 18")));
}

TEST_F(StoreLayer, CardShowsItsLinesIconsProgressAndButtons)
{
	FHVItemCard& Card = AddCard(TEXT("Flash"));
	Card.Subtitle = TEXT("Blinds the guards");
	for (int32 j = 0; j < 8; ++j)
	{
		Card.Lines.Add(j == 2 ? FString() : FString::Printf(TEXT("Line %d"), j));
	}
	for (int32 j = 0; j < 7; ++j)
	{
		Card.Icons.Add(NewTexture());
	}
	Card.Price = TEXT("250");
	Card.SecondButton = FHVHudText{TEXT("Info"), 0, true, false};
	Card.BadgeButton = FHVHudText{TEXT("Badge"), 0, true, false};
	Frames();
	for (int32 j = 0; j < 8; ++j)
	{
		EXPECT_EQ(IsDrawn(FString::Printf(TEXT("Line %d"), j)), j < 6 && j != 2) << j;
	}
	// An empty line takes no room, bullet and all.
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("\u2022")).Num(), 5);
	int32 IconsDrawn = 0;
	for (int32 j = 0; j < 7; ++j)
	{
		const TArray<const FSlateDrawElement*> Images = ImagesOf(Card.Icons[j].Get());
		IconsDrawn += Images.Num();
		for (const FSlateDrawElement* Image : Images)
		{
			ExpectSize(Image->Rect, 26, 26);
		}
	}
	EXPECT_EQ(IconsDrawn, 5);

	// A card that is not wide carries its second button beside the action
	// button, and no badge button.
	EXPECT_FALSE(IsDrawn(TEXT("Badge")));
	const FSlateRect Action = RectOf(Up(Find(TEXT("Buy Flash")), 3));
	const FSlateRect Second = RectOf(Up(Find(TEXT("Info")), 3));
	EXPECT_NEAR(Second.Right + 6.0f, Action.Left, 0.5f);
	EXPECT_NEAR(Second.GetCenter().Y, Action.GetCenter().Y, 0.5f);
	// An empty price keeps the buttons at the right end.
	Card.Price.Empty();
	Frames();
	EXPECT_NEAR(RectOf(Up(Find(TEXT("Buy Flash")), 3)).Left, Action.Left, 0.5f);

	ASSERT_TRUE(ClickText(TEXT("Info")));
	ASSERT_TRUE(ClickText(TEXT("Buy Flash")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::CardSecond, 0},
						   FHudPress{EHVHudButton::CardAction, 0}}));

	// The progress bar: hidden below 0, else clamped.
	auto BarOf = [](FSlateRect& Track) -> bool
	{
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			if (E.Kind == ESlateDrawElement::Box && E.Color == SProgressBar::TrackColor)
			{
				Track = E.Rect;
				return true;
			}
		}
		return false;
	};
	FSlateRect Track;
	EXPECT_FALSE(BarOf(Track));
	Hud->Store.Cards[0].Progress = 2.0f;
	Frames();
	ASSERT_TRUE(BarOf(Track));
	EXPECT_FLOAT_EQ(Track.GetSize().Y, 8.0f);
	const TArray<const FSlateDrawElement*> Fill = [&]
	{
		TArray<const FSlateDrawElement*> Found;
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			if (E.Kind == ESlateDrawElement::Box && E.Color == HVHud::ColorAccent && E.Rect.Top == Track.Top)
			{
				Found.Add(&E);
			}
		}
		return Found;
	}();
	ASSERT_EQ(Fill.Num(), 1);
	EXPECT_FLOAT_EQ(Fill[0]->Rect.GetSize().X, Track.GetSize().X);
}

TEST_F(StoreLayer, WideCardCarriesItsNameBadgeAndButtonsOnThePicture)
{
	UTexture2D* Picture = GameTexture(TEXT("T_Card_fox"));
	UTexture2D* Badge = GameTexture(TEXT("T_Badge_gold"));
	ASSERT_NE(Picture, nullptr);
	ASSERT_NE(Badge, nullptr);
	FHVItemCard& Card = AddCard(TEXT("Fox"));
	Card.Image = Picture;
	Card.CardText = TEXT("Nightjar");
	Card.CardBadge = Badge;
	Card.SecondButton = FHVHudText{TEXT("Preview"), 0, true, false};
	Card.BadgeButton = FHVHudText{TEXT("Badge"), 0, true, false};
	Frames();
	// Not wide: a square picture, no name or badge on it.
	TArray<const FSlateDrawElement*> Images = ImagesOf(Picture);
	ASSERT_EQ(Images.Num(), 1);
	ExpectSize(Images[0]->Rect, 92, 92);
	EXPECT_TRUE(ImagesOf(Badge).IsEmpty());
	EXPECT_FALSE(IsDrawn(TEXT("NIGHTJAR")));
	EXPECT_FALSE(IsDrawn(TEXT("Badge")));
	const float TitleLeft = RectOf(Find(TEXT("Fox"))).Left;

	Hud->Store.Cards[0].bWide = true;
	Frames();
	Images = ImagesOf(Picture);
	ASSERT_EQ(Images.Num(), 1);
	const FSlateRect At = Images[0]->Rect;
	ExpectSize(At, 150, 94);
	EXPECT_NEAR(RectOf(Find(TEXT("Fox"))).Left, TitleLeft + 150.0f - 92.0f, 0.5f);
	// The name in upper case over the picture's lower band, the badge in its upper right.
	const TSharedPtr<SWidget> Name = Find(TEXT("NIGHTJAR"));
	ASSERT_TRUE(Name.IsValid());
	EXPECT_GT(RectOf(Name).Top, At.Top + 94.0f * 0.5f);
	EXPECT_LE(RectOf(Name).Bottom, At.Bottom + 0.5f);
	EXPECT_EQ(StaticCastSharedPtr<STextBlock>(Name)->GetFont().Size, 9.0f);
	const TArray<const FSlateDrawElement*> Badges = ImagesOf(Badge);
	ASSERT_EQ(Badges.Num(), 1);
	EXPECT_NEAR(Badges[0]->Rect.GetSize().X, 0.1328125f * 150.0f, 0.01f);
	EXPECT_GT(Badges[0]->Rect.Left, At.Left + 100.0f);
	EXPECT_LT(Badges[0]->Rect.Bottom, At.Top + 47.0f);

	// The second button moves under the picture; the badge button appears under it.
	const FSlateRect Second = RectOf(Up(Find(TEXT("Preview")), 3));
	const FSlateRect BadgeButton = RectOf(Up(Find(TEXT("Badge")), 3));
	EXPECT_NEAR(Second.Top, At.Bottom + 8.0f, 0.5f);
	EXPECT_NEAR(Second.GetCenter().X, At.GetCenter().X, 0.5f);
	EXPECT_NEAR(BadgeButton.Top, Second.Bottom + 6.0f, 0.5f);
	ASSERT_TRUE(ClickText(TEXT("Preview")));
	ASSERT_TRUE(ClickText(TEXT("Badge")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::CardSecond, 0},
						   FHudPress{EHVHudButton::CardBadge, 0}}));
}

TEST_F(StoreLayer, FlipbookPicturesRunOnTheClockAndGoneTexturesAreNeverDrawn)
{
	UTexture2D* Sheet = NewTexture();
	UTexture2D* Still = NewTexture();
	FHVItemCard& Animated = AddCard(TEXT("Wave"));
	Animated.Image = Sheet;
	Animated.Frames = 4;
	Animated.Columns = 2;
	Animated.Rows = 2;
	Animated.Seconds = 2.0f;
	FHVItemCard& Plain = AddCard(TEXT("Salute"));
	Plain.Image = Still;
	Plain.Frames = 1;
	Plain.Columns = 0;
	Plain.Rows = -3;

	auto Region = [this](UTexture2D* Texture)
	{
		const TArray<const FSlateDrawElement*> Images = ImagesOf(Texture);
		EXPECT_EQ(Images.Num(), 1);
		return Images.IsEmpty() ? FBox2D() : Images[0]->Brush.GetEffectiveUVRegion();
	};
	// Frame f of the loop at the absolute time, laid out row by row.
	const struct
	{
		double Time;
		FVector2D Min;
	} Steps[] = {{6000.0, {0, 0}}, {6000.6, {0.5, 0}}, {6001.2, {0, 0.5}}, {6001.9, {0.5, 0.5}}, {6002.1, {0, 0}}};
	for (const auto& S : Steps)
	{
		Clock.Set(S.Time);
		Driver.Frame();
		const FBox2D Got = Region(Sheet);
		EXPECT_EQ(Got.Min, S.Min) << S.Time;
		EXPECT_EQ(Got.Max, S.Min + FVector2D(0.5, 0.5)) << S.Time;
		// A still picture shows whole.
		EXPECT_EQ(Region(Still).Min, FVector2D(0, 0));
		EXPECT_EQ(Region(Still).Max, FVector2D(1, 1));
	}

	// A texture that goes away is never drawn again; its room stays.
	const float TitleLeft = RectOf(Find(TEXT("Wave"))).Left;
	Sheet->MarkAsGarbage();
	Made.Remove(Sheet);
	Frames();
	EXPECT_TRUE(ImagesOf(Sheet).IsEmpty());
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		EXPECT_TRUE(E.Kind != ESlateDrawElement::Image || E.Brush.GetResourceObject() != nullptr);
	}
	EXPECT_NEAR(RectOf(Find(TEXT("Wave"))).Left, TitleLeft, 0.5f);
	EXPECT_EQ(ImagesOf(Still).Num(), 1);
}
}

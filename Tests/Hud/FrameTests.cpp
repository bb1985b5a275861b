// The HUD's frame (layers, visibility and hit rules, styles, per-frame work)
// and the shared makers, driven through the widget test driver.
#include "HudTestFixture.h"

#include "UI/HVHud/HVHudStyle.h"

namespace
{
// Tests here either put the whole HUD on the viewport with ShowHud or hand one widget from a
// private maker to Show. Values written afterwards are checked only after another Driver.Frame,
// since the draw list describes the last frame run.
class HudFrame : public FHudTest
{
protected:
	// Fills the texts but leaves Hud->Layer alone, so they appear only in tests that also choose
	// the builder layer.
	void FillBuilder()
	{
		Hud->Builder.Buttons[3] = FHVHudText{TEXT("Test Run"), 0, true, false};
		Hud->Builder.Buttons[5] = FHVHudText{TEXT("Walls"), 0, true, false};
		Hud->Builder.Hint = TEXT("Place walls");
	}
	// The event log keeps growing through a test. One that asks a second time has to reset
	// Recorder->Events first, or an old click answers for the new one.
	bool ViewportGotAClick() const { return Recorder->Events.Contains(TEXT("down LeftMouseButton")); }
};

TEST_F(HudFrame, ButtonStylesAreWhiteRoundedBoxes)
{
	struct FCase
	{
		// A reference into the HUD's own style, so the HUD must stay alive while the table is in
		// use.
		const FButtonStyle& Style;
		FMargin Normal;
		FMargin Pressed;
	};
	// Pressing moves the caption down by one pixel without resizing the button: top and bottom are
	// 10 + 10 at rest and 11 + 9 pressed, 20 both times.
	const FCase Cases[] = {
		{FHVHudInspector::LargeStyle(*Hud), FMargin(14, 10, 14, 10), FMargin(14, 11, 14, 9)},
		{FHVHudInspector::SmallStyle(*Hud), FMargin(11, 3, 11, 3), FMargin(11, 4, 11, 2)},
	};
	for (const FCase& C : Cases)
	{
		const FSlateBrush* Brushes[] = {&C.Style.Normal, &C.Style.Hovered, &C.Style.Pressed, &C.Style.Disabled};
		// In the order of Brushes. As the boxes are white, a tint scales the button's own colour
		// and keeps its hue: a channel of 0.4 becomes 0.5 when hovered and 0.3 when pressed.
		const float Tints[] = {1.0f, 1.25f, 0.75f, 1.0f};
		for (int32 i = 0; i < 4; ++i)
		{
			EXPECT_EQ(Brushes[i]->DrawAs, ESlateBrushDrawType::RoundedBox);
			EXPECT_EQ(Brushes[i]->CornerRadius, 8.0f);
			EXPECT_EQ(Brushes[i]->TintColor.GetSpecifiedColor(), FLinearColor(Tints[i], Tints[i], Tints[i], 1.0f));
			EXPECT_EQ(Brushes[i]->ImageSize, FVector2D(0, 0));
		}
		EXPECT_EQ(C.Style.NormalPadding, C.Normal);
		EXPECT_EQ(C.Style.PressedPadding, C.Pressed);
	}
}

TEST_F(HudFrame, AnEmptyHudDrawsNothingAndLetsClicksThrough)
{
	// With texts in place, an empty draw list shows that the unset layer holds them back, not that
	// there was nothing to draw.
	FillBuilder();
	ShowHud();
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().GetElements().Num(), 0);
	Driver.ClickAt(FVector2D(960, 540));
	EXPECT_TRUE(ViewportGotAClick());
	EXPECT_TRUE(Presses.IsEmpty());
}

TEST_F(HudFrame, TheLayerFieldPicksOnePrimaryLayer)
{
	FillBuilder();
	const struct
	{
		// A raw byte, so that a value such as 200 can be cast in and shown to bring up no builder.
		uint8 Layer;
		bool bBuilder;
	} Cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, false}, {200, false}};
	ShowHud();
	for (const auto& C : Cases)
	{
		// The same HUD is switched from case to case, so 4 after 3 also checks that the builder
		// goes away again.
		Hud->Layer = static_cast<EHVHudLayer>(C.Layer);
		Driver.Frame();
		EXPECT_EQ(IsDrawn(TEXT("Place walls")), C.bBuilder) << int(C.Layer);
		EXPECT_EQ(IsDrawn(TEXT("Walls")), C.bBuilder) << int(C.Layer);
	}
}

TEST_F(HudFrame, AnOpenListTakesEveryClickOverTheLayersUnderIt)
{
	FillBuilder();
	Hud->Layer = EHVHudLayer::Builder;
	ShowHud();
	// The builder's empty parts let clicks through; its buttons take them.
	Driver.ClickAt(FVector2D(960, 540));
	EXPECT_TRUE(ViewportGotAClick());
	ASSERT_TRUE(ClickOn(TEXT("Test Run")));
	EXPECT_EQ(Presses, TArray<FHudPress>({{EHVHudButton::TestRun, 0}}));

	for (FHVListPanel* Panel : {&Hud->List, &Hud->StepperList})
	{
		// The clicks above left a press and a viewport event behind. Both logs must be empty here,
		// or the two checks below would read those.
		Presses.Reset();
		Recorder->Events.Reset();
		Panel->bOpen = true;
		Panel->Title = TEXT("PAUSED");
		Panel->Rows = {TEXT("Resume")};
		Driver.Frame();
		EXPECT_TRUE(IsDrawn(TEXT("Test Run")));
		// The result is ignored because the list lies over the caption; what matters is which log
		// the click ends up in.
		ClickOn(TEXT("Test Run"));
		EXPECT_TRUE(Presses.IsEmpty());
		// Unhandled by the list, the click goes on to the game.
		EXPECT_TRUE(ViewportGotAClick());
		// Closed again so that the second pass tests the other list alone.
		Panel->bOpen = false;
		Driver.Frame();
	}
}

TEST_F(HudFrame, SlotButtonsFollowTheirSlot)
{
	// The getters return the addresses of these two locals, so later edits to them reach the
	// buttons without rebuilding the row.
	FHVHudText Alpha{TEXT("Alpha"), 0, true, false};
	FHVHudText Beta{TEXT("Beta"), 2, true, false};
	Show(SNew(SBox)
			.HAlign(HAlign_Left)
			.VAlign(VAlign_Top)
			[SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth()[FHVHudInspector::SlotButton(*Hud, [&] { return &Alpha; }, 7, 3)]
				+ SHorizontalBox::Slot().AutoWidth()[FHVHudInspector::SlotButton(*Hud, [&] { return &Beta; }, 9, 4)]]);
	EXPECT_EQ(FillUnder(TEXT("Alpha")), HVHud::ColorButton);
	EXPECT_EQ(TextElement(TEXT("Alpha"))->Color, HVHud::ColorText);
	EXPECT_EQ(TextElement(TEXT("Alpha"))->Font, HVHud::Bold(16));
	// State 2 greys the button, yet its clicks are reported.
	EXPECT_EQ(FillUnder(TEXT("Beta")), HVHud::ColorButtonDisabled);
	EXPECT_EQ(TextElement(TEXT("Beta"))->Color, HVHud::ColorTextDisabled);
	EXPECT_FALSE(HasFocusRing(TEXT("Beta")));
	ASSERT_TRUE(ClickOn(TEXT("Beta")));
	EXPECT_EQ(Presses, TArray<FHudPress>({{9, 4}}));
	// Kept from before Alpha is hidden, to measure how far Beta moves afterwards.
	const FSlateRect BetaAt = RectOfText(TEXT("Beta"));
	EXPECT_GE(ButtonRectOf(TEXT("Alpha")).GetSize().X, 100.0 - 6.0); // minimum width, less the ring

	// Writes show on the next frame; a hidden slot takes no space.
	Alpha.State = 1;
	// State 3 keeps the grey fill of state 2 but has the normal text colour.
	Beta.State = 3;
	Beta.bFocused = true;
	Driver.Frame();
	EXPECT_EQ(FillUnder(TEXT("Alpha")), HVHud::ColorButtonActive);
	EXPECT_EQ(FillUnder(TEXT("Beta")), HVHud::ColorButtonDisabled);
	EXPECT_EQ(TextElement(TEXT("Beta"))->Color, HVHud::ColorText);
	EXPECT_TRUE(HasFocusRing(TEXT("Beta")));
	Alpha.bShown = false;
	Driver.Frame();
	EXPECT_FALSE(IsDrawn(TEXT("Alpha")));
	// Alpha's slot was at least 100 wide, so giving it up must shift Beta by more than 90.
	EXPECT_LT(RectOfText(TEXT("Beta")).Left, BetaAt.Left - 90.0f);

	// Unbound, a button does nothing, but the press still counts as handled.
	Hud->OnHudButton = nullptr;
	Presses.Reset();
	ASSERT_TRUE(ClickOn(TEXT("Beta")));
	EXPECT_TRUE(Presses.IsEmpty());
	// The event log was not reset in this test, so this covers the earlier click on the greyed
	// Beta too.
	EXPECT_FALSE(ViewportGotAClick());
}

TEST_F(HudFrame, LabelPanelsVanishWithTheirText)
{
	FString Text = TEXT("Find the intel");
	// Held directly, because once its text is empty the panel can no longer be found by caption.
	const TSharedRef<SWidget> Panel = FHVHudInspector::LabelPanel(*Hud, [&] { return Text; });
	Show(SNew(SBox).HAlign(HAlign_Center).VAlign(VAlign_Top)[Panel]);
	EXPECT_TRUE(IsDrawn(TEXT("Find the intel")));
	EXPECT_EQ(FillUnder(TEXT("Find the intel")), HVHud::ColorPanel);
	Text.Empty();
	Driver.Frame();
	EXPECT_FALSE(Panel->WasPaintedLastFrame());
	// A zero size means collapsed; a merely hidden widget would still take up its space.
	EXPECT_EQ(Panel->GetDesiredSize(), FVector2D(0, 0));
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().GetElements().Num(), 0);
}

TEST_F(HudFrame, CardTextIsUpperCaseSizedToTheCardAndScaledToFit)
{
	struct FCase
	{
		float W;
		const TCHAR* Name;
		const TCHAR* Shown;
		float Size;
	};
	// The accented name checks upper-casing beyond ASCII. Sizes 23 and 9 are about 0.06 of the
	// widths 384 and 150; at 100 that ratio would give 6, but 8 is expected.
	const FCase Cases[] = {
		{384.0f, TEXT("\u00e9lise"), TEXT("\u00c9LISE"), 23.0f},
		{150.0f, TEXT("Ana"), TEXT("ANA"), 9.0f},
		{100.0f, TEXT("Ana"), TEXT("ANA"), 8.0f},
		{384.0f, TEXT("The longest agent name in all of the agency"),
			TEXT("THE LONGEST AGENT NAME IN ALL OF THE AGENCY"), 23.0f},
	};
	for (const FCase& C : Cases)
	{
		// Two cases in a row show "ANA", so the previous card has to go before its text can be
		// mistaken for the new one.
		Viewport->RemoveAllOverlayWidgets();
		const FString Name = C.Name;
		Show(SNew(SBox)
				.HAlign(HAlign_Left)
				.VAlign(VAlign_Top)
				[SNew(SBox).WidthOverride(C.W).HeightOverride(0.625f * C.W)
					[FHVHudInspector::CardText(*Hud, [Name] { return Name; }, C.W)]]);
		const FSlateDrawElement* Text = TextElement(C.Shown);
		ASSERT_NE(Text, nullptr) << C.W;
		// The long name expects 23 as well: fitting changes the element's Scale, not its font
		// size.
		EXPECT_EQ(Text->Font.Size, C.Size);
		EXPECT_EQ(Text->Font.LetterSpacing, 120);
		EXPECT_EQ(Text->Color, HVHud::ColorAccent);
		// One line, inside the band over the lower part of the picture.
		EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(C.Shown).Num(), 2); // shadow and text
		// On a 384 card, 240 high, Side is 64.5, so the text must lie within 64.5 to 319.5 across
		// and 183 to 213 down, give or take half a pixel.
		const float Side = 0.16796875f * C.W;
		EXPECT_GE(Text->Rect.Left, Side - 0.5f);
		EXPECT_LE(Text->Rect.Right, C.W - Side + 0.5f);
		EXPECT_GE(Text->Rect.Top, 0.7625f * 0.625f * C.W - 0.5f);
		EXPECT_LE(Text->Rect.Bottom, (1.0f - 0.1125f) * 0.625f * C.W + 0.5f);
	}
	// The long name was scaled down to fit.
	EXPECT_LT(TextElement(TEXT("THE LONGEST AGENT NAME IN ALL OF THE AGENCY"))->Scale, 1.0f);
}

TEST_F(HudFrame, CardIconsShowOnlyWithAnIconAndTheirTextOnlyOnLargeCards)
{
	UTexture2D* Gold = GameTexture(TEXT("T_Badge_gold"));
	// Declared outside the loop because the icon getter hands out a pointer to it.
	const FSlateImageBrush Badge(Gold, FVector2D(64, 64));
	const FSlateBrush* Icon = nullptr;
	// One width on each side of the 300 from which the text is shown.
	for (const float W : {384.0f, 150.0f})
	{
		Viewport->RemoveAllOverlayWidgets();
		const TSharedRef<SWidget> Box = FHVHudInspector::CardIcon(
			*Hud, [&] { return Icon; }, [] { return FString(TEXT("Ghost")); }, W);
		// The first pass leaves Icon pointing at the badge, so it is cleared before Show runs a
		// frame.
		Icon = nullptr;
		Show(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).WidthOverride(W).HeightOverride(0.625f * W)[Box]]);
		EXPECT_FALSE(Box->WasPaintedLastFrame());
		EXPECT_FALSE(IsDrawn(TEXT("GHOST")));
		Icon = &Badge;
		Driver.Frame();
		EXPECT_TRUE(Box->WasPaintedLastFrame());
		EXPECT_EQ(IsDrawn(TEXT("GHOST")), W >= 300.0f);
		// The icon sits in the upper right corner, 0.1328125 W square.
		const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
		const FSlateDrawElement* Image = nullptr;
		for (const FSlateDrawElement& E : Elements)
		{
			Image = E.Kind == ESlateDrawElement::Image ? &E : Image;
		}
		ASSERT_NE(Image, nullptr);
		// For a 384 card: 51 square, top at 30, and between 282 and 372 across.
		EXPECT_NEAR(Image->Rect.GetSize().X, 0.1328125f * W, 0.01f);
		EXPECT_NEAR(Image->Rect.Top, 0.078125f * W, 0.01f);
		EXPECT_GE(Image->Rect.Left, 0.734375f * W);
		EXPECT_LE(Image->Rect.Right, W - 0.03125f * W);
		if (W >= 300.0f)
		{
			EXPECT_EQ(TextElement(TEXT("GHOST"))->Font.Size, 12.0f);
			EXPECT_EQ(TextElement(TEXT("GHOST"))->Font.LetterSpacing, 60);
		}
	}
}

TEST_F(HudFrame, TickKeepsTheSelectedStoreCardInView)
{
	const TSharedRef<SScrollBox> Scroll = SNew(SScrollBox);
	// The HUD's scroll box and card pointers are set to plain test widgets, so the offsets follow
	// from known sizes. Slots are added in index order, which puts card i at 100 * i.
	FHVHudInspector::StoreScroll(*Hud) = Scroll.ToSharedPtr();
	for (int32 i = 0; i < SHVHud::MaxCards; ++i)
	{
		const TSharedRef<SWidget> Card = Block(200, 100);
		Scroll->AddSlot()[Card];
		FHVHudInspector::CardWidget(*Hud, i) = Card.ToSharedPtr();
	}
	// The HUD has to be on the viewport as well, since its tick does the scrolling. The box is
	// held to 300 high, so most of the cards lie outside the view.
	Show(SNew(SOverlay) + SOverlay::Slot()[Hud.ToSharedRef()]
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[SNew(SBox).HeightOverride(300.f)[Scroll]]);
	Hud->Store.bOpen = true;
	Hud->Store.SelectedCard = 20;
	// Gives the scrolling time to settle before the offset is read.
	Driver.Frame(40);
	EXPECT_EQ(FHVHudInspector::LastScrolledCard(*Hud), 20);
	// Card 20 spans 2000..2100; in view with 8 px below it.
	EXPECT_NEAR(Scroll->GetScrollOffset(), 2100 + 8 - 300, 0.5);
	// A selection with no card widget is remembered but scrolls nothing.
	Hud->Store.SelectedCard = 40;
	Driver.Frame(10);
	EXPECT_EQ(FHVHudInspector::LastScrolledCard(*Hud), 40);
	// Still 1808, the offset that card 20 needed.
	EXPECT_NEAR(Scroll->GetScrollOffset(), 2100 + 8 - 300, 0.5);
	// Closing the store goes back to the top and forgets the card.
	Hud->Store.bOpen = false;
	Driver.Frame(10);
	// -1 stands for no card, as 0 is a valid index.
	EXPECT_EQ(FHVHudInspector::LastScrolledCard(*Hud), -1);
	EXPECT_EQ(Scroll->GetScrollOffset(), 0.0f);
}
}

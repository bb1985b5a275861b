// Desired sizes and arrangement of the containers on small trees.
#include "SlateTestFixture.h"

namespace
{
// Checks the sizes that containers ask for and the rectangles they give their children. Tests put
// blocks of known size into a container, show it, and compare RectOf() with numbers worked out by
// hand. The tree is measured and arranged when a frame runs, so a change made after Show() needs
// Driver.Frame() before rectangles are read. ScrollTest reuses the corner placement for a list
// longer than its view.
class LayoutTest : public FSlateTest
{
protected:
	// Shows a widget at the top-left corner at its desired size.
	void ShowAtCorner(const TSharedRef<SWidget>& Widget)
	{
		// Left and top alignment keep the widget at its desired size; a slot with default
		// alignment would stretch it over the whole viewport.
		Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[Widget]);
	}
};

TEST_F(LayoutTest, BoxSizeLimitsOverridesAndPadding)
{
	struct FCase
	{
		const char* Name;
		// Builds the box around the content it is given, so that each case gets a fresh tree.
		TFunction<TSharedRef<SBox>(const TSharedRef<SWidget>&)> Make;
		FVector2D Desired;
	};
	// The content is 100 x 40. Padding makes it 10 + 100 + 20 = 130 wide and 5 + 40 + 15 = 60
	// high. An override replaces the width even when a minimum asks for more. Collapsed content
	// counts as zero, which leaves 3 + 3 on each axis.
	const FCase Cases[] = {
		{"content size", [](auto C) { return SNew(SBox)[C]; }, {100, 40}},
		{"padding adds", [](auto C) { return SNew(SBox).Padding(FMargin(10, 5, 20, 15))[C]; }, {130, 60}},
		{"width override", [](auto C) { return SNew(SBox).WidthOverride(50.f)[C]; }, {50, 40}},
		{"minimum width", [](auto C) { return SNew(SBox).MinDesiredWidth(150.f)[C]; }, {150, 40}},
		{"maximum width and height",
			[](auto C) { return SNew(SBox).MaxDesiredWidth(60.f).MaxDesiredHeight(30.f)[C]; }, {60, 30}},
		{"override beats minimum",
			[](auto C) { return SNew(SBox).MinDesiredWidth(150.f).WidthOverride(70.f)[C]; }, {70, 40}},
		{"collapsed content leaves the padding",
			[](auto C)
			{
				C->SetVisibility(EVisibility::Collapsed);
				return SNew(SBox).Padding(FMargin(3))[C];
			},
			{6, 6}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Viewport->RemoveAllOverlayWidgets();
		const TSharedRef<SBox> Box = Case.Make(Block(100, 40));
		ShowAtCorner(Box);
		EXPECT_NEAR(Box->GetDesiredSize().X, Case.Desired.X, 0.01);
		EXPECT_NEAR(Box->GetDesiredSize().Y, Case.Desired.Y, 0.01);
		// The arranged rectangle is checked too, as a box could report the right size and still be
		// laid out differently.
		ExpectRect(RectOf(Box), 0, 0, float(Case.Desired.X), float(Case.Desired.Y));
	}
}

TEST_F(LayoutTest, BoxAlignsItsContentInsideThePadding)
{
	struct FCase
	{
		EHorizontalAlignment H;
		EVerticalAlignment V;
		FSlateRect Expected;
	};
	// Padding of 10 leaves 180 x 80 for a child of 50 x 20. Centred, it starts at 10 + (180 - 50)
	// / 2 = 75 and 10 + (80 - 20) / 2 = 40; at the right and bottom it starts at 190 - 50 = 140
	// and 90 - 20 = 70.
	const FCase Cases[] = {
		{HAlign_Fill, VAlign_Fill, {10, 10, 190, 90}},
		{HAlign_Left, VAlign_Top, {10, 10, 60, 30}},
		{HAlign_Center, VAlign_Center, {75, 40, 125, 60}},
		{HAlign_Right, VAlign_Bottom, {140, 70, 190, 90}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int(Case.H));
		Viewport->RemoveAllOverlayWidgets();
		const TSharedRef<SBox> Child = Block(50, 20);
		ShowAtCorner(SNew(SBox).WidthOverride(200.f).HeightOverride(100.f).Padding(FMargin(10)).HAlign(Case.H).VAlign(
			Case.V)[Child]);
		ExpectRect(RectOf(Child), Case.Expected.Left, Case.Expected.Top, Case.Expected.Right, Case.Expected.Bottom);
	}
}

TEST_F(LayoutTest, HorizontalBoxGivesAutoSlotsTheirSizeAndSharesTheRestByFill)
{
	const TSharedRef<SBox> Auto = Block(100, 20);
	// Wider than the whole row, so counting it by mistake would upset all the numbers below.
	const TSharedRef<SBox> Gone = Block(500, 20);
	Gone->SetVisibility(EVisibility::Collapsed);
	const TSharedRef<SBox> One = Block(10, 10);
	const TSharedRef<SBox> Three = Block(10, 10);
	Three->SetVisibility(EVisibility::Hidden);
	const TSharedRef<SHorizontalBox> Row = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth().Padding(5, 0, 5, 0)[Auto]
		+ SHorizontalBox::Slot().AutoWidth()[Gone]
		+ SHorizontalBox::Slot().FillWidth(1.f).VAlign(VAlign_Center)[One]
		+ SHorizontalBox::Slot().FillWidth(3.f)[Three];
	ShowAtCorner(SNew(SBox).WidthOverride(400.f).HeightOverride(50.f)[Row]);

	// Auto 100 plus 10 of padding; the collapsed slot takes nothing; 290 left, 1:3.
	ExpectRect(RectOf(Auto), 5, 0, 105, 50);
	// One share is 290 / 4 = 72.5, so this slot runs from 110 to 182.5. Centring the 10 high block
	// in 50 gives a top of 20.
	ExpectRect(RectOf(One), 110, 20, 182.5f, 30);
	// A hidden child keeps its space but is not drawn.
	ExpectRect(RectOf(Three), 182.5f, 0, 400, 50);
	EXPECT_FALSE(Three->WasPaintedLastFrame());
	EXPECT_FALSE(Gone->WasPaintedLastFrame());
	// The desired width uses the content of the fill slots, not their shares: 110 + 10 + 10. The
	// hidden child counts, the collapsed one does not.
	EXPECT_NEAR(Row->GetDesiredSize().X, 130, 0.01);
	EXPECT_NEAR(Row->GetDesiredSize().Y, 20, 0.01);
}

TEST_F(LayoutTest, VerticalBoxStacksAndAlignsAcross)
{
	const TSharedRef<SBox> Top = Block(100, 20);
	const TSharedRef<SBox> Rest = Block(30, 30);
	ShowAtCorner(SNew(SBox).WidthOverride(400.f).HeightOverride(200.f)[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 6, 0, 4)[Top]
		+ SVerticalBox::Slot().FillHeight(1.f).HAlign(HAlign_Right)[Rest]]);
	// Centred across: (400 - 100) / 2 = 150. Down the box, 6 + 20 + 4 uses 30, and the fill slot
	// gets the remaining 170.
	ExpectRect(RectOf(Top), 150, 6, 250, 26);
	ExpectRect(RectOf(Rest), 370, 30, 400, 200);
}

TEST_F(LayoutTest, GridSizesColumnsAndRowsToContentAndSpreadsSpans)
{
	const TSharedRef<SBox> A = Block(50, 10);
	const TSharedRef<SBox> B = Block(30, 10);
	const TSharedRef<SBox> Wide = Block(120, 20);
	const TSharedRef<SBox> Tall = Block(10, 40);
	// Slots are addressed by column, then row. Tall with its padding of 5 needs 20 x 50, which
	// sets column 2 and row 1.
	const TSharedRef<SGridPanel> Grid = SNew(SGridPanel)
		+ SGridPanel::Slot(0, 0).HAlign(HAlign_Left)[A]
		+ SGridPanel::Slot(1, 0).HAlign(HAlign_Left)[B]
		+ SGridPanel::Slot(2, 1).Padding(5)[Tall];
	Grid->AddSlot(0, 1).ColumnSpan(2)[Wide];
	ShowAtCorner(Grid);

	// Columns 50, 30, 20 from single cells; the span needs 120 over 80, so
	// each of its columns grows by 20. Rows 10 and 50.
	EXPECT_NEAR(Grid->GetDesiredSize().X, 140, 0.01);
	EXPECT_NEAR(Grid->GetDesiredSize().Y, 60, 0.01);
	// After the span has widened the columns to 70, 70 and 20, A keeps its 50 because it is
	// left-aligned, and B starts at 70. Wide has no alignment, so it fills its cells down to 60.
	ExpectRect(RectOf(A), 0, 0, 50, 10);
	ExpectRect(RectOf(B), 70, 0, 100, 10);
	ExpectRect(RectOf(Wide), 0, 10, 120, 60);
	ExpectRect(RectOf(Tall), 125, 15, 135, 55);

	Grid->ClearChildren();
	const TSharedRef<SBox> Only = Block(10, 10);
	// Column 0 stays empty and takes no width, so the block in column 1 still starts at 0.
	Grid->AddSlot(1, 0)[Only];
	Driver.Frame();
	EXPECT_FALSE(A->WasPaintedLastFrame());
	EXPECT_NEAR(Grid->GetDesiredSize().X, 10, 0.01);
	ExpectRect(RectOf(Only), 0, 0, 10, 10);
}

TEST_F(LayoutTest, OverlayStacksLaterSlotsOnTop)
{
	const TSharedRef<SBorder> Under = SNew(SBorder);
	const TSharedRef<SBorder> Over = SNew(SBorder)[Block(100, 50)];
	Show(SNew(SOverlay) + SOverlay::Slot()[Under] + SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom)[Over]);

	ExpectRect(RectOf(Under), 0, 0, 800, 600);
	ExpectRect(RectOf(Over), 700, 550, 800, 600);
	// Both borders cover this point, and the later slot wins. The next point lies outside Over and
	// falls to the one beneath.
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(750, 575)), Over.ToSharedPtr());
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(10, 10)), Under.ToSharedPtr());
	// Drawn in slot order: the later one over the earlier.
	const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
	// Asserted, because the next line reads the second element.
	ASSERT_EQ(Elements.Num(), 2);
	EXPECT_EQ(Elements[1].Rect, RectOf(Over));
}

TEST_F(LayoutTest, ScaleBoxShrinksToFitButNeverGrowsDownOnly)
{
	struct FCase
	{
		float ContentWidth;
		float ContentHeight;
		FSlateRect Expected;
	};
	// The scale is the smaller of the two ratios, capped at 1. For 400 x 50 it is min(0.5, 1) =
	// 0.5, giving 200 x 25 with 12.5 above and below. For 100 x 20 it would be min(2, 2.5) = 2, so
	// the cap applies.
	const FCase Cases[] = {
		{400, 50, {0, 12.5f, 200, 37.5f}}, // halved to fit the width, centred
		{100, 20, {50, 15, 150, 35}},      // fits: kept at scale 1, centred
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.ContentWidth);
		Viewport->RemoveAllOverlayWidgets();
		const TSharedRef<SBox> Content = Block(Case.ContentWidth, Case.ContentHeight);
		ShowAtCorner(SNew(SBox).WidthOverride(200.f).HeightOverride(50.f)[
			SNew(SScaleBox).Stretch(EStretch::ScaleToFit).StretchDirection(EStretchDirection::DownOnly)[Content]]);
		ExpectRect(RectOf(Content), Case.Expected.Left, Case.Expected.Top, Case.Expected.Right, Case.Expected.Bottom);
	}
}

TEST_F(LayoutTest, RenderTransformMovesPaintAndHitTestButNotLayout)
{
	const TSharedRef<SBorder> Shrunk = SNew(SBorder)
		.RenderTransform(FSlateRenderTransform(0.5f))
		.RenderTransformPivot(FVector2D(0.5, 0.5))[Block(100, 100)];
	const TSharedRef<SBox> Next = Block(10, 10);
	ShowAtCorner(SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[Shrunk]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Top)[Next]);

	// Halved about its centre (50, 50), the border is drawn at 25..75, but its neighbour still
	// starts at 100 as if it had full size.
	ExpectRect(RectOf(Shrunk), 25, 25, 75, 75);
	ExpectRect(RectOf(Next), 100, 0, 110, 10);
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(30, 30)), Shrunk.ToSharedPtr());
	// Inside the space that layout gave the border but outside what is drawn, so it must not be
	// hit.
	EXPECT_NE(FSlateApplication::Get().HitTest(FVector2D(10, 10)), Shrunk.ToSharedPtr());
	// What is inside scales with it.
	EXPECT_NEAR(Shrunk->GetChildAt(0)->GetCachedGeometry().Scale, 0.5f, 1e-6f);
}

// Ten rows of 50 make 500 of content in a view 100 high, so the offset can go from 0 to 400.
class ScrollTest : public LayoutTest
{
protected:
	void SetUp() override
	{
		LayoutTest::SetUp();
		Scroll = SNew(SScrollBox);
		for (int32 i = 0; i < 10; ++i)
		{
			// Each block sits in a border because a block alone draws nothing; the border makes a
			// row visible to the draw list and to hit tests.
			Rows.Add(SNew(SBorder)[Block(200, 50)]);
			Scroll->AddSlot()[Rows.Last().ToSharedRef()];
		}
		ShowAtCorner(SNew(SBox).WidthOverride(200.f).HeightOverride(100.f)[Scroll.ToSharedRef()]);
	}
	// Position on screen. The view starts at the top of the viewport, so this is the row's place
	// in the content minus the offset.
	float TopOf(int32 Row) const { return RectOf(Rows[Row]).Top; }

	TSharedPtr<SScrollBox> Scroll;
	TArray<TSharedPtr<SBorder>> Rows;
};

TEST_F(ScrollTest, WheelScrollsWithinTheContent)
{
	Driver.ScrollWheel(FVector2D(100, 50), -1.0f);
	// The offset changes at once, but the rows move only when the next frame arranges them.
	Driver.Frame();
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), SScrollBox::WheelScrollAmount);
	EXPECT_NEAR(TopOf(0), -SScrollBox::WheelScrollAmount, 0.01);

	// Five steps back after one forward would pass the start, so the offset stops at 0.
	Driver.ScrollWheel(FVector2D(100, 50), 5.0f);
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 0.0f);
	Scroll->SetScrollOffset(1000.0f);
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 400.0f);
	Driver.Frame();
	// Row 9 starts at 450 in the content, and 450 - 400 = 50 puts its end at the bottom of the
	// view.
	EXPECT_NEAR(TopOf(9), 50, 0.01);
	// A wheel at the end that cannot scroll further goes on to the game.
	Driver.ScrollWheel(FVector2D(100, 50), -1.0f);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("wheel")}));
}

TEST_F(ScrollTest, ContentIsClippedToTheView)
{
	// Rows 0 and 1 show; the rest neither draw nor take the pointer.
	int32 RowBoxes = 0;
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		// The width of 200 tells the rows from the narrower scroll bar.
		RowBoxes += (E.Kind == ESlateDrawElement::Box && E.Rect.Right - E.Rect.Left == 200.0f) ? 1 : 0;
	}
	EXPECT_EQ(RowBoxes, 2);
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(100, 75)), Rows[1]);
	// Without clipping, row 3 would lie here, at 150..200.
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(100, 175)), Viewport);
	// The bar is drawn over the right edge, 8 wide by default.
	const FSlateDrawElement& Thumb = FSlateApplication::Get().GetDrawList().GetElements().Last();
	// The view shows 100 of 500, so the thumb is a fifth of the track: 20 high, and at the top
	// while the offset is 0.
	ExpectRect(Thumb.Rect, 192, 0, 200, 20);
}

TEST_F(ScrollTest, ScrollsADescendantIntoViewAndBackToStart)
{
	struct FCase
	{
		EDescendantScrollDestination Destination;
		float ExpectedOffset;
	};
	// Row 5 spans 250..300 of the content; the view is 100 high; padding 8.
	const FCase Cases[] = {
		{EDescendantScrollDestination::IntoView, 208},
		{EDescendantScrollDestination::TopOrLeft, 242},
		{EDescendantScrollDestination::Center, 225},
		{EDescendantScrollDestination::BottomOrRight, 208},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int(Case.Destination));
		// IntoView depends on the current offset, so each case must begin at the start, with the
		// rows arranged there.
		Scroll->ScrollToStart();
		Driver.Frame();
		// The target is the block inside the row, so a descendant deeper than a direct child must
		// be found too.
		Scroll->ScrollDescendantIntoView(Rows[5]->GetChildAt(0)->AsShared(), false, Case.Destination, 8.0f);
		Driver.Frame();
		EXPECT_NEAR(Scroll->GetScrollOffset(), Case.ExpectedOffset, 0.01);
		EXPECT_NEAR(TopOf(5), 250 - Case.ExpectedOffset, 0.01);
	}

	// Animated, it glides: part of the way after one frame, there in a second.
	Scroll->ScrollToStart();
	Driver.Frame();
	// With padding the target would be 500 + 8 - 100 = 408, which is past the end, so it stops at
	// 400.
	Scroll->ScrollDescendantIntoView(Rows[9], true, EDescendantScrollDestination::IntoView, 8.0f);
	Driver.Frame();
	EXPECT_GT(Scroll->GetScrollOffset(), 0.0f);
	EXPECT_LT(Scroll->GetScrollOffset(), 400.0f);
	Driver.Frame(60);
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 400.0f);

	// A widget outside the scroll box is ignored.
	Scroll->ScrollToStart();
	Scroll->ScrollDescendantIntoView(Viewport, false, EDescendantScrollDestination::TopOrLeft, 0.0f);
	Driver.Frame();
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 0.0f);
}
}

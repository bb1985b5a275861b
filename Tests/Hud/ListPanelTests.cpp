// The plain list and the stepper list: rows and their limit, selection,
// Spy icons, presses, and a rendered frame.
#include "HudTestFixture.h"

#include "UI/HVHud/HVHudStyle.h"

namespace
{
class HudLists : public FHudTest
{
protected:
	void SetUp() override
	{
		FHudTest::SetUp();
		Hud->SetSpyIcon(GameTexture(TEXT("T_SpyIcon")));
		ShowHud();
	}
	static void Fill(FHVListPanel& Panel, int32 Rows)
	{
		Panel.bOpen = true;
		Panel.Title = TEXT("BASES");
		Panel.Subtitle = TEXT("Pick a base to edit");
		Panel.Footer = TEXT("Bases with the Spy icon are cleared");
		Panel.Rows.Reset();
		for (int32 r = 0; r < Rows; ++r)
		{
			Panel.Rows.Add(FString::Printf(TEXT("Row %d"), r));
		}
	}
	// A plain row's button: the caption sits in a row box inside it.
	FSlateRect RowButtonRect(const FString& Row) const
	{
		const TSharedPtr<SWidget> Caption = Find(Row);
		return Caption ? RectOf(Caption->GetParentWidget()->GetParentWidget()) : FSlateRect();
	}
	static int32 ImagesIn(const FSlateRect& Area)
	{
		int32 N = 0;
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			N += E.Kind == ESlateDrawElement::Image && Area.ContainsPoint(E.Rect.GetCenter()) ? 1 : 0;
		}
		return N;
	}
};

TEST_F(HudLists, AListShowsAtMostTwelveRows)
{
	for (FHVListPanel* Panel : {&Hud->List, &Hud->StepperList})
	{
		Fill(*Panel, 15);
		Driver.Frame();
		for (int32 r = 0; r < 15; ++r)
		{
			EXPECT_EQ(IsDrawn(FString::Printf(TEXT("Row %d"), r)), r < 12) << r;
		}
		EXPECT_EQ(IsDrawn(TEXT("Back")), Panel == &Hud->StepperList);
		// Rows stack down the panel in order.
		EXPECT_LT(RectOfText(TEXT("Row 10")).Bottom, RectOfText(TEXT("Row 11")).Top);
		EXPECT_LT(RectOfText(TEXT("Row 11")).Bottom, RectOfText(TEXT("Bases with the Spy icon are cleared")).Top);

		// No rows: title, subtitle and footer around an empty middle.
		Fill(*Panel, 0);
		Driver.Frame();
		EXPECT_TRUE(IsDrawn(TEXT("BASES")));
		EXPECT_TRUE(IsDrawn(TEXT("Pick a base to edit")));
		EXPECT_TRUE(IsDrawn(TEXT("Bases with the Spy icon are cleared")));
		EXPECT_FALSE(IsDrawn(TEXT("Row 0")));

		// An empty subtitle or footer takes no space.
		Fill(*Panel, 2);
		Driver.Frame();
		const float Gap = RectOfText(TEXT("Row 0")).Top - RectOfText(TEXT("BASES")).Bottom;
		const float Height = RectOf(Find(TEXT("BASES"))->GetParentWidget()).GetSize().Y;
		Panel->Subtitle.Empty();
		Panel->Footer.Empty();
		Driver.Frame();
		EXPECT_LT(RectOfText(TEXT("Row 0")).Top - RectOfText(TEXT("BASES")).Bottom, Gap - 20.0f);
		EXPECT_LT(RectOf(Find(TEXT("BASES"))->GetParentWidget()).GetSize().Y, Height - 40.0f);

		Panel->bOpen = false;
		Driver.Frame();
		EXPECT_FALSE(IsDrawn(TEXT("BASES")));
	}
}

TEST_F(HudLists, TheSelectedRowIsHighlighted)
{
	Fill(Hud->List, 3);
	for (const int32 Selected : {0, 2, -1, 3, 12})
	{
		Hud->List.Selected = Selected;
		Driver.Frame();
		for (int32 r = 0; r < 3; ++r)
		{
			EXPECT_EQ(FillUnder(FString::Printf(TEXT("Row %d"), r)),
				r == Selected ? HVHud::ColorButtonActive : HVHud::ColorButton)
				<< Selected << " " << r;
		}
	}
	// With the mouse as with the pad.
	Hud->bUsingPad = true;
	Hud->List.Selected = 1;
	Driver.Frame();
	EXPECT_EQ(FillUnder(TEXT("Row 1")), HVHud::ColorButtonActive);

	Hud->List.bOpen = false;
	Fill(Hud->StepperList, 2);
	Hud->StepperList.Selected = 1;
	Driver.Frame();
	EXPECT_EQ(FillUnder(TEXT("Row 1")), FLinearColor(0.12f, 0.4f, 0.22f, 0.9f));
	EXPECT_EQ(FillUnder(TEXT("Row 0")), FLinearColor(0.06f, 0.07f, 0.1f, 0.8f));
}

TEST_F(HudLists, RowFlagsShowTheSpyIcon)
{
	Fill(Hud->List, 4);
	Hud->List.RowFlags = {0, 1, 7}; // row 3 has no flag
	Driver.Frame();
	for (int32 r = 0; r < 4; ++r)
	{
		const FString Row = FString::Printf(TEXT("Row %d"), r);
		const FSlateRect Button = RowButtonRect(Row);
		EXPECT_EQ(ImagesIn(Button), r == 1 || r == 2 ? 1 : 0) << r;
		// Without an icon the label is centred in the button by itself.
		if (r == 0 || r == 3)
		{
			EXPECT_NEAR(RectOfText(Row).GetCenter().X, Button.GetCenter().X, 0.5) << r;
		}
	}
	// The icon is 30 px with 10 px before the label.
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		if (E.Kind == ESlateDrawElement::Image && RowButtonRect(TEXT("Row 1")).ContainsPoint(E.Rect.GetCenter()))
		{
			EXPECT_EQ(E.Rect.GetSize(), FVector2D(30, 30));
			EXPECT_NEAR(RectOfText(TEXT("Row 1")).Left - E.Rect.Right, 10.0f, 0.01f);
		}
	}
	// Never given a texture: no icon anywhere.
	Hud->SetSpyIcon(nullptr);
	Driver.Frame();
	EXPECT_EQ(ImagesIn(FSlateRect(0, 0, 1920, 1080)), 0);
}

TEST_F(HudLists, RowsArrowsAndBackReport)
{
	Fill(Hud->List, 14);
	Driver.Frame();
	for (const int32 Row : {0, 5, 11})
	{
		ASSERT_TRUE(ClickOn(FString::Printf(TEXT("Row %d"), Row)));
	}
	EXPECT_EQ(Presses, TArray<FHudPress>({{7, 0}, {7, 5}, {7, 11}}));
	// Only the row buttons take clicks; the rest of the screen reaches the game.
	Presses.Reset();
	Driver.ClickAt(FVector2D(20, 20));
	EXPECT_TRUE(Presses.IsEmpty());
	EXPECT_TRUE(Recorder->Events.Contains(TEXT("down LeftMouseButton")));
	Hud->List.bOpen = false;

	// The stepper list: one row at a time so "<" and ">" are that row's.
	Fill(Hud->StepperList, 1);
	Hud->StepperList.Values = {TEXT("Medium")};
	Driver.Frame();
	EXPECT_TRUE(IsDrawn(TEXT("Medium")));
	Presses.Reset();
	ASSERT_TRUE(ClickOn(TEXT("<")));
	ASSERT_TRUE(ClickOn(TEXT(">")));
	ASSERT_TRUE(ClickOn(TEXT("Back")));
	ASSERT_TRUE(ClickOn(TEXT("Row 0"))); // the row itself is no button
	EXPECT_EQ(Presses, TArray<FHudPress>({{8, 0}, {8, 1}, {9, 0}}));

	// Row 4 of five: its arrows report (8, 8) and (8, 9); a row without a
	// value keeps a 150 px value box between its arrows.
	Fill(Hud->StepperList, 5);
	Driver.Frame();
	Presses.Reset();
	const TArray<const FSlateDrawElement*> Left = FSlateApplication::Get().GetDrawList().FindText(TEXT("<"));
	const TArray<const FSlateDrawElement*> Right = FSlateApplication::Get().GetDrawList().FindText(TEXT(">"));
	ASSERT_EQ(Left.Num(), 5);
	ASSERT_EQ(Right.Num(), 5);
	EXPECT_GE(Right[4]->Rect.Left - Left[4]->Rect.Right, 150.0f + 24.0f);
	Driver.ClickAt(Left[4]->Rect.GetCenter());
	Driver.ClickAt(Right[4]->Rect.GetCenter());
	EXPECT_EQ(Presses, TArray<FHudPress>({{8, 8}, {8, 9}}));
}

TEST_F(HudLists, RendersAListPanel)
{
	Fill(Hud->List, 5);
	Hud->List.RowFlags = {0, 1};
	Hud->List.Selected = 2;
	Driver.Frame();
	const FSlateImage Image = RenderFrame(TEXT("list-panel.png"));
	ASSERT_EQ(Image.Height, 1080);

	// The panel's background: (0.01, 0.012, 0.02) at 0.92 over the grey.
	const FSlateRect Title = RectOfText(TEXT("BASES"));
	const FColor Panel = Image.GetPixel(int32(Title.Left) - 20, int32(Title.GetCenter().Y));
	EXPECT_TRUE(ColorNear(Panel, Over({FLinearColor(0.2f, 0.2f, 0.2f, 1.0f), HVHud::PanelAlpha(0.92f)}), 2));
	// The title in the accent colour.
	int32 Accent = 0;
	for (int32 X = int32(Title.Left); X < int32(Title.Right); ++X)
	{
		const FColor P = Image.GetPixel(X, int32(Title.GetCenter().Y));
		Accent += P.B > 220 && P.G > 200 && P.R < 170 ? 1 : 0;
	}
	EXPECT_GT(Accent, 10);
	// Row 2 green, row 3 blue, beside their labels.
	auto Beside = [&](const TCHAR* Row)
	{
		const FSlateRect R = RowButtonRect(Row);
		return Image.GetPixel(int32(R.Left) + 8, int32(R.GetCenter().Y));
	};
	const FColor Selected = Beside(TEXT("Row 2"));
	EXPECT_GT(Selected.G, Selected.R + 40);
	EXPECT_GT(Selected.G, Selected.B + 40);
	const FColor Normal = Beside(TEXT("Row 3"));
	EXPECT_GT(Normal.B, Normal.G);
	EXPECT_GT(Normal.G, Normal.R + 40);
	// The Spy icon's own pixels on row 1.
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		if (E.Kind == ESlateDrawElement::Image)
		{
			const FColor Icon = Image.GetPixel(int32(E.Rect.GetCenter().X), int32(E.Rect.GetCenter().Y));
			EXPECT_NE(Icon, Beside(TEXT("Row 1")));
		}
	}
	// Outside the panel, the clear colour.
	EXPECT_EQ(Image.GetPixel(30, 30), ToPixel(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)));
}
}

namespace
{
TEST_F(HudLists, RendersAStepperList)
{
	Fill(Hud->StepperList, 3);
	Hud->StepperList.Title = TEXT("SETTINGS");
	Hud->StepperList.Rows = {TEXT("Music volume"), TEXT("Effects volume"), TEXT("Quality")};
	Hud->StepperList.Values = {TEXT("6"), TEXT("10")};
	Hud->StepperList.Selected = 1;
	Driver.Frame();
	const FSlateImage Image = RenderFrame(TEXT("stepper-list.png"));

	// The current row's green band and another row's dark band, beside
	// their labels; the arrows are buttons of their own.
	auto Beside = [&](const TCHAR* Row)
	{
		const FSlateRect R = RectOfText(Row);
		return Image.GetPixel(int32(R.Left) - 8, int32(R.GetCenter().Y));
	};
	const FColor Current = Beside(TEXT("Effects volume"));
	EXPECT_GT(Current.G, Current.R + 40);
	const FColor Other = Beside(TEXT("Quality"));
	EXPECT_LT(FMath::Max(Other.R, FMath::Max(Other.G, Other.B)), 100);
	EXPECT_GT(Other.B, Other.R);
	const TArray<const FSlateDrawElement*> Arrows = FSlateApplication::Get().GetDrawList().FindText(TEXT("<"));
	ASSERT_EQ(Arrows.Num(), 3);
	const FColor Arrow = Image.GetPixel(int32(Arrows[2]->Rect.Left) - 4, int32(Arrows[2]->Rect.GetCenter().Y));
	EXPECT_GT(Arrow.B, Arrow.G);
	EXPECT_GT(Arrow.G, Arrow.R + 40);
	// Every row's value box lines up, with or without a value.
	const TArray<const FSlateDrawElement*> Right = FSlateApplication::Get().GetDrawList().FindText(TEXT(">"));
	ASSERT_EQ(Right.Num(), 3);
	EXPECT_EQ(Right[0]->Rect.Left, Right[2]->Rect.Left);
	EXPECT_TRUE(IsDrawn(TEXT("Back")));
}
}

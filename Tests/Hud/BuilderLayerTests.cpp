// The builder HUD layer on a record filled the way the editor fills it: tool
// groups, element and command panels, their presses and pad focus marks,
// and a rendered frame.
#include "HudTestFixture.h"

#include "UI/HVHud/HVHudStyle.h"

namespace
{
FHVHudText Shown(const TCHAR* Text)
{
	return FHVHudText{Text, 0, true, false};
}

class HudBuilder : public FHudTest
{
protected:
	void SetUp() override
	{
		FHudTest::SetUp();
		Hud->SetSpyIcon(GameTexture(TEXT("T_SpyIcon")));
		FHVBuilderView& B = Hud->Builder;
		B.BaseInfo = TEXT("My Base\nCleared by you");
		B.Status = TEXT("Up for raids. Its code: K7Q2");
		B.bStatusGood = true;
		B.bSpyIcon = true;
		B.Hint = TEXT("Click a tile to place a wall");
		B.SelectedTool = 1;
		const TCHAR* Commands[] = {TEXT("Previous Element"), TEXT("Next Element"), TEXT("Intel Emote"),
			TEXT("Base Music"), TEXT("Rename"), TEXT("Send the Bots"), TEXT("Patrol Stops"), TEXT("Turn"),
			TEXT("Copy Guard"), TEXT("Remove")};
		for (int32 i = 0; i < 10; ++i)
		{
			B.Commands[i] = Shown(Commands[i]);
		}
		const TCHAR* Buttons[] = {TEXT("Undo"), TEXT("Save"), TEXT("Advanced"), TEXT("Test Run"),
			TEXT("Start Menu"), TEXT("Walls"), TEXT("Security"), TEXT("Objectives"), TEXT("Edit"), TEXT("This Base")};
		for (int32 i = 0; i < 10; ++i)
		{
			B.Buttons[i] = Shown(Buttons[i]);
		}
		B.GroupTools[0] = TEXT("Wall");
		B.ElementName = TEXT("Guard: patrol stops");
		for (int32 r = 0; r < 6; ++r)
		{
			B.Settings[r] = FHVSettingRow{FString::Printf(TEXT("Setting %d"), r), FString::Printf(TEXT("%d s"), r),
				r < 3, false};
		}
		Hud->Layer = EHVHudLayer::Builder;
		ShowHud();
	}
	// The captions drawn, in order from the top.
	TArray<FString> DrawnTopDown(const TArray<FString>& Captions) const
	{
		TArray<FString> Out;
		for (const FString& C : Captions)
		{
			if (IsDrawn(C))
			{
				Out.Add(C);
			}
		}
		Out.Sort([this](const FString& A, const FString& B) { return RectOfText(A).Top < RectOfText(B).Top; });
		return Out;
	}
	const TArray<FString> Entries = {TEXT("Select"), TEXT("Wall"), TEXT("Crate"), TEXT("Camera"), TEXT("Guard"),
		TEXT("Light"), TEXT("Intel"), TEXT("Entry"), TEXT("Erase"), TEXT("Previous Element"), TEXT("Next Element"),
		TEXT("Advanced"), TEXT("Intel Emote"), TEXT("Base Music"), TEXT("Rename"), TEXT("Send the Bots")};
};

TEST_F(HudBuilder, OnlyTheOpenGroupShowsItsButtons)
{
	// All closed: the five headers, each with "+" (the three shown setting
	// rows have one each too), and the tool name of the selected tool's group
	// on its header.
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("+")).Num(), 5 + 3);
	EXPECT_EQ(DrawnTopDown(Entries), TArray<FString>({TEXT("Wall")}));
	EXPECT_LT(FMath::Abs(RectOfText(TEXT("Wall")).GetCenter().Y - RectOfText(TEXT("Walls")).GetCenter().Y), 3.0);
	EXPECT_EQ(TextElement(TEXT("Wall"))->Color, HVHud::ColorGood);
	EXPECT_EQ(FillUnder(TEXT("Walls")), HVHud::ColorButtonDark);

	const TArray<TArray<FString>> Groups = {
		{TEXT("Wall"), TEXT("Crate")},
		{TEXT("Camera"), TEXT("Guard"), TEXT("Light")},
		{TEXT("Intel"), TEXT("Entry")},
		{TEXT("Select"), TEXT("Erase"), TEXT("Previous Element"), TEXT("Next Element"), TEXT("Advanced")},
		{TEXT("Intel Emote"), TEXT("Base Music"), TEXT("Rename"), TEXT("Send the Bots")},
	};
	Hud->Builder.GroupTools[0].Empty();
	const TCHAR* Headers[] = {TEXT("Walls"), TEXT("Security"), TEXT("Objectives"), TEXT("Edit"), TEXT("This Base")};
	for (int32 g = 0; g < 5; ++g)
	{
		Hud->Builder.ExpandedGroup = g;
		Driver.Frame();
		EXPECT_EQ(DrawnTopDown(Entries), Groups[g]) << g;
		// The open header: lighter fill, the minus sign, no tool name; its
		// buttons lie under it.
		EXPECT_EQ(FillUnder(Headers[g]), HVHud::ColorButton) << g;
		EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("\u2212")).Num(), 1);
		EXPECT_GT(RectOfText(Groups[g][0]).Top, RectOfText(Headers[g]).Bottom);
		EXPECT_GT(RectOfText(Groups[g][0]).Left, RectOfText(Headers[g]).Left + 15.0f);
		if (g + 1 < 5)
		{
			EXPECT_LT(RectOfText(Groups[g].Last()).Bottom, RectOfText(Headers[g + 1]).Top);
		}
	}
	// The "Wall" on the header goes while its group is open.
	Hud->Builder.GroupTools[0] = TEXT("Wall");
	Hud->Builder.ExpandedGroup = 0;
	Driver.Frame();
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("Wall")).Num(), 1);
	EXPECT_EQ(FillUnder(TEXT("Wall")), HVHud::ColorButtonActive); // the selected tool
	EXPECT_EQ(FillUnder(TEXT("Crate")), HVHud::ColorButton);
}

TEST_F(HudBuilder, EveryButtonReportsItsTypeAndIndex)
{
	struct FCase
	{
		int32 Group; // the group to open first, -1 none
		const TCHAR* Caption;
		FHudPress Press;
	};
	const FCase Cases[] = {
		{0, TEXT("Wall"), {2, 1}},
		{0, TEXT("Crate"), {2, 2}},
		{1, TEXT("Camera"), {2, 3}},
		{1, TEXT("Guard"), {2, 4}},
		{1, TEXT("Light"), {2, 5}},
		{2, TEXT("Intel"), {2, 6}},
		{2, TEXT("Entry"), {2, 7}},
		{3, TEXT("Select"), {2, 0}},
		{3, TEXT("Erase"), {2, 8}},
		{3, TEXT("Previous Element"), {15, 0}},
		{3, TEXT("Next Element"), {15, 1}},
		{3, TEXT("Advanced"), {13, 0}},
		{4, TEXT("Intel Emote"), {14, 0}},
		{4, TEXT("Base Music"), {14, 1}},
		{4, TEXT("Rename"), {14, 2}},
		{4, TEXT("Send the Bots"), {14, 3}},
		{-1, TEXT("Walls"), {17, 0}},
		{-1, TEXT("Security"), {17, 1}},
		{-1, TEXT("This Base"), {17, 4}},
		{-1, TEXT("Patrol Stops"), {3, 0}},
		{-1, TEXT("Turn"), {3, 1}},
		{-1, TEXT("Copy Guard"), {3, 2}},
		{-1, TEXT("Remove"), {3, 3}},
		{-1, TEXT("Undo"), {10, 0}},
		{-1, TEXT("Save"), {11, 0}},
		{-1, TEXT("Test Run"), {4, 0}},
		{-1, TEXT("Start Menu"), {5, 0}},
	};
	for (const FCase& C : Cases)
	{
		Hud->Builder.ExpandedGroup = C.Group;
		Driver.Frame();
		Presses.Reset();
		ASSERT_TRUE(ClickOn(C.Caption)) << FString(C.Caption).ToUtf8();
		EXPECT_EQ(Presses, TArray<FHudPress>({C.Press})) << FString(C.Caption).ToUtf8();
	}

	// The setting steppers: (12, 2r) and (12, 2r + 1). Only one row and no
	// header is shown, so "-" and "+" are that row's.
	for (int32 i = 5; i < 10; ++i)
	{
		Hud->Builder.Buttons[i].bShown = false;
	}
	for (const int32 Row : {0, 2, 5})
	{
		for (int32 r = 0; r < 6; ++r)
		{
			Hud->Builder.Settings[r].bShown = r == Row;
		}
		Driver.Frame();
		Presses.Reset();
		ASSERT_TRUE(ClickOn(TEXT("-")));
		ASSERT_TRUE(ClickOn(TEXT("+")));
		EXPECT_EQ(Presses, TArray<FHudPress>({{12, 2 * Row}, {12, 2 * Row + 1}})) << Row;
	}
}

TEST_F(HudBuilder, PadFocusMarks)
{
	Hud->Builder.ExpandedGroup = 1;
	Hud->Builder.PadFocus = 3;
	Driver.Frame();
	// The tools read PadFocus, and only while the pad is in use.
	EXPECT_FALSE(HasFocusRing(TEXT("Camera")));
	Hud->bUsingPad = true;
	Driver.Frame();
	EXPECT_TRUE(HasFocusRing(TEXT("Camera")));
	EXPECT_FALSE(HasFocusRing(TEXT("Guard")));
	Hud->Builder.PadFocus = 25;
	Driver.Frame();
	EXPECT_FALSE(HasFocusRing(TEXT("Camera")));
	// Every other slot carries its own flag, with the mouse as with the pad.
	Hud->bUsingPad = false;
	Hud->Builder.Buttons[0].bFocused = true;
	Hud->Builder.Buttons[6].bFocused = true;
	Hud->Builder.Commands[7].bFocused = true;
	Hud->Builder.Settings[2].bFocused = true;
	Driver.Frame();
	EXPECT_TRUE(HasFocusRing(TEXT("Undo")));
	EXPECT_FALSE(HasFocusRing(TEXT("Save")));
	EXPECT_TRUE(HasFocusRing(TEXT("Security")));
	EXPECT_FALSE(HasFocusRing(TEXT("Walls")));
	EXPECT_TRUE(HasFocusRing(TEXT("Turn")));
	EXPECT_TRUE(HasFocusRing(TEXT("Setting 2")));
	EXPECT_FALSE(HasFocusRing(TEXT("Setting 1")));
	// The ring frames the whole row, 3 px around it, and the row still
	// takes mouse presses.
	const TArray<FLinearColor> Under = ColoursUnder(TEXT("Setting 2"));
	ASSERT_GE(Under.Num(), 2);
	EXPECT_EQ(Under[0], HVHud::ColorPanel);
	EXPECT_EQ(Under[1], HVHud::ColorFocusRing);
	EXPECT_GE(ButtonRectOf(TEXT("Setting 2")).GetSize().X, 262.0 - 6.0 - 14.0 - 70.0);
}

TEST_F(HudBuilder, PanelsCollapseWithTheirTexts)
{
	const FSlateRect HeaderAt = RectOfText(TEXT("Walls"));
	EXPECT_TRUE(IsDrawn(TEXT("Guard: patrol stops")));
	EXPECT_TRUE(IsDrawn(TEXT("Setting 0")));
	EXPECT_FALSE(IsDrawn(TEXT("Setting 3")));
	const FSlateRect UndoAt = RectOfText(TEXT("Undo"));

	// No element: the whole element panel goes, rows marked shown included;
	// the commands stay at the bottom of the column.
	Hud->Builder.ElementName.Empty();
	Driver.Frame();
	for (const TCHAR* Gone : {TEXT("Patrol Stops"), TEXT("Turn"), TEXT("Setting 0"), TEXT("0 s")})
	{
		EXPECT_FALSE(IsDrawn(Gone)) << FString(Gone).ToUtf8();
	}
	EXPECT_NEAR(RectOfText(TEXT("Undo")).Top, UndoAt.Top, 0.01f);

	// No base info: the base panel and its Spy icon go and the tools move up
	// to the top of the column.
	const int32 ImagesBefore = [] {
		int32 N = 0;
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			N += E.Kind == ESlateDrawElement::Image ? 1 : 0;
		}
		return N;
	}();
	EXPECT_EQ(ImagesBefore, 1);
	Hud->Builder.BaseInfo.Empty();
	Driver.Frame();
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		EXPECT_NE(E.Kind, ESlateDrawElement::Image);
	}
	EXPECT_LT(RectOfText(TEXT("Walls")).Top, HeaderAt.Top - 40.0f);
	EXPECT_LT(RectOfText(TEXT("Walls")).Top, 16.0f + 10.0f + 3.0f + 3.0f + 14.0f);

	// Hidden command slots take no space.
	Hud->Builder.Buttons[3].bShown = false;
	Driver.Frame();
	EXPECT_FALSE(IsDrawn(TEXT("Test Run")));
	EXPECT_GT(RectOfText(TEXT("Undo")).Top, UndoAt.Top + 30.0f);
}

TEST_F(HudBuilder, SpyIconShowsInItsBoxOnlyWithATexture)
{
	auto SpyImage = []() -> const FSlateDrawElement*
	{
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			if (E.Kind == ESlateDrawElement::Image)
			{
				return &E;
			}
		}
		return nullptr;
	};
	ASSERT_NE(SpyImage(), nullptr);
	EXPECT_EQ(SpyImage()->Rect.GetSize(), FVector2D(40, 40));
	const float TextLeft = RectOfText(TEXT("My Base\nCleared by you")).Left;
	EXPECT_NEAR(TextLeft - SpyImage()->Rect.Right, 10.0f, 0.01f);

	Hud->Builder.bSpyIcon = false;
	Driver.Frame();
	EXPECT_EQ(SpyImage(), nullptr);
	EXPECT_NEAR(RectOfText(TEXT("My Base\nCleared by you")).Left, TextLeft - 50.0f, 0.01f);

	// Never given a texture, the box takes no space even while asked for.
	Hud->SetSpyIcon(nullptr);
	Hud->Builder.bSpyIcon = true;
	Driver.Frame();
	EXPECT_EQ(SpyImage(), nullptr);
	EXPECT_NEAR(RectOfText(TEXT("My Base\nCleared by you")).Left, TextLeft - 50.0f, 0.01f);
}

TEST_F(HudBuilder, RendersTheLayer)
{
	Hud->Builder.ExpandedGroup = 1;
	Hud->Builder.SelectedTool = 4;
	Hud->Builder.GroupTools[0].Empty();
	Hud->Builder.GroupTools[1] = TEXT("Guard");
	Hud->bUsingPad = true;
	Hud->Builder.PadFocus = 5;
	Hud->Builder.Commands[8].State = 2;
	Driver.Frame();
	const FSlateImage Image = RenderFrame(TEXT("builder-layer.png"));
	ASSERT_EQ(Image.Width, 1920);

	// A point inside a button, beside its caption.
	auto Beside = [&](const TCHAR* Caption)
	{
		const FSlateRect R = ButtonRectOf(Caption);
		return Image.GetPixel(int32(R.Left) + 6, int32(R.GetCenter().Y));
	};
	const FColor Guard = Beside(TEXT("Guard")); // the selected tool: green
	EXPECT_GT(Guard.G, Guard.R + 40);
	EXPECT_GT(Guard.G, Guard.B + 40);
	const FColor Camera = Beside(TEXT("Camera")); // a normal button: blue
	EXPECT_GT(Camera.B, Camera.G);
	EXPECT_GT(Camera.G, Camera.R + 40);
	const FColor Copy = Beside(TEXT("Copy Guard")); // greyed
	EXPECT_LT(FMath::Abs(int32(Copy.R) - int32(Copy.B)), 30);
	EXPECT_LT(Copy.G, 110);
	// The focus ring around the pad's tool is almost white.
	const FSlateRect Light = ButtonRectOf(TEXT("Light"));
	const FColor Ring = Image.GetPixel(int32(Light.GetCenter().X), int32(Light.Top) - 2);
	EXPECT_GT(Ring.R, 200);
	EXPECT_GT(Ring.B, 240);
	// Status text in green on its dark panel at the top centre.
	const FSlateRect Status = RectOfText(TEXT("Up for raids. Its code: K7Q2"));
	int32 Green = 0;
	for (int32 X = int32(Status.Left); X < int32(Status.Right); ++X)
	{
		const FColor P = Image.GetPixel(X, int32(Status.GetCenter().Y));
		Green += P.G > 180 && P.R < 160 ? 1 : 0;
	}
	EXPECT_GT(Green, 20);
	// The panel (0.01, 0.012, 0.02) at alpha 0.62 over the grey, blended in
	// linear colour.
	const FColor Panel = Image.GetPixel(int32(Status.Left) - 12, int32(Status.GetCenter().Y));
	EXPECT_TRUE(ColorNear(Panel, Over({FLinearColor(0.2f, 0.2f, 0.2f, 1.0f), HVHud::ColorPanel}), 2));
	// Where no layer draws, the clear colour shows.
	EXPECT_EQ(Image.GetPixel(960, 540), ToPixel(FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)));
}
}

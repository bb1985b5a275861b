// The menu screen layer: its top row and grid of tiles, the grid rebuilt only
// when its shape changes, the wide tile with its bar, and the Watch bar.
#include "HudScreens/HudScreensFixture.h"

#include "UI/HVHud/HVHudStyle.h"

namespace
{
class MenuLayer : public FHudScreensTest
{
protected:
	void ShowMenu(const TArray<FString>& Buttons, int32 TopRowCount, bool bWide = false)
	{
		Hud->Layer = EHVHudLayer::Menu;
		Hud->Menu.Buttons = Buttons;
		Hud->Menu.TopRowCount = TopRowCount;
		Hud->Menu.bLastTileWide = bWide;
		ShowHud();
		Frames();
	}
	static TArray<FString> Numbered(int32 Count)
	{
		TArray<FString> Out;
		for (int32 i = 0; i < Count; ++i)
		{
			Out.Add(FString::Printf(TEXT("Tile %d"), i));
		}
		return Out;
	}
	// The outer box of the tile whose caption is Text.
	TSharedPtr<SWidget> Tile(const FString& Text) const { return Up(Find(Text), 3); }
	FSlateRect TileRect(int32 Button) const
	{
		const TSharedPtr<SWidget> Found = Tile(FString::Printf(TEXT("Tile %d"), Button));
		EXPECT_TRUE(Found.IsValid()) << Button;
		return Found ? RectOf(Found) : FSlateRect();
	}
	// Every tile caption drawn, in paint order, as "Tile 0,Tile 1,...".
	std::string DrawnTiles() const
	{
		FString Out;
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			if (E.Kind == ESlateDrawElement::Text && E.Text.StartsWith(TEXT("Tile ")))
			{
				Out += (Out.IsEmpty() ? TEXT("") : TEXT(",")) + E.Text;
			}
		}
		return Out.ToUtf8();
	}
};

TEST_F(MenuLayer, TilesShowTheirButtonsAndReportTheirIndex)
{
	struct FCase
	{
		int32 Buttons;
		int32 TopRowCount;
		// Captions drawn in the top row, then in the grid.
		int32 TopTiles;
		int32 FirstGridButton;
		int32 GridTiles;
	};
	const FCase Cases[] = {
		{5, 0, 0, 0, 5},    // no top row: everything in the grid
		{5, -1, 0, 0, 5},   // a negative count is no top row either
		{5, 2, 2, 2, 3},    //
		{20, 3, 3, 3, 12},  // the grid stops at 12 tiles
		{30, 14, 12, 14, 12}, // buttons 12 and 13 have no tile at all
		{3, 7, 3, 7, 0},    // more top-row buttons than there are: no grid
	};
	// Twelve top-row tiles are wider than a 1920 px screen.
	FSlateApplication::Get().SetViewportSize(FVector2D(4000, 1080));
	for (const FCase& C : Cases)
	{
		ShowMenu(Numbered(C.Buttons), C.TopRowCount);
		FString Expected;
		for (int32 k = 0; k < C.TopTiles + C.GridTiles; ++k)
		{
			const int32 Button = k < C.TopTiles ? k : C.FirstGridButton + k - C.TopTiles;
			Expected += FString::Printf(k ? TEXT(",Tile %d") : TEXT("Tile %d"), Button);
		}
		EXPECT_EQ(DrawnTiles(), Expected.ToUtf8()) << C.Buttons << " buttons, top row " << C.TopRowCount;
		// The top row sits above the grid, both centred.
		if (C.TopTiles > 0 && C.GridTiles > 0)
		{
			EXPECT_LT(TileRect(0).Bottom, TileRect(C.FirstGridButton).Top);
		}
	}

	FSlateApplication::Get().SetViewportSize(FVector2D(1920, 1080));

	// The top row's first caption is larger; top tiles are at least 286 wide,
	// grid tiles at least 210.
	ShowMenu(Numbered(6), 2);
	auto FontSize = [this](const TCHAR* Text) { return StaticCastSharedPtr<STextBlock>(Find(Text))->GetFont().Size; };
	EXPECT_EQ(FontSize(TEXT("Tile 0")), 26.0f);
	EXPECT_EQ(FontSize(TEXT("Tile 1")), 22.0f);
	EXPECT_EQ(FontSize(TEXT("Tile 2")), 16.0f);
	EXPECT_GE(TileRect(1).GetSize().X, 286.0f);
	EXPECT_GE(TileRect(2).GetSize().X, 210.0f);
	EXPECT_LT(TileRect(2).GetSize().X, 286.0f);

	for (int32 Button : {0, 1, 2, 5})
	{
		Presses.Reset();
		ASSERT_TRUE(ClickText(*FString::Printf(TEXT("Tile %d"), Button)));
		EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::MenuTile, Button}}));
	}
}

TEST_F(MenuLayer, GridIsRebuiltOnlyWhenItsShapeChanges)
{
	ShowMenu(Numbered(6), 2);
	TSharedPtr<SWidget> Before = Find(TEXT("Tile 3"));
	ASSERT_TRUE(Before.IsValid());

	// New captions, selection, pad use and progress are read by the bindings.
	Hud->Menu.Buttons[3] = TEXT("Renamed");
	Hud->Menu.Selected = 3;
	Hud->bUsingPad = true;
	Hud->Menu.Progress = 0.5f;
	Frames();
	EXPECT_EQ(Find(TEXT("Renamed")), Before);
	Hud->Menu.Buttons[3] = TEXT("Tile 3");
	Frames();
	Before.Reset();

	// The same tiles with a top row of -1 instead of 0 is another key: a
	// rebuild, though the tiles look the same.
	struct FStep
	{
		const TCHAR* What;
		TFunction<void()> Change;
		bool bRebuilt;
	};
	FStep Steps[] = {
		{TEXT("a button more"), [this] { Hud->Menu.Buttons.Add(TEXT("Tile 6")); }, true},
		{TEXT("a caption of the grid"), [this] { Hud->Menu.Buttons[5] = TEXT("Renamed"); }, false},
		{TEXT("the last tile wide"), [this] { Hud->Menu.bLastTileWide = true; }, true},
		{TEXT("top row 0"), [this] { Hud->Menu.TopRowCount = 0; Hud->Menu.bLastTileWide = false; }, true},
		{TEXT("top row -1"), [this] { Hud->Menu.TopRowCount = -1; }, true},
		{TEXT("top row -1 again"), [] {}, false},
	};
	for (FStep& Step : Steps)
	{
		const TWeakPtr<SWidget> Was = Find(TEXT("Tile 3"));
		Step.Change();
		Frames();
		const TSharedPtr<SWidget> Now = Find(TEXT("Tile 3"));
		ASSERT_TRUE(Now.IsValid()) << FString(Step.What).ToUtf8();
		EXPECT_EQ(Now != Was.Pin(), Step.bRebuilt) << FString(Step.What).ToUtf8();
		// A rebuilt grid lets its old tiles go.
		if (Step.bRebuilt)
		{
			EXPECT_FALSE(Was.IsValid()) << FString(Step.What).ToUtf8();
		}
	}

	// Over 12 grid tiles the shown count stays 12, so more buttons change nothing.
	Hud->Menu.Buttons = Numbered(20);
	Hud->Menu.TopRowCount = 0;
	Frames();
	const TWeakPtr<SWidget> Full = Find(TEXT("Tile 3"));
	Hud->Menu.Buttons.Add(TEXT("Tile 20"));
	Frames();
	EXPECT_EQ(Find(TEXT("Tile 3")), Full.Pin());
}

TEST_F(MenuLayer, WideTileSpansTheRestOfItsRowAndShowsItsBar)
{
	// 5 grid tiles: 0 to 3 fill row 0, tile 4 spans all four columns of row 1.
	ShowMenu(Numbered(5), 0, true);
	const FSlateRect Row0(TileRect(0).Left, TileRect(0).Top, TileRect(3).Right, TileRect(0).Bottom);
	const FSlateRect Wide = RectOf(Up(Find(TEXT("Tile 4")), 4));
	EXPECT_NEAR(Wide.Left, Row0.Left, 1.0f);
	EXPECT_NEAR(Wide.Right, Row0.Right, 1.0f);
	EXPECT_GT(Wide.Top, Row0.Bottom);

	// The bar follows Progress: hidden below 0, drawn clamped. X is the
	// track's width (-1 without a bar), Y the fill's.
	auto Bar = [&]
	{
		FVector2D Found(-1.0, 0.0);
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			if (E.Kind != ESlateDrawElement::Box || E.Rect.Top < Wide.Top || E.Rect.Bottom > Wide.Bottom)
			{
				continue;
			}
			if (E.Color == SProgressBar::TrackColor)
			{
				Found.X = E.Rect.GetSize().X;
				EXPECT_FLOAT_EQ(E.Rect.GetSize().Y, 7.0f);
			}
			else if (E.Color == HVHud::ColorAccent)
			{
				Found.Y = E.Rect.GetSize().X;
			}
		}
		return Found;
	};
	Hud->Menu.ProgressText = TEXT("400 / 1,000 XP");
	Frames();
	EXPECT_TRUE(IsDrawn(TEXT("400 / 1,000 XP")));
	EXPECT_EQ(Bar().X, -1.0);
	const struct
	{
		float Progress;
		double Fill;
	} Fills[] = {{0.0f, 0.0}, {0.5f, 0.5}, {1.0f, 1.0}, {1.5f, 1.0}};
	for (const auto& F : Fills)
	{
		Hud->Menu.Progress = F.Progress;
		Frames();
		const FVector2D Got = Bar();
		EXPECT_GT(Got.X, 50.0) << F.Progress;
		EXPECT_NEAR(Got.Y, Got.X * F.Fill, 0.5) << F.Progress;
	}

	ASSERT_TRUE(ClickText(TEXT("Tile 4")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::MenuTile, 4}}));

	// 20 grid buttons: the 12th tile (column 3) is the wide one and spans 1 column.
	ShowMenu(Numbered(21), 1, true);
	EXPECT_FALSE(IsDrawn(TEXT("Tile 13")));
	const FSlateRect Last = RectOf(Up(Find(TEXT("Tile 12")), 4));
	EXPECT_NEAR(Last.Left, TileRect(4).Left, 1.0f);
	EXPECT_GE(Last.GetSize().X, 428.0f);
	EXPECT_NEAR(TileRect(8).Left, TileRect(4).Left, 1.0f);
}

TEST_F(MenuLayer, SelectedTileIsHighlightedOnlyWithThePad)
{
	ShowMenu(Numbered(6), 2, true);
	Hud->Menu.Selected = 1;
	Frames();
	const FLinearColor Normal = HVHud::ColorButton;
	const FLinearColor Active = HVHud::ColorButtonActive;
	for (const TCHAR* Text : {TEXT("Tile 1"), TEXT("Tile 3"), TEXT("Tile 5")})
	{
		EXPECT_EQ(FillUnder(Text), Normal) << FString(Text).ToUtf8();
	}
	Hud->bUsingPad = true;
	for (int32 Selected : {1, 3, 5})
	{
		Hud->Menu.Selected = Selected;
		Frames();
		for (int32 Button : {1, 3, 5})
		{
			const FString Text = FString::Printf(TEXT("Tile %d"), Button);
			EXPECT_EQ(FillUnder(Text), Button == Selected ? Active : Normal) << Selected << " " << Button;
		}
	}
}

TEST_F(MenuLayer, EmptyTextsTakeNoSpaceAndTheBodyWraps)
{
	ShowMenu(Numbered(1), 1);
	const float Alone = RectOf(Find(TEXT("Tile 0"))).Top;
	Hud->Menu.Title = TEXT("HUSHVAULT");
	Hud->Menu.Subtitle = TEXT("Agent Nightjar");
	Frames();
	// The panel grows upwards from the bottom: the tile stays put, the texts sit above it.
	EXPECT_NEAR(RectOf(Find(TEXT("Tile 0"))).Top, Alone, 0.5f);
	EXPECT_LT(RectOf(Find(TEXT("Agent Nightjar"))).Bottom, Alone);
	EXPECT_LT(RectOf(Find(TEXT("HUSHVAULT"))).Bottom, RectOf(Find(TEXT("Agent Nightjar"))).Top + 1.0f);

	FString Long;
	for (int32 i = 0; i < 40; ++i)
	{
		Long += TEXT("Intel waits behind every wall. ");
	}
	Hud->Menu.Body = Long.TrimEnd();
	Frames(2);
	const TSharedPtr<SWidget> Body = Find(Hud->Menu.Body);
	ASSERT_TRUE(Body.IsValid());
	EXPECT_LE(RectOf(Body).GetSize().X, 880.5f);
	EXPECT_GT(RectOf(Body).GetSize().Y, 60.0f);
	EXPECT_NEAR(RectOf(Body).GetCenter().X, 960.0f, 1.0f);

	// Hidden with any other layer.
	for (EHVHudLayer Other : {EHVHudLayer::None, EHVHudLayer::Raid, EHVHudLayer(4)})
	{
		Hud->Layer = Other;
		Frames();
		EXPECT_FALSE(IsDrawn(TEXT("Tile 0")));
	}
}

TEST_F(MenuLayer, WatchBarShowsWhileLiveTextIsSet)
{
	ShowHud();
	EXPECT_FALSE(IsDrawn(TEXT("Watch")));
	Hud->LiveText = TEXT("Umber Fox is raiding your base now");
	Frames();
	const TSharedPtr<SWidget> Text = Find(TEXT("Umber Fox is raiding your base now"));
	ASSERT_TRUE(Text.IsValid());
	// Top right: 16 px from the top, 40 px from the right edge, beside its button.
	const FSlateRect Button = RectOf(Up(Find(TEXT("Watch")), 3));
	EXPECT_NEAR(Button.Right, 1920.0f - 40.0f - 20.0f, 1.0f);
	EXPECT_LT(RectOf(Text).Right, Button.Left);
	EXPECT_GE(RectOf(Text).Top, 16.0f + 10.0f);
	EXPECT_EQ(FillUnder(TEXT("Watch")), HVHud::ColorButtonActive);

	ASSERT_TRUE(ClickText(TEXT("Watch")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::Watch, 0}}));

	// Independent of the primary layer; gone once the text is emptied.
	Hud->Layer = EHVHudLayer::Raid;
	Frames();
	EXPECT_TRUE(IsDrawn(TEXT("Watch")));
	Hud->LiveText.Empty();
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("Watch")));
}
}

// The menu screen layer (start menu, results screen and the tile screens of
// the meta-game) with its tiles, the refresh of its tile grid, and the Watch
// bar that offers to watch a raid on the player's base as it happens.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

namespace
{
// Tiles per row of the grid.
constexpr int32 GridColumns = 4;

FString GridKey(const FHVMenuView& Menu, int32 TilesShown)
{
	return FString::Printf(TEXT("%d/%d/%d"), TilesShown, Menu.TopRowCount, Menu.bLastTileWide ? 1 : 0);
}
}

TSharedRef<SWidget> SHVHud::MakeMenuScreen()
{
	// The top row always holds its 12 tiles; the ones past TopRowCount hide
	// themselves, so the row shrinks to the tiles in use and stays centred.
	const TSharedRef<SHorizontalBox> TopRow = SNew(SHorizontalBox);
	for (int32 k = 0; k < MaxTopTiles; ++k)
	{
		TopRow->AddSlot().AutoWidth().Padding(4, 0, 4, 0)[MakeGridTile(
			[this, k] { return k < Menu.TopRowCount ? k : -1; }, k == 0 ? 26 : 22, 286.0f)];
	}

	const TSharedRef<SWidget> Screen = SNew(SOverlay)
		.Visibility([this] { return FlagVisibility(Layer == EHVHudLayer::Menu, EVisibility::SelfHitTestInvisible); })
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(0, 0, 0, 22)
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(PanelAlpha(0.8f))
				.Padding(FMargin(26, 18, 26, 18))
				.Visibility(EVisibility::SelfHitTestInvisible)
				[SNew(SVerticalBox)
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Menu.Title); })
								.Font(Bold(40))
								.ColorAndOpacity(ColorAccent)
								.ShadowOffset(FVector2D(2, 2))
								.Visibility([this] { return TextVisibility(Menu.Title); })]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Menu.Subtitle); })
								.Font(Bold(17))
								.ColorAndOpacity(FLinearColor(0.85f, 0.9f, 1.0f, 0.9f))
								.Visibility([this] { return TextVisibility(Menu.Subtitle); })]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 6, 0, 0)
						[SNew(SBox)
								.MaxDesiredWidth(880.0f)
								.Visibility([this] { return TextVisibility(Menu.Body); })
								[SNew(STextBlock)
										.Text([this] { return FText::FromString(Menu.Body); })
										.Font(Regular(15))
										.ColorAndOpacity(ColorBody)
										.AutoWrapText(true)
										.Justification(ETextJustify::Center)]]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 12, 0, 4)[TopRow]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)[SAssignNew(MenuGrid, SGridPanel)]]];

	// The grid holds its tiles before the first frame.
	MenuGridKey.Empty();
	RefreshMenuGrid();
	return Screen;
}

TSharedRef<SWidget> SHVHud::MakeGridTile(FHVIndexGetter Index, int32 CaptionSize, float MinWidth)
{
	// The tile's own text slot, refilled from the menu record each time the
	// tile's widgets read it.
	const TSharedRef<FHVHudText> Tile = MakeShared<FHVHudText>();
	const TSharedRef<FHVIndexGetter> GetIndex = MakeShared<FHVIndexGetter>(std::move(Index));
	auto GetSlot = [this, Tile, GetIndex]() -> const FHVHudText*
	{
		const int32 i = (*GetIndex)();
		Tile->bShown = Menu.Buttons.IsValidIndex(i);
		Tile->Text = Tile->bShown ? Menu.Buttons[i] : FString();
		Tile->State = bUsingPad && i == Menu.Selected ? 1 : 0;
		return &Tile.Get();
	};
	return MakeSlotButton(GetSlot, EHVHudButton::MenuTile, [GetIndex] { return (*GetIndex)(); }, CaptionSize, MinWidth);
}

TSharedRef<SWidget> SHVHud::MakeWideTile(int32 GridPosition)
{
	// The index is read when needed, like every other tile's.
	auto TileIndex = [this, GridPosition] { return FMath::Max(Menu.TopRowCount, 0) + GridPosition; };
	auto Fill = [this, TileIndex]
	{ return FSlateColor(bUsingPad && TileIndex() == Menu.Selected ? ColorButtonActive : ColorButton); };
	auto Caption = [this, TileIndex]
	{
		const int32 i = TileIndex();
		return FText::FromString(Menu.Buttons.IsValidIndex(i) ? Menu.Buttons[i] : FString());
	};

	// The label is always there, empty or not; a negative progress hides the bar.
	const TSharedRef<SWidget> Progress = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()
		[SNew(STextBlock)
				.Text([this] { return FText::FromString(Menu.ProgressText); })
				.Font(Regular(12))
				.ColorAndOpacity(ColorText)]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 5, 0, 0)
		[SNew(SBox)
				.HeightOverride(7.0f)
				.Visibility([this] { return FlagVisibility(Menu.Progress >= 0.0f, EVisibility::HitTestInvisible); })
				[SNew(SProgressBar)
						.Percent([this] { return TOptional<float>(FMath::Clamp(Menu.Progress, 0.0f, 1.0f)); })
						.FillColorAndOpacity(ColorAccent)]];

	return SNew(SBox).MinDesiredWidth(428.0f)
		[SNew(SBorder).BorderImage(PanelBrush()).Padding(FMargin(3.0f)).BorderBackgroundColor(ColorClear)
			[SNew(SButton)
					.ButtonStyle(&LargeButtonStyle)
					.HAlign(HAlign_Fill)
					.VAlign(VAlign_Center)
					.IsFocusable(false)
					.ButtonColorAndOpacity(Fill)
					.OnClicked([this, TileIndex] { return ReportButton(EHVHudButton::MenuTile, TileIndex()); })
					[SNew(SHorizontalBox)
						+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[SNew(STextBlock).Text(Caption).Font(Bold(19)).ColorAndOpacity(ColorText)]
						+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(16, 0, 0, 0)
						[Progress]]]];
}

void SHVHud::RefreshMenuGrid()
{
	const int32 GridCount = Menu.Buttons.Num() - FMath::Max(Menu.TopRowCount, 0);
	const int32 TilesShown = GridCount > 0 ? FMath::Min(GridCount, MaxGridTiles) : 0;
	const FString Key = GridKey(Menu, TilesShown);
	if (!MenuGrid || Key.Equals(MenuGridKey, ESearchCase::CaseSensitive))
	{
		return;
	}
	// Only a change of shape gets here: captions, the selection and the
	// progress are read by the tiles' bindings every frame.
	MenuGridKey = Key;
	MenuGrid->ClearChildren();
	for (int32 i = 0; i < TilesShown; ++i)
	{
		const int32 Column = i % GridColumns;
		SGridPanel::FGridSlot& Slot = MenuGrid->AddSlot(Column, i / GridColumns).Padding(4, 4, 4, 4);
		if (Menu.bLastTileWide && i == TilesShown - 1)
		{
			Slot.ColumnSpan(GridColumns - Column)[MakeWideTile(i)];
		}
		else
		{
			Slot[MakeGridTile([this, i] { return FMath::Max(Menu.TopRowCount, 0) + i; }, 16, 210.0f)];
		}
	}
}

TSharedRef<SWidget> SHVHud::MakeWatchBar()
{
	// Always drawn active: the bar's one button.
	static const FHVHudText WatchButton{TEXT("Watch"), 1, true, false};
	return SNew(SBox)
		.HAlign(HAlign_Right)
		.VAlign(VAlign_Top)
		.Padding(FMargin(0, 16, 40, 0))
		.Visibility([this] { return FlagVisibility(!LiveText.IsEmpty(), EVisibility::SelfHitTestInvisible); })
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(FLinearColor(0.25f, 0.02f, 0.02f, 0.85f))
				.Padding(FMargin(20, 10, 20, 10))
				[SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0, 0, 16, 0)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(LiveText); })
								.Font(Bold(18))
								.ColorAndOpacity(ColorBody)]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[MakeSlotButtonAt([] { return &WatchButton; }, EHVHudButton::Watch, 0, 17, 120.0f)]]];
}

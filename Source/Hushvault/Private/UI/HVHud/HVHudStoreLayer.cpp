// The store and collection layer: the card browser of the Spy Store, the
// Collection and the other card screens. A title, the balance, up to 8 shelf
// tabs, a scrolling two-column list of up to 36 item cards, a message, the
// close button and a hint. Everything is built once; which tabs, cards,
// lines and icons show is decided by their bindings every frame.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

namespace
{
constexpr int32 CardColumns = 2;
// The faint outline of a card that is not selected.
constexpr FLinearColor CardOutline{1.0f, 1.0f, 1.0f, 0.08f};
constexpr FLinearColor CardFill{0.035f, 0.045f, 0.07f, 0.97f};
constexpr FLinearColor CardSubtitle{0.85f, 0.9f, 1.0f, 0.85f};
constexpr FLinearColor StoreHint{0.75f, 0.8f, 0.9f, 0.9f};
}

TSharedRef<SWidget> SHVHud::MakeStoreScreen()
{
	// Tab t refills its own text slot from the shelf tabs each time it is read;
	// the current tab is green with mouse and pad alike.
	const TSharedRef<SHorizontalBox> TabRow = SNew(SHorizontalBox).Visibility(
		[this] { return FlagVisibility(Store.Tabs.Num() > 0, EVisibility::Visible); });
	for (int32 t = 0; t < MaxTabs; ++t)
	{
		auto TabSlot = [this, t]() -> const FHVHudText*
		{
			FHVHudText& Tab = TabTexts[t];
			Tab.bShown = t < Store.Tabs.Num();
			Tab.Text = Tab.bShown ? Store.Tabs[t] : FString();
			Tab.State = t == Store.SelectedTab ? 1 : 0;
			return &Tab;
		};
		TabRow->AddSlot().AutoWidth().Padding(3, 0, 3, 0)
			[MakeSlotButtonAt(TabSlot, EHVHudButton::StoreTab, t, 15, 110.0f)];
	}

	const TSharedRef<SGridPanel> CardGrid = SNew(SGridPanel);
	for (int32 i = 0; i < MaxCards; ++i)
	{
		CardGrid->AddSlot(i % CardColumns, i / CardColumns).Padding(7, 7, 7, 7)[MakeItemCard(i)];
	}

	return SNew(SBox)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		.Visibility([this] { return FlagVisibility(Store.bOpen, EVisibility::Visible); })
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(PanelAlpha(0.94f))
				.Padding(FMargin(28, 22, 28, 22))
				[SNew(SVerticalBox)
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Store.Title); })
								.Font(Bold(34))
								.ColorAndOpacity(ColorAccent)
								.ShadowOffset(FVector2D(2, 2))]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 2, 0, 0)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Store.Balance); })
								.Font(Bold(19))
								.ColorAndOpacity(ColorGood)
								.Visibility([this] { return TextVisibility(Store.Balance); })]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 10, 0, 0)[TabRow]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 10, 0, 0)
						[SNew(SBox).MaxDesiredHeight(560.0f)
							[SAssignNew(StoreScroll, SScrollBox)
									.ScrollBarThickness(FVector2D(8, 8))
								// Room on the right for the scroll bar.
								+ SScrollBox::Slot().Padding(0, 0, 12, 0)[CardGrid]]]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 10, 0, 0)
						[SNew(SBox)
								.MaxDesiredWidth(760.0f)
								.Visibility([this] { return TextVisibility(Store.Message); })
								[SNew(STextBlock)
										.Text([this] { return FText::FromString(Store.Message); })
										.Font(Regular(16))
										.ColorAndOpacity(ColorBody)
										.AutoWrapText(true)
										.Justification(ETextJustify::Center)]]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 12, 0, 0)[MakeSlotButtonAt(
						[this] { return &Store.CloseButton; }, EHVHudButton::CardAction, -1, 18, 200.0f)]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 10, 0, 0)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Store.Hint); })
								.Font(Regular(13))
								.ColorAndOpacity(StoreHint)
								.Visibility([this] { return TextVisibility(Store.Hint); })]]];
}

TSharedRef<SWidget> SHVHud::MakeItemCard(int32 i)
{
	// Card i is looked up afresh on every read; past the end of the shelf the
	// card collapses and every getter falls back to a hidden or empty value.
	auto Card = [this, i]() -> const FHVItemCard* { return i < Store.Cards.Num() ? &Store.Cards[i] : nullptr; };
	auto Shown = [Card](bool (*Test)(const FHVItemCard&), EVisibility WhenShown, EVisibility Otherwise)
	{
		return [Card, Test, WhenShown, Otherwise]
		{
			const FHVItemCard* C = Card();
			return C && Test(*C) ? WhenShown : Otherwise;
		};
	};
	auto CardString = [Card](FString FHVItemCard::*Field)
	{
		return [Card, Field]
		{
			const FHVItemCard* C = Card();
			return C ? C->*Field : FString();
		};
	};
	auto CardText = [CardString](FString FHVItemCard::*Field)
	{
		return [Get = CardString(Field)] { return FText::FromString(Get()); };
	};
	// A wide card carries its second button under the picture, any other card
	// beside the action button; the badge button exists only on wide cards.
	auto ButtonSlot = [Card](FHVHudText FHVItemCard::*Field, bool bOnWide)
	{
		return [Card, Field, bOnWide]() -> const FHVHudText*
		{
			const FHVItemCard* C = Card();
			return C && C->bWide == bOnWide ? &(C->*Field) : &HiddenSlot();
		};
	};
	auto IsWide = [Card]
	{
		const FHVItemCard* C = Card();
		return C && C->bWide;
	};

	const TSharedRef<SVerticalBox> Lines = SNew(SVerticalBox);
	for (int32 j = 0; j < MaxCardLines; ++j)
	{
		auto Line = [Card, j]
		{
			const FHVItemCard* C = Card();
			return C && C->Lines.IsValidIndex(j) ? C->Lines[j] : FString();
		};
		Lines->AddSlot().AutoHeight().Padding(0, 1, 0, 1)
			[SNew(SHorizontalBox).Visibility([Line] { return TextVisibility(Line()); })
				+ SHorizontalBox::Slot().AutoWidth().Padding(0, 0, 7, 0)
				[SNew(STextBlock).Text(FText::FromString(TEXT("\u2022"))).Font(Bold(12)).ColorAndOpacity(ColorAccent)]
				+ SHorizontalBox::Slot().FillWidth(1.0f)
				[SNew(STextBlock)
						.Text([Line] { return FText::FromString(Line()); })
						.Font(Regular(12))
						.ColorAndOpacity(ColorBody)
						.AutoWrapText(true)]];
	}

	const TSharedRef<SHorizontalBox> Icons = SNew(SHorizontalBox).Visibility(Shown(
		[](const FHVItemCard& C) { return C.Icons.Num() > 0; }, EVisibility::HitTestInvisible, EVisibility::Collapsed));
	for (int32 j = 0; j < MaxCardIcons; ++j)
	{
		auto Icon = [this, i, j] { return GetCardIconBrush(i, j); };
		Icons->AddSlot().AutoWidth().Padding(0, 0, 6, 0)
			[SNew(SBox)
					.WidthOverride(26.0f)
					.HeightOverride(26.0f)
					.Visibility([Icon] { return FlagVisibility(Icon() != nullptr, EVisibility::HitTestInvisible); })
					[SNew(SImage).Image(Icon)]];
	}

	auto Image = [this, i] { return GetCardImageBrush(i); };
	const TSharedRef<SWidget> Picture = SNew(SBox)
		.WidthOverride([IsWide] { return FOptionalSize(IsWide() ? 150.0f : 92.0f); })
		.HeightOverride([IsWide] { return FOptionalSize(IsWide() ? 94.0f : 92.0f); })
		[SNew(SOverlay)
			// A missing picture keeps its space, so the text column stays put.
			+ SOverlay::Slot()
			[SNew(SImage).Image(Image).Visibility(
				[Image] { return Image() ? EVisibility::HitTestInvisible : EVisibility::Hidden; })]
			+ SOverlay::Slot()
			[SNew(SBox)
					.Visibility(Shown([](const FHVItemCard& C) { return C.bWide && !C.CardText.IsEmpty(); },
						EVisibility::HitTestInvisible, EVisibility::Collapsed))
					[MakeCardText(CardString(&FHVItemCard::CardText), 150.0f)]]
			// The badge in the upper right corner: only wide cards with a badge have its brush.
			+ SOverlay::Slot()
			[MakeCardIcon([this, i] { return GetCardBadgeBrush(i); }, [] { return FString(); }, 150.0f)]];

	const TSharedRef<SWidget> PictureColumn = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[Picture]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 8, 0, 0)[MakeSlotButtonAt(
			ButtonSlot(&FHVItemCard::SecondButton, true), EHVHudButton::CardSecond, i, 15, 144.0f)]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 6, 0, 0)[MakeSlotButtonAt(
			ButtonSlot(&FHVItemCard::BadgeButton, true), EHVHudButton::CardBadge, i, 15, 144.0f)];

	const TSharedRef<SWidget> Progress = SNew(SBox)
		.HeightOverride(8.0f)
		.Visibility(Shown([](const FHVItemCard& C) { return C.Progress >= 0.0f; }, EVisibility::HitTestInvisible,
			EVisibility::Collapsed))
		[SNew(SProgressBar)
				.Percent(
					[Card]
					{
						const FHVItemCard* C = Card();
						return TOptional<float>(C ? FMath::Clamp(C->Progress, 0.0f, 1.0f) : 0.0f);
					})
				.FillColorAndOpacity(ColorAccent)];

	// An empty price keeps its place, so the buttons stay at the right end.
	auto PriceShown = Shown(
		[](const FHVItemCard& C) { return !C.Price.IsEmpty(); }, EVisibility::HitTestInvisible, EVisibility::Hidden);
	const TSharedRef<SWidget> BottomRow = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
		[SNew(STextBlock)
				.Text(CardText(&FHVItemCard::Price))
				.Font(Bold(17))
				.ColorAndOpacity(ColorBody)
				.Visibility(PriceShown)]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0, 0, 6, 0)[MakeSlotButtonAt(
			ButtonSlot(&FHVItemCard::SecondButton, false), EHVHudButton::CardSecond, i, 15, 100.0f)]
		+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[MakeSlotButtonAt(
			[Card]() -> const FHVHudText*
			{
				const FHVItemCard* C = Card();
				return C ? &C->ActionButton : &HiddenSlot();
			},
			EHVHudButton::CardAction, i, 15, 180.0f)];

	const TSharedRef<SWidget> TextColumn = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()
		[SNew(STextBlock)
				.Text(CardText(&FHVItemCard::Title))
				.Font(Bold(20))
				.ColorAndOpacity(ColorAccent)
				.AutoWrapText(true)]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 1, 0, 0)
		[SNew(STextBlock).Text(CardText(&FHVItemCard::Subtitle)).Font(Regular(13)).ColorAndOpacity(CardSubtitle)]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 6, 0, 0)[Lines]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 6, 0, 0)[Icons]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 7, 0, 0)[Progress]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 8, 0, 0)[BottomRow];

	const TSharedRef<SWidget> Frame = SNew(SBorder)
		.BorderImage(PanelBrush())
		.Padding(FMargin(2.0f))
		// The selected card's frame is the accent colour whatever the input device.
		.BorderBackgroundColor([this, i] { return FSlateColor(Store.SelectedCard == i ? ColorAccent : CardOutline); })
		.Visibility([Card] { return FlagVisibility(Card() != nullptr, EVisibility::SelfHitTestInvisible); })
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(CardFill)
				.Padding(FMargin(14, 12, 14, 12))
				.Visibility(EVisibility::SelfHitTestInvisible)
				[SNew(SBox).WidthOverride(470.0f).Visibility(EVisibility::SelfHitTestInvisible)
					[SNew(SHorizontalBox)
						+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Top).Padding(0, 2, 14, 0)[PictureColumn]
						+ SHorizontalBox::Slot().FillWidth(1.0f)[TextColumn]]]];
	CardWidgets[i] = Frame.ToSharedPtr();
	return Frame;
}

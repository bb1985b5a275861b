// The HUD's frame: the two button styles and the root overlay with its ten
// layers, plus the per-frame work.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

namespace HVHud
{
const FSlateBrush* PanelBrush()
{
	static const FSlateRoundedBoxBrush Brush(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), 10.0f);
	return &Brush;
}

const FHVHudText& HiddenSlot()
{
	static const FHVHudText Hidden;
	return Hidden;
}

TSharedRef<SWidget> MakeFocusFrame(FHVPredicate IsFocused, const TSharedRef<SWidget>& Content)
{
	return SNew(SBorder)
		.BorderImage(PanelBrush())
		.Padding(FMargin(3.0f))
		.BorderBackgroundColor(
			[IsFocused = std::move(IsFocused)] { return FSlateColor(IsFocused() ? ColorFocusRing : ColorClear); })
		[Content];
}

TSharedRef<SWidget> MakeFixedButton(
	const FButtonStyle& Style, const FLinearColor& Color, const FString& Caption, int32 FontSize, FOnClicked OnClicked)
{
	return SNew(SButton)
		.ButtonStyle(&Style)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		.IsFocusable(false)
		.ButtonColorAndOpacity(Color)
		.OnClicked(std::move(OnClicked))
		[SNew(STextBlock).Text(FText::FromString(Caption)).Font(Bold(float(FontSize))).ColorAndOpacity(ColorText)];
}
}

namespace
{
// White rounded boxes, so the button colour attribute gives each button its
// colour; hovering brightens it by 25 % and pressing darkens it by 25 %.
FButtonStyle MakeButtonStyle(const FMargin& Normal, const FMargin& Pressed)
{
	FButtonStyle Style;
	Style.SetNormal(FSlateRoundedBoxBrush(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), 8.0f))
		.SetHovered(FSlateRoundedBoxBrush(FLinearColor(1.25f, 1.25f, 1.25f, 1.0f), 8.0f))
		.SetPressed(FSlateRoundedBoxBrush(FLinearColor(0.75f, 0.75f, 0.75f, 1.0f), 8.0f))
		.SetDisabled(FSlateRoundedBoxBrush(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), 8.0f))
		.SetNormalPadding(Normal)
		.SetPressedPadding(Pressed);
	return Style;
}
}

SHVHud::SHVHud()
{
	// Clicks on the HUD's empty parts go on to the game viewport.
	SetVisibility(EVisibility::SelfHitTestInvisible);
}

// Members go in reverse order; a pending Done and OnHudButton are dropped
// without being called.
SHVHud::~SHVHud() = default;

void SHVHud::Construct(const FArguments&)
{
	// A pressed button's content moves down by 1 px.
	LargeButtonStyle = MakeButtonStyle(FMargin(14, 10, 14, 10), FMargin(14, 11, 14, 9));
	SmallButtonStyle = MakeButtonStyle(FMargin(11, 3, 11, 3), FMargin(11, 4, 11, 2));

	// Bottom to top; each layer decides its own visibility every frame.
	const TSharedRef<SOverlay> Root = SNew(SOverlay).Visibility(EVisibility::SelfHitTestInvisible);
	Root->AddSlot()[MakeMenuScreen()];
	Root->AddSlot()[MakeRaidHud()];
	Root->AddSlot()[MakeBuilderHud()];
	Root->AddSlot()[MakeWatchBar()];
	Root->AddSlot()[MakeEmoteView()];
	Root->AddSlot()[MakeCardPopup()];
	Root->AddSlot()[MakeListPanel(List, EHVHudButton::ListRow, false)];
	Root->AddSlot()[MakeListPanel(StepperList, EHVHudButton::StepperArrow, true)];
	Root->AddSlot()[MakeStoreScreen()];
	Root->AddSlot()[MakeTextPrompt()];
	ChildSlot[Root];
}

void SHVHud::Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime)
{
	SCompoundWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
	RefreshMenuGrid();

	// Keep the store's selected card in view; start from the top when the
	// store opens again.
	if (Store.bOpen)
	{
		if (Store.SelectedCard != LastScrolledCard && StoreScroll)
		{
			LastScrolledCard = Store.SelectedCard;
			if (LastScrolledCard >= 0 && LastScrolledCard < MaxCards && CardWidgets[LastScrolledCard])
			{
				StoreScroll->ScrollDescendantIntoView(
					CardWidgets[LastScrolledCard], true, EDescendantScrollDestination::IntoView, 8.0f);
			}
		}
	}
	else
	{
		if (LastScrolledCard != -1 && StoreScroll)
		{
			StoreScroll->ScrollToStart();
		}
		LastScrolledCard = -1;
	}
}

FReply SHVHud::ReportButton(uint8 Type, int32 Index) const
{
	if (OnHudButton)
	{
		OnHudButton(Type, Index);
	}
	return FReply::Handled();
}

// The small widgets every layer is built from: slot buttons, label panels,
// panels, stepper and arrow buttons, and the text and icon drawn on
// calling-card pictures. What changes is passed as getters, read each frame.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

// Builds a button whose look comes from a slot fetched through a getter. Visibility, focus, fill,
// text and caption colour each call the getter on their own, so it must be cheap and give the same
// answer when called repeatedly. The returned pointer is used at once and never stored, which lets
// a getter switch slots between calls. It may return null: the button then has no focus, state 0
// and empty text.
TSharedRef<SWidget> SHVHud::MakeSlotButton(
	FHVHudTextGetter Slot, uint8 Type, FHVIndexGetter Index, int32 FontSize, float MinWidth)
{
	// Shared by the bindings below, which all read the slot afresh.
	const TSharedRef<FHVHudTextGetter> GetSlot = MakeShared<FHVHudTextGetter>(std::move(Slot));
	// The index is asked for at the click, not at build time, so a button that is reused for
	// another item reports the current one.
	const TSharedRef<FHVIndexGetter> GetIndex = MakeShared<FHVIndexGetter>(std::move(Index));
	auto StateOf = [GetSlot]
	{
		const FHVHudText* Text = (*GetSlot)();
		return Text ? Text->State : uint8(0);
	};
	return SNew(SBox)
		.MinDesiredWidth(MinWidth)
		.Visibility([GetSlot] { return SlotVisibility((*GetSlot)()); })
		[MakeFocusFrame(
			[GetSlot]
			{
				const FHVHudText* Text = (*GetSlot)();
				return Text && Text->bFocused;
			},
			SNew(SButton)
				.ButtonStyle(&LargeButtonStyle)
				.HAlign(HAlign_Center)
				.VAlign(VAlign_Center)
				.IsFocusable(false)
				.ButtonColorAndOpacity([StateOf] { return FSlateColor(StateFill(StateOf())); })
				.OnClicked([this, Type, GetIndex] { return ReportButton(Type, (*GetIndex)()); })
				[SNew(STextBlock)
						.Text(
							[GetSlot]
							{
								const FHVHudText* Text = (*GetSlot)();
								return FText::FromString(Text ? Text->Text : FString());
							})
						.Font(Bold(float(FontSize)))
						.Justification(ETextJustify::Center)
						.ColorAndOpacity([StateOf] { return FSlateColor(StateCaption(StateOf())); })])];
}

TSharedRef<SWidget> SHVHud::MakeSlotButtonAt(
	FHVHudTextGetter Slot, uint8 Type, int32 Index, int32 FontSize, float MinWidth)
{
	// Wraps a constant index for buttons that stand for the same thing all their life.
	return MakeSlotButton(std::move(Slot), Type, [Index] { return Index; }, FontSize, MinWidth);
}

// Text is called for both the visibility and the caption, so it should give the same string to
// both.
TSharedRef<SWidget> SHVHud::MakeLabelPanel(FHVStringGetter Text, FHVColorGetter Color, int32 FontSize)
{
	const TSharedRef<FHVStringGetter> GetText = MakeShared<FHVStringGetter>(std::move(Text));
	const TSharedRef<FHVColorGetter> GetColor = MakeShared<FHVColorGetter>(std::move(Color));
	// An empty text leaves no empty dark box behind.
	return SNew(SBorder)
		.BorderImage(PanelBrush())
		.BorderBackgroundColor(ColorPanel)
		.Padding(FMargin(22, 8, 22, 8))
		.Visibility([GetText] { return TextVisibility((*GetText)()); })
		[SNew(STextBlock)
				.Text([GetText] { return FText::FromString((*GetText)()); })
				.Font(Bold(float(FontSize)))
				.Justification(ETextJustify::Center)
				.ShadowOffset(FVector2D(1, 1))
				.ColorAndOpacity([GetColor] { return FSlateColor((*GetColor)()); })];
}

// The panel has no visibility binding of its own; a caller that needs to hide it wraps it, as the
// builder layer does with the element panel.
TSharedRef<SWidget> SHVHud::MakePanel(const TSharedRef<SWidget>& Content)
{
	return SNew(SBorder).BorderImage(PanelBrush()).BorderBackgroundColor(ColorPanel).Padding(FMargin(10.0f))[Content];
}

// Index arrives already packed with row and direction by MakeStepperRow and is passed on as it is.
TSharedRef<SWidget> SHVHud::MakeStepperButton(const FString& Caption, int32 Index)
{
	return MakeFixedButton(SmallButtonStyle, ColorButton, Caption, 18,
		[this, Index] { return ReportButton(EHVHudButton::SettingStep, Index); });
}

TSharedRef<SWidget> SHVHud::MakeArrowButton(const FString& Caption, int32 Direction, uint8 Type, int32 Row)
{
	// The same packing as the setting rows: row 3 gives 6 for "<" and 7 for ">". Direction must be
	// 0 or 1, because 2 would read as the next row's "<".
	const int32 Index = 2 * Row + Direction;
	return MakeFixedButton(
		LargeButtonStyle, ColorButton, Caption, 18, [this, Type, Index] { return ReportButton(Type, Index); });
}

// All sizes are worked out once from W, so another picture width needs a new widget. At W 512, H
// is 320 and the padding is 86 at each side, 244 above and 36 below, leaving a band of 340 x 40.
TSharedRef<SWidget> SHVHud::MakeCardText(FHVStringGetter Text, float W)
{
	// The band over the lower part of the picture (W x 0.625 W); a long name
	// is scaled down to fit it and never wraps.
	const float H = 0.625f * W;
	// The size is 6 % of the width but at least 8: W 512 gives 31, and W 100 would give 6 and is
	// raised to 8. Scaling is down only, so a short name keeps this size.
	FSlateFontInfo Font = Bold(float(FMath::Max(FMath::RoundToInt(0.06 * W), 8)));
	Font.LetterSpacing = 120;
	return SNew(SBox)
		.Visibility(EVisibility::HitTestInvisible)
		.Padding(FMargin(0.16796875f * W, 0.7625f * H, 0.16796875f * W, 0.1125f * H))
		[SNew(SScaleBox)
				.Stretch(EStretch::ScaleToFit)
				.StretchDirection(EStretchDirection::DownOnly)
				.HAlign(HAlign_Center)
				.VAlign(VAlign_Center)
				[SNew(STextBlock)
						.Text([Text = std::move(Text)] { return FText::FromString(Text()).ToUpper(); })
						.Font(Font)
						.ColorAndOpacity(ColorAccent)
						.ShadowOffset(FVector2D(1, 1))
						.ShadowColorAndOpacity(FLinearColor(0, 0, 0, 0.7f))]];
}

// Places the icon with its text in the picture's upper right. At W 512 the padding is 376 left, 40
// above and 16 right, which leaves a column 120 wide for an icon 68 wide. A null icon collapses
// the whole box, text included.
TSharedRef<SWidget> SHVHud::MakeCardIcon(FHVBrushGetter Icon, FHVStringGetter IconText, float W)
{
	const TSharedRef<FHVBrushGetter> GetIcon = MakeShared<FHVBrushGetter>(std::move(Icon));
	const TSharedRef<FHVStringGetter> GetText = MakeShared<FHVStringGetter>(std::move(IconText));
	// The minimum of 8 takes effect only at widths too small to show the text: at W 300, the first
	// with room for it, the size is already 9.
	FSlateFontInfo Font = Bold(float(FMath::Max(FMath::RoundToInt(0.03 * W), 8)));
	Font.LetterSpacing = 60;
	const float IconSize = 0.1328125f * W;
	// Small card pictures show the icon without its text.
	const bool bRoomForText = W >= 300.0f;
	return SNew(SBox)
		.Padding(FMargin(0.734375f * W, 0.078125f * W, 0.03125f * W, 0.0f))
		.VAlign(VAlign_Top)
		.Visibility([GetIcon] { return (*GetIcon)() ? EVisibility::HitTestInvisible : EVisibility::Collapsed; })
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
				[SNew(SBox).WidthOverride(IconSize).HeightOverride(IconSize)[SNew(SImage).Image(
					[GetIcon] { return (*GetIcon)(); })]]
			+ SVerticalBox::Slot().AutoHeight().Padding(0.0f, 0.00625f * W, 0.0f, 0.0f)
				[SNew(STextBlock)
						.Visibility(
							[GetText, bRoomForText]
							{
								// The width test comes first, so small pictures never call the
								// text getter here.
								return bRoomForText && !(*GetText)().IsEmpty() ? EVisibility::HitTestInvisible
																			   : EVisibility::Collapsed;
							})
						.Text([GetText] { return FText::FromString((*GetText)()).ToUpper(); })
						.Font(Font)
						.ColorAndOpacity(ColorAccent)
						.Justification(ETextJustify::Center)
						.AutoWrapText(true)
						.ShadowOffset(FVector2D(1, 1))
						.ShadowColorAndOpacity(FLinearColor(0, 0, 0, 0.8f))]];
}

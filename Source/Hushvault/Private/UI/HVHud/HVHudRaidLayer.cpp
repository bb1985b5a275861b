// The raid HUD layer, shown while a raid is played or watched: the status
// line with the Spy icon, the alert meter with the time left, the gadget
// column with its key or pad hints, the hint line and the result banner. Only
// the gadget buttons take clicks.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

TSharedRef<SWidget> SHVHud::MakeRaidHud()
{
	// Five gadget buttons, each with its hint under it; a gadget the mode
	// hides takes its hint with it and the column closes up.
	const TSharedRef<SVerticalBox> Gadgets = SNew(SVerticalBox);
	for (int32 i = 0; i < 5; ++i)
	{
		Gadgets->AddSlot().AutoHeight().Padding(0, 7, 0, 7)[MakeSlotButtonAt(
			[this, i] { return &Raid.Gadgets[i]; }, EHVHudButton::Gadget, i, 19, 230.0f)];
		Gadgets->AddSlot().AutoHeight().HAlign(HAlign_Center).Padding(0, 0, 0, 6)
			[SNew(STextBlock)
					.Text([this, i] { return GetActionHint(i); })
					.Font(Regular(11))
					.ColorAndOpacity(FLinearColor(0.7f, 0.75f, 0.85f, 0.8f))
					.Visibility(
						[this, i] { return FlagVisibility(Raid.Gadgets[i].bShown, EVisibility::HitTestInvisible); })];
	}

	return SNew(SOverlay)
		.Visibility([this] { return FlagVisibility(Layer == EHVHudLayer::Raid, EVisibility::SelfHitTestInvisible); })
		// Status, meter and clock: nothing here takes clicks.
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Top).Padding(0, 16, 0, 16)
		[SNew(SVerticalBox)
				.Visibility(EVisibility::HitTestInvisible)
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
				[SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0, 0, 10, 0)
						[MakeIconBox([this] { return Raid.bSpyIcon; }, 44.0f)]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[MakeLabelPanel([this] { return Raid.Status; },
							[this] { return Raid.bAlarm ? ColorAlarm : ColorBody; }, 24)]]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 8, 0, 0)
				[SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[SNew(SBox).WidthOverride(520.0f).HeightOverride(16.0f)
							// The raw meter: the bar itself never shows more than full.
							[SNew(SProgressBar)
									.Percent([this] { return TOptional<float>(Raid.Meter); })
									.FillColorAndOpacity([this] { return FSlateColor(Raid.MeterColor); })]]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(14, 0, 0, 0)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Raid.Clock); })
								.Font(Bold(20))
								.ColorAndOpacity(ColorBody)
								.ShadowOffset(FVector2D(1, 1))]]]
		+ SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Center).Padding(0, 0, 40, 0)[Gadgets]
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(0, 0, 0, 26)
		[MakeLabelPanel([this] { return Raid.Hint; }, [] { return ColorBody; }, 20)]
		// The banner takes no clicks: gadget buttons the mode still shows stay usable.
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(FLinearColor(0.0f, 0.0f, 0.0f, 0.72f))
				.Padding(FMargin(60, 34, 60, 34))
				.Visibility([this] { return FlagVisibility(Raid.bResult, EVisibility::HitTestInvisible); })
				[SNew(SVerticalBox)
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Raid.ResultTitle); })
								.Font(Bold(44))
								.Justification(ETextJustify::Center)
								.ShadowOffset(FVector2D(2, 2))
								.ColorAndOpacity(
									[this] { return FSlateColor(Raid.bResultGood ? ColorGood : ColorBad); })]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 14, 0, 0)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Raid.ResultBody); })
								.Font(Regular(18))
								.ColorAndOpacity(ColorBody)]]];
}

// The calling-card popup: one calling card large in the upper middle of the
// screen, with the agent's name and an optional icon on the picture, a
// message, an extra line and up to two choice buttons. A card that waits for
// a click lays a full-screen click area behind itself.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

TSharedRef<SWidget> SHVHud::MakeCardPopup()
{
	auto ChoicesShown = [this]
	{
		const bool bShown = CardPopup.Choices[0].bShown || CardPopup.Choices[1].bShown;
		return FlagVisibility(bShown, EVisibility::SelfHitTestInvisible);
	};
	auto PopIn = [this] { return TOptional<FSlateRenderTransform>(FSlateRenderTransform(GetCardScale())); };
	return SNew(SOverlay)
		.Visibility([this] { return FlagVisibility(IsCardShowing(), EVisibility::SelfHitTestInvisible); })
		// Anywhere on the screen: a press continues. A timed card lets clicks through.
		+ SOverlay::Slot()
		[SNew(SBorder)
				.BorderImage(FStyleDefaults::GetNoBrush())
				.Visibility([this] { return FlagVisibility(CardPopup.bClickToContinue, EVisibility::Visible); })
				.OnMouseButtonDown([this](const FGeometry&, const FPointerEvent&)
					{ return ReportButton(EHVHudButton::CardPopupClick, 0); })]
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Top).Padding(0, 56, 0, 0)
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
				[SNew(SBox)
						.WidthOverride(384.0f)
						.HeightOverride(240.0f)
						.Visibility(EVisibility::HitTestInvisible)
						// Grows from half size to full size about its centre each time it is shown.
						.RenderTransform(PopIn)
						.RenderTransformPivot(FVector2D(0.5, 0.5))
						[SNew(SOverlay)
							+ SOverlay::Slot()[SNew(SImage).Image(&CardPopup.ImageBrush)]
							+ SOverlay::Slot()[MakeCardText([this] { return CardPopup.CardText; }, 384.0f)]
							+ SOverlay::Slot()[MakeCardIcon(
								[this] { return CardPopup.Icon.IsValid() ? &CardPopup.IconBrush : nullptr; },
								[this] { return CardPopup.IconText; }, 384.0f)]]]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 8, 0, 0)
				[SNew(STextBlock)
						.Text([this] { return FText::FromString(CardPopup.Text); })
						.Font(Bold(22))
						.ColorAndOpacity(ColorAccent)
						.ShadowOffset(FVector2D(2, 2))
						.Visibility([this] { return TextVisibility(CardPopup.Text); })]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 6, 0, 0)
				[SNew(STextBlock)
						.Text([this] { return FText::FromString(CardPopup.Line); })
						.Font(Regular(16))
						.ColorAndOpacity(ColorBody)
						.Justification(ETextJustify::Center)
						.ShadowOffset(FVector2D(1, 1))
						.Visibility([this] { return TextVisibility(CardPopup.Line); })]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 14, 0, 0)
				[SNew(SHorizontalBox)
						.Visibility(ChoicesShown)
					+ SHorizontalBox::Slot().AutoWidth().Padding(0, 0, 8, 0)[MakeSlotButtonAt(
						[this] { return &CardPopup.Choices[0]; }, EHVHudButton::CardPopupChoice, 0, 19, 220.0f)]
					+ SHorizontalBox::Slot().AutoWidth().Padding(8, 0, 0, 0)[MakeSlotButtonAt(
						[this] { return &CardPopup.Choices[1]; }, EHVHudButton::CardPopupChoice, 1, 19, 160.0f)]]];
}

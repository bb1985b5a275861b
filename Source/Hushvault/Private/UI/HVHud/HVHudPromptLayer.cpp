// The modal text prompt (always on top: a base name, an agent name, a base
// code) and the emote display (the animated emote with its caption, near the
// top of the screen, never taking clicks).
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

TSharedRef<SWidget> SHVHud::MakeTextPrompt()
{
	// While open the box fills the overlay and takes every click, so nothing
	// under the prompt can be pressed.
	auto CancelShown = [this] { return FlagVisibility(Prompt.bCanCancel, EVisibility::Visible); };
	return SNew(SBox)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		.Visibility([this] { return FlagVisibility(Prompt.bOpen, EVisibility::Visible); })
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(PanelAlpha(0.94f))
				.Padding(FMargin(40, 30, 40, 30))
				[SNew(SVerticalBox)
					+ SVerticalBox::Slot().AutoHeight().Padding(0, 0, 0, 16)
						[SNew(STextBlock)
								.Text([this] { return FText::FromString(Prompt.Title); })
								.Font(Bold(24))
								.ColorAndOpacity(ColorAccent)]
					+ SVerticalBox::Slot().AutoHeight()
						[SNew(SBox).WidthOverride(380.0f)
							// The box shows Text, so what the edit rules drop never stays in it.
							[SAssignNew(Prompt.EditBox, SEditableTextBox)
									.Font(Regular(22))
									.Text([this] { return FText::FromString(Prompt.Text); })
									.HintText([this] { return FText::FromString(Prompt.Hint); })
									.OnTextChanged([this](const FText& NewText) { EditTextPrompt(NewText.ToString()); })
									.OnTextCommitted(
										[this](const FText&, ETextCommit::Type Kind)
										{
											// Only Enter confirms; losing focus or clearing does not.
											if (Kind == ETextCommit::OnEnter)
											{
												CommitTextPrompt();
											}
										})]]
					+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right).Padding(0, 18, 0, 0)
						[SNew(SHorizontalBox)
							+ SHorizontalBox::Slot().AutoWidth().Padding(0, 0, 10, 0)
								[SNew(SBox)
										.Visibility(CancelShown)
										[MakeFixedButton(LargeButtonStyle, ColorButtonDisabled, TEXT("Cancel"), 17,
											[this]
											{
												CancelTextPrompt();
												return FReply::Handled();
											})]]
							+ SHorizontalBox::Slot().AutoWidth()[MakeFixedButton(
								LargeButtonStyle, ColorButton, TEXT("OK"), 17, [this]
								{
									CommitTextPrompt();
									return FReply::Handled();
								})]]]];
}

TSharedRef<SWidget> SHVHud::MakeEmoteView()
{
	auto PopIn = [this] { return TOptional<FSlateRenderTransform>(FSlateRenderTransform(GetEmoteScale())); };
	return SNew(SBox)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Top)
		.Padding(FMargin(0, 70, 0, 0))
		.Visibility([this] { return FlagVisibility(IsEmoteShowing(), EVisibility::HitTestInvisible); })
		[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
				// The current flipbook frame, popping in about its centre.
				[SNew(SImage)
						.Image([this] { return GetEmoteBrush(); })
						.RenderTransform(PopIn)
						.RenderTransformPivot(FVector2D(0.5, 0.5))]
			+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 8, 0, 0)
				[SNew(STextBlock)
						.Text([this] { return FText::FromString(Emote.Caption); })
						.Font(Bold(22))
						.ColorAndOpacity(ColorAccent)
						.ShadowOffset(FVector2D(2, 2))
						.Visibility([this] { return TextVisibility(Emote.Caption); })]];
}

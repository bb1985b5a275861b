// The two list panels: the plain list (each row a wide button) and the
// stepper list (each row a label and a value between "<" and ">", with a Back
// button under the rows). Both are dark boxes in the middle of the screen; an
// open panel takes the pointer over the whole screen, so nothing under it can
// be clicked.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

namespace
{
constexpr FLinearColor FooterColor{0.75f, 0.8f, 0.9f, 0.9f};
constexpr FLinearColor StepperRowSelected{0.12f, 0.4f, 0.22f, 0.9f};
constexpr FLinearColor StepperRowNormal{0.06f, 0.07f, 0.1f, 0.8f};

FString EntryAt(const TArray<FString>& Entries, int32 Index)
{
	return Entries.IsValidIndex(Index) ? Entries[Index] : FString();
}
}

TSharedRef<SWidget> SHVHud::MakeListPanel(FHVListPanel& Panel, uint8 RowButtonType, bool bStepper)
{
	FHVListPanel* const P = &Panel;
	auto RowVisibility = [P](int32 Row, EVisibility WhenShown)
	{ return Row < P->Rows.Num() ? WhenShown : EVisibility::Collapsed; };

	// Every row is built once; a row beyond Rows collapses, so the panel shows
	// at most the first 12.
	const TSharedRef<SVerticalBox> Rows = SNew(SVerticalBox);
	for (int32 Row = 0; Row < MaxListRows; ++Row)
	{
		auto RowText = [P, Row] { return FText::FromString(EntryAt(P->Rows, Row)); };
		if (!bStepper)
		{
			Rows->AddSlot().AutoHeight().Padding(0, 6, 0, 6)
				[SNew(SBox)
						.MinDesiredWidth(380.0f)
						.Visibility([RowVisibility, Row] { return RowVisibility(Row, EVisibility::Visible); })
						[SNew(SButton)
								.ButtonStyle(&LargeButtonStyle)
								.HAlign(HAlign_Center)
								.IsFocusable(false)
								.ButtonColorAndOpacity(
									[P, Row] { return FSlateColor(P->Selected == Row ? ColorButtonActive : ColorButton); })
								.OnClicked([this, RowButtonType, Row] { return ReportButton(RowButtonType, Row); })
								[SNew(SHorizontalBox)
									+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0, 0, 10, 0)
										[MakeIconBox([P, Row]
											{ return P->RowFlags.IsValidIndex(Row) && P->RowFlags[Row] != 0; },
											30.0f)]
									+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
										[SNew(STextBlock).Text(RowText).Font(Bold(21)).ColorAndOpacity(ColorText)]]]];
		}
		else
		{
			Rows->AddSlot().AutoHeight().Padding(0, 5, 0, 5)
				[SNew(SBorder)
						.BorderImage(PanelBrush())
						.Padding(FMargin(16, 6, 16, 6))
						.BorderBackgroundColor([P, Row]
							{ return FSlateColor(P->Selected == Row ? StepperRowSelected : StepperRowNormal); })
						.Visibility([RowVisibility, Row] { return RowVisibility(Row, EVisibility::Visible); })
						[SNew(SHorizontalBox)
							+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center)
								[SNew(SBox).MinDesiredWidth(220.0f)
									[SNew(STextBlock).Text(RowText).Font(Bold(19)).ColorAndOpacity(ColorBody)]]
							+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
								[MakeArrowButton(TEXT("<"), 0, RowButtonType, Row)]
							+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(12, 0, 12, 0)
								[SNew(SBox).MinDesiredWidth(150.0f).HAlign(HAlign_Center)
									[SNew(STextBlock)
											.Text([P, Row] { return FText::FromString(EntryAt(P->Values, Row)); })
											.Font(Bold(19))
											.ColorAndOpacity(ColorAccent)]]
							+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
								[MakeArrowButton(TEXT(">"), 1, RowButtonType, Row)]]];
		}
	}

	const TSharedRef<SVerticalBox> Column = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center)
			[SNew(STextBlock)
					.Text([P] { return FText::FromString(P->Title); })
					.Font(Bold(34))
					.ColorAndOpacity(ColorAccent)]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Center).Padding(0, 6, 0, 14)
			[SNew(STextBlock)
					.Visibility([P] { return FlagVisibility(!P->Subtitle.IsEmpty(), EVisibility::Visible); })
					.Text([P] { return FText::FromString(P->Subtitle); })
					.Font(Regular(15))
					.Justification(ETextJustify::Center)
					.ColorAndOpacity(ColorBody)]
		+ SVerticalBox::Slot().AutoHeight()[Rows];
	if (bStepper)
	{
		Column->AddSlot().AutoHeight().HAlign(HAlign_Center).Padding(0, 16, 0, 0)[MakeFixedButton(
			LargeButtonStyle, ColorButton, TEXT("Back"), 19, [this] { return ReportButton(EHVHudButton::StepperBack, 0); })];
	}
	Column->AddSlot().AutoHeight().Padding(0, 18, 0, 0)
		[SNew(STextBlock)
				.Visibility([P] { return FlagVisibility(!P->Footer.IsEmpty(), EVisibility::Visible); })
				.Text([P] { return FText::FromString(P->Footer); })
				.Font(Regular(13))
				.ColorAndOpacity(FooterColor)];

	// The outer box fills the screen and is a pointer target over all of it.
	return SNew(SBox)
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)
		.Visibility([P] { return FlagVisibility(P->bOpen, EVisibility::Visible); })
		[SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(PanelAlpha(0.92f))
				.Padding(FMargin(44, 32, 44, 32))[Column]];
}

// Small widgets the layers repeat: the builder's tool-group header and
// element-setting row, and the Spy icon box.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

// Builds one header of the tools panel. Group is fixed when the widget is built, while text,
// visibility, focus and fill are read from Builder through the bindings. A click only reports the
// group: nothing here changes ExpandedGroup, so the header opens when the HUD's owner updates that
// field.
TSharedRef<SWidget> SHVHud::MakeGroupHeader(int32 Group)
{
	// The header's own State is not used: the open group shows by its fill
	// and sign, the pad's position by the focus ring.
	const int32 Slot = 5 + Group;
	// The bindings outlive this call, so they copy IsOpen and its captured Group; a reference to
	// the local would dangle.
	auto IsOpen = [this, Group] { return Builder.ExpandedGroup == Group; };
	return SNew(SBox)
		.MinDesiredWidth(224.0f)
		.Visibility([this, Slot] { return SlotVisibility(&Builder.Buttons[Slot]); })
		[MakeFocusFrame([this, Slot] { return Builder.Buttons[Slot].bFocused; },
			SNew(SButton)
				.ButtonStyle(&LargeButtonStyle)
				.HAlign(HAlign_Fill)
				.VAlign(VAlign_Center)
				.IsFocusable(false)
				.ButtonColorAndOpacity([IsOpen] { return FSlateColor(IsOpen() ? ColorButton : ColorButtonDark); })
				.OnClicked([this, Group] { return ReportButton(EHVHudButton::GroupHeader, Group); })
				[SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(4, 0, 0, 0)
						[SNew(STextBlock)
								.Text([this, Slot] { return FText::FromString(Builder.Buttons[Slot].Text); })
								.Font(Bold(17))
								.ColorAndOpacity(ColorText)]
					+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(10, 0, 6, 0)
						[SNew(STextBlock)
								.Visibility(
									[this, Group, IsOpen]
									{
										// The GroupTools text shows only on a closed header, since
										// an open group already lists its buttons below. An empty
										// text collapses too.
										return IsOpen() || Builder.GroupTools[Group].IsEmpty()
											? EVisibility::Collapsed
											: EVisibility::HitTestInvisible;
									})
								.Text([this, Group] { return FText::FromString(Builder.GroupTools[Group]); })
								.Font(Regular(14))
								.ColorAndOpacity(ColorGood)]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0, 0, 4, 0)
						[SNew(STextBlock)
								.Text([IsOpen] { return FText::FromString(IsOpen() ? TEXT("\u2212") : TEXT("+")); })
								.Font(Bold(20))
								.ColorAndOpacity(ColorText)]])];
}

// Builds one setting row with its label, value and two step buttons. Both buttons report through
// the same SettingStep type, so the index carries row and direction together: row 3 sends 6 for
// "-" and 7 for "+". A receiver gets the row back as Index / 2 and the direction as Index % 2. The
// value shown is Builder's own string, so it changes only once the owner has handled the click and
// rewritten it.
TSharedRef<SWidget> SHVHud::MakeStepperRow(int32 Row)
{
	return SNew(SBox)
		.MinDesiredWidth(262.0f)
		.Visibility([this, Row] { return FlagVisibility(Builder.Settings[Row].bShown, EVisibility::Visible); })
		[MakeFocusFrame([this, Row] { return Builder.Settings[Row].bFocused; },
			SNew(SBorder)
				.BorderImage(PanelBrush())
				.BorderBackgroundColor(ColorPanel)
				.Padding(FMargin(10, 4, 4, 4))
				[SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().FillWidth(1.0f).VAlign(VAlign_Center).Padding(0, 0, 6, 0)
						[SNew(STextBlock)
								.Text([this, Row] { return FText::FromString(Builder.Settings[Row].Label); })
								.Font(Regular(14))
								.ColorAndOpacity(ColorBody)]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[MakeStepperButton(TEXT("-"), 2 * Row)]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[SNew(SBox)
								.MinDesiredWidth(70.0f)
								.HAlign(HAlign_Center)
								[SNew(STextBlock)
										.Text([this, Row] { return FText::FromString(Builder.Settings[Row].Value); })
										.Font(Bold(15))
										.Justification(ETextJustify::Center)
										.ColorAndOpacity(ColorBody)]]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
						[MakeStepperButton(TEXT("+"), 2 * Row + 1)]])];
}

// The image points at the SpyIconBrush member instead of copying it, so an icon set after the
// widgets are built still appears, and the brush must live as long as they do.
TSharedRef<SWidget> SHVHud::MakeIconBox(FHVPredicate Shown, float Size)
{
	// Collapsed (no space) while the predicate fails or no icon was ever set.
	return SNew(SBox)
		.WidthOverride(Size)
		.HeightOverride(Size)
		.Visibility(
			[this, Shown = std::move(Shown)]
			{
				// Hit-test invisible, so a click on the icon reaches the button around it, as in
				// the plain list's rows.
				return Shown() && SpyIconBrush.GetResourceObject() ? EVisibility::HitTestInvisible
																   : EVisibility::Collapsed;
			})
		[SNew(SImage).Image(&SpyIconBrush)];
}

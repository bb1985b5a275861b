// The builder HUD layer: status line, the base panel and the tool groups on
// the left, the selected element's panel and the editor's commands on the
// right, the hint line at the bottom. It reads only Builder and bUsingPad.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

namespace
{
// The tools by index.
const TCHAR* const ToolNames[9] = {TEXT("Select"), TEXT("Wall"), TEXT("Crate"), TEXT("Camera"), TEXT("Guard"),
	TEXT("Light"), TEXT("Intel"), TEXT("Entry"), TEXT("Erase")};

// The entries of each tool group, ending at the first -1: 0 to 8 the tools,
// 9 and 10 Previous and Next Element, 11 to 14 the base buttons, anything
// above 14 the Advanced button.
constexpr int32 ToolGroups[5][5] = {
	{1, 2, -1, -1, -1},
	{3, 4, 5, -1, -1},
	{6, 7, -1, -1, -1},
	{0, 8, 9, 10, 27},
	{11, 12, 13, 14, -1},
};
}

TSharedRef<SWidget> SHVHud::MakeToolEntry(int32 Entry)
{
	constexpr int32 CaptionSize = 16;
	constexpr float MinWidth = 196.0f;
	if (Entry >= 0 && Entry <= 8)
	{
		// The tool's own slot, refilled whenever its widgets read it.
		const TSharedRef<FHVHudText> Tool = MakeShared<FHVHudText>();
		return MakeSlotButtonAt(
			[this, Tool, Entry]() -> const FHVHudText*
			{
				Tool->Text = ToolNames[Entry];
				Tool->State = Builder.SelectedTool == Entry ? 1 : 0;
				Tool->bShown = true;
				Tool->bFocused = bUsingPad && Builder.PadFocus == Entry;
				return &Tool.Get();
			},
			EHVHudButton::Tool, Entry, CaptionSize, MinWidth);
	}
	if (Entry == 9 || Entry == 10)
	{
		return MakeSlotButtonAt([this, Entry] { return &Builder.Commands[Entry - 9]; }, EHVHudButton::ElementStep,
			Entry - 9, CaptionSize, MinWidth);
	}
	if (Entry >= 11 && Entry <= 14)
	{
		return MakeSlotButtonAt([this, Entry] { return &Builder.Commands[2 + (Entry - 11)]; },
			EHVHudButton::BaseButton, Entry - 11, CaptionSize, MinWidth);
	}
	return MakeSlotButtonAt([this] { return &Builder.Buttons[2]; }, EHVHudButton::Advanced, 0, CaptionSize, MinWidth);
}

TSharedRef<SWidget> SHVHud::MakeBuilderHud()
{
	// Base panel: the Spy icon and the base's name and cleared line.
	const TSharedRef<SWidget> BasePanel = SNew(SBorder)
		.BorderImage(PanelBrush())
		.BorderBackgroundColor(ColorPanel)
		.Padding(FMargin(18, 10, 18, 10))
		.Visibility([this] { return TextVisibility(Builder.BaseInfo); })
		[SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(0, 0, 10, 0)
				[MakeIconBox([this] { return Builder.bSpyIcon; }, 40.0f)]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)
				[SNew(SBox).MaxDesiredWidth(380.0f)[SNew(STextBlock)
						.Text([this] { return FText::FromString(Builder.BaseInfo); })
						.Font(Regular(15))
						.AutoWrapText(true)
						.ColorAndOpacity(ColorBody)]]];

	// Tools panel: each group's header, and under it the group's buttons,
	// shown only for the open group.
	const TSharedRef<SVerticalBox> Groups = SNew(SVerticalBox);
	for (int32 Group = 0; Group < 5; ++Group)
	{
		Groups->AddSlot().AutoHeight().Padding(0, 2, 0, 2)[MakeGroupHeader(Group)];
		const TSharedRef<SVerticalBox> Entries = SNew(SVerticalBox).Visibility(
			[this, Group]
			{ return FlagVisibility(Builder.ExpandedGroup == Group, EVisibility::SelfHitTestInvisible); });
		for (const int32 Entry : ToolGroups[Group])
		{
			if (Entry < 0)
			{
				break;
			}
			Entries->AddSlot().AutoHeight().Padding(0, 2, 0, 2)[MakeToolEntry(Entry)];
		}
		Groups->AddSlot().AutoHeight().Padding(22, 2, 0, 2 + 6)[Entries];
	}

	// Element panel: the selected element's name, actions and settings.
	const TSharedRef<SVerticalBox> Element = SNew(SVerticalBox);
	Element->AddSlot().AutoHeight().Padding(4, 0, 0, 6)
		[SNew(STextBlock)
				.Text([this] { return FText::FromString(Builder.ElementName); })
				.Font(Bold(18))
				.ColorAndOpacity(ColorAccent)];
	for (int32 Action = 0; Action < 4; ++Action)
	{
		Element->AddSlot().AutoHeight().Padding(0, 2, 0, 2)[MakeSlotButtonAt(
			[this, Action] { return &Builder.Commands[6 + Action]; }, EHVHudButton::ElementAction, Action, 17, 262.0f)];
	}
	for (int32 Row = 0; Row < 6; ++Row)
	{
		Element->AddSlot().AutoHeight().Padding(0, 3, 0, 3)[MakeStepperRow(Row)];
	}

	// Command panel: Undo and Save, Test Run, Home. Hidden slots take no
	// space, so the editor decides which commands exist.
	const TSharedRef<SWidget> Commands = MakePanel(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()
			[SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth()[MakeSlotButtonAt(
					[this] { return &Builder.Buttons[0]; }, EHVHudButton::Undo, 0, 17, 131.0f)]
				+ SHorizontalBox::Slot().AutoWidth()[MakeSlotButtonAt(
					[this] { return &Builder.Buttons[1]; }, EHVHudButton::Save, 0, 17, 131.0f)]]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 8, 0, 0)[MakeSlotButtonAt(
			[this] { return &Builder.Buttons[3]; }, EHVHudButton::TestRun, 0, 21, 262.0f)]
		+ SVerticalBox::Slot().AutoHeight().Padding(0, 2, 0, 0)[MakeSlotButtonAt(
			[this] { return &Builder.Buttons[4]; }, EHVHudButton::Home, 0, 17, 262.0f)]);

	return SNew(SOverlay)
		.Visibility([this]
			{ return FlagVisibility(Layer == EHVHudLayer::Builder, EVisibility::SelfHitTestInvisible); })
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Top).Padding(0, 16, 0, 16)[MakeLabelPanel(
			[this] { return Builder.Status; }, [this] { return Builder.bStatusGood ? ColorGood : ColorBody; }, 22)]
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(40, 16, 0, 0)
			[SNew(SVerticalBox)
				// The gap goes with the base panel, so the tools move to the
				// top when it is hidden.
				+ SVerticalBox::Slot().AutoHeight().Padding(0, 0, 0, 14)[BasePanel]
				+ SVerticalBox::Slot().AutoHeight()[MakePanel(Groups)]]
		+ SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Bottom).Padding(0, 0, 40, 120)
			[SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight().Padding(0, 0, 0, 14)
					[SNew(SBox)
							.Visibility([this]
								{ return FlagVisibility(!Builder.ElementName.IsEmpty(), EVisibility::SelfHitTestInvisible); })
							[MakePanel(Element)]]
				+ SVerticalBox::Slot().AutoHeight()[Commands]]
		+ SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Bottom).Padding(0, 0, 0, 26)
			[MakeLabelPanel([this] { return Builder.Hint; }, [] { return ColorBody; }, 18)];
}

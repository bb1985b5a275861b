// The HUD: the game's one 2D widget. Every HUD, menu, list, store page, popup
// and prompt is a layer of it. It is a passive view: the controller and the
// modes assign its public view fields directly and never notify it; every
// text, colour, visibility and picture it draws is a bound getter that reads
// those fields again each frame. Presses go back through one callback,
// OnHudButton, with a button type (EHVHudButton) and an index.
#pragma once

#include "HVArtSet.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Slate/Slate.h"

// The primary layer shown; any other value shows none of the three.
enum class EHVHudLayer : uint8
{
	None = 0,
	Menu = 1,    // menu screen layer: start menu, results screen
	Raid = 2,    // raid HUD: a raid being played or watched
	Builder = 3, // builder HUD
};

// The button types OnHudButton reports, with what the index means.
namespace EHVHudButton
{
enum Type : uint8
{
	MenuTile = 0,        // index in the menu's Buttons
	Gadget = 1,          // raid gadget 0 to 4
	Tool = 2,            // builder tool 0 to 8
	ElementAction = 3,   // builder element action 0 to 3
	TestRun = 4,         // 0
	Home = 5,            // builder Home or Start Menu, 0
	Watch = 6,           // Watch bar button, 0
	ListRow = 7,         // List row
	StepperArrow = 8,    // StepperList arrow: 2 x row, + 1 for ">"
	StepperBack = 9,     // StepperList Back, 0
	Undo = 10,           // 0
	Save = 11,           // 0
	SettingStep = 12,    // builder setting: 2 x row, + 1 for "+"
	Advanced = 13,       // 0
	BaseButton = 14,     // 0 Intel Emote, 1 Base Music, 2 Rename, 3 Send the Bots
	ElementStep = 15,    // 0 previous element, 1 next element
	CardAction = 16,     // store card action (card index); store Close (-1)
	GroupHeader = 17,    // builder tool group 0 to 4
	StoreTab = 18,       // tab index
	CardSecond = 19,     // store card second button (card index)
	CardPopupClick = 20, // card popup click area, 0
	CardPopupChoice = 21, // card popup choice 0 or 1
	CardBadge = 22,      // store card badge button (card index)
};
}

// The text slot behind most HUD buttons and some labels. A slot nobody
// writes stays hidden.
struct FHVHudText
{
	FString Text;
	// 0 normal, 1 active (selected, ready, highlighted), 2 disabled (greyed,
	// but the button still reports its clicks).
	uint8 State = 0;
	// False collapses the widget.
	bool bShown = false;
	// The widget carries the pad focus ring.
	bool bFocused = false;
};

// The menu screen layer.
struct FHVMenuView
{
	FString Title;    // big heading; hidden when empty
	FString Subtitle; // hidden when empty
	FString Body;     // hidden when empty
	// Tile captions; tile i reports (MenuTile, i).
	TArray<FString> Buttons;
	// The first TopRowCount buttons form the top row of large tiles (at most
	// 12 drawn); the others go to the grid (at most 12 drawn, 4 columns).
	int32 TopRowCount = 0;
	// The tile highlighted as active, drawn only while the pad is in use.
	int32 Selected = 0;
	// The last grid tile spans the rest of its row and shows the progress bar.
	bool bLastTileWide = false;
	FString ProgressText;
	// Below 0 the bar is hidden; drawn clamped to 0..1.
	float Progress = -1.0f;
};

// The raid HUD layer.
struct FHVRaidView
{
	FString Status; // headline
	bool bAlarm = false;
	FString Clock;  // time left, formatted by the mode
	float Meter = 0.0f; // alert meter fraction, drawn without clamping
	FLinearColor MeterColor{0.0f, 1.0f, 0.0f, 1.0f};
	FString Hint;
	bool bSpyIcon = false; // the Spy icon beside the status
	// 0 Flash (or Drone Flash), 1 Sniper, 2 Drone, 3 Takedown, 4 Disguise;
	// button i reports (Gadget, i).
	FHVHudText Gadgets[5];
	bool bResult = false; // the result banner is shown
	FString ResultTitle;
	FString ResultBody;
	bool bResultGood = false;
};

// One setting row of the builder's element panel; its "-" and "+" report
// (SettingStep, 2r) and (SettingStep, 2r + 1).
struct FHVSettingRow
{
	FString Label;
	FString Value;
	bool bShown = false;
	bool bFocused = false;
};

// The builder HUD layer.
struct FHVBuilderView
{
	FString BaseInfo; // base name and the cleared line
	FString Status;   // release status
	bool bStatusGood = false;
	bool bSpyIcon = false;
	FString Hint;
	int32 SelectedTool = 0; // 0..8
	// 0, 1 Previous/Next Element (ElementStep 0, 1); 2 to 5 Intel Emote, Base
	// Music, Rename, Send the Bots (BaseButton 0 to 3); 6 to 9 the element's
	// actions (ElementAction 0 to 3).
	FHVHudText Commands[10];
	FHVSettingRow Settings[6];
	// 0 Undo, 1 Save, 2 Advanced, 3 Test Run, 4 Home or Start Menu, 5 to 9 the
	// headers of the five tool groups (GroupHeader 0 to 4).
	FHVHudText Buttons[10];
	// Per group: the selected tool's name when the group holds it, else empty.
	FString GroupTools[5];
	int32 ExpandedGroup = -1; // the open group, -1 none
	// Title of the selected element's panel; the panel shows only while it is
	// not empty.
	FString ElementName;
	// The pad focus in the builder's focus order (0 to 8 the tools ... 30 to
	// 34 the group headers), -1 with the mouse. The HUD reads it only for the
	// tool buttons; the editor sets every other slot's bFocused itself.
	int32 PadFocus = -1;
};

// A list panel (List and StepperList).
struct FHVListPanel
{
	bool bOpen = false;
	FString Title;
	FString Subtitle;
	TArray<FString> Rows; // at most 12 shown
	TArray<FString> Values; // right-hand text per row (the stepper's value)
	TArray<uint8> RowFlags; // non-zero shows the Spy icon on the row
	int32 Selected = 0;
	FString Footer;
};

// One card of a store shelf.
struct FHVItemCard
{
	FString Title;
	FString Subtitle;
	TArray<FString> Lines; // the first 6 are shown
	FString Price;
	TWeakObjectPtr<UTexture2D> Image;
	int32 Frames = 0;  // more than 1 animates the picture
	int32 Columns = 1; // below 1 counts as 1
	int32 Rows = 1;    // below 1 counts as 1
	float Seconds = 1.0f; // one flipbook loop (at least 0.05 is used)
	// Calling-card layout: picture 150 x 94 with CardText and CardBadge on it;
	// else 92 x 92.
	bool bWide = false;
	FString CardText;
	TWeakObjectPtr<UTexture2D> CardBadge;
	TArray<TWeakObjectPtr<UTexture2D>> Icons; // the first 5 are shown
	float Progress = -1.0f; // below 0 the bar is hidden
	FHVHudText ActionButton; // reports (CardAction, card index)
	FHVHudText SecondButton; // reports (CardSecond, card index)
	FHVHudText BadgeButton;  // reports (CardBadge, card index)
};

// The store and collection layer.
struct FHVStoreView
{
	bool bOpen = false;
	FString Title = TEXT("SPY STORE");
	TArray<FString> Tabs; // at most 8 shown; tab i reports (StoreTab, i)
	int32 SelectedTab = 0;
	TArray<FHVItemCard> Cards; // at most 36 shown, in 2 columns
	int32 SelectedCard = 0; // accent frame; scrolled into view when it changes
	FString Message;
	FString Hint;
	FHVHudText CloseButton; // reports (CardAction, -1)
	FString Balance;
};

// An emote flipbook shown over the screen.
struct FHVEmoteView
{
	TWeakObjectPtr<UTexture2D> Image;
	int32 Frames = 1;
	int32 Columns = 1;
	int32 Rows = 1;
	float Seconds = 1.0f;
	FString Caption; // hidden when empty
	double StartTime = 0.0; // platform seconds when shown
	double EndTime = 0.0;   // when it stops showing; 0 = no end
	bool bVisible = false;
	// 260 wide, with the current frame's region.
	FSlateBrush Brush;
};

// A calling card shown large in the middle of the screen.
struct FHVCardPopup
{
	TWeakObjectPtr<UTexture2D> Image; // 384 x 240
	FString CardText; // drawn on the card (the agent's name)
	FString Text;     // message under the card
	FString Line;     // extra line under the message
	TWeakObjectPtr<UTexture2D> Icon; // upper right of the card
	FString IconText;
	// A full-screen click area behind the card reports (CardPopupClick, 0).
	bool bClickToContinue = false;
	// Two buttons under the card: (CardPopupChoice, 0) and (CardPopupChoice, 1).
	FHVHudText Choices[2];
	double StartTime = 0.0;
	double EndTime = 0.0; // 0 = no end
	bool bVisible = false;
	FSlateBrush ImageBrush; // 384 x 240
	FSlateBrush IconBrush;  // 64 x 64
};

// The modal text prompt.
struct FHVTextPrompt
{
	bool bOpen = false;
	FString Title;
	FString Hint;
	FString Text; // what is being typed
	int32 MaxLength = 16; // longest text kept, in characters
	bool bUpperCase = false; // typed ASCII letters turned to upper case
	bool bCanCancel = true;  // the Cancel button is shown
	// Called once with the trimmed text when the prompt is confirmed.
	TFunction<void(const FString&)> Done;
	TSharedPtr<SEditableTextBox> EditBox; // set when the prompt layer is built
};

using FHVHudButtonHandler = TFunction<void(uint8 Type, int32 Index)>;
// What the makers read every frame.
using FHVHudTextGetter = TFunction<const FHVHudText*()>;
using FHVIndexGetter = TFunction<int32()>;
using FHVStringGetter = TFunction<FString()>;
using FHVColorGetter = TFunction<FLinearColor()>;
using FHVBrushGetter = TFunction<const FSlateBrush*()>;
using FHVPredicate = TFunction<bool()>;

class SHVHud : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SHVHud) {}
	SLATE_END_ARGS()

	// Layout limits: what lies beyond them is not drawn.
	static constexpr int32 MaxTopTiles = 12;
	static constexpr int32 MaxGridTiles = 12;
	static constexpr int32 MaxListRows = 12;
	static constexpr int32 MaxTabs = 8;
	static constexpr int32 MaxCards = 36;
	static constexpr int32 MaxCardLines = 6;
	static constexpr int32 MaxCardIcons = 5;

	SHVHud();
	~SHVHud() override;
	// Builds the whole child tree once.
	void Construct(const FArguments& InArgs);
	// The base tick, the menu grid refresh, then keeps the store's selected
	// card in view.
	void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime) override;

	// ---- Public view fields, written by the game --------------------------
	EHVHudLayer Layer = EHVHudLayer::None;
	FHVMenuView Menu;
	FHVRaidView Raid;
	FHVBuilderView Builder;
	// Every button of every layer calls it; unbound, buttons do nothing.
	FHVHudButtonHandler OnHudButton;
	// "%s is raiding %s now": shows the Watch bar while not empty.
	FString LiveText;
	FHVListPanel List;
	// Settings-like list with "<" and ">" steppers and a Back button.
	FHVListPanel StepperList;
	FHVStoreView Store;
	bool bUsingPad = false;
	// At least one DualSense controller is connected: its button names.
	bool bDualSenseGlyphs = false;

	// ---- Operations --------------------------------------------------------
	// Opens the modal prompt (replacing one already open, whose Done is
	// dropped uncalled) and gives its edit box keyboard focus. A prompt that
	// could be neither cancelled nor committed (no Cancel and a MaxLength
	// below 1 or no Done) is refused and changes nothing.
	void OpenTextPrompt(const FString& Title, const FString& Hint, int32 MaxLength, bool bUpperCase, bool bCanCancel,
		TFunction<void(const FString&)> Done);
	// Hands the trimmed text to Done and closes; an empty trimmed text or an
	// unbound Done leaves the prompt open.
	void CommitTextPrompt();
	// Closes without calling Done.
	void CancelTextPrompt();
	// The prompt's edit rules for a new edit box text (typing, pasting,
	// deleting): keeps at most MaxLength characters, never half of a
	// surrogate pair, upper-cases ASCII letters when asked, stores it in Text.
	void EditTextPrompt(const FString& NewText);

	void ShowEmote(const FHVEmoteArt& Art, const FString& Caption, double Duration);
	bool IsEmoteShowing() const;
	// The emote's brush with the flipbook frame of now, or null while it is
	// not showing.
	const FSlateBrush* GetEmoteBrush();
	// The emote picture's pop-in scale (half size to full over 0.22 s).
	float GetEmoteScale() const;

	// A card that waits for a click (the click area reports CardPopupClick).
	void ShowCard(UTexture2D* Picture, const FString& CardText, const FString& Message, const FString& Line);
	// A card that lets clicks through and ends after Duration (0 or less: no end).
	void ShowTimedCard(UTexture2D* Picture, const FString& CardText, const FString& Message, double Duration);
	void SetCardIcon(UTexture2D* Icon, const FString& IconText);
	// False while an emote shows: the emote has priority.
	bool IsCardShowing() const;
	// The card's pop-in scale (half size to full over 0.25 s).
	float GetCardScale() const;

	void SetSpyIcon(UTexture2D* Texture);

	// The caption of a pad button by code (0 bottom face ... 12 d-pad left),
	// Xbox-style or DualSense; empty for any other code.
	FString GetButtonName(uint8 Code) const;
	// The hint beside raid gadget button 0 to 4: the pad button with a pad,
	// else the key.
	FText GetActionHint(int32 Action) const;
	// Moves the pad highlight over the drawn menu tiles; dx moves within a
	// row (no wrap), dy between rows (wrapping).
	int32 NavigateMenu(int32 Current, int32 Dx, int32 Dy) const;
	// The part of the screen the 3D view may use, in screen fractions.
	void GetFreeViewRect(float& Top, float& Bottom, float& Left, float& Right) const;

	// Cached brushes of the store cards (null when there is nothing to draw).
	const FSlateBrush* GetCardImageBrush(int32 Card);
	const FSlateBrush* GetCardIconBrush(int32 Card, int32 Icon);
	const FSlateBrush* GetCardBadgeBrush(int32 Card);

private:
	friend class FHVHudInspector;

	// ---- Frame: the layers of the root overlay, bottom to top -------------
	TSharedRef<SWidget> MakeMenuScreen();
	TSharedRef<SWidget> MakeRaidHud();
	TSharedRef<SWidget> MakeBuilderHud();
	TSharedRef<SWidget> MakeWatchBar();
	TSharedRef<SWidget> MakeEmoteView();
	TSharedRef<SWidget> MakeCardPopup();
	TSharedRef<SWidget> MakeListPanel(FHVListPanel& Panel, uint8 RowButtonType, bool bStepper);
	TSharedRef<SWidget> MakeStoreScreen();
	TSharedRef<SWidget> MakeTextPrompt();

	// ---- Menu layer parts ---------------------------------------------------
	TSharedRef<SWidget> MakeGridTile(FHVIndexGetter Index, int32 CaptionSize, float MinWidth);
	TSharedRef<SWidget> MakeWideTile(int32 GridPosition);
	// Rebuilds the menu's grid when its shape changes.
	void RefreshMenuGrid();

	// ---- Store layer parts --------------------------------------------------
	TSharedRef<SWidget> MakeItemCard(int32 Card);

	// ---- Builder layer parts ------------------------------------------------
	TSharedRef<SWidget> MakeToolEntry(int32 Entry);
	TSharedRef<SWidget> MakeGroupHeader(int32 Group);
	TSharedRef<SWidget> MakeStepperRow(int32 Row);
	// The Spy icon in a square box, shown while the predicate holds and the
	// icon has a texture.
	TSharedRef<SWidget> MakeIconBox(FHVPredicate Shown, float Size);

	// ---- Makers shared by the layers --------------------------------------
	TSharedRef<SWidget> MakeSlotButton(
		FHVHudTextGetter Slot, uint8 Type, FHVIndexGetter Index, int32 FontSize, float MinWidth);
	TSharedRef<SWidget> MakeSlotButtonAt(FHVHudTextGetter Slot, uint8 Type, int32 Index, int32 FontSize, float MinWidth);
	TSharedRef<SWidget> MakeLabelPanel(FHVStringGetter Text, FHVColorGetter Color, int32 FontSize);
	TSharedRef<SWidget> MakePanel(const TSharedRef<SWidget>& Content);
	TSharedRef<SWidget> MakeStepperButton(const FString& Caption, int32 Index);
	// A "<" (direction 0) or ">" (1) of stepper row Row, reporting (Type,
	// 2 x Row + direction).
	TSharedRef<SWidget> MakeArrowButton(const FString& Caption, int32 Direction, uint8 Type, int32 Row);
	// The text on a calling-card picture W wide (W x 0.625 W).
	TSharedRef<SWidget> MakeCardText(FHVStringGetter Text, float W);
	// The icon and its text in the upper right of a calling-card picture.
	TSharedRef<SWidget> MakeCardIcon(FHVBrushGetter Icon, FHVStringGetter IconText, float W);
	// Calls OnHudButton when bound; every press is handled.
	FReply ReportButton(uint8 Type, int32 Index) const;

	// ---- Further fields -----------------------------------------------------
	FButtonStyle LargeButtonStyle;
	FSlateBrush SpyIconBrush;
	FButtonStyle SmallButtonStyle;
	TSharedPtr<SGridPanel> MenuGrid;
	FString MenuGridKey;
	FSlateBrush CardImageBrushes[MaxCards];
	FSlateBrush CardIconBrushes[MaxCards][MaxCardIcons];
	FHVHudText TabTexts[MaxTabs];
	TSharedPtr<SScrollBox> StoreScroll;
	TSharedPtr<SWidget> CardWidgets[MaxCards];
	int32 LastScrolledCard = -1;

public:
	FHVEmoteView Emote;
	FHVCardPopup CardPopup;

private:
	FSlateBrush CardBadgeBrushes[MaxCards];
	// The flipbook sheet each cached card picture was last cut for, so a
	// change of sheet (or a still card) starts again from the whole picture.
	FIntPoint CardImageSheets[MaxCards];

public:
	FHVTextPrompt Prompt;
};

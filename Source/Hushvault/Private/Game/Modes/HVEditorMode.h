// The builder: the player edits one of their bases (or, for an admin, the
// title-screen base).
#pragma once

#include "HVBuild.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

class SHVHud;

enum class EHVEditorTool : uint8
{
	Select = 0,
	Wall = 1,
	Crate = 2,
	Camera = 3,
	Guard = 4,
	Light = 5,
	Intel = 6,
	Entry = 7,
	Erase = 8,
};

// What the builder of one of the player's bases can ask the controller for.
struct FHVEditorCallbacks
{
	// Empty: the player's main base.
	FString BaseId;
	TFunction<void()> EditEmote;
	TFunction<void()> EditMusic;
	TFunction<void()> Rename;
	// Sends the layout to be rated.
	TFunction<void(const FHVBaseLayout& Layout)> SendBots;
};

class FHVEditorMode : public FHVMode
{
public:
	// Answers a title save: an empty error when HQ took it. Returns whether the
	// builder that sent it still exists.
	using FTitleSaved = TFunction<bool(const FString& Error)>;
	// Sends a title layout to HQ; the completion gets the answer.
	using FSendTitle = TFunction<void(const FHVBaseLayout& Layout, FTitleSaved Done)>;

	// StartLayout is the saved state; a kept layout (unsaved edits brought
	// back) is what the player goes on editing.
	FHVEditorMode(FHVModeContext InContext, FHVEditorCallbacks InCallbacks, bool bInTitle, FSendTitle InSendTitle,
		const FHVBaseLayout& StartLayout, const TOptional<FHVBaseLayout>& KeptLayout,
		TOptional<FHVBaseLayout> InReleased, TFunction<void(const FHVBaseLayout&)> InOnTestRun,
		TFunction<void()> InOnNotSaved);
	~FHVEditorMode() override;

	EHVModeKind GetKind() const override { return EHVModeKind::Editor; }
	// The centre of the middle tile.
	TOptional<FIntPoint> GetFocusPoint() const override;
	void Tick(float DeltaSeconds) override;
	void OnTileClicked(TOptional<FIntPoint> Tile) override;
	void OnHudButton(uint8 Type, int32 Index) override;
	void OnKey(const FKey& Key) override;
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	bool OnPadKey(const FKey& Key, bool bRepeat, TOptional<FIntPoint> Tile) override;
	// Back to the map cursor.
	void ClearSelection() override { PadFocus = -1; }
	void OnEraseClicked(TOptional<FIntPoint> Tile) override;
	bool IsDirty() const override { return Layout != SavedLayout; }
	// The controller's save (NOT SAVED's "Save and leave"). The title builder
	// only sends here and returns false: it leaves by itself once HQ has
	// taken the base, and stays with HQ's answer shown otherwise.
	bool Save() override;
	// The unsaved layout of a base builder.
	TOptional<FHVBaseLayout> GetLayoutForTest() const override;
	bool IsAtHome() const override { return !bTitle; }
	bool IsTitleScreenEditor() const override { return bTitle; }

	// ---- Tools, selection, undo and saving ----------------------------------
	// A one-shot cue, when the game has a sound player.
	void PlayCue(const FName& Cue) const;
	// A status message in the hint line; ShowProblem adds the error sound.
	void ShowMessage(const FString& Text);
	void ShowProblem(const FString& Text);
	// Where the world view marks the selection, in simulation units.
	TOptional<FIntPoint> HighlightPoint() const;
	// After an edit: a snapshot for undo when the layout changed, the edit's
	// sound or its refusal, and the preview rebuilt.
	void CommitEdit(const FString& EditMessage, bool bErase);
	// A click on the tile with the current tool.
	void ApplyTool(int32 X, int32 Y);
	void ChooseMount(const FHVMountOption& Option);
	void SelectElement(uint8 Kind, const FString& Id);
	void EraseAt(int32 X, int32 Y);
	// Removes the selected tile or element; the caller commits.
	void DeleteSelection();
	// True when a wall-mount choice was open.
	bool CloseMountChoices();
	void UndoEdit();
	// Save from the builder's own keys and buttons: the draft to the save
	// file, or the title base to HQ. True when saved (or sent).
	bool SaveEdits();
	bool SendTitleToHq();
	// HQ's answer to a title save of Sent; false once the builder is gone.
	bool OnTitleSaved(const FHVBaseLayout& Sent, const FString& Error);
	// Advanced settings: the title builder, or the settings' advanced flag.
	bool IsAdvanced() const;

	// ---- Element settings and timing ---------------------------------------
	void ElementAction(int32 Index);
	void StepSetting(int32 Row, int32 Step);
	// Starts the element's cycle at the preview's current moment; a message
	// when it has no timing to restart.
	FString RestartTiming(const FHVEditorSelection& Element);
	void CycleElement(int32 Direction);
	// Rebuilds the preview simulation and its world view from Layout, from
	// StartTick or, when unset, from the moment the preview shows now.
	void RebuildPreview(TOptional<int32> StartTick = {});
	// Moves every timing of every kept layout by Ticks.
	void ShiftTiming(int32 Ticks);

	// ---- HUD and pad navigation --------------------------------------------
	// Writes the builder HUD's record.
	void UpdateHud();
	// The focusable ids of the left (1) or right (0) column.
	TArray<int32> VisibleButtons(int32 Column) const;
	int32 DefaultToolFocus() const;
	void MovePadFocus(int32 Dx, int32 Dy);
	void PressPadFocus();

	FHVModeContext Context;
	FHVEditorCallbacks Callbacks;
	bool bTitle = false;
	FSendTitle SendTitle;
	bool bSendingTitle = false;
	// Cleared by the destructor: answers still under way are then dropped.
	TSharedPtr<bool> AliveToken = MakeShared<bool>(true);
	int32 TimingOffset = 0;
	// Being edited; as last saved; as after the last edit.
	FHVBaseLayout Layout;
	FHVBaseLayout SavedLayout;
	FHVBaseLayout CommittedLayout;
	// Snapshots, oldest first.
	TArray<FHVBaseLayout> Undo;
	int32 PadFocus = -1;
	// The base's released layout.
	TOptional<FHVBaseLayout> Released;
	TFunction<void(const FHVBaseLayout&)> OnTestRun;
	TFunction<void()> OnNotSaved;
	TUniquePtr<FHVRaidSim> Preview;
	TWeakObjectPtr<AHVWorldView> View;
	double StepClock = 0.0;
	EHVEditorTool Tool = EHVEditorTool::Select;
	TOptional<FHVEditorSelection> Selection;
	FIntPoint SelectedTile{0, 0};
	bool bTileSelected = false;
	// Clicks add patrol stops to the selected guard.
	bool bEditingRoute = false;
	TArray<FHVMountOption> MountChoices;
	FIntPoint ChoiceTile{-1, -1};
	FString Message;
	// Seconds since Message was set.
	float MessageAge = 1000.0f;
	int32 ExpandedGroup = -1;
	// NOT SAVED's "Save and leave" sent the title base: leave once HQ takes it.
	bool bLeaveWhenTitleSaved = false;
};

// A wall camera's aim: degrees from straight out of its wall, -180..179.
int32 HVCameraAimOffset(const FHVCameraDef& Camera);

// A copy of the layout whose every timing runs Ticks ticks ahead.
FHVBaseLayout HVShiftLayoutTiming(const FHVBaseLayout& Layout, int32 Ticks);

// The text with every "Click " made "Press <button> on " while the pad is in use.
FString HVClickToPress(const SHVHud& Hud, const FString& Text);

// The builder: the player edits one of their bases (or, for an admin, the
// title-screen base).
#pragma once

#include "HVBuild.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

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
	// Sends a title layout to HQ; the completion gets whether it was taken.
	using FSendTitle = TFunction<void(const FHVBaseLayout& Layout, TFunction<void(bool bOk)> Done)>;

	// StartLayout is the saved state; a kept layout (unsaved edits brought
	// back) is what the player goes on editing.
	FHVEditorMode(FHVModeContext InContext, FHVEditorCallbacks InCallbacks, bool bInTitle, FSendTitle InSendTitle,
		const FHVBaseLayout& StartLayout, const TOptional<FHVBaseLayout>& KeptLayout,
		TOptional<FHVBaseLayout> InReleased, TFunction<void(const FHVBaseLayout&)> InOnTestRun,
		TFunction<void()> InOnNotSaved);
	~FHVEditorMode() override;

	EHVModeKind GetKind() const override { return EHVModeKind::Editor; }
	void Tick(float DeltaSeconds) override;
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	bool IsAtHome() const override { return !bTitle; }
	bool IsTitleScreenEditor() const override { return bTitle; }

	// Rebuilds the preview simulation and its world view from Layout.
	void RebuildPreview();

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
};

/*
 * Opens and closes a builder session: construction sets up the preview and the HUD's builder
 * layer, and destruction cuts off pending answers before the view ends.
 */
#include "Game/Modes/HVEditorMode.h"

#include "HVHud.h"
#include "Game/Modes/HVModeShared.h"

// CommittedLayout copies Layout, so Layout must stay declared before it. SavedLayout takes
// StartLayout, which leaves kept edits unsaved.
FHVEditorMode::FHVEditorMode(FHVModeContext InContext, FHVEditorCallbacks InCallbacks, bool bInTitle,
	FSendTitle InSendTitle, const FHVBaseLayout& StartLayout, const TOptional<FHVBaseLayout>& KeptLayout,
	TOptional<FHVBaseLayout> InReleased, TFunction<void(const FHVBaseLayout&)> InOnTestRun,
	TFunction<void()> InOnNotSaved)
	: Context(std::move(InContext)), Callbacks(std::move(InCallbacks)), bTitle(bInTitle),
	  SendTitle(std::move(InSendTitle)), Layout(KeptLayout ? *KeptLayout : StartLayout), SavedLayout(StartLayout),
	  CommittedLayout(Layout), Released(std::move(InReleased)), OnTestRun(std::move(InOnTestRun)),
	  OnNotSaved(std::move(InOnNotSaved))
{
	RebuildPreview();
	if (Context.Hud)
	{
		Context.Hud->Builder = FHVBuilderView();
		Context.Hud->Layer = EHVHudLayer::Builder;
	}
}

FHVEditorMode::~FHVEditorMode()
{
	*AliveToken = false;
	HVEndModeView(Context, View);
}

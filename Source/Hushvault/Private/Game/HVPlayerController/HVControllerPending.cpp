// Functions the controller and its modes call whose own topics are not in the
// tree yet. Each does the nearest honest thing (nothing, or the plain default)
// so that the game links and runs; the topic named beside each one replaces
// its entry here with the real function.
#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVPlayerController.h"
#include "HVTitleBase.h"
#include "HVWorldView.h"
#include "Game/Modes/HVEditorMode.h"
#include "Game/Modes/HVMenuMode.h"
#include "Game/Modes/HVRaidMode.h"
#include "Game/Modes/HVResultsMode.h"
#include "Game/Modes/HVWatchMode.h"
#include "Platform/Engine/World.h"

// Raid mode: online raid (filled in with the online raid).
void FHVRaidMode::UpdateOnlineRaid(float) {}

// Raid mode: online raid (filled in with the online raid).
void FHVRaidMode::SendFinishRaid() {}

// Watch mode.
void FHVWatchMode::Tick(float) {}

// Watch mode.
void FHVWatchMode::OnRaidRecord(bool, TSharedPtr<FJsonValue>) {}

// Editor mode: tools, selection, undo and saving.
void FHVEditorMode::Tick(float) {}

// Editor mode: element settings and timing.
void FHVEditorMode::RebuildPreview() {}

// ---- Editor mode ------------------------------------------------------------
// Editor mode saving: the title-screen request; until it exists nothing is sent.
void AHVPlayerController::RequestSetTitle(const FHVBaseLayout&, TFunction<void(bool)> Done)
{
	if (Done)
	{
		Done(false);
	}
}

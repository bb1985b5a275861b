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

// ---- Spy Store, collection, achievements, Dossier --------------------------
// Spy Store.
void AHVPlayerController::OpenStore(uint8) {}

// Spy Store.
void AHVPlayerController::ShowStore() {}

// Spy Store: the store layer's buttons.
void AHVPlayerController::ConfirmCollection(uint8, int32) {}

// Collection.
void AHVPlayerController::OpenCollection() {}

// Collection.
void AHVPlayerController::ShowCollection() {}

// Collection: putting a look on.
void AHVPlayerController::EquipLook(const FString&, const FString&, const FString&) {}

// Collection: leaving the card preview.
void AHVPlayerController::CloseCardPreview() {}

// Collection: the Intel emote picker.
void AHVPlayerController::OpenIntelEmotePicker(const FString&) {}

// Collection: the base music picker.
void AHVPlayerController::OpenBaseMusicPicker(const FString&) {}

// Collection: the emote of an INTEL EMOTE row.
void AHVPlayerController::PreviewEmote(int32) {}

// Collection: an INTEL EMOTE row picked.
void AHVPlayerController::RequestSetEmote(int32) {}

// Collection: a BASE MUSIC row picked.
void AHVPlayerController::RequestSetMusic(int32) {}

// Achievements.
void AHVPlayerController::ShowAchievements() {}

// Achievements: ACHIEVEMENT ON YOUR CARD.
void AHVPlayerController::ShowCardAchievement() {}

// Dossier and Case Files.
void AHVPlayerController::OpenDossier() {}

// Dossier and Case Files.
void AHVPlayerController::ShowDossier() {}

// Dossier and Case Files: opening a Case File.
void AHVPlayerController::RequestDossierFile(int32) {}

// Dossier and Case Files.
void AHVPlayerController::ShowCaseFile() {}

// ---- Editor mode ------------------------------------------------------------
// Editor mode saving: the title-screen request; until it exists nothing is sent.
void AHVPlayerController::RequestSetTitle(const FHVBaseLayout&, TFunction<void(bool)> Done)
{
	if (Done)
	{
		Done(false);
	}
}

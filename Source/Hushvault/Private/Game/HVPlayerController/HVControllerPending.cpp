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

// Menu mode and results mode.
void FHVResultsMode::Tick(float) {}

// Menu mode and results mode.
void FHVMenuMode::Tick(float) {}

// Menu mode and results mode.
void FHVMenuMode::RebuildTitlePreview() {}

// Menu mode and results mode.
void FHVMenuMode::BuildStartMenu() {}

// Menu mode and results mode.
FString FHVMenuMode::GetStatusText() const
{
	return FString();
}

// Editor mode: tools, selection, undo and saving.
void FHVEditorMode::Tick(float) {}

// Editor mode: element settings and timing.
void FHVEditorMode::RebuildPreview() {}

// ---- HQ requests from the screens, news, live raids and the start menu -----
// HQ requests from the screens: the profile request (without the name prompt's flows).
void AHVPlayerController::RequestProfile()
{
	if (bProfileRequested || !HQ || (Hud && Hud->Prompt.bOpen))
	{
		return;
	}
	bProfileRequested = true;
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetNumberField(TEXT("titleAt"), static_cast<double>(TitleBaseAt()));
	TWeakObjectPtr<AHVPlayerController> Weak(this);
	HQ->Call(TEXT("profile"), Data, [Weak](bool bOk, TSharedPtr<FJsonValue> Result, FString) {
		AHVPlayerController* Self = Weak.Get();
		if (!Self)
		{
			return;
		}
		Self->bProfileRequested = false;
		Self->Profile.bConnecting = false;
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (bOk && Result && Result->TryGetObject(Object) && Object)
		{
			Self->ReadProfile(*Object);
		}
		else
		{
			Self->Profile.bLoaded = false;
		}
	});
}

// HQ requests from the screens: the start menu's actions.
void AHVPlayerController::OnStartMenuAction(uint8) {}

// HQ requests from the screens: the live-raid poll.
void AHVPlayerController::PollLiveRaid(float) {}

// HQ requests from the screens: the news lines.
void AHVPlayerController::ReadNews(const TSharedPtr<FJsonObject>&) {}

// HQ requests from the screens: the agent-name prompt.
void AHVPlayerController::AskAgentName(const FString&, bool) {}

// ---- Finding raids, raiding back and calling cards left --------------------
// Finding raids: the calling-card notice.
void AHVPlayerController::ShowCardLeftNotice() {}

// Finding raids: a card left, shown by a mode.
void AHVPlayerController::OnShowCardLeft(const FString&, const FString&, const FString&, const FString&, const FString&)
{
}

// Finding raids: the findRaid request.
void AHVPlayerController::RequestFindRaid(const FString&, const FString&, const FString&) {}

// Finding raids: the online raid's Retry.
void AHVPlayerController::DeferredFindRaid(const FHVRaidOffer&) {}

// Finding raids: the Raid Them Back popup.
void AHVPlayerController::ShowRaidThemBack() {}

// Finding raids: a choice on the Raid Them Back popup.
void AHVPlayerController::ConfirmRaidThemBack(int32) {}

// Finding raids: CALLING CARDS LEFT.
void AHVPlayerController::ShowCardsLeft() {}

// ---- Bases and their rating, release and clearing --------------------------
// Bases: the new-base prompt.
void AHVPlayerController::PromptNewBase() {}

// Bases: the rename prompt.
void AHVPlayerController::PromptRenameBase(const FString&) {}

// Bases: BASES.
void AHVPlayerController::ShowBases() {}

// Bases: the release.
void AHVPlayerController::SendReleaseBase() {}

// Bases: the rating request.
void AHVPlayerController::RequestRateBase(const FHVBaseLayout&, const FString&) {}

// Bases: the end of a test run goes back to the builder of the tested base.
void AHVPlayerController::OnTestRunEnded(EHVRaidOutcome, const FString&, int32, const FHVBaseLayout&,
	const FString& BaseId)
{
	QueueEditBase(BaseId);
}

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

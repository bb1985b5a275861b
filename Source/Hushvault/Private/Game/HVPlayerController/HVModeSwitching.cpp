// Game modes: the context every mode is built with, the queue operations
// that store the next mode's factory, the factories, and the swap. A mode is
// never replaced inside its own code: the swap runs only at the controller's
// fixed points (after the mode's Tick, after every routed key and HUD button,
// at the end of BeginPlay).
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVPlayerController.h"
#include "HVSaveStore.h"
#include "HVStockBases.h"
#include "HVTitleBase.h"
#include "HVTutorial.h"
#include "Game/HVPlayerController/HVScreenRequests.h"
#include "Game/Modes/HVEditorMode.h"
#include "Game/Modes/HVMenuMode.h"
#include "Game/Modes/HVRaidMode.h"
#include "Game/Modes/HVWatchMode.h"
#include "Platform/Engine/KismetSystemLibrary.h"

using HVScreens::WhileAlive;

namespace
{
// Follow weight of the camera in the raid and watch modes.
constexpr float RaidFollowWeight = 0.7f;
}

FHVModeContext AHVPlayerController::MakeModeContext()
{
	FHVModeContext Context;
	Context.World = GetWorld();
	Context.Art = Art;
	Context.SaveStore = SaveStore.Get();
	Context.Hud = Hud;
	Context.HQ = HQ;
	Context.Profile = &Profile;
	Context.Audio = &Audio;
	Context.QuitGame = WhileAlive(this, [](AHVPlayerController& Self) {
		UKismetSystemLibrary::QuitGame(&Self, &Self, EQuitPreference::Quit, false);
	});
	Context.Settings = &Settings;
	Context.SaveSettings = WhileAlive(this, [](AHVPlayerController& Self) { Self.Settings.Save(); });
	Context.SeenCardRaids = &SeenCardRaids;
	Context.ShowCardLeft = WhileAlive(this,
		[](AHVPlayerController& Self, const FString& Raid, const FString& Card, const FString& Name,
			const FString& Base, const FString& Ach) { Self.OnShowCardLeft(Raid, Card, Name, Base, Ach); });
	return Context;
}

void AHVPlayerController::SetPendingMode(FHVModeFactory Factory)
{
	// A factory already waiting is dropped without being called.
	PendingMode = std::move(Factory);
}

void AHVPlayerController::ApplyPendingMode()
{
	while (PendingMode)
	{
		// Taken out first: a factory or constructor that queues another mode
		// starts another pass.
		FHVModeFactory Factory = std::move(PendingMode);
		PendingMode = nullptr;
		// Unpauses and closes the open screen without a sound; a song or
		// emote previewed on a picker must not carry on into the new mode.
		CloseMenu();

		Mode.Reset();
		Mode = Factory();

		FittedView.Reset();
		const EHVModeKind Kind = Mode ? Mode->GetKind() : EHVModeKind::Other;
		FollowWeight = Kind == EHVModeKind::Raid || Kind == EHVModeKind::Watch ? RaidFollowWeight : 0.0f;
		FollowBlend = 0.0f;
		if (Mode)
		{
			if (const TOptional<FIntPoint> Focus = Mode->GetFocusPoint())
			{
				PadCursor = FVector2D(Focus->X, Focus->Y);
			}
		}
		if (Hud)
		{
			Hud->Menu.Selected = 0;
		}
	}
	if (PendingCaseFile > 0 && Mode && Mode->GetKind() == EHVModeKind::Other && Screen == EHVMenuScreen::None)
	{
		const int32 Number = PendingCaseFile;
		PendingCaseFile = 0;
		RequestDossierFile(Number);
	}
}

void AHVPlayerController::ReturnToTitle()
{
	SetPendingMode([this]() { return MakeMenuMode(); });
	RequestProfile();
}

void AHVPlayerController::QueueEditBase(const FString& BaseId)
{
	EditBaseId = BaseId;
	SetPendingMode([this, BaseId]() { return MakeEditorMode(BaseId); });
}

void AHVPlayerController::QueueTestRun(const FHVBaseLayout& Layout)
{
	FHVRaidOffer Offer;
	Offer.Owner = EditBaseId;
	Offer.Emote = Profile.GetBaseEmote(EditBaseId);
	const FHVPlayerBase* Base = Profile.FindBase(EditBaseId);
	if (Base)
	{
		Offer.Music = Base->Music;
	}
	Offer.BaseName = Base && !Base->Name.IsEmpty() ? Base->Name : FString(TEXT("your base"));
	SetPendingMode([this, Layout, Offer]() { return MakeTestRunMode(Layout, Offer); });
}

void AHVPlayerController::QueueTrainingRaid()
{
	SetPendingMode([this]() { return MakeTrainingRaidMode(); });
}

void AHVPlayerController::QueueTutorialRaid()
{
	SetPendingMode([this]() { return MakeTutorialRaidMode(); });
}

void AHVPlayerController::QueueWatchRaid(const FString& RaidId)
{
	if (Hud)
	{
		Hud->LiveText.Reset();
	}
	// Unsaved builder edits are kept for when the player comes back to that base.
	if (Mode && Mode->IsDirty())
	{
		KeptLayout = Mode->GetLayoutForTest();
		KeptBaseId = EditBaseId;
	}
	SetPendingMode([this, RaidId]() { return MakeWatchMode(RaidId); });
}

TUniquePtr<FHVMode> AHVPlayerController::MakeMenuMode()
{
	return MakeUnique<FHVMenuMode>(MakeModeContext(),
		WhileAlive(this, [](AHVPlayerController& Self, uint8 Action) { Self.OnStartMenuAction(Action); }));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeEditorMode(const FString& BaseId)
{
	TOptional<FHVBaseLayout> Draft = SaveStore ? SaveStore->GetDraftLayout(BaseId) : TOptional<FHVBaseLayout>();
	const FHVBaseLayout Start = Draft ? *Draft : DefaultBase();
	// The unsaved edits kept while a raid was watched come back in the builder
	// of that same base only; a builder of another base leaves them kept.
	TOptional<FHVBaseLayout> Kept;
	if (KeptLayout && KeptBaseId == BaseId)
	{
		Kept = KeptLayout;
		KeptLayout.Reset();
		KeptBaseId.Reset();
	}
	TOptional<FHVBaseLayout> Released =
		SaveStore ? SaveStore->GetReleasedLayout(BaseId) : TOptional<FHVBaseLayout>();

	FHVEditorCallbacks Callbacks;
	Callbacks.BaseId = BaseId;
	Callbacks.EditEmote = WhileAlive(this, [BaseId](AHVPlayerController& Self) { Self.OpenIntelEmotePicker(BaseId); });
	Callbacks.EditMusic = WhileAlive(this, [BaseId](AHVPlayerController& Self) { Self.OpenBaseMusicPicker(BaseId); });
	Callbacks.Rename = WhileAlive(this, [](AHVPlayerController& Self) { Self.PromptRenameBase(FString()); });
	Callbacks.SendBots = WhileAlive(this, [](AHVPlayerController& Self, const FHVBaseLayout& Layout) {
		Self.RequestRateBase(Layout, FString());
	});
	return MakeUnique<FHVEditorMode>(MakeModeContext(), std::move(Callbacks), false, FHVEditorMode::FSendTitle(), Start,
		Kept, std::move(Released),
		WhileAlive(this, [](AHVPlayerController& Self, const FHVBaseLayout& Layout) { Self.QueueTestRun(Layout); }),
		WhileAlive(this, [](AHVPlayerController& Self) { Self.OpenNotSaved(); }));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeTitleEditorMode()
{
	const FHVBaseLayout Title = GetEditableTitleBase();
	FHVEditorMode::FSendTitle SendTitle = WhileAlive(this,
		[](AHVPlayerController& Self, const FHVBaseLayout& Layout, FHVEditorMode::FTitleSaved Done) {
			Self.RequestSetTitle(Layout, std::move(Done));
		});
	return MakeUnique<FHVEditorMode>(MakeModeContext(), FHVEditorCallbacks(), true, std::move(SendTitle), Title,
		TOptional<FHVBaseLayout>(), TOptional<FHVBaseLayout>(), [](const FHVBaseLayout&) {},
		WhileAlive(this, [](AHVPlayerController& Self) { Self.OpenNotSaved(); }));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeTrainingRaidMode()
{
	return MakeUnique<FHVRaidMode>(MakeModeContext(), EHVRaidKind::Training, GetStarterBase(), FHVRaidOffer(),
		WhileAlive(this, [](AHVPlayerController& Self, EHVRaidOutcome, const FString&, int32) { Self.ReturnToTitle(); }),
		WhileAlive(this, [](AHVPlayerController& Self) { Self.QueueTrainingRaid(); }));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeTutorialRaidMode()
{
	return MakeUnique<FHVRaidMode>(MakeModeContext(), EHVRaidKind::Tutorial, MakeTutorialLayout(), FHVRaidOffer(),
		WhileAlive(this, [](AHVPlayerController& Self, EHVRaidOutcome Outcome, const FString&, int32) {
			// Escaping, or leaving it with Escape, counts as done; being caught,
			// running out of time or getting part of the Intel starts it again.
			if (Outcome == EHVRaidOutcome::Running || Outcome == EHVRaidOutcome::Escaped)
			{
				Self.Settings.TutorialDone = true;
				Self.Settings.Save();
				Self.ReturnToTitle();
			}
			else
			{
				Self.QueueTutorialRaid();
			}
		}));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeTestRunMode(const FHVBaseLayout& Layout, const FHVRaidOffer& Offer)
{
	const FString BaseId = Offer.Owner;
	return MakeUnique<FHVRaidMode>(MakeModeContext(), EHVRaidKind::TestRun, Layout, Offer,
		WhileAlive(this,
			[Layout, BaseId](AHVPlayerController& Self, EHVRaidOutcome Outcome, const FString& Log, int32 Percent) {
				Self.OnTestRunEnded(Outcome, Log, Percent, Layout, BaseId);
			}),
		WhileAlive(this, [Layout](AHVPlayerController& Self) { Self.QueueTestRun(Layout); }));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeOnlineRaidMode(const FHVRaidOffer& Offer, const FHVBaseLayout& Layout)
{
	return MakeUnique<FHVRaidMode>(MakeModeContext(), EHVRaidKind::Online, Layout, Offer,
		WhileAlive(this, [](AHVPlayerController& Self, EHVRaidOutcome, const FString&, int32) { Self.ReturnToTitle(); }),
		WhileAlive(this, [Offer](AHVPlayerController& Self) { Self.DeferredFindRaid(Offer); }));
}

TUniquePtr<FHVMode> AHVPlayerController::MakeWatchMode(const FString& RaidId)
{
	return MakeUnique<FHVWatchMode>(MakeModeContext(), RaidId,
		WhileAlive(this, [](AHVPlayerController& Self) { Self.ReturnToTitle(); }));
}

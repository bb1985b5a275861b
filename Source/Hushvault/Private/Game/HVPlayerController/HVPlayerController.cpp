// The controller's lifetime: construction, start-up, shut-down, the engine
// settings it applies, and the small helpers the screens share.
#include "HVPlayerController.h"

#include "HVHQClient.h"
#include "HVHud.h"
#include "HVProfile.h"
#include "HVSaveStore.h"
#include "Game/Modes/HVMode.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/DateTime.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Slate/SlateApplication.h"

namespace
{
// Field of view of the one view camera, horizontal, in degrees.
constexpr float CameraFieldOfView = 38.0f;
// The HUD sits above the game's own view in the viewport.
constexpr int32 HudZOrder = 10;
}

// ReadProfile asks this to decide whether a fresh HQ answer redraws the open screen; a screen
// missing from the list keeps the rows it was opened with.
bool HVIsCardScreen(uint8 Screen)
{
	switch (Screen)
	{
	case EHVMenuScreen::Store:
	case EHVMenuScreen::Collection:
	case EHVMenuScreen::Dossier:
	case EHVMenuScreen::CaseFile:
	case EHVMenuScreen::Achievements:
	case EHVMenuScreen::CardsLeft:
	case EHVMenuScreen::CardAchievement:
		return true;
	default:
		return false;
	}
}

FString HVFormatDate(int64 UnixMilliseconds)
{
	// Zero and negative times count as "no date" and give an empty string, so callers can pass an
	// unset time.
	if (UnixMilliseconds < 1)
	{
		return FString();
	}
	// The timestamp is wanted in whole seconds, so the division drops the rest: 1999 ms becomes
	// second 1.
	return FDateTime::FromUnixTimestamp(UnixMilliseconds / 1000).ToString(TEXT("%d %b %Y"));
}

FString HVFormatNumber(int64 Value)
{
	// Groups the digits by the current culture, so 1234567 reads 1,234,567 in English. The result
	// is for display, not for parsing back.
	return FText::AsNumber(Value).ToString();
}

// The pointer leads into the array itself, so adding or removing cards can leave it dangling. Null
// when no card has that raid.
FHVCardLeft* HVFindCardLeft(TArray<FHVCardLeft>& Cards, const FString& RaidId)
{
	return Cards.FindByPredicate([&RaidId](const FHVCardLeft& Card) { return Card.Raid == RaidId; });
}

const FHVCardLeft* HVFindCardLeft(const TArray<FHVCardLeft>& Cards, const FString& RaidId)
{
	return Cards.FindByPredicate([&RaidId](const FHVCardLeft& Card) { return Card.Raid == RaidId; });
}

AHVPlayerController::AHVPlayerController()
{
	bShowMouseCursor = true;
	// The controller keeps ticking while the game is paused.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
}

// The members go in reverse order; the mode before the HUD it writes to.
AHVPlayerController::~AHVPlayerController() = default;

// The order matters: settings are loaded before the window and the volumes use them, and the
// audio, save store, HQ client and HUD exist before the first mode is built, because
// MakeModeContext hands them to it.
void AHVPlayerController::BeginPlay()
{
	APlayerController::BeginPlay();
	// A controller that stands for a remote player gets no HUD, camera or mode.
	if (!IsLocalController())
	{
		return;
	}

	Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt"));
	if (!Art)
	{
		// Without the art there is nothing to show: no HUD, no mode.
		return;
	}

	Settings.Load();
	// A negative quality means none has been chosen yet. The level saved below is 0 to 3, so later
	// starts skip the benchmark.
	if (Settings.Quality < 0)
	{
		// First start: measure this machine once and keep the result.
		UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
		int32 Level = 2;
		if (UserSettings)
		{
			UserSettings->RunHardwareBenchmark(10, 1.0f, 1.0f);
			UserSettings->ApplyHardwareBenchmarkResults();
			Level = UserSettings->GetOverallScalabilityLevel();
			// The engine reports -1 when the scalability groups don't share one level; 2 stands in
			// for that, as it does when there are no user settings.
			if (Level < 0)
			{
				Level = 2;
			}
			Level = FMath::Clamp(Level, 0, 3);
		}
		Settings.Quality = Level;
		Settings.Save();
	}

	ApplyWindowed();

	if (UWorld* World = GetWorld())
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		ViewCamera = World->SpawnActor<ACameraActor>(FTransform::Identity, Params);
		if (ViewCamera)
		{
			if (UCameraComponent* Camera = ViewCamera->GetCameraComponent())
			{
				// Must agree with TanHalfFov in the overview camera: half of 38 degrees is 19,
				// whose tangent is about 0.3443. If only one of them changes, the fitted base no
				// longer fills the free part of the screen.
				Camera->SetFieldOfView(CameraFieldOfView);
				// The view takes the viewport's own shape without black bars; FitOverviewCamera
				// works out the vertical extent from that same shape.
				Camera->SetConstraintAspectRatio(false);
			}
			SetViewTarget(ViewCamera);
		}
	}

	FInputModeGameAndUI InputMode;
	InputMode.SetLockMouseToViewportBehavior(EMouseLockMode::DoNotLock);
	InputMode.SetHideCursorDuringCapture(false);
	SetInputMode(InputMode);

	if (FSlateApplication::IsInitialized())
	{
		// The game moves through its menus itself; Slate moves no focus.
		TSharedRef<FNavigationConfig> Navigation = MakeShared<FNavigationConfig>();
		Navigation->bTabNavigation = false;
		Navigation->bKeyNavigation = false;
		Navigation->bAnalogNavigation = false;
		FSlateApplication::Get().SetNavigationConfig(Navigation);
	}

	Audio.Init(GetWorld(), Art);
	ApplyVolumes();

	SaveStore.Reset();
	SaveStore = FHVSaveStore::LoadSaveGame();

	HQ = MakeShared<FHVHQClient>();
	HQ->LoadAccount();
	HQ->bUsePlatformSignIn = ProfileNumber() == 1;

	Hud = SNew(SHVHud);
	Hud->SetSpyIcon(Art->SpyIcon);
	// The viewport shares ownership of the widget, so the handler holds the controller weakly and
	// a press after it is gone does nothing.
	TWeakObjectPtr<AHVPlayerController> Weak(this);
	Hud->OnHudButton = [Weak](uint8 Type, int32 Index) {
		if (AHVPlayerController* Self = Weak.Get())
		{
			Self->HandleHudButton(Type, Index);
		}
	};
	if (UWorld* World = GetWorld())
	{
		if (UGameViewportClient* Viewport = World->GetGameViewport())
		{
			Viewport->AddViewportWidgetContent(Hud.ToSharedRef(), HudZOrder);
		}
	}

	// Both branches only store a factory. ReturnToTitle also asks HQ for the profile, which needs
	// the client made above; after the tutorial that request waits until the raid ends and returns
	// to the title.
	if (Settings.TutorialDone)
	{
		ReturnToTitle();
	}
	else
	{
		QueueTutorialRaid();
	}
	ApplyPendingMode();
}

// The mode goes first, while the audio, profile and HUD it was given still exist. Dropping the
// pending factory keeps a queued mode from being built after this. After a BeginPlay that stopped
// early there is no HUD, and that part is skipped.
void AHVPlayerController::EndPlay(EEndPlayReason::Type Reason)
{
	Mode.Reset();
	Audio.StopAll();
	PendingMode = nullptr;
	if (Hud)
	{
		UWorld* World = GetWorld();
		if (UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr)
		{
			// Resetting Hud alone would leave the widget on screen, since the viewport holds a
			// reference of its own.
			Viewport->RemoveViewportWidgetContent(Hud.ToSharedRef());
		}
		Hud->OnHudButton = nullptr;
		Hud.Reset();
	}
	APlayerController::EndPlay(Reason);
}

void AHVPlayerController::ApplyWindowed()
{
	UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
	if (!UserSettings)
	{
		return;
	}
	UserSettings->SetOverallScalabilityLevel(FMath::Clamp(Settings.Quality, 0, 3));
	// "windowed" on the command line leaves the window as the engine made it.
	if (!FParse::Param(FCommandLine::Get(), TEXT("windowed")))
	{
		const FIntPoint Desktop = UserSettings->GetDesktopResolution();
		if (Settings.Windowed)
		{
			UserSettings->SetFullscreenMode(EWindowMode::Windowed);
			// Three quarters of the desktop each way, 1920 by 1080 on a 2560 by 1440 screen.
			// Multiplying before dividing loses less to rounding: 1366 gives 1024, not 1023.
			UserSettings->SetScreenResolution(FIntPoint(Desktop.X * 3 / 4, Desktop.Y * 3 / 4));
		}
		else
		{
			UserSettings->SetFullscreenMode(EWindowMode::WindowedFullscreen);
			UserSettings->SetScreenResolution(Desktop);
		}
	}
	UserSettings->ApplySettings(false);
	// The window may have changed shape: fit the camera again.
	FittedView.Reset();
}

void AHVPlayerController::ApplyVolumes()
{
	// Settings store volumes in whole steps of a tenth, so 7 becomes a scale of 0.7. The three
	// scales are set before the loops are refreshed.
	Audio.MasterScale = static_cast<float>(Settings.Master) * 0.1f;
	Audio.MusicScale = static_cast<float>(Settings.Music) * 0.1f;
	Audio.EffectsScale = static_cast<float>(Settings.Effects) * 0.1f;
	Audio.RefreshLoops();
}

void AHVPlayerController::ReadProfile(const TSharedPtr<FJsonObject>& Answer)
{
	if (!Answer.IsValid())
	{
		return;
	}
	// The profile is read before the news, because ReadNews looks up card names and the cards
	// already left in it. A null answer has returned above and changes nothing.
	HVReadProfile(Profile, Answer);
	// The card screens show HQ data: draw the open one again.
	if (HVIsCardScreen(Screen))
	{
		RefreshMenuScreen();
	}
	ReadNews(Answer);
}

void AHVPlayerController::ReadBank(const TSharedPtr<FJsonObject>& Answer)
{
	HVReadBank(Profile, Answer);
}

void AHVPlayerController::ReadCatalog(const TSharedPtr<FJsonObject>& Answer)
{
	HVReadCatalog(Profile, Answer);
}

bool AHVPlayerController::IsSongWithMusic(const FHVLook& Look) const
{
	// The catalogue can name a song that the art set has no music for; such a song doesn't count.
	// Without an art set none does.
	return Art && Look.Kind == TEXT("song") && Art->Music.Contains(FName(*Look.Id));
}

// The first match in catalogue order, or null. It points into Profile.Catalog, so don't keep it
// across a change to the catalogue.
const FHVLook* AHVPlayerController::FindSongWithMusic() const
{
	return Profile.Catalog.FindByPredicate([this](const FHVLook& Look) { return IsSongWithMusic(Look); });
}

// Describes the class, its parent and its two object members to the reflection system. The name is
// given without the A prefix, as the engine names its classes.
template <>
struct TReflection<AHVPlayerController>
{
	static void Register(FReflectionBuilder& R)
	{
		R.Class<AHVPlayerController, APlayerController>(TEXT("HVPlayerController"))
			.Property<&AHVPlayerController::Art>(TEXT("Art"), CPF_NativeAccessSpecifierPrivate)
			.Property<&AHVPlayerController::ViewCamera>(TEXT("ViewCamera"), CPF_NativeAccessSpecifierPrivate);
	}
};
static const FReflectionGroup GPlayerControllerGroup(TEXT("/Script/Hushvault"),
	&TReflection<AHVPlayerController>::Register);

// The frame: the mode advanced, the pending mode swapped in, the meta-game's
// per-frame checks, pad and mouse read, the camera moved, music and ambience
// kept playing. Keys arrive separately through InputKey.
#include "HVDualSense.h"
#include "HVHud.h"
#include "HVMath.h"
#include "HVPlayerController.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Slate/SlateApplication.h"

namespace
{
const FName MusicKey(TEXT("music"));
// Height of the audio listener above the floor.
constexpr double ListenerHeight = 450.0;
// The stick must lean further than this to aim (raid) or move the cursor (builder).
constexpr float AimDeadZone = 0.3f;
constexpr double CursorDeadZone = 0.2;
}

void AHVPlayerController::PlayerTick(float DeltaSeconds)
{
	APlayerController::PlayerTick(DeltaSeconds);
	if (!Mode)
	{
		return;
	}
	if (Hud && Screen == EHVMenuScreen::IntelEmote)
	{
		PreviewEmote(Hud->List.Selected);
	}
	if (Hud && Screen == EHVMenuScreen::BaseMusic)
	{
		// Row 0 is the default raid music; row r the picker's song r - 1.
		const int32 Row = Hud->List.Selected;
		if (Row == 0)
		{
			PreviewMusic = HVCue::MusicRaid;
		}
		else if (Row >= 1 && MusicPickerIds.IsValidIndex(Row - 1))
		{
			PreviewMusic = MusicPickerIds[Row - 1];
		}
		else
		{
			PreviewMusic = NAME_None;
		}
	}
	// PAUSED holds only the mode; everything below goes on behind it.
	if (!bPaused)
	{
		Mode->Tick(DeltaSeconds);
	}
	ApplyPendingMode();
	ShowCardLeftNotice();
	PollLiveRaid(DeltaSeconds);
	PollPadInput(DeltaSeconds);
	UpdateOverviewCamera(DeltaSeconds);
	UpdateMusicMix();
}

void AHVPlayerController::PollPadInput(float DeltaSeconds)
{
	float MouseX = 0.0f;
	float MouseY = 0.0f;
	if (GetMousePosition(MouseX, MouseY))
	{
		// More than 2 pixels of pointer movement hands the hints back to the mouse.
		if (LastMouseX >= 0.0)
		{
			const double Dx = MouseX - LastMouseX;
			const double Dy = MouseY - LastMouseY;
			if (Dx * Dx + Dy * Dy > 4.0)
			{
				UsingPad = false;
			}
		}
		LastMouseX = MouseX;
		LastMouseY = MouseY;
	}
	if (!Hud || !Mode)
	{
		bShowMouseCursor = !UsingPad;
		return;
	}
	Hud->bUsingPad = UsingPad;
	Hud->bDualSenseGlyphs = FHVDualSenseInputDevice::ConnectedCount() > 0;

	// No widget but the prompt's edit box may keep keyboard focus.
	if (!Hud->Prompt.bOpen && FSlateApplication::IsInitialized())
	{
		UWorld* World = GetWorld();
		UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
		if (Viewport)
		{
			FSlateApplication& Slate = FSlateApplication::Get();
			const TSharedPtr<SWidget> Focused = Slate.GetKeyboardFocusedWidget();
			const TSharedPtr<SViewport> Game = Viewport->GetGameViewportWidget();
			if (Focused.Get() != static_cast<SWidget*>(Game.Get()))
			{
				Slate.SetAllUserFocusToGameViewport();
			}
		}
	}

	bShowMouseCursor = !UsingPad;

	if (Screen == EHVMenuScreen::Store && (UsingPad ? Hud->Store.Hint.IsEmpty() : !Hud->Store.Hint.IsEmpty()))
	{
		// The store's hint line is for the pad only.
		ShowStore();
	}

	AHVWorldView* View = Mode->GetWorldView();
	const EHVModeKind Kind = Mode->GetKind();
	const bool bPromptOpen = Hud->Prompt.bOpen;
	if (Kind == EHVModeKind::Raid && Screen == EHVMenuScreen::None && !bPromptOpen)
	{
		// Compared as the pad reports them (floats), so a stick at exactly the
		// dead zone does not aim.
		const float LeftX = GetInputAnalogKeyState(EKeys::Gamepad_LeftX);
		const float LeftY = GetInputAnalogKeyState(EKeys::Gamepad_LeftY);
		if (LeftX * LeftX + LeftY * LeftY > AimDeadZone * AimDeadZone)
		{
			UsingPad = true;
			// Stick up aims along the grid's rows, as the raid's keys do.
			const double Degrees = FMath::RadiansToDegrees(FMath::Atan2(-LeftX, -LeftY));
			int32 Angle = FMath::FloorToInt(Degrees / 5.0 + 0.5) * 5;
			Angle = ((Angle % 360) + 360) % 360;
			Mode->OnAim(Angle);
		}
		else
		{
			Mode->OnAim(TOptional<int32>());
		}
		const bool bSneak = IsInputKeyDown(EKeys::Gamepad_LeftTrigger) || IsInputKeyDown(EKeys::LeftShift) ||
			IsInputKeyDown(EKeys::RightShift);
		Mode->SetSneak(bSneak);
	}

	if (!View)
	{
		return;
	}
	if (UsingPad && Kind == EHVModeKind::Editor && !bPromptOpen)
	{
		const FIntPoint Grid = View->GridSize();
		auto ClampCursor = [this, &Grid]() {
			PadCursor.X = FMath::Clamp(PadCursor.X, 0.0, static_cast<double>(Grid.X) * 100.0 - 1.0);
			PadCursor.Y = FMath::Clamp(PadCursor.Y, 0.0, static_cast<double>(Grid.Y) * 100.0 - 1.0);
		};
		ClampCursor();
		View->ShowTileCursor(GetPadCursorTile());
		const double LeftX = GetInputAnalogKeyState(EKeys::Gamepad_LeftX);
		const double LeftY = GetInputAnalogKeyState(EKeys::Gamepad_LeftY);
		const double Length = FMath::Sqrt(LeftX * LeftX + LeftY * LeftY);
		const double W = FMath::Min(Length, 1.0);
		if (W < CursorDeadZone)
		{
			return;
		}
		Mode->ClearSelection();
		// Slow near the dead zone, fast at full tilt; slower still while the
		// camera leans in.
		double A = (W - CursorDeadZone) * 1.25;
		A = A * FMath::Sqrt(A);
		const double Speed = A * 900.0 - A * FollowBlend * 450.0;
		PadCursor.X -= LeftY / W * Speed * DeltaSeconds;
		PadCursor.Y -= LeftX / W * Speed * DeltaSeconds;
		ClampCursor();
		return;
	}
	View->ShowTileCursor(TOptional<FIntPoint>());
}

void AHVPlayerController::UpdateMusicMix()
{
	if (!Mode)
	{
		return;
	}
	const EHVModeKind Kind = Mode->GetKind();
	FName Default = HVCue::MusicMenu;
	FName Candidate = NAME_None;
	if (Kind == EHVModeKind::Raid || Kind == EHVModeKind::Watch)
	{
		Default = HVCue::MusicRaid;
		Candidate = Mode->GetBaseMusic();
	}
	const FName Music = Candidate != NAME_None && Art && Art->Music.Contains(Candidate) ? Candidate : Default;
	Audio.SetLoop(MusicKey, PreviewMusic != NAME_None ? PreviewMusic : Music, true, TOptional<FVector>(), 1.0f);
	Audio.SetLoop(HVCue::Ambience, HVCue::Ambience, true, TOptional<FVector>(), 1.0f);

	if (ViewCamera && FitDistance > 0.0)
	{
		const FRotator CameraRotation = ViewCamera->GetActorRotation();
		const FRotator Rotation(0.0, CameraRotation.Yaw, 0.0);
		FVector Location;
		if (const TOptional<FVector> Follow = Mode->GetFollowPoint())
		{
			Location = *Follow + FVector(0.0, 0.0, ListenerHeight);
		}
		else
		{
			// The point on the fitted view's axis at the depth of the base's centre.
			Location = FitPosition + CameraRotation.Vector() * FitDistance;
			Location.Z = ListenerHeight;
		}
		SetAudioListenerOverride(nullptr, Location, Rotation);
	}
}

// The raid mode while it is played: the player's keys, stick, gadget buttons
// and tile clicks become simulation inputs; the simulation steps at 0.1 s and
// its events become sounds; once the raid has ended the player continues or
// tries again.
#include "Game/Modes/HVRaidMode.h"

#include "Game/Modes/HVFixedStep.h"
#include "Game/Modes/HVRaidHudTexts.h"
#include "HVGameAudio.h"
#include "HVHud.h"
#include "HVInputLog.h"
#include "HVMath.h"
#include "HVWorldView.h"

#include <cmath>

namespace
{
// Seconds after the end before the player can continue or retry, so a key
// or click meant for the raid does not skip the result.
constexpr float ContinueDelay = 0.8f;

// The point a gadget would act on, marked in the world: the guard a Takedown
// would hit, else the camera of a Flash, else that of a Drone Flash, else
// the Sniper's target.
TOptional<FIntPoint> GadgetTarget(const FHVRaidSim& Sim)
{
	if (const FHVRaidGuard* Guard = Sim.TakedownTarget())
	{
		return Guard->Pos;
	}
	if (const FHVRaidCamera* Camera = Sim.FlashTarget())
	{
		return Camera->Pos;
	}
	if (const FHVRaidCamera* Camera = Sim.DroneFlashTarget())
	{
		return Camera->Pos;
	}
	const FHVSniperTarget Sniper = Sim.SniperTarget();
	if (Sniper.bValid)
	{
		return Sniper.Point;
	}
	return {};
}

// Escape in a running raid: an online raid is given up as out of time, the
// tutorial is left (which counts as done), the others end as they stand.
void LeaveRunningRaid(FHVRaidMode& Mode)
{
	switch (Mode.Kind)
	{
	case EHVRaidKind::Online:
		// HQ is told the raid was abandoned; its answer is not waited for:
		// the mode is replaced right after this.
		Mode.SendFinishRaid();
		if (Mode.OnEnd)
		{
			Mode.OnEnd(EHVRaidOutcome::OutOfTime, FString(), 0);
		}
		break;
	case EHVRaidKind::Tutorial:
		// Leaving the tutorial counts as having done it.
		if (Mode.OnEnd)
		{
			Mode.OnEnd(EHVRaidOutcome::Running, FString(), 0);
		}
		break;
	default:
		Mode.EndRaid();
		break;
	}
}
}

EHVRaidOutcome FHVRaidMode::EffectiveOutcome() const
{
	if (Kind == EHVRaidKind::Online && Settlement.Outcome.IsSet())
	{
		return Settlement.Outcome.GetValue();
	}
	return Sim ? Sim->Outcome : EHVRaidOutcome::OutOfTime;
}

int32 FHVRaidMode::IntelPercent() const
{
	return Sim ? FMath::Clamp(Sim->IntelTicks, 0, 100) : 0;
}

bool FHVRaidMode::EndsWithBanner() const
{
	const EHVRaidOutcome Outcome = EffectiveOutcome();
	return Kind == EHVRaidKind::Tutorial || Outcome == EHVRaidOutcome::Escaped ||
		(Kind == EHVRaidKind::TestRun && Outcome == EHVRaidOutcome::Partial &&
			IntelPercent() >= HVRatedTestRunPercent);
}

bool FHVRaidMode::IsSettledOrFailed() const
{
	return Kind != EHVRaidKind::Online || Settlement.Outcome.IsSet() || !SettleError.IsEmpty();
}

TOptional<FIntPoint> FHVRaidMode::GetFocusPoint() const
{
	if (!Sim)
	{
		return {};
	}
	return Sim->Agent;
}

TOptional<FVector> FHVRaidMode::GetFollowPoint() const
{
	AHVWorldView* Shown = View.Get();
	if (!Sim || !Shown)
	{
		return {};
	}
	const FIntPoint Point = Sim->bDroneUp ? Sim->Drone : Sim->Agent;
	return Shown->RaidToWorld(Point.X, Point.Y, 0.0);
}

FName FHVRaidMode::GetBaseMusic() const
{
	if ((Kind == EHVRaidKind::Online || Kind == EHVRaidKind::TestRun) && !Offer.Music.IsEmpty())
	{
		return FName(*Offer.Music);
	}
	return NAME_None;
}

void FHVRaidMode::UseGadget(int32 Index)
{
	if (!IsRaidRunning())
	{
		return;
	}
	switch (Index)
	{
	case 0:
		if (Sim->bDroneUp && Sim->bDroneFlash)
		{
			Sim->InputDroneFlash();
		}
		else
		{
			Sim->InputFlash();
		}
		break;
	case 1:
		Sim->InputSniper();
		break;
	case 2:
		if (Sim->bDroneUp)
		{
			Sim->InputRecallDrone();
		}
		else
		{
			Sim->InputLaunchDrone();
		}
		break;
	case 3:
		Sim->InputTakedown();
		break;
	case 4:
		// One press of the sneak control that leaves sneaking as it was: the
		// simulation uses a Disguise Kit when sneak is switched on while one
		// may be used.
		Sim->InputSneak(!bSneak);
		Sim->InputSneak(bSneak);
		break;
	default:
		break;
	}
}

void FHVRaidMode::OnHudButton(uint8 Type, int32 Index)
{
	if (Type == EHVHudButton::Gadget)
	{
		UseGadget(Index);
		return;
	}
	// The result screen's Retry and Home (or Back to Building); the banners
	// have no buttons.
	if (Type != EHVHudButton::MenuTile || IsRaidRunning() || EndsWithBanner())
	{
		return;
	}
	if (Index == 0)
	{
		RetryRaid();
	}
	else if (CanContinue())
	{
		EndRaid();
	}
}

void FHVRaidMode::OnKey(const FKey& Key)
{
	if (IsRaidRunning())
	{
		if (Key == EKeys::One)
		{
			UseGadget(0);
		}
		else if (Key == EKeys::Two)
		{
			UseGadget(1);
		}
		else if (Key == EKeys::Three)
		{
			UseGadget(2);
		}
		else if (Key == EKeys::Four)
		{
			UseGadget(3);
		}
		else if (Key == EKeys::Escape)
		{
			LeaveRunningRaid(*this);
		}
		return;
	}
	if (Key == EKeys::Escape)
	{
		if (EndedFor >= ContinueDelay && IsSettledOrFailed())
		{
			EndRaid();
		}
	}
	else if (Key == EKeys::SpaceBar || Key == EKeys::Enter)
	{
		if (CanContinue())
		{
			EndRaid();
		}
	}
	else if (Key == EKeys::R)
	{
		if (EndedFor >= ContinueDelay && IsSettledOrFailed())
		{
			RetryRaid();
		}
	}
}

void FHVRaidMode::OnTileClicked(TOptional<FIntPoint> Tile)
{
	if (!Sim)
	{
		return;
	}
	if (!IsRaidRunning())
	{
		if (CanContinue())
		{
			EndRaid();
		}
		return;
	}
	if (!Tile.IsSet())
	{
		return;
	}
	if (Sim->bDroneUp)
	{
		Sim->InputDroneTarget(Tile.GetValue());
	}
	else if (!Sim->Layout.IsBlocked(Tile->X, Tile->Y))
	{
		Sim->InputMoveTo(Tile.GetValue());
	}
}

void FHVRaidMode::OnAim(TOptional<int32> Angle)
{
	if (!IsRaidRunning())
	{
		return;
	}
	if (Sim->bDroneUp)
	{
		if (!Angle.IsSet())
		{
			return;
		}
		// The drone is steered toward a point 150 units ahead of it. Each
		// offset is rounded at twice its size and halved, so that it stays in
		// whole units.
		const double Radians = FMath::DegreesToRadians(static_cast<double>(Angle.GetValue()));
		const int32 DX = HVMath::RoundToInt(300.0 * std::cos(Radians)) >> 1;
		const int32 DY = HVMath::RoundToInt(300.0 * std::sin(Radians)) >> 1;
		const FIntPoint Target(
			FMath::Clamp(HVMath::TileOf(Sim->Drone.X + DX), 0, FMath::Max(Sim->Layout.Width - 1, 0)),
			FMath::Clamp(HVMath::TileOf(Sim->Drone.Y + DY), 0, FMath::Max(Sim->Layout.Height - 1, 0)));
		if (Target != LastDroneTile)
		{
			Sim->InputDroneTarget(Target);
			LastDroneTile = Target;
		}
		return;
	}
	LastDroneTile = FIntPoint(-1, -1);
	if (Angle.IsSet() && Angle.GetValue() >= 0)
	{
		const int32 A = Angle.GetValue();
		// A walk the simulation dropped (the agent was busy) is sent again
		// once a whole tick has passed.
		if (A != LastWalkAngle || (Sim->WalkAngle != A && LastWalkTick + 1 < Sim->Tick))
		{
			Sim->InputWalkDirection(A);
			LastWalkAngle = A;
			LastWalkTick = Sim->Tick;
		}
		return;
	}
	if (LastWalkAngle >= 0)
	{
		Sim->InputWalkDirection(-1);
	}
	LastWalkAngle = -1;
}

void FHVRaidMode::SetSneak(bool bHeld)
{
	if (IsRaidRunning() && bHeld != bSneak)
	{
		Sim->InputSneak(bHeld);
		bSneak = bHeld;
	}
}

bool FHVRaidMode::CanContinue() const
{
	return Sim && !IsRaidRunning() && EndedFor >= ContinueDelay && IsSettledOrFailed();
}

void FHVRaidMode::EndRaid()
{
	EHVRaidOutcome Outcome = EHVRaidOutcome::OutOfTime;
	if (Settlement.Outcome.IsSet())
	{
		Outcome = Settlement.Outcome.GetValue();
	}
	else if (Sim && Sim->Outcome != EHVRaidOutcome::Running)
	{
		Outcome = Sim->Outcome;
	}
	const FString Log = Sim ? FormatInputLog(Sim->Inputs) : FString();
	if (OnEnd)
	{
		OnEnd(Outcome, Log, IntelPercent());
	}
}

void FHVRaidMode::RetryRaid()
{
	const bool bCanRetry = Retry && Sim && !IsRaidRunning() && Kind != EHVRaidKind::Tutorial && !EndsWithBanner() &&
		!bRetrying && EndedFor >= ContinueDelay && IsSettledOrFailed();
	if (!bCanRetry)
	{
		if (Context.Audio)
		{
			Context.Audio->Play(HVCue::Error);
		}
		return;
	}
	bRetrying = true;
	Retry();
}

void FHVRaidMode::Tick(float DeltaSeconds)
{
	if (!Sim)
	{
		return;
	}
	SpottedFor += DeltaSeconds;
	HeardFor += DeltaSeconds;

	float Fraction = HVFixedStep::Advance(StepClock, DeltaSeconds, [this] {
		if (!IsRaidRunning())
		{
			return;
		}
		Sim->Step();
		Context.PlayEvents(*Sim, View.Get(), bDroneWasUp, SpottedFor);
		for (const FHVRaidEvent& Event : Sim->Events)
		{
			if (Event.Kind == EHVRaidEventKind::GuardAlerted)
			{
				HeardFor = 0.0f;
			}
		}
		if (Kind == EHVRaidKind::Online)
		{
			Context.ShowIntelEmote(*Sim, Offer.Emote, Offer.OwnerName);
		}
		else if (Kind == EHVRaidKind::TestRun)
		{
			Context.ShowIntelEmote(*Sim, Offer.Emote, TEXT("Your Intel emote"));
		}
	});
	Context.UpdateLoopSounds(*Sim, View.Get());

	const bool bRunning = IsRaidRunning();
	if (!bRunning)
	{
		EndedFor += DeltaSeconds;
		Fraction = 1.0f;
	}
	if (Kind == EHVRaidKind::Online)
	{
		UpdateOnlineRaid(DeltaSeconds);
	}
	if (Tutorial)
	{
		const TSharedPtr<SHVHud> Hud = Context.Hud;
		Tutorial->Update(*Sim, Hud && Hud->bUsingPad,
			[Hud](uint8 Code) { return Hud ? Hud->GetButtonName(Code) : FString(); });
	}
	if (AHVWorldView* Shown = View.Get())
	{
		FHVViewFrame Frame;
		Frame.Fraction = Fraction;
		Frame.FrameTime = DeltaSeconds;
		if (const TOptional<FIntPoint> Target = GadgetTarget(*Sim))
		{
			Frame.Highlight = Target.GetValue();
			Frame.bHighlight = true;
		}
		else if (bRunning && Tutorial && Tutorial->bShowMarker)
		{
			Frame.Highlight = Tutorial->Marker;
			Frame.bHighlight = true;
		}
		Shown->Present(Frame);
	}
	UpdateHud();
}

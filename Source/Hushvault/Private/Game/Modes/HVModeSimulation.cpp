// What every mode that shows a base shares around its simulation: the world
// view that draws it, the sounds and loops that follow its events, and the
// Intel emote shown when a raid downloads the whole intel.
#include "Game/Modes/HVMode.h"

#include "HVArtSet.h"
#include "HVGameAudio.h"
#include "HVHud.h"
#include "HVMath.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Platform/Engine/World.h"

namespace
{
// A camera spotting the agent again within this many seconds of the last
// spotted event stays quiet, so a sweep that keeps catching the agent does not
// repeat the cue every tick.
constexpr float SpottedQuietSeconds = 1.5f;

// The world point of the camera or light an event names: a camera at its head
// height, else a light at its lamp height, else the world origin.
FVector ElementPoint(const FHVRaidSim& Sim, const AHVWorldView& View, const FString& Id)
{
	for (const FHVRaidCamera& Camera : Sim.Cameras)
	{
		if (Camera.Def.Id == Id)
		{
			return View.RaidToWorld(Camera.Pos.X, Camera.Pos.Y, 190.0);
		}
	}
	for (const FHVRaidLight& Light : Sim.Lights)
	{
		if (Light.Def.Id == Id)
		{
			return View.RaidToWorld(Light.Pos.X, Light.Pos.Y, 270.0);
		}
	}
	return FVector::ZeroVector;
}

const FHVRaidGuard* FindGuard(const FHVRaidSim& Sim, const FString& Id)
{
	return Sim.Guards.FindByPredicate([&Id](const FHVRaidGuard& Guard) { return Guard.Def.Id == Id; });
}
}

const FHVEmoteArt* HVFindEmoteArt(const UHVArtSet* Art, const FString& EmoteId)
{
	if (!Art || EmoteId.IsEmpty())
	{
		return nullptr;
	}
	return Art->Emotes.Find(FName(*EmoteId));
}

AHVWorldView* FHVModeContext::ShowSimulation(FHVRaidSim* Sim, bool bShowAgent, bool bGreyUndiscovered) const
{
	if (!World)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AHVWorldView* View = World->SpawnActor<AHVWorldView>(FTransform::Identity, Params);
	if (View)
	{
		View->Setup(Sim, Art, bShowAgent, bGreyUndiscovered);
	}
	return View;
}

void FHVModeContext::PlayEvents(
	const FHVRaidSim& Sim, AHVWorldView* View, bool& bDroneWasUp, float& SpottedFor) const
{
	if (!Audio || !View)
	{
		return;
	}
	for (const FHVRaidEvent& Event : Sim.Events)
	{
		switch (Event.Kind)
		{
		case EHVRaidEventKind::Spotted:
			if (FindGuard(Sim, Event.Text))
			{
				Audio->Play(HVCue::GuardAlert);
			}
			else if (SpottedFor > SpottedQuietSeconds)
			{
				Audio->Play(HVCue::Spotted);
			}
			SpottedFor = 0.0f;
			break;
		case EHVRaidEventKind::Flash:
			Audio->PlayAt(HVCue::Flash, ElementPoint(Sim, *View, Event.Text));
			break;
		case EHVRaidEventKind::Snipe:
			Audio->Play(HVCue::Sniper);
			Audio->PlayAt(HVCue::CameraBreak, ElementPoint(Sim, *View, Event.Text));
			break;
		case EHVRaidEventKind::GuardDown:
		{
			const FHVRaidGuard* Guard = FindGuard(Sim, Event.Text);
			Audio->PlayAt(HVCue::Takedown,
				Guard ? View->RaidToWorld(Guard->Pos.X, Guard->Pos.Y, 100.0) : FVector::ZeroVector);
			break;
		}
		case EHVRaidEventKind::IntelComplete:
			Audio->Play(HVCue::Intel);
			break;
		case EHVRaidEventKind::DroneLost:
			Audio->PlayAt(HVCue::DroneLost, View->RaidToWorld(Sim.Drone.X, Sim.Drone.Y, 300.0));
			break;
		case EHVRaidEventKind::End:
			if (Event.Value == static_cast<int32>(EHVRaidOutcome::Escaped) ||
				Event.Value == static_cast<int32>(EHVRaidOutcome::Partial))
			{
				Audio->Play(HVCue::Escaped);
			}
			else if (Event.Value == static_cast<int32>(EHVRaidOutcome::Caught))
			{
				Audio->Play(HVCue::Caught);
			}
			else
			{
				Audio->Play(HVCue::Timeout);
			}
			break;
		case EHVRaidEventKind::Disguise:
			Audio->Play(HVCue::Erase);
			break;
		default:
			break;
		}
	}
	if (Sim.bDroneUp && !bDroneWasUp)
	{
		Audio->Play(HVCue::DroneUp);
	}
	bDroneWasUp = Sim.bDroneUp;
}

void FHVModeContext::UpdateLoopSounds(const FHVRaidSim& Sim, AHVWorldView* View) const
{
	if (!Audio || !View)
	{
		return;
	}
	const bool bRunning = Sim.Outcome == EHVRaidOutcome::Running;
	Audio->SetLoop(HVCue::Alarm, HVCue::Alarm, bRunning && Sim.bAlarm);
	Audio->SetLoop(HVCue::Drone, HVCue::Drone, bRunning && Sim.bDroneUp,
		View->RaidToWorld(Sim.Drone.X, Sim.Drone.Y, 330.0));
	const FIntPoint AgentTile(HVMath::TileOf(Sim.Agent.X), HVMath::TileOf(Sim.Agent.Y));
	const bool bDownloading = bRunning && !Sim.bIntelComplete && Sim.IntelTicks > 0 &&
		Sim.AgentState == EHVAgentState::Idle && !Sim.bDroneUp && AgentTile == Sim.IntelTile;
	Audio->SetLoop(HVCue::Download, HVCue::Download, bDownloading,
		View->RaidToWorld(HVMath::TileCenter(Sim.IntelTile.X), HVMath::TileCenter(Sim.IntelTile.Y), 100.0));
}

// Each loop plays under the key of its cue's name.
void FHVModeContext::StopLoopSounds() const
{
	if (!Audio)
	{
		return;
	}
	Audio->SetLoop(HVCue::Alarm, HVCue::Alarm, false);
	Audio->SetLoop(HVCue::Drone, HVCue::Drone, false);
	Audio->SetLoop(HVCue::Download, HVCue::Download, false);
}

void FHVModeContext::ShowIntelEmote(const FHVRaidSim& Sim, const FString& EmoteId, const FString& Caption) const
{
	const bool bComplete = Sim.Events.FindByPredicate([](const FHVRaidEvent& Event) {
		return Event.Kind == EHVRaidEventKind::IntelComplete;
	}) != nullptr;
	if (!bComplete || !Art || !Hud)
	{
		return;
	}
	if (const FHVEmoteArt* Emote = HVFindEmoteArt(Art, EmoteId))
	{
		Hud->ShowEmote(*Emote, Caption, FMath::Max(3.0, 2.0 * static_cast<double>(Emote->Seconds)));
	}
}

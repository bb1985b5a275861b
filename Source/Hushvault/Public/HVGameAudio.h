// The game's sound player: one-shot cues flat or at a world location, keyed
// long-running sounds ("loops") that fade when they stop or change, every
// volume scaled by the player's settings. Cues are looked up by name in the
// art set's Sounds map, then in its Music map.
#pragma once

#include "HVArtSet.h"
#include "Platform/CoreUObject/StrongObjectPtr.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/World.h"

// The cue names the game plays, made once at start.
namespace HVCue
{
inline const FName Alarm(TEXT("alarm"));
inline const FName Ambience(TEXT("ambience"));
inline const FName CameraBreak(TEXT("camera_break"));
inline const FName Caught(TEXT("caught"));
inline const FName Click(TEXT("ui_click"));
inline const FName Download(TEXT("download"));
inline const FName Drone(TEXT("drone"));
inline const FName DroneLost(TEXT("drone_lost"));
inline const FName DroneUp(TEXT("drone_up"));
inline const FName Erase(TEXT("erase"));
inline const FName Error(TEXT("ui_error"));
inline const FName Escaped(TEXT("escaped"));
inline const FName Flash(TEXT("flash"));
inline const FName GuardAlert(TEXT("guard_alert"));
inline const FName Intel(TEXT("intel"));
inline const FName Move(TEXT("ui_move"));
inline const FName MusicMenu(TEXT("music_menu"));
inline const FName MusicRaid(TEXT("music_raid"));
inline const FName Place(TEXT("place"));
inline const FName RaidAlert(TEXT("raid_alert"));
inline const FName Sniper(TEXT("sniper"));
inline const FName Spotted(TEXT("spotted"));
inline const FName Takedown(TEXT("takedown"));
inline const FName Timeout(TEXT("timeout"));
}

struct FHVGameAudio
{
	// One keyed long-running sound.
	struct FLoopSlot
	{
		TStrongObjectPtr<UAudioComponent> Component;
		FName Cue;
		// The caller's volume before scaling.
		float Volume = 1.0f;
	};

	// The settings' volume steps (0..10) times 0.1.
	float MasterScale = 1.0f;
	float MusicScale = 0.6f;
	float EffectsScale = 1.0f;
	// The world the sounds play in.
	TWeakObjectPtr<UWorld> World;
	// Held so the sound assets stay loaded while they may play.
	TStrongObjectPtr<UHVArtSet> Art;
	TMap<FName, FLoopSlot> Loops;

	// Takes the world (weakly) and the art set; a null art set releases it.
	void Init(UWorld* InWorld, UHVArtSet* InArt);
	// A one-shot flat sound; it plays while the game is paused too.
	void Play(FName Cue, float Volume = 1.0f);
	// A one-shot sound at a world location, faded by the art set's attenuation.
	void PlayAt(FName Cue, const FVector& Location, float Volume = 1.0f, float Pitch = 1.0f);
	// Starts, keeps, changes or stops the long-running sound under Key. With
	// the same cue already under the key only the location and volume follow;
	// another cue fades the old sound out over 0.5 s while the new one starts;
	// off fades it out over 0.25 s. A cue that cannot be played leaves the key
	// empty.
	void SetLoop(FName Key, FName Cue, bool bOn, const TOptional<FVector>& Location = {}, float Volume = 1.0f);
	// Re-applies the scaled volume to every playing loop (after the scales change).
	void RefreshLoops();
	// Stops every loop at once, without fading, and releases the art set.
	void StopAll();
	// Volume scaled by master and music for music cues, else by master and effects.
	float VolumeFor(FName Cue, float Volume) const;

private:
	// The sound of a cue; null when there is nothing to play it with.
	USoundBase* FindCue(FName Cue) const;
};

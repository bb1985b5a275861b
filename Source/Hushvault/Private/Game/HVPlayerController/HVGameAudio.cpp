/*
 * Plays sounds by cue name, either as one-shots that are started and forgotten or as keyed loops
 * kept in Loops for later changes. Init has to supply the world and art set first; until then
 * FindCue returns null and nothing plays. SetLoop can be called every frame, because an unchanged
 * cue under the same key leaves the running sound alone. Each slot keeps its volume unscaled, so
 * RefreshLoops can apply new volume scales to loops already playing.
 */
#include "HVGameAudio.h"

#include "Platform/Engine/GameplayStatics.h"

void FHVGameAudio::Init(UWorld* InWorld, UHVArtSet* InArt)
{
	World = InWorld;
	Art.Reset(InArt);
}

// Sounds is searched before Music, so a name present in both gives the entry from Sounds.
USoundBase* FHVGameAudio::FindCue(FName Cue) const
{
	const UHVArtSet* Set = Art.Get();
	if (!Set || !World.IsValid())
	{
		return nullptr;
	}
	const TObjectPtr<USoundBase>* Found = Set->Sounds.Find(Cue);
	if (!Found)
	{
		Found = Set->Music.Find(Cue);
	}
	return Found ? Found->Get() : nullptr;
}

float FHVGameAudio::VolumeFor(FName Cue, float Volume) const
{
	const bool bMusic = Cue == HVCue::MusicMenu || Cue == HVCue::MusicRaid || (Art && Art->Music.Contains(Cue));
	return (bMusic ? MusicScale : EffectsScale) * MasterScale * Volume;
}

void FHVGameAudio::Play(FName Cue, float Volume)
{
	if (USoundBase* Sound = FindCue(Cue))
	{
		UGameplayStatics::PlaySound2D(World.Get(), Sound, VolumeFor(Cue, Volume), 1.0f, 0.0f, nullptr, nullptr, true);
	}
}

void FHVGameAudio::PlayAt(FName Cue, const FVector& Location, float Volume, float Pitch)
{
	if (USoundBase* Sound = FindCue(Cue))
	{
		UGameplayStatics::PlaySoundAtLocation(World.Get(), Sound, Location, FRotator::ZeroRotator,
			VolumeFor(Cue, Volume), Pitch, 0.0f, Art->Attenuation.Get(), nullptr, nullptr);
	}
}

void FHVGameAudio::SetLoop(FName Key, FName Cue, bool bOn, const TOptional<FVector>& Location, float Volume)
{
	if (FLoopSlot* Slot = Loops.Find(Key))
	{
		UAudioComponent* Component = Slot->Component.Get();
		if (!bOn)
		{
			if (Component)
			{
				Component->FadeOut(0.25f, 0.0f, EAudioFaderCurve::Linear);
			}
			// The slot goes at once while the component fades out by itself, so the key is free
			// for a new loop.
			Loops.Remove(Key);
			return;
		}
		if (Slot->Cue == Cue)
		{
			// The sound goes on undisturbed. One that has already ended (its
			// asset does not loop) stays silent until the cue changes.
			if (Component)
			{
				if (Location.IsSet())
				{
					Component->SetWorldLocation(*Location);
				}
				if (FMath::Abs(Slot->Volume - Volume) > 1e-8f)
				{
					Slot->Volume = Volume;
					Component->SetVolumeMultiplier(VolumeFor(Cue, Volume));
				}
			}
			return;
		}
		if (Component)
		{
			Component->FadeOut(0.5f, 0.0f, EAudioFaderCurve::Linear);
		}
		// The old cue is still fading when the new one starts below, so the two overlap for up to
		// half a second.
		Loops.Remove(Key);
	}
	else if (!bOn)
	{
		return;
	}

	USoundBase* Sound = FindCue(Cue);
	if (!Sound)
	{
		// The key is left without a slot here, so the next SetLoop call for it looks the cue up
		// again.
		return;
	}
	const float Scaled = VolumeFor(Cue, Volume);
	UAudioComponent* Component = Location.IsSet()
		? UGameplayStatics::SpawnSoundAtLocation(World.Get(), Sound, *Location, FRotator::ZeroRotator, Scaled, 1.0f,
			  0.0f, Art->Attenuation.Get(), nullptr, true)
		: UGameplayStatics::SpawnSound2D(World.Get(), Sound, Scaled, 1.0f, 0.0f, nullptr, false, true);
	if (Component)
	{
		FLoopSlot& Slot = Loops.Add(Key, FLoopSlot());
		Slot.Component.Reset(Component);
		Slot.Cue = Cue;
		Slot.Volume = Volume;
	}
}

void FHVGameAudio::RefreshLoops()
{
	for (auto& Pair : Loops)
	{
		if (UAudioComponent* Component = Pair.Value.Component.Get())
		{
			Component->SetVolumeMultiplier(VolumeFor(Pair.Value.Cue, Pair.Value.Volume));
		}
	}
}

void FHVGameAudio::StopAll()
{
	for (auto& Pair : Loops)
	{
		if (UAudioComponent* Component = Pair.Value.Component.Get())
		{
			Component->Stop();
		}
	}
	Loops.Empty();
	// Without the art set FindCue returns null, so nothing new starts until Init is called again.
	Art.Reset();
}

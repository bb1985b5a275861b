/*
 * Keeps a list of playing sounds and works out how loud each one is from its volume, multiplier,
 * fade and distance to the listener. Play appends an entry and hands out its id; the other calls
 * look the entry up by that id and do nothing when it is gone. Update moves play positions and
 * fades forward, then ends what ran out or faded out through Stop and Finish, which reports the id
 * to OnFinished.
 */
#include "AudioDevice.h"

float FHVAttenuation::GainAt(double Distance) const
{
	if (Distance <= InnerRadius)
	{
		return 1.0f;
	}
	if (FalloffDistance <= 0.0f)
	{
		return 0.0f;
	}
	// With the default radii of 400 and 3600, a distance of 2200 gives T = 1800 / 3600 = 0.5 and
	// so half gain; from 4000 on it is silent.
	const double T = (Distance - InnerRadius) / FalloffDistance;
	return T >= 1.0 ? 0.0f : static_cast<float>(1.0 - T);
}

float FAudioDevice::FActive::FadeGain() const
{
	// Also covers a sound that was never faded: its duration is 0 and FadeTo is still 1.
	if (FadeDuration <= 0.0 || FadeElapsed >= FadeDuration)
	{
		return FadeTo;
	}
	const double T = FadeElapsed / FadeDuration;
	return static_cast<float>(FadeFrom + (FadeTo - FadeFrom) * T);
}

int32 FAudioDevice::Play(const FPlayParams& Params)
{
	FActive& A = Sounds.AddDefaulted_GetRef();
	A.Id = NextId++;
	A.Params = Params;
	A.PlayTime = FMath::Max(0.0f, Params.StartTime);
	return A.Id;
}

FAudioDevice::FActive* FAudioDevice::Find(int32 Id)
{
	for (FActive& A : Sounds)
	{
		if (A.Id == Id)
		{
			return &A;
		}
	}
	return nullptr;
}

const FAudioDevice::FActive* FAudioDevice::Find(int32 Id) const
{
	return const_cast<FAudioDevice*>(this)->Find(Id);
}

void FAudioDevice::Finish(int32 Index)
{
	// The id is copied because RemoveAt destroys the entry. The callback runs last, when the list
	// no longer holds the sound, so it may change the list itself.
	const int32 Id = Sounds[Index].Id;
	Sounds.RemoveAt(Index);
	if (OnFinished)
	{
		OnFinished(Id);
	}
}

void FAudioDevice::Stop(int32 Id)
{
	for (int32 i = 0; i < Sounds.Num(); ++i)
	{
		if (Sounds[i].Id == Id)
		{
			Finish(i);
			return;
		}
	}
}

void FAudioDevice::StartFade(int32 Id, float Duration, float Level, bool bStop)
{
	FActive* A = Find(Id);
	if (!A)
	{
		return;
	}
	// Must come first, as FadeGain reads the fields overwritten below. A fade from 1 to 0
	// interrupted halfway continues from 0.5 without a jump.
	A->FadeFrom = A->FadeGain();
	A->FadeTo = FMath::Max(0.0f, Level);
	A->FadeElapsed = 0.0;
	A->FadeDuration = FMath::Max(0.0f, Duration);
	A->bStopAfterFade = bStop;
	if (bStop && A->FadeDuration <= 0.0)
	{
		Stop(Id);
	}
}

void FAudioDevice::FadeIn(int32 Id, float Duration, float Level, EAudioFaderCurve)
{
	StartFade(Id, Duration, Level, false);
}

void FAudioDevice::FadeOut(int32 Id, float Duration, float Level, EAudioFaderCurve)
{
	StartFade(Id, Duration, Level, true);
}

void FAudioDevice::SetVolumeMultiplier(int32 Id, float Multiplier)
{
	if (FActive* A = Find(Id))
	{
		A->VolumeMultiplier = FMath::Max(0.0f, Multiplier);
	}
}

void FAudioDevice::SetPitchMultiplier(int32 Id, float Pitch)
{
	if (FActive* A = Find(Id))
	{
		A->Params.Pitch = Pitch;
	}
}

void FAudioDevice::SetLocation(int32 Id, const FVector& Location)
{
	if (FActive* A = Find(Id))
	{
		// A sound started flat stays flat; only a located one can be moved.
		if (A->Params.Location.IsSet())
		{
			A->Params.Location = Location;
		}
	}
}

void FAudioDevice::Update(float DeltaSeconds)
{
	const double Dt = FMath::Max(0.0f, DeltaSeconds);
	Time += Dt;
	// Collect first: finishing runs callbacks that may start or stop sounds.
	TArray<int32> Ended;
	for (FActive& A : Sounds)
	{
		// Pitch scales the progress: at pitch 2, a frame of 0.5 s advances the sound by 1 s. A
		// negative pitch counts as 0 and holds the position.
		A.PlayTime += Dt * FMath::Max(0.0f, A.Params.Pitch);
		if (A.FadeDuration > 0.0)
		{
			A.FadeElapsed = FMath::Min(A.FadeDuration, A.FadeElapsed + Dt);
		}
		const bool bFadedOut = A.bStopAfterFade && A.FadeElapsed >= A.FadeDuration;
		const bool bRanOut = !A.Params.bLooping && A.PlayTime >= A.Params.Duration;
		if (bFadedOut || bRanOut)
		{
			Ended.Add(A.Id);
		}
	}
	// Ids, not indices, because each removal shifts the list. An id that an earlier callback
	// already stopped is simply not found.
	for (int32 Id : Ended)
	{
		Stop(Id);
	}
}

void FAudioDevice::SetListener(const FVector& Location, const FRotator& Rotation)
{
	ListenerLocation = Location;
	ListenerRotation = Rotation;
}

FAudioDevice::FSoundState FAudioDevice::StateOf(const FActive& A) const
{
	FSoundState S;
	S.Id = A.Id;
	S.Sound = A.Params.Sound;
	S.SoundName = A.Params.SoundName;
	S.bLooping = A.Params.bLooping;
	S.bUISound = A.Params.bUISound;
	S.bLocated = A.Params.Location.IsSet();
	S.Location = A.Params.Location.Get(FVector::ZeroVector);
	S.Volume = A.Params.Volume;
	S.VolumeMultiplier = A.VolumeMultiplier;
	S.Pitch = A.Params.Pitch;
	S.FadeGain = A.FadeGain();
	S.PlayTime = A.PlayTime;
	S.StartTime = FMath::Max(0.0f, A.Params.StartTime);
	float Distance = 1.0f;
	if (S.bLocated && A.Params.Attenuation.IsSet())
	{
		Distance = A.Params.Attenuation->GainAt(FVector::Dist(S.Location, ListenerLocation));
	}
	S.AudibleVolume = FMath::Max(0.0f, S.Volume) * S.VolumeMultiplier * S.FadeGain * Distance;
	return S;
}

TOptional<FAudioDevice::FSoundState> FAudioDevice::GetSound(int32 Id) const
{
	const FActive* A = Find(Id);
	return A ? TOptional<FSoundState>(StateOf(*A)) : TOptional<FSoundState>();
}

TArray<FAudioDevice::FSoundState> FAudioDevice::GetActiveSounds() const
{
	TArray<FSoundState> Out;
	for (const FActive& A : Sounds)
	{
		Out.Add(StateOf(A));
	}
	return Out;
}

float FAudioDevice::GetAudibleVolume(const FString& SoundName) const
{
	float Loudest = 0.0f;
	for (const FActive& A : Sounds)
	{
		if (A.Params.SoundName == SoundName)
		{
			Loudest = FMath::Max(Loudest, StateOf(A).AudibleVolume);
		}
	}
	return Loudest;
}

void FAudioDevice::StopAll()
{
	Sounds.Empty();
}

// The sound mixer's model: every sound started, with its volume, pitch,
// location and fades, advanced by the frame time. It answers what is audible
// now and how loud; the windowed backend mixes the same list for real.
// Game thread only.
#pragma once

#include "Platform/Core/CoreMinimal.h"

enum class EAudioFaderCurve : uint8
{
	Linear,
};

// Distance fall-off of a located sound: full volume inside InnerRadius, then
// linearly down to silence over FalloffDistance.
struct FHVAttenuation
{
	float InnerRadius = 400.0f;
	float FalloffDistance = 3600.0f;
	float GainAt(double Distance) const;
};

class FAudioDevice
{
public:
	struct FPlayParams
	{
		// The sound asset, only to tell sounds apart; never dereferenced here.
		const void* Sound = nullptr;
		FString SoundName;
		// Length of one pass in seconds at pitch 1; a non-looping sound ends
		// after Duration / Pitch (at once when it has no length).
		float Duration = 0.0f;
		bool bLooping = false;
		float Volume = 1.0f;
		float Pitch = 1.0f;
		float StartTime = 0.0f;
		// A user-interface sound: flat and never affected by pausing.
		bool bUISound = false;
		TOptional<FVector> Location;
		TOptional<FHVAttenuation> Attenuation;
	};

	// What one playing sound sounds like now.
	struct FSoundState
	{
		int32 Id = 0;
		const void* Sound = nullptr;
		FString SoundName;
		bool bLooping = false;
		bool bUISound = false;
		bool bLocated = false;
		FVector Location;
		float Volume = 1.0f;
		float VolumeMultiplier = 1.0f;
		float Pitch = 1.0f;
		// The fade's current factor (1 without a fade).
		float FadeGain = 1.0f;
		// Volume x multiplier x fade x distance gain: what the listener hears.
		float AudibleVolume = 1.0f;
		// Seconds played since the start (scaled by pitch, from StartTime).
		double PlayTime = 0.0;
		// Where in the sound it started, in seconds.
		float StartTime = 0.0f;
	};

	// Starts a sound; returns its id (never 0).
	int32 Play(const FPlayParams& Params);
	// Ends a sound at once; unknown and finished ids are ignored.
	void Stop(int32 Id);
	// Fades from the current fade level to Level over Duration seconds; a
	// fade-out then stops the sound, a fade-in keeps it going.
	void FadeIn(int32 Id, float Duration, float Level, EAudioFaderCurve Curve = EAudioFaderCurve::Linear);
	void FadeOut(int32 Id, float Duration, float Level, EAudioFaderCurve Curve = EAudioFaderCurve::Linear);
	void SetVolumeMultiplier(int32 Id, float Multiplier);
	void SetPitchMultiplier(int32 Id, float Pitch);
	void SetLocation(int32 Id, const FVector& Location);

	// Advances every sound by DeltaSeconds: fades move, ended sounds finish.
	void Update(float DeltaSeconds);
	double GetTime() const { return Time; }

	void SetListener(const FVector& Location, const FRotator& Rotation);
	FVector GetListenerLocation() const { return ListenerLocation; }
	FRotator GetListenerRotation() const { return ListenerRotation; }

	bool IsPlaying(int32 Id) const { return Find(Id) != nullptr; }
	TOptional<FSoundState> GetSound(int32 Id) const;
	// Every sound still playing, oldest first.
	TArray<FSoundState> GetActiveSounds() const;
	// The loudest audible volume of the named sound now; 0 when silent.
	float GetAudibleVolume(const FString& SoundName) const;
	int32 NumActiveSounds() const { return Sounds.Num(); }

	// Called with a sound's id when it finishes (ends, fades out, is stopped).
	void SetOnSoundFinished(TFunction<void(int32)> Callback) { OnFinished = std::move(Callback); }
	// Stops everything without callbacks (world tear-down).
	void StopAll();

private:
	struct FActive
	{
		int32 Id = 0;
		FPlayParams Params;
		float VolumeMultiplier = 1.0f;
		double PlayTime = 0.0;
		float FadeFrom = 1.0f;
		float FadeTo = 1.0f;
		double FadeElapsed = 0.0;
		double FadeDuration = 0.0;
		bool bStopAfterFade = false;
		float FadeGain() const;
	};
	FActive* Find(int32 Id);
	const FActive* Find(int32 Id) const;
	void StartFade(int32 Id, float Duration, float Level, bool bStop);
	FSoundState StateOf(const FActive& A) const;
	void Finish(int32 Index);

	TArray<FActive> Sounds;
	int32 NextId = 1;
	double Time = 0.0;
	FVector ListenerLocation;
	FRotator ListenerRotation;
	TFunction<void(int32)> OnFinished;
};

// UAudioComponent: one playing sound the game keeps a handle to. Fades,
// volume and location go to the world's audio; when a sound that does not
// loop ends (or a fade-out finishes, or Stop), the component stops playing and,
// with bAutoDestroy, destroys itself. Calls on a stopped or destroyed
// component do nothing.
#pragma once

#include "Platform/CoreUObject/ObjectPtr.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SceneComponent.h"

class USoundBase;
class USoundAttenuation;

class UAudioComponent : public USceneComponent
{
public:
	~UAudioComponent() override;

	TObjectPtr<USoundBase> Sound;
	TObjectPtr<USoundAttenuation> AttenuationSettings;
	float VolumeMultiplier = 1.0f;
	float PitchMultiplier = 1.0f;
	bool bIsUISound = false;
	// Located at the component (else flat).
	bool bLocated = false;
	bool bAutoDestroy = false;

	void Play(float StartTime = 0.0f);
	void Stop();
	void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.0f, float StartTime = 0.0f,
		EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	// Fades to the level over the duration, then stops.
	void FadeOut(float FadeOutDuration, float FadeVolumeLevel, EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	void SetVolumeMultiplier(float NewVolumeMultiplier);
	void SetPitchMultiplier(float NewPitchMultiplier);
	bool IsPlaying() const;
	// Also moves the playing sound.
	void SetWorldLocation(const FVector& NewLocation);
	// The id of the sound in the world's audio (0 when not playing).
	int32 GetPlayingSoundId() const { return SoundId; }

	// The world's audio tells the component its sound finished.
	void NotifySoundFinished();

private:
	// The world the component plays in: its actor's, else the one it lives in.
	UWorld* GetAudioWorld() const;
	FAudioDevice* GetAudio() const;
	int32 SoundId = 0;
};

// What the audio device needs to play a sound asset.
FAudioDevice::FPlayParams HVSoundParams(const USoundBase* Sound, float Volume, float Pitch, float StartTime);

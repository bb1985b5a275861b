// The sound mixer behind the windowed backend's audio device. It plays what
// the engine's audio model (FAudioDevice) tracks: the game thread hands it,
// once a frame, how loud every playing sound is now (Submit); the device's
// thread pulls mixed stereo samples (Mix). Loudness already holds the
// sound's volume, its multiplier, its fade and, for a located sound, the
// fall-off from the listener; the model keeps UI sounds and music going under
// pause, so the mixer plays whatever it is handed. Gains move in a straight
// line across each mixed block, so fades and volume changes never click.
// Every sound's WAV file is decoded once, the first time it plays.
#pragma once

#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/MediaFiles.h"

#include <memory>
#include <mutex>

class USoundBase;

class FHVAudioMixer
{
public:
	explicit FHVAudioMixer(int32 InOutputRate = 48000);

	// Game thread. The model's sounds now: new ones start, gone ones stop,
	// the others move toward their new loudness and pitch.
	void Submit(const FAudioDevice& Device);

	// Any one thread (the device's). Writes Frames stereo frames, left then
	// right, each sample in -1..1.
	void Mix(float* Out, int32 Frames);
	// The same as 16-bit samples.
	void MixInt16(int16* Out, int32 Frames);

	int32 GetOutputRate() const { return OutputRate; }
	// Game thread. The decoded sound of an asset (null when its file cannot
	// be read); decoded on first use, then kept.
	std::shared_ptr<const FHVWavPcm> GetPcm(const USoundBase* Sound);
	// How many sound files were decoded so far.
	int32 NumDecoded() const { return Decoded; }

private:
	// What one sound should sound like, as the game thread saw it last.
	struct FTarget
	{
		int32 Id = 0;
		std::shared_ptr<const FHVWavPcm> Pcm;
		float Gain = 0.0f;
		float Pitch = 1.0f;
		float StartTime = 0.0f;
		bool bLooping = false;
	};
	// A sound being mixed (device thread only).
	struct FVoice
	{
		int32 Id = 0;
		std::shared_ptr<const FHVWavPcm> Pcm;
		// Position in source frames.
		double Cursor = 0.0;
		float Gain = 0.0f;
		float TargetGain = 0.0f;
		float Pitch = 1.0f;
		bool bLooping = false;
		// A one-shot that ran out: silent until the model lets it go.
		bool bEnded = false;
	};
	struct FCached
	{
		TWeakObjectPtr<USoundBase> Asset;
		std::shared_ptr<const FHVWavPcm> Pcm;
	};

	void TakeTargets();
	void MixVoice(FVoice& Voice, float* Out, int32 Frames) const;

	int32 OutputRate;
	std::mutex Lock;
	// Written by Submit, taken by the next Mix.
	TArray<FTarget> Pending;
	bool bPending = false;
	TArray<FVoice> Voices;
	TArray<float> Scratch;
	TMap<const USoundBase*, FCached> Cache;
	int32 Decoded = 0;
};

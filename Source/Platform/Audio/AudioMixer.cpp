/*
 * Turns a list of active sounds into mixed stereo blocks across two threads. Submit resolves each
 * sound to decoded samples through GetPcm and publishes a complete snapshot in Pending, which Lock
 * guards. Mix first lets TakeTargets carry the newest snapshot into Voices, then MixVoice adds
 * each voice that has not ended to a zeroed buffer, and the sum is clamped last. Without a new
 * snapshot the voices simply play on.
 */
#include "Platform/Audio/AudioMixer.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Engine/SoundBase.h"
#include "Platform/Engine/Texture2D.h"

#include <cmath>

FHVAudioMixer::FHVAudioMixer(int32 InOutputRate) : OutputRate(FMath::Max(1, InOutputRate))
{
}

std::shared_ptr<const FHVWavPcm> FHVAudioMixer::GetPcm(const USoundBase* Sound)
{
	if (!Sound)
	{
		return nullptr;
	}
	if (const FCached* Found = Cache.Find(Sound))
	{
		// The same address may now hold another object: only a live match counts.
		if (Found->Asset.Get() == Sound)
		{
			return Found->Pcm;
		}
		Cache.Remove(Sound);
	}
	if (!IsValid(Sound))
	{
		return nullptr;
	}
	FCached Entry;
	Entry.Asset = Sound;
	TArray<uint8> Bytes;
	FHVWavPcm Pcm;
	const FString Path = HVAssetSideFile(Sound, Sound->Source);
	if (!Path.IsEmpty() && FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent) && HVDecodeWav(Bytes, Pcm) &&
		Pcm.NumFrames() > 0)
	{
		Entry.Pcm = std::make_shared<const FHVWavPcm>(MoveTemp(Pcm));
		++Decoded;
	}
	// An unreadable file is remembered too, so it is not read again every frame.
	Cache.Add(Sound, Entry);
	return Entry.Pcm;
}

void FHVAudioMixer::Submit(const FAudioDevice& Device)
{
	// Filled before Lock is taken, so file reading and decoding happen outside it and Mix waits
	// only for a move.
	TArray<FTarget> Targets;
	for (const FAudioDevice::FSoundState& S : Device.GetActiveSounds())
	{
		FTarget& T = Targets.AddDefaulted_GetRef();
		T.Id = S.Id;
		T.Pcm = GetPcm(static_cast<const USoundBase*>(S.Sound));
		// Written so that a value that is not a number gives silence, a
		// standstill and the start: positions must stay finite.
		T.Gain = S.AudibleVolume > 0.0f ? FMath::Min(S.AudibleVolume, 16.0f) : 0.0f;
		T.Pitch = S.Pitch > 0.0f ? FMath::Min(S.Pitch, 16.0f) : 0.0f;
		T.StartTime = S.StartTime > 0.0f ? S.StartTime : 0.0f;
		T.bLooping = S.bLooping;
	}
	std::lock_guard<std::mutex> Guard(Lock);
	// Replaces a snapshot not yet taken. An empty list counts too and ends every voice.
	Pending = MoveTemp(Targets);
	bPending = true;
}

void FHVAudioMixer::TakeTargets()
{
	TArray<FTarget> Targets;
	{
		std::lock_guard<std::mutex> Guard(Lock);
		if (!bPending)
		{
			return;
		}
		Targets = MoveTemp(Pending);
		Pending.Reset();
		bPending = false;
	}
	TArray<FVoice> Next;
	for (FTarget& T : Targets)
	{
		if (!T.Pcm)
		{
			continue;
		}
		FVoice* Old = nullptr;
		for (FVoice& V : Voices)
		{
			if (V.Id == T.Id)
			{
				Old = &V;
				break;
			}
		}
		FVoice& V = Next.AddDefaulted_GetRef();
		// A known Id keeps its cursor, current gain, samples and ended flag; StartTime matters
		// only for a new voice.
		if (Old)
		{
			V = MoveTemp(*Old);
		}
		else
		{
			// A new sound starts where it was asked to, at its first loudness.
			V.Id = T.Id;
			V.Pcm = T.Pcm;
			const double Length = double(T.Pcm->NumFrames());
			const double Start = double(T.StartTime) * T.Pcm->SampleRate;
			// With 44100 frames at 44100 Hz, a start of 2.5 s is frame 110250: a loop wraps to
			// 22050, a one-shot stops at 44100 and ends in its first block.
			V.Cursor = T.bLooping ? (std::isfinite(Start) ? std::fmod(Start, Length) : 0.0) : FMath::Min(Start, Length);
			V.Gain = T.Gain;
		}
		V.TargetGain = T.Gain;
		V.Pitch = T.Pitch;
		V.bLooping = T.bLooping;
	}
	// Voices the model no longer has are gone.
	Voices = MoveTemp(Next);
}

void FHVAudioMixer::MixVoice(FVoice& Voice, float* Out, int32 Frames) const
{
	const FHVWavPcm& Pcm = *Voice.Pcm;
	const int64 Length = Pcm.NumFrames();
	const int32 Channels = Pcm.Channels;
	const float* Samples = Pcm.Samples.GetData();
	// Source frames per output frame: 44100 Hz at pitch 1 into 48000 Hz steps 0.91875.
	const double Step = double(Voice.Pitch) * Pcm.SampleRate / OutputRate;
	const float From = Voice.Gain;
	const float Delta = (Voice.TargetGain - From) / float(Frames);
	double Cursor = Voice.Cursor;
	// The cursor is stored after its last step without wrapping, so it may lie at or past the end
	// here.
	if (Voice.bLooping && Length > 0)
	{
		Cursor = std::fmod(Cursor, double(Length));
	}
	for (int32 i = 0; i < Frames; ++i)
	{
		if (Cursor >= double(Length))
		{
			if (!Voice.bLooping)
			{
				Voice.bEnded = true;
				break;
			}
			Cursor -= double(Length);
		}
		// Linear interpolation between neighbouring frames; a loop reads
		// across its end into its start.
		const int64 A = static_cast<int64>(Cursor);
		int64 B = A + 1;
		// At cursor 99.25 of 100 frames, a loop blends 75% of frame 99 with 25% of frame 0; a
		// one-shot holds frame 99.
		if (B >= Length)
		{
			B = Voice.bLooping ? 0 : A;
		}
		const float T = static_cast<float>(Cursor - double(A));
		// Using i + 1 lands the last frame on the target: 0 to 1 over 4 frames gives 0.25, 0.5,
		// 0.75, 1.
		const float Gain = From + Delta * float(i + 1);
		const float* SA = Samples + A * Channels;
		const float* SB = Samples + B * Channels;
		const float L = SA[0] + (SB[0] - SA[0]) * T;
		const float R = Channels > 1 ? SA[1] + (SB[1] - SA[1]) * T : L;
		Out[2 * i] += L * Gain;
		Out[2 * i + 1] += R * Gain;
		Cursor += Step;
	}
	Voice.Cursor = Cursor;
	Voice.Gain = Voice.TargetGain;
}

void FHVAudioMixer::Mix(float* Out, int32 Frames)
{
	if (!Out || Frames <= 0)
	{
		return;
	}
	TakeTargets();
	for (int32 i = 0; i < 2 * Frames; ++i)
	{
		Out[i] = 0.0f;
	}
	for (FVoice& Voice : Voices)
	{
		if (!Voice.bEnded)
		{
			MixVoice(Voice, Out, Frames);
		}
	}
	for (int32 i = 0; i < 2 * Frames; ++i)
	{
		Out[i] = FMath::Clamp(Out[i], -1.0f, 1.0f);
	}
}

void FHVAudioMixer::MixInt16(int16* Out, int32 Frames)
{
	if (!Out || Frames <= 0)
	{
		return;
	}
	Scratch.SetNum(2 * Frames);
	Mix(Scratch.GetData(), Frames);
	for (int32 i = 0; i < 2 * Frames; ++i)
	{
		// Mix leaves samples in -1..1, so the product stays within -32767..32767 and fits int16.
		Out[i] = static_cast<int16>(std::lrintf(Scratch[i] * 32767.0f));
	}
}

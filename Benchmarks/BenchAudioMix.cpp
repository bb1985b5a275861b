// The mixer's cost per second of audio: a raid's worth of sounds at once
// (music, ambience, the alarm, the drone and download loops, a stream of
// located one-shots fading with distance) mixed at 48 kHz in the audio
// device's 1024-frame blocks, with the game thread's hand-over every 60th of
// a second. Goal: under 1% of a core (10 ms per second of audio).
#include "HVArtSet.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundAttenuation.h"
#include "Platform/Engine/SoundBase.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_MixOneSecond(benchmark::State& State)
{
	UHVArtSet* Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt"));
	if (!Art)
	{
		State.SkipWithError("no art set");
		return;
	}
	FAudioDevice Device;
	Device.SetListener(FVector::ZeroVector, FRotator::ZeroRotator);
	FHVAudioMixer Mixer(48000);
	auto Play = [&](FName Cue, TMap<FName, TObjectPtr<USoundBase>>& Map, TOptional<FVector> At, float Pitch) {
		const TObjectPtr<USoundBase>* Sound = Map.Find(Cue);
		if (!Sound || !*Sound)
		{
			return;
		}
		FAudioDevice::FPlayParams P = HVSoundParams(*Sound, 0.8f, Pitch, 0.0f);
		if (At)
		{
			P.Location = *At;
			P.Attenuation = Art->Attenuation ? Art->Attenuation->GetSettings() : FHVAttenuation();
		}
		Device.Play(P);
	};
	Play(FName(TEXT("music_raid")), Art->Music, {}, 1.0f);
	for (const TCHAR* Loop : {TEXT("ambience"), TEXT("alarm"), TEXT("drone"), TEXT("download")})
	{
		Play(FName(Loop), Art->Sounds, {}, 1.0f);
	}
	const FName Shots[] = {FName(TEXT("guard_alert")), FName(TEXT("spotted")), FName(TEXT("camera_break")),
		FName(TEXT("ui_click")), FName(TEXT("takedown")), FName(TEXT("flash"))};
	constexpr int32 Block = 1024;
	TArray<float> Out;
	Out.SetNum(2 * Block);
	int32 Shot = 0;
	int64 Voices = 0;
	int64 Blocks = 0;
	for (auto _ : State)
	{
		// One second: 47 blocks with a hand-over from the game thread and a
		// new located one-shot about every 60 ms.
		for (int32 Frames = 0; Frames < 48000; Frames += Block)
		{
			Device.Update(float(Block) / 48000.0f);
			if (Blocks % 3 == 0)
			{
				const double Angle = Shot * 0.7;
				Play(Shots[Shot % 6], Art->Sounds, FVector(std::cos(Angle) * 2500, std::sin(Angle) * 2500, 0),
					0.9f + 0.05f * float(Shot % 5));
				++Shot;
			}
			Mixer.Submit(Device);
			Mixer.Mix(Out.GetData(), Block);
			benchmark::DoNotOptimize(Out.GetData());
			Voices += Device.NumActiveSounds();
			++Blocks;
		}
	}
	State.counters["voices"] = benchmark::Counter(double(Voices) / double(FMath::Max<int64>(1, Blocks)));
	State.counters["decoded"] = Mixer.NumDecoded();
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);
}

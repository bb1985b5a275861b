// The mixer against hand-worked samples: short WAV files of known values are
// played through the engine's audio model, and the mixed buffer is compared
// sample by sample with what the cues, loops, fades, multipliers and the
// listener's distance should give.
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/GameplayStatics.h"
#include "Platform/Engine/SoundBase.h"
#include "Platform/Engine/World.h"
#include "Platform/Launch/SDLAudio.h"
#include "Support/TestFiles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace
{
constexpr int32 Rate = 8000;

// A 16-bit PCM WAV file of the given samples.
TArray<uint8> WavFile(const TArray<int16>& Samples, int32 SampleRate, int32 Channels = 1)
{
	TArray<uint8> B;
	auto U32 = [&B](uint32 V) {
		for (int32 i = 0; i < 4; ++i)
		{
			B.Add(uint8(V >> (8 * i)));
		}
	};
	auto U16 = [&B](uint16 V) {
		B.Add(uint8(V));
		B.Add(uint8(V >> 8));
	};
	auto Tag = [&B](const char* T) {
		for (int32 i = 0; i < 4; ++i)
		{
			B.Add(uint8(T[i]));
		}
	};
	const uint32 DataBytes = uint32(Samples.Num() * 2);
	Tag("RIFF");
	U32(36 + DataBytes);
	Tag("WAVE");
	Tag("fmt ");
	U32(16);
	U16(1);
	U16(uint16(Channels));
	U32(uint32(SampleRate));
	U32(uint32(SampleRate * Channels * 2));
	U16(uint16(Channels * 2));
	U16(16);
	Tag("data");
	U32(DataBytes);
	for (int16 S : Samples)
	{
		U16(uint16(S));
	}
	return B;
}

float Sample(int16 V)
{
	return float(V) / 32768.0f;
}

// A content folder of its own with sound assets made from sample lists.
class AudioMix : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FPaths::SetProjectDirOverride(Dir.Path());
		World = NewObject<UWorld>();
		World->GetAudioDevice().SetListener(FVector::ZeroVector, FRotator::ZeroRotator);
	}
	void TearDown() override
	{
		World->EndPlay(EEndPlayReason::Quit);
		World->MarkAsGarbage();
		FPaths::SetProjectDirOverride(FString());
	}

	USoundBase* MakeSound(const TCHAR* Name, const TArray<int16>& Samples, bool bLooping, int32 SampleRate = Rate,
		int32 Channels = 1)
	{
		const FString Folder = FPaths::Combine(Dir.Path(), TEXT("Content/MixTest"));
		const FString Json = FString::Printf(
			TEXT("{\"Class\":\"/Script/Engine.SoundBase\",\"Properties\":{\"Source\":\"%s.wav\",\"bLooping\":%s}}"),
			Name, bLooping ? TEXT("true") : TEXT("false"));
		EXPECT_TRUE(FFileHelper::SaveStringToFile(Json, *FPaths::Combine(Folder, FString(Name) + TEXT(".json"))));
		if (Samples.Num() > 0)
		{
			EXPECT_TRUE(FFileHelper::SaveArrayToFile(
				WavFile(Samples, SampleRate, Channels), *FPaths::Combine(Folder, FString(Name) + TEXT(".wav"))));
		}
		USoundBase* Sound = LoadObject<USoundBase>(
			nullptr, *FString::Printf(TEXT("/Game/MixTest/%s.%s"), Name, Name));
		EXPECT_NE(Sound, nullptr);
		return Sound;
	}

	int32 Play(USoundBase* Sound, float Volume = 1.0f, TOptional<FVector> Location = {}, float Pitch = 1.0f)
	{
		FAudioDevice::FPlayParams P = HVSoundParams(Sound, Volume, Pitch, 0.0f);
		if (Location)
		{
			P.Location = *Location;
			P.Attenuation = FHVAttenuation{400.0f, 1200.0f};
		}
		return Audio().Play(P);
	}

	FAudioDevice& Audio() { return World->GetAudioDevice(); }

	// Submits the model's sounds and mixes Frames frames.
	TArray<float> Next(int32 Frames)
	{
		Mixer.Submit(Audio());
		TArray<float> Out;
		Out.SetNum(2 * Frames);
		Mixer.Mix(Out.GetData(), Frames);
		return Out;
	}

	// Both channels of every frame equal Expected(frame).
	static void ExpectFrames(const TArray<float>& Out, const std::function<float(int32)>& Expected)
	{
		for (int32 i = 0; i < Out.Num() / 2; ++i)
		{
			const float E = Expected(i);
			ASSERT_NEAR(Out[2 * i], E, 1e-5f) << "frame " << i;
			ASSERT_NEAR(Out[2 * i + 1], E, 1e-5f) << "frame " << i;
		}
	}

	FTestDir Dir;
	UWorld* World = nullptr;
	FHVAudioMixer Mixer{Rate};
};

// A saw tooth of 100 frames (12.5 ms) and a constant level of 50 frames.
TArray<int16> Saw()
{
	TArray<int16> S;
	for (int32 i = 0; i < 100; ++i)
	{
		S.Add(int16((i % 10 - 5) * 1000));
	}
	return S;
}
TArray<int16> Level(int16 V, int32 N)
{
	TArray<int16> S;
	for (int32 i = 0; i < N; ++i)
	{
		S.Add(V);
	}
	return S;
}
}

TEST_F(AudioMix, CueLoopAndFadeOutGiveTheExpectedSamples)
{
	const TArray<int16> SawSamples = Saw();
	USoundBase* Cue = MakeSound(TEXT("S_cue"), SawSamples, false);
	USoundBase* Loop = MakeSound(TEXT("S_loop"), Level(8192, 50), true);

	Play(Cue, 0.5f);
	const int32 LoopId = Play(Loop, 1.0f);
	// Both start at their first loudness: the cue at half, the loop at 0.25.
	ExpectFrames(Next(80), [&](int32 i) { return Sample(SawSamples[i]) * 0.5f + 0.25f; });

	// Half way through a 20 ms fade-out the loop is at half volume; the
	// block ramps to it, and the cue runs out after its last 20 frames.
	Audio().FadeOut(LoopId, 0.02f, 0.0f);
	Audio().Update(0.01f);
	ExpectFrames(Next(80), [&](int32 i) {
		const float Cue = i < 20 ? Sample(SawSamples[80 + i]) * 0.5f : 0.0f;
		return Cue + 0.25f * (1.0f + (0.5f - 1.0f) * float(i + 1) / 80.0f);
	});

	// The fade ends: the model lets both go and the mixer falls silent.
	Audio().Update(0.01f);
	EXPECT_EQ(Audio().NumActiveSounds(), 0);
	ExpectFrames(Next(80), [](int32) { return 0.0f; });
	// Each file was decoded once.
	EXPECT_EQ(Mixer.NumDecoded(), 2);
}

TEST_F(AudioMix, LoopWrapsFadesInAndFollowsItsMultiplier)
{
	TArray<int16> Ramp;
	for (int32 i = 0; i < 30; ++i)
	{
		Ramp.Add(int16(i * 500));
	}
	USoundBase* Loop = MakeSound(TEXT("S_ramp"), Ramp, true);
	const int32 Id = Play(Loop);
	Audio().FadeIn(Id, 0.0f, 0.0f);
	Audio().FadeIn(Id, 0.02f, 1.0f);
	// Silent at the start of its fade-in.
	ExpectFrames(Next(40), [](int32) { return 0.0f; });
	Audio().Update(0.01f);
	// 40 frames in, half way up: wraps at frame 30 of the file.
	ExpectFrames(Next(40), [&](int32 i) { return Sample(Ramp[(40 + i) % 30]) * 0.5f * float(i + 1) / 40.0f; });
	Audio().Update(0.01f);
	// The fade is done (full) and the multiplier quarters it: the block ramps from half to a quarter.
	Audio().SetVolumeMultiplier(Id, 0.25f);
	ExpectFrames(Next(40), [&](int32 i) { return Sample(Ramp[(80 + i) % 30]) * (0.5f - 0.25f * float(i + 1) / 40.0f); });
}

TEST_F(AudioMix, LocatedSoundsFallOffWithDistanceAndPitchAndRateResample)
{
	USoundBase* Hum = MakeSound(TEXT("S_hum"), Level(16384, 400), true);
	// Inside the inner radius: full; 1000 away: (1000 - 400) / 1200 down, half.
	const int32 Near = Play(Hum, 1.0f, FVector(300, 0, 0));
	ExpectFrames(Next(20), [](int32) { return 0.5f; });
	Audio().Stop(Near);
	Play(Hum, 1.0f, FVector(0, 1000, 0));
	ExpectFrames(Next(20), [](int32) { return 0.25f; });
	// The listener walks up to it: the block ramps from half to full volume.
	Audio().SetListener(FVector(0, 1000, 0), FRotator::ZeroRotator);
	ExpectFrames(Next(20), [](int32 i) { return 0.5f * (0.5f + 0.5f * float(i + 1) / 20.0f); });
	Audio().StopAll();

	// A 4 kHz file at pitch 1 is read at half a source frame per output frame
	// (in-between frames interpolated); at pitch 2 one a frame.
	TArray<int16> Steps = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
	USoundBase* Slow = MakeSound(TEXT("S_slow"), Steps, false, 4000);
	Play(Slow);
	ExpectFrames(Next(6), [&](int32 i) { return Sample(Steps[i / 2]) + (i % 2 ? 500.0f / 32768.0f : 0.0f); });
	Audio().StopAll();
	Play(Slow, 1.0f, {}, 2.0f);
	ExpectFrames(Next(6), [&](int32 i) { return Sample(Steps[i]); });
	// The same file twice, and two sounds: decoded once each.
	EXPECT_EQ(Mixer.NumDecoded(), 2);
}

TEST_F(AudioMix, StereoFilesKeepTheirSidesAndTheMixIsClamped)
{
	USoundBase* Wide = MakeSound(TEXT("S_wide"), {8192, -8192, 8192, -8192}, true, Rate, 2);
	Play(Wide);
	const TArray<float> Out = Next(4);
	for (int32 i = 0; i < 4; ++i)
	{
		EXPECT_FLOAT_EQ(Out[2 * i], 0.25f);
		EXPECT_FLOAT_EQ(Out[2 * i + 1], -0.25f);
	}
	Audio().StopAll();
	USoundBase* Loud = MakeSound(TEXT("S_loud"), Level(30000, 50), true);
	Play(Loud);
	Play(Loud);
	ExpectFrames(Next(10), [](int32) { return 1.0f; });
	Mixer.Submit(Audio());
	int16 Ints[8];
	Mixer.MixInt16(Ints, 4);
	EXPECT_EQ(Ints[0], 32767);
	EXPECT_EQ(Ints[7], 32767);
}

TEST_F(AudioMix, UnreadableSoundsPlayNothingAndAreReadOnce)
{
	USoundBase* Missing = MakeSound(TEXT("S_missing"), {}, false);
	const FString Folder = FPaths::Combine(Dir.Path(), TEXT("Content/MixTest"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(
		TEXT("{\"Class\":\"/Script/Engine.SoundBase\",\"Properties\":{\"Source\":\"S_bad.wav\",\"bLooping\":true}}"),
		*FPaths::Combine(Folder, TEXT("S_bad.json"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("RIFF....WAVEjunk"), *FPaths::Combine(Folder, TEXT("S_bad.wav"))));
	USoundBase* Bad = LoadObject<USoundBase>(nullptr, TEXT("/Game/MixTest/S_bad.S_bad"));
	ASSERT_NE(Bad, nullptr);
	Play(Bad);
	Play(Missing);
	ExpectFrames(Next(10), [](int32) { return 0.0f; });
	ExpectFrames(Next(10), [](int32) { return 0.0f; });
	EXPECT_EQ(Mixer.NumDecoded(), 0);
	EXPECT_EQ(Mixer.GetPcm(nullptr), nullptr);
}

// Pausing silences nothing: UI sounds and music go on, through the world's
// own audio components and statics.
TEST_F(AudioMix, UISoundsAndMusicPlayWhilePaused)
{
	USoundBase* Click = MakeSound(TEXT("S_click"), Level(8192, 400), false);
	USoundBase* Music = MakeSound(TEXT("S_music"), Level(4096, 100), true);
	World->BeginPlay();
	World->SetPaused(true);
	UAudioComponent* Song = UGameplayStatics::SpawnSound2D(World, Music, 1.0f, 1.0f, 0.0f, nullptr, false, false);
	ASSERT_NE(Song, nullptr);
	UGameplayStatics::PlaySound2D(World, Click, 0.5f);
	World->Tick(0.005f);
	ExpectFrames(Next(40), [](int32) { return 0.125f + 0.125f; });
	// Half way through the song's fade-out, with the click still going.
	Song->FadeOut(0.01f, 0.0f);
	World->Tick(0.005f);
	ExpectFrames(Next(40), [](int32 i) { return 0.125f + 0.125f * (1.0f - 0.5f * float(i + 1) / 40.0f); });
	World->Tick(0.05f);
	EXPECT_EQ(Audio().NumActiveSounds(), 0);
	ExpectFrames(Next(40), [](int32) { return 0.0f; });
}

// The SDL device pulls from the mixer; with no device it says so and the
// game's audio model goes on.
TEST_F(AudioMix, DeviceFeedsFromTheMixerOrStaysSilentWithoutOne)
{
	USoundBase* Hum = MakeSound(TEXT("S_device"), Level(8192, 100), true);
	Play(Hum);
	Mixer.Submit(Audio());

	SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
	{
		FHVSDLAudioOutput None;
		EXPECT_FALSE(None.Open(Mixer));
		EXPECT_FALSE(None.IsOpen());
		None.Close();
	}

	// SDL's disk driver writes what it pulls to a file instead of a speaker.
	const FString Raw = Dir.File(TEXT("out.raw"));
	SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
	const std::string RawPath = Raw.ToUtf8();
	SDL_setenv("SDL_DISKAUDIOFILE", RawPath.c_str(), 1);
	{
		FHVSDLAudioOutput Disk;
		ASSERT_TRUE(Disk.Open(Mixer));
		for (int32 i = 0; i < 100; ++i)
		{
			int64 Size = IFileManager::Get().FileSize(*Raw);
			if (Size >= int64(4096 * sizeof(float)))
			{
				break;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		Disk.Close();
	}
	SDL_setenv("SDL_AUDIODRIVER", "", 1);
	TArray<uint8> Bytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Raw));
	ASSERT_GE(Bytes.Num(), int32(8 * sizeof(float)));
	float First[2];
	std::memcpy(First, Bytes.GetData(), sizeof(First));
	EXPECT_FLOAT_EQ(First[0], 0.25f);
	EXPECT_FLOAT_EQ(First[1], 0.25f);
	EXPECT_EQ(Audio().NumActiveSounds(), 1);
}

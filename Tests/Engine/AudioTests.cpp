/*
 * Drives FAudioDevice by hand: a test plays a sound, passes chosen time steps to Update, then
 * reads back the audible volume and the playing state. Sound fills in the play parameters and
 * Advance passes longer stretches of time in small steps. Each test builds its own device, so ids
 * and sounds never carry over from one test to the next. The cases cover fades, the length of
 * one-shots, fall-off with distance, and calls on ids that have already ended.
 */
#include "Platform/Engine/AudioDevice.h"

#include <gtest/gtest.h>

namespace
{
FAudioDevice::FPlayParams Sound(const TCHAR* Name, float Duration, bool bLooping, float Volume = 1.0f)
{
	FAudioDevice::FPlayParams P;
	P.SoundName = Name;
	P.Duration = Duration;
	P.bLooping = bLooping;
	P.Volume = Volume;
	return P;
}

// Takes whole steps until Seconds is covered, so the time passed can run over by almost one Step.
// The 1e-9 slack stops the loop when T falls short by less than that through rounding.
void Advance(FAudioDevice& Audio, double Seconds, float Step = 1.0f / 60.0f)
{
	for (double T = 0.0; T + 1e-9 < Seconds; T += Step)
	{
		Audio.Update(Step);
	}
}
}

TEST(Audio, FadeOutIsLinearAndThenStops)
{
	FAudioDevice Audio;
	TArray<int32> Finished;
	Audio.SetOnSoundFinished([&Finished](int32 Id) { Finished.Add(Id); });
	const int32 Music = Audio.Play(Sound(TEXT("music_menu"), 30.0f, true, 0.6f));
	Advance(Audio, 1.0);
	EXPECT_FLOAT_EQ(Audio.GetAudibleVolume(TEXT("music_menu")), 0.6f);

	// The fade scales the sound's own 0.6: after 0.25 of 0.5 seconds half is left, 0.3; after 0.45
	// a tenth is left, 0.06.
	Audio.FadeOut(Music, 0.5f, 0.0f);
	Audio.Update(0.25f);
	EXPECT_NEAR(Audio.GetAudibleVolume(TEXT("music_menu")), 0.3f, 1e-5);
	EXPECT_TRUE(Audio.IsPlaying(Music));
	Audio.Update(0.2f);
	EXPECT_NEAR(Audio.GetAudibleVolume(TEXT("music_menu")), 0.06f, 1e-5);
	// This step completes the 0.5 seconds. Reaching zero ends even a looping sound and reports its
	// id exactly once.
	Audio.Update(0.05f);
	EXPECT_FALSE(Audio.IsPlaying(Music));
	EXPECT_EQ(Audio.GetAudibleVolume(TEXT("music_menu")), 0.0f);
	ASSERT_EQ(Finished.Num(), 1);
	EXPECT_EQ(Finished[0], Music);
}

TEST(Audio, CrossFadeKeepsBothAudibleUntilTheOldOneEnds)
{
	FAudioDevice Audio;
	const int32 Old = Audio.Play(Sound(TEXT("music_menu"), 30.0f, true));
	Advance(Audio, 0.5);
	Audio.FadeOut(Old, 0.5f, 0.0f);
	const int32 New = Audio.Play(Sound(TEXT("music_raid"), 30.0f, true));
	// A fifth of the old track's fade has passed, leaving 0.8, while the new one plays at full
	// volume from the start.
	Audio.Update(0.1f);
	EXPECT_NEAR(Audio.GetAudibleVolume(TEXT("music_menu")), 0.8f, 1e-5);
	EXPECT_FLOAT_EQ(Audio.GetAudibleVolume(TEXT("music_raid")), 1.0f);
	Advance(Audio, 0.5, 0.1f);
	EXPECT_FALSE(Audio.IsPlaying(Old));
	EXPECT_TRUE(Audio.IsPlaying(New));
}

TEST(Audio, FadeInRisesFromSilenceAndKeepsPlaying)
{
	FAudioDevice Audio;
	const int32 Id = Audio.Play(Sound(TEXT("ambience"), 10.0f, true));
	// Fading in to level 0 over no time silences the sound at once but, unlike FadeOut to 0, must
	// not stop it, or the later rise would have nothing to act on.
	Audio.FadeIn(Id, 0.0f, 0.0f);
	EXPECT_EQ(Audio.GetAudibleVolume(TEXT("ambience")), 0.0f);
	EXPECT_TRUE(Audio.IsPlaying(Id));
	Audio.FadeIn(Id, 2.0f, 1.0f);
	// A quarter of the 2-second rise gives 0.25. The 3 seconds after it run past the end, where
	// the level must hold at 1.
	Audio.Update(0.5f);
	EXPECT_NEAR(Audio.GetAudibleVolume(TEXT("ambience")), 0.25f, 1e-5);
	Advance(Audio, 3.0, 0.5f);
	EXPECT_FLOAT_EQ(Audio.GetAudibleVolume(TEXT("ambience")), 1.0f);
	EXPECT_TRUE(Audio.IsPlaying(Id));
}

TEST(Audio, OneShotsEndAfterTheirLengthAtTheirPitch)
{
	struct FCase
	{
		float Duration, Pitch;
		// A StillPlayingAt that is not above zero skips the first check, as in the zero-length
		// row, which only has to end.
		double StillPlayingAt, EndedBy;
	};
	const FCase Cases[] = {
		{1.0f, 1.0f, 0.9, 1.0},
		{1.0f, 2.0f, 0.4, 0.5},
		{0.0f, 1.0f, -1.0, 0.01},
	};
	for (const FCase& C : Cases)
	{
		FAudioDevice Audio;
		FAudioDevice::FPlayParams P = Sound(TEXT("place"), C.Duration, false);
		P.Pitch = C.Pitch;
		const int32 Id = Audio.Play(P);
		if (C.StillPlayingAt > 0)
		{
			Advance(Audio, C.StillPlayingAt, 0.01f);
			EXPECT_TRUE(Audio.IsPlaying(Id)) << C.Duration << " at pitch " << C.Pitch;
		}
		// Max turns the -1 into 0, so only time not yet passed is added. The extra 0.02 gives a
		// margin of two steps past the expected end, which is Duration / Pitch: 1 second at pitch
		// 2 ends by 0.5.
		Advance(Audio, C.EndedBy - FMath::Max(0.0, C.StillPlayingAt) + 0.02, 0.01f);
		EXPECT_FALSE(Audio.IsPlaying(Id)) << C.Duration << " at pitch " << C.Pitch;
	}
}

TEST(Audio, VolumeMultiplierAndDistanceScaleWhatIsHeard)
{
	FAudioDevice Audio;
	FAudioDevice::FPlayParams P = Sound(TEXT("alarm"), 5.0f, true, 0.5f);
	P.Location = FVector(1000, 0, 0);
	P.Attenuation = FHVAttenuation{400.0f, 1200.0f};
	const int32 Id = Audio.Play(P);
	Audio.SetListener(FVector::ZeroVector, FRotator::ZeroRotator);
	// 1000 units: 600 into a 1200-unit fall-off.
	EXPECT_NEAR(Audio.GetSound(Id)->AudibleVolume, 0.25f, 1e-5);
	// The multiplier applies on top of volume and distance: 0.5 * 0.5 * 2 = 0.5. At 300 units the
	// sound is inside the 400-unit full-volume radius, so only 0.5 * 2 = 1 remains.
	Audio.SetVolumeMultiplier(Id, 2.0f);
	EXPECT_NEAR(Audio.GetSound(Id)->AudibleVolume, 0.5f, 1e-5);
	Audio.SetLocation(Id, FVector(0, 300, 0));
	EXPECT_NEAR(Audio.GetSound(Id)->AudibleVolume, 1.0f, 1e-5);
	// Now 4700 units away, beyond 400 + 1200. Silence through distance does not end the sound, so
	// it can be heard again later.
	Audio.SetListener(FVector(0, 5000, 0), FRotator::ZeroRotator);
	EXPECT_EQ(Audio.GetSound(Id)->AudibleVolume, 0.0f);
	EXPECT_TRUE(Audio.IsPlaying(Id));
}

TEST(Audio, CallsOnFinishedSoundsAreHarmless)
{
	FAudioDevice Audio;
	// The id is kept after the sound has gone, as a caller might do. No later call may bring the
	// sound back.
	const int32 Id = Audio.Play(Sound(TEXT("flash"), 0.1f, false));
	Audio.Stop(Id);
	Audio.Stop(Id);
	Audio.FadeOut(Id, 0.5f, 0.0f);
	Audio.SetVolumeMultiplier(Id, 0.5f);
	Audio.SetLocation(Id, FVector(1, 2, 3));
	EXPECT_FALSE(Audio.GetSound(Id).IsSet());
	EXPECT_EQ(Audio.NumActiveSounds(), 0);
}

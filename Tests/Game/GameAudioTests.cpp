/*
 * Checks how the game's sound player scales, places, loops, fades and stops its sounds. The
 * fixture builds a new world, art set and player for each test, and the tests call the player and
 * read the result back from the world's audio device. Fades and sound ends need the world to tick,
 * so tests that depend on them move time on before they look. A loop is held under a key that is
 * separate from its cue, so a key can change its sound, and sound ids tell a sound that kept
 * playing from one that was restarted.
 */
#include "HVGameAudio.h"

#include "Platform/CoreUObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
const FName SongNeon(TEXT("song_neon"));
const FName Missing(TEXT("no_such_cue"));
// Is entered in the art set with a null sound, while Missing has no entry at all; the two reach
// "nothing to play" by different ways.
const FName NullCue(TEXT("null_cue"));
const FName MusicKey(TEXT("music"));

// A world and an art set of sounds without files: looping ones play until
// stopped, the others end on the next frame.
class GameAudio : public ::testing::Test
{
protected:
	void SetUp() override
	{
		World = NewObject<UWorld>();
		Art = NewObject<UHVArtSet>();
		AddSound(Art->Sounds, HVCue::Click, false);
		AddSound(Art->Sounds, HVCue::Flash, false);
		AddSound(Art->Sounds, HVCue::Alarm, true);
		AddSound(Art->Sounds, HVCue::Ambience, true);
		AddSound(Art->Sounds, HVCue::Download, false);
		AddSound(Art->Music, HVCue::MusicMenu, true);
		AddSound(Art->Music, HVCue::MusicRaid, true);
		AddSound(Art->Music, SongNeon, true);
		Art->Sounds.Add(NullCue, nullptr);
		Art->Attenuation = NewObject<USoundAttenuation>();
		Art->Attenuation->InnerRadius = 100.0f;
		Art->Attenuation->FalloffDistance = 1000.0f;
		// With the listener at the origin, the X of a sound placed on that axis is also its
		// distance.
		World->GetAudioDevice().SetListener(FVector::ZeroVector, FRotator::ZeroRotator);
		Audio.Init(World, Art);
	}
	void TearDown() override
	{
		// Stops the sounds while their world is still valid. A test may have called StopAll
		// itself, so a second call must do no harm.
		Audio.StopAll();
		World->MarkAsGarbage();
	}

	void AddSound(TMap<FName, TObjectPtr<USoundBase>>& Map, FName Cue, bool bLooping)
	{
		// The sound is named after its cue with "S_" in front; Heard builds the same name to find
		// it on the device, so both must change together.
		USoundBase* Sound = NewObject<USoundBase>(nullptr, FName(TEXT("S_") + Cue.ToString()));
		Sound->bLooping = bLooping;
		Map.Add(Cue, Sound);
	}
	FAudioDevice& Device() { return World->GetAudioDevice(); }
	// What the listener hears of a cue now.
	float Heard(FName Cue) { return Device().GetAudibleVolume(TEXT("S_") + Cue.ToString()); }
	void Advance(double Seconds, float Step = 0.05f)
	{
		// The small margin avoids an extra tick when the summed float steps fall just short of the
		// goal: 0.25 s in steps of 0.05 gives five ticks.
		for (double T = 0.0; T + 1e-9 < Seconds; T += Step)
		{
			World->Tick(Step);
		}
	}
	// Returns 0 when the key has no slot or the slot no component, so a test must rule out 0
	// before it takes an equal id as proof of the same sound.
	int32 LoopSoundId(FName Key)
	{
		const FHVGameAudio::FLoopSlot* Slot = Audio.Loops.Find(Key);
		return Slot && Slot->Component ? Slot->Component->GetPlayingSoundId() : 0;
	}

	UWorld* World = nullptr;
	UHVArtSet* Art = nullptr;
	FHVGameAudio Audio;
};
}

TEST_F(GameAudio, VolumesScaleByMasterAndTheirKind)
{
	struct FCase
	{
		float Master, Music, Effects;
		FName Cue;
		// Expected is Master times the scale of the cue's kind times Volume: for the MusicRaid
		// row, 0.5 * 0.8 * 0.5 = 0.2.
		float Volume, Expected;
	};
	const FCase Cases[] = {
		{1.0f, 0.6f, 1.0f, HVCue::Click, 1.0f, 1.0f},
		{1.0f, 0.6f, 1.0f, HVCue::MusicMenu, 1.0f, 0.6f},
		// A song of the Music map is music even though it is no default cue.
		{1.0f, 0.6f, 1.0f, SongNeon, 1.0f, 0.6f},
		{0.5f, 0.6f, 0.4f, HVCue::Click, 1.0f, 0.2f},
		{0.5f, 0.8f, 0.4f, HVCue::MusicRaid, 0.5f, 0.2f},
		{0.0f, 0.6f, 1.0f, HVCue::Click, 1.0f, 0.0f},
		{0.0f, 0.6f, 1.0f, SongNeon, 1.0f, 0.0f},
		{1.0f, 0.0f, 1.0f, SongNeon, 1.0f, 0.0f},
		{1.0f, 0.0f, 1.0f, HVCue::Flash, 1.0f, 1.0f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Cue.ToString().ToUtf8());
		Audio.MasterScale = C.Master;
		Audio.MusicScale = C.Music;
		Audio.EffectsScale = C.Effects;
		EXPECT_FLOAT_EQ(Audio.VolumeFor(C.Cue, C.Volume), C.Expected);
		// Played flat, the sound starts at the scaled volume as a UI sound.
		Audio.Play(C.Cue, C.Volume);
		// The world does not tick between rows, so earlier sounds are still listed and the newest
		// is the last. A sound at volume 0 is started and listed too.
		const TArray<FAudioDevice::FSoundState> Active = Device().GetActiveSounds();
		ASSERT_FALSE(Active.IsEmpty());
		EXPECT_FLOAT_EQ(Active.Last().Volume, C.Expected);
		EXPECT_TRUE(Active.Last().bUISound);
		EXPECT_FALSE(Active.Last().bLocated);
	}
	// The music cues count as music even without an art set to ask.
	Audio.MasterScale = 1.0f;
	Audio.MusicScale = 0.3f;
	// Without an art set there is no Music map to look in, so SongNeon falls back to the effects
	// scale, which the last row left at 1.
	Audio.Init(World, nullptr);
	EXPECT_FLOAT_EQ(Audio.VolumeFor(HVCue::MusicMenu, 1.0f), 0.3f);
	EXPECT_FLOAT_EQ(Audio.VolumeFor(SongNeon, 1.0f), 1.0f);
}

TEST_F(GameAudio, LocatedOneShotsUseTheArtSetsAttenuation)
{
	// The expected 0.25 is this scale of 0.5 times the fall-off of 0.5, from (600 - 100) / 1000.
	Audio.EffectsScale = 0.5f;
	// 100 inner radius, then 1000 of fall-off: 600 units away is half way.
	Audio.PlayAt(HVCue::Flash, FVector(600, 0, 0), 1.0f, 1.5f);
	const TArray<FAudioDevice::FSoundState> Active = Device().GetActiveSounds();
	ASSERT_EQ(Active.Num(), 1);
	EXPECT_TRUE(Active[0].bLocated);
	EXPECT_EQ(Active[0].Location, FVector(600, 0, 0));
	EXPECT_FLOAT_EQ(Active[0].Pitch, 1.5f);
	EXPECT_NEAR(Active[0].AudibleVolume, 0.25f, 1e-5);
	World->Tick(0.05f);
	EXPECT_EQ(Device().NumActiveSounds(), 0);
}

TEST_F(GameAudio, NothingPlaysWithoutAPlayableCue)
{
	struct FCase
	{
		const char* What;
		FName Cue;
		bool bDropArt, bDestroyWorld;
	};
	const FCase Cases[] = {
		{"unknown cue", Missing, false, false},
		{"null entry", NullCue, false, false},
		{"no art set", HVCue::Alarm, true, false},
		{"world gone", HVCue::Alarm, false, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.What);
		// The world to destroy is an extra one, because the fixture's own is still needed by
		// Device and TearDown.
		UWorld* Where = C.bDestroyWorld ? NewObject<UWorld>() : World;
		FHVGameAudio Player;
		Player.Init(Where, C.bDropArt ? nullptr : Art);
		if (C.bDestroyWorld)
		{
			// Marked only after Init, so the player already holds this world when it goes away.
			Where->MarkAsGarbage();
		}
		Player.Play(C.Cue);
		Player.PlayAt(C.Cue, FVector::ZeroVector);
		Player.SetLoop(HVCue::Alarm, C.Cue, true);
		Player.SetLoop(MusicKey, C.Cue, true, FVector(1, 2, 3));
		// A loop that could not start must not leave a slot behind under either key.
		EXPECT_TRUE(Player.Loops.IsEmpty());
		EXPECT_EQ(Device().NumActiveSounds(), 0);
	}
}

TEST_F(GameAudio, ALoopKeepsPlayingUndisturbedAndFollowsVolumeAndPlace)
{
	Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true, FVector(100, 0, 0));
	const int32 Id = LoopSoundId(HVCue::Alarm);
	ASSERT_NE(Id, 0);
	// Callers may repeat the same request every frame: after 20 calls over one second the id is
	// unchanged and there is still one sound.
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true, FVector(100, 0, 0));
		World->Tick(0.05f);
	}
	EXPECT_EQ(LoopSoundId(HVCue::Alarm), Id);
	EXPECT_EQ(Device().NumActiveSounds(), 1);
	EXPECT_NEAR(Heard(HVCue::Alarm), 1.0f, 1e-5);

	// The same cue under the same key is adjusted in place: volume 0.5 times the fall-off of 0.5
	// at 600 units gives 0.25.
	Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true, FVector(600, 0, 0), 0.5f);
	EXPECT_EQ(LoopSoundId(HVCue::Alarm), Id);
	EXPECT_NEAR(Heard(HVCue::Alarm), 0.25f, 1e-5);
	// Without a location the sound stays where it is.
	Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true, {}, 0.5f);
	EXPECT_EQ(Device().GetSound(Id)->Location, FVector(600, 0, 0));
}

TEST_F(GameAudio, ChangingTheCueCrossFadesAndSwitchingOffFadesOut)
{
	Audio.SetLoop(MusicKey, HVCue::MusicMenu, true);
	World->Tick(1.0f);
	// Kept because the key will point to the new song, while the old one is still fading on the
	// device.
	const int32 Menu = LoopSoundId(MusicKey);
	EXPECT_FLOAT_EQ(Heard(HVCue::MusicMenu), 0.6f);

	// The old song fades out over 0.5 s while the new one starts at full volume.
	Audio.SetLoop(MusicKey, SongNeon, true);
	EXPECT_EQ(Audio.Loops.Find(MusicKey)->Cue, SongNeon);
	EXPECT_FLOAT_EQ(Heard(SongNeon), 0.6f);
	Advance(0.25);
	// Half of the 0.5 s fade has passed, so 0.6 has dropped to 0.3.
	EXPECT_NEAR(Heard(HVCue::MusicMenu), 0.3f, 1e-4);
	EXPECT_FLOAT_EQ(Heard(SongNeon), 0.6f);
	Advance(0.3);
	EXPECT_FALSE(Device().IsPlaying(Menu));
	EXPECT_FLOAT_EQ(Heard(SongNeon), 0.6f);

	// Off fades over 0.25 s and frees the key at once.
	Audio.SetLoop(MusicKey, SongNeon, false);
	EXPECT_FALSE(Audio.Loops.Contains(MusicKey));
	// After 0.1 of 0.25 s, 60 percent of the fade is left, on top of the music scale of 0.6.
	Advance(0.1);
	EXPECT_NEAR(Heard(SongNeon), 0.6f * 0.6f, 1e-4);
	Advance(0.2);
	EXPECT_EQ(Device().NumActiveSounds(), 0);
	// Off for a key that has nothing does nothing; on again starts afresh.
	Audio.SetLoop(MusicKey, SongNeon, false);
	Audio.SetLoop(MusicKey, SongNeon, true);
	EXPECT_FLOAT_EQ(Heard(SongNeon), 0.6f);
}

TEST_F(GameAudio, ALoopOnAMissingCueFallsSilentUnderItsKey)
{
	Audio.SetLoop(MusicKey, HVCue::MusicMenu, true);
	Audio.SetLoop(MusicKey, Missing, true);
	EXPECT_FALSE(Audio.Loops.Contains(MusicKey));
	// Longer than the 0.5 s cross-fade, so the menu song has had time to end.
	Advance(0.6);
	EXPECT_EQ(Device().NumActiveSounds(), 0);
}

TEST_F(GameAudio, ASoundThatEndedStaysEndedUntilItsCueChanges)
{
	// The download sound does not loop: it plays once under its key.
	Audio.SetLoop(HVCue::Download, HVCue::Download, true);
	// The slot outlives its sound. It records that this cue was already played, which keeps
	// repeated calls from starting it again.
	ASSERT_TRUE(Audio.Loops.Contains(HVCue::Download));
	World->Tick(0.05f);
	EXPECT_EQ(Device().NumActiveSounds(), 0);
	Audio.SetLoop(HVCue::Download, HVCue::Download, true, FVector(1, 0, 0), 0.5f);
	World->Tick(0.05f);
	Audio.SetLoop(HVCue::Download, HVCue::Download, true);
	EXPECT_EQ(Device().NumActiveSounds(), 0);
	// Another cue under the key starts.
	Audio.SetLoop(HVCue::Download, HVCue::Alarm, true);
	EXPECT_EQ(Audio.Loops.Find(HVCue::Download)->Cue, HVCue::Alarm);
	EXPECT_FLOAT_EQ(Heard(HVCue::Alarm), 1.0f);
}

TEST_F(GameAudio, RefreshLoopsAppliesNewScalesToEveryLoop)
{
	Audio.SetLoop(MusicKey, HVCue::MusicRaid, true, {}, 0.5f);
	Audio.SetLoop(HVCue::Ambience, HVCue::Ambience, true);
	Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true, FVector::ZeroVector);
	// Freeing the first key moves the other slots; they keep their sounds.
	Audio.SetLoop(MusicKey, HVCue::MusicRaid, false);
	// Lets the 0.25 s fade-out finish, so that only the new raid music is heard below.
	Advance(0.3);
	Audio.SetLoop(MusicKey, HVCue::MusicRaid, true, {}, 0.5f);
	Audio.MasterScale = 0.5f;
	Audio.MusicScale = 1.0f;
	Audio.EffectsScale = 0.2f;
	Audio.RefreshLoops();
	// Raid music gives 0.5 * 1.0 * 0.5 = 0.25; the two effects give 0.5 * 0.2 = 0.1, the alarm
	// being at the listener and so not weakened by distance.
	EXPECT_FLOAT_EQ(Heard(HVCue::MusicRaid), 0.25f);
	EXPECT_FLOAT_EQ(Heard(HVCue::Ambience), 0.1f);
	EXPECT_FLOAT_EQ(Heard(HVCue::Alarm), 0.1f);
	// Master at 0 silences everything.
	Audio.MasterScale = 0.0f;
	Audio.RefreshLoops();
	for (const FAudioDevice::FSoundState& S : Device().GetActiveSounds())
	{
		EXPECT_EQ(S.AudibleVolume, 0.0f) << S.SoundName.ToUtf8();
	}
}

TEST_F(GameAudio, StopAllSilencesAtOnceAndReleasesTheArtSet)
{
	Audio.SetLoop(MusicKey, HVCue::MusicMenu, true);
	Audio.SetLoop(HVCue::Alarm, HVCue::Alarm, true, FVector::ZeroVector);
	Audio.StopAll();
	// No tick comes before this check, so StopAll has to cut the sounds off without a fade.
	EXPECT_EQ(Device().NumActiveSounds(), 0);
	EXPECT_TRUE(Audio.Loops.IsEmpty());
	EXPECT_FALSE(Audio.Art.IsValid());
	// With the art set released no cue leads to a sound, so neither call starts anything.
	Audio.Play(HVCue::Click);
	Audio.SetLoop(MusicKey, HVCue::MusicMenu, true);
	EXPECT_EQ(Device().NumActiveSounds(), 0);
}

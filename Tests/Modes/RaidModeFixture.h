// A raid mode in a test world: the real art set draws it, the HUD is a real
// widget, and the sounds come from an art set of its own whose sounds are
// named after their cues ("S_flash"), so a test can read what was played.
#pragma once

#include "Game/Modes/HVRaidMode.h"
#include "HVArtSet.h"
#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVPlayerProfile.h"
#include "HVStockBases.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/World.h"
#include "Slate/SlateTestFixture.h"
#include "WorldViewAccess.h"

#include <gtest/gtest.h>

inline void PrintTo(const FString& S, std::ostream* Os)
{
	*Os << '"' << S.ToUtf8() << '"';
}

// A version-1 layout of the given rows; security is added by the test.
inline FHVBaseLayout MakeRows(TArray<FString> Rows)
{
	FHVBaseLayout L;
	L.Version = 1;
	L.Name = TEXT("Test");
	L.Height = Rows.Num();
	L.Width = Rows.Num() > 0 ? Rows[0].Len() : 0;
	L.Tiles = MoveTemp(Rows);
	return L;
}

// What OnEnd was called with.
struct FRaidEnd
{
	EHVRaidOutcome Outcome = EHVRaidOutcome::Running;
	FString Log;
	int32 Percent = 0;
};

class RaidModeTest : public FSlateTest
{
protected:
	void SetUp() override
	{
		FSlateTest::SetUp();
		Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt"));
		ASSERT_NE(Art, nullptr);
		World = NewObject<UWorld>();
		World->BeginPlay();
		SoundArt = NewObject<UHVArtSet>();
		for (const FName Cue : {HVCue::Alarm, HVCue::CameraBreak, HVCue::Caught, HVCue::Download, HVCue::Drone,
				 HVCue::DroneLost, HVCue::DroneUp, HVCue::Erase, HVCue::Error, HVCue::Escaped, HVCue::Flash,
				 HVCue::GuardAlert, HVCue::Intel, HVCue::Sniper, HVCue::Spotted, HVCue::Takedown, HVCue::Timeout})
		{
			USoundBase* Sound = NewObject<USoundBase>(nullptr, FName(TEXT("S_") + Cue.ToString()));
			Sound->bLooping = Cue == HVCue::Alarm || Cue == HVCue::Drone || Cue == HVCue::Download;
			SoundArt->Sounds.Add(Cue, Sound);
		}
		Audio.Init(World, SoundArt);
		Hud = SNew(SHVHud);
		Context.World = World;
		Context.Art = Art;
		Context.Hud = Hud;
		Context.Profile = &Profile;
		Context.Audio = &Audio;
		// An HQ without endpoints, as when it is not configured: online raids
		// have a client to talk to, and every request fails.
		Context.HQ = MakeShared<FHVHQClient>(FHVHQSettings());
	}

	void TearDown() override
	{
		Mode.Reset();
		Audio.StopAll();
		World->EndPlay(EEndPlayReason::Quit);
		Hud.Reset();
		FSlateTest::TearDown();
	}

	FHVRaidMode& MakeMode(EHVRaidKind Kind, const FHVBaseLayout& Layout = GetStarterBase(),
		FHVRaidOffer Offer = FHVRaidOffer(), bool bRetry = true)
	{
		Mode.Reset();
		Ends.Reset();
		Retries = 0;
		TFunction<void()> Retry;
		if (bRetry)
		{
			Retry = [this] { ++Retries; };
		}
		Mode = MakeUnique<FHVRaidMode>(Context, Kind, Layout, MoveTemp(Offer),
			[this](EHVRaidOutcome Outcome, const FString& Log, int32 Percent) {
				Ends.Add(FRaidEnd{Outcome, Log, Percent});
			},
			MoveTemp(Retry));
		return *Mode;
	}

	FHVRaidSim& Sim() { return *Mode->Sim; }

	// One simulation step through the mode's frame.
	void Step(int32 Steps = 1)
	{
		for (int32 I = 0; I < Steps; ++I)
		{
			Mode->Tick(0.1f);
		}
	}
	// A frame that steps nothing and only refreshes the HUD.
	void Frame(float Dt = 0.0f) { Mode->Tick(Dt); }

	// Ends the raid as the simulation would and lets Seconds pass.
	void EndAs(EHVRaidOutcome Outcome, int32 IntelTicks = 0, float Seconds = 1.0f)
	{
		Sim().IntelTicks = IntelTicks;
		Sim().bIntelComplete = IntelTicks >= 100;
		Sim().SetOutcome(Outcome);
		Frame(Seconds);
	}

	// The log text of the inputs made so far.
	FString Log() const { return FormatInputLog(Mode->Sim->Inputs); }

	// The sounds started since the last call, in order, by cue ("flash").
	TArray<FString> Played()
	{
		TArray<FString> Names;
		for (const FAudioDevice::FSoundState& S : World->GetAudioDevice().GetActiveSounds())
		{
			if (S.Id > LastSoundId)
			{
				LastSoundId = S.Id;
				Names.Add(S.SoundName.Mid(2));
			}
		}
		return Names;
	}
	// The newest sound of that cue.
	TOptional<FAudioDevice::FSoundState> SoundOf(const TCHAR* Cue)
	{
		TOptional<FAudioDevice::FSoundState> Found;
		for (const FAudioDevice::FSoundState& S : World->GetAudioDevice().GetActiveSounds())
		{
			if (S.SoundName == FString(TEXT("S_")) + Cue)
			{
				Found = S;
			}
		}
		return Found;
	}

	UHVArtSet* Art = nullptr;
	UHVArtSet* SoundArt = nullptr;
	UWorld* World = nullptr;
	FHVGameAudio Audio;
	TSharedPtr<SHVHud> Hud;
	FHVProfile Profile;
	FHVModeContext Context;
	TUniquePtr<FHVRaidMode> Mode;
	TArray<FRaidEnd> Ends;
	int32 Retries = 0;
	int32 LastSoundId = 0;
	FHVManualClock Clock{5000.0};
};

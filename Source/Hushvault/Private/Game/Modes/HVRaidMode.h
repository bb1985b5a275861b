// The raid: the training raid, a test run of one of the player's bases, an
// online raid on another player's base, and the tutorial. It owns the raid's
// simulation and turns the player's input into simulation inputs.
#pragma once

#include "HVInputLog.h"
#include "HVRaidSim.h"
#include "HVTutorial.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

enum class EHVRaidKind : uint8
{
	// The training raid on the starter base, also a Case File base run again.
	Training = 0,
	// One of the player's own bases.
	TestRun = 1,
	// Another player's base found through HQ.
	Online = 2,
	Tutorial = 3,
};

// The base HQ handed out for a raid (the findRaid answer), copied into the
// online raid mode and its Retry. A test run fills only Owner, Emote, Music
// and BaseName.
struct FHVRaidOffer
{
	FString RaidId;
	// The base owner's agent name.
	FString OwnerName;
	// A friend's base, found by its code.
	bool bFriend = false;
	// The owner's player id; for a test run the base id.
	FString Owner;
	// The code the search asked for; empty otherwise.
	FString Code;
	// The base's Intel emote.
	FString Emote;
	// The base's raid music.
	FString Music;
	FString BaseName;
	// The owner cleared the base; raiders see the Spy icon.
	bool bCleared = false;
	// The raider's loadout.
	FHVRaidOptions Options;
};

// What HQ's finishRaid answer settles about an online raid.
struct FHVRaidSettlement
{
	// As HQ judged it; unset until the answer came.
	TOptional<EHVRaidOutcome> Outcome;
	// The rank change.
	int32 Rating = 0;
	// Intel captured from this base.
	int32 Intel = 0;
	// Intel to spend won.
	int32 Bank = 0;
	// The raid raised no alarm.
	bool bNoAlarm = false;
	TArray<FString> Badges;
	// "CASE FILE %d REACHED: %s" lines.
	TArray<FString> FileLines;
	// Names of the achievements just earned.
	TArray<FString> Earned;
	// Every guard was taken down.
	bool bNoOpposition = false;
	int32 NoOppositionTotal = 0;
};

class FHVRaidMode : public FHVMode
{
public:
	// Called when the player leaves a finished raid: outcome, the encoded
	// input log and the Intel percent.
	using FOnEnd = TFunction<void(EHVRaidOutcome Outcome, const FString& Log, int32 IntelPercent)>;

	FHVRaidMode(FHVModeContext InContext, EHVRaidKind InKind, const FHVBaseLayout& Layout, FHVRaidOffer InOffer,
		FOnEnd InOnEnd, TFunction<void()> InRetry = {});
	~FHVRaidMode() override;

	EHVModeKind GetKind() const override { return EHVModeKind::Raid; }
	void Tick(float DeltaSeconds) override;
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	bool IsAtHome() const override { return false; }
	bool IsRaidRunning() const override;
	bool CanPause() const override { return Kind != EHVRaidKind::Online; }

	// Runs the same raid again; empty when there is no way to.
	TFunction<void()> Retry;
	FHVModeContext Context;
	EHVRaidKind Kind = EHVRaidKind::Training;
	FOnEnd OnEnd;
	FHVRaidOffer Offer;
	TUniquePtr<FHVRaidSim> Sim;
	TWeakObjectPtr<AHVWorldView> View;
	// Frame time not yet turned into simulation steps.
	double StepClock = 0.0;
	// Seconds since the raid ended.
	float EndedFor = 0.0f;
	// Cleared by the destructor: answers still under way are then dropped.
	TSharedPtr<bool> AliveToken = MakeShared<bool>(true);
	// Last stick direction sent (-1 none) and the tick it was sent at.
	int32 LastWalkAngle = -1;
	int32 LastWalkTick = -10;
	// Last drone target tile sent from the stick.
	FIntPoint LastDroneTile{-1, -1};
	bool bSneak = false;
	bool bDroneWasUp = false;
	float SpottedFor = 10.0f;
	// Seconds since a guard was last alerted by noise.
	float HeardFor = 100.0f;
	// Online raid upload: chunks written, entries covered, the last chunk's tick.
	int32 ChunksSent = 0;
	int32 InputsSent = 0;
	int32 TickSent = 0;
	bool bChunkInFlight = false;
	float SinceUpload = 0.0f;
	bool bFinishSent = false;
	FHVRaidSettlement Settlement;
	bool bCardShown = false;
	FString SettleError;
	bool bRetrying = false;
	// The tutorial's guide; only for the tutorial kind.
	TUniquePtr<FHVTutorialGuide> Tutorial;
};

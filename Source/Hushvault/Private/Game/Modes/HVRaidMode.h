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
	TOptional<FIntPoint> GetFocusPoint() const override;
	void OnTileClicked(TOptional<FIntPoint> Tile) override;
	// Type 1: a gadget button; type 0: the result screen's Retry and Home.
	void OnHudButton(uint8 Type, int32 Index) override;
	void OnKey(const FKey& Key) override;
	// The drone while it is up, else the agent.
	TOptional<FVector> GetFollowPoint() const override;
	// The stick: walks the agent or steers the drone.
	void OnAim(TOptional<int32> Angle) override;
	void SetSneak(bool bHeld) override;
	// The base's own music in online raids and test runs.
	FName GetBaseMusic() const override;

	// Gadget 0 Flash, 1 Sniper, 2 Drone, 3 Takedown, 4 Disguise.
	void UseGadget(int32 Index);
	// The raid has ended long enough ago, and an online raid is settled or
	// its settlement failed.
	bool CanContinue() const;
	// Hands the outcome, the input log and the Intel percent to OnEnd.
	void EndRaid();
	// Runs the raid again where that is allowed; else the error cue.
	void RetryRaid();
	// The raid HUD for this frame.
	void UpdateHud();
	// The result screen on the menu layer.
	void BuildResultTexts();

	// The settled outcome of an online raid, else the simulation's.
	EHVRaidOutcome EffectiveOutcome() const;
	// The downloaded share of the intel, 0..100.
	int32 IntelPercent() const;
	// The end is shown as a banner on the raid layer (the tutorial, an escape,
	// a test run out with at least 10 % of the intel); every other end gets the
	// result screen, with Retry.
	bool EndsWithBanner() const;
	// Not an online raid, or its settlement has come or failed.
	bool IsSettledOrFailed() const;

	// The online raid's live log and settlement, once a frame.
	void UpdateOnlineRaid(float DeltaSeconds);
	// Asks HQ to settle the online raid.
	void SendFinishRaid();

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

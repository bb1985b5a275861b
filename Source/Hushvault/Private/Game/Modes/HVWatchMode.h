// The live watch of a raid on one of the player's bases: the raid's input log
// is read from HQ as it is written and replayed a little behind.
#pragma once

#include "HVInputLog.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Json/Json.h"

class FHVWatchMode : public FHVMode
{
public:
	FHVWatchMode(FHVModeContext InContext, const FString& InRaidId, TFunction<void()> InOnEnd);
	~FHVWatchMode() override;

	EHVModeKind GetKind() const override { return EHVModeKind::Watch; }
	void Tick(float DeltaSeconds) override;
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	bool IsAtHome() const override { return false; }
	// Leaves once there is a problem or the replay has ended a moment ago.
	void OnTileClicked(TOptional<FIntPoint> Tile) override;
	// Escape leaves at any time; Space and Enter once the replay has ended.
	void OnKey(const FKey& Key) override;
	// The drone while it is up, else the agent.
	TOptional<FVector> GetFollowPoint() const override;
	// The watched base's own music.
	FName GetBaseMusic() const override;

	// The answer to the raid record read.
	void OnRaidRecord(bool bOk, TSharedPtr<FJsonValue> Value);
	// The answer to a read of the live log from NextChunk on.
	void OnLogChunks(bool bOk, TSharedPtr<FJsonValue> Value);
	// The answer to the status read that follows every log read.
	void OnStatus(bool bOk, TSharedPtr<FJsonValue> Value);
	// One replayed tick: the inputs logged at this tick, then the step.
	void StepReplay();
	// The HUD texts for this frame.
	void UpdateHud();

	FHVModeContext Context;
	FString RaidId;
	// The watched base's raid music.
	FString Music;
	FString Card;
	FString CardAch;
	bool bCardShown = false;
	FString BaseName;
	// Leaves the watch.
	TFunction<void()> OnEnd;
	// Cleared by the destructor: answers still under way are then dropped.
	TSharedPtr<bool> AliveToken = MakeShared<bool>(true);
	FString AttackerName;
	FString Emote;
	bool bFriend = false;
	// None until the raid record has been read.
	TUniquePtr<FHVRaidSim> Sim;
	TWeakObjectPtr<AHVWorldView> View;
	double StepClock = 0.0;
	// Every input received, in chunk order.
	TArray<FHVInputEvent> Inputs;
	int32 NextInput = 0;
	// Largest chunk tick received.
	int32 LatestTick = 0;
	int32 NextChunk = 0;
	bool bPollInFlight = false;
	float SincePoll = 0.0f;
	FString Status;
	float EndedFor = 0.0f;
	FString Problem;
	bool bDroneWasUp = false;
	float SpottedFor = 10.0f;
	// The log read in flight was sent after the status read "done".
	bool bReadAfterDone = false;
	// Such a read has been answered and applied: every chunk the raid wrote
	// has been read, so the replay may run to the end.
	bool bReplayDone = false;
};

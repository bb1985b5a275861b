// The live watch: the raid record read from HQ builds the same simulation the
// raider runs, the raider's inputs arrive in the chunks of the live log and
// are replayed 12 ticks behind the newest one; once HQ marks the raid done and
// every chunk is in, the replay runs to the end and shows how the base fared.
#include "Game/Modes/HVWatchMode.h"

#include "Game/Modes/HVFixedStep.h"
#include "Game/Modes/HVRaidHudTexts.h"
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVLayoutJson.h"
#include "HVPlayerProfile.h"

namespace
{
// A raid's last tick.
constexpr int32 RaidTicks = 1800;
// The replay stays this many ticks behind the newest chunk, so that inputs
// still on their way are in before their tick is stepped.
constexpr int32 ReplayLag = 12;
// Seconds between the starts of two log reads.
constexpr float PollSeconds = 0.6f;
// Seconds after the end before a click leaves, so a click meant for the
// replay does not skip the result.
constexpr float LeaveDelay = 0.8f;
// More input-log entries than a raid can make (a generous 32 for each of its
// ticks): a chunk that would take the log past this is refused as a bad one,
// so a hostile log cannot grow without bound.
constexpr int32 MaxRaidInputs = RaidTicks * 32;

bool IsDone(const FString& Status)
{
	return Status.Equals(TEXT("done"), ESearchCase::IgnoreCase);
}

int32 ReadCount(const FJsonObject& Json, const TCHAR* Key)
{
	double Value = 0.0;
	return Json.TryGetNumberField(Key, Value) ? FMath::Max(FMath::TruncToInt32(Value), 0) : 0;
}
}

void FHVWatchMode::OnRaidRecord(bool bOk, TSharedPtr<FJsonValue> Value)
{
	if (Sim)
	{
		return;
	}
	const TSharedPtr<FJsonObject>* Object = nullptr;
	FString LayoutText;
	if (!bOk || !Value || !Value->TryGetObject(Object) || !Object || !(*Object)->TryGetStringField(TEXT("layout"), LayoutText))
	{
		Problem = TEXT("That raid is over");
		return;
	}
	const TOptional<FHVBaseLayout> Layout = ParseLayoutJson(LayoutText);
	if (!Layout)
	{
		Problem = TEXT("Couldn't read that raid");
		return;
	}
	const FJsonObject& Record = **Object;
	Record.TryGetStringField(TEXT("attackerName"), AttackerName);
	Record.TryGetBoolField(TEXT("friend"), bFriend);
	Record.TryGetStringField(TEXT("status"), Status);
	FString Base;
	Record.TryGetStringField(TEXT("base"), Base);
	Record.TryGetStringField(TEXT("card"), Card);
	Record.TryGetStringField(TEXT("cardAch"), CardAch);
	Record.TryGetStringField(TEXT("baseName"), BaseName);

	// The player's own user id stands for the main base.
	if (Context.HQ && !Context.HQ->Uid.IsEmpty() && Base == Context.HQ->Uid)
	{
		Base.Empty();
	}
	if (Context.Profile)
	{
		if (const FHVPlayerBase* Found = Context.Profile->FindBase(Base))
		{
			Emote = Found->Emote;
			Music = Found->Music;
		}
		else
		{
			Emote = Context.Profile->Emote;
			Music.Empty();
		}
	}

	FHVRaidOptions Options;
	const TSharedPtr<FJsonObject>* Loadout = nullptr;
	if (Record.TryGetObjectField(TEXT("loadout"), Loadout) && Loadout && Loadout->IsValid())
	{
		Options.DisguiseKits = ReadCount(**Loadout, TEXT("disguiseKits"));
		Options.ExtraFlashes = ReadCount(**Loadout, TEXT("extraFlashes"));
		bool bDroneFlash = false;
		(*Loadout)->TryGetBoolField(TEXT("droneFlash"), bDroneFlash);
		Options.bDroneFlash = bDroneFlash ? 1 : 0;
	}
	Sim = MakeUnique<FHVRaidSim>(Layout.GetValue(), Options);
	View = Context.ShowSimulation(Sim.Get(), true, true);
}

void FHVWatchMode::Tick(float DeltaSeconds)
{
	SincePoll += DeltaSeconds;
	SpottedFor += DeltaSeconds;
	if (Sim)
	{
		Context.UpdateLoopSounds(*Sim, View.Get());
		auto Running = [this] { return Sim->Outcome == EHVRaidOutcome::Running; };

		if (Context.HQ && !bPollInFlight && SincePoll >= PollSeconds && (!IsDone(Status) || Running()))
		{
			bPollInFlight = true;
			SincePoll = 0.0f;
			bReadAfterDone = IsDone(Status);
			TWeakPtr<bool> Alive = AliveToken;
			Context.HQ->DbGet(FString::Printf(TEXT("raids/%s/log"), *FHVHQClient::PathSegment(RaidId)),
				FString::Printf(TEXT("orderBy=%%22%%24key%%22&startAt=%%22%04d%%22"), NextChunk),
				[this, Alive](bool bOk, TSharedPtr<FJsonValue> Value) {
					const TSharedPtr<bool> Token = Alive.Pin();
					if (Token && *Token)
					{
						OnLogChunks(bOk, std::move(Value));
					}
				});
		}

		// Until every chunk is known to be in, the replay may not pass what
		// has arrived.
		const int32 Limit = bReplayDone ? RaidTicks : LatestTick;
		// A late joiner, or the end of a raid HQ has settled, is caught up at
		// once; the last ticks then play at normal speed.
		while (Running() && Sim->Tick < Limit - ReplayLag)
		{
			StepReplay();
		}
		auto CanStep = [this, &Running, Limit] { return Running() && Sim->Tick < Limit; };
		float Fraction = HVFixedStep::Advance(StepClock, DeltaSeconds, [this, &CanStep] {
			if (CanStep())
			{
				StepReplay();
			}
		});
		if (!Running())
		{
			EndedFor += DeltaSeconds;
		}
		if (!CanStep())
		{
			Fraction = 1.0f;
		}
		if (AHVWorldView* Shown = View.Get())
		{
			FHVViewFrame Frame;
			Frame.Fraction = Fraction;
			Frame.FrameTime = DeltaSeconds;
			Shown->Present(Frame);
		}
	}
	UpdateHud();
}

void FHVWatchMode::OnLogChunks(bool bOk, TSharedPtr<FJsonValue> Value)
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (bOk && Value && Value->TryGetObject(Object) && Object && Object->IsValid())
	{
		// The database gives a query's children in no particular order.
		TArray<TPair<FString, TSharedPtr<FJsonValue>>> Chunks;
		for (const auto& Member : (*Object)->Values)
		{
			Chunks.Add(TPair<FString, TSharedPtr<FJsonValue>>(Member.Key, Member.Value));
		}
		Chunks.StableSort([](const TPair<FString, TSharedPtr<FJsonValue>>& A,
							  const TPair<FString, TSharedPtr<FJsonValue>>& B) {
			return A.Key.Compare(B.Key, ESearchCase::IgnoreCase) < 0;
		});
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : Chunks)
		{
			// A gap stops the reading; what follows it is read again once the
			// gap is filled.
			if (_wtoi(*Member.Key) != NextChunk)
			{
				break;
			}
			const TSharedPtr<FJsonObject>* Chunk = nullptr;
			FString Text;
			double T = 0.0;
			if (!Member.Value || !Member.Value->TryGetObject(Chunk) || !Chunk || !Chunk->IsValid() ||
				!(*Chunk)->TryGetStringField(TEXT("c"), Text) || !(*Chunk)->TryGetNumberField(TEXT("t"), T))
			{
				break;
			}
			const TOptional<TArray<FHVInputEvent>> Entries = ParseInputLog(Text);
			if (!Entries || Entries->Num() > MaxRaidInputs - Inputs.Num())
			{
				break;
			}
			Inputs.Append(Entries.GetValue());
			// No raid runs past its last tick.
			LatestTick = FMath::Max(LatestTick, FMath::Min(FMath::TruncToInt32(T), RaidTicks));
			++NextChunk;
		}
	}
	// Only a read sent once HQ had said "done" is sure to hold the last chunk.
	if (bOk && bReadAfterDone)
	{
		bReplayDone = true;
	}
	bReadAfterDone = false;
	if (!Context.HQ)
	{
		bPollInFlight = false;
		return;
	}
	TWeakPtr<bool> Alive = AliveToken;
	Context.HQ->DbGet(FString::Printf(TEXT("raids/%s/status"), *FHVHQClient::PathSegment(RaidId)), FString(),
		[this, Alive](bool bStatusOk, TSharedPtr<FJsonValue> Status) {
			const TSharedPtr<bool> Token = Alive.Pin();
			if (Token && *Token)
			{
				OnStatus(bStatusOk, std::move(Status));
			}
		});
}

void FHVWatchMode::OnStatus(bool bOk, TSharedPtr<FJsonValue> Value)
{
	bPollInFlight = false;
	FString Text;
	if (bOk && Value && Value->TryGetString(Text))
	{
		Status = Text;
	}
}

void FHVWatchMode::StepReplay()
{
	while (NextInput < Inputs.Num())
	{
		const FHVInputEvent& Entry = Inputs[NextInput];
		if (Sim->Tick < Entry.Tick)
		{
			break;
		}
		++NextInput;
		// An entry whose tick has passed is skipped, never applied late.
		if (Entry.Tick == Sim->Tick)
		{
			Sim->ApplyInput(Entry);
		}
	}
	Sim->Step();
	Context.PlayEvents(*Sim, View.Get(), bDroneWasUp, SpottedFor);
	Context.ShowIntelEmote(*Sim, Emote, TEXT("Your Intel emote"));
}

void FHVWatchMode::UpdateHud()
{
	const TSharedPtr<SHVHud> HudPtr = Context.Hud;
	if (!HudPtr)
	{
		return;
	}
	SHVHud& Hud = *HudPtr;
	FHVRaidView& Raid = Hud.Raid;
	for (FHVHudText& Gadget : Raid.Gadgets)
	{
		Gadget.bShown = false;
	}
	if (!Problem.IsEmpty())
	{
		Raid.Status = Problem;
		Raid.Hint = HVPressOrClick(Hud) + TEXT(" to go back");
		Raid.bResult = false;
		return;
	}
	if (!Sim)
	{
		Raid.Status = TEXT("Tuning in...");
		Raid.Hint.Empty();
		Raid.bResult = false;
		return;
	}
	const FHVRaidSim& S = *Sim;
	const bool bEnded = S.Outcome != EHVRaidOutcome::Running;
	if (S.bAlarm)
	{
		Raid.Status = TEXT("ALARM! Your guards are hunting");
	}
	else if (S.bIntelComplete)
	{
		Raid.Status = FString::Printf(TEXT("%s has your intel!"), *AttackerName);
	}
	else
	{
		Raid.Status = FString::Printf(TEXT("%s is raiding your base"), *AttackerName);
	}
	Raid.bAlarm = S.bAlarm;
	HVShowClockAndMeter(Raid, S);
	const FString BackKey = Hud.bUsingPad ? Hud.GetButtonName(1) : FString(TEXT("Esc"));
	Raid.Hint = bEnded ? FString()
					   : FString::Printf(
							 TEXT("Watching live. Grey security hasn't been found yet. %s to leave"), *BackKey);
	Raid.bResult = bEnded;
	if (!bEnded)
	{
		return;
	}

	const bool bEscaped = S.Outcome == EHVRaidOutcome::Escaped;
	if (bEscaped)
	{
		Raid.ResultTitle = FString::Printf(TEXT("%s GOT AWAY\nWITH YOUR INTEL"), *AttackerName.ToUpper());
	}
	else if (S.Outcome == EHVRaidOutcome::Partial)
	{
		Raid.ResultTitle =
			FString::Printf(TEXT("YOUR BASE HELD\n%s got out with part of the Intel"), *AttackerName);
	}
	else
	{
		Raid.ResultTitle = TEXT("YOUR BASE HELD");
	}
	Raid.bResultGood = !bEscaped;
	FString First;
	if (bFriend)
	{
		First = TEXT("A friend's raid: no rank");
	}
	else if (!IsDone(Status))
	{
		First = TEXT("HQ is settling it...");
	}
	const FString Continue = HVPressOrClick(Hud) + TEXT(" to continue");
	Raid.ResultBody = First.IsEmpty() ? Continue : First + TEXT("\n") + Continue;

	if (bEscaped && !bCardShown && !Card.IsEmpty())
	{
		bCardShown = true;
		if (Context.ShowCardLeft)
		{
			Context.ShowCardLeft(RaidId, Card, AttackerName, BaseName, CardAch);
		}
	}
}

void FHVWatchMode::OnTileClicked(TOptional<FIntPoint>)
{
	const bool bEndedAWhile = Sim && Sim->Outcome != EHVRaidOutcome::Running && EndedFor >= LeaveDelay;
	if ((!Problem.IsEmpty() || bEndedAWhile) && OnEnd)
	{
		OnEnd();
	}
}

void FHVWatchMode::OnKey(const FKey& Key)
{
	if (!OnEnd)
	{
		return;
	}
	if (Key == EKeys::Escape)
	{
		OnEnd();
	}
	else if ((Key == EKeys::SpaceBar || Key == EKeys::Enter) && Sim && Sim->Outcome != EHVRaidOutcome::Running)
	{
		OnEnd();
	}
}

TOptional<FVector> FHVWatchMode::GetFollowPoint() const
{
	AHVWorldView* Shown = View.Get();
	if (!Sim || !Shown)
	{
		return {};
	}
	const FIntPoint Point = Sim->bDroneUp ? Sim->Drone : Sim->Agent;
	return Shown->RaidToWorld(Point.X, Point.Y, 0.0);
}

FName FHVWatchMode::GetBaseMusic() const
{
	return Music.IsEmpty() ? NAME_None : FName(*Music);
}

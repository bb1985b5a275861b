// The online raid's traffic with HQ: while the raid runs its input log goes
// to the realtime database in numbered chunks, from which the base's owner
// watches live; once it has ended and every entry is written, HQ is asked to
// settle it with finishRaid, and the answer fills the settlement shown on the
// result screen.
#include "Game/Modes/HVRaidMode.h"

#include "HVHQClient.h"
#include "HVInputLog.h"
#include "HVPlayerProfile.h"
#include "Online/HVHQRequests.h"

namespace
{
// Seconds between chunk writes while the raid runs.
constexpr float ChunkSeconds = 0.5f;
// After the end: chunk writes that may fail one after another, and the
// seconds the last entries may take to be written, before the settlement is
// given up so that the player is never left waiting.
constexpr int32 MaxFailedEndWrites = 3;
constexpr float EndWriteSeconds = 20.0f;
const TCHAR* const NotSettledText = TEXT("HQ couldn't settle this raid");

int32 ReadInt(const FJsonObject& Json, const TCHAR* Key, int32 Field)
{
	double Value = 0.0;
	return Json.TryGetNumberField(Key, Value) ? FMath::TruncToInt32(Value) : Field;
}

// The outcome HQ judged; an unknown word is a raid that ran out of time.
EHVRaidOutcome ReadOutcome(const FString& Text)
{
	if (Text.Equals(TEXT("escaped"), ESearchCase::IgnoreCase))
	{
		return EHVRaidOutcome::Escaped;
	}
	if (Text.Equals(TEXT("partial"), ESearchCase::IgnoreCase))
	{
		return EHVRaidOutcome::Partial;
	}
	if (Text.Equals(TEXT("caught"), ESearchCase::IgnoreCase))
	{
		return EHVRaidOutcome::Caught;
	}
	return EHVRaidOutcome::OutOfTime;
}

// "CASE FILE %d REACHED: %s" for every element that is an object with a
// number "file", its "rewards" strings joined by ", ".
TOptional<TArray<FString>> ReadFileLines(const FJsonObject& Json)
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!Json.TryGetArrayField(TEXT("files"), Array) || !Array)
	{
		return {};
	}
	TArray<FString> Lines;
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		const TSharedPtr<FJsonObject>* File = nullptr;
		double Number = 0.0;
		if (!Element || !Element->TryGetObject(File) || !File || !(*File)->TryGetNumberField(TEXT("file"), Number))
		{
			continue;
		}
		const TArray<FString> Rewards = HVReadStrings(**File, TEXT("rewards")).Get(TArray<FString>());
		Lines.Add(FString::Printf(
			TEXT("CASE FILE %d REACHED: %s"), FMath::TruncToInt32(Number), *FString::Join(Rewards, TEXT(", "))));
	}
	return Lines;
}
}

void FHVRaidMode::UpdateOnlineRaid(float DeltaSeconds)
{
	SinceUpload += DeltaSeconds;
	// Without an HQ client (a mode built for tests) there is nobody to write to.
	if (!Sim || !Context.HQ || bFinishSent || !SettleError.IsEmpty())
	{
		return;
	}
	const bool bEnded = !IsRaidRunning();
	auto AllWritten = [this] { return TickSent >= Sim->Tick && InputsSent >= Sim->Inputs.Num(); };

	if (bEnded && !AllWritten() && (FailedEndWrites >= MaxFailedEndWrites || EndedFor >= EndWriteSeconds))
	{
		// The last entries cannot reach HQ: settling a raid from part of its
		// log would judge it wrongly, so the settlement fails instead and the
		// player can go on, shown the HQ client's text for an HQ it cannot
		// reach.
		SettleError = HVHQ::CantReachText;
		return;
	}
	// While the raid runs a chunk goes out every 0.5 s, new inputs or not;
	// after the end only what is still unwritten, at once.
	if (!bChunkInFlight && (bEnded ? !AllWritten() : SinceUpload >= ChunkSeconds))
	{
		SendLogChunk();
	}
	if (bEnded && !bChunkInFlight && AllWritten() && SettleError.IsEmpty())
	{
		SendFinishRaid();
	}
}

void FHVRaidMode::SendLogChunk()
{
	if (!PendingChunk)
	{
		// Entries of the current tick wait for a later chunk: more may be
		// logged at this tick before it is stepped.
		const int32 T = Sim->Tick;
		const int32 Start = FMath::Clamp(InputsSent, 0, Sim->Inputs.Num());
		int32 N = Start;
		while (N < Sim->Inputs.Num() && Sim->Inputs[N].Tick < T)
		{
			++N;
		}
		TArray<FHVInputEvent> Entries;
		Entries.Append(Sim->Inputs.GetData() + Start, N - Start);
		PendingChunk = FHVRaidLogChunk{T, FormatInputLog(Entries), N};
	}
	const FHVRaidLogChunk Chunk = PendingChunk.GetValue();
	bChunkInFlight = true;
	SinceUpload = 0.0f;
	if (!Context.HQ)
	{
		return;
	}
	TSharedPtr<FJsonObject> Body = MakeShared<FJsonObject>();
	Body->SetNumberField(TEXT("t"), static_cast<double>(Chunk.Tick));
	Body->SetStringField(TEXT("c"), Chunk.Entries);
	const FString Path =
		FString::Printf(TEXT("raids/%s/log/%04d"), *FHVHQClient::PathSegment(Offer.RaidId), ChunksSent);
	TWeakPtr<bool> Alive = AliveToken;
	Context.HQ->DbPut(Path, Body, [this, Alive, Chunk](bool bOk) {
		const TSharedPtr<bool> Token = Alive.Pin();
		if (Token && *Token)
		{
			OnLogChunkSent(bOk, Chunk.Tick, Chunk.InputsEnd);
		}
	});
}

void FHVRaidMode::OnLogChunkSent(bool bOk, int32 T, int32 N)
{
	bChunkInFlight = false;
	if (!bOk)
	{
		// The same chunk goes again as the next write.
		if (!IsRaidRunning())
		{
			++FailedEndWrites;
		}
		return;
	}
	FailedEndWrites = 0;
	PendingChunk.Reset();
	++ChunksSent;
	InputsSent = N;
	TickSent = T;
}

void FHVRaidMode::SendFinishRaid()
{
	bFinishSent = true;
	if (!Context.HQ)
	{
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("raidId"), Offer.RaidId);
	TWeakPtr<bool> Alive = AliveToken;
	Context.HQ->Call(TEXT("finishRaid"), Data, [this, Alive](bool bOk, TSharedPtr<FJsonValue> Result, FString Error) {
		const TSharedPtr<bool> Token = Alive.Pin();
		if (Token && *Token)
		{
			OnRaidSettled(bOk, std::move(Result), Error);
		}
	});
}

void FHVRaidMode::OnRaidSettled(bool bOk, TSharedPtr<FJsonValue> Result, const FString& Error)
{
	if (!bOk)
	{
		SettleError = Error.IsEmpty() ? FString(NotSettledText) : Error;
		return;
	}
	const TSharedPtr<FJsonObject>* Object = nullptr;
	FString OutcomeText;
	if (!Result || !Result->TryGetObject(Object) || !Object || !(*Object)->TryGetStringField(TEXT("outcome"), OutcomeText))
	{
		// An answer that settles nothing would leave the player waiting for
		// ever: it counts as a failed settlement.
		SettleError = NotSettledText;
		return;
	}
	const FJsonObject& Json = **Object;
	FHVRaidSettlement& S = Settlement;
	S.Outcome = ReadOutcome(OutcomeText);
	S.Rating = ReadInt(Json, TEXT("rating"), S.Rating);
	S.Intel = ReadInt(Json, TEXT("intel"), S.Intel);
	S.Bank = ReadInt(Json, TEXT("bank"), S.Bank);
	Json.TryGetBoolField(TEXT("noAlarm"), S.bNoAlarm);
	if (TOptional<TArray<FString>> Badges = HVReadStrings(Json, TEXT("badges")))
	{
		S.Badges = MoveTemp(Badges.GetValue());
	}
	if (TOptional<TArray<FString>> Lines = ReadFileLines(Json))
	{
		S.FileLines = MoveTemp(Lines.GetValue());
	}
	if (TOptional<TArray<FString>> Earned = HVReadStrings(Json, TEXT("earned")))
	{
		S.Earned = MoveTemp(Earned.GetValue());
	}
	Json.TryGetBoolField(TEXT("noOpposition"), S.bNoOpposition);
	S.NoOppositionTotal = ReadInt(Json, TEXT("noOppositionTotal"), S.NoOppositionTotal);
}

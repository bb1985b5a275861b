// The answers a live raid reads are outside input: the watch mode's raid
// record, log chunks and status, and the online raid's finishRaid settlement.
// Any JSON must leave the modes in a sound state: the replay within a raid's
// ticks and its input log bounded, a settlement that either settled or failed
// with a text. The first byte picks the answer, the rest is its JSON text.
#include "Game/Modes/HVRaidMode.h"
#include "Game/Modes/HVWatchMode.h"
#include "HVLayoutJson.h"
#include "HVStockBases.h"
#include "Platform/Json/Json.h"

#include <cstdlib>
#include <string_view>

namespace
{
TSharedPtr<FJsonValue> ReadValue(const FString& Text)
{
	TArray<TSharedPtr<FJsonValue>> Values;
	if (!FJsonSerializer::DeserializeArray(TEXT("[") + Text + TEXT("]"), Values) || Values.Num() != 1)
	{
		return nullptr;
	}
	return Values[0];
}

// A watch whose record has been read: the starter base, nothing else.
TUniquePtr<FHVWatchMode> Watching()
{
	TUniquePtr<FHVWatchMode> Watch = MakeUnique<FHVWatchMode>(FHVModeContext(), TEXT("r1"), [] {});
	const TSharedRef<FJsonObject> Record = MakeShared<FJsonObject>();
	Record->SetStringField(TEXT("layout"), LayoutToJsonString(GetStarterBase()));
	Watch->OnRaidRecord(true, MakeShared<FJsonValueObject>(Record));
	return Watch;
}

void CheckWatch(const FHVWatchMode& Watch)
{
	const bool bSound = Watch.LatestTick >= 0 && Watch.LatestTick <= 1800 && Watch.NextChunk >= 0 &&
		Watch.Inputs.Num() <= 1800 * 32 && Watch.NextInput <= Watch.Inputs.Num() &&
		(!Watch.Sim || Watch.Sim->Tick <= 1800);
	if (!bSound)
	{
		std::abort();
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0)
	{
		return 0;
	}
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1));
	const TSharedPtr<FJsonValue> Value = ReadValue(Text);
	switch (Data[0] % 4)
	{
	case 0:
	{
		FHVWatchMode Watch(FHVModeContext(), TEXT("r1"), [] {});
		Watch.OnRaidRecord(true, Value);
		if (Watch.Sim.IsValid() == !Watch.Problem.IsEmpty())
		{
			std::abort();
		}
		Watch.Tick(0.7f);
		CheckWatch(Watch);
		break;
	}
	case 1:
	case 2:
	{
		TUniquePtr<FHVWatchMode> Watch = Watching();
		if (Data[0] % 4 == 2)
		{
			Watch->Status = TEXT("done");
			Watch->bReadAfterDone = true;
		}
		Watch->OnLogChunks(true, Value);
		Watch->OnStatus(true, Value);
		Watch->Tick(0.7f);
		Watch->Tick(0.7f);
		CheckWatch(*Watch);
		break;
	}
	default:
	{
		FHVRaidOffer Offer;
		Offer.RaidId = TEXT("r1");
		FHVRaidMode Raid(FHVModeContext(), EHVRaidKind::Online, GetStarterBase(), Offer, {});
		Raid.OnRaidSettled(true, Value, FString());
		if (Raid.Settlement.Outcome.IsSet() == !Raid.SettleError.IsEmpty())
		{
			std::abort();
		}
		break;
	}
	}
	return 0;
}

// An online raid and the live watch of it against the fake HQ: the raid mode
// of the raider's game and the watch mode of the base owner's game each have
// a context of their own (world, HUD, HQ client, player data) and share only the
// fake HQ, as two games would.
#pragma once

#include "Game/Modes/HVWatchMode.h"
#include "HVHQClient.h"
#include "HVLayoutJson.h"
#include "Modes/RaidModeFixture.h"
#include "Support/FakeHQServer.h"
#include "Support/TestFiles.h"

#include "Platform/Core/Ticker.h"
#include "Platform/Credentials/CredentialStore.h"
#include "Platform/Http/HttpModule.h"

#include <cstdlib>

// A JSON value from its text; fails the test when the text is no JSON.
inline TSharedPtr<FJsonValue> Json(const FString& Text)
{
	TSharedPtr<FJsonValue> Value = JsonValueFromText(Text);
	EXPECT_TRUE(Value.IsValid()) << Text.ToUtf8();
	return Value;
}

// What the fake's finishRaid saw and answers.
struct FFinishRaid
{
	int32 Calls = 0;
	TSharedPtr<FJsonValue> Data;
	// Index of the call among all requests the server recorded.
	int32 RequestIndex = -1;
};

class OnlineRaidTest : public RaidModeTest
{
protected:
	static constexpr const TCHAR* RaidId = TEXT("raid-7");

	void SetUp() override
	{
		RaidModeTest::SetUp();
		::setenv("HV_USER_SETTINGS_DIR", Dir.Path().ToUtf8().c_str(), 1);
		FPlatformCredentials::SetOverride(MakeShared<FMemoryCredentialStore>(true));
		Client = MakeShared<FHVHQClient>(Server.Settings(ClientTimeout));
		Context.HQ = Client;
		SetSettlement(TEXT("{\"outcome\":\"caught\",\"rating\":-4}"));

		WatchWorld = NewObject<UWorld>();
		WatchWorld->BeginPlay();
		WatchAudio.Init(WatchWorld, SoundArt);
		WatchHud = SNew(SHVHud);
		WatchClient = MakeShared<FHVHQClient>(Server.Settings(ClientTimeout));
		WatchContext.World = WatchWorld;
		WatchContext.Art = Art;
		WatchContext.Hud = WatchHud;
		WatchContext.HQ = WatchClient;
		WatchContext.Profile = &WatchProfile;
		WatchContext.Audio = &WatchAudio;
		WatchContext.ShowCardLeft = [this](const FString& Raid, const FString& Card, const FString& Name,
										const FString& Base, const FString& Ach) {
			CardsShown.Add(FString::Join(TArray<FString>{Raid, Card, Name, Base, Ach}, TEXT("|")));
		};
	}

	void TearDown() override
	{
		Watch.Reset();
		Mode.Reset();
		WatchAudio.StopAll();
		WatchWorld->EndPlay(EEndPlayReason::Quit);
		FHttpModule::Get().Shutdown();
		FTSTicker::GetCoreTicker().Reset();
		FPlatformCredentials::SetOverride(nullptr);
		::unsetenv("HV_USER_SETTINGS_DIR");
		RaidModeTest::TearDown();
	}

	// The result object finishRaid answers with; HQ also marks the raid done.
	void SetSettlement(const FString& ResultJson)
	{
		Server.SetFunction(TEXT("finishRaid"), [this, ResultJson](const FFakeHQCall& Call) {
			Finish.Calls++;
			Finish.Data = Call.Data;
			Finish.RequestIndex = Server.Requests().Num() - 1;
			Server.SetDbValue(FString::Printf(TEXT("raids/%s/status"), RaidId), Json(TEXT("\"done\"")));
			return FFakeHQServer::Result(ResultJson);
		});
	}

	static FHVRaidOffer MakeOffer(const FString& Id = RaidId)
	{
		FHVRaidOffer Offer;
		Offer.RaidId = Id;
		Offer.OwnerName = TEXT("Vera");
		Offer.BaseName = TEXT("Vera's Vault");
		Offer.Emote = TEXT("wave");
		Offer.Options.DisguiseKits = 1;
		Offer.Options.ExtraFlashes = 1;
		Offer.Options.bDroneFlash = 1;
		return Offer;
	}

	FHVRaidMode& MakeOnline(const FHVBaseLayout& Layout = GetShowcaseBase(), const FString& Id = RaidId)
	{
		return MakeMode(EHVRaidKind::Online, Layout, MakeOffer(Id));
	}

	// The raid record HQ keeps for the owner's game, as HQ writes it when the
	// raid is handed out.
	void PutRecord(const FHVBaseLayout& Layout = GetShowcaseBase(), const FString& Status = TEXT("running"),
		const FString& Base = FString())
	{
		const TSharedRef<FJsonObject> Record = MakeShared<FJsonObject>();
		Record->SetStringField(TEXT("layout"), LayoutToJsonString(Layout));
		Record->SetStringField(TEXT("attackerName"), TEXT("Nox"));
		Record->SetBoolField(TEXT("friend"), false);
		Record->SetStringField(TEXT("status"), Status);
		Record->SetStringField(TEXT("base"), Base);
		Record->SetStringField(TEXT("card"), TEXT("card-fox"));
		Record->SetStringField(TEXT("cardAch"), TEXT("ach-1"));
		Record->SetStringField(TEXT("baseName"), TEXT("My Base"));
		const TSharedRef<FJsonObject> Loadout = MakeShared<FJsonObject>();
		Loadout->SetNumberField(TEXT("disguiseKits"), 1);
		Loadout->SetNumberField(TEXT("extraFlashes"), 1);
		Loadout->SetBoolField(TEXT("droneFlash"), true);
		Record->SetObjectField(TEXT("loadout"), Loadout);
		// Key by key, so that a log already written stays.
		for (const auto& Field : Record->Values)
		{
			Server.SetDbValue(FString::Printf(TEXT("raids/%s/%s"), RaidId, *Field.Key), Field.Value);
		}
	}

	// A chunk as the raider's game writes it.
	void PutChunk(int32 Number, int32 T, const FString& Entries)
	{
		Server.SetDbValue(FString::Printf(TEXT("raids/%s/log/%04d"), RaidId, Number),
			Json(FString::Printf(TEXT("{\"t\":%d,\"c\":\"%s\"}"), T, *Entries)));
	}
	void PutStatus(const TCHAR* Status)
	{
		Server.SetDbValue(
			FString::Printf(TEXT("raids/%s/status"), RaidId), Json(FString::Printf(TEXT("\"%s\""), Status)));
	}

	FHVWatchMode& MakeWatch(const FString& Id = RaidId)
	{
		Watch.Reset();
		Watch = MakeUnique<FHVWatchMode>(WatchContext, Id, [this] { ++WatchLeft; });
		return *Watch;
	}

	// Every answer on its way has come: the raid has no chunk write and no
	// finishRaid waiting, the watch no read.
	bool Quiet() const
	{
		const bool bRaidQuiet = !Mode || (!Mode->bChunkInFlight &&
			(!Mode->bFinishSent || Mode->Settlement.Outcome.IsSet() || !Mode->SettleError.IsEmpty()));
		const bool bWatchQuiet = !Watch || (Watch->Sim && !Watch->bPollInFlight) ||
			(!Watch->Sim && !Watch->Problem.IsEmpty());
		return bRaidQuiet && bWatchQuiet;
	}
	void Settle() { ASSERT_TRUE(PumpUntil([this] { return Quiet(); }, 10.0)); }

	// One frame of the raid, then its answers.
	void RaidBeat(float Dt = 0.1f)
	{
		Mode->Tick(Dt);
		Settle();
	}
	// One frame of the watch, then its answers.
	void WatchBeat(float Dt = 0.1f)
	{
		Watch->Tick(Dt);
		Settle();
	}
	// Frames of the watch until its record has been read.
	void TuneIn()
	{
		ASSERT_TRUE(PumpUntil([this] { return Watch->Sim || !Watch->Problem.IsEmpty(); }, 10.0));
	}

	// The database paths of the requests of one route, in order, with the
	// query after a '?'.
	TArray<FString> DbRequests(const TCHAR* Method) const
	{
		TArray<FString> Out;
		for (const FFakeHQRequest& R : Server.Requests(EFakeHQRoute::Database))
		{
			if (R.Http.Method == Method)
			{
				FString Query = R.Http.Query;
				int32 Auth = Query.Find(TEXT("&"));
				Out.Add(R.Name + (Auth == INDEX_NONE ? FString() : TEXT("?") + Query.RightChop(Auth + 1)));
			}
		}
		return Out;
	}
	// The chunk writes: their paths and bodies, in order.
	TArray<TPair<FString, FString>> ChunkWrites() const
	{
		TArray<TPair<FString, FString>> Out;
		for (const FFakeHQRequest& R : Server.Requests(EFakeHQRoute::Database))
		{
			if (R.Http.Method == TEXT("PUT"))
			{
				Out.Add(TPair<FString, FString>(R.Name, R.Http.Body));
			}
		}
		return Out;
	}
	// The whole log the database holds, chunk after chunk.
	FString StoredLog() const
	{
		TArray<FString> Parts;
		const TSharedPtr<FJsonValue> Log = Server.DbValue(FString::Printf(TEXT("raids/%s/log"), RaidId));
		const TSharedPtr<FJsonObject> Object = Log ? Log->AsObject() : nullptr;
		for (int32 N = 0; Object; ++N)
		{
			const TSharedPtr<FJsonValue> Chunk = Object->TryGetField(FString::Printf(TEXT("%04d"), N));
			if (!Chunk || !Chunk->AsObject())
			{
				break;
			}
			const FString Text = Chunk->AsObject()->GetStringField(TEXT("c"));
			if (!Text.IsEmpty())
			{
				Parts.Add(Text);
			}
		}
		return FString::Join(Parts, TEXT(";"));
	}

	static constexpr float ClientTimeout = 2.0f;
	FTestDir Dir;
	FFakeHQServer Server;
	TSharedPtr<FHVHQClient> Client;
	FFinishRaid Finish;

	UWorld* WatchWorld = nullptr;
	FHVGameAudio WatchAudio;
	TSharedPtr<SHVHud> WatchHud;
	TSharedPtr<FHVHQClient> WatchClient;
	FHVProfile WatchProfile;
	FHVModeContext WatchContext;
	TUniquePtr<FHVWatchMode> Watch;
	int32 WatchLeft = 0;
	TArray<FString> CardsShown;
};

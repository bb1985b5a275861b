// A new player's first online raid, played headless through the whole game
// against the fake HQ: sign-up, the agent's name, a raid found by the Raid
// tile and played by the shipped training-raid clicks on the same base, its
// result, then raiding back the owner who left a calling card.
#include "ScriptedGameFixture.h"

#include "HVLayoutJson.h"
#include "HVStockBases.h"
#include "Platform/Launch/InputScript.h"

#include <atomic>

namespace
{
FString StarterOffer(const TCHAR* RaidId)
{
	TSharedPtr<FJsonObject> Answer = MakeShared<FJsonObject>();
	Answer->SetStringField(TEXT("raidId"), RaidId);
	Answer->SetStringField(TEXT("layout"), LayoutToJsonString(GetStarterBase()));
	Answer->SetStringField(TEXT("owner"), TEXT("u-finch"));
	Answer->SetStringField(TEXT("ownerName"), TEXT("Finch"));
	return JsonObjectToText(Answer);
}

FString DataOf(const FFakeHQRequest& Request)
{
	const TSharedPtr<FJsonObject> Body = ParseJsonObject(Request.Http.Body);
	return Body ? JsonObjectToText(Body->GetObjectField(TEXT("data"))) : FString();
}
}

TEST_F(ScriptedGameTest, ANewPlayerSignsUpRaidsABaseAndRaidsItsOwnerBack)
{
	// HQ: a fresh account has no name until one is sent; once the raid is
	// over, the owner's news tells of the calling card they left back.
	auto bRaided = std::make_shared<std::atomic<bool>>(false);
	Server.SetFunction(TEXT("profile"), [bRaided](const FFakeHQCall& Call) {
		TSharedPtr<FJsonObject> Data;
		FString Name;
		if (Call.Data && Call.Data->TryGetObject(Data) && Data && Data->TryGetStringField(TEXT("name"), Name))
		{
			return FFakeHQServer::Result(FString::Printf(TEXT("{\"name\":\"%s\"}"), *Name));
		}
		if (*bRaided)
		{
			return FFakeHQServer::Result(
				TEXT("{\"name\":\"Rook\",\"cards\":[{\"raid\":\"raid-9\",\"card\":\"fox\",\"name\":\"Finch\",\"up\":true}],"
					 "\"news\":{\"raid-9\":{\"attackerName\":\"Finch\",\"outcome\":\"escaped\",\"card\":\"fox\","
					 "\"at\":1767225600000}}}"));
		}
		return FFakeHQServer::Result(TEXT("{}"));
	});
	Server.SetFunction(TEXT("findRaid"), [](const FFakeHQCall& Call) {
		TSharedPtr<FJsonObject> Data;
		const bool bRival = Call.Data && Call.Data->TryGetObject(Data) && Data && Data->HasField(TEXT("rival"));
		return FFakeHQServer::Result(StarterOffer(bRival ? TEXT("raid-2") : TEXT("raid-1")));
	});
	SaveSettings(true);
	FHVLiveBackend& Live = StartLive();
	auto Run = [this](int32 MaxFrames, auto Done) {
		for (int32 i = 0; i < MaxFrames && !Done(); ++i)
		{
			Loop->Tick();
			if (i % 10 == 0)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
		}
		return Done();
	};

	// Sign-up, then the name the start menu asks for.
	ASSERT_TRUE(Run(600, [this] { return Hud->Prompt.bOpen; }));
	EXPECT_EQ(Server.Requests(EFakeHQRoute::SignUp).Num(), 1);
	EXPECT_FALSE(PC->HQ->Uid.IsEmpty());
	EXPECT_FALSE(Hud->Prompt.bCanCancel);
	Hud->EditTextPrompt(TEXT("Rook"));
	Hud->CommitTextPrompt();
	ASSERT_TRUE(Run(600, [this] { return PC->Profile.Name == TEXT("Rook"); }));
	EXPECT_FALSE(Hud->Prompt.bOpen);

	// The Raid tile: HQ hands out the starter base as Finch's.
	ASSERT_TRUE(PC->Mode && PC->Mode->IsStartMenu());
	PC->HandleHudButton(EHVHudButton::MenuTile, Hud->Menu.Buttons.IndexOfByKey(FString(TEXT("Raid"))));
	auto OnlineRaid = [this]() -> FHVRaidMode* {
		FHVRaidMode* Raid = PC->Mode ? dynamic_cast<FHVRaidMode*>(PC->Mode.Get()) : nullptr;
		return Raid && Raid->Kind == EHVRaidKind::Online ? Raid : nullptr;
	};
	ASSERT_TRUE(Run(600, [&] { return OnlineRaid() != nullptr; }));
	// This frame was the raid's first, as frame 0 of the training script.
	const int32 First = Live.NextFrame() - 1;
	EXPECT_EQ(OnlineRaid()->Offer.RaidId, FString(TEXT("raid-1")));
	EXPECT_EQ(OnlineRaid()->Offer.BaseName, FString(TEXT("Finch's Base")));

	// Played with the training script's clicks and keys, up to its escape.
	FString Script;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Script, *ScriptPath(TEXT("TrainingRaid.txt"))));
	TArray<FHVScriptEvent> Events;
	FString Error;
	ASSERT_TRUE(ParseInputScript(Script, Events, Error)) << Error.ToUtf8();
	int32 Next = 0;
	TOptional<EHVRaidOutcome> Outcome;
	for (int32 i = 0; i < 60 * 100 && !Outcome; ++i)
	{
		const int32 ScriptFrame = Live.NextFrame() - First;
		for (; Next < Events.Num() && Events[Next].Frame <= ScriptFrame; ++Next)
		{
			const FHVScriptEvent& Event = Events[Next];
			switch (Event.Kind)
			{
			case FHVScriptEvent::EKind::Click:
				Live.Click(Event.Position);
				break;
			case FHVScriptEvent::EKind::Key:
				Live.Key(Event.Key);
				break;
			case FHVScriptEvent::EKind::KeyDown:
				Live.KeyDown(Event.Key);
				break;
			case FHVScriptEvent::EKind::KeyUp:
				Live.KeyUp(Event.Key);
				break;
			default:
				break;
			}
		}
		Loop->Tick();
		FHVRaidMode* Raid = OnlineRaid();
		ASSERT_NE(Raid, nullptr);
		if (Raid->Sim->Outcome != EHVRaidOutcome::Running)
		{
			Outcome = Raid->Sim->Outcome;
		}
	}
	ASSERT_EQ(Outcome, TOptional<EHVRaidOutcome>(EHVRaidOutcome::Escaped));
	// The result banner.
	Run(30, [] { return false; });
	EXPECT_TRUE(Hud->Raid.bResult);
	EXPECT_FALSE(Hud->Raid.ResultTitle.IsEmpty());
	EXPECT_TRUE(Hud->Raid.bResultGood);

	// Home again (settling the raid with HQ is the online raid's own part):
	// the profile's news brings Finch's calling card, and Raid Them Back
	// finds Finch's base by that raid.
	*bRaided = true;
	PC->ReturnToTitle();
	PC->ApplyPendingMode();
	ASSERT_TRUE(Run(600, [this] { return PC->Screen == EHVMenuScreen::RaidThemBack; }));
	EXPECT_EQ(PC->RaidBackCard.Name, FString(TEXT("Finch")));
	EXPECT_EQ(Hud->CardPopup.Choices[0].Text, FString(TEXT("Raid Them Back")));
	EXPECT_EQ(Hud->CardPopup.Choices[0].State, 0);
	PC->HandleHudButton(EHVHudButton::CardPopupChoice, 0);
	ASSERT_TRUE(Run(600, [&] { return OnlineRaid() && OnlineRaid()->Offer.RaidId == TEXT("raid-2"); }));
	TArray<FFakeHQRequest> Searches = Server.Requests(EFakeHQRoute::Function);
	Searches.RemoveAll([](const FFakeHQRequest& R) { return R.Name != TEXT("findRaid"); });
	ASSERT_EQ(Searches.Num(), 2);
	EXPECT_EQ(DataOf(Searches[0]), FString(TEXT("{}")));
	EXPECT_EQ(DataOf(Searches[1]), FString(TEXT("{\"rival\":\"raid-9\"}")));
	EXPECT_FALSE(Hud->CardPopup.bVisible);
}

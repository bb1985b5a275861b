// The real start menu and screens on the headless engine against the fake HQ:
// answers are set per callable function, and the data each request sent is
// read back from the fake HQ's record.
#pragma once

#include "Controller/ControllerFixture.h"
#include "Game/Modes/HVMenuMode.h"
#include "Game/Modes/HVRaidMode.h"
#include "HVHQClient.h"
#include "HVLayoutJson.h"
#include "HVSaveStore.h"
#include "HVTitleBase.h"

// FString in test messages as its text.
inline void PrintTo(const FString& Text, std::ostream* Out)
{
	*Out << '"' << Text.ToUtf8() << '"';
}

// A game text for a test's failure message.
inline std::string Utf8(const TCHAR* Text)
{
	return FString(Text).ToUtf8();
}

// The art set is loaded once for the whole process: a test that changes its
// emotes or calling cards puts them back when it ends.
struct FArtRestore
{
	explicit FArtRestore(UHVArtSet* InArt) : Art(InArt), Emotes(InArt->Emotes), Cards(InArt->CallingCards) {}
	~FArtRestore()
	{
		Art->Emotes = Emotes;
		Art->CallingCards = Cards;
	}
	UHVArtSet* Art;
	TMap<FName, FHVEmoteArt> Emotes;
	TMap<FString, TObjectPtr<UTexture2D>> Cards;
};

class HQScreensTest : public ControllerTest
{
protected:
	// The title base is cached for the whole process: each test starts without.
	void SetUp() override
	{
		ControllerTest::SetUp();
		ResetTitleBaseCache();
	}
	void TearDown() override
	{
		ControllerTest::TearDown();
		ResetTitleBaseCache();
	}

	// HQ answers Function with this result from now on.
	void Answer(const TCHAR* Function, const FString& ResultJson)
	{
		Server.SetFunction(Function, [ResultJson](const FFakeHQCall&) { return FFakeHQServer::Result(ResultJson); });
	}
	// HQ refuses Function with this message (empty: an error without one).
	void Refuse(const TCHAR* Function, const FString& Message)
	{
		const FString Body = Message.IsEmpty()
			? FString(TEXT("{\"error\":{\"status\":\"INTERNAL\"}}"))
			: FString::Printf(TEXT("{\"error\":{\"message\":\"%s\",\"status\":\"INTERNAL\"}}"), *Message);
		Server.SetFunction(Function, [Body](const FFakeHQCall&) { return FTestHttpReply::Text(200, Body); });
	}
	// The next call of any function loses its connection: "Can't reach HQ".
	void DropNextCall()
	{
		FTestHttpReply Dropped;
		Dropped.bDrop = true;
		Server.ReplyNext(EFakeHQRoute::Function, Dropped);
	}

	// Starts on the start menu (the tutorial done) and waits for the first
	// profile answer.
	FHVMenuMode* StartMenu(const FString& ProfileJson = TEXT("{\"name\":\"Rook\"}"))
	{
		Answer(TEXT("profile"), ProfileJson);
		SaveSettings(true);
		Start();
		EXPECT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
		return Menu();
	}
	FHVMenuMode* Menu() const { return PC && PC->Mode && PC->Mode->IsStartMenu() ? static_cast<FHVMenuMode*>(PC->Mode.Get()) : nullptr; }

	// Calls of a function so far, oldest first.
	TArray<FFakeHQRequest> CallsOf(const TCHAR* Function) const
	{
		TArray<FFakeHQRequest> Out = Server.Requests(EFakeHQRoute::Function);
		Out.RemoveAll([Function](const FFakeHQRequest& R) { return R.Name != FString(Function); });
		return Out;
	}
	// Waits until Function has been called Count times.
	bool WaitCalls(const TCHAR* Function, int32 Count)
	{
		return TickUntil([this, Function, Count]() { return CallsOf(Function).Num() >= Count; });
	}
	// The "data" of the last call of Function, as condensed JSON text.
	FString SentData(const TCHAR* Function) const
	{
		const TArray<FFakeHQRequest> Calls = CallsOf(Function);
		if (Calls.Num() == 0)
		{
			return TEXT("(not sent)");
		}
		const TSharedPtr<FJsonObject> Body = ParseJsonObject(Calls.Last().Http.Body);
		return Body ? JsonObjectToText(Body->GetObjectField(TEXT("data"))) : FString(TEXT("(no body)"));
	}
	// A profile answer as the first one, without waiting for HQ.
	void LoadProfile(const FString& Json)
	{
		PC->ReadProfile(ParseJsonObject(Json));
	}
	// Runs a HUD button as the HUD reports it.
	void Button(uint8 Type, int32 Index) { PC->HandleHudButton(Type, Index); }
	// The index of a start-menu tile by its caption, -1 when not shown.
	int32 Tile(const TCHAR* Caption) const { return PC->Hud->Menu.Buttons.IndexOfByKey(FString(Caption)); }
	FHVRaidMode* Raid() const { return PC->Mode ? dynamic_cast<FHVRaidMode*>(PC->Mode.Get()) : nullptr; }
};

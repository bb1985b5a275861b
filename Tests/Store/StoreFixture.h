// The card screens (SPY STORE, COLLECTION, the achievement screens, DOSSIER
// and CASE FILE) on the real start menu against the fake HQ, with the game's
// own art set: a player with a bank, Cash, gear, looks, achievements and a
// season's Dossier.
#pragma once

#include "HQScreens/HQScreensFixture.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/World.h"

// A player as HQ sends them: 1,200 Intel and 300 Cash to spend, three extra
// flashes, the Briefcase, a shop of gear, a catalog of looks (one without
// art, one only from the Dossier), two Cash packs, three achievements and a
// Dossier of five Case Files with two reached.
inline const TCHAR* const PlayerJson = TEXT(R"({"name":"Rook","bank":1200,"cash":300,
	"items":{"disguise":0,"flash":3},"gear":["briefcase"],
	"shop":[
	 {"id":"flash","name":"Flash","tagline":"Blinds a guard","includes":["One extra flash"],"intel":400},
	 {"id":"droneflash","name":"Drone Flash","tagline":"Flash from above","intel":900,"once":true},
	 {"id":"sniper","name":"Sniper","tagline":"A long shot","intel":5000},
	 {"id":"briefcase","name":"Briefcase","tagline":"More bases","price":499,"owned":"Bases are under My Base"},
	 {"id":"takedown","name":"Takedown Kit","tagline":"Quiet hands","price":1999}],
	"catalog":[
	 {"kind":"emote","id":"wave","name":"Wave","line":"Hello there","free":true},
	 {"kind":"emote","id":"salute","name":"Salute","line":"Yes sir","intel":800},
	 {"kind":"emote","id":"dance","name":"Dance","line":"No art for it","intel":10},
	 {"kind":"card","id":"classic","name":"Classic","line":"The first card","free":true},
	 {"kind":"card","id":"fox","name":"Fox","line":"Sly","cash":200,"intel":5000},
	 {"kind":"card","id":"vault","name":"Vault","line":"Heavy door","dossier":true},
	 {"kind":"song","id":"song_nightshift","name":"Night Shift","line":"Late hours","cash":100}],
	"looks":{"emote":[],"card":[],"song":[]},
	"card":"classic",
	"packs":[{"id":"p1","cash":500,"price":499},{"id":"p2","cash":50,"price":5}],
	"achievements":[
	 {"id":"ghost1","name":"Ghost","line":"Crack a base with no alarm","grade":"gold","goal":1,"progress":1,
	  "intel":500,"at":1700000000000,"card":true},
	 {"id":"sweep1","name":"Sweeper","line":"Take down every guard","grade":"silver","goal":0,"progress":0,
	  "intel":250,"card":true},
	 {"id":"rich","name":"Rich","line":"Bank 10000 Intel","grade":"bronze","goal":10000,"progress":2500,"intel":100}],
	"dossier":{"name":"Season One","intelPerFile":2500,"price":500,"intel":6000,"file":2,"paid":false,
	 "files":[{"free":"Salute","paid":"Vault"},{"free":"500 Intel","paid":"200 Cash"},{"free":"Flash","paid":"Fox"},
	  {"free":"Wave","paid":"Night Shift"},{"free":"1000 Intel","paid":"500 Cash"}]}})");

class StoreTest : public HQScreensTest
{
protected:
	// The start menu with the player's data loaded.
	void StartPlayer(const FString& Json = PlayerJson) { ASSERT_NE(StartMenu(Json), nullptr); }

	FHVStoreView& Store() const { return PC->Hud->Store; }
	const FHVItemCard& Card(int32 Index) const { return PC->Hud->Store.Cards[Index]; }
	// The titles of the cards shown, in order.
	TArray<FString> CardTitles() const
	{
		TArray<FString> Titles;
		for (const FHVItemCard& C : Store().Cards)
		{
			Titles.Add(C.Title);
		}
		return Titles;
	}
	// The index of the card with that title, -1 when none shows.
	int32 CardNamed(const TCHAR* Title) const
	{
		return Store().Cards.IndexOfByPredicate([Title](const FHVItemCard& C) { return C.Title == FString(Title); });
	}
	// Selects a tab by its label as the HUD's tab button does.
	void Shelf(const TCHAR* Label)
	{
		const int32 Tab = Store().Tabs.IndexOfByKey(FString(Label));
		ASSERT_NE(Tab, INDEX_NONE) << Utf8(Label);
		if (Tab != Store().SelectedTab)
		{
			Button(EHVHudButton::StoreTab, Tab);
		}
	}
	// Presses a card's action button (by title) as the HUD does.
	void PressCard(const TCHAR* Title)
	{
		const int32 Index = CardNamed(Title);
		ASSERT_NE(Index, INDEX_NONE) << Utf8(Title);
		Button(EHVHudButton::CardAction, Index);
	}
	// Sounds of a cue still playing.
	int32 Playing(const TCHAR* Cue) const
	{
		int32 Count = 0;
		for (const FAudioDevice::FSoundState& Sound : PC->GetWorld()->GetAudioDevice().GetActiveSounds())
		{
			Count += Sound.SoundName.Contains(Cue) ? 1 : 0;
		}
		return Count;
	}
	// Stops every sound, so the next check sees only new ones.
	void Quiet() { PC->GetWorld()->GetAudioDevice().StopAll(); }
	FString Text(const FHVHudText& Slot) const { return Slot.bShown ? Slot.Text : FString(TEXT("(hidden)")); }
};

// The two heaviest HUD screens, filled as the game fills them, for the HUD
// benchmarks: the store open on a full shelf of 36 cards and the start menu
// with its tiles and the Watch bar.
#pragma once

#include "HVHud.h"
#include "Platform/CoreUObject/UObjectGlobals.h"

// An object path names the package and then the object in it, which here share a name: T_SpyIcon
// becomes /Game/Hushvault/Textures/T_SpyIcon.T_SpyIcon.
inline UTexture2D* GameTexture(const TCHAR* Name)
{
	return LoadObject<UTexture2D>(nullptr, *FString::Printf(TEXT("/Game/Hushvault/Textures/%s.%s"), Name, Name));
}

// Appends its cards without clearing the list, so it expects a new HUD: a second call would leave
// 72 cards.
inline void FillStore36Cards(SHVHud& Hud)
{
	FHVStoreView& Store = Hud.Store;
	Store.bOpen = true;
	Store.Balance = TEXT("1,250 cash  -  3 dossiers");
	Store.Tabs = {TEXT("Gear"), TEXT("Looks"), TEXT("Cards"), TEXT("Emotes"), TEXT("Music"), TEXT("Dossiers")};
	Store.Message = TEXT("Bought: Flash");
	Store.Hint = TEXT("Click a card to buy it");
	Store.CloseButton = FHVHudText{TEXT("Close"), 0, true, false};
	// The emote has to stay at index 5, as the cards with i % 6 == 5 also get the animation frames
	// below.
	const TCHAR* Gear[] = {TEXT("T_Gear_flash"), TEXT("T_Gear_sniper"), TEXT("T_Gear_drone"), TEXT("T_Gear_takedown"),
		TEXT("T_Gear_disguise"), TEXT("T_Emote_wave")};
	UTexture2D* Cash = GameTexture(TEXT("T_Gear_cash"));
	UTexture2D* Badge = GameTexture(TEXT("T_Badge_gold"));
	for (int32 i = 0; i < 36; ++i)
	{
		// This reference holds only until the next card is added, since growing the array may move
		// the cards.
		FHVItemCard& Card = Store.Cards.AddDefaulted_GetRef();
		Card.Title = FString::Printf(TEXT("Item %d"), i);
		Card.Subtitle = TEXT("Gadget for the next raid");
		Card.Lines = {TEXT("Blinds every guard within 3 tiles"), TEXT("One use per raid"), TEXT("Owned: 2")};
		Card.Price = TEXT("250");
		Card.Image = GameTexture(Gear[i % 6]);
		// Every sixth card is an animated emote, every fourth a calling card.
		if (i % 6 == 5)
		{
			// The frames fill a sheet of 4 columns by 2 rows, so the three numbers change
			// together. Cards 11, 23 and 35 are also wide calling cards, which covers both cases
			// at once.
			Card.Frames = 8;
			Card.Columns = 4;
			Card.Rows = 2;
		}
		if (i % 4 == 3)
		{
			Card.bWide = true;
			Card.CardText = TEXT("Nightjar");
			Card.CardBadge = Badge;
			Card.BadgeButton = FHVHudText{TEXT("Badge"), 0, true, false};
		}
		Card.Icons = {Cash, Cash};
		Card.Progress = i % 3 == 0 ? 0.5f : -1.0f;
		// The cast is needed because braces refuse to narrow the int that the conditional yields.
		// Cards 0, 5 and so on to 35 get 2, the rest 0.
		Card.ActionButton = FHVHudText{TEXT("Buy"), uint8(i % 5 == 0 ? 2 : 0), true, false};
		Card.SecondButton = FHVHudText{TEXT("Info"), 0, i % 2 == 0, false};
	}
	Store.SelectedCard = 20;
}

// Leaves Hud.Store as it is, so each benchmark fills a HUD of its own.
inline void FillStartMenu(SHVHud& Hud)
{
	Hud.Layer = EHVHudLayer::Menu;
	Hud.Menu.Title = TEXT("HUSHVAULT");
	Hud.Menu.Subtitle = TEXT("Agent Nightjar");
	Hud.Menu.Body = TEXT("Build a vault nobody can crack, then crack everyone else's.");
	Hud.Menu.Buttons = {TEXT("Raid a Base"), TEXT("My Bases"), TEXT("Spy Store"), TEXT("Collection"), TEXT("Dossier"),
		TEXT("Case Files"), TEXT("Leaderboard"), TEXT("Profile"), TEXT("Settings"), TEXT("Agent Rank 4")};
	Hud.Menu.TopRowCount = 2;
	Hud.Menu.bLastTileWide = true;
	Hud.Menu.ProgressText = TEXT("1,250 / 2,000 XP");
	// Set apart from the text above, so keep the two in step: 1,250 / 2,000 = 0.625.
	Hud.Menu.Progress = 0.625f;
	Hud.LiveText = TEXT("Umber Fox is raiding your base now");
}

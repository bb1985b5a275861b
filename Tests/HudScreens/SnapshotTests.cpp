// Frames of the HUD's screens drawn by the headless renderer into PNG files.
#include "HudScreens/HudScreensFixture.h"

namespace
{
class HudSnapshots : public FHudScreensTest
{
};

TEST_F(HudSnapshots, StartMenu)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Title = TEXT("HUSHVAULT");
	Hud->Menu.Subtitle = TEXT("Agent Nightjar");
	Hud->Menu.Body = TEXT("Build a vault nobody can crack, then crack everyone else's.");
	Hud->Menu.Buttons = {TEXT("Raid a Base"), TEXT("My Bases"), TEXT("Spy Store"), TEXT("Collection"), TEXT("Dossier"),
		TEXT("Case Files"), TEXT("Leaderboard"), TEXT("Settings"), TEXT("Agent Rank 4")};
	Hud->Menu.TopRowCount = 2;
	Hud->Menu.bLastTileWide = true;
	Hud->Menu.ProgressText = TEXT("1,250 / 2,000 XP");
	Hud->Menu.Progress = 0.625f;
	Hud->Menu.Selected = 1;
	Hud->bUsingPad = true;
	Hud->LiveText = TEXT("Umber Fox is raiding your base now");
	ShowHud();
	Frames();
	Snapshot(TEXT("start-menu"));
}

TEST_F(HudSnapshots, RaidWithResult)
{
	Hud->SetSpyIcon(GameTexture(TEXT("T_SpyIcon")));
	Hud->Layer = EHVHudLayer::Raid;
	Hud->Raid.Status = TEXT("ALARM! Get out of sight");
	Hud->Raid.bAlarm = true;
	Hud->Raid.bSpyIcon = true;
	Hud->Raid.Clock = TEXT("1:42");
	Hud->Raid.Meter = 0.7f;
	Hud->Raid.MeterColor = FLinearColor(1.0f, 0.5f, 0.1f, 1.0f);
	Hud->Raid.Hint = TEXT("Stay in the shadows");
	const TCHAR* Names[] = {TEXT("Flash x2"), TEXT("Sniper x1"), TEXT("Drone"), TEXT("Takedown"), TEXT("Disguise")};
	for (int32 i = 0; i < 5; ++i)
	{
		Hud->Raid.Gadgets[i] = FHVHudText{Names[i], uint8(i == 2 ? 1 : (i == 4 ? 2 : 0)), true, false};
	}
	Hud->Raid.bResult = true;
	Hud->Raid.ResultTitle = TEXT("ESCAPED WITH THE INTEL");
	Hud->Raid.ResultBody = TEXT("Time 1:18  -  No alarms");
	Hud->Raid.bResultGood = true;
	ShowHud();
	Frames();
	Snapshot(TEXT("raid-result"));
}

TEST_F(HudSnapshots, StoreWithCards)
{
	Hud->Store.bOpen = true;
	Hud->Store.Balance = TEXT("1,250 cash  -  3 dossiers");
	Hud->Store.Tabs = {TEXT("Gear"), TEXT("Looks"), TEXT("Cards"), TEXT("Dossiers")};
	Hud->Store.SelectedTab = 1;
	Hud->Store.Message = TEXT("Bought: Flash");
	Hud->Store.Hint = TEXT("Click a card to buy it");
	Hud->Store.CloseButton = FHVHudText{TEXT("Close"), 0, true, false};
	const TCHAR* Gear[] = {TEXT("T_Gear_flash"), TEXT("T_Gear_sniper"), TEXT("T_Gear_drone"), TEXT("T_Gear_takedown")};
	for (int32 i = 0; i < 4; ++i)
	{
		FHVItemCard& Card = Hud->Store.Cards.AddDefaulted_GetRef();
		Card.Title = FString::Printf(TEXT("Gadget %d"), i + 1);
		Card.Subtitle = TEXT("Stops a guard in his tracks");
		Card.Lines = {TEXT("Blinds every guard within 3 tiles"), TEXT("One use per raid")};
		Card.Price = TEXT("250 cash");
		Card.Image = GameTexture(Gear[i]);
		Card.Icons = {GameTexture(TEXT("T_Gear_cash"))};
		Card.Progress = i == 1 ? 0.4f : -1.0f;
		Card.ActionButton = FHVHudText{TEXT("Buy"), 0, true, false};
		Card.SecondButton = FHVHudText{TEXT("Info"), 0, i % 2 == 0, false};
	}
	FHVItemCard& Wide = Hud->Store.Cards.AddDefaulted_GetRef();
	Wide.Title = TEXT("Fox Card");
	Wide.Subtitle = TEXT("Calling card");
	Wide.bWide = true;
	Wide.CardText = TEXT("Nightjar");
	Wide.Image = GameTexture(TEXT("T_Card_fox"));
	Wide.CardBadge = GameTexture(TEXT("T_Badge_gold"));
	Wide.ActionButton = FHVHudText{TEXT("Equip"), 1, true, false};
	Wide.SecondButton = FHVHudText{TEXT("Preview"), 0, true, false};
	Wide.BadgeButton = FHVHudText{TEXT("Badge"), 0, true, false};
	Hud->Store.SelectedCard = 1;
	ShowHud();
	Frames(30);
	Snapshot(TEXT("store"));
}

TEST_F(HudSnapshots, TextPrompt)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Title = TEXT("MY BASES");
	Hud->Menu.Buttons = {TEXT("Rename")};
	ShowHud();
	Hud->OpenTextPrompt(TEXT("Name your base"), TEXT("Base name"), 16, false, true, [](const FString&) {});
	Frames();
	Driver.TypeText(TEXT("Umber Vault"));
	Frames(2);
	Snapshot(TEXT("text-prompt"));
}

TEST_F(HudSnapshots, CardPopup)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Title = TEXT("HUSHVAULT");
	Hud->Menu.Buttons = {TEXT("Raid a Base")};
	Hud->Menu.TopRowCount = 1;
	ShowHud();
	Hud->ShowCard(GameTexture(TEXT("T_Card_vault")), TEXT("Umber Fox"), TEXT("Umber Fox left a calling card"),
		TEXT("They took the Intel from My Base"));
	Hud->SetCardIcon(GameTexture(TEXT("T_Badge_gold")), TEXT("Ghost"));
	Hud->CardPopup.Choices[0] = FHVHudText{TEXT("Raid them back"), 1, true, false};
	Hud->CardPopup.Choices[1] = FHVHudText{TEXT("Later"), 0, true, false};
	Frames(30);
	Snapshot(TEXT("card-popup"));
}
}

// One HUD frame (the widget tick with the grid refresh, every bound attribute,
// layout and paint into the draw list) on a 1920 x 1080 viewport, for the two
// heaviest screens: the store open on a full shelf of 36 cards (goal: under
// 0.5 ms) and the start menu with its tiles and the Watch bar (goal: under
// 0.2 ms).
#include "HVHud.h"
#include "Platform/CoreUObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
UTexture2D* GameTexture(const TCHAR* Name)
{
	return LoadObject<UTexture2D>(nullptr, *FString::Printf(TEXT("/Game/Hushvault/Textures/%s.%s"), Name, Name));
}

// The application, the viewport and the HUD on it, for one benchmark.
class FHudBench
{
public:
	FHudBench()
	{
		FSlateApplication::Create();
		FSlateApplication::Get().SetViewportSize(FVector2D(1920, 1080));
		Viewport = SNew(SViewport);
		FSlateApplication::Get().RegisterGameViewport(Viewport.ToSharedRef());
		Hud = SNew(SHVHud);
		Hud->OnHudButton = [](uint8, int32) {};
		Hud->SetSpyIcon(GameTexture(TEXT("T_SpyIcon")));
		Viewport->AddOverlayWidget(Hud.ToSharedRef(), 10);
	}
	~FHudBench()
	{
		Hud.Reset();
		Viewport.Reset();
		FSlateApplication::Shutdown();
	}

	void Run(benchmark::State& State)
	{
		FSlateApplication& App = FSlateApplication::Get();
		// Settle first: the first frames build caches and glide the scroll box.
		for (int32 i = 0; i < 60; ++i)
		{
			App.Tick(1.0f / 60.0f);
		}
		for (auto _ : State)
		{
			App.Tick(1.0f / 60.0f);
			benchmark::DoNotOptimize(App.GetDrawList().GetElements().Num());
		}
		State.counters["draw_elements"] = double(App.GetDrawList().GetElements().Num());
	}

	TSharedPtr<SViewport> Viewport;
	TSharedPtr<SHVHud> Hud;
};

void BM_HudFrameStore36Cards(benchmark::State& State)
{
	FHudBench Bench;
	FHVStoreView& Store = Bench.Hud->Store;
	Store.bOpen = true;
	Store.Balance = TEXT("1,250 cash  -  3 dossiers");
	Store.Tabs = {TEXT("Gear"), TEXT("Looks"), TEXT("Cards"), TEXT("Emotes"), TEXT("Music"), TEXT("Dossiers")};
	Store.Message = TEXT("Bought: Flash");
	Store.Hint = TEXT("Click a card to buy it");
	Store.CloseButton = FHVHudText{TEXT("Close"), 0, true, false};
	const TCHAR* Gear[] = {TEXT("T_Gear_flash"), TEXT("T_Gear_sniper"), TEXT("T_Gear_drone"), TEXT("T_Gear_takedown"),
		TEXT("T_Gear_disguise"), TEXT("T_Emote_wave")};
	UTexture2D* Cash = GameTexture(TEXT("T_Gear_cash"));
	UTexture2D* Badge = GameTexture(TEXT("T_Badge_gold"));
	for (int32 i = 0; i < 36; ++i)
	{
		FHVItemCard& Card = Store.Cards.AddDefaulted_GetRef();
		Card.Title = FString::Printf(TEXT("Item %d"), i);
		Card.Subtitle = TEXT("Gadget for the next raid");
		Card.Lines = {TEXT("Blinds every guard within 3 tiles"), TEXT("One use per raid"), TEXT("Owned: 2")};
		Card.Price = TEXT("250");
		Card.Image = GameTexture(Gear[i % 6]);
		// Every sixth card is an animated emote, every fourth a calling card.
		if (i % 6 == 5)
		{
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
		Card.ActionButton = FHVHudText{TEXT("Buy"), uint8(i % 5 == 0 ? 2 : 0), true, false};
		Card.SecondButton = FHVHudText{TEXT("Info"), 0, i % 2 == 0, false};
	}
	Store.SelectedCard = 20;
	Bench.Run(State);
}
BENCHMARK(BM_HudFrameStore36Cards)->Unit(benchmark::kMicrosecond);

void BM_HudFrameStartMenu(benchmark::State& State)
{
	FHudBench Bench;
	SHVHud& Hud = *Bench.Hud;
	Hud.Layer = EHVHudLayer::Menu;
	Hud.Menu.Title = TEXT("HUSHVAULT");
	Hud.Menu.Subtitle = TEXT("Agent Nightjar");
	Hud.Menu.Body = TEXT("Build a vault nobody can crack, then crack everyone else's.");
	Hud.Menu.Buttons = {TEXT("Raid a Base"), TEXT("My Bases"), TEXT("Spy Store"), TEXT("Collection"), TEXT("Dossier"),
		TEXT("Case Files"), TEXT("Leaderboard"), TEXT("Profile"), TEXT("Settings"), TEXT("Agent Rank 4")};
	Hud.Menu.TopRowCount = 2;
	Hud.Menu.bLastTileWide = true;
	Hud.Menu.ProgressText = TEXT("1,250 / 2,000 XP");
	Hud.Menu.Progress = 0.625f;
	Hud.LiveText = TEXT("Umber Fox is raiding your base now");
	Bench.Run(State);
}
BENCHMARK(BM_HudFrameStartMenu)->Unit(benchmark::kMicrosecond);
}

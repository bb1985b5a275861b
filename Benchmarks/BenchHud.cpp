// One HUD frame (the widget tick with the grid refresh, every bound attribute,
// layout and paint into the draw list) on a 1920 x 1080 viewport, for the two
// heaviest screens: the store open on a full shelf of 36 cards (goal: under
// 0.5 ms) and the start menu with its tiles and the Watch bar (goal: under
// 0.2 ms).
#include "HudBenchScreens.h"

#include <benchmark/benchmark.h>

namespace
{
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
	FillStore36Cards(*Bench.Hud);
	Bench.Run(State);
}
BENCHMARK(BM_HudFrameStore36Cards)->Unit(benchmark::kMicrosecond);

void BM_HudFrameStartMenu(benchmark::State& State)
{
	FHudBench Bench;
	FillStartMenu(*Bench.Hud);
	Bench.Run(State);
}
BENCHMARK(BM_HudFrameStartMenu)->Unit(benchmark::kMicrosecond);
}

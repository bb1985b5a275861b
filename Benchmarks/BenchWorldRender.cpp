// One whole windowed frame of a raid on the largest base (24 x 24 with 12
// cameras, 8 guards and 8 lights) at 1280 x 720 on Mesa's software renderer
// under Xvfb: the raid steps, the world view presents it, the scene is
// gathered from the components and drawn (shadow map, lit meshes, cones)
// through the window's frame, the raid HUD is ticked, laid out and drawn over
// it, and the frame is resolved. Goal: under 16 ms a frame. The argument is
// the resolution quality level (0..3), which sets the share of the frame's
// resolution the world is drawn at before it is stretched (3: full).
// work_ms is the CPU time of every thread per frame (Mesa rasterises on
// many), which a busy machine does not inflate as it does the wall time.
#include "HVHud.h"
#include "Platform/RenderGL/WorldRenderer.h"
#include "Platform/Slate/SlateApplication.h"
#include "Rules/LayoutFixtures.h"
#include "Support/GLTestContext.h"
#include "Window3D/WorldFrame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>

namespace
{
double ProcessSeconds()
{
	rusage Usage;
	getrusage(RUSAGE_SELF, &Usage);
	return double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
		double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
}

void BM_WorldFrame(benchmark::State& State)
{
	// The game's own window set-up, so the frame draws as the game's does.
	HVGLTest::FContext Context(FIntPoint(1280, 720), true);
	if (!Context.IsValid())
	{
		State.SkipWithError(Context.GetError().c_str());
		return;
	}
	FHVWorldRenderer Renderer;
	FHVTestWorldFrame World(HVTest::FullBase(), true, true);
	if (!Renderer.IsValid() || !World.IsValid())
	{
		State.SkipWithError("no renderer or no art");
		return;
	}
	World.Step(30);
	Context.GetFrame().SetWorldScale(FHVGLFrame::WorldScaleForQuality(int32(State.range(0))));

	// The raid HUD as a raid in progress shows it.
	FSlateApplication::Create();
	FSlateApplication& App = FSlateApplication::Get();
	App.SetViewportSize(FVector2D(1280, 720));
	TSharedPtr<SViewport> Viewport = SNew(SViewport);
	App.RegisterGameViewport(Viewport.ToSharedRef());
	TSharedPtr<SHVHud> Hud = SNew(SHVHud);
	Hud->OnHudButton = [](uint8, int32) {};
	Hud->Layer = EHVHudLayer::Raid;
	Hud->Raid.Status = TEXT("Find the intel");
	Hud->Raid.Clock = TEXT("2:41");
	Hud->Raid.Meter = 0.35f;
	Hud->Raid.MeterColor = FLinearColor(1.0f, 0.6f, 0.1f, 1.0f);
	Hud->Raid.Hint = TEXT("Click to move. Hold Shift to sneak");
	const TCHAR* Gadgets[] = {TEXT("Flash"), TEXT("Sniper"), TEXT("Drone"), TEXT("Takedown"), TEXT("Disguise")};
	for (int32 i = 0; i < 5; ++i)
	{
		Hud->Raid.Gadgets[i] = FHVHudText{Gadgets[i], 0, true, false};
	}
	Viewport->AddOverlayWidget(Hud.ToSharedRef(), 10);
	App.Tick(1.0f / 60.0f);

	FHVWorldScene Scene;
	Context.GetFrame().SetWorldPass([&](const FHVGLPassContext& Pass) {
		World.Scene(Pass.Size, Scene);
		Renderer.Draw(Scene, Pass.Framebuffer, Pass.Size);
	});
	// The game draws frame after frame: what is kept between frames (the
	// still casters' shadow) is in place before the timing starts.
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		World.Step(1);
		App.Tick(1.0f / 60.0f);
		Context.Draw(&App.GetDrawList());
	}
	HVGLTest::FContext::Finish();
	const double WorkBefore = ProcessSeconds();
	for (auto _ : State)
	{
		World.Step(1);
		App.Tick(1.0f / 60.0f);
		Context.Draw(&App.GetDrawList());
		HVGLTest::FContext::Finish();
	}
	// The work of all threads (the software renderer's too) per frame: what
	// the frame costs on an idle machine with enough cores.
	State.counters["work_ms"] = (ProcessSeconds() - WorkBefore) * 1e3 / double(FMath::Max<int64>(1, State.iterations()));
	State.counters["instances"] = Scene.NumInstances();
	State.counters["sections"] = Scene.Sections.Num();
	State.counters["lights"] = Scene.Lights.Num();
	State.counters["draws"] = Renderer.GetLastDrawCalls();
	State.counters["into_window"] = Context.GetFrame().DrawsIntoWindow() ? 1 : 0;
	Context.GetFrame().SetWorldPass(nullptr);
	Hud.Reset();
	Viewport.Reset();
	FSlateApplication::Shutdown();
}
BENCHMARK(BM_WorldFrame)->ArgName("quality")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(3.0);
}

// Drawing a full HUD frame with OpenGL at 1280 x 720 on Mesa's software
// renderer (on a virtual display of its own): the game's HUD with the store
// open on 36 cards, and with the start menu, drawn from the widgets' draw list,
// resolved into the window and finished. The goal is under 4 ms a frame.
#include "HudBenchScreens.h"
#include "Platform/Launch/SDLBackend.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/RenderGL/GLSlateRenderer.h"
#include "Support/XvfbServer.h"

#include <benchmark/benchmark.h>

namespace
{
FXvfbServer GDisplay;

struct FBenchWindow
{
	TUniquePtr<FHVSDLBackend> Backend;
	TSharedPtr<SViewport> Viewport;
	TSharedPtr<SHVHud> Hud;

	bool Open(benchmark::State& State, void (*Fill)(SHVHud&))
	{
		if (!GDisplay.Start())
		{
			State.SkipWithError("Xvfb cannot be started");
			return false;
		}
		FHVSDLBackend::FOptions Options;
		Options.WindowSize = FIntPoint(1280, 720);
		Options.MinFrameTime = 0.0f;
		FString Error;
		Backend = FHVSDLBackend::Create(Options, Error);
		if (!Backend)
		{
			State.SkipWithError(Error.ToUtf8().c_str());
			return false;
		}
		FSlateApplication::Create();
		Viewport = SNew(SViewport);
		FSlateApplication::Get().RegisterGameViewport(Viewport.ToSharedRef());
		FSlateApplication::Get().SetViewportSize(FVector2D(1280, 720));
		Hud = SNew(SHVHud);
		Hud->OnHudButton = [](uint8, int32) {};
		Hud->SetSpyIcon(GameTexture(TEXT("T_SpyIcon")));
		Fill(*Hud);
		Viewport->AddOverlayWidget(Hud.ToSharedRef(), 10);
		// Settle: the first frames build caches and glide the store's scroll box.
		for (int32 i = 0; i < 60; ++i)
		{
			FSlateApplication::Get().Tick(1.0f / 60.0f);
		}
		return true;
	}
	~FBenchWindow()
	{
		Hud.Reset();
		Viewport.Reset();
		FSlateApplication::Shutdown();
		Backend.Reset();
		GDisplay.Stop();
	}
};

void DrawFrame(benchmark::State& State, void (*Fill)(SHVHud&))
{
	FBenchWindow Window;
	if (!Window.Open(State, Fill))
	{
		return;
	}
	FHVGLFrame& Frame = *Window.Backend->GetGLFrame();
	const FSlateWindowElementList& DrawList = FSlateApplication::Get().GetDrawList();
	// The first frame fills the glyph atlas and uploads the picture.
	Frame.Draw(FIntPoint(1280, 720), &DrawList);
	glFinish();
	for (auto _ : State)
	{
		Frame.Draw(FIntPoint(1280, 720), &DrawList);
		glFinish();
	}
	State.counters["elements"] = double(DrawList.GetElements().Num());
	State.counters["draws"] = double(Frame.GetSlateRenderer().GetDrawCalls());
}
BENCHMARK_CAPTURE(DrawFrame, Store36Cards, &FillStore36Cards)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawFrame, StartMenu, &FillStartMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the widget frame (tick, layout, paint) and the swap, as the
// engine loop runs it.
void PaintDrawAndPresent(benchmark::State& State, void (*Fill)(SHVHud&))
{
	FBenchWindow Window;
	if (!Window.Open(State, Fill))
	{
		return;
	}
	Window.Backend->Present();
	for (auto _ : State)
	{
		FSlateApplication::Get().Tick(1.0f / 60.0f);
		Window.Backend->Present();
		glFinish();
	}
}
BENCHMARK_CAPTURE(PaintDrawAndPresent, Store36Cards, &FillStore36Cards)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PaintDrawAndPresent, StartMenu, &FillStartMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
}

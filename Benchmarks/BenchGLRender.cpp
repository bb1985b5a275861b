// Drawing a full HUD frame with OpenGL at 1280 x 720 on Mesa's software
// renderer (on a virtual display of its own): the widgets' draw list of a
// store-sized screen (a title bar and 36 cards with pictures, texts, bars and
// buttons; see Tests/Window/CardScene.h), the frame resolved into the window
// and finished. The goal is under 4 ms a frame. The tree stands in for the
// game's start menu and store screens, which are built elsewhere; it has
// their size and kinds of elements.
#include "Platform/Launch/SDLBackend.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/RenderGL/GLSlateRenderer.h"
#include "Support/XvfbServer.h"
#include "Window/CardScene.h"

#include <benchmark/benchmark.h>

namespace
{
FXvfbServer GDisplay;

struct FBenchWindow
{
	TUniquePtr<FHVSDLBackend> Backend;
	FCardScene Scene;
	TSharedPtr<SViewport> Viewport;

	bool Open(benchmark::State& State)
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
		Viewport->AddOverlayWidget(Scene.MakeTree(), 0);
		FSlateApplication::Get().Tick(1.0f / 60.0f);
		return true;
	}
	~FBenchWindow()
	{
		FSlateApplication::Shutdown();
		Backend.Reset();
		GDisplay.Stop();
	}
};

void BM_DrawStoreFrame(benchmark::State& State)
{
	FBenchWindow Window;
	if (!Window.Open(State))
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
BENCHMARK(BM_DrawStoreFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the widget frame (tick, layout, paint) and the swap, as the
// engine loop runs it.
void BM_PaintDrawAndPresentStoreFrame(benchmark::State& State)
{
	FBenchWindow Window;
	if (!Window.Open(State))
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
BENCHMARK(BM_PaintDrawAndPresentStoreFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
}

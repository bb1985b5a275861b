// The engine loop: start-up, one frame at a time in a fixed order, shut-down.
//
// Start-up (PreInit, then Init): the game's modules start; every "InputDevice"
// feature is asked once for a device, held until shut-down; the world is made
// with its game mode and viewport; the local player controller is spawned and
// BeginPlay runs.
//
// Each frame (Tick), in this order:
//   1. the backend's window events go to the widgets; what they leave and
//      every gamepad event reaches the player controller's InputKey;
//   2. each input device: Tick(dt), then SendControllerEvents();
//   3. HTTP poll (completions that are due);
//   4. the core ticker;
//   5. the world tick (the controller's PlayerTick, other actors unless
//      paused, audio fades);
//   6. widget tick and paint;
//   7. render the view target;
//   8. present; then a quit asked for during the frame ends the loop.
//
// Shut-down (Exit): EndPlay and the world destroyed, HTTP cancelled, the
// modules shut down, then the held devices released.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/IInputDevice.h"
#include "Platform/Launch/Backend.h"
#include "Platform/Launch/EngineMessageHandler.h"

class FHVEngineLoop
{
public:
	// The world side of the loop.
	struct FWorldHooks
	{
		TFunction<void(IHVBackend&)> CreateWorld;
		TFunction<void()> BeginPlay;
		TFunction<bool(const FInputKeyEventArgs&)> InputKey;
		TFunction<void(const FVector2D&)> MouseMoved;
		TFunction<void(float)> TickWorld;
		TFunction<void()> Render;
		// True once the game asked to quit.
		TFunction<bool()> WantsQuit;
		TFunction<void()> EndPlay;
	};
	// The widget layer: it sees window events first and hands what it does
	// not take to the engine's handler (GetEngineMessageHandler).
	struct FWidgetHooks
	{
		TSharedPtr<FGenericApplicationMessageHandler> WindowEvents;
		TFunction<void(float)> TickAndPaint;
	};
	// The HTTP module's per-frame poll and its shut-down.
	struct FHttpHooks
	{
		TFunction<void()> Poll;
		TFunction<void()> Shutdown;
	};

	explicit FHVEngineLoop(TUniquePtr<IHVBackend> InBackend);
	~FHVEngineLoop();

	void SetWorldHooks(FWorldHooks Hooks) { World = std::move(Hooks); }
	void SetWidgetHooks(FWidgetHooks Hooks) { Widgets = std::move(Hooks); }
	void SetHttpHooks(FHttpHooks Hooks) { Http = std::move(Hooks); }

	void PreInit();
	void Init();
	// One frame; false once the loop should end (quit, window closed).
	bool Tick();
	void Exit();
	// Init to Exit, for at most MaxFrames frames (0: no limit). Returns the
	// number of frames run.
	int32 Run(int32 MaxFrames);

	IHVBackend& GetBackend() { return *Backend; }
	TSharedRef<FHVEngineMessageHandler> GetEngineMessageHandler() const { return MessageHandler; }
	const TArray<TSharedPtr<IInputDevice>>& GetInputDevices() const { return InputDevices; }
	int32 GetFrameCount() const { return Frames; }

private:
	TUniquePtr<IHVBackend> Backend;
	TSharedRef<FHVEngineMessageHandler> MessageHandler;
	TArray<TSharedPtr<IInputDevice>> InputDevices;
	FWorldHooks World;
	FWidgetHooks Widgets;
	FHttpHooks Http;
	int32 Frames = 0;
	bool bStarted = false;
	bool bExited = false;
};

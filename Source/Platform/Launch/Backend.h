// The window backends behind the engine loop: where events, frame times and
// the viewport size come from and where finished frames go. The headless
// backend has no window: it replays a scripted input file and runs at a fixed
// frame time (on a clock of its own that FPlatformTime follows) or in real time.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/GenericApplicationMessageHandler.h"
#include "Platform/Input/InputSettings.h"
#include "Platform/Launch/InputScript.h"

class IHVBackend
{
public:
	virtual ~IHVBackend() = default;
	// Starts a frame and returns its length in seconds.
	virtual float BeginFrame() = 0;
	// Hands this frame's window events to the handler, in the order they came.
	virtual void PumpEvents(FGenericApplicationMessageHandler& Handler) = 0;
	// Shows the finished frame.
	virtual void Present() = 0;
	virtual FVector2D GetViewportSize() const = 0;
	// False while the pointer is outside the window or there is none.
	virtual bool GetCursorPosition(FVector2D& Out) const = 0;
	// The window was closed (or the script said quit).
	virtual bool IsQuitRequested() const = 0;
};

class FHVHeadlessBackend : public IHVBackend
{
public:
	struct FOptions
	{
		// Seconds per frame; with bRealTime the measured time is used instead.
		float FixedFrameTime = 1.0f / 60.0f;
		bool bRealTime = false;
		FVector2D ViewportSize{1280.0, 720.0};
		TArray<FHVScriptEvent> Script;
		// Held keys repeat after these delays.
		FInputSettings Repeat;
	};

	explicit FHVHeadlessBackend(FOptions InOptions);
	~FHVHeadlessBackend() override;

	float BeginFrame() override;
	void PumpEvents(FGenericApplicationMessageHandler& Handler) override;
	void Present() override { ++PresentedFrames; }
	FVector2D GetViewportSize() const override { return Options.ViewportSize; }
	bool GetCursorPosition(FVector2D& Out) const override;
	bool IsQuitRequested() const override { return bQuit; }

	// Frames begun so far; the first frame is frame 0.
	int32 GetFrameNumber() const { return Frame; }
	int32 GetPresentedFrames() const { return PresentedFrames; }
	// The pad that scripted gamepad keys come from.
	FInputDeviceId GetScriptPadId() const { return PadId; }

private:
	struct FHeldKey
	{
		FKey Key;
		double NextRepeat = 0.0;
	};
	void KeyDown(FGenericApplicationMessageHandler& Handler, const FKey& Key);
	void KeyUp(FGenericApplicationMessageHandler& Handler, const FKey& Key);
	void MouseDown(FGenericApplicationMessageHandler& Handler, const FKey& Button, const FVector2D& At);
	// Pad 0, mapped to the primary user the first time it is used.
	FInputDeviceId ScriptPad();
	void Analog(FGenericApplicationMessageHandler& Handler, const FHVScriptEvent& Event);

	FOptions Options;
	int32 Frame = -1;
	int32 NextEvent = 0;
	int32 PresentedFrames = 0;
	// The backend's clock: the sum of frame times (fixed) or real seconds.
	double Now = 0.0;
	double LastRealTime = 0.0;
	bool bQuit = false;
	bool bHasCursor = false;
	FVector2D Cursor;
	TArray<FHeldKey> Held;
	// Keys from "key" lines, let go one frame later.
	TArray<FKey> ReleaseNextFrame;
	FKey LastDownButton;
	double LastDownTime = -1.0;
	FVector2D LastDownAt;
	FInputDeviceId PadId;
	// A trigger pulled past the pad's threshold also holds its button down.
	bool bTriggerDown[2] = {false, false};
};

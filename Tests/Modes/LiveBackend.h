// A headless backend whose input is decided while the game runs: a script
// writer looks at the game before each frame and queues the frame's events,
// which are delivered exactly as the scripted headless backend delivers the
// same lines of an input file (same order, same pointer moves, same key
// releases and repeats), and written down as those lines.
#pragma once

#include "Platform/Launch/Backend.h"

class FHVLiveBackend : public IHVBackend
{
public:
	explicit FHVLiveBackend(float InFrameTime = 1.0f / 60.0f, FVector2D InViewportSize = FVector2D(1280, 720));
	~FHVLiveBackend() override;

	// Events for the next frame, in the order given.
	void Click(const FVector2D& At);
	void Key(const FKey& InKey);
	void KeyDown(const FKey& InKey);
	void KeyUp(const FKey& InKey);
	void Quit();
	// A comment line in the written script, before the next frame's events.
	void Comment(const FString& Text);

	// The script lines written so far.
	const FString& GetScript() const { return Script; }
	// The frame the queued events will be delivered in.
	int32 NextFrame() const { return Frame + 1; }

	float BeginFrame() override;
	void PumpEvents(FGenericApplicationMessageHandler& Handler) override;
	void Present() override {}
	FVector2D GetViewportSize() const override { return ViewportSize; }
	bool GetCursorPosition(FVector2D& Out) const override;
	bool IsQuitRequested() const override { return bQuit; }

private:
	struct FQueued
	{
		FHVScriptEvent::EKind Kind;
		FKey Key;
		FVector2D At;
	};
	struct FHeldKey
	{
		FKey Key;
		double NextRepeat = 0.0;
	};
	void Press(FGenericApplicationMessageHandler& Handler, const FKey& InKey);
	void Release(FGenericApplicationMessageHandler& Handler, const FKey& InKey);
	void Line(const FString& Text);

	float FrameTime;
	FVector2D ViewportSize;
	FInputSettings Repeat;
	int32 Frame = -1;
	double Now = 0.0;
	bool bQuit = false;
	bool bHasCursor = false;
	FVector2D Cursor;
	TArray<FQueued> Queue;
	TArray<FHeldKey> Held;
	TArray<FKey> ReleaseNextFrame;
	FKey LastDownButton;
	double LastDownTime = -1.0;
	FVector2D LastDownAt;
	FString Script;
};

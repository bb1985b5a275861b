// Game pads through SDL's game controller interface, for the windowed
// backend: each pad gets an input device id mapped to the first local player;
// its buttons arrive as the gamepad keys, its sticks and triggers as analog
// values (stick Y up positive, triggers 0..1) and also as the stick-direction
// and trigger buttons; held buttons repeat after the input ini's delays.
// DualSense pads are left alone: the game's own HID device reads them, so
// their input never arrives twice.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/GenericApplicationMessageHandler.h"
#include "Platform/Input/InputSettings.h"

union SDL_Event;
struct _SDL_GameController;

class FHVSDLGamepads
{
public:
	explicit FHVSDLGamepads(const FInputSettings& InRepeat) : Repeat(InRepeat) {}
	~FHVSDLGamepads();
	FHVSDLGamepads(const FHVSDLGamepads&) = delete;
	FHVSDLGamepads& operator=(const FHVSDLGamepads&) = delete;

	// Takes a pad event (added, removed, button, axis) at time Now (seconds);
	// false for any other event.
	bool HandleEvent(const SDL_Event& Event, FGenericApplicationMessageHandler& Handler, double Now);
	// Once a frame after the events: the analog values that changed, the
	// stick and trigger buttons they press or let go, and repeats that are due.
	void Tick(FGenericApplicationMessageHandler& Handler, double Now);

	int32 GetNumPads() const { return Pads.Num(); }
	// The device id of the Index-th open pad (tests).
	FInputDeviceId GetPadDeviceId(int32 Index) const { return Pads[Index]->Device; }

	// True for the pads the game's own device reads (Sony's DualSense and
	// DualSense Edge).
	static bool IsDualSense(uint16 Vendor, uint16 Product);

private:
	// Six axes in SDL's order: left x, left y, right x, right y, triggers.
	static constexpr int32 NumAxes = 6;
	// Buttons made from the axes: four directions of each stick, two triggers.
	static constexpr int32 NumAxisButtons = 10;

	struct FHeld
	{
		FName Key;
		double NextRepeat = 0.0;
	};
	struct FPad
	{
		_SDL_GameController* Controller = nullptr;
		int32 Instance = -1;
		FInputDeviceId Device;
		float Axes[NumAxes] = {};
		float SentAxes[NumAxes] = {};
		bool AxisButtons[NumAxisButtons] = {};
		TArray<FHeld> Held;
	};

	void Open(int32 DeviceIndex);
	void Close(int32 Instance, FGenericApplicationMessageHandler& Handler);
	FPad* Find(int32 Instance);
	void Press(FPad& Pad, const FName& Key, FGenericApplicationMessageHandler& Handler, double Now);
	void Release(FPad& Pad, const FName& Key, FGenericApplicationMessageHandler& Handler);

	FInputSettings Repeat;
	TArray<TUniquePtr<FPad>> Pads;
};

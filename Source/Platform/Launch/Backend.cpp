/*
 * Stands in for a window by replaying scripted input against a clock of its own. BeginFrame
 * numbers the frame and moves Now on; PumpEvents must follow it, because it picks the script
 * events due by Frame and times key repeats and double clicks by Now. Held keys, the cursor and
 * the trigger states carry over from frame to frame. With a fixed frame time, FPlatformTime reads
 * the same clock until the backend is destroyed.
 */
#include "Backend.h"

#include "Platform/Core/PlatformTime.h"

#include <chrono>
#include <thread>

namespace
{
// A second press of the same button this soon and this close is a double click.
constexpr double DoubleClickSeconds = 0.5;
constexpr double DoubleClickPixels = 4.0;
// Where the fixed clock starts, so that time stamps are never zero.
constexpr double FixedClockStart = 1000.0;
// A real-time frame never counts for more than this (a stall, a debugger).
constexpr float MaxRealFrameTime = 0.25f;

// A steady clock, so changing the system time cannot make a frame's length negative.
double RealSeconds()
{
	using namespace std::chrono;
	return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}

FHVHeadlessBackend::FHVHeadlessBackend(FOptions InOptions) : Options(std::move(InOptions))
{
	// Written as a negated test so that NaN, like zero and negative values, falls back to 1/60.
	if (!(Options.FixedFrameTime > 0.0f))
	{
		Options.FixedFrameTime = 1.0f / 60.0f;
	}
	if (Options.bRealTime)
	{
		LastRealTime = RealSeconds();
	}
	else
	{
		// The clock function captures this, so the destructor has to remove it before the object
		// is gone.
		FPlatformTime::SetClockOverride([this]() { return FixedClockStart + Now; });
	}
}

FHVHeadlessBackend::~FHVHeadlessBackend()
{
	if (!Options.bRealTime)
	{
		FPlatformTime::SetClockOverride(nullptr);
	}
}

float FHVHeadlessBackend::BeginFrame()
{
	// Frame starts at -1, so the first call makes it 0 and events scripted for frame 0 are due at
	// once.
	++Frame;
	if (!Options.bRealTime)
	{
		// Frame 0 starts at the clock's start; every later one a step on.
		if (Frame > 0)
		{
			Now += Options.FixedFrameTime;
		}
		return Options.FixedFrameTime;
	}
	double Elapsed = RealSeconds() - LastRealTime;
	// In real time FixedFrameTime is the shortest frame: at 1/60, a frame that took 5 ms sleeps
	// for about 11.7 ms more.
	if (Elapsed < Options.FixedFrameTime)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Options.FixedFrameTime - Elapsed));
	}
	// Measured again because a sleep can overrun. LastRealTime takes the full time but Dt is
	// capped, so a 2 s stall counts as 0.25 s and the rest is never made up.
	const double RealNow = RealSeconds();
	Elapsed = RealNow - LastRealTime;
	LastRealTime = RealNow;
	const float Dt = FMath::Min(static_cast<float>(Elapsed), MaxRealFrameTime);
	Now += Dt;
	return Dt;
}

bool FHVHeadlessBackend::GetCursorPosition(FVector2D& Out) const
{
	if (!bHasCursor)
	{
		return false;
	}
	Out = Cursor;
	return true;
}

void FHVHeadlessBackend::KeyDown(FGenericApplicationMessageHandler& Handler, const FKey& Key)
{
	// A key already held sends no second press and gets no second entry in Held.
	for (const FHeldKey& H : Held)
	{
		if (H.Key == Key)
		{
			return;
		}
	}
	Held.Add(FHeldKey{Key, Now + Options.Repeat.InitialButtonRepeatDelay});
	if (Key.IsGamepadKey())
	{
		// ScriptPad sets PadId on first use. A gamepad key enters Held only through here, so KeyUp
		// and the repeat loop can use PadId directly.
		Handler.OnControllerButtonPressed(Key.GetFName(), IPlatformInputDeviceMapper::Get().GetPrimaryPlatformUser(),
			ScriptPad(), false);
	}
	else
	{
		Handler.OnKeyDown(Key, 0, false);
	}
}

void FHVHeadlessBackend::KeyUp(FGenericApplicationMessageHandler& Handler, const FKey& Key)
{
	const int32 At = Held.IndexOfByPredicate([&Key](const FHeldKey& H) { return H.Key == Key; });
	// A release for a key that is not held is dropped, for instance when a KeyUp event came before
	// the queued release.
	if (At == INDEX_NONE)
	{
		return;
	}
	Held.RemoveAt(At);
	if (Key.IsGamepadKey())
	{
		Handler.OnControllerButtonReleased(Key.GetFName(),
			IPlatformInputDeviceMapper::Get().GetPrimaryPlatformUser(), PadId, false);
	}
	else
	{
		Handler.OnKeyUp(Key);
	}
}

FInputDeviceId FHVHeadlessBackend::ScriptPad()
{
	if (!PadId.IsValid())
	{
		IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
		PadId = Mapper.AllocateNewInputDeviceId();
		Mapper.Internal_MapInputDeviceToUser(PadId, Mapper.GetPrimaryPlatformUser(),
			EInputDeviceConnectionState::Connected);
	}
	return PadId;
}

void FHVHeadlessBackend::Analog(FGenericApplicationMessageHandler& Handler, const FHVScriptEvent& E)
{
	const FPlatformUserId User = IPlatformInputDeviceMapper::Get().GetPrimaryPlatformUser();
	const FInputDeviceId Pad = ScriptPad();
	// One stick event carries both axes in Position; the key only selects the side, and anything
	// but Gamepad_LeftX means the right stick.
	if (E.Kind == FHVScriptEvent::EKind::Stick)
	{
		const bool bLeft = E.Key == EKeys::Gamepad_LeftX;
		Handler.OnControllerAnalog(bLeft ? FGamepadKeyNames::Gamepad_LeftX : FGamepadKeyNames::Gamepad_RightX, User,
			Pad, static_cast<float>(E.Position.X));
		Handler.OnControllerAnalog(bLeft ? FGamepadKeyNames::Gamepad_LeftY : FGamepadKeyNames::Gamepad_RightY, User,
			Pad, static_cast<float>(E.Position.Y));
		return;
	}
	// A pad reports a trigger as its axis and, past 30 of 255, as a button.
	const bool bLeft = E.Key == EKeys::Gamepad_LeftTriggerAxis;
	const float Value = static_cast<float>(E.Position.X);
	Handler.OnControllerAnalog(E.Key.GetFName(), User, Pad, Value);
	// A pull of 0.11 gives 28.05 and stays up; 0.12 gives 30.6 and counts as down. The button
	// event goes out only when this state changes.
	const bool bDown = Value * 255.0f > 30.0f;
	bool& bWasDown = bTriggerDown[bLeft ? 0 : 1];
	if (bDown != bWasDown)
	{
		bWasDown = bDown;
		const FName Button = bLeft ? FGamepadKeyNames::Gamepad_LeftTrigger : FGamepadKeyNames::Gamepad_RightTrigger;
		if (bDown)
		{
			Handler.OnControllerButtonPressed(Button, User, Pad, false);
		}
		else
		{
			Handler.OnControllerButtonReleased(Button, User, Pad, false);
		}
	}
}

void FHVHeadlessBackend::MouseDown(FGenericApplicationMessageHandler& Handler, const FKey& Button,
	const FVector2D& At)
{
	// A negative LastDownTime means there is no first click to pair with. Presses at 0, 0.3 and
	// 0.6 s in one spot give a press, a double click and a press.
	const bool bDouble = Button == LastDownButton && LastDownTime >= 0.0 &&
		Now - LastDownTime <= DoubleClickSeconds && FVector2D::Distance(At, LastDownAt) <= DoubleClickPixels;
	if (bDouble)
	{
		// A third quick press starts a new pair.
		LastDownTime = -1.0;
		Handler.OnMouseDoubleClick(Button, At);
		return;
	}
	LastDownButton = Button;
	LastDownTime = Now;
	LastDownAt = At;
	Handler.OnMouseDown(Button, At);
}

void FHVHeadlessBackend::PumpEvents(FGenericApplicationMessageHandler& Handler)
{
	// Taken out before the script runs, so last frame's keys are released before new presses, and
	// keys queued below wait for the next frame.
	TArray<FKey> Release = MoveTemp(ReleaseNextFrame);
	ReleaseNextFrame.Reset();
	for (const FKey& Key : Release)
	{
		KeyUp(Handler, Key);
	}
	using EKind = FHVScriptEvent::EKind;
	// Stops at the first event of a later frame, so the script has to be in frame order; an
	// earlier frame placed after it would wait.
	while (NextEvent < Options.Script.Num() && Options.Script[NextEvent].Frame <= Frame)
	{
		const FHVScriptEvent& E = Options.Script[NextEvent++];
		if (E.Kind == EKind::Move || E.Kind == EKind::Click || E.Kind == EKind::MouseDown ||
			E.Kind == EKind::MouseUp)
		{
			// The move goes out before any button event, so the handler knows the position first.
			// An unchanged position sends nothing.
			if (!bHasCursor || Cursor != E.Position)
			{
				bHasCursor = true;
				Cursor = E.Position;
				Handler.OnMouseMove(Cursor);
			}
		}
		switch (E.Kind)
		{
		case EKind::KeyDown:
			KeyDown(Handler, E.Key);
			break;
		case EKind::KeyUp:
			KeyUp(Handler, E.Key);
			break;
		case EKind::Key:
			KeyDown(Handler, E.Key);
			ReleaseNextFrame.AddUnique(E.Key);
			break;
		case EKind::Move:
			break;
		case EKind::Click:
			MouseDown(Handler, E.Key, E.Position);
			// A click is pressed and released within one frame, unlike a Key event, which is held
			// until the next.
			Handler.OnMouseUp(E.Key, E.Position);
			break;
		case EKind::MouseDown:
			MouseDown(Handler, E.Key, E.Position);
			break;
		case EKind::MouseUp:
			Handler.OnMouseUp(E.Key, E.Position);
			break;
		case EKind::Type:
			for (TCHAR C : E.Text)
			{
				Handler.OnKeyChar(C, false);
			}
			break;
		case EKind::Stick:
		case EKind::Trigger:
			Analog(Handler, E);
			break;
		case EKind::Quit:
			// Only sets a flag: the remaining events due this frame are still sent.
			bQuit = true;
			break;
		}
	}
	// Keys still held repeat, as an operating system repeats them.
	for (FHeldKey& H : Held)
	{
		// The small margin absorbs rounding in the summed frame times, which could otherwise delay
		// a repeat by a frame.
		if (Now + 1e-9 >= H.NextRepeat)
		{
			// Counted from Now, so a long frame yields one repeat per key, not a burst.
			H.NextRepeat = Now + Options.Repeat.ButtonRepeatDelay;
			if (H.Key.IsGamepadKey())
			{
				Handler.OnControllerButtonPressed(H.Key.GetFName(),
					IPlatformInputDeviceMapper::Get().GetPrimaryPlatformUser(), PadId, true);
			}
			else
			{
				Handler.OnKeyDown(H.Key, 0, true);
			}
		}
	}
}

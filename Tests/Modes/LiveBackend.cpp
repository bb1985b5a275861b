/*
 * Feeds the engine loop input that a test decides on while it runs, and records the same input as
 * a script. Each input call both queues an event and appends a script line with a frame number;
 * BeginFrame then advances the clock by a fixed step, and PumpEvents delivers what was queued. Key
 * presses, releases and repeats share one list of held keys, so they agree on what is down.
 */
#include "LiveBackend.h"

#include "Platform/Core/PlatformTime.h"
#include "Platform/Input/InputDeviceMapper.h"

namespace
{
// The scripted backend's clock start and double-click limits.
constexpr double ClockStart = 1000.0;
constexpr double DoubleClickSeconds = 0.5;
constexpr double DoubleClickPixels = 4.0;
}

FHVLiveBackend::FHVLiveBackend(float InFrameTime, FVector2D InViewportSize)
	: FrameTime(InFrameTime), ViewportSize(InViewportSize), Repeat(FInputSettings::Load())
{
	// The lambda holds this object's address, so the destructor has to clear the override before
	// the object goes.
	FPlatformTime::SetClockOverride([this]() { return ClockStart + Now; });
}

FHVLiveBackend::~FHVLiveBackend()
{
	FPlatformTime::SetClockOverride(nullptr);
}

void FHVLiveBackend::Line(const FString& Text)
{
	// Input queued after frame 4 is delivered by the pump of frame 5, so the line is written for
	// 5.
	Script += FString::Printf(TEXT("%d "), Frame + 1) + Text + TEXT("\n");
}

void FHVLiveBackend::Click(const FVector2D& At)
{
	Queue.Add({FHVScriptEvent::EKind::Click, EKeys::LeftMouseButton, At});
	Line(FString::Printf(TEXT("click %d %d"), static_cast<int32>(At.X), static_cast<int32>(At.Y)));
}

void FHVLiveBackend::Key(const FKey& InKey)
{
	Queue.Add({FHVScriptEvent::EKind::Key, InKey, FVector2D()});
	Line(TEXT("key ") + InKey.ToString());
}

void FHVLiveBackend::KeyDown(const FKey& InKey)
{
	Queue.Add({FHVScriptEvent::EKind::KeyDown, InKey, FVector2D()});
	Line(TEXT("keydown ") + InKey.ToString());
}

void FHVLiveBackend::KeyUp(const FKey& InKey)
{
	Queue.Add({FHVScriptEvent::EKind::KeyUp, InKey, FVector2D()});
	Line(TEXT("keyup ") + InKey.ToString());
}

void FHVLiveBackend::Quit()
{
	Queue.Add({FHVScriptEvent::EKind::Quit, FKey(), FVector2D()});
	Line(TEXT("quit"));
}

void FHVLiveBackend::Comment(const FString& Text)
{
	Script += TEXT("# ") + Text + TEXT("\n");
}

float FHVLiveBackend::BeginFrame()
{
	++Frame;
	if (Frame > 0)
	{
		Now += FrameTime;
	}
	return FrameTime;
}

bool FHVLiveBackend::GetCursorPosition(FVector2D& Out) const
{
	if (!bHasCursor)
	{
		return false;
	}
	Out = Cursor;
	return true;
}

void FHVLiveBackend::Press(FGenericApplicationMessageHandler& Handler, const FKey& InKey)
{
	for (const FHeldKey& H : Held)
	{
		if (H.Key == InKey)
		{
			return;
		}
	}
	Held.Add(FHeldKey{InKey, Now + Repeat.InitialButtonRepeatDelay});
	Handler.OnKeyDown(InKey, 0, false);
}

void FHVLiveBackend::Release(FGenericApplicationMessageHandler& Handler, const FKey& InKey)
{
	const int32 At = Held.IndexOfByPredicate([&InKey](const FHeldKey& H) { return H.Key == InKey; });
	if (At == INDEX_NONE)
	{
		return;
	}
	Held.RemoveAt(At);
	Handler.OnKeyUp(InKey);
}

void FHVLiveBackend::PumpEvents(FGenericApplicationMessageHandler& Handler)
{
	// Moved out first, because Key events below fill the list again for the next frame. Releasing
	// before new events lets a key pressed in the last frame go down again in this one.
	TArray<FKey> Release = MoveTemp(ReleaseNextFrame);
	ReleaseNextFrame.Reset();
	for (const FKey& K : Release)
	{
		this->Release(Handler, K);
	}
	TArray<FQueued> Events = MoveTemp(Queue);
	Queue.Reset();
	using EKind = FHVScriptEvent::EKind;
	for (const FQueued& E : Events)
	{
		switch (E.Kind)
		{
		case EKind::Click:
		{
			if (!bHasCursor || Cursor != E.At)
			{
				bHasCursor = true;
				Cursor = E.At;
				Handler.OnMouseMove(Cursor);
			}
			const bool bDouble = E.Key == LastDownButton && LastDownTime >= 0.0 &&
				Now - LastDownTime <= DoubleClickSeconds && FVector2D::Distance(E.At, LastDownAt) <= DoubleClickPixels;
			if (bDouble)
			{
				// Clears the first click, so three quick clicks give down, double, down.
				LastDownTime = -1.0;
				Handler.OnMouseDoubleClick(E.Key, E.At);
			}
			else
			{
				LastDownButton = E.Key;
				LastDownTime = Now;
				LastDownAt = E.At;
				Handler.OnMouseDown(E.Key, E.At);
			}
			Handler.OnMouseUp(E.Key, E.At);
			break;
		}
		case EKind::Key:
			Press(Handler, E.Key);
			ReleaseNextFrame.AddUnique(E.Key);
			break;
		case EKind::KeyDown:
			Press(Handler, E.Key);
			break;
		case EKind::KeyUp:
			this->Release(Handler, E.Key);
			break;
		case EKind::Quit:
			bQuit = true;
			break;
		default:
			break;
		}
	}
	for (FHeldKey& H : Held)
	{
		// The small margin absorbs rounding in the summed clock. The next repeat counts from Now,
		// so a long frame gives one repeat, not a burst.
		if (Now + 1e-9 >= H.NextRepeat)
		{
			H.NextRepeat = Now + Repeat.ButtonRepeatDelay;
			Handler.OnKeyDown(H.Key, 0, true);
		}
	}
}

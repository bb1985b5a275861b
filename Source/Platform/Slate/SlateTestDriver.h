// Drives the Slate application the way a player would, for tests and
// scripted headless runs: find a widget by its text, click it, type into the
// focused widget, press keys and advance frames. Events go through the same
// handler as the window backend's.
#pragma once

#include "SlateMessageHandler.h"

class FSlateTestDriver
{
public:
	explicit FSlateTestDriver(float InFrameTime = 1.0f / 60.0f) : FrameTime(InFrameTime) {}

	// Runs Count frames of FrameTime each.
	void Frame(int32 Count = 1);

	// A text block or text box drawn in the last frame whose text is exactly
	// Text (the first in paint order), or null.
	TSharedPtr<SWidget> FindWidgetByText(const FString& Text) const;

	// Moves the pointer to the centre of a widget drawn in the last frame and
	// clicks there with a button (whatever is on top at that point gets the
	// click). False when the widget was not drawn.
	bool Click(const TSharedPtr<SWidget>& Widget, const FKey& Button = EKeys::LeftMouseButton);
	bool ClickText(const FString& Text, const FKey& Button = EKeys::LeftMouseButton);
	void ClickAt(const FVector2D& Position, const FKey& Button = EKeys::LeftMouseButton);
	void MoveMouse(const FVector2D& Position);
	void ScrollWheel(const FVector2D& Position, float Notches);

	// One character event per UTF-16 unit, to the focused widget.
	void TypeText(const FString& Text);
	// A key down then up; true when the down was handled.
	bool PressKey(const FKey& Key);
	bool KeyDown(const FKey& Key, bool bRepeat = false);
	bool KeyUp(const FKey& Key);

private:
	float FrameTime;
	FSlateMessageHandler Events;
};

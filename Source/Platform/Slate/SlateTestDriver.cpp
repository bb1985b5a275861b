/*
 * Drives the widgets as a user would, by sending mouse and key calls through Events, and advances
 * the application by fixed time steps. Text lookups and widget clicks rely on what was last
 * painted, so run a frame after changing the interface and before searching or clicking.
 */
#include "SlateTestDriver.h"

#include "SEditableTextBox.h"
#include "STextBlock.h"

void FSlateTestDriver::Frame(int32 Count)
{
	for (int32 i = 0; i < Count; ++i)
	{
		FSlateApplication::Get().Tick(FrameTime);
	}
}

TSharedPtr<SWidget> FSlateTestDriver::FindWidgetByText(const FString& Text) const
{
	TSharedPtr<SWidget> Found;
	FSlateApplication::Get().ForEachPaintedWidget(
		[&](SWidget& Widget)
		{
			// The walk continues after a match, so this keeps the first widget visited when
			// several show the same text.
			if (Found)
			{
				return;
			}
			if (const STextBlock* Block = dynamic_cast<const STextBlock*>(&Widget))
			{
				if (Block->GetText().ToString().Equals(Text, ESearchCase::CaseSensitive))
				{
					Found = Widget.AsShared();
				}
			}
			else if (const SEditableTextBox* Box = dynamic_cast<const SEditableTextBox*>(&Widget))
			{
				if (Box->GetText().ToString().Equals(Text, ESearchCase::CaseSensitive))
				{
					Found = Widget.AsShared();
				}
			}
		});
	return Found;
}

bool FSlateTestDriver::Click(const TSharedPtr<SWidget>& Widget, const FKey& Button)
{
	if (!Widget || !Widget->WasPaintedLastFrame())
	{
		return false;
	}
	// Aims at the centre of the cached geometry. The true returned below means the click was sent,
	// not that the widget handled it.
	ClickAt(Widget->GetCachedGeometry().GetLayoutBoundingRect().GetCenter(), Button);
	return true;
}

bool FSlateTestDriver::ClickText(const FString& Text, const FKey& Button)
{
	return Click(FindWidgetByText(Text), Button);
}

void FSlateTestDriver::ClickAt(const FVector2D& Position, const FKey& Button)
{
	// Moves first, so the pointer is already at the position when the button goes down.
	MoveMouse(Position);
	Events.OnMouseDown(Button, Position);
	Events.OnMouseUp(Button, Position);
}

void FSlateTestDriver::MoveMouse(const FVector2D& Position)
{
	Events.OnMouseMove(Position);
}

void FSlateTestDriver::ScrollWheel(const FVector2D& Position, float Notches)
{
	Events.OnMouseWheel(Notches, Position);
}

void FSlateTestDriver::TypeText(const FString& Text)
{
	for (TCHAR C : Text)
	{
		Events.OnKeyChar(C, false);
	}
}

bool FSlateTestDriver::PressKey(const FKey& Key)
{
	const bool bHandled = KeyDown(Key);
	// The release is sent even when the press was not handled, so the key is not left down; only
	// the press decides the result.
	KeyUp(Key);
	return bHandled;
}

bool FSlateTestDriver::KeyDown(const FKey& Key, bool bRepeat)
{
	return Events.OnKeyDown(Key, 0, bRepeat);
}

bool FSlateTestDriver::KeyUp(const FKey& Key)
{
	return Events.OnKeyUp(Key);
}

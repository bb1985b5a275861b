/*
 * Turns window, widget and gamepad events into calls on the InputKey and MouseMoved callbacks.
 * Keys and buttons go through Send, and gamepad events pass through SendController first, which
 * records the device in use. The overloads taking widget events unpack them, call the plain
 * overloads and turn the bool result into a reply.
 */
#include "EngineMessageHandler.h"

bool FHVEngineMessageHandler::Send(const FKey& Key, EInputEvent Event, float Amount, FInputDeviceId Device,
	FPlatformUserId User)
{
	// With no InputKey set the event counts as unhandled; otherwise the callback's own answer is
	// returned.
	return InputKey && InputKey(FInputKeyEventArgs(Key, Event, Amount, Device, User));
}

bool FHVEngineMessageHandler::SendController(const FKey& Key, EInputEvent Event, float Amount, FPlatformUserId User,
	FInputDeviceId Device)
{
	// An event without a valid user is dropped before the subsystem or the game sees it.
	if (!User.IsValid())
	{
		return false;
	}
	// The engine learns each user's most recently used device from its events.
	if (UInputDeviceSubsystem* Subsystem = UInputDeviceSubsystem::Get())
	{
		// Recorded before sending, so code reacting to the event already finds the new device, and
		// recorded even if nobody handles it.
		Subsystem->SetMostRecentlyUsedInputDeviceId(User, Device);
	}
	return Send(Key, Event, Amount, Device, User);
}

bool FHVEngineMessageHandler::OnKeyDown(const FKey& Key, TCHAR, bool bIsRepeat)
{
	return Send(Key, bIsRepeat ? IE_Repeat : IE_Pressed);
}

bool FHVEngineMessageHandler::OnKeyUp(const FKey& Key)
{
	return Send(Key, IE_Released);
}

bool FHVEngineMessageHandler::OnMouseDown(const FKey& Button, const FVector2D& CursorPos)
{
	// The position goes first, so whatever reacts to the press already knows where it happened.
	OnMouseMove(CursorPos);
	return Send(Button, IE_Pressed);
}

bool FHVEngineMessageHandler::OnMouseUp(const FKey& Button, const FVector2D& CursorPos)
{
	OnMouseMove(CursorPos);
	return Send(Button, IE_Released);
}

bool FHVEngineMessageHandler::OnMouseDoubleClick(const FKey& Button, const FVector2D& CursorPos)
{
	// The game reacts to presses: the second click of a pair is one too.
	OnMouseMove(CursorPos);
	// Both results are stored before they are combined: joining the calls directly with || would
	// skip IE_DoubleClick whenever the press was handled.
	const bool bPressed = Send(Button, IE_Pressed);
	const bool bDouble = Send(Button, IE_DoubleClick);
	return bPressed || bDouble;
}

bool FHVEngineMessageHandler::OnMouseMove(const FVector2D& CursorPos)
{
	if (MouseMoved)
	{
		MouseMoved(CursorPos);
	}
	// Moves are reported as unhandled even when the callback ran, so the widget overload replies
	// Unhandled too.
	return false;
}

bool FHVEngineMessageHandler::OnControllerAnalog(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
	FInputDeviceId InputDeviceId, float AnalogValue)
{
	return SendController(FKey(KeyName), IE_Axis, AnalogValue, PlatformUserId, InputDeviceId);
}

bool FHVEngineMessageHandler::OnControllerButtonPressed(FGamepadKeyNames::Type KeyName,
	FPlatformUserId PlatformUserId, FInputDeviceId InputDeviceId, bool bIsRepeat)
{
	// Presses and repeats carry an amount of 1 and releases 0, while an axis passes its value on
	// unchanged.
	return SendController(FKey(KeyName), bIsRepeat ? IE_Repeat : IE_Pressed, 1.0f, PlatformUserId, InputDeviceId);
}

bool FHVEngineMessageHandler::OnControllerButtonReleased(FGamepadKeyNames::Type KeyName,
	FPlatformUserId PlatformUserId, FInputDeviceId InputDeviceId, bool)
{
	return SendController(FKey(KeyName), IE_Released, 0.0f, PlatformUserId, InputDeviceId);
}

namespace
{
FReply ReplyOf(bool bHandled)
{
	return bHandled ? FReply::Handled() : FReply::Unhandled();
}
}

FReply FHVEngineMessageHandler::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// The effecting button is the one that caused this event, not just one being held. The
	// geometry is ignored, so the position stays in screen space.
	return ReplyOf(OnMouseDown(MouseEvent.GetEffectingButton(), MouseEvent.GetScreenSpacePosition()));
}

FReply FHVEngineMessageHandler::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	return ReplyOf(OnMouseUp(MouseEvent.GetEffectingButton(), MouseEvent.GetScreenSpacePosition()));
}

FReply FHVEngineMessageHandler::OnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent& MouseEvent)
{
	return ReplyOf(OnMouseDoubleClick(MouseEvent.GetEffectingButton(), MouseEvent.GetScreenSpacePosition()));
}

FReply FHVEngineMessageHandler::OnMouseMove(const FGeometry&, const FPointerEvent& MouseEvent)
{
	return ReplyOf(OnMouseMove(MouseEvent.GetScreenSpacePosition()));
}

FReply FHVEngineMessageHandler::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	// The character is passed as 0 because the plain overload ignores it.
	return ReplyOf(OnKeyDown(InKeyEvent.GetKey(), 0, InKeyEvent.IsRepeat()));
}

FReply FHVEngineMessageHandler::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	return ReplyOf(OnKeyUp(InKeyEvent.GetKey()));
}

/*
 * Turns each keyboard and mouse call into a Slate event value and hands it to the matching Process
 * call of the application singleton, returning that call's result so the caller learns whether the
 * input was taken. Gamepad calls bypass the application and are forwarded with their arguments
 * unchanged to the handler in GamepadEvents.
 */
#include "SlateMessageHandler.h"

bool FSlateMessageHandler::OnKeyDown(const FKey& Key, TCHAR, bool bIsRepeat)
{
	// The character that comes with the key is dropped here, since text arrives through OnKeyChar.
	// The modifier state is a default one, so this event does not say which modifiers are held.
	return FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, FModifierKeysState(), bIsRepeat));
}

bool FSlateMessageHandler::OnKeyUp(const FKey& Key)
{
	return FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key));
}

bool FSlateMessageHandler::OnKeyChar(TCHAR Character, bool bIsRepeat)
{
	return FSlateApplication::Get().ProcessKeyCharEvent(FCharacterEvent(Character, FModifierKeysState(), bIsRepeat));
}

bool FSlateMessageHandler::OnMouseDown(const FKey& Button, const FVector2D& CursorPos)
{
	return FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(CursorPos, Button));
}

bool FSlateMessageHandler::OnMouseUp(const FKey& Button, const FVector2D& CursorPos)
{
	return FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(CursorPos, Button));
}

bool FSlateMessageHandler::OnMouseDoubleClick(const FKey& Button, const FVector2D& CursorPos)
{
	return FSlateApplication::Get().ProcessMouseButtonDoubleClickEvent(FPointerEvent(CursorPos, Button));
}

bool FSlateMessageHandler::OnMouseMove(const FVector2D& CursorPos)
{
	return FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(CursorPos, FKey()));
}

bool FSlateMessageHandler::OnMouseWheel(float Delta, const FVector2D& CursorPos)
{
	// A wheel turn has no button, hence the empty key; the delta is filled in separately before
	// the event is routed.
	FPointerEvent Event(CursorPos, FKey());
	Event.WheelDelta = Delta;
	return FSlateApplication::Get().ProcessMouseWheelOrGestureEvent(Event);
}

bool FSlateMessageHandler::OnControllerAnalog(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
	FInputDeviceId InputDeviceId, float AnalogValue)
{
	// Without a handler the test stops at the null pointer and returns false, meaning unhandled.
	return GamepadEvents && GamepadEvents->OnControllerAnalog(KeyName, PlatformUserId, InputDeviceId, AnalogValue);
}

bool FSlateMessageHandler::OnControllerButtonPressed(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
	FInputDeviceId InputDeviceId, bool bIsRepeat)
{
	return GamepadEvents &&
		GamepadEvents->OnControllerButtonPressed(KeyName, PlatformUserId, InputDeviceId, bIsRepeat);
}

bool FSlateMessageHandler::OnControllerButtonReleased(FGamepadKeyNames::Type KeyName,
	FPlatformUserId PlatformUserId, FInputDeviceId InputDeviceId, bool bIsRepeat)
{
	return GamepadEvents &&
		GamepadEvents->OnControllerButtonReleased(KeyName, PlatformUserId, InputDeviceId, bIsRepeat);
}

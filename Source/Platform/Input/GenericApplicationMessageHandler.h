// The receiver of every input event the platform produces: keyboard and mouse
// events from the window backend, and gamepad events from input devices.
// This base ignores everything; the engine installs a handler that routes
// events to the widgets and the player controller.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/InputCoreTypes.h"

class FGenericApplicationMessageHandler
{
public:
	virtual ~FGenericApplicationMessageHandler() = default;

	// Keyboard: the key, and for printable keys the character typed.
	virtual bool OnKeyDown(const FKey& /*Key*/, TCHAR /*Character*/, bool /*bIsRepeat*/) { return false; }
	virtual bool OnKeyUp(const FKey& /*Key*/) { return false; }
	virtual bool OnKeyChar(TCHAR /*Character*/, bool /*bIsRepeat*/) { return false; }

	// Mouse, in viewport pixels; buttons are keys (EKeys::LeftMouseButton ...).
	virtual bool OnMouseDown(const FKey& /*Button*/, const FVector2D& /*CursorPos*/) { return false; }
	virtual bool OnMouseUp(const FKey& /*Button*/, const FVector2D& /*CursorPos*/) { return false; }
	virtual bool OnMouseDoubleClick(const FKey& /*Button*/, const FVector2D& /*CursorPos*/) { return false; }
	virtual bool OnMouseMove(const FVector2D& /*CursorPos*/) { return false; }
	virtual bool OnMouseWheel(float /*Delta*/, const FVector2D& /*CursorPos*/) { return false; }

	// Gamepads: buttons and axes by their gamepad key names.
	virtual bool OnControllerAnalog(FGamepadKeyNames::Type /*KeyName*/, FPlatformUserId /*PlatformUserId*/,
		FInputDeviceId /*InputDeviceId*/, float /*AnalogValue*/)
	{
		return false;
	}
	virtual bool OnControllerButtonPressed(FGamepadKeyNames::Type /*KeyName*/, FPlatformUserId /*PlatformUserId*/,
		FInputDeviceId /*InputDeviceId*/, bool /*bIsRepeat*/)
	{
		return false;
	}
	virtual bool OnControllerButtonReleased(FGamepadKeyNames::Type /*KeyName*/, FPlatformUserId /*PlatformUserId*/,
		FInputDeviceId /*InputDeviceId*/, bool /*bIsRepeat*/)
	{
		return false;
	}
};

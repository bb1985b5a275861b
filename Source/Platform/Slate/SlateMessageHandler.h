// The window's events as the widgets take them: keyboard and mouse go into
// the Slate application's routing (focus, hit test, bubbling up to the game
// viewport, whose interface gets what no widget handled). Gamepad buttons and
// axes are never the widgets' to take: they go straight on to the handler
// behind, the engine's.
#pragma once

#include "Platform/Input/GenericApplicationMessageHandler.h"
#include "SlateApplication.h"

class FSlateMessageHandler : public FGenericApplicationMessageHandler
{
public:
	// Gamepad events go to GamepadEvents; without one they are dropped.
	explicit FSlateMessageHandler(TSharedPtr<FGenericApplicationMessageHandler> InGamepadEvents = nullptr)
		: GamepadEvents(std::move(InGamepadEvents))
	{
	}

	bool OnKeyDown(const FKey& Key, TCHAR Character, bool bIsRepeat) override;
	bool OnKeyUp(const FKey& Key) override;
	bool OnKeyChar(TCHAR Character, bool bIsRepeat) override;
	bool OnMouseDown(const FKey& Button, const FVector2D& CursorPos) override;
	bool OnMouseUp(const FKey& Button, const FVector2D& CursorPos) override;
	bool OnMouseDoubleClick(const FKey& Button, const FVector2D& CursorPos) override;
	bool OnMouseMove(const FVector2D& CursorPos) override;
	bool OnMouseWheel(float Delta, const FVector2D& CursorPos) override;
	bool OnControllerAnalog(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
		FInputDeviceId InputDeviceId, float AnalogValue) override;
	bool OnControllerButtonPressed(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
		FInputDeviceId InputDeviceId, bool bIsRepeat) override;
	bool OnControllerButtonReleased(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
		FInputDeviceId InputDeviceId, bool bIsRepeat) override;

private:
	TSharedPtr<FGenericApplicationMessageHandler> GamepadEvents;
};

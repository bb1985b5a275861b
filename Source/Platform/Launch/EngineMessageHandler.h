// The engine's own message handler: window events that no widget took, and
// every gamepad event, become key events for the local player controller.
// Pressed and released keep their meaning; a held key's repeat is IE_Repeat;
// a double click arrives as IE_Pressed, then IE_DoubleClick; an axis arrives
// as IE_Axis with its value. Events of an invalid user are dropped.
//
// It is also the game viewport widget's interface: the pointer and key events
// the widgets leave arrive there and go the same way.
#pragma once

#include "Platform/Input/GenericApplicationMessageHandler.h"
#include "Platform/Slate/SViewport.h"

class FHVEngineMessageHandler : public FGenericApplicationMessageHandler, public ISlateViewport
{
public:
	// Where key events go (the game viewport's InputKey); returns handled.
	TFunction<bool(const FInputKeyEventArgs&)> InputKey;
	// Told every pointer position (the viewport keeps it for the game).
	TFunction<void(const FVector2D&)> MouseMoved;

	bool OnKeyDown(const FKey& Key, TCHAR Character, bool bIsRepeat) override;
	bool OnKeyUp(const FKey& Key) override;
	bool OnMouseDown(const FKey& Button, const FVector2D& CursorPos) override;
	bool OnMouseUp(const FKey& Button, const FVector2D& CursorPos) override;
	bool OnMouseDoubleClick(const FKey& Button, const FVector2D& CursorPos) override;
	bool OnMouseMove(const FVector2D& CursorPos) override;
	bool OnControllerAnalog(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
		FInputDeviceId InputDeviceId, float AnalogValue) override;
	bool OnControllerButtonPressed(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
		FInputDeviceId InputDeviceId, bool bIsRepeat) override;
	bool OnControllerButtonReleased(FGamepadKeyNames::Type KeyName, FPlatformUserId PlatformUserId,
		FInputDeviceId InputDeviceId, bool bIsRepeat) override;

	// From the game viewport widget: handled when the player controller took it.
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

private:
	bool Send(const FKey& Key, EInputEvent Event, float Amount = 1.0f, FInputDeviceId Device = FInputDeviceId(),
		FPlatformUserId User = FPlatformUserId::CreateFromInternalId(0));
	bool SendController(const FKey& Key, EInputEvent Event, float Amount, FPlatformUserId User, FInputDeviceId Device);
};

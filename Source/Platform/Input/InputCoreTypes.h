// FKey: a key, mouse button or pad control, identified by name. EKeys holds
// the keys the game and the widgets name.
#pragma once

#include "Platform/Core/Name.h"

struct FKey
{
	FKey() = default;
	FKey(FName InName);
	FKey(const TCHAR* InName) : FKey(FName(InName)) {}

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	bool IsValid() const { return !KeyName.IsNone(); }
	// Pad buttons, sticks and triggers: every key named "Gamepad_...".
	bool IsGamepadKey() const { return bGamepad; }
	bool IsMouseButton() const { return bMouseButton; }

	bool operator==(const FKey& O) const { return KeyName == O.KeyName; }
	bool operator!=(const FKey& O) const { return KeyName != O.KeyName; }

private:
	FName KeyName;
	bool bGamepad = false;
	bool bMouseButton = false;
};

inline uint32 GetTypeHash(const FKey& K)
{
	return GetTypeHash(K.GetFName());
}

struct EKeys
{
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;

	static const FKey Up;
	static const FKey Down;
	static const FKey Left;
	static const FKey Right;
	static const FKey Home;
	static const FKey End;
	static const FKey Enter;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey Tab;
	static const FKey BackSpace;
	static const FKey Delete;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey A;
	static const FKey R;
	static const FKey S;
	static const FKey V;
	static const FKey Z;
	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;

	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder;
	static const FKey Gamepad_RightShoulder;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;
	static const FKey Gamepad_LeftThumbstick;
	static const FKey Gamepad_RightThumbstick;
	static const FKey Gamepad_LeftTrigger;
	static const FKey Gamepad_RightTrigger;
	static const FKey Gamepad_DPad_Up;
	static const FKey Gamepad_DPad_Down;
	static const FKey Gamepad_DPad_Left;
	static const FKey Gamepad_DPad_Right;
	static const FKey Gamepad_LeftStick_Up;
	static const FKey Gamepad_LeftStick_Down;
	static const FKey Gamepad_LeftStick_Left;
	static const FKey Gamepad_LeftStick_Right;
	static const FKey Gamepad_RightStick_Up;
	static const FKey Gamepad_RightStick_Down;
	static const FKey Gamepad_RightStick_Left;
	static const FKey Gamepad_RightStick_Right;
	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	static const FKey Gamepad_LeftTriggerAxis;
	static const FKey Gamepad_RightTriggerAxis;
};

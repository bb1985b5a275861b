// Keys and key events. A key is a name; what kind of key it is (gamepad,
// mouse button, analog axis) comes from the table of keys the platform knows.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/InputDeviceMapper.h"

struct FKey
{
	FKey() = default;
	FKey(FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	// A key of the platform's table (every key below); an empty key is not.
	bool IsValid() const;
	bool IsGamepadKey() const;
	bool IsMouseButton() const;
	// An axis that reports a value (sticks, triggers) rather than up and down.
	bool IsAnalog() const;

	bool operator==(const FKey& O) const { return KeyName == O.KeyName; }
	bool operator!=(const FKey& O) const { return KeyName != O.KeyName; }

private:
	FName KeyName;
};

inline uint32 GetTypeHash(const FKey& K)
{
	return GetTypeHash(K.GetFName());
}

// The names of gamepad buttons and axes as input devices report them; the
// same spellings as the gamepad keys of EKeys.
struct FGamepadKeyNames
{
	using Type = FName;

	static const FName Invalid;

	static const FName Gamepad_LeftX;
	static const FName Gamepad_LeftY;
	static const FName Gamepad_RightX;
	static const FName Gamepad_RightY;
	static const FName Gamepad_LeftTriggerAxis;
	static const FName Gamepad_RightTriggerAxis;

	static const FName Gamepad_LeftThumbstick;
	static const FName Gamepad_RightThumbstick;
	static const FName Gamepad_Special_Left;
	static const FName Gamepad_Special_Right;
	static const FName Gamepad_FaceButton_Bottom;
	static const FName Gamepad_FaceButton_Right;
	static const FName Gamepad_FaceButton_Left;
	static const FName Gamepad_FaceButton_Top;
	static const FName Gamepad_LeftShoulder;
	static const FName Gamepad_RightShoulder;
	static const FName Gamepad_LeftTrigger;
	static const FName Gamepad_RightTrigger;
	static const FName Gamepad_DPad_Up;
	static const FName Gamepad_DPad_Down;
	static const FName Gamepad_DPad_Left;
	static const FName Gamepad_DPad_Right;
	static const FName Gamepad_LeftStick_Up;
	static const FName Gamepad_LeftStick_Down;
	static const FName Gamepad_LeftStick_Left;
	static const FName Gamepad_LeftStick_Right;
	static const FName Gamepad_RightStick_Up;
	static const FName Gamepad_RightStick_Down;
	static const FName Gamepad_RightStick_Left;
	static const FName Gamepad_RightStick_Right;
};

struct EKeys
{
	static const FKey Invalid;

	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;

	static const FKey BackSpace;
	static const FKey Tab;
	static const FKey Enter;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey Delete;
	static const FKey Home;
	static const FKey End;
	static const FKey Left;
	static const FKey Up;
	static const FKey Right;
	static const FKey Down;
	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;

	static const FKey Zero;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey Five;
	static const FKey Six;
	static const FKey Seven;
	static const FKey Eight;
	static const FKey Nine;

	static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;

	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	static const FKey Gamepad_LeftTriggerAxis;
	static const FKey Gamepad_RightTriggerAxis;

	static const FKey Gamepad_LeftThumbstick;
	static const FKey Gamepad_RightThumbstick;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;
	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder;
	static const FKey Gamepad_RightShoulder;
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
};

enum EInputEvent : uint8
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

// One key event as the player controller receives it. Analog keys arrive as
// IE_Axis with their value in AmountDepressed.
struct FInputKeyEventArgs
{
	FKey Key;
	EInputEvent Event = IE_Pressed;
	float AmountDepressed = 1.0f;
	FInputDeviceId InputDevice;
	FPlatformUserId UserId;

	FInputKeyEventArgs() = default;
	FInputKeyEventArgs(const FKey& InKey, EInputEvent InEvent, float InAmount = 1.0f,
		FInputDeviceId InDevice = FInputDeviceId(), FPlatformUserId InUser = FPlatformUserId())
		: Key(InKey), Event(InEvent), AmountDepressed(InAmount), InputDevice(InDevice), UserId(InUser)
	{
	}
};

// The digital state of an analog trigger: pressed while the raw value
// (0..255) is above 30 times the threshold factor.
struct FTriggerPressState
{
	explicit FTriggerPressState(float InThresholdFactor = 1.0f) : ThresholdFactor(InThresholdFactor) {}
	// Takes the new raw value and gives the press state.
	bool Update(uint8 RawValue)
	{
		bPressed = static_cast<float>(RawValue) > 30.0f * ThresholdFactor;
		return bPressed;
	}
	float ThresholdFactor;
	bool bPressed = false;
};

/*
 * Turns SDL game controller events into engine key and analog messages, keeping for each open pad
 * the axis values, the held keys and their repeat times. HandleEvent opens and closes pads and
 * passes real buttons on at once, but only stores axis motion. Tick then sends the changed axes,
 * derives stick and trigger buttons from them, and sends due repeats. Both sources of buttons go
 * through Press and Release, which share one held list per pad. Tick must therefore run after the
 * frame's events, with times from the same clock.
 */
#include "SDLGamepads.h"

#include <SDL.h>

namespace
{
// Sony's vendor id and the DualSense products.
constexpr uint16 SonyVendor = 0x054C;
constexpr uint16 DualSenseProduct = 0x0CE6;
constexpr uint16 DualSenseEdgeProduct = 0x0DF2;
// How far a stick goes before its direction counts as a press: the usual
// dead zones of the two sticks (of 32767).
constexpr float LeftStickPress = 7849.0f / 32767.0f;
// Tick compares with a strict "greater than", so on the left stick a raw 7849 is still at rest and
// 7850 presses.
constexpr float RightStickPress = 8689.0f / 32767.0f;

const FName& ButtonKey(int32 Button)
{
	// A static gives the unmapped case something to return by reference; HandleEvent tests it with
	// IsNone and sends nothing.
	static const FName None;
	switch (Button)
	{
	case SDL_CONTROLLER_BUTTON_A: return FGamepadKeyNames::Gamepad_FaceButton_Bottom;
	case SDL_CONTROLLER_BUTTON_B: return FGamepadKeyNames::Gamepad_FaceButton_Right;
	case SDL_CONTROLLER_BUTTON_X: return FGamepadKeyNames::Gamepad_FaceButton_Left;
	case SDL_CONTROLLER_BUTTON_Y: return FGamepadKeyNames::Gamepad_FaceButton_Top;
	case SDL_CONTROLLER_BUTTON_BACK: return FGamepadKeyNames::Gamepad_Special_Left;
	case SDL_CONTROLLER_BUTTON_START: return FGamepadKeyNames::Gamepad_Special_Right;
	case SDL_CONTROLLER_BUTTON_LEFTSTICK: return FGamepadKeyNames::Gamepad_LeftThumbstick;
	case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return FGamepadKeyNames::Gamepad_RightThumbstick;
	case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return FGamepadKeyNames::Gamepad_LeftShoulder;
	case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return FGamepadKeyNames::Gamepad_RightShoulder;
	case SDL_CONTROLLER_BUTTON_DPAD_UP: return FGamepadKeyNames::Gamepad_DPad_Up;
	case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return FGamepadKeyNames::Gamepad_DPad_Down;
	case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return FGamepadKeyNames::Gamepad_DPad_Left;
	case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return FGamepadKeyNames::Gamepad_DPad_Right;
	default: return None;
	}
}

// The table order must follow SDL's axis numbers 0 to 5. There is no range check, so callers keep
// Axis below NumAxes.
const FName& AxisKey(int32 Axis)
{
	static const FName* const Keys[] = {&FGamepadKeyNames::Gamepad_LeftX, &FGamepadKeyNames::Gamepad_LeftY,
		&FGamepadKeyNames::Gamepad_RightX, &FGamepadKeyNames::Gamepad_RightY,
		&FGamepadKeyNames::Gamepad_LeftTriggerAxis, &FGamepadKeyNames::Gamepad_RightTriggerAxis};
	return *Keys[Axis];
}

// The buttons the axes make, with the axis, the side and the distance that presses them.
struct FAxisButton
{
	const FName* Key;
	int32 Axis;
	// Multiplied into the axis value so that one comparison serves both directions: a Y of -0.5
	// gives 0.5 for Down, which presses, and -0.5 for Up, which does not.
	float Sign;
	float Threshold;
};
const FAxisButton AxisButtons[] = {
	{&FGamepadKeyNames::Gamepad_LeftStick_Up, SDL_CONTROLLER_AXIS_LEFTY, 1.0f, LeftStickPress},
	{&FGamepadKeyNames::Gamepad_LeftStick_Down, SDL_CONTROLLER_AXIS_LEFTY, -1.0f, LeftStickPress},
	{&FGamepadKeyNames::Gamepad_LeftStick_Left, SDL_CONTROLLER_AXIS_LEFTX, -1.0f, LeftStickPress},
	{&FGamepadKeyNames::Gamepad_LeftStick_Right, SDL_CONTROLLER_AXIS_LEFTX, 1.0f, LeftStickPress},
	{&FGamepadKeyNames::Gamepad_RightStick_Up, SDL_CONTROLLER_AXIS_RIGHTY, 1.0f, RightStickPress},
	{&FGamepadKeyNames::Gamepad_RightStick_Down, SDL_CONTROLLER_AXIS_RIGHTY, -1.0f, RightStickPress},
	{&FGamepadKeyNames::Gamepad_RightStick_Left, SDL_CONTROLLER_AXIS_RIGHTX, -1.0f, RightStickPress},
	{&FGamepadKeyNames::Gamepad_RightStick_Right, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, RightStickPress},
	// A trigger presses its button above 30 of 255, as the game's own pad does.
	{&FGamepadKeyNames::Gamepad_LeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, 30.5f / 255.0f},
	{&FGamepadKeyNames::Gamepad_RightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, 30.5f / 255.0f},
};
// Tick indexes this table and FPad::AxisButtons with the same i up to NumAxisButtons, so a new row
// needs this number and the header's changed together.
static_assert(sizeof(AxisButtons) / sizeof(AxisButtons[0]) == 10);

// SDL's raw axis value as the engine's: sticks -1..1 with up positive, triggers 0..1.
float AxisValue(int32 Axis, int32 Raw)
{
	// SDL's range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
	const float V = FMath::Clamp(float(Raw) / 32767.0f, -1.0f, 1.0f);
	if (Axis == SDL_CONTROLLER_AXIS_LEFTY || Axis == SDL_CONTROLLER_AXIS_RIGHTY)
	{
		// SDL counts stick Y downwards, so a raw -32767 (fully up) becomes 1.
		return -V;
	}
	if (Axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || Axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
	{
		return FMath::Max(0.0f, V);
	}
	return V;
}

// Looked up for each message instead of being stored in the pad, so a changed mapping applies from
// the next message on.
FPlatformUserId UserOf(FInputDeviceId Device)
{
	return IPlatformInputDeviceMapper::Get().GetUserForInputDevice(Device);
}
}

FHVSDLGamepads::~FHVSDLGamepads()
{
	for (const TUniquePtr<FPad>& Pad : Pads)
	{
		// FPad holds a raw SDL pointer that its own destruction does not close. SDL must still be
		// running here.
		SDL_GameControllerClose(Pad->Controller);
	}
}

bool FHVSDLGamepads::IsDualSense(uint16 Vendor, uint16 Product)
{
	return Vendor == SonyVendor && (Product == DualSenseProduct || Product == DualSenseEdgeProduct);
}

FHVSDLGamepads::FPad* FHVSDLGamepads::Find(int32 Instance)
{
	for (const TUniquePtr<FPad>& Pad : Pads)
	{
		if (Pad->Instance == Instance)
		{
			return Pad.Get();
		}
	}
	return nullptr;
}

// Takes SDL's device index, which is only meaningful at the time of the added event; from here on
// the pad is known by its instance id.
void FHVSDLGamepads::Open(int32 DeviceIndex)
{
	if (!SDL_IsGameController(DeviceIndex) || SDL_GameControllerTypeForIndex(DeviceIndex) == SDL_CONTROLLER_TYPE_PS5 ||
		IsDualSense(SDL_JoystickGetDeviceVendor(DeviceIndex), SDL_JoystickGetDeviceProduct(DeviceIndex)))
	{
		return;
	}
	const int32 Instance = SDL_JoystickGetDeviceInstanceID(DeviceIndex);
	// A negative id means SDL no longer knows the device. An id already in the list is a repeated
	// added event, and opening it again would send every input twice.
	if (Instance < 0 || Find(Instance))
	{
		return;
	}
	SDL_GameController* Controller = SDL_GameControllerOpen(DeviceIndex);
	if (!Controller)
	{
		return;
	}
	auto Pad = MakeUnique<FPad>();
	Pad->Controller = Controller;
	Pad->Instance = Instance;
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	// Allocated only after the controller has opened, so a failed open uses up no device id.
	Pad->Device = Mapper.AllocateNewInputDeviceId();
	Mapper.Internal_MapInputDeviceToUser(
		Pad->Device, Mapper.GetPlatformUserForNewlyConnectedDevice(), EInputDeviceConnectionState::Connected);
	Pads.Add(MoveTemp(Pad));
}

void FHVSDLGamepads::Close(int32 Instance, FGenericApplicationMessageHandler& Handler)
{
	const int32 At = Pads.IndexOfByPredicate([Instance](const TUniquePtr<FPad>& P) { return P->Instance == Instance; });
	if (At == INDEX_NONE)
	{
		return;
	}
	FPad& Pad = *Pads[At];
	// Nothing stays held or deflected on a pad that is gone.
	while (Pad.Held.Num() > 0)
	{
		Release(Pad, Pad.Held.Last().Key, Handler);
	}
	for (int32 Axis = 0; Axis < NumAxes; ++Axis)
	{
		// Tests what was last sent, not the latest value: motion that Tick never passed on needs
		// no zero.
		if (Pad.SentAxes[Axis] != 0.0f)
		{
			Handler.OnControllerAnalog(AxisKey(Axis), UserOf(Pad.Device), Pad.Device, 0.0f);
		}
	}
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	// Comes after the releases and zeros, so those still go out while the device is mapped as
	// connected.
	Mapper.Internal_MapInputDeviceToUser(Pad.Device, UserOf(Pad.Device), EInputDeviceConnectionState::Disconnected);
	SDL_GameControllerClose(Pad.Controller);
	Pads.RemoveAt(At);
}

// A key already held is ignored, which sends no second press and leaves its repeat time alone.
void FHVSDLGamepads::Press(FPad& Pad, const FName& Key, FGenericApplicationMessageHandler& Handler, double Now)
{
	for (const FHeld& H : Pad.Held)
	{
		if (H.Key == Key)
		{
			return;
		}
	}
	Pad.Held.Add(FHeld{Key, Now + Repeat.InitialButtonRepeatDelay});
	Handler.OnControllerButtonPressed(Key, UserOf(Pad.Device), Pad.Device, false);
}

// A key that is not held sends nothing, so each release message follows a press from the same pad.
void FHVSDLGamepads::Release(FPad& Pad, const FName& Key, FGenericApplicationMessageHandler& Handler)
{
	const int32 At = Pad.Held.IndexOfByPredicate([&Key](const FHeld& H) { return H.Key == Key; });
	if (At == INDEX_NONE)
	{
		return;
	}
	Pad.Held.RemoveAt(At);
	Handler.OnControllerButtonReleased(Key, UserOf(Pad.Device), Pad.Device, false);
}

bool FHVSDLGamepads::HandleEvent(const SDL_Event& Event, FGenericApplicationMessageHandler& Handler, double Now)
{
	switch (Event.type)
	{
	case SDL_CONTROLLERDEVICEADDED:
		Open(Event.cdevice.which);
		return true;
	case SDL_CONTROLLERDEVICEREMOVED:
		// For a removal SDL gives the instance id here, not the device index that the added event
		// carries.
		Close(Event.cdevice.which, Handler);
		return true;
	case SDL_CONTROLLERBUTTONDOWN:
	case SDL_CONTROLLERBUTTONUP:
	{
		FPad* Pad = Find(Event.cbutton.which);
		const FName& Key = ButtonKey(Event.cbutton.button);
		if (Pad && !Key.IsNone())
		{
			if (Event.type == SDL_CONTROLLERBUTTONDOWN)
			{
				Press(*Pad, Key, Handler, Now);
			}
			else
			{
				Release(*Pad, Key, Handler);
			}
		}
		// Pad events count as handled even when the pad is not open or the button has no key.
		return true;
	}
	case SDL_CONTROLLERAXISMOTION:
		if (FPad* Pad = Find(Event.caxis.which))
		{
			if (Event.caxis.axis < NumAxes)
			{
				// Later motion in the same frame overwrites this, so Tick sends at most one value
				// per axis.
				Pad->Axes[Event.caxis.axis] = AxisValue(Event.caxis.axis, Event.caxis.value);
			}
		}
		return true;
	default:
		return false;
	}
}

void FHVSDLGamepads::Tick(FGenericApplicationMessageHandler& Handler, double Now)
{
	for (const TUniquePtr<FPad>& PadPtr : Pads)
	{
		FPad& Pad = *PadPtr;
		for (int32 Axis = 0; Axis < NumAxes; ++Axis)
		{
			if (Pad.Axes[Axis] != Pad.SentAxes[Axis])
			{
				Pad.SentAxes[Axis] = Pad.Axes[Axis];
				Handler.OnControllerAnalog(AxisKey(Axis), UserOf(Pad.Device), Pad.Device, Pad.Axes[Axis]);
			}
		}
		for (int32 i = 0; i < NumAxisButtons; ++i)
		{
			const FAxisButton& B = AxisButtons[i];
			const bool bDown = Pad.Axes[B.Axis] * B.Sign > B.Threshold;
			if (bDown != Pad.AxisButtons[i])
			{
				Pad.AxisButtons[i] = bDown;
				if (bDown)
				{
					Press(Pad, *B.Key, Handler, Now);
				}
				else
				{
					Release(Pad, *B.Key, Handler);
				}
			}
		}
		// Runs last, so a key released above no longer repeats.
		for (FHeld& H : Pad.Held)
		{
			if (Now + 1e-9 >= H.NextRepeat)
			{
				// Counted from Now, not from the missed due time, so a slow frame gives one repeat
				// and no burst. With a 0.1 s delay, a repeat due at 10.5 but reached at 10.73 is
				// sent once and next falls due at 10.83.
				H.NextRepeat = Now + Repeat.ButtonRepeatDelay;
				Handler.OnControllerButtonPressed(H.Key, UserOf(Pad.Device), Pad.Device, true);
			}
		}
	}
}

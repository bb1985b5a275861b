// Game pads through SDL's game controller interface, with virtual pads
// attached to SDL: buttons, sticks and triggers as the engine's gamepad keys
// and analog values, repeats after the input ini's delays, pads coming and
// going, and DualSense pads left to the game's own device.
#include "Platform/Launch/SDLBackend.h"
#include "Platform/Launch/SDLGamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
class FRecordingHandler : public FGenericApplicationMessageHandler
{
public:
	TArray<FString> Calls;
	FInputDeviceId LastDevice;

	bool OnControllerAnalog(FGamepadKeyNames::Type Key, FPlatformUserId User, FInputDeviceId Device, float Value) override
	{
		LastDevice = Device;
		Calls.Add(FString::Printf(TEXT("%s=%.2f user %d"), *Key.ToString(), Value, User.GetInternalId()));
		return true;
	}
	bool OnControllerButtonPressed(FGamepadKeyNames::Type Key, FPlatformUserId, FInputDeviceId Device, bool bRepeat) override
	{
		LastDevice = Device;
		Calls.Add(FString::Printf(TEXT("%s %s"), bRepeat ? TEXT("repeat") : TEXT("press"), *Key.ToString()));
		return true;
	}
	bool OnControllerButtonReleased(FGamepadKeyNames::Type Key, FPlatformUserId, FInputDeviceId Device, bool) override
	{
		LastDevice = Device;
		Calls.Add(FString::Printf(TEXT("release %s"), *Key.ToString()));
		return true;
	}
	std::string Take()
	{
		const FString All = FString::Join(Calls, TEXT("; "));
		Calls.Reset();
		return All.ToUtf8();
	}
};

// A pad SDL takes for a game controller with the usual layout (buttons and
// axes in SDL's own order).
struct FVirtualPad
{
	int32 DeviceIndex = -1;
	SDL_Joystick* Joystick = nullptr;

	FVirtualPad(uint16 Vendor, uint16 Product)
	{
		SDL_VirtualJoystickDesc Desc;
		SDL_zero(Desc);
		Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
		Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
		Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
		Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
		Desc.vendor_id = Vendor;
		Desc.product_id = Product;
		Desc.name = "Test Pad";
		DeviceIndex = SDL_JoystickAttachVirtualEx(&Desc);
		EXPECT_GE(DeviceIndex, 0) << SDL_GetError();
		Joystick = SDL_JoystickOpen(DeviceIndex);
		EXPECT_NE(Joystick, nullptr) << SDL_GetError();
	}
	~FVirtualPad() { Detach(); }
	void Detach()
	{
		if (Joystick)
		{
			const SDL_JoystickID Instance = SDL_JoystickInstanceID(Joystick);
			SDL_JoystickClose(Joystick);
			Joystick = nullptr;
			for (int32 i = 0; i < SDL_NumJoysticks(); ++i)
			{
				if (SDL_JoystickGetDeviceInstanceID(i) == Instance)
				{
					SDL_JoystickDetachVirtual(i);
					break;
				}
			}
		}
	}
	void Button(SDL_GameControllerButton B, bool bDown) { SDL_JoystickSetVirtualButton(Joystick, B, bDown ? 1 : 0); }
	void Axis(SDL_GameControllerAxis A, int16 Value) { SDL_JoystickSetVirtualAxis(Joystick, A, Value); }
	// A trigger of 0..32767 (a virtual pad's axes span the whole range, which
	// SDL maps onto the trigger's).
	void Trigger(SDL_GameControllerAxis A, int32 Value) { Axis(A, int16(Value * 2 - 32768)); }
};

class GamepadTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FHVSDLBackend::FOptions Options;
		Options.WindowSize = FIntPoint(320, 240);
		Options.MinFrameTime = 0.0f;
		FString Error;
		Backend = FHVSDLBackend::Create(Options, Error);
		ASSERT_TRUE(Backend) << Error.ToUtf8();
		ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
		Repeat = FInputSettings::Load();
		Pads = MakeUnique<FHVSDLGamepads>(Repeat);
	}
	void TearDown() override
	{
		Pads.Reset();
		Backend.Reset();
	}
	// One frame of pad input at time Now, straight from SDL's queue.
	std::string Frame(double Now)
	{
		SDL_Event E;
		while (SDL_PollEvent(&E))
		{
			Pads->HandleEvent(E, Handler, Now);
		}
		Pads->Tick(Handler, Now);
		return Handler.Take();
	}

	TUniquePtr<FHVSDLBackend> Backend;
	FInputSettings Repeat;
	TUniquePtr<FHVSDLGamepads> Pads;
	FRecordingHandler Handler;
};
}

TEST_F(GamepadTest, ButtonsRepeatAfterTheInputIniDelays)
{
	// Config/DefaultInput.ini's delays.
	ASSERT_FLOAT_EQ(Repeat.InitialButtonRepeatDelay, 0.2f);
	ASSERT_FLOAT_EQ(Repeat.ButtonRepeatDelay, 0.1f);
	FVirtualPad Pad(0x045E, 0x028E);
	Frame(0.0);
	ASSERT_EQ(Pads->GetNumPads(), 1);
	const FInputDeviceId Device = Pads->GetPadDeviceId(0);
	EXPECT_TRUE(Device.IsValid());
	EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetUserForInputDevice(Device).GetInternalId(), 0);

	Pad.Button(SDL_CONTROLLER_BUTTON_A, true);
	Pad.Button(SDL_CONTROLLER_BUTTON_START, true);
	EXPECT_EQ(Frame(1.0), std::string("press Gamepad_FaceButton_Bottom; press Gamepad_Special_Right"));
	EXPECT_EQ(Handler.LastDevice, Device);
	Pad.Button(SDL_CONTROLLER_BUTTON_START, false);
	EXPECT_EQ(Frame(1.15), std::string("release Gamepad_Special_Right"));
	EXPECT_EQ(Frame(1.2), std::string("repeat Gamepad_FaceButton_Bottom"));
	EXPECT_EQ(Frame(1.25), std::string());
	EXPECT_EQ(Frame(1.3), std::string("repeat Gamepad_FaceButton_Bottom"));
	Pad.Button(SDL_CONTROLLER_BUTTON_A, false);
	Pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
	EXPECT_EQ(Frame(1.35), std::string("release Gamepad_FaceButton_Bottom; press Gamepad_DPad_Left"));
}

TEST_F(GamepadTest, SticksAndTriggersGiveAnalogValuesAndTheirButtons)
{
	FVirtualPad Pad(0x045E, 0x028E);
	Frame(0.0);
	ASSERT_EQ(Pads->GetNumPads(), 1);
	// Up is positive for the engine, down for SDL.
	Pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
	Pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 6000); // inside the right stick's dead zone
	EXPECT_EQ(Frame(1.0),
		std::string("Gamepad_LeftY=1.00 user 0; Gamepad_RightX=0.18 user 0; press Gamepad_LeftStick_Up"));
	// A value that does not change is not sent again; held directions repeat.
	EXPECT_EQ(Frame(1.1), std::string());
	EXPECT_EQ(Frame(1.2), std::string("repeat Gamepad_LeftStick_Up"));
	Pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
	Pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, -20000);
	EXPECT_EQ(Frame(1.25), std::string("Gamepad_LeftY=0.00 user 0; Gamepad_RightX=-0.61 user 0; "
										"release Gamepad_LeftStick_Up; press Gamepad_RightStick_Left"));
	// A trigger presses its button above 30 of 255.
	Pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 3800); // 29.6 of 255
	Pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
	EXPECT_EQ(Frame(1.3), std::string("Gamepad_LeftTriggerAxis=0.12 user 0; Gamepad_RightTriggerAxis=1.00 user 0; "
									   "press Gamepad_RightTrigger"));
	Pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 4200); // 32.7 of 255
	EXPECT_EQ(Frame(1.35), std::string("Gamepad_LeftTriggerAxis=0.13 user 0; press Gamepad_LeftTrigger"));

	// The pad goes: what it held is let go and its axes come back to rest.
	Pad.Detach();
	EXPECT_EQ(Frame(1.4),
		std::string("release Gamepad_LeftTrigger; release Gamepad_RightTrigger; release Gamepad_RightStick_Left; "
					 "Gamepad_RightX=0.00 user 0; Gamepad_LeftTriggerAxis=0.00 user 0; "
					 "Gamepad_RightTriggerAxis=0.00 user 0"));
	EXPECT_EQ(Pads->GetNumPads(), 0);
}

TEST_F(GamepadTest, DualSensePadsAreLeftToTheGamesOwnDevice)
{
	for (const uint16 Product : {uint16(0x0CE6), uint16(0x0DF2)})
	{
		FVirtualPad Pad(0x054C, Product);
		Frame(0.0);
		EXPECT_EQ(Pads->GetNumPads(), 0);
		Pad.Button(SDL_CONTROLLER_BUTTON_A, true);
		Pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
		EXPECT_EQ(Frame(0.1), std::string());
	}
	EXPECT_TRUE(FHVSDLGamepads::IsDualSense(0x054C, 0x0CE6));
	EXPECT_FALSE(FHVSDLGamepads::IsDualSense(0x054C, 0x09CC)); // a DualShock 4 is SDL's
}

TEST_F(GamepadTest, TheBackendHandsPadEventsToItsHandlerEachFrame)
{
	FVirtualPad Pad(0x045E, 0x028E);
	Backend->BeginFrame();
	Backend->PumpEvents(Handler);
	ASSERT_EQ(Backend->GetGamepads().GetNumPads(), 1);
	Pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
	Backend->BeginFrame();
	Backend->PumpEvents(Handler);
	EXPECT_EQ(Handler.Take(), std::string("press Gamepad_FaceButton_Top"));
}

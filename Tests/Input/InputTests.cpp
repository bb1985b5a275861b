/*
 * Exercises the input layer from key names up to device plug-ins and repeat settings. Key tests
 * compare names and kinds, mapper and subsystem tests follow device ids and their users, and the
 * plug-in test sends events from a registered module's device to a recording handler. The mapper,
 * the subsystem, the feature registry and GConfig are reached through global access points and
 * keep their state between tests. Tests that change them therefore reset them, switch them off, or
 * count relative to what was there before.
 */
#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Input/IInputDeviceModule.h"
#include "Platform/Input/InputCoreTypes.h"
#include "Platform/Input/InputDeviceMapper.h"
#include "Platform/Input/InputSettings.h"

#include <gtest/gtest.h>

TEST(Keys, KindsComeFromTheKeyTable)
{
	struct FCase
	{
		FKey Key;
		bool bValid, bGamepad, bMouse, bAnalog;
	};
	// A stick direction such as Gamepad_LeftStick_Right is a gamepad key but not analog, while the
	// axis Gamepad_LeftX is both. The last row shows that an FKey can be built from an unknown
	// name; it just isn't valid.
	const FCase Cases[] = {
		{EKeys::LeftMouseButton, true, false, true, false},
		{EKeys::RightMouseButton, true, false, true, false},
		{EKeys::Escape, true, false, false, false},
		{EKeys::Four, true, false, false, false},
		{EKeys::Z, true, false, false, false},
		{EKeys::Gamepad_FaceButton_Bottom, true, true, false, false},
		{EKeys::Gamepad_LeftStick_Right, true, true, false, false},
		{EKeys::Gamepad_LeftX, true, true, false, true},
		{EKeys::Gamepad_RightTriggerAxis, true, true, false, true},
		{EKeys::Invalid, false, false, false, false},
		{FKey(TEXT("NoSuchKey")), false, false, false, false},
	};
	for (const FCase& C : Cases)
	{
		// Adds the key's name to a failure message, since the expectations below would otherwise
		// not say which row they were on.
		SCOPED_TRACE(C.Key.ToString().ToUtf8());
		EXPECT_EQ(C.Key.IsValid(), C.bValid);
		EXPECT_EQ(C.Key.IsGamepadKey(), C.bGamepad);
		EXPECT_EQ(C.Key.IsMouseButton(), C.bMouse);
		EXPECT_EQ(C.Key.IsAnalog(), C.bAnalog);
	}
}

TEST(Keys, GamepadNamesAndKeysAreTheSameNames)
{
	EXPECT_EQ(FKey(FGamepadKeyNames::Gamepad_FaceButton_Bottom), EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(FKey(FGamepadKeyNames::Gamepad_LeftTriggerAxis), EKeys::Gamepad_LeftTriggerAxis);
	EXPECT_EQ(EKeys::Gamepad_DPad_Up.ToString(), FString(TEXT("Gamepad_DPad_Up")));
	// Key names compare like every other name: without regard to case.
	EXPECT_EQ(FKey(TEXT("spacebar")), EKeys::SpaceBar);
	// A name that is merely the beginning of another one is a different key.
	EXPECT_NE(EKeys::Left, EKeys::LeftMouseButton);
}

TEST(DeviceMapper, PairsDevicesWithUsers)
{
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	// The mapper is shared by the whole process, so mappings made elsewhere have to go before the
	// checks on unmapped devices.
	Mapper.Reset();
	const FInputDeviceId A = Mapper.AllocateNewInputDeviceId();
	const FInputDeviceId B = Mapper.AllocateNewInputDeviceId();
	EXPECT_TRUE(A.IsValid());
	EXPECT_NE(A, B);

	// Unmapped: no user, unknown state; the policy gives new devices user 0.
	EXPECT_EQ(Mapper.GetUserForInputDevice(A), PLATFORMUSERID_NONE);
	// Allocating an id doesn't map it. User and state stay unset until
	// Internal_MapInputDeviceToUser is called for the device.
	EXPECT_EQ(Mapper.GetInputDeviceConnectionState(A), EInputDeviceConnectionState::Unknown);
	EXPECT_EQ(Mapper.GetPlatformUserForNewlyConnectedDevice().GetInternalId(), 0);
	EXPECT_EQ(Mapper.GetFallbackUserId().GetInternalId(), 0);
	// A legacy controller id becomes the user with the same number, and a negative one gives an
	// invalid user.
	EXPECT_EQ(Mapper.GetUserForLegacyControllerId(2).GetInternalId(), 2);
	EXPECT_FALSE(Mapper.GetUserForLegacyControllerId(-1).IsValid());

	const FPlatformUserId User0 = FPlatformUserId::CreateFromInternalId(0);
	EXPECT_TRUE(Mapper.Internal_MapInputDeviceToUser(A, User0, EInputDeviceConnectionState::Connected));
	EXPECT_TRUE(Mapper.Internal_MapInputDeviceToUser(B, User0, EInputDeviceConnectionState::Connected));
	// The none id can't be mapped, and the call reports that by returning false.
	EXPECT_FALSE(Mapper.Internal_MapInputDeviceToUser(INPUTDEVICEID_NONE, User0,
		EInputDeviceConnectionState::Connected));
	EXPECT_EQ(Mapper.GetUserForInputDevice(A), User0);

	// A disconnected device keeps its user, so a reconnection finds it again.
	Mapper.Internal_MapInputDeviceToUser(A, User0, EInputDeviceConnectionState::Disconnected);
	EXPECT_EQ(Mapper.GetInputDeviceConnectionState(A), EInputDeviceConnectionState::Disconnected);
	EXPECT_EQ(Mapper.GetUserForInputDevice(A), User0);
	TArray<FInputDeviceId> Devices;
	// The return value is the number of devices found. It is 2 here because the disconnected A
	// still counts along with B, and A comes first.
	EXPECT_EQ(Mapper.GetAllInputDevicesForUser(User0, Devices), 2);
	EXPECT_EQ(Devices[0], A);

	const FHardwareDeviceIdentifier Pad{FName(TEXT("HVDualSense")), FName(TEXT("DualSenseEdge"))};
	Mapper.SetHardwareDeviceIdentifier(B, Pad);
	EXPECT_EQ(Mapper.GetHardwareDeviceIdentifier(B), Pad);
	// B's identifier was set and A's wasn't, so A gives back an empty one, with None as its class
	// name.
	EXPECT_TRUE(Mapper.GetHardwareDeviceIdentifier(A).InputClassName.IsNone());

	// Ids are never reused, not even after a reset.
	Mapper.Reset();
	// A was the first id handed out after the earlier reset. A counter that started over on Reset
	// would hand out the same id here.
	EXPECT_NE(Mapper.AllocateNewInputDeviceId(), A);
}

TEST(DeviceSubsystem, IsOptionalAndRemembersTheLastDevice)
{
	// Switched off first, so the null check doesn't depend on what ran earlier.
	UInputDeviceSubsystem::SetEnabled(false);
	EXPECT_EQ(UInputDeviceSubsystem::Get(), nullptr);
	UInputDeviceSubsystem::SetEnabled(true);
	UInputDeviceSubsystem* Subsystem = UInputDeviceSubsystem::Get();
	ASSERT_NE(Subsystem, nullptr);
	const FPlatformUserId User = FPlatformUserId::CreateFromInternalId(0);
	EXPECT_FALSE(Subsystem->GetMostRecentlyUsedInputDeviceId(User).IsValid());
	// The id 7 is made by hand and was never allocated by the mapper; the subsystem simply
	// remembers what it is told for that user.
	Subsystem->SetMostRecentlyUsedInputDeviceId(User, FInputDeviceId::CreateFromInternalId(7));
	EXPECT_EQ(Subsystem->GetMostRecentlyUsedInputDeviceId(User).GetId(), 7);
	// Leaves the subsystem off for whatever test runs next.
	UInputDeviceSubsystem::SetEnabled(false);
}

TEST(DeviceScope, NamesTheInnermostHardware)
{
	EXPECT_EQ(FInputDeviceScope::GetCurrent(), nullptr);
	{
		FInputDeviceScope Outer(nullptr, FName(TEXT("HVDualSense")), 0, TEXT("aa:bb"));
		{
			FInputDeviceScope Inner(nullptr, FName(TEXT("HVDualSense")), 1, TEXT("cc:dd"));
			ASSERT_NE(FInputDeviceScope::GetCurrent(), nullptr);
			EXPECT_EQ(FInputDeviceScope::GetCurrent()->HardwareDeviceHandle, 1);
		}
		// Inner has been destroyed by now, and its end made Outer current again. Scopes thus
		// behave like a stack, and the last one to close leaves null.
		EXPECT_EQ(FInputDeviceScope::GetCurrent()->HardwareDeviceIdentifier, FString(TEXT("aa:bb")));
	}
	EXPECT_EQ(FInputDeviceScope::GetCurrent(), nullptr);
}

namespace
{
// Keeps each call as text in the order of arrival, so a test can compare order and arguments
// together. The repeat flag is written as 1 or 0.
struct FRecordingHandler : FGenericApplicationMessageHandler
{
	TArray<FString> Calls;
	bool OnControllerButtonPressed(FGamepadKeyNames::Type Key, FPlatformUserId User, FInputDeviceId,
		bool bRepeat) override
	{
		Calls.Add(FString::Printf(TEXT("press %s %d %d"), *Key.ToString(), User.GetInternalId(), bRepeat ? 1 : 0));
		return true;
	}
	bool OnControllerAnalog(FGamepadKeyNames::Type Key, FPlatformUserId, FInputDeviceId, float Value) override
	{
		Calls.Add(FString::Printf(TEXT("analog %s %.1f"), *Key.ToString(), Value));
		return true;
	}
};

struct FTestDevice : IInputDevice
{
	// A shared reference keeps the handler alive as long as the device holds it, and
	// SetMessageHandler can swap it for another.
	TSharedRef<FGenericApplicationMessageHandler> Handler;
	explicit FTestDevice(const TSharedRef<FGenericApplicationMessageHandler>& H) : Handler(H) {}
	void Tick(float) override {}
	// Sends the same two events on each call, a button press and then an axis value, so the
	// expected log is fixed.
	void SendControllerEvents() override
	{
		const FPlatformUserId User = FPlatformUserId::CreateFromInternalId(0);
		Handler->OnControllerButtonPressed(FGamepadKeyNames::Gamepad_FaceButton_Bottom, User, FInputDeviceId(), false);
		Handler->OnControllerAnalog(FGamepadKeyNames::Gamepad_LeftX, User, FInputDeviceId(), 0.5f);
	}
	void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& H) override { Handler = H; }
	bool Exec(UWorld*, const TCHAR*, FOutputDevice&) override { return false; }
	void SetChannelValue(int32, FForceFeedbackChannelType, float) override {}
	void SetChannelValues(int32, const FForceFeedbackValues&) override {}
};

struct FTestDeviceModule : IInputDeviceModule
{
	TSharedPtr<IInputDevice> CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& H) override
	{
		return MakeShared<FTestDevice>(H);
	}
};
}

TEST(ModularFeatures, InputDeviceModulesRegisterUnderInputDevice)
{
	EXPECT_EQ(IInputDeviceModule::GetModularFeatureName().ToString(), FString(TEXT("InputDevice")));
	IModularFeatures& Features = IModularFeatures::Get();
	const FName Name = IInputDeviceModule::GetModularFeatureName();
	// Other modules may already be registered under this name, so the checks below count and index
	// from this number instead of from zero.
	const int32 Before = Features.GetModularFeatureImplementationCount(Name);

	FTestDeviceModule First, Second;
	Features.RegisterModularFeature(Name, &First);
	Features.RegisterModularFeature(Name, &Second);
	// The array is not updated by later changes to the registry, which is why it is fetched again
	// after First is unregistered.
	TArray<IInputDeviceModule*> Modules = Features.GetModularFeatureImplementations<IInputDeviceModule>(Name);
	ASSERT_EQ(Modules.Num(), Before + 2);
	EXPECT_EQ(Modules[Before], &First);

	// A device made by the feature reports through the handler it was given,
	// in call order, and through a replacement once one is set.
	const TSharedRef<FRecordingHandler> Handler = MakeShared<FRecordingHandler>();
	TSharedPtr<IInputDevice> Device = Modules[Before]->CreateInputDevice(Handler);
	Device->SendControllerEvents();
	ASSERT_EQ(Handler->Calls.Num(), 2);
	EXPECT_EQ(Handler->Calls[0], FString(TEXT("press Gamepad_FaceButton_Bottom 0 0")));
	EXPECT_EQ(Handler->Calls[1], FString(TEXT("analog Gamepad_LeftX 0.5")));
	const TSharedRef<FRecordingHandler> Other = MakeShared<FRecordingHandler>();
	Device->SetMessageHandler(Other);
	Device->SendControllerEvents();
	// The count on the first handler stays at 2, which shows that the swap replaces the old
	// handler and doesn't add a second listener.
	EXPECT_EQ(Handler->Calls.Num(), 2);
	EXPECT_EQ(Other->Calls.Num(), 2);

	Features.UnregisterModularFeature(Name, &First);
	Modules = Features.GetModularFeatureImplementations<IInputDeviceModule>(Name);
	ASSERT_EQ(Modules.Num(), Before + 1);
	// Second moves up into the slot that First held, so the remaining modules keep their order
	// without a gap.
	EXPECT_EQ(Modules[Before], &Second);
	// Unregistering a module that is already gone does nothing; in particular it must not take
	// Second out.
	Features.UnregisterModularFeature(Name, &First);
	EXPECT_EQ(Features.GetModularFeatureImplementationCount(Name), Before + 1);
	Features.UnregisterModularFeature(Name, &Second);
	EXPECT_EQ(Features.GetModularFeatureImplementationCount(Name), Before);
}

TEST(InputSettings, RepeatDelaysComeFromConfigWithDefaults)
{
	// The project's own ini holds the standard delays.
	GConfig->Reset();
	FInputSettings FromProject = FInputSettings::Load();
	EXPECT_FLOAT_EQ(FromProject.InitialButtonRepeatDelay, 0.2f);
	EXPECT_FLOAT_EQ(FromProject.ButtonRepeatDelay, 0.1f);

	// Only one of the two delays is given, so the other one has to fall back to its default of
	// 0.1.
	GConfig->LoadFromString(GInputIni, TEXT("[/Script/Engine.InputSettings]\nInitialButtonRepeatDelay=0.35\n"));
	FInputSettings Partial = FInputSettings::Load();
	EXPECT_FLOAT_EQ(Partial.InitialButtonRepeatDelay, 0.35f);
	EXPECT_FLOAT_EQ(Partial.ButtonRepeatDelay, 0.1f);

	// The key is right but the section is wrong, so it is ignored. The 0.35 from the previous text
	// is gone as well, which shows that LoadFromString replaces the earlier content.
	GConfig->LoadFromString(GInputIni, TEXT("[Other]\nButtonRepeatDelay=3\n"));
	FInputSettings Absent = FInputSettings::Load();
	EXPECT_FLOAT_EQ(Absent.InitialButtonRepeatDelay, 0.2f);
	EXPECT_FLOAT_EQ(Absent.ButtonRepeatDelay, 0.1f);
	// Drops the test's ini text so that later reads of the input settings don't see it.
	GConfig->Reset();
}

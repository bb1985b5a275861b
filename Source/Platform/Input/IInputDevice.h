// An input device the engine polls once per frame: Tick, then
// SendControllerEvents, which reports through the message handler.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/GenericApplicationMessageHandler.h"

enum class FForceFeedbackChannelType : uint8
{
	LEFT_LARGE,
	LEFT_SMALL,
	RIGHT_LARGE,
	RIGHT_SMALL,
};

struct FForceFeedbackValues
{
	float LeftLarge = 0.0f;
	float LeftSmall = 0.0f;
	float RightLarge = 0.0f;
	float RightSmall = 0.0f;
};

// A named device property; subclasses of it carry values.
struct FInputDeviceProperty
{
	explicit FInputDeviceProperty(FName InName) : Name(InName) {}
	virtual ~FInputDeviceProperty() = default;
	FName Name;
};

class IHapticDevice;
class UWorld;
class FOutputDevice;

class IInputDevice
{
public:
	virtual ~IInputDevice() = default;
	virtual void Tick(float DeltaTime) = 0;
	virtual void SendControllerEvents() = 0;
	virtual void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) = 0;
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) = 0;
	virtual void SetChannelValue(int32 ControllerId, FForceFeedbackChannelType ChannelType, float Value) = 0;
	virtual void SetChannelValues(int32 ControllerId, const FForceFeedbackValues& Values) = 0;
	virtual bool SupportsForceFeedback(int32 /*ControllerId*/) { return false; }
	virtual void SetLightColor(int32 /*ControllerId*/, FColor /*Color*/) {}
	virtual void ResetLightColor(int32 /*ControllerId*/) {}
	virtual void SetDeviceProperty(int32 /*ControllerId*/, const FInputDeviceProperty* /*Property*/) {}
	virtual IHapticDevice* GetHapticDevice() { return nullptr; }
	virtual bool IsGamepadAttached() const { return false; }
};

// While one device sends the events of one piece of hardware, it holds a
// scope naming that hardware; the engine reads the innermost one to learn
// which hardware an event came from. Game thread only.
class FInputDeviceScope
{
public:
	FInputDeviceScope(IInputDevice* InInputDevice, FName InInputDeviceName, int32 InHardwareDeviceHandle = -1,
		const FString& InHardwareDeviceIdentifier = FString());
	~FInputDeviceScope();
	FInputDeviceScope(const FInputDeviceScope&) = delete;
	FInputDeviceScope& operator=(const FInputDeviceScope&) = delete;

	// The innermost open scope, or null.
	static const FInputDeviceScope* GetCurrent();

	IInputDevice* InputDevice;
	FName InputDeviceName;
	int32 HardwareDeviceHandle;
	FString HardwareDeviceIdentifier;

private:
	const FInputDeviceScope* Outer;
};

// DualSense and DualSense Edge controllers read straight through Windows HID
// over USB or Bluetooth: a scanner thread finds and opens them, the device
// adopts them on the game thread, reads their input reports into gamepad
// events and sends rumble and player lights back.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Core/Threading.h"
#include "Platform/Input/IInputDevice.h"
#include "Platform/Input/InputCoreTypes.h"
#include "Platform/Windows/WindowsHID.h"

// What the scanner learns about an opened device.
struct FHVDualSenseOpenInfo
{
	FString Path;
	HANDLE Handle = INVALID_HANDLE_VALUE;
	bool bBluetooth = false;
	bool bEdge = false;
	bool bNewFirmware = true;
	int32 InputReportLength = 0;
	int32 OutputReportLength = 0;
	FString Mac;
};

// The pad's input state as the reports carry it.
struct FHVDualSenseState
{
	uint8 LeftX = 0x80;
	uint8 LeftY = 0x80;
	uint8 RightX = 0x80;
	uint8 RightY = 0x80;
	uint8 L2 = 0;
	uint8 R2 = 0;
	uint8 Buttons0 = 0x08; // hat released
	uint8 Buttons1 = 0;
};

constexpr int32 HVDualSenseButtonCount = 24;

// One adopted controller, starting with what the scanner learnt of it;
// game thread only.
struct FHVDualSenseController : FHVDualSenseOpenInfo
{
	OVERLAPPED ReadOverlapped{};
	HANDLE ReadEvent = nullptr;
	TArray<uint8> InputBuffer;
	bool bReadPending = false;
	OVERLAPPED WriteOverlapped{};
	HANDLE WriteEvent = nullptr;
	TArray<uint8> OutputBuffer;
	bool bWritePending = false;
	double LastWriteTime = 0.0;
	uint8 Sequence = 0; // Bluetooth output sequence, 0..15
	bool bOutputDisabled = false;
	int32 WriteFailures = 0; // in a row

	FHVDualSenseState State;
	bool Pressed[HVDualSenseButtonCount] = {};
	double NextRepeat[HVDualSenseButtonCount] = {};
	FTriggerPressState L2Press{1.0f};
	FTriggerPressState R2Press{1.0f};
	uint8 LastAnalog[6] = {0x80, 0x80, 0x80, 0x80, 0, 0};
	bool bAnalogSent = false;

	FInputDeviceId DeviceId;
	FPlatformUserId UserId = FPlatformUserId::CreateFromInternalId(0);
	bool bConnected = false;
	bool bFailed = false; // reading failed: removed this poll
	double ConnectTime = 0.0;

	float Channels[4] = {}; // left large, left small, right large, right small
	uint8 LastLargeMotor = 0;
	uint8 LastSmallMotor = 0;
	int32 LastPlayerLeds = -1;
	bool bLedsSettled = false;
};

// Lists the HID interfaces every 2000 ms (or when woken) on its own thread
// and opens each new DualSense it finds.
class FHVDualSenseScanner : public FRunnable
{
public:
	FHVDualSenseScanner();
	~FHVDualSenseScanner() override;

	uint32 Run() override;
	void Stop() override;
	void Wake();

	void Enumerate();
	bool OpenController(const FString& Path, FHVDualSenseOpenInfo& OutInfo);

	FRunnableThread* Thread = nullptr;
	FEvent* WakeEvent = nullptr;
	volatile int32 bStop = 0;
	FCriticalSection* Lock = nullptr;
	TSet<FString> KnownPaths;
	TSet<FString> RejectedPaths;
	TArray<FHVDualSenseOpenInfo> Opened;
};

class FHVDualSenseInputDevice : public IInputDevice
{
public:
	explicit FHVDualSenseInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler);
	~FHVDualSenseInputDevice() override;

	void Tick(float DeltaTime) override;
	void SendControllerEvents() override;
	void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler) override;
	bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) override;
	void SetChannelValue(int32 ControllerId, FForceFeedbackChannelType ChannelType, float Value) override;
	void SetChannelValues(int32 ControllerId, const FForceFeedbackValues& Values) override;
	bool SupportsForceFeedback(int32 ControllerId) override;
	void SetLightColor(int32 ControllerId, FColor Color) override;
	void ResetLightColor(int32 ControllerId) override;
	void SetDeviceProperty(int32 ControllerId, const FInputDeviceProperty* Property) override;
	IHapticDevice* GetHapticDevice() override;
	bool IsGamepadAttached() const override;

	// Controllers of the live device that are connected and not failed.
	static int32 ConnectedCount();
	// The live device, or null.
	static FHVDualSenseInputDevice* Get();

	// Stops the scanner and closes every controller; safe to call twice.
	void Shutdown();

	void AddController(FHVDualSenseOpenInfo&& Info);
	void ReadReports(FHVDualSenseController& C, FPlatformUserId User, double Now);
	void ApplyState(FHVDualSenseController& C, FPlatformUserId User, double Now);
	void SendAnalog(FHVDualSenseController& C, FPlatformUserId User);
	void BuildOutputReport(
		FHVDualSenseController& C, bool bSetLights, uint8 LightPattern, uint8 LargeMotor, uint8 SmallMotor);
	void SendOutput(FHVDualSenseController& C, int32 Position, double Now);
	void CloseController(FHVDualSenseController& C);

	// Reads one input report into a state: USB report 0x01, or over Bluetooth
	// the full report 0x31 (checksum checked) or the reduced report 0x01.
	// False leaves Out alone.
	static bool ParseInputReport(const uint8* Report, int32 Length, bool bBluetooth, FHVDualSenseState& Out);

	TSharedRef<FGenericApplicationMessageHandler> MessageHandler;
	FName KeyNames[HVDualSenseButtonCount];
	TUniquePtr<FHVDualSenseScanner> Scanner;
	TArray<TUniquePtr<FHVDualSenseController>> Controllers;
	TMap<FString, FInputDeviceId> DeviceIdsByMac;
	TMap<FInputDeviceId, FString> MacsByDeviceId;
	float InitialButtonRepeatDelay = 0.2f;
	float ButtonRepeatDelay = 0.1f;

private:
	void ConnectController(FHVDualSenseController& C);
	void SetChannels(int32 ControllerId, const float Values[4], int32 OnlyChannel);
};

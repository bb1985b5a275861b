// A scripted HID device table behind the Windows calls, a hand-driven clock
// and a message handler that writes down every gamepad event, for driving
// the DualSense device the way the engine does.
#pragma once

#include "HVDualSense.h"
#include "Platform/Core/Crc.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Windows/HidDeviceTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

struct FPadEvent
{
	FString Kind; // "press", "repeat", "release", "axis"
	FName Key;
	int32 User = -1;
	int32 Device = -1;
	float Value = 0.0f;
};

struct FRecordingHandler : FGenericApplicationMessageHandler
{
	TArray<FPadEvent> Events;
	bool OnControllerAnalog(FName Key, FPlatformUserId User, FInputDeviceId Device, float Value) override
	{
		Events.Add({TEXT("axis"), Key, User.GetInternalId(), Device.GetId(), Value});
		return true;
	}
	bool OnControllerButtonPressed(FName Key, FPlatformUserId User, FInputDeviceId Device, bool bRepeat) override
	{
		Events.Add({bRepeat ? TEXT("repeat") : TEXT("press"), Key, User.GetInternalId(), Device.GetId(), 1.0f});
		return true;
	}
	bool OnControllerButtonReleased(FName Key, FPlatformUserId User, FInputDeviceId Device, bool) override
	{
		Events.Add({TEXT("release"), Key, User.GetInternalId(), Device.GetId(), 0.0f});
		return true;
	}
	// The button events only, as "press Gamepad_FaceButton_Bottom" lines.
	TArray<FString> Buttons() const
	{
		TArray<FString> Out;
		for (const FPadEvent& E : Events)
		{
			if (E.Kind != TEXT("axis"))
			{
				Out.Add(E.Kind + TEXT(" ") + E.Key.ToString());
			}
		}
		return Out;
	}
	TArray<const FPadEvent*> Axis(FName Key) const
	{
		TArray<const FPadEvent*> Out;
		for (const FPadEvent& E : Events)
		{
			if (E.Kind == TEXT("axis") && E.Key == Key)
			{
				Out.Add(&E);
			}
		}
		return Out;
	}
};

inline const TCHAR* UsbPadPath = TEXT("\\\\?\\HID#VID_054C&PID_0CE6&MI_03#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
inline const TCHAR* BluetoothPadPath =
	TEXT("\\\\?\\HID#{00001124-0000-1000-8000-00805F9B34FB}_VID&0002054C_PID&0CE6#8&2c3d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");

// A DualSense as the table serves it: USB (64/48) or Bluetooth (78/78)
// report lengths, its address in feature report 0x09 and its firmware
// version in feature report 0x20.
inline HVWindows::FHidDeviceDesc PadDesc(const FString& Path, bool bBluetooth, uint8 MacLowByte = 0x01,
	uint16 Firmware = 0x0300, uint16 Product = 0x0CE6)
{
	HVWindows::FHidDeviceDesc D;
	D.Path = Path;
	D.VendorId = 0x054C;
	D.ProductId = Product;
	D.Caps.UsagePage = 1;
	D.Caps.Usage = 5;
	D.Caps.InputReportByteLength = bBluetooth ? 78 : 64;
	D.Caps.OutputReportByteLength = bBluetooth ? 78 : 48;
	D.Caps.FeatureReportByteLength = 64;
	TArray<uint8> Mac;
	Mac.Init(0, 20);
	Mac[0] = 0x09;
	const uint8 Address[6] = {MacLowByte, 0x22, 0x33, 0x44, 0x55, 0xA6}; // stored reversed
	for (int32 i = 0; i < 6; ++i)
	{
		Mac[1 + i] = Address[i];
	}
	D.Features.Add(0x09, Mac);
	TArray<uint8> Version;
	Version.Init(0, 64);
	Version[0] = 0x20;
	Version[44] = static_cast<uint8>(Firmware & 0xFF);
	Version[45] = static_cast<uint8>(Firmware >> 8);
	D.Features.Add(0x20, Version);
	return D;
}

inline void PutCrc(TArray<uint8>& R, uint8 Seed)
{
	const uint32 Crc = FCrc::MemCrc32(R.GetData(), 74, FCrc::MemCrc32(&Seed, 1));
	for (int32 i = 0; i < 4; ++i)
	{
		R[74 + i] = static_cast<uint8>(Crc >> (8 * i));
	}
}

enum class EReportForm
{
	Usb,
	BluetoothFull,
	BluetoothReduced,
};

// An input report of the given form carrying a state.
inline TArray<uint8> InputReport(EReportForm Form, const FHVDualSenseState& S)
{
	TArray<uint8> R;
	if (Form == EReportForm::Usb)
	{
		R.Init(0, 64);
		R[0] = 0x01;
		const uint8 Fields[6] = {S.LeftX, S.LeftY, S.RightX, S.RightY, S.L2, S.R2};
		for (int32 i = 0; i < 6; ++i)
		{
			R[1 + i] = Fields[i];
		}
		R[7] = 0x5A; // report counter: not read
		R[8] = S.Buttons0;
		R[9] = S.Buttons1;
	}
	else if (Form == EReportForm::BluetoothFull)
	{
		R.Init(0, 78);
		R[0] = 0x31;
		R[1] = 0x42;
		const uint8 Fields[6] = {S.LeftX, S.LeftY, S.RightX, S.RightY, S.L2, S.R2};
		for (int32 i = 0; i < 6; ++i)
		{
			R[2 + i] = Fields[i];
		}
		R[9] = S.Buttons0;
		R[10] = S.Buttons1;
		PutCrc(R, 0xA1);
	}
	else
	{
		R.Init(0, 10);
		R[0] = 0x01;
		R[1] = S.LeftX;
		R[2] = S.LeftY;
		R[3] = S.RightX;
		R[4] = S.RightY;
		R[5] = S.Buttons0;
		R[6] = S.Buttons1;
		R[8] = S.L2;
		R[9] = S.R2;
	}
	return R;
}

class DualSenseTest : public ::testing::Test
{
protected:
	TSharedRef<HVWindows::FHidDeviceTable> Table = MakeShared<HVWindows::FHidDeviceTable>();
	TSharedRef<FRecordingHandler> Handler = MakeShared<FRecordingHandler>();
	TUniquePtr<FHVManualClock> Clock;
	TSharedPtr<FHVDualSenseInputDevice> Device;

	void SetUp() override
	{
		HVWindows::SetHidBackend(Table);
		IPlatformInputDeviceMapper::Get().Reset();
		UInputDeviceSubsystem::SetEnabled(false);
		Clock = MakeUnique<FHVManualClock>(100.0);
	}
	void TearDown() override
	{
		Device.Reset();
		Clock.Reset();
		UInputDeviceSubsystem::SetEnabled(false);
		HVWindows::SetHidBackend(nullptr);
	}

	void StartDevice() { Device = MakeShared<FHVDualSenseInputDevice>(Handler); }

	// Wakes the scanner and ticks until Count controllers are adopted (at
	// most two seconds).
	bool AdoptUntil(int32 Count)
	{
		Device->Scanner->Wake();
		for (int32 i = 0; i < 2000; ++i)
		{
			Device->Tick(0.016f);
			if (Device->Controllers.Num() >= Count)
			{
				return Device->Controllers.Num() == Count;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return false;
	}

	// Waits until the scanner has given up on a path (at most two seconds).
	bool RejectedWithin(const FString& Path)
	{
		Device->Scanner->Wake();
		for (int32 i = 0; i < 2000; ++i)
		{
			{
				FScopeLock Guard(Device->Scanner->Lock);
				if (Device->Scanner->RejectedPaths.Contains(Path))
				{
					return true;
				}
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return false;
	}

	// One pad plugged in, adopted and connected; the events of connecting
	// are cleared.
	FHVDualSenseController& OnePad(bool bBluetooth, uint16 Firmware = 0x0300)
	{
		Table->Plug(PadDesc(bBluetooth ? BluetoothPadPath : UsbPadPath, bBluetooth, 0x01, Firmware));
		StartDevice();
		EXPECT_TRUE(AdoptUntil(1));
		Device->SendControllerEvents();
		Handler->Events.Empty();
		return *Device->Controllers[0];
	}

	void Push(const FString& Path, EReportForm Form, const FHVDualSenseState& S)
	{
		Table->PushInput(Path, InputReport(Form, S));
	}
};

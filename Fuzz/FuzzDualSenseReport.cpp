// HID input reports come from whatever claims to be a DualSense: any bytes,
// any length, over either connection, must be read or dropped without
// undefined behaviour. The first byte picks the connection; the rest is one
// report, parsed on its own and then read by a connected pad.
#include "HVDualSense.h"
#include "Platform/Windows/HidDeviceTable.h"

#include <chrono>
#include <thread>

namespace
{
const TCHAR* UsbPath = TEXT("\\\\?\\hid#vid_054c&pid_0ce6#fuzz-usb#{4d1e55b2}");
const TCHAR* BluetoothPath = TEXT("\\\\?\\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&0002054c_pid&0ce6#fuzz#{4d1e55b2}");

struct FPads
{
	TSharedRef<HVWindows::FHidDeviceTable> Table = MakeShared<HVWindows::FHidDeviceTable>();
	TSharedPtr<FHVDualSenseInputDevice> Device;

	FPads()
	{
		HVWindows::SetHidBackend(Table);
		for (const bool bBluetooth : {false, true})
		{
			HVWindows::FHidDeviceDesc D;
			D.Path = bBluetooth ? BluetoothPath : UsbPath;
			D.VendorId = 0x054C;
			D.ProductId = 0x0CE6;
			D.Caps = {1, 5, static_cast<uint16>(bBluetooth ? 78 : 64), static_cast<uint16>(bBluetooth ? 78 : 48), 64};
			Table->Plug(D);
		}
		Device = MakeShared<FHVDualSenseInputDevice>(MakeShared<FGenericApplicationMessageHandler>());
		for (int32 i = 0; i < 5000 && Device->Controllers.Num() < 2; ++i)
		{
			Device->Tick(0.0f);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1)
	{
		return 0;
	}
	static FPads Pads;
	const bool bBluetooth = (Data[0] & 1) != 0;
	const uint8* Report = Data + 1;
	const int32 Length = static_cast<int32>(Size - 1 > 4096 ? 4096 : Size - 1);
	FHVDualSenseState State;
	FHVDualSenseInputDevice::ParseInputReport(Report, Length, bBluetooth, State);

	TArray<uint8> Bytes;
	Bytes.Append(Report, Length);
	Pads.Table->PushInput(bBluetooth ? BluetoothPath : UsbPath, Bytes);
	Pads.Device->SendControllerEvents();
	return 0;
}

/*
 * Plugs described HID devices into the table, lets the real scanner thread find them, and checks
 * which become controllers, in what order and under which device id. A path goes from Plug to the
 * scanner, which opens or rejects it, then to Tick, which takes opened pads into Controllers, and
 * last to SendControllerEvents, which connects them with the engine's mapper. The scanner's lists
 * are shared with its thread, so the tests read them under its Lock. Unplugging runs the other
 * way: the next SendControllerEvents drops the controller and the scanner forgets the path.
 */
#include "DualSenseFixture.h"

namespace
{
// Written in lower case where the fixture's USB path is in upper case, so recognising a path must
// not depend on case.
const TCHAR* EdgePath = TEXT("\\\\?\\hid#vid_054c&pid_0df2&mi_03#7&99&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
// The vendor stands here as 0002 followed by 054C, not as VID_054C as on USB.
const TCHAR* BluetoothVendorFormPath =
	TEXT("\\\\?\\HID#{00001124-0000-1000-8000-00805f9b34fb}_VID&0002054C_PID&0CE6#9&1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
// Bluetooth by its HID service class alone: the vendor is in the USB form.
const TCHAR* BluetoothClassOnlyPath =
	TEXT("\\\\?\\HID#{00001124-0000-1000-8000-00805F9B34FB}_VID_054C&PID_0CE6#a&2&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
}

TEST_F(DualSenseTest, FindsUsbAndBluetoothPadsAndReadsTheirIdentity)
{
	struct FCase
	{
		const TCHAR* Path;
		bool bBluetooth;
		uint16 Product;
		// Sent low byte first: 0x0215 becomes 0x15 at byte 44 and 0x02 at byte 45 of feature
		// report 0x20.
		uint16 Firmware;
		bool bEdge;
		// For a plain pad the line runs between 0x0214, which is old, and 0x0215, which is new.
		bool bNewFirmware;
	};
	const FCase Cases[] = {
		{UsbPadPath, false, 0x0CE6, 0x0215, false, true},
		{BluetoothVendorFormPath, true, 0x0CE6, 0x0214, false, false}, // 2.20 is old
		{BluetoothClassOnlyPath, true, 0x0CE6, 0x0300, false, true},
		{EdgePath, false, 0x0DF2, 0x0100, true, true}, // every Edge counts as new
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Path).ToUtf8());
		// The fresh table has to be the backend before StartDevice, because the scanner starts
		// listing on its own thread at once.
		Table = MakeShared<HVWindows::FHidDeviceTable>();
		HVWindows::SetHidBackend(Table);
		Table->Plug(PadDesc(Case.Path, Case.bBluetooth, 0x01, Case.Firmware, Case.Product));
		StartDevice();
		ASSERT_TRUE(AdoptUntil(1));
		const FHVDualSenseController& C = *Device->Controllers[0];
		EXPECT_EQ(C.Path, FString(Case.Path));
		EXPECT_EQ(C.bBluetooth, Case.bBluetooth);
		EXPECT_EQ(C.bEdge, Case.bEdge);
		EXPECT_EQ(C.bNewFirmware, Case.bNewFirmware);
		// PadDesc stores the address as 01 22 33 44 55 A6, so the text form reads those bytes
		// backwards.
		EXPECT_EQ(C.Mac, FString(TEXT("A6:55:44:33:22:01")));
		EXPECT_EQ(C.InputReportLength, Case.bBluetooth ? 78 : 64);
		EXPECT_EQ(C.OutputReportLength, Case.bBluetooth ? 78 : 48);
		EXPECT_FALSE(C.bOutputDisabled);
		// The adopted handle is the overlapped one; the first was closed.
		EXPECT_EQ(Table->OpenHandles(Case.Path), 1);
		// A count of queued reports, not a length: it is 64 over Bluetooth too, where a report has
		// 78 bytes.
		EXPECT_EQ(Table->InputBufferCount(Case.Path), 64);
		// Connecting tells the engine which kind of pad it is.
		Device->SendControllerEvents();
		// The outer parentheses keep the comma inside the braces from splitting the macro's
		// arguments.
		EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetHardwareDeviceIdentifier(C.DeviceId),
			(FHardwareDeviceIdentifier{FName(TEXT("HVDualSense")), FName(Case.bEdge ? TEXT("DualSenseEdge") : TEXT("DualSense"))}));
		// C refers into the device and must not be used after this. Closing here also lets the
		// handle count be checked before the next round replaces the table.
		Device.Reset();
		EXPECT_EQ(Table->OpenHandles(Case.Path), 0);
	}
}

// An address that cannot be read is replaced by the path, which is still unique to the pad. The
// unread firmware counts as new, although the 0x0100 in the table is lower than the 0x0214 that
// counts as old.
TEST_F(DualSenseTest, PadWithShortFeatureReportsUsesItsPathAsAddress)
{
	HVWindows::FHidDeviceDesc D = PadDesc(UsbPadPath, false, 0x01, 0x0100);
	// The address needs 7 bytes, the report id and six more, so 6 are one too few.
	D.Caps.FeatureReportByteLength = 6;
	Table->Plug(D);
	StartDevice();
	ASSERT_TRUE(AdoptUntil(1));
	EXPECT_EQ(Device->Controllers[0]->Mac, FString(UsbPadPath));
	EXPECT_TRUE(Device->Controllers[0]->bNewFirmware);
}

TEST_F(DualSenseTest, DevicesThatAreNotUsablePadsAreRejectedOnce)
{
	struct FCase
	{
		const TCHAR* Name;
		// Alters one field of an otherwise valid description, so that field alone must cause the
		// rejection.
		TFunction<void(HVWindows::FHidDeviceDesc&)> Change;
	};
	const FCase Cases[] = {
		{TEXT("other vendor"), [](HVWindows::FHidDeviceDesc& D) { D.VendorId = 0x045E; }},
		{TEXT("other product"), [](HVWindows::FHidDeviceDesc& D) { D.ProductId = 0x09CC; }},
		{TEXT("not a game pad"), [](HVWindows::FHidDeviceDesc& D) { D.Caps.Usage = 6; }},
		{TEXT("other usage page"), [](HVWindows::FHidDeviceDesc& D) { D.Caps.UsagePage = 0x0C; }},
		{TEXT("short USB input"), [](HVWindows::FHidDeviceDesc& D) { D.Caps.InputReportByteLength = 63; }},
	};
	StartDevice();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Name).ToUtf8());
		// The text names a DualSense, so the path passes the check by name and the description
		// decides. The case name keeps paths distinct; otherwise an earlier rejection would
		// satisfy RejectedWithin.
		const FString Path = FString(TEXT("\\\\?\\hid#vid_054c&pid_0ce6#")) + Case.Name + TEXT("#{4d1e55b2}");
		HVWindows::FHidDeviceDesc D = PadDesc(Path, false);
		Case.Change(D);
		Table->Plug(D);
		EXPECT_TRUE(RejectedWithin(Path));
		EXPECT_EQ(Table->OpenHandles(Path), 0);
	}
	HVWindows::FHidDeviceDesc ShortBluetooth = PadDesc(BluetoothPadPath, true);
	// 64 bytes are enough on USB, but a Bluetooth pad needs 78.
	ShortBluetooth.Caps.InputReportByteLength = 64;
	Table->Plug(ShortBluetooth);
	EXPECT_TRUE(RejectedWithin(BluetoothPadPath));
	// Tick takes over whatever the scanner has opened, so an empty list after it shows that
	// nothing was passed on.
	Device->Tick(0.016f);
	EXPECT_EQ(Device->Controllers.Num(), 0);
}

// The description still says product 0x0CE6; only the 05c4 in the path can turn this device away,
// before it is ever recorded as rejected or known.
TEST_F(DualSenseTest, OtherSonyDevicesAreNeverOpened)
{
	const FString Path = TEXT("\\\\?\\hid#vid_054c&pid_05c4#1#{4d1e55b2}");
	Table->Plug(PadDesc(Path, false));
	// Serves as a marker: both devices are present before the first scan, so once this pad is
	// adopted the other has been listed as well.
	Table->Plug(PadDesc(UsbPadPath, false));
	StartDevice();
	ASSERT_TRUE(AdoptUntil(1));
	FScopeLock Guard(Device->Scanner->Lock);
	EXPECT_FALSE(Device->Scanner->RejectedPaths.Contains(Path));
	EXPECT_FALSE(Device->Scanner->KnownPaths.Contains(Path));
}

TEST_F(DualSenseTest, PadsAreOrderedByAddressWhateverTheirPlugOrder)
{
	const FString Later = TEXT("\\\\?\\hid#vid_054c&pid_0ce6#second#{4d1e55b2}");
	// Its address ends in 09, so it must move behind the pad ending in 01 that is plugged in
	// later.
	Table->Plug(PadDesc(Later, false, 0x09));
	StartDevice();
	ASSERT_TRUE(AdoptUntil(1));
	Table->Plug(PadDesc(UsbPadPath, false, 0x01));
	ASSERT_TRUE(AdoptUntil(2));
	EXPECT_EQ(Device->Controllers[0]->Path, FString(UsbPadPath));
	EXPECT_EQ(Device->Controllers[1]->Path, Later);
	Device->SendControllerEvents();
	// The position shows in the player lights: one light, then two.
	EXPECT_EQ(Table->Written(UsbPadPath).Last()[44], 0x04);
	EXPECT_EQ(Table->Written(Later).Last()[44], 0x0A);
	EXPECT_EQ(FHVDualSenseInputDevice::ConnectedCount(), 2);
	EXPECT_TRUE(Device->IsGamepadAttached());
}

TEST_F(DualSenseTest, WithoutPadsNothingIsAttached)
{
	// Asked before any device exists, the static count must still answer 0.
	EXPECT_EQ(FHVDualSenseInputDevice::ConnectedCount(), 0);
	StartDevice();
	Device->Tick(0.016f);
	Device->SendControllerEvents();
	EXPECT_FALSE(Device->IsGamepadAttached());
	EXPECT_EQ(FHVDualSenseInputDevice::ConnectedCount(), 0);
	// Adopted but not yet connected does not count either.
	Table->Plug(PadDesc(UsbPadPath, false));
	ASSERT_TRUE(AdoptUntil(1));
	EXPECT_EQ(FHVDualSenseInputDevice::ConnectedCount(), 0);
	Device->SendControllerEvents();
	EXPECT_EQ(FHVDualSenseInputDevice::ConnectedCount(), 1);
}

// Runs on real time, since the scanner's wait does not follow the manual clock. AdoptUntil wakes
// the scanner by itself, so a separate loop that only ticks is needed here.
TEST_F(DualSenseTest, WaitingScannerFindsNewPadsByItsPeriodOrAtOnceWhenAsked)
{
	using FClock = std::chrono::steady_clock;
	// Ticks until Count pads are adopted or the time is up; gives the time taken.
	auto AdoptWithin = [this](int32 Count, std::chrono::milliseconds Limit) {
		const FClock::time_point Start = FClock::now();
		while (Device->Controllers.Num() < Count && FClock::now() - Start < Limit)
		{
			Device->Tick(0.016f);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		// True for exactly Count pads; too few at the limit and too many both give false.
		return Device->Controllers.Num() == Count;
	};
	StartDevice();
	// The first listing must be over before the pad is plugged in, or that scan could find it and
	// the period would go untested.
	for (int32 i = 0; i < 2000 && Table->ListCount() == 0; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_EQ(Table->ListCount(), 1);
	// Unasked, the next scan finds it.
	Table->Plug(PadDesc(UsbPadPath, false, 0x01));
	// Twice the 2000 ms period, which leaves room for a slow machine.
	EXPECT_TRUE(AdoptWithin(1, std::chrono::milliseconds(4000)));
	EXPECT_EQ(Table->ListCount(), 2);
	// Asked through the device property, the scanner does not wait out its 2000 ms.
	const FString Second = TEXT("\\\\?\\hid#vid_054c&pid_0ce6#second#{4d1e55b2}");
	Table->Plug(PadDesc(Second, false, 0x02));
	const FInputDeviceProperty Other(FName(TEXT("Something_Else")));
	Device->SetDeviceProperty(0, &Other);
	const FInputDeviceProperty Update(FName(TEXT("Request_Device_Update")));
	Device->SetDeviceProperty(0, &Update);
	// The last scan was only just made, so a pad found within 1000 ms cannot be owed to the 2000
	// ms period.
	EXPECT_TRUE(AdoptWithin(2, std::chrono::milliseconds(1000)));
}

// Uses a scanner without a device, so no Tick takes the opened pad away from it.
TEST_F(DualSenseTest, StoppingTheScannerClosesWhatNobodyAdopted)
{
	Table->Plug(PadDesc(UsbPadPath, false));
	TUniquePtr<FHVDualSenseScanner> Scanner = MakeUnique<FHVDualSenseScanner>();
	// Holds the lock for one read only, so the scanner's thread can go on between two polls.
	auto OpenedCount = [&Scanner]() {
		FScopeLock Guard(Scanner->Lock);
		return Scanner->Opened.Num();
	};
	for (int32 i = 0; i < 2000 && OpenedCount() == 0; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_EQ(OpenedCount(), 1);
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 1);
	// Its thread sits in its 2000 ms wait; stopping wakes it.
	Scanner.Reset();
	// Until a device takes it over, an opened handle belongs to the scanner, which has to close it
	// when destroyed.
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 0);
}

TEST_F(DualSenseTest, ReconnectedPadGetsItsDeviceIdBack)
{
	FHVDualSenseController& C = OnePad(false);
	// Copied, because unplugging destroys the controller that C refers to.
	const FInputDeviceId First = C.DeviceId;
	ASSERT_TRUE(First.IsValid());
	EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetHardwareDeviceIdentifier(First),
		(FHardwareDeviceIdentifier{FName(TEXT("HVDualSense")), FName(TEXT("DualSense"))}));
	Table->Unplug(UsbPadPath);
	Device->SendControllerEvents();
	EXPECT_EQ(Device->Controllers.Num(), 0);
	EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetInputDeviceConnectionState(First),
		EInputDeviceConnectionState::Disconnected);
	{
		FScopeLock Guard(Device->Scanner->Lock);
		// The path must be forgotten here, as the same path has to be found again below.
		EXPECT_FALSE(Device->Scanner->KnownPaths.Contains(UsbPadPath));
	}
	// Another pad in between takes a new id; the old one comes back to its own.
	const FString Other = TEXT("\\\\?\\hid#vid_054c&pid_0ce6#other#{4d1e55b2}");
	Table->Plug(PadDesc(Other, false, 0x07));
	ASSERT_TRUE(AdoptUntil(1));
	Table->Plug(PadDesc(UsbPadPath, false));
	ASSERT_TRUE(AdoptUntil(2));
	Device->SendControllerEvents();
	// Addresses ending in 01 and 07 sort in that order, so index 0 is the pad that returned.
	EXPECT_EQ(Device->Controllers[0]->DeviceId, First);
	EXPECT_NE(Device->Controllers[1]->DeviceId, First);
	EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetInputDeviceConnectionState(First),
		EInputDeviceConnectionState::Connected);
}

// An address alone cannot tell these two apart, so the ids remembered for it must also take
// account of which are in use.
TEST_F(DualSenseTest, PadsSharingAnAddressEachGetTheirOwnId)
{
	// One pad on USB and Bluetooth at once gives the same address on both.
	Table->Plug(PadDesc(UsbPadPath, false, 0x01));
	Table->Plug(PadDesc(BluetoothPadPath, true, 0x01));
	StartDevice();
	ASSERT_TRUE(AdoptUntil(2));
	Device->SendControllerEvents();
	// Searches by path, because equal addresses leave the order in Controllers open.
	auto IdOf = [this](const TCHAR* Path)
	{
		const TUniquePtr<FHVDualSenseController>* C = Device->Controllers.FindByPredicate(
			[Path](const TUniquePtr<FHVDualSenseController>& P) { return P->Path == FString(Path); });
		return C ? (*C)->DeviceId : INPUTDEVICEID_NONE;
	};
	const FInputDeviceId Usb = IdOf(UsbPadPath);
	const FInputDeviceId Bluetooth = IdOf(BluetoothPadPath);
	ASSERT_TRUE(Usb.IsValid());
	ASSERT_TRUE(Bluetooth.IsValid());
	EXPECT_NE(Usb, Bluetooth);

	// Unplugging one leaves the other connected, its events under its own id.
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	Table->Unplug(BluetoothPadPath);
	Device->SendControllerEvents();
	ASSERT_EQ(Device->Controllers.Num(), 1);
	EXPECT_EQ(Mapper.GetInputDeviceConnectionState(Bluetooth), EInputDeviceConnectionState::Disconnected);
	EXPECT_EQ(Mapper.GetInputDeviceConnectionState(Usb), EInputDeviceConnectionState::Connected);
	// The unplugged pad has just sent its resting axes under its own id, which would break the
	// check on ids below.
	Handler->Events.Empty();
	FHVDualSenseState Cross;
	// 0x20 is the cross button and 0x08 the released hat; without the 8 the hat would read 0,
	// which is up.
	Cross.Buttons0 = 0x28;
	Push(UsbPadPath, EReportForm::Usb, Cross);
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Buttons(), TArray<FString>{TEXT("press Gamepad_FaceButton_Bottom")});
	for (const FPadEvent& E : Handler->Events)
	{
		EXPECT_EQ(E.Device, Usb.GetId());
	}
	EXPECT_TRUE(Device->IsGamepadAttached());

	// The one that comes back is recognised by its address and gets its id back.
	Table->Plug(PadDesc(BluetoothPadPath, true, 0x01));
	ASSERT_TRUE(AdoptUntil(2));
	Device->SendControllerEvents();
	// The USB pad still uses one of the two ids, so the returning pad has to get the other one and
	// not a third.
	EXPECT_EQ(IdOf(BluetoothPadPath), Bluetooth);
	EXPECT_EQ(IdOf(UsbPadPath), Usb);
	EXPECT_EQ(Mapper.GetInputDeviceConnectionState(Bluetooth), EInputDeviceConnectionState::Connected);
}

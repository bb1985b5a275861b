/*
 * Turns the reports of DualSense pads into gamepad events. The scanner leaves freshly opened pads
 * in a list behind its lock; Tick moves them into Controllers, and SendControllerEvents then
 * connects each pad, reads it, sends its buttons, axes and repeats, and passes it on for output. A
 * read error only marks the pad as failed; the same pass releases its buttons, reports it
 * disconnected and closes it. Controllers itself is used without a lock, so the calls that touch
 * it must not overlap.
 */
#include "HVDualSense.h"

#include "Platform/Core/Crc.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Input/InputSettings.h"

namespace
{
// The device that Get and ConnectedCount use: the one constructed last, or null once that one is
// destroyed.
FHVDualSenseInputDevice* GDualSenseDevice = nullptr;

// Measured against StickValue's result. On the left stick, byte 97 gives -31/128 = -0.242 and
// counts as pushed, while 98 gives -0.234 and doesn't.
constexpr float LeftDeadZone = 0.23953979f;  // 7849 / 32767
constexpr float RightDeadZone = 0.26517534f; // 8689 / 32767
constexpr float TriggerThreshold = 0.11764706f; // 30 / 255

const FName& InputClassName()
{
	static const FName Name(TEXT("HVDualSense"));
	return Name;
}

const FName& DeviceUpdateProperty()
{
	static const FName Name(TEXT("Request_Device_Update"));
	return Name;
}

// Maps a stick byte to -1..1 with 128 as the exact centre. The two sides have different lengths,
// 128 steps below and 127 above, so each has its own divisor: 0 gives -1, 128 gives 0 and 255
// gives 1.
float StickValue(uint8 V)
{
	const float F = V >= 128 ? (static_cast<float>(V) - 128.0f) / 127.0f : (static_cast<float>(V) - 128.0f) / 128.0f;
	return FMath::Clamp(F, -1.0f, 1.0f);
}

// Puts the bytes together one by one, lowest first, so P needs no alignment.
uint32 ReadLe32(const uint8* P)
{
	return static_cast<uint32>(P[0]) | static_cast<uint32>(P[1]) << 8 | static_cast<uint32>(P[2]) << 16 |
		   static_cast<uint32>(P[3]) << 24;
}
}

FHVDualSenseInputDevice::FHVDualSenseInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
	: MessageHandler(InMessageHandler)
{
	// The order is a contract with the States array in ApplyState: a slot number means the same
	// button in KeyNames, Pressed and NextRepeat. Adding or moving an entry here means doing the
	// same there.
	const FName Names[HVDualSenseButtonCount] = {FGamepadKeyNames::Gamepad_FaceButton_Bottom,
		FGamepadKeyNames::Gamepad_FaceButton_Right, FGamepadKeyNames::Gamepad_FaceButton_Left,
		FGamepadKeyNames::Gamepad_FaceButton_Top, FGamepadKeyNames::Gamepad_LeftShoulder,
		FGamepadKeyNames::Gamepad_RightShoulder, FGamepadKeyNames::Gamepad_Special_Right,
		FGamepadKeyNames::Gamepad_Special_Left, FGamepadKeyNames::Gamepad_LeftThumbstick,
		FGamepadKeyNames::Gamepad_RightThumbstick, FGamepadKeyNames::Gamepad_LeftTrigger,
		FGamepadKeyNames::Gamepad_RightTrigger, FGamepadKeyNames::Gamepad_DPad_Up, FGamepadKeyNames::Gamepad_DPad_Down,
		FGamepadKeyNames::Gamepad_DPad_Left, FGamepadKeyNames::Gamepad_DPad_Right,
		FGamepadKeyNames::Gamepad_LeftStick_Up, FGamepadKeyNames::Gamepad_LeftStick_Down,
		FGamepadKeyNames::Gamepad_LeftStick_Left, FGamepadKeyNames::Gamepad_LeftStick_Right,
		FGamepadKeyNames::Gamepad_RightStick_Up, FGamepadKeyNames::Gamepad_RightStick_Down,
		FGamepadKeyNames::Gamepad_RightStick_Left, FGamepadKeyNames::Gamepad_RightStick_Right};
	for (int32 i = 0; i < HVDualSenseButtonCount; ++i)
	{
		KeyNames[i] = Names[i];
	}
	InputClassName();
	DeviceUpdateProperty();
	const FInputSettings Settings = FInputSettings::Load();
	InitialButtonRepeatDelay = Settings.InitialButtonRepeatDelay;
	ButtonRepeatDelay = Settings.ButtonRepeatDelay;
	Scanner = MakeUnique<FHVDualSenseScanner>();
	GDualSenseDevice = this;
}

FHVDualSenseInputDevice::~FHVDualSenseInputDevice()
{
	Shutdown();
	// A newer device may have taken the pointer over since; it must then stay.
	if (GDualSenseDevice == this)
	{
		GDualSenseDevice = nullptr;
	}
}

// The destructor calls this too. A second call finds no scanner and no controllers and so does
// nothing, and Tick returns early once the scanner is gone.
void FHVDualSenseInputDevice::Shutdown()
{
	// The scanner goes first, so nothing is opened behind the controllers' backs.
	Scanner.Reset();
	for (TUniquePtr<FHVDualSenseController>& C : Controllers)
	{
		CloseController(*C);
	}
	Controllers.Empty();
}

FHVDualSenseInputDevice* FHVDualSenseInputDevice::Get()
{
	return GDualSenseDevice;
}

void FHVDualSenseInputDevice::Tick(float /*DeltaTime*/)
{
	if (!Scanner)
	{
		return;
	}
	TArray<FHVDualSenseOpenInfo> Taken;
	{
		// The lock is held just long enough to take the list, so setting up the pads doesn't keep
		// the scanner waiting.
		FScopeLock Guard(Scanner->Lock);
		Taken = MoveTemp(Scanner->Opened);
		Scanner->Opened.Empty();
	}
	for (FHVDualSenseOpenInfo& Info : Taken)
	{
		AddController(MoveTemp(Info));
	}
	if (Taken.Num() > 0)
	{
		// A pad's index picks its player lights and is passed to the input scope, so the order
		// comes from the MAC and not from which pad was opened first. The sort is stable: pads
		// with equal MACs keep their order.
		Controllers.StableSort([](const TUniquePtr<FHVDualSenseController>& A,
								   const TUniquePtr<FHVDualSenseController>& B) {
			return A->Mac.Compare(B->Mac, ESearchCase::IgnoreCase) < 0;
		});
	}
}

// Takes over an opened pad and gives it what overlapped reads and writes need. The pad isn't
// announced here; ConnectController does that on the next SendControllerEvents.
void FHVDualSenseInputDevice::AddController(FHVDualSenseOpenInfo&& Info)
{
	TUniquePtr<FHVDualSenseController> C = MakeUnique<FHVDualSenseController>();
	// Moves just the part that the controller inherits from the open info; its other fields keep
	// their starting values.
	static_cast<FHVDualSenseOpenInfo&>(*C) = MoveTemp(Info);
	Info.Handle = INVALID_HANDLE_VALUE; // the controller owns it now
	C->ReadEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
	C->WriteEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
	// At least 78 bytes whatever length the pad states, because a full Bluetooth report is 78
	// bytes long and BuildOutputReport writes up to byte 77.
	C->InputBuffer.Init(0, FMath::Max(C->InputReportLength, 78));
	C->OutputBuffer.Init(0, FMath::Max(C->OutputReportLength, 78));
	C->ConnectTime = FPlatformTime::Seconds();
	// A pad whose output reports are too short for the layout that BuildOutputReport fills is
	// still read, but gets no lights or rumble.
	C->bOutputDisabled = C->OutputReportLength < (C->bBluetooth ? 78 : 48);
	if (C->ReadEvent && C->WriteEvent)
	{
		Controllers.Add(MoveTemp(C));
		return;
	}
	if (Scanner)
	{
		// Without both events the pad can't be used. Its path is forgotten, so that it doesn't
		// stay listed as known with no controller behind it.
		FScopeLock Guard(Scanner->Lock);
		Scanner->KnownPaths.Remove(C->Path);
	}
	CloseController(*C);
}

// Gives the pad a device id and a user, then reports it connected. Example: a pad on USB holds id
// 5 and the same MAC appears over Bluetooth. Id 5 is held, so the second gets a new id, say 6;
// DeviceIdsByMac keeps 5 and MacsByDeviceId lists both. When either comes back later, it takes a
// free id of the two, 5 first.
void FHVDualSenseInputDevice::ConnectController(FHVDualSenseController& C)
{
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	// The MAC recognises a pad that comes back, but every open pad needs an
	// id of its own: one pad on USB and Bluetooth at once, or clones, report
	// the same MAC. So an id of this MAC is taken back only while no other
	// open pad holds it.
	auto IsHeld = [this, &C](FInputDeviceId Id)
	{
		return Controllers.ContainsByPredicate([&C, Id](const TUniquePtr<FHVDualSenseController>& Other)
			{ return Other.Get() != &C && Other->bConnected && !Other->bFailed && Other->DeviceId == Id; });
	};
	const FInputDeviceId* Known = DeviceIdsByMac.Find(C.Mac);
	if (Known && !IsHeld(*Known))
	{
		C.DeviceId = *Known;
	}
	else
	{
		C.DeviceId = INPUTDEVICEID_NONE;
		// The usual id is taken, but an earlier double of this MAC may have left another one free.
		for (const auto& Entry : MacsByDeviceId)
		{
			if (Entry.Value == C.Mac && !IsHeld(Entry.Key))
			{
				C.DeviceId = Entry.Key;
				break;
			}
		}
		if (!C.DeviceId.IsValid())
		{
			C.DeviceId = Mapper.AllocateNewInputDeviceId();
			// The first id given to a MAC stays its preferred one; further ids are recorded only
			// in MacsByDeviceId.
			if (!Known)
			{
				DeviceIdsByMac.Add(C.Mac, C.DeviceId);
			}
			MacsByDeviceId.Add(C.DeviceId, C.Mac);
		}
	}
	// An id that is used again normally still has its user, so a returning pad goes back to the
	// same player.
	FPlatformUserId User = Mapper.GetUserForInputDevice(C.DeviceId);
	if (!User.IsValid())
	{
		User = Mapper.GetPlatformUserForNewlyConnectedDevice();
	}
	Mapper.SetHardwareDeviceIdentifier(C.DeviceId,
		FHardwareDeviceIdentifier{InputClassName(), FName(C.bEdge ? TEXT("DualSenseEdge") : TEXT("DualSense"))});
	Mapper.Internal_MapInputDeviceToUser(C.DeviceId, User, EInputDeviceConnectionState::Connected);
	C.UserId = User;
	C.bConnected = true;
}

// Reads sticks, triggers and buttons from one raw report. Out is written only on success, so a
// refused report leaves the last good state in place.
bool FHVDualSenseInputDevice::ParseInputReport(
	const uint8* R, int32 Length, bool bBluetooth, FHVDualSenseState& Out)
{
	// Ten bytes cover the highest index that the two short layouts read, R[9].
	if (!R || Length < 10)
	{
		return false;
	}
	FHVDualSenseState S;
	if (!bBluetooth)
	{
		if (R[0] != 0x01)
		{
			return false;
		}
		// The fields are filled in the order sticks, L2, R2, then the two button bytes. R[7] is no
		// part of the state and is skipped.
		S = {R[1], R[2], R[3], R[4], R[5], R[6], R[8], R[9]};
	}
	else if (R[0] == 0x31)
	{
		if (Length < 78)
		{
			return false;
		}
		const uint8 Seed = 0xA1;
		// The checksum runs over the seed byte, which isn't in the buffer, and then the first 74
		// bytes; the last four bytes, 74 to 77, hold the expected value.
		const uint32 Crc = FCrc::MemCrc32(R, 74, FCrc::MemCrc32(&Seed, 1));
		if (Crc != ReadLe32(R + 74))
		{
			return false;
		}
		// The same layout as over USB, moved up by one byte.
		S = {R[2], R[3], R[4], R[5], R[6], R[7], R[9], R[10]};
	}
	else if (R[0] == 0x01)
	{
		// In this short Bluetooth report the buttons come before the triggers, so the indexes are
		// not in rising order.
		S = {R[1], R[2], R[3], R[4], R[8], R[9], R[5], R[6]};
	}
	else
	{
		return false;
	}
	Out = S;
	return true;
}

void FHVDualSenseInputDevice::SendControllerEvents()
{
	if (Controllers.Num() == 0)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	TArray<int32> Removed;
	// Failed pads are only noted in this loop. Removing one here would shift the pads behind it
	// and change their index j in mid-pass.
	for (int32 j = 0; j < Controllers.Num(); ++j)
	{
		FHVDualSenseController& C = *Controllers[j];
		FInputDeviceScope Scope(this, InputClassName(), j, C.Mac);
		if (!C.bConnected)
		{
			ConnectController(C);
		}
		// Asked anew on each pass, so a pad that is given to another player follows at once. If
		// the mapper has no user, the last known one stays in use.
		FPlatformUserId User = Mapper.GetUserForInputDevice(C.DeviceId);
		if (User.IsValid())
		{
			C.UserId = User;
		}
		else
		{
			User = C.UserId;
		}
		if (!C.bFailed)
		{
			ReadReports(C, User, Now);
		}
		if (C.bFailed)
		{
			// Let go of everything before the pad is reported gone.
			if (C.UserId.IsValid())
			{
				for (int32 Slot = 0; Slot < HVDualSenseButtonCount; ++Slot)
				{
					if (C.Pressed[Slot])
					{
						MessageHandler->OnControllerButtonReleased(KeyNames[Slot], C.UserId, C.DeviceId, false);
						C.Pressed[Slot] = false;
					}
				}
				// A fresh state sent through SendAnalog replaces the last stick and trigger
				// values, so no axis stays pushed after the pad is gone.
				C.State = FHVDualSenseState();
				SendAnalog(C, C.UserId);
			}
			if (C.bConnected)
			{
				Mapper.Internal_MapInputDeviceToUser(C.DeviceId,
					C.UserId.IsValid() ? C.UserId : Mapper.GetFallbackUserId(), EInputDeviceConnectionState::Disconnected);
			}
			Removed.Add(j);
			continue;
		}
		SendAnalog(C, User);
		if (User.IsValid())
		{
			for (int32 Slot = 0; Slot < HVDualSenseButtonCount; ++Slot)
			{
				// The first repeat comes InitialButtonRepeatDelay after the press, later ones
				// ButtonRepeatDelay apart. The next time counts from Now, so a long frame yields
				// one repeat and not a burst.
				if (C.Pressed[Slot] && Now >= C.NextRepeat[Slot])
				{
					MessageHandler->OnControllerButtonPressed(KeyNames[Slot], User, C.DeviceId, true);
					C.NextRepeat[Slot] = Now + ButtonRepeatDelay;
				}
			}
		}
		SendOutput(C, j, Now);
	}
	// From the back, so that removing one pad leaves the remaining noted indexes valid.
	for (int32 i = Removed.Num() - 1; i >= 0; --i)
	{
		FHVDualSenseController& C = *Controllers[Removed[i]];
		if (Scanner)
		{
			FScopeLock Guard(Scanner->Lock);
			Scanner->KnownPaths.Remove(C.Path);
		}
		CloseController(C);
		Controllers.RemoveAt(Removed[i]);
	}
}

// Takes in the reports that are waiting, without blocking. Each is applied by itself, so a press
// and release between two frames still give both events. The limit of 64 keeps a pad that sends
// quickly from holding up the frame.
void FHVDualSenseInputDevice::ReadReports(FHVDualSenseController& C, FPlatformUserId User, double Now)
{
	for (int32 Count = 0; Count < 64; ++Count)
	{
		DWORD Bytes = 0;
		if (!C.bReadPending)
		{
			// The buffer, the event and the OVERLAPPED belong to the system while a read is
			// pending, so they are reset only when none is.
			ResetEvent(C.ReadEvent);
			C.ReadOverlapped = OVERLAPPED{};
			C.ReadOverlapped.hEvent = C.ReadEvent;
			if (!ReadFile(C.Handle, C.InputBuffer.GetData(), static_cast<DWORD>(C.InputReportLength), &Bytes,
					&C.ReadOverlapped))
			{
				if (GetLastError() != ERROR_IO_PENDING)
				{
					C.bFailed = true;
					return;
				}
				C.bReadPending = true;
			}
		}
		if (C.bReadPending)
		{
			if (!GetOverlappedResult(C.Handle, &C.ReadOverlapped, &Bytes, FALSE))
			{
				if (GetLastError() == ERROR_IO_INCOMPLETE)
				{
					// Nothing has arrived yet. The read stays pending and the next call picks it
					// up.
					return;
				}
				C.bReadPending = false;
				C.bFailed = true;
				return;
			}
			C.bReadPending = false;
		}
		const int32 Length = FMath::Min(static_cast<int32>(Bytes), C.InputBuffer.Num());
		if (ParseInputReport(C.InputBuffer.GetData(), Length, C.bBluetooth, C.State))
		{
			ApplyState(C, User, Now);
		}
	}
}

void FHVDualSenseInputDevice::ApplyState(FHVDualSenseController& C, FPlatformUserId User, double Now)
{
	const FHVDualSenseState& S = C.State;
	// The low four bits number the directions clockwise from 0 for up. A diagonal presses two
	// slots, so 1 is up and right; 8 and above press none.
	const int32 Hat = S.Buttons0 & 0x0F;
	const float LX = StickValue(S.LeftX), LY = StickValue(S.LeftY);
	const float RX = StickValue(S.RightX), RY = StickValue(S.RightY);
	const bool States[HVDualSenseButtonCount] = {
		(S.Buttons0 & 0x20) != 0, // cross
		(S.Buttons0 & 0x40) != 0, // circle
		(S.Buttons0 & 0x10) != 0, // square
		(S.Buttons0 & 0x80) != 0, // triangle
		(S.Buttons1 & 0x01) != 0, // L1
		(S.Buttons1 & 0x02) != 0, // R1
		(S.Buttons1 & 0x20) != 0, // options
		(S.Buttons1 & 0x10) != 0, // create
		(S.Buttons1 & 0x40) != 0, // L3
		(S.Buttons1 & 0x80) != 0, // R3
		C.L2Press.Update(S.L2),
		C.R2Press.Update(S.R2),
		Hat == 7 || Hat == 0 || Hat == 1,
		Hat == 3 || Hat == 4 || Hat == 5,
		Hat == 5 || Hat == 6 || Hat == 7,
		Hat == 1 || Hat == 2 || Hat == 3,
		LY < -LeftDeadZone,
		LY > LeftDeadZone,
		LX < -LeftDeadZone,
		LX > LeftDeadZone,
		RY < -RightDeadZone,
		RY > RightDeadZone,
		RX < -RightDeadZone,
		RX > RightDeadZone,
	};
	for (int32 Slot = 0; Slot < HVDualSenseButtonCount; ++Slot)
	{
		if (States[Slot] == C.Pressed[Slot])
		{
			continue;
		}
		// Kept up to date even without a user, in which case only the message is left out.
		C.Pressed[Slot] = States[Slot];
		if (!User.IsValid())
		{
			continue;
		}
		if (States[Slot])
		{
			MessageHandler->OnControllerButtonPressed(KeyNames[Slot], User, C.DeviceId, false);
			C.NextRepeat[Slot] = Now + InitialButtonRepeatDelay;
		}
		else
		{
			MessageHandler->OnControllerButtonReleased(KeyNames[Slot], User, C.DeviceId, false);
		}
	}
}

// Sends the two sticks and two triggers. Y is negated because the pad's bytes grow downwards:
// LeftY 0 is sent as +1.
void FHVDualSenseInputDevice::SendAnalog(FHVDualSenseController& C, FPlatformUserId User)
{
	if (!User.IsValid())
	{
		return;
	}
	const FHVDualSenseState& S = C.State;
	const uint8 Bytes[6] = {S.LeftX, S.LeftY, S.RightX, S.RightY, S.L2, S.R2};
	const FName Keys[6] = {FGamepadKeyNames::Gamepad_LeftX, FGamepadKeyNames::Gamepad_LeftY,
		FGamepadKeyNames::Gamepad_RightX, FGamepadKeyNames::Gamepad_RightY, FGamepadKeyNames::Gamepad_LeftTriggerAxis,
		FGamepadKeyNames::Gamepad_RightTriggerAxis};
	const float Values[6] = {StickValue(S.LeftX), -StickValue(S.LeftY), StickValue(S.RightX), -StickValue(S.RightY),
		static_cast<float>(S.L2) / 255.0f, static_cast<float>(S.R2) / 255.0f};
	const float Limits[6] = {LeftDeadZone, LeftDeadZone, RightDeadZone, RightDeadZone, TriggerThreshold,
		TriggerThreshold};
	for (int32 i = 0; i < 6; ++i)
	{
		// An axis is sent when its byte changed, and on every call while it is beyond its limit,
		// so a stick held still keeps reporting. A resting axis falls silent after its last
		// change. bAnalogSent makes the first call send all six.
		if (!C.bAnalogSent || Bytes[i] != C.LastAnalog[i] || FMath::Abs(Values[i]) > Limits[i])
		{
			MessageHandler->OnControllerAnalog(Keys[i], User, C.DeviceId, Values[i]);
		}
		C.LastAnalog[i] = Bytes[i];
	}
	C.bAnalogSent = true;
}

void FHVDualSenseInputDevice::SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& InMessageHandler)
{
	MessageHandler = InMessageHandler;
}

bool FHVDualSenseInputDevice::Exec(UWorld*, const TCHAR*, FOutputDevice&)
{
	return false;
}

bool FHVDualSenseInputDevice::SupportsForceFeedback(int32)
{
	return true;
}

void FHVDualSenseInputDevice::SetLightColor(int32, FColor) {}

void FHVDualSenseInputDevice::ResetLightColor(int32) {}

void FHVDualSenseInputDevice::SetDeviceProperty(int32, const FInputDeviceProperty* Property)
{
	// A request for a device update only wakes the scanner; pads it finds come in through Tick.
	if (Property && Property->Name == DeviceUpdateProperty() && Scanner)
	{
		Scanner->Wake();
	}
}

IHapticDevice* FHVDualSenseInputDevice::GetHapticDevice()
{
	return nullptr;
}

bool FHVDualSenseInputDevice::IsGamepadAttached() const
{
	for (const TUniquePtr<FHVDualSenseController>& C : Controllers)
	{
		if (C->bConnected && !C->bFailed)
		{
			return true;
		}
	}
	return false;
}

// Static, so it can be asked without a device and then gives 0. Pads that are open but not yet
// connected don't count.
int32 FHVDualSenseInputDevice::ConnectedCount()
{
	int32 Count = 0;
	if (GDualSenseDevice)
	{
		for (const TUniquePtr<FHVDualSenseController>& C : GDualSenseDevice->Controllers)
		{
			Count += C->bConnected && !C->bFailed ? 1 : 0;
		}
	}
	return Count;
}

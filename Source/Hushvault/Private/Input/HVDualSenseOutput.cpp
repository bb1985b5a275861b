/*
 * Sends rumble and player lights to the pads and closes them. The force-feedback calls only store
 * levels in each controller's Channels; SendOutput, called once per pass for each working pad,
 * compares them and the lights with what was last sent and starts a write if something differs. At
 * most one write is under way per pad, because its buffer and OVERLAPPED are shared by all writes.
 * CloseController must see pending requests finished before these are freed.
 */
#include "HVDualSense.h"

#include "Platform/Core/Crc.h"
#include "Platform/Core/PlatformTime.h"

#include <cstring>

namespace
{
// One, two, three, four and five player lights.
constexpr uint8 PlayerLightPatterns[5] = {0x04, 0x0A, 0x15, 0x1B, 0x1F};

// A NaN force-feedback value counts as 0: it would pass the clamp and reach
// the byte conversion, which is undefined for it.
float MotorLevel(float V)
{
	return FMath::IsNaN(V) ? 0.0f : V;
}

// The stronger of two levels drives the motor. With 0.5 and 0.2 the result is 0.5 * 255 = 127.5,
// cut to 127.
uint8 MotorByte(float A, float B)
{
	return static_cast<uint8>(FMath::Clamp(FMath::Max(MotorLevel(A), MotorLevel(B)), 0.0f, 1.0f) * 255.0f);
}
}

// OnlyChannel below 0 sets all four channels, 0 to 3 sets just that one. If no most recent device
// is known, all connected pads of the user get the values.
void FHVDualSenseInputDevice::SetChannels(int32 ControllerId, const float Values[4], int32 OnlyChannel)
{
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	const FPlatformUserId User = Mapper.GetUserForLegacyControllerId(ControllerId);
	FInputDeviceId MostRecent = INPUTDEVICEID_NONE;
	if (UInputDeviceSubsystem* Subsystem = UInputDeviceSubsystem::Get())
	{
		MostRecent = Subsystem->GetMostRecentlyUsedInputDeviceId(User);
	}
	for (TUniquePtr<FHVDualSenseController>& C : Controllers)
	{
		if (!C->bConnected || C->bFailed || Mapper.GetUserForInputDevice(C->DeviceId) != User)
		{
			continue;
		}
		// Only the pad the player last used rumbles.
		if (MostRecent.IsValid() && MostRecent != C->DeviceId)
		{
			// All four are cleared even when one channel was set, so the rumble stops on a pad the
			// player has put down.
			for (float& Channel : C->Channels)
			{
				Channel = 0.0f;
			}
			continue;
		}
		if (OnlyChannel < 0)
		{
			for (int32 i = 0; i < 4; ++i)
			{
				C->Channels[i] = Values[i];
			}
		}
		else if (OnlyChannel < 4)
		{
			C->Channels[OnlyChannel] = Values[OnlyChannel];
		}
	}
}

void FHVDualSenseInputDevice::SetChannelValue(int32 ControllerId, FForceFeedbackChannelType ChannelType, float Value)
{
	// The type's number is used as an index, so it must follow the order in SetChannelValues: left
	// large, left small, right large, right small.
	const int32 Channel = static_cast<int32>(ChannelType);
	float Values[4] = {};
	if (Channel >= 0 && Channel < 4)
	{
		Values[Channel] = Value;
	}
	SetChannels(ControllerId, Values, Channel);
}

void FHVDualSenseInputDevice::SetChannelValues(int32 ControllerId, const FForceFeedbackValues& V)
{
	const float Values[4] = {V.LeftLarge, V.LeftSmall, V.RightLarge, V.RightSmall};
	SetChannels(ControllerId, Values, -1);
}

// Fills OutputBuffer, which must hold at least 78 bytes for Bluetooth. Without bSetLights the
// light flag and pattern stay 0 and only the motors are set.
void FHVDualSenseInputDevice::BuildOutputReport(
	FHVDualSenseController& C, bool bSetLights, uint8 LightPattern, uint8 LargeMotor, uint8 SmallMotor)
{
	TArray<uint8>& B = C.OutputBuffer;
	std::memset(B.GetData(), 0, static_cast<size_t>(B.Num()));
	// Bluetooth reports carry two more bytes before the common part.
	int32 At = 1;
	if (C.bBluetooth)
	{
		B[0] = 0x31;
		// The counter sits in the upper four bits and wraps after 15: 15 gives 0xF0, the next
		// report 0x00.
		B[1] = static_cast<uint8>(C.Sequence * 16);
		C.Sequence = static_cast<uint8>((C.Sequence + 1) & 0x0F);
		B[2] = 0x10;
		At = 3;
	}
	else
	{
		B[0] = 0x02;
	}
	// Older firmware only rumbles in its compatible mode (flag 0x01); newer
	// firmware wants the newer compatible-rumble flag in valid flags 2.
	B[At + 0] = static_cast<uint8>(0x02 | (C.bNewFirmware ? 0 : 0x01));
	B[At + 1] = bSetLights ? 0x10 : 0;
	B[At + 2] = SmallMotor;
	B[At + 3] = LargeMotor;
	B[At + 38] = C.bNewFirmware ? 0x04 : 0;
	if (bSetLights)
	{
		B[At + 43] = LightPattern;
	}
	if (C.bBluetooth)
	{
		const uint8 Seed = 0xA2;
		// Must come last, since it covers the first 74 bytes as filled above. The seed byte is
		// counted but not sent, and the result is stored lowest byte first.
		const uint32 Crc = FCrc::MemCrc32(B.GetData(), 74, FCrc::MemCrc32(&Seed, 1));
		for (int32 i = 0; i < 4; ++i)
		{
			B[74 + i] = static_cast<uint8>(Crc >> (8 * i));
		}
	}
}

// Called on each pass and returns without waiting while a write is in progress. Levels that change
// meanwhile aren't queued; the next report carries the newest ones.
void FHVDualSenseInputDevice::SendOutput(FHVDualSenseController& C, int32 Position, double Now)
{
	if (C.bOutputDisabled)
	{
		return;
	}
	if (C.bWritePending)
	{
		DWORD Bytes = 0;
		if (GetOverlappedResult(C.Handle, &C.WriteOverlapped, &Bytes, FALSE) || GetLastError() != ERROR_IO_INCOMPLETE)
		{
			C.bWritePending = false;
		}
		else if (Now - C.LastWriteTime > 1.0)
		{
			// A write stuck for a second is given up and the lights sent again.
			CancelIoEx(C.Handle, &C.WriteOverlapped);
			// Waits until the cancelled write has really ended, because its buffer is about to be
			// filled again.
			GetOverlappedResult(C.Handle, &C.WriteOverlapped, &Bytes, TRUE);
			// No pattern equals -1, so a report is due at once; it carries the motor levels as
			// well.
			C.LastPlayerLeds = -1;
			C.bWritePending = false;
		}
		if (C.bWritePending)
		{
			return;
		}
	}
	const uint8 Lights = PlayerLightPatterns[FMath::Clamp(Position, 0, 4)];
	const uint8 Large = MotorByte(C.Channels[0], C.Channels[2]);
	const uint8 Small = MotorByte(C.Channels[1], C.Channels[3]);
	const bool bSettleDue = Now - C.ConnectTime >= 2.0;
	// The lights are due when the pad's position changes its pattern, and once more two seconds
	// after it was opened.
	const bool bLightsDue = C.LastPlayerLeds != Lights || (!C.bLedsSettled && bSettleDue);
	if (bSettleDue)
	{
		C.bLedsSettled = true;
	}
	const bool bMotorsDue = Large != C.LastLargeMotor || Small != C.LastSmallMotor;
	if (!bLightsDue && !bMotorsDue)
	{
		return;
	}
	BuildOutputReport(C, true, Lights, Large, Small);
	ResetEvent(C.WriteEvent);
	C.WriteOverlapped = OVERLAPPED{};
	C.WriteOverlapped.hEvent = C.WriteEvent;
	DWORD Written = 0;
	const bool bDone = WriteFile(C.Handle, C.OutputBuffer.GetData(), static_cast<DWORD>(C.OutputReportLength),
						   &Written, &C.WriteOverlapped) != FALSE;
	if (bDone || GetLastError() == ERROR_IO_PENDING)
	{
		// What was sent is noted only if the write started. Otherwise the old values stay and a
		// changed level is tried again on the next pass; the third failure in a row turns output
		// off.
		C.LastWriteTime = Now;
		C.WriteFailures = 0;
		C.bWritePending = !bDone;
		C.LastPlayerLeds = Lights;
		C.LastLargeMotor = Large;
		C.LastSmallMotor = Small;
	}
	else if (++C.WriteFailures > 2)
	{
		C.bOutputDisabled = true;
	}
}

// Ends all requests, stops the motors and frees the handles. Handles already closed are skipped,
// so a half-built controller from AddController can be passed too.
void FHVDualSenseInputDevice::CloseController(FHVDualSenseController& C)
{
	DWORD Bytes = 0;
	if (C.Handle != INVALID_HANDLE_VALUE)
	{
		CancelIoEx(C.Handle, nullptr);
		if (C.bReadPending)
		{
			// Cancelling only asks for the end. Until the request is finished the system may still
			// write to the buffer and OVERLAPPED, which go away with the controller.
			GetOverlappedResult(C.Handle, &C.ReadOverlapped, &Bytes, TRUE);
			C.bReadPending = false;
		}
		if (C.bWritePending)
		{
			GetOverlappedResult(C.Handle, &C.WriteOverlapped, &Bytes, TRUE);
			C.bWritePending = false;
		}
		// A pad left rumbling would go on after the game lets go of it.
		if (!C.bOutputDisabled && !C.bFailed && C.WriteEvent && (C.LastLargeMotor != 0 || C.LastSmallMotor != 0))
		{
			BuildOutputReport(C, false, 0, 0, 0);
			ResetEvent(C.WriteEvent);
			C.WriteOverlapped = OVERLAPPED{};
			C.WriteOverlapped.hEvent = C.WriteEvent;
			if (!WriteFile(C.Handle, C.OutputBuffer.GetData(), static_cast<DWORD>(C.OutputReportLength), &Bytes,
					&C.WriteOverlapped) &&
				GetLastError() == ERROR_IO_PENDING)
			{
				// The pad gets 150 ms to take the stop report, so one that doesn't answer can't
				// hang the shutdown.
				if (WaitForSingleObject(C.WriteEvent, 150) != WAIT_OBJECT_0)
				{
					CancelIoEx(C.Handle, &C.WriteOverlapped);
				}
				GetOverlappedResult(C.Handle, &C.WriteOverlapped, &Bytes, TRUE);
			}
			C.LastLargeMotor = 0;
			C.LastSmallMotor = 0;
		}
		CloseHandle(C.Handle);
		C.Handle = INVALID_HANDLE_VALUE;
	}
	if (C.ReadEvent)
	{
		CloseHandle(C.ReadEvent);
		C.ReadEvent = nullptr;
	}
	if (C.WriteEvent)
	{
		CloseHandle(C.WriteEvent);
		C.WriteEvent = nullptr;
	}
}

/*
 * Sets rumble channels, lets the device send, and compares the bytes that reach the table with the
 * expected USB and Bluetooth reports. SendControllerEvents calls for output on each poll, but a
 * report goes out only when motors or lights need it and no earlier write is pending. OnePad
 * already causes one report, the lights at connection, so counts and indexes of written reports
 * start from there. The later tests cover stuck and failing writes, closing, and which pad a
 * user's rumble reaches.
 */
#include "DualSenseFixture.h"

#include <iterator>
#include <limits>

namespace
{
// The seed byte is hashed ahead of the 74 report bytes but is not part of the report. Output uses
// 0xA2, input 0xA1.
uint32 Crc32(const TArray<uint8>& R, uint8 Seed)
{
	return FCrc::MemCrc32(R.GetData(), 74, FCrc::MemCrc32(&Seed, 1));
}
}

TEST_F(DualSenseTest, UsbReportCarriesLightsAndMotorsByteForByte)
{
	struct FCase
	{
		uint16 Firmware;
		uint8 Flags0;
		uint8 Flags2;
	};
	// Older firmware rumbles only in its compatible mode; newer firmware
	// takes the newer flag instead.
	for (const FCase Case : {FCase{0x0300, 0x02, 0x04}, FCase{0x0214, 0x03, 0x00}})
	{
		SCOPED_TRACE(Case.Firmware);
		Table = MakeShared<HVWindows::FHidDeviceTable>();
		HVWindows::SetHidBackend(Table);
		OnePad(false, Case.Firmware);
		Device->SetChannelValue(0, FForceFeedbackChannelType::LEFT_LARGE, 0.5f);
		Device->SetChannelValue(0, FForceFeedbackChannelType::RIGHT_SMALL, 0.25f);
		Device->SendControllerEvents();
		const TArray<TArray<uint8>> Written = Table->Written(UsbPadPath);
		// Two channels set before one poll make a single report, next to the one from connecting.
		ASSERT_EQ(Written.Num(), 2);
		TArray<uint8> Expected;
		Expected.Init(0, 48);
		Expected[0] = 0x02;
		Expected[1] = Case.Flags0;
		Expected[2] = 0x10;
		Expected[39] = Case.Flags2;
		Expected[44] = 0x04;
		EXPECT_EQ(Written[0], Expected); // lights at connection, motors still
		Expected[3] = 63;                // small: 0.25 * 255 truncated
		Expected[4] = 127;               // large: 0.5 * 255 truncated
		EXPECT_EQ(Written[1], Expected);
		// Closes the pad while its own table is still the backend.
		Device.Reset();
	}
}

TEST_F(DualSenseTest, MotorValuesAreClampedAndUnchangedRumbleSendsNothing)
{
	OnePad(false);
	struct FCase
	{
		FForceFeedbackValues Values;
		uint8 Large;
		uint8 Small;
	};
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// The values are left large, left small, right large, right small. In the second case the
	// large motor takes the greater of 0.1 and 0.9, and 0.9 * 255 = 229.5 is cut to 229; the small
	// one takes 0.3, which gives 76. In the last case -1 is raised to 0 and 2 lowered to 1.
	const FCase Cases[] = {
		{{1.5f, -0.5f, 0.0f, 0.0f}, 255, 0},
		{{0.1f, 0.2f, 0.9f, 0.3f}, 229, 76}, // each motor takes the larger side
		// A NaN counts as 0, on either side.
		{{NaN, 0.25f, 0.5f, NaN}, 127, 63},
		{{0.75f, NaN, NaN, 0.5f}, 191, 127},
		{{NaN, NaN, NaN, NaN}, 0, 0},
		{{-2.0f, 0.0f, -1.0f, 2.0f}, 0, 255},
	};
	for (const FCase& Case : Cases)
	{
		Device->SetChannelValues(0, Case.Values);
		Device->SendControllerEvents();
		const TArray<uint8> Last = Table->Written(UsbPadPath).Last();
		EXPECT_EQ(Last[4], Case.Large);
		EXPECT_EQ(Last[3], Case.Small);
	}
	const int32 Sent = Table->Written(UsbPadPath).Num();
	for (int32 i = 0; i < 5; ++i)
	{
		Device->SetChannelValues(0, Cases[std::size(Cases) - 1].Values);
		Device->SendControllerEvents();
	}

	EXPECT_EQ(Table->Written(UsbPadPath).Num(), Sent);
	// A channel number outside the four changes nothing.
	Device->SetChannelValue(0, static_cast<FForceFeedbackChannelType>(7), 1.0f);
	Device->SendControllerEvents();
	EXPECT_EQ(Table->Written(UsbPadPath).Num(), Sent);
	// One NaN channel set on its own counts as 0 too.
	Device->SetChannelValue(0, FForceFeedbackChannelType::RIGHT_SMALL, NaN);
	Device->SendControllerEvents();
	// The last case left the small motor at 255, so falling to 0 is a change and costs exactly one
	// report.
	EXPECT_EQ(Table->Written(UsbPadPath).Num(), Sent + 1);
	EXPECT_EQ(Table->Written(UsbPadPath).Last()[3], 0);
}

TEST_F(DualSenseTest, BluetoothReportsCountTheirSequenceAndCarryTheirChecksum)
{
	OnePad(true);
	for (int32 i = 1; i <= 17; ++i)
	{
		// Steps of 0.01 move the motor byte by at least 2, so no poll is skipped as unchanged.
		Device->SetChannelValue(0, FForceFeedbackChannelType::LEFT_LARGE, static_cast<float>(i) / 100.0f);
		Device->SendControllerEvents();
	}
	const TArray<TArray<uint8>> Written = Table->Written(BluetoothPadPath);
	// Seventeen rumble changes and the report from connecting.
	ASSERT_EQ(Written.Num(), 18);
	for (int32 i = 0; i < Written.Num(); ++i)
	{
		const TArray<uint8>& R = Written[i];
		ASSERT_EQ(R.Num(), 78);
		EXPECT_EQ(R[0], 0x31);
		// The sequence number sits in the upper four bits: report 15 has 0xF0, report 16 starts
		// over at 0x00 and report 17 has 0x10.
		EXPECT_EQ(R[1], (i % 16) * 16) << i;
		EXPECT_EQ(R[2], 0x10);
		// From here the fields are those of the USB report moved up by two: bytes 1, 2, 39 and 44
		// become 3, 4, 41 and 46.
		EXPECT_EQ(R[3], 0x02);
		EXPECT_EQ(R[4], 0x10);
		EXPECT_EQ(R[41], 0x04);
		EXPECT_EQ(R[46], 0x04);
		const uint32 Crc = Crc32(R, 0xA2);
		// Stored low byte first. The top byte is widened before the shift, since shifting an int
		// by 24 could reach its sign bit.
		EXPECT_EQ(R[74] | R[75] << 8 | R[76] << 16 | static_cast<uint32>(R[77]) << 24, Crc) << i;
	}
	EXPECT_EQ(Written[17][6], static_cast<uint8>(0.17f * 255.0f));
}

TEST_F(DualSenseTest, LightsAreSentAtConnectionAndOnceMoreTwoSecondsLater)
{
	OnePad(false);
	EXPECT_EQ(Table->Written(UsbPadPath).Num(), 1);
	// The polls fall 1.9, 2.1 and 7.1 seconds after connecting, so the repeat is due between the
	// first two and does not come a third time.
	Clock->Advance(1.9);
	Device->SendControllerEvents();
	EXPECT_EQ(Table->Written(UsbPadPath).Num(), 1);
	Clock->Advance(0.2);
	Device->SendControllerEvents();
	EXPECT_EQ(Table->Written(UsbPadPath).Num(), 2);
	Clock->Advance(5.0);
	Device->SendControllerEvents();
	EXPECT_EQ(Table->Written(UsbPadPath).Num(), 2);
}

TEST_F(DualSenseTest, PlayerLightPatternFollowsPosition)
{
	FHVDualSenseController& C = OnePad(false);
	// Five lights, one bit each: 00100, 01010, 10101, 11011 and 11111. Positions past the fifth
	// keep all five lit.
	const uint8 Patterns[] = {0x04, 0x0A, 0x15, 0x1B, 0x1F, 0x1F, 0x1F};
	for (int32 j = 0; j < 7; ++j)
	{
		// Matches no pattern, so a report must go out; from the sixth position on the pattern
		// repeats and would otherwise not be sent.
		C.LastPlayerLeds = -1;
		Device->SendOutput(C, j, FPlatformTime::Seconds());
		EXPECT_EQ(Table->Written(UsbPadPath).Last()[44], Patterns[j]) << j;
	}
}

TEST_F(DualSenseTest, OneWriteAtATimeAndAStuckOneIsGivenUpAfterASecond)
{
	FHVDualSenseController& C = OnePad(false);
	Table->SetWritesHeld(UsbPadPath, true);
	Device->SetChannelValue(0, FForceFeedbackChannelType::LEFT_LARGE, 1.0f);
	Device->SendControllerEvents();
	EXPECT_TRUE(C.bWritePending);
	Device->SetChannelValue(0, FForceFeedbackChannelType::LEFT_LARGE, 0.5f);
	Clock->Advance(0.9);
	Device->SendControllerEvents();
	// Holds the value of the last write started, so it stays at 255 until the pending write ends
	// or is given up after 1.1 seconds.
	EXPECT_EQ(C.LastLargeMotor, 255); // the new value waits
	Clock->Advance(0.2);
	Device->SendControllerEvents();
	// Given up and sent again with the lights; that one is held as well.
	EXPECT_TRUE(C.bWritePending);
	EXPECT_EQ(C.LastLargeMotor, 127);
	Table->SetWritesHeld(UsbPadPath, false);
	Device->SendControllerEvents();
	EXPECT_FALSE(C.bWritePending);
	const TArray<TArray<uint8>> Written = Table->Written(UsbPadPath);
	EXPECT_EQ(Written.Last()[4], 127);
	EXPECT_EQ(Written.Last()[2], 0x10);
}

TEST_F(DualSenseTest, ThreeFailedWritesInARowStopOutput)
{
	FHVDualSenseController& C = OnePad(false);
	Table->Unplug(UsbPadPath);
	for (int32 i = 1; i <= 3; ++i)
	{
		// A new value each time, since an unchanged one would not be written and could not fail.
		C.Channels[0] = 0.1f * static_cast<float>(i);
		// Called directly, because SendControllerEvents would notice the failed read and drop the
		// controller that C refers to.
		Device->SendOutput(C, 0, FPlatformTime::Seconds());
		EXPECT_EQ(C.WriteFailures, i);
		EXPECT_EQ(C.bOutputDisabled, i == 3);
	}
}

TEST_F(DualSenseTest, ClosingStopsRunningMotorsWithoutTouchingTheLights)
{
	OnePad(false);
	Device->SetChannelValue(0, FForceFeedbackChannelType::RIGHT_LARGE, 1.0f);
	Device->SendControllerEvents();
	Device->Shutdown();
	const TArray<TArray<uint8>> Written = Table->Written(UsbPadPath);
	ASSERT_EQ(Written.Num(), 3);
	// Both motors are 0, and bytes 2 and 44 stay 0 as well, so the report leaves the lights as
	// they are.
	TArray<uint8> Expected;
	Expected.Init(0, 48);
	Expected[0] = 0x02;
	Expected[1] = 0x02;
	Expected[39] = 0x04;
	EXPECT_EQ(Written[2], Expected);
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 0);
}

TEST_F(DualSenseTest, ClosingSendsNoReportWhenStillFailedOrDisabled)
{
	struct FCase
	{
		const char* Name;
		TFunction<void(FHVDualSenseController&)> Change;
		// The zero has to be sent by a poll first, so that closing finds the motors already still.
		// The other two cases must close in the state just set.
		bool bPollAfter;
	};
	const FCase Cases[] = {
		{"stopped again", [](FHVDualSenseController& C) { C.Channels[0] = 0.0f; }, true},
		{"failed", [](FHVDualSenseController& C) { C.bFailed = true; }, false},
		{"output disabled", [](FHVDualSenseController& C) { C.bOutputDisabled = true; }, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Table = MakeShared<HVWindows::FHidDeviceTable>();
		HVWindows::SetHidBackend(Table);
		FHVDualSenseController& C = OnePad(false);
		C.Channels[0] = 1.0f;
		Device->SendControllerEvents();
		Case.Change(C);
		if (Case.bPollAfter)
		{
			Device->SendControllerEvents();
		}
		const int32 Before = Table->Written(UsbPadPath).Num();
		Device->CloseController(C);
		EXPECT_EQ(Table->Written(UsbPadPath).Num(), Before);
		EXPECT_EQ(C.Handle, INVALID_HANDLE_VALUE);
		Device.Reset();
	}
}

TEST_F(DualSenseTest, ClosingGivesUpAStopReportThatDoesNotGoOut)
{
	FHVDualSenseController& C = OnePad(false);
	C.Channels[1] = 1.0f;
	Device->SendControllerEvents();
	// Held only after the rumble went out, so the stop report sent on closing is the one that gets
	// stuck. Closing must still return and free the handle and event.
	Table->SetWritesHeld(UsbPadPath, true);
	Device->CloseController(C);
	EXPECT_EQ(C.Handle, INVALID_HANDLE_VALUE);
	EXPECT_EQ(C.WriteEvent, nullptr);
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 0);
}

TEST_F(DualSenseTest, OnlyThePadTheUserLastUsedRumbles)
{
	Table->Plug(PadDesc(UsbPadPath, false, 0x01));
	const FString Second = TEXT("\\\\?\\hid#vid_054c&pid_0ce6#second#{4d1e55b2}");
	// The higher address puts this pad at index 1.
	Table->Plug(PadDesc(Second, false, 0x02));
	StartDevice();
	ASSERT_TRUE(AdoptUntil(2));
	// Connects both pads, so that their device ids can be used below.
	Device->SendControllerEvents();
	UInputDeviceSubsystem::SetEnabled(true);
	UInputDeviceSubsystem::Get()->SetMostRecentlyUsedInputDeviceId(
		FPlatformUserId::CreateFromInternalId(0), Device->Controllers[1]->DeviceId);
	Device->SetChannelValues(0, FForceFeedbackValues{1.0f, 1.0f, 0.0f, 0.0f});
	Device->SendControllerEvents();
	EXPECT_EQ(Device->Controllers[0]->LastLargeMotor, 0);
	EXPECT_EQ(Device->Controllers[1]->LastLargeMotor, 255);
	// Another user's rumble reaches neither.
	Device->SetChannelValues(1, FForceFeedbackValues{0.5f, 0.5f, 0.0f, 0.0f});
	Device->SendControllerEvents();
	// User 1's 0.5 would have shown as 127.
	EXPECT_EQ(Device->Controllers[1]->LastLargeMotor, 255);
}

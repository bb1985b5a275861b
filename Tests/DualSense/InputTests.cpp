/*
 * Feeds raw input reports to the parser and to an adopted pad, and checks the states, button
 * events and axis events that come out. A test describes a state, InputReport lays it out in one
 * of three forms, and Push queues it in the table. SendControllerEvents then reads what is queued,
 * compares it with what was held before and calls the handler, which records the events in order.
 * Repeat times come from the manual clock, so they are exact and need no waiting.
 */
#include "DualSenseFixture.h"

#include <cstring>

namespace
{
// Rest is the default state, not all zeros: a zero LeftY is a stick pushed fully up, and a zero
// hat is up.
FHVDualSenseState Resting()
{
	return FHVDualSenseState();
}

// Starts from rest, so whatever Change leaves alone presses nothing.
FHVDualSenseState With(TFunction<void(FHVDualSenseState&)> Change)
{
	FHVDualSenseState S;
	Change(S);
	return S;
}

// The low four bits of Buttons0 hold the hat, which is why the tests combine this bit with 0x08,
// the released hat.
constexpr uint8 Cross = 0x20;
}

// Calls the static parser directly, with no device. A refused report must leave the output state
// as it was, since the caller goes on using it.
TEST(DualSenseReport, AcceptsOnlyTheFormsOfItsConnection)
{
	// The eight values all differ, so two fields swapped by the parser would show.
	const FHVDualSenseState S{10, 20, 30, 40, 50, 60, 0x25, 0x81};
	TArray<uint8> BadCrc = InputReport(EReportForm::BluetoothFull, S);
	// Bytes 74 to 77 hold the checksum; one wrong bit in it must be enough.
	BadCrc[76] ^= 0x01;
	TArray<uint8> ChangedAfterCrc = InputReport(EReportForm::BluetoothFull, S);
	// Byte 2 is LeftX in this form. It changes from 10 to 11 while the checksum still belongs to
	// 10.
	ChangedAfterCrc[2] = 11;
	TArray<uint8> OtherId = InputReport(EReportForm::Usb, S);
	OtherId[0] = 0x05;
	TArray<uint8> ShortFull = InputReport(EReportForm::BluetoothFull, S);
	// Cuts off the last of the four checksum bytes.
	ShortFull.SetNum(77);
	TArray<uint8> ShortReduced = InputReport(EReportForm::BluetoothReduced, S);
	// Cuts off byte 9, which carries R2.
	ShortReduced.SetNum(9);
	struct FCase
	{
		const char* Name;
		TArray<uint8> Report;
		bool bBluetooth;
		bool bAccepted;
	};
	// The connection decides which forms count: the full form is good on Bluetooth and refused on
	// USB. The empty report may come with a null pointer, so the length has to be checked before
	// the first byte is read.
	const FCase Cases[] = {
		{"USB on USB", InputReport(EReportForm::Usb, S), false, true},
		{"full on Bluetooth", InputReport(EReportForm::BluetoothFull, S), true, true},
		{"reduced on Bluetooth", InputReport(EReportForm::BluetoothReduced, S), true, true},
		{"full on USB", InputReport(EReportForm::BluetoothFull, S), false, false},
		{"wrong checksum", BadCrc, true, false},
		{"byte changed after checksum", ChangedAfterCrc, true, false},
		{"other report id", OtherId, false, false},
		{"full too short", ShortFull, true, false},
		{"reduced too short", ShortReduced, true, false},
		{"empty", TArray<uint8>(), false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Filled with values that differ from S, so an untouched state and a written one cannot be
		// confused.
		FHVDualSenseState Out{1, 2, 3, 4, 5, 6, 7, 8};
		const FHVDualSenseState Before = Out;
		const bool bAccepted = FHVDualSenseInputDevice::ParseInputReport(
			Case.Report.GetData(), Case.Report.Num(), Case.bBluetooth, Out);
		EXPECT_EQ(bAccepted, Case.bAccepted);
		const FHVDualSenseState& Expected = Case.bAccepted ? S : Before;
		// Compares the whole state, so a single field changed by a refused report fails the test.
		EXPECT_EQ(0, std::memcmp(&Out, &Expected, sizeof(FHVDualSenseState)));
	}
}

// Each case sends a state and then rest in one poll, and expects the presses followed by the
// releases, both in the pad's fixed button order.
TEST_F(DualSenseTest, StatesBecomeButtonPressesAndReleases)
{
	struct FCase
	{
		const char* Name;
		FHVDualSenseState State;
		// Listed in the order the device reports them, since the event lists are compared as a
		// whole.
		TArray<FString> Pressed;
	};
	// Hat values count clockwise from 0 for up, so 5 is down-left, and two directions are pressed
	// at once. Sticks rest at 128 and Y grows downwards. On the left, 159 and 97 are 31 away and
	// count, while 158 and 98 are 30 away and do not. On the right, 94 and 162 are 34 away and
	// count, while 95 and 161 are 33 away and do not.
	const FCase Cases[] = {
		{"face buttons", With([](FHVDualSenseState& S) { S.Buttons0 = 0x08 | 0xF0; }),
			{TEXT("Gamepad_FaceButton_Bottom"), TEXT("Gamepad_FaceButton_Right"), TEXT("Gamepad_FaceButton_Left"),
				TEXT("Gamepad_FaceButton_Top")}},
		{"shoulders, menu and sticks", With([](FHVDualSenseState& S) { S.Buttons1 = 0xF3; }),
			{TEXT("Gamepad_LeftShoulder"), TEXT("Gamepad_RightShoulder"), TEXT("Gamepad_Special_Right"),
				TEXT("Gamepad_Special_Left"), TEXT("Gamepad_LeftThumbstick"), TEXT("Gamepad_RightThumbstick")}},
		{"trigger bits alone press nothing", With([](FHVDualSenseState& S) { S.Buttons1 = 0x0C; }), {}},
		{"triggers at 30", With([](FHVDualSenseState& S) { S.L2 = S.R2 = 30; }), {}},
		{"triggers at 31", With([](FHVDualSenseState& S) { S.L2 = S.R2 = 31; }),
			{TEXT("Gamepad_LeftTrigger"), TEXT("Gamepad_RightTrigger")}},
		{"hat up", With([](FHVDualSenseState& S) { S.Buttons0 = 0; }), {TEXT("Gamepad_DPad_Up")}},
		{"hat up-right", With([](FHVDualSenseState& S) { S.Buttons0 = 1; }),
			{TEXT("Gamepad_DPad_Up"), TEXT("Gamepad_DPad_Right")}},
		{"hat down-left", With([](FHVDualSenseState& S) { S.Buttons0 = 5; }),
			{TEXT("Gamepad_DPad_Down"), TEXT("Gamepad_DPad_Left")}},
		{"hat up-left", With([](FHVDualSenseState& S) { S.Buttons0 = 7; }),
			{TEXT("Gamepad_DPad_Up"), TEXT("Gamepad_DPad_Left")}},
		{"hat 15 released", With([](FHVDualSenseState& S) { S.Buttons0 = 0x0F; }), {}},
		// 31/127 is past the left dead zone, 30/127 not; the right one is wider.
		{"left stick just out", With([](FHVDualSenseState& S) { S.LeftX = 159; S.LeftY = 97; }),
			{TEXT("Gamepad_LeftStick_Up"), TEXT("Gamepad_LeftStick_Right")}},
		{"left stick just in", With([](FHVDualSenseState& S) { S.LeftX = 158; S.LeftY = 98; }), {}},
		{"right stick just out", With([](FHVDualSenseState& S) { S.RightX = 94; S.RightY = 162; }),
			{TEXT("Gamepad_RightStick_Down"), TEXT("Gamepad_RightStick_Left")}},
		{"right stick just in", With([](FHVDualSenseState& S) { S.RightX = 95; S.RightY = 161; }), {}},
	};
	// One pad serves all cases, which works because every case ends at rest.
	FHVDualSenseController& C = OnePad(false);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Handler->Events.Empty();
		Push(UsbPadPath, EReportForm::Usb, Case.State);
		Push(UsbPadPath, EReportForm::Usb, Resting());
		Device->SendControllerEvents();
		TArray<FString> Expected;
		for (const FString& Key : Case.Pressed)
		{
			Expected.Add(TEXT("press ") + Key);
		}
		for (const FString& Key : Case.Pressed)
		{
			Expected.Add(TEXT("release ") + Key);
		}
		EXPECT_EQ(Handler->Buttons(), Expected);
		// Covers the axis events too, not just the buttons.
		for (const FPadEvent& E : Handler->Events)
		{
			EXPECT_EQ(E.User, 0);
			EXPECT_EQ(E.Device, C.DeviceId.GetId());
		}
	}
}

TEST_F(DualSenseTest, BluetoothPadTakesBothFormsAndDropsBadChecksums)
{
	OnePad(true);
	Push(BluetoothPadPath, EReportForm::BluetoothFull, With([](FHVDualSenseState& S) { S.Buttons0 = 0x08 | Cross; }));
	TArray<uint8> Bad = InputReport(EReportForm::BluetoothFull, Resting());
	// Damages the lowest checksum byte and leaves the state itself intact, so only the checksum
	// can give the report away.
	Bad[74] ^= 0xFF;
	Table->PushInput(BluetoothPadPath, Bad);
	Device->SendControllerEvents();
	// The corrupt "released" report is dropped: cross stays held.
	EXPECT_EQ(Handler->Buttons(), TArray<FString>{TEXT("press Gamepad_FaceButton_Bottom")});
	Handler->Events.Empty();
	// The reduced form has no checksum and puts the triggers after the buttons. Its cross bit is
	// clear, so this one report both releases cross and, with 200 above the limit of 30, presses
	// the trigger.
	Push(BluetoothPadPath, EReportForm::BluetoothReduced, With([](FHVDualSenseState& S) { S.L2 = 200; }));
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Buttons(),
		(TArray<FString>{TEXT("release Gamepad_FaceButton_Bottom"), TEXT("press Gamepad_LeftTrigger")}));
}

TEST_F(DualSenseTest, HeldButtonRepeatsAfterTheInitialDelayThenSteadily)
{
	OnePad(false);
	Push(UsbPadPath, EReportForm::Usb, With([](FHVDualSenseState& S) { S.Buttons0 = 0x08 | Cross; }));
	Device->SendControllerEvents();
	// The steps add up to 0, 0.19, 0.21, 0.29, 0.32 and 0.43 seconds after the press. The first
	// repeat thus falls between 0.19 and 0.21, the second between 0.29 and 0.32 and the third by
	// 0.43: a delay of about 0.2 seconds, then one about every 0.1.
	const struct
	{
		double Advance;
		// The total so far, as the recorded events are not cleared between steps.
		int32 Repeats;
	} Steps[] = {{0.0, 0}, {0.19, 0}, {0.02, 1}, {0.08, 1}, {0.03, 2}, {0.11, 3}};
	for (const auto& Step : Steps)
	{
		Clock->Advance(Step.Advance);
		Device->SendControllerEvents();
		int32 Repeats = 0;
		for (const FString& B : Handler->Buttons())
		{
			Repeats += B == TEXT("repeat Gamepad_FaceButton_Bottom") ? 1 : 0;
		}
		EXPECT_EQ(Repeats, Step.Repeats) << "at " << Clock->Get();
	}
	EXPECT_EQ(Handler->Buttons()[0], FString(TEXT("press Gamepad_FaceButton_Bottom")));
}

// An axis goes out when its value changes, and again on each poll while it is outside its dead
// zone. An axis that rests unchanged stays silent.
TEST_F(DualSenseTest, AnalogValuesGoOutFirstThenOnChangeOrOutsideTheDeadZone)
{
	OnePad(false);
	// Connecting sent all six at rest.
	Handler->Events.Empty();
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Events.Num(), 0);

	Push(UsbPadPath, EReportForm::Usb, With([](FHVDualSenseState& S) {
		S.LeftY = 0; // full up
		S.RightX = 140; // moved, inside the dead zone
		S.R2 = 255;
	}));
	Device->SendControllerEvents();
	ASSERT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftY).Num(), 1);
	// Raw 0 lies 128 below the centre, yet the result must be exactly 1 and not 128/127.
	EXPECT_FLOAT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftY)[0]->Value, 1.0f); // up is positive
	// The dead zone does not flatten the value: 140 - 128 = 12 goes out as 12/127 because it
	// changed.
	EXPECT_FLOAT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_RightX)[0]->Value, 12.0f / 127.0f);
	EXPECT_FLOAT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_RightTriggerAxis)[0]->Value, 1.0f);
	EXPECT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftX).Num(), 0);

	// Held still: the stick out of its dead zone and the pulled trigger go
	// out again, the resting right stick does not.
	Handler->Events.Empty();
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftY).Num(), 1);
	EXPECT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_RightTriggerAxis).Num(), 1);
	EXPECT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_RightX).Num(), 0);
	// Two events in all, so no other axis and no button repeat slipped in.
	EXPECT_EQ(Handler->Events.Num(), 2);
}

// Taking only the newest report would lose the short release between the two presses.
TEST_F(DualSenseTest, EveryBufferedReportIsReadInOnePoll)
{
	OnePad(false);
	const FHVDualSenseState Down = With([](FHVDualSenseState& S) { S.Buttons0 = 0x08 | Cross; });
	Push(UsbPadPath, EReportForm::Usb, Down);
	Push(UsbPadPath, EReportForm::Usb, Resting());
	Push(UsbPadPath, EReportForm::Usb, Down);
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Buttons(),
		(TArray<FString>{TEXT("press Gamepad_FaceButton_Bottom"), TEXT("release Gamepad_FaceButton_Bottom"),
			TEXT("press Gamepad_FaceButton_Bottom")}));
	// A report arriving later completes the read left pending.
	Handler->Events.Empty();
	// With nothing queued, this poll starts a read that cannot finish yet and has to stay open
	// until the next one.
	Device->SendControllerEvents();
	EXPECT_TRUE(Device->Controllers[0]->bReadPending);
	Push(UsbPadPath, EReportForm::Usb, Resting());
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Buttons(), TArray<FString>{TEXT("release Gamepad_FaceButton_Bottom")});
}

TEST_F(DualSenseTest, UnpluggedPadLetsGoOfEverythingBeforeItIsReportedGone)
{
	FHVDualSenseController& C = OnePad(false);
	// Copied, because the controller is gone once the unplugging is noticed.
	const FInputDeviceId Id = C.DeviceId;
	Push(UsbPadPath, EReportForm::Usb, With([](FHVDualSenseState& S) {
		S.Buttons0 = 0x08 | Cross;
		S.LeftX = 255;
	}));
	Device->SendControllerEvents();
	Handler->Events.Empty();
	Table->Unplug(UsbPadPath);
	// The failed read is noticed in this poll, which must release the held inputs while the pad
	// still has its user and id, and only then disconnect it.
	Device->SendControllerEvents();
	EXPECT_EQ(Handler->Buttons(),
		(TArray<FString>{TEXT("release Gamepad_FaceButton_Bottom"), TEXT("release Gamepad_LeftStick_Right")}));
	ASSERT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftX).Num(), 1);
	EXPECT_FLOAT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftX)[0]->Value, 0.0f);
	EXPECT_EQ(Device->Controllers.Num(), 0);
	EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetInputDeviceConnectionState(Id),
		EInputDeviceConnectionState::Disconnected);
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 0);
	EXPECT_FALSE(Device->IsGamepadAttached());
}

TEST_F(DualSenseTest, AReadThatFailsAtOnceMarksThePadFailed)
{
	// Adopted, then gone before its first read: the read fails when it starts.
	Table->Plug(PadDesc(UsbPadPath, false));
	StartDevice();
	ASSERT_TRUE(AdoptUntil(1));
	// Has to come before the first SendControllerEvents, which would otherwise start a read that
	// succeeds or waits.
	Table->Unplug(UsbPadPath);
	Device->SendControllerEvents();
	EXPECT_EQ(Device->Controllers.Num(), 0);
	// The controller is already gone, so its id is looked up by address. The id was given out even
	// though the pad never delivered a report.
	const FInputDeviceId Id = Device->DeviceIdsByMac.FindChecked(TEXT("A6:55:44:33:22:01"));
	EXPECT_EQ(IPlatformInputDeviceMapper::Get().GetInputDeviceConnectionState(Id),
		EInputDeviceConnectionState::Disconnected);
	EXPECT_EQ(Table->OpenHandles(UsbPadPath), 0);
	EXPECT_FALSE(Device->IsGamepadAttached());
	{
		FScopeLock Guard(Device->Scanner->Lock);
		EXPECT_FALSE(Device->Scanner->KnownPaths.Contains(UsbPadPath));
	}
	// Nothing was held, so nothing is let go; the axes report rest once.
	EXPECT_TRUE(Handler->Buttons().IsEmpty());
	EXPECT_EQ(Handler->Axis(FGamepadKeyNames::Gamepad_LeftX).Num(), 1);
}

TEST_F(DualSenseTest, WithoutAUserNoEventsGoOut)
{
	FHVDualSenseController& C = OnePad(false);
	const FInputDeviceId Id = C.DeviceId;
	// The engine maps the pad to nobody and nobody is remembered.
	IPlatformInputDeviceMapper::Get().Reset();
	// Clearing the mapper is not enough, as the controller keeps the last user it had.
	C.UserId = PLATFORMUSERID_NONE;
	Push(UsbPadPath, EReportForm::Usb, With([](FHVDualSenseState& S) {
		S.Buttons0 = 0x08 | Cross;
		S.LeftX = 255;
	}));
	Device->SendControllerEvents();
	EXPECT_TRUE(Handler->Events.IsEmpty());
	// The state is still taken: the button counts as held, without a repeat.
	EXPECT_TRUE(C.Pressed[0]);
	// One second is well past the repeat delay of about 0.2 seconds, so a repeat would be due if
	// the pad had a user.
	Clock->Set(Clock->Get() + 1.0);
	Device->SendControllerEvents();
	EXPECT_TRUE(Handler->Events.IsEmpty());

	// Unplugged, it lets go of nothing it never reported and is reported gone
	// under the fallback user.
	Table->Unplug(UsbPadPath);
	Device->SendControllerEvents();
	EXPECT_TRUE(Handler->Events.IsEmpty());
	EXPECT_EQ(Device->Controllers.Num(), 0);
	IPlatformInputDeviceMapper& Mapper = IPlatformInputDeviceMapper::Get();
	EXPECT_EQ(Mapper.GetInputDeviceConnectionState(Id), EInputDeviceConnectionState::Disconnected);
	// The disconnection still needs some user to be filed under, although the pad had none.
	EXPECT_EQ(Mapper.GetUserForInputDevice(Id), Mapper.GetFallbackUserId());
}

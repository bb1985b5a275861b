// The headless input script's stick and trigger lines, read and played to the
// controller as a pad would send them.
#include "ControllerFixture.h"

// The lines are given out of order (4, 2, 3, 5) and the events come back sorted by that leading
// number. A stick event is filed under its X axis key and carries both axes in Position, while a
// trigger uses only Position.X.
TEST(AnalogScript, SticksAndTriggersAreReadWithTheirValues)
{
	TArray<FHVScriptEvent> Events;
	FString Error;
	ASSERT_TRUE(ParseInputScript(TEXT("4 trigger right 1\n2 stick left -0.5 1\n3 stick right 0 -.25\n"
									  "5 trigger left 0.2\n"),
		Events, Error))
		<< Error.ToUtf8();
	// Stops here on a wrong count, since the checks below index up to 3.
	ASSERT_EQ(Events.Num(), 4);
	using EKind = FHVScriptEvent::EKind;
	EXPECT_EQ(Events[0].Kind, EKind::Stick);
	EXPECT_EQ(Events[0].Key, EKeys::Gamepad_LeftX);
	EXPECT_EQ(Events[0].Position, FVector2D(-0.5, 1.0));
	EXPECT_EQ(Events[1].Key, EKeys::Gamepad_RightX);
	EXPECT_EQ(Events[1].Position, FVector2D(0.0, -0.25));
	EXPECT_EQ(Events[2].Kind, EKind::Trigger);
	EXPECT_EQ(Events[2].Key, EKeys::Gamepad_RightTriggerAxis);
	EXPECT_EQ(Events[2].Position.X, 1.0);
	EXPECT_EQ(Events[3].Key, EKeys::Gamepad_LeftTriggerAxis);

	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Error;
	};
	// Stick axes run from -1 to 1 and triggers from 0 to 1, so -1.01 and -0.1 fall just outside.
	const FCase Bad[] = {
		{TEXT("1 stick left 0.5"), TEXT("line 1: expected left or right, then x and y")},
		{TEXT("1 stick up 0.5 0"), TEXT("line 1: expected left or right")},
		{TEXT("1 stick left 1.5 0"), TEXT("line 1: bad analog value")},
		{TEXT("1 stick right 0 -1.01"), TEXT("line 1: bad analog value")},
		{TEXT("1 stick left x 0"), TEXT("line 1: bad analog value")},
		{TEXT("1 trigger left"), TEXT("line 1: expected left or right, then a value")},
		{TEXT("1 trigger left -0.1"), TEXT("line 1: bad analog value")},
		{TEXT("1 trigger both 1"), TEXT("line 1: expected left or right")},
	};
	for (const FCase& C : Bad)
	{
		EXPECT_FALSE(ParseInputScript(C.Text, Events, Error)) << FString(C.Text).ToUtf8();
		// Error is reused between cases, so an exact match also shows that each parse replaces the
		// previous message.
		EXPECT_EQ(Error, FString(C.Error)) << FString(C.Text).ToUtf8();
	}
}

TEST_F(ControllerTest, ScriptedSticksAimAndTriggersSneakAsAPadWould)
{
	FTestMode* Mode = StartWith(EHVModeKind::Raid,
		TEXT("0 stick left 0 1\n0 stick right 0.25 -0.5\n2 trigger left 0.2\n4 trigger left 0.1\n"
			 "6 stick left 0 0\n"));
	// One Tick plays the lines numbered 0, and each Tick(2) below reaches the next even number.
	Tick();
	EXPECT_FLOAT_EQ(PC->GetInputAnalogKeyState(EKeys::Gamepad_LeftY), 1.0f);
	EXPECT_FLOAT_EQ(PC->GetInputAnalogKeyState(EKeys::Gamepad_RightX), 0.25f);
	EXPECT_FLOAT_EQ(PC->GetInputAnalogKeyState(EKeys::Gamepad_RightY), -0.5f);
	EXPECT_EQ(Mode->Aim, TOptional<int32>(180));
	EXPECT_FALSE(Mode->bSneak);
	Tick(2);
	// Past 30 of 255 the trigger's button is down too.
	EXPECT_FLOAT_EQ(PC->GetInputAnalogKeyState(EKeys::Gamepad_LeftTriggerAxis), 0.2f);
	// 0.2 is 51 of 255.
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::Gamepad_LeftTrigger));
	EXPECT_TRUE(Mode->bSneak);
	Tick(2);
	// 0.1 is 25.5 of 255, so the button lets go before the trigger is fully released.
	EXPECT_FALSE(PC->IsInputKeyDown(EKeys::Gamepad_LeftTrigger));
	EXPECT_FALSE(Mode->bSneak);
	// The left stick has had no line since 0, so its aim holds.
	EXPECT_EQ(Mode->Aim, TOptional<int32>(180));
	Tick(2);
	// A centred stick unsets the aim rather than keeping the last angle.
	EXPECT_FALSE(Mode->Aim.IsSet());
}

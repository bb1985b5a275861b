/*
 * Parses small input scripts and checks both the resulting events and what a headless backend
 * makes of them when it replays them. The parser tests look at the event array and the error text
 * directly. Most backend tests go through RunFrames, which parses a script, steps a backend with
 * BeginFrame and then PumpEvents, and returns the lines that FEventLog wrote, so one string
 * comparison covers order, frame and content. The last test steps the backend by hand because it
 * reads the clock and the quit flag between frames.
 */
#include "Platform/Core/PlatformTime.h"
#include "Platform/Launch/Backend.h"
#include "Platform/Launch/InputScript.h"

#include <gtest/gtest.h>

TEST(InputScript, ReadsEveryCommandInFrameOrder)
{
	TArray<FHVScriptEvent> Events;
	FString Error;
	// The frames are out of order on purpose, and the first line ends in CRLF while the rest end
	// in LF. Ten of the twelve lines are commands; the comment and the blank line yield no event.
	const FString Script = TEXT("# a comment\r\n"
								"10 click 640 360\n"
								"\n"
								"2 keydown LeftShift\n"
								"10 key Escape\n"
								"3 move 10.5 -2\n"
								"4 mousedown 1 2 right\n"
								"4 mouseup 1 2 left\n"
								"5 type  Agent  Fox \n"
								"6 keyup LeftShift\n"
								"7 key Gamepad_FaceButton_Bottom\n"
								"99 quit\n");
	ASSERT_TRUE(ParseInputScript(Script, Events, Error)) << Error.ToUtf8();
	ASSERT_EQ(Events.Num(), 10);
	using EKind = FHVScriptEvent::EKind;
	// Expected order after sorting by frame: 2, 3, 4, 4, 5, 6, 7, 10, 10, 99. The loop runs to
	// Events.Num(), so this table must hold as many entries as the count asserted above.
	const EKind Kinds[] = {EKind::KeyDown, EKind::Move, EKind::MouseDown, EKind::MouseUp, EKind::Type, EKind::KeyUp,
		EKind::Key, EKind::Click, EKind::Key, EKind::Quit};
	for (int32 i = 0; i < Events.Num(); ++i)
	{
		EXPECT_EQ(Events[i].Kind, Kinds[i]) << i;
	}
	EXPECT_EQ(Events[0].Key, EKeys::LeftShift);
	EXPECT_EQ(Events[1].Position, FVector2D(10.5, -2));
	EXPECT_EQ(Events[2].Key, EKeys::RightMouseButton);
	EXPECT_EQ(Events[3].Key, EKeys::LeftMouseButton);
	// Only the one space after the command is a separator. The second space, the double space
	// inside and the trailing space all belong to the text.
	EXPECT_EQ(Events[4].Text, FString(TEXT(" Agent  Fox ")));
	EXPECT_EQ(Events[6].Key, EKeys::Gamepad_FaceButton_Bottom);
	// Same frame: file order.
	EXPECT_EQ(Events[7].Frame, 10);
	EXPECT_EQ(Events[7].Line, 2);
	EXPECT_EQ(Events[8].Key, EKeys::Escape);
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Error;
	};
	// Some rows fail for a less obvious reason. LeftMouseButton and Gamepad_LeftX are real keys,
	// but the key command takes neither mouse buttons nor analog axes. 200000 is a readable number
	// that is still refused as a coordinate. The row with a leading newline shows that blank lines
	// count towards the reported number.
	const FCase Cases[] = {
		{TEXT("x key Enter"), TEXT("line 1: expected a frame number")},
		{TEXT("-1 key Enter"), TEXT("line 1: expected a frame number")},
		{TEXT("99999999999999 key Enter"), TEXT("line 1: expected a frame number")},
		{TEXT("1"), TEXT("line 1: expected a command after the frame")},
		{TEXT("\n1 key NoSuchKey"), TEXT("line 2: unknown key")},
		{TEXT("1 key LeftMouseButton"), TEXT("line 1: unknown key")},
		{TEXT("1 key Gamepad_LeftX"), TEXT("line 1: unknown key")},
		{TEXT("1 key"), TEXT("line 1: expected one key name")},
		{TEXT("1 click 10"), TEXT("line 1: expected x and y")},
		{TEXT("1 click 1e999 2"), TEXT("line 1: bad coordinate")},
		{TEXT("1 move 1.2.3 2"), TEXT("line 1: bad coordinate")},
		{TEXT("1 move 200000 2"), TEXT("line 1: bad coordinate")},
		{TEXT("1 click 1 2 middle"), TEXT("line 1: expected left or right")},
		{TEXT("1 move 1 2 right"), TEXT("line 1: expected x and y")},
		{TEXT("1 type"), TEXT("line 1: expected text to type")},
		{TEXT("1 quit now"), TEXT("line 1: quit takes nothing")},
		{TEXT("1 jump"), TEXT("line 1: unknown command")},
	};
	for (const FCase& C : Cases)
	{
		TArray<FHVScriptEvent> Events;
		FString Error;
		EXPECT_FALSE(ParseInputScript(C.Text, Events, Error)) << FString(C.Text).ToUtf8();
		EXPECT_EQ(Error, FString(C.Error)) << FString(C.Text).ToUtf8();
		// A refused script leaves no events behind, so a caller can't replay half of one.
		EXPECT_EQ(Events.Num(), 0);
	}
}

namespace
{
// Writes every event it receives as one line of text.
struct FEventLog : FGenericApplicationMessageHandler
{
	TArray<FString> Lines;
	bool OnKeyDown(const FKey& Key, TCHAR, bool bRepeat) override
	{
		Lines.Add(FString::Printf(TEXT("down %s%s"), *Key.ToString(), bRepeat ? TEXT(" repeat") : TEXT("")));
		return true;
	}
	bool OnKeyUp(const FKey& Key) override
	{
		Lines.Add(FString::Printf(TEXT("up %s"), *Key.ToString()));
		return true;
	}
	bool OnKeyChar(TCHAR C, bool) override
	{
		Lines.Add(FString::Printf(TEXT("char %c"), C));
		return true;
	}
	bool OnMouseDown(const FKey& B, const FVector2D& P) override
	{
		Lines.Add(FString::Printf(TEXT("mousedown %s %.0f %.0f"), *B.ToString(), P.X, P.Y));
		return true;
	}
	bool OnMouseUp(const FKey& B, const FVector2D&) override
	{
		Lines.Add(FString::Printf(TEXT("mouseup %s"), *B.ToString()));
		return true;
	}
	bool OnMouseDoubleClick(const FKey& B, const FVector2D&) override
	{
		// A double click gets its own word because it arrives in place of a mouse down, not in
		// addition to one.
		Lines.Add(FString::Printf(TEXT("double %s"), *B.ToString()));
		return true;
	}
	bool OnMouseMove(const FVector2D& P) override
	{
		Lines.Add(FString::Printf(TEXT("move %.0f %.0f"), P.X, P.Y));
		return true;
	}
	bool OnControllerButtonPressed(FGamepadKeyNames::Type K, FPlatformUserId U, FInputDeviceId D, bool bRepeat) override
	{
		// An invalid device id adds " nodevice", so an expected line without that word also proves
		// that the backend passed a valid device.
		Lines.Add(FString::Printf(TEXT("pad %s user %d%s%s"), *K.ToString(), U.GetInternalId(),
			D.IsValid() ? TEXT("") : TEXT(" nodevice"), bRepeat ? TEXT(" repeat") : TEXT("")));
		return true;
	}
	bool OnControllerButtonReleased(FGamepadKeyNames::Type K, FPlatformUserId, FInputDeviceId, bool) override
	{
		Lines.Add(FString::Printf(TEXT("padup %s"), *K.ToString()));
		return true;
	}
};

TArray<FString> RunFrames(const TCHAR* Script, int32 Frames, float FrameTime = 0.05f)
{
	FHVHeadlessBackend::FOptions Options;
	FString Error;
	// EXPECT is used because the ASSERT macros return without a value, which a function returning
	// an array can't do.
	EXPECT_TRUE(ParseInputScript(Script, Options.Script, Error)) << Error.ToUtf8();
	Options.FixedFrameTime = FrameTime;
	FHVHeadlessBackend Backend(MoveTemp(Options));
	FEventLog Log;
	for (int32 i = 0; i < Frames; ++i)
	{
		Backend.BeginFrame();
		// The marker goes in before PumpEvents, so the events that follow it belong to that frame.
		Log.Lines.Add(FString::Printf(TEXT("frame %d"), i));
		Backend.PumpEvents(Log);
	}
	return Log.Lines;
}

FString Joined(const TArray<FString>& Lines)
{
	return FString::Join(Lines, TEXT("; "));
}
}

TEST(HeadlessBackend, ReplaysTheScriptFrameByFrame)
{
	// A key command presses in its own frame and releases at the start of the next, ahead of that
	// frame's events. The second click is at the same place, so no move is logged, and its
	// different button keeps it from counting as a double click.
	const TArray<FString> Lines = RunFrames(TEXT("1 key Enter\n1 click 5 6\n2 type hi\n2 click 5 6 right\n"), 3);
	EXPECT_EQ(Joined(Lines), FString(TEXT("frame 0; frame 1; down Enter; move 5 6; mousedown LeftMouseButton 5 6; "
										  "mouseup LeftMouseButton; frame 2; up Enter; char h; char i; "
										  "mousedown RightMouseButton 5 6; mouseup RightMouseButton")));
}

TEST(HeadlessBackend, HeldKeysRepeatAfterTheInputDelays)
{
	// 0.05 s frames: down at 0.0, repeats at 0.2, 0.3, 0.4; up at frame 9.
	const TArray<FString> Lines = RunFrames(TEXT("0 keydown Up\n9 keyup Up\n"), 10);
	EXPECT_EQ(Joined(Lines), FString(TEXT("frame 0; down Up; frame 1; frame 2; frame 3; frame 4; down Up repeat; "
										  "frame 5; frame 6; down Up repeat; frame 7; frame 8; down Up repeat; "
										  "frame 9; up Up")));
}

TEST(HeadlessBackend, GamepadKeysArriveAsTheFirstUsersPad)
{
	const TArray<FString> Lines = RunFrames(TEXT("0 key Gamepad_FaceButton_Bottom\n"), 2);
	EXPECT_EQ(Joined(Lines),
		FString(TEXT("frame 0; pad Gamepad_FaceButton_Bottom user 0; frame 1; padup Gamepad_FaceButton_Bottom")));
}

TEST(HeadlessBackend, AQuickSecondClickIsADoubleClick)
{
	// Frames of 0.1 s: a click at frame 0, another at frame 3 (0.3 s later),
	// a third at 4 starts over; frame 20 is too late to pair.
	const TArray<FString> Lines =
		RunFrames(TEXT("0 click 1 1\n3 click 2 2\n4 click 2 2\n20 click 2 2\n"), 21, 0.1f);
	TArray<FString> Presses;
	for (const FString& L : Lines)
	{
		if (L.StartsWith(TEXT("mousedown")) || L.StartsWith(TEXT("double")))
		{
			// Six characters are enough to tell the two apart: "mousedown" becomes "moused" and
			// "double" stays whole.
			Presses.Add(L.Left(6));
		}
	}
	EXPECT_EQ(Joined(Presses), FString(TEXT("moused; double; moused; moused")));
}

TEST(HeadlessBackend, FixedFrameTimeDrivesThePlatformClockAndQuitEnds)
{
	TArray<FHVScriptEvent> Script;
	FString Error;
	ASSERT_TRUE(ParseInputScript(TEXT("2 quit"), Script, Error));
	FHVHeadlessBackend::FOptions Options;
	Options.Script = Script;
	Options.FixedFrameTime = 0.25f;
	Options.ViewportSize = FVector2D(800, 600);
	FHVHeadlessBackend Backend(MoveTemp(Options));
	FEventLog Log;
	FVector2D Cursor;
	EXPECT_FALSE(Backend.GetCursorPosition(Cursor));
	EXPECT_EQ(Backend.GetViewportSize(), FVector2D(800, 600));
	EXPECT_FLOAT_EQ(Backend.BeginFrame(), 0.25f);
	// Read after the first BeginFrame, so exactly one more BeginFrame lies between the two clock
	// readings and the difference is one frame time of 0.25 s.
	const double Start = FPlatformTime::Seconds();
	Backend.PumpEvents(Log);
	Backend.BeginFrame();
	Backend.PumpEvents(Log);
	EXPECT_DOUBLE_EQ(FPlatformTime::Seconds() - Start, 0.25);
	// Frames 0 and 1 have run by now; the quit belongs to frame 2, the next one.
	EXPECT_FALSE(Backend.IsQuitRequested());
	Backend.BeginFrame();
	Backend.PumpEvents(Log);
	EXPECT_TRUE(Backend.IsQuitRequested());
}

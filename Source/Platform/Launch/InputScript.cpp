/*
 * Turns script text into a list of events ordered by frame, for the headless backend to play. Each
 * line is split into words, its frame number is read, and the command word picks the checks and
 * the fields to fill. The small readers above the parser accept only plain decimal text, so odd
 * number forms are errors. The first bad line ends the parse and empties the list.
 */
#include "InputScript.h"

#include <cmath>

namespace
{
// Frames and coordinates beyond these are mistakes, not scripts.
constexpr int64 MaxFrame = 100000000;
constexpr double MaxCoordinate = 100000.0;

// Takes digits only, so a sign or a blank inside fails. The limit of 12 characters keeps V below
// 10^12, far from overflowing int64, before Max is checked. "120" builds up as 1, 12, 120. Out is
// untouched on failure.
bool ReadInteger(const FString& S, int64 Max, int64& Out)
{
	if (S.IsEmpty() || S.Len() > 12)
	{
		return false;
	}
	int64 V = 0;
	for (TCHAR C : S)
	{
		if (C < u'0' || C > u'9')
		{
			return false;
		}
		V = V * 10 + (C - u'0');
	}
	if (V > Max)
	{
		return false;
	}
	Out = V;
	return true;
}

// Accepts "-3", "2.5", ".5" and "5."; refuses "-", "+1", "1.2.3" and "1e3". Out is already written
// when the range check fails, so use it only after true.
bool ReadCoordinate(const FString& S, double& Out)
{
	// Digits with at most one '.', optionally negative.
	if (S.IsEmpty() || S.Len() > 16)
	{
		return false;
	}
	bool bDot = false;
	bool bDigit = false;
	for (int32 i = 0; i < S.Len(); ++i)
	{
		const TCHAR C = S[i];
		if (C >= u'0' && C <= u'9')
		{
			bDigit = true;
		}
		else if (C == u'.' && !bDot)
		{
			bDot = true;
		}
		else if (!(C == u'-' && i == 0))
		{
			return false;
		}
	}
	if (!bDigit)
	{
		return false;
	}
	Out = FCString::Atod(*S);
	return std::isfinite(Out) && std::fabs(Out) <= MaxCoordinate;
}

// The text after the first two words of a line, as typed.
FString RestAfterTwoWords(const FString& Line)
{
	int32 i = 0;
	// Each round skips blanks, then one word, leaving i at the blank after the second word.
	for (int32 Word = 0; Word < 2; ++Word)
	{
		while (i < Line.Len() && FChar::IsWhitespace(Line[i]))
		{
			++i;
		}
		while (i < Line.Len() && !FChar::IsWhitespace(Line[i]))
		{
			++i;
		}
	}
	// Drops just one separator, so further blanks are typed: "10 type  hi" with two blanks gives "
	// hi".
	if (i < Line.Len())
	{
		++i;
	}
	return Line.Mid(i);
}
}

// Blank and comment lines give no events, and a script of nothing else succeeds with an empty
// list.
bool ParseInputScript(const FString& Text, TArray<FHVScriptEvent>& OutEvents, FString& OutError)
{
	OutEvents.Reset();
	TArray<FString> Lines;
	// Empty lines are kept, so that LineIndex + 1 is the line number in the file.
	Text.ParseIntoArray(Lines, TEXT("\n"), false);
	TArray<FString> Words;
	for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
	{
		FString Line = Lines[LineIndex];
		// A Windows line end would otherwise become part of the text of a type command.
		if (Line.EndsWith(TEXT("\r")))
		{
			Line.LeftChopInline(1);
		}
		Line.ParseIntoArrayWS(Words);
		// Only a first word starting with # makes a comment; "10 type #1" types "#1".
		if (Words.Num() == 0 || Words[0].StartsWith(TEXT("#")))
		{
			continue;
		}
		const int32 LineNumber = LineIndex + 1;
		// Every error leaves through here, so the caller never gets part of a script.
		auto Fail = [&](const TCHAR* Why) {
			OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, Why);
			OutEvents.Reset();
			return false;
		};
		int64 Frame = 0;
		if (!ReadInteger(Words[0], MaxFrame, Frame))
		{
			return Fail(TEXT("expected a frame number"));
		}
		if (Words.Num() < 2)
		{
			return Fail(TEXT("expected a command after the frame"));
		}
		FHVScriptEvent E;
		E.Frame = static_cast<int32>(Frame);
		E.Line = LineNumber;
		const FString& Command = Words[1];
		if (Command == TEXT("keydown") || Command == TEXT("keyup") || Command == TEXT("key"))
		{
			if (Words.Num() != 3)
			{
				return Fail(TEXT("expected one key name"));
			}
			E.Key = FKey(*Words[2]);
			// Mouse buttons and axes are refused here because they need a position or a value,
			// which the other commands read.
			if (!E.Key.IsValid() || E.Key.IsMouseButton() || E.Key.IsAnalog())
			{
				return Fail(TEXT("unknown key"));
			}
			E.Kind = Command == TEXT("keydown") ? FHVScriptEvent::EKind::KeyDown
				: Command == TEXT("keyup")      ? FHVScriptEvent::EKind::KeyUp
												: FHVScriptEvent::EKind::Key;
		}
		else if (Command == TEXT("move") || Command == TEXT("click") || Command == TEXT("mousedown") ||
			Command == TEXT("mouseup"))
		{
			const bool bButton = Command != TEXT("move");
			// Only the button commands may have a fifth word; without it the left button is meant.
			const int32 MaxWords = bButton ? 5 : 4;
			if (Words.Num() < 4 || Words.Num() > MaxWords)
			{
				return Fail(TEXT("expected x and y"));
			}
			if (!ReadCoordinate(Words[2], E.Position.X) || !ReadCoordinate(Words[3], E.Position.Y))
			{
				return Fail(TEXT("bad coordinate"));
			}
			E.Key = EKeys::LeftMouseButton;
			if (Words.Num() == 5)
			{
				if (Words[4] == TEXT("right"))
				{
					E.Key = EKeys::RightMouseButton;
				}
				else if (Words[4] != TEXT("left"))
				{
					return Fail(TEXT("expected left or right"));
				}
			}
			E.Kind = Command == TEXT("move")    ? FHVScriptEvent::EKind::Move
				: Command == TEXT("click")      ? FHVScriptEvent::EKind::Click
				: Command == TEXT("mousedown")  ? FHVScriptEvent::EKind::MouseDown
												: FHVScriptEvent::EKind::MouseUp;
		}
		else if (Command == TEXT("type"))
		{
			E.Kind = FHVScriptEvent::EKind::Type;
			E.Text = RestAfterTwoWords(Line);
			if (E.Text.IsEmpty())
			{
				return Fail(TEXT("expected text to type"));
			}
		}
		else if (Command == TEXT("stick") || Command == TEXT("trigger"))
		{
			const bool bStick = Command == TEXT("stick");
			if (Words.Num() != (bStick ? 5 : 4))
			{
				return Fail(bStick ? TEXT("expected left or right, then x and y") : TEXT("expected left or right, then a value"));
			}
			const bool bLeft = Words[2] == TEXT("left");
			if (!bLeft && Words[2] != TEXT("right"))
			{
				return Fail(TEXT("expected left or right"));
			}
			// A stick leans -1..1 each way; a trigger pulls 0..1.
			const double Low = bStick ? -1.0 : 0.0;
			// The word count was checked above, and Words[4] is read only for a stick, since a
			// trigger line has just four words.
			if (!ReadCoordinate(Words[3], E.Position.X) || E.Position.X < Low || E.Position.X > 1.0 ||
				(bStick && (!ReadCoordinate(Words[4], E.Position.Y) || E.Position.Y < -1.0 || E.Position.Y > 1.0)))
			{
				return Fail(TEXT("bad analog value"));
			}
			if (bStick)
			{
				E.Kind = FHVScriptEvent::EKind::Stick;
				E.Key = bLeft ? EKeys::Gamepad_LeftX : EKeys::Gamepad_RightX;
			}
			else
			{
				E.Kind = FHVScriptEvent::EKind::Trigger;
				E.Key = bLeft ? EKeys::Gamepad_LeftTriggerAxis : EKeys::Gamepad_RightTriggerAxis;
			}
		}
		else if (Command == TEXT("quit"))
		{
			if (Words.Num() != 2)
			{
				return Fail(TEXT("quit takes nothing"));
			}
			E.Kind = FHVScriptEvent::EKind::Quit;
		}
		else
		{
			return Fail(TEXT("unknown command"));
		}
		OutEvents.Add(MoveTemp(E));
	}
	// After sorting, the last event holds the highest frame, which main uses to fit the length of
	// the run.
	OutEvents.Sort([](const FHVScriptEvent& A, const FHVScriptEvent& B) { return A.Frame < B.Frame; });
	return true;
}

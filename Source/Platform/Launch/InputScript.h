// Scripted input for the headless backend: a text file of events, one per
// line, each at a frame number:
//
//   # comment
//   <frame> keydown <Key>          a key goes down (held keys repeat)
//   <frame> keyup <Key>            and comes up again
//   <frame> key <Key>              down, and up one frame later
//   <frame> move <x> <y>           the pointer moves (viewport pixels)
//   <frame> click <x> <y> [right]  pointer there, button down and up
//   <frame> mousedown <x> <y> [right] / mouseup <x> <y> [right]
//   <frame> type <text>            characters typed (the rest of the line)
//   <frame> stick left|right <x> <y>  pad 0's stick leans there (-1..1, y up)
//                                  and stays until the next stick line
//   <frame> trigger left|right <v> pad 0's trigger pulled that far (0..1)
//   <frame> quit                   the window is closed
//
// Keys are the names of EKeys (Enter, Escape, One, LeftShift,
// Gamepad_FaceButton_Bottom ...); gamepad keys arrive as pad 0's buttons.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/InputCoreTypes.h"

struct FHVScriptEvent
{
	enum class EKind : uint8
	{
		KeyDown,
		KeyUp,
		Key,
		Move,
		Click,
		MouseDown,
		MouseUp,
		Type,
		// Key is the stick's X axis or the trigger's axis; Position the value(s).
		Stick,
		Trigger,
		Quit,
	};

	int32 Frame = 0;
	EKind Kind = EKind::Quit;
	FKey Key;
	FVector2D Position;
	FString Text;
	// Where the event stands in the file, for messages.
	int32 Line = 0;
};

// Reads a script. Events come back ordered by frame, file order within a
// frame. On a bad line: false, with "line N: ..." in OutError.
bool ParseInputScript(const FString& Text, TArray<FHVScriptEvent>& OutEvents, FString& OutError);

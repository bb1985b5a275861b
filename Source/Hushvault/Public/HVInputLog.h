// The raid input log: every command the player gave, with the tick it was
// given at. A raid is fully determined by its layout, loadout and this log, so
// the log is what HQ judges, what the base's owner replays, and what a test
// run sends along with a rating request.
//
// Text form: entries joined by ";", each "tick,letter" followed by the
// letter's arguments, e.g. 0,n,1;12,m,5,7;40,f;41,g,270;60,g,-1.
#pragma once

#include "Platform/Core/CoreMinimal.h"

// One logged command. Letters: m walk to tile (A, B); g walk toward angle A
// (-1 stops); v steer the drone to tile (A, B); n sneak on (A 1) or off (A 0);
// f Flash; q Drone Flash; s Sniper shot; k Takedown; d launch the drone;
// r recall it. A and B are 0 where the letter takes no argument.
struct FHVInputEvent
{
	// The tick the command was given at; it acts in the following step.
	int32 Tick = 0;
	// A TCHAR.
	uint16 Letter = 0;
	int32 A = 0;
	int32 B = 0;

	bool operator==(const FHVInputEvent& O) const
	{
		return Tick == O.Tick && Letter == O.Letter && A == O.A && B == O.B;
	}
	bool operator!=(const FHVInputEvent& O) const { return !(*this == O); }
};
static_assert(sizeof(FHVInputEvent) == 16, "an input event is four 32-bit slots");

// The text form of a log.
FString FormatInputLog(const TArray<FHVInputEvent>& Events);

// Reads a log's text form; unset when any entry is malformed. The empty text
// is the empty log.
TOptional<TArray<FHVInputEvent>> ParseInputLog(const FString& Text);

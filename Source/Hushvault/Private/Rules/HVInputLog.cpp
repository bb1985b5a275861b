#include "HVInputLog.h"

namespace
{
// How many comma-separated fields a letter's entry has: tick, letter, then
// its arguments. Letters outside the command set are written bare.
int32 FieldCount(TCHAR Letter)
{
	switch (Letter)
	{
	case TEXT('m'):
	case TEXT('v'):
		return 4;
	case TEXT('g'):
	case TEXT('n'):
		return 3;
	default:
		return 2;
	}
}

// Reads one entry's fields; false when they do not make a valid entry.
bool ParseEntry(const TArray<FString>& Fields, FHVInputEvent& Out)
{
	// The number readers stop at a U+0000, which would read "5\0x" as 5: a
	// NUL is a character like any other, and no field may hold one.
	for (const FString& Field : Fields)
	{
		int32 At = 0;
		if (Field.FindChar(TEXT('\0'), At))
		{
			return false;
		}
	}
	if (Fields.Num() < 2 || Fields[1].Len() != 1 || !Fields[0].IsNumeric())
	{
		return false;
	}
	const TCHAR Letter = Fields[1][0];
	if (Fields.Num() != FieldCount(Letter))
	{
		return false;
	}
	switch (Letter)
	{
	case TEXT('m'):
	case TEXT('v'):
		if (!Fields[2].IsNumeric() || !Fields[3].IsNumeric())
		{
			return false;
		}
		break;
	case TEXT('g'):
		if (!Fields[2].IsNumeric())
		{
			return false;
		}
		break;
	case TEXT('n'):
		if (Fields[2] != TEXT("0") && Fields[2] != TEXT("1"))
		{
			return false;
		}
		break;
	default:
		// Commands without arguments, in either letter case.
		if (FString(TEXT("fskdrq")).Find(Fields[1], ESearchCase::IgnoreCase) == INDEX_NONE)
		{
			return false;
		}
		break;
	}
	// Numbers read like atoi: "12.9" is 12, and values past int32 saturate.
	Out.Tick = FCString::Atoi(*Fields[0]);
	Out.Letter = Letter;
	Out.A = Fields.Num() > 2 ? FCString::Atoi(*Fields[2]) : 0;
	Out.B = Fields.Num() > 3 ? FCString::Atoi(*Fields[3]) : 0;
	return true;
}
}

FString FormatInputLog(const TArray<FHVInputEvent>& Events)
{
	FString Text;
	for (const FHVInputEvent& E : Events)
	{
		if (!Text.IsEmpty())
		{
			Text += TEXT(';');
		}
		const TCHAR Letter = static_cast<TCHAR>(E.Letter);
		switch (FieldCount(Letter))
		{
		case 4:
			Text += FString::Printf(TEXT("%d,%c,%d,%d"), E.Tick, Letter, E.A, E.B);
			break;
		case 3:
			Text += FString::Printf(TEXT("%d,%c,%d"), E.Tick, Letter, E.A);
			break;
		default:
			Text += FString::Printf(TEXT("%d,%c"), E.Tick, Letter);
			break;
		}
	}
	return Text;
}

TOptional<TArray<FHVInputEvent>> ParseInputLog(const FString& Text)
{
	TArray<FHVInputEvent> Events;
	if (Text.IsEmpty())
	{
		return Events;
	}
	TArray<FString> Pieces;
	TArray<FString> Fields;
	Text.ParseIntoArray(Pieces, TEXT(";"), false);
	Events.Reserve(Pieces.Num());
	for (const FString& Piece : Pieces)
	{
		Piece.ParseIntoArray(Fields, TEXT(","), false);
		FHVInputEvent Event;
		if (!ParseEntry(Fields, Event))
		{
			return {};
		}
		Events.Add(Event);
	}
	return Events;
}

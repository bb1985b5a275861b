// The process command line and the engine-style parsers for it.
#pragma once

#include "String.h"

struct FCommandLine
{
	static const TCHAR* Get();
	static void Set(const TCHAR* NewCommandLine);
};

struct FParse
{
	// Finds Match anywhere in Stream, ignoring case, and reads what follows.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Out);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Out);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Out, bool bShouldStopOnSeparator = true);
	// True when Stream holds the switch "-Param" (or "/Param") as a whole word.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);
};

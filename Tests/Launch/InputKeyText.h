// How the launch tests write down a key event: "InputKey <key> <event>".
#pragma once

#include "Platform/Input/InputCoreTypes.h"

inline FString InputKeyText(const FInputKeyEventArgs& A)
{
	static const TCHAR* Names[] = {TEXT("pressed"), TEXT("released"), TEXT("repeat"), TEXT("double"), TEXT("axis")};
	return FString::Printf(TEXT("InputKey %s %s"), *A.Key.ToString(), Names[A.Event]);
}

// Engine helpers the game calls for the program itself.
#pragma once

#include "Platform/CoreUObject/Class.h"

class APlayerController;

namespace EQuitPreference
{
enum Type : uint8
{
	Quit,
	Background,
};
}

class UKismetSystemLibrary
{
public:
	// Asks the engine loop to end after the current frame.
	static void QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
		EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions);
};

// The active profile and its folder. Every file the game keeps lies in one
// folder per profile, chosen with "profile=" (1 to 9) on the command line.
#pragma once

#include "Platform/Core/CoreMinimal.h"

// The number after "profile=" clamped to 1..9 (1 when absent or not a number).
int32 ProfileNumber();

// "<user settings>/Hushvault" for profile 1, ".../Hushvault/Player<n>" for 2..9.
FString ProfileDir();

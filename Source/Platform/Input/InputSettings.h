// Input settings from the input ini ("/Script/Engine.InputSettings"): how long
// a held button waits before its first repeat, and between later repeats.
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FInputSettings
{
	float InitialButtonRepeatDelay = 0.2f;
	float ButtonRepeatDelay = 0.1f;

	// The values from config; a key that is absent keeps its default.
	static FInputSettings Load();
};

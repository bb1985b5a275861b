// The player's settings, kept in settings.json of the profile folder.
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FHVSettings
{
	// Volume steps 0..10; a tenth of each scales the sound.
	int32 Master = 10;
	int32 Music = 6;
	// Every sound that is not music.
	int32 Effects = 10;
	// Overall quality level 0 Low .. 3 Epic; -1 not measured yet (the first
	// start measures it).
	int32 Quality = -1;
	// Play in a window instead of borderless full screen.
	bool Windowed = false;
	// The tutorial raid was finished: start-up opens the start menu.
	bool TutorialDone = false;
	bool AdvancedBuilder = false;

	// Reads settings.json key by key: a missing or mistyped key keeps the
	// field as it is, numbers are truncated and brought into range. A missing
	// or damaged file changes nothing.
	void Load();
	// Writes all seven keys; a failed write leaves the values in memory only.
	void Save() const;
};

// "Low", "Medium", "High", and "Epic" for every other level.
FString QualityName(int32 Level);

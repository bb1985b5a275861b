// UGameplayStatics: the engine's helper functions the game calls. Here: save
// games, in memory and in named slots.
#pragma once

#include "Platform/CoreUObject/SubclassOf.h"
#include "Platform/Engine/SaveGame.h"

class UGameplayStatics
{
public:
	// A new save-game object of the class with all its defaults.
	static USaveGame* CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass);

	// The object in the tagged save format (see TaggedSerialization.h).
	static bool SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData);
	// A new object from bytes written by SaveGameToMemory; null when the bytes
	// are damaged, truncated or hold something other than a save game.
	static USaveGame* LoadGameFromMemory(const TArray<uint8>& SaveData);

	// Slots are files "<saved>/SaveGames/<slot>.sav". The user index selects
	// nothing on this platform (one local user). A slot name is letters,
	// digits, '_', '-' and '.', not starting with '.'; others are refused.
	static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex);
	static USaveGame* LoadGameFromSlot(const FString& SlotName, int32 UserIndex);
	static bool DoesSaveGameExist(const FString& SlotName, int32 UserIndex);
};

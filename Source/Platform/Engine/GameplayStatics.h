// UGameplayStatics: the engine's helper functions the game calls: sounds,
// pause, players, and save games in memory and in named slots.
#pragma once

#include "Platform/CoreUObject/SubclassOf.h"
#include "Platform/Engine/SaveGame.h"

class APlayerController;
class UAudioComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;
class UWorld;
class AActor;

// The world an object belongs to: the object itself, its actor's or its outers'.
UWorld* HVWorldOf(const UObject* WorldContextObject);

class UGameplayStatics
{
public:
	// A one-shot flat sound; a user-interface sound also plays while paused
	// (every sound does here). A null sound plays nothing.
	static void PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier = 1.f,
		float PitchMultiplier = 1.f, float StartTime = 0.f, USoundConcurrency* ConcurrencySettings = nullptr,
		const AActor* OwningActor = nullptr, bool bIsUISound = true);
	// A one-shot sound at a world location, faded by distance from the listener.
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
		FRotator Rotation, float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f, float StartTime = 0.f,
		USoundAttenuation* AttenuationSettings = nullptr, USoundConcurrency* ConcurrencySettings = nullptr,
		const AActor* OwningActor = nullptr);
	// Playing sounds with a handle; null for a null sound or no world.
	static UAudioComponent* SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
		float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f, float StartTime = 0.f,
		USoundConcurrency* ConcurrencySettings = nullptr, bool bPersistAcrossLevelTransition = false,
		bool bAutoDestroy = true);
	static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
		FVector Location, FRotator Rotation = FRotator::ZeroRotator, float VolumeMultiplier = 1.f,
		float PitchMultiplier = 1.f, float StartTime = 0.f, USoundAttenuation* AttenuationSettings = nullptr,
		USoundConcurrency* ConcurrencySettings = nullptr, bool bAutoDestroy = true);

	// Pausing stops the world's actors except those that tick even when paused.
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	static bool IsGamePaused(const UObject* WorldContextObject);
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);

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

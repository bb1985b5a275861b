/*
 * Turns save-game objects into bytes and back, and keeps them in slot files. The slot functions
 * check the name and build the path first, then go through the memory functions, so both routes
 * share one format. A refused name touches no file.
 */
#include "Platform/Engine/GameplayStatics.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/TaggedSerialization.h"

namespace
{
TOptional<FString> SlotPath(const FString& SlotName)
{
	// The empty test must come first, since the second one reads a character.
	if (SlotName.IsEmpty() || SlotName[0] == '.')
	{
		return {};
	}
	for (TCHAR C : SlotName)
	{
		const bool bOk = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' ||
			C == '-' || C == '.';
		if (!bOk)
		{
			return {};
		}
	}
	return FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames"), SlotName + TEXT(".sav"));
}
}

USaveGame* UGameplayStatics::CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass)
{
	return NewObject<USaveGame>(nullptr, SaveGameClass.Get());
}

bool UGameplayStatics::SaveGameToMemory(USaveGame* SaveGameObject, TArray<uint8>& OutSaveData)
{
	if (!IsValid(SaveGameObject))
	{
		return false;
	}
	FTaggedFormat::WriteObject(*SaveGameObject, OutSaveData);
	return true;
}

USaveGame* UGameplayStatics::LoadGameFromMemory(const TArray<uint8>& SaveData)
{
	UObject* Object = FTaggedFormat::ReadObject(SaveData.GetData(), SaveData.Num());
	USaveGame* SaveGame = Cast<USaveGame>(Object);
	// An object of another class was still created by the read, so it is marked for collection
	// rather than left behind.
	if (Object && !SaveGame)
	{
		Object->MarkAsGarbage();
	}
	return SaveGame;
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32)
{
	const TOptional<FString> Path = SlotPath(SlotName);
	TArray<uint8> Bytes;
	// The order matters: a refused name or an invalid object stops before the write, leaving an
	// existing slot file as it was.
	return Path && SaveGameToMemory(SaveGameObject, Bytes) && FFileHelper::SaveArrayToFile(Bytes, **Path);
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, int32)
{
	const TOptional<FString> Path = SlotPath(SlotName);
	TArray<uint8> Bytes;
	if (!Path || !FFileHelper::LoadFileToArray(Bytes, **Path, FILEREAD_Silent))
	{
		return nullptr;
	}
	return LoadGameFromMemory(Bytes);
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, int32)
{
	const TOptional<FString> Path = SlotPath(SlotName);
	// Says only that the file is there; loading it can still give null.
	return Path && FPaths::FileExists(*Path);
}

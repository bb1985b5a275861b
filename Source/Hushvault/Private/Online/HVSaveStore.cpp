#include "HVSaveStore.h"

#include "HVProfile.h"
#include "HVLayoutValidation.h"
#include "HVSaveGame.h"
#include "Online/HVProfileFiles.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Engine/GameplayStatics.h"

namespace
{
const TCHAR* SaveFileName = TEXT("Hushvault.sav");
const TCHAR* LegacySlot = TEXT("Hushvault");

// The loaded object when it is one of ours; anything else is destroyed.
UHVSaveGame* Accept(USaveGame* Loaded)
{
	UHVSaveGame* SaveGame = Cast<UHVSaveGame>(Loaded);
	if (Loaded && !SaveGame)
	{
		Loaded->MarkAsGarbage();
	}
	return SaveGame;
}

// The save object in the file, or null when the file is missing, unreadable,
// damaged or holds another class.
UHVSaveGame* LoadFile(const FString& Path)
{
	TArray<uint8> Bytes;
	return FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent)
		? Accept(UGameplayStatics::LoadGameFromMemory(Bytes))
		: nullptr;
}
}

TUniquePtr<FHVSaveStore> FHVSaveStore::LoadSaveGame()
{
	TUniquePtr<FHVSaveStore> Store(new FHVSaveStore());
	const FString Path = ProfileFile(SaveFileName);
	UHVSaveGame* SaveGame = LoadFile(Path);
	if (!SaveGame)
	{
		// Whatever is there is kept, not overwritten: it goes aside on the first
		// write. A whole ".tmp" is what an interrupted replace left behind.
		Store->bKeepAsideBeforeWrite = FPaths::FileExists(Path);
		SaveGame = LoadFile(Path + TEXT(".tmp"));
	}
	bool bMigrated = false;
	if (!SaveGame && ProfileNumber() == 1 && UGameplayStatics::DoesSaveGameExist(LegacySlot, 0))
	{
		SaveGame = Accept(UGameplayStatics::LoadGameFromSlot(LegacySlot, 0));
		bMigrated = SaveGame != nullptr;
	}
	if (!SaveGame)
	{
		SaveGame = Cast<UHVSaveGame>(UGameplayStatics::CreateSaveGameObject(StaticClass<UHVSaveGame>()));
	}
	Store->SaveGame.Reset(SaveGame);
	if (bMigrated)
	{
		// From now on the file exists and the legacy slot is never read again.
		Store->WriteSaveGame();
	}
	return Store;
}

bool FHVSaveStore::WriteSaveGame()
{
	TArray<uint8> Bytes;
	if (!UGameplayStatics::SaveGameToMemory(SaveGame.Get(), Bytes))
	{
		return false;
	}
	const FString Path = ProfileFile(SaveFileName);
	const FString Temp = Path + TEXT(".tmp");
	if (!FFileHelper::SaveArrayToFile(Bytes, *Temp))
	{
		return false;
	}
	if (bKeepAsideBeforeWrite)
	{
		// Never replace a file we could not read without keeping it.
		if (FPaths::FileExists(Path) && !IFileManager::Get().Move(*(Path + TEXT(".bad")), *Path, true, true))
		{
			return false;
		}
		bKeepAsideBeforeWrite = false;
	}
	return IFileManager::Get().Move(*Path, *Temp, true, true);
}

TOptional<FHVBaseLayout> FHVSaveStore::Checked(const FHVBaseLayout* Layout) const
{
	if (!Layout || !ValidateLayout(*Layout).IsEmpty())
	{
		return {};
	}
	return *Layout;
}

TOptional<FHVBaseLayout> FHVSaveStore::GetDraftLayout(const FString& BaseKey) const
{
	if (BaseKey.IsEmpty())
	{
		return Checked(SaveGame->bHasDraft ? &SaveGame->Draft : nullptr);
	}
	return Checked(SaveGame->BaseDrafts.Find(BaseKey));
}

TOptional<FHVBaseLayout> FHVSaveStore::GetReleasedLayout(const FString& BaseKey) const
{
	if (BaseKey.IsEmpty())
	{
		return Checked(SaveGame->bHasReleased ? &SaveGame->Released : nullptr);
	}
	return Checked(SaveGame->BaseReleased.Find(BaseKey));
}

bool FHVSaveStore::StoreDraft(const FHVBaseLayout& Layout, const FString& BaseKey)
{
	if (BaseKey.IsEmpty())
	{
		SaveGame->bHasDraft = true;
		SaveGame->Draft = Layout;
	}
	else
	{
		SaveGame->BaseDrafts.Add(BaseKey, Layout);
	}
	return WriteSaveGame();
}

bool FHVSaveStore::StoreReleased(const FHVBaseLayout& Layout, const FString& Log, const FString& BaseKey)
{
	if (BaseKey.IsEmpty())
	{
		SaveGame->bHasReleased = true;
		SaveGame->Released = Layout;
		SaveGame->ReleasedLog = Log;
		SaveGame->bReleaseUploaded = false;
	}
	else
	{
		SaveGame->BaseReleased.Add(BaseKey, Layout);
	}
	return WriteSaveGame();
}

bool FHVSaveStore::MarkReleaseUploaded()
{
	SaveGame->bReleaseUploaded = true;
	return WriteSaveGame();
}


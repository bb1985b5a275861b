// The save file "Hushvault.sav" of the profile folder: the drafts and the
// released layouts of the player's bases. The store owns the loaded save
// object for the controller's lifetime, writes the whole file after every
// change, and hands out only copies of layouts that pass validation.
//
// The base key of every call is the HQ base id of one of the player's bases;
// the empty key is the player's own base.
#pragma once

#include "HVBaseLayout.h"
#include "Platform/CoreUObject/StrongObjectPtr.h"

class UHVSaveGame;

class FHVSaveStore
{
public:
	// Loads the save file, or (profile 1 only) migrates the legacy save slot
	// "Hushvault", or starts from a fresh save object. A file that exists but
	// cannot be read is kept aside as "Hushvault.sav.bad" before the first
	// write replaces it; when "Hushvault.sav" is unusable but a whole ".tmp"
	// from an interrupted replace exists, that is loaded instead.
	static TUniquePtr<FHVSaveStore> LoadSaveGame();

	// Writes the whole save object: to "Hushvault.sav.tmp", then renamed over
	// the file, so a crash leaves the old or the new file whole. True when
	// every step succeeded.
	bool WriteSaveGame();

	TOptional<FHVBaseLayout> GetDraftLayout(const FString& BaseKey) const;
	TOptional<FHVBaseLayout> GetReleasedLayout(const FString& BaseKey) const;

	// Stores the layout as the base's draft and writes the file.
	bool StoreDraft(const FHVBaseLayout& Layout, const FString& BaseKey);
	// Stores the layout as released and writes the file. The own base keeps the
	// log and starts again as not uploaded; other bases keep only the layout.
	// True when the file was written.
	bool StoreReleased(const FHVBaseLayout& Layout, const FString& Log, const FString& BaseKey);
	// HQ accepted the own base's release.
	bool MarkReleaseUploaded();

private:
	FHVSaveStore() = default;

	TOptional<FHVBaseLayout> Checked(const FHVBaseLayout* Layout) const;

	TStrongObjectPtr<UHVSaveGame> SaveGame;
	// The file on disk could not be used: move it aside before replacing it.
	bool bKeepAsideBeforeWrite = false;
};

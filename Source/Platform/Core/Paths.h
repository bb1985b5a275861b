// Paths with forward slashes, and the folders the game reads and writes.
#pragma once

#include "String.h"

struct FPaths
{
	// Joins with exactly one '/' between parts (empty parts are skipped).
	static FString Combine(const FString& A, const FString& B);
	template <typename... Rest>
	static FString Combine(const FString& A, const FString& B, const Rest&... More)
	{
		return Combine(Combine(A, B), FString(More)...);
	}

	// The repository/install folder holding Config/ and Content/ (ends in '/').
	static FString ProjectDir();
	static FString ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
	static FString ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
	static FString ProjectSavedDir();
	static void SetProjectDirOverride(const FString& Dir);

	static bool FileExists(const FString& Path);
	static bool DirectoryExists(const FString& Path);
	static FString GetPath(const FString& Path);
	static FString GetCleanFilename(const FString& Path);
	static FString GetBaseFilename(const FString& Path, bool bRemovePath = true);
	static FString GetExtension(const FString& Path, bool bIncludeDot = false);
	static void NormalizeFilename(FString& Path);
	static bool IsRelative(const FString& Path) { return !Path.StartsWith(TEXT("/")); }
};

struct FPlatformProcess
{
	// Per-user settings folder ending in '/': $HV_USER_SETTINGS_DIR when set
	// (tests), else $XDG_CONFIG_HOME, else ~/.config.
	static FString UserSettingsDir();
	static FString UserDir() { return UserSettingsDir(); }
	static void Sleep(float Seconds);
	static class FEvent* GetSynchEventFromPool(bool bIsManualReset = false);
	static void ReturnSynchEventToPool(class FEvent* Event);
};

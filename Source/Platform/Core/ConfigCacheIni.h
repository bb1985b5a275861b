// Ini files under the project's Config/ folder, read on first use. Sections
// and keys ignore letter case; a later file of the same name does not exist
// here, so each ini is one file (Config/Default<Name>.ini).
#pragma once

#include "Map.h"
#include "String.h"

class FConfigCacheIni
{
public:
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Out, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Out, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Out, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Out, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Out, const FString& Filename);

	// Parses ini text into a named file (tests, and files read from disk).
	void LoadFromString(const FString& Filename, const FString& Text);
	// Forgets every file so the next read goes back to disk.
	void Reset();

private:
	using FSection = TMap<FString, FString>;
	using FFile = TMap<FString, FSection>;
	const FFile& GetFile(const FString& Filename);
	TMap<FString, FFile> Files;
};

extern FConfigCacheIni* GConfig;
// Names of the ini files, as paths under Config/.
extern FString GEngineIni;
extern FString GGameIni;
extern FString GInputIni;

/*
 * Parses ini text into nested maps (file, section, key) and answers typed lookups from them. The
 * number and bool getters go through GetString, which takes the lock and asks GetFile for the
 * parsed file; GetFile reads it from disk on first use and keeps it. Reset empties that cache, so
 * the next lookup loads again.
 */
#include "ConfigCacheIni.h"

#include "FileHelper.h"
#include "Paths.h"

#include <mutex>

namespace
{
FConfigCacheIni GConfigInstance;
// Recursive because GetString holds it while GetFile calls LoadFromString, which locks again; a
// plain mutex would deadlock there.
std::recursive_mutex GConfigLock;
}

FConfigCacheIni* GConfig = &GConfigInstance;
FString GEngineIni = TEXT("DefaultEngine.ini");
FString GGameIni = TEXT("DefaultGame.ini");
FString GInputIni = TEXT("DefaultInput.ini");

void FConfigCacheIni::LoadFromString(const FString& Filename, const FString& Text)
{
	std::lock_guard<std::recursive_mutex> Guard(GConfigLock);
	FFile File;
	TArray<FString> Lines;
	Text.ParseIntoArrayLines(Lines, true);
	FString Current;
	for (const FString& Raw : Lines)
	{
		const FString Line = Raw.TrimStartAndEnd();
		if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#")))
		{
			continue;
		}
		if (Line.StartsWith(TEXT("[")) && Line.EndsWith(TEXT("]")))
		{
			Current = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
			// Creates the section even when it has no keys; a repeated header finds the same
			// section and merges into it.
			File.FindOrAdd(Current);
			continue;
		}
		FString Key, Value;
		if (!Line.Split(TEXT("="), &Key, &Value))
		{
			continue;
		}
		Key = Key.TrimStartAndEnd();
		// "+Key" and "-Key" array syntax is not used by the game: take the name.
		if (Key.StartsWith(TEXT("+")) || Key.StartsWith(TEXT("-")) || Key.StartsWith(TEXT(".")))
		{
			// With the sign dropped, "+Maps=A" followed by "+Maps=B" leaves one key, Maps, holding
			// B.
			Key = Key.Mid(1);
		}
		Value = Value.TrimStartAndEnd();
		// The length test stops a lone quote from counting as both ends. Trimming came first, so
		// spaces inside the quotes survive.
		if (Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\"")))
		{
			Value = Value.Mid(1, Value.Len() - 2);
		}
		File.FindOrAdd(Current).Add(Key, Value);
	}
	Files.Add(Filename, std::move(File));
}

void FConfigCacheIni::Reset()
{
	std::lock_guard<std::recursive_mutex> Guard(GConfigLock);
	Files.Empty();
}

// Call with GConfigLock held. The reference points into Files and may dangle once another file is
// added.
const FConfigCacheIni::FFile& FConfigCacheIni::GetFile(const FString& Filename)
{
	if (const FFile* Found = Files.Find(Filename))
	{
		return *Found;
	}
	FString Text;
	const FString Path = FPaths::Combine(FPaths::ProjectConfigDir(), FPaths::GetCleanFilename(Filename));
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		// A missing file is cached as an empty one, so the disk is not tried again until Reset.
		Text.Empty();
	}
	LoadFromString(Filename, Text);
	return Files.FindChecked(Filename);
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Out, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Guard(GConfigLock);
	const FFile& File = GetFile(Filename);
	const FSection* S = File.Find(FString(Section));
	const FString* V = S ? S->Find(FString(Key)) : nullptr;
	if (!V)
	{
		return false;
	}
	Out = *V;
	return true;
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Out, const FString& Filename)
{
	FString S;
	// An empty value ("Key=") counts as absent here, so Out keeps the caller's default, although
	// GetString itself returns true for it.
	if (!GetString(Section, Key, S, Filename) || S.IsEmpty())
	{
		return false;
	}
	Out = FCString::Atod(*S);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Out, const FString& Filename)
{
	double D;
	if (!GetDouble(Section, Key, D, Filename))
	{
		return false;
	}
	Out = static_cast<float>(D);
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Out, const FString& Filename)
{
	FString S;
	if (!GetString(Section, Key, S, Filename) || S.IsEmpty())
	{
		return false;
	}
	Out = FCString::Atoi(*S);
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Out, const FString& Filename)
{
	FString S;
	if (!GetString(Section, Key, S, Filename) || S.IsEmpty())
	{
		return false;
	}
	Out = FCString::ToBool(*S);
	return true;
}

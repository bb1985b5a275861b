/*
 * Resolves a bare file name against the active profile's folder and moves one JSON object between
 * that file and memory, keeping nothing between calls.
 */
#include "Online/HVProfileFiles.h"

#include "HVProfile.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"

FString ProfileFile(const TCHAR* Name)
{
	return FPaths::Combine(ProfileDir(), FString(Name));
}

TSharedPtr<FJsonObject> LoadProfileJson(const TCHAR* Name)
{
	FString Text;
	TSharedPtr<FJsonObject> Object;
	// A failed read skips the parse, and both kinds of failure reach the caller as the same null.
	if (!FFileHelper::LoadFileToString(Text, *ProfileFile(Name)) ||
		!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object))
	{
		return nullptr;
	}
	return Object;
}

bool SaveProfileJson(const TCHAR* Name, const TSharedRef<FJsonObject>& Object)
{
	FString Text;
	FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
	return FFileHelper::SaveStringToFile(Text, *ProfileFile(Name));
}

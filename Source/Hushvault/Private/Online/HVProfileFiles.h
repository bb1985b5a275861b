// The JSON files of the profile folder (settings.json, title.json,
// account.json): each one JSON object, read key by key by its owner.
#pragma once

#include "Platform/Json/Json.h"

// The file Name inside the active profile's folder.
FString ProfileFile(const TCHAR* Name);

// The file as a JSON object; null when it is missing, unreadable or not one
// JSON object.
TSharedPtr<FJsonObject> LoadProfileJson(const TCHAR* Name);

// Writes the object as condensed JSON, creating missing folders; false when
// the write failed.
bool SaveProfileJson(const TCHAR* Name, const TSharedRef<FJsonObject>& Object);

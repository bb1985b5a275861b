/*
 * Moves the player's settings between memory and one JSON object in the profile folder. Loading
 * takes the keys one at a time, so a file with some keys missing still supplies the others and the
 * remaining fields keep the values they had. Numbers are forced into their range on the way in,
 * while saving writes the fields as they stand.
 */
#include "HVSettings.h"

#include "Online/HVProfileFiles.h"

namespace
{
const TCHAR* SettingsFile = TEXT("settings.json");

// Clamps in double first, then truncates toward zero.
void ReadNumber(const FJsonObject& Json, const TCHAR* Key, double Lo, double Hi, int32& Field)
{
	double Value;
	if (Json.TryGetNumberField(Key, Value))
	{
		// The clamp must precede the cast, since converting a double beyond int32 is undefined.
		// With limits 0 and 10, 7.9 becomes 7 and 1e12 becomes 10.
		Field = static_cast<int32>(FMath::Clamp(Value, Lo, Hi));
	}
}

void ReadBool(const FJsonObject& Json, const TCHAR* Key, bool& Field)
{
	Json.TryGetBoolField(Key, Field);
}
}

void FHVSettings::Load()
{
	const TSharedPtr<FJsonObject> Json = LoadProfileJson(SettingsFile);
	if (!Json)
	{
		return;
	}
	ReadNumber(*Json, TEXT("master"), 0.0, 10.0, Master);
	ReadNumber(*Json, TEXT("music"), 0.0, 10.0, Music);
	ReadNumber(*Json, TEXT("effects"), 0.0, 10.0, Effects);
	// Truncation first: -0.5 is 0, any value that stays negative is -1.
	ReadNumber(*Json, TEXT("quality"), -1.0, 3.0, Quality);
	ReadBool(*Json, TEXT("windowed"), Windowed);
	ReadBool(*Json, TEXT("tutorialDone"), TutorialDone);
	ReadBool(*Json, TEXT("advancedBuilder"), AdvancedBuilder);
}

void FHVSettings::Save() const
{
	const TSharedRef<FJsonObject> Json = MakeShared<FJsonObject>();
	Json->SetNumberField(TEXT("master"), Master);
	Json->SetNumberField(TEXT("music"), Music);
	Json->SetNumberField(TEXT("effects"), Effects);
	Json->SetNumberField(TEXT("quality"), Quality);
	Json->SetBoolField(TEXT("windowed"), Windowed);
	Json->SetBoolField(TEXT("tutorialDone"), TutorialDone);
	Json->SetBoolField(TEXT("advancedBuilder"), AdvancedBuilder);
	SaveProfileJson(SettingsFile, Json);
}

// Levels outside 0 to 2 all fall to the last name, including the -1 that Load accepts.
FString QualityName(int32 Level)
{
	switch (Level)
	{
	case 0: return TEXT("Low");
	case 1: return TEXT("Medium");
	case 2: return TEXT("High");
	default: return TEXT("Epic");
	}
}

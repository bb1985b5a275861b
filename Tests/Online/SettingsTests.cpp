/*
 * Checks how the settings are read from and written to settings.json in the profile folder, and
 * how quality levels are named. The fixture runs each of its tests under profile 3 and deletes
 * that folder before and after, so no test sees another's file. Tests put raw JSON there or let
 * Save write it, then compare the fields after Load. Load works on an existing object, so a field
 * keeps its earlier value when its key is absent or mistyped.
 */
#include "HVProfile.h"
#include "HVSettings.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

namespace
{
class SettingsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FCommandLine::Set(TEXT("profile=3"));
		IFileManager::Get().DeleteDirectory(*ProfileDir(), false, true);
	}
	void TearDown() override
	{
		// Deleted while the command line still names profile 3, as it did during the test.
		IFileManager::Get().DeleteDirectory(*ProfileDir(), false, true);
		FCommandLine::Set(TEXT(""));
	}
	FString SettingsPath() const { return FPaths::Combine(ProfileDir(), TEXT("settings.json")); }
};

// Puts every compared field into one line, so a single EXPECT_EQ checks them together and prints
// both sides. A field left out here would go unchecked by the tests that use it.
std::string Show(const FHVSettings& S)
{
	return FString::Printf(TEXT("master %d music %d effects %d quality %d windowed %d tutorial %d advanced %d"),
		S.Master, S.Music, S.Effects, S.Quality, S.Windowed, S.TutorialDone, S.AdvancedBuilder)
		.ToUtf8();
}
}

TEST_F(SettingsTest, ReadsKeyByKey)
{
	struct FCase
	{
		const TCHAR* File; // null: no file at all
		FHVSettings Expected;
	};
	const FHVSettings D;
	// Copies the defaults and applies one change, so a case states only what differs from them.
	auto With = [&D](auto Change) {
		FHVSettings S = D;
		Change(S);
		return S;
	};
	const FCase Cases[] = {
		{nullptr, D},
		{TEXT("not json"), D},
		{TEXT("[10, 6]"), D},
		{TEXT(R"({"master": 14.7, "music": -2, "effects": 3.9})"), With([](FHVSettings& S) {
			 // Numbers are clamped to 0..10 and lose their fraction: 14.7 gives 10, -2 gives 0 and
			 // 3.9 gives 3.
			 S.Master = 10;
			 S.Music = 0;
			 S.Effects = 3;
		 })},
		{TEXT(R"({"master": 1e300, "music": -1e300})"), With([](FHVSettings& S) {
			 // 1e300 fits no integer type, so the clamp has to come before the conversion;
			 // converting first would be undefined behaviour.
			 S.Master = 10;
			 S.Music = 0;
		 })},
		{TEXT(R"({"quality": -5})"), D},
		{TEXT(R"({"quality": 7})"), With([](FHVSettings& S) { S.Quality = 3; })},
		{TEXT(R"({"quality": 2.8})"), With([](FHVSettings& S) { S.Quality = 2; })},
		{TEXT(R"({"quality": -0.5})"), With([](FHVSettings& S) { S.Quality = 0; })},
		{TEXT(R"({"windowed": [1], "master": "5", "music": true, "tutorialDone": 1})"), D},
		{TEXT(R"({"Windowed": true, "TUTORIALDONE": true, "advancedBuilder": true, "effects": 0})"),
			With([](FHVSettings& S) {
				// Keys match in any letter case.
				S.Windowed = S.TutorialDone = S.AdvancedBuilder = true;
				S.Effects = 0;
			})},
	};
	for (const FCase& C : Cases)
	{
		// Removes the previous case's file, without which the null case would read it.
		IFileManager::Get().Delete(*SettingsPath());
		if (C.File)
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(C.File, *SettingsPath()));
		}
		FHVSettings S;
		S.Load();
		EXPECT_EQ(Show(S), Show(C.Expected)) << (C.File ? FString(C.File).ToUtf8() : "no file");
	}
}

TEST_F(SettingsTest, PartialFileChangesOnlyTheFieldsItNames)
{
	// Mistyped keys must leave the fields as they were, not reset them.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT(R"({"music": 2, "quality": "3", "windowed": 0})"), *SettingsPath()));
	FHVSettings S;
	// These values differ from the defaults, so a reset would show.
	S.Master = 4;
	S.Quality = 1;
	S.Windowed = true;
	S.Load();
	EXPECT_EQ(S.Music, 2);
	EXPECT_EQ(S.Master, 4);
	EXPECT_EQ(S.Quality, 1);
	EXPECT_TRUE(S.Windowed);
}

TEST_F(SettingsTest, SavesAllSevenKeysAndReadsThemBack)
{
	FHVSettings Defaults;
	Defaults.Save();
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *SettingsPath())) << "the profile folder is created";
	EXPECT_TRUE(Text.Equals(TEXT(R"({"master":10,"music":6,"effects":10,"quality":-1,"windowed":false,)"
								 R"("tutorialDone":false,"advancedBuilder":false})")))
		<< Text.ToUtf8();

	FHVSettings Changed;
	// Every field differs from its default, so a key that Save or Load missed would show.
	Changed.Master = 0;
	Changed.Music = 9;
	Changed.Effects = 5;
	Changed.Quality = 2;
	Changed.Windowed = Changed.TutorialDone = Changed.AdvancedBuilder = true;
	Changed.Save();
	FHVSettings Loaded;
	Loaded.Load();
	EXPECT_EQ(Show(Loaded), Show(Changed));
}

TEST(QualityName, NamesEachLevel)
{
	// Everything outside 0..2 is named Epic, including -1, the default quality.
	const TPair<int32, const TCHAR*> Cases[] = {
		{0, TEXT("Low")}, {1, TEXT("Medium")}, {2, TEXT("High")}, {3, TEXT("Epic")}, {-1, TEXT("Epic")}, {4, TEXT("Epic")}};
	for (const auto& C : Cases)
	{
		EXPECT_TRUE(QualityName(C.Key).Equals(C.Value)) << C.Key;
	}
}

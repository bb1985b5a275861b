/*
 * Checks the title base that is kept in title.json and in a cache shared by the whole process. The
 * getters read the file at most once and fall back to the stock bases when it gives no valid
 * layout. Storing checks the sent text, then updates the cache and the file. Because the cache
 * outlives a test, the fixture clears it together with the folder, and a reset in the middle of a
 * test stands for a new run of the game.
 */
#include "HVLayoutJson.h"
#include "HVProfile.h"
#include "HVStockBases.h"
#include "HVTitleBase.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Json/Json.h"
#include "Rules/LayoutFixtures.h"

#include <gtest/gtest.h>

namespace
{
class TitleBaseTest : public ::testing::Test
{
protected:
	void SetUp() override { Clean(); }
	void TearDown() override
	{
		Clean();
		FCommandLine::Set(TEXT(""));
	}
	// Both halves are needed: deleting only the files leaves the old base in memory, and resetting
	// only the cache lets the next getter read an old file.
	void Clean()
	{
		IFileManager::Get().DeleteDirectory(*FPaths::Combine(FPlatformProcess::UserSettingsDir(), TEXT("Hushvault")),
			false, true);
		ResetTitleBaseCache();
	}
	static FString TitlePath() { return FPaths::Combine(ProfileDir(), TEXT("title.json")); }
	// A failed ASSERT here returns from this helper only; the calling test goes on.
	static void WriteTitleFile(const FString& Text) { ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *TitlePath())); }
	static FString Quoted(const FString& S)
	{
		// The layout text as a JSON string value.
		TSharedRef<FJsonObject> O = MakeShared<FJsonObject>();
		O->SetStringField(TEXT("v"), S);
		const FString W = FJsonSerializer::ToCondensedString(O);
		// Cuts off the five characters before the value and the closing brace. For the text ab the
		// object is {"v":"ab"}, 10 long, and Mid(5, 4) leaves "ab" with its quotes.
		return W.Mid(5, W.Len() - 6);
	}
	// The name tells a test which layout a getter returned.
	static FHVBaseLayout Named(const TCHAR* Name)
	{
		FHVBaseLayout L = HVTest::SmallBase();
		L.Name = Name;
		return L;
	}
};
}

TEST_F(TitleBaseTest, NothingCachedFallsBackToTheStockBases)
{
	EXPECT_FALSE(GetTitleBase().bSet);
	EXPECT_EQ(TitleBaseAt(), 0);
	// The two getters fall back differently: the shown base is the showcase, the editable one the
	// stock title base.
	EXPECT_EQ(GetShownTitleBase(), GetShowcaseBase());
	EXPECT_EQ(GetEditableTitleBase(), MakeTitleBase());
}

TEST_F(TitleBaseTest, FileIsReadOnceAndNeedsBothKeysAndAValidBase)
{
	const FString Good = LayoutToJsonString(Named(TEXT("From HQ")));
	FHVBaseLayout Broken = Named(TEXT("Broken"));
	Broken.Cameras[0].Range = 99; // one bad camera is enough
	struct FCase
	{
		FString File;
		bool bCached;
	};
	// The layout must be a string holding JSON, not a nested object, and the time must be a
	// number; "5" in quotes loses the whole entry.
	const FCase Cases[] = {
		{FString::Printf(TEXT("{\"layout\":%s,\"at\":1700000000123.9}"), *Quoted(Good)), true},
		{FString::Printf(TEXT("{\"layout\":%s}"), *Quoted(Good)), false},
		{FString::Printf(TEXT("{\"layout\":%s,\"at\":\"5\"}"), *Quoted(Good)), false},
		{FString::Printf(TEXT("{\"layout\":%s,\"at\":5}"), *Quoted(LayoutToJsonString(Broken))), false},
		{TEXT("{\"layout\":{},\"at\":5}"), false},
		{TEXT("not json"), false},
	};
	for (const FCase& C : Cases)
	{
		Clean();
		WriteTitleFile(C.File);
		EXPECT_EQ(GetTitleBase().bSet, C.bCached) << C.File.ToUtf8();
		if (C.bCached)
		{
			// The value needs 64 bits.
			EXPECT_EQ(TitleBaseAt(), 1700000000123LL); // truncated toward zero
			EXPECT_EQ(GetShownTitleBase().Name, FString(TEXT("From HQ")));
			EXPECT_EQ(GetEditableTitleBase().Name, FString(TEXT("From HQ")));
		}
		else
		{
			EXPECT_EQ(TitleBaseAt(), 0);
		}
	}
	// Read at most once: a file appearing later changes nothing this run.
	Clean();
	// Finding no file counts as the one read, too.
	EXPECT_FALSE(GetTitleBase().bSet);
	WriteTitleFile(FString::Printf(TEXT("{\"layout\":%s,\"at\":7}"), *Quoted(Good)));
	EXPECT_FALSE(GetTitleBase().bSet);
}

TEST_F(TitleBaseTest, StoreKeepsTheTextAsSentAndRefusesInvalidBases)
{
	// Spacing a re-serialised form would lose: the file must hold this exact text.
	const FString Sent = TEXT(" ") + LayoutToJsonString(Named(TEXT("New Title"))).Replace(TEXT(","), TEXT(", ")) + TEXT("\n");
	ASSERT_TRUE(StoreTitleBase(Sent, 42));
	EXPECT_EQ(TitleBaseAt(), 42);
	EXPECT_EQ(GetShownTitleBase().Name, FString(TEXT("New Title")));
	FString FileText;
	ASSERT_TRUE(FFileHelper::LoadFileToString(FileText, *TitlePath()));
	TSharedPtr<FJsonObject> File;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FileText), File));
	// The comparison includes the leading space and the final newline of the sent text.
	EXPECT_TRUE(File->GetStringField(TEXT("layout")).Equals(Sent, ESearchCase::CaseSensitive));
	EXPECT_EQ(File->GetNumberField(TEXT("at")), 42.0);

	FHVBaseLayout Broken = Named(TEXT("Broken"));
	Broken.Width = 7;
	// A refused base, whether its layout breaks the rules or its text is no JSON, leaves the cache
	// and the file as they were.
	EXPECT_FALSE(StoreTitleBase(LayoutToJsonString(Broken), 50));
	EXPECT_FALSE(StoreTitleBase(TEXT("{"), 51));
	EXPECT_EQ(TitleBaseAt(), 42);
	ASSERT_TRUE(FFileHelper::LoadFileToString(FileText, *TitlePath()));
	EXPECT_TRUE(FileText.Contains(TEXT("New Title")));

	// A new run reads the stored base back.
	ResetTitleBaseCache();
	EXPECT_EQ(TitleBaseAt(), 42);
	EXPECT_EQ(GetTitleBase().Layout, Named(TEXT("New Title")));
}

TEST_F(TitleBaseTest, StoreBeforeTheFirstReadWinsOverTheFile)
{
	WriteTitleFile(FString::Printf(TEXT("{\"layout\":%s,\"at\":5}"), *Quoted(LayoutToJsonString(Named(TEXT("Old"))))));
	// Storing must also count as the first read; otherwise the next getter would load "Old" and
	// its time 5 over the newer base.
	ASSERT_TRUE(StoreTitleBase(LayoutToJsonString(Named(TEXT("Newer"))), 9));
	EXPECT_EQ(GetTitleBase().Layout.Name, FString(TEXT("Newer")));
	EXPECT_EQ(TitleBaseAt(), 9);
}

TEST_F(TitleBaseTest, FailedWriteStillUpdatesTheCache)
{
	// A plain file where the profile folder should be makes every write fail.
	FCommandLine::Set(TEXT("profile=3"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *ProfileDir()));
	// The result says that the base was accepted, not that it reached the disk.
	EXPECT_TRUE(StoreTitleBase(LayoutToJsonString(Named(TEXT("Unsaved"))), 77));
	EXPECT_EQ(TitleBaseAt(), 77);
	EXPECT_EQ(GetShownTitleBase().Name, FString(TEXT("Unsaved")));
	// Shows that the write really failed, so the values above came from the cache.
	EXPECT_FALSE(FPaths::FileExists(TitlePath()));
}

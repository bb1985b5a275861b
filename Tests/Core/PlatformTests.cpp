/*
 * Checks the layer between the game and the operating system: dates, checksums, command line,
 * paths, files, config text, timers, threads and the clipboard. File tests work in their own
 * FTestDir and read back what they wrote, so both directions are covered. Ticker and clock are
 * driven by hand, which keeps their timing independent of the machine. The command line is shared
 * by the whole process, so the test that sets it also empties it.
 */
#include "Platform/Core/Clipboard.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Core/CoreMinimal.h"
#include "Platform/Core/Crc.h"
#include "Platform/Core/DateTime.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Threading.h"
#include "Platform/Core/Ticker.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

TEST(FDateTime, FormatsAndConverts)
{
	EXPECT_EQ(FDateTime(2024, 1, 5).ToString(TEXT("%d %b %Y")), FString(TEXT("05 Jan 2024")));
	EXPECT_EQ(FDateTime(2000, 2, 29, 23, 59, 58).ToString(TEXT("%Y-%m-%d %H:%M:%S")),
		FString(TEXT("2000-02-29 23:59:58")));
	const FDateTime T = FDateTime::FromUnixTimestamp(1700000000);
	EXPECT_EQ(T.ToUnixTimestamp(), 1700000000);
	EXPECT_EQ(T.ToString(TEXT("%d %b %Y")), FString(TEXT("14 Nov 2023")));
	EXPECT_EQ(FDateTime::FromUnixTimestamp(0).ToString(TEXT("%d %b %Y")), FString(TEXT("01 Jan 1970")));
	// Seconds before 1970 are negative and must survive the round trip.
	EXPECT_EQ(FDateTime::FromUnixTimestamp(-1).ToUnixTimestamp(), -1);
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	// Times from outside (HQ) can be anything: out-of-range seconds saturate
	// at the first and last representable instants instead of overflowing.
	EXPECT_EQ(FDateTime::FromUnixTimestamp(std::numeric_limits<int64>::min()).GetTicks(), 0);
	EXPECT_EQ(FDateTime::FromUnixTimestamp(std::numeric_limits<int64>::min()).ToString(TEXT("%d %b %Y")),
		FString(TEXT("01 Jan 0001")));
	const FDateTime Last = FDateTime::FromUnixTimestamp(std::numeric_limits<int64>::max());
	// The tick count is an int64 starting at year 1, so the last timestamp is the largest tick
	// count less the ticks up to 1970, divided down to whole seconds.
	EXPECT_EQ(Last.ToUnixTimestamp(), (std::numeric_limits<int64>::max() - FDateTime::UnixEpochTicks) / FDateTime::TicksPerSecond);
	EXPECT_FALSE(Last.ToString(TEXT("%d %b %Y")).IsEmpty());
}

TEST(FCrc, StandardAndWideForms)
{
	const char* Check = "123456789";
	// This is the well-known check value of CRC-32 for the digits 1 to 9.
	EXPECT_EQ(FCrc::MemCrc32(Check, 9), 0xCBF43926u);
	// Chaining gives the CRC of the concatenation.
	EXPECT_EQ(FCrc::MemCrc32(Check + 4, 5, FCrc::MemCrc32(Check, 4)), 0xCBF43926u);
	// Each UTF-16 unit goes in as four bytes: low, high, 0, 0.
	const uint8 Wide[] = {'A', 0, 0, 0, 0xB0, 0, 0, 0};
	EXPECT_EQ(FCrc::StrCrc32(TEXT("A°")), FCrc::MemCrc32(Wide, sizeof(Wide)));
}

TEST(FParse, ValueAndParam)
{
	// The start value 99 shows that a failed lookup leaves the output alone.
	int32 Profile = 99;
	EXPECT_FALSE(FParse::Value(TEXT("-windowed"), TEXT("profile="), Profile));
	EXPECT_EQ(Profile, 99);
	// The key is found inside a longer word and without regard to case, so -myPROFILE=3 matches
	// profile=.
	EXPECT_TRUE(FParse::Value(TEXT("-myPROFILE=3 -x"), TEXT("profile="), Profile));
	EXPECT_EQ(Profile, 3);
	// Text that is no number still counts as found and reads as 0, so the return value tells that
	// the key is present, not that its value is numeric.
	EXPECT_TRUE(FParse::Value(TEXT("profile=abc"), TEXT("profile="), Profile));
	EXPECT_EQ(Profile, 0);
	FString S;
	EXPECT_TRUE(FParse::Value(TEXT("map=\"My Map\" next"), TEXT("map="), S));
	EXPECT_EQ(S, FString(TEXT("My Map")));
	// Param is stricter than Value: it wants a dash in front and the whole word, so -windowedx and
	// a bare windowed both fail.
	EXPECT_TRUE(FParse::Param(TEXT("game -WINDOWED profile=2"), TEXT("windowed")));
	EXPECT_FALSE(FParse::Param(TEXT("game -windowedx"), TEXT("windowed")));
	EXPECT_FALSE(FParse::Param(TEXT("game windowed"), TEXT("windowed")));
	FCommandLine::Set(TEXT("profile=4"));
	EXPECT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("profile="), Profile));
	EXPECT_EQ(Profile, 4);
	FCommandLine::Set(TEXT(""));
}

TEST(FPaths, CombineAndParts)
{
	EXPECT_EQ(FPaths::Combine(TEXT("a/"), TEXT("/b")), FString(TEXT("a/b")));
	EXPECT_EQ(FPaths::Combine(TEXT("a"), TEXT("b"), TEXT("c.json")), FString(TEXT("a/b/c.json")));
	// An empty part adds no slash, so the result does not turn into an absolute path.
	EXPECT_EQ(FPaths::Combine(TEXT(""), TEXT("b")), FString(TEXT("b")));
	EXPECT_EQ(FPaths::GetCleanFilename(TEXT("x/y/Hushvault.sav")), FString(TEXT("Hushvault.sav")));
	// Only the last extension is cut, and a dot in a folder name such as y.z is not taken for one.
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("x/y.z/file.tar.gz")), FString(TEXT("file.tar")));
	EXPECT_EQ(FPaths::GetExtension(TEXT("x/y.z/file")), FString());
	EXPECT_EQ(FPaths::GetPath(TEXT("x/y/z.txt")), FString(TEXT("x/y")));
	const FString Settings = FPlatformProcess::UserSettingsDir();
	EXPECT_TRUE(Settings.EndsWith(TEXT("/")));
	EXPECT_TRUE(Settings.StartsWith(FString::FromUtf8(std::getenv("HV_USER_SETTINGS_DIR"))));
}

TEST(FFileHelper, TextRoundTripAndEncodings)
{
	FTestDir Dir;
	const FString Path = Dir.File(TEXT("deep/er/settings.json"));
	const FString Text = FString::FromUtf8("{\"name\":\"Zoë ° 😀\"}");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path)); // creates the folders
	TArray<uint8> Bytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent));
	EXPECT_NE(Bytes[0], 0xEF); // no byte-order mark
	FString Back;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Back, *Path));
	EXPECT_TRUE(Back.Equals(Text, ESearchCase::CaseSensitive));

	struct FCase
	{
		TArray<uint8> Bytes;
		const TCHAR* Want;
	};
	// The byte-order mark selects UTF-8 or either order of UTF-16 and is dropped from the text.
	// Without a mark the bytes are read as UTF-8, and an invalid one becomes U+FFFD. That literal
	// is split in two because b is a hex digit and would otherwise be read as part of the escape.
	const FCase Cases[] = {
		{{0xEF, 0xBB, 0xBF, 'h', 'i'}, TEXT("hi")},
		{{0xFF, 0xFE, 'h', 0, 0xB0, 0}, TEXT("h°")},
		{{0xFE, 0xFF, 0, 'h', 0, 0xB0}, TEXT("h°")},
		{{'a', 0xFF, 'b'}, TEXT("a\xFFFD" "b")},
	};
	for (const FCase& C : Cases)
	{
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(C.Bytes, *Path));
		ASSERT_TRUE(FFileHelper::LoadFileToString(Back, *Path));
		EXPECT_TRUE(Back.Equals(C.Want, ESearchCase::CaseSensitive)) << Back.ToUtf8();
	}
	EXPECT_FALSE(FFileHelper::LoadFileToString(Back, *Dir.File(TEXT("missing.json"))));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Back, *Dir.Path())); // a folder is not a file
}

TEST(FFileHelper, ReplaceLeavesNoTemporaryAndMoveIsAtomic)
{
	FTestDir Dir;
	const FString Path = Dir.File(TEXT("Hushvault.sav"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old"), *Path));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Path));
	TArray<FString> Files;
	// The listing must hold just the target, so a file used on the way to replacing it would show
	// up here.
	IFileManager::Get().FindFiles(Files, *Dir.Path(), nullptr);
	EXPECT_EQ(Files, (TArray<FString>{TEXT("Hushvault.sav")}));

	const FString Tmp = Dir.File(TEXT("Hushvault.sav.tmp"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("newer"), *Tmp));
	// The target is made read-only on purpose. Move takes the destination first, then the source,
	// and the two flags allow it to replace a file, even a read-only one.
	IFileManager::Get().SetReadOnly(*Path, true);
	ASSERT_TRUE(IFileManager::Get().Move(*Path, *Tmp, true, true));
	FString Back;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Back, *Path));
	EXPECT_EQ(Back, FString(TEXT("newer")));
	EXPECT_FALSE(IFileManager::Get().FileExists(*Tmp));
	// A failed move leaves the source where it was.
	EXPECT_FALSE(IFileManager::Get().Move(*Dir.File(TEXT("a/b")), *Dir.File(TEXT("none"))));
	EXPECT_TRUE(IFileManager::Get().Delete(*Path));
	EXPECT_FALSE(IFileManager::Get().FileExists(*Path));
	// A missing file has size -1, which keeps it apart from an empty one with size 0.
	EXPECT_EQ(IFileManager::Get().FileSize(*Path), -1);
}

TEST(IFileManager, DeleteTreeRemovesLinksWithoutFollowingThem)
{
	FTestDir Outside;
	const FString Kept = Outside.File(TEXT("kept.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("keep me"), *Kept));

	FTestDir Dir;
	const FString Tree = Dir.File(TEXT("tree"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *FPaths::Combine(Tree, TEXT("sub/file.txt"))));
	// The link inside the tree points at the other test folder. A delete that followed it would
	// take kept.txt along, so the link itself has to be removed instead.
	ASSERT_EQ(::symlink(Outside.Path().ToUtf8().c_str(), FPaths::Combine(Tree, TEXT("sub/link")).ToUtf8().c_str()), 0);

	EXPECT_TRUE(IFileManager::Get().DeleteDirectory(*Tree, true, true));
	EXPECT_FALSE(IFileManager::Get().DirectoryExists(*Tree));
	EXPECT_TRUE(IFileManager::Get().FileExists(*Kept));
}

TEST(FConfigCacheIni, ReadsSectionsAndKeys)
{
	FConfigCacheIni Config;
	// The name given here is what later lookups pass to pick this text; no file of that name is
	// read.
	Config.LoadFromString(TEXT("TestInput.ini"),
		TEXT("; comment\n[/Script/Engine.InputSettings]\nInitialButtonRepeatDelay=0.35\n ButtonRepeatDelay = 0.05 \n"
			 "[HQ]\nIdentityBase=\"https://id.example/v1\"\nEmpty=\n"));
	float F = 0.2f;
	EXPECT_TRUE(Config.GetFloat(TEXT("/Script/Engine.InputSettings"), TEXT("InitialButtonRepeatDelay"), F, TEXT("TestInput.ini")));
	EXPECT_FLOAT_EQ(F, 0.35f);
	// Section and key ignore case, and the spaces around the key and its value are trimmed.
	EXPECT_TRUE(Config.GetFloat(TEXT("/script/engine.inputsettings"), TEXT("buttonrepeatdelay"), F, TEXT("TestInput.ini")));
	EXPECT_FLOAT_EQ(F, 0.05f);
	float Untouched = 0.1f;
	EXPECT_FALSE(Config.GetFloat(TEXT("/Script/Engine.InputSettings"), TEXT("Missing"), Untouched, TEXT("TestInput.ini")));
	EXPECT_FLOAT_EQ(Untouched, 0.1f);
	FString S;
	EXPECT_TRUE(Config.GetString(TEXT("HQ"), TEXT("IdentityBase"), S, TEXT("TestInput.ini")));
	EXPECT_EQ(S, FString(TEXT("https://id.example/v1")));
	// A key with nothing after the equals sign is present: the call succeeds and replaces the
	// address still held in S with an empty string.
	EXPECT_TRUE(Config.GetString(TEXT("HQ"), TEXT("Empty"), S, TEXT("TestInput.ini")));
	EXPECT_TRUE(S.IsEmpty());
	EXPECT_FALSE(Config.GetString(TEXT("HQ"), TEXT("X"), S, TEXT("NoSuchFile.ini")));
}

TEST(FTSTicker, RunsAfterDelayAndRepeatsWhileTrue)
{
	FTSTicker Ticker;
	int32 Once = 0;
	int32 Repeats = 0;
	Ticker.AddTicker(FTickerDelegate::CreateLambda([&Once](float) {
		++Once;
		// Returning false ends the timer after its first call, while the second one returns true
		// and keeps going.
		return false;
	}), 8.0f);
	FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(FTickerDelegate::CreateLambda([&Repeats](float) {
		++Repeats;
		return true;
	}), 1.0f);
	// 79 steps of 0.1 reach about 7.9 seconds, short of the delay of 8. The next step is 0.11, so
	// the sum passes 8 clearly despite rounding in the float steps.
	for (int32 i = 0; i < 79; ++i)
	{
		Ticker.Tick(0.1f);
	}
	EXPECT_EQ(Once, 0);
	Ticker.Tick(0.11f);
	EXPECT_EQ(Once, 1);
	// The repeat count has some slack, as rounding can push a one-second call into the next step.
	EXPECT_GE(Repeats, 7);
	const int32 Before = Repeats;
	FTSTicker::RemoveTicker(Handle);
	for (int32 i = 0; i < 30; ++i)
	{
		Ticker.Tick(0.1f);
	}
	EXPECT_EQ(Repeats, Before);
	EXPECT_EQ(Once, 1);
	// One timer left by returning false and the other through its handle, so none remains.
	EXPECT_EQ(Ticker.NumTickers(), 0);
}

TEST(FPlatformTime, ManualClockDrivesSeconds)
{
	{
		// The clock governs Seconds while it is in scope. After the block time comes from the
		// normal source again, which must not run backwards.
		FHVManualClock Clock(50.0);
		EXPECT_EQ(FPlatformTime::Seconds(), 50.0);
		Clock.Advance(8.0);
		EXPECT_EQ(FPlatformTime::Seconds(), 58.0);
	}
	const double A = FPlatformTime::Seconds();
	EXPECT_LE(A, FPlatformTime::Seconds());
}

namespace
{
class FCountingRunnable : public FRunnable
{
public:
	// Borrowed from the test, which must set it before the thread starts and keep it until the
	// thread has ended.
	FEvent* Wake = nullptr;
	TAtomic<int32> Loops{0};
	TAtomic<bool> bStop{false};
	// A plain bool is enough here because the test reads it after Kill has waited for the thread.
	bool bExited = false;

	uint32 Run() override
	{
		// At least one pass, however late the thread starts.
		do
		{
			Wake->Wait(2000);
			++Loops;
		} while (!bStop);
		return 0;
	}
	void Stop() override
	{
		// The flag is set before the trigger. In the other order the thread could wake, still see
		// false and go back to waiting until the 2000 ms run out.
		bStop = true;
		Wake->Trigger();
	}
	void Exit() override { bExited = true; }
};
}

TEST(Threading, EventWakesNamedThreadAndKillJoins)
{
	FEvent* Wake = FPlatformProcess::GetSynchEventFromPool(false);
	// A trigger before the wait is not lost.
	Wake->Trigger();
	EXPECT_TRUE(Wake->Wait(0));
	EXPECT_FALSE(Wake->Wait(10)); // auto-reset
	FCountingRunnable Runnable;
	Runnable.Wake = Wake;
	FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("HVDualSenseScan"), 0, TPri_BelowNormal);
	ASSERT_NE(Thread, nullptr);
	EXPECT_EQ(Thread->GetThreadName(), FString(TEXT("HVDualSenseScan")));
	Wake->Trigger();
	// Kill(true) asks the runnable to stop and waits for the thread to finish. After that the
	// runnable on the stack can go out of scope and the event can return to the pool.
	Thread->Kill(true);
	delete Thread;
	EXPECT_TRUE(Runnable.bExited);
	// The exact count depends on timing: the trigger above and the one in Stop may be taken by a
	// single wait, so one pass is all that is certain.
	EXPECT_GE(Runnable.Loops.load(), 1);
	FPlatformProcess::ReturnSynchEventToPool(Wake);

	FCriticalSection Section;
	int32 Shared = 0;
	{
		FScopeLock Lock(&Section);
		// The same thread takes the section twice. With a lock that is not recursive this line
		// would never return.
		FScopeLock Again(&Section); // recursive
		++Shared;
	}
	volatile int32 Flag = 0;
	// InterlockedExchange returns the value it replaced, here 0.
	EXPECT_EQ(FPlatformAtomics::InterlockedExchange(&Flag, 5), 0);
	EXPECT_EQ(FPlatformAtomics::AtomicRead(&Flag), 5);
	EXPECT_EQ(Shared, 1);
	EXPECT_TRUE(IsInGameThread());
}

TEST(Clipboard, CopyThenPaste)
{
	FPlatformApplicationMisc::ClipboardCopy(TEXT("HV-CODE-42"));
	FString Out;
	FPlatformApplicationMisc::ClipboardPaste(Out);
	EXPECT_EQ(Out, FString(TEXT("HV-CODE-42")));
}

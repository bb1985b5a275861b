/*
 * Checks how the profile switch on the command line turns into a profile number and a settings
 * folder.
 */
#include "HVProfile.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

TEST(ProfileDir, SwitchSelectsProfileAndFolder)
{
	struct FCase
	{
		const TCHAR* CommandLine;
		int32 Number;
		const TCHAR* Suffix;
	};
	// Numbers are held between 1 and 9: -3 gives 1 and 12 gives 9. Text that is no number gives 1,
	// while 99999999999, too large for an int32, must still end at 9. Profile 1 has no subfolder.
	const FCase Cases[] = {
		{TEXT(""), 1, TEXT("Hushvault")},
		{TEXT("profile=1"), 1, TEXT("Hushvault")},
		{TEXT("profile=0"), 1, TEXT("Hushvault")},
		{TEXT("profile=-3"), 1, TEXT("Hushvault")},
		{TEXT("profile=abc"), 1, TEXT("Hushvault")},
		{TEXT("-windowed PROFILE=2"), 2, TEXT("Hushvault/Player2")},
		{TEXT("profile=4"), 4, TEXT("Hushvault/Player4")},
		{TEXT("profile=12"), 9, TEXT("Hushvault/Player9")},
		{TEXT("profile=99999999999"), 9, TEXT("Hushvault/Player9")},
	};
	const FString Base = FPlatformProcess::UserSettingsDir();
	for (const FCase& C : Cases)
	{
		FCommandLine::Set(C.CommandLine);
		EXPECT_EQ(ProfileNumber(), C.Number) << FString(C.CommandLine).ToUtf8();
		EXPECT_TRUE(ProfileDir().Equals(FPaths::Combine(Base, C.Suffix), ESearchCase::CaseSensitive))
			<< ProfileDir().ToUtf8();
	}
	FCommandLine::Set(TEXT(""));
}

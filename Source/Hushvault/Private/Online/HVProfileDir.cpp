#include "HVProfile.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Paths.h"

int32 ProfileNumber()
{
	// Read afresh on every call: nothing about the profile is cached.
	int32 Value = 1;
	FParse::Value(FCommandLine::Get(), TEXT("profile="), Value);
	const int32 N = FMath::Min(Value, 9);
	return N < 2 ? 1 : N;
}

FString ProfileDir()
{
	const int32 N = ProfileNumber();
	const FString Base = FPaths::Combine(FPlatformProcess::UserSettingsDir(), TEXT("Hushvault"));
	return N > 1 ? FPaths::Combine(Base, FString::Printf(TEXT("Player%d"), N)) : Base;
}

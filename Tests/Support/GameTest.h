// A test of the whole game on the headless engine: a fresh profile folder as
// the user settings folder, profile 2 (no platform sign-in step), an
// in-memory credential store, and the HQ client pointed at a fake HQ that
// knows the agent as "Rook". The test starts the engine and its loop;
// TearDown stops them and puts everything back.
#pragma once

#include "HVHQClient.h"
#include "HVPlayerController.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Credentials/CredentialStore.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Http/HttpModule.h"
#include "Platform/Launch/GameEngine.h"
#include "Support/FakeHQServer.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class FHVGameTest : public ::testing::Test
{
protected:
	// Benchmark: the hardware benchmark's answer on this run.
	explicit FHVGameTest(int32 InBenchmark) : Benchmark(InBenchmark) {}

	void SetUp() override
	{
		if (const char* Old = std::getenv("HV_USER_SETTINGS_DIR"))
		{
			bHadUserDir = true;
			OldUserDir = Old;
		}
		::setenv("HV_USER_SETTINGS_DIR", Dir.Path().ToUtf8().c_str(), 1);
		// Profile 2: no platform sign-in step.
		FCommandLine::Set(TEXT("profile=2"));
		Store = MakeShared<FMemoryCredentialStore>(true);
		FPlatformCredentials::SetOverride(Store);
		const FHVHQSettings HQ = Server.Settings();
		GConfig->LoadFromString(TEXT("DefaultHQ.ini"),
			FString::Printf(TEXT("[HQ]\nIdentityBase=%s\nSecureTokenBase=%s\nFunctionsBase=%s\nDatabaseBase=%s\n"
								 "WebApiKey=%s\n"),
				*HQ.IdentityBase, *HQ.SecureTokenBase, *HQ.FunctionsBase, *HQ.DatabaseBase, *HQ.WebApiKey));
		// A named agent: a profile without a name opens the agent-name prompt.
		Server.SetFunction(
			TEXT("profile"), [](const FFakeHQCall&) { return FFakeHQServer::Result(TEXT("{\"name\":\"Rook\"}")); });
		UGameUserSettings::SetBenchmarkOverride(Benchmark);
	}

	void TearDown() override
	{
		if (Loop)
		{
			Loop->Exit();
		}
		Loop.Reset();
		Engine.Reset();
		FHttpModule::Get().Shutdown();
		FTSTicker::GetCoreTicker().Reset();
		GConfig->LoadFromString(TEXT("DefaultHQ.ini"), TEXT("[HQ]\n"));
		UGameUserSettings::SetBenchmarkOverride({});
		FPlatformCredentials::SetOverride(nullptr);
		FCommandLine::Set(TEXT(""));
		if (bHadUserDir)
		{
			::setenv("HV_USER_SETTINGS_DIR", OldUserDir.c_str(), 1);
		}
		else
		{
			::unsetenv("HV_USER_SETTINGS_DIR");
		}
	}

public:
	FTestDir Dir;
	FFakeHQServer Server;
	TSharedPtr<FMemoryCredentialStore> Store;
	TUniquePtr<FHVGameEngine> Engine;
	TUniquePtr<FHVEngineLoop> Loop;
	AHVPlayerController* PC = nullptr;

private:
	int32 Benchmark;
	bool bHadUserDir = false;
	std::string OldUserDir;
};

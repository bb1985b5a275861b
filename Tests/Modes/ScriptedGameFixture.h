// The whole game on the headless engine, as `make run` starts it: the game's
// game mode and controller, the HUD and the world view, in a fresh profile
// folder with a fake HQ. Input comes from a script file (the headless
// backend) or from a script writer deciding frame by frame (FHVLiveBackend).
#pragma once

#include "Game/Modes/HVRaidMode.h"
#include "HVGameMode.h"
#include "HVHud.h"
#include "HVPlayerController.h"
#include "HVRaidSim.h"
#include "HVSettings.h"
#include "HVWorldView.h"
#include "LiveBackend.h"
#include "WorldViewAccess.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Credentials/CredentialStore.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Http/HttpModule.h"
#include "Platform/Launch/GameEngine.h"
#include "Support/FakeHQServer.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

inline void PrintTo(const FString& S, std::ostream* Os)
{
	*Os << '"' << S.ToUtf8() << '"';
}

// The shipped scripts.
inline FString ScriptPath(const TCHAR* Name)
{
	return FPaths::ProjectContentDir() + TEXT("Scripts/") + Name;
}

class ScriptedGameTest : public ::testing::Test
{
public:
	// What `make run` uses: 60 frames a second on a 1280 x 720 viewport.
	static constexpr float FrameTime = 1.0f / 60.0f;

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
		UGameUserSettings::SetBenchmarkOverride(2);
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

	// Starts the game on the scripted headless backend.
	void StartScripted(const FString& Script)
	{
		FHVHeadlessBackend::FOptions Options;
		Options.FixedFrameTime = FrameTime;
		Options.ViewportSize = FVector2D(1280, 720);
		Options.Repeat = FInputSettings::Load();
		FString Error;
		ASSERT_TRUE(ParseInputScript(Script, Options.Script, Error)) << Error.ToUtf8();
		Start(MakeUnique<FHVHeadlessBackend>(MoveTemp(Options)));
	}

	// Starts the game on a backend whose input is decided as it runs.
	FHVLiveBackend& StartLive()
	{
		TUniquePtr<FHVLiveBackend> Backend = MakeUnique<FHVLiveBackend>(FrameTime, FVector2D(1280, 720));
		FHVLiveBackend& Live = *Backend;
		Start(MoveTemp(Backend));
		return Live;
	}

	void Start(TUniquePtr<IHVBackend> Backend)
	{
		Engine = MakeUnique<FHVGameEngine>();
		Engine->SetGameModeClass(StaticClass<AHVGameMode>());
		Loop = MakeUnique<FHVEngineLoop>(MoveTemp(Backend));
		Engine->Install(*Loop);
		Loop->PreInit();
		Loop->Init();
		PC = Cast<AHVPlayerController>(Engine->GetWorld()->GetFirstPlayerController());
		ASSERT_NE(PC, nullptr);
		Hud = PC->MakeModeContext().Hud;
		ASSERT_TRUE(Hud.IsValid());
	}

	// The simulation of the world view on show, or null.
	FHVRaidSim* ShownSim() const
	{
		for (AActor* Actor : Engine->GetWorld()->GetActors())
		{
			if (AHVWorldView* View = Cast<AHVWorldView>(Actor))
			{
				return FHVWorldViewInspector::SimOf(*View);
			}
		}
		return nullptr;
	}
	AHVWorldView* ShownView() const
	{
		for (AActor* Actor : Engine->GetWorld()->GetActors())
		{
			if (AHVWorldView* View = Cast<AHVWorldView>(Actor))
			{
				return View;
			}
		}
		return nullptr;
	}

	// Settings as a player left them on an earlier run.
	void SaveSettings(bool bTutorialDone)
	{
		FHVSettings S;
		S.TutorialDone = bTutorialDone;
		S.Quality = 2;
		S.Save();
	}
	// The training raid, as the start menu's Training Raid tile starts it.
	void StartTrainingRaid()
	{
		PC->QueueTrainingRaid();
		PC->ApplyPendingMode();
	}

	// The settings as the game left them in the profile folder.
	FHVSettings SavedSettings() const
	{
		FHVSettings S;
		S.Load();
		return S;
	}

	FTestDir Dir;
	FFakeHQServer Server;
	TSharedPtr<FMemoryCredentialStore> Store;
	TUniquePtr<FHVGameEngine> Engine;
	TUniquePtr<FHVEngineLoop> Loop;
	AHVPlayerController* PC = nullptr;
	TSharedPtr<SHVHud> Hud;

private:
	bool bHadUserDir = false;
	std::string OldUserDir;
};

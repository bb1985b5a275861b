// The game's own controller on the headless engine: a fresh profile folder,
// an in-memory credential store and a fake HQ that the controller's client is
// pointed at, then the engine loop with the game's game mode. A small test
// mode stands in for a real one and writes down every call it gets.
#pragma once

#include "Game/Modes/HVMode.h"
#include "HVGameMode.h"
#include "HVHud.h"
#include "HVPlayerController.h"
#include "HVRaidSim.h"
#include "HVSettings.h"
#include "HVStockBases.h"
#include "HVWorldView.h"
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

#include <chrono>
#include <cstdlib>
#include <thread>

// Reaches the controller's private reflected members.
class FHVControllerTestAccess
{
public:
	static UHVArtSet* Art(const AHVPlayerController& C) { return C.Art; }
	static ACameraActor* Camera(const AHVPlayerController& C) { return C.ViewCamera; }
};

// A mode that answers as set up and writes down every call.
class FTestMode : public FHVMode
{
public:
	FTestMode(TArray<FString>& InLog, FString InName, EHVModeKind InKind) : Log(InLog), Name(InName), Kind(InKind) {}
	~FTestMode() override
	{
		Log.Add(TEXT("Destroyed ") + Name);
		if (AHVWorldView* Actor = View.Get())
		{
			Actor->Destroy();
		}
	}

	// Shows a base in the world, as the real modes do.
	void ShowBase(FHVModeContext Context, const FHVBaseLayout& Layout)
	{
		FHVRaidOptions Options;
		Options.bPreview = 1;
		Sim = MakeUnique<FHVRaidSim>(Layout, Options);
		View = Context.ShowSimulation(Sim.Get(), false, false);
	}

	EHVModeKind GetKind() const override { return Kind; }
	TOptional<FIntPoint> GetFocusPoint() const override { return Focus; }
	void Tick(float) override
	{
		Log.Add(TEXT("Tick ") + Name);
		if (OnTick)
		{
			OnTick();
		}
	}
	void OnTileClicked(TOptional<FIntPoint> Tile) override { Log.Add(TEXT("Click ") + TileText(Tile)); }
	void OnHudButton(uint8 Type, int32 Index) override { Log.Add(FString::Printf(TEXT("Button %d %d"), Type, Index)); }
	void OnKey(const FKey& Key) override { Log.Add(TEXT("Key ") + Key.GetFName().ToString()); }
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	TOptional<FVector> GetFollowPoint() const override { return Follow; }
	void OnAim(TOptional<int32> Angle) override { Aim = Angle; }
	void SetSneak(bool bHeld) override { bSneak = bHeld; }
	bool OnPadKey(const FKey& Key, bool bRepeat, TOptional<FIntPoint> Tile) override
	{
		Log.Add(FString::Printf(TEXT("Pad %s%s %s"), *Key.GetFName().ToString(), bRepeat ? TEXT(" repeat") : TEXT(""),
			*TileText(Tile)));
		return true;
	}
	void ClearSelection() override { Log.Add(TEXT("ClearSelection")); }
	void OnEraseClicked(TOptional<FIntPoint> Tile) override { Log.Add(TEXT("Erase ") + TileText(Tile)); }
	bool IsDirty() const override { return bDirty; }
	bool Save() override
	{
		Log.Add(TEXT("Save"));
		return bSaveWorks;
	}
	TOptional<FHVBaseLayout> GetLayoutForTest() const override { return Layout; }
	bool IsAtHome() const override { return bAtHome; }
	bool IsTitleScreenEditor() const override { return bTitle; }
	bool IsStartMenu() const override { return bStartMenu; }
	bool IsRaidRunning() const override { return bRaidRunning; }
	bool CanPause() const override { return bCanPause; }
	FName GetBaseMusic() const override { return Music; }

	static FString TileText(const TOptional<FIntPoint>& Tile)
	{
		return Tile ? FString::Printf(TEXT("%d,%d"), Tile->X, Tile->Y) : FString(TEXT("none"));
	}

	TArray<FString>& Log;
	FString Name;
	EHVModeKind Kind;
	TOptional<FIntPoint> Focus;
	TOptional<FVector> Follow;
	TOptional<int32> Aim;
	bool bSneak = false;
	bool bDirty = false;
	bool bSaveWorks = true;
	TOptional<FHVBaseLayout> Layout;
	bool bAtHome = true;
	bool bTitle = false;
	bool bStartMenu = false;
	bool bRaidRunning = false;
	bool bCanPause = true;
	FName Music;
	TFunction<void()> OnTick;
	TUniquePtr<FHVRaidSim> Sim;
	TWeakObjectPtr<AHVWorldView> View;
};

class ControllerTest : public ::testing::Test
{
protected:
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
		UGameUserSettings::SetBenchmarkOverride(1);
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

	// Settings as a player left them on an earlier run.
	void SaveSettings(bool bTutorialDone, int32 Quality = 2)
	{
		FHVSettings S;
		S.TutorialDone = bTutorialDone;
		S.Quality = Quality;
		S.Save();
	}

	// Builds the engine on a headless loop; Start then runs BeginPlay.
	void MakeEngine(const TCHAR* Script = TEXT(""), FVector2D Size = FVector2D(1280, 720), float FrameTime = 0.05f)
	{
		FHVHeadlessBackend::FOptions Options;
		Options.FixedFrameTime = FrameTime;
		Options.ViewportSize = Size;
		FString Error;
		EXPECT_TRUE(ParseInputScript(Script, Options.Script, Error)) << Error.ToUtf8();
		Engine = MakeUnique<FHVGameEngine>();
		Engine->SetGameModeClass(StaticClass<AHVGameMode>());
		Loop = MakeUnique<FHVEngineLoop>(MakeUnique<FHVHeadlessBackend>(MoveTemp(Options)));
		Engine->Install(*Loop);
		Loop->PreInit();
	}
	AHVPlayerController* Start(const TCHAR* Script = TEXT(""), FVector2D Size = FVector2D(1280, 720))
	{
		if (!Engine)
		{
			MakeEngine(Script, Size);
		}
		Loop->Init();
		PC = Cast<AHVPlayerController>(Engine->GetWorld()->GetFirstPlayerController());
		EXPECT_NE(PC, nullptr);
		return PC;
	}
	// Started with the tutorial done and a test mode in place of the start menu.
	FTestMode* StartWith(EHVModeKind Kind, const TCHAR* Script = TEXT(""), FVector2D Size = FVector2D(1280, 720))
	{
		SaveSettings(true);
		Start(Script, Size);
		return Install(TEXT("test"), Kind);
	}
	// Swaps a test mode in through the pending mode.
	FTestMode* Install(const TCHAR* Name, EHVModeKind Kind, bool bShowBase = false)
	{
		FTestMode* Made = nullptr;
		PC->SetPendingMode([this, Name = FString(Name), Kind, bShowBase, &Made]() {
			TUniquePtr<FTestMode> M = MakeUnique<FTestMode>(Log, Name, Kind);
			if (bShowBase)
			{
				M->ShowBase(PC->MakeModeContext(), DefaultBase());
			}
			Made = M.Get();
			return TUniquePtr<FHVMode>(MoveTemp(M));
		});
		PC->ApplyPendingMode();
		Log.Reset();
		return Made;
	}
	void Tick(int32 Frames = 1)
	{
		for (int32 i = 0; i < Frames; ++i)
		{
			Loop->Tick();
		}
	}
	// Pumps frames until Done holds or a few seconds pass.
	template <typename PredicateType>
	bool TickUntil(PredicateType Done)
	{
		for (int32 i = 0; i < 500 && !Done(); ++i)
		{
			Loop->Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		return Done();
	}
	// A key event straight to the controller.
	bool Press(const FKey& Key, EInputEvent Event = IE_Pressed, float Amount = 1.0f)
	{
		return PC->InputKey(FInputKeyEventArgs(Key, Event, Amount));
	}
	FString Calls() const { return FString::Join(Log, TEXT("; ")); }

	FTestDir Dir;
	FFakeHQServer Server;
	TSharedPtr<FMemoryCredentialStore> Store;
	TUniquePtr<FHVGameEngine> Engine;
	TUniquePtr<FHVEngineLoop> Loop;
	AHVPlayerController* PC = nullptr;
	TArray<FString> Log;

private:
	bool bHadUserDir = false;
	std::string OldUserDir;
};

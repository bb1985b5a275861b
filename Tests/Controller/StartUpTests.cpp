// Start-up and shut-down of the controller on the headless engine.
#include "ControllerFixture.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Slate/SlateApplication.h"

TEST_F(ControllerTest, FirstStartMeasuresOnceSetsEverythingUpAndBeginsWithTheTutorial)
{
	Start();
	UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
	ASSERT_NE(UserSettings, nullptr);
	// The benchmark runs once, and its result has to reach two places: the settings read back by a
	// fresh FHVSettings and the engine's scalability level. Loading into a new object shows the
	// value was stored, not just held by the controller.
	EXPECT_EQ(UserSettings->GetBenchmarkRunCount(), 1);
	FHVSettings Saved;
	Saved.Load();
	EXPECT_EQ(Saved.Quality, 1);
	EXPECT_EQ(UserSettings->GetOverallScalabilityLevel(), 1);

	ASSERT_NE(FHVControllerTestAccess::Art(*PC), nullptr);
	ACameraActor* Camera = FHVControllerTestAccess::Camera(*PC);
	ASSERT_NE(Camera, nullptr);
	EXPECT_EQ(PC->GetViewTarget(), Camera);
	EXPECT_FLOAT_EQ(Camera->GetCameraComponent()->FieldOfView, 38.0f);
	EXPECT_FALSE(Camera->GetCameraComponent()->bConstrainAspectRatio);
	EXPECT_EQ(PC->GetInputModeName(), FString(TEXT("GameAndUI")));
	EXPECT_EQ(PC->GetMouseLockMode(), EMouseLockMode::DoNotLock);
	EXPECT_FALSE(PC->GetHideCursorDuringCapture());
	const FNavigationConfig& Navigation = FSlateApplication::Get().GetNavigationConfig();
	// The OR is false only when tab, key and analog navigation are all off, so one check covers
	// the three flags.
	EXPECT_FALSE(Navigation.bTabNavigation || Navigation.bKeyNavigation || Navigation.bAnalogNavigation);
	EXPECT_FLOAT_EQ(PC->Audio.MusicScale, 0.6f);
	ASSERT_TRUE(PC->Hud.IsValid());
	EXPECT_TRUE(PC->HQ.IsValid());
	EXPECT_TRUE(PC->SaveStore.IsValid());
	EXPECT_FALSE(PC->HQ->bUsePlatformSignIn);

	// The first mode exists before the first frame: the tutorial raid.
	ASSERT_TRUE(PC->Mode.IsValid());
	EXPECT_EQ(PC->Mode->GetKind(), EHVModeKind::Raid);
	EXPECT_FALSE(PC->PendingMode);
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Raid);
	Tick(3);

	// A later start keeps the measured quality.
	Loop->Exit();
	// The loop is shut down before the engine goes, then Start builds the game again. The
	// benchmark count reads 0 where it was 1 before, so level 1 in the second run comes from the
	// saved settings and not from a new measurement.
	Loop.Reset();
	Engine.Reset();
	Start();
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetBenchmarkRunCount(), 0);
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetOverallScalabilityLevel(), 1);
}

TEST_F(ControllerTest, WithTheTutorialDoneTheStartMenuComesAndAsksHQForTheProfile)
{
	// This has to be stored before Start, because start-up chooses between tutorial and start menu
	// from the settings it finds.
	SaveSettings(true);
	Start();
	ASSERT_TRUE(PC->Mode.IsValid());
	EXPECT_TRUE(PC->Mode->IsStartMenu());
	EXPECT_EQ(PC->Hud->Layer, EHVHudLayer::Menu);
	EXPECT_EQ(PC->Hud->Menu.Subtitle, FString(TEXT("Infiltrate and Escape with the Intel")));
	EXPECT_TRUE(PC->bProfileRequested);
	// The request is still open when Start returns and is answered while frames run, so the loaded
	// profile can be checked only after this wait.
	EXPECT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	const TArray<FFakeHQRequest> Calls = Server.Requests(EFakeHQRoute::Function);
	ASSERT_EQ(Calls.Num(), 1);
	EXPECT_EQ(Calls[0].Name, FString(TEXT("profile")));
	EXPECT_TRUE(PC->Profile.bLoaded);
	EXPECT_FALSE(PC->Profile.bConnecting);
}

TEST_F(ControllerTest, WithoutTheArtSetNothingIsSetUp)
{
	// The art set may be loaded already by an earlier test.
	if (UHVArtSet* Loaded = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt")))
	{
		// Both steps are needed: an art set still in memory could be found without the disk, and
		// with the usual project directory it could be loaded again.
		Loaded->MarkAsGarbage();
	}
	FPaths::SetProjectDirOverride(Dir.Path() + TEXT("/"));
	Start();
	// The override is static state, so it is cleared right after Start, before later code can look
	// for content in the test folder.
	FPaths::SetProjectDirOverride(FString());
	EXPECT_EQ(FHVControllerTestAccess::Art(*PC), nullptr);
	EXPECT_EQ(FHVControllerTestAccess::Camera(*PC), nullptr);
	EXPECT_FALSE(PC->Hud.IsValid());
	EXPECT_FALSE(PC->Mode.IsValid());
	EXPECT_FALSE(PC->HQ.IsValid());
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetBenchmarkRunCount(), 0);
	// Frames still run with no HUD, mode or HQ, so the tick has to cope with these pointers being
	// empty.
	Tick(2);
}

TEST_F(ControllerTest, WithoutGameUserSettingsQualityIsTwoAndTheWindowIsLeftAlone)
{
	// The engine is made here so that its settings pointer can be taken away before Start. Kept
	// stays reachable, and its zero counts show that nothing was measured or applied through it.
	MakeEngine();
	UGameUserSettings* Kept = GEngine->GameUserSettings;
	GEngine->GameUserSettings = nullptr;
	Start();
	GEngine->GameUserSettings = Kept;
	EXPECT_EQ(PC->Settings.Quality, 2);
	FHVSettings Saved;
	Saved.Load();
	EXPECT_EQ(Saved.Quality, 2);
	EXPECT_EQ(Kept->GetBenchmarkRunCount(), 0);
	EXPECT_EQ(Kept->GetLastApplied().Count, 0);
}

TEST_F(ControllerTest, WindowModeFollowsTheSettingsUnlessTheCommandLineSaysWindowed)
{
	FHVSettings S;
	// Quality 7 is above the range, and the level applied is 3, the top one.
	S.Quality = 7;
	S.Windowed = true;
	S.TutorialDone = true;
	S.Save();
	Start();
	UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
	const FIntPoint Desktop = UserSettings->GetDesktopResolution();
	EXPECT_EQ(UserSettings->GetOverallScalabilityLevel(), 3);
	EXPECT_EQ(UserSettings->GetLastApplied().WindowMode, EWindowMode::Windowed);
	// Multiplying before dividing keeps the integer result close: a desktop of 1366 x 768 gives
	// 4098 / 4 = 1024 and 2304 / 4 = 576.
	EXPECT_EQ(UserSettings->GetLastApplied().Resolution, FIntPoint(Desktop.X * 3 / 4, Desktop.Y * 3 / 4));

	PC->Settings.Windowed = false;
	PC->ApplyWindowed();
	EXPECT_EQ(UserSettings->GetLastApplied().WindowMode, EWindowMode::WindowedFullscreen);
	EXPECT_EQ(UserSettings->GetLastApplied().Resolution, Desktop);

	FCommandLine::Set(TEXT("profile=2 -windowed"));
	// Fullscreen at 640 x 480 is something neither window setting would choose. Finding it
	// unchanged after ApplyWindowed shows that the switch on the command line keeps mode and size
	// as they are, while quality 0 is still applied.
	UserSettings->SetFullscreenMode(EWindowMode::Fullscreen);
	UserSettings->SetScreenResolution(FIntPoint(640, 480));
	PC->Settings.Windowed = true;
	PC->Settings.Quality = 0;
	PC->ApplyWindowed();
	EXPECT_EQ(UserSettings->GetLastApplied().WindowMode, EWindowMode::Fullscreen);
	EXPECT_EQ(UserSettings->GetLastApplied().Resolution, FIntPoint(640, 480));
	EXPECT_EQ(UserSettings->GetOverallScalabilityLevel(), 0);
}

TEST_F(ControllerTest, EndPlayTakesEverythingDownAndTheHudButtonThenDoesNothing)
{
	FTestMode* Mode = StartWith(EHVModeKind::Other);
	ASSERT_NE(Mode, nullptr);
	// The shared pointer keeps the HUD alive past the controller, and Button is a separate copy of
	// its callback. Both are needed to look at each of them after shut-down.
	TSharedPtr<SHVHud> Hud = PC->Hud;
	FHVHudButtonHandler Button = Hud->OnHudButton;
	Button(EHVHudButton::MenuTile, 3);
	EXPECT_EQ(Calls(), FString(TEXT("Button 0 3")));
	PC->SetPendingMode([]() -> TUniquePtr<FHVMode> {
		ADD_FAILURE() << "a pending mode was built at shut-down";
		return nullptr;
	});
	// The earlier button call is cleared, so the log checked below holds just what shut-down and
	// the late click add.
	Log.Reset();
	Loop->Exit();
	Loop.Reset();
	EXPECT_EQ(Calls(), FString(TEXT("Destroyed test")));
	EXPECT_FALSE(Hud->OnHudButton);
	// The controller is gone; a copy of the callback still held does nothing.
	Button(EHVHudButton::MenuTile, 0);
	EXPECT_EQ(Calls(), FString(TEXT("Destroyed test")));
}

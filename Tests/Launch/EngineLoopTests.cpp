/*
 * Runs the engine loop on a headless backend and checks the order of its work against a text log.
 * The test device, its module, the widget handler and the loop's hooks write to that log through
 * one function, so a single joined string shows start-up, frames and shut-down in sequence. The
 * fixture owns the log and builds loops with the hooks already set. The remaining tests check how
 * command lines become launch options, with and without a display.
 */
#include "InputKeyText.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Engine/ModuleManager.h"
#include "Platform/Input/IInputDeviceModule.h"
#include "Platform/Launch/EngineLoop.h"
#include "Platform/Launch/LaunchOptions.h"

#include <gtest/gtest.h>

namespace
{
// Null outside a running fixture, so a note that comes before SetUp or after TearDown is dropped
// instead of reaching a dead array.
TArray<FString>* GLog = nullptr;

void Note(const FString& What)
{
	if (GLog)
	{
		GLog->Add(What);
	}
}

// Sends the same two pad presses each time it is asked for events, with no release in between, so
// both frames of the order test log the same line.
struct FLoggingDevice : IInputDevice
{
	TSharedRef<FGenericApplicationMessageHandler> Handler;
	explicit FLoggingDevice(const TSharedRef<FGenericApplicationMessageHandler>& H) : Handler(H) {}
	// Shows when the last reference goes: the order test expects this line after the module's
	// shutdown.
	~FLoggingDevice() override { Note(TEXT("device released")); }
	void Tick(float) override { Note(TEXT("device tick")); }
	void SendControllerEvents() override
	{
		Note(TEXT("device events"));
		Handler->OnControllerButtonPressed(FGamepadKeyNames::Gamepad_FaceButton_Top,
			FPlatformUserId::CreateFromInternalId(0), FInputDeviceId::CreateFromInternalId(3), false);
		// A user of -1 is nobody's: dropped.
		Handler->OnControllerButtonPressed(FGamepadKeyNames::Gamepad_FaceButton_Left, PLATFORMUSERID_NONE,
			FInputDeviceId::CreateFromInternalId(3), false);
	}
	void SetMessageHandler(const TSharedRef<FGenericApplicationMessageHandler>& H) override { Handler = H; }
	bool Exec(UWorld*, const TCHAR*, FOutputDevice&) override { return false; }
	void SetChannelValue(int32, FForceFeedbackChannelType, float) override {}
	void SetChannelValues(int32, const FForceFeedbackValues&) override {}
};

struct FLoggingDeviceModule : IInputDeviceModule
{
	void StartupModule() override
	{
		Note(TEXT("module startup"));
		IModularFeatures::Get().RegisterModularFeature(GetModularFeatureName(), this);
	}
	void ShutdownModule() override
	{
		Note(TEXT("module shutdown"));
		IModularFeatures::Get().UnregisterModularFeature(GetModularFeatureName(), this);
	}
	TSharedPtr<IInputDevice> CreateInputDevice(const TSharedRef<FGenericApplicationMessageHandler>& H) override
	{
		Note(TEXT("device created"));
		return MakeShared<FLoggingDevice>(H);
	}
};

// Stands in for the widget layer: notes the keys it sees and leaves them all
// to the engine's handler.
struct FLoggingWidgets : FGenericApplicationMessageHandler
{
	TSharedRef<FGenericApplicationMessageHandler> Engine;
	explicit FLoggingWidgets(const TSharedRef<FGenericApplicationMessageHandler>& E) : Engine(E) {}
	bool OnKeyDown(const FKey& Key, TCHAR Character, bool bIsRepeat) override
	{
		Note(TEXT("widgets ") + Key.ToString());
		return Engine->OnKeyDown(Key, Character, bIsRepeat);
	}
	bool OnKeyUp(const FKey& Key) override
	{
		Note(TEXT("widgets ") + Key.ToString());
		return Engine->OnKeyUp(Key);
	}
};

class EngineLoop : public ::testing::Test
{
protected:
	TArray<FString> Log;
	void SetUp() override
	{
		GLog = &Log;
		// Starts from an empty module list, so LoggingPad is the only device module and the test
		// can expect exactly one device.
		FModuleManager::Get().UnregisterAll();
		FModuleManager::Get().RegisterModule(FName(TEXT("LoggingPad")), []() -> IModuleInterface* {
			return new FLoggingDeviceModule();
		});
	}
	void TearDown() override
	{
		FModuleManager::Get().UnregisterAll();
		GLog = nullptr;
	}

	// bQuit is read through the pointer at each WantsQuit call, so a test can set the flag in
	// mid-run; the flag must outlive the loop's use of it. With null the hook never asks to quit.
	TUniquePtr<FHVEngineLoop> MakeLoop(const TCHAR* Script, bool* bQuit = nullptr)
	{
		FHVHeadlessBackend::FOptions Options;
		FString Error;
		EXPECT_TRUE(ParseInputScript(Script, Options.Script, Error));
		TUniquePtr<FHVEngineLoop> Loop = MakeUnique<FHVEngineLoop>(MakeUnique<FHVHeadlessBackend>(MoveTemp(Options)));
		FHVEngineLoop::FWorldHooks World;
		World.CreateWorld = [](IHVBackend&) { Note(TEXT("create world")); };
		World.BeginPlay = []() { Note(TEXT("begin play")); };
		World.InputKey = [](const FInputKeyEventArgs& A) {
			Note(InputKeyText(A));
			return true;
		};
		World.TickWorld = [](float) { Note(TEXT("world tick")); };
		World.Render = []() { Note(TEXT("render")); };
		World.WantsQuit = [bQuit]() { return bQuit && *bQuit; };
		World.EndPlay = []() { Note(TEXT("end play")); };
		Loop->SetWorldHooks(MoveTemp(World));
		FHVEngineLoop::FHttpHooks Http;
		Http.Poll = []() { Note(TEXT("http poll")); };
		Http.Shutdown = []() { Note(TEXT("http shutdown")); };
		Loop->SetHttpHooks(MoveTemp(Http));
		FHVEngineLoop::FWidgetHooks Widgets;
		// The loop has to exist first: the widget handler wraps the loop's own message handler and
		// passes keys on to it.
		Widgets.WindowEvents = MakeShared<FLoggingWidgets>(Loop->GetEngineMessageHandler());
		Widgets.TickAndPaint = [](float) { Note(TEXT("widget paint")); };
		Loop->SetWidgetHooks(MoveTemp(Widgets));
		return Loop;
	}
};
}

TEST_F(EngineLoop, RunsStartUpFramesAndShutDownInOrder)
{
	// One key line gives a press in frame 0 and the release in frame 1, which is why the test runs
	// two frames.
	TUniquePtr<FHVEngineLoop> Loop = MakeLoop(TEXT("0 key Enter\n"));
	FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda([](float) {
		Note(TEXT("ticker"));
		return true;
	}));
	Loop->PreInit();
	EXPECT_EQ(Loop->GetInputDevices().Num(), 1);
	// Run also begins and ends play: the log below holds both lines though the test calls neither
	// Init nor Exit.
	EXPECT_EQ(Loop->Run(2), 2);
	// The core ticker is shared by the whole process, so the lambda would otherwise run on in
	// later tests.
	FTSTicker::GetCoreTicker().Reset();
	const FString Expected = TEXT("module startup; device created; create world; begin play; "
								  "widgets Enter; InputKey Enter pressed; device tick; device events; "
								  "InputKey Gamepad_FaceButton_Top pressed; http poll; ticker; world tick; "
								  "widget paint; render; "
								  "widgets Enter; InputKey Enter released; device tick; device events; "
								  "InputKey Gamepad_FaceButton_Top pressed; http poll; ticker; world tick; "
								  "widget paint; render; "
								  "end play; http shutdown; module shutdown; device released");
	EXPECT_EQ(FString::Join(Log, TEXT("; ")), Expected);
}

TEST_F(EngineLoop, AQuitEndsTheLoopAfterTheFrame)
{
	bool bQuit = false;
	// Only frames 0 and 1 are ticked here, so the quit in frame 5 is never reached and bQuit alone
	// ends the loop.
	TUniquePtr<FHVEngineLoop> Loop = MakeLoop(TEXT("5 quit\n"), &bQuit);
	Loop->PreInit();
	Loop->Init();
	EXPECT_TRUE(Loop->Tick());
	bQuit = true;
	EXPECT_FALSE(Loop->Tick());
	Loop->Exit();
	Loop->Exit();
	// The second Exit must do nothing, so play ends once.
	EXPECT_EQ(Log.FilterByPredicate([](const FString& L) { return L == TEXT("end play"); }).Num(), 1);

	// The script's quit (a closed window) ends it too.
	Log.Reset();
	TUniquePtr<FHVEngineLoop> Scripted = MakeLoop(TEXT("5 quit\n"));
	Scripted->PreInit();
	// Frames 0 to 5 run, the one with the quit included, which makes 6 of the 100 allowed.
	EXPECT_EQ(Scripted->Run(100), 6);
}

TEST(LaunchOptions, CommandLineSwitches)
{
	struct FCase
	{
		const TCHAR* Line;
		int32 Frames;
		float FrameTime;
		bool bRealTime;
		FIntPoint Size;
		const TCHAR* Script;
		const TCHAR* Screenshot;
		bool bError;
	};
	// With no display each line gives a headless run. Switches such as profile=2 raise no error,
	// while a bad value raises one and leaves the default: ResX=800 without ResY keeps 1280 x 720.
	const FCase Cases[] = {
		{TEXT(""), 600, 1.0f / 60.0f, false, {1280, 720}, TEXT(""), TEXT(""), false},
		{TEXT("-headless frames=30 frametime=0.1 -realtime"), 30, 0.1f, true, {1280, 720}, TEXT(""), TEXT(""), false},
		{TEXT("profile=2 -windowed input=/tmp/s.txt ResX=800 ResY=600 screenshot=/tmp/hud.png"), 600, 1.0f / 60.0f,
			false, {800, 600}, TEXT("/tmp/s.txt"), TEXT("/tmp/hud.png"), false},
		{TEXT("frames=-3"), 600, 1.0f / 60.0f, false, {1280, 720}, TEXT(""), TEXT(""), true},
		{TEXT("frametime=5"), 600, 1.0f / 60.0f, false, {1280, 720}, TEXT(""), TEXT(""), true},
		{TEXT("ResX=800"), 600, 1.0f / 60.0f, false, {1280, 720}, TEXT(""), TEXT(""), true},
		{TEXT("ResX=0 ResY=10"), 600, 1.0f / 60.0f, false, {1280, 720}, TEXT(""), TEXT(""), true},
	};
	for (const FCase& C : Cases)
	{
		FString Error;
		const FHVLaunchOptions O = HVParseLaunchOptions(C.Line, false, Error);
		SCOPED_TRACE(FString(C.Line).ToUtf8());
		EXPECT_TRUE(O.bHeadless);
		EXPECT_EQ(O.MaxFrames, C.Frames);
		EXPECT_FLOAT_EQ(O.FrameTime, C.FrameTime);
		EXPECT_EQ(O.bRealTime, C.bRealTime);
		EXPECT_EQ(O.ViewportSize, C.Size);
		EXPECT_EQ(O.InputScriptPath, FString(C.Script));
		EXPECT_EQ(O.ScreenshotPath, FString(C.Screenshot));
		EXPECT_EQ(!Error.IsEmpty(), C.bError);
	}
}

TEST(LaunchOptions, AWindowWhenThereIsADisplayUnlessHeadlessIsAsked)
{
	struct FCase
	{
		const TCHAR* Line;
		bool bHeadless;
		int32 Frames;
	};
	// Frames of 0 means that no count was given for a windowed run.
	const FCase Cases[] = {
		{TEXT(""), false, 0},
		{TEXT("ResX=800 ResY=600"), false, 0},
		{TEXT("frames=30"), false, 30},
		{TEXT("-headless"), true, 600},
		// A scripted run is headless.
		{TEXT("input=/tmp/s.txt"), true, 600},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(FString(C.Line).ToUtf8());
		FString Error;
		FHVLaunchOptions O = HVParseLaunchOptions(C.Line, true, Error);
		EXPECT_TRUE(Error.IsEmpty());
		EXPECT_EQ(O.bHeadless, C.bHeadless);
		EXPECT_EQ(O.MaxFrames, C.Frames);
		// No window after all: headless, with the headless frame count unless one was given.
		HVFallBackToHeadless(O);
		EXPECT_TRUE(O.bHeadless);
		// A 0 becomes 600, while the 30 asked for on the command line stays 30.
		EXPECT_EQ(O.MaxFrames, C.Frames ? C.Frames : 600);
	}
}

TEST(LaunchOptions, AScriptedRunLastsToTheScriptsEndUnlessFramesAreGiven)
{
	FString Error;
	FHVLaunchOptions O = HVParseLaunchOptions(TEXT("input=/tmp/s.txt"), false, Error);
	HVFitFramesToScript(O, 2406);
	// Frames count from 0, so reaching event frame 2406 takes 2407 frames; 60 more follow it.
	EXPECT_EQ(O.MaxFrames, 2406 + 1 + 60);
	FHVLaunchOptions Given = HVParseLaunchOptions(TEXT("input=/tmp/s.txt frames=30"), false, Error);
	HVFitFramesToScript(Given, 2406);
	EXPECT_EQ(Given.MaxFrames, 30);
}

// The engine loop connected to the world, the widget layer and the HTTP
// module, driven headless by scripted input.
#include "InputKeyText.h"
#include "Platform/Core/Ticker.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Http/HttpModule.h"
#include "Platform/Launch/GameEngine.h"
#include "Platform/Slate/Slate.h"
#include "Support/TestFiles.h"
#include "Support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Shared by the whole file because the engine creates the controller itself, so a test has no
// object to hand a log to. FLoopRun clears it for each run.
TArray<FString> GCalls;

// A controller that writes down every engine call it gets; Q quits.
class ATestController : public APlayerController
{
public:
	~ATestController() override = default;
	void BeginPlay() override
	{
		APlayerController::BeginPlay();
		GCalls.Add(TEXT("BeginPlay"));
	}
	void EndPlay(EEndPlayReason::Type Reason) override
	{
		GCalls.Add(FString::Printf(TEXT("EndPlay %d"), static_cast<int32>(Reason)));
	}
	void PlayerTick(float Dt) override { GCalls.Add(FString::Printf(TEXT("PlayerTick %.2f"), Dt)); }
	bool InputKey(const FInputKeyEventArgs& A) override
	{
		// The base class goes first to record the key state that IsInputKeyDown reports.
		APlayerController::InputKey(A);
		GCalls.Add(InputKeyText(A));
		if (A.Key == EKeys::Q)
		{
			// This only asks for the end: the frame carries on, so a PlayerTick still follows the
			// Q press in the log.
			GetWorld()->RequestQuit();
		}
		return true;
	}
};

class ATestGameMode : public AGameModeBase
{
public:
	ATestGameMode() { PlayerControllerClass = StaticClass<ATestController>(); }
	~ATestGameMode() override = default;
};

void RegisterTestTypes(FReflectionBuilder& R)
{
	R.Class<ATestController, APlayerController>(TEXT("TestController"));
	R.Class<ATestGameMode, AGameModeBase>(TEXT("TestGameMode"));
}
// Registers the two classes during static initialisation, before a test asks StaticClass for them.
const FReflectionGroup GTestGroup(TEXT("/Script/LaunchTests"), &RegisterTestTypes);

// The engine installed on a headless loop that replays Script.
struct FLoopRun
{
	// Declared before Loop so that it is destroyed after it, since Install connects the loop to
	// this object.
	FHVGameEngine Engine;
	TUniquePtr<FHVEngineLoop> Loop;
	explicit FLoopRun(const TCHAR* Script, float FrameTime = 0.5f, FVector2D Size = FVector2D(800, 600))
	{
		GCalls.Reset();
		FHVHeadlessBackend::FOptions Options;
		Options.FixedFrameTime = FrameTime;
		Options.ViewportSize = Size;
		FString Error;
		EXPECT_TRUE(ParseInputScript(Script, Options.Script, Error)) << Error.ToUtf8();
		Engine.SetGameModeClass(StaticClass<ATestGameMode>());
		Loop = MakeUnique<FHVEngineLoop>(MakeUnique<FHVHeadlessBackend>(MoveTemp(Options)));
		Engine.Install(*Loop);
		// Stops short of Init, so a test can call Init and add widgets before the first frame, or
		// leave it all to Run.
		Loop->PreInit();
	}

	// The widget goes on the viewport as the game's HUD does, after BeginPlay.
	void Show(const TSharedRef<SWidget>& Widget)
	{
		Engine.GetViewport()->AddViewportWidgetContent(Widget, 10);
	}
	void Tick(int32 Frames)
	{
		for (int32 i = 0; i < Frames; ++i)
		{
			Loop->Tick();
		}
	}
	// The calls that start with Prefix, joined.
	static FString Calls(const TCHAR* Prefix)
	{
		// Gives an empty string when nothing matches. The match is on the bare prefix, so
		// "InputKey S" would also take in other keys whose names start with S.
		return FString::Join(GCalls.FilterByPredicate([Prefix](const FString& C) { return C.StartsWith(Prefix); }),
			TEXT("; "));
	}
};

// A full-screen layer holding Content at (100, 100), 200 x 50 pixels.
TSharedRef<SWidget> AtTopLeft(const TSharedRef<SWidget>& Content)
{
	// Left and top alignment keep the inner box at its own size; without them it would be
	// stretched to fill the layer.
	return SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(100, 100, 0, 0))
		[SNew(SBox).WidthOverride(200.f).HeightOverride(50.f)[Content]];
}
}

TEST(GameEngine, FrameOrderReachesTheControllerAndQuitEndsThePlay)
{
	FLoopRun Run(TEXT("1 click 10 20\n2 key Q\n"));
	// The quit falls in frame 2, so frames 0, 1 and 2 run. Q's release would be due in frame 3 and
	// is absent from the list below.
	EXPECT_EQ(Run.Loop->Run(100), 3);
	EXPECT_EQ(FString::Join(GCalls, TEXT("; ")),
		FString(TEXT("BeginPlay; PlayerTick 0.50; "
					 "InputKey LeftMouseButton pressed; InputKey LeftMouseButton released; PlayerTick 0.50; "
					 "InputKey Q pressed; PlayerTick 0.50; EndPlay 4")));
	EXPECT_EQ(Run.Engine.GetRenderedFrames(), 3);
	EXPECT_EQ(Run.Engine.GetWorld(), nullptr);
}

TEST(GameEngine, ScriptedInputKeepsKeyStateAndPointer)
{
	// Frame 0 comes before anything was drawn: the input still reaches the game.
	FLoopRun Run(TEXT("0 keydown LeftShift\n0 move 300 200\n1 key Gamepad_FaceButton_Bottom\n"));
	Run.Loop->Init();
	Run.Loop->Tick();
	UWorld* World = Run.Engine.GetWorld();
	ATestController* PC = Cast<ATestController>(World->GetFirstPlayerController());
	ASSERT_NE(PC, nullptr);
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::LeftShift));
	float X = 0, Y = 0;
	ASSERT_TRUE(PC->GetMousePosition(X, Y));
	EXPECT_EQ(X, 300.0f);
	EXPECT_EQ(Y, 200.0f);
	Run.Loop->Tick();
	EXPECT_TRUE(GCalls.Contains(TEXT("InputKey Gamepad_FaceButton_Bottom pressed")));
	EXPECT_TRUE(PC->IsInputKeyDown(EKeys::Gamepad_FaceButton_Bottom));
	// The key line pressed the button in frame 1; this tick, frame 2, brings the release.
	Run.Loop->Tick();
	EXPECT_FALSE(PC->IsInputKeyDown(EKeys::Gamepad_FaceButton_Bottom));
	Run.Loop->Exit();
}

TEST(GameEngine, ClicksGoToTheButtonUnderThePointerAndTheRestToInputKey)
{
	struct FCase
	{
		const TCHAR* Script;
		int32 Clicks;
		const TCHAR* InputKeys;
	};
	// The button covers (100, 100) to (300, 150).
	const FCase Cases[] = {
		{TEXT("1 click 200 125"), 1, TEXT("")},
		{TEXT("1 click 600 400"), 0, TEXT("InputKey LeftMouseButton pressed; InputKey LeftMouseButton released")},
		// Buttons take only the left button.
		{TEXT("1 click 200 125 right"), 0,
			TEXT("InputKey RightMouseButton pressed; InputKey RightMouseButton released")},
		// A quick second click is a second press for both.
		{TEXT("1 click 200 125\n1 click 200 125"), 2, TEXT("")},
		{TEXT("1 click 600 400\n1 click 600 400"), 0,
			TEXT("InputKey LeftMouseButton pressed; InputKey LeftMouseButton released; "
				 "InputKey LeftMouseButton pressed; InputKey LeftMouseButton double; "
				 "InputKey LeftMouseButton released")},
		// The release belongs to whoever took the press.
		{TEXT("1 mousedown 200 125\n2 mouseup 600 400"), 0, TEXT("")},
		{TEXT("1 mousedown 600 400\n2 mouseup 200 125"), 0,
			TEXT("InputKey LeftMouseButton pressed; InputKey LeftMouseButton released")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(FString(C.Script).ToUtf8());
		// A fresh run per case keeps the double-click and press state of one case out of the next.
		FLoopRun Run(C.Script);
		Run.Loop->Init();
		int32 Clicks = 0;
		Run.Show(AtTopLeft(SNew(SButton).OnClicked([&Clicks]() {
			++Clicks;
			return FReply::Handled();
		})));
		// Frame 0 draws the button, which gives the clicks of frame 1 something to hit; frame 2
		// takes in the late mouseup cases.
		Run.Tick(3);
		EXPECT_EQ(Clicks, C.Clicks);
		EXPECT_EQ(FLoopRun::Calls(TEXT("InputKey")), FString(C.InputKeys));
		Run.Loop->Exit();
	}
}

TEST(GameEngine, AFocusedEditBoxKeepsKeyboardKeysButNotGamepadKeys)
{
	// The click focuses the box. The S key and the typed s are separate events: the text ends up
	// as one s, so the key press itself adds no character.
	FLoopRun Run(TEXT("1 click 200 125\n"
					  "2 key S\n2 type s\n"
					  "3 key Gamepad_FaceButton_Bottom\n"
					  "4 key Enter\n"
					  "6 key S\n"));
	Run.Loop->Init();
	TSharedPtr<SEditableTextBox> Box;
	Run.Show(AtTopLeft(SAssignNew(Box, SEditableTextBox)));
	// Frames 0 to 5, which includes the release of Enter and stops just before the S of frame 6.
	Run.Tick(6);
	EXPECT_EQ(Box->GetText().ToString(), FString(TEXT("s")));
	EXPECT_TRUE(Box->HasKeyboardFocus());
	EXPECT_EQ(FLoopRun::Calls(TEXT("InputKey")),
		FString(TEXT("InputKey Gamepad_FaceButton_Bottom pressed; InputKey Gamepad_FaceButton_Bottom released")));

	// Focus back on the game viewport: keys reach the game again.
	FSlateApplication::Get().SetAllUserFocusToGameViewport(EFocusCause::SetDirectly);
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Run.Engine.GetViewport()->GetGameViewportWidget());
	// Frame 6 presses S and frame 7 releases it.
	Run.Tick(2);
	EXPECT_EQ(FLoopRun::Calls(TEXT("InputKey S")), FString(TEXT("InputKey S pressed; InputKey S released")));
	Run.Loop->Exit();
}

TEST(GameEngine, HttpCompletionsArriveFromTheFramePollAndShutDownCancelsTheRest)
{
	FTestHttpServer Server([](const FTestHttpRequest& R) {
		FTestHttpReply Reply = FTestHttpReply::Text(200, TEXT("ok"));
		if (R.Path == TEXT("/slow"))
		{
			// Long enough that the request is still in flight when the loop exits.
			Reply.DelaySeconds = 30.0;
		}
		return Reply;
	});
	FLoopRun Run(TEXT(""));
	Run.Loop->Init();
	FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda([](float) {
		GCalls.Add(TEXT("ticker"));
		return true;
	}));
	auto Send = [&Server](const TCHAR* Path, const TCHAR* Name) {
		const TSharedRef<IHttpRequest> Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(Server.Url(Path));
		Request->SetVerb(TEXT("GET"));
		// Copied into the lambda, because the callback runs after Send has returned.
		const FString Done = Name;
		Request->OnProcessRequestComplete().BindLambda(
			[Done](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected) {
				// Writes the name, the connected flag and the status code, with 0 when there is no
				// response: "fast done 1 200".
				GCalls.Add(FString::Printf(TEXT("%s %d %d"), *Done, bConnected ? 1 : 0,
					Response ? Response->GetResponseCode() : 0));
			});
		Request->ProcessRequest();
	};
	Send(TEXT("/fast"), TEXT("fast done"));
	Send(TEXT("/slow"), TEXT("slow done"));
	// Never inside ProcessRequest.
	EXPECT_EQ(FString::Join(GCalls, TEXT("; ")), FString(TEXT("BeginPlay")));
	// The reply takes real time while the loop's clock moves in fixed steps, so each frame sleeps
	// 1 ms. The limit of 5000 frames ends a wait that would never succeed.
	for (int32 Frame = 0; Frame < 5000 && !GCalls.Contains(TEXT("fast done 1 200")); ++Frame)
	{
		Run.Loop->Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	const int32 At = GCalls.Find(TEXT("fast done 1 200"));
	ASSERT_NE(At, INDEX_NONE);
	// Between the input half of the frame and the core ticker.
	ASSERT_TRUE(GCalls.IsValidIndex(At + 2));
	EXPECT_EQ(GCalls[At + 1], FString(TEXT("ticker")));
	EXPECT_TRUE(GCalls[At + 2].StartsWith(TEXT("PlayerTick")));
	// BeginPlay is the first entry, so At is at least 1 here. The entry before is BeginPlay when
	// the reply came in frame 0, otherwise the PlayerTick of the previous frame.
	EXPECT_TRUE(GCalls[At - 1] == TEXT("BeginPlay") || GCalls[At - 1].StartsWith(TEXT("PlayerTick")))
		<< GCalls[At - 1].ToUtf8();

	Run.Loop->Exit();
	FTSTicker::GetCoreTicker().Reset();
	EXPECT_EQ(FHttpModule::Get().NumInFlight(), 0);
	// One more poll would deliver a completion left waiting; the cancelled request must stay
	// silent.
	FHttpModule::Get().Poll();
	EXPECT_FALSE(GCalls.ContainsByPredicate([](const FString& C) { return C.StartsWith(TEXT("slow done")); }));
}

TEST(GameEngine, ScreenshotHoldsTheLastFramesWidgets)
{
	FLoopRun Run(TEXT(""), 0.5f, FVector2D(64, 48));
	EXPECT_FALSE(Run.Engine.WriteScreenshot(TEXT("/nonexistent/before.png")));
	Run.Loop->Init();
	// The colour is read every frame: the picture is of the last one.
	FLinearColor Colour = FLinearColor::Red;
	// The square covers (8, 8) to (24, 24), so the test reads (16, 16) inside it and (50, 40)
	// outside.
	Run.Show(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(8, 8, 0, 0))
		[SNew(SBox).WidthOverride(16.f).HeightOverride(16.f)
				[SNew(SBorder).BorderBackgroundColor([&Colour]() { return FSlateColor(Colour); })]]);
	Run.Tick(1);
	// Changed between the two frames, so a red pixel would show that the first frame was kept.
	Colour = FLinearColor::Green;
	Run.Tick(1);
	Run.Loop->Exit();

	FTestDir Dir;
	const FString Path = Dir.File(TEXT("shot.png"));
	// Written after Exit: the last picture has to outlive the loop's shut-down.
	ASSERT_TRUE(Run.Engine.WriteScreenshot(Path));
	FSlateImage Shot;
	ASSERT_TRUE(ReadTestPng(Path, Shot));
	ASSERT_EQ(Shot.Width, 64);
	ASSERT_EQ(Shot.Height, 48);
	EXPECT_EQ(Shot.GetPixel(16, 16), FColor(0, 255, 0));
	EXPECT_EQ(Shot.GetPixel(50, 40), FColor(0, 0, 0));
}

/*
 * Builds the engine objects, connects them to the loop through hooks, and takes them down again.
 * Install only stores callbacks; the world comes into being when the loop calls the CreateWorld
 * hook with its backend, and BeginPlay, TickWorld and Render then work on that world. World,
 * Backend and WorldRenderer are shared by these steps, so code that can run early or late checks
 * them for null. Shutdown is reached from the EndPlay hook and again from the destructor, and has
 * to stay repeatable.
 */
#include "GameEngine.h"

#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Http/HttpModule.h"
#include "Platform/Launch/SDLAudio.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/RenderGL/WorldRenderer.h"
#include "Platform/Slate/SlateMessageHandler.h"
#include "Platform/Slate/SlateRenderer.h"

#include <cstdio>

FHVGameEngine::FHVGameEngine()
{
	Engine = NewObject<UEngine>(nullptr, FName(TEXT("GameEngine")));
	Settings = NewObject<UGameUserSettings>(Engine);
	Viewport = NewObject<UGameViewportClient>(Engine);
	Engine->GameViewport = Viewport;
	Engine->GameUserSettings = Settings;
	GEngine = Engine;
}

// Shutdown comes first because it still uses the viewport and World, which must be dealt with
// before the widget layer and Engine go.
FHVGameEngine::~FHVGameEngine()
{
	Shutdown();
	FSlateApplication::Shutdown();
	// GEngine is cleared only while it still points to this Engine, so a newer engine's pointer
	// survives.
	if (GEngine == Engine)
	{
		GEngine = nullptr;
	}
	if (IsValid(Engine))
	{
		Engine->MarkAsGarbage();
	}
}

// The widget layer and viewport are set up before the world, and the world gets its viewport
// before its game mode. Only the backend's address is kept, so it must outlive the frames run on
// it.
void FHVGameEngine::CreateWorld(IHVBackend& InBackend)
{
	Backend = &InBackend;
	FSlateApplication::Create();
	FSlateApplication::Get().SetViewportSize(InBackend.GetViewportSize());
	FSlateApplication::Get().RegisterGameViewport(Viewport->GetGameViewportWidget().ToSharedRef());
	World = NewObject<UWorld>(nullptr, FName(TEXT("GameWorld")));
	World->SetGameViewport(Viewport);
	Viewport->Init(World);
	Viewport->SetViewportSize(InBackend.GetViewportSize());
	UClass* ModeClass = GameModeClass;
	// A class given through SetGameModeClass wins over the ini. An ini path that is missing,
	// unknown or names something other than a game mode ends at AGameModeBase below.
	if (!ModeClass)
	{
		FString Path;
		if (GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GlobalDefaultGameMode"), Path,
				GEngineIni))
		{
			ModeClass = FReflection::FindClass(Path);
		}
	}
	if (!ModeClass || !ModeClass->IsChildOf(StaticClass<AGameModeBase>()))
	{
		ModeClass = StaticClass<AGameModeBase>();
	}
	World->SetGameMode(ModeClass);
	StartWindowed(InBackend);
}

// A backend without a GL frame returns here, so a headless run has neither world pass nor mixer. A
// renderer that fails to start costs only the 3D view; sound is still set up.
void FHVGameEngine::StartWindowed(IHVBackend& InBackend)
{
	FHVGLFrame* Frame = InBackend.GetGLFrame();
	if (!Frame)
	{
		return;
	}
	WorldRenderer = MakeUnique<FHVWorldRenderer>();
	if (WorldRenderer->IsValid())
	{
		// One scene gathered into every frame, so its lists keep their storage.
		Frame->SetWorldPass([this, Scene = MakeShared<FHVWorldScene>()](const FHVGLPassContext& Pass) {
			APlayerController* PC = World ? World->GetFirstPlayerController() : nullptr;
			if (!PC)
			{
				return;
			}
			HVExtractScene(*World, PC->GetViewTarget(), Pass.Size, *Scene);
			WorldRenderer->Draw(*Scene, Pass.Framebuffer, Pass.Size);
			// Sets the viewport back to the whole pass, so later drawing does not depend on what
			// Draw left set.
			glViewport(0, 0, Pass.Size.X, Pass.Size.Y);
		});
	}
	else
	{
		std::fprintf(stderr, "Hushvault: no 3D view (%s)\n", WorldRenderer->GetError().ToUtf8().c_str());
		WorldRenderer.Reset();
	}
	Mixer = MakeUnique<FHVAudioMixer>(48000);
	AudioOutput = MakeUnique<FHVSDLAudioOutput>();
	// The result is not needed: without a device the mixer still receives each tick's sounds and
	// nobody pulls them.
	AudioOutput->Open(*Mixer);
}

// The world and widget hooks capture this object's raw pointer, so the engine must outlive every
// call the loop makes to them.
void FHVGameEngine::Install(FHVEngineLoop& Loop)
{
	FHVEngineLoop::FWorldHooks W;
	W.CreateWorld = [this](IHVBackend& B) { CreateWorld(B); };
	W.BeginPlay = [this]() {
		// The game mode begins first, then the player's controller.
		World->BeginPlay();
		World->SpawnPlayerController();
	};
	W.InputKey = [this](const FInputKeyEventArgs& Args) { return Viewport->InputKey(Args); };
	W.MouseMoved = [this](const FVector2D& At) { Viewport->SetMousePosition(At); };
	W.TickWorld = [this](float Dt) {
		// The size is refreshed before the tick, so game code sees this frame's window size.
		Viewport->SetViewportSize(Backend->GetViewportSize());
		World->Tick(Dt);
		if (Mixer)
		{
			Mixer->Submit(World->GetAudioDevice());
		}
	};
	W.Render = [this]() { Render(); };
	W.WantsQuit = [this]() { return World && World->IsQuitRequested(); };
	W.EndPlay = [this]() { Shutdown(); };
	Loop.SetWorldHooks(MoveTemp(W));

	// What the widgets leave comes back to the engine's handler through the
	// viewport widget's interface (held weakly; the loop keeps the handler).
	const TSharedRef<FHVEngineMessageHandler> EngineEvents = Loop.GetEngineMessageHandler();
	Viewport->GetGameViewportWidget()->SetViewportInterface(EngineEvents);
	FHVEngineLoop::FWidgetHooks Widgets;
	Widgets.WindowEvents = MakeShared<FSlateMessageHandler>(EngineEvents);
	Widgets.TickAndPaint = [this](float Dt) {
		FSlateApplication& Slate = FSlateApplication::Get();
		Slate.SetViewportSize(Backend->GetViewportSize());
		Slate.Tick(Dt);
	};
	Loop.SetWidgetHooks(MoveTemp(Widgets));

	FHVEngineLoop::FHttpHooks Http;
	Http.Poll = []() { FHttpModule::Get().Poll(); };
	Http.Shutdown = []() { FHttpModule::Get().Shutdown(); };
	Loop.SetHttpHooks(MoveTemp(Http));
}

bool FHVGameEngine::WriteScreenshot(const FString& Path) const
{
	if (!FSlateApplication::IsInitialized() || FSlateApplication::Get().GetFrameNumber() == 0)
	{
		return false;
	}
	const FSlateApplication& Slate = FSlateApplication::Get();
	const FVector2D Size = Slate.GetViewportSize();
	const FIntPoint Pixels(FMath::RoundToInt(Size.X), FMath::RoundToInt(Size.Y));
	return FSlateSoftwareRenderer::WritePng(FSlateSoftwareRenderer::Render(Slate.GetDrawList(), Pixels), Path);
}

void FHVGameEngine::Render()
{
	++RenderedFrames;
	// The 3D view's resolution follows the engine's resolution quality (the
	// settings' Quality sets it): lower levels draw the world smaller and
	// stretch it, the HUD stays at full size.
	if (FHVGLFrame* Frame = WorldRenderer && Backend ? Backend->GetGLFrame() : nullptr)
	{
		Frame->SetWorldScale(FHVGLFrame::WorldScaleForQuality(Scalability::GetQualityLevels().ResolutionQuality));
	}
	// Cleared each frame, so a view target that is no camera leaves no view instead of an old one.
	LastView.Reset();
	APlayerController* PC = World ? World->GetFirstPlayerController() : nullptr;
	const ACameraActor* Camera = PC ? Cast<ACameraActor>(PC->GetViewTarget()) : nullptr;
	if (Camera && Camera->GetCameraComponent())
	{
		LastView = Camera->GetCameraComponent()->GetComponentTransform();
	}
}

void FHVGameEngine::Shutdown()
{
	// The window's GL context and the audio device are still there: let go
	// of what lives in them before the world goes.
	if (AudioOutput)
	{
		// The device closes before the mixer is destroyed, because the audio callback reads the
		// mixer from another thread.
		AudioOutput->Close();
		AudioOutput.Reset();
	}
	Mixer.Reset();
	if (WorldRenderer)
	{
		if (FHVGLFrame* Frame = Backend ? Backend->GetGLFrame() : nullptr)
		{
			// The world pass uses WorldRenderer, so it is taken off the frame before the renderer
			// is freed.
			Frame->SetWorldPass(nullptr);
		}
		WorldRenderer.Reset();
	}
	// A second call ends here, with the device, mixer and renderer already released above.
	if (!IsValid(World))
	{
		World = nullptr;
		return;
	}
	World->EndPlay(EEndPlayReason::Quit);
	Viewport->RemoveAllViewportWidgets();
	Viewport->Init(nullptr);
	World->MarkAsGarbage();
	World = nullptr;
}

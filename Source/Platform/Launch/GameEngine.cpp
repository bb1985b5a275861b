#include "GameEngine.h"

#include "Platform/Core/ConfigCacheIni.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/PlayerController.h"

FHVGameEngine::FHVGameEngine()
{
	Engine = NewObject<UEngine>(nullptr, FName(TEXT("GameEngine")));
	Settings = NewObject<UGameUserSettings>(Engine);
	Viewport = NewObject<UGameViewportClient>(Engine);
	Engine->GameViewport = Viewport;
	Engine->GameUserSettings = Settings;
	GEngine = Engine;
}

FHVGameEngine::~FHVGameEngine()
{
	Shutdown();
	if (GEngine == Engine)
	{
		GEngine = nullptr;
	}
	if (IsValid(Engine))
	{
		Engine->MarkAsGarbage();
	}
}

void FHVGameEngine::CreateWorld(IHVBackend& InBackend)
{
	Backend = &InBackend;
	World = NewObject<UWorld>(nullptr, FName(TEXT("GameWorld")));
	World->SetGameViewport(Viewport);
	Viewport->Init(World);
	Viewport->SetViewportSize(InBackend.GetViewportSize());
	UClass* ModeClass = GameModeClass;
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
}

FHVEngineLoop::FWorldHooks FHVGameEngine::MakeWorldHooks()
{
	FHVEngineLoop::FWorldHooks H;
	H.CreateWorld = [this](IHVBackend& B) { CreateWorld(B); };
	H.BeginPlay = [this]() {
		// The game mode begins first, then the player's controller.
		World->BeginPlay();
		World->SpawnPlayerController();
	};
	H.InputKey = [this](const FInputKeyEventArgs& Args) { return Viewport->InputKey(Args); };
	H.MouseMoved = [this](const FVector2D& At) { Viewport->SetMousePosition(At); };
	H.TickWorld = [this](float Dt) {
		if (Backend)
		{
			Viewport->SetViewportSize(Backend->GetViewportSize());
		}
		World->Tick(Dt);
	};
	H.Render = [this]() { Render(); };
	H.WantsQuit = [this]() { return World && World->IsQuitRequested(); };
	H.EndPlay = [this]() { Shutdown(); };
	return H;
}

void FHVGameEngine::Render()
{
	++RenderedFrames;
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

// The engine objects behind the loop: GEngine with its game viewport and
// user settings, and the world with the game mode named in the engine ini
// ("[/Script/EngineSettings.GameMapsSettings] GlobalDefaultGameMode", a class
// path; the engine's own game mode when it is absent or unknown).
#pragma once

#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Launch/EngineLoop.h"

class FHVGameEngine
{
public:
	FHVGameEngine();
	~FHVGameEngine();
	FHVGameEngine(const FHVGameEngine&) = delete;
	FHVGameEngine& operator=(const FHVGameEngine&) = delete;

	// The loop's world side: world and game mode made at Init, the player
	// controller spawned and begun, key events to it, the world ticked, EndPlay
	// with the reason Quit at the end.
	FHVEngineLoop::FWorldHooks MakeWorldHooks();

	// Overrides the ini's game mode (tests).
	void SetGameModeClass(UClass* Class) { GameModeClass = Class; }
	UWorld* GetWorld() const { return World; }
	UGameViewportClient* GetViewport() const { return Viewport; }
	int32 GetRenderedFrames() const { return RenderedFrames; }
	// The camera the last frame was seen through (none without a camera view target).
	const TOptional<FTransform>& GetLastViewTransform() const { return LastView; }

private:
	void CreateWorld(IHVBackend& Backend);
	void Render();
	void Shutdown();

	UEngine* Engine = nullptr;
	UGameViewportClient* Viewport = nullptr;
	UGameUserSettings* Settings = nullptr;
	UWorld* World = nullptr;
	UClass* GameModeClass = nullptr;
	IHVBackend* Backend = nullptr;
	int32 RenderedFrames = 0;
	TOptional<FTransform> LastView;
};

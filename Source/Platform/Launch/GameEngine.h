// The engine objects behind the loop: GEngine with its game viewport and
// user settings, the world with the game mode named in the engine ini
// ("[/Script/EngineSettings.GameMapsSettings] GlobalDefaultGameMode", a class
// path; the engine's own game mode when it is absent or unknown), the widget
// layer showing the game viewport, and the HTTP module. With a window, the
// world is drawn in 3D through the view target's camera before the widgets,
// and the world's sounds play on the audio device (silently without one).
#pragma once

#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Launch/EngineLoop.h"

class FHVAudioMixer;
class FHVSDLAudioOutput;
class FHVWorldRenderer;

class FHVGameEngine
{
public:
	FHVGameEngine();
	// Also ends the widget layer.
	~FHVGameEngine();
	FHVGameEngine(const FHVGameEngine&) = delete;
	FHVGameEngine& operator=(const FHVGameEngine&) = delete;

	// Connects the loop to the engine:
	// - world: world and game mode made at Init (after the widget layer and
	//   the game viewport), the player controller spawned and begun, key events
	//   to it, the world ticked, EndPlay with the reason Quit at the end;
	// - widgets: window events to the Slate application first, what its
	//   widgets leave through the game viewport widget to InputKey, gamepad
	//   events straight to InputKey; Slate tick, layout and paint;
	// - HTTP: the module polled each frame and shut down at the end.
	void Install(FHVEngineLoop& Loop);

	// Overrides the ini's game mode (tests).
	void SetGameModeClass(UClass* Class) { GameModeClass = Class; }
	UWorld* GetWorld() const { return World; }
	UGameViewportClient* GetViewport() const { return Viewport; }
	int32 GetRenderedFrames() const { return RenderedFrames; }
	// The camera the last frame was seen through (none without a camera view target).
	const TOptional<FTransform>& GetLastViewTransform() const { return LastView; }

	// Draws the last frame's widgets with the headless renderer at the viewport
	// size and writes them as a PNG; false when there is no frame or the file
	// cannot be written.
	bool WriteScreenshot(const FString& Path) const;

private:
	void CreateWorld(IHVBackend& Backend);
	// The world pass and the audio device of a windowed backend.
	void StartWindowed(IHVBackend& Backend);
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
	TUniquePtr<FHVWorldRenderer> WorldRenderer;
	TUniquePtr<FHVAudioMixer> Mixer;
	TUniquePtr<FHVSDLAudioOutput> AudioOutput;
};

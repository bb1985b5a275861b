// The windowed backend: an SDL2 window with an OpenGL 3.3 core context.
// Keyboard (keys with the system's repeats, typed text for edit boxes), mouse
// (moves, buttons, double clicks, wheel) and game pads (FHVSDLGamepads) come
// from SDL's event queue; each frame is drawn by FHVGLFrame (the world pass,
// then the widgets' draw list) and swapped to the window.
//
// The window follows the game user settings: whenever ApplySettings ran, the
// window mode (windowed, windowed full screen, full screen) and, when
// windowed, the resolution are applied; the desktop resolution is handed to
// the settings. The window can be resized; the viewport follows its drawable
// size. The system cursor is shown or hidden as the player controller's
// bShowMouseCursor says. Closing the window asks the loop to quit.
#pragma once

#include "Platform/Launch/Backend.h"
#include "Platform/Slate/SlateRenderer.h"

struct SDL_Window;
union SDL_Event;
class FHVGLFrame;
class FHVSDLGamepads;

class FHVSDLBackend : public IHVBackend
{
public:
	struct FOptions
	{
		// The window's size at start, in pixels.
		FIntPoint WindowSize{1280, 720};
		// Held pad buttons repeat after these delays.
		FInputSettings Repeat;
		// Frames are at least this long (vsync may make them longer).
		float MinFrameTime = 1.0f / 60.0f;
		// Keep every presented frame's pixels for GetLastFrame (screenshots).
		bool bKeepFrames = false;
	};

	// Opens the window and its GL context; null with the reason in OutError
	// when SDL has no display or the context is not OpenGL 3.3 core.
	static TUniquePtr<FHVSDLBackend> Create(const FOptions& Options, FString& OutError);
	~FHVSDLBackend() override;
	FHVSDLBackend(const FHVSDLBackend&) = delete;
	FHVSDLBackend& operator=(const FHVSDLBackend&) = delete;

	float BeginFrame() override;
	void PumpEvents(FGenericApplicationMessageHandler& Handler) override;
	void Present() override;
	FVector2D GetViewportSize() const override;
	bool GetCursorPosition(FVector2D& Out) const override;
	bool IsQuitRequested() const override { return bQuit; }
	FHVGLFrame* GetGLFrame() override { return Frame.Get(); }

	SDL_Window* GetWindow() const { return Window; }
	FHVSDLGamepads& GetGamepads() { return *Gamepads; }
	int32 GetPresentedFrames() const { return PresentedFrames; }
	// Whether the system cursor is shown now.
	bool IsCursorShown() const { return bCursorShown; }
	// The last presented frame's pixels (with bKeepFrames; else empty).
	const FSlateImage& GetLastFrame() const { return LastFrame; }
	void SetKeepFrames(bool bKeep) { Options.bKeepFrames = bKeep; }
	// Writes the last presented frame as a PNG; false without one.
	bool WriteScreenshot(const FString& Path) const;

private:
	explicit FHVSDLBackend(const FOptions& InOptions);
	void HandleWindowEvent(const SDL_Event& Event, FGenericApplicationMessageHandler& Handler);
	void ApplyUserSettings();
	void UpdateCursor();
	void UpdateDrawableSize();
	FVector2D ToViewport(int32 X, int32 Y) const;

	FOptions Options;
	SDL_Window* Window = nullptr;
	void* Context = nullptr;
	TUniquePtr<FHVGLFrame> Frame;
	TUniquePtr<FHVSDLGamepads> Gamepads;
	bool bVideo = false;
	bool bPads = false;
	bool bQuit = false;
	bool bHasCursor = false;
	bool bCursorShown = true;
	FVector2D Cursor;
	FIntPoint DrawableSize{0, 0};
	FIntPoint DesktopResolution{0, 0};
	bool bDesktopHandedOver = false;
	int32 AppliedSettingsCount = 0;
	double LastTime = 0.0;
	double Now = 0.0;
	float LastDeltaSeconds = 0.0f;
	int32 PresentedFrames = 0;
	FSlateImage LastFrame;
};

// An OpenGL 3.3 core context for tests and benchmarks: a hidden SDL window on
// an Xvfb server of the program's own (Mesa draws in software there), with
// the windowed backend's frame. Header-only, like FXvfbServer, for the benchmarks.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/Slate/SlateRenderer.h"
#include "Support/XvfbServer.h"

#include <SDL2/SDL.h>

#include <string>

namespace HVGLTest
{
// Starts a virtual display of the program's own (FXvfbServer: Mesa's
// software renderer, its drivers kept loaded for leak reports) once per
// process; the server ends with the process.
inline bool EnsureDisplay()
{
	static FXvfbServer Server;
	static const bool bReady = Server.Start();
	return bReady;
}

// A hidden window of Size pixels with a GL 3.3 core context, and the
// windowed backend's frame drawing into it: the world pass, then the HUD,
// resolved to sRGB as the window shows it. The window has no depth buffer, so
// the frame draws offscreen and resolves, unless bLikeGameWindow asks for the
// game window's framebuffer (sRGB with depth and stencil), which the frame
// draws straight into where the display offers one.
class FContext
{
public:
	explicit FContext(FIntPoint InSize, bool bLikeGameWindow = false) : Size(InSize)
	{
		if (!EnsureDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		{
			Error = "no display";
			return;
		}
		bVideo = true;
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bLikeGameWindow ? 24 : 0);
		SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bLikeGameWindow ? 8 : 0);
		SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, bLikeGameWindow ? 1 : 0);
		Window = SDL_CreateWindow("Hushvault test", 0, 0, Size.X, Size.Y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
		Context = Window ? SDL_GL_CreateContext(Window) : nullptr;
		if (!Context)
		{
			Error = SDL_GetError();
			return;
		}
		SDL_GL_SetSwapInterval(0);
		Frame = MakeUnique<FHVGLFrame>();
		if (!Frame->IsValid())
		{
			Error = Frame->GetError().ToUtf8();
		}
	}
	~FContext()
	{
		Frame.Reset();
		if (Context)
		{
			SDL_GL_DeleteContext(Context);
		}
		if (Window)
		{
			SDL_DestroyWindow(Window);
		}
		if (bVideo)
		{
			SDL_QuitSubSystem(SDL_INIT_VIDEO);
		}
	}
	FContext(const FContext&) = delete;
	FContext& operator=(const FContext&) = delete;

	bool IsValid() const { return Error.empty(); }
	const std::string& GetError() const { return Error; }
	FIntPoint GetSize() const { return Size; }
	FHVGLFrame& GetFrame() { return *Frame; }

	// One frame: the world pass, then Hud when given.
	void Draw(const FSlateWindowElementList* Hud = nullptr) { Frame->Draw(Size, Hud, 0.0f); }
	// The last frame's pixels, rows from the top, sRGB.
	FSlateImage ReadBack() const { return Frame->ReadBack(); }

	// Waits for the GPU (Mesa's threads) to finish the frame.
	static void Finish() { glFinish(); }

private:
	FIntPoint Size;
	std::string Error;
	bool bVideo = false;
	SDL_Window* Window = nullptr;
	SDL_GLContext Context = nullptr;
	TUniquePtr<FHVGLFrame> Frame;
};
}

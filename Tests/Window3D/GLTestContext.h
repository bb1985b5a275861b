// An OpenGL 3.3 core context for tests and benchmarks: a hidden SDL window on
// the display in DISPLAY, or on an Xvfb server of its own started for the
// program's run when there is none (Mesa draws in software there), with the
// windowed backend's frame.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/Slate/SlateRenderer.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace HVGLTest
{
// Starts Xvfb on a free display number once per process, unless a display
// is already set; the server ends with the process.
inline bool EnsureDisplay()
{
	static int Started = -1;
	if (Started >= 0)
	{
		return Started == 1;
	}
	const char* Display = std::getenv("DISPLAY");
	if (Display && *Display)
	{
		Started = 1;
		return true;
	}
	Started = 0;
	for (int N = 40 + getpid() % 50; N < 200; ++N)
	{
		// Plain buffers: GCC 12 warns wrongly about "literal" + std::string.
		char Name[16], Lock[64], Socket[64];
		std::snprintf(Name, sizeof(Name), ":%d", N);
		std::snprintf(Lock, sizeof(Lock), "/tmp/.X%d-lock", N);
		std::snprintf(Socket, sizeof(Socket), "/tmp/.X11-unix/X%d", N);
		struct stat St;
		if (stat(Lock, &St) == 0 || stat(Socket, &St) == 0)
		{
			continue;
		}
		const pid_t Child = fork();
		if (Child == 0)
		{
			// Xvfb goes when the test program goes.
			setsid();
			freopen("/dev/null", "w", stdout);
			freopen("/dev/null", "w", stderr);
			execlp("Xvfb", "Xvfb", Name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr);
			_exit(127);
		}
		if (Child < 0)
		{
			return false;
		}
		for (int Try = 0; Try < 100; ++Try)
		{
			if (stat(Socket, &St) == 0)
			{
				static pid_t Server = Child;
				std::atexit([] { kill(Server, SIGTERM); waitpid(Server, nullptr, 0); });
				setenv("DISPLAY", Name, 1);
				Started = 1;
				return true;
			}
			int Status = 0;
			if (waitpid(Child, &Status, WNOHANG) == Child)
			{
				break;
			}
			usleep(50 * 1000);
		}
		kill(Child, SIGTERM);
		waitpid(Child, nullptr, 0);
	}
	return false;
}

// A hidden window of Size pixels with a GL 3.3 core context, and the
// windowed backend's frame drawing into it: the world pass, then the HUD,
// resolved to sRGB as the window shows it.
class FContext
{
public:
	explicit FContext(FIntPoint InSize) : Size(InSize)
	{
		KeepDriversLoaded();
		if (!EnsureDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		{
			Error = "no display";
			return;
		}
		bVideo = true;
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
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

	// Mesa's libraries stay loaded to the end, so the few allocations they
	// keep for the process can be told apart (and suppressed) by name in
	// leak reports instead of showing as unknown code.
	static void KeepDriversLoaded()
	{
		for (const char* Library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
		{
			dlopen(Library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
		}
	}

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

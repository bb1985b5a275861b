// An OpenGL 3.3 core context for tests and benchmarks: a hidden SDL window on
// the display in DISPLAY, or on an Xvfb server of its own started for the
// program's run when there is none (Mesa draws in software there), and a
// frame target of linear colour with depth, read back as sRGB pixels.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/RenderGL/GLApi.h"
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
		const std::string Lock = "/tmp/.X" + std::to_string(N) + "-lock";
		const std::string Socket = "/tmp/.X11-unix/X" + std::to_string(N);
		struct stat St;
		if (stat(Lock.c_str(), &St) == 0 || stat(Socket.c_str(), &St) == 0)
		{
			continue;
		}
		const pid_t Child = fork();
		if (Child == 0)
		{
			// Xvfb goes when the test program goes.
			setsid();
			const std::string Name = ":" + std::to_string(N);
			freopen("/dev/null", "w", stdout);
			freopen("/dev/null", "w", stderr);
			execlp("Xvfb", "Xvfb", Name.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr);
			_exit(127);
		}
		if (Child < 0)
		{
			return false;
		}
		for (int Try = 0; Try < 100; ++Try)
		{
			if (stat(Socket.c_str(), &St) == 0)
			{
				static pid_t Server = Child;
				std::atexit([] { kill(Server, SIGTERM); waitpid(Server, nullptr, 0); });
				setenv("DISPLAY", (":" + std::to_string(N)).c_str(), 1);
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

// A hidden window's GL 3.3 core context and a frame target of Size pixels.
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
		Window = SDL_CreateWindow("Hushvault test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
		Context = Window ? SDL_GL_CreateContext(Window) : nullptr;
		if (!Context)
		{
			Error = SDL_GetError();
			return;
		}
		glGenFramebuffers(1, &Framebuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
		glGenTextures(1, &Color);
		glBindTexture(GL_TEXTURE_2D, Color);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, Size.X, Size.Y, 0, GL_RGBA, GL_FLOAT, nullptr);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Color, 0);
		glGenRenderbuffers(1, &Depth);
		glBindRenderbuffer(GL_RENDERBUFFER, Depth);
		glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Size.X, Size.Y);
		glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, Depth);
		if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
		{
			Error = "frame target incomplete";
		}
	}
	~FContext()
	{
		if (Context)
		{
			glDeleteFramebuffers(1, &Framebuffer);
			glDeleteTextures(1, &Color);
			glDeleteRenderbuffers(1, &Depth);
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
	uint32 GetFramebuffer() const { return Framebuffer; }
	FIntPoint GetSize() const { return Size; }
	const char* GetRenderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

	// The frame target's pixels, rows from the top, sRGB.
	FSlateImage ReadBack() const
	{
		TArray<float> Linear;
		Linear.SetNum(Size.X * Size.Y * 4);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
		glReadPixels(0, 0, Size.X, Size.Y, GL_RGBA, GL_FLOAT, Linear.GetData());
		FSlateImage Image;
		Image.Width = Size.X;
		Image.Height = Size.Y;
		Image.Pixels.SetNum(Size.X * Size.Y);
		for (int32 Y = 0; Y < Size.Y; ++Y)
		{
			for (int32 X = 0; X < Size.X; ++X)
			{
				const float* P = &Linear[((Size.Y - 1 - Y) * Size.X + X) * 4];
				Image.Pixels[Y * Size.X + X] = FLinearColor(P[0], P[1], P[2], 1.0f).ToFColor(true);
			}
		}
		return Image;
	}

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
	GLuint Framebuffer = 0;
	GLuint Color = 0;
	GLuint Depth = 0;
};
}

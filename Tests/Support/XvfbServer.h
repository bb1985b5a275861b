// A virtual X display for programs that open windows without a screen (the
// window tests, the GL benchmark): Xvfb on a free display number, with
// OpenGL set to Mesa's software renderer. Header-only so that the benchmark
// programs, which do not link the test support library, can use it too.
#pragma once

#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

class FXvfbServer
{
public:
	FXvfbServer() = default;
	~FXvfbServer() { Stop(); }
	FXvfbServer(const FXvfbServer&) = delete;
	FXvfbServer& operator=(const FXvfbServer&) = delete;

	// Starts the server with one 1920 x 1080 screen and points DISPLAY at
	// it; false when Xvfb cannot be run.
	bool Start()
	{
		int Pipe[2];
		if (pipe(Pipe) != 0)
		{
			return false;
		}
		Server = fork();
		if (Server < 0)
		{
			close(Pipe[0]);
			close(Pipe[1]);
			return false;
		}
		if (Server == 0)
		{
			close(Pipe[0]);
			const std::string Fd = std::to_string(Pipe[1]);
			execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
				"-noreset", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(Pipe[1]);
		// Xvfb writes its display number once it accepts connections.
		std::string Display;
		char C = 0;
		while (read(Pipe[0], &C, 1) == 1 && C != '\n')
		{
			Display += C;
		}
		close(Pipe[0]);
		if (Display.empty())
		{
			Stop();
			return false;
		}
		setenv("DISPLAY", (":" + Display).c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		// A virtual display has no window manager to give the window focus.
		setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
		// Keep the libraries SDL and Mesa load at run time loaded to the end,
		// so that what they keep is reported under their names. The software
		// GL driver sits in the "dri" folder beside Mesa's GLX library.
		dlopen("libudev.so.1", RTLD_NOW | RTLD_NODELETE);
		if (void* Mesa = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE))
		{
			link_map* Map = nullptr;
			if (dlinfo(Mesa, RTLD_DI_LINKMAP, &Map) == 0 && Map && Map->l_name)
			{
				std::string Dir = Map->l_name;
				Dir = Dir.substr(0, Dir.find_last_of('/') + 1);
				dlopen((Dir + "dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
			}
		}
		return true;
	}

	void Stop()
	{
		if (Server > 0)
		{
			kill(Server, SIGTERM);
			int Status = 0;
			while (waitpid(Server, &Status, 0) < 0 && errno == EINTR)
			{
			}
			Server = -1;
		}
	}

private:
	pid_t Server = -1;
};

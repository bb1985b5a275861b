// Every windowed test runs on a virtual X display of its own: Xvfb is started
// before the first test and stopped after the last, and OpenGL is Mesa's
// software renderer, so the tests need no screen and no GPU.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

// Libraries that SDL and Mesa load at run time keep a few bytes to the end of
// the process (SDL's D-Bus connection, the GL driver's and udev's caches);
// they are not this program's leaks.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libudev.so\nleak:libGLX_mesa.so\n";
}

namespace
{
class FXvfbEnvironment : public testing::Environment
{
public:
	void SetUp() override
	{
		int Pipe[2];
		ASSERT_EQ(pipe(Pipe), 0);
		Server = fork();
		ASSERT_GE(Server, 0);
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
		ASSERT_FALSE(Display.empty()) << "Xvfb did not start (is it installed? scripts/install-deps)";
		setenv("DISPLAY", (":" + Display).c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		// A virtual display has no window manager to give the window focus.
		setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
		// Keep the run-time libraries loaded to the end so that what they
		// keep is reported under their names (and suppressed above).
		for (const char* Library : {"libudev.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
		{
			dlopen(Library, RTLD_NOW | RTLD_NODELETE);
		}
	}

	void TearDown() override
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

const testing::Environment* const GXvfb = testing::AddGlobalTestEnvironment(new FXvfbEnvironment);
}

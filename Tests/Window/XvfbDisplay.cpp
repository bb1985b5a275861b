// Every windowed test runs on a virtual X display of its own: Xvfb is started
// before the first test and stopped after the last, and OpenGL is Mesa's
// software renderer, so the tests need no screen and no GPU.
#include "Support/XvfbServer.h"

#include <gtest/gtest.h>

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
		ASSERT_TRUE(Server.Start()) << "Xvfb did not start (is it installed? scripts/install-deps)";
	}
	void TearDown() override { Server.Stop(); }

private:
	FXvfbServer Server;
};

const testing::Environment* const GXvfb = testing::AddGlobalTestEnvironment(new FXvfbEnvironment);
}

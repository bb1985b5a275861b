// Test entry point: every test program keeps the user's real settings folder
// out of reach by pointing it at a scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int Argc, char** Argv)
{
	const char* Tmp = std::getenv("HV_TEST_TMP");
	std::string Base = Tmp && *Tmp ? Tmp : "/tmp";
	const std::string Dir = Base + "/user-" + std::to_string(::getpid());
	::setenv("HV_USER_SETTINGS_DIR", Dir.c_str(), 1);
	::testing::InitGoogleTest(&Argc, Argv);
	return RUN_ALL_TESTS();
}

// The Secret Service store against a real keyring: a private D-Bus session
// bus with its own gnome-keyring, started for the test and stopped after it.
#include "Support/TestFiles.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Credentials/CredentialStore.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves the declaration of environ to the program. The bus daemon is started with this
// inherited environment, while the keyring gets a list of its own.
extern char** environ;

namespace
{
// Tries each PATH folder in turn and returns the first full path that access() reports as
// executable, or an empty string. Spawn needs the full path because posix_spawn, unlike
// posix_spawnp, does not search PATH.
std::string FindProgram(const char* Name)
{
	const char* Path = std::getenv("PATH");
	std::string Dirs = Path ? Path : "/usr/bin:/bin";
	size_t Start = 0;
	// Start may equal the size: with "/bin:" the second round starts at 5, where substr still
	// gives an empty string, and the break below then ends the loop.
	while (Start <= Dirs.size())
	{
		const size_t End = Dirs.find(':', Start);
		const std::string Candidate =
			Dirs.substr(Start, End == std::string::npos ? std::string::npos : End - Start) + "/" + Name;
		if (::access(Candidate.c_str(), X_OK) == 0)
		{
			return Candidate;
		}
		if (End == std::string::npos)
		{
			break;
		}
		Start = End + 1;
	}
	return std::string();
}

// Polls Done every 20 ms until it holds or the time is up. Done is asked before the clock, so a
// condition that already holds costs no sleep, but one slow call can run past the deadline. The
// steady clock keeps changes of the system time out of it.
bool WaitFor(const std::function<bool()>& Done, double Seconds)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
	while (!Done())
	{
		if (std::chrono::steady_clock::now() > Deadline)
		{
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	return true;
}

// A session bus and a keyring that belong to this test alone. The bus has no
// service folders, so nothing is started behind the test's back.
class FPrivateKeyring
{
public:
	~FPrivateKeyring()
	{
		// Newest first, so the keyring stops before the bus it is connected to. waitpid reaps each
		// child and makes sure it has ended before the members, the test folder among them, are
		// destroyed.
		for (auto It = Children.rbegin(); It != Children.rend(); ++It)
		{
			::kill(*It, SIGTERM);
			::waitpid(*It, nullptr, 0);
		}
		if (bHadAddress)
		{
			::setenv("DBUS_SESSION_BUS_ADDRESS", OldAddress.c_str(), 1);
		}
		else
		{
			::unsetenv("DBUS_SESSION_BUS_ADDRESS");
		}
	}

	// Starts the bus; empty on success, else why it could not.
	std::string StartBus()
	{
		const std::string Daemon = FindProgram("dbus-daemon");
		if (Daemon.empty())
		{
			return "dbus-daemon is not installed";
		}
		// StartKeyring builds its paths from Root and reads the bus address set below, so StartBus
		// has to succeed first.
		Root = Dir.Path().ToUtf8();
		const std::string Socket = Root + "/bus";
		const std::string Config = Root + "/bus.conf";
		// The stream is a temporary, closed at the end of this statement, so the whole
		// configuration is on disk before the daemon reads it.
		std::ofstream(Config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
								 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
								 "<busconfig><type>session</type><listen>unix:path="
							  << Socket
							  << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
								 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
		// Without forking, the daemon stays the direct child whose pid Spawn records and the
		// destructor stops.
		if (!Spawn({Daemon, "--config-file=" + Config, "--nofork", "--nopidfile"}, environ, nullptr))
		{
			return "dbus-daemon did not start";
		}
		struct stat St;
		// A successful spawn only says that a process exists; the socket file shows that the
		// daemon has begun to set up its address.
		if (!WaitFor([&] { return ::stat(Socket.c_str(), &St) == 0; }, 5.0))
		{
			return "the private bus did not come up";
		}
		if (const char* Old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
		{
			bHadAddress = true;
			// Copied, because the setenv below may invalidate the text getenv returned.
			OldAddress = Old;
		}
		::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Socket).c_str(), 1);
		return std::string();
	}

	// Starts an unlocked keyring on the bus; empty on success.
	std::string StartKeyring()
	{
		const std::string Keyring = FindProgram("gnome-keyring-daemon");
		if (Keyring.empty())
		{
			return "gnome-keyring-daemon is not installed";
		}
		DataDir = Root + "/data";
		const std::string Run = Root + "/run";
		::mkdir(DataDir.c_str(), 0700);
		::mkdir(Run.c_str(), 0700);
		// This list replaces the inherited environment, so the keyring's home, data and runtime
		// folders all lie under Root and the user's own keyring stays out of the test.
		std::vector<std::string> Env = {"HOME=" + Root, "XDG_DATA_HOME=" + DataDir, "XDG_RUNTIME_DIR=" + Run,
			"XDG_CONFIG_HOME=" + Root, std::string("DBUS_SESSION_BUS_ADDRESS=") + std::getenv("DBUS_SESSION_BUS_ADDRESS"),
			"PATH=/usr/bin:/bin"};
		std::vector<char*> EnvP;
		for (std::string& E : Env)
		{
			// EnvP points into the strings of Env, which must stay unchanged until Spawn returns.
			EnvP.push_back(E.data());
		}
		EnvP.push_back(nullptr);
		// With --unlock the daemon reads the password from its standard input, which Spawn feeds
		// through a pipe.
		if (!Spawn({Keyring, "--foreground", "--unlock", "--components=secrets"}, EnvP.data(), "keyring-test-password"))
		{
			return "gnome-keyring-daemon did not start";
		}
		// Connecting as the store does is the readiness check, since a running process need not
		// have claimed its name on the bus yet.
		if (!WaitFor([] { return FSecretServiceCredentialStore::Connect().IsValid(); }, 10.0))
		{
			return "the keyring never answered on the private bus";
		}
		return std::string();
	}

	std::string DataDir;

private:
	// Starts Args[0], a full path, with its output discarded and records the pid for the
	// destructor. Stdin is text to feed the child; null leaves it the test's own standard input.
	// Args is a copy because posix_spawn takes non-const pointers.
	bool Spawn(std::vector<std::string> Args, char** Env, const char* Stdin)
	{
		int Pipe[2] = {-1, -1};
		if (Stdin && ::pipe(Pipe) != 0)
		{
			return false;
		}
		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		if (Stdin)
		{
			posix_spawn_file_actions_adddup2(&Actions, Pipe[0], 0);
			// If the child kept its copy of the write end, it would never see the end of its
			// input.
			posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
		}
		posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
		posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
		std::vector<char*> Argv;
		for (std::string& A : Args)
		{
			Argv.push_back(A.data());
		}
		Argv.push_back(nullptr);
		pid_t Pid = 0;
		const int Result = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Env);
		posix_spawn_file_actions_destroy(&Actions);
		if (Stdin)
		{
			::close(Pipe[0]);
			// After a failed spawn nobody holds the read end, and writing would raise SIGPIPE,
			// which ends the test program by default.
			if (Result == 0)
			{
				const std::string Text = Stdin;
				// A short text fits into an empty pipe, so this does not wait for the child to
				// read. Closing the write end afterwards marks the end of the password.
				[[maybe_unused]] const ssize_t Written = ::write(Pipe[1], Text.data(), Text.size());
			}
			::close(Pipe[1]);
		}
		if (Result != 0)
		{
			return false;
		}
		Children.push_back(Pid);
		return true;
	}

	FTestDir Dir;
	std::string Root;
	std::vector<pid_t> Children;
	bool bHadAddress = false;
	std::string OldAddress;
};

// Searches the raw bytes of every regular file below Folder. A folder without files also gives
// false, so the answer means something only once the secrets are known to be stored.
bool AnyFileHolds(const std::string& Folder, const std::string& Bytes)
{
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
	{
		if (!Entry.is_regular_file())
		{
			continue;
		}
		std::ifstream In(Entry.path(), std::ios::binary);
		const std::string Content((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
		if (Content.find(Bytes) != std::string::npos)
		{
			return true;
		}
	}
	return false;
}
}

TEST(SecretServiceStore, KeepsSecretsInTheSessionKeyring)
{
	FPrivateKeyring Keyring;
	const std::string NoBus = Keyring.StartBus();
	if (!NoBus.empty())
	{
		// Skipping returns from the test, and Keyring's destructor still stops whatever was
		// started.
		GTEST_SKIP() << "no private D-Bus session here (" << NoBus << "); scripts/install-deps installs dbus-daemon";
	}
	// A bus on which no Secret Service answers gives no store.
	EXPECT_FALSE(FSecretServiceCredentialStore::Connect().IsValid());
	const std::string NoKeyring = Keyring.StartKeyring();
	if (!NoKeyring.empty())
	{
		GTEST_SKIP() << "no Secret Service could be started headless here (" << NoKeyring
					 << "); scripts/install-deps installs gnome-keyring";
	}

	const TSharedPtr<FSecretServiceCredentialStore> Store = FSecretServiceCredentialStore::Connect();
	ASSERT_TRUE(Store.IsValid());
	const FString Key1 = TEXT("HQRefreshToken.Profile1");
	const FString Key2 = TEXT("HQRefreshToken.Profile2");
	// Accented letter, emoji and punctuation check the text conversion: the emoji takes two UTF-16
	// units and four UTF-8 bytes.
	const FString Secret = TEXT("AMf-vBx/+é🦊==q7Zr");
	// A key that was never written reads as an empty string, not as an error.
	EXPECT_TRUE(Store->Read(Key1).IsEmpty());
	EXPECT_TRUE(Store->Write(Key1, Secret));
	EXPECT_TRUE(Store->Write(Key2, TEXT("second-profile")));

	// Another connection finds them in the keyring, not in the first store's memory.
	const TSharedPtr<FSecretServiceCredentialStore> Again = FSecretServiceCredentialStore::Connect();
	ASSERT_TRUE(Again.IsValid());
	EXPECT_EQ(Again->Read(Key1).ToUtf8(), Secret.ToUtf8());
	EXPECT_EQ(Again->Read(Key2).ToUtf8(), "second-profile");
	// Replaced through one connection and read through the other, so Again must not answer with
	// the value it read before.
	EXPECT_TRUE(Store->Write(Key1, TEXT("replaced-token")));
	EXPECT_EQ(Again->Read(Key1).ToUtf8(), "replaced-token");

	// No file of the keyring holds a secret in the clear.
	EXPECT_FALSE(AnyFileHolds(Keyring.DataDir, "replaced-token"));
	EXPECT_FALSE(AnyFileHolds(Keyring.DataDir, "second-profile"));

	// Deleting one key must leave the other profile's token in place.
	Store->Delete(Key1);
	EXPECT_TRUE(Again->Read(Key1).IsEmpty());
	EXPECT_EQ(Again->Read(Key2).ToUtf8(), "second-profile");
}

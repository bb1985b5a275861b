/*
 * Builds path strings and finds the folders the program uses, with POSIX calls for file tests and
 * the user's home. Folder lookups take the first non-empty source in a fixed order and end the
 * result in '/'. The project folder override is the shared state, guarded by a mutex; the rest
 * works on its arguments, the environment or the file system.
 */
#include "Paths.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <pwd.h>

#ifndef HV_PROJECT_DIR
#define HV_PROJECT_DIR "./"
#endif

namespace
{
std::mutex GPathLock;
FString GProjectDirOverride;

// An empty path stays empty; adding a slash would turn it into the root folder.
FString WithSlash(FString S)
{
	if (!S.IsEmpty() && !S.EndsWith(TEXT("/")))
	{
		S += TEXT("/");
	}
	return S;
}

FString Env(const char* Name)
{
	// A variable set to nothing counts as unset, so callers fall through to their next source.
	const char* V = std::getenv(Name);
	return V && *V ? FString::FromUtf8(V) : FString();
}
}

FString FPaths::Combine(const FString& A, const FString& B)
{
	if (A.IsEmpty())
	{
		return B;
	}
	if (B.IsEmpty())
	{
		return A;
	}
	FString L = A;
	// Stops at one character so that a root of "/" survives the trimming.
	while (L.Len() > 1 && L.EndsWith(TEXT("/")))
	{
		L.LeftChopInline(1);
	}
	FString R = B;
	// With both parts non-empty, B is placed under A even when it starts with a slash: "/a/" and
	// "/b" give "/a/b".
	while (R.StartsWith(TEXT("/")))
	{
		R.RightChopInline(1);
	}
	if (L == TEXT("/"))
	{
		return L + R;
	}
	return L + TEXT("/") + R;
}

FString FPaths::ProjectDir()
{
	std::lock_guard<std::mutex> Guard(GPathLock);
	if (!GProjectDirOverride.IsEmpty())
	{
		return GProjectDirOverride;
	}
	const FString FromEnv = Env("HV_PROJECT_DIR");
	return WithSlash(FromEnv.IsEmpty() ? FString::FromUtf8(HV_PROJECT_DIR) : FromEnv);
}

void FPaths::SetProjectDirOverride(const FString& Dir)
{
	std::lock_guard<std::mutex> Guard(GPathLock);
	// An empty Dir stays empty, which ProjectDir reads as no override, so this also clears it.
	GProjectDirOverride = WithSlash(Dir);
}

FString FPaths::ProjectSavedDir()
{
	return Combine(FPlatformProcess::UserSettingsDir(), TEXT("Hushvault/Saved/"));
}

bool FPaths::FileExists(const FString& Path)
{
	struct stat St;
	return ::stat(Path.ToUtf8().c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

bool FPaths::DirectoryExists(const FString& Path)
{
	struct stat St;
	return ::stat(Path.ToUtf8().c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

FString FPaths::GetPath(const FString& Path)
{
	int32 Slash;
	return Path.FindLastChar(u'/', Slash) ? Path.Left(Slash) : FString();
}

FString FPaths::GetCleanFilename(const FString& Path)
{
	int32 Slash;
	return Path.FindLastChar(u'/', Slash) ? Path.Mid(Slash + 1) : Path;
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
	FString Name = bRemovePath ? GetCleanFilename(Path) : Path;
	int32 Dot;
	if (Name.FindLastChar(u'.', Dot))
	{
		int32 Slash = INDEX_NONE;
		Name.FindLastChar(u'/', Slash);
		// Only a dot after the last slash starts an extension: with the path kept, "a.b/c" stays
		// whole.
		if (Dot > Slash)
		{
			Name = Name.Left(Dot);
		}
	}
	return Name;
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
	const FString Name = GetCleanFilename(Path);
	int32 Dot;
	if (!Name.FindLastChar(u'.', Dot))
	{
		return FString();
	}
	return Name.Mid(bIncludeDot ? Dot : Dot + 1);
}

void FPaths::NormalizeFilename(FString& Path)
{
	Path.ReplaceInline(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
}

FString FPlatformProcess::UserSettingsDir()
{
	FString Dir = Env("HV_USER_SETTINGS_DIR");
	if (Dir.IsEmpty())
	{
		Dir = Env("XDG_CONFIG_HOME");
	}
	if (Dir.IsEmpty())
	{
		FString Home = Env("HOME");
		if (Home.IsEmpty())
		{
			if (const passwd* Pw = ::getpwuid(::getuid()))
			{
				Home = FString::FromUtf8(Pw->pw_dir ? Pw->pw_dir : "");
			}
		}
		Dir = FPaths::Combine(Home.IsEmpty() ? FString(TEXT("/tmp")) : Home, TEXT(".config"));
	}
	FPaths::NormalizeFilename(Dir);
	return WithSlash(Dir);
}

void FPlatformProcess::Sleep(float Seconds)
{
	if (Seconds > 0)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
	}
	else
	{
		std::this_thread::yield();
	}
}

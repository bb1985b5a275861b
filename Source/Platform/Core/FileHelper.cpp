/*
 * Reads, writes and manages files through POSIX calls, with paths converted to UTF-8 by Narrow.
 * Loads and Copy take their bytes from ReadAll, and text then goes through DecodeText. Saves and
 * Copy end in WriteAtomically, which first creates missing folders with MakeTree. Failures come
 * back as return values, without the system's error code.
 */
#include "FileHelper.h"

#include "Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string Narrow(const TCHAR* Path)
{
	return FString(Path).ToUtf8();
}

// Out may hold part of the file after a failed read, so callers pass a local buffer and touch
// their own output only on success.
bool ReadAll(const std::string& Path, std::vector<uint8>& Out)
{
	const int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
	if (Fd < 0)
	{
		return false;
	}
	struct stat St;
	// Opening a folder for reading can succeed, so anything but a regular file is turned away
	// here.
	if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode))
	{
		::close(Fd);
		return false;
	}
	Out.clear();
	uint8 Buf[65536];
	for (;;)
	{
		const ssize_t N = ::read(Fd, Buf, sizeof(Buf));
		if (N < 0)
		{
			// A signal interrupted the call before any data arrived; try again.
			if (errno == EINTR)
			{
				continue;
			}
			::close(Fd);
			return false;
		}
		if (N == 0)
		{
			break;
		}
		Out.insert(Out.end(), Buf, Buf + N);
	}
	::close(Fd);
	return true;
}

bool MakeTree(const std::string& Dir)
{
	if (Dir.empty())
	{
		return true;
	}
	std::string Partial;
	size_t Pos = 0;
	while (Pos != std::string::npos)
	{
		// Starting one past the last slash also skips a leading one: "/a/b" makes "/a", then
		// "/a/b".
		Pos = Dir.find('/', Pos + 1);
		Partial = Dir.substr(0, Pos);
		if (Partial.empty())
		{
			continue;
		}
		if (::mkdir(Partial.c_str(), 0700) != 0 && errno != EEXIST)
		{
			return false;
		}
	}
	// EEXIST was accepted above even if the name belongs to a file, so confirm that the full path
	// is a folder.
	struct stat St;
	return ::stat(Dir.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// Writes to "<path>.tmpXXXXXX" (private, mode 0600), syncs, then renames.
bool WriteAtomically(const std::string& Path, const uint8* Data, size_t Size)
{
	const size_t Slash = Path.rfind('/');
	if (Slash != std::string::npos && !MakeTree(Path.substr(0, Slash)))
	{
		return false;
	}
	// The temporary file must share the target's folder, because rename cannot cross file systems.
	std::string Temp = Path + ".tmpXXXXXX";
	// mkstemp overwrites the X characters in place, so from here on Temp holds the real name.
	const int Fd = ::mkstemp(Temp.data());
	if (Fd < 0)
	{
		return false;
	}
	size_t Done = 0;
	bool bOk = true;
	while (Done < Size)
	{
		const ssize_t N = ::write(Fd, Data + Done, Size - Done);
		if (N < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			bOk = false;
			break;
		}
		// A write may take fewer bytes than asked; of 100 bytes with 60 taken, the next pass sends
		// the other 40.
		Done += static_cast<size_t>(N);
	}
	// The data must reach the disk before the rename, or a crash could leave the target's name on
	// incomplete contents.
	bOk = bOk && ::fsync(Fd) == 0;
	// close stands on the left so that it runs even after an earlier error; otherwise the
	// descriptor would leak.
	bOk = (::close(Fd) == 0) && bOk;
	if (bOk && ::rename(Temp.c_str(), Path.c_str()) != 0)
	{
		bOk = false;
	}
	if (!bOk)
	{
		::unlink(Temp.c_str());
	}
	return bOk;
}
}

FString FFileHelper::DecodeText(const uint8* Bytes, int64 Count)
{
	if (Count >= 2 && ((Bytes[0] == 0xFF && Bytes[1] == 0xFE) || (Bytes[0] == 0xFE && Bytes[1] == 0xFF)))
	{
		const bool bLittle = Bytes[0] == 0xFF;
		std::u16string Units;
		Units.reserve(static_cast<size_t>(Count / 2));
		for (int64 i = 2; i + 1 < Count; i += 2)
		{
			// The bytes 41 00 in little-endian order, or 00 41 in big-endian, both give 0x0041.
			Units += static_cast<char16_t>(bLittle ? (Bytes[i] | (Bytes[i + 1] << 8)) : ((Bytes[i] << 8) | Bytes[i + 1]));
		}
		if (Count % 2 != 0)
		{
			// An odd count leaves half a unit at the end, which is shown as one replacement
			// character.
			Units += u'\uFFFD';
		}
		return FString(std::move(Units));
	}
	int64 Start = 0;
	if (Count >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF)
	{
		Start = 3;
	}
	return FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Bytes) + Start, Count - Start));
}

bool FFileHelper::LoadFileToString(FString& Out, const TCHAR* Path, uint32)
{
	std::vector<uint8> Bytes;
	if (!ReadAll(Narrow(Path), Bytes))
	{
		return false;
	}
	Out = DecodeText(Bytes.data(), static_cast<int64>(Bytes.size()));
	return true;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Out, const TCHAR* Path, uint32)
{
	std::vector<uint8> Bytes;
	if (!ReadAll(Narrow(Path), Bytes))
	{
		return false;
	}
	Out.Reset();
	Out.Append(Bytes.data(), static_cast<int32>(Bytes.size()));
	return true;
}

bool FFileHelper::SaveStringToFile(const FString& Text, const TCHAR* Path, EEncodingOptions, void*, uint32)
{
	const std::string Utf8 = Text.ToUtf8();
	return WriteAtomically(Narrow(Path), reinterpret_cast<const uint8*>(Utf8.data()), Utf8.size());
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Path, void*, uint32)
{
	return WriteAtomically(Narrow(Path), Bytes.GetData(), static_cast<size_t>(Bytes.Num()));
}

IFileManager& IFileManager::Get()
{
	static IFileManager Manager;
	return Manager;
}

bool IFileManager::Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace, bool bEvenIfReadOnly, bool, bool)
{
	const std::string D = Narrow(Dest);
	const std::string S = Narrow(Src);
	struct stat St;
	// St is filled in only when this is true, so later uses of it test bDestExists first.
	const bool bDestExists = ::stat(D.c_str(), &St) == 0;
	if (bDestExists && !bReplace)
	{
		return false;
	}
	if (bDestExists && bEvenIfReadOnly && !(St.st_mode & S_IWUSR))
	{
		::chmod(D.c_str(), St.st_mode | S_IWUSR);
	}
	const size_t Slash = D.rfind('/');
	if (Slash != std::string::npos && !MakeTree(D.substr(0, Slash)))
	{
		return false;
	}
	// Fails when the two paths are on different file systems; there is no fallback to copying.
	return ::rename(S.c_str(), D.c_str()) == 0;
}

bool IFileManager::Copy(const TCHAR* Dest, const TCHAR* Src)
{
	std::vector<uint8> Bytes;
	// The whole file passes through memory. The copy gets the temporary file's 0600 mode, not the
	// mode of Src.
	return ReadAll(Narrow(Src), Bytes) && WriteAtomically(Narrow(Dest), Bytes.data(), Bytes.size());
}

bool IFileManager::Delete(const TCHAR* Path, bool bRequireExists, bool bEvenReadOnly, bool)
{
	const std::string P = Narrow(Path);
	struct stat St;
	if (::stat(P.c_str(), &St) != 0)
	{
		return !bRequireExists;
	}
	if (!S_ISREG(St.st_mode))
	{
		return false;
	}
	// unlink looks at the folder's permissions rather than the file's, so the read-only bit has to
	// be honoured by hand.
	if (!(St.st_mode & S_IWUSR) && !bEvenReadOnly)
	{
		return false;
	}
	return ::unlink(P.c_str()) == 0;
}

bool IFileManager::FileExists(const TCHAR* Path)
{
	return FPaths::FileExists(FString(Path));
}

bool IFileManager::DirectoryExists(const TCHAR* Path)
{
	return FPaths::DirectoryExists(FString(Path));
}

bool IFileManager::MakeDirectory(const TCHAR* Path, bool bTree)
{
	const std::string P = Narrow(Path);
	if (bTree)
	{
		return MakeTree(P);
	}
	return ::mkdir(P.c_str(), 0700) == 0 || errno == EEXIST;
}

bool IFileManager::DeleteDirectory(const TCHAR* Path, bool bRequireExists, bool bTree)
{
	const std::string P = Narrow(Path);
	if (!FPaths::DirectoryExists(FString(Path)))
	{
		return !bRequireExists;
	}
	if (bTree)
	{
		if (DIR* D = ::opendir(P.c_str()))
		{
			while (dirent* E = ::readdir(D))
			{
				const std::string Name = E->d_name;
				// Following ".." would carry the deletion up into the parent folder.
				if (Name == "." || Name == "..")
				{
					continue;
				}
				const std::string Child = P + "/" + Name;
				// lstat: a link to a folder is removed as a link, never followed.
				struct stat St;
				if (::lstat(Child.c_str(), &St) == 0 && S_ISDIR(St.st_mode))
				{
					DeleteDirectory(*FString::FromUtf8(Child), false, true);
				}
				else
				{
					::unlink(Child.c_str());
				}
			}
			::closedir(D);
		}
	}
	// Failures on single children are not reported above, but anything left behind makes rmdir
	// fail, and so the result is false.
	return ::rmdir(P.c_str()) == 0;
}

int64 IFileManager::FileSize(const TCHAR* Path)
{
	struct stat St;
	if (::stat(Narrow(Path).c_str(), &St) != 0 || !S_ISREG(St.st_mode))
	{
		// -1 tells a missing or non-regular file from an empty one, which gives 0.
		return -1;
	}
	return static_cast<int64>(St.st_size);
}

bool IFileManager::SetReadOnly(const TCHAR* Path, bool bReadOnly)
{
	const std::string P = Narrow(Path);
	struct stat St;
	if (::stat(P.c_str(), &St) != 0)
	{
		return false;
	}
	// Setting clears the write bits of owner, group and others, while clearing restores only the
	// owner's: 0666 becomes 0444, then 0644.
	const mode_t Mode = bReadOnly ? (St.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (St.st_mode | S_IWUSR);
	return ::chmod(P.c_str(), Mode) == 0;
}

bool IFileManager::IsReadOnly(const TCHAR* Path)
{
	struct stat St;
	return ::stat(Narrow(Path).c_str(), &St) == 0 && !(St.st_mode & S_IWUSR);
}

void IFileManager::FindFiles(TArray<FString>& Out, const TCHAR* Directory, const TCHAR* Extension)
{
	// Emptied first, so a folder that cannot be opened gives an empty list.
	Out.Reset();
	const std::string P = Narrow(Directory);
	const FString Ext = Extension ? FString(Extension) : FString();
	if (DIR* D = ::opendir(P.c_str()))
	{
		while (dirent* E = ::readdir(D))
		{
			const FString Name = FString::FromUtf8(E->d_name);
			if (Name == TEXT(".") || Name == TEXT(".."))
			{
				continue;
			}
			// "ini" and ".ini" select the same names, and a null or empty extension selects all.
			// Entry types are not checked, so subfolders can be listed too.
			if (Ext.IsEmpty() || Name.EndsWith(Ext.StartsWith(TEXT(".")) ? Ext : TEXT(".") + Ext))
			{
				Out.Add(Name);
			}
		}
		::closedir(D);
	}
	// readdir promises no order; sorting makes the result repeatable.
	Out.Sort();
}

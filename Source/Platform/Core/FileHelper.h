// Whole-file reading and writing. Writes go to a private temporary file in the
// same folder that is then renamed over the target, so a reader never sees a
// half-written file and a crash leaves the old or the new file whole.
#pragma once

#include "String.h"

enum EFileRead
{
	FILEREAD_None = 0,
	FILEREAD_Silent = 1,
};

enum EFileWrite
{
	FILEWRITE_None = 0,
};

struct FFileHelper
{
	enum class EEncodingOptions
	{
		AutoDetect,
		ForceAnsi,
		ForceUnicode,
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	// Decodes a UTF-8 or UTF-16 (LE/BE) byte-order mark, else UTF-8; bad bytes
	// become U+FFFD. False when the file is missing or unreadable.
	static bool LoadFileToString(FString& Out, const TCHAR* Path, uint32 Flags = 0);
	static bool LoadFileToArray(TArray<uint8>& Out, const TCHAR* Path, uint32 Flags = 0);
	// UTF-8 without a byte-order mark; creates missing folders.
	static bool SaveStringToFile(const FString& Text, const TCHAR* Path,
		EEncodingOptions Encoding = EEncodingOptions::AutoDetect, void* FileManager = nullptr, uint32 Flags = 0);
	static bool SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Path, void* FileManager = nullptr,
		uint32 Flags = 0);
	static FString DecodeText(const uint8* Bytes, int64 Count);
};

class IFileManager
{
public:
	static IFileManager& Get();

	// Atomic rename over an existing Dest (it is never deleted first); the
	// read-only bit of Dest is cleared first when asked. False leaves Src.
	bool Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace = true, bool bEvenIfReadOnly = false,
		bool bAttributes = false, bool bDoNotRetryOrError = false);
	bool Copy(const TCHAR* Dest, const TCHAR* Src);
	bool Delete(const TCHAR* Path, bool bRequireExists = false, bool bEvenReadOnly = false, bool bQuiet = false);
	bool FileExists(const TCHAR* Path);
	bool DirectoryExists(const TCHAR* Path);
	bool MakeDirectory(const TCHAR* Path, bool bTree = false);
	bool DeleteDirectory(const TCHAR* Path, bool bRequireExists = false, bool bTree = false);
	int64 FileSize(const TCHAR* Path);
	bool SetReadOnly(const TCHAR* Path, bool bReadOnly);
	bool IsReadOnly(const TCHAR* Path);
	void FindFiles(TArray<FString>& Out, const TCHAR* Directory, const TCHAR* Extension);
};

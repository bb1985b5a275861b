/*
 * Gives each test object its own scratch folder, made on construction and deleted with its
 * contents on destruction, and loads PNG files into images.
 */
#include "Support/TestFiles.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Engine/MediaFiles.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

FTestDir::FTestDir()
{
	static std::atomic<int32> Counter{0};
	const char* Tmp = std::getenv("HV_TEST_TMP");
	const FString Base = FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp");
	// The process id keeps test programs running side by side apart, and the counter keeps folders
	// within one process apart.
	Dir = FPaths::Combine(Base, FString::Printf(TEXT("dir-%d-%d"), static_cast<int32>(::getpid()), Counter++));
	// An earlier process with the same id may have left this folder behind.
	IFileManager::Get().DeleteDirectory(*Dir, false, true);
	IFileManager::Get().MakeDirectory(*Dir, true);
}

FTestDir::~FTestDir()
{
	IFileManager::Get().DeleteDirectory(*Dir, false, true);
}

FString FTestDir::File(const TCHAR* Name) const
{
	return FPaths::Combine(Dir, FString(Name));
}

bool ReadTestPng(const FString& Path, FSlateImage& Out)
{
	TArray<uint8> Bytes;
	return FFileHelper::LoadFileToArray(Bytes, *Path) && HVReadPngPixels(Bytes, Out.Width, Out.Height, Out.Pixels);
}

// Scratch folders for tests that touch the disk.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Slate/SlateRenderer.h"

// A fresh, empty folder that is removed again when the object goes.
class FTestDir
{
public:
	FTestDir();
	~FTestDir();
	FTestDir(const FTestDir&) = delete;
	FTestDir& operator=(const FTestDir&) = delete;

	const FString& Path() const { return Dir; }
	FString File(const TCHAR* Name) const;

private:
	FString Dir;
};

// The pixels of a PNG file (a frame a test wrote); false when it cannot be
// read or decoded.
bool ReadTestPng(const FString& Path, FSlateImage& Out);

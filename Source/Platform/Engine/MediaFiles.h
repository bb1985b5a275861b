// The little the engine reads from art files itself: a PNG's size and pixels
// and a WAV's format and length. All take any bytes: a file that is not what
// it claims gives false, never a crash.
#pragma once

#include "Platform/Core/CoreMinimal.h"

// Width and height from a PNG's header (signature and IHDR chunk).
bool HVReadPngSize(const TArray<uint8>& Bytes, int32& OutWidth, int32& OutHeight);

// The whole picture as sRGB colours, row by row from the top (Width x Height
// of them). False for anything that is not a whole, readable PNG or holds more
// than 4096 x 4096 pixels; the out values are then untouched.
bool HVReadPngPixels(const TArray<uint8>& Bytes, int32& OutWidth, int32& OutHeight, TArray<FColor>& OutPixels);

struct FHVWavInfo
{
	int32 Channels = 0;
	int32 SampleRate = 0;
	int32 BitsPerSample = 0;
	// Seconds of sound in the data chunk.
	float Duration = 0.0f;
};

// Format and length of an uncompressed PCM WAV file.
bool HVReadWavInfo(const TArray<uint8>& Bytes, FHVWavInfo& Out);

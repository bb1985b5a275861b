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

// The sound of an uncompressed PCM WAV file, decoded once for mixing.
struct FHVWavPcm
{
	int32 Channels = 0;
	int32 SampleRate = 0;
	// Every sample in -1..1, the channels of one frame side by side.
	TArray<float> Samples;
	int64 NumFrames() const { return Channels > 0 ? Samples.Num() / Channels : 0; }
};

// Decodes 8-bit (unsigned), 16-, 24- and 32-bit (signed) PCM with 1 to 8
// channels. False for anything else, for files past MaxWavSamples samples
// and for broken files; Out is then untouched.
constexpr int64 MaxWavSamples = 64ll * 1024 * 1024;
bool HVDecodeWav(const TArray<uint8>& Bytes, FHVWavPcm& Out);

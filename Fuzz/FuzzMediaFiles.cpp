// Art files are read from disk: any bytes must give an answer, never a crash.
#include "Platform/Engine/MediaFiles.h"

// Size and Data arrive from the fuzzer and are copied first, so the readers below work on Bytes
// alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	int32 W = 0, H = 0;
	if (HVReadPngSize(Bytes, W, H) && (W <= 0 || H <= 0))
	{
		__builtin_trap();
	}
	TArray<FColor> Pixels;
	if (HVReadPngPixels(Bytes, W, H, Pixels) && (W <= 0 || H <= 0 || Pixels.Num() != W * H))
	{
		__builtin_trap();
	}
	FHVWavInfo Info;
	// The negated comparison also traps a NaN duration, which a plain test for less than zero
	// would let through.
	if (HVReadWavInfo(Bytes, Info) && !(Info.Duration >= 0.0f))
	{
		__builtin_trap();
	}
	FHVWavPcm Pcm;
	if (HVDecodeWav(Bytes, Pcm))
	{
		// Channels is tested first, so a count of zero traps before the remainder could divide by
		// it.
		if (Pcm.Channels <= 0 || Pcm.Samples.Num() % Pcm.Channels != 0)
		{
			__builtin_trap();
		}
		for (float V : Pcm.Samples)
		{
			if (!(V >= -1.0f && V <= 1.0f))
			{
				__builtin_trap();
			}
		}
	}
	return 0;
}

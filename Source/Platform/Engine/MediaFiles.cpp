#include "MediaFiles.h"

#include <png.h>

#include <cstring>

namespace
{
uint32 ReadBig32(const uint8* P)
{
	return (uint32(P[0]) << 24) | (uint32(P[1]) << 16) | (uint32(P[2]) << 8) | uint32(P[3]);
}
uint32 ReadLittle32(const uint8* P)
{
	return uint32(P[0]) | (uint32(P[1]) << 8) | (uint32(P[2]) << 16) | (uint32(P[3]) << 24);
}
uint16 ReadLittle16(const uint8* P)
{
	return static_cast<uint16>(P[0] | (P[1] << 8));
}
bool Tag(const uint8* P, const char* T)
{
	return P[0] == uint8(T[0]) && P[1] == uint8(T[1]) && P[2] == uint8(T[2]) && P[3] == uint8(T[3]);
}
// Larger pictures than this are not placeholder art and not plausible.
constexpr uint32 MaxPngSide = 16384;
// Pictures are decoded whole into memory: at most 64 MiB of pixels.
constexpr uint64 MaxPngPixels = 4096ull * 4096ull;
}

bool HVReadPngSize(const TArray<uint8>& Bytes, int32& OutWidth, int32& OutHeight)
{
	static const uint8 Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
	// Signature, then the IHDR chunk: length 13, "IHDR", width, height.
	if (Bytes.Num() < 8 + 8 + 13)
	{
		return false;
	}
	const uint8* P = Bytes.GetData();
	for (int32 i = 0; i < 8; ++i)
	{
		if (P[i] != Signature[i])
		{
			return false;
		}
	}
	if (ReadBig32(P + 8) != 13 || !Tag(P + 12, "IHDR"))
	{
		return false;
	}
	const uint32 W = ReadBig32(P + 16);
	const uint32 H = ReadBig32(P + 20);
	if (W == 0 || H == 0 || W > MaxPngSide || H > MaxPngSide)
	{
		return false;
	}
	OutWidth = static_cast<int32>(W);
	OutHeight = static_cast<int32>(H);
	return true;
}

bool HVReadPngPixels(const TArray<uint8>& Bytes, int32& OutWidth, int32& OutHeight, TArray<FColor>& OutPixels)
{
	int32 W = 0, H = 0;
	if (!HVReadPngSize(Bytes, W, H) || uint64(W) * uint64(H) > MaxPngPixels)
	{
		return false;
	}
	png_image Png;
	std::memset(&Png, 0, sizeof(Png));
	Png.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&Png, Bytes.GetData(), size_t(Bytes.Num())))
	{
		png_image_free(&Png);
		return false;
	}
	// The buffer is sized from the header as read above: libpng must agree.
	if (Png.width != uint32(W) || Png.height != uint32(H))
	{
		png_image_free(&Png);
		return false;
	}
	// FColor's memory order; 8-bit channels come out sRGB.
	Png.format = PNG_FORMAT_BGRA;
	static_assert(sizeof(FColor) == 4);
	TArray<FColor> Pixels;
	Pixels.SetNum(W * H);
	if (!png_image_finish_read(&Png, nullptr, Pixels.GetData(), 0, nullptr))
	{
		png_image_free(&Png);
		return false;
	}
	OutWidth = W;
	OutHeight = H;
	OutPixels = MoveTemp(Pixels);
	return true;
}

namespace
{
// Where a WAV file's sound is: its format and the bytes of its data chunk.
struct FWavLayout
{
	FHVWavInfo Info;
	int64 DataAt = 0;
	int64 DataBytes = 0;
};

bool ReadWavLayout(const TArray<uint8>& Bytes, FWavLayout& Out)
{
	const int64 Size = Bytes.Num();
	const uint8* P = Bytes.GetData();
	if (Size < 12 || !Tag(P, "RIFF") || !Tag(P + 8, "WAVE"))
	{
		return false;
	}
	FHVWavInfo Info;
	bool bFormat = false;
	int64 DataAt = 0;
	int64 DataBytes = -1;
	int64 At = 12;
	while (At + 8 <= Size)
	{
		const uint8* Chunk = P + At;
		const int64 Length = ReadLittle32(Chunk + 4);
		const int64 Body = At + 8;
		// A data chunk may claim more than the file holds (streamed writes): count what is there.
		const int64 Available = FMath::Min(Length, Size - Body);
		if (Tag(Chunk, "fmt "))
		{
			if (Available < 16)
			{
				return false;
			}
			const uint8* F = P + Body;
			if (ReadLittle16(F) != 1)
			{
				return false;
			}
			Info.Channels = ReadLittle16(F + 2);
			Info.SampleRate = static_cast<int32>(FMath::Min<uint32>(ReadLittle32(F + 4), 0x7fffffffu));
			Info.BitsPerSample = ReadLittle16(F + 14);
			bFormat = true;
		}
		else if (Tag(Chunk, "data"))
		{
			DataAt = Body;
			DataBytes = Available;
		}
		// Chunks are padded to an even length.
		At = Body + Length + (Length & 1);
	}
	if (!bFormat || DataBytes < 0 || Info.Channels <= 0 || Info.SampleRate <= 0 || Info.BitsPerSample <= 0 ||
		Info.BitsPerSample % 8 != 0)
	{
		return false;
	}
	const double BytesPerSecond = double(Info.SampleRate) * Info.Channels * (Info.BitsPerSample / 8);
	Info.Duration = static_cast<float>(double(DataBytes) / BytesPerSecond);
	Out.Info = Info;
	Out.DataAt = DataAt;
	Out.DataBytes = DataBytes;
	return true;
}
}

bool HVReadWavInfo(const TArray<uint8>& Bytes, FHVWavInfo& Out)
{
	FWavLayout Layout;
	if (!ReadWavLayout(Bytes, Layout))
	{
		return false;
	}
	Out = Layout.Info;
	return true;
}

bool HVDecodeWav(const TArray<uint8>& Bytes, FHVWavPcm& Out)
{
	FWavLayout Layout;
	if (!ReadWavLayout(Bytes, Layout))
	{
		return false;
	}
	const FHVWavInfo& Info = Layout.Info;
	const int32 Width = Info.BitsPerSample / 8;
	if (Width < 1 || Width > 4 || Info.Channels > 8)
	{
		return false;
	}
	// Whole frames only: a torn last frame is dropped.
	const int64 Frames = Layout.DataBytes / (int64(Width) * Info.Channels);
	const int64 Count = Frames * Info.Channels;
	if (Count > MaxWavSamples)
	{
		return false;
	}
	FHVWavPcm Pcm;
	Pcm.Channels = Info.Channels;
	Pcm.SampleRate = Info.SampleRate;
	Pcm.Samples.SetNumUninitialized(static_cast<int32>(Count));
	const uint8* P = Bytes.GetData() + Layout.DataAt;
	for (int64 i = 0; i < Count; ++i, P += Width)
	{
		float V = 0.0f;
		switch (Width)
		{
		case 1:
			V = (float(P[0]) - 128.0f) / 128.0f;
			break;
		case 2:
			V = float(int16(ReadLittle16(P))) / 32768.0f;
			break;
		case 3:
			// Sign-extend the 24-bit value through the top of a 32-bit word.
			V = float(int32(uint32(P[0]) << 8 | uint32(P[1]) << 16 | uint32(P[2]) << 24) / 256) / 8388608.0f;
			break;
		default:
			V = static_cast<float>(double(int32(ReadLittle32(P))) / 2147483648.0);
			break;
		}
		Pcm.Samples[static_cast<int32>(i)] = V;
	}
	Out = MoveTemp(Pcm);
	return true;
}

/*
 * Feeds hand-built byte arrays and real content files to the PNG and WAV readers, and checks how a
 * hardware score maps to a level. Bytes, Put32 and PutTag assemble the arrays, and Wav joins them
 * into a whole sound file whose fields a test can spoil one at a time. Good input must give exact
 * values, while broken input must be refused. The PNG cases also check that a refused read leaves
 * its outputs alone.
 */
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Engine/HardwareBenchmark.h"
#include "Platform/Engine/MediaFiles.h"
#include "Platform/Slate/SlateRenderer.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{
TArray<uint8> Bytes(std::initializer_list<int> Values)
{
	TArray<uint8> Out;
	for (int V : Values)
	{
		Out.Add(static_cast<uint8>(V));
	}
	return Out;
}

// Least significant byte first, as RIFF files need. PNG stores its numbers the other way round,
// which is why the PNG headers below are spelled out byte by byte.
void Put32(TArray<uint8>& B, uint32 V)
{
	for (int i = 0; i < 4; ++i)
	{
		B.Add(static_cast<uint8>(V >> (8 * i)));
	}
}

// Copies exactly four characters and no terminator, so T needs at least four; "fmt " keeps its
// trailing space for that reason.
void PutTag(TArray<uint8>& B, const char* T)
{
	for (int i = 0; i < 4; ++i)
	{
		B.Add(static_cast<uint8>(T[i]));
	}
}

// DataBytes is how much sound is written and ClaimedData is what the chunk header says, so the two
// can disagree. Format, Channels and Bits are written as a low byte followed by 0, so they must
// stay below 256.
TArray<uint8> Wav(uint16 Format, uint16 Channels, uint32 Rate, uint16 Bits, uint32 DataBytes, uint32 ClaimedData)
{
	TArray<uint8> B;
	PutTag(B, "RIFF");
	// The overall RIFF size stays 0, so a reader that relied on it would find no chunks.
	Put32(B, 0);
	PutTag(B, "WAVE");
	// An odd-sized chunk before the format: skipped with its pad byte.
	PutTag(B, "LIST");
	// The length counts the three data bytes but not the pad. A reader that skipped only three
	// would look for the format chunk one byte too early.
	Put32(B, 3);
	B.Add(1);
	B.Add(2);
	B.Add(3);
	B.Add(0);
	PutTag(B, "fmt ");
	Put32(B, 16);
	B.Add(static_cast<uint8>(Format));
	B.Add(0);
	B.Add(static_cast<uint8>(Channels));
	B.Add(0);
	Put32(B, Rate);
	Put32(B, Rate * Channels * Bits / 8);
	B.Add(static_cast<uint8>(Channels * Bits / 8));
	B.Add(0);
	B.Add(static_cast<uint8>(Bits));
	B.Add(0);
	PutTag(B, "data");
	Put32(B, ClaimedData);
	for (uint32 i = 0; i < DataBytes; ++i)
	{
		B.Add(128);
	}
	return B;
}
}

TEST(MediaFiles, PngSizeFromTheHeader)
{
	TArray<uint8> Png;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Png,
		*(FPaths::ProjectContentDir() + TEXT("Hushvault/Textures/T_Title.png"))));
	int32 W = 0, H = 0;
	ASSERT_TRUE(HVReadPngSize(Png, W, H));
	EXPECT_EQ(W, 256);
	EXPECT_EQ(H, 128);

	const TArray<uint8> Broken[] = {
		TArray<uint8>(),
		Bytes({0x89, 'P', 'N', 'G'}),
		// Right signature, wrong first chunk.
		Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'D', 'A', 'T', 0, 0, 0, 1, 0, 0, 0, 1,
			8, 6, 0, 0, 0}),
		// Zero width.
		Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 0, 0, 0, 0, 1,
			8, 6, 0, 0, 0}),
		// Absurdly large.
		Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0x7f, 0, 0, 0, 0, 0, 0,
			1, 8, 6, 0, 0, 0}),
	};
	for (const TArray<uint8>& B : Broken)
	{
		// The odd starting value shows whether a refused read wrote to the width anyway; 0 could
		// be mistaken for a result.
		W = H = -5;
		EXPECT_FALSE(HVReadPngSize(B, W, H));
		EXPECT_EQ(W, -5);
	}
}

TEST(MediaFiles, WavLengthFromFormatAndData)
{
	FHVWavInfo Info;
	// 8000 frames a second * 2 channels * 2 bytes = 32000 bytes a second, so the data lasts 1
	// second.
	ASSERT_TRUE(HVReadWavInfo(Wav(1, 2, 8000, 16, 32000, 32000), Info));
	EXPECT_EQ(Info.Channels, 2);
	EXPECT_EQ(Info.SampleRate, 8000);
	EXPECT_EQ(Info.BitsPerSample, 16);
	EXPECT_FLOAT_EQ(Info.Duration, 1.0f);

	// A data chunk that claims more than the file holds counts what is there.
	ASSERT_TRUE(HVReadWavInfo(Wav(1, 1, 1000, 8, 500, 0xffffffffu), Info));
	// 500 bytes at 1000 a second. Going by the claimed size would give more than four million
	// seconds.
	EXPECT_FLOAT_EQ(Info.Duration, 0.5f);

	struct FCase
	{
		// This member hides the Bytes helper only inside the struct; the rows below still call the
		// function.
		TArray<uint8> Bytes;
		const char* Why;
	};
	const FCase Broken[] = {
		{Wav(3, 1, 8000, 32, 100, 100), "not PCM"},
		{Wav(1, 0, 8000, 16, 100, 100), "no channels"},
		{Wav(1, 1, 0, 16, 100, 100), "no rate"},
		{Wav(1, 1, 8000, 12, 100, 100), "odd sample size"},
		{Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}), "no chunks"},
		{Bytes({'R', 'I', 'F', 'F'}), "cut short"},
	};
	for (const FCase& C : Broken)
	{
		EXPECT_FALSE(HVReadWavInfo(C.Bytes, Info)) << C.Why;
	}

	TArray<uint8> Placeholder;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Placeholder,
		*(FPaths::ProjectContentDir() + TEXT("Hushvault/Sounds/S_ui_click.wav"))));
	ASSERT_TRUE(HVReadWavInfo(Placeholder, Info));
	EXPECT_NEAR(Info.Duration, 0.05f, 0.001f);
}

// Each threshold belongs to the higher level: 39.9 gives 0 but 40 gives 1, and likewise at 120 and
// 300. Negative scores fall to level 0 and there is nothing above 3.
TEST(HardwareBenchmark, MeasuresAndMapsToALevel)
{
	struct FCase
	{
		double Score;
		int32 Level;
	};
	const FCase Cases[] = {{-1.0, 0}, {0.0, 0}, {39.9, 0}, {40.0, 1}, {119.9, 1}, {120.0, 2}, {299.0, 2},
		{300.0, 3}, {1e9, 3}};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(HVLevelForScore(C.Score), C.Level) << C.Score;
	}
	// The score depends on the machine, so the test asks only that it is positive and agrees with
	// its level. The 0.0001 multiplier below is small enough that ordinary timing noise between
	// two runs should not upset the comparison.
	const FHVBenchmarkResult R = HVMeasureHardware(1, 1.0f, 1.0f);
	EXPECT_GT(R.CPUScore, 0.0);
	EXPECT_EQ(R.Level, HVLevelForScore(R.CPUScore));
	// The CPU multiplier scales the measured speed.
	EXPECT_LT(HVMeasureHardware(1, 0.0001f, 1.0f).CPUScore, R.CPUScore);
}

TEST(MediaFiles, PngPixelsReadBackWhatWasWrittenAndRefuseDamage)
{
	FSlateImage Image;
	Image.Width = 3;
	Image.Height = 2;
	// Includes partly and fully transparent pixels. The last one of the first row keeps 1, 2, 3
	// under zero alpha, which would be lost if colours were multiplied by alpha on the way.
	Image.Pixels = {FColor(255, 0, 0), FColor(0, 255, 0, 128), FColor(0, 0, 255), FColor(1, 2, 3, 0),
		FColor(255, 255, 255), FColor(10, 20, 30, 40)};
	FTestDir Dir;
	const FString Path = Dir.File(TEXT("p.png"));
	ASSERT_TRUE(FSlateSoftwareRenderer::WritePng(Image, Path));
	TArray<uint8> Png;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Png, *Path));
	int32 W = 0, H = 0;
	TArray<FColor> Pixels;
	ASSERT_TRUE(HVReadPngPixels(Png, W, H, Pixels));
	EXPECT_EQ(W, 3);
	EXPECT_EQ(H, 2);
	EXPECT_EQ(Pixels, Image.Pixels);

	TArray<uint8> Cut = Png;
	// The closing IEND chunk takes 12 bytes and the checksum before it 4, so removing 20 bytes
	// also cuts four bytes of image data.
	Cut.SetNum(Png.Num() - 20);
	TArray<uint8> Flipped = Png;
	Flipped[Png.Num() - 20] ^= 0x55; // inside the image data: its checksum no longer holds
	// A header promising 5000 x 5000 pixels: more than is ever decoded.
	TArray<uint8> Huge = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0,
		0x13, 0x88, 0, 0, 0x13, 0x88, 8, 6, 0, 0, 0});
	struct FCase
	{
		const TArray<uint8>* Bytes;
		const char* Why;
	};
	const FCase Broken[] = {{&Cut, "cut short"}, {&Flipped, "damaged data"}, {&Huge, "too large"}};
	for (const FCase& C : Broken)
	{
		W = H = -5;
		// Emptied for each case, so that pixels from the good read above or from an earlier case
		// cannot hide or fake a failure.
		Pixels.Reset();
		EXPECT_FALSE(HVReadPngPixels(*C.Bytes, W, H, Pixels)) << C.Why;
		EXPECT_EQ(W, -5) << C.Why;
		EXPECT_TRUE(Pixels.IsEmpty()) << C.Why;
	}
}

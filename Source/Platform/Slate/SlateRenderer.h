// The headless renderer: a small software rasteriser that draws a draw list
// into pixels (boxes and rounded boxes with antialiased edges, textured
// images, FreeType text, clipping), and writes them as a PNG, so a frame can
// be looked at without a screen. Blending is done in linear colour and the
// result is stored as sRGB.
#pragma once

#include "DrawElements.h"

struct FSlateImage
{
	int32 Width = 0;
	int32 Height = 0;
	// Row by row from the top, sRGB.
	TArray<FColor> Pixels;

	FColor GetPixel(int32 X, int32 Y) const { return Pixels[Y * Width + X]; }
};

class FSlateSoftwareRenderer
{
public:
	static FSlateImage Render(const FSlateWindowElementList& DrawList, const FIntPoint& Size,
		const FLinearColor& ClearColor = FLinearColor::Black);
	// Replaces the file atomically; false when it cannot be encoded or written.
	static bool WritePng(const FSlateImage& Image, const FString& Path);
};

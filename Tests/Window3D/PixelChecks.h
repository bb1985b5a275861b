// Looking for things in a rendered picture: where a world point lands, the
// mean colour around a pixel, whether any pixel nearby passes a test. For the
// world renderer's tests and the game's screenshots.
#pragma once

#include "Platform/RenderGL/WorldScene.h"
#include "Platform/Slate/SlateRenderer.h"

#include <gtest/gtest.h>

namespace HVPixels
{
// Where a world point lands in the picture.
inline FVector2D At(const FHVWorldScene& Scene, const FVector& World)
{
	FVector2D P(-1, -1);
	EXPECT_TRUE(HVProjectToPixel(Scene, World, P));
	return P;
}

// Whether some pixel within Radius of a point passes Test.
template <typename F>
bool AnyNear(const FSlateImage& Image, FVector2D At, int32 Radius, F Test)
{
	for (int32 Y = int32(At.Y) - Radius; Y <= int32(At.Y) + Radius; ++Y)
	{
		for (int32 X = int32(At.X) - Radius; X <= int32(At.X) + Radius; ++X)
		{
			if (X >= 0 && Y >= 0 && X < Image.Width && Y < Image.Height && Test(Image.GetPixel(X, Y)))
			{
				return true;
			}
		}
	}
	return false;
}

inline float Luma(const FLinearColor& C)
{
	return 0.3f * C.R + 0.59f * C.G + 0.11f * C.B;
}

}

#define EXPECT_LOOK(Colour, Condition)                                                                       \
	do                                                                                                       \
	{                                                                                                        \
		const FLinearColor C = (Colour);                                                                     \
		EXPECT_TRUE(Condition) << #Colour << " = (" << C.R << ", " << C.G << ", " << C.B << ")";            \
	} while (0)

namespace HVPixels
{
// The mean colour of the pixels within Radius of a point.
inline FLinearColor Around(const FSlateImage& Image, FVector2D At, int32 Radius = 2)
{
	double R = 0, G = 0, B = 0;
	int32 N = 0;
	for (int32 Y = int32(At.Y) - Radius; Y <= int32(At.Y) + Radius; ++Y)
	{
		for (int32 X = int32(At.X) - Radius; X <= int32(At.X) + Radius; ++X)
		{
			if (X >= 0 && Y >= 0 && X < Image.Width && Y < Image.Height)
			{
				const FColor C = Image.GetPixel(X, Y);
				R += C.R;
				G += C.G;
				B += C.B;
				++N;
			}
		}
	}
	return N ? FLinearColor(float(R / N), float(G / N), float(B / N), 1.0f) : FLinearColor(0, 0, 0, 0);
}

}

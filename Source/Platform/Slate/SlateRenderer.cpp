/*
 * Paints a draw list on the CPU into a canvas of linear float colours, then converts the canvas to
 * an sRGB image that can be encoded as PNG. Render walks the elements in list order and picks a
 * canvas method by kind; each method works out the pixels an element touches and how much of each
 * is covered, and all of them end in Blend. Order matters, because every element is mixed with
 * what is already there. Blend does no bounds check, so the callers must keep coordinates inside
 * the canvas.
 */
#include "SlateRenderer.h"

#include "Platform/Core/FileHelper.h"
#include "SlateFonts.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// sRGB byte to linear, once.
const float* SRGBToLinearTable()
{
	static float Table[256];
	static bool bFilled = false;
	if (!bFilled)
	{
		for (int32 i = 0; i < 256; ++i)
		{
			// One channel is enough, because red, green and blue share the same sRGB curve. Alpha
			// is not looked up here, as it is already linear.
			Table[i] = FLinearColor(FColor(uint8(i), 0, 0, 255)).R;
		}
		bFilled = true;
	}
	return Table;
}

class FCanvas
{
public:
	FCanvas(int32 InWidth, int32 InHeight, const FLinearColor& Clear)
		: Width(InWidth), Height(InHeight), Pixels(size_t(InWidth) * size_t(InHeight), Clear)
	{
	}

	// "Over" blending of a straight-alpha colour with a coverage.
	void Blend(int32 X, int32 Y, const FLinearColor& C, float Coverage)
	{
		// X and Y must lie inside the canvas: Span ensures it for boxes and images, and DrawText
		// tests each pixel itself.
		const float A = FMath::Clamp(C.A * Coverage, 0.0f, 1.0f);
		if (A <= 0.0f)
		{
			return;
		}
		FLinearColor& D = Pixels[size_t(Y) * size_t(Width) + size_t(X)];
		// White at alpha 0.5 with full coverage over opaque black gives 0.5 in each colour, and
		// alpha 0.5 + 1 * 0.5 = 1, so an opaque canvas stays opaque.
		D.R = C.R * A + D.R * (1.0f - A);
		D.G = C.G * A + D.G * (1.0f - A);
		D.B = C.B * A + D.B * (1.0f - A);
		D.A = A + D.A * (1.0f - A);
	}

	// The integer pixel range touched by a rectangle, within the canvas.
	void Span(const FSlateRect& R, int32& X0, int32& Y0, int32& X1, int32& Y1) const
	{
		// Rounds outwards so partly covered edge pixels are included; X1 and Y1 are exclusive.
		// Left 2.3 and Right 5.1 give X0 = 2 and X1 = 6. A rectangle wholly off the canvas gives
		// an empty range, so the loops do not run.
		X0 = FMath::Max(0, FMath::FloorToInt(R.Left));
		Y0 = FMath::Max(0, FMath::FloorToInt(R.Top));
		X1 = FMath::Min(Width, FMath::CeilToInt(R.Right));
		Y1 = FMath::Min(Height, FMath::CeilToInt(R.Bottom));
	}

	// Fraction of pixel X..X+1 inside Lo..Hi.
	static float Cover(float Lo, float Hi, int32 X)
	{
		// For the span 2.3 to 5.1, pixel 2 gets 0.7, pixels 3 and 4 get 1 and pixel 5 gets 0.1.
		// Pixels outside would come out negative, which the clamp turns into 0.
		return FMath::Clamp(FMath::Min(Hi, float(X + 1)) - FMath::Max(Lo, float(X)), 0.0f, 1.0f);
	}

	void FillRect(const FSlateRect& Rect, const FSlateRect& Clip, const FLinearColor& Color, float Radius)
	{
		const FSlateRect R = Rect.IntersectionWith(Clip);
		if (R.IsEmpty())
		{
			return;
		}
		// Limits the radius to half the shorter side so opposite corners cannot overlap: a 40 by
		// 10 box with radius 8 gets 5. The unclipped Rect is used, so clipping cuts the shape and
		// does not round the cut edge.
		Radius = FMath::Min(Radius, FMath::Min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top) * 0.5f);
		int32 X0, Y0, X1, Y1;
		Span(R, X0, Y0, X1, Y1);
		for (int32 Y = Y0; Y < Y1; ++Y)
		{
			const float CY = Cover(R.Top, R.Bottom, Y);
			for (int32 X = X0; X < X1; ++X)
			{
				// The product of the two axis fractions is the covered area of the pixel: half by
				// half gives a quarter.
				float Coverage = CY * Cover(R.Left, R.Right, X);
				if (Radius > 0.0f)
				{
					Coverage *= CornerCoverage(Rect, Radius, X + 0.5f, Y + 0.5f);
				}
				Blend(X, Y, Color, Coverage);
			}
		}
	}

	void DrawImage(const FSlateDrawElement& E)
	{
		const ISlateTextureResource* Texture = E.Brush.GetResourceObject();
		const FColor* Source = Texture ? Texture->GetSlateTexturePixels() : nullptr;
		const FIntPoint TexSize = Texture ? Texture->GetSlateTextureSize() : FIntPoint();
		const FSlateRect R = E.Rect.IntersectionWith(E.ClipRect);
		// Beyond skipping useless work, a non-empty intersection means RectW and RectH are above
		// zero for the divisions below.
		if (!Source || TexSize.X <= 0 || TexSize.Y <= 0 || R.IsEmpty())
		{
			return;
		}
		const float* ToLinear = SRGBToLinearTable();
		const FBox2D UV = E.Brush.GetEffectiveUVRegion();
		const float RectW = E.Rect.Right - E.Rect.Left;
		const float RectH = E.Rect.Bottom - E.Rect.Top;
		int32 X0, Y0, X1, Y1;
		Span(R, X0, Y0, X1, Y1);
		for (int32 Y = Y0; Y < Y1; ++Y)
		{
			const float CY = Cover(R.Top, R.Bottom, Y);
			// Maps the pixel's centre through the unclipped rectangle, so a clipped image is cut
			// and not squeezed. With Top 10, height 20, a full UV range and 10 texel rows, Y = 29
			// gives 0.975 and so row 9.
			const double V = UV.Min.Y + (Y + 0.5 - E.Rect.Top) / RectH * (UV.Max.Y - UV.Min.Y);
			// The centre of a partly covered edge pixel can fall just outside the rectangle; the
			// clamp then takes the edge texel and keeps the index in range.
			const int32 TY = FMath::Clamp(FMath::FloorToInt(V * TexSize.Y), 0, TexSize.Y - 1);
			for (int32 X = X0; X < X1; ++X)
			{
				const double U = UV.Min.X + (X + 0.5 - E.Rect.Left) / RectW * (UV.Max.X - UV.Min.X);
				const int32 TX = FMath::Clamp(FMath::FloorToInt(U * TexSize.X), 0, TexSize.X - 1);
				const FColor& S = Source[TY * TexSize.X + TX];
				const FLinearColor C(ToLinear[S.R] * E.Color.R, ToLinear[S.G] * E.Color.G, ToLinear[S.B] * E.Color.B,
					S.A / 255.0f * E.Color.A);
				Blend(X, Y, C, CY * Cover(R.Left, R.Right, X));
			}
		}
	}

	void DrawText(const FSlateDrawElement& E)
	{
		// Scaled text is drawn at quarter-point steps, so an animated scale
		// does not make a new glyph cache every frame.
		FSlateFontInfo Font = E.Font;
		// Size 10 at scale 1.13 is 11.3, which becomes 11.25. The baseline and glyphs below both
		// use this rounded font, so they agree.
		Font.Size = std::round(Font.Size * E.Scale * 4.0f) / 4.0f;
		const float Baseline = E.Rect.Top + FSlateFontMeasure::GetBaseline(Font);
		const FSlateRect Clip = E.ClipRect;
		FSlateFontMeasure::ForEachGlyph(E.Text, 0, E.Text.Len(), Font,
			[&](const FSlateGlyph& Glyph, float PenX)
			{
				// Glyph bitmaps are placed on whole pixels, so their coverage needs no resampling.
				// Top counts upwards while rows count downwards: a baseline at 20 with Top 9
				// starts at row 11.
				const int32 Left = int32(std::lround(E.Rect.Left + PenX)) + Glyph.Left;
				const int32 Top = int32(std::lround(Baseline)) - Glyph.Top;
				for (int32 GY = 0; GY < Glyph.Height; ++GY)
				{
					const int32 Y = Top + GY;
					// Clipping is decided at the pixel's centre, so text is cut at whole pixels,
					// whereas boxes and images fade by fraction at a clip edge.
					if (Y < 0 || Y >= Height || Y + 0.5f < Clip.Top || Y + 0.5f >= Clip.Bottom)
					{
						continue;
					}
					for (int32 GX = 0; GX < Glyph.Width; ++GX)
					{
						const int32 X = Left + GX;
						if (X < 0 || X >= Width || X + 0.5f < Clip.Left || X + 0.5f >= Clip.Right)
						{
							continue;
						}
						const uint8 Coverage = Glyph.Coverage[GY * Glyph.Width + GX];
						if (Coverage)
						{
							Blend(X, Y, E.Color, Coverage / 255.0f);
						}
					}
				}
			});
	}

	FSlateImage Resolve() const
	{
		FSlateImage Image;
		Image.Width = Width;
		Image.Height = Height;
		Image.Pixels.SetNum(Width * Height);
		for (size_t i = 0; i < Pixels.size(); ++i)
		{
			Image.Pixels[int32(i)] = Pixels[i].ToFColor(true);
		}
		return Image;
	}

private:
	// Antialiased coverage of a point near a rounded corner.
	static float CornerCoverage(const FSlateRect& Rect, float Radius, float PX, float PY)
	{
		// Finds the nearest point of the rectangle shrunk by Radius on every side. If either
		// coordinate is unchanged, the point lies outside the four corner squares and is fully
		// covered.
		const float CX = PX < Rect.Left + Radius ? Rect.Left + Radius : (PX > Rect.Right - Radius ? Rect.Right - Radius : PX);
		const float CY = PY < Rect.Top + Radius ? Rect.Top + Radius : (PY > Rect.Bottom - Radius ? Rect.Bottom - Radius : PY);
		if (CX == PX || CY == PY)
		{
			return 1.0f;
		}
		const float Distance = std::sqrt((PX - CX) * (PX - CX) + (PY - CY) * (PY - CY));
		// Fades over one pixel across the arc: with radius 8, distance 7.5 gives 1, 8 gives 0.5
		// and 8.5 gives 0.
		return FMath::Clamp(Radius - Distance + 0.5f, 0.0f, 1.0f);
	}

	int32 Width;
	int32 Height;
	std::vector<FLinearColor> Pixels;
};
}

FSlateImage FSlateSoftwareRenderer::Render(
	const FSlateWindowElementList& DrawList, const FIntPoint& Size, const FLinearColor& ClearColor)
{
	// Negative sizes become 0, which yields an image without pixels.
	FCanvas Canvas(FMath::Max(0, Size.X), FMath::Max(0, Size.Y), ClearColor);
	for (const FSlateDrawElement& E : DrawList.GetElements())
	{
		switch (E.Kind)
		{
		case ESlateDrawElement::Box:
			Canvas.FillRect(E.Rect, E.ClipRect, E.Color, 0.0f);
			break;
		case ESlateDrawElement::RoundedBox:
			Canvas.FillRect(E.Rect, E.ClipRect, E.Color, E.CornerRadius);
			break;
		case ESlateDrawElement::Image:
			Canvas.DrawImage(E);
			break;
		case ESlateDrawElement::Text:
			Canvas.DrawText(E);
			break;
		}
	}
	return Canvas.Resolve();
}

bool FSlateSoftwareRenderer::WritePng(const FSlateImage& Image, const FString& Path)
{
	// libpng gets only a pointer and the dimensions, so a pixel array shorter than Width * Height
	// would be read past its end.
	if (Image.Width <= 0 || Image.Height <= 0 || Image.Pixels.Num() != Image.Width * Image.Height)
	{
		return false;
	}
	// FColor is stored B, G, R, A.
	png_image Png;
	std::memset(&Png, 0, sizeof(Png));
	Png.version = PNG_IMAGE_VERSION;
	Png.width = png_uint_32(Image.Width);
	Png.height = png_uint_32(Image.Height);
	Png.format = PNG_FORMAT_BGRA;
	png_alloc_size_t Bytes = 0;
	// With a null buffer this call only reports the size needed; the second call writes the data.
	if (!png_image_write_to_memory(&Png, nullptr, &Bytes, 0, Image.Pixels.GetData(), 0, nullptr))
	{
		return false;
	}
	TArray<uint8> Encoded;
	Encoded.SetNum(int32(Bytes));
	if (!png_image_write_to_memory(&Png, Encoded.GetData(), &Bytes, 0, Image.Pixels.GetData(), 0, nullptr))
	{
		return false;
	}
	Encoded.SetNum(int32(Bytes));
	return FFileHelper::SaveArrayToFile(Encoded, *Path);
}

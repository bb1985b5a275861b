// The headless renderer draws a small tree into a PNG that reads back with
// the expected colours.
#include "SlateTestFixture.h"

#include "Platform/Slate/SlateRenderer.h"
#include "Support/TestFiles.h"

#include <limits>

namespace
{
// A 2 x 2 picture: red, green / blue, white.
class FTestTexture : public ISlateTextureResource
{
public:
	FIntPoint GetSlateTextureSize() const override { return FIntPoint(2, 2); }
	const FColor* GetSlateTexturePixels() const override { return Pixels; }

private:
	// Stored row by row from the top, so index 1 is the top right texel, the one that the UV
	// region 0.5..1 by 0..0.5 selects.
	FColor Pixels[4] = {FColor(255, 0, 0), FColor(0, 255, 0), FColor(0, 0, 255), FColor(255, 255, 255)};
};

// Two kinds of check share this fixture: one test reads pixels back from a written image, the
// others look only at the elements in the draw list.
class RenderTest : public FSlateTest
{
};

TEST_F(RenderTest, WritesAPngOfTheFrame)
{
	// Must match the size given to Render() below, and comes before Show() so that the tree is
	// laid out for it.
	FSlateApplication::Get().SetViewportSize(FVector2D(64, 48));
	FTestTexture Texture;
	FSlateImageBrush Picture(&Texture, FVector2D(16, 16));
	Picture.SetUVRegion(FBox2D(FVector2D(0.5, 0), FVector2D(1, 0.5))); // the green texel
	// White leaves the colour to the border: brush and background colour are multiplied, which
	// gives pure red.
	const FSlateRoundedBoxBrush Rounded(FLinearColor::White, 4);
	const FSlateBrush* NoBrush = FStyleDefaults::GetNoBrush();
	// Later slots draw over earlier ones. The rounded box covers 8..24 on both axes, and the
	// picture 40..56 across and 8..24 down. The border without a brush lies over them both and
	// must not hide them.
	Show(SNew(SOverlay)
		+ SOverlay::Slot()[SNew(SBorder).BorderBackgroundColor(FLinearColor::Blue)]
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(8, 8, 0, 0)[
			SNew(SBox).WidthOverride(16.f).HeightOverride(16.f)[
				SNew(SBorder).BorderImage(&Rounded).BorderBackgroundColor(FLinearColor::Red)]]
		+ SOverlay::Slot().HAlign(HAlign_Right).VAlign(VAlign_Top).Padding(0, 8, 8, 0)[SNew(SImage).Image(&Picture)]
		+ SOverlay::Slot()[SNew(SBorder).BorderImage(NoBrush)]
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Bottom).Padding(4)[
			SNew(STextBlock).Text(FText::FromString(TEXT("HQ"))).Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 12))]);

	FTestDir Dir;
	const FString Path = Dir.File(TEXT("frame.png"));
	// Writing the file and reading it again checks the encoding along with the drawing.
	ASSERT_TRUE(FSlateSoftwareRenderer::WritePng(
		FSlateSoftwareRenderer::Render(FSlateApplication::Get().GetDrawList(), FIntPoint(64, 48)), Path));
	FSlateImage Image;
	ASSERT_TRUE(ReadTestPng(Path, Image));
	ASSERT_EQ(Image.Width, 64);
	ASSERT_EQ(Image.Height, 48);

	struct FProbe
	{
		int32 X;
		int32 Y;
		FColor Expected;
	};
	// Pixel 23 is the last column of the rounded box, which ends at 24. The probe at (41, 9) lies
	// near the picture's corner, where a wrong UV region would let the neighbouring texels show.
	const FProbe Probes[] = {
		{32, 20, FColor(0, 0, 255)}, // background
		{16, 16, FColor(255, 0, 0)}, // middle of the rounded box
		{8, 8, FColor(0, 0, 255)},   // its rounded-off corner
		{23, 8, FColor(0, 0, 255)},  // the other top corner
		{8, 16, FColor(255, 0, 0)},  // its left edge, away from the corners
		{48, 16, FColor(0, 255, 0)}, // the picture shows only its green quarter
		{41, 9, FColor(0, 255, 0)},
	};
	for (const FProbe& P : Probes)
	{
		EXPECT_EQ(Image.GetPixel(P.X, P.Y), P.Expected) << P.X << "," << P.Y;
	}
	// The white text shows in the lower left, over the blue.
	int32 Bright = 0;
	// The scan starts at 24, just below the red box. Blue has no red in it, so a high red value
	// here can come only from the white text.
	for (int32 Y = 24; Y < 48; ++Y)
	{
		for (int32 X = 0; X < 32; ++X)
		{
			Bright += Image.GetPixel(X, Y).R > 200 ? 1 : 0;
		}
	}
	EXPECT_GT(Bright, 20);
}

TEST_F(RenderTest, ABrushOnADestroyedTextureDrawsNothing)
{
	FSlateBrush Brush;
	{
		// The inner scope destroys the texture while the brush and the image that shows it live
		// on.
		FTestTexture Texture;
		Brush.SetResourceObject(&Texture);
		EXPECT_EQ(Brush.GetResourceObject(), &Texture);
		Show(SNew(SImage).Image(&Brush));
		// Proves that the image did draw before, so the empty list at the end is due to the lost
		// texture.
		ASSERT_EQ(FSlateApplication::Get().GetDrawList().GetElements().Num(), 1);
	}
	EXPECT_EQ(Brush.GetResourceObject(), nullptr);
	Driver.Frame();
	EXPECT_TRUE(FSlateApplication::Get().GetDrawList().GetElements().IsEmpty());
}

TEST_F(RenderTest, ProgressBarDrawsItsPercentClampedToTheTrack)
{
	TOptional<float> Meter;
	const FLinearColor Fill(0.9f, 0.2f, 0.1f, 1.0f);
	// The getter holds Meter by reference, so assigning to it changes the bar at the next frame.
	const TSharedRef<SProgressBar> Bar =
		SNew(SProgressBar).Percent([&] { return Meter; }).FillColorAndOpacity(Fill);
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[
		SNew(SBox).WidthOverride(200.f).HeightOverride(10.f)[Bar]]);

	struct FCase
	{
		TOptional<float> Raw;
		float FillWidth; // 0: the track alone
	};
	// The track is 200 wide, so 0.25 fills 50. Values above 1, infinity included, stop at 200;
	// negative values, NaN and an unset percent fill nothing.
	const FCase Cases[] = {
		{TOptional<float>(0.25f), 50},
		{TOptional<float>(1.0f), 200},
		{TOptional<float>(1.75f), 200},
		{TOptional<float>(-0.5f), 0},
		{TOptional<float>(0.0f), 0},
		{TOptional<float>(std::numeric_limits<float>::quiet_NaN()), 0},
		{TOptional<float>(std::numeric_limits<float>::infinity()), 200},
		{NullOpt, 0},
	};
	for (const FCase& Case : Cases)
	{
		// An unset optional has no value to read, so a number that no case uses marks it in the
		// trace.
		SCOPED_TRACE(Case.Raw.IsSet() ? Case.Raw.GetValue() : -999.0f);
		Meter = Case.Raw;
		Driver.Frame();
		const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
		// An empty bar adds no second element at all, not one of zero width. Asserted because the
		// elements are indexed below.
		ASSERT_EQ(Elements.Num(), Case.FillWidth > 0 ? 2 : 1);
		EXPECT_EQ(Elements[0].Rect, FSlateRect(0, 0, 200, 10));
		EXPECT_TRUE(Elements[0].Color.Equals(SProgressBar::TrackColor));
		if (Case.FillWidth > 0)
		{
			EXPECT_EQ(Elements[1].Rect, FSlateRect(0, 0, Case.FillWidth, 10));
			EXPECT_TRUE(Elements[1].Color.Equals(Fill));
		}
	}
}

TEST_F(RenderTest, AnImageDrawsTheBrushItsGetterReturnsThisFrame)
{
	FTestTexture Texture;
	FSlateImageBrush First(&Texture, FVector2D(16, 16));
	FSlateImageBrush Second(&Texture, FVector2D(16, 16), FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
	const FSlateBrush* Current = &First;
	const TSharedRef<SImage> Image = SNew(SImage).Image([&] { return Current; });
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[Image]);
	// Returns a copy of the current list, so call it again after each frame.
	auto Drawn = [] { return FSlateApplication::Get().GetDrawList().GetElements(); };
	ASSERT_EQ(Drawn().Num(), 1);
	EXPECT_FALSE(Drawn()[0].Brush.GetUVRegion().bIsValid);

	// A change to the brush itself shows on the next frame, not before.
	const FBox2D Quarter(FVector2D(0.5, 0.5), FVector2D(1, 1));
	First.SetUVRegion(Quarter);
	// The drawn element keeps the brush as it was when the frame was made, so the edit cannot
	// reach it.
	EXPECT_FALSE(Drawn()[0].Brush.GetUVRegion().bIsValid);
	Driver.Frame();
	EXPECT_EQ(Drawn()[0].Brush.GetUVRegion(), Quarter);

	// Another pointer, then null: nothing drawn, no size asked for.
	Current = &Second;
	Driver.Frame();
	ASSERT_EQ(Drawn().Num(), 1);
	// The second brush differs only in its tint, so the grey shows that the getter was asked
	// again.
	EXPECT_TRUE(Drawn()[0].Color.Equals(FLinearColor(0.5f, 0.5f, 0.5f, 1.0f)));
	Current = nullptr;
	Driver.Frame();
	EXPECT_TRUE(Drawn().IsEmpty());
	// With no brush the image drops the 16 x 16 it asked for before.
	EXPECT_EQ(Image->GetDesiredSize(), FVector2D::ZeroVector);
}
}

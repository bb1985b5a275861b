// The headless renderer draws a small tree into a PNG that reads back with
// the expected colours.
#include "SlateTestFixture.h"

#include "Platform/Slate/SlateRenderer.h"
#include "Support/TestFiles.h"

namespace
{
// A 2 x 2 picture: red, green / blue, white.
class FTestTexture : public ISlateTextureResource
{
public:
	FIntPoint GetSlateTextureSize() const override { return FIntPoint(2, 2); }
	const FColor* GetSlateTexturePixels() const override { return Pixels; }

private:
	FColor Pixels[4] = {FColor(255, 0, 0), FColor(0, 255, 0), FColor(0, 0, 255), FColor(255, 255, 255)};
};

class RenderTest : public FSlateTest
{
};

TEST_F(RenderTest, WritesAPngOfTheFrame)
{
	FSlateApplication::Get().SetViewportSize(FVector2D(64, 48));
	FTestTexture Texture;
	FSlateImageBrush Picture(&Texture, FVector2D(16, 16));
	Picture.SetUVRegion(FBox2D(FVector2D(0.5, 0), FVector2D(1, 0.5))); // the green texel
	const FSlateRoundedBoxBrush Rounded(FLinearColor::White, 4);
	const FSlateBrush* NoBrush = FStyleDefaults::GetNoBrush();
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
		FTestTexture Texture;
		Brush.SetResourceObject(&Texture);
		EXPECT_EQ(Brush.GetResourceObject(), &Texture);
		Show(SNew(SImage).Image(&Brush));
		ASSERT_EQ(FSlateApplication::Get().GetDrawList().GetElements().Num(), 1);
	}
	EXPECT_EQ(Brush.GetResourceObject(), nullptr);
	Driver.Frame();
	EXPECT_TRUE(FSlateApplication::Get().GetDrawList().GetElements().IsEmpty());
}
}

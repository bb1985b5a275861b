// The widgets' draw list drawn with OpenGL matches the headless renderer's
// picture of the same frame, pixel for pixel within rounding.
#include "CardScene.h"
#include "Platform/Launch/SDLBackend.h"
#include "Platform/RenderGL/GLFrame.h"
#include "Platform/RenderGL/GLSlateRenderer.h"
#include "Platform/Slate/SlateRenderer.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Both renderers blend in linear colour and store sRGB bytes; the GL target
// keeps half floats, so a channel may differ by a step (two at most).
constexpr int32 ChannelTolerance = 2;

struct FDifference
{
	int32 Worst = 0;
	int32 Pixels = 0;
	int32 WorstX = 0;
	int32 WorstY = 0;
};

FDifference Compare(const FSlateImage& A, const FSlateImage& B)
{
	FDifference D;
	for (int32 Y = 0; Y < A.Height; ++Y)
	{
		for (int32 X = 0; X < A.Width; ++X)
		{
			const FColor P = A.GetPixel(X, Y), Q = B.GetPixel(X, Y);
			const int32 Diff = FMath::Max(FMath::Max(std::abs(P.R - Q.R), std::abs(P.G - Q.G)),
				FMath::Max(std::abs(P.B - Q.B), std::abs(P.A - Q.A)));
			D.Pixels += Diff > 0 ? 1 : 0;
			if (Diff > D.Worst)
			{
				D.Worst = Diff;
				D.WorstX = X;
				D.WorstY = Y;
			}
		}
	}
	return D;
}

class HudRenderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FHVSDLBackend::FOptions Options;
		Options.WindowSize = FIntPoint(1280, 720);
		Options.MinFrameTime = 0.0f;
		Options.bKeepFrames = true;
		FString Error;
		Backend = FHVSDLBackend::Create(Options, Error);
		ASSERT_TRUE(Backend) << Error.ToUtf8();
		FSlateApplication::Create();
		Viewport = SNew(SViewport);
		FSlateApplication::Get().RegisterGameViewport(Viewport.ToSharedRef());
		FSlateApplication::Get().SetViewportSize(Backend->GetViewportSize());
	}
	void TearDown() override
	{
		FSlateApplication::Shutdown();
		Backend.Reset();
	}

	// Paints the widgets, presents the frame and gives both pictures.
	void DrawBoth(FSlateImage& OutGL, FSlateImage& OutSoftware)
	{
		FSlateApplication::Get().Tick(1.0f / 60.0f);
		Backend->Present();
		OutGL = Backend->GetLastFrame();
		const FVector2D Size = Backend->GetViewportSize();
		OutSoftware = FSlateSoftwareRenderer::Render(
			FSlateApplication::Get().GetDrawList(), FIntPoint(int32(Size.X), int32(Size.Y)));
	}

	TUniquePtr<FHVSDLBackend> Backend;
	TSharedPtr<SViewport> Viewport;
};
}

TEST_F(HudRenderTest, TheStoreSizedFrameMatchesTheHeadlessPictureAndIsWrittenAsAScreenshot)
{
	FCardScene Scene;
	Viewport->AddOverlayWidget(Scene.MakeTree(), 0);
	FSlateImage GL, Software;
	DrawBoth(GL, Software);
	ASSERT_EQ(GL.Width, 1280);
	ASSERT_EQ(GL.Height, 720);
	ASSERT_EQ(Software.Width, GL.Width);
	ASSERT_EQ(Software.Height, GL.Height);
	// The frame really has every kind of element in it.
	int32 Kinds[4] = {};
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		++Kinds[E.Kind];
	}
	EXPECT_GT(Kinds[ESlateDrawElement::Box], 0);
	EXPECT_GE(Kinds[ESlateDrawElement::RoundedBox], 36);
	EXPECT_GE(Kinds[ESlateDrawElement::Image], 36);
	EXPECT_GE(Kinds[ESlateDrawElement::Text], 36 * 3);

	// The headless renderer's PNG of the same frame, as the game writes it.
	FTestDir Dir;
	const FString HeadlessPath = Dir.File(TEXT("headless.png"));
	ASSERT_TRUE(FSlateSoftwareRenderer::WritePng(Software, HeadlessPath));
	FSlateImage Headless;
	ASSERT_TRUE(ReadTestPng(HeadlessPath, Headless));
	const FDifference D = Compare(GL, Headless);
	EXPECT_TRUE(Backend->GetGLFrame()->DrawsIntoWindow());
	EXPECT_LE(D.Worst, ChannelTolerance) << "worst at " << D.WorstX << "," << D.WorstY << " of " << D.Pixels
										 << " differing pixels";
	// Drawn offscreen and resolved (windows without an sRGB framebuffer), too.
	FHVGLFrame Offscreen(true);
	ASSERT_TRUE(Offscreen.IsValid()) << Offscreen.GetError().ToUtf8();
	EXPECT_FALSE(Offscreen.DrawsIntoWindow());
	Offscreen.Draw(FIntPoint(1280, 720), &FSlateApplication::Get().GetDrawList());
	const FSlateImage Resolved = Offscreen.ReadBack();
	ASSERT_EQ(Resolved.Width, 1280);
	const FDifference R = Compare(Resolved, Software);
	EXPECT_LE(R.Worst, ChannelTolerance) << "worst at " << R.WorstX << "," << R.WorstY << " of " << R.Pixels
										 << " differing pixels";

	// The screenshot is the window's own frame and reads back as written.
	const FString Path = Dir.File(TEXT("window.png"));
	ASSERT_TRUE(Backend->WriteScreenshot(Path));
	FSlateImage Read;
	ASSERT_TRUE(ReadTestPng(Path, Read));
	EXPECT_EQ(Compare(Read, GL).Worst, 0);
	if (const char* Keep = std::getenv("HV_KEEP_FRAMES"))
	{
		FSlateSoftwareRenderer::WritePng(GL, FString::FromUtf8(Keep) + TEXT("/gl.png"));
		FSlateSoftwareRenderer::WritePng(Software, FString::FromUtf8(Keep) + TEXT("/software.png"));
	}
}

namespace
{
// A picture whose pixels can be replaced (a texture streaming in).
class FSwappableTexture : public ISlateTextureResource
{
public:
	explicit FSwappableTexture(FColor Color) { Fill(Color); }
	void Fill(FColor Color)
	{
		TArray<FColor> Next;
		Next.Init(Color, 4 * 4);
		Pixels = MoveTemp(Next);
	}
	FIntPoint GetSlateTextureSize() const override { return FIntPoint(4, 4); }
	const FColor* GetSlateTexturePixels() const override { return Pixels.GetData(); }

private:
	TArray<FColor> Pixels;
};

const FSlateRect Everywhere(0, 0, 320, 240);

FSlateImage DrawGL(FHVGLFrame& Frame, const FSlateWindowElementList& List)
{
	Frame.Draw(FIntPoint(320, 240), &List);
	return Frame.ReadBack();
}
}

TEST_F(HudRenderTest, OverlapsOfEveryKindKeepPaintOrder)
{
	FHVGLFrame& Frame = *Backend->GetGLFrame();
	FSwappableTexture Red(FColor(255, 0, 0)), Green(FColor(0, 255, 0));
	const FSlateImageBrush RedBrush(&Red, FVector2D(4, 4)), GreenBrush(&Green, FVector2D(4, 4));
	const FSlateRoundedBoxBrush Rounded(FLinearColor::White, 6.0f);
	const FSlateFontInfo Font = FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 20);
	FSlateWindowElementList List;
	// A stack where each element covers part of the one before, alternating
	// kinds and pictures, with translucency so that the order shows.
	for (int32 i = 0; i < 6; ++i)
	{
		const float X = 10.5f + i * 17.0f, Y = 12.25f + i * 11.0f;
		List.AddBrush(FSlateRect(X, Y, X + 60, Y + 40), 1.0f, i % 2 ? RedBrush : GreenBrush,
			FLinearColor(1, 1, 1, 0.7f), Everywhere);
		List.AddText(FVector2D(X + 5, Y + 5), FVector2D(80, 30), TEXT("Vault"), 0, 5, Font, 1.0f,
			FLinearColor(0.2f, 0.3f, 1.0f, 0.8f), Everywhere);
		List.AddBrush(FSlateRect(X + 20, Y + 15, X + 70, Y + 45), 1.0f, Rounded, FLinearColor(1, 0.8f, 0.1f, 0.6f),
			FSlateRect(0, 0, X + 50.5f, 240));
		List.AddBox(FSlateRect(X + 30, Y + 25, X + 40, Y + 60), FLinearColor(0.1f, 1, 1, 0.5f), Everywhere);
	}
	const FDifference D = Compare(DrawGL(Frame, List), FSlateSoftwareRenderer::Render(List, FIntPoint(320, 240)));
	EXPECT_LE(D.Worst, ChannelTolerance) << "worst at " << D.WorstX << "," << D.WorstY;
}

TEST_F(HudRenderTest, PicturesFollowTheirResourcesAndTextOutgrowsTheGlyphAtlas)
{
	FHVGLFrame& Frame = *Backend->GetGLFrame();
	FHVGLSlateRenderer& Renderer = Frame.GetSlateRenderer();
	TOptional<FSwappableTexture> Slot;
	Slot.Emplace(FColor(255, 0, 0));
	FSlateImageBrush Brush(&Slot.GetValue(), FVector2D(4, 4));
	auto Picture = [&]() {
		FSlateWindowElementList List;
		List.AddBrush(FSlateRect(0, 0, 320, 240), 1.0f, Brush, FLinearColor::White, Everywhere);
		return DrawGL(Frame, List).GetPixel(100, 100);
	};
	EXPECT_EQ(Picture(), FColor(255, 0, 0));
	// New pixels are uploaded again.
	Slot.GetValue().Fill(FColor(0, 0, 255));
	EXPECT_EQ(Picture(), FColor(0, 0, 255));
	// A new resource where the old one was is not taken for it.
	Slot.Reset();
	Slot.Emplace(FColor(0, 255, 0));
	Brush.SetResourceObject(&Slot.GetValue());
	EXPECT_EQ(Picture(), FColor(0, 255, 0));
	EXPECT_EQ(Renderer.GetTextureCount(), 1);

	// Large glyphs of many letters: more than the atlas holds in one frame.
	FString Letters;
	for (TCHAR C = 0x21; C < 0x7F; ++C)
	{
		Letters += C;
	}
	for (TCHAR C = 0xC0; C < 0x180; ++C)
	{
		Letters += C;
	}
	for (TCHAR C = 0x391; C < 0x3CA; ++C)
	{
		Letters += C;
	}
	const FSlateFontInfo Huge = FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 90);
	FSlateWindowElementList List;
	for (int32 i = 0; i < Letters.Len(); ++i)
	{
		List.AddText(FVector2D(float((i * 37) % 260), float((i * 53) % 180)), FVector2D(100, 130), Letters, i, 1,
			Huge, 1.0f, FLinearColor(1, 1, 1, 0.5f), Everywhere);
	}
	const FDifference D = Compare(DrawGL(Frame, List), FSlateSoftwareRenderer::Render(List, FIntPoint(320, 240)));
	EXPECT_LE(D.Worst, ChannelTolerance) << "worst at " << D.WorstX << "," << D.WorstY;
	EXPECT_LT(Renderer.GetAtlasGlyphCount(), Letters.Len());
}

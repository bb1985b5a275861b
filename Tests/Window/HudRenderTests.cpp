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

	const FDifference D = Compare(GL, Software);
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
	FTestDir Dir;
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

// The windowed backend on a virtual display: the window and its GL context,
// the frame's passes, and the window following the game user settings.
#include "Platform/Launch/SDLBackend.h"
#include "Platform/RenderGL/GLApi.h"
#include "Platform/RenderGL/GLFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
TUniquePtr<FHVSDLBackend> OpenWindow(FIntPoint Size, bool bKeepFrames = true)
{
	FHVSDLBackend::FOptions Options;
	Options.WindowSize = Size;
	Options.MinFrameTime = 0.0f;
	Options.bKeepFrames = bKeepFrames;
	FString Error;
	TUniquePtr<FHVSDLBackend> Backend = FHVSDLBackend::Create(Options, Error);
	EXPECT_TRUE(Backend) << Error.ToUtf8();
	return Backend;
}
}

TEST(Window, OpensAtTheAskedSizeWithAnOpenGL33CoreContext)
{
	TUniquePtr<FHVSDLBackend> Backend = OpenWindow(FIntPoint(800, 600));
	ASSERT_TRUE(Backend);
	EXPECT_EQ(Backend->GetViewportSize(), FVector2D(800, 600));
	int W = 0, H = 0;
	SDL_GetWindowSize(Backend->GetWindow(), &W, &H);
	EXPECT_EQ(W, 800);
	EXPECT_EQ(H, 600);
	GLint Major = 0, Minor = 0, Profile = 0;
	glGetIntegerv(GL_MAJOR_VERSION, &Major);
	glGetIntegerv(GL_MINOR_VERSION, &Minor);
	glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &Profile);
	EXPECT_GE(Major * 10 + Minor, 33);
	EXPECT_TRUE(Profile & GL_CONTEXT_CORE_PROFILE_BIT);
	ASSERT_NE(Backend->GetGLFrame(), nullptr);
	EXPECT_FALSE(Backend->IsQuitRequested());
}

TEST(Window, TheWorldPassDrawsIntoTheSceneTargetWithDepth)
{
	TUniquePtr<FHVSDLBackend> Backend = OpenWindow(FIntPoint(64, 48));
	ASSERT_TRUE(Backend);
	FHVGLPassContext Seen;
	int32 Calls = 0;
	// The world pass paints the whole target mid grey (linear 0.5).
	Backend->GetGLFrame()->SetWorldPass([&](const FHVGLPassContext& Context) {
		Seen = Context;
		++Calls;
		GLint Bound = 0;
		glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Bound);
		EXPECT_EQ(uint32(Bound), Context.Framebuffer);
		GLint DepthBits = 0;
		glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
			Context.Framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &DepthBits);
		EXPECT_GE(DepthBits, 16);
		glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
	});
	Backend->BeginFrame();
	Backend->Present();
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Seen.Size, FIntPoint(64, 48));
	// Xvfb's software GL offers an sRGB framebuffer: the frame goes straight in.
	EXPECT_TRUE(Backend->GetGLFrame()->DrawsIntoWindow());
	EXPECT_EQ(Seen.Framebuffer, 0u);
	const FSlateImage& Shot = Backend->GetLastFrame();
	ASSERT_EQ(Shot.Width, 64);
	ASSERT_EQ(Shot.Height, 48);
	// Linear 0.5 is sRGB 188 (as FLinearColor stores it).
	const FColor Expected = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f).ToFColor(true);
	EXPECT_EQ(Shot.GetPixel(0, 0), Expected);
	EXPECT_EQ(Shot.GetPixel(63, 47), Expected);
	EXPECT_EQ(Backend->GetPresentedFrames(), 1);

	// The offscreen target (windows without an sRGB framebuffer) has its own
	// framebuffer object with depth, and the same result.
	FHVGLFrame Offscreen(true);
	ASSERT_TRUE(Offscreen.IsValid());
	Offscreen.SetWorldPass([&](const FHVGLPassContext& Context) {
		Seen = Context;
		GLint DepthBits = 0;
		glGetFramebufferAttachmentParameteriv(
			GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &DepthBits);
		EXPECT_GE(DepthBits, 16);
		glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
	});
	Offscreen.Draw(FIntPoint(64, 48), nullptr);
	EXPECT_NE(Seen.Framebuffer, 0u);
	const FSlateImage Resolved = Offscreen.ReadBack();
	ASSERT_EQ(Resolved.Width, 64);
	EXPECT_EQ(Resolved.GetPixel(10, 10), Expected);
}

// Below full resolution the world pass draws into a smaller target of its
// own, which is stretched over the whole frame before the HUD.
TEST(Window, AScaledWorldPassFillsTheFrame)
{
	EXPECT_EQ(FHVGLFrame::WorldScaleForQuality(3), 1.0f);
	EXPECT_EQ(FHVGLFrame::WorldScaleForQuality(-1), 1.0f);
	EXPECT_LT(FHVGLFrame::WorldScaleForQuality(0), FHVGLFrame::WorldScaleForQuality(2));
	TUniquePtr<FHVSDLBackend> Backend = OpenWindow(FIntPoint(64, 48));
	ASSERT_TRUE(Backend);
	FHVGLPassContext Seen;
	Backend->GetGLFrame()->SetWorldScale(0.5f);
	Backend->GetGLFrame()->SetWorldPass([&](const FHVGLPassContext& Context) {
		Seen = Context;
		glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
	});
	Backend->BeginFrame();
	Backend->Present();
	EXPECT_EQ(Seen.Size, FIntPoint(32, 24));
	EXPECT_NE(Seen.Framebuffer, 0u);
	const FSlateImage& Shot = Backend->GetLastFrame();
	ASSERT_EQ(Shot.Width, 64);
	const FColor Expected = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f).ToFColor(true);
	for (const FIntPoint P : {FIntPoint(0, 0), FIntPoint(63, 47), FIntPoint(31, 20)})
	{
		const FColor C = Shot.GetPixel(P.X, P.Y);
		EXPECT_NEAR(C.R, Expected.R, 1);
		EXPECT_NEAR(C.B, Expected.B, 1);
	}
}

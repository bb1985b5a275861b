/*
 * Runs the HUD under a manual clock and reads back what was drawn. Frames moves the clock and
 * draws, and ClickText ends with a frame, so checks made after either see the updated screen.
 * ImagesOf searches the application's current draw list and returns pointers into it, so fetch
 * them again after another frame.
 */
#include "HudScreens/HudScreensFixture.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Support/TestFiles.h"

#include <cstdlib>

void FHudScreensTest::Frames(int32 Count)
{
	for (int32 i = 0; i < Count; ++i)
	{
		// The clock moves before the draw, so each frame is drawn at its new time: 20 frames end a
		// third of a second later.
		Clock.Advance(1.0 / 60.0);
		Driver.Frame();
	}
}

bool FHudScreensTest::ClickText(const TCHAR* Text)
{
	const bool bClicked = Driver.ClickText(FString(Text));
	Frames();
	return bClicked;
}

FSlateImage FHudScreensTest::Snapshot(const TCHAR* Name) const
{
	// An unset and an empty variable both fall back to /tmp.
	const char* Tmp = std::getenv("HV_TEST_TMP");
	const FString Dir = FPaths::Combine(FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp"), FString(TEXT("hud-snapshots")));
	IFileManager::Get().MakeDirectory(*Dir, true);
	const FString Path = FPaths::Combine(Dir, FString(Name) + TEXT(".png"));
	const FVector2D Size = FSlateApplication::Get().GetViewportSize();
	const FSlateImage Frame = FSlateSoftwareRenderer::Render(
		FSlateApplication::Get().GetDrawList(), FIntPoint(int32(Size.X), int32(Size.Y)), SnapshotBackground);
	FSlateImage Read;
	EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Frame, Path)) << Path.ToUtf8();
	EXPECT_TRUE(ReadTestPng(Path, Read)) << Path.ToUtf8();
	return Read;
}

TSharedPtr<SWidget> FHudScreensTest::Up(const TSharedPtr<SWidget>& Widget, int32 Levels)
{
	TSharedPtr<SWidget> At = Widget;
	// Stops at the root, so too many levels give null rather than a crash.
	for (int32 i = 0; i < Levels && At; ++i)
	{
		At = At->GetParentWidget();
	}
	return At;
}

TArray<const FSlateDrawElement*> FHudScreensTest::ImagesOf(const ISlateTextureResource* Texture) const
{
	TArray<const FSlateDrawElement*> Found;
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		if (E.Kind == ESlateDrawElement::Image && E.Brush.GetResourceObject() == Texture)
		{
			Found.Add(&E);
		}
	}
	return Found;
}

FColor TexelAt(const ISlateTextureResource* Texture, const FSlateRect& Rect, const FVector2D& At)
{
	const FIntPoint Size = Texture->GetSlateTextureSize();
	const FColor* Pixels = Texture->GetSlateTexturePixels();
	if (!Pixels || Size.X <= 0 || Size.Y <= 0)
	{
		return FColor();
	}
	// A point on the right edge of a 64 px wide picture gives 64, which the clamp brings back to
	// 63.
	const int32 X = FMath::Clamp(int32((At.X - Rect.Left) / Rect.GetSize().X * Size.X), 0, Size.X - 1);
	const int32 Y = FMath::Clamp(int32((At.Y - Rect.Top) / Rect.GetSize().Y * Size.Y), 0, Size.Y - 1);
	return Pixels[Y * Size.X + X];
}

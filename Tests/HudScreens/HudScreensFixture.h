// The HUD on a 1920 x 1080 viewport (see Hud/HudTestFixture.h) with the
// game's own pictures, a way to find and click what a frame drew, and
// snapshots of a frame written as PNG files by the headless renderer.
#pragma once

#include "Hud/HudTestFixture.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Slate/SlateRenderer.h"

class FHudScreensTest : public FHudTest
{
protected:
	// Runs Count frames of 1/60 s, moving the manual clock with them.
	void Frames(int32 Count = 1);

	// Clicks the centre of a drawn text and runs a frame.
	bool ClickText(const TCHAR* Text);

	// Renders the last frame, writes it as <name>.png into the snapshot
	// folder (kept after the run, to be looked at) and reads the file back.
	FSlateImage Snapshot(const TCHAR* Name) const;

	// The widget Levels parents above Widget (a tile's caption, 3 up, is the
	// tile's outer box).
	static TSharedPtr<SWidget> Up(const TSharedPtr<SWidget>& Widget, int32 Levels);
	// The image elements of the last frame that draw a picture.
	TArray<const FSlateDrawElement*> ImagesOf(const ISlateTextureResource* Texture) const;
};

// What a snapshot is drawn over.
inline constexpr FLinearColor SnapshotBackground{0.2f, 0.22f, 0.25f, 1.0f};
// The pixel of a picture at a point of the rectangle it is drawn into.
FColor TexelAt(const ISlateTextureResource* Texture, const FSlateRect& Rect, const FVector2D& At);

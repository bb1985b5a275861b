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
	// A picture of the content folder by its asset name ("T_Card_fox").
	static UTexture2D* GameTexture(const TCHAR* Name);

	// Runs Count frames of 1/60 s, moving the manual clock with them.
	void Frames(int32 Count = 1);

	// The first text block drawn in the last frame that shows exactly Text.
	TSharedPtr<SWidget> Drawn(const TCHAR* Text) const;
	bool IsDrawn(const TCHAR* Text) const { return Drawn(Text).IsValid(); }
	// Clicks the centre of a drawn text and runs a frame.
	bool ClickText(const TCHAR* Text);
	static FSlateRect RectOf(const TSharedPtr<SWidget>& Widget);

	// Renders the last frame, writes it as <name>.png into the snapshot
	// folder (kept after the run, to be looked at) and reads the file back.
	FSlateImage Snapshot(const TCHAR* Name) const;

	// The widget Levels parents above Widget (a tile's caption, 3 up, is the
	// tile's outer box).
	static TSharedPtr<SWidget> Up(const TSharedPtr<SWidget>& Widget, int32 Levels);
	// The fill drawn under a text of the last frame: the colour of the last
	// box drawn before the text that covers the text's centre.
	FLinearColor FillBehind(const TCHAR* Text) const;
	// The image elements of the last frame that draw a picture.
	TArray<const FSlateDrawElement*> ImagesOf(const ISlateTextureResource* Texture) const;
};

// What a snapshot is drawn over.
inline constexpr FLinearColor SnapshotBackground{0.2f, 0.22f, 0.25f, 1.0f};
// The pixel of layers of colour drawn over each other, from the opaque
// bottom one up, as the renderer blends them (in linear colour).
FColor Over(std::initializer_list<FLinearColor> BottomToTop);
// The pixel of a picture at a point of the rectangle it is drawn into.
FColor TexelAt(const ISlateTextureResource* Texture, const FSlateRect& Rect, const FVector2D& At);

// Colours within a few steps of each other (antialiasing, rounding to sRGB).
::testing::AssertionResult ColorNear(const FColor& Got, const FColor& Want, int32 Tolerance = 3);
// The sRGB pixel a linear colour is stored as when drawn opaque.
FColor ToPixel(const FLinearColor& Color);

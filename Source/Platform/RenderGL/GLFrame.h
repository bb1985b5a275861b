// One windowed frame drawn with OpenGL 3.3 core, in two passes over a scene
// target of the frame's size that takes linear colour and has depth and
// stencil:
//   1. the world pass, when one is set: the 3D view, drawn first into the
//      cleared target;
//   2. the HUD pass: the widgets' draw list on top, by FHVGLSlateRenderer.
// The target is the window's own framebuffer when it stores sRGB (GL encodes
// what is written and blends in linear colour), which costs nothing extra;
// otherwise an offscreen target of half floats, resolved into the window as
// sRGB bytes at the end. Either way the window ends up with the bytes the
// headless renderer stores. Needs a current GL context for its whole life.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Slate/DrawElements.h"
#include "Platform/Slate/SlateRenderer.h"

class FHVGLSlateRenderer;

// What a pass is given. The scene target is bound as the draw framebuffer and
// the GL viewport covers it; a pass writes linear colour (on an sRGB target,
// the window's or the scaled world's, GL_FRAMEBUFFER_SRGB is on, so GL
// encodes it) and leaves blending, depth and culling as it wants them (the
// HUD pass sets its own state).
struct FHVGLPassContext
{
	FIntPoint Size{0, 0};
	// The scene target's framebuffer object (GL name; 0 is the window's own).
	uint32 Framebuffer = 0;
	// The frame's length in seconds, as the engine loop ticked it.
	float DeltaSeconds = 0.0f;
};

class FHVGLFrame
{
public:
	using FPass = TFunction<void(const FHVGLPassContext&)>;

	// False from IsValid when the shaders or the target cannot be made
	// (GetError says why). bForceOffscreen draws offscreen even into an sRGB
	// window (tests).
	explicit FHVGLFrame(bool bForceOffscreen = false);
	~FHVGLFrame();
	FHVGLFrame(const FHVGLFrame&) = delete;
	FHVGLFrame& operator=(const FHVGLFrame&) = delete;

	bool IsValid() const { return Error.IsEmpty(); }
	const FString& GetError() const { return Error; }

	// The 3D world: called every frame before the HUD; none draws nothing.
	void SetWorldPass(FPass Pass) { WorldPass = MoveTemp(Pass); }
	// The world pass's resolution as a share of the frame's (0.25 to 1): below
	// 1 the world is drawn into a smaller target of its own and stretched over
	// the frame (filtered) before the HUD, which stays sharp at full size.
	void SetWorldScale(float Scale);
	float GetWorldScale() const { return WorldScale; }
	// The world resolution share for an engine resolution quality level
	// (0..3; 3, and no level set, draw at full resolution).
	static float WorldScaleForQuality(int32 ResolutionQuality);
	// What the scene target is cleared to (linear).
	void SetClearColor(const FLinearColor& Color) { ClearColor = Color; }

	// Draws one frame of Size pixels (the world, then Hud when given) and
	// resolves it into framebuffer 0. The caller swaps.
	void Draw(const FIntPoint& Size, const FSlateWindowElementList* Hud, float DeltaSeconds = 0.0f);
	// The window's framebuffer as the last Draw left it (call before the
	// swap), rows from the top, sRGB.
	FSlateImage ReadBack() const;

	FHVGLSlateRenderer& GetSlateRenderer() { return *Slate; }
	// Whether the frame is drawn straight into the window's framebuffer.
	bool DrawsIntoWindow() const { return bDirect; }

private:
	// Stretches the world target over the bound frame target of Size.
	void Upscale(const FIntPoint& Size);
	void Resolve(const FIntPoint& Size);
	// One triangle over the whole viewport with Program, which reads Texture
	// on unit 0; nothing blended, tested, culled or clipped.
	void DrawFullScreen(uint32 Program, uint32 Texture);

	FString Error;
	bool bDirect = false;
	FPass WorldPass;
	FLinearColor ClearColor = FLinearColor::Black;
	TUniquePtr<FHVGLSlateRenderer> Slate;
	// An offscreen colour (filtered, clamped) and depth/stencil target; its
	// size is 0 x 0 until it has been made complete.
	struct FRenderTarget
	{
		// The colour's GL internal format.
		uint32 Format = 0;
		FIntPoint Size{0, 0};
		uint32 Framebuffer = 0;
		uint32 ColorTexture = 0;
		uint32 DepthBuffer = 0;

		bool Resize(const FIntPoint& NewSize);
		void Release();
	};

	FIntPoint LastSize{0, 0};
	// The frame drawn offscreen in half floats, then resolved into the window.
	FRenderTarget Target;
	uint32 ResolveProgram = 0;
	float WorldScale = 1.0f;
	// The 3D view drawn below the frame's resolution, then upscaled: stored as
	// sRGB bytes, as the window is (GL encodes and decodes linear colour on
	// the way), which the software renderer blends far faster than floats.
	FRenderTarget WorldTarget;
	uint32 UpscaleProgram = 0;
	int32 UpscaleSizeUniform = -1;
	uint32 EmptyVertexArray = 0;
};

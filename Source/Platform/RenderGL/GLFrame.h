// One windowed frame drawn with OpenGL 3.3 core, in two passes over a scene
// target of the frame's size (linear colour in half floats, with depth and
// stencil):
//   1. the world pass, when one is set: the 3D view, drawn first into the
//      cleared target;
//   2. the HUD pass: the widgets' draw list on top, by FHVGLSlateRenderer.
// Then the target is resolved into the window's framebuffer, encoded as sRGB
// bytes the way the headless renderer stores its pixels. Needs a current GL
// context for its whole life.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Slate/DrawElements.h"
#include "Platform/Slate/SlateRenderer.h"

class FHVGLSlateRenderer;

// What a pass is given. The scene target is bound as the draw framebuffer and
// the GL viewport covers it; a pass leaves blending, depth and culling as it
// wants them (the HUD pass sets its own state).
struct FHVGLPassContext
{
	FIntPoint Size{0, 0};
	// The scene target's framebuffer object (GL name).
	uint32 Framebuffer = 0;
	// The frame's length in seconds, as the engine loop ticked it.
	float DeltaSeconds = 0.0f;
};

class FHVGLFrame
{
public:
	using FPass = TFunction<void(const FHVGLPassContext&)>;

	// False from IsValid when the shaders or the target cannot be made
	// (GetError says why).
	FHVGLFrame();
	~FHVGLFrame();
	FHVGLFrame(const FHVGLFrame&) = delete;
	FHVGLFrame& operator=(const FHVGLFrame&) = delete;

	bool IsValid() const { return Error.IsEmpty(); }
	const FString& GetError() const { return Error; }

	// The 3D world: called every frame before the HUD; none draws nothing.
	void SetWorldPass(FPass Pass) { WorldPass = MoveTemp(Pass); }
	// What the scene target is cleared to (linear).
	void SetClearColor(const FLinearColor& Color) { ClearColor = Color; }

	// Draws one frame of Size pixels (the world, then Hud when given) and
	// resolves it into framebuffer 0. The caller swaps.
	void Draw(const FIntPoint& Size, const FSlateWindowElementList* Hud, float DeltaSeconds = 0.0f);
	// The window's framebuffer as the last Draw left it (call before the
	// swap), rows from the top, sRGB.
	FSlateImage ReadBack() const;

	FHVGLSlateRenderer& GetSlateRenderer() { return *Slate; }

private:
	bool ResizeTarget(const FIntPoint& Size);

	FString Error;
	FPass WorldPass;
	FLinearColor ClearColor = FLinearColor::Black;
	TUniquePtr<FHVGLSlateRenderer> Slate;
	FIntPoint TargetSize{0, 0};
	FIntPoint LastSize{0, 0};
	uint32 Framebuffer = 0;
	uint32 ColorTexture = 0;
	uint32 DepthBuffer = 0;
	uint32 ResolveProgram = 0;
	uint32 EmptyVertexArray = 0;
};

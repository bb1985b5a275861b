// Draws a world scene with OpenGL 3.3 core: a forward renderer with a fixed
// budget of local lights (the nearest the view's focus, and of those the
// nearest each instance for that instance), the moon's light
// with its shadow map, emissive glow, height fog, then the see-through pieces
// (vision cones, pools, overlays, the title printed on the floor) added over
// them. Every mesh kind is one instanced draw; the unit shapes are made once.
// Needs a current GL context for its whole life.
#pragma once

#include "Platform/RenderGL/WorldScene.h"

#include <memory>

class FHVWorldRenderer
{
public:
	// Local lights drawn per frame; each instance is lit by its nearest few
	// (FHVWorldScene::MaxInstanceLights).
	static constexpr int32 MaxLights = FHVWorldScene::MaxSceneLights;
	// Side of the moon's square shadow map, in texels.
	static constexpr int32 ShadowMapSize = 1024;

	FHVWorldRenderer();
	~FHVWorldRenderer();
	FHVWorldRenderer(const FHVWorldRenderer&) = delete;
	FHVWorldRenderer& operator=(const FHVWorldRenderer&) = delete;

	// False when the shaders could not be built (GetError says why).
	bool IsValid() const { return Error.IsEmpty(); }
	const FString& GetError() const { return Error; }

	// Draws the scene into Framebuffer (Size pixels, linear colour with a
	// depth buffer) over the scene's view rectangle, which it clears first.
	// Leaves Framebuffer bound, depth testing and blending off.
	void Draw(const FHVWorldScene& Scene, uint32 Framebuffer, FIntPoint Size);

	// Draw calls of the last frame (instanced batches and sections).
	int32 GetLastDrawCalls() const { return LastDrawCalls; }

private:
	struct FImpl;
	std::unique_ptr<FImpl> Impl;
	FString Error;
	int32 LastDrawCalls = 0;
};

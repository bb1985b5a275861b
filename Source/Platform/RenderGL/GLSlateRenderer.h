// The windowed renderer of the widgets' draw list: the same elements the
// headless renderer rasterises (boxes, rounded boxes, images over their UV
// regions with tints, FreeType text, clipping), drawn with OpenGL 3.3 core in
// paint order. The fragment shader works out each pixel's coverage the way
// the software rasteriser does (area coverage of fractional edges, the same
// corner falloff, nearest texels, glyphs at whole pixels, pixel-centre text
// clipping), and blending is straight-alpha "over" in linear colour, so both
// renderers give the same pixels to within rounding.
//
// Glyphs live in one coverage atlas, filled as text needs them; when it is
// full the frame so far is drawn and the atlas starts again. Pictures become
// textures on first use and are dropped when their resource goes away or
// stops being drawn.
//
// Plain boxes and textured elements (pictures, text) have shader programs of
// their own, so that the large plain areas run only the little they need (a
// software rasteriser runs every branch of a shader for every pixel). To keep
// program switches few, elements are drawn in layers: an element goes in the
// first layer that keeps it after everything it overlaps that needs another
// program or picture, so paint order holds wherever two elements share a
// pixel.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Slate/DrawElements.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct FSlateGlyph;

class FHVGLSlateRenderer
{
public:
	// Needs a current GL 3.3 core context; IsValid tells whether the shaders built.
	FHVGLSlateRenderer();
	~FHVGLSlateRenderer();
	FHVGLSlateRenderer(const FHVGLSlateRenderer&) = delete;
	FHVGLSlateRenderer& operator=(const FHVGLSlateRenderer&) = delete;

	bool IsValid() const { return TexturedProgram != 0; }
	const FString& GetError() const { return Error; }

	// Draws the list over whatever the bound framebuffer (Size pixels, linear
	// colour) holds.
	void Render(const FSlateWindowElementList& DrawList, const FIntPoint& Size);

	// Pictures held as textures, glyphs in the atlas (tests).
	int32 GetTextureCount() const { return int32(Textures.size()); }
	int32 GetAtlasGlyphCount() const { return int32(AtlasSlots.size()); }
	// Draw calls the last Render made.
	int32 GetDrawCalls() const { return DrawCalls; }

private:
	struct FVertex
	{
		float Pos[2];
		float Color[4];
		float Rect[4];
		float Area[4];
		float Extra[4];
		float Kind;
	};
	// One element's quads, as generated in paint order.
	struct FRun
	{
		int32 FirstQuad = 0;
		int32 QuadCount = 0;
		// The pixels its quads touch.
		int32 X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
		uint32 Texture = 0;
		bool bTextured = false;
		int32 Layer = 0;
	};
	struct FBatch
	{
		int32 FirstQuad = 0;
		int32 QuadCount = 0;
		uint32 Texture = 0;
		bool bTextured = false;
	};
	struct FTexture;
	struct FAtlasSlot
	{
		int32 X = 0;
		int32 Y = 0;
	};

	void BeginRun(bool bTextured, uint32 Texture);
	void EndRun();
	void AddQuad(float X0, float Y0, float X1, float Y1, const FLinearColor& Color, const float Rect[4],
		const float Area[4], const float Extra[4], float Kind);
	void AddBox(const FSlateDrawElement& E, float Radius);
	void AddImage(const FSlateDrawElement& E);
	void AddText(const FSlateDrawElement& E);
	bool CoversFrameOpaquely(const FSlateDrawElement& E) const;
	uint32 FindTexture(const ISlateTextureResource* Resource);
	// The glyph's place in the atlas; false when it can never fit.
	bool PlaceGlyph(const FSlateGlyph& Glyph, FAtlasSlot& Out);
	// Draws what is queued, layer by layer.
	void Flush();
	void OrderRuns();
	void ResetAtlas();

	FString Error;
	uint32 BoxProgram = 0;
	uint32 TexturedProgram = 0;
	uint32 VertexArray = 0;
	uint32 VertexBuffer = 0;
	uint32 IndexBuffer = 0;
	int32 IndexQuads = 0;
	uint32 Atlas = 0;
	int32 AtlasSize = 0;
	// Shelf packing: the current row's top, its height and the next free x.
	int32 ShelfY = 0;
	int32 ShelfHeight = 0;
	int32 ShelfX = 0;
	std::unordered_map<const FSlateGlyph*, FAtlasSlot> AtlasSlots;
	std::unordered_map<const ISlateTextureResource*, std::unique_ptr<FTexture>> Textures;
	uint64 Frame = 0;
	int32 DrawCalls = 0;
	FIntPoint Size{0, 0};
	// Generated in paint order, then reordered by layer for drawing.
	std::vector<FVertex> Vertices;
	std::vector<FRun> Runs;
	FRun Current;
	bool bRunOpen = false;
	std::vector<FVertex> Ordered;
	std::vector<FBatch> Batches;
};

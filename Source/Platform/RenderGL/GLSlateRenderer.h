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

	bool IsValid() const { return Program != 0; }
	const FString& GetError() const { return Error; }

	// Draws the list over whatever the bound framebuffer (Size pixels, linear
	// colour) holds.
	void Render(const FSlateWindowElementList& DrawList, const FIntPoint& Size);

	// Pictures held as textures, glyphs in the atlas (tests).
	int32 GetTextureCount() const { return int32(Textures.size()); }
	int32 GetAtlasGlyphCount() const { return int32(AtlasSlots.size()); }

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
	struct FBatch
	{
		int32 FirstQuad = 0;
		int32 QuadCount = 0;
		uint32 Texture = 0;
	};
	struct FTexture;
	struct FAtlasSlot
	{
		int32 X = 0;
		int32 Y = 0;
	};

	void AddQuad(float X0, float Y0, float X1, float Y1, const FLinearColor& Color, const float Rect[4],
		const float Area[4], const float Extra[4], float Kind, uint32 Texture);
	void AddBox(const FSlateDrawElement& E, float Radius);
	void AddImage(const FSlateDrawElement& E);
	void AddText(const FSlateDrawElement& E);
	uint32 FindTexture(const ISlateTextureResource* Resource);
	// The glyph's place in the atlas; false when it can never fit.
	bool PlaceGlyph(const FSlateGlyph& Glyph, FAtlasSlot& Out);
	void Flush();
	void ResetAtlas();

	FString Error;
	uint32 Program = 0;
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
	int32 LocationHeight = -1;
	FIntPoint Size{0, 0};
	std::vector<FVertex> Vertices;
	std::vector<FBatch> Batches;
};

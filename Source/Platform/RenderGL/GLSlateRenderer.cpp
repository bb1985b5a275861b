/*
 * Turns a list of draw elements into quads and draws them in list order with a single shader
 * program. Render sets the GL state, then each element is clipped to whole pixels and queued by
 * AddQuad, and Flush uploads and draws the queue. The quads only choose which pixels run; the
 * fragment shader computes the exact coverage from the rectangles each vertex carries. The glyph
 * atlas and the picture textures outlive a frame, so anything that would overwrite or replace
 * texels still in use by queued quads has to call Flush first.
 */
#include "GLSlateRenderer.h"

#include "GLApi.h"
#include "GLShaders.h"
#include "Platform/Slate/SlateFonts.h"

#include <cmath>
#include <cstddef>

namespace
{
// Element kinds as the shaders know them.
constexpr float KindBox = 0.0f;
// These values must match the literals that vKind is compared with in the fragment shader; 0
// matches none of them and gets plain edge coverage.
constexpr float KindRoundedBox = 1.0f;
constexpr float KindImage = 2.0f;
constexpr float KindText = 3.0f;
// The glyph atlas's side, unless the driver allows less.
constexpr int32 PreferredAtlasSize = 2048;
// A picture not drawn for this many frames gives its texture back.
constexpr uint64 TextureIdleFrames = 300;

// Positions are in pixels from the top-left, so y is flipped: at a width of 800, x = 200 gives
// -0.5, and y = 0 gives +1. The flat outputs work because all four vertices of a quad carry the
// same values.
const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aRect;
layout(location = 3) in vec4 aArea;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in float aKind;
uniform vec2 uSize;
flat out vec4 vColor;
flat out vec4 vRect;
flat out vec4 vArea;
flat out vec4 vExtra;
flat out int vKind;
void main()
{
	vColor = aColor;
	vRect = aRect;
	vArea = aArea;
	vExtra = aExtra;
	vKind = int(aKind + 0.5);
	gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, 0.0, 1.0);
}
)";

// Per pixel (X, Y from the top-left), as the software rasteriser works:
// Area is what edge coverage is measured against (the element clipped), Rect
// the whole element (corners, picture mapping); for text Area is the clip
// rectangle, tested at pixel centres, and Extra places the glyph bitmap.
const char* FragmentShader = R"(#version 330 core
flat in vec4 vColor;
flat in vec4 vRect;
flat in vec4 vArea;
flat in vec4 vExtra;
flat in int vKind;
uniform float uHeight;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 oColor;

float Cover(float Lo, float Hi, float X)
{
	return clamp(min(Hi, X + 1.0) - max(Lo, X), 0.0, 1.0);
}

float CornerCoverage(vec4 R, float Radius, float PX, float PY)
{
	float CX = PX < R.x + Radius ? R.x + Radius : (PX > R.z - Radius ? R.z - Radius : PX);
	float CY = PY < R.y + Radius ? R.y + Radius : (PY > R.w - Radius ? R.w - Radius : PY);
	if (CX == PX || CY == PY)
	{
		return 1.0;
	}
	float Distance = sqrt((PX - CX) * (PX - CX) + (PY - CY) * (PY - CY));
	return clamp(Radius - Distance + 0.5, 0.0, 1.0);
}

float FromSRGB(float C)
{
	return C <= 0.04045 ? C / 12.92 : pow((C + 0.055) / 1.055, 2.4);
}

void main()
{
	float X = floor(gl_FragCoord.x);
	float Y = uHeight - 1.0 - floor(gl_FragCoord.y);
	vec4 C = vColor;
	float Coverage;
	if (vKind == 3)
	{
		if (Y + 0.5 < vArea.y || Y + 0.5 >= vArea.w || X + 0.5 < vArea.x || X + 0.5 >= vArea.z)
		{
			discard;
		}
		ivec2 T = ivec2(int(X - vExtra.x + vExtra.z), int(Y - vExtra.y + vExtra.w));
		Coverage = texelFetch(uAtlas, T, 0).r;
	}
	else
	{
		Coverage = Cover(vArea.y, vArea.w, Y) * Cover(vArea.x, vArea.z, X);
		if (vKind == 1 && vExtra.x > 0.0)
		{
			Coverage *= CornerCoverage(vRect, vExtra.x, X + 0.5, Y + 0.5);
		}
		else if (vKind == 2)
		{
			ivec2 TexSize = textureSize(uImage, 0);
			float U = vExtra.x + (X + 0.5 - vRect.x) / (vRect.z - vRect.x) * (vExtra.z - vExtra.x);
			float V = vExtra.y + (Y + 0.5 - vRect.y) / (vRect.w - vRect.y) * (vExtra.w - vExtra.y);
			ivec2 T = clamp(ivec2(floor(U * float(TexSize.x)), floor(V * float(TexSize.y))), ivec2(0), TexSize - 1);
			vec4 S = texelFetch(uImage, T, 0);
			C = vec4(FromSRGB(S.r) * C.r, FromSRGB(S.g) * C.g, FromSRGB(S.b) * C.b, S.a * C.a);
		}
	}
	float A = clamp(C.a * Coverage, 0.0, 1.0);
	if (A <= 0.0)
	{
		discard;
	}
	oColor = vec4(C.rgb, A);
}
)";
}

// A picture's texture, and a brush on its resource that reads null once the
// resource is destroyed (so a new resource at the same address is not taken
// for the old one).
struct FHVGLSlateRenderer::FTexture
{
	GLuint Name = 0;
	FSlateBrush Probe;
	// Compared with the resource's current pointer to notice new pixels; never read through after
	// the upload.
	const FColor* Pixels = nullptr;
	FIntPoint Size{0, 0};
	// The value of Frame when the picture was last queued, which the idle test in Render measures
	// from.
	uint64 LastFrame = 0;

	// Erasing or replacing a map entry ends here, so both need the GL context to be current.
	~FTexture()
	{
		if (Name)
		{
			glDeleteTextures(1, &Name);
		}
	}
};

// When the program does not build, the constructor stops with every GL name still 0; Render then
// returns at once and the destructor has nothing to delete.
FHVGLSlateRenderer::FHVGLSlateRenderer()
{
	Program = HVGL::BuildProgram(VertexShader, FragmentShader, Error);
	if (!Program)
	{
		return;
	}
	// Sampler uniforms are set on the program in use and stay with it, so the atlas is fixed to
	// unit 0 and pictures to unit 1 for good.
	glUseProgram(Program);
	glUniform1i(glGetUniformLocation(Program, "uAtlas"), 0);
	glUniform1i(glGetUniformLocation(Program, "uImage"), 1);
	glUseProgram(0);

	glGenVertexArrays(1, &VertexArray);
	glGenBuffers(1, &VertexBuffer);
	glGenBuffers(1, &IndexBuffer);
	glBindVertexArray(VertexArray);
	glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
	// The vertex array records this index buffer binding, so Flush can fill and use the index
	// buffer with only the vertex array bound.
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
	const GLsizei Stride = sizeof(FVertex);
	// glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the call, so
	// VertexBuffer has to be bound before this runs.
	auto Attribute = [Stride](GLuint Index, GLint Count, size_t Offset) {
		glEnableVertexAttribArray(Index);
		glVertexAttribPointer(Index, Count, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(Offset));
	};
	Attribute(0, 2, offsetof(FVertex, Pos));
	Attribute(1, 4, offsetof(FVertex, Color));
	Attribute(2, 4, offsetof(FVertex, Rect));
	Attribute(3, 4, offsetof(FVertex, Area));
	Attribute(4, 4, offsetof(FVertex, Extra));
	Attribute(5, 1, offsetof(FVertex, Kind));
	glBindVertexArray(0);

	GLint MaxSize = 0;
	glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxSize);
	AtlasSize = FMath::Min(PreferredAtlasSize, int32(MaxSize));
	glGenTextures(1, &Atlas);
	glBindTexture(GL_TEXTURE_2D, Atlas);
	// The texels start undefined. That is harmless because a text quad covers only pixels of its
	// own glyph, whose bitmap is uploaded before the quad is queued.
	glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
	glBindTexture(GL_TEXTURE_2D, 0);
}

FHVGLSlateRenderer::~FHVGLSlateRenderer()
{
	Textures.clear();
	if (Atlas)
	{
		glDeleteTextures(1, &Atlas);
	}
	if (VertexBuffer)
	{
		glDeleteBuffers(1, &VertexBuffer);
	}
	if (IndexBuffer)
	{
		glDeleteBuffers(1, &IndexBuffer);
	}
	if (VertexArray)
	{
		glDeleteVertexArrays(1, &VertexArray);
	}
	if (Program)
	{
		glDeleteProgram(Program);
	}
}

// The vertex array, program and Size set here are what the Add methods and Flush rely on, so those
// run only from within this call.
void FHVGLSlateRenderer::Render(const FSlateWindowElementList& DrawList, const FIntPoint& InSize)
{
	if (!IsValid() || InSize.X <= 0 || InSize.Y <= 0)
	{
		return;
	}
	// Counts only the calls that really draw; texture idle time is measured in these, not in
	// seconds.
	++Frame;
	Size = InSize;
	// A pass drawn earlier may leave depth, culling, scissor, stencil and colour mask in any
	// state, so each is set afresh.
	glViewport(0, 0, Size.X, Size.Y);
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_CULL_FACE);
	glDisable(GL_SCISSOR_TEST);
	glDisable(GL_STENCIL_TEST);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	glEnable(GL_BLEND);
	glBlendEquation(GL_FUNC_ADD);
	// Straight-alpha "over": colour by the source's alpha, alpha accumulated.
	glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
	glUseProgram(Program);
	glUniform2f(glGetUniformLocation(Program, "uSize"), float(Size.X), float(Size.Y));
	glUniform1f(glGetUniformLocation(Program, "uHeight"), float(Size.Y));
	glBindVertexArray(VertexArray);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, Atlas);

	for (const FSlateDrawElement& E : DrawList.GetElements())
	{
		switch (E.Kind)
		{
		case ESlateDrawElement::Box:
			AddBox(E, 0.0f);
			break;
		case ESlateDrawElement::RoundedBox:
			AddBox(E, E.CornerRadius);
			break;
		case ESlateDrawElement::Image:
			AddImage(E);
			break;
		case ESlateDrawElement::Text:
			AddText(E);
			break;
		}
	}
	// Draws what is still queued. It must come before the vertex array and program are unbound,
	// and before the sweep below deletes textures that a batch may name.
	Flush();

	glBindVertexArray(0);
	glUseProgram(0);
	glActiveTexture(GL_TEXTURE1);
	glBindTexture(GL_TEXTURE_2D, 0);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, 0);
	glDisable(GL_BLEND);

	// Pictures whose resource is gone, or not drawn for a while, let go.
	for (auto It = Textures.begin(); It != Textures.end();)
	{
		// The key is only compared, not followed, since the resource may already be destroyed. A
		// picture last drawn in frame 10 is dropped at the end of frame 311, when the difference
		// first exceeds 300.
		const bool bGone = It->second->Probe.GetResourceObject() != It->first;
		if (bGone || Frame - It->second->LastFrame > TextureIdleFrames)
		{
			It = Textures.erase(It);
		}
		else
		{
			++It;
		}
	}
}

// Appends four vertices and extends the last batch where it can. Texture is 0 for quads that
// sample no picture.
void FHVGLSlateRenderer::AddQuad(float X0, float Y0, float X1, float Y1, const FLinearColor& Color,
	const float Rect[4], const float Area[4], const float Extra[4], float Kind, uint32 Texture)
{
	const int32 Quads = int32(Vertices.size() / 4);
	// A new batch starts only when two different pictures meet. Boxes and text never read uImage,
	// so they join any batch, and a batch without a picture adopts the first one that comes. For
	// example, box, picture 7, text, picture 7, picture 9 gives two batches: four quads with 7,
	// then one with 9.
	if (Batches.empty() || (Texture != 0 && Batches.back().Texture != 0 && Batches.back().Texture != Texture))
	{
		Batches.push_back(FBatch{Quads, 0, Texture});
	}
	else if (Texture != 0)
	{
		Batches.back().Texture = Texture;
	}
	++Batches.back().QuadCount;
	// Top-left, top-right, bottom-left, bottom-right: the order the index pattern in Flush
	// expects.
	const float Corners[4][2] = {{X0, Y0}, {X1, Y0}, {X0, Y1}, {X1, Y1}};
	for (const auto& P : Corners)
	{
		FVertex V;
		V.Pos[0] = P[0];
		V.Pos[1] = P[1];
		V.Color[0] = Color.R;
		V.Color[1] = Color.G;
		V.Color[2] = Color.B;
		V.Color[3] = Color.A;
		for (int32 i = 0; i < 4; ++i)
		{
			V.Rect[i] = Rect[i];
			V.Area[i] = Area[i];
			V.Extra[i] = Extra[i];
		}
		V.Kind = Kind;
		Vertices.push_back(V);
	}
}

namespace
{
// The whole pixels a rectangle touches, within the frame; false when none.
bool PixelSpan(const FSlateRect& R, const FIntPoint& Size, float& X0, float& Y0, float& X1, float& Y1)
{
	// Rounds outwards so that partly covered edge pixels are drawn too: 10.25 to 20.5 becomes 10
	// to 21, and the shader then gives pixel 10 a coverage of 0.75.
	X0 = float(FMath::Max(0, FMath::FloorToInt(R.Left)));
	Y0 = float(FMath::Max(0, FMath::FloorToInt(R.Top)));
	X1 = float(FMath::Min(Size.X, FMath::CeilToInt(R.Right)));
	Y1 = float(FMath::Min(Size.Y, FMath::CeilToInt(R.Bottom)));
	return X0 < X1 && Y0 < Y1;
}
}

// Passes both the clipped and the whole rectangle: coverage is measured against the first, while
// corners are placed by the second, so clipping cuts a straight edge instead of moving the
// rounding.
void FHVGLSlateRenderer::AddBox(const FSlateDrawElement& E, float Radius)
{
	const FSlateRect R = E.Rect.IntersectionWith(E.ClipRect);
	float X0, Y0, X1, Y1;
	if (R.IsEmpty() || !PixelSpan(R, Size, X0, Y0, X1, Y1))
	{
		return;
	}
	// Capped at half the shorter side of the unclipped element, so opposite corners cannot
	// overlap: a 100 x 20 box asking for 30 gets 10.
	Radius = FMath::Min(Radius, FMath::Min(E.Rect.Right - E.Rect.Left, E.Rect.Bottom - E.Rect.Top) * 0.5f);
	const float Rect[4] = {E.Rect.Left, E.Rect.Top, E.Rect.Right, E.Rect.Bottom};
	const float Area[4] = {R.Left, R.Top, R.Right, R.Bottom};
	const float Extra[4] = {Radius, 0.0f, 0.0f, 0.0f};
	AddQuad(X0, Y0, X1, Y1, E.Color, Rect, Area, Extra, Radius > 0.0f ? KindRoundedBox : KindBox, 0);
}

void FHVGLSlateRenderer::AddImage(const FSlateDrawElement& E)
{
	const ISlateTextureResource* Resource = E.Brush.GetResourceObject();
	const FSlateRect R = E.Rect.IntersectionWith(E.ClipRect);
	float X0, Y0, X1, Y1;
	if (!Resource || R.IsEmpty() || !PixelSpan(R, Size, X0, Y0, X1, Y1))
	{
		return;
	}
	// May call Flush, so it has to run before this element's quad is queued.
	const uint32 Texture = FindTexture(Resource);
	if (!Texture)
	{
		return;
	}
	const FBox2D UV = E.Brush.GetEffectiveUVRegion();
	// The UV region spans the whole element, not its clipped part, so clipping hides texels
	// without rescaling the picture. With U from 0.25 to 0.75 over 100 pixels, the pixel at offset
	// 49 reads U = 0.4975, which is texel 31 of 64.
	const float Rect[4] = {E.Rect.Left, E.Rect.Top, E.Rect.Right, E.Rect.Bottom};
	const float Area[4] = {R.Left, R.Top, R.Right, R.Bottom};
	const float Extra[4] = {float(UV.Min.X), float(UV.Min.Y), float(UV.Max.X), float(UV.Max.Y)};
	AddQuad(X0, Y0, X1, Y1, E.Color, Rect, Area, Extra, KindImage, Texture);
}

void FHVGLSlateRenderer::AddText(const FSlateDrawElement& E)
{
	// The glyphs go where the software renderer puts them: the same quarter-
	// point size steps, the pen rounded to whole pixels.
	FSlateFontInfo Font = E.Font;
	// For example, size 11 at scale 1.3 is 14.3, which becomes 14.25.
	Font.Size = std::round(Font.Size * E.Scale * 4.0f) / 4.0f;
	const float Baseline = E.Rect.Top + FSlateFontMeasure::GetBaseline(Font);
	const FSlateRect& Clip = E.ClipRect;
	// The clip rectangle goes to the shader unrounded. The quad may include edge pixels whose
	// centres lie outside it, and the shader discards those.
	const float Area[4] = {Clip.Left, Clip.Top, Clip.Right, Clip.Bottom};
	const float Rect[4] = {E.Rect.Left, E.Rect.Top, E.Rect.Right, E.Rect.Bottom};
	FSlateFontMeasure::ForEachGlyph(E.Text, 0, E.Text.Len(), Font,
		[&](const FSlateGlyph& Glyph, float PenX)
		{
			if (Glyph.Width <= 0 || Glyph.Height <= 0)
			{
				return;
			}
			// The pen is rounded before the glyph's whole-pixel offset is added, so bitmap texels
			// and screen pixels line up one to one.
			const int32 Left = int32(std::lround(E.Rect.Left + PenX)) + Glyph.Left;
			const int32 Top = int32(std::lround(Baseline)) - Glyph.Top;
			// Only the pixels inside both the glyph and the clip rectangle.
			const FSlateRect Box(float(Left), float(Top), float(Left + Glyph.Width), float(Top + Glyph.Height));
			const FSlateRect ClipPixels(std::floor(Clip.Left), std::floor(Clip.Top), std::ceil(Clip.Right),
				std::ceil(Clip.Bottom));
			const FSlateRect Visible = Box.IntersectionWith(ClipPixels);
			float X0, Y0, X1, Y1;
			if (Visible.IsEmpty() || !PixelSpan(Visible, Size, X0, Y0, X1, Y1))
			{
				return;
			}
			// Reached only by visible glyphs, so clipped text takes no atlas room. A glyph that
			// cannot be placed is skipped and the rest of the text goes on.
			FAtlasSlot Slot;
			if (!PlaceGlyph(Glyph, Slot))
			{
				return;
			}
			// The shader subtracts the screen corner and adds the atlas corner: with Left 40 and
			// Slot.X 128, pixel 43 reads texel 131.
			const float Extra[4] = {float(Left), float(Top), float(Slot.X), float(Slot.Y)};
			AddQuad(X0, Y0, X1, Y1, E.Color, Rect, Area, Extra, KindText, 0);
		});
}

// Returns the GL name of the resource's texture, uploading it on first use or when its pixel
// pointer or size has changed; 0 means there is nothing to draw.
uint32 FHVGLSlateRenderer::FindTexture(const ISlateTextureResource* Resource)
{
	const FColor* Pixels = Resource->GetSlateTexturePixels();
	const FIntPoint TexSize = Resource->GetSlateTextureSize();
	if (!Pixels || TexSize.X <= 0 || TexSize.Y <= 0)
	{
		return 0;
	}
	// Indexing creates an empty entry for a new resource, hence the null checks on Entry below.
	std::unique_ptr<FTexture>& Entry = Textures[Resource];
	const bool bCurrent = Entry && Entry->Probe.GetResourceObject() == Resource && Entry->Pixels == Pixels &&
		Entry->Size == TexSize;
	if (!bCurrent)
	{
		GLint MaxSize = 0;
		glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxSize);
		if (TexSize.X > MaxSize || TexSize.Y > MaxSize)
		{
			// An empty entry must not stay behind, because the sweep in Render follows every
			// pointer in the map. Entry is no longer valid after this.
			Textures.erase(Resource);
			return 0;
		}
		// A texture already queued for drawing is not replaced under it.
		if (Entry && Entry->Name)
		{
			Flush();
		}
		Entry = std::make_unique<FTexture>();
		Entry->Probe.SetResourceObject(const_cast<ISlateTextureResource*>(Resource));
		Entry->Pixels = Pixels;
		Entry->Size = TexSize;
		// Uploads go through unit 1 so that the atlas stays bound on unit 0.
		glActiveTexture(GL_TEXTURE1);
		glGenTextures(1, &Entry->Name);
		glBindTexture(GL_TEXTURE_2D, Entry->Name);
		// PlaceGlyph sets the same global unpack state to 1 for its bitmaps, so each upload sets
		// what it needs.
		glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
		glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
		// The resource's pixels are sRGB bytes stored B, G, R, A; the shader
		// decodes them to linear exactly as the software renderer does.
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TexSize.X, TexSize.Y, 0, GL_BGRA, GL_UNSIGNED_BYTE, Pixels);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		glActiveTexture(GL_TEXTURE0);
	}
	Entry->LastFrame = Frame;
	return Entry->Name;
}

// Finds the glyph by its address, or packs it into the current shelf and uploads its bitmap. It
// may call Flush, so the caller queues the glyph's quad afterwards.
bool FHVGLSlateRenderer::PlaceGlyph(const FSlateGlyph& Glyph, FAtlasSlot& Out)
{
	const auto Found = AtlasSlots.find(&Glyph);
	if (Found != AtlasSlots.end())
	{
		Out = Found->second;
		return true;
	}
	// Also refuses a bitmap with fewer bytes than its size claims, which the upload would read
	// past.
	if (Glyph.Width > AtlasSize || Glyph.Height > AtlasSize ||
		Glyph.Coverage.Num() < Glyph.Width * Glyph.Height)
	{
		return false;
	}
	// The row is full, so the next one starts below its tallest glyph. In a 2048 atlas, a 12 wide
	// glyph at x = 2040 would end at 2052 and moves down.
	if (ShelfX + Glyph.Width > AtlasSize)
	{
		ShelfY += ShelfHeight;
		ShelfX = 0;
		ShelfHeight = 0;
	}
	if (ShelfY + Glyph.Height > AtlasSize)
	{
		// Full: what is queued is drawn with the atlas as it is, then it
		// starts again empty.
		Flush();
		ResetAtlas();
	}
	// After a reset this is the top-left corner, where the glyph fits because its size was checked
	// above. Neighbours need no gap, since texels are fetched unfiltered.
	Out.X = ShelfX;
	Out.Y = ShelfY;
	ShelfX += Glyph.Width;
	ShelfHeight = FMath::Max(ShelfHeight, Glyph.Height);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, Atlas);
	// Coverage rows are packed one byte per pixel; with an alignment of 4, a 5 wide glyph would be
	// read as rows of 8.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
	glTexSubImage2D(GL_TEXTURE_2D, 0, Out.X, Out.Y, Glyph.Width, Glyph.Height, GL_RED, GL_UNSIGNED_BYTE,
		Glyph.Coverage.GetData());
	AtlasSlots.emplace(&Glyph, Out);
	return true;
}

// Only the bookkeeping is cleared; old texels stay until overwritten. Queued quads still point at
// the old places, so Flush has to come first.
void FHVGLSlateRenderer::ResetAtlas()
{
	AtlasSlots.clear();
	ShelfX = 0;
	ShelfY = 0;
	ShelfHeight = 0;
}

void FHVGLSlateRenderer::Flush()
{
	if (Vertices.empty())
	{
		return;
	}
	const int32 Quads = int32(Vertices.size() / 4);
	// Indices depend only on a quad's number, so the buffer is refilled only when it must grow. It
	// at least doubles: after 100 quads, a need for 120 makes room for 200.
	if (Quads > IndexQuads)
	{
		IndexQuads = FMath::Max(Quads, IndexQuads * 2);
		std::vector<GLuint> Indices;
		Indices.reserve(size_t(IndexQuads) * 6);
		for (GLuint Q = 0; Q < GLuint(IndexQuads); ++Q)
		{
			const GLuint B = Q * 4;
			// Two triangles that share the edge from top-right to bottom-left.
			Indices.insert(Indices.end(), {B, B + 1, B + 2, B + 2, B + 1, B + 3});
		}
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(Indices.size() * sizeof(GLuint)), Indices.data(),
			GL_STATIC_DRAW);
	}
	glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
	glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(Vertices.size() * sizeof(FVertex)), Vertices.data(), GL_STREAM_DRAW);
	glActiveTexture(GL_TEXTURE0);
	glBindTexture(GL_TEXTURE_2D, Atlas);
	for (const FBatch& B : Batches)
	{
		glActiveTexture(GL_TEXTURE1);
		glBindTexture(GL_TEXTURE_2D, B.Texture);
		// With a vertex array in use the last argument is a byte offset: a batch starting at quad
		// 5 begins at 5 * 6 * 4 = 120.
		glDrawElements(GL_TRIANGLES, B.QuadCount * 6, GL_UNSIGNED_INT,
			reinterpret_cast<const void*>(size_t(B.FirstQuad) * 6 * sizeof(GLuint)));
	}
	glActiveTexture(GL_TEXTURE0);
	// Quad numbers restart at 0 with the next upload, so the batches have to go together with the
	// vertices.
	Vertices.clear();
	Batches.clear();
}

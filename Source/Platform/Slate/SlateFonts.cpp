/*
 * Measures, wraps and rasterises text through FreeType. One shared cache opens the regular and the
 * bold face on first use and keeps, for each size asked for, the line metrics, advances and glyph
 * bitmaps. The public functions resolve a font to its size cache and work from there; if that
 * fails, sizes come out as zero and glyphs as null. Nothing here locks, and even measuring changes
 * the cache and the face's active size, so calls must not overlap between threads.
 */
#include "SlateFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace
{
// Debian's fonts-dejavu-core.
constexpr const char* GRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* GBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Font sizes are points at 96 DPI.
constexpr float GPixelsPerPoint = 96.0f / 72.0f;

// One face at one size: its metrics, the advances measured so far and the
// glyphs rasterised so far.
struct FSizeCache
{
	// Borrowed from the FFaceEntry, as is Size in effect: FreeType frees a face's sizes together
	// with the face.
	FT_Face Face = nullptr;
	FT_Size Size = nullptr;
	float EmPixels = 0.0f;
	float LineHeight = 0.0f;
	float Baseline = 0.0f;
	// An entry holds no meaningful value until its LatinKnown flag is set. Code points from 256 up
	// go into Advances.
	float LatinAdvance[256];
	bool LatinKnown[256] = {};
	std::unordered_map<uint32, float> Advances;
	// Entries are not evicted, so pointers handed out by Glyph stay valid for the life of the
	// cache.
	std::unordered_map<uint32, std::unique_ptr<FSlateGlyph>> Glyphs;
};

struct FFaceEntry
{
	const char* Path = nullptr;
	FT_Face Face = nullptr;
	bool bTried = false;
	// Keyed by the bit pattern of the size in points.
	std::unordered_map<uint32, std::unique_ptr<FSizeCache>> Sizes;
};

class FFontCache
{
public:
	static FFontCache& Get()
	{
		static FFontCache Cache;
		return Cache;
	}

	// The cache for a font, or null when its face cannot be loaded.
	FSizeCache* Resolve(const FSlateFontInfo& Font)
	{
		static const FName BoldName(TEXT("Bold"));
		FFaceEntry& Entry = (Font.TypefaceFontName == BoldName) ? Bold : Regular;
		if (!LoadFace(Entry))
		{
			return nullptr;
		}
		// Zero, negative and NaN sizes all become plain 0, so they share one key.
		const float Points = Font.Size > 0.0f ? Font.Size : 0.0f;
		uint32 Key = 0;
		// Sizes match only when bit-identical: 10 and 10.01 get separate caches.
		std::memcpy(&Key, &Points, sizeof(Key));
		auto It = Entry.Sizes.find(Key);
		if (It != Entry.Sizes.end())
		{
			return It->second.get();
		}
		auto Cache = std::make_unique<FSizeCache>();
		Cache->Face = Entry.Face;
		// A failure here is not remembered; the next call for this size tries again.
		if (FT_New_Size(Entry.Face, &Cache->Size) != 0)
		{
			return nullptr;
		}
		// FT_Set_Char_Size changes the face's active size, so the new one must be activated first
		// or another cache's size would be altered.
		FT_Activate_Size(Cache->Size);
		// FreeType takes sizes in 64ths of a point: 10.5 points become 672.
		FT_Set_Char_Size(Entry.Face, 0, static_cast<FT_F26Dot6>(std::lround(Points * 64.0f)), 96, 96);
		Cache->EmPixels = Points * GPixelsPerPoint;
		// Scales the face's design units directly, which keeps fractions of a pixel. At 12 points
		// an em is 16 pixels, so with 2048 units per em one unit is 0.0078125 pixels.
		const float UnitsToPixels = Cache->EmPixels / static_cast<float>(Entry.Face->units_per_EM);
		Cache->LineHeight = static_cast<float>(Entry.Face->height) * UnitsToPixels;
		Cache->Baseline = static_cast<float>(Entry.Face->ascender) * UnitsToPixels;
		FSizeCache* Raw = Cache.get();
		Entry.Sizes.emplace(Key, std::move(Cache));
		return Raw;
	}

	static float Advance(FSizeCache& Cache, uint32 CodePoint)
	{
		if (CodePoint < 256 && Cache.LatinKnown[CodePoint])
		{
			return Cache.LatinAdvance[CodePoint];
		}
		if (CodePoint >= 256)
		{
			auto It = Cache.Advances.find(CodePoint);
			if (It != Cache.Advances.end())
			{
				return It->second;
			}
		}
		// Control characters and glyphs that fail to load get zero width, and that zero is cached
		// like a measured value.
		float Advance = 0.0f;
		if (!IsControl(CodePoint) && LoadGlyph(Cache, CodePoint, FT_LOAD_NO_HINTING))
		{
			// Advances come in 64ths of a pixel; loading without hinting keeps them fractional.
			Advance = static_cast<float>(Cache.Face->glyph->advance.x) / 64.0f;
		}
		if (CodePoint < 256)
		{
			Cache.LatinAdvance[CodePoint] = Advance;
			Cache.LatinKnown[CodePoint] = true;
		}
		else
		{
			Cache.Advances.emplace(CodePoint, Advance);
		}
		return Advance;
	}

	// Does not return null: a control character, a failed load or a bitmap that is not 8-bit grey
	// yields an empty glyph, which is cached too.
	static const FSlateGlyph* Glyph(FSizeCache& Cache, uint32 CodePoint)
	{
		auto It = Cache.Glyphs.find(CodePoint);
		if (It != Cache.Glyphs.end())
		{
			return It->second.get();
		}
		auto Glyph = std::make_unique<FSlateGlyph>();
		if (!IsControl(CodePoint) && LoadGlyph(Cache, CodePoint, FT_LOAD_NO_HINTING | FT_LOAD_RENDER))
		{
			const FT_GlyphSlot Slot = Cache.Face->glyph;
			const FT_Bitmap& Bitmap = Slot->bitmap;
			if (Bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
			{
				Glyph->Width = static_cast<int32>(Bitmap.width);
				Glyph->Height = static_cast<int32>(Bitmap.rows);
				// Both are offsets from the pen position on the baseline, with Top counted
				// upwards.
				Glyph->Left = Slot->bitmap_left;
				Glyph->Top = Slot->bitmap_top;
				Glyph->Coverage.SetNum(Glyph->Width * Glyph->Height);
				for (int32 Row = 0; Row < Glyph->Height; ++Row)
				{
					// Copied row by row because FreeType's rows may be padded, while Coverage is
					// packed to the width.
					const uint8* Src = Bitmap.buffer + static_cast<ptrdiff_t>(Row) * Bitmap.pitch;
					std::memcpy(Glyph->Coverage.GetData() + Row * Glyph->Width, Src, Glyph->Width);
				}
			}
		}
		const FSlateGlyph* Raw = Glyph.get();
		Cache.Glyphs.emplace(CodePoint, std::move(Glyph));
		return Raw;
	}

private:
	FFontCache()
	{
		Regular.Path = GRegularFontPath;
		Bold.Path = GBoldFontPath;
		if (FT_Init_FreeType(&Library) != 0)
		{
			Library = nullptr;
		}
	}
	~FFontCache()
	{
		// Faces have to go before the library that created them.
		for (FFaceEntry* Entry : {&Regular, &Bold})
		{
			Entry->Sizes.clear();
			if (Entry->Face)
			{
				FT_Done_Face(Entry->Face);
			}
		}
		if (Library)
		{
			FT_Done_FreeType(Library);
		}
	}

	bool LoadFace(FFaceEntry& Entry)
	{
		if (!Entry.bTried)
		{
			// Set before the attempt, so a missing font is looked for and reported once per face.
			Entry.bTried = true;
			if (!Library || FT_New_Face(Library, Entry.Path, 0, &Entry.Face) != 0)
			{
				Entry.Face = nullptr;
				std::fprintf(stderr, "Slate: cannot load the font %s; text will not be drawn\n", Entry.Path);
			}
		}
		return Entry.Face != nullptr;
	}

	static bool IsControl(uint32 CodePoint) { return CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint < 0xA0); }

	static bool LoadGlyph(FSizeCache& Cache, uint32 CodePoint, FT_Int32 Flags)
	{
		// All sizes of a face share one FT_Face, so the size used last may belong to another
		// cache.
		FT_Activate_Size(Cache.Size);
		// A character the font lacks gives index 0, the font's missing-glyph shape, which has a
		// width like other glyphs.
		const FT_UInt Index = FT_Get_Char_Index(Cache.Face, CodePoint);
		return FT_Load_Glyph(Cache.Face, Index, Flags) == 0;
	}

	FT_Library Library = nullptr;
	FFaceEntry Regular;
	FFaceEntry Bold;
};

float SpacingOf(const FSizeCache& Cache, const FSlateFontInfo& Font)
{
	// A LetterSpacing of 100 at 12 points (16 pixels) gives 1.6 pixels.
	return static_cast<float>(Font.LetterSpacing) / 1000.0f * Cache.EmPixels;
}

// Spacing goes between characters, so three characters get two gaps. Start and End count string
// units, and the loop steps by Units because a character may take more than one.
float RangeWidth(FSizeCache& Cache, float Spacing, const FString& Text, int32 Start, int32 End)
{
	float Width = 0.0f;
	bool bFirst = true;
	for (int32 i = Start; i < End;)
	{
		int32 Units = 1;
		const uint32 CodePoint = HVSlateText::CodePointAt(Text, i, Units);
		Width += FFontCache::Advance(Cache, CodePoint) + (bFirst ? 0.0f : Spacing);
		bFirst = false;
		i += Units;
	}
	return Width;
}
}

float HVSlateText::LetterSpacingPixels(const FSlateFontInfo& Font)
{
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	return Cache ? SpacingOf(*Cache, Font) : 0.0f;
}

bool FSlateFontMeasure::IsFontAvailable(const FSlateFontInfo& Font)
{
	return FFontCache::Get().Resolve(Font) != nullptr;
}

float FSlateFontMeasure::GetLineHeight(const FSlateFontInfo& Font)
{
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	return Cache ? Cache->LineHeight : 0.0f;
}

float FSlateFontMeasure::GetBaseline(const FSlateFontInfo& Font)
{
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	return Cache ? Cache->Baseline : 0.0f;
}

float FSlateFontMeasure::MeasureRange(const FString& Text, int32 Start, int32 Count, const FSlateFontInfo& Font)
{
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	if (!Cache)
	{
		return 0.0f;
	}
	// A Count reaching past the end measures up to the end.
	return RangeWidth(*Cache, SpacingOf(*Cache, Font), Text, Start, FMath::Min(Start + Count, Text.Len()));
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& Font)
{
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	if (!Cache)
	{
		return FVector2D::ZeroVector;
	}
	const float Spacing = SpacingOf(*Cache, Font);
	float Widest = 0.0f;
	int32 Lines = 1;
	int32 LineStart = 0;
	// Runs one step past the last character to close the final line. Empty text therefore counts
	// as one line, and a trailing newline adds another.
	for (int32 i = 0; i <= Text.Len(); ++i)
	{
		if (i == Text.Len() || Text[i] == u'\n')
		{
			Widest = FMath::Max(Widest, RangeWidth(*Cache, Spacing, Text, LineStart, i));
			if (i < Text.Len())
			{
				++Lines;
			}
			LineStart = i + 1;
		}
	}
	return FVector2D(Widest, Lines * Cache->LineHeight);
}

void FSlateFontMeasure::BreakLines(
	const FString& Text, const FSlateFontInfo& Font, float WrapWidth, TArray<FSlateTextLine>& OutLines)
{
	OutLines.Reset();
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	const float Spacing = Cache ? SpacingOf(*Cache, Font) : 0.0f;
	// Trailing spaces are left out of both the count and the width, so they do not shift centred
	// or right-aligned text.
	auto Emit = [&](int32 Start, int32 End)
	{
		int32 Trimmed = End;
		while (Trimmed > Start && Text[Trimmed - 1] == u' ')
		{
			--Trimmed;
		}
		FSlateTextLine Line;
		Line.Start = Start;
		Line.Count = Trimmed - Start;
		Line.Width = Cache ? RangeWidth(*Cache, Spacing, Text, Start, Trimmed) : 0.0f;
		OutLines.Add(Line);
	};

	const int32 Len = Text.Len();
	int32 ParagraphStart = 0;
	// The <= matters: empty text yields one empty line, and "a\n" yields "a" and an empty line.
	while (ParagraphStart <= Len)
	{
		int32 ParagraphEnd = ParagraphStart;
		while (ParagraphEnd < Len && Text[ParagraphEnd] != u'\n')
		{
			++ParagraphEnd;
		}
		// Without a wrap width or a font, each paragraph becomes a single line.
		if (WrapWidth <= 0.0f || !Cache)
		{
			Emit(ParagraphStart, ParagraphEnd);
		}
		else
		{
			int32 LineStart = ParagraphStart;
			// The body runs at least once, so an empty paragraph still produces its line.
			do
			{
				float Width = 0.0f;
				int32 LastSpace = INDEX_NONE;
				int32 Break = ParagraphEnd;
				// With advances of 10, no spacing and a wrap width of 35, "aa bb" reaches 40 at
				// the first b. The line breaks at the space, giving "aa", and the next line starts
				// after it with "bb".
				for (int32 i = LineStart; i < ParagraphEnd;)
				{
					int32 Units = 1;
					const uint32 CodePoint = HVSlateText::CodePointAt(Text, i, Units);
					const float NewWidth = Width + FFontCache::Advance(*Cache, CodePoint) + (i > LineStart ? Spacing : 0.0f);
					// A space does not cause a break itself; it may hang over the edge, since Emit
					// trims it.
					if (CodePoint == u' ')
					{
						LastSpace = i;
					}
					else if (NewWidth > WrapWidth && i > LineStart)
					{
						// Break at the last space when the line has one after some
						// text, else between characters.
						Break = (LastSpace > LineStart) ? LastSpace : i;
						break;
					}
					Width = NewWidth;
					i += Units;
				}
				Emit(LineStart, Break);
				LineStart = Break;
				// Spaces at the break belong to neither line.
				while (LineStart < ParagraphEnd && Text[LineStart] == u' ')
				{
					++LineStart;
				}
			} while (LineStart < ParagraphEnd);
		}
		ParagraphStart = ParagraphEnd + 1;
	}
}

// Entry i is the caret position before string unit i, and the last entry is the end of the text.
// Advances of 10 and 10 with a spacing of 2 give 0, 10, 22.
void FSlateFontMeasure::GetCaretOffsets(const FString& Text, const FSlateFontInfo& Font, TArray<float>& OutOffsets)
{
	OutOffsets.Reset();
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	const float Spacing = Cache ? SpacingOf(*Cache, Font) : 0.0f;
	float X = 0.0f;
	OutOffsets.Add(0.0f);
	for (int32 i = 0; i < Text.Len();)
	{
		int32 Units = 1;
		const uint32 CodePoint = HVSlateText::CodePointAt(Text, i, Units);
		X += (Cache ? FFontCache::Advance(*Cache, CodePoint) : 0.0f) + (i > 0 ? Spacing : 0.0f);
		// Each unit of a multi-unit character gets the position after it, so offsets can be
		// indexed by string position.
		for (int32 u = 0; u < Units; ++u)
		{
			OutOffsets.Add(X);
		}
		i += Units;
	}
}

// The advance excludes letter spacing, which callers add themselves. The cache keeps ownership of
// the returned glyph.
const FSlateGlyph* FSlateFontMeasure::GetGlyph(const FSlateFontInfo& Font, uint32 CodePoint, float& OutAdvance)
{
	FSizeCache* Cache = FFontCache::Get().Resolve(Font);
	if (!Cache)
	{
		OutAdvance = 0.0f;
		return nullptr;
	}
	OutAdvance = FFontCache::Advance(*Cache, CodePoint);
	return FFontCache::Glyph(*Cache, CodePoint);
}

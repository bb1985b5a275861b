// Text metrics and glyphs from the real TrueType faces (DejaVu Sans and
// DejaVu Sans Bold through FreeType), the same headless and windowed.
// Positions are in pixels at the widget's own scale; there is no kerning.
#pragma once

#include "SlateBrush.h"

// One laid-out line: a range of the text and its width.
struct FSlateTextLine
{
	int32 Start = 0;
	int32 Count = 0;
	float Width = 0.0f;
};

// A glyph rasterised for drawing: an 8-bit coverage bitmap placed relative to
// the pen position on the baseline.
struct FSlateGlyph
{
	int32 Width = 0;
	int32 Height = 0;
	int32 Left = 0; // from the pen to the bitmap's left edge
	int32 Top = 0;  // from the baseline up to the bitmap's top edge
	TArray<uint8> Coverage;
};

class FSlateFontMeasure
{
public:
	// Width of the widest line and the height of all lines ("\n" starts a
	// line). An empty text is one line high and 0 wide.
	static FVector2D Measure(const FString& Text, const FSlateFontInfo& Font);
	// Distance from one baseline to the next.
	static float GetLineHeight(const FSlateFontInfo& Font);
	// Distance from the top of a line to its baseline.
	static float GetBaseline(const FSlateFontInfo& Font);
	// Width of Count units of Text from Start on one line (letter spacing
	// between characters included).
	static float MeasureRange(const FString& Text, int32 Start, int32 Count, const FSlateFontInfo& Font);
	// Breaks the text into lines no wider than WrapWidth where it can, at
	// spaces; a word wider than the line is broken between characters. A
	// WrapWidth of 0 or less breaks only at "\n".
	static void BreakLines(const FString& Text, const FSlateFontInfo& Font, float WrapWidth,
		TArray<FSlateTextLine>& OutLines);
	// The x offset of every character boundary of a line (Count + 1 values).
	static void GetCaretOffsets(const FString& Text, const FSlateFontInfo& Font, TArray<float>& OutOffsets);

	// Calls Visit(Glyph, PenX) for every drawable character of Text[Start,
	// Start + Count) with the pen position from the line's start.
	template <typename F>
	static void ForEachGlyph(const FString& Text, int32 Start, int32 Count, const FSlateFontInfo& Font, F&& Visit);

	// False when the typeface's font file could not be loaded (text then
	// measures 0 wide and draws nothing).
	static bool IsFontAvailable(const FSlateFontInfo& Font);

private:
	static const FSlateGlyph* GetGlyph(const FSlateFontInfo& Font, uint32 CodePoint, float& OutAdvance);
};

namespace HVSlateText
{
// Decodes the code point at Index (a surrogate pair counts as one) and the
// number of units it takes.
inline uint32 CodePointAt(const FString& Text, int32 Index, int32& OutUnits)
{
	const uint32 C = Text[Index];
	if (C >= 0xD800 && C < 0xDC00 && Index + 1 < Text.Len())
	{
		const uint32 Low = Text[Index + 1];
		if (Low >= 0xDC00 && Low < 0xE000)
		{
			OutUnits = 2;
			return 0x10000 + ((C - 0xD800) << 10) + (Low - 0xDC00);
		}
	}
	OutUnits = 1;
	return C;
}
float LetterSpacingPixels(const FSlateFontInfo& Font);
}

template <typename F>
void FSlateFontMeasure::ForEachGlyph(
	const FString& Text, int32 Start, int32 Count, const FSlateFontInfo& Font, F&& Visit)
{
	const float Spacing = HVSlateText::LetterSpacingPixels(Font);
	float Pen = 0.0f;
	const int32 End = Start + Count;
	for (int32 i = Start; i < End;)
	{
		int32 Units = 1;
		const uint32 CodePoint = HVSlateText::CodePointAt(Text, i, Units);
		float Advance = 0.0f;
		if (const FSlateGlyph* Glyph = GetGlyph(Font, CodePoint, Advance))
		{
			Visit(*Glyph, Pen);
		}
		Pen += Advance + Spacing;
		i += Units;
	}
}

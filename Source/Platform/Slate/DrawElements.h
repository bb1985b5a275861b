// The draw list: what one frame paints, in paint order (later over earlier),
// in viewport pixels. Renderers draw it; tests read it.
#pragma once

#include "SlateBrush.h"

namespace ESlateDrawElement
{
enum Type : uint8
{
	Box,        // a solid rectangle in Color
	RoundedBox, // a solid rectangle with corners of CornerRadius in Color
	Image,      // Brush's picture over its UV region, tinted by Color
	Text,       // one line of Text in Font at Scale, Color; Rect's top-left is the line's top-left
};
}

struct FSlateDrawElement
{
	ESlateDrawElement::Type Kind = ESlateDrawElement::Box;
	FSlateRect Rect;
	// Nothing outside it is drawn.
	FSlateRect ClipRect;
	FLinearColor Color = FLinearColor::White;
	float CornerRadius = 0.0f;
	// Image: the brush as it was when painted (resource, UV region).
	FSlateBrush Brush;
	// Text.
	FString Text;
	FSlateFontInfo Font;
	float Scale = 1.0f;
};

class FSlateWindowElementList
{
public:
	void Reset() { Elements.Reset(); }
	const TArray<FSlateDrawElement>& GetElements() const { return Elements; }

	// Adds what a brush draws over an area: nothing for a no-draw brush or an
	// image without a live resource. Color multiplies the brush's tint.
	void AddBrush(const FSlateRect& Rect, float Scale, const FSlateBrush& Brush, const FLinearColor& Color,
		const FSlateRect& ClipRect);
	void AddBox(const FSlateRect& Rect, const FLinearColor& Color, const FSlateRect& ClipRect);
	void AddText(const FVector2D& TopLeft, const FVector2D& Size, const FString& Text, int32 Start, int32 Count,
		const FSlateFontInfo& Font, float Scale, const FLinearColor& Color, const FSlateRect& ClipRect);

	// The text runs whose text is exactly Text (tests).
	TArray<const FSlateDrawElement*> FindText(const FString& Text) const;

private:
	FSlateDrawElement& Add(
		ESlateDrawElement::Type Kind, const FSlateRect& Rect, const FLinearColor& Color, const FSlateRect& ClipRect);

	TArray<FSlateDrawElement> Elements;
};

// STextBlock: text in one font and colour, with an optional drop shadow,
// justification and wrapping to the width it is given.
#pragma once

#include "SlateFonts.h"
#include "SlateLayout.h"

class STextBlock : public SWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock)
		: _Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10.0f)), _ColorAndOpacity(FLinearColor::White),
		  _ShadowColorAndOpacity(FLinearColor::Black), _Justification(ETextJustify::Left), _AutoWrapText(false)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ARGUMENT(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	// The shadow is drawn under the text at this offset; (0, 0) draws none.
	SLATE_ARGUMENT(FVector2D, ShadowOffset)
	SLATE_ATTRIBUTE(FLinearColor, ShadowColorAndOpacity)
	SLATE_ARGUMENT(ETextJustify::Type, Justification)
	// Breaks lines at the width the text is arranged to.
	SLATE_ARGUMENT(bool, AutoWrapText)
	SLATE_END_ARGS()

	STextBlock();
	void Construct(const FArguments& InArgs);

	// The text shown this frame.
	const FText& GetText() const { return Text; }
	void SetText(TAttribute<FText> InText);
	const FSlateFontInfo& GetFont() const { return Font; }
	// The lines of the last layout.
	const TArray<FSlateTextLine>& GetLines() const { return Lines; }

protected:
	void CacheAttributes() override;
	// The unwrapped width (the most the text can use) and the height of the
	// lines at the width it was last given.
	FVector2D ComputeDesiredSize(float) const override;
	void OnArranged(const FGeometry& Geometry) override;
	void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override;

private:
	void UpdateLayout();

	TAttribute<FText> TextAttr;
	TAttribute<FSlateColor> ColorAttr;
	TAttribute<FLinearColor> ShadowColorAttr;
	FText Text;
	FSlateFontInfo Font;
	FLinearColor Color = FLinearColor::White;
	FLinearColor ShadowColor = FLinearColor::Black;
	FVector2D ShadowOffset;
	ETextJustify::Type Justification = ETextJustify::Left;
	bool bAutoWrap = false;

	TArray<FSlateTextLine> Lines;
	float NaturalWidth = 0.0f;
	float LineHeight = 0.0f;
	float WrapWidth = 0.0f;
};

/*
 * Measures a string, breaks it into lines and paints them with an optional shadow. The lines are
 * laid out again only when the text or the wrap width changes; painting just walks the stored
 * result. Bound attributes are re-read in CacheAttributes, while the width to wrap at is learned
 * in OnArranged, which may therefore ask for another layout pass.
 */
#include "STextBlock.h"

STextBlock::STextBlock() = default;

void STextBlock::Construct(const FArguments& InArgs)
{
	TextAttr = InArgs._Text;
	ColorAttr = InArgs._ColorAndOpacity;
	ShadowColorAttr = InArgs._ShadowColorAndOpacity;
	Font = InArgs._Font;
	ShadowOffset = InArgs._ShadowOffset;
	Justification = InArgs._Justification;
	bAutoWrap = InArgs._AutoWrapText;
	Text = TextAttr.Get();
	UpdateLayout();
}

void STextBlock::SetText(TAttribute<FText> InText)
{
	TextAttr = std::move(InText);
	Text = TextAttr.Get();
	UpdateLayout();
}

void STextBlock::CacheAttributes()
{
	// Constant text was already laid out by Construct or SetText, so only a getter is read again,
	// and equal text skips the measuring.
	if (TextAttr.IsBound())
	{
		FText NewText = TextAttr.Get();
		if (!NewText.EqualTo(Text))
		{
			Text = std::move(NewText);
			UpdateLayout();
		}
	}
	Color = ColorAttr.Get().GetSpecifiedColor();
	ShadowColor = ShadowColorAttr.Get();
}

void STextBlock::UpdateLayout()
{
	const FString& String = Text.ToString();
	NaturalWidth = float(FSlateFontMeasure::Measure(String, Font).X);
	LineHeight = FSlateFontMeasure::GetLineHeight(Font);
	// Lines index into the string by start and count, so they must be rebuilt with each change of
	// Text.
	FSlateFontMeasure::BreakLines(String, Font, bAutoWrap ? WrapWidth : 0.0f, Lines);
}

FVector2D STextBlock::ComputeDesiredSize(float) const
{
	return FVector2D(NaturalWidth, Lines.Num() * LineHeight);
}

void STextBlock::OnArranged(const FGeometry& Geometry)
{
	if (bAutoWrap && FMath::Abs(float(Geometry.Size.X) - WrapWidth) > 0.01f)
	{
		const int32 OldLines = Lines.Num();
		WrapWidth = float(Geometry.Size.X);
		UpdateLayout();
		// The desired width is the unwrapped one, so only a new line count changes the desired
		// size.
		if (Lines.Num() != OldLines)
		{
			RequestLayoutPass();
		}
	}
}

void STextBlock::OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const
{
	const FString& String = Text.ToString();
	const bool bShadow = ShadowOffset != FVector2D::ZeroVector && ShadowColor.A > 0.0f;
	for (int32 i = 0; i < Lines.Num(); ++i)
	{
		const FSlateTextLine& Line = Lines[i];
		float X = 0.0f;
		if (Justification == ETextJustify::Center)
		{
			X = (float(Geometry.Size.X) - Line.Width) * 0.5f;
		}
		else if (Justification == ETextJustify::Right)
		{
			X = float(Geometry.Size.X) - Line.Width;
		}
		const FVector2D Local(X, i * LineHeight);
		const FVector2D Size = FVector2D(Line.Width, LineHeight) * Geometry.Scale;
		if (bShadow)
		{
			Out.AddText(Geometry.LocalToAbsolute(Local + ShadowOffset), Size, String, Line.Start, Line.Count, Font,
				Geometry.Scale, ShadowColor, ClipRect);
		}
		Out.AddText(Geometry.LocalToAbsolute(Local), Size, String, Line.Start, Line.Count, Font, Geometry.Scale,
			Color, ClipRect);
	}
}

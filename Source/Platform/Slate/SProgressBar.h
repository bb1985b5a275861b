// SProgressBar: a dark track filled from the left by the percent, which is
// clamped to 0..1 when drawn; an unset percent draws the track alone.
#pragma once

#include "SlateLayout.h"

class SProgressBar : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SProgressBar) : _FillColorAndOpacity(FLinearColor::White) {}
	SLATE_ATTRIBUTE(TOptional<float>, Percent)
	SLATE_ATTRIBUTE(FSlateColor, FillColorAndOpacity)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		PercentAttr = InArgs._Percent;
		FillColorAttr = InArgs._FillColorAndOpacity;
	}

	// The colour of the unfilled track.
	static constexpr FLinearColor TrackColor{0.0f, 0.0f, 0.0f, 0.5f};
	// The fraction drawn this frame (0..1), unset when the percent is.
	TOptional<float> GetDrawnFraction() const;

protected:
	void CacheAttributes() override
	{
		Percent = PercentAttr.Get();
		FillColor = FillColorAttr.Get().GetSpecifiedColor();
	}
	FVector2D ComputeDesiredSize(float) const override { return FVector2D(); }
	void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override;

private:
	TAttribute<TOptional<float>> PercentAttr;
	TAttribute<FSlateColor> FillColorAttr;
	TOptional<float> Percent;
	FLinearColor FillColor = FLinearColor::White;
};

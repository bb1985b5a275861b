/*
 * Draws the track, then a fill over it whose width is the clamped fraction of the bar.
 */
#include "SProgressBar.h"

TOptional<float> SProgressBar::GetDrawnFraction() const
{
	if (!Percent.IsSet())
	{
		return NullOpt;
	}
	const float Value = Percent.GetValue();
	// NaN draws as empty.
	return Value >= 0.0f ? FMath::Min(Value, 1.0f) : 0.0f;
}

void SProgressBar::OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const
{
	const FSlateRect Bounds = Geometry.GetLayoutBoundingRect();
	Out.AddBox(Bounds, TrackColor, ClipRect);
	const TOptional<float> Fraction = GetDrawnFraction();
	if (Fraction.IsSet() && Fraction.GetValue() > 0.0f)
	{
		// Computed in local units and scaled afterwards: a bar 200 wide at 0.25 and scale 2 fills
		// 50 local units, 100 on screen.
		const FVector2D Size(Geometry.Size.X * Fraction.GetValue(), Geometry.Size.Y);
		Out.AddBox(FSlateRect::FromPointAndExtent(Geometry.AbsolutePosition, Size * Geometry.Scale), FillColor, ClipRect);
	}
}

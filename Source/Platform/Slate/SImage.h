// SImage: draws a brush at the brush's size. The brush is read through the
// pointer its attribute returns each frame, so changes to the brush (a new
// UV region) show on the next frame; a null brush draws nothing.
#pragma once

#include "SlateLayout.h"

class SImage : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SImage) : _Image(static_cast<const FSlateBrush*>(nullptr)) {}
	SLATE_ATTRIBUTE(const FSlateBrush*, Image)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) { ImageAttr = InArgs._Image; }
	void SetImage(TAttribute<const FSlateBrush*> InImage) { ImageAttr = std::move(InImage); }
	// The brush read this frame.
	const FSlateBrush* GetImage() const { return Image; }

protected:
	void CacheAttributes() override { Image = ImageAttr.Get(); }
	FVector2D ComputeDesiredSize(float) const override { return Image ? Image->ImageSize : FVector2D(); }
	void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override
	{
		if (Image)
		{
			Out.AddBrush(Geometry.GetLayoutBoundingRect(), Geometry.Scale, *Image, FLinearColor::White, ClipRect);
		}
	}

private:
	TAttribute<const FSlateBrush*> ImageAttr;
	const FSlateBrush* Image = nullptr;
};

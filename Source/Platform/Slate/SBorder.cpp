/*
 * Draws one brush behind a single child and offers mouse presses to an optional handler. Construct
 * stores the bindings, CacheAttributes reads them into plain members, and OnPaint uses only those
 * members, so painting does not run a getter a second time.
 */
#include "SBorder.h"

SBorder::SBorder() : ChildSlot(*this)
{
}

const FSlateBrush& SBorder::DefaultBrush()
{
	// Borders keep this brush's address as their default, so it must be one lasting object, not a
	// temporary.
	static const FSlateBrush Brush = []
	{
		FSlateBrush B;
		B.DrawAs = ESlateBrushDrawType::Box;
		B.ImageSize = FVector2D::ZeroVector;
		return B;
	}();
	return Brush;
}

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImageAttr = InArgs._BorderImage;
	BackgroundColorAttr = InArgs._BorderBackgroundColor;
	ChildSlot.SlotPadding = InArgs._Padding;
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	ChildSlot.SetContent(InArgs._Content);
	MouseButtonDownHandler = InArgs._OnMouseButtonDown;
}

void SBorder::CacheAttributes()
{
	BorderImage = BorderImageAttr.Get();
	BackgroundColor = BackgroundColorAttr.Get().GetSpecifiedColor();
}

FReply SBorder::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseButtonDownHandler ? MouseButtonDownHandler(MyGeometry, MouseEvent) : FReply::Unhandled();
}

void SBorder::OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const
{
	// A null brush pointer leaves the background unpainted.
	if (BorderImage)
	{
		Out.AddBrush(Geometry.GetLayoutBoundingRect(), Geometry.Scale, *BorderImage, BackgroundColor, ClipRect);
	}
}

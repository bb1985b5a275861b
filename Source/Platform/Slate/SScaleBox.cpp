/*
 * Picks one scale for both axes from the child's desired size and the area, then places the scaled
 * result by the slot's alignment.
 */
#include "SScaleBox.h"

void SScaleBox::Construct(const FArguments& InArgs)
{
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	ChildSlot.SetContent(InArgs._Content);
	Stretch = InArgs._Stretch;
	Direction = InArgs._StretchDirection;
}

float SScaleBox::ComputeScale(const FVector2D& ContentSize, const FVector2D& AreaSize) const
{
	float Scale = 1.0f;
	// Empty content would divide by zero, so it keeps scale 1.
	if (Stretch == EStretch::ScaleToFit && ContentSize.X > 0.0 && ContentSize.Y > 0.0)
	{
		// The smaller ratio wins so both axes fit: 200x100 in 400x150 gives min(2, 1.5) = 1.5, and
		// DownOnly then lowers that to 1.
		Scale = float(FMath::Min(AreaSize.X / ContentSize.X, AreaSize.Y / ContentSize.Y));
	}
	if (Direction == EStretchDirection::DownOnly)
	{
		Scale = FMath::Min(Scale, 1.0f);
	}
	else if (Direction == EStretchDirection::UpOnly)
	{
		Scale = FMath::Max(Scale, 1.0f);
	}
	return FMath::Max(Scale, 0.0f);
}

void SScaleBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	SWidget* Child = ChildSlot.GetWidget();
	if (HVSlateLayout::IsCollapsed(Child))
	{
		return;
	}
	const FVector2D Content = Child->GetDesiredSize();
	const float Scale = ComputeScale(Content, AllottedGeometry.Size);
	const FVector2D Scaled = Content * Scale;
	// Alignment places the scaled content; fill counts as centred.
	auto Place = [](double Room, double Size, uint8 Align)
	{
		// With room 400 and size 300 the offset is 0, 100 or 50. Centred content larger than the
		// room gets a negative offset and overhangs both sides equally.
		return Align == 1 ? 0.0 : (Align == 3 ? Room - Size : (Room - Size) * 0.5);
	};
	const FVector2D Offset(Place(AllottedGeometry.Size.X, Scaled.X, ChildSlot.HAlignment),
		Place(AllottedGeometry.Size.Y, Scaled.Y, ChildSlot.VAlignment));
	// The child receives its unscaled size; the scale travels in the geometry.
	ArrangedChildren.AddWidget(Child, AllottedGeometry.MakeChild(Offset, Content, Scale));
}

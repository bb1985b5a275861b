/*
 * Measures to the largest padded child on each axis separately, then aligns each child in the full
 * area.
 */
#include "SOverlay.h"

FVector2D SOverlay::ComputeDesiredSize(float) const
{
	FVector2D Size;
	for (const FOverlaySlot& Slot : Slots)
	{
		// Children of 100x20 and 40x60 give 100x60, a size neither has.
		const FVector2D Child = Slot.DesiredSizeWithPadding();
		Size.X = FMath::Max(Size.X, Child.X);
		Size.Y = FMath::Max(Size.Y, Child.Y);
	}
	return Size;
}

void SOverlay::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (const FOverlaySlot& Slot : Slots)
	{
		// Tested before the slot's widget is dereferenced.
		if (!Slot.IsCollapsed())
		{
			ArrangedChildren.AddWidget(Slot.Widget.Get(),
				HVSlateLayout::AlignChild(AllottedGeometry, FVector2D(), AllottedGeometry.Size,
					Slot.Widget->GetDesiredSize(), Slot.HAlignment, Slot.VAlignment, Slot.SlotPadding));
		}
	}
}

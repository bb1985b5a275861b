/*
 * Lays children out in a row or a column with one set of code, by working in a main and a cross
 * axis chosen from Orientation. ComputeDesiredSize adds up the main axis and takes the largest
 * cross size; OnArrangeChildren first measures what is fixed, then places the slots one after
 * another.
 */
#include "SBoxPanel.h"

namespace
{
// The main axis of a size, then the cross axis.
double Main(const FVector2D& V, EOrientation O)
{
	return O == Orient_Horizontal ? V.X : V.Y;
}
double Cross(const FVector2D& V, EOrientation O)
{
	return O == Orient_Horizontal ? V.Y : V.X;
}
}

FVector2D SBoxPanel::ComputeDesiredSize(float) const
{
	double MainSum = 0.0;
	double CrossMax = 0.0;
	for (const FBoxSlot& Slot : Slots)
	{
		// Collapsed slots take no room, padding included. Both loops of OnArrangeChildren skip
		// them too, so that measuring and placing agree.
		if (!Slot.IsCollapsed())
		{
			const FVector2D Child = Slot.DesiredSizeWithPadding();
			MainSum += Main(Child, Orientation);
			CrossMax = FMath::Max(CrossMax, Cross(Child, Orientation));
		}
	}
	return Orientation == Orient_Horizontal ? FVector2D(MainSum, CrossMax) : FVector2D(CrossMax, MainSum);
}

void SBoxPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	// What the auto slots and all paddings take; fill slots share the rest.
	double Fixed = 0.0;
	double FillTotal = 0.0;
	for (const FBoxSlot& Slot : Slots)
	{
		if (Slot.IsCollapsed())
		{
			continue;
		}
		Fixed += bHorizontal ? Slot.SlotPadding.Left + Slot.SlotPadding.Right : Slot.SlotPadding.Top + Slot.SlotPadding.Bottom;
		if (Slot.bAutoSize)
		{
			Fixed += Main(Slot.Widget->GetDesiredSize(), Orientation);
		}
		else
		{
			// A fill slot's desired size is not counted here, only its weight, though
			// ComputeDesiredSize does include it.
			FillTotal += Slot.FillValue;
		}
	}
	// When the fixed part exceeds the area, fill slots get zero content and auto slots keep their
	// full size, running past the end.
	const double Free = FMath::Max(0.0, Main(AllottedGeometry.Size, Orientation) - Fixed);
	const float CrossSize = float(Cross(AllottedGeometry.Size, Orientation));

	double Position = 0.0;
	for (const FBoxSlot& Slot : Slots)
	{
		if (Slot.IsCollapsed())
		{
			continue;
		}
		const FVector2D Desired = Slot.Widget->GetDesiredSize();
		// With 300 to share, an auto child of 60 padded by 10 at each end fixes 80 and leaves 220;
		// fills weighted 1 and 3 get 55 and 165, starting at 80 and 135. Weights adding up to zero
		// would divide by zero, hence the check.
		const double Content = Slot.bAutoSize ? Main(Desired, Orientation)
											  : (FillTotal > 0.0 ? Free * Slot.FillValue / FillTotal : 0.0);
		const FMargin& P = Slot.SlotPadding;
		const float MainPadStart = bHorizontal ? P.Left : P.Top;
		const float MainPadEnd = bHorizontal ? P.Right : P.Bottom;
		const float SlotSize = float(Content) + MainPadStart + MainPadEnd;
		// The two alignments are different enum types, so both become uint8 to let either one
		// serve either axis.
		const uint8 MainAlign = bHorizontal ? uint8(Slot.HAlignment) : uint8(Slot.VAlignment);
		const uint8 CrossAlign = bHorizontal ? uint8(Slot.VAlignment) : uint8(Slot.HAlignment);
		const HVSlateLayout::FSpan M =
			HVSlateLayout::AlignSpan(SlotSize, float(Main(Desired, Orientation)), MainAlign, MainPadStart, MainPadEnd);
		const HVSlateLayout::FSpan C = HVSlateLayout::AlignSpan(CrossSize, float(Cross(Desired, Orientation)),
			CrossAlign, bHorizontal ? P.Top : P.Left, bHorizontal ? P.Bottom : P.Right);
		const FVector2D Offset = bHorizontal ? FVector2D(Position + M.Offset, C.Offset) : FVector2D(C.Offset, Position + M.Offset);
		const FVector2D Size = bHorizontal ? FVector2D(M.Size, C.Size) : FVector2D(C.Size, M.Size);
		ArrangedChildren.AddWidget(Slot.Widget.Get(), AllottedGeometry.MakeChild(Offset, Size));
		Position += SlotSize;
	}
}

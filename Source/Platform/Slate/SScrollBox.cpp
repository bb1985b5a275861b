/*
 * Shows a window onto a line of children by arranging them shifted back by ScrollOffset. The
 * offset changes directly through SetScrollOffset and the wheel, or through a stored request that
 * Tick resolves once the wanted widget has been painted. Arranging records ContentLength and
 * ViewLength, which resolving a request and drawing the scroll bar read afterwards, so both work
 * with the latest arranged layout. Offsets and lengths are in the box's local units along its
 * orientation.
 */
#include "SScrollBox.h"

namespace
{
double Along(const FVector2D& V, EOrientation O)
{
	return O == Orient_Vertical ? V.Y : V.X;
}
}

void SScrollBox::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	BarThickness = InArgs._ScrollBarThickness;
	Slots.AddAll(InArgs._Slots);
}

// Stops a running glide, which would otherwise pull the offset away again. A pending request is
// left in place; ScrollToStart drops that as well.
void SScrollBox::SetScrollOffset(float NewOffset)
{
	ScrollOffset = FMath::Clamp(NewOffset, 0.0f, MaxScrollOffset());
	bAnimating = false;
}

void SScrollBox::ScrollToStart()
{
	PendingWidget.Reset();
	SetScrollOffset(0.0f);
}

// Only records the request, replacing any earlier one; the geometry is looked at in Tick.
void SScrollBox::ScrollDescendantIntoView(
	const TSharedPtr<SWidget>& Widget, bool bAnimateScroll, EDescendantScrollDestination Destination, float Padding)
{
	PendingWidget = Widget;
	bPendingAnimate = bAnimateScroll;
	PendingDestination = Destination;
	PendingPadding = Padding;
}

// A request is dropped if its widget is gone or lies outside this box, kept for another try if the
// widget was not painted last frame, and used up once a target is found. Only the last case
// returns true.
bool SScrollBox::ResolvePendingScroll()
{
	TSharedPtr<SWidget> Widget = PendingWidget.Pin();
	if (!Widget)
	{
		PendingWidget.Reset();
		return false;
	}
	// Only a descendant that was laid out can be found.
	bool bDescendant = false;
	// The walk begins at the parent, so the box does not count as its own descendant.
	for (TSharedPtr<SWidget> At = Widget->GetParentWidget(); At; At = At->GetParentWidget())
	{
		if (At.Get() == this)
		{
			bDescendant = true;
			break;
		}
	}
	if (!bDescendant)
	{
		PendingWidget.Reset();
		return false;
	}
	// Without a recent paint the cached geometry cannot be relied on, so the request waits for a
	// later tick.
	if (!Widget->WasPaintedLastFrame())
	{
		return false;
	}
	// Children are arranged shifted by the offset, so adding it back gives a position that
	// scrolling does not change: a widget seen at 50 with offset 100 starts at 150.
	const FGeometry& Mine = GetCachedGeometry();
	const FGeometry& Theirs = Widget->GetCachedGeometry();
	// The widget's span in content coordinates.
	const float Start = float(Along(Mine.AbsoluteToLocal(Theirs.GetAbsolutePosition()), Orientation)) + ScrollOffset;
	// The absolute size is divided by this box's scale to bring it into the box's local units.
	const float Length = float(Along(Theirs.GetAbsoluteSize(), Orientation) / Mine.Scale);
	const float Pad = PendingPadding;
	float Target = ScrollOffset;
	switch (PendingDestination)
	{
	case EDescendantScrollDestination::IntoView:
		// Moves as little as possible. With offset 100, view 200 and padding 10, a widget at 320
		// of length 40 ends at 370, past 300, so the target is 170; one at 105 gives 95; one
		// already in view leaves the offset alone. If both ends stick out, the start wins.
		if (Start - Pad < ScrollOffset)
		{
			Target = Start - Pad;
		}
		else if (Start + Length + Pad > ScrollOffset + ViewLength)
		{
			Target = Start + Length + Pad - ViewLength;
		}
		break;
	case EDescendantScrollDestination::TopOrLeft:
		Target = Start - Pad;
		break;
	case EDescendantScrollDestination::Center:
		// Padding plays no part in centring.
		Target = Start + Length * 0.5f - ViewLength * 0.5f;
		break;
	case EDescendantScrollDestination::BottomOrRight:
		Target = Start + Length + Pad - ViewLength;
		break;
	}
	// Widgets near either end of the content may therefore miss the requested position.
	Target = FMath::Clamp(Target, 0.0f, MaxScrollOffset());
	if (bPendingAnimate)
	{
		TargetOffset = Target;
		bAnimating = true;
	}
	else
	{
		ScrollOffset = Target;
		bAnimating = false;
	}
	PendingWidget.Reset();
	return true;
}

void SScrollBox::Tick(const FGeometry&, double, float InDeltaTime)
{
	// The content may have shrunk since the offset was set.
	ScrollOffset = FMath::Clamp(ScrollOffset, 0.0f, MaxScrollOffset());
	// Resolved before the glide step, so an animated request starts moving in this same tick.
	ResolvePendingScroll();
	if (bAnimating)
	{
		// Glides most of the way within a tenth of a second.
		const float Alpha = FMath::Clamp(InDeltaTime * 15.0f, 0.0f, 1.0f);
		// Each tick covers a share of what is left: at 1/60 s the share is 0.25, so 100 units
		// become 75. The cap of 1 keeps a long frame from overshooting.
		ScrollOffset += (TargetOffset - ScrollOffset) * Alpha;
		// A shrinking step never quite arrives, so the last half unit is jumped and the glide
		// ends.
		if (FMath::Abs(TargetOffset - ScrollOffset) < 0.5f)
		{
			ScrollOffset = TargetOffset;
			bAnimating = false;
		}
	}
}

FReply SScrollBox::OnMouseWheel(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// Leaving the event unhandled lets a scrollable parent use the wheel; the same happens below
	// when the offset is already at its end.
	if (MaxScrollOffset() <= 0.0f)
	{
		return FReply::Unhandled();
	}
	const float Before = ScrollOffset;
	SetScrollOffset(ScrollOffset - MouseEvent.GetWheelDelta() * WheelScrollAmount);
	return ScrollOffset != Before ? FReply::Handled() : FReply::Unhandled();
}

FVector2D SScrollBox::ComputeDesiredSize(float) const
{
	double Length = 0.0;
	double Across = 0.0;
	for (const FScrollSlot& S : Slots)
	{
		if (!S.IsCollapsed())
		{
			const FVector2D Child = S.DesiredSizeWithPadding();
			Length += Along(Child, Orientation);
			// Lengths add up along the scroll axis, but across it only the widest or tallest child
			// counts.
			Across = FMath::Max(Across, Orientation == Orient_Vertical ? Child.X : Child.Y);
		}
	}
	return Orientation == Orient_Vertical ? FVector2D(Across, Length) : FVector2D(Length, Across);
}

void SScrollBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bVertical = Orientation == Orient_Vertical;
	const FVector2D Desired = GetDesiredSize();
	// Recorded even though the method is const, since later steps need this layout's lengths.
	ContentLength = float(Along(Desired, Orientation));
	ViewLength = float(Along(AllottedGeometry.Size, Orientation));
	const float Offset = FMath::Clamp(ScrollOffset, 0.0f, MaxScrollOffset());
	const float Across = float(bVertical ? AllottedGeometry.Size.X : AllottedGeometry.Size.Y);

	// With offset 30 and children 40 and 50 long, the first is placed at -30 and the second at 10.
	double Position = -Offset;
	for (const FScrollSlot& S : Slots)
	{
		if (S.IsCollapsed())
		{
			continue;
		}
		// The advance includes the slot's padding, while the child itself gets only its desired
		// length; alignment applies across the scroll axis only.
		const double Length = Along(S.DesiredSizeWithPadding(), Orientation);
		const FVector2D ChildDesired = S.Widget->GetDesiredSize();
		const FMargin& P = S.SlotPadding;
		if (bVertical)
		{
			const HVSlateLayout::FSpan X = HVSlateLayout::AlignSpan(Across, float(ChildDesired.X), S.HAlignment, P.Left, P.Right);
			ArrangedChildren.AddWidget(S.Widget.Get(),
				AllottedGeometry.MakeChild(FVector2D(X.Offset, Position + P.Top), FVector2D(X.Size, ChildDesired.Y)));
		}
		else
		{
			const HVSlateLayout::FSpan Y = HVSlateLayout::AlignSpan(Across, float(ChildDesired.Y), S.VAlignment, P.Top, P.Bottom);
			ArrangedChildren.AddWidget(S.Widget.Get(),
				AllottedGeometry.MakeChild(FVector2D(Position + P.Left, Y.Offset), FVector2D(ChildDesired.X, Y.Size)));
		}
		Position += Length;
	}
}

void SScrollBox::OnPaintOverChildren(
	const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const
{
	// No bar when everything fits; the second test also keeps zero out of the divisions below.
	if (ContentLength <= ViewLength || ContentLength <= 0.0f)
	{
		return;
	}
	const bool bVertical = Orientation == Orient_Vertical;
	const float Thickness = float(bVertical ? BarThickness.X : BarThickness.Y);
	const FVector2D Size = Geometry.Size;
	// The thumb mirrors the view within the content: content 1000, view 200 and offset 400 give a
	// start of 80 and a length of 40. At offset 800 it ends at 200, the end of the track.
	const float ThumbStart = ScrollOffset / ContentLength * ViewLength;
	const float ThumbLength = ViewLength / ContentLength * ViewLength;
	const FLinearColor Track(0.0f, 0.0f, 0.0f, 0.35f);
	const FLinearColor Thumb(1.0f, 1.0f, 1.0f, 0.45f);
	auto Rect = [&](float Start, float Length)
	{
		// The bar lies inside the right or bottom edge and covers content there, as arranging
		// reserves no room for it.
		const FVector2D Local = bVertical ? FVector2D(Size.X - Thickness, Start) : FVector2D(Start, Size.Y - Thickness);
		const FVector2D Extent = bVertical ? FVector2D(Thickness, Length) : FVector2D(Length, Thickness);
		return FSlateRect::FromPointAndExtent(Geometry.LocalToAbsolute(Local), Extent * Geometry.Scale);
	};
	Out.AddBox(Rect(0.0f, ViewLength), Track, ClipRect);
	Out.AddBox(Rect(ThumbStart, ThumbLength), Thumb, ClipRect);
}

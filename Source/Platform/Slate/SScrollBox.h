// SScrollBox: a column (or row) of slots that scrolls inside its area. The
// content is clipped to the area; a bar of the given thickness is drawn over
// its far edge while the content is longer than the area. The mouse wheel
// scrolls it, and a descendant can be scrolled into view.
#pragma once

#include "SlateLayout.h"

class SScrollBox : public SWidget
{
public:
	struct FScrollSlot : TBasicSlot<FScrollSlot>
	{
	};

	SLATE_BEGIN_ARGS(SScrollBox) : _Orientation(Orient_Vertical), _ScrollBarThickness(FVector2D(8.0, 8.0)) {}
	SLATE_ARGUMENT(EOrientation, Orientation)
	// X is the width of a vertical bar, Y the height of a horizontal one.
	SLATE_ARGUMENT(FVector2D, ScrollBarThickness)
	SLATE_SLOT_ARGUMENT(FScrollSlot, Slots)
	SLATE_END_ARGS()

	static FScrollSlot Slot() { return FScrollSlot(); }

	void Construct(const FArguments& InArgs);
	FScrollSlot& AddSlot() { return Slots.Add(); }
	void ClearChildren() { Slots.Clear(); }

	// How far the content is scrolled, in the box's units.
	float GetScrollOffset() const { return ScrollOffset; }
	void SetScrollOffset(float NewOffset);
	void ScrollToStart();
	// Scrolls on a later frame so that the widget (a descendant) shows, with
	// Padding of room around it; animated, it glides there over a few frames.
	void ScrollDescendantIntoView(const TSharedPtr<SWidget>& Widget, bool bAnimateScroll = true,
		EDescendantScrollDestination Destination = EDescendantScrollDestination::IntoView, float Padding = 0.0f);

	// Pixels one wheel notch scrolls.
	static constexpr float WheelScrollAmount = 48.0f;

	int32 NumChildren() const override { return Slots.Num(); }
	SWidget* GetChildAt(int32 Index) const override { return Slots.WidgetAt(Index); }
	void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime) override;
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void OnPaintOverChildren(
		const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override;
	bool ClipsChildren() const override { return true; }

private:
	float MaxScrollOffset() const { return FMath::Max(0.0f, ContentLength - ViewLength); }
	bool ResolvePendingScroll();

	TPanelSlots<FScrollSlot> Slots{*this};
	EOrientation Orientation = Orient_Vertical;
	FVector2D BarThickness{8.0, 8.0};
	float ScrollOffset = 0.0f;
	float TargetOffset = 0.0f;
	bool bAnimating = false;
	// Lengths along the scroll axis from the last arrangement.
	mutable float ContentLength = 0.0f;
	mutable float ViewLength = 0.0f;

	TWeakPtr<SWidget> PendingWidget;
	bool bPendingAnimate = false;
	EDescendantScrollDestination PendingDestination = EDescendantScrollDestination::IntoView;
	float PendingPadding = 0.0f;
};

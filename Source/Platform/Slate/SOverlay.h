// SOverlay: children stacked in slot order, each over the whole area with
// its slot's alignment and padding; later slots draw on top and are hit first.
#pragma once

#include "SlateLayout.h"

class SOverlay : public SWidget
{
public:
	struct FOverlaySlot : TBasicSlot<FOverlaySlot>
	{
	};

	SLATE_BEGIN_ARGS(SOverlay) {}
	SLATE_SLOT_ARGUMENT(FOverlaySlot, Slots)
	SLATE_END_ARGS()

	static FOverlaySlot Slot() { return FOverlaySlot(); }

	SOverlay() { SetVisibility(EVisibility::SelfHitTestInvisible); }
	void Construct(const FArguments& InArgs) { Slots.AddAll(InArgs._Slots); }
	FOverlaySlot& AddSlot() { return Slots.Add(); }
	void ClearChildren() { Slots.Clear(); }

	int32 NumChildren() const override { return Slots.Num(); }
	SWidget* GetChildAt(int32 Index) const override { return Slots.WidgetAt(Index); }

protected:
	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	TPanelSlots<FOverlaySlot> Slots{*this};
};

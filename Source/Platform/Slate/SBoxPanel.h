// SVerticalBox and SHorizontalBox: children in a column or a row. An auto
// slot takes its child's desired size; fill slots share what is left in
// proportion to their fill values.
#pragma once

#include "SlateLayout.h"

// A slot on which no setter is called stays a fill slot with weight 1, so it shares the leftover
// space.
struct FBoxSlot : TBasicSlot<FBoxSlot>
{
	bool bAutoSize = false;
	float FillValue = 1.0f;

	// The slot stores no axis, so the height and width setters are interchangeable; the panel's
	// orientation decides which way the setting applies.
	FBoxSlot& AutoHeight() { return Auto(); }
	FBoxSlot& AutoWidth() { return Auto(); }
	FBoxSlot& FillHeight(float Value) { return Fill(Value); }
	FBoxSlot& FillWidth(float Value) { return Fill(Value); }

private:
	FBoxSlot& Auto()
	{
		bAutoSize = true;
		return *this;
	}
	// The last call wins: FillHeight(2) followed by AutoHeight() ends as an auto slot, with the 2
	// kept but its auto flag set.
	FBoxSlot& Fill(float Value)
	{
		bAutoSize = false;
		FillValue = Value;
		return *this;
	}
};

// Holds the slots and the layout code for both directions; the derived boxes differ only in the
// orientation they pass in.
class SBoxPanel : public SWidget
{
public:
	using FSlot = FBoxSlot;

	FBoxSlot& AddSlot() { return Slots.Add(); }
	void ClearChildren() { Slots.Clear(); }

	int32 NumChildren() const override { return Slots.Num(); }
	SWidget* GetChildAt(int32 Index) const override { return Slots.WidgetAt(Index); }

protected:
	explicit SBoxPanel(EOrientation InOrientation) : Orientation(InOrientation)
	{
		// The panel itself takes no pointer hits while its children still can, so a click between
		// them reaches what lies behind.
		SetVisibility(EVisibility::SelfHitTestInvisible);
	}
	void AddSlots(const TArray<FBoxSlot>& InSlots) { Slots.AddAll(InSlots); }

	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	EOrientation Orientation;
	TPanelSlots<FBoxSlot> Slots{*this};
};

class SVerticalBox : public SBoxPanel
{
public:
	SLATE_BEGIN_ARGS(SVerticalBox) {}
	SLATE_SLOT_ARGUMENT(FBoxSlot, Slots)
	SLATE_END_ARGS()

	static FBoxSlot Slot() { return FBoxSlot(); }

	SVerticalBox() : SBoxPanel(Orient_Vertical) {}
	void Construct(const FArguments& InArgs) { AddSlots(InArgs._Slots); }
};

class SHorizontalBox : public SBoxPanel
{
public:
	SLATE_BEGIN_ARGS(SHorizontalBox) {}
	SLATE_SLOT_ARGUMENT(FBoxSlot, Slots)
	SLATE_END_ARGS()

	static FBoxSlot Slot() { return FBoxSlot(); }

	SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
	void Construct(const FArguments& InArgs) { AddSlots(InArgs._Slots); }
};

// SGridPanel: children in cells of columns and rows, each column as wide and
// each row as tall as its widest or tallest child. A child spanning several
// columns or rows spreads what it needs beyond them evenly over them.
#pragma once

#include "SlateLayout.h"

class SGridPanel : public SWidget
{
public:
	struct FGridSlot : TBasicSlot<FGridSlot>
	{
		int32 Column = 0;
		int32 Row = 0;
		int32 NumColumns = 1;
		int32 NumRows = 1;

		FGridSlot& ColumnSpan(int32 In)
		{
			NumColumns = FMath::Max(1, In);
			return *this;
		}
		FGridSlot& RowSpan(int32 In)
		{
			NumRows = FMath::Max(1, In);
			return *this;
		}
	};

	SLATE_BEGIN_ARGS(SGridPanel) {}
	SLATE_SLOT_ARGUMENT(FGridSlot, Slots)
	SLATE_END_ARGS()

	static FGridSlot Slot(int32 Column, int32 Row);

	SGridPanel() { SetVisibility(EVisibility::SelfHitTestInvisible); }
	void Construct(const FArguments& InArgs) { Slots.AddAll(InArgs._Slots); }
	FGridSlot& AddSlot(int32 Column, int32 Row) { return Slots.Add(Slot(Column, Row)); }
	void ClearChildren() { Slots.Clear(); }

	int32 NumChildren() const override { return Slots.Num(); }
	SWidget* GetChildAt(int32 Index) const override { return Slots.WidgetAt(Index); }

protected:
	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	TPanelSlots<FGridSlot> Slots{*this};
	// Column widths and row heights from the last desired-size pass.
	mutable TArray<float> ColumnWidths;
	mutable TArray<float> RowHeights;
};

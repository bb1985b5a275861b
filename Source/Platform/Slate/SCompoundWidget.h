// SCompoundWidget: a widget made of other widgets, with one child in
// ChildSlot. Derived widgets declare their arguments, build their tree once in
// Construct and may override Tick (calling the base).
#pragma once

#include "SlateLayout.h"

class SCompoundWidget : public SWidget
{
public:
	int32 NumChildren() const override { return ChildSlot.GetWidget() ? 1 : 0; }
	SWidget* GetChildAt(int32 Index) const override { return Index == 0 ? ChildSlot.GetWidget() : nullptr; }

protected:
	SCompoundWidget() : ChildSlot(*this) {}

	FVector2D ComputeDesiredSize(float) const override { return ChildSlot.GetDesiredSize(); }
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override
	{
		ChildSlot.Arrange(AllottedGeometry, FMargin(), ArrangedChildren);
	}

	FSingleChildSlot ChildSlot;
};

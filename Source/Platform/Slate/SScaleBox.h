// SScaleBox: lays its child out at the child's desired size and scales it
// uniformly to fit the area (limited by the stretch direction), aligned in it.
#pragma once

#include "SlateLayout.h"

class SScaleBox : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SScaleBox)
		: _HAlign(HAlign_Center), _VAlign(VAlign_Center), _Stretch(EStretch::None), _StretchDirection(EStretchDirection::Both)
	{
	}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ARGUMENT(EStretch::Type, Stretch)
	SLATE_ARGUMENT(EStretchDirection::Type, StretchDirection)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SScaleBox() : ChildSlot(*this) { SetVisibility(EVisibility::SelfHitTestInvisible); }
	void Construct(const FArguments& InArgs);

	int32 NumChildren() const override { return ChildSlot.GetWidget() ? 1 : 0; }
	SWidget* GetChildAt(int32 Index) const override { return Index == 0 ? ChildSlot.GetWidget() : nullptr; }
	// The scale for content of a desired size in an area.
	float ComputeScale(const FVector2D& ContentSize, const FVector2D& AreaSize) const;

protected:
	FVector2D ComputeDesiredSize(float) const override { return ChildSlot.GetDesiredSize(); }
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	FSingleChildSlot ChildSlot;
	EStretch::Type Stretch = EStretch::None;
	EStretchDirection::Type Direction = EStretchDirection::Both;
};

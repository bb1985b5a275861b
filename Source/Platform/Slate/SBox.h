// SBox: one child with padding and alignment, and limits or overrides on the
// size it asks for.
#pragma once

#include "SlateLayout.h"

class SBox : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill) {}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ARGUMENT(FMargin, Padding)
	// Replaces the desired width or height outright.
	SLATE_ATTRIBUTE(FOptionalSize, WidthOverride)
	SLATE_ATTRIBUTE(FOptionalSize, HeightOverride)
	// Limits on the desired size (ignored where an override is set).
	SLATE_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
	SLATE_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
	SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
	SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SBox();
	void Construct(const FArguments& InArgs);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot.SetContent(InContent.ToSharedPtr()); }

	int32 NumChildren() const override { return ChildSlot.GetWidget() ? 1 : 0; }
	SWidget* GetChildAt(int32 Index) const override { return Index == 0 ? ChildSlot.GetWidget() : nullptr; }

protected:
	void CacheAttributes() override;
	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	FSingleChildSlot ChildSlot;
	TAttribute<FOptionalSize> WidthOverrideAttr;
	TAttribute<FOptionalSize> HeightOverrideAttr;
	TAttribute<FOptionalSize> MinWidthAttr;
	TAttribute<FOptionalSize> MinHeightAttr;
	TAttribute<FOptionalSize> MaxWidthAttr;
	TAttribute<FOptionalSize> MaxHeightAttr;
	FOptionalSize WidthOverride;
	FOptionalSize HeightOverride;
	FOptionalSize MinWidth;
	FOptionalSize MinHeight;
	FOptionalSize MaxWidth;
	FOptionalSize MaxHeight;
};

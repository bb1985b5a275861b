/*
 * Wraps one child and adjusts the size it asks its parent for. CacheAttributes copies the six
 * bound sizes into members, which ComputeDesiredSize then applies to each axis separately.
 */
#include "SBox.h"

SBox::SBox() : ChildSlot(*this)
{
	SetVisibility(EVisibility::SelfHitTestInvisible);
}

void SBox::Construct(const FArguments& InArgs)
{
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	ChildSlot.SlotPadding = InArgs._Padding;
	ChildSlot.SetContent(InArgs._Content);
	WidthOverrideAttr = InArgs._WidthOverride;
	HeightOverrideAttr = InArgs._HeightOverride;
	MinWidthAttr = InArgs._MinDesiredWidth;
	MinHeightAttr = InArgs._MinDesiredHeight;
	MaxWidthAttr = InArgs._MaxDesiredWidth;
	MaxHeightAttr = InArgs._MaxDesiredHeight;
}

void SBox::CacheAttributes()
{
	WidthOverride = WidthOverrideAttr.Get();
	HeightOverride = HeightOverrideAttr.Get();
	MinWidth = MinWidthAttr.Get();
	MinHeight = MinHeightAttr.Get();
	MaxWidth = MaxWidthAttr.Get();
	MaxHeight = MaxHeightAttr.Get();
}

namespace
{
// An override wins outright, even over the limits. Otherwise the minimum is applied before the
// maximum, so the maximum wins a conflict: desired 50 with minimum 80 and maximum 60 gives 60.
float Limit(float Desired, const FOptionalSize& Override, const FOptionalSize& Min, const FOptionalSize& Max)
{
	if (Override.IsSet())
	{
		return Override.Get();
	}
	float Size = Desired;
	if (Min.IsSet())
	{
		Size = FMath::Max(Size, Min.Get());
	}
	if (Max.IsSet())
	{
		Size = FMath::Min(Size, Max.Get());
	}
	return Size;
}
}

FVector2D SBox::ComputeDesiredSize(float) const
{
	const FVector2D Content = ChildSlot.GetDesiredSize();
	return FVector2D(Limit(float(Content.X), WidthOverride, MinWidth, MaxWidth),
		Limit(float(Content.Y), HeightOverride, MinHeight, MaxHeight));
}

void SBox::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	// Limits and overrides play no part here: the child is arranged in whatever area the parent
	// allotted, even one larger than the maximum.
	ChildSlot.Arrange(AllottedGeometry, FMargin(), ArrangedChildren);
}

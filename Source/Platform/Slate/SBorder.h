// SBorder: a brush behind one padded child, tinted by a background colour.
// Its mouse-down handler takes presses of any button, whatever the brush
// draws (a no-draw border is an invisible click area).
#pragma once

#include "SlateLayout.h"

using FPointerEventHandler = TFunction<FReply(const FGeometry&, const FPointerEvent&)>;

class SBorder : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SBorder)
		: _BorderImage(&DefaultBrush()), _BorderBackgroundColor(FLinearColor::White), _HAlign(HAlign_Fill),
		  _VAlign(VAlign_Fill)
	{
	}
	SLATE_ATTRIBUTE(const FSlateBrush*, BorderImage)
	// Multiplies the brush's tint.
	SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
	SLATE_ARGUMENT(FMargin, Padding)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SBorder();
	void Construct(const FArguments& InArgs);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot.SetContent(InContent.ToSharedPtr()); }

	// A plain white box, the brush of a border that is given none.
	static const FSlateBrush& DefaultBrush();

	int32 NumChildren() const override { return ChildSlot.GetWidget() ? 1 : 0; }
	SWidget* GetChildAt(int32 Index) const override { return Index == 0 ? ChildSlot.GetWidget() : nullptr; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	void CacheAttributes() override;
	FVector2D ComputeDesiredSize(float) const override { return ChildSlot.GetDesiredSize(); }
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override
	{
		ChildSlot.Arrange(AllottedGeometry, FMargin(), ArrangedChildren);
	}
	void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override;

private:
	FSingleChildSlot ChildSlot;
	TAttribute<const FSlateBrush*> BorderImageAttr;
	TAttribute<FSlateColor> BackgroundColorAttr;
	const FSlateBrush* BorderImage = nullptr;
	FLinearColor BackgroundColor = FLinearColor::White;
	FPointerEventHandler MouseButtonDownHandler;
};

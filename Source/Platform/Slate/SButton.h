// SButton: a pressable area drawn with a button style. OnClicked runs when
// the left button is released over a button it was pressed on.
#pragma once

#include "SlateLayout.h"

using FOnClicked = TFunction<FReply()>;

class SButton : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _ButtonStyle(&FButtonStyle::GetDefault()), _ButtonColorAndOpacity(FLinearColor::White), _HAlign(HAlign_Fill),
		  _VAlign(VAlign_Fill), _IsFocusable(true)
	{
	}
	SLATE_ARGUMENT(const FButtonStyle*, ButtonStyle)
	// Multiplies the style brush's tint; channels above 1 brighten.
	SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	// A button that is not focusable never takes keyboard focus, even when clicked.
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_EVENT(FOnClicked, OnClicked)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SButton();
	void Construct(const FArguments& InArgs);

	bool IsPressed() const { return bIsPressed; }

	int32 NumChildren() const override { return ChildSlot.GetWidget() ? 1 : 0; }
	SWidget* GetChildAt(int32 Index) const override { return Index == 0 ? ChildSlot.GetWidget() : nullptr; }
	bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	void CacheAttributes() override;
	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override;

private:
	const FMargin& ContentPadding() const { return bIsPressed ? Style->PressedPadding : Style->NormalPadding; }

	FSingleChildSlot ChildSlot;
	const FButtonStyle* Style = &FButtonStyle::GetDefault();
	TAttribute<FSlateColor> ColorAttr;
	FLinearColor Color = FLinearColor::White;
	FOnClicked OnClickedHandler;
	bool bIsFocusable = true;
	bool bIsPressed = false;
};

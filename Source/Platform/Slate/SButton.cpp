/*
 * Tracks one press of the left button from down to up and runs the click handler if the pointer is
 * still over the button at the end. The pressed flag links input to looks: it selects the brush in
 * OnPaint and the padding used for both measuring and arranging the content.
 */
#include "SButton.h"

#include "SlateApplication.h"

SButton::SButton() : ChildSlot(*this)
{
}

void SButton::Construct(const FArguments& InArgs)
{
	// A null style becomes the default, because painting and padding dereference Style unchecked.
	// Only the pointer is kept, so the style must outlive the button.
	Style = InArgs._ButtonStyle ? InArgs._ButtonStyle : &FButtonStyle::GetDefault();
	ColorAttr = InArgs._ButtonColorAndOpacity;
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	ChildSlot.SetContent(InArgs._Content);
	bIsFocusable = InArgs._IsFocusable;
	OnClickedHandler = InArgs._OnClicked;
}

void SButton::CacheAttributes()
{
	Color = ColorAttr.Get().GetSpecifiedColor();
}

FVector2D SButton::ComputeDesiredSize(float) const
{
	return ChildSlot.GetDesiredSize() + ContentPadding().GetDesiredSize();
}

void SButton::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	ChildSlot.Arrange(AllottedGeometry, ContentPadding(), ArrangedChildren);
}

void SButton::OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const
{
	const FSlateBrush& Brush = bIsPressed ? Style->Pressed : (IsHovered() ? Style->Hovered : Style->Normal);
	Out.AddBrush(Geometry.GetLayoutBoundingRect(), Geometry.Scale, Brush, Color, ClipRect);
}

FReply SButton::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	if (bIsFocusable)
	{
		FSlateApplication::Get().SetKeyboardFocus(AsShared(), EFocusCause::Mouse);
	}
	// Capture brings the release back here even after the pointer has left, so the pressed state
	// can end.
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	// Cleared before the handler runs, and also when the release lands outside and no click
	// follows.
	bIsPressed = false;
	if (MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition()) && OnClickedHandler)
	{
		// The handler may remove this button from the tree; the event path
		// keeps it alive until the handler returns.
		OnClickedHandler();
	}
	return FReply::Handled().ReleaseMouseCapture();
}

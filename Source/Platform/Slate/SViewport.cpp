/*
 * Stacks overlay widgets over the whole viewport area and forwards input to a weakly held
 * interface. Layers stays sorted by ascending Z order, and children are arranged in that order.
 * Each input handler pins the interface for the length of the call and answers Unhandled once it
 * is gone. Presses also take keyboard focus and the mouse capture, which the button release gives
 * back.
 */
#include "SViewport.h"

#include "SlateApplication.h"

void SViewport::Construct(const FArguments&)
{
}

void SViewport::AddOverlayWidget(const TSharedRef<SWidget>& Widget, int32 ZOrder)
{
	// Removing first means a widget added twice moves to its new place instead of appearing in two
	// layers.
	RemoveOverlayWidget(Widget);
	int32 At = 0;
	// Stops at the first higher order, so equal orders keep their order of adding: 5 added to 0,
	// 5, 10 goes in at index 2.
	while (At < Layers.Num() && Layers[At].ZOrder <= ZOrder)
	{
		++At;
	}
	Layers.Insert(FLayer{Widget.ToSharedPtr(), ZOrder}, At);
	AttachChild(*Widget);
}

void SViewport::RemoveOverlayWidget(const TSharedRef<SWidget>& Widget)
{
	for (int32 i = 0; i < Layers.Num(); ++i)
	{
		if (Layers[i].Widget.Get() == &Widget.Get())
		{
			DetachChild(*Layers[i].Widget);
			Layers.RemoveAt(i);
			return;
		}
	}
}

void SViewport::RemoveAllOverlayWidgets()
{
	for (FLayer& Layer : Layers)
	{
		// The link is cleared before Reset, which may drop the last reference to the widget.
		DetachChild(*Layer.Widget);
	}
	Layers.Reset();
}

FVector2D SViewport::ComputeDesiredSize(float) const
{
	FVector2D Size;
	for (const FLayer& Layer : Layers)
	{
		// Width and height are taken separately: layers of 100x20 and 40x60 ask for 100x60.
		Size.X = FMath::Max(Size.X, Layer.Widget->GetDesiredSize().X);
		Size.Y = FMath::Max(Size.Y, Layer.Widget->GetDesiredSize().Y);
	}
	return Size;
}

void SViewport::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (const FLayer& Layer : Layers)
	{
		if (!HVSlateLayout::IsCollapsed(Layer.Widget.Get()))
		{
			ArrangedChildren.AddWidget(Layer.Widget.Get(), AllottedGeometry.MakeChild(FVector2D(), AllottedGeometry.Size));
		}
	}
}

FReply SViewport::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// Focus moves before the interface hears of the press, and the capture is added to whatever
	// reply it gives.
	FSlateApplication::Get().SetKeyboardFocus(AsShared(), EFocusCause::Mouse);
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	FReply Reply = Pinned ? Pinned->OnMouseButtonDown(MyGeometry, MouseEvent) : FReply::Unhandled();
	return Reply.CaptureMouse(AsShared());
}

FReply SViewport::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	FReply Reply = Pinned ? Pinned->OnMouseButtonUp(MyGeometry, MouseEvent) : FReply::Unhandled();
	return Reply.ReleaseMouseCapture();
}

FReply SViewport::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// Repeats the steps of a press because this override replaces the base version, which would
	// have called OnMouseButtonDown; the interface can thus tell the two apart.
	FSlateApplication::Get().SetKeyboardFocus(AsShared(), EFocusCause::Mouse);
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	FReply Reply = Pinned ? Pinned->OnMouseButtonDoubleClick(MyGeometry, MouseEvent) : FReply::Unhandled();
	return Reply.CaptureMouse(AsShared());
}

FReply SViewport::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	return Pinned ? Pinned->OnMouseMove(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SViewport::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	return Pinned ? Pinned->OnMouseWheel(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SViewport::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	return Pinned ? Pinned->OnKeyDown(MyGeometry, InKeyEvent) : FReply::Unhandled();
}

FReply SViewport::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	return Pinned ? Pinned->OnKeyUp(MyGeometry, InKeyEvent) : FReply::Unhandled();
}

FReply SViewport::OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent)
{
	TSharedPtr<ISlateViewport> Pinned = Interface.Pin();
	return Pinned ? Pinned->OnKeyChar(MyGeometry, InCharacterEvent) : FReply::Unhandled();
}

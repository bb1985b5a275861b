// SViewport: the widget the game viewport shows. It fills the window, holds
// the game's widgets by Z order (higher on top) and passes every pointer and
// key event that no widget handled to its viewport interface, which the
// engine side implements (it turns them into the player controller's keys).
#pragma once

#include "SlateLayout.h"

class ISlateViewport
{
public:
	virtual ~ISlateViewport() = default;

	virtual FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDoubleClick(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
	virtual FReply OnMouseMove(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
	virtual FReply OnMouseWheel(const FGeometry&, const FPointerEvent&) { return FReply::Unhandled(); }
	virtual FReply OnKeyDown(const FGeometry&, const FKeyEvent&) { return FReply::Unhandled(); }
	virtual FReply OnKeyUp(const FGeometry&, const FKeyEvent&) { return FReply::Unhandled(); }
	virtual FReply OnKeyChar(const FGeometry&, const FCharacterEvent&) { return FReply::Unhandled(); }
};

class SViewport : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SViewport) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Held weakly: the owner of the interface keeps it alive.
	void SetViewportInterface(const TSharedRef<ISlateViewport>& InInterface) { Interface = InInterface; }
	TSharedPtr<ISlateViewport> GetViewportInterface() const { return Interface.Pin(); }

	// Adds a widget over the game, above every widget of a lower Z order and
	// above earlier ones of the same order.
	void AddOverlayWidget(const TSharedRef<SWidget>& Widget, int32 ZOrder);
	void RemoveOverlayWidget(const TSharedRef<SWidget>& Widget);
	void RemoveAllOverlayWidgets();

	int32 NumChildren() const override { return Layers.Num(); }
	SWidget* GetChildAt(int32 Index) const override { return Layers[Index].Widget.Get(); }
	bool SupportsKeyboardFocus() const override { return true; }

	// A press anywhere the widgets leave free focuses the viewport and keeps
	// the pointer until the release, then goes to the interface.
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;

protected:
	FVector2D ComputeDesiredSize(float) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	struct FLayer
	{
		TSharedPtr<SWidget> Widget;
		int32 ZOrder = 0;
	};
	TArray<FLayer> Layers;
	TWeakPtr<ISlateViewport> Interface;
};

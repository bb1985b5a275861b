// FSlateApplication: runs the widget frame (tick, layout, paint) for the game
// viewport's tree and routes input into it. Pointer events go to the topmost
// widget that takes the pointer and bubble up through its parents to the game
// viewport; key and character events go to the widget with keyboard focus and
// bubble the same way. The last frame's draw list is kept for renderers and
// tests.
#pragma once

#include "SViewport.h"

class FSlateApplication
{
public:
	static void Create();
	static void Shutdown();
	static bool IsInitialized();
	static FSlateApplication& Get();

	// The game viewport widget is the root of everything Slate shows.
	void RegisterGameViewport(const TSharedRef<SViewport>& InViewport);
	void UnregisterGameViewport();
	TSharedPtr<SViewport> GetGameViewport() const { return GameViewport; }

	// Size of the viewport in pixels (DPI scale 1).
	void SetViewportSize(const FVector2D& InSize) { ViewportSize = InSize; }
	const FVector2D& GetViewportSize() const { return ViewportSize; }

	// One frame: every widget's Tick, then attributes and layout, then paint.
	void Tick(float DeltaTime);
	// The draw list of the last frame.
	const FSlateWindowElementList& GetDrawList() const { return DrawList; }
	uint64 GetFrameNumber() const { return FrameNumber; }

	// Input from the backend; true when a widget (or the viewport) handled it.
	bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseWheelOrGestureEvent(const FPointerEvent& WheelEvent);
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);

	// The pointer's last position in viewport pixels.
	const FVector2D& GetCursorPos() const { return CursorPos; }
	// Current state of the modifier keys, kept from the key events.
	FModifierKeysState GetModifierKeys() const { return ModifierKeys; }

	// Gives keyboard focus to a widget that supports it (false and no change
	// otherwise); null clears focus.
	bool SetKeyboardFocus(const TSharedPtr<SWidget>& Widget, EFocusCause Cause = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(EFocusCause Cause = EFocusCause::SetDirectly);
	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return FocusedWidget.Pin(); }
	// Every user's keyboard focus to the game viewport widget.
	void SetAllUserFocusToGameViewport(EFocusCause Cause = EFocusCause::SetDirectly);

	void SetNavigationConfig(const TSharedRef<FNavigationConfig>& InConfig) { NavigationConfig = InConfig.ToSharedPtr(); }
	const FNavigationConfig& GetNavigationConfig() const { return *NavigationConfig; }

	// The topmost widget that takes the pointer at a point, from the last frame.
	TSharedPtr<SWidget> HitTest(const FVector2D& ScreenPosition) const;
	// Every widget drawn in the last frame, in paint order (tests, the driver).
	void ForEachPaintedWidget(const TFunction<void(SWidget&)>& Visit) const;

private:
	friend class FSlateFrame;
	friend class SWidget;

	FSlateApplication();

	struct FHitTestEntry
	{
		TWeakPtr<SWidget> Widget;
		FSlateRect Rect;
	};

	// The hit widget (else the game viewport) and its ancestors up to the root.
	TArray<TSharedPtr<SWidget>> PathAt(const FVector2D& ScreenPosition) const;
	TArray<TSharedPtr<SWidget>> FocusPath() const;
	static TArray<TSharedPtr<SWidget>> PathFrom(const TSharedPtr<SWidget>& Widget);
	template <typename F>
	bool Bubble(const TArray<TSharedPtr<SWidget>>& Path, F&& Call);
	void ApplyReply(const FReply& Reply);
	void UpdateHover(const FPointerEvent& MouseEvent);
	void UpdateModifiers(const FKey& Key, bool bDown);
	bool Navigate(const FKeyEvent& InKeyEvent);

	TSharedPtr<SViewport> GameViewport;
	FVector2D ViewportSize{1920.0, 1080.0};
	TSharedPtr<FNavigationConfig> NavigationConfig;
	FSlateWindowElementList DrawList;
	TArray<FHitTestEntry> HitTestGrid;
	TArray<TWeakPtr<SWidget>> Focusables;
	TArray<FArrangedWidget> ArrangeScratch;
	TArray<TWeakPtr<SWidget>> HoverPath;
	TWeakPtr<SWidget> FocusedWidget;
	TWeakPtr<SWidget> MouseCaptor;
	FVector2D CursorPos;
	FModifierKeysState ModifierKeys;
	uint64 FrameNumber = 0;
	bool bLayoutPassRequested = false;
};

// The game viewport: the viewport size, the pointer over it, the widgets the
// game puts on it (drawn in Z order, lowest first; equal orders in the order
// they were added) and the route of key events to the local player. Widgets
// are held as shared pointers to the widget base; the widget layer draws them.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/Input/InputCoreTypes.h"

class SWidget;
class UGameUserSettings;
class UWorld;

class UGameViewportClient : public UObject
{
public:
	~UGameViewportClient() override;

	void Init(UWorld* InWorld) { World = InWorld; }
	UWorld* GetWorld() const { return World; }

	void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0);
	void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	void RemoveAllViewportWidgets();
	// The added widgets, lowest Z order first.
	TArray<TSharedPtr<SWidget>> GetViewportWidgets() const;
	int32 NumViewportWidgets() const { return Widgets.Num(); }

	// The widget that stands for the game in the widget tree (focus returns to
	// it); set by the widget layer, null without one.
	TSharedPtr<SWidget> GetGameViewportWidget() const { return GameViewportWidget; }
	void SetGameViewportWidget(TSharedPtr<SWidget> Widget) { GameViewportWidget = Widget; }

	void GetViewportSize(FVector2D& OutSize) const { OutSize = ViewportSize; }
	void SetViewportSize(const FVector2D& Size) { ViewportSize = Size; }
	bool GetMousePosition(FVector2D& OutPosition) const;
	void SetMousePosition(const FVector2D& Position);
	void ClearMousePosition() { bHasMouse = false; }

	// A key event for the local player controller; false when nobody took it.
	bool InputKey(const FInputKeyEventArgs& EventArgs);

private:
	struct FEntry
	{
		TSharedPtr<SWidget> Widget;
		int32 ZOrder = 0;
	};
	UWorld* World = nullptr;
	TArray<FEntry> Widgets;
	TSharedPtr<SWidget> GameViewportWidget;
	FVector2D ViewportSize{1280, 720};
	FVector2D MousePosition;
	bool bHasMouse = false;
};

class UEngine : public UObject
{
public:
	~UEngine() override;
	UGameViewportClient* GameViewport = nullptr;
	UGameUserSettings* GameUserSettings = nullptr;
};

// The running engine; null before start-up and after shut-down.
extern UEngine* GEngine;

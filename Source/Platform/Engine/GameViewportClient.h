// The game viewport: the viewport size, the pointer over it, the widget the
// game is shown in and the route of key events to the local player. The
// widgets the game puts on the viewport live in that one SViewport, drawn in Z
// order (lowest first; equal orders in the order they were added); what they
// leave of the input reaches InputKey through the viewport's interface.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/Input/InputCoreTypes.h"
#include "Platform/Slate/SViewport.h"

class UGameUserSettings;
class UWorld;

class UGameViewportClient : public UObject
{
public:
	UGameViewportClient();
	~UGameViewportClient() override;

	void Init(UWorld* InWorld) { World = InWorld; }
	UWorld* GetWorld() const { return World; }

	// Adding a widget again moves it to its new Z order.
	void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0);
	void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	void RemoveAllViewportWidgets();

	// The widget that stands for the game in the widget tree (focus returns to
	// it); it holds the added widgets.
	TSharedPtr<SViewport> GetGameViewportWidget() const { return ViewportWidget; }

	void GetViewportSize(FVector2D& OutSize) const { OutSize = ViewportSize; }
	void SetViewportSize(const FVector2D& Size) { ViewportSize = Size; }
	bool GetMousePosition(FVector2D& OutPosition) const;
	void SetMousePosition(const FVector2D& Position);
	void ClearMousePosition() { bHasMouse = false; }

	// A key event for the local player controller; false when nobody took it.
	bool InputKey(const FInputKeyEventArgs& EventArgs);

private:
	UWorld* World = nullptr;
	TSharedPtr<SViewport> ViewportWidget;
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

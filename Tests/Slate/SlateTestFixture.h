// A Slate application with a game viewport of a known size, a viewport
// interface that records what reaches it, and a driver.
#pragma once

#include "Platform/Slate/Slate.h"
#include "Platform/Slate/SlateTestDriver.h"

#include <gtest/gtest.h>

// Records the events no widget handled, as the game side would receive them.
class FRecordingViewport : public ISlateViewport
{
public:
	TArray<FString> Events;
	// Whether the game takes the keys it is given.
	bool bHandleKeys = true;

	FReply OnMouseButtonDown(const FGeometry&, const FPointerEvent& E) override
	{
		return Record(TEXT("down "), E.GetEffectingButton().ToString());
	}
	FReply OnMouseButtonUp(const FGeometry&, const FPointerEvent& E) override
	{
		return Record(TEXT("up "), E.GetEffectingButton().ToString());
	}
	FReply OnMouseWheel(const FGeometry&, const FPointerEvent&) override { return Record(TEXT("wheel"), FString()); }
	FReply OnKeyDown(const FGeometry&, const FKeyEvent& E) override
	{
		const FReply Reply = Record(TEXT("key "), E.GetKey().ToString());
		return bHandleKeys ? Reply : FReply::Unhandled();
	}
	FReply OnKeyChar(const FGeometry&, const FCharacterEvent& E) override
	{
		return Record(TEXT("char "), FString::Chr(E.GetCharacter()));
	}

private:
	FReply Record(const TCHAR* What, const FString& Detail)
	{
		Events.Add(What + Detail);
		return FReply::Handled();
	}
};

class FSlateTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FSlateApplication::Create();
		Viewport = SNew(SViewport);
		Viewport->SetViewportInterface(Recorder);
		FSlateApplication::Get().RegisterGameViewport(Viewport.ToSharedRef());
		FSlateApplication::Get().SetViewportSize(FVector2D(800, 600));
	}
	void TearDown() override { FSlateApplication::Shutdown(); }

	// Puts a widget over the viewport and runs a frame.
	void Show(const TSharedRef<SWidget>& Widget, int32 ZOrder = 0)
	{
		Viewport->AddOverlayWidget(Widget, ZOrder);
		Driver.Frame();
	}
	static FSlateRect RectOf(const TSharedPtr<SWidget>& Widget)
	{
		return Widget->GetCachedGeometry().GetLayoutBoundingRect();
	}
	// A leaf of a fixed desired size.
	static TSharedRef<SBox> Block(float Width, float Height)
	{
		return SNew(SBox).WidthOverride(Width).HeightOverride(Height);
	}

	TSharedPtr<SViewport> Viewport;
	TSharedRef<FRecordingViewport> Recorder = MakeShared<FRecordingViewport>();
	FSlateTestDriver Driver;
};

inline void ExpectRect(const FSlateRect& R, float Left, float Top, float Right, float Bottom)
{
	EXPECT_NEAR(R.Left, Left, 0.01f);
	EXPECT_NEAR(R.Top, Top, 0.01f);
	EXPECT_NEAR(R.Right, Right, 0.01f);
	EXPECT_NEAR(R.Bottom, Bottom, 0.01f);
}

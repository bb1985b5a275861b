// Pointer routing by hit testing, buttons, keyboard routing and focus.
#include "SlateTestFixture.h"

#include <utility>

namespace
{
// Checks which widget receives a press, a release or a key, and what passes on to the game. Tests
// build a small tree, send events through Driver or straight to the application, and compare what
// the widgets' handlers noted with Recorder->Events, the log of what reached the viewport. An
// event that a widget leaves unhandled goes on to its parent and at last to the viewport, so an
// empty log means that something took the input. NavigationTest adds a row of buttons for moving
// the focus by Tab, arrows and pad.
class InputTest : public FSlateTest
{
};

TEST_F(InputTest, VisibilityDecidesWhoTakesThePointer)
{
	struct FCase
	{
		EVisibility Outer;
		bool bInnerHandles;
		const TCHAR* OnInner; // who got a press on the inner border
		const TCHAR* OnOuter; // who got a press on the outer border only
	};
	// SelfHitTestInvisible takes out the outer border alone: its child still gets presses, while
	// its own padding lets them through. HitTestInvisible, Collapsed and Hidden take out the child
	// as well, so both points fall to the viewport.
	const FCase Cases[] = {
		{EVisibility::Visible, true, TEXT("inner"), TEXT("outer")},
		{EVisibility::Visible, false, TEXT("inner outer"), TEXT("outer")},
		{EVisibility::SelfHitTestInvisible, true, TEXT("inner"), TEXT("viewport")},
		{EVisibility::HitTestInvisible, true, TEXT("viewport"), TEXT("viewport")},
		{EVisibility::Collapsed, true, TEXT("viewport"), TEXT("viewport")},
		{EVisibility::Hidden, true, TEXT("viewport"), TEXT("viewport")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int(Case.Outer.Value));
		SCOPED_TRACE(Case.bInnerHandles);
		FString Got;
		// Makes a handler that notes its name and then takes the press or lets it go on. Who and
		// bHandle are captured by value because they end when Take returns; Got is shared by both
		// borders.
		auto Take = [&Got](const TCHAR* Who, bool bHandle)
		{
			return [&Got, Who, bHandle](const FGeometry&, const FPointerEvent&)
			{
				// Names are joined in the order of the calls, so "inner outer" also proves that
				// the child was asked before its parent.
				Got += Got.IsEmpty() ? Who : (FString(TEXT(" ")) + Who);
				return bHandle ? FReply::Handled() : FReply::Unhandled();
			};
		};
		// Without this the tree of the previous case would stay in the viewport and could take the
		// presses.
		Viewport->RemoveAllOverlayWidgets();
		Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[
			SNew(SBorder).Visibility(Case.Outer).Padding(FMargin(50)).OnMouseButtonDown(Take(TEXT("outer"), true))[
				SNew(SBorder).OnMouseButtonDown(Take(TEXT("inner"), Case.bInnerHandles))[Block(100, 100)]]]);

		// The padding of 50 puts the inner border at 50..150 on both axes. So (100, 100) lies on
		// it, and (10, 10) lies only on the outer one.
		for (const auto& [Point, Expected] : {std::pair{FVector2D(100, 100), Case.OnInner}, std::pair{FVector2D(10, 10), Case.OnOuter}})
		{
			Got.Reset();
			Recorder->Events.Reset();
			Driver.ClickAt(Point);
			// The viewport has no Take handler, so the recorded press stands in for one. The
			// release is ignored.
			if (Recorder->Events.Contains(FString(TEXT("down LeftMouseButton"))))
			{
				Got += Got.IsEmpty() ? TEXT("viewport") : TEXT(" viewport");
			}
			EXPECT_EQ(Got, FString(Expected)) << Point.X;
		}
	}
}

TEST_F(InputTest, ANoDrawBorderTakesPressesOfEveryButton)
{
	TArray<FString> Pressed;
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[
		SNew(SBorder).BorderImage(FStyleDefaults::GetNoBrush()).OnMouseButtonDown(
			[&](const FGeometry&, const FPointerEvent& E)
			{
				Pressed.Add(E.GetEffectingButton().ToString());
				return FReply::Handled();
			})[Block(100, 100)]]);
	// The border has no brush and the block inside draws nothing, so the presses below are taken
	// by a widget that leaves no mark on screen.
	EXPECT_TRUE(FSlateApplication::Get().GetDrawList().GetElements().IsEmpty());
	for (const FKey& Button : {EKeys::LeftMouseButton, EKeys::RightMouseButton, EKeys::MiddleMouseButton})
	{
		// Only presses are sent, without releases: each must arrive even while the earlier buttons
		// are still down.
		FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(FVector2D(50, 50), Button));
	}
	EXPECT_EQ(Pressed, TArray<FString>({TEXT("LeftMouseButton"), TEXT("RightMouseButton"), TEXT("MiddleMouseButton")}));
	EXPECT_TRUE(Recorder->Events.IsEmpty());
}

TEST_F(InputTest, ButtonClicksOnReleaseOverItself)
{
	int32 Clicks = 0;
	const TSharedRef<SButton> Button = SNew(SButton).IsFocusable(false).OnClicked([&] {
		++Clicks;
		return FReply::Handled();
	})[SNew(STextBlock).Text(FText::FromString(TEXT("Raid")))];
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)[Button]);

	ASSERT_TRUE(Driver.ClickText(TEXT("Raid")));
	EXPECT_EQ(Clicks, 1);
	EXPECT_TRUE(Recorder->Events.IsEmpty());

	// Pressed, then released elsewhere: no click, and the release does not
	// leak to the game either.
	FSlateApplication& App = FSlateApplication::Get();
	// Press and release are sent separately from here on, because Driver.Click would not let them
	// happen at different places.
	const FVector2D On = RectOf(Button).GetCenter();
	App.ProcessMouseButtonDownEvent(FPointerEvent(On, EKeys::LeftMouseButton));
	EXPECT_TRUE(Button->IsPressed());
	// The release goes to the button that took the press, not to what lies under the pointer. That
	// is how the button can drop its pressed state.
	App.ProcessMouseButtonUpEvent(FPointerEvent(FVector2D(5, 5), EKeys::LeftMouseButton));
	EXPECT_FALSE(Button->IsPressed());
	EXPECT_EQ(Clicks, 1);
	EXPECT_TRUE(Recorder->Events.IsEmpty());

	// Other buttons pass through to the game, as does a click beside it.
	Driver.Click(Button, EKeys::RightMouseButton);
	Driver.ClickAt(FVector2D(5, 5));
	// Both halves of each click arrive: a button that does not take the press does not keep the
	// release either.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("down RightMouseButton"), TEXT("up RightMouseButton"),
									TEXT("down LeftMouseButton"), TEXT("up LeftMouseButton")}));
	EXPECT_EQ(Clicks, 1);

	// A press whose release never came does not keep the pointer from the button.
	App.ProcessMouseButtonDownEvent(FPointerEvent(FVector2D(5, 5), EKeys::LeftMouseButton));
	ASSERT_TRUE(Driver.Click(Button));
	EXPECT_EQ(Clicks, 2);
}

TEST_F(InputTest, ButtonStyleAndColourMakeItsLook)
{
	// The state brushes hold factors around 1, not final colours. Both paddings add up to 28 by
	// 20, so pressing moves the caption without resizing the button.
	FButtonStyle Style;
	Style.SetNormal(FSlateRoundedBoxBrush(FLinearColor(1, 1, 1, 1), 8))
		.SetHovered(FSlateRoundedBoxBrush(FLinearColor(1.25f, 1.25f, 1.25f, 1), 8))
		.SetPressed(FSlateRoundedBoxBrush(FLinearColor(0.75f, 0.75f, 0.75f, 1), 8))
		.SetNormalPadding(FMargin(14, 10, 14, 10))
		.SetPressedPadding(FMargin(14, 11, 14, 9));
	// Multiplied with the brush of the current state: green 0.42 becomes 0.525 when hovered and
	// 0.315 when pressed.
	const FLinearColor Fill(0.07f, 0.42f, 0.6f, 0.92f);
	const TSharedRef<SBox> Caption = Block(40, 20);
	const TSharedRef<SButton> Button = SNew(SButton).ButtonStyle(&Style).ButtonColorAndOpacity(Fill)[Caption];
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[Button]);
	// Returns a copy of the first element, which is the button's background. It is read anew on
	// each call because the list changes with the frames.
	auto Look = [] { return FSlateApplication::Get().GetDrawList().GetElements()[0]; };

	// The caption's 40 x 20 plus the normal padding: 14 + 40 + 14 = 68 and 10 + 20 + 10 = 40.
	ExpectRect(RectOf(Button), 0, 0, 68, 40);
	ExpectRect(RectOf(Caption), 14, 10, 54, 30);
	EXPECT_EQ(Look().Kind, ESlateDrawElement::RoundedBox);
	EXPECT_FLOAT_EQ(Look().CornerRadius, 8.0f);
	EXPECT_TRUE(Look().Color.Equals(Fill));

	Driver.MoveMouse(FVector2D(30, 20));
	// The new look is only in the draw list once a frame has been drawn.
	Driver.Frame();
	EXPECT_TRUE(Look().Color.Equals(Fill * FLinearColor(1.25f, 1.25f, 1.25f, 1)));

	// No release follows, so the button is still pressed when the next frame is drawn.
	FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(FVector2D(30, 20), EKeys::LeftMouseButton));
	Driver.Frame();
	EXPECT_TRUE(Look().Color.Equals(Fill * FLinearColor(0.75f, 0.75f, 0.75f, 1)));
	// Pressed content sits a pixel lower.
	ExpectRect(RectOf(Caption), 14, 11, 54, 31);
}

TEST_F(InputTest, AWidgetRemovedByItsOwnClickLivesUntilTheHandlerReturns)
{
	const TSharedRef<SGridPanel> Grid = SNew(SGridPanel);
	// Weak, so that the test can watch the button's lifetime without prolonging it.
	TWeakPtr<SWidget> Removed;
	bool bSawItAlive = false;
	{
		// The block around this ends the test's own strong reference, leaving the button to the
		// grid.
		const TSharedRef<SButton> Button = SNew(SButton).OnClicked([&] {
			// Takes away the grid's reference while the button's own handler is still running; the
			// captures used on the next lines live in that handler.
			Grid->ClearChildren();
			bSawItAlive = Removed.IsValid();
			return FReply::Handled();
		})[Block(50, 50)];
		Removed = Button.ToSharedPtr();
		Grid->AddSlot(0, 0)[Button];
	}
	Show(Grid);
	// The reference made by Pin() ends with this statement, so the IsValid() check below shows
	// whether any other owner is left.
	ASSERT_TRUE(Driver.Click(Removed.Pin()));
	EXPECT_TRUE(bSawItAlive);
	EXPECT_FALSE(Removed.IsValid());
	Driver.Frame();
}

TEST_F(InputTest, KeysGoToTheFocusedWidgetThenBubbleToTheViewport)
{
	// The viewport holds focus first; keys and characters reach the game.
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Viewport);
	Driver.PressKey(EKeys::Z);
	// PressKey sends a key without a character and TypeText a character without a key, hence one
	// entry for each.
	Driver.TypeText(TEXT("z"));
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("key Z"), TEXT("char z")}));

	// A focusable button takes focus when clicked; a non-focusable one never.
	const TSharedRef<SButton> Focusable = SNew(SButton)[Block(50, 50)];
	const TSharedRef<SButton> Plain = SNew(SButton).IsFocusable(false)[Block(50, 50)];
	Show(SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[Focusable] + SHorizontalBox::Slot().AutoWidth()[Plain]);
	// Setting the focus from code is refused as well, and the return value says so.
	EXPECT_FALSE(FSlateApplication::Get().SetKeyboardFocus(Plain));
	Driver.Click(Plain);
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Viewport);
	Driver.Click(Focusable);
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Focusable.ToSharedPtr());

	// The button does not take keys: they bubble on to the viewport.
	Recorder->Events.Reset();
	Driver.PressKey(EKeys::Escape);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("key Escape")}));

	// A focused widget that is no longer shown gets no keys.
	Focusable->SetVisibility(EVisibility::Collapsed);
	Driver.Frame();
	Recorder->Events.Reset();
	Driver.PressKey(EKeys::R);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("key R")}));

	FSlateApplication::Get().SetAllUserFocusToGameViewport(EFocusCause::SetDirectly);
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Viewport);
}

TEST_F(InputTest, ModifierKeysFollowTheKeyEvents)
{
	FSlateApplication& App = FSlateApplication::Get();
	EXPECT_FALSE(App.GetModifierKeys().IsControlDown());
	// Either Control key sets the state by itself. Each is released before the next is tried, so
	// the first cannot hide a failure of the second.
	for (const FKey& Control : {EKeys::LeftControl, EKeys::RightControl})
	{
		Driver.KeyDown(Control);
		EXPECT_TRUE(App.GetModifierKeys().IsControlDown());
		EXPECT_FALSE(App.GetModifierKeys().IsShiftDown());
		Driver.KeyUp(Control);
		EXPECT_FALSE(App.GetModifierKeys().IsControlDown());
	}
}

// Three focusable buttons in a row, with Focused() to tell where the focus is after each key. The
// focus starts on the viewport, not on a button.
class NavigationTest : public InputTest
{
protected:
	void SetUp() override
	{
		InputTest::SetUp();
		for (int32 i = 0; i < 3; ++i)
		{
			Buttons.Add(SNew(SButton)[Block(50, 50)]);
		}
		// The padding of 100 leaves a gap before the second button, so moving right has to find a
		// neighbour that does not touch the first.
		Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[Buttons[0].ToSharedRef()]
			+ SHorizontalBox::Slot().AutoWidth().Padding(FMargin(100, 0, 0, 0))[Buttons[1].ToSharedRef()]
			+ SHorizontalBox::Slot().AutoWidth()[Buttons[2].ToSharedRef()]]);
	}
	TSharedPtr<SWidget> Focused() const { return FSlateApplication::Get().GetKeyboardFocusedWidget(); }

	TArray<TSharedPtr<SButton>> Buttons;
};

TEST_F(NavigationTest, TabAndArrowsMoveFocusByDefault)
{
	// Arrows navigate only when the game does not take them; Tab always does.
	Recorder->bHandleKeys = false;
	// With the focus still on the viewport, the first Tab enters the row at its first button.
	Driver.PressKey(EKeys::Tab);
	EXPECT_EQ(Focused(), Buttons[0]);
	Driver.PressKey(EKeys::Tab);
	EXPECT_EQ(Focused(), Buttons[1]);
	// Shift is held around the whole Tab press, which turns the direction back from button 1 to
	// button 0.
	Driver.KeyDown(EKeys::LeftShift);
	Driver.PressKey(EKeys::Tab);
	Driver.KeyUp(EKeys::LeftShift);
	EXPECT_EQ(Focused(), Buttons[0]);
	Driver.PressKey(EKeys::Right);
	EXPECT_EQ(Focused(), Buttons[1]);
	Driver.PressKey(EKeys::Gamepad_DPad_Right);
	EXPECT_EQ(Focused(), Buttons[2]);
	Driver.PressKey(EKeys::Gamepad_LeftStick_Left);
	EXPECT_EQ(Focused(), Buttons[1]);
	// Shift, the arrow and the pad keys were offered to the game and left unhandled, and only then
	// did the last three move the focus. Tab is not listed: it moves the focus without reaching
	// the game.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("key LeftShift"), TEXT("key Right"), TEXT("key Gamepad_DPad_Right"),
									TEXT("key Gamepad_LeftStick_Left")}));
}

TEST_F(NavigationTest, WithNavigationOffFocusStaysAndKeysReachTheGame)
{
	// All three switches are turned off, so that neither Tab, arrows, pad nor stick can move the
	// focus.
	const TSharedRef<FNavigationConfig> Off = MakeShared<FNavigationConfig>();
	Off->bTabNavigation = false;
	Off->bKeyNavigation = false;
	Off->bAnalogNavigation = false;
	FSlateApplication::Get().SetNavigationConfig(Off);

	// The leftmost button has neighbours to its right, so each key below would have somewhere to
	// go if navigation were on.
	FSlateApplication::Get().SetKeyboardFocus(Buttons[0]);
	for (const FKey& Key : {EKeys::Tab, EKeys::Right, EKeys::Gamepad_DPad_Right, EKeys::Gamepad_LeftStick_Right})
	{
		Driver.PressKey(Key);
		EXPECT_EQ(Focused(), Buttons[0]) << Key.ToString().ToUtf8();
	}
	// Tab is in the list this time: with its switch off it is an ordinary key that bubbles to the
	// viewport.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("key Tab"), TEXT("key Right"), TEXT("key Gamepad_DPad_Right"),
									TEXT("key Gamepad_LeftStick_Right")}));
}
}

/*
 * Runs one frame over the widget tree in a fixed order: tick, prepass for desired sizes, arrange
 * for geometry, then paint. Painting rebuilds the draw list, the hit-test grid and the list of
 * focusable widgets, and input arriving between frames is routed against those lists. FrameNumber
 * ties the passes together: arranging and painting stamp widgets with it, and later code compares
 * the stamps to tell which widgets are on screen. Routing builds a path from a widget up through
 * its parents and offers the event along it, so it depends on the parent links that the tick and
 * prepass walks keep up to date. Focus, hover and mouse capture are held as weak pointers and
 * pinned when used, since a widget may be gone by then.
 */
#include "SlateApplication.h"

#include "Platform/Core/PlatformTime.h"

#include <memory>

namespace
{
// Null until Create and again after Shutdown.
std::unique_ptr<FSlateApplication> GSlateApplication;
}

// The passes of one frame over the widget tree.
class FSlateFrame
{
public:
	explicit FSlateFrame(FSlateApplication& InApp) : App(InApp), Scratch(InApp.ArrangeScratch) {}

	// A parent ticks before its children, with the geometry its last arrange left behind.
	static void Tick(SWidget& Widget, double Now, float DeltaTime)
	{
		Widget.Tick(Widget.CachedGeometry, Now, DeltaTime);
		// A Tick may change the tree below it (a panel refilled): read the
		// children afresh and keep each alive while it ticks.
		for (int32 i = 0; i < Widget.NumChildren(); ++i)
		{
			// A child position may hold no widget; the walks over the tree skip such gaps.
			if (SWidget* Child = Widget.GetChildAt(i))
			{
				const TSharedRef<SWidget> Pinned = Child->AsShared();
				// Linked before the recursion, so the child can already reach its parent from its
				// own Tick.
				Link(Widget, *Child);
				Tick(*Child, Now, DeltaTime);
			}
		}
	}

	// Attributes in tree order (visibility first), desired sizes bottom-up.
	static void Prepass(SWidget& Widget, bool bReadAttributes)
	{
		// False on the second layout of a frame: sizes are computed again from the values already
		// read, and no getter runs twice.
		if (bReadAttributes)
		{
			if (Widget.VisibilityAttribute.IsSet())
			{
				Widget.Visibility = Widget.VisibilityAttribute.Get();
			}
			// Visibility has just been refreshed, so a widget that takes no space skips its
			// remaining getters.
			if (Widget.Visibility.TakesSpace())
			{
				if (Widget.RenderTransformAttribute.IsSet())
				{
					Widget.RenderTransform = Widget.RenderTransformAttribute.Get();
				}
				if (Widget.RenderTransformPivotAttribute.IsSet())
				{
					Widget.RenderTransformPivot = Widget.RenderTransformPivotAttribute.Get();
				}
				Widget.CacheAttributes();
			}
		}
		// The whole subtree is left out here; its widgets keep whatever desired sizes they had
		// before.
		if (!Widget.Visibility.TakesSpace())
		{
			Widget.DesiredSize = FVector2D::ZeroVector;
			return;
		}
		// A getter may refill a panel above it: read the children afresh and
		// keep each alive while its getters run.
		for (int32 i = 0; i < Widget.NumChildren(); ++i)
		{
			if (SWidget* Child = Widget.GetChildAt(i))
			{
				const TSharedRef<SWidget> Pinned = Child->AsShared();
				Link(Widget, *Child);
				Prepass(*Child, bReadAttributes);
			}
		}
		// Comes after the loop because a panel's size can depend on the desired sizes its children
		// have just stored.
		Widget.DesiredSize = Widget.ComputeDesiredSize(1.0f);
	}

	// Caches the widget's geometry, then lets it place its children and recurses into those it
	// placed. Children it leaves out miss the frame stamp, which later keeps them from being
	// painted.
	void Arrange(SWidget& Widget, const FGeometry& LayoutGeometry)
	{
		FGeometry Geometry = LayoutGeometry;
		if (Widget.RenderTransform.IsSet() && !Widget.RenderTransform->IsIdentity())
		{
			// The transformed geometry is both cached and passed to OnArrangeChildren, so the
			// children are placed from it too.
			Geometry = LayoutGeometry.WithRenderTransform(*Widget.RenderTransform, Widget.RenderTransformPivot);
		}
		Widget.CachedGeometry = Geometry;
		Widget.ArrangedFrame = App.FrameNumber;
		Widget.OnArranged(Geometry);
		// A widget that is invisible but still takes space gets its geometry, while its children
		// stay unarranged.
		if (!Widget.Visibility.IsVisible())
		{
			return;
		}
		// Marks where this call's part of the shared stack begins. With First = 3 and two children
		// added, End is 5: the loop visits entries 3 and 4, and each nested call pushes from 5
		// upwards and cuts back to 5 before it returns.
		const int32 First = Scratch.Num();
		{
			FArrangedChildren Arranged(Scratch);
			Widget.OnArrangeChildren(Geometry, Arranged);
		}
		const int32 End = Scratch.Num();
		for (int32 i = First; i < End; ++i)
		{
			// Copied, not referenced: the nested Arrange appends to Scratch, which may move its
			// storage.
			const FArrangedWidget Child = Scratch[i];
			Arrange(*Child.Widget, Child.Geometry);
		}
		Scratch.SetNum(First);
	}

	// Draws the widget, then its children, then whatever it puts over them. Hit-test entries are
	// added in that same parent-first order, which HitTest relies on to find the topmost widget.
	void Paint(SWidget& Widget, const FSlateRect& ClipRect, bool bHitTestable)
	{
		// The stamp check drops widgets their panel did not arrange this frame, along with
		// everything below them.
		if (!Widget.Visibility.IsVisible() || Widget.ArrangedFrame != App.FrameNumber)
		{
			return;
		}
		// Set before any clipping test, so a widget that is scrolled fully out of the clip still
		// counts as painted.
		Widget.PaintedFrame = App.FrameNumber;
		const FGeometry& Geometry = Widget.CachedGeometry;
		const FSlateRect Bounds = Geometry.GetLayoutBoundingRect();
		if (bHitTestable && Widget.Visibility.IsHitTestVisible())
		{
			const FSlateRect Rect = Bounds.IntersectionWith(ClipRect);
			// A widget clipped away entirely gets no entry and so cannot take the pointer.
			if (!Rect.IsEmpty())
			{
				App.HitTestGrid.Add(FSlateApplication::FHitTestEntry{Widget.AsWeak(), Rect});
			}
		}
		// Independent of the hit-test flags and the clip. The order of this list is the Tab order
		// used by Navigate.
		if (Widget.SupportsKeyboardFocus())
		{
			App.Focusables.Add(Widget.AsWeak());
		}
		Widget.OnPaint(Geometry, ClipRect, App.DrawList);
		// Clips can only shrink on the way down. OnPaintOverChildren below still gets the widget's
		// own ClipRect, not this narrower one.
		const FSlateRect ChildClip = Widget.ClipsChildren() ? ClipRect.IntersectionWith(Bounds) : ClipRect;
		// Once false, the flag stays false for the whole subtree, whatever the visibility of the
		// widgets in it.
		const bool bChildrenHitTestable = bHitTestable && Widget.Visibility.AreChildrenHitTestVisible();
		const int32 Count = Widget.NumChildren();
		for (int32 i = 0; i < Count; ++i)
		{
			if (SWidget* Child = Widget.GetChildAt(i))
			{
				Paint(*Child, ChildClip, bChildrenHitTestable);
			}
		}
		Widget.OnPaintOverChildren(Geometry, ClipRect, App.DrawList);
	}

	// Attaches a child only when its parent differs, so the walks can call this each frame at
	// little cost.
	static void Link(SWidget& Parent, SWidget& Child)
	{
		if (Child.ParentRaw != &Parent)
		{
			Parent.AttachChild(Child);
		}
	}

	static bool IsPainted(const SWidget& Widget, uint64 Frame) { return Widget.PaintedFrame == Frame; }
	static void SetHovered(SWidget& Widget, bool bHovered) { Widget.bIsHovered = bHovered; }

private:
	FSlateApplication& App;
	// Children being arranged, as a stack shared by the nested calls.
	TArray<FArrangedWidget>& Scratch;
};

// ---- Life cycle ---------------------------------------------------------------

FSlateApplication::FSlateApplication() : NavigationConfig(MakeShared<FNavigationConfig>().ToSharedPtr())
{
}

void FSlateApplication::Create()
{
	// A second call keeps the existing instance and its state. The constructor is private, hence
	// the plain new in place of std::make_unique.
	if (!GSlateApplication)
	{
		GSlateApplication.reset(new FSlateApplication());
	}
}

void FSlateApplication::Shutdown()
{
	GSlateApplication.reset();
}

bool FSlateApplication::IsInitialized()
{
	return GSlateApplication != nullptr;
}

FSlateApplication& FSlateApplication::Get()
{
	// Callers must stay between Create and Shutdown; IsInitialized tells whether that holds.
	check(GSlateApplication);
	return *GSlateApplication;
}

void FSlateApplication::RegisterGameViewport(const TSharedRef<SViewport>& InViewport)
{
	GameViewport = InViewport.ToSharedPtr();
	SetAllUserFocusToGameViewport(EFocusCause::SetDirectly);
}

void FSlateApplication::UnregisterGameViewport()
{
	// Focus resting on the viewport is dropped without an OnFocusLost call; focus on another
	// widget is left alone.
	if (FocusedWidget.Pin().Get() == GameViewport.Get())
	{
		FocusedWidget.Reset();
	}
	GameViewport.Reset();
}

// ---- Frame ------------------------------------------------------------------------

void FSlateApplication::Tick(float DeltaTime)
{
	// Holds the root for the whole frame, so a widget whose Tick unregisters the viewport does not
	// destroy the tree being walked.
	const TSharedPtr<SViewport> Root = GameViewport;
	if (Root)
	{
		// Ticks still see the last frame as the current one.
		FSlateFrame::Tick(*Root, FPlatformTime::Seconds(), DeltaTime);
	}
	// Must come after the ticks and before the layout: from here on the old stamps no longer
	// match, and a widget has to be arranged again to be painted.
	++FrameNumber;
	// Cleared even without a viewport, so no stale drawing or hit areas outlive it.
	DrawList.Reset();
	HitTestGrid.Reset();
	Focusables.Reset();
	if (!Root)
	{
		return;
	}
	FSlateFrame Frame(*this);

	const FGeometry RootGeometry(FVector2D::ZeroVector, ViewportSize);
	// Cleared first, so that a true value after Arrange means this layout raised it.
	bLayoutPassRequested = false;
	FSlateFrame::Prepass(*Root, true);
	Frame.Arrange(*Root, RootGeometry);
	// Wrapped text learns its width only when arranged; lay out once more
	// when that changed what it asks for.
	if (bLayoutPassRequested)
	{
		// A request raised during the second layout starts no third one, which bounds a frame to
		// two layouts.
		bLayoutPassRequested = false;
		FSlateFrame::Prepass(*Root, false);
		Frame.Arrange(*Root, RootGeometry);
	}
	const FSlateRect ViewportRect = FSlateRect::FromPointAndExtent(FVector2D::ZeroVector, ViewportSize);
	Frame.Paint(*Root, ViewportRect, true);
}

void FSlateApplication::ForEachPaintedWidget(const TFunction<void(SWidget&)>& Visit) const
{
	if (!GameViewport)
	{
		return;
	}
	// Visits parents before children. The number is copied so that the walk compares against one
	// frame throughout.
	const uint64 Frame = FrameNumber;
	TFunction<void(SWidget&)> Walk;
	// The lambda calls itself through the Walk variable, which it captures by reference; that is
	// why Walk is declared before it is assigned.
	Walk = [&](SWidget& Widget)
	{
		if (!FSlateFrame::IsPainted(Widget, Frame))
		{
			return;
		}
		Visit(Widget);
		for (int32 i = 0; i < Widget.NumChildren(); ++i)
		{
			if (SWidget* Child = Widget.GetChildAt(i))
			{
				Walk(*Child);
			}
		}
	};
	Walk(*GameViewport);
}

// ---- Routing ------------------------------------------------------------------------

TSharedPtr<SWidget> FSlateApplication::HitTest(const FVector2D& ScreenPosition) const
{
	// Runs backwards because later entries were painted over earlier ones.
	for (int32 i = HitTestGrid.Num() - 1; i >= 0; --i)
	{
		if (HitTestGrid[i].Rect.ContainsPoint(ScreenPosition))
		{
			// The grid dates from the last paint. If a widget has been destroyed since, the search
			// goes on to the one beneath it.
			if (TSharedPtr<SWidget> Widget = HitTestGrid[i].Widget.Pin())
			{
				return Widget;
			}
		}
	}
	return nullptr;
}

// Puts the widget itself first and the root last; null gives an empty path. The strong pointers
// keep the path alive while handlers run, even if one of them takes the tree apart.
TArray<TSharedPtr<SWidget>> FSlateApplication::PathFrom(const TSharedPtr<SWidget>& Widget)
{
	TArray<TSharedPtr<SWidget>> Path;
	for (TSharedPtr<SWidget> At = Widget; At; At = At->GetParentWidget())
	{
		Path.Add(At);
	}
	return Path;
}

TArray<TSharedPtr<SWidget>> FSlateApplication::PathAt(const FVector2D& ScreenPosition) const
{
	// Where nothing takes the pointer (before the first frame is drawn) it is
	// over the game viewport all the same.
	const TSharedPtr<SWidget> Hit = HitTest(ScreenPosition);
	// With no hit and no viewport the path is empty, and Bubble then reports the event as
	// unhandled.
	return PathFrom(Hit ? Hit : GameViewport);
}

TArray<TSharedPtr<SWidget>> FSlateApplication::FocusPath() const
{
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	// A focused widget that is no longer on screen gets no keys; they go to
	// the game viewport.
	if (!Focused || !FSlateFrame::IsPainted(*Focused, FrameNumber))
	{
		// Changes just the local pointer. FocusedWidget stays as it is, so the widget gets keys
		// again once it is painted again.
		Focused = GameViewport;
	}
	return PathFrom(Focused);
}

// Offers the event from the innermost widget outwards and stops at the first that handles it. The
// path is fixed beforehand, so a handler that changes the tree does not change who is asked next.
template <typename F>
bool FSlateApplication::Bubble(const TArray<TSharedPtr<SWidget>>& Path, F&& Call)
{
	for (const TSharedPtr<SWidget>& Widget : Path)
	{
		const FReply Reply = Call(*Widget);
		// Applied before the handled test: an unhandled reply can still take or release the mouse
		// while the event travels on.
		ApplyReply(Reply);
		if (Reply.IsEventHandled())
		{
			return true;
		}
	}
	return false;
}

void FSlateApplication::ApplyReply(const FReply& Reply)
{
	// Release goes before capture, so a reply asking for both ends with its new captor in place.
	if (Reply.ShouldReleaseMouse())
	{
		MouseCaptor.Reset();
	}
	if (Reply.GetMouseCaptor())
	{
		MouseCaptor = Reply.GetMouseCaptor();
	}
}

// Compares the old path with the new one. Widgets on both get no event, which lets the pointer
// move between children without their parent seeing a leave. Leaves are sent before enters,
// innermost widget first in both cases.
void FSlateApplication::UpdateHover(const FPointerEvent& MouseEvent)
{
	const TArray<TSharedPtr<SWidget>> NewPath = PathAt(MouseEvent.GetScreenSpacePosition());
	for (const TWeakPtr<SWidget>& Old : HoverPath)
	{
		TSharedPtr<SWidget> Widget = Old.Pin();
		if (Widget && !NewPath.Contains(Widget))
		{
			FSlateFrame::SetHovered(*Widget, false);
			Widget->OnMouseLeave(MouseEvent);
		}
	}
	TArray<TWeakPtr<SWidget>> NewHover;
	for (const TSharedPtr<SWidget>& Widget : NewPath)
	{
		if (!Widget->IsHovered())
		{
			FSlateFrame::SetHovered(*Widget, true);
			Widget->OnMouseEnter(Widget->GetCachedGeometry(), MouseEvent);
		}
		NewHover.Add(Widget);
	}
	HoverPath = std::move(NewHover);
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
	FPointerEvent Event = MouseEvent;
	// Modifiers come from the tracked key state and replace whatever the incoming event carried;
	// the other handlers do the same.
	Event.ModifierKeys = ModifierKeys;
	CursorPos = Event.GetScreenSpacePosition();
	// A press always goes to what is under the pointer, so a release the
	// backend never sent cannot leave the pointer captured for good.
	MouseCaptor.Reset();
	return Bubble(PathAt(CursorPos), [&](SWidget& W) { return W.OnMouseButtonDown(W.GetCachedGeometry(), Event); });
}

// Unlike a plain press, this leaves an existing capture in place.
bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent)
{
	FPointerEvent Event = MouseEvent;
	Event.ModifierKeys = ModifierKeys;
	CursorPos = Event.GetScreenSpacePosition();
	return Bubble(
		PathAt(CursorPos), [&](SWidget& W) { return W.OnMouseButtonDoubleClick(W.GetCachedGeometry(), Event); });
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
	FPointerEvent Event = MouseEvent;
	Event.ModifierKeys = ModifierKeys;
	CursorPos = Event.GetScreenSpacePosition();
	if (TSharedPtr<SWidget> Captor = MouseCaptor.Pin())
	{
		// The release belongs to whoever took the press, wherever it happens.
		MouseCaptor.Reset();
		// The captor was cleared before this call, so a new capture requested by a reply is not
		// wiped out afterwards.
		return Bubble(PathFrom(Captor), [&](SWidget& W) { return W.OnMouseButtonUp(W.GetCachedGeometry(), Event); });
	}
	return Bubble(PathAt(CursorPos), [&](SWidget& W) { return W.OnMouseButtonUp(W.GetCachedGeometry(), Event); });
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent)
{
	FPointerEvent Event = MouseEvent;
	Event.ModifierKeys = ModifierKeys;
	// Has to precede the CursorPos update. With the pointer at (100, 50) and an event at (130,
	// 50), the event carries both positions; in the other order they would be equal and show no
	// movement.
	Event.LastScreenSpacePosition = CursorPos;
	CursorPos = Event.GetScreenSpacePosition();
	// Hover follows the pointer even while another widget holds the capture.
	UpdateHover(Event);
	if (TSharedPtr<SWidget> Captor = MouseCaptor.Pin())
	{
		// A captured move goes to the captor alone and does not bubble, whereas a captured release
		// does.
		const FReply Reply = Captor->OnMouseMove(Captor->GetCachedGeometry(), Event);
		ApplyReply(Reply);
		return Reply.IsEventHandled();
	}
	return Bubble(PathAt(CursorPos), [&](SWidget& W) { return W.OnMouseMove(W.GetCachedGeometry(), Event); });
}

bool FSlateApplication::ProcessMouseWheelOrGestureEvent(const FPointerEvent& WheelEvent)
{
	FPointerEvent Event = WheelEvent;
	Event.ModifierKeys = ModifierKeys;
	CursorPos = Event.GetScreenSpacePosition();
	return Bubble(PathAt(CursorPos), [&](SWidget& W) { return W.OnMouseWheel(W.GetCachedGeometry(), Event); });
}

// Left and right are tracked apart, so letting go of one Shift key while holding the other keeps
// Shift down. Other keys change nothing.
void FSlateApplication::UpdateModifiers(const FKey& Key, bool bDown)
{
	if (Key == EKeys::LeftShift)
	{
		ModifierKeys.bIsLeftShiftDown = bDown;
	}
	else if (Key == EKeys::RightShift)
	{
		ModifierKeys.bIsRightShiftDown = bDown;
	}
	else if (Key == EKeys::LeftControl)
	{
		ModifierKeys.bIsLeftControlDown = bDown;
	}
	else if (Key == EKeys::RightControl)
	{
		ModifierKeys.bIsRightControlDown = bDown;
	}
	else if (Key == EKeys::LeftAlt)
	{
		ModifierKeys.bIsLeftAltDown = bDown;
	}
	else if (Key == EKeys::RightAlt)
	{
		ModifierKeys.bIsRightAltDown = bDown;
	}
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	// Done before the copy below, so the press of a modifier key already reports that modifier as
	// down.
	UpdateModifiers(InKeyEvent.GetKey(), true);
	FKeyEvent Event = InKeyEvent;
	Event.ModifierKeys = ModifierKeys;
	// Tab moves focus before any widget sees it, so that it also leaves a
	// text box.
	if (Event.GetKey() == EKeys::Tab && NavigationConfig->bTabNavigation)
	{
		// The result is final: Tab is not offered to the widgets even when there is nowhere to go.
		return Navigate(Event);
	}
	if (Bubble(FocusPath(), [&](SWidget& W) { return W.OnKeyDown(W.GetCachedGeometry(), Event); }))
	{
		return true;
	}
	// Arrow and gamepad keys navigate only if no widget on the focus path handled them.
	return Navigate(Event);
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	UpdateModifiers(InKeyEvent.GetKey(), false);
	FKeyEvent Event = InKeyEvent;
	Event.ModifierKeys = ModifierKeys;
	return Bubble(FocusPath(), [&](SWidget& W) { return W.OnKeyUp(W.GetCachedGeometry(), Event); });
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	FCharacterEvent Event = InCharacterEvent;
	Event.ModifierKeys = ModifierKeys;
	return Bubble(FocusPath(), [&](SWidget& W) { return W.OnKeyChar(W.GetCachedGeometry(), Event); });
}

// ---- Focus ----------------------------------------------------------------------------

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& Widget, EFocusCause Cause)
{
	if (!Widget)
	{
		ClearKeyboardFocus(Cause);
		return true;
	}
	if (!Widget->SupportsKeyboardFocus())
	{
		return false;
	}
	TSharedPtr<SWidget> Old = FocusedWidget.Pin();
	// Focusing the focused widget again sends no events.
	if (Old == Widget)
	{
		return true;
	}
	// Stored before either callback, so handlers that ask for the focused widget see the new one.
	// Old is pinned and outlives its OnFocusLost call.
	FocusedWidget = Widget;
	if (Old)
	{
		Old->OnFocusLost(FFocusEvent(Cause));
	}
	Widget->OnFocusReceived(Widget->GetCachedGeometry(), FFocusEvent(Cause));
	return true;
}

void FSlateApplication::ClearKeyboardFocus(EFocusCause Cause)
{
	TSharedPtr<SWidget> Old = FocusedWidget.Pin();
	// Cleared before the callback, so focus set from within OnFocusLost is kept.
	FocusedWidget.Reset();
	if (Old)
	{
		Old->OnFocusLost(FFocusEvent(Cause));
	}
}

void FSlateApplication::SetAllUserFocusToGameViewport(EFocusCause Cause)
{
	if (GameViewport)
	{
		SetKeyboardFocus(GameViewport, Cause);
	}
}

// Returns false, leaving focus alone, when the key does not navigate or no target is found.
bool FSlateApplication::Navigate(const FKeyEvent& InKeyEvent)
{
	const FKey& Key = InKeyEvent.GetKey();
	const FNavigationConfig& Config = *NavigationConfig;
	// Tab steps to the next or previous widget in tree order; the other keys
	// go to the nearest widget in a screen direction.
	FVector2D Direction;
	bool bTab = false;
	if (Key == EKeys::Tab && Config.bTabNavigation)
	{
		bTab = true;
	}
	else if (Config.bKeyNavigation && (Key == EKeys::Left || Key == EKeys::Gamepad_DPad_Left))
	{
		Direction = FVector2D(-1, 0);
	}
	else if (Config.bKeyNavigation && (Key == EKeys::Right || Key == EKeys::Gamepad_DPad_Right))
	{
		Direction = FVector2D(1, 0);
	}
	else if (Config.bKeyNavigation && (Key == EKeys::Up || Key == EKeys::Gamepad_DPad_Up))
	{
		// Screen Y grows downwards, so up is negative.
		Direction = FVector2D(0, -1);
	}
	else if (Config.bKeyNavigation && (Key == EKeys::Down || Key == EKeys::Gamepad_DPad_Down))
	{
		Direction = FVector2D(0, 1);
	}
	else if (Config.bAnalogNavigation && Key == EKeys::Gamepad_LeftStick_Left)
	{
		Direction = FVector2D(-1, 0);
	}
	else if (Config.bAnalogNavigation && Key == EKeys::Gamepad_LeftStick_Right)
	{
		Direction = FVector2D(1, 0);
	}
	else if (Config.bAnalogNavigation && Key == EKeys::Gamepad_LeftStick_Up)
	{
		Direction = FVector2D(0, -1);
	}
	else if (Config.bAnalogNavigation && Key == EKeys::Gamepad_LeftStick_Down)
	{
		Direction = FVector2D(0, 1);
	}
	else
	{
		return false;
	}

	// The game viewport is where focus rests, not a stop of the navigation.
	TArray<TSharedPtr<SWidget>> Candidates;
	for (const TWeakPtr<SWidget>& Weak : Focusables)
	{
		TSharedPtr<SWidget> Widget = Weak.Pin();
		if (Widget && Widget != GameViewport)
		{
			Candidates.Add(Widget);
		}
	}
	if (Candidates.IsEmpty())
	{
		return false;
	}
	const TSharedPtr<SWidget> Current = FocusedWidget.Pin();
	// INDEX_NONE covers no focus, focus on the viewport and a focused widget missing from the last
	// paint.
	const int32 CurrentIndex = Current ? Candidates.Find(Current) : INDEX_NONE;
	TSharedPtr<SWidget> Target;
	if (bTab)
	{
		const int32 Step = InKeyEvent.IsShiftDown() ? -1 : 1;
		const int32 Count = Candidates.Num();
		// Wraps at both ends. With Count = 4, Tab from index 3 gives (3 + 1 + 4) % 4 = 0 and
		// Shift+Tab from 0 gives (0 - 1 + 4) % 4 = 3; adding Count keeps the left side from going
		// negative. Without a current index, Tab starts at the first candidate and Shift+Tab at
		// the last.
		const int32 Next = CurrentIndex == INDEX_NONE ? (Step > 0 ? 0 : Count - 1) : (CurrentIndex + Step + Count) % Count;
		Target = Candidates[Next];
	}
	else
	{
		// A screen direction needs a starting point, which Tab does not.
		if (CurrentIndex == INDEX_NONE)
		{
			return false;
		}
		// The nearest widget whose centre lies that way, distance across the
		// direction counting double.
		const FVector2D From = Current->GetCachedGeometry().GetLayoutBoundingRect().GetCenter();
		double Best = 0.0;
		for (const TSharedPtr<SWidget>& Widget : Candidates)
		{
			const FVector2D Delta = Widget->GetCachedGeometry().GetLayoutBoundingRect().GetCenter() - From;
			const double Along = Delta.X * Direction.X + Delta.Y * Direction.Y;
			// Along is the distance in the chosen direction; the threshold drops widgets behind or
			// practically level with the current one.
			if (Widget == Current || Along <= 0.5)
			{
				continue;
			}
			const double Across = FMath::Abs(Delta.X * Direction.Y - Delta.Y * Direction.X);
			// Going right, a centre offset of (100, 30) scores 100 + 2 * 30 = 160 and loses to
			// (150, 0), which scores 150.
			const double Score = Along + 2.0 * Across;
			// Best means nothing until Target is set. On equal scores the widget earlier in tree
			// order stays.
			if (!Target || Score < Best)
			{
				Target = Widget;
				Best = Score;
			}
		}
		if (!Target)
		{
			return false;
		}
	}
	SetKeyboardFocus(Target, EFocusCause::Navigation);
	return true;
}

// The small records every widget shares: visibility, alignment, colours,
// rectangles, geometry, render transforms, replies and input events.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/InputCoreTypes.h"

// Whether a widget takes space, is drawn and takes pointer input.
struct EVisibility
{
	enum class EValue : uint8
	{
		Visible,              // drawn; takes the pointer over its whole area
		SelfHitTestInvisible, // drawn; the pointer passes to its children only
		HitTestInvisible,     // drawn; neither it nor anything under it takes the pointer
		Collapsed,            // takes no space, not drawn, no input
		Hidden,               // keeps its space, not drawn, no input
	};

	static const EVisibility Visible;
	static const EVisibility SelfHitTestInvisible;
	static const EVisibility HitTestInvisible;
	static const EVisibility Collapsed;
	static const EVisibility Hidden;

	constexpr EVisibility() = default;
	constexpr explicit EVisibility(EValue InValue) : Value(InValue) {}

	constexpr bool operator==(const EVisibility& O) const { return Value == O.Value; }
	constexpr bool operator!=(const EVisibility& O) const { return Value != O.Value; }
	constexpr bool IsVisible() const { return Value != EValue::Collapsed && Value != EValue::Hidden; }
	constexpr bool TakesSpace() const { return Value != EValue::Collapsed; }
	// The widget itself is a pointer target.
	constexpr bool IsHitTestVisible() const { return Value == EValue::Visible; }
	// Its children may be pointer targets.
	constexpr bool AreChildrenHitTestVisible() const
	{
		return Value == EValue::Visible || Value == EValue::SelfHitTestInvisible;
	}

	EValue Value = EValue::Visible;
};
inline constexpr EVisibility EVisibility::Visible{EVisibility::EValue::Visible};
inline constexpr EVisibility EVisibility::SelfHitTestInvisible{EVisibility::EValue::SelfHitTestInvisible};
inline constexpr EVisibility EVisibility::HitTestInvisible{EVisibility::EValue::HitTestInvisible};
inline constexpr EVisibility EVisibility::Collapsed{EVisibility::EValue::Collapsed};
inline constexpr EVisibility EVisibility::Hidden{EVisibility::EValue::Hidden};

enum EHorizontalAlignment : uint8
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

enum EVerticalAlignment : uint8
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

enum EOrientation : uint8
{
	Orient_Horizontal,
	Orient_Vertical,
};

namespace ETextJustify
{
enum Type : uint8
{
	Left,
	Center,
	Right,
};
}

namespace EStretch
{
enum Type : uint8
{
	None,       // the content keeps its desired size
	ScaleToFit, // the content is scaled uniformly to fit inside the area
};
}

namespace EStretchDirection
{
enum Type : uint8
{
	Both,
	DownOnly, // never enlarged: the scale is at most 1
	UpOnly,   // never shrunk: the scale is at least 1
};
}

namespace ETextCommit
{
enum Type : uint8
{
	Default,          // focus was taken away by the program
	OnEnter,          // the Enter key
	OnUserMovedFocus, // the user moved focus elsewhere (a click, navigation)
	OnCleared,        // the Escape key
};
}

enum class EFocusCause : uint8
{
	Mouse,
	Navigation,
	SetDirectly,
	Cleared,
	OtherWidgetLostFocus,
	WindowActivate,
};

enum class EDescendantScrollDestination : uint8
{
	IntoView, // the least scroll that shows the whole widget
	TopOrLeft,
	Center,
	BottomOrRight,
};

// A colour as widgets take it.
struct FSlateColor
{
	FLinearColor Color = FLinearColor::White;

	constexpr FSlateColor() = default;
	constexpr FSlateColor(const FLinearColor& In) : Color(In) {}
	constexpr const FLinearColor& GetSpecifiedColor() const { return Color; }
	constexpr bool operator==(const FSlateColor& O) const { return Color == O.Color; }
	constexpr bool operator!=(const FSlateColor& O) const { return Color != O.Color; }
};

// An axis-aligned rectangle in viewport pixels.
struct FSlateRect
{
	float Left = 0;
	float Top = 0;
	float Right = 0;
	float Bottom = 0;

	constexpr FSlateRect() = default;
	constexpr FSlateRect(float InLeft, float InTop, float InRight, float InBottom)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}
	static FSlateRect FromPointAndExtent(const FVector2D& Pos, const FVector2D& Size)
	{
		return FSlateRect(float(Pos.X), float(Pos.Y), float(Pos.X + Size.X), float(Pos.Y + Size.Y));
	}
	constexpr FVector2D GetTopLeft() const { return FVector2D(Left, Top); }
	constexpr FVector2D GetSize() const { return FVector2D(Right - Left, Bottom - Top); }
	constexpr FVector2D GetCenter() const { return FVector2D((Left + Right) * 0.5, (Top + Bottom) * 0.5); }
	constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
	// Inclusive of the top-left edge, exclusive of the bottom-right one.
	constexpr bool ContainsPoint(const FVector2D& P) const
	{
		return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
	}
	FSlateRect IntersectionWith(const FSlateRect& O) const
	{
		return FSlateRect(FMath::Max(Left, O.Left), FMath::Max(Top, O.Top), FMath::Min(Right, O.Right),
			FMath::Min(Bottom, O.Bottom));
	}
	constexpr bool operator==(const FSlateRect& O) const
	{
		return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom;
	}
};

// A size that may be left unset (box overrides and limits).
struct FOptionalSize
{
	float Size = -1.0f;

	constexpr FOptionalSize() = default;
	constexpr FOptionalSize(float InSize) : Size(InSize) {}
	constexpr bool IsSet() const { return Size >= 0.0f; }
	constexpr float Get() const { return Size; }
};

// Paint-time transform of a widget: a uniform scale, then a translation, both
// in the widget's own units. It moves what is drawn and hit-tested, never the
// layout around it.
struct FSlateRenderTransform
{
	float Scale = 1.0f;
	FVector2D Translation;

	constexpr FSlateRenderTransform() = default;
	constexpr explicit FSlateRenderTransform(float InScale, const FVector2D& InTranslation = FVector2D::ZeroVector)
		: Scale(InScale), Translation(InTranslation)
	{
	}
	constexpr explicit FSlateRenderTransform(const FVector2D& InTranslation) : Translation(InTranslation) {}
	constexpr bool IsIdentity() const { return Scale == 1.0f && Translation == FVector2D::ZeroVector; }
	constexpr bool operator==(const FSlateRenderTransform& O) const
	{
		return Scale == O.Scale && Translation == O.Translation;
	}
};

// Where a widget sits on screen: its local size, the viewport position of its
// local origin and the scale from local units to viewport pixels (layout and
// render scales folded together).
struct FGeometry
{
	FVector2D Size;
	FVector2D AbsolutePosition;
	float Scale = 1.0f;

	FGeometry() = default;
	FGeometry(const FVector2D& InAbsolutePosition, const FVector2D& InSize, float InScale = 1.0f)
		: Size(InSize), AbsolutePosition(InAbsolutePosition), Scale(InScale)
	{
	}

	const FVector2D& GetLocalSize() const { return Size; }
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	FVector2D LocalToAbsolute(const FVector2D& Local) const { return AbsolutePosition + Local * Scale; }
	FVector2D AbsoluteToLocal(const FVector2D& Absolute) const { return (Absolute - AbsolutePosition) / Scale; }
	FSlateRect GetLayoutBoundingRect() const { return FSlateRect::FromPointAndExtent(AbsolutePosition, GetAbsoluteSize()); }
	bool IsUnderLocation(const FVector2D& Absolute) const { return GetLayoutBoundingRect().ContainsPoint(Absolute); }

	// A child placed at a local offset with a local size, optionally scaled.
	FGeometry MakeChild(const FVector2D& LocalOffset, const FVector2D& LocalSize, float ChildScale = 1.0f) const
	{
		return FGeometry(LocalToAbsolute(LocalOffset), LocalSize, Scale * ChildScale);
	}
	// The same area under a render transform applied about a pivot (fractions
	// of the size, (0.5, 0.5) is the centre).
	FGeometry WithRenderTransform(const FSlateRenderTransform& Transform, const FVector2D& Pivot) const
	{
		const FVector2D PivotLocal = Size * Pivot;
		const FVector2D NewOrigin = PivotLocal - PivotLocal * Transform.Scale + Transform.Translation;
		return FGeometry(LocalToAbsolute(NewOrigin), Size, Scale * Transform.Scale);
	}
};

// State of the modifier keys at the time of an event.
struct FModifierKeysState
{
	bool bIsLeftShiftDown = false;
	bool bIsRightShiftDown = false;
	bool bIsLeftControlDown = false;
	bool bIsRightControlDown = false;
	bool bIsLeftAltDown = false;
	bool bIsRightAltDown = false;

	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
};

// A pointer event: where, which button and the wheel.
struct FPointerEvent
{
	FVector2D ScreenSpacePosition;
	FVector2D LastScreenSpacePosition;
	FKey EffectingButton;
	float WheelDelta = 0.0f;
	FModifierKeysState ModifierKeys;
	uint32 UserIndex = 0;

	FPointerEvent() = default;
	FPointerEvent(const FVector2D& InPosition, const FKey& InButton, const FModifierKeysState& InModifiers = {})
		: ScreenSpacePosition(InPosition), LastScreenSpacePosition(InPosition), EffectingButton(InButton),
		  ModifierKeys(InModifiers)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	const FKey& GetEffectingButton() const { return EffectingButton; }
	float GetWheelDelta() const { return WheelDelta; }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return UserIndex; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
};

// A key going down or up.
struct FKeyEvent
{
	FKey Key;
	FModifierKeysState ModifierKeys;
	bool bIsRepeat = false;
	uint32 UserIndex = 0;

	FKeyEvent() = default;
	FKeyEvent(const FKey& InKey, const FModifierKeysState& InModifiers = {}, bool bInIsRepeat = false)
		: Key(InKey), ModifierKeys(InModifiers), bIsRepeat(bInIsRepeat)
	{
	}

	const FKey& GetKey() const { return Key; }
	bool IsRepeat() const { return bIsRepeat; }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return UserIndex; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
};

// A typed character (after keyboard layout and composition).
struct FCharacterEvent
{
	TCHAR Character = 0;
	FModifierKeysState ModifierKeys;
	bool bIsRepeat = false;
	uint32 UserIndex = 0;

	FCharacterEvent() = default;
	FCharacterEvent(TCHAR InCharacter, const FModifierKeysState& InModifiers = {}, bool bInIsRepeat = false)
		: Character(InCharacter), ModifierKeys(InModifiers), bIsRepeat(bInIsRepeat)
	{
	}
	TCHAR GetCharacter() const { return Character; }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	bool IsRepeat() const { return bIsRepeat; }
};

struct FFocusEvent
{
	EFocusCause Cause = EFocusCause::SetDirectly;
	uint32 UserIndex = 0;

	FFocusEvent() = default;
	explicit FFocusEvent(EFocusCause InCause) : Cause(InCause) {}
	EFocusCause GetCause() const { return Cause; }
};

class SWidget;

// What an event handler answers. Handled stops the event; an unhandled one
// goes on to the parent, and finally to the game viewport.
class FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bHandled; }

	// Sends the following pointer moves and the button release to this widget,
	// wherever the pointer is (a pressed button follows its release).
	FReply& CaptureMouse(const TSharedRef<SWidget>& Widget)
	{
		MouseCaptor = Widget.ToSharedPtr();
		return *this;
	}
	FReply& ReleaseMouseCapture()
	{
		bReleaseMouseCapture = true;
		return *this;
	}
	const TSharedPtr<SWidget>& GetMouseCaptor() const { return MouseCaptor; }
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }

private:
	explicit FReply(bool bInHandled) : bHandled(bInHandled) {}

	bool bHandled = false;
	bool bReleaseMouseCapture = false;
	TSharedPtr<SWidget> MouseCaptor;
};

// Which keys let Slate move keyboard focus by itself. The game switches all of
// them off because it draws and moves its own pad focus.
class FNavigationConfig
{
public:
	virtual ~FNavigationConfig() = default;

	bool bTabNavigation = true;    // Tab and Shift+Tab: next and previous focusable widget
	bool bKeyNavigation = true;    // arrow keys and the pad's D-pad: nearest focusable widget that way
	bool bAnalogNavigation = true; // the pad's left stick directions: the same
};

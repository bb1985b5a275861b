/*
 * Supplies the default behaviour of widgets, the single-child slot, the draw list and the default
 * styles. The base input handlers leave events unhandled and most layout and paint hooks do
 * nothing, so a widget overrides just what it needs. Containers keep parent links right through
 * AttachChild and DetachChild, as the slot here does. Paint code adds elements to the draw list,
 * which drops those wholly outside their clip rectangle.
 */
#include "SWidget.h"

#include "SlateApplication.h"
#include "SlateLayout.h"

SWidget::SWidget() = default;
SWidget::~SWidget() = default;

// An argument that was not given leaves the current attribute alone, so a value the widget set in
// its own constructor survives.
void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	if (Args._Visibility.IsSet())
	{
		VisibilityAttribute = Args._Visibility;
	}
	if (Args._RenderTransform.IsSet())
	{
		RenderTransformAttribute = Args._RenderTransform;
	}
	if (Args._RenderTransformPivot.IsSet())
	{
		RenderTransformPivotAttribute = Args._RenderTransformPivot;
	}
}

bool SWidget::WasPaintedLastFrame() const
{
	// Frame 0 stands for never painted, so a new widget does not match by accident.
	return FSlateApplication::IsInitialized() && PaintedFrame != 0 &&
		PaintedFrame == FSlateApplication::Get().GetFrameNumber();
}

SWidget* SWidget::GetChildAt(int32) const
{
	return nullptr;
}

void SWidget::AttachChild(SWidget& Child)
{
	// Both links change together. The weak one keeps a child from holding its parent alive, and
	// AsWeak needs this widget to be owned by a shared pointer already, so children cannot be
	// attached in a constructor.
	Child.ParentRaw = this;
	Child.ParentWidget = AsWeak();
}

// Clears the link whichever parent it names, so detach from the old container before attaching to
// a new one.
void SWidget::DetachChild(SWidget& Child)
{
	Child.ParentRaw = nullptr;
	Child.ParentWidget.Reset();
}

void SWidget::Tick(const FGeometry&, double, float)
{
}

bool SWidget::HasKeyboardFocus() const
{
	return FSlateApplication::IsInitialized() && FSlateApplication::Get().GetKeyboardFocusedWidget().Get() == this;
}

FReply SWidget::OnMouseButtonDown(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonUp(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// The call is virtual, so a widget that overrides only the press handler also reacts to the
	// second press of a double click.
	return OnMouseButtonDown(MyGeometry, MouseEvent);
}

FReply SWidget::OnMouseMove(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseWheel(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

void SWidget::OnMouseEnter(const FGeometry&, const FPointerEvent&)
{
}

void SWidget::OnMouseLeave(const FPointerEvent&)
{
}

FReply SWidget::OnKeyDown(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyChar(const FGeometry&, const FCharacterEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnFocusReceived(const FGeometry&, const FFocusEvent&)
{
	return FReply::Unhandled();
}

void SWidget::OnFocusLost(const FFocusEvent&)
{
}

void SWidget::OnArrangeChildren(const FGeometry&, FArrangedChildren&) const
{
}

void SWidget::OnArranged(const FGeometry&)
{
}

void SWidget::OnPaint(const FGeometry&, const FSlateRect&, FSlateWindowElementList&) const
{
}

void SWidget::OnPaintOverChildren(const FGeometry&, const FSlateRect&, FSlateWindowElementList&) const
{
}

void SWidget::RequestLayoutPass()
{
	if (FSlateApplication::IsInitialized())
	{
		// Only a flag is raised, so several requests made before it is read count as one.
		FSlateApplication::Get().bLayoutPassRequested = true;
	}
}

// ---- Single-child slot ------------------------------------------------------

void FSingleChildSlot::SetContent(const TSharedPtr<SWidget>& InWidget)
{
	// The old child is released before the new one is attached. Setting the same widget again
	// therefore ends with its parent link in place, and the old child is still alive when its link
	// is cleared.
	if (Widget)
	{
		SWidget::DetachChild(*Widget);
	}
	Widget = InWidget;
	if (Widget)
	{
		Owner.AttachChild(*Widget);
	}
}

FVector2D FSingleChildSlot::GetDesiredSize() const
{
	// A collapsed child counts as zero but the slot's padding remains: 4 on each side still asks
	// for 8x8.
	const FVector2D Child = HVSlateLayout::IsCollapsed(Widget.Get()) ? FVector2D() : Widget->GetDesiredSize();
	return Child + SlotPadding.GetDesiredSize();
}

void FSingleChildSlot::Arrange(const FGeometry& Allotted, const FMargin& ExtraPadding, FArrangedChildren& Out) const
{
	if (HVSlateLayout::IsCollapsed(Widget.Get()))
	{
		return;
	}
	// ExtraPadding is not part of GetDesiredSize above, so a caller that passes it has to add it
	// to its own desired size.
	Out.AddWidget(Widget.Get(), HVSlateLayout::AlignChild(Allotted, FVector2D(), Allotted.Size,
									Widget->GetDesiredSize(), HAlignment, VAlignment, SlotPadding + ExtraPadding));
}

// ---- Draw list ----------------------------------------------------------------

namespace
{
bool Overlaps(const FSlateRect& A, const FSlateRect& B)
{
	// Strict comparisons: rectangles that merely share an edge, such as 0 to 10 and 10 to 20, do
	// not overlap.
	return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
}

void FSlateWindowElementList::AddBrush(
	const FSlateRect& Rect, float Scale, const FSlateBrush& Brush, const FLinearColor& Color, const FSlateRect& ClipRect)
{
	if (Brush.DrawAs == ESlateBrushDrawType::NoDrawType || !Overlaps(Rect, ClipRect))
	{
		return;
	}
	// An image whose texture is unset or destroyed draws nothing.
	if (Brush.DrawAs == ESlateBrushDrawType::Image && !Brush.GetResourceObject())
	{
		return;
	}
	const FLinearColor Tinted = Brush.TintColor.GetSpecifiedColor() * Color;
	switch (Brush.DrawAs)
	{
	case ESlateBrushDrawType::Image:
		Add(ESlateDrawElement::Image, Rect, Tinted, ClipRect).Brush = Brush;
		break;
	case ESlateBrushDrawType::RoundedBox:
		// Rect is used as given, but the radius is in the brush's unscaled units: 4 at scale 1.5
		// becomes 6.
		Add(ESlateDrawElement::RoundedBox, Rect, Tinted, ClipRect).CornerRadius = Brush.CornerRadius * Scale;
		break;
	default:
		Add(ESlateDrawElement::Box, Rect, Tinted, ClipRect);
		break;
	}
}

void FSlateWindowElementList::AddBox(const FSlateRect& Rect, const FLinearColor& Color, const FSlateRect& ClipRect)
{
	if (Overlaps(Rect, ClipRect))
	{
		Add(ESlateDrawElement::Box, Rect, Color, ClipRect);
	}
}

FSlateDrawElement& FSlateWindowElementList::Add(
	ESlateDrawElement::Type Kind, const FSlateRect& Rect, const FLinearColor& Color, const FSlateRect& ClipRect)
{
	// The returned reference lasts only until the next Add, since growing the array may move its
	// elements; callers fill in their extra fields at once.
	FSlateDrawElement& E = Elements.AddDefaulted_GetRef();
	E.Kind = Kind;
	E.Rect = Rect;
	E.ClipRect = ClipRect;
	E.Color = Color;
	return E;
}

void FSlateWindowElementList::AddText(const FVector2D& TopLeft, const FVector2D& Size, const FString& Text,
	int32 Start, int32 Count, const FSlateFontInfo& Font, float Scale, const FLinearColor& Color,
	const FSlateRect& ClipRect)
{
	const FSlateRect Rect = FSlateRect::FromPointAndExtent(TopLeft, Size);
	if (Count <= 0 || !Overlaps(Rect, ClipRect))
	{
		return;
	}
	FSlateDrawElement& E = Add(ESlateDrawElement::Text, Rect, Color, ClipRect);
	// The element holds just its own line: start 6 and count 5 of "Hello world" store "world". The
	// whole string is used directly when the line covers it.
	E.Text = (Start == 0 && Count == Text.Len()) ? Text : Text.Mid(Start, Count);
	E.Font = Font;
	E.Scale = Scale;
}

// Matches the text of one drawn element exactly, so wrapped text is found by line and a shadowed
// line is found twice. The pointers go stale when the list changes.
TArray<const FSlateDrawElement*> FSlateWindowElementList::FindText(const FString& Text) const
{
	TArray<const FSlateDrawElement*> Found;
	for (const FSlateDrawElement& E : Elements)
	{
		if (E.Kind == ESlateDrawElement::Text && E.Text.Equals(Text, ESearchCase::CaseSensitive))
		{
			Found.Add(&E);
		}
	}
	return Found;
}

// ---- Brushes and styles ---------------------------------------------------------

void FSlateBrush::SetResourceObject(ISlateTextureResource* InResource)
{
	Resource = InResource;
	// The raw pointer is paired with a weak one to the resource's Life, which is what later tells
	// whether the raw one may still be used.
	ResourceLife = InResource ? TWeakPtr<bool>(InResource->Life) : TWeakPtr<bool>();
}

ISlateTextureResource* FSlateBrush::GetResourceObject() const
{
	return ResourceLife.IsValid() ? Resource : nullptr;
}

const FSlateBrush* FStyleDefaults::GetNoBrush()
{
	static const FSlateBrush NoBrush = []
	{
		FSlateBrush B;
		B.DrawAs = ESlateBrushDrawType::NoDrawType;
		B.ImageSize = FVector2D::ZeroVector;
		return B;
	}();
	return &NoBrush;
}

FButtonStyle::FButtonStyle()
{
	auto Box = [](float Grey)
	{
		FSlateBrush B;
		B.DrawAs = ESlateBrushDrawType::Box;
		B.ImageSize = FVector2D::ZeroVector;
		B.TintColor = FLinearColor(Grey, Grey, Grey, 1.0f);
		return B;
	};
	Normal = Box(0.3f);
	Hovered = Box(0.4f);
	Pressed = Box(0.2f);
	Disabled = Box(0.15f);
	NormalPadding = FMargin(2.0f, 2.0f, 2.0f, 2.0f);
	// Top and bottom still add up to 4, as in NormalPadding, so pressing shifts the content down
	// by 1 without resizing the button.
	PressedPadding = FMargin(2.0f, 3.0f, 2.0f, 1.0f);
}

const FButtonStyle& FButtonStyle::GetDefault()
{
	static const FButtonStyle Default;
	return Default;
}

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(FName InTypefaceName, float InSize)
{
	static const FName Bold(TEXT("Bold"));
	static const FName Regular(TEXT("Regular"));
	// Any name other than Bold gives Regular.
	return FSlateFontInfo(InTypefaceName == Bold ? Bold : Regular, InSize);
}

// Layout helpers shared by the containers: aligning a child in an area and
// the single-child slot of boxes, borders, buttons and compound widgets.
#pragma once

#include "SWidget.h"

namespace HVSlateLayout
{
struct FSpan
{
	float Offset = 0.0f;
	float Size = 0.0f;
};

// Places a child along one axis: Align is 0 fill, 1 start, 2 centre, 3 end
// (the values of EHorizontalAlignment and EVerticalAlignment). The child never
// gets more than its desired size unless it fills, nor more than the room.
inline FSpan AlignSpan(float Available, float Desired, uint8 Align, float PadStart, float PadEnd)
{
	const float Room = FMath::Max(0.0f, Available - PadStart - PadEnd);
	if (Align == 0)
	{
		return FSpan{PadStart, Room};
	}
	const float Size = FMath::Min(Desired, Room);
	const float Offset = Align == 1 ? PadStart : (Align == 2 ? PadStart + (Room - Size) * 0.5f : PadStart + Room - Size);
	return FSpan{Offset, Size};
}

// A child's geometry inside the area at Offset of Size in the parent.
inline FGeometry AlignChild(const FGeometry& Parent, const FVector2D& Offset, const FVector2D& Size,
	const FVector2D& ChildDesired, EHorizontalAlignment HAlign, EVerticalAlignment VAlign, const FMargin& Padding)
{
	const FSpan X = AlignSpan(float(Size.X), float(ChildDesired.X), HAlign, Padding.Left, Padding.Right);
	const FSpan Y = AlignSpan(float(Size.Y), float(ChildDesired.Y), VAlign, Padding.Top, Padding.Bottom);
	return Parent.MakeChild(Offset + FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size));
}

inline bool IsCollapsed(const SWidget* Widget)
{
	return !Widget || !Widget->GetVisibility().TakesSpace();
}
}

// The one child of a box, border, button or compound widget, with its
// alignment and padding.
class FSingleChildSlot
{
public:
	explicit FSingleChildSlot(SWidget& InOwner) : Owner(InOwner) {}

	FSingleChildSlot& operator[](const TSharedRef<SWidget>& InWidget)
	{
		SetContent(InWidget.ToSharedPtr());
		return *this;
	}
	FSingleChildSlot& HAlign(EHorizontalAlignment In)
	{
		HAlignment = In;
		return *this;
	}
	FSingleChildSlot& VAlign(EVerticalAlignment In)
	{
		VAlignment = In;
		return *this;
	}
	FSingleChildSlot& Padding(const FMargin& In)
	{
		SlotPadding = In;
		return *this;
	}

	void SetContent(const TSharedPtr<SWidget>& InWidget);
	SWidget* GetWidget() const { return Widget.Get(); }
	const TSharedPtr<SWidget>& GetWidgetPtr() const { return Widget; }

	// The child's desired size plus the padding (just the padding while the
	// child is collapsed or missing).
	FVector2D GetDesiredSize() const;
	// Places the child inside the area with the slot's padding and alignment.
	void Arrange(const FGeometry& Allotted, const FMargin& ExtraPadding, FArrangedChildren& Out) const;

	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
	FMargin SlotPadding;

private:
	SWidget& Owner;
	TSharedPtr<SWidget> Widget;
};

// What every panel slot has: the child, its alignment in the slot and the
// slot's padding. SlotType is the derived slot, so chained calls keep it.
template <typename SlotType>
struct TBasicSlot
{
	TSharedPtr<SWidget> Widget;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
	FMargin SlotPadding;
	// The panel that holds the slot (set when it joins one).
	SWidget* Owner = nullptr;

	SlotType& HAlign(EHorizontalAlignment In)
	{
		HAlignment = In;
		return Me();
	}
	SlotType& VAlign(EVerticalAlignment In)
	{
		VAlignment = In;
		return Me();
	}
	SlotType& Padding(const FMargin& In)
	{
		SlotPadding = In;
		return Me();
	}
	SlotType& Padding(float Horizontal, float Vertical) { return Padding(FMargin(Horizontal, Vertical)); }
	SlotType& Padding(float Left, float Top, float Right, float Bottom)
	{
		return Padding(FMargin(Left, Top, Right, Bottom));
	}
	SlotType& operator[](const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget.ToSharedPtr();
		if (Owner)
		{
			Owner->AttachChild(*Widget);
		}
		return Me();
	}

	// Joins a panel: the slot's child becomes the panel's.
	void AttachTo(SWidget& Panel)
	{
		Owner = &Panel;
		if (Widget)
		{
			Panel.AttachChild(*Widget);
		}
	}
	bool IsCollapsed() const { return HVSlateLayout::IsCollapsed(Widget.Get()); }
	FVector2D DesiredSizeWithPadding() const
	{
		return IsCollapsed() ? FVector2D() : Widget->GetDesiredSize() + SlotPadding.GetDesiredSize();
	}

private:
	SlotType& Me() { return static_cast<SlotType&>(*this); }
};

// The slots of a panel, in order, each attached to the panel.
template <typename SlotType>
class TPanelSlots
{
public:
	explicit TPanelSlots(SWidget& InOwner) : Owner(InOwner) {}

	SlotType& Add(const SlotType& Slot = SlotType())
	{
		SlotType& Added = Slots.Add_GetRef(Slot);
		Added.AttachTo(Owner);
		return Added;
	}
	void AddAll(const TArray<SlotType>& InSlots)
	{
		for (const SlotType& Slot : InSlots)
		{
			Add(Slot);
		}
	}
	void Clear()
	{
		for (SlotType& Slot : Slots)
		{
			if (Slot.Widget)
			{
				SWidget::DetachChild(*Slot.Widget);
			}
		}
		Slots.Reset();
	}

	int32 Num() const { return Slots.Num(); }
	SWidget* WidgetAt(int32 Index) const { return Slots[Index].Widget.Get(); }
	const SlotType* begin() const { return Slots.begin(); }
	const SlotType* end() const { return Slots.end(); }

private:
	SWidget& Owner;
	TArray<SlotType> Slots;
};

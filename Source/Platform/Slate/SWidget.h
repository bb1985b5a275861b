// SWidget, the base of every widget, with the declaration macros (SNew,
// SAssignNew, SLATE_BEGIN_ARGS ...). A frame runs, for the whole tree:
// Tick; then, in tree order, each widget's bound attributes (visibility
// first) and, bottom-up, its desired size; then the arrangement of children
// into geometry, top-down; then paint into the draw list. The application
// (SlateApplication.h) drives it and routes input.
#pragma once

#include "Attribute.h"
#include "DrawElements.h"

class SWidget;
class FSlateFrame;

struct FArrangedWidget
{
	SWidget* Widget = nullptr;
	FGeometry Geometry;
};

// The children a widget places in one arrange call. Collapsed children are
// never added.
class FArrangedChildren
{
public:
	explicit FArrangedChildren(TArray<FArrangedWidget>& InStorage) : Storage(InStorage) {}
	void AddWidget(SWidget* Widget, const FGeometry& Geometry) { Storage.Add(FArrangedWidget{Widget, Geometry}); }

private:
	TArray<FArrangedWidget>& Storage;
};

// Arguments every widget takes.
struct FSlateBaseNamedArgs
{
	TAttribute<EVisibility> _Visibility;
	TAttribute<TOptional<FSlateRenderTransform>> _RenderTransform;
	TAttribute<FVector2D> _RenderTransformPivot;
};

template <typename ArgsType>
struct TSlateBaseNamedArgs : FSlateBaseNamedArgs
{
	ArgsType& Visibility(TAttribute<EVisibility> In)
	{
		_Visibility = std::move(In);
		return static_cast<ArgsType&>(*this);
	}
	ArgsType& RenderTransform(TAttribute<TOptional<FSlateRenderTransform>> In)
	{
		_RenderTransform = std::move(In);
		return static_cast<ArgsType&>(*this);
	}
	// Fractions of the widget's size; (0.5, 0.5) scales about the centre.
	ArgsType& RenderTransformPivot(TAttribute<FVector2D> In)
	{
		_RenderTransformPivot = std::move(In);
		return static_cast<ArgsType&>(*this);
	}
};

#define SLATE_BEGIN_ARGS(WidgetType)                                 \
public:                                                              \
	struct FArguments : public TSlateBaseNamedArgs<FArguments>       \
	{                                                                \
		using WidgetArgsType = FArguments;                           \
		FArguments()

#define SLATE_END_ARGS() \
	}                    \
	;

// A plain value argument.
#define SLATE_ARGUMENT(ArgType, ArgName)              \
	ArgType _##ArgName{};                             \
	WidgetArgsType& ArgName(ArgType InArg)            \
	{                                                 \
		_##ArgName = std::move(InArg);                \
		return *this;                                 \
	}

// A constant or a getter read every frame.
#define SLATE_ATTRIBUTE(AttrType, AttrName)                 \
	TAttribute<AttrType> _##AttrName;                       \
	WidgetArgsType& AttrName(TAttribute<AttrType> InAttr)   \
	{                                                       \
		_##AttrName = std::move(InAttr);                    \
		return *this;                                       \
	}

// A handler (a lambda or any callable).
#define SLATE_EVENT(DelegateType, EventName)         \
	DelegateType _##EventName;                       \
	WidgetArgsType& EventName(DelegateType InEvent)  \
	{                                                \
		_##EventName = std::move(InEvent);           \
		return *this;                                \
	}

// The one child given in brackets: SNew(SBox)[ child ].
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName)                  \
	TSharedPtr<SWidget> _##SlotName;                                   \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)    \
	{                                                                  \
		_##SlotName = InChild;                                         \
		return *this;                                                  \
	}

// Slots added with +: SNew(SVerticalBox) + SVerticalBox::Slot()[ child ].
#define SLATE_SLOT_ARGUMENT(SlotType, SlotName)      \
	TArray<SlotType> _##SlotName;                    \
	WidgetArgsType& operator+(SlotType& InSlot)      \
	{                                                \
		_##SlotName.Add(std::move(InSlot));          \
		return *this;                                \
	}                                                \
	WidgetArgsType& operator+(SlotType&& InSlot)     \
	{                                                \
		_##SlotName.Add(std::move(InSlot));          \
		return *this;                                \
	}

class SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget();
	virtual ~SWidget();
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	// Applies the arguments every widget takes (SNew calls it before Construct).
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);

	void SetVisibility(TAttribute<EVisibility> InVisibility) { VisibilityAttribute = std::move(InVisibility); }
	// The visibility read this frame.
	EVisibility GetVisibility() const { return Visibility; }
	void SetRenderTransform(TAttribute<TOptional<FSlateRenderTransform>> InTransform)
	{
		RenderTransformAttribute = std::move(InTransform);
	}
	void SetRenderTransformPivot(TAttribute<FVector2D> InPivot) { RenderTransformPivotAttribute = std::move(InPivot); }

	// Size the widget asks for, from the last layout (0 while collapsed).
	const FVector2D& GetDesiredSize() const { return DesiredSize; }
	// Where the widget was arranged in the last frame (render transform included).
	const FGeometry& GetCachedGeometry() const { return CachedGeometry; }
	// True when the widget was drawn in the last frame.
	bool WasPaintedLastFrame() const;
	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidget.Pin(); }

	virtual int32 NumChildren() const { return 0; }
	// Containers: makes this widget the parent of a child it now holds, and
	// forgets the link of a child it lets go.
	void AttachChild(SWidget& Child);
	static void DetachChild(SWidget& Child);
	// May be null for an empty slot.
	virtual SWidget* GetChildAt(int32 Index) const;

	// Runs once per frame for every widget of the tree, before layout.
	virtual void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime);

	virtual bool SupportsKeyboardFocus() const { return false; }
	bool HasKeyboardFocus() const;
	// The pointer is over the widget or one of its children.
	bool IsHovered() const { return bIsHovered; }

	// Input. Unhandled events go on to the parent.
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	// By default a double click is a second press.
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent);
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent);
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent);

protected:
	// Reads this widget's own bound attributes; called once per frame after
	// the base attributes (visibility, render transform), unless the widget is
	// collapsed. Overrides call the base first.
	virtual void CacheAttributes() {}
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;
	// Called with the widget's own geometry each time it is arranged.
	virtual void OnArranged(const FGeometry& Geometry);
	// Draws the widget itself; its children are drawn after it.
	virtual void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const;
	// Draws over the children (scroll bars, carets).
	virtual void OnPaintOverChildren(
		const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const;
	// Children are clipped to this widget's area.
	virtual bool ClipsChildren() const { return false; }

	// Asks the application for one more layout pass this frame (a width that
	// changed what a child wants, such as wrapped text).
	static void RequestLayoutPass();

private:
	friend class FSlateFrame;

	TAttribute<EVisibility> VisibilityAttribute;
	TAttribute<TOptional<FSlateRenderTransform>> RenderTransformAttribute;
	TAttribute<FVector2D> RenderTransformPivotAttribute;
	EVisibility Visibility = EVisibility::Visible;
	TOptional<FSlateRenderTransform> RenderTransform;
	FVector2D RenderTransformPivot;

	FVector2D DesiredSize;
	FGeometry CachedGeometry;
	uint64 ArrangedFrame = 0;
	uint64 PaintedFrame = 0;
	const SWidget* ParentRaw = nullptr;
	TWeakPtr<SWidget> ParentWidget;
	bool bIsHovered = false;
};

// SNew and SAssignNew build a widget, apply its arguments and call its
// Construct once.
template <typename WidgetType>
struct TSlateDecl
{
	TSharedRef<WidgetType> Widget;

	explicit TSlateDecl(TSharedRef<WidgetType> InWidget) : Widget(std::move(InWidget)) {}
	template <typename ExposeType>
	TSlateDecl(TSharedRef<WidgetType> InWidget, ExposeType& ExposeAs) : Widget(std::move(InWidget))
	{
		ExposeAs = Widget;
	}

	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& Args) const
	{
		Widget->SWidgetConstruct(Args);
		Widget->Construct(Args);
		return Widget;
	}
};

#define SNew(WidgetType, ...) \
	TSlateDecl<WidgetType>(MakeShared<WidgetType>(__VA_ARGS__)) <<= WidgetType::FArguments()
#define SAssignNew(ExposeAs, WidgetType, ...) \
	TSlateDecl<WidgetType>(MakeShared<WidgetType>(__VA_ARGS__), ExposeAs) <<= WidgetType::FArguments()

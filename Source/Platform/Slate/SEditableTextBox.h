// SEditableTextBox: a one-line text field. A click gives it keyboard focus;
// while focused it takes typed characters and consumes every keyboard key
// (pad keys pass on). Enter commits with OnEnter and Escape with OnCleared,
// both keeping focus; losing focus commits with OnUserMovedFocus when the
// user moved it, Default when the program did. Ctrl+V pastes.
#pragma once

#include "SlateFonts.h"
#include "SlateLayout.h"

using FOnTextChanged = TFunction<void(const FText&)>;
using FOnTextCommitted = TFunction<void(const FText&, ETextCommit::Type)>;

class SEditableTextBox : public SWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox) : _Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10.0f)) {}
	// A bound text is read every frame and replaces the shown text when the
	// two differ (the caret goes to the end); a constant one is the start text.
	SLATE_ATTRIBUTE(FText, Text)
	// Shown greyed while the box is empty.
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_ARGUMENT(FSlateFontInfo, Font)
	// The whole text after every edit (typing, paste, delete).
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FText GetText() const { return FText::FromString(EditText); }
	void SetText(TAttribute<FText> InText);
	// Caret position in UTF-16 units from the start.
	int32 GetCaretPosition() const { return Caret; }

	// Room between the frame and the text.
	static constexpr float TextPadding = 4.0f;
	static constexpr FLinearColor BackgroundColor{0.02f, 0.02f, 0.03f, 0.9f};
	static constexpr FLinearColor TextColor{1.0f, 1.0f, 1.0f, 1.0f};
	static constexpr FLinearColor HintColor{1.0f, 1.0f, 1.0f, 0.4f};

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override;
	void OnFocusLost(const FFocusEvent& InFocusEvent) override;

protected:
	void CacheAttributes() override;
	FVector2D ComputeDesiredSize(float) const override;
	void OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const override;

private:
	void Insert(const FString& Text);
	void Changed();
	void Commit(ETextCommit::Type Kind);
	// The next or previous caret stop (a surrogate pair is one stop).
	int32 StepCaret(int32 From, int32 Direction) const;

	TAttribute<FText> TextAttr;
	TAttribute<FText> HintAttr;
	FSlateFontInfo Font;
	FOnTextChanged OnTextChangedHandler;
	FOnTextCommitted OnTextCommittedHandler;
	FString EditText;
	FString HintText;
	int32 Caret = 0;
};

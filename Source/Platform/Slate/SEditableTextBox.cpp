/*
 * Edits a single line of text held in EditText, with Caret as an index into it that must stay
 * within 0 and its length. Typed characters and pastes both go through Insert, while the editing
 * and caret keys are handled in OnKeyDown. Each edit updates the text and the caret first and then
 * reports through Changed; Commit reports the text without altering it. CacheAttributes may
 * replace the text from a bound source, and OnPaint draws whatever the text, hint and caret then
 * hold.
 */
#include "SEditableTextBox.h"

#include "Platform/Core/Clipboard.h"
#include "SlateApplication.h"

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	TextAttr = InArgs._Text;
	HintAttr = InArgs._HintText;
	Font = InArgs._Font;
	OnTextChangedHandler = InArgs._OnTextChanged;
	OnTextCommittedHandler = InArgs._OnTextCommitted;
	EditText = TextAttr.Get().ToString();
	HintText = HintAttr.Get().ToString();
	Caret = EditText.Len();
}

// Replaces the text without calling the changed handler, so a handler may call this without
// setting itself off again.
void SEditableTextBox::SetText(TAttribute<FText> InText)
{
	TextAttr = std::move(InText);
	EditText = TextAttr.Get().ToString();
	Caret = EditText.Len();
}

void SEditableTextBox::CacheAttributes()
{
	// An owner that binds the text has to store what the changed handler reports; otherwise the
	// next read puts the old text back over the edit.
	if (TextAttr.IsBound())
	{
		const FText Bound = TextAttr.Get();
		// The comparison is case-sensitive so that a change from "abc" to "ABC" is noticed. Equal
		// text is left alone, or the caret would jump to the end at each read.
		if (!Bound.ToString().Equals(EditText, ESearchCase::CaseSensitive))
		{
			EditText = Bound.ToString();
			Caret = EditText.Len();
		}
	}
	if (HintAttr.IsBound())
	{
		HintText = HintAttr.Get().ToString();
	}
}

FVector2D SEditableTextBox::ComputeDesiredSize(float) const
{
	// Taking the wider of text and hint keeps the box from shrinking below its hint once typing
	// starts. With text 30 wide and hint 80, the result is 80 + 2 * 4 = 88.
	const float Width = float(FMath::Max(FSlateFontMeasure::Measure(EditText, Font).X,
		FSlateFontMeasure::Measure(HintText, Font).X));
	return FVector2D(Width + 2.0f * TextPadding, FSlateFontMeasure::GetLineHeight(Font) + 2.0f * TextPadding);
}

void SEditableTextBox::OnPaint(const FGeometry& Geometry, const FSlateRect& ClipRect, FSlateWindowElementList& Out) const
{
	const FSlateRect Bounds = Geometry.GetLayoutBoundingRect();
	Out.AddBox(Bounds, BackgroundColor, ClipRect);
	// Text and caret are clipped to the box as well, so a line longer than the box is cut at its
	// edge.
	const FSlateRect Inner = ClipRect.IntersectionWith(Bounds);
	const float LineHeight = FSlateFontMeasure::GetLineHeight(Font);
	const FVector2D TextOrigin = Geometry.LocalToAbsolute(FVector2D(TextPadding, TextPadding));
	const bool bShowHint = EditText.IsEmpty();
	const FString& Shown = bShowHint ? HintText : EditText;
	const float Width = FSlateFontMeasure::MeasureRange(Shown, 0, Shown.Len(), Font);
	Out.AddText(TextOrigin, FVector2D(Width, LineHeight) * Geometry.Scale, Shown, 0, Shown.Len(), Font, Geometry.Scale,
		bShowHint ? HintColor : TextColor, Inner);
	if (HasKeyboardFocus())
	{
		// Measured in EditText even while the hint is shown; the caret is then 0 and sits at the
		// left padding.
		const float CaretX = FSlateFontMeasure::MeasureRange(EditText, 0, Caret, Font);
		Out.AddBox(FSlateRect::FromPointAndExtent(Geometry.LocalToAbsolute(FVector2D(TextPadding + CaretX, TextPadding)),
					   FVector2D(1.0, LineHeight) * Geometry.Scale),
			TextColor, Inner);
	}
}

FReply SEditableTextBox::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	// Only the click that gains focus moves the caret to the end; later clicks leave it where it
	// is.
	if (!HasKeyboardFocus())
	{
		Caret = EditText.Len();
		FSlateApplication::Get().SetKeyboardFocus(AsShared(), EFocusCause::Mouse);
	}
	// The release comes back here too, not to the game.
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SEditableTextBox::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	return MouseEvent.GetEffectingButton() == EKeys::LeftMouseButton ? FReply::Handled().ReleaseMouseCapture()
																	   : FReply::Unhandled();
}

// Direction must be 1 or -1. With "a", a surrogate pair and "b" (four units), stepping right from
// 1 lands on 2, inside the pair, and moves on to 3; stepping left from 3 passes 2 and stops at 1.
int32 SEditableTextBox::StepCaret(int32 From, int32 Direction) const
{
	// Inside a pair: a low surrogate right after a high one. A lone half is a
	// stop of its own.
	auto IsInsidePair = [this](int32 i)
	{
		// The range tests come first, so neither index is read outside the text.
		return i > 0 && i < EditText.Len() && EditText[i] >= 0xDC00 && EditText[i] < 0xE000 &&
			EditText[i - 1] >= 0xD800 && EditText[i - 1] < 0xDC00;
	};
	int32 To = FMath::Clamp(From + Direction, 0, EditText.Len());
	if (IsInsidePair(To))
	{
		To += Direction;
	}
	return FMath::Clamp(To, 0, EditText.Len());
}

void SEditableTextBox::Insert(const FString& Text)
{
	FString Clean;
	for (TCHAR C : Text)
	{
		// One line: control characters (line breaks, tabs) are dropped.
		if (C >= 0x20 && C != 0x7F)
		{
			Clean += C;
		}
	}
	// Input made up only of dropped characters is not an edit, so no change is reported.
	if (Clean.IsEmpty())
	{
		return;
	}
	EditText.InsertAt(Caret, Clean);
	Caret += Clean.Len();
	// Called last, when text and caret agree again, since the handler may read or replace both.
	Changed();
}

void SEditableTextBox::Changed()
{
	if (OnTextChangedHandler)
	{
		OnTextChangedHandler(FText::FromString(EditText));
	}
}

void SEditableTextBox::Commit(ETextCommit::Type Kind)
{
	if (OnTextCommittedHandler)
	{
		OnTextCommittedHandler(FText::FromString(EditText), Kind);
	}
}

FReply SEditableTextBox::OnKeyChar(const FGeometry&, const FCharacterEvent& InCharacterEvent)
{
	Insert(FString::Chr(InCharacterEvent.GetCharacter()));
	return FReply::Handled();
}

FReply SEditableTextBox::OnKeyDown(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	const FKey& Key = InKeyEvent.GetKey();
	if (Key.IsGamepadKey())
	{
		return FReply::Unhandled();
	}
	// Keep this box alive while its handlers run (they may close it).
	const TSharedRef<SWidget> Self = AsShared();
	if (Key == EKeys::Enter)
	{
		Commit(ETextCommit::OnEnter);
	}
	else if (Key == EKeys::Escape)
	{
		// The text is committed as it stands; Escape neither empties the box nor restores an
		// earlier text.
		Commit(ETextCommit::OnCleared);
	}
	else if (Key == EKeys::BackSpace && Caret > 0)
	{
		// Removes back to the previous caret stop, so a surrogate pair goes as a whole: with the
		// caret at 3 behind a pair at 1 and 2, two units are removed and the caret becomes 1.
		const int32 From = StepCaret(Caret, -1);
		EditText.RemoveAt(From, Caret - From);
		Caret = From;
		Changed();
	}
	else if (Key == EKeys::Delete && Caret < EditText.Len())
	{
		// The caret stays put, because the text after it moves up to it.
		EditText.RemoveAt(Caret, StepCaret(Caret, 1) - Caret);
		Changed();
	}
	else if (Key == EKeys::Left)
	{
		Caret = StepCaret(Caret, -1);
	}
	else if (Key == EKeys::Right)
	{
		Caret = StepCaret(Caret, 1);
	}
	else if (Key == EKeys::Home)
	{
		Caret = 0;
	}
	else if (Key == EKeys::End)
	{
		Caret = EditText.Len();
	}
	else if (Key == EKeys::V && InKeyEvent.IsControlDown())
	{
		FString Pasted;
		FPlatformApplicationMisc::ClipboardPaste(Pasted);
		Insert(Pasted);
	}
	return FReply::Handled();
}

FReply SEditableTextBox::OnKeyUp(const FGeometry&, const FKeyEvent& InKeyEvent)
{
	return InKeyEvent.GetKey().IsGamepadKey() ? FReply::Unhandled() : FReply::Handled();
}

void SEditableTextBox::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	const EFocusCause Cause = InFocusEvent.GetCause();
	// The condition groups as (Mouse or Navigation), then the choice of commit kind.
	Commit(Cause == EFocusCause::Mouse || Cause == EFocusCause::Navigation ? ETextCommit::OnUserMovedFocus
																		  : ETextCommit::Default);
}

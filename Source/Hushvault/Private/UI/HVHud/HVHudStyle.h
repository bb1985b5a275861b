// The HUD's shared look: palette, fonts, the panel brush and the visibility
// idioms every layer uses.
#pragma once

#include "HVHud.h"

namespace HVHud
{
// ---- Palette ----------------------------------------------------------------
inline constexpr FLinearColor ColorButton{0.07f, 0.42f, 0.6f, 0.92f};
inline constexpr FLinearColor ColorButtonActive{0.12f, 0.62f, 0.28f, 0.95f};
// Also the Cancel button.
inline constexpr FLinearColor ColorButtonDisabled{0.1f, 0.11f, 0.14f, 0.75f};
inline constexpr FLinearColor ColorText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr FLinearColor ColorTextDisabled{0.5f, 0.52f, 0.58f, 1.0f};
// The standard panel; other panels use it with alpha 0.8, 0.92 or 0.94.
inline constexpr FLinearColor ColorPanel{0.01f, 0.012f, 0.02f, 0.62f};
inline constexpr FLinearColor ColorBody{0.92f, 0.95f, 1.0f, 1.0f};
inline constexpr FLinearColor ColorAlarm{1.0f, 0.3f, 0.25f, 1.0f};
inline constexpr FLinearColor ColorGood{0.3f, 0.95f, 0.5f, 1.0f};
inline constexpr FLinearColor ColorBad{1.0f, 0.22f, 0.17f, 1.0f};
inline constexpr FLinearColor ColorAccent{0.3f, 0.9f, 1.0f, 1.0f};
// A collapsed tool-group header.
inline constexpr FLinearColor ColorButtonDark{0.035f, 0.13f, 0.2f, 0.95f};
// The 3 px frame of a pad-focused button.
inline constexpr FLinearColor ColorFocusRing{0.85f, 0.97f, 1.0f, 1.0f};
inline constexpr FLinearColor ColorClear{0.0f, 0.0f, 0.0f, 0.0f};

// The panel colour with another alpha.
constexpr FLinearColor PanelAlpha(float Alpha)
{
	return FLinearColor{ColorPanel.R, ColorPanel.G, ColorPanel.B, Alpha};
}

// Fill of a slot button by its state: 0 normal, 1 active, higher disabled.
constexpr FLinearColor StateFill(uint8 State)
{
	return State == 0 ? ColorButton : (State == 1 ? ColorButtonActive : ColorButtonDisabled);
}
// Caption colour: greyed for state 2 exactly.
constexpr FLinearColor StateCaption(uint8 State)
{
	return State == 2 ? ColorTextDisabled : ColorText;
}

// ---- Fonts --------------------------------------------------------------------
inline FSlateFontInfo Bold(float Size)
{
	return FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), Size);
}
inline FSlateFontInfo Regular(float Size)
{
	return FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), Size);
}

// The rounded panel brush (radius 10, white, tinted by each panel), made on
// first use and shared by every panel for the life of the program.
const FSlateBrush* PanelBrush();

// An empty slot that is never shown, for every place that needs one.
const FHVHudText& HiddenSlot();

// The pad focus ring: a 3 px rounded frame around Content, in the focus
// colour while IsFocused holds, else fully transparent.
TSharedRef<SWidget> MakeFocusFrame(FHVPredicate IsFocused, const TSharedRef<SWidget>& Content);

// A button of one fixed colour (no state) with a centred Bold caption in
// ColorText; not focusable, as every HUD button (the HUD draws its own pad
// focus).
TSharedRef<SWidget> MakeFixedButton(
	const FButtonStyle& Style, const FLinearColor& Color, const FString& Caption, int32 FontSize, FOnClicked OnClicked);

// ---- Visibility idioms ----------------------------------------------------------
// A text slot: visible while shown, else collapsed.
inline EVisibility SlotVisibility(const FHVHudText* Slot)
{
	return Slot && Slot->bShown ? EVisibility::Visible : EVisibility::Collapsed;
}
// An optional text: drawn while not empty, else it takes no space.
inline EVisibility TextVisibility(const FString& Text)
{
	return Text.IsEmpty() ? EVisibility::Collapsed : EVisibility::HitTestInvisible;
}
// A flag shown with the given visibility, else collapsed.
inline EVisibility FlagVisibility(bool bShown, EVisibility WhenShown)
{
	return bShown ? WhenShown : EVisibility::Collapsed;
}

// The frame of a flipbook: frame f of Frames over a sheet of Columns x Rows
// at Elapsed seconds into a loop of Seconds (all already limited).
FBox2D FlipbookRegion(double Elapsed, double Seconds, int32 Frames, int32 Columns, int32 Rows);
}

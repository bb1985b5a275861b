// What the HUD does besides drawing its fields: the text prompt, the timed
// emote and card popups, pad button names and hints, menu navigation, the
// free view rectangle and the cached brushes of the store cards.
#include "HVHud.h"

#include "Platform/Core/PlatformTime.h"
#include "UI/HVHud/HVHudStyle.h"

#include <cmath>
#include <iterator>

namespace HVHud
{
FBox2D FlipbookRegion(double Elapsed, double Seconds, int32 Frames, int32 Columns, int32 Rows)
{
	const double Phase = FMath::Fmod(Elapsed, Seconds) / Seconds * Frames;
	// Before the start (a clock set back) counts as the first frame.
	const int32 Frame = Phase > 0.0 ? FMath::Clamp(FMath::TruncToInt(Phase), 0, Frames - 1) : 0;
	const double Column = Frame % Columns;
	const double Row = Frame / Columns;
	return FBox2D(
		FVector2D(Column / Columns, Row / Rows), FVector2D((Column + 1.0) / Columns, (Row + 1.0) / Rows));
}
}

namespace
{
// One flipbook loop lasts at least 0.05 s (a NaN counts as too short).
double LoopSeconds(float Seconds)
{
	return Seconds >= 0.05f ? double(Seconds) : 0.05;
}

bool IsWithin(double EndTime)
{
	return EndTime <= 0.0 || FPlatformTime::Seconds() < EndTime;
}

// The pop-in of a popup: half size to full size as C goes from 0 to 1, with
// Rise added on the way (it rises to 1 and stays there).
float PopInScale(double Elapsed, double Rate, double Rise)
{
	const double C = FMath::Clamp(Elapsed * Rate, 0.0, 1.0);
	return float(0.5 + 0.5 * C + Rise * std::sin(PI * C));
}

// Keeps at most MaxLength UTF-16 units of Text without splitting a surrogate
// pair.
FString KeepWholeCharacters(const FString& Text, int32 MaxLength)
{
	if (MaxLength <= 0)
	{
		return FString();
	}
	if (Text.Len() <= MaxLength)
	{
		return Text;
	}
	int32 Keep = MaxLength;
	const TCHAR Last = Text[Keep - 1];
	const TCHAR Next = Text[Keep];
	if (Last >= 0xD800 && Last < 0xDC00 && Next >= 0xDC00 && Next < 0xE000)
	{
		--Keep;
	}
	return Text.Left(Keep);
}
}

// ---- Text prompt --------------------------------------------------------------

void SHVHud::OpenTextPrompt(const FString& Title, const FString& Hint, int32 MaxLength, bool bUpperCase,
	bool bCanCancel, TFunction<void(const FString&)> Done)
{
	// A prompt without Cancel that can never be committed would hold every
	// input for ever.
	if (!bCanCancel && (MaxLength < 1 || !Done))
	{
		return;
	}
	Prompt.Title = Title;
	Prompt.Hint = Hint;
	Prompt.Text.Empty();
	Prompt.bUpperCase = bUpperCase;
	Prompt.bCanCancel = bCanCancel;
	Prompt.MaxLength = MaxLength;
	// The previous Done goes without being called.
	TFunction<void(const FString&)> Previous = std::move(Prompt.Done);
	Prompt.Done = std::move(Done);
	Prompt.bOpen = true;
	Previous.Reset();
	if (Prompt.EditBox && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().SetKeyboardFocus(Prompt.EditBox, EFocusCause::SetDirectly);
	}
}

void SHVHud::CommitTextPrompt()
{
	const FString Trimmed = Prompt.Text.TrimStartAndEnd();
	if (Trimmed.IsEmpty() || !Prompt.Done)
	{
		return;
	}
	// Moved out first: Done may open the prompt again.
	TFunction<void(const FString&)> Done = std::move(Prompt.Done);
	Prompt.Done.Reset();
	Prompt.bOpen = false;
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().SetAllUserFocusToGameViewport(EFocusCause::SetDirectly);
	}
	Done(Trimmed);
}

void SHVHud::CancelTextPrompt()
{
	Prompt.bOpen = false;
	TFunction<void(const FString&)> Dropped = std::move(Prompt.Done);
	Prompt.Done.Reset();
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().SetAllUserFocusToGameViewport(EFocusCause::SetDirectly);
	}
}

void SHVHud::EditTextPrompt(const FString& NewText)
{
	FString Kept = KeepWholeCharacters(NewText, Prompt.MaxLength);
	if (Prompt.bUpperCase)
	{
		Kept.ToUpperInline();
	}
	Prompt.Text = std::move(Kept);
}

// ---- Emote ------------------------------------------------------------------------

void SHVHud::ShowEmote(const FHVEmoteArt& Art, const FString& Caption, double Duration)
{
	UTexture2D* Texture = Art.Texture.Get();
	if (!Texture)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	Emote.Image = Texture;
	Emote.Frames = FMath::Max(Art.Frames, 1);
	Emote.Columns = FMath::Max(Art.Columns, 1);
	Emote.Rows = FMath::Max(Art.Rows, 1);
	Emote.Seconds = float(LoopSeconds(Art.Seconds));
	Emote.Caption = Caption;
	Emote.StartTime = Now;
	Emote.EndTime = Duration > 0.0 ? Now + Duration : 0.0;
	Emote.bVisible = true;
	// 260 wide and as high as one frame of the sheet at that width.
	const double FrameWidth = double(Texture->GetSizeX()) / Emote.Columns;
	const double FrameHeight = double(Texture->GetSizeY()) / Emote.Rows;
	const double Height = FrameWidth > 0.0 ? 260.0 * FrameHeight / FrameWidth : 260.0;
	Emote.Brush = FSlateImageBrush(Texture, FVector2D(260.0, Height));
}

bool SHVHud::IsEmoteShowing() const
{
	return Emote.bVisible && Emote.Image.IsValid() && IsWithin(Emote.EndTime);
}

const FSlateBrush* SHVHud::GetEmoteBrush()
{
	if (!IsEmoteShowing())
	{
		return nullptr;
	}
	Emote.Brush.SetUVRegion(HVHud::FlipbookRegion(FPlatformTime::Seconds() - Emote.StartTime,
		LoopSeconds(Emote.Seconds), FMath::Max(Emote.Frames, 1), FMath::Max(Emote.Columns, 1),
		FMath::Max(Emote.Rows, 1)));
	return &Emote.Brush;
}

float SHVHud::GetEmoteScale() const
{
	return PopInScale(FPlatformTime::Seconds() - Emote.StartTime, 4.5454545, 0.12);
}

// ---- Calling-card popup ----------------------------------------------------------

void SHVHud::ShowCard(UTexture2D* Picture, const FString& CardText, const FString& Message, const FString& Line)
{
	if (!Picture)
	{
		return;
	}
	ShowTimedCard(Picture, CardText, Message, 0.0);
	CardPopup.Line = Line;
	CardPopup.bClickToContinue = true;
}

void SHVHud::ShowTimedCard(UTexture2D* Picture, const FString& CardText, const FString& Message, double Duration)
{
	if (!Picture)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	CardPopup.Image = Picture;
	CardPopup.CardText = CardText;
	CardPopup.Text = Message;
	CardPopup.Line.Empty();
	CardPopup.Icon.Reset();
	CardPopup.IconText.Empty();
	CardPopup.bClickToContinue = false;
	CardPopup.Choices[0].bShown = false;
	CardPopup.Choices[1].bShown = false;
	CardPopup.StartTime = Now;
	CardPopup.EndTime = Duration > 0.0 ? Now + Duration : 0.0;
	CardPopup.bVisible = true;
	CardPopup.ImageBrush = FSlateImageBrush(Picture, FVector2D(384.0, 240.0));
}

void SHVHud::SetCardIcon(UTexture2D* Icon, const FString& IconText)
{
	CardPopup.Icon = Icon;
	CardPopup.IconText = Icon ? IconText : FString();
	CardPopup.IconBrush = FSlateImageBrush(Icon, FVector2D(64.0, 64.0));
}

bool SHVHud::IsCardShowing() const
{
	return CardPopup.bVisible && CardPopup.Image.IsValid() && IsWithin(CardPopup.EndTime) && !IsEmoteShowing();
}

float SHVHud::GetCardScale() const
{
	return PopInScale(FPlatformTime::Seconds() - CardPopup.StartTime, 4.0, 0.1);
}

// ---- Spy icon, button names, hints ---------------------------------------------

void SHVHud::SetSpyIcon(UTexture2D* Texture)
{
	SpyIconBrush = FSlateImageBrush(Texture, FVector2D(64.0, 64.0));
}

FString SHVHud::GetButtonName(uint8 Code) const
{
	static const TCHAR* const Xbox[] = {TEXT("A"), TEXT("B"), TEXT("X"), TEXT("Y"), TEXT("LB"), TEXT("RB"),
		TEXT("LT"), TEXT("RT"), TEXT("Menu"), TEXT("Up"), TEXT("Right"), TEXT("Down"), TEXT("Left")};
	static const TCHAR* const DualSense[] = {TEXT("X"), TEXT("Circle"), TEXT("Square"), TEXT("Triangle"),
		TEXT("L1"), TEXT("R1"), TEXT("L2"), TEXT("R2"), TEXT("Options"), TEXT("Up"), TEXT("Right"), TEXT("Down"),
		TEXT("Left")};
	static_assert(std::size(Xbox) == std::size(DualSense));
	if (Code >= std::size(Xbox))
	{
		return FString();
	}
	return FString(bDualSenseGlyphs ? DualSense[Code] : Xbox[Code]);
}

FText SHVHud::GetActionHint(int32 Action) const
{
	struct FHint
	{
		uint8 PadButton;
		const TCHAR* Key;
	};
	// Flash, Sniper, Drone, Takedown, Disguise.
	static const FHint Hints[] = {
		{2, TEXT("1")}, {3, TEXT("2")}, {5, TEXT("3")}, {1, TEXT("4")}, {6, TEXT("Shift")}};
	if (Action < 0 || Action >= int32(std::size(Hints)))
	{
		return FText();
	}
	const FHint& Hint = Hints[Action];
	return FText::FromString(
		bUsingPad ? GetButtonName(Hint.PadButton) : FString::Printf(TEXT("key %s"), Hint.Key));
}

// ---- Menu navigation ----------------------------------------------------------------

namespace
{
// An exact fraction, so cell edges and centres compare without rounding.
struct FRatio
{
	int64 Num = 0;
	int64 Den = 1;
};
bool AtOrBefore(const FRatio& A, const FRatio& B)
{
	return A.Num * B.Den <= B.Num * A.Den;
}
bool Before(const FRatio& A, const FRatio& B)
{
	return A.Num * B.Den < B.Num * A.Den;
}

struct FNavCell
{
	int32 Button = 0;
	FRatio Left;
	FRatio Right;
};
}

int32 SHVHud::NavigateMenu(int32 Current, int32 Dx, int32 Dy) const
{
	const int32 Count = Menu.Buttons.Num();
	if (Count == 0)
	{
		return 0;
	}

	// The drawn tiles, row by row: the top row (at most 12 tiles sharing the
	// width), then the grid (at most 12 tiles in rows of 4, the last one
	// reaching the right edge when it is wide).
	TArray<TArray<FNavCell>> Rows;
	const int32 TopCount = FMath::Min(FMath::Min(Menu.TopRowCount, Count), MaxTopTiles);
	if (TopCount >= 1)
	{
		TArray<FNavCell>& Row = Rows.AddDefaulted_GetRef();
		for (int32 k = 0; k < TopCount; ++k)
		{
			Row.Add(FNavCell{k, FRatio{k, TopCount}, FRatio{k + 1, TopCount}});
		}
	}
	const int32 GridStart = FMath::Max(Menu.TopRowCount, 0);
	const int32 GridCount = FMath::Min(Count - FMath::Min(GridStart, Count), MaxGridTiles);
	for (int32 i = 0; i < GridCount; ++i)
	{
		if (i % 4 == 0)
		{
			Rows.AddDefaulted();
		}
		const int32 k = i % 4;
		const bool bWide = Menu.bLastTileWide && i == GridCount - 1;
		Rows.Last().Add(FNavCell{GridStart + i, FRatio{k, 4}, bWide ? FRatio{1, 1} : FRatio{k + 1, 4}});
	}

	// Where the current index is; an index without a drawn tile counts as the
	// first tile.
	const int32 Limited = FMath::Clamp(Current, 0, Count - 1);
	int32 RowIndex = 0;
	int32 Column = 0;
	bool bFound = false;
	for (int32 r = 0; r < Rows.Num() && !bFound; ++r)
	{
		for (int32 c = 0; c < Rows[r].Num(); ++c)
		{
			if (Rows[r][c].Button == Limited)
			{
				RowIndex = r;
				Column = c;
				bFound = true;
				break;
			}
		}
	}
	if (!bFound)
	{
		return Rows.Num() > 0 ? Rows[0][0].Button : Limited;
	}

	if (Dx != 0)
	{
		const TArray<FNavCell>& Row = Rows[RowIndex];
		const int64 Target = FMath::Clamp(int64(Column) + int64(Dx), int64(0), int64(Row.Num() - 1));
		return Row[int32(Target)].Button;
	}
	if (Dy != 0)
	{
		const FNavCell& Cell = Rows[RowIndex][Column];
		// The centre of the current cell: (Left + Right) / 2.
		const FRatio Centre{
			Cell.Left.Num * Cell.Right.Den + Cell.Right.Num * Cell.Left.Den, 2 * Cell.Left.Den * Cell.Right.Den};
		const int64 NumRows = Rows.Num();
		int64 Target = (int64(RowIndex) + int64(Dy)) % NumRows;
		if (Target < 0)
		{
			Target += NumRows;
		}
		const TArray<FNavCell>& Row = Rows[int32(Target)];
		for (const FNavCell& Candidate : Row)
		{
			if (AtOrBefore(Candidate.Left, Centre) && Before(Centre, Candidate.Right))
			{
				return Candidate.Button;
			}
		}
		return Row.Last().Button;
	}
	return Limited;
}

void SHVHud::GetFreeViewRect(float& Top, float& Bottom, float& Left, float& Right) const
{
	switch (Layer)
	{
	case EHVHudLayer::Menu:
		Top = 0.03f, Bottom = 0.68f, Left = 0.04f, Right = 0.96f;
		break;
	case EHVHudLayer::Builder:
		Top = 0.12f, Bottom = 0.89f, Left = 0.16f, Right = 0.82f;
		break;
	default:
		Top = 0.12f, Bottom = 0.89f, Left = 0.03f, Right = 0.84f;
		break;
	}
}

// ---- Store card brushes ------------------------------------------------------------

const FSlateBrush* SHVHud::GetCardImageBrush(int32 Card)
{
	if (Card < 0 || Card >= FMath::Min(Store.Cards.Num(), MaxCards))
	{
		return nullptr;
	}
	const FHVItemCard& Item = Store.Cards[Card];
	UTexture2D* Texture = Item.Image.Get();
	if (!Texture)
	{
		return nullptr;
	}
	const FVector2D Size = Item.bWide ? FVector2D(150.0, 94.0) : FVector2D(92.0, 92.0);
	const int32 Columns = FMath::Max(Item.Columns, 1);
	const int32 Rows = FMath::Max(Item.Rows, 1);
	const bool bFlipbook = Item.Frames > 1;
	// A still card, another sheet, texture or size starts again from the
	// whole picture, so no stale frame of an earlier flipbook shows.
	const FIntPoint Sheet = bFlipbook ? FIntPoint(Columns, Rows) : FIntPoint(0, 0);
	FSlateBrush& Brush = CardImageBrushes[Card];
	if (Brush.GetResourceObject() != static_cast<ISlateTextureResource*>(Texture) || Brush.ImageSize != Size ||
		CardImageSheets[Card] != Sheet)
	{
		Brush = FSlateImageBrush(Texture, Size);
		CardImageSheets[Card] = Sheet;
	}
	if (bFlipbook)
	{
		// On the absolute clock, so cards with the same timing run in step.
		Brush.SetUVRegion(HVHud::FlipbookRegion(
			FPlatformTime::Seconds(), LoopSeconds(Item.Seconds), Item.Frames, Columns, Rows));
	}
	return &Brush;
}

const FSlateBrush* SHVHud::GetCardIconBrush(int32 Card, int32 Icon)
{
	if (Card < 0 || Card >= FMath::Min(Store.Cards.Num(), MaxCards) || Icon < 0 || Icon >= MaxCardIcons)
	{
		return nullptr;
	}
	const FHVItemCard& Item = Store.Cards[Card];
	if (Icon >= Item.Icons.Num())
	{
		return nullptr;
	}
	UTexture2D* Texture = Item.Icons[Icon].Get();
	if (!Texture)
	{
		return nullptr;
	}
	FSlateBrush& Brush = CardIconBrushes[Card][Icon];
	if (Brush.GetResourceObject() != static_cast<ISlateTextureResource*>(Texture))
	{
		Brush = FSlateImageBrush(Texture, FVector2D(26.0, 26.0));
	}
	return &Brush;
}

const FSlateBrush* SHVHud::GetCardBadgeBrush(int32 Card)
{
	if (Card < 0 || Card >= FMath::Min(Store.Cards.Num(), MaxCards))
	{
		return nullptr;
	}
	const FHVItemCard& Item = Store.Cards[Card];
	UTexture2D* Texture = Item.bWide ? Item.CardBadge.Get() : nullptr;
	if (!Texture)
	{
		return nullptr;
	}
	FSlateBrush& Brush = CardBadgeBrushes[Card];
	if (Brush.GetResourceObject() != static_cast<ISlateTextureResource*>(Texture))
	{
		Brush = FSlateImageBrush(Texture, FVector2D(26.0, 26.0));
	}
	return &Brush;
}

// What the card screens (SPY STORE, COLLECTION, ACHIEVEMENTS, DOSSIER, CASE
// FILE and the achievement on a card) share when they fill the HUD's store
// view: written buttons, the selection rule, prices and the art look-ups.
#pragma once

#include "HVArtSet.h"
#include "HVHud.h"
#include "HVPlayerProfile.h"

namespace HVCardScreens
{
// A button slot that is shown with this text and state (0 normal, 1 active,
// 2 disabled).
inline FHVHudText Button(const FString& Text, uint8 State)
{
	FHVHudText Slot;
	Slot.Text = Text;
	Slot.State = State;
	Slot.bShown = true;
	return Slot;
}

// Keeps the selection on a card (0 with none) and puts the pad focus ring on
// the selected card's action button while the pad is in use.
inline void FinishCards(FHVStoreView& Store, bool bUsingPad)
{
	const int32 Count = Store.Cards.Num();
	Store.SelectedCard = Count > 0 ? FMath::Clamp(Store.SelectedCard, 0, Count - 1) : 0;
	for (int32 i = 0; i < Count; ++i)
	{
		Store.Cards[i].ActionButton.bFocused = bUsingPad && i == Store.SelectedCard;
	}
}

// A real-money price in cents as "$%d.%02d" (499 reads $4.99).
inline FString Dollars(int32 Cents)
{
	const int64 Abs = Cents < 0 ? -int64(Cents) : int64(Cents);
	return FString::Printf(TEXT("%s$%lld.%02d"), Cents < 0 ? TEXT("-") : TEXT(""), Abs / 100, int32(Abs % 100));
}

// Art of the looks, each null when the art set or its entry is missing.
inline UTexture2D* CardTexture(const UHVArtSet* Art, const FString& CardId)
{
	const TObjectPtr<UTexture2D>* Found = Art ? Art->CallingCards.Find(CardId) : nullptr;
	return Found ? Found->Get() : nullptr;
}
inline const FHVEmoteArt* EmoteArt(const UHVArtSet* Art, const FString& EmoteId)
{
	return Art && !EmoteId.IsEmpty() ? Art->Emotes.Find(FName(*EmoteId)) : nullptr;
}
inline bool HasMusic(const UHVArtSet* Art, const FString& SongId)
{
	return Art && !SongId.IsEmpty() && Art->Music.Contains(FName(*SongId));
}
inline UTexture2D* GearIcon(const UHVArtSet* Art, const FString& Key)
{
	const TObjectPtr<UTexture2D>* Found = Art ? Art->GearIcons.Find(Key) : nullptr;
	return Found ? Found->Get() : nullptr;
}
inline UTexture2D* Badge(const UHVArtSet* Art, const FString& Key)
{
	const TObjectPtr<UTexture2D>* Found = Art ? Art->Badges.Find(Key) : nullptr;
	return Found ? Found->Get() : nullptr;
}

// A look card's art: the flipbook of an emote, the wide picture of a calling
// card (with the agent's name on it), the music icon of a song. False when
// the art set has no art for the look, so the card is not shown.
inline bool SetLookArt(FHVItemCard& Card, const UHVArtSet* Art, const FHVLook& Look, const FString& AgentName)
{
	if (Look.Kind == TEXT("emote"))
	{
		const FHVEmoteArt* Emote = EmoteArt(Art, Look.Id);
		if (!Emote)
		{
			return false;
		}
		Card.Image = Emote->Texture.Get();
		Card.Frames = Emote->Frames;
		Card.Columns = Emote->Columns;
		Card.Rows = Emote->Rows;
		Card.Seconds = Emote->Seconds;
		return true;
	}
	if (Look.Kind == TEXT("card"))
	{
		UTexture2D* Texture = CardTexture(Art, Look.Id);
		if (!Texture)
		{
			return false;
		}
		Card.Image = Texture;
		Card.bWide = true;
		Card.CardText = AgentName;
		return true;
	}
	if (Look.Kind == TEXT("song"))
	{
		if (!HasMusic(Art, Look.Id))
		{
			return false;
		}
		Card.Image = GearIcon(Art, TEXT("music"));
		return true;
	}
	return false;
}
}

// Finding a base to raid through HQ (any base, a friend's by code, a saved
// agent's, the base of an opponent who left a calling card, the same base
// again), starting the online raid on HQ's answer, the Raid Them Back popup,
// CALLING CARDS LEFT and the notice of a newly left card on the start menu.
#include "Game/HVPlayerController/HVCardScreens.h"
#include "Game/HVPlayerController/HVScreenRequests.h"

#include "HVHQClient.h"
#include "HVHud.h"
#include "HVLayoutJson.h"
#include "Game/Modes/HVMode.h"
#include "Game/Modes/HVRaidMode.h"
#include "Platform/Core/Crc.h"
#include "Platform/Core/DateTime.h"

namespace
{
// Stands in the message line while the list is empty. ShowCardsLeft compares the message with it
// to take it away once there are cards.
const TCHAR* const CardsLeftIntro = TEXT(
	"When a rival cracks one of your bases, the calling card they leave is kept here, so you can raid them back");

// The picture of a calling card, else the classic card's; null without art.
UTexture2D* CardPicture(const UHVArtSet* Art, const FString& CardId)
{
	if (!Art)
	{
		return nullptr;
	}
	if (const TObjectPtr<UTexture2D>* Found = Art->CallingCards.Find(CardId))
	{
		// A card can have an entry whose picture is null; it falls through to the classic card
		// like an unknown id.
		if (*Found)
		{
			return *Found;
		}
	}
	const TObjectPtr<UTexture2D>* Classic = Art->CallingCards.Find(FString(TEXT("classic")));
	return Classic ? Classic->Get() : nullptr;
}

// An id the profile doesn't know is named Classic, in line with the picture CardPicture falls back
// to.
FString CardLookName(const FHVProfile& Profile, const FString& CardId)
{
	const FHVLook* Look = Profile.FindLook(TEXT("card"), CardId);
	return Look ? Look->Name : FString(TEXT("Classic"));
}

FString NoBaseUpText(const FHVCardLeft& Card)
{
	return FString::Printf(TEXT("%s has no base up for raids yet. Raid them back once they put one up"), *Card.Name);
}

// A stock base that HQ sent without an emote gets one picked from its owner
// id, the same on every machine: the emote ids in alphabetical order, one
// place more for "no emote", indexed by the id's CRC.
FString StockBaseEmote(const UHVArtSet* Art, const FString& Owner)
{
	if (!Art || Art->Emotes.Num() == 0)
	{
		return FString();
	}
	TArray<FName> Ids;
	Art->Emotes.GetKeys(Ids);
	// Map keys come in no promised order, so they are sorted by their text. An order based on the
	// internal index of a name could differ from one run to the next.
	Ids.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
	const uint32 Crc = FCrc::StrCrc32(*Owner);
	// With 4 emotes the remainder is 0 to 4: a CRC of 13 gives 3, the last emote, and 14 gives 4,
	// which is no emote. Adding an emote changes the divisor and so may change the pick of many
	// bases.
	const uint32 Pick = Crc % static_cast<uint32>(Ids.Num() + 1);
	return Pick < static_cast<uint32>(Ids.Num()) ? Ids[static_cast<int32>(Pick)].ToString() : FString();
}

// A raid the player must not be pulled out of: a findRaid answer waits
// until the player is back at home.
bool HoldsOffRaid(const FHVMode* Mode)
{
	// The cast gives null for no mode or for a mode of another type, so neither holds a raid off.
	const FHVRaidMode* Raid = dynamic_cast<const FHVRaidMode*>(Mode);
	return Raid && (Raid->Kind == EHVRaidKind::Training || Raid->Kind == EHVRaidKind::Tutorial);
}
}

// ---- Search -----------------------------------------------------------------

void AHVPlayerController::RequestFindRaid(const FString& Code, const FString& Owner, const FString& CardRaid)
{
	// One search at a time. The flag is set below and cleared in OnFindRaidReply; the screens read
	// it too, to decide how their raid buttons look.
	if (Profile.bFindingRaid)
	{
		return;
	}
	if (!Profile.bLoaded || !HQ)
	{
		Profile.TitleStatus = TEXT("Can't reach HQ right now.");
		RequestProfile();
		return;
	}
	// Set before the call goes out, because the reply clears it. Set afterwards, it could stay on
	// if the reply came at once.
	Profile.bFindingRaid = true;
	if (!Owner.IsEmpty() || !CardRaid.IsEmpty())
	{
		Profile.TitleStatus = TEXT("Opening the base...");
	}
	else if (!Code.IsEmpty())
	{
		Profile.TitleStatus = FString::Printf(TEXT("Looking up base %s..."), *Code);
	}
	else
	{
		Profile.TitleStatus = TEXT("Finding a base to raid...");
	}
	// "Raid" sends an empty object: any base will do.
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	// A key is sent just when it has a value, so HQ can tell which kind of search this is from the
	// keys present.
	if (!Code.IsEmpty())
	{
		Data->SetStringField(TEXT("code"), Code);
	}
	if (!Owner.IsEmpty())
	{
		Data->SetStringField(TEXT("owner"), Owner);
	}
	if (!CardRaid.IsEmpty())
	{
		Data->SetStringField(TEXT("rival"), CardRaid);
	}
	// Code goes along to the reply and ends up in the offer, where DeferredFindRaid uses it to
	// find a friend's base again.
	HQ->Call(TEXT("findRaid"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnFindRaidReply, Code));
}

void AHVPlayerController::OnFindRaidReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Code, bool bOk,
	TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	// Cleared before anything else can return, so a failed search doesn't block the next one and
	// the redraw in SetPromptStatus sees the search as over.
	Self->Profile.bFindingRaid = false;
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	FHVRaidOffer Offer;
	FString LayoutText;
	TOptional<FHVBaseLayout> Layout;
	// The raid id and the layout are the two things a raid can't start without. The other fields
	// are optional and keep their defaults when missing.
	if (Answer && Answer->TryGetStringField(TEXT("raidId"), Offer.RaidId) &&
		Answer->TryGetStringField(TEXT("layout"), LayoutText))
	{
		Layout = ParseLayoutJson(LayoutText);
	}
	// One test for every failure: no answer, a missing key or a layout that doesn't parse. Past
	// this point Answer is known to be set, so it is used without a check.
	if (!Layout)
	{
		Self->Profile.TitleStatus = HVScreens::ErrorOr(Error, TEXT("HQ sent a base this game can't read"));
		// The same text goes to the popup or card list if one is open, in place of its "Opening"
		// line.
		Self->SetPromptStatus(Self->Profile.TitleStatus);
		return;
	}
	Answer->TryGetStringField(TEXT("ownerName"), Offer.OwnerName);
	Answer->TryGetBoolField(TEXT("friend"), Offer.bFriend);
	Answer->TryGetStringField(TEXT("owner"), Offer.Owner);
	Answer->TryGetStringField(TEXT("emote"), Offer.Emote);
	Answer->TryGetStringField(TEXT("music"), Offer.Music);
	Answer->TryGetStringField(TEXT("baseName"), Offer.BaseName);
	Answer->TryGetBoolField(TEXT("cleared"), Offer.bCleared);
	const TSharedPtr<FJsonObject>* Loadout = nullptr;
	if (Answer->TryGetObjectField(TEXT("loadout"), Loadout) && Loadout->IsValid())
	{
		// A negative count from HQ becomes 0, so -2 kits means none.
		Offer.Options.DisguiseKits = FMath::Max(HVScreens::ReadInt(**Loadout, TEXT("disguiseKits")), 0);
		Offer.Options.ExtraFlashes = FMath::Max(HVScreens::ReadInt(**Loadout, TEXT("extraFlashes")), 0);
		bool bDroneFlash = false;
		(*Loadout)->TryGetBoolField(TEXT("droneFlash"), bDroneFlash);
		// HQ sends a yes or no, while the option is a count, so it becomes 1 or 0.
		Offer.Options.bDroneFlash = bDroneFlash ? 1 : 0;
	}
	// An owner called Vale with an unnamed base gives "Vale's Base".
	if (Offer.BaseName.IsEmpty())
	{
		Offer.BaseName = Offer.OwnerName + TEXT("'s Base");
	}
	if (Offer.Emote.IsEmpty() && Offer.Owner.StartsWith(TEXT("stock-"), ESearchCase::IgnoreCase))
	{
		Offer.Emote = StockBaseEmote(Self->Art, Offer.Owner);
	}
	Offer.Code = Code;
	Self->Profile.TitleStatus.Reset();

	if (HoldsOffRaid(Self->Mode.Get()))
	{
		// A later answer replaces one that is still waiting, so at most one raid is held.
		// StartWaitingRaid picks it up.
		Self->WaitingOffer = MakeShared<FHVRaidOffer>(MoveTemp(Offer));
		Self->WaitingLayout = MoveTemp(Layout);
		return;
	}
	Self->StartOnlineRaid(Offer, *Layout);
}

void AHVPlayerController::StartOnlineRaid(const FHVRaidOffer& Offer, const FHVBaseLayout& Layout)
{
	// Whichever raid starts, the waiting one is dropped, so it can't start a second time when the
	// player is next at home.
	WaitingOffer.Reset();
	WaitingLayout.Reset();
	// Unsaved builder edits come back when the player returns to that base,
	// as they do after watching a live raid.
	if (Mode && Mode->IsDirty())
	{
		// Must come before the mode is swapped, since the edits live in the mode that is about to
		// go.
		KeptLayout = Mode->GetLayoutForTest();
		KeptBaseId = EditBaseId;
	}
	SetPendingMode([this, Offer, Layout]() { return MakeOnlineRaidMode(Offer, Layout); });
	// Applied right here, not left for later, so the raid mode takes over within this call.
	ApplyPendingMode();
}

void AHVPlayerController::StartWaitingRaid()
{
	// Called every frame by ShowCardLeftNotice, so it mostly ends here. Both parts of the offer
	// must be there and the player must be at home, outside a training or tutorial raid.
	if (!WaitingOffer || !WaitingLayout || !Mode || !Mode->IsAtHome() || HoldsOffRaid(Mode.Get()))
	{
		return;
	}
	// These must be copies: StartOnlineRaid takes references and first resets WaitingOffer and
	// WaitingLayout, which would leave it reading freed data.
	const FHVRaidOffer Offer = *WaitingOffer;
	const FHVBaseLayout Layout = *WaitingLayout;
	StartOnlineRaid(Offer, Layout);
}

void AHVPlayerController::DeferredFindRaid(const FHVRaidOffer& Offer)
{
	// A friend's base is found again by its code while there is one;
	// otherwise by its owner.
	if (Offer.bFriend && !Offer.Code.IsEmpty())
	{
		RequestFindRaid(Offer.Code, FString(), FString());
	}
	else
	{
		RequestFindRaid(FString(), Offer.Owner, FString());
	}
}

// Sends a line to whichever of the two calling card screens is open and redraws it, which also
// brings its raid buttons up to date with bFindingRaid. On any other screen it does nothing.
void AHVPlayerController::SetPromptStatus(const FString& Text)
{
	if (!Hud)
	{
		return;
	}
	if (Screen == EHVMenuScreen::RaidThemBack)
	{
		Hud->CardPopup.Line = Text;
		ShowRaidThemBack();
	}
	else if (Screen == EHVMenuScreen::CardsLeft)
	{
		Hud->Store.Message = Text;
		ShowCardsLeft();
	}
}

// ---- Raid Them Back ---------------------------------------------------------

void AHVPlayerController::RaidThemBack(const FHVCardLeft& Card)
{
	RequestFindRaid(FString(), FString(), Card.Raid);
	// RequestFindRaid returns nothing, so the flag tells how it went. If it is still off, no
	// search began and TitleStatus holds the reason, such as HQ being out of reach.
	const FString Status = Profile.bFindingRaid ? FString::Printf(TEXT("Opening %s's base..."), *Card.Name)
												: Profile.TitleStatus;
	SetPromptStatus(Status);
}

void AHVPlayerController::OpenCardLeftPopup(const FHVCardLeft& Card, uint8 From)
{
	UTexture2D* Picture = CardPicture(Art, Card.Card);
	// Tested before any state changes, so without a picture the screen underneath stays as it was.
	if (!Picture || !Hud)
	{
		return;
	}
	RaidBackCard = Card;
	RaidBackFrom = From;
	// Choice 0 raids and choice 1 leaves. The pad starts on the one that can be used.
	RaidBackChoice = Card.bUp ? 0 : 1;
	if (From == EHVMenuScreen::CardsLeft)
	{
		// The list is hidden, not cleared, so ConfirmRaidThemBack can open it again on the same
		// card.
		Hud->Store.bOpen = false;
	}
	Screen = EHVMenuScreen::RaidThemBack;
	FString Line;
	if (!Card.bUp)
	{
		Line = FString::Printf(TEXT("%s has no base up for raids yet"), *Card.Name);
	}
	else if (Card.Left == 0)
	{
		Line = TEXT("You already have their base's Intel. It resets when they update its security");
	}
	else
	{
		Line = TEXT("Raid their base and leave your calling card in it");
	}
	// From is 0 when the popup came up by itself, so the player is told where to find the card
	// later.
	if (From == 0)
	{
		Line += TEXT("\nKept in your Profile, under Calling Cards Left");
	}
	Hud->ShowCard(Picture, Card.Name,
		FString::Printf(TEXT("%s cracked %s and left their calling card"), *Card.Name,
			Card.Base.IsEmpty() ? TEXT("your base") : *Card.Base),
		Line);
	FString AchName;
	if (UTexture2D* Badge = HVFindAchievementBadge(Art, Profile, Card.Ach, AchName))
	{
		Hud->SetCardIcon(Badge, AchName);
	}
	// The buttons come after ShowCard, which sets up the popup they belong to.
	ShowRaidThemBack();
}

void AHVPlayerController::ShowRaidThemBack()
{
	if (!Hud)
	{
		return;
	}
	const bool bPad = Hud->bUsingPad;
	const bool bCanRaid = RaidBackCard.bUp && !Profile.bFindingRaid;
	Hud->CardPopup.Choices[0] = HVCardScreens::Button(TEXT("Raid Them Back"), bCanRaid ? 0 : 2);
	Hud->CardPopup.Choices[0].bFocused = bPad && RaidBackChoice == 0;
	Hud->CardPopup.Choices[1] =
		HVCardScreens::Button(RaidBackFrom == EHVMenuScreen::CardsLeft ? TEXT("Back") : TEXT("Later"), 0);
	Hud->CardPopup.Choices[1].bFocused = bPad && RaidBackChoice == 1;
}

void AHVPlayerController::ConfirmRaidThemBack(int32 Choice)
{
	if (Screen != EHVMenuScreen::RaidThemBack || !Hud)
	{
		return;
	}
	// Anything but 0 closes the popup; 0 goes on to the raid and leaves the popup open to show how
	// the search goes.
	if (Choice != 0)
	{
		FHVCardPopup& Popup = Hud->CardPopup;
		Popup.bVisible = false;
		Popup.bClickToContinue = false;
		Popup.Choices[0].bShown = false;
		Popup.Choices[1].bShown = false;
		Screen = EHVMenuScreen::None;
		// Read before it is reset, since it decides whether the list comes back or the start menu
		// is left with nothing open.
		const uint8 From = RaidBackFrom;
		RaidBackFrom = 0;
		if (From == EHVMenuScreen::CardsLeft)
		{
			Screen = EHVMenuScreen::CardsLeft;
			Hud->Store.bOpen = true;
			ShowCardsLeft();
		}
		return;
	}
	if (Profile.bFindingRaid)
	{
		return;
	}
	if (RaidBackCard.bUp)
	{
		RaidThemBack(RaidBackCard);
	}
	else
	{
		// Choice 0 can still arrive with no base up, so it is answered with a line of text instead
		// of a search.
		Hud->CardPopup.Line = NoBaseUpText(RaidBackCard);
		ShowRaidThemBack();
	}
}

// ---- CALLING CARDS LEFT -----------------------------------------------------

void AHVPlayerController::ShowCardsLeft()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const bool bPad = Hud->bUsingPad;
	Store.Title = TEXT("CALLING CARDS LEFT");
	Store.Tabs.Reset();
	ShelfKinds.Reset();
	Store.Cards.Reset();
	CardItems.Reset();
	for (int32 i = 0; i < Profile.CardsLeft.Num() && Store.Cards.Num() < SHVHud::MaxCards; ++i)
	{
		const FHVCardLeft& Left = Profile.CardsLeft[i];
		FHVItemCard Card;
		Card.Title = Left.Name;
		Card.Subtitle =
			FString::Printf(TEXT("Cracked %s"), Left.Base.IsEmpty() ? TEXT("your base") : *Left.Base);
		Card.Lines.Add(FString::Printf(TEXT("Their %s card, %s"), *CardLookName(Profile, Left.Card),
			*HVFormatDate(FMath::TruncToInt64(Left.At))));
		if (!Left.Ach.IsEmpty())
		{
			// An achievement the profile doesn't know adds no line, and the card still shows.
			if (const FHVAchievement* Ach = HVFindById(Profile.Achievements, Left.Ach))
			{
				Card.Lines.Add(FString::Printf(TEXT("%s on it"), *Ach->Name));
			}
		}
		if (!Left.bUp)
		{
			Card.Lines.Add(TEXT("No base up for raids yet"));
		}
		else if (Left.Left == 0)
		{
			Card.Lines.Add(TEXT("You have its Intel. It resets when they update its security"));
		}
		FString AchName;
		Card.CardBadge = HVFindAchievementBadge(Art, Profile, Left.Ach, AchName);
		// Look is offered just with a picture, because OpenCardLeftPopup does nothing without one.
		if (UTexture2D* Picture = CardPicture(Art, Left.Card))
		{
			Card.Image = Picture;
			Card.bWide = true;
			Card.CardText = Left.Name;
			Card.SecondButton = HVCardScreens::Button(TEXT("Look"), 0);
		}
		Card.ActionButton = HVCardScreens::Button(TEXT("Raid Them Back"), Left.bUp && !Profile.bFindingRaid ? 0 : 2);
		Store.Cards.Add(MoveTemp(Card));
		// The item is the index into Profile.CardsLeft, which SelectCardLeftRow checks again in
		// case the list has changed since this was drawn.
		CardItems.Add(i);
	}
	const int32 Count = Store.Cards.Num();
	Store.Balance =
		Count == 1 ? FString(TEXT("1 calling card")) : FString::Printf(TEXT("%d calling cards"), Count);
	// The list may be shorter than at the last draw: with card 3 selected and 2 cards left, the
	// selection becomes 1. An empty list is handled apart, as the upper bound would be -1.
	Store.SelectedCard = Count > 0 ? FMath::Clamp(Store.SelectedCard, 0, Count - 1) : 0;
	for (int32 i = 0; i < Count; ++i)
	{
		Store.Cards[i].ActionButton.bFocused = bPad && i == Store.SelectedCard;
	}
	if (Count > 0)
	{
		if (Store.Message == CardsLeftIntro)
		{
			Store.Message.Reset();
		}
	}
	else if (Store.Message.IsEmpty())
	{
		Store.Message = Profile.bLoaded ? CardsLeftIntro : TEXT("Can't reach HQ right now");
	}
	Store.CloseButton = HVCardScreens::Button(TEXT("Close"), 0);
	Store.Hint = bPad ? FString::Printf(TEXT("%s raids them back, %s looks, %s closes"), *Hud->GetButtonName(0),
							*Hud->GetButtonName(3), *Hud->GetButtonName(1))
					  : FString();
}

void AHVPlayerController::SelectCardLeftRow(int32 CardIndex, bool bLook)
{
	if (!Hud || !CardItems.IsValidIndex(CardIndex) || !Profile.CardsLeft.IsValidIndex(CardItems[CardIndex]))
	{
		return;
	}
	Hud->Store.SelectedCard = CardIndex;
	// A copy: the search below may redraw the list it came from.
	const FHVCardLeft Card = Profile.CardsLeft[CardItems[CardIndex]];
	if (bLook)
	{
		// Looking comes before the search test, so a card can be looked at while a search is
		// running.
		OpenCardLeftPopup(Card, EHVMenuScreen::CardsLeft);
		return;
	}
	if (Profile.bFindingRaid)
	{
		return;
	}
	if (Card.bUp)
	{
		RaidThemBack(Card);
		return;
	}
	if (Screen == EHVMenuScreen::RaidThemBack)
	{
		Hud->CardPopup.Line = NoBaseUpText(Card);
		ShowRaidThemBack();
	}
	else
	{
		Hud->Store.Message = NoBaseUpText(Card);
		ShowCardsLeft();
	}
}

// ---- New cards on the start menu ------------------------------------------

void AHVPlayerController::OnShowCardLeft(
	const FString& Raid, const FString& Card, const FString& Name, const FString& Base, const FString& Ach)
{
	FHVCardLeft Left;
	Left.Raid = Raid;
	Left.Card = Card;
	Left.Name = Name;
	Left.Base = Base;
	Left.Ach = Ach;
	// Seconds times 1,000: the time is kept in milliseconds, as a double.
	Left.At = static_cast<double>(FDateTime::UtcNow().ToUnixTimestamp() * 1000);
	// The notice doesn't say whether the rival has a base up or how much Intel is left in it. It
	// is taken to be up, and Left is -1 because the popup reads 0 as Intel already taken.
	Left.bUp = true;
	Left.Left = -1;
	if (Screen != EHVMenuScreen::None)
	{
		// It waits for the start menu with nothing open.
		NewsCards.Add(MoveTemp(Left));
		return;
	}
	// Noted here as well, so a second notice of the same raid in the queue is not shown again.
	SeenCardRaids.Add(Raid);
	OpenCardLeftPopup(Left, 0);
}

void AHVPlayerController::ShowCardLeftNotice()
{
	// Once a frame, right after the mode swap: a raid HQ found while the
	// player could not be pulled away starts when they are back at home.
	StartWaitingRaid();

	// The card waits until the start menu is free: no screen, prompt or other card open and no
	// search running. Until then it stays in the queue and is tried again next frame.
	if (NewsCards.Num() == 0 || !Mode || !Mode->IsStartMenu() || Screen != EHVMenuScreen::None || !Hud ||
		Hud->Prompt.bOpen || Hud->IsCardShowing() || Profile.bFindingRaid)
	{
		return;
	}
	// Copied before RemoveAt, which destroys the entry. The card leaves the queue even if it was
	// seen before, so a repeat is dropped and the next one gets its turn on a later frame.
	const FHVCardLeft Card = NewsCards[0];
	NewsCards.RemoveAt(0);
	// Each raid's card shows by itself at most once a run.
	if (!SeenCardRaids.Contains(Card.Raid))
	{
		SeenCardRaids.Add(Card.Raid);
		OpenCardLeftPopup(Card, 0);
	}
}

// SPY STORE: the shelves built from the player's HQ data, the purchases of
// Spy Gear, looks and the paid Dossier with their answers, and the one
// dispatcher of the store view's buttons shared by every card screen.
#include "HVCardScreens.h"
#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVPlayerController.h"
#include "HVScreenRequests.h"

using namespace HVCardScreens;

namespace
{
// ShowStore recognises this text and the offline one by comparing Store.Message with them, so no
// purchase message may use the same words.
const TCHAR* const NothingOnShelf = TEXT("Nothing on this shelf right now");
const TCHAR* const StoreOffline = TEXT("Can't reach HQ: the store shows here once it answers");
const TCHAR* const NeedIntelText = TEXT("Not enough Intel yet. Capture Intel in raids: 1.5 times with no alarm");
const TCHAR* const NeedCashText = TEXT("Not enough Cash. Cash goes on sale soon");
// Shown only when the failed call brought no error text of its own.
const TCHAR* const SellFailed = TEXT("HQ couldn't sell that right now; try again");
const TCHAR* const DroneFlashText = TEXT("The drone has it: with the drone up, Flash fires from the drone");

// Cash is the default, so a new shelf kind without its own case gets a tab that reads Cash.
const TCHAR* ShelfLabel(uint8 Kind)
{
	switch (Kind)
	{
	case EHVShelf::Gear:
		return TEXT("Gear");
	case EHVShelf::Emotes:
		return TEXT("Emotes");
	case EHVShelf::CallingCards:
		return TEXT("Calling Cards");
	case EHVShelf::Music:
		return TEXT("Music");
	case EHVShelf::Dossier:
		return TEXT("Dossier");
	case EHVShelf::SpyGear:
		return TEXT("Spy Gear");
	default:
		return TEXT("Cash");
	}
}

// The kind word of a look shelf.
const TCHAR* LookKindOf(uint8 Shelf)
{
	// Anything that is neither Emotes nor CallingCards comes out as "song", so call this only for
	// the three look shelves, as ShowStore does.
	return Shelf == EHVShelf::Emotes ? TEXT("emote") : Shelf == EHVShelf::CallingCards ? TEXT("card") : TEXT("song");
}

FString IntelPrice(int32 Intel)
{
	return HVFormatNumber(Intel) + TEXT(" Intel");
}

FString CashPrice(int32 Cash)
{
	return HVFormatNumber(Cash) + TEXT(" Cash");
}

// The text used for a look's kind ("calling card" for "card").
FString KindLabel(const FString& Kind)
{
	// A blank look lends its GetKindLabel, which keeps the wording in one place.
	FHVLook Look;
	Look.Kind = Kind;
	return Look.GetKindLabel();
}
}

// Opens the store on the wanted shelf with the first card selected and no old message. Does
// nothing without a Hud.
void AHVPlayerController::OpenStore(uint8 Shelf)
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	Screen = EHVMenuScreen::Store;
	Store.SelectedCard = 0;
	Store.Message.Reset();
	Store.bOpen = true;
	// Drawn once so that the shelves of this moment are known.
	ShowStore();
	// A shelf's tab number depends on whether Music is offered: Dossier is tab 3 without it and
	// tab 4 with it. The lookup therefore has to follow the first ShowStore, which rebuilds
	// ShelfKinds.
	const int32 Tab = ShelfKinds.IndexOfByKey(Shelf);
	// A shelf not offered now, such as Music with no playable song, opens the first tab instead.
	Store.SelectedTab = Tab == INDEX_NONE ? 0 : Tab;
	ShowStore();
	// With no shop gear in the profile there is little to sell, so the data is asked for after the
	// view is already on screen.
	if (Profile.ShopGear.Num() == 0)
	{
		RequestProfile();
	}
}

// Rebuilds the whole view from Profile on each call: tabs, then the cards of the selected shelf,
// then balance, message and hint. SelectedTab and Message carry over from the previous draw, so
// callers set those first and then call this. It sends nothing to HQ.
void AHVPlayerController::ShowStore()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const bool bPad = Hud->bUsingPad;
	Store.Title = TEXT("SPY STORE");
	// The kind has to be read before ShelfKinds is replaced, because the same tab number may mean
	// another shelf afterwards. On the first draw ShelfKinds may still be empty, which gives Gear.
	const uint8 OldKind = ShelfKinds.IsValidIndex(Store.SelectedTab) ? ShelfKinds[Store.SelectedTab] : uint8(EHVShelf::Gear);

	// The Music shelf only while some catalog song has music to play.
	ShelfKinds = {EHVShelf::Gear, EHVShelf::Emotes, EHVShelf::CallingCards};
	if (Art && FindSongWithMusic())
	{
		ShelfKinds.Add(EHVShelf::Music);
	}
	ShelfKinds.Append({EHVShelf::Dossier, EHVShelf::SpyGear, EHVShelf::Cash});
	Store.Tabs.Reset();
	for (const uint8 Kind : ShelfKinds)
	{
		Store.Tabs.Add(ShelfLabel(Kind));
	}
	// The same shelf stays selected when the Music shelf comes or goes.
	const int32 Same = ShelfKinds.IndexOfByKey(OldKind);
	// When the selected shelf is gone, its number is kept within range. If Music at tab 3
	// disappears, tab 3 is now Dossier and that shelf is shown.
	Store.SelectedTab = Same != INDEX_NONE ? Same : FMath::Clamp(Store.SelectedTab, 0, ShelfKinds.Num() - 1);
	const uint8 Shelf = ShelfKinds[Store.SelectedTab];

	Store.Cards.Reset();
	// CardItems runs parallel to Store.Cards: entry n is the index, in the shelf's source list, of
	// the item behind card n. Each branch must add to both or a press acts on the wrong item. With
	// emotes at catalog places 1 and 3, the Emotes shelf holds {1, 3}.
	CardItems.Reset();
	// Items beyond the view's card limit are left off the shelf.
	auto Full = [&Store]() { return Store.Cards.Num() >= SHVHud::MaxCards; };

	if (Shelf == EHVShelf::Gear || Shelf == EHVShelf::SpyGear)
	{
		// Both gear shelves come from the one ShopGear list: items with an Intel price go to Gear,
		// the rest to Spy Gear.
		const bool bIntelShelf = Shelf == EHVShelf::Gear;
		for (int32 i = 0; i < Profile.ShopGear.Num() && !Full(); ++i)
		{
			const FHVGearItem& Item = Profile.ShopGear[i];
			if (Item.bHasIntel != bIntelShelf)
			{
				continue;
			}
			FHVItemCard Card;
			Card.Title = Item.Name;
			Card.Subtitle = Item.Tagline;
			Card.Lines = Item.Includes;
			Card.Image = GearIcon(Art, Item.Id);
			if (bIntelShelf)
			{
				Card.Price = IntelPrice(Item.Intel);
				const int32 Count = Profile.GetGearCount(Item.Id);
				// Only a one-time item ends as Owned. A repeatable one keeps its Buy button and
				// shows how many the player has.
				if (Item.bOnce && Count > 0)
				{
					Card.ActionButton = Button(TEXT("Owned"), 1);
				}
				else
				{
					if (!Item.bOnce && Count > 0)
					{
						Card.Lines.Add(FString::Printf(TEXT("You have %d"), Count));
					}
					// A running purchase is tested first, so while one waits for HQ these buttons
					// all read Buying. Otherwise the balance decides: with a price of 80, a Bank
					// of 79 needs more Intel and a Bank of 80 can buy.
					Card.ActionButton = bPurchaseBusy		  ? Button(TEXT("Buying..."), 2)
						: Profile.Bank < Item.Intel ? Button(TEXT("Need more Intel"), 2)
													: Button(TEXT("Buy"), 0);
				}
			}
			else
			{
				Card.Price = Item.bHasPrice ? Dollars(Item.Price) : FString();
				Card.ActionButton = Profile.Gear.Contains(Item.Id) ? Button(TEXT("Owned"), 1)
																   : Button(TEXT("On sale soon"), 2);
			}
			Store.Cards.Add(MoveTemp(Card));
			CardItems.Add(i);
		}
	}
	else if (Shelf == EHVShelf::Emotes || Shelf == EHVShelf::CallingCards || Shelf == EHVShelf::Music)
	{
		const FString KindWord = LookKindOf(Shelf);
		const FString AgentName = AgentNameOrDefault();
		for (int32 i = 0; i < Profile.Catalog.Num() && !Full(); ++i)
		{
			const FHVLook& Look = Profile.Catalog[i];
			FHVItemCard Card;
			// A look of another kind, or one SetLookArt returns false for, gets neither a card nor
			// a CardItems entry, so the two lists stay in step.
			if (Look.Kind != KindWord || !SetLookArt(Card, Art, Look, AgentName))
			{
				continue;
			}
			Card.Title = Look.Name;
			Card.Subtitle = Look.Line;
			if (Shelf == EHVShelf::Emotes)
			{
				Card.Lines.Add(TEXT("The raider who captures your Intel sees it"));
			}
			else if (Shelf == EHVShelf::CallingCards)
			{
				Card.Lines.Add(TEXT("Left in every base you crack, your agent name on it, for its owner to find"));
				Card.SecondButton = Button(TEXT("Preview"), 0);
			}
			else
			{
				Card.Lines.Add(TEXT("Raiders hear it in your base"));
				// The label follows PreviewMusic, so whoever changes that has to redraw for Play
				// and Stop to swap.
				Card.SecondButton = Button(FName(*Look.Id) == PreviewMusic ? TEXT("Stop") : TEXT("Play"), 0);
			}
			// Price and button: the first case that applies.
			if (Look.bFree || Profile.OwnsLook(Look.Kind, Look.Id))
			{
				// Free is tested ahead of the prices, so a free look that also carries a Cash
				// price still reads Free.
				Card.Price = Look.bFree ? FString(TEXT("Free")) : FString();
				Card.Lines.Add(TEXT("Yours: put it on in Collection"));
				Card.ActionButton = Button(TEXT("Owned"), 1);
			}
			else if (Look.bDossier)
			{
				Card.Lines.Add(FString::Printf(TEXT("Only from the Dossier: %s"), *Profile.Dossier.Name));
				Card.ActionButton = Button(TEXT("In the Dossier"), 2);
			}
			else if (Look.bHasCash)
			{
				// A Cash price wins over an Intel price on the card.
				Card.Price = CashPrice(Look.Cash);
				Card.ActionButton = bPurchaseBusy		   ? Button(TEXT("Buying..."), 2)
					: Profile.Cash < Look.Cash ? Button(TEXT("Need Cash"), 2)
											   : Button(TEXT("Buy"), 0);
			}
			else if (Look.bHasIntel)
			{
				Card.Price = IntelPrice(Look.Intel);
				Card.ActionButton = bPurchaseBusy			 ? Button(TEXT("Buying..."), 2)
					: Profile.Bank < Look.Intel ? Button(TEXT("Need more Intel"), 2)
												: Button(TEXT("Buy"), 0);
			}
			// A look that is not owned, not from the Dossier and has no price still gets a card,
			// but without price or action button. ActivateStoreCard answers a press on it with the
			// error sound.
			Store.Cards.Add(MoveTemp(Card));
			CardItems.Add(i);
		}
	}
	else if (Shelf == EHVShelf::Dossier)
	{
		const FHVDossier& Dossier = Profile.Dossier;
		// A Dossier without free rewards gets no card, which leaves the shelf empty and brings up
		// one of the empty-shelf texts below.
		if (Dossier.FreeRewards.Num() > 0)
		{
			FHVItemCard Card;
			Card.Title = TEXT("Paid Dossier");
			Card.Subtitle = Dossier.Name;
			Card.Lines = {FString::Printf(TEXT("A paid reward with every Case File, %d in all"), Dossier.FreeRewards.Num()),
				TEXT("Emotes and calling cards no one else can get"),
				TEXT("Every base you crack kept, to run again or look at"), TEXT("Cash back along the way")};
			Card.Image = GearIcon(Art, TEXT("dossier"));
			Card.Price = CashPrice(Dossier.Price);
			Card.ActionButton = Dossier.bPaid		   ? Button(TEXT("Yours"), 1)
				: bPurchaseBusy					   ? Button(TEXT("Opening..."), 2)
				: Profile.Cash < Dossier.Price ? Button(TEXT("Need Cash"), 2)
											   : Button(TEXT("Get it"), 0);
			Store.Cards.Add(MoveTemp(Card));
			// There is one Dossier, so the 0 is never used as an index. The entry is still needed
			// because ActivateStoreCard rejects a card that has none.
			CardItems.Add(0);
		}
	}
	else if (Shelf == EHVShelf::Cash)
	{
		for (int32 i = 0; i < Profile.CashPacks.Num() && !Full(); ++i)
		{
			const FHVCashPack& Pack = Profile.CashPacks[i];
			FHVItemCard Card;
			Card.Title = CashPrice(Pack.Cash);
			Card.Subtitle = TEXT("For emotes, calling cards, songs and the paid Dossier");
			Card.Image = GearIcon(Art, TEXT("cash"));
			Card.Price = Dollars(Pack.Price);
			Card.ActionButton = Button(TEXT("On sale soon"), 2);
			Store.Cards.Add(MoveTemp(Card));
			CardItems.Add(i);
		}
	}

	// Blank until the profile is loaded, so that zeros are not shown as a real balance.
	Store.Balance = Profile.bLoaded ? FString::Printf(TEXT("Intel %s      Cash %s"), *HVFormatNumber(Profile.Bank),
										  *HVFormatNumber(Profile.Cash))
									: FString();
	FinishCards(Store, bPad);
	// An empty shelf's text depends on the cause: nothing to sell once the profile is loaded, or
	// HQ not having answered yet.
	if (Store.Cards.Num() == 0)
	{
		Store.Message = Profile.bLoaded ? NothingOnShelf : StoreOffline;
	}
	else if (Store.Message == NothingOnShelf || Store.Message == StoreOffline)
	{
		// A purchase's result stays on screen across redraws; the empty-shelf
		// texts do not.
		Store.Message.Reset();
	}
	Store.CloseButton = Button(TEXT("Close"), 0);
	// The pad's hint line; with the mouse there is none.
	Store.Hint.Reset();
	if (bPad)
	{
		// Only calling cards have a preview, so the hint names that button on their shelf alone.
		const FString Preview = Shelf == EHVShelf::CallingCards
			? FString::Printf(TEXT("%s previews, "), *Hud->GetButtonName(3))
			: FString();
		Store.Hint = FString::Printf(TEXT("%s on a card, %s%s / %s change shelves, %s closes"), *Hud->GetButtonName(0),
			*Preview, *Hud->GetButtonName(4), *Hud->GetButtonName(5), *Hud->GetButtonName(1));
	}
}

// Acts on a pressed card by its shelf: starts a purchase or sets a message saying why there is
// none. An index with no card behind it closes the menu.
void AHVPlayerController::ActivateStoreCard(int32 CardIndex)
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	if (CardIndex < 0 || CardIndex >= Store.Cards.Num() || CardIndex >= CardItems.Num())
	{
		CloseMenu();
		return;
	}
	Store.SelectedCard = CardIndex;
	const int32 Item = CardItems[CardIndex];
	const uint8 Shelf = ShelfKinds.IsValidIndex(Store.SelectedTab) ? ShelfKinds[Store.SelectedTab] : uint8(EHVShelf::Gear);
	switch (Shelf)
	{
	case EHVShelf::Gear:
	case EHVShelf::SpyGear:
		if (Profile.ShopGear.IsValidIndex(Item))
		{
			// A copy: the purchase may replace the shelf it came from.
			const FHVGearItem Gear = Profile.ShopGear[Item];
			if (Gear.bHasIntel)
			{
				// BuyGear checks ownership, balance and a running purchase itself, so the button's
				// state is not tested here.
				BuyGear(Gear);
			}
			else if (Profile.Gear.Contains(Gear.Id))
			{
				Store.Message = Gear.OwnedLine.IsEmpty()
					? FString::Printf(TEXT("The %s is yours"), *Gear.Name)
					: FString::Printf(TEXT("The %s is yours. %s"), *Gear.Name, *Gear.OwnedLine);
			}
			else
			{
				Store.Message = TEXT("Spy Gear goes on sale soon");
			}
		}
		break;
	case EHVShelf::Dossier:
		if (Profile.Dossier.bPaid)
		{
			Store.Message = TEXT("Your paid Dossier is open. See it under Dossier on the start menu");
		}
		else
		{
			BuyDossier();
		}
		break;
	case EHVShelf::Cash:
		Store.Message = TEXT("Cash goes on sale soon");
		break;
	case EHVShelf::Emotes:
	case EHVShelf::CallingCards:
	case EHVShelf::Music:
		if (Profile.Catalog.IsValidIndex(Item))
		{
			const FHVLook Look = Profile.Catalog[Item];
			// The cases come in the same order as in ShowStore, so the message agrees with what
			// the card says.
			if (Look.bFree || Profile.OwnsLook(Look.Kind, Look.Id))
			{
				Store.Message = FString::Printf(
					TEXT("The %s %s is yours. Put it on in Collection"), *Look.Name, *Look.GetKindLabel());
			}
			else if (Look.bDossier)
			{
				Store.Message =
					FString::Printf(TEXT("The %s %s comes only from the Dossier"), *Look.Name, *Look.GetKindLabel());
			}
			else if (!Look.bHasCash && !Look.bHasIntel)
			{
				// A card without a price has no button to buy it with: nothing is sent.
				Audio.Play(HVCue::Error);
			}
			else
			{
				BuyLook(Look);
			}
		}
		break;
	default:
		break;
	}
	// Redraws after each case, so a new message shows at once and the buttons turn to Buying when
	// a purchase has just started.
	ShowStore();
}

// Sends a gear purchase once the local checks pass. Each refusal leaves its reason in
// Store.Message, except a running purchase, which returns silently and so keeps the message
// already there.
void AHVPlayerController::BuyGear(const FHVGearItem& Item)
{
	if (!Hud || !HQ)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	// Repeatable items skip this test and can be bought again with any number in hand.
	if (Item.bOnce && Profile.GetGearCount(Item.Id) >= 1)
	{
		Store.Message = Item.Id == TEXT("droneflash") ? FString(DroneFlashText)
													 : FString::Printf(TEXT("The %s is yours"), *Item.Name);
		return;
	}
	const int32 Price = Item.bHasIntel ? Item.Intel : 0;
	if (Profile.Bank < Price)
	{
		Store.Message = NeedIntelText;
		return;
	}
	if (bPurchaseBusy)
	{
		return;
	}
	// One flag serves gear, looks and the Dossier, so only one purchase runs at a time. It is set
	// before the call: if the answer came back at once, setting it afterwards would leave it on
	// with no reply to clear it.
	bPurchaseBusy = true;
	Store.Message = FString::Printf(TEXT("Buying the %s..."), *Item.Name);
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("item"), Item.Id);
	// Id, Name and bOnce travel as copies inside the completion, so the reply does not depend on
	// Item still existing.
	HQ->Call(TEXT("buyGear"), Data,
		HVScreens::CallDone(this, &AHVPlayerController::OnBuyGearReply, Item.Id, Item.Name, Item.bOnce));
}

// Buys a look of any kind; HQ gets both kind and id, the same pair OwnsLook and FindLook use to
// tell looks apart.
void AHVPlayerController::BuyLook(const FHVLook& Look)
{
	if (!Hud || !HQ)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	// A look with both prices needs enough of both.
	if (Look.bHasCash && Profile.Cash < Look.Cash)
	{
		Store.Message = NeedCashText;
		return;
	}
	// For a look at 100 Cash and 50 Intel, a player with 100 Cash and 40 Intel passes the Cash
	// test and is stopped here.
	if (Look.bHasIntel && Profile.Bank < Look.Intel)
	{
		Store.Message = NeedIntelText;
		return;
	}
	if (bPurchaseBusy)
	{
		return;
	}
	bPurchaseBusy = true;
	Store.Message = FString::Printf(TEXT("Buying the %s..."), *Look.Name);
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("kind"), Look.Kind);
	Data->SetStringField(TEXT("id"), Look.Id);
	HQ->Call(TEXT("buyLook"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnBuyLookReply, Look.Name, Look.Kind));
}

// Tests only the Cash and the running purchase. Whether the Dossier is already paid is for the
// caller to check first, as ActivateStoreCard does.
void AHVPlayerController::BuyDossier()
{
	if (!Hud || !HQ)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	if (Profile.Cash < Profile.Dossier.Price)
	{
		Store.Message = NeedCashText;
		return;
	}
	if (bPurchaseBusy)
	{
		return;
	}
	bPurchaseBusy = true;
	Store.Message = TEXT("Opening the paid Dossier...");
	HQ->Call(TEXT("buyDossier"), MakeShared<FJsonObject>(), HVScreens::CallDone(this, &AHVPlayerController::OnBuyDossierReply));
}

// Static, because CallDone calls it as a plain function with a weak reference: the controller may
// be gone by the time HQ answers. The three values after it are those BuyGear handed over, in that
// order.
void AHVPlayerController::OnBuyGearReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Id, FString Name,
	bool bOnce, bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	// Cleared before the answer is examined, so a failed purchase also frees the Buy buttons.
	Self->bPurchaseBusy = false;
	FString Message;
	if (const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result))
	{
		// The profile is brought up to date before the message is built, since the "You have"
		// count below is read from it.
		Self->ReadBank(Answer);
		// An answer without a readable gear list leaves the known gear as it was instead of
		// emptying it.
		if (TOptional<TArray<FString>> Gear = HVReadStrings(*Answer, TEXT("gear")))
		{
			Self->Profile.Gear = std::move(*Gear);
		}
		Self->Audio.Play(HVCue::Intel);
		if (bOnce && Id == TEXT("droneflash"))
		{
			Message = FString::Printf(TEXT("The %s is yours: with the drone up, Flash fires from the drone"), *Name);
		}
		else if (bOnce)
		{
			Message = FString::Printf(TEXT("The %s is yours"), *Name);
		}
		else
		{
			Message = FString::Printf(TEXT("Bought a %s. You have %d"), *Name, Self->Profile.GetGearCount(Id));
		}
	}
	else
	{
		Message = HVScreens::ErrorOr(Error, SellFailed);
	}
	if (Self->Hud)
	{
		Self->Hud->Store.Message = Message;
	}
	// The player may have left the store while HQ was answering. ShowStore fills the view that
	// other card screens share, so drawing it then would put store cards on their screen.
	if (Self->Screen == EHVMenuScreen::Store)
	{
		Self->ShowStore();
	}
}

// Works like OnBuyGearReply, but takes the catalog from the answer too, so the redraw sees the
// look as the profile now has it.
void AHVPlayerController::OnBuyLookReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Name, FString Kind,
	bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	Self->bPurchaseBusy = false;
	FString Message;
	if (const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result))
	{
		Self->ReadBank(Answer);
		Self->ReadCatalog(Answer);
		Self->Audio.Play(HVCue::Intel);
		// Kind is the word sent to HQ, so it goes through KindLabel first: "card" is shown as
		// "calling card".
		Message = FString::Printf(TEXT("The %s %s is yours. Put it on in Collection"), *Name, *KindLabel(Kind));
	}
	else
	{
		Message = HVScreens::ErrorOr(Error, SellFailed);
	}
	if (Self->Hud)
	{
		Self->Hud->Store.Message = Message;
	}
	if (Self->Screen == EHVMenuScreen::Store)
	{
		Self->ShowStore();
	}
}

void AHVPlayerController::OnBuyDossierReply(
	TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	Self->bPurchaseBusy = false;
	FString Message;
	if (const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result))
	{
		Self->ReadBank(Answer);
		Self->ReadCatalog(Answer);
		Self->Audio.Play(HVCue::Intel);
		// A missing or unreadable rewards list counts as empty and gives the plain message, as the
		// purchase itself succeeded.
		const TArray<FString> Rewards = HVReadStrings(*Answer, TEXT("rewards")).Get(TArray<FString>());
		Message = Rewards.Num() > 0 ? TEXT("The paid Dossier is open. Yours now: ") + FString::Join(Rewards, TEXT(", "))
									: FString(TEXT("The paid Dossier is open"));
	}
	else
	{
		Message = HVScreens::ErrorOr(Error, TEXT("HQ couldn't open it right now; try again"));
	}
	if (Self->Hud)
	{
		Self->Hud->Store.Message = Message;
	}
	// Bought from SPY STORE or from DOSSIER: whichever is open shows it.
	Self->RefreshMenuScreen();
}

// Sorts a press by button type first and by open screen second, because Index means a tab, a card
// or, when negative, the close button. Types it does not know are ignored.
void AHVPlayerController::ConfirmCollection(uint8 Type, int32 Index)
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	if (Type == EHVHudButton::StoreTab)
	{
		// Pressing the tab already open does nothing, so its selected card and message stay.
		if (Index >= 0 && Index < Store.Tabs.Num() && Index != Store.SelectedTab)
		{
			Store.SelectedTab = Index;
			Store.SelectedCard = 0;
			Store.Message.Reset();
			// A song preview belongs to the shelf it was started on and ends when the shelf
			// changes.
			PreviewMusic = NAME_None;
			RefreshMenuScreen();
		}
		return;
	}
	if (Type == EHVHudButton::CardBadge)
	{
		if (Screen == EHVMenuScreen::Collection)
		{
			OpenCardAchievement(Index);
		}
		return;
	}
	if (Type == EHVHudButton::CardSecond)
	{
		switch (Screen)
		{
		case EHVMenuScreen::CaseFile:
			SelectCaseFileRow(Index, true);
			break;
		case EHVMenuScreen::CardsLeft:
			SelectCardLeftRow(Index, true);
			break;
		case EHVMenuScreen::CardAchievement:
			SelectCardAchievementRow(Index, true);
			break;
		case EHVMenuScreen::Store:
		case EHVMenuScreen::Collection:
		{
			// CardItems points into the catalog only on look shelves; on a gear shelf the same
			// number is a place in ShopGear. Requiring a shown second button keeps such a number
			// from being read as a look.
			if (!Store.Cards.IsValidIndex(Index) || !Store.Cards[Index].SecondButton.bShown ||
				!CardItems.IsValidIndex(Index) || !Profile.Catalog.IsValidIndex(CardItems[Index]))
			{
				break;
			}
			const FHVLook Look = Profile.Catalog[CardItems[Index]];
			if (Look.Kind == TEXT("card"))
			{
				Store.SelectedCard = Index;
				OpenCardPreview(Look);
			}
			else if (Screen == EHVMenuScreen::Store)
			{
				// A song card: its button plays the song, or stops it.
				const FName Song(*Look.Id);
				// Pressing the playing song clears the preview, and pressing another replaces it,
				// so at most one song is chosen at a time.
				PreviewMusic = Song == PreviewMusic ? NAME_None : Song;
				ShowStore();
			}
			break;
		}
		default:
			break;
		}
		return;
	}
	if (Type != EHVHudButton::CardAction)
	{
		return;
	}
	// From a Case File this goes back one step to the Dossier, and a card's achievement has its
	// own way out; the other screens close the menu.
	if (Index < 0)
	{
		// The close button.
		if (Screen == EHVMenuScreen::CaseFile)
		{
			OpenDossier();
		}
		else if (Screen == EHVMenuScreen::CardAchievement)
		{
			LeaveCardAchievement();
		}
		else
		{
			CloseMenu();
		}
		return;
	}
	switch (Screen)
	{
	case EHVMenuScreen::Store:
		// The card index is passed on unchecked; ActivateStoreCard tests it against both Cards and
		// CardItems.
		ActivateStoreCard(Index);
		break;
	case EHVMenuScreen::Collection:
		OpenWhichBase(Index);
		break;
	case EHVMenuScreen::Dossier:
		SelectDossierRow(Index);
		break;
	case EHVMenuScreen::CaseFile:
		SelectCaseFileRow(Index, false);
		break;
	case EHVMenuScreen::Achievements:
		// Its cards are only selected.
		Store.SelectedCard = Index;
		ShowAchievements();
		break;
	case EHVMenuScreen::CardsLeft:
		SelectCardLeftRow(Index, false);
		break;
	case EHVMenuScreen::CardAchievement:
		SelectCardAchievementRow(Index, false);
		break;
	default:
		break;
	}
}

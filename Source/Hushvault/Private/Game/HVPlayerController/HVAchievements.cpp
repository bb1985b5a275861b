// ACHIEVEMENTS, every achievement with its progress, and ACHIEVEMENT ON YOUR
// CARD, where one earned achievement goes on a calling card ("setCardAch").
#include "HVCardScreens.h"
#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVPlayerController.h"
#include "HVScreenRequests.h"

using namespace HVCardScreens;

namespace
{
const TCHAR* const Offline = TEXT("Can't reach HQ right now");
// Also serves as a marker: the screens below compare Store.Message with this text and clear it
// once there are rows to show, while other messages stay.
const TCHAR* const Loading = TEXT("Loading...");

// At doubles as the flag and the date shown: zero or less means not earned yet.
bool IsEarned(const FHVAchievement& Ach)
{
	return Ach.At > 0;
}

// An achievement's card: badge, then the bar and "Not yet" or the date earned.
FHVItemCard AchievementCard(const UHVArtSet* Art, const FHVAchievement& Ach, const TCHAR* NotEarned)
{
	FHVItemCard Card;
	Card.Title = Ach.Name;
	Card.Subtitle = Ach.Line;
	Card.Image = Badge(Art, Ach.Grade);
	if (IsEarned(Ach))
	{
		Card.Lines.Add(TEXT("Earned ") + HVFormatDate(Ach.At));
	}
	else
	{
		Card.Lines.Add(FString::Printf(TEXT("%s / %s"), *HVFormatNumber(Ach.Progress), *HVFormatNumber(Ach.Goal)));
		// The guard keeps a goal of zero from dividing. Progress 3 of goal 12 fills 0.25 of the
		// bar; goal 0 leaves it empty.
		Card.Progress = Ach.Goal >= 1 ? float(Ach.Progress) / float(Ach.Goal) : 0.0f;
		Card.ActionButton = Button(NotEarned, 2);
	}
	return Card;
}
}

// Rebuilds the whole list from Profile.Achievements on each call. Store.Cards and CardItems are
// emptied and filled together, so CardItems[n] is the achievement index behind row n; adding to
// one without the other would make a row act on the wrong item.
void AHVPlayerController::ShowAchievements()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	Store.Title = TEXT("ACHIEVEMENTS");
	Store.Tabs.Reset();
	ShelfKinds.Reset();
	Store.Cards.Reset();
	CardItems.Reset();
	const TArray<FHVAchievement>& All = Profile.Achievements;
	// Counted over the full list, so the balance stays right even when MaxCards cuts the rows
	// short.
	const int32 Earned = All.FilterByPredicate(IsEarned).Num();
	Store.Balance = All.Num() > 0 ? FString::Printf(TEXT("%d of %d earned"), Earned, All.Num()) : FString();
	for (int32 i = 0; i < All.Num() && Store.Cards.Num() < SHVHud::MaxCards; ++i)
	{
		FHVItemCard Card = AchievementCard(Art, All[i], TEXT("Not yet"));
		Card.Price = FString::Printf(TEXT("+%s Intel"), *HVFormatNumber(All[i].Intel));
		if (IsEarned(All[i]))
		{
			// AchievementCard sets a button only for unearned achievements, so an earned one gets
			// its label here.
			Card.ActionButton = Button(TEXT("Earned"), 1);
		}
		Store.Cards.Add(MoveTemp(Card));
		CardItems.Add(i);
	}
	FinishCards(Store, Hud->bUsingPad);
	if (Store.Cards.Num() == 0)
	{
		Store.Message = Profile.bLoaded ? Loading : Offline;
	}
	else if (Store.Message == Loading)
	{
		Store.Message.Reset();
	}
	Store.CloseButton = Button(TEXT("Close"), 0);
	Store.Hint = Hud->bUsingPad ? FString::Printf(TEXT("%s closes"), *Hud->GetButtonName(1)) : FString();
}

// Entered from a Collection row, so at this point CardItems still holds indexes into
// Profile.Catalog, not into Achievements. Only a look of kind "card" whose badge button is shown
// gets through. The tab and row are saved for LeaveCardAchievement to restore.
void AHVPlayerController::OpenCardAchievement(int32 CardIndex)
{
	if (!Hud || !Hud->Store.Cards.IsValidIndex(CardIndex) || !Hud->Store.Cards[CardIndex].BadgeButton.bShown ||
		!CardItems.IsValidIndex(CardIndex) || !Profile.Catalog.IsValidIndex(CardItems[CardIndex]))
	{
		return;
	}
	const FHVLook& Look = Profile.Catalog[CardItems[CardIndex]];
	if (Look.Kind != TEXT("card"))
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	SavedTab = Store.SelectedTab;
	SavedCard = CardIndex;
	// The id is kept, not the row: ShowCardAchievement refills CardItems with achievement indexes,
	// after which this row no longer leads to the catalog.
	CardAchCardId = Look.Id;
	Screen = EHVMenuScreen::CardAchievement;
	Store.SelectedCard = 0;
	Store.Message.Reset();
	ShowCardAchievement();
	// Fresh achievements: the list may have changed since the last answer.
	RequestProfile();
}

void AHVPlayerController::LeaveCardAchievement()
{
	if (!Hud)
	{
		return;
	}
	// Screen, tab and row are put back before ShowCollection runs, so it builds the list from the
	// restored selection.
	Screen = EHVMenuScreen::Collection;
	Hud->Store.SelectedTab = SavedTab;
	Hud->Store.SelectedCard = SavedCard;
	Hud->Store.Message.Reset();
	ShowCollection();
}

// Builds row 0 for the calling card named by CardAchCardId, then one row for each achievement
// allowed on a card, up to MaxCards. Unless it is the loading text, a message already in the store
// survives the rebuild, which is how callers show a result: they set Store.Message first and then
// call this.
void AHVPlayerController::ShowCardAchievement()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const FHVLook* Look = Profile.FindLook(TEXT("card"), CardAchCardId);
	const FString CardName = Look ? Look->Name : FString(TEXT("Classic"));
	const FHVAchievement* Current = Profile.GetCardAchievement(CardAchCardId);
	Store.Title = TEXT("ACHIEVEMENT ON YOUR CARD");
	Store.Tabs.Reset();
	ShelfKinds.Reset();
	Store.Cards.Reset();
	CardItems.Reset();
	Store.Balance = FString::Printf(TEXT("Your %s card: the achievement on it is what your rival sees"), *CardName);

	// The calling card itself comes first.
	FHVItemCard Own;
	Own.Title = CardName;
	Own.Subtitle = Current ? FString::Printf(TEXT("With %s on it"), *Current->Name) : FString(TEXT("No achievement on it"));
	Own.Lines.Add(Profile.Card == CardAchCardId ? TEXT("You leave it in every base you crack")
												: TEXT("Equip it in Collection to leave it in the bases you crack"));
	// Without a texture the row still appears and can still take the achievement off, but it has
	// no picture, name or Preview button.
	if (UTexture2D* Texture = CardTexture(Art, CardAchCardId))
	{
		Own.Image = Texture;
		Own.bWide = true;
		Own.CardText = AgentNameOrDefault();
		Own.SecondButton = Button(TEXT("Preview"), 0);
	}
	if (Current)
	{
		FString AchName;
		Own.CardBadge = HVFindAchievementBadge(Art, Profile, Current->Id, AchName);
	}
	Own.ActionButton = Current ? Button(TEXT("Take It Off"), 0) : Button(TEXT("Nothing On It"), 1);
	Store.Cards.Add(MoveTemp(Own));
	// -1 marks the calling card's own row, since it has no achievement index;
	// SelectCardAchievementRow tests for it before indexing.
	CardItems.Add(-1);

	// Then the achievements allowed on a card: the earned ones first.
	const TArray<FHVAchievement>& All = Profile.Achievements;
	// Two passes keep the profile's order within each group. If achievements 0, 1 and 2 are all
	// allowed and only 1 and 2 are earned, CardItems ends as -1, 1, 2, 0. The row limit spans both
	// passes, so unearned ones are dropped first.
	for (const bool bEarnedPass : {true, false})
	{
		for (int32 i = 0; i < All.Num() && Store.Cards.Num() < SHVHud::MaxCards; ++i)
		{
			const FHVAchievement& Ach = All[i];
			if (!Ach.bCard || IsEarned(Ach) != bEarnedPass)
			{
				continue;
			}
			FHVItemCard Card = AchievementCard(Art, Ach, TEXT("Not Yet"));
			if (IsEarned(Ach))
			{
				Card.ActionButton = Current && Current->Id == Ach.Id ? Button(TEXT("On Your Card"), 1)
																	  : Button(TEXT("Put It On"), 0);
			}
			Store.Cards.Add(MoveTemp(Card));
			CardItems.Add(i);
		}
	}
	FinishCards(Store, Hud->bUsingPad);
	// One row means only the calling card is there, with no achievement to offer.
	if (Store.Cards.Num() == 1)
	{
		if (Store.Message.IsEmpty())
		{
			Store.Message = Profile.bLoaded ? Loading : Offline;
		}
	}
	else if (Store.Message == Loading)
	{
		Store.Message.Reset();
	}
	Store.CloseButton = Button(TEXT("Back"), 0);
	Store.Hint = Hud->bUsingPad ? FString::Printf(TEXT("%s puts it on, %s previews the card, %s back to Collection"),
									  *Hud->GetButtonName(0), *Hud->GetButtonName(3), *Hud->GetButtonName(1))
								: FString();
}

// Row -1 is the calling card: its second button previews it, its main button takes the achievement
// off. On achievement rows the second button does nothing; the main one puts an earned achievement
// on, or explains why it can't.
void AHVPlayerController::SelectCardAchievementRow(int32 CardIndex, bool bSecond)
{
	if (!Hud || !CardItems.IsValidIndex(CardIndex))
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	Store.SelectedCard = CardIndex;
	const int32 Item = CardItems[CardIndex];
	if (Item == -1)
	{
		if (bSecond)
		{
			if (const FHVLook* Look = Profile.FindLook(TEXT("card"), CardAchCardId))
			{
				// A copy: the preview changes the screen the look was found for.
				const FHVLook Card = *Look;
				OpenCardPreview(Card);
			}
		}
		else if (Profile.GetCardAchievement(CardAchCardId))
		{
			// An empty achievement id asks for the card to be cleared.
			RequestSetCardAch(CardAchCardId, FString());
		}
		else
		{
			Store.Message = TEXT("Nothing on it yet. Pick an achievement you've earned");
			ShowCardAchievement();
		}
		return;
	}
	if (bSecond || !Profile.Achievements.IsValidIndex(Item))
	{
		return;
	}
	const FHVAchievement Ach = Profile.Achievements[Item];
	if (IsEarned(Ach))
	{
		const FHVAchievement* Current = Profile.GetCardAchievement(CardAchCardId);
		if (Current && Current->Id == Ach.Id)
		{
			Store.Message = FString::Printf(TEXT("%s is on your card"), *Ach.Name);
			ShowCardAchievement();
		}
		else
		{
			RequestSetCardAch(CardAchCardId, Ach.Id);
		}
	}
	else
	{
		Store.Message = FString::Printf(TEXT("Earn %s first: %s"), *Ach.Name, *Ach.Line);
		Audio.Play(HVCue::Error);
		ShowCardAchievement();
	}
}

// Sends the change but leaves Profile.CardAch alone; the new state is stored only when
// OnSetCardAchReply gets a good answer, so a failed save has nothing to undo.
void AHVPlayerController::RequestSetCardAch(const FString& CardId, const FString& AchId)
{
	if (!Hud || !HQ)
	{
		return;
	}
	if (!Profile.bLoaded)
	{
		Hud->Store.Message = Offline;
		Audio.Play(HVCue::Error);
		RefreshMenuScreen();
		return;
	}
	Hud->Store.Message = TEXT("Saving...");
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("card"), CardId);
	Data->SetStringField(TEXT("ach"), AchId);
	// Both ids go along with the reply handler, so the answer is applied to the card it was asked
	// for even if CardAchCardId has changed meanwhile.
	HQ->Call(TEXT("setCardAch"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnSetCardAchReply, CardId, AchId));
	RefreshMenuScreen();
}

void AHVPlayerController::OnSetCardAchReply(TWeakObjectPtr<AHVPlayerController> Weak, FString CardId, FString AchId,
	bool bOk, TSharedPtr<FJsonValue>, FString Error)
{
	// The controller may be gone by the time the answer comes, so it is held weakly and checked
	// before use.
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	FHVProfile& Profile = Self->Profile;
	FString Message;
	if (bOk)
	{
		if (AchId.IsEmpty())
		{
			// Clearing removes the key instead of storing an empty id, so each entry left in
			// CardAch names an achievement.
			Profile.CardAch.Remove(CardId);
		}
		else
		{
			Profile.CardAch.Add(CardId, AchId);
		}
		const FHVLook* Look = Profile.FindLook(TEXT("card"), CardId);
		const FString Name = Look ? Look->Name : CardId;
		const FHVAchievement* Ach = AchId.IsEmpty() ? nullptr : HVFindById(Profile.Achievements, AchId);
		if (Ach && Profile.Card == CardId)
		{
			Message = FString::Printf(
				TEXT("%s is on your %s card. Your rivals see it in every base you crack"), *Ach->Name, *Name);
		}
		else if (Ach)
		{
			Message =
				FString::Printf(TEXT("%s is on your %s card. Equip the card in Collection to leave it"), *Ach->Name, *Name);
		}
		else
		{
			Message = FString::Printf(TEXT("Your %s card has no achievement on it"), *Name);
		}
		Self->Audio.Play(HVCue::Place);
	}
	else
	{
		Message = HVScreens::ErrorOr(Error, TEXT("HQ didn't save it; try again"));
		Self->Audio.Play(HVCue::Error);
	}
	if (Self->Hud)
	{
		Self->Hud->Store.Message = Message;
	}
	// The player may have moved on before the answer came; the profile is updated either way, but
	// only a card screen is redrawn.
	if (HVIsCardScreen(Self->Screen))
	{
		Self->RefreshMenuScreen();
	}
}

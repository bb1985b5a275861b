// COLLECTION: the looks the player has, which are in use, and putting them on
// (the calling card on the agent, an emote or a song on a base, through WHICH
// BASE? when there are several); the calling-card preview; and the builder's
// two pickers INTEL EMOTE and BASE MUSIC with their previews.
#include "HVCardScreens.h"
#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVPlayerController.h"
#include "HVScreenRequests.h"

using namespace HVCardScreens;

namespace
{
// WHICH BASE? offers no more bases than this.
constexpr int32 MaxWhichBaseRows = 10;

const TCHAR* const Offline = TEXT("Can't reach HQ right now");
const TCHAR* const NotSaved = TEXT("HQ didn't save it; try again");
// Begins with spaces because it is put straight after a row's name.
const TCHAR* const ThisBase = TEXT("   (this base's)");

FString BaseName(const FHVPlayerBase& Base)
{
	return Base.Name.IsEmpty() ? FString(TEXT("My Base")) : Base.Name;
}

// The name a picker's subtitle gives a base.
FString PickerBaseName(const FHVProfile& Profile, const FString& BaseId)
{
	// Falls back to "this base" both for an unknown id and for a base without a name, so that the
	// subtitle still reads as a sentence.
	const FHVPlayerBase* Base = Profile.FindBase(BaseId);
	return Base && !Base->Name.IsEmpty() ? Base->Name : FString(TEXT("this base"));
}

// What BASE MUSIC plays for a highlighted row: its song, the raid music on
// row 0, nothing on "Spy Store: more songs" and "Close".
FName MusicForRow(const TArray<FName>& Ids, int32 Row)
{
	// Row 0 comes before the songs, so song i sits on row i + 1. With three songs, rows 1 to 3
	// play them, while rows 4 and 5 are the store and "Close" and give NAME_None.
	if (Ids.IsValidIndex(Row - 1))
	{
		return Ids[Row - 1];
	}
	return Row == 0 ? HVCue::MusicRaid : NAME_None;
}
}

// ---- COLLECTION -------------------------------------------------------------

void AHVPlayerController::OpenCollection()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	Screen = EHVMenuScreen::Collection;
	// Shelf, card and message are reset here because ShowCollection keeps them: it is also the
	// redraw after a save, when the player's place must not jump.
	Store.SelectedTab = 0;
	Store.SelectedCard = 0;
	Store.Message.Reset();
	Store.bOpen = true;
	ShowCollection();
	// The cards are made from the catalog. If none has come yet, the screen opens without cards
	// and the profile is asked for.
	if (Profile.Catalog.Num() == 0)
	{
		RequestProfile();
	}
}

// Builds the open shelf anew from the profile and the art set. It leaves Screen and bOpen alone
// and keeps a message that is already there, so a caller can set the message first.
void AHVPlayerController::ShowCollection()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const bool bPad = Hud->bUsingPad;
	Store.Title = TEXT("COLLECTION");
	// ShelfKinds and Store.Tabs must stay in the same order, as SelectedTab is an index into both.
	ShelfKinds = {EHVShelf::Emotes, EHVShelf::CallingCards};
	Store.Tabs = {TEXT("Emotes"), TEXT("Calling Cards")};
	if (Art && Art->Music.Num() > 0)
	{
		ShelfKinds.Add(EHVShelf::Music);
		Store.Tabs.Add(TEXT("Music"));
	}
	// The music shelf is not always there, so a remembered tab can lie past the end.
	Store.SelectedTab = FMath::Clamp(Store.SelectedTab, 0, ShelfKinds.Num() - 1);
	const uint8 Shelf = ShelfKinds[Store.SelectedTab];
	// These are the words Look.Kind uses, the same ones SetLookArt compares with; a different
	// spelling would leave the shelf empty.
	const FString KindWord =
		Shelf == EHVShelf::Emotes ? TEXT("emote") : Shelf == EHVShelf::CallingCards ? TEXT("card") : TEXT("song");
	const bool bCards = Shelf == EHVShelf::CallingCards;
	// Emotes and songs go on a base: with several bases the player picks one.
	const bool bMulti = !bCards && Profile.Bases.Num() >= 2;
	const FString AgentName = AgentNameOrDefault();

	Store.Cards.Reset();
	// CardItems runs parallel to Store.Cards and holds each card's place in the catalog. If
	// entries 0, 3 and 7 are shown, card 1 finds its look through CardItems[1] = 3.
	CardItems.Reset();
	for (int32 i = 0; i < Profile.Catalog.Num() && Store.Cards.Num() < SHVHud::MaxCards; ++i)
	{
		const FHVLook& Look = Profile.Catalog[i];
		FHVItemCard Card;
		// SetLookArt comes last because it writes into Card; it runs only for looks of this shelf
		// that are free or owned. A look without art gets no card.
		if (Look.Kind != KindWord || !(Look.bFree || Profile.OwnsLook(Look.Kind, Look.Id)) ||
			!SetLookArt(Card, Art, Look, AgentName))
		{
			continue;
		}
		Card.Title = Look.Name;
		Card.Subtitle = Look.Line;
		bool bInUse = false;
		if (bCards)
		{
			bInUse = Profile.Card == Look.Id;
			Card.SecondButton = Button(TEXT("Preview"), 0);
			Card.BadgeButton = Button(TEXT("Achievement"), 0);
			const FHVAchievement* Ach = Profile.GetCardAchievement(Look.Id);
			FString AchName;
			// A card without an achievement has no badge, and the line below says so.
			Card.CardBadge = Ach ? HVFindAchievementBadge(Art, Profile, Ach->Id, AchName) : nullptr;
			Card.Lines.Add(bInUse ? TEXT("You leave it in every base you crack") : TEXT("Leave it in the bases you crack"));
			Card.Lines.Add(Ach ? FString::Printf(TEXT("%s on it"), *Ach->Name) : FString(TEXT("No achievement on it yet")));
		}
		else
		{
			// Several bases can share one emote or song, so the names of all that use it are
			// gathered. One is enough for the look to count as in use.
			TArray<FString> On;
			for (const FHVPlayerBase& Base : Profile.Bases)
			{
				if ((Shelf == EHVShelf::Emotes ? Base.Emote : Base.Music) == Look.Id)
				{
					On.Add(BaseName(Base));
				}
			}
			bInUse = On.Num() > 0;
			if (bInUse)
			{
				Card.Lines.Add(TEXT("On ") + FString::Join(On, TEXT(", ")));
			}
			else
			{
				Card.Lines.Add(Shelf == EHVShelf::Emotes ? TEXT("Raiders who capture your Intel see it")
													: TEXT("Raiders hear it in your base"));
			}
		}
		// With two or more bases an emote or song keeps "Put on a base" even while in use, since
		// it can still go on another one. Calling cards, and looks when there is at most one base,
		// switch between "Equip" and "Equipped".
		Card.ActionButton = !bInUse || bMulti ? Button(bMulti ? TEXT("Put on a base") : TEXT("Equip"), 0)
											  : Button(TEXT("Equipped"), 1);
		Store.Cards.Add(MoveTemp(Card));
		CardItems.Add(i);
	}
	Store.Balance = FString::Printf(TEXT("%d %s"), Store.Cards.Num(),
		Shelf == EHVShelf::Emotes ? TEXT("emotes") : bCards ? TEXT("calling cards") : TEXT("songs"));
	// Must run after the cards are in: it pulls SelectedCard back into range and sets the focus
	// ring from it.
	FinishCards(Store, bPad);
	// Only an empty message is replaced, so "Saving..." or HQ's error is not lost on an empty
	// shelf.
	if (Store.Cards.Num() == 0 && Store.Message.IsEmpty())
	{
		Store.Message = Profile.bLoaded ? TEXT("Nothing here yet. The Spy Store and the Dossier have more") : Offline;
	}
	Store.CloseButton = Button(TEXT("Close"), 0);
	Store.Hint.Reset();
	if (bPad)
	{
		// Preview and achievement buttons exist on calling cards only, so the hint names them only
		// there.
		const FString CardButtons = bCards ? FString::Printf(TEXT("%s previews, %s achievement, "),
												 *Hud->GetButtonName(3), *Hud->GetButtonName(2))
										   : FString();
		Store.Hint = FString::Printf(TEXT("%s to put it on, %s%s / %s change shelves, %s closes"),
			*Hud->GetButtonName(0), *CardButtons, *Hud->GetButtonName(4), *Hud->GetButtonName(5),
			*Hud->GetButtonName(1));
	}
}

void AHVPlayerController::OpenWhichBase(int32 CardIndex)
{
	// Both steps are checked, the card's place in CardItems and the catalog entry it points to,
	// because the catalog may have changed since the cards were built.
	if (!Hud || !CardItems.IsValidIndex(CardIndex) || !Profile.Catalog.IsValidIndex(CardItems[CardIndex]))
	{
		return;
	}
	Hud->Store.SelectedCard = CardIndex;
	// A copy, so the strings handed to EquipLook by reference do not point into the profile's
	// catalog.
	const FHVLook Look = Profile.Catalog[CardItems[CardIndex]];
	// A calling card belongs to the agent and not to a base, and with at most one base there is
	// nothing to ask. The empty base id stands for the main base.
	if (Look.Kind == TEXT("card") || Profile.Bases.Num() <= 1)
	{
		EquipLook(Look.Kind, Look.Id, FString());
		return;
	}
	// Kept while WHICH BASE? is open, because its rows tell only the base and not the look.
	PendingLookKind = Look.Kind;
	PendingLookId = Look.Id;
	WhichBaseIds.Reset();
	Screen = EHVMenuScreen::WhichBase;
	Hud->Store.bOpen = false;
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("WHICH BASE?");
	List.Subtitle = FString::Printf(TEXT("Put the %s %s on"), *Look.Name, *Look.GetKindLabel());
	List.Rows.Reset();
	List.Values.Reset();
	List.RowFlags.Reset();
	// WhichBaseIds gets one id for each base row, so "Back" is the row just past its end. With 12
	// bases the first 10 are offered and "Back" is row 10.
	for (int32 i = 0; i < Profile.Bases.Num() && i < MaxWhichBaseRows; ++i)
	{
		List.Rows.Add(BaseName(Profile.Bases[i]));
		WhichBaseIds.Add(Profile.Bases[i].Base);
	}
	List.Rows.Add(TEXT("Back"));
	List.Selected = 0;
	List.bOpen = true;
}

// Sends one look to HQ, with the HQ function chosen by its kind. The profile stays as it is until
// OnEquipLookReply, which gets kind, id and base handed along. A calling card is sent without a
// base.
void AHVPlayerController::EquipLook(const FString& Kind, const FString& Id, const FString& BaseId)
{
	if (!Hud || !HQ)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	if (!Profile.bLoaded)
	{
		Store.Message = Offline;
		Audio.Play(HVCue::Error);
		return;
	}
	Store.Message = TEXT("Saving...");
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	FString Function;
	if (Kind == TEXT("card"))
	{
		Function = TEXT("setCard");
		Data->SetStringField(TEXT("card"), Id);
	}
	else if (Kind == TEXT("emote"))
	{
		Function = TEXT("setEmote");
		Data->SetStringField(TEXT("emote"), Id);
		Data->SetStringField(TEXT("base"), BaseId);
	}
	else
	{
		Function = TEXT("setMusic");
		Data->SetStringField(TEXT("song"), Id);
		Data->SetStringField(TEXT("base"), BaseId);
	}
	HQ->Call(Function, Data, HVScreens::CallDone(this, &AHVPlayerController::OnEquipLookReply, Kind, Id, BaseId));
	// Goes back to COLLECTION without waiting for HQ; the reply redraws the shelf when it comes.
	if (Screen == EHVMenuScreen::WhichBase)
	{
		Hud->List.bOpen = false;
		Screen = EHVMenuScreen::Collection;
		Store.bOpen = true;
		ShowCollection();
		Store.Message = TEXT("Saving...");
	}
}

void AHVPlayerController::OnEquipLookReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Kind, FString Id,
	FString BaseId, bool bOk, TSharedPtr<FJsonValue>, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	FHVProfile& Profile = Self->Profile;
	FString Message;
	// The answer's content is not used: success alone says that the values sent are now in force.
	if (bOk)
	{
		// The new state shows at once; the next profile answer brings HQ's view.
		if (Kind == TEXT("card"))
		{
			Profile.Card = Id;
		}
		else if (FHVPlayerBase* Base = Profile.FindBase(BaseId))
		{
			(Kind == TEXT("emote") ? Base->Emote : Base->Music) = Id;
		}
		// The main base's emote is held in two places, its entry in the list and the profile
		// itself, and both have to change together.
		if (Kind == TEXT("emote") && BaseId.IsEmpty())
		{
			Profile.Emote = Id;
		}
		const FHVLook* Look = Profile.FindLook(Kind, Id);
		// A look no longer in the catalog is named by its id.
		Message = FString::Printf(TEXT("%s is on"), Look ? *Look->Name : *Id);
		Self->Audio.Play(HVCue::Place);
	}
	else
	{
		Message = HVScreens::ErrorOr(Error, NotSaved);
	}
	if (Self->Hud)
	{
		// The message is set before the redraw, which would otherwise put its own text in on an
		// empty shelf.
		Self->Hud->Store.Message = Message;
	}
	if (Self->Screen == EHVMenuScreen::Collection)
	{
		Self->ShowCollection();
	}
}

// ---- The calling-card preview -----------------------------------------------

void AHVPlayerController::OpenCardPreview(const FHVLook& Look)
{
	// A look that is no calling card, or has no picture, leaves the open screen untouched, as
	// nothing is changed before this check.
	UTexture2D* Texture = CardTexture(Art, Look.Id);
	if (!Hud || Look.Kind != TEXT("card") || !Texture)
	{
		return;
	}
	// Remembered before Screen is overwritten, so that closing the preview can lead back to where
	// it was opened.
	PreviewReturnScreen = Screen;
	PreviewMusic = NAME_None;
	Screen = EHVMenuScreen::CardPreview;
	Hud->Store.bOpen = false;
	const FString Back = Hud->bUsingPad ? FString::Printf(TEXT("Press %s to go back"), *Hud->GetButtonName(0))
										: FString(TEXT("Click to go back"));
	const FString Agent = AgentNameOrDefault();
	Hud->ShowCard(Texture, Agent, FString::Printf(TEXT("%s cracked %s and left their calling card"), *Agent, TEXT("your base")),
		FString::Printf(TEXT("This is what your rival sees when they find the %s card. %s"), *Look.Name, *Back));
	if (const FHVAchievement* Ach = Profile.GetCardAchievement(Look.Id))
	{
		FillCardWidget(*Ach);
	}
}

// Puts the achievement's badge and name on the card being shown. HVFindAchievementBadge fills Name
// on the way; without a badge the card is left as it is.
void AHVPlayerController::FillCardWidget(const FHVAchievement& Achievement)
{
	FString Name;
	UTexture2D* Badge = HVFindAchievementBadge(Art, Profile, Achievement.Id, Name);
	if (Hud && Badge)
	{
		Hud->SetCardIcon(Badge, Name);
	}
}

// ---- INTEL EMOTE --------------------------------------------------------------

void AHVPlayerController::OpenIntelEmotePicker(const FString& BaseId)
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::IntelEmote;
	EmotePickerBase = BaseId;
	EmotePickerIds.Reset();
	if (Art)
	{
		Art->Emotes.GetKeys(EmotePickerIds);
	}
	// A map gives its keys in no fixed order, and FName's own fast comparison is not alphabetical,
	// so they are sorted by text to keep the rows in the same places each time.
	EmotePickerIds.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
	const FString Current = Profile.GetBaseEmote(BaseId);
	// The base's own emote is always offered; others when free or owned.
	EmotePickerIds.RemoveAll([this, &Current](const FName& Id) {
		// An emote stays if it passes one of three tests: it is the base's current one, it is
		// free, or it is owned. The catalog may not know an id, hence the null check.
		const FString Text = Id.ToString();
		const FHVLook* Look = Profile.FindLook(TEXT("emote"), Text);
		return !(Text == Current || (Look && Look->bFree) || Profile.OwnsLook(TEXT("emote"), Text));
	});
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("INTEL EMOTE");
	List.Subtitle =
		FString::Printf(TEXT("The raider who captures %s's Intel sees it"), *PickerBaseName(Profile, BaseId));
	List.Values.Reset();
	List.RowFlags.Reset();
	List.bOpen = true;
	FillEmotePicker();
	const int32 At = EmotePickerIds.IndexOfByPredicate([&Current](const FName& Id) { return Id.ToString() == Current; });
	// Row 0 is "None", so the third emote (At = 2) is on row 3. No emote, or one without art,
	// selects row 0.
	List.Selected = At == INDEX_NONE ? 0 : At + 1;
	// PreviewEmote ignores a row it has already shown. Minus one matches no row, so the first
	// preview always goes through, even if the picker was last left on this same row.
	PreviewedEmoteRow = -1;
	PreviewEmote(List.Selected);
}

// Writes the rows only and leaves the selection and EmotePickerIds alone, so it can run again
// after a save to move the "(this base's)" mark without moving the highlight.
void AHVPlayerController::FillEmotePicker()
{
	if (!Hud)
	{
		return;
	}
	TArray<FString>& Rows = Hud->List.Rows;
	Rows.Reset();
	const FString Current = Profile.GetBaseEmote(EmotePickerBase);
	Rows.Add(Current.IsEmpty() ? FString(TEXT("None")) + ThisBase : FString(TEXT("None")));
	for (const FName& Id : EmotePickerIds)
	{
		const FHVEmoteArt* Emote = Art ? Art->Emotes.Find(Id) : nullptr;
		const FString Text = Id.ToString();
		Rows.Add((Emote ? Emote->Name : Text) + (Text == Current ? ThisBase : TEXT("")));
	}
	Rows.Add(TEXT("Spy Store: more emotes"));
	Rows.Add(TEXT("Close"));
}

void AHVPlayerController::PreviewEmote(int32 Row)
{
	// Returning on an unchanged row keeps the emote from being started again.
	if (!Hud || Row == PreviewedEmoteRow)
	{
		return;
	}
	PreviewedEmoteRow = Row;
	// "None", the store row and "Close" match no id, so they hide the emote shown before.
	const FHVEmoteArt* Emote = Art && EmotePickerIds.IsValidIndex(Row - 1) ? Art->Emotes.Find(EmotePickerIds[Row - 1]) : nullptr;
	if (Emote)
	{
		// No duration: it stays until the highlight moves or the picker closes.
		Hud->ShowEmote(*Emote, FString(), 0.0);
	}
	else
	{
		Hud->Emote.bVisible = false;
	}
}

// Row must be "None" or an emote. The store row and "Close" match no id either and would be taken
// for "None", which removes the base's emote, so the caller has to handle those two itself.
void AHVPlayerController::RequestSetEmote(int32 Row)
{
	if (!Hud || !HQ)
	{
		return;
	}
	const FString Emote = EmotePickerIds.IsValidIndex(Row - 1) ? EmotePickerIds[Row - 1].ToString() : FString();
	Hud->List.Selected = Row;
	PreviewEmote(Row);
	// Compared with the HQ data of this moment, answers still under way or not.
	if (Emote == Profile.GetBaseEmote(EmotePickerBase))
	{
		return;
	}
	if (!Profile.bLoaded)
	{
		Hud->List.Subtitle = Offline;
		Audio.Play(HVCue::Error);
		return;
	}
	Hud->List.Subtitle = TEXT("Saving...");
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("emote"), Emote);
	Data->SetStringField(TEXT("base"), EmotePickerBase);
	// The base goes along with the call, because the picker may be open for another base when the
	// answer comes.
	HQ->Call(TEXT("setEmote"), Data,
		HVScreens::CallDone(this, &AHVPlayerController::OnSetEmoteReply, Emote, EmotePickerBase));
}

void AHVPlayerController::OnSetEmoteReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Emote, FString BaseId,
	bool bOk, TSharedPtr<FJsonValue>, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	// Found out once for both outcomes: the profile is updated wherever the player is, while the
	// list is written only if it still shows this picker.
	const bool bOpen = Self->Hud && Self->Screen == EHVMenuScreen::IntelEmote;
	if (bOk)
	{
		if (BaseId.IsEmpty())
		{
			Self->Profile.Emote = Emote;
		}
		if (FHVPlayerBase* Base = Self->Profile.FindBase(BaseId))
		{
			Base->Emote = Emote;
		}
		if (bOpen)
		{
			Self->FillEmotePicker();
			Self->Hud->List.Subtitle = Emote.IsEmpty()
				? TEXT("No emote: raiders who capture this base's Intel see nothing")
				: TEXT("Saved. The raider who captures this base's Intel sees it");
		}
	}
	else if (bOpen)
	{
		Self->Hud->List.Subtitle = HVScreens::ErrorOr(Error, NotSaved);
	}
}

// ---- BASE MUSIC ---------------------------------------------------------------

void AHVPlayerController::OpenBaseMusicPicker(const FString& BaseId)
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::BaseMusic;
	MusicPickerBase = BaseId;
	MusicPickerIds.Reset();
	// The songs keep the catalog's order and must be free or owned and have music to play. Unlike
	// in the emote picker, the base's current song gets no exception; if it is missing here, row 0
	// is selected.
	for (const FHVLook& Look : Profile.Catalog)
	{
		if ((Look.bFree || Profile.OwnsLook(Look.Kind, Look.Id)) && IsSongWithMusic(Look))
		{
			MusicPickerIds.Add(FName(*Look.Id));
		}
	}
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("BASE MUSIC");
	List.Subtitle = FString::Printf(TEXT("Raiders hear it in %s"), *PickerBaseName(Profile, BaseId));
	List.Values.Reset();
	List.RowFlags.Reset();
	List.bOpen = true;
	FillMusicPicker();
	const FString Current = Profile.GetBaseMusic(BaseId);
	const int32 At = Current.IsEmpty() ? INDEX_NONE : MusicPickerIds.IndexOfByKey(FName(*Current));
	List.Selected = At == INDEX_NONE ? 0 : At + 1;
	// Starts with the song of the selected row, so opening the picker plays what the base has now.
	PreviewMusic = MusicForRow(MusicPickerIds, List.Selected);
}

// The same layout as the emote rows: row 0 for no choice, one row for each id, then the store and
// "Close". MusicForRow and RequestSetMusic count on it.
void AHVPlayerController::FillMusicPicker()
{
	if (!Hud)
	{
		return;
	}
	TArray<FString>& Rows = Hud->List.Rows;
	Rows.Reset();
	const FString Current = Profile.GetBaseMusic(MusicPickerBase);
	Rows.Add(Current.IsEmpty() ? FString(TEXT("Raid music")) + ThisBase : FString(TEXT("Raid music")));
	for (const FName& Id : MusicPickerIds)
	{
		const FString Text = Id.ToString();
		const FHVLook* Look = Profile.FindLook(TEXT("song"), Text);
		// The name comes from the catalog; a song not found there shows its id.
		Rows.Add((Look ? Look->Name : Text) + (Text == Current ? ThisBase : TEXT("")));
	}
	Rows.Add(TEXT("Spy Store: more songs"));
	Rows.Add(TEXT("Close"));
}

void AHVPlayerController::RequestSetMusic(int32 Row)
{
	if (!Hud || !HQ)
	{
		return;
	}
	const FString Song = MusicPickerIds.IsValidIndex(Row - 1) ? MusicPickerIds[Row - 1].ToString() : FString();
	Hud->List.Selected = Row;
	// Set before the checks below, so the song is heard even when it is already the base's own or
	// HQ can't be reached.
	PreviewMusic = MusicForRow(MusicPickerIds, Row);
	const FHVPlayerBase* Base = Profile.FindBase(MusicPickerBase);
	// An unknown base counts as having no song, so choosing the raid music for it sends nothing.
	if (Song == (Base ? Base->Music : FString()))
	{
		return;
	}
	if (!Profile.bLoaded)
	{
		Hud->List.Subtitle = Offline;
		Audio.Play(HVCue::Error);
		return;
	}
	Hud->List.Subtitle = TEXT("Saving...");
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("song"), Song);
	Data->SetStringField(TEXT("base"), MusicPickerBase);
	HQ->Call(TEXT("setMusic"), Data,
		HVScreens::CallDone(this, &AHVPlayerController::OnSetMusicReply, Song, MusicPickerBase));
}

void AHVPlayerController::OnSetMusicReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Song, FString BaseId,
	bool bOk, TSharedPtr<FJsonValue>, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	const bool bOpen = Self->Hud && Self->Screen == EHVMenuScreen::BaseMusic;
	if (bOk)
	{
		// The profile has no music of its own: only the base's changes.
		if (FHVPlayerBase* Base = Self->Profile.FindBase(BaseId))
		{
			Base->Music = Song;
		}
		if (bOpen)
		{
			// The rows are written again so that the "(this base's)" mark moves to the new song;
			// the highlight stays where the player has it.
			Self->FillMusicPicker();
			Self->Hud->List.Subtitle =
				Song.IsEmpty() ? TEXT("Raiders hear the raid music") : TEXT("Saved. Raiders hear it in this base");
		}
	}
	else if (bOpen)
	{
		Self->Hud->List.Subtitle = HVScreens::ErrorOr(Error, NotSaved);
	}
}

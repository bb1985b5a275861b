// DOSSIER, the season's track of Case Files with the paid Dossier, and CASE
// FILE, the bases cracked while one Case File was being filled ("dossierFile"),
// with a kept base raided again or looked at and the way back to it.
#include "HVCardScreens.h"
#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVLayoutJson.h"
#include "HVPlayerController.h"
#include "HVScreenRequests.h"
#include "Game/Modes/HVRaidHudTexts.h"
#include "Game/Modes/HVRaidMode.h"
#include "Game/Modes/HVResultsMode.h"

using namespace HVCardScreens;

namespace
{
// Shown while the profile is loaded but holds no Case Files yet. ShowDossier also compares the
// message with this text to know when the wait is over.
const TCHAR* const OpeningDossier = TEXT("Opening the Dossier...");

// Intel captured toward the Case File in progress: never below 0.
int64 IntelInProgress(const FHVDossier& Dossier)
{
	// The season's Intel less what the reached Case Files used up. With 2,500 Intel, 2 files
	// reached and 1,000 a file, 500 is left toward the third. Both factors are widened to 64 bits
	// before multiplying, so a large product doesn't wrap at 32.
	return FMath::Max<int64>(0, int64(Dossier.Intel) - int64(Dossier.File) * int64(Dossier.IntelPerFile));
}

// Shared by the DOSSIER card and the CASE FILE balance line, so both screens give the same numbers
// for the file in progress.
FString InProgressText(const FHVDossier& Dossier)
{
	return FString::Printf(TEXT("In progress: %s / %s Intel"), *HVFormatNumber(IntelInProgress(Dossier)),
		*HVFormatNumber(Dossier.IntelPerFile));
}

// Index counts from 0 while Case Files count from 1, so callers pass the file number less one. A
// reward list shorter than the other gives an empty text instead of a bad read.
FString RewardAt(const TArray<FString>& Rewards, int32 Index)
{
	return Rewards.IsValidIndex(Index) ? Rewards[Index] : FString();
}

// One kept base of a "dossierFile" answer; a missing or mistyped key keeps
// the field's default.
FHVCaseFileBase ReadCaseFileBase(const FJsonObject& Object)
{
	FHVCaseFileBase Base;
	Object.TryGetStringField(TEXT("raid"), Base.Raid);
	Object.TryGetStringField(TEXT("base"), Base.Base);
	Object.TryGetStringField(TEXT("agent"), Base.Agent);
	Object.TryGetStringField(TEXT("outcome"), Base.Outcome);
	Object.TryGetStringField(TEXT("layout"), Base.Layout);
	Base.Intel = HVScreens::ReadInt(Object, TEXT("intel"), 0);
	// The time is read as a double and then cut to a whole number. A double holds whole numbers
	// exactly up to 2^53, far beyond a time in milliseconds.
	double At = 0.0;
	if (Object.TryGetNumberField(TEXT("at"), At))
	{
		Base.At = FMath::TruncToInt64(At);
	}
	if (TOptional<TArray<FString>> Badges = HVReadStrings(Object, TEXT("badges")))
	{
		Base.Badges = std::move(*Badges);
	}
	return Base;
}

// One label for each id, in the same order. The Case File card and the results text both join this
// list, each with its own separator.
TArray<FString> BadgeLabels(const TArray<FString>& Badges)
{
	TArray<FString> Labels;
	for (const FString& Id : Badges)
	{
		Labels.Add(HVBadgeLabel(Id));
	}
	return Labels;
}
}

// ---- DOSSIER ------------------------------------------------------------------

void AHVPlayerController::OpenDossier()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const FHVDossier& Dossier = Profile.Dossier;
	const int32 Files = Dossier.FreeRewards.Num();
	Screen = EHVMenuScreen::Dossier;
	// The number of free rewards stands for the number of Case Files, and 0 means the season isn't
	// here yet. Card 0 is the paid Dossier, so card i is Case File i: with 2 of 10 reached the
	// selection is card 3, and with all 10 reached the clamp keeps it at 10.
	Store.SelectedTab = 0;
	Store.Message.Reset();
	Store.bOpen = true;
	// The Case File in progress, or the last one when all are reached.
	Store.SelectedCard = Files == 0 ? 0 : FMath::Clamp(Dossier.File + 1, 1, Files);
	ShowDossier();
	if (Files == 0)
	{
		// Asked for after ShowDossier, so the screen already shows its waiting or failure line
		// while the profile is on its way.
		RequestProfile();
	}
}

// Rebuilds the whole screen from Profile and can be called again at any time. It leaves the
// selected card and most messages alone, so a caller sets those first and then calls this.
void AHVPlayerController::ShowDossier()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const FHVDossier& Dossier = Profile.Dossier;
	const int32 Files = Dossier.FreeRewards.Num();
	Store.Title = TEXT("DOSSIER");
	Store.Tabs.Reset();
	ShelfKinds.Reset();
	Store.Cards.Reset();
	// CardItems runs parallel to Store.Cards and is refilled in the same loop. SelectDossierRow
	// reads it to turn a card index back into an item, so each card added needs its entry.
	CardItems.Reset();
	if (Files == 0)
	{
		Store.Balance.Reset();
	}
	else if (Dossier.File < Files)
	{
		Store.Balance = FString::Printf(TEXT("%s      Case File %d of %d      %s Intel this season"), *Dossier.Name,
			FMath::Clamp(Dossier.File + 1, 1, Files), Files, *HVFormatNumber(Dossier.Intel));
	}
	else
	{
		Store.Balance = FString::Printf(TEXT("%s      All %d Case Files reached      %s Intel this season"),
			*Dossier.Name, Files, *HVFormatNumber(Dossier.Intel));
	}

	if (Files > 0)
	{
		FHVItemCard Paid;
		Paid.Title = Dossier.bPaid ? TEXT("Paid Dossier: open") : TEXT("Paid Dossier");
		Paid.Subtitle = Dossier.bPaid ? TEXT("Every Case File's paid reward is yours as you reach it")
									  : TEXT("A paid reward with every Case File");
		Paid.Lines = {TEXT("Emotes and calling cards no one else can get"),
			TEXT("Every base you crack kept, to run again or look at"), TEXT("Cash back along the way")};
		Paid.Image = GearIcon(Art, TEXT("dossier"));
		if (Dossier.bPaid)
		{
			Paid.ActionButton = Button(TEXT("Yours"), 1);
		}
		else
		{
			Paid.Price = HVFormatNumber(Dossier.Price) + TEXT(" Cash");
			// The order matters: a purchase under way shows as opening even if the Cash on hand is
			// below the price.
			Paid.ActionButton = bPurchaseBusy				   ? Button(TEXT("Opening..."), 2)
				: Profile.Cash < Dossier.Price ? Button(TEXT("Need Cash"), 2)
											   : Button(TEXT("Get it"), 0);
		}
		Store.Cards.Add(MoveTemp(Paid));
		// Item 0 marks the paid Dossier. The Case Files below use their own numbers from 1, which
		// is how SelectDossierRow tells them apart.
		CardItems.Add(0);
	}
	// The paid card already takes one place, so at the limit one Case File fewer fits than
	// MaxCards.
	for (int32 i = 1; i <= Files && Store.Cards.Num() < SHVHud::MaxCards; ++i)
	{
		const bool bReached = i <= Dossier.File;
		FHVItemCard Card;
		Card.Title = FString::Printf(TEXT("Case File %d"), i);
		if (bReached)
		{
			Card.Subtitle = TEXT("Reached");
		}
		else if (int64(i) == int64(Dossier.File) + 1)
		{
			Card.Subtitle = InProgressText(Dossier);
			const float Done = float(int64(Dossier.Intel) - int64(Dossier.File) * int64(Dossier.IntelPerFile));
			// A file size below 1 counts as full, which also avoids dividing by zero. Otherwise
			// 500 of 1,000 gives 0.5, and the clamp keeps odd profile numbers inside the bar.
			Card.Progress = Dossier.IntelPerFile < 1 ? 1.0f : FMath::Clamp(Done / float(Dossier.IntelPerFile), 0.0f, 1.0f);
		}
		else
		{
			Card.Subtitle = FString::Printf(
				TEXT("At %s Intel this season"), *HVFormatNumber(int64(i) * int64(Dossier.IntelPerFile)));
		}
		Card.Lines.Add(TEXT("Free: ") + RewardAt(Dossier.FreeRewards, i - 1) + (bReached ? TEXT("  (yours)") : TEXT("")));
		// The paid reward is marked as owned when the file is reached and the Dossier is paid; the
		// free one needs just the first.
		Card.Lines.Add(TEXT("Paid: ") + RewardAt(Dossier.PaidRewards, i - 1) +
			(bReached && Dossier.bPaid ? TEXT("  (yours)") : TEXT("")));
		Card.Image = Badge(Art, TEXT("casefile"));
		// Reached files and the one in progress can be opened: with 2 reached, files 1 to 3 open
		// and 4 is locked. SelectDossierRow makes the same test, so change both together.
		Card.ActionButton =
			int64(i) <= int64(Dossier.File) + 1 ? Button(TEXT("Open"), 0) : Button(TEXT("Locked"), 2);
		Store.Cards.Add(MoveTemp(Card));
		CardItems.Add(i);
	}
	FinishCards(Store, Hud->bUsingPad);
	if (Store.Cards.Num() > 0)
	{
		// Just the waiting line is dropped once cards exist. Another message, such as the one
		// SelectDossierRow sets for a locked file, must survive this redraw.
		if (Store.Message == OpeningDossier)
		{
			Store.Message.Reset();
		}
	}
	else
	{
		Store.Message = Profile.bLoaded ? OpeningDossier : TEXT("Can't reach HQ right now");
	}
	Store.CloseButton = Button(TEXT("Close"), 0);
	Store.Hint = Hud->bUsingPad ? FString::Printf(TEXT("%s opens a Case File, %s closes"), *Hud->GetButtonName(0),
									  *Hud->GetButtonName(1))
								: FString();
}

void AHVPlayerController::SelectDossierRow(int32 CardIndex)
{
	if (!Hud || !CardItems.IsValidIndex(CardIndex))
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const FHVDossier& Dossier = Profile.Dossier;
	Store.SelectedCard = CardIndex;
	const int32 Item = CardItems[CardIndex];
	if (Item > 0)
	{
		if (int64(Item) <= int64(Dossier.File) + 1)
		{
			// RequestDossierFile switches to the CASE FILE screen, so returning here keeps
			// ShowDossier from drawing over it.
			RequestDossierFile(Item);
			return;
		}
		Store.Message = FString::Printf(TEXT("Case File %d opens at %s Intel this season"), Item,
			*HVFormatNumber(int64(Item) * int64(Dossier.IntelPerFile)));
		Audio.Play(HVCue::Error);
	}
	else if (!Dossier.bPaid)
	{
		BuyDossier();
	}
	else
	{
		Store.Message = TEXT("Your paid Dossier is open: every Case File's paid reward comes as you reach it");
	}
	ShowDossier();
}

// ---- CASE FILE ----------------------------------------------------------------

void AHVPlayerController::RequestDossierFile(int32 Number)
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	Screen = EHVMenuScreen::CaseFile;
	CaseFile = Number;
	// The last file's bases go before the first redraw, or they would stand under the new number
	// until HQ answers.
	CaseFileBases.Reset();
	// Keeps ShowCaseFile from calling the file empty before HQ has answered.
	bCaseFileLoading = true;
	Store.SelectedCard = 0;
	Store.Message = TEXT("Opening the Case File...");
	Store.bOpen = true;
	ShowCaseFile();
	if (!HQ)
	{
		return;
	}
	// Each opening has its own number: only the answer to the latest one
	// fills the screen, so a Case File reopened before its first answer came
	// never shows its bases twice.
	const int32 Request = ++CaseFileRequest;
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetNumberField(TEXT("file"), double(Number));
	// Request and Number travel with the call, so OnCaseFileReply can compare them with what the
	// screen shows by then.
	HQ->Call(TEXT("dossierFile"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnCaseFileReply, Request, Number));
}

void AHVPlayerController::OnCaseFileReply(TWeakObjectPtr<AHVPlayerController> Weak, int32 Request, int32 Number,
	bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	// The controller may be gone by the time HQ answers, so everything here goes through the weak
	// pointer.
	AHVPlayerController* Self = Weak.Get();
	// An answer counts just for the screen that asked. If the player opens file 3, goes back and
	// opens file 4, the late answer for 3 fails the number test and changes nothing, not even the
	// loading flag that 4 still needs.
	if (!Self || !Self->Hud || Self->Screen != EHVMenuScreen::CaseFile || Number != Self->CaseFile ||
		Request != Self->CaseFileRequest)
	{
		return;
	}
	Self->bCaseFileLoading = false;
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	const TArray<TSharedPtr<FJsonValue>>* Bases = nullptr;
	if (Answer && Answer->TryGetArrayField(TEXT("bases"), Bases) && Bases)
	{
		for (const TSharedPtr<FJsonValue>& Value : *Bases)
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			// An entry that isn't an object is skipped, and the rest of the list still shows.
			if (Value && Value->TryGetObject(Object) && Object && *Object)
			{
				Self->CaseFileBases.Add(ReadCaseFileBase(**Object));
			}
		}
		// An empty list is a good answer too. With the message cleared, ShowCaseFile can put its
		// "No bases" line there.
		Self->Hud->Store.Message.Reset();
	}
	else
	{
		Self->Hud->Store.Message = HVScreens::ErrorOr(Error, TEXT("HQ couldn't open the Case File; try again"));
	}
	Self->ShowCaseFile();
}

void AHVPlayerController::ShowCaseFile()
{
	if (!Hud)
	{
		return;
	}
	FHVStoreView& Store = Hud->Store;
	const FHVDossier& Dossier = Profile.Dossier;
	const int32 Files = Dossier.FreeRewards.Num();
	Store.Title = FString::Printf(TEXT("CASE FILE %d"), CaseFile);
	Store.Tabs.Reset();
	ShelfKinds.Reset();
	Store.Cards.Reset();
	CardItems.Reset();
	// Also taken when the profile has no Case Files, since Files is then 0.
	if (CaseFile < 1 || CaseFile > Files)
	{
		Store.Balance.Reset();
	}
	else if (Dossier.File < CaseFile)
	{
		Store.Balance = InProgressText(Dossier);
	}
	else
	{
		Store.Balance = FString::Printf(TEXT("Reached      Free: %s      Paid: %s"),
			*RewardAt(Dossier.FreeRewards, CaseFile - 1), *RewardAt(Dossier.PaidRewards, CaseFile - 1));
	}
	for (int32 i = 0; i < CaseFileBases.Num() && Store.Cards.Num() < SHVHud::MaxCards; ++i)
	{
		const FHVCaseFileBase& Base = CaseFileBases[i];
		FHVItemCard Card;
		Card.Title = Base.Base;
		Card.Subtitle = FString::Printf(TEXT("Agent %s      +%s Intel"), *Base.Agent, *HVFormatNumber(Base.Intel));
		Card.Lines.Add(FString::Printf(TEXT("%s, %s"), *HVFormatDate(Base.At),
			Base.Outcome == TEXT("escaped") ? TEXT("the whole Intel out") : TEXT("out with part of the Intel")));
		if (Base.Badges.Num() > 0)
		{
			Card.Lines.Add(FString::Join(BadgeLabels(Base.Badges), TEXT(", ")));
		}
		Card.Image = Art ? Art->SpyIcon.Get() : nullptr;
		for (const FString& Id : Base.Badges)
		{
			// A badge without a picture gets no icon, but its label is still in the line above.
			if (UTexture2D* Texture = Badge(Art, Id))
			{
				Card.Icons.Add(Texture);
			}
		}
		// An empty layout means there is no base to open. The label then depends on whether the
		// paid Dossier is open now, as does the message in SelectCaseFileRow.
		if (Base.Layout.IsEmpty())
		{
			Card.ActionButton = Button(Dossier.bPaid ? TEXT("Not kept") : TEXT("Kept with the paid Dossier"), 2);
		}
		else
		{
			Card.ActionButton = Button(TEXT("Run Again"), 0);
			Card.SecondButton = Button(TEXT("Look"), 0);
		}
		Store.Cards.Add(MoveTemp(Card));
		// Here an item is an index into CaseFileBases, not a Case File number as on the DOSSIER
		// screen. SelectCaseFileRow checks both steps of that lookup.
		CardItems.Add(i);
	}
	FinishCards(Store, Hud->bUsingPad);
	if (!bCaseFileLoading && Store.Cards.Num() == 0 && Store.Message.IsEmpty())
	{
		Store.Message = TEXT("No bases in this Case File yet. Capture Intel in raids to fill it");
	}
	Store.CloseButton = Button(TEXT("Back"), 0);
	Store.Hint = Hud->bUsingPad ? FString::Printf(TEXT("%s Run Again, %s Look, %s back to the Dossier"),
									  *Hud->GetButtonName(0), *Hud->GetButtonName(3), *Hud->GetButtonName(1))
								: FString();
}

void AHVPlayerController::SelectCaseFileRow(int32 CardIndex, bool bLook)
{
	if (!Hud || !CardItems.IsValidIndex(CardIndex) || !CaseFileBases.IsValidIndex(CardItems[CardIndex]))
	{
		return;
	}
	Hud->Store.SelectedCard = CardIndex;
	// A copy, so the base passed on doesn't depend on the list staying as it is while the menu
	// closes.
	const FHVCaseFileBase Base = CaseFileBases[CardItems[CardIndex]];
	if (!Base.Layout.IsEmpty())
	{
		CloseMenu();
		OpenCaseFileBase(Base, !bLook);
		return;
	}
	Hud->Store.Message = Profile.Dossier.bPaid
		? TEXT("This base was cracked before the paid Dossier was open, so it wasn't kept")
		: TEXT("The paid Dossier keeps every base you crack, to run again or look at");
	ShowCaseFile();
}

void AHVPlayerController::OpenCaseFileBase(const FHVCaseFileBase& Base, bool bRunAgain)
{
	// Read before any mode is set, so a layout that can't be parsed leaves the current mode in
	// place. The menu is closed by then, so the word goes to the title status.
	const TOptional<FHVBaseLayout> Layout = ParseLayoutJson(Base.Layout);
	if (!Layout)
	{
		Profile.TitleStatus = TEXT("That base couldn't be read");
		return;
	}
	// Number is copied into the mode's callbacks, because CaseFile may have changed by the time
	// the player comes back.
	const int32 Number = CaseFile;
	// Drops any earlier way back; the mode's own callback sets it again when the player leaves.
	PendingCaseFile = 0;
	if (bRunAgain)
	{
		// The mode is built later, so the lambda holds its own copies of the layout and the base;
		// the local ones are gone by then.
		SetPendingMode([this, Layout = *Layout, Base, Number]() { return MakeCaseFileRaidMode(Layout, Base, Number); });
		return;
	}
	FString Text = FString::Printf(TEXT("Agent %s      +%s Intel      %s"), *Base.Agent, *HVFormatNumber(Base.Intel),
		*HVFormatDate(Base.At));
	if (Base.Badges.Num() > 0)
	{
		Text += TEXT("\n") + FString::Join(BadgeLabels(Base.Badges), TEXT("   "));
	}
	SetPendingMode([this, Layout = *Layout, Base, Number, Text]() {
		return MakeCaseFileResultsMode(Layout, Base, Number, Text);
	});
}

// The last callback runs the same base again by way of OpenCaseFileBase, which parses the kept
// layout anew and sets a fresh raid as the pending mode.
TUniquePtr<FHVMode> AHVPlayerController::MakeCaseFileRaidMode(
	const FHVBaseLayout& Layout, const FHVCaseFileBase& Base, int32 Number)
{
	// A training raid with the default loadout, never reported to HQ; whatever
	// the outcome, the way back is the same Case File.
	return MakeUnique<FHVRaidMode>(MakeModeContext(), EHVRaidKind::Training, Layout, FHVRaidOffer(),
		HVScreens::WhileAlive(this,
			[Number](AHVPlayerController& Self, EHVRaidOutcome, const FString&, int32) {
				// Set before ReturnToTitle, so the number is in place during the return.
				Self.PendingCaseFile = Number;
				Self.ReturnToTitle();
			}),
		HVScreens::WhileAlive(this, [Base](AHVPlayerController& Self) { Self.OpenCaseFileBase(Base, true); }));
}

// The first callback goes from looking to running the base, the second back to the Case File. Both
// hold copies, so neither needs the list the base came from.
TUniquePtr<FHVMode> AHVPlayerController::MakeCaseFileResultsMode(
	const FHVBaseLayout& Layout, const FHVCaseFileBase& Base, int32 Number, const FString& Text)
{
	return MakeUnique<FHVResultsMode>(MakeModeContext(), Layout, Base.Base.ToUpper(),
		FString::Printf(TEXT("As you cracked it   Case File %d"), Number), Text,
		HVScreens::WhileAlive(this, [Base](AHVPlayerController& Self) { Self.OpenCaseFileBase(Base, true); }),
		HVScreens::WhileAlive(this, [Number](AHVPlayerController& Self) {
			Self.PendingCaseFile = Number;
			Self.ReturnToTitle();
		}));
}

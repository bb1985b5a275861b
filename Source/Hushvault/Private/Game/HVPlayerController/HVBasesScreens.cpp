// The player's bases at HQ: BASES with its pages, creating and renaming a
// base, rating a base (by the bots or by the player's own test run) with its
// report, putting it up for raids, marking it cleared, and the screen with
// the main base's code for friends.
#include "Game/HVPlayerController/HVScreenRequests.h"

#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVLayoutJson.h"
#include "HVPath.h"
#include "HVRaidSim.h"
#include "HVSaveStore.h"
#include "Game/Modes/HVMode.h"

namespace
{
// Bases on one page of BASES.
constexpr int32 BasesPerPage = 6;
// A main-base test run that gets this much of the Intel out is rated.
constexpr int32 RatedIntelPercent = 10;

// An empty log stands for a run by the bots and picks this text; a rating asked for with the
// player's own log picks the one below.
const TCHAR* const RunningBotsText = TEXT("The bots are running it...");
const TCHAR* const RunningAgentsText = TEXT("Test agents are running it...");
// RequestRateBase, OnRateBaseReply and OnReleaseBaseReply share these two rows, so a refused
// release brings back the very rows the rating had shown.
const TCHAR* const AdjustRow = TEXT("Adjust Security");
const TCHAR* const ActivateRow = TEXT("Activate Base Defences");

// Tiles between two points, counting diagonal steps as one.
int32 TileDistance(FIntPoint A, FIntPoint B)
{
	// The larger of the two offsets: from (2,3) to (5,4) they are 3 and 1, so the distance is 3.
	// Walls play no part in it.
	return FMath::Max(FMath::Abs(A.X - B.X), FMath::Abs(A.Y - B.Y));
}

// Where an element stands, said from the entry's and the intel's point of view.
FString PlaceWords(const FHVBaseLayout& Layout, FIntPoint At)
{
	// The intel is tested before the entry, so an element within two tiles of both reads "by the
	// intel". A layout may lack either tile; then its test is skipped and the path below is not
	// looked for.
	const TOptional<FIntPoint> Intel = Layout.FindTile(TEXT('I'));
	const TOptional<FIntPoint> Entry = Layout.FindTile(TEXT('E'));
	if (Intel && TileDistance(At, *Intel) <= 2)
	{
		return TEXT("by the intel");
	}
	if (Entry && TileDistance(At, *Entry) <= 2)
	{
		return TEXT("by the entry");
	}
	if (Intel && Entry)
	{
		// Further away, the place is told by how far along the walk from entry to intel the
		// closest path tile lies. Without a path the text falls through to "in your base".
		const TOptional<TArray<FIntPoint>> Path = FindPath(Layout, *Entry, *Intel);
		if (Path && Path->Num() >= 1)
		{
			int32 Nearest = 0;
			for (int32 i = 1; i < Path->Num(); ++i)
			{
				// The strict comparison keeps the first of equally close tiles, the one nearer the
				// entry.
				if (TileDistance((*Path)[i], At) < TileDistance((*Path)[Nearest], At))
				{
					Nearest = i;
				}
			}
			// Counting from one makes the last tile exactly 1.0. On a path of 9 tiles index 2
			// gives 0.33, "near the entry"; index 5 gives 0.667, still "halfway in"; index 6 gives
			// 0.78, "near the intel".
			const float Along = static_cast<float>(Nearest + 1) / static_cast<float>(Path->Num());
			if (Along >= 0.67f)
			{
				return TEXT("near the intel");
			}
			return Along >= 0.34f ? TEXT("halfway in") : TEXT("near the entry");
		}
	}
	return TEXT("in your base");
}

// One element that spotted test agents. Name holds the finished words from HVDescribeSecurity,
// ready to follow "Your", and not HQ's id.
struct FStopper
{
	FString Name;
	int32 Runs = 0;
};
}

// Turns an id from HQ's answer into words such as "camera by the entry". It looks in RatingLayout,
// the layout that was sent, because the ids belong to that one. An id that is neither a camera nor
// a guard with a route gives an empty string, and the report leaves such entries out.
FString HVDescribeSecurity(const AHVPlayerController& Controller, const FString& Id)
{
	const FHVBaseLayout& Layout = Controller.RatingLayout;
	if (const FHVCameraDef* Camera = Layout.FindCamera(Id))
	{
		return TEXT("camera ") + PlaceWords(Layout, FIntPoint(Camera->X, Camera->Y));
	}
	const FHVGuardDef* Guard = Layout.FindGuard(Id);
	if (Guard && Guard->Route.Num() > 0)
	{
		// A guard moves, so the first point of its route stands for its place.
		return TEXT("guard ") + PlaceWords(Layout, FIntPoint(Guard->Route[0].X, Guard->Route[0].Y));
	}
	return FString();
}

// Builds the subtitle under a rating, one sentence to a line: who stopped the agents, who never
// saw them, and what the player can do next. An invalid answer gives an empty text.
FString HVBuildRatingReport(const AHVPlayerController& Controller, const TSharedPtr<FJsonObject>& Answer)
{
	TArray<FString> Lines;
	if (!Answer.IsValid())
	{
		return FString();
	}
	const int32 Failed = HVScreens::ReadInt(*Answer, TEXT("failed"));

	// HQ lists the stoppers most-spotting first; the order is kept as sent.
	TArray<FStopper> Stoppers;
	const TArray<TSharedPtr<FJsonValue>>* StopperList = nullptr;
	if (Answer->TryGetArrayField(TEXT("stoppers"), StopperList))
	{
		for (const TSharedPtr<FJsonValue>& Value : *StopperList)
		{
			TSharedPtr<FJsonObject> Element;
			FString Id;
			double Runs = 0.0;
			// An entry without a readable id and run count is passed over; the rest of the list
			// still counts.
			if (!Value.IsValid() || !Value->TryGetObject(Element) || !Element.IsValid() ||
				!Element->TryGetStringField(TEXT("id"), Id) || !Element->TryGetNumberField(TEXT("runs"), Runs))
			{
				continue;
			}
			FString Name = HVDescribeSecurity(Controller, Id);
			if (!Name.IsEmpty())
			{
				Stoppers.Add(FStopper{MoveTemp(Name), FMath::TruncToInt32(Runs)});
			}
		}
	}
	// This is asked before the stoppers are looked at: when no run failed, the report says so even
	// if some elements did spot agents.
	if (Failed <= 0)
	{
		Lines.Add(TEXT("The test agents got through easily."));
	}
	else if (Stoppers.Num() > 0)
	{
		Lines.Add(FString::Printf(TEXT("Your %s spotted the most test agents."), *Stoppers[0].Name));
		// The second stopper is named when it has at least half the runs of the first: with 10 for
		// the first, 5 is enough (5 * 2 = 10) and 4 is not. Widening to 64 bits before doubling
		// keeps a huge count from overflowing.
		if (Stoppers.Num() > 1 && static_cast<int64>(Stoppers[1].Runs) * 2 >= Stoppers[0].Runs)
		{
			Lines.Add(FString::Printf(TEXT("Your %s spotted plenty too."), *Stoppers[1].Name));
		}
	}
	else
	{
		Lines.Add(TEXT("The test agents mostly couldn't find a way through in time."));
	}

	TArray<FString> Quiet;
	const TArray<TSharedPtr<FJsonValue>>* QuietList = nullptr;
	if (Answer->TryGetArrayField(TEXT("quiet"), QuietList))
	{
		for (const TSharedPtr<FJsonValue>& Value : *QuietList)
		{
			FString Id;
			// At most two quiet elements are named, to fit the sentences below. Only described
			// ones count towards the two, so an unknown id takes no place.
			if (Quiet.Num() < 2 && Value.IsValid() && Value->TryGetString(Id))
			{
				FString Name = HVDescribeSecurity(Controller, Id);
				if (!Name.IsEmpty())
				{
					Quiet.Add(MoveTemp(Name));
				}
			}
		}
	}
	if (Quiet.Num() == 1)
	{
		Lines.Add(FString::Printf(TEXT("Your %s never saw them."), *Quiet[0]));
	}
	else if (Quiet.Num() == 2)
	{
		Lines.Add(FString::Printf(TEXT("Your %s and your %s never saw them."), *Quiet[0], *Quiet[1]));
	}

	// An empty base id means the main base, which the player tests in person; other bases are
	// tested by sending the bots in. The advice is worded to match.
	Lines.Add(Controller.RatingBaseId.IsEmpty()
			? TEXT("Activate its defences to put it up for raids,\nor adjust its security and test it again for a "
				   "different rating.")
			: TEXT("Activate its defences to put it up for raids,\nor adjust its security and send the bots in again "
				   "for a different rating."));
	return FString::Join(Lines, TEXT("\n"));
}

// ---- BASES ------------------------------------------------------------------

FString AHVPlayerController::BaseSummaryLine(const FHVPlayerBase& Base) const
{
	// The main base can be without a name, so it gets a standard one here.
	const FString Name = Base.Name.IsEmpty() ? FString(TEXT("My Base")) : Base.Name;
	if (Base.bUp)
	{
		return FString::Printf(TEXT("%s   Up for raids, rating %d"), *Name, Base.Rating);
	}
	return Name + TEXT("   Not up for raids yet");
}

// Fills the BASES rows for the current page from the profile. RowBaseIds and RowFlags run parallel
// to the base rows only, so a row index past the end of RowBaseIds belongs to "More Bases", "New
// Base" or "Close". Rows added ahead of the bases would break that match.
void AHVPlayerController::ShowBases()
{
	if (!Hud)
	{
		return;
	}
	FHVListPanel& List = Hud->List;
	const int32 Count = Profile.Bases.Num();
	// Rounds up: 13 bases give (13 + 5) / 6 = 3 pages. No bases would give 0, so it is raised to 1
	// to keep the remainder below from dividing by zero. In C++ a negative remainder stays
	// negative, hence the added Pages: of 3 pages, page -1 becomes 2 and page 3 becomes 0.
	const int32 Pages = FMath::Max((Count + BasesPerPage - 1) / BasesPerPage, 1);
	// A page past either end wraps round.
	BasesPage = ((BasesPage % Pages) + Pages) % Pages;

	List.Rows.Reset();
	List.RowFlags.Reset();
	RowBaseIds.Reset();
	if (Count == 0)
	{
		// Without HQ's list the main base is still there to build.
		List.Rows.Add(TEXT("My Base"));
		List.RowFlags.Add(0);
		RowBaseIds.Add(FString());
	}
	// The last page may be short: with 13 bases, page index 2 starts at 12 and shows a single
	// base.
	const int32 First = BasesPage * BasesPerPage;
	for (int32 i = First; i < Count && i < First + BasesPerPage; ++i)
	{
		const FHVPlayerBase& Base = Profile.Bases[i];
		List.Rows.Add(BaseSummaryLine(Base));
		List.RowFlags.Add(Base.bCleared ? 1 : 0);
		RowBaseIds.Add(Base.Base);
	}
	if (Count > BasesPerPage)
	{
		List.Rows.Add(FString::Printf(TEXT("More Bases   (page %d of %d)"), BasesPage + 1, Pages));
	}
	List.Rows.Add(TEXT("New Base"));
	List.Rows.Add(TEXT("Close"));
	List.Subtitle = Profile.bLoaded
		? TEXT("Name and build as many bases as you want. Send the bots in to clear one for raids;\nbeat it yourself "
			   "and it shows the Spy icon")
		: TEXT("Can't reach HQ: your main base is here to build");
	// Clamped last, once all rows are there, since this page can have fewer rows than the one
	// before. "New Base" and "Close" are added in every case, so the range is never empty.
	List.Selected = FMath::Clamp(List.Selected, 0, List.Rows.Num() - 1);
}

void AHVPlayerController::PromptNewBase()
{
	if (!Hud)
	{
		return;
	}
	// The checks run while BASES is still open, so their messages have a subtitle to appear in.
	// The menu closes only after both have passed.
	if (!Profile.Gear.Contains(FString(TEXT("briefcase"))))
	{
		Hud->List.Subtitle = TEXT("Bases come with the Briefcase in Spy Gear");
		Audio.Play(HVCue::Error);
		return;
	}
	if (!Profile.bLoaded)
	{
		Hud->List.Subtitle = TEXT("Can't reach HQ right now");
		Audio.Play(HVCue::Error);
		return;
	}
	CloseMenu();
	Hud->OpenTextPrompt(TEXT("Name your new base"), TEXT("2 to 24 letters or numbers"), 24, false, true,
		HVScreens::WhileAlive(this, [](AHVPlayerController& Self, const FString& Name) { Self.SendCreateBase(Name); }));
}

void AHVPlayerController::SendCreateBase(const FString& Name)
{
	if (!HQ)
	{
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("name"), Name);
	// Nothing is added to the profile yet. The base appears there only when the reply brings its
	// id.
	HQ->Call(TEXT("createBase"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnCreateBaseReply));
}

void AHVPlayerController::OnCreateBaseReply(
	TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	// The answer may come after the controller is gone. The weak pointer is then null and nothing
	// else may be touched; the other replies here start the same way.
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	FHVPlayerBase Base;
	// Both fields must be there for the base to count as made. The name kept is the one HQ sends
	// back, not the one typed.
	if (Answer && Answer->TryGetStringField(TEXT("base"), Base.Base) && Answer->TryGetStringField(TEXT("name"), Base.Name))
	{
		// The id is copied out first, because MoveTemp on the next line hands the strings of Base
		// over to the profile.
		const FString BaseId = Base.Base;
		Self->Profile.Bases.Add(MoveTemp(Base));
		Self->QueueEditBase(BaseId);
		// Applies the queued edit at once. OnTestRunEnded, in contrast, only queues it.
		Self->ApplyPendingMode();
		return;
	}
	Self->Audio.Play(HVCue::Error);
	if (Self->Hud)
	{
		// Done asks for the name anew through the usual checks.
		Self->Hud->OpenTextPrompt(HVScreens::ErrorOr(Error, TEXT("HQ didn't make it. Name your new base")),
			TEXT("2 to 24 letters or numbers"), 24, false, true,
			HVScreens::WhileAlive(Self, [](AHVPlayerController& Me, const FString&) { Me.PromptNewBase(); }));
	}
}

// An empty Title gives the standard question. After a failed attempt OnRenameBaseReply passes HQ's
// message as Title, so the player reads the reason right where the name is typed again.
void AHVPlayerController::PromptRenameBase(const FString& Title)
{
	if (!Profile.bLoaded || !Hud)
	{
		return;
	}
	// The base being edited now, whatever the builder shows when Done comes.
	const FString BaseId = EditBaseId;
	Hud->OpenTextPrompt(Title.IsEmpty() ? FString(TEXT("Rename this base")) : Title,
		TEXT("2 to 24 letters or numbers"), 24, false, true,
		HVScreens::WhileAlive(this, [BaseId](AHVPlayerController& Self, const FString& Name) {
			Self.SendRenameBase(BaseId, Name);
		}));
}

void AHVPlayerController::SendRenameBase(const FString& BaseId, const FString& Name)
{
	if (!HQ)
	{
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("base"), BaseId);
	Data->SetStringField(TEXT("name"), Name);
	// The id travels with the call, so the reply renames the right base even when another one is
	// being edited by then.
	HQ->Call(TEXT("renameBase"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnRenameBaseReply, BaseId));
}

void AHVPlayerController::OnRenameBaseReply(TWeakObjectPtr<AHVPlayerController> Weak, FString BaseId, bool bOk,
	TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	FString Name;
	if (Answer && Answer->TryGetStringField(TEXT("name"), Name))
	{
		// The base may have left the profile meanwhile; then there is nothing to rename here, and
		// the reply still counts as a success.
		if (FHVPlayerBase* Base = Self->Profile.FindBase(BaseId))
		{
			Base->Name = Name;
		}
		Self->Audio.Play(HVCue::Place);
		return;
	}
	Self->Audio.Play(HVCue::Error);
	const FString Message = HVScreens::ErrorOr(Error, TEXT("HQ didn't rename it. Try again"));
	// The prompt comes back only if the player is still building this same base. Anywhere else it
	// would interrupt, or seem to be about another base, so the message is left in the title
	// status.
	if (Self->Mode && Self->Mode->GetKind() == EHVModeKind::Editor && Self->EditBaseId == BaseId)
	{
		Self->PromptRenameBase(Message);
	}
	else
	{
		Self->Profile.TitleStatus = Message;
	}
}

// ---- Test runs and rating ---------------------------------------------------

void AHVPlayerController::OnTestRunEnded(
	EHVRaidOutcome Outcome, const FString& Log, int32 IntelPercent, const FHVBaseLayout& Layout, const FString& BaseId)
{
	// A finished test run goes one of three ways: marked as cleared, sent for a rating, or
	// straight back to building.
	const FHVPlayerBase* Base = Profile.FindBase(BaseId);
	// Without a save store there is no released layout to compare with, so the run cannot clear
	// the base. The same holds once the player has changed the layout: an escape then leads to a
	// rating.
	const TOptional<FHVBaseLayout> Released =
		SaveStore ? SaveStore->GetReleasedLayout(BaseId) : TOptional<FHVBaseLayout>();
	const bool bEscaped = Outcome == EHVRaidOutcome::Escaped;
	// The whole Intel out of the very layout that is up: the base is cleared.
	if (bEscaped && Base && Base->bUp && Released && *Released == Layout)
	{
		RequestMarkCleared(Log);
		return;
	}
	// An extra base needs a full escape; the main base is rated from a tenth
	// of the Intel on.
	const bool bRate = !BaseId.IsEmpty()
		? bEscaped
		: bEscaped || (Outcome == EHVRaidOutcome::Partial && IntelPercent >= RatedIntelPercent);
	// For the main base a partial run with 10 percent of the Intel is rated and one with 9 is not.
	// For an extra base even 90 percent leads back to building, as only an escape counts there.
	if (bRate)
	{
		RequestRateBase(Layout, Log);
	}
	else
	{
		QueueEditBase(EditBaseId);
	}
}

void AHVPlayerController::RequestRateBase(const FHVBaseLayout& Layout, const FString& Log)
{
	// These three are kept until the base is released: the report reads RatingLayout, and
	// OnReleaseBaseReply saves this layout and log rather than what the builder holds by then.
	RatingLayout = Layout;
	RatingLog = Log;
	RatingBaseId = EditBaseId;
	// The new number makes replies to earlier rating and release calls stale. It must go up before
	// the call below, which carries it along.
	++RatingRequest;
	// A permission earned by an earlier rating does not carry over to this layout; OnRateBaseReply
	// gives it anew.
	bCanRelease = false;
	bReleasing = false;
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::Rating;
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("RATING YOUR BASE");
	List.Subtitle = Log.IsEmpty() ? RunningBotsText : RunningAgentsText;
	List.RowFlags.Reset();
	// "Activate Base Defences" is left out until a rating has come back.
	List.Rows = {AdjustRow};
	List.Values.Reset();
	List.Selected = 0;
	List.bOpen = true;
	// Checked only after the panel is open, so that the message can be seen and "Adjust Security"
	// still leads out of it.
	if (!Profile.bLoaded || !HQ)
	{
		List.Title = TEXT("CAN'T RATE IT");
		List.Subtitle = TEXT("HQ rates bases before they go up, and it can't be reached right now.\nYour base is saved: "
							 "test it again once you're online");
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetObjectField(TEXT("layout"), WriteLayoutJson(Layout));
	// The log field is left out for a run by the bots, while the base field is sent in each case,
	// empty for the main base.
	if (!Log.IsEmpty())
	{
		Data->SetStringField(TEXT("log"), Log);
	}
	Data->SetStringField(TEXT("base"), RatingBaseId);
	HQ->Call(TEXT("rateBase"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnRateBaseReply, RatingRequest));
}

void AHVPlayerController::OnRateBaseReply(TWeakObjectPtr<AHVPlayerController> Weak, int32 Request, bool bOk,
	TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	// A newer rating, or the player's "Adjust Security", made this answer stale.
	if (!Self || Request != Self->RatingRequest || Self->Screen != EHVMenuScreen::Rating || !Self->Hud)
	{
		return;
	}
	FHVListPanel& List = Self->Hud->List;
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	bool bPossible = false;
	// An answer without the "possible" field counts as a failed rating, not as a base that has no
	// way through.
	if (!Answer || !Answer->TryGetBoolField(TEXT("possible"), bPossible))
	{
		List.Title = TEXT("CAN'T RATE IT");
		List.Subtitle = HVScreens::ErrorOr(Error, TEXT("HQ couldn't rate your base. Test it again"));
		Self->Audio.Play(HVCue::Error);
		return;
	}
	// bCanRelease stays false from RequestRateBase and the only row is still "Adjust Security", so
	// a base without a way through cannot be activated.
	if (!bPossible)
	{
		List.Title = TEXT("CAN'T BE RELEASED");
		List.Subtitle = !Self->RatingBaseId.IsEmpty()
			? TEXT("The bots found no way to get all of the Intel out.\nEvery base needs a way through: adjust your "
				   "security and send the bots in again")
			: TEXT("The test agents found no way to get all of the Intel out.\nEvery base needs a way through: adjust "
				   "your security and test it again");
		Self->Audio.Play(HVCue::Error);
		return;
	}
	List.Title = FString::Printf(TEXT("RATING %d"), HVScreens::ReadInt(*Answer, TEXT("rating")));
	// The request number matched, so RatingLayout is still the layout this answer is about and the
	// ids in it can be looked up.
	List.Subtitle = HVBuildRatingReport(*Self, Answer);
	List.Rows = {ActivateRow, AdjustRow};
	List.Selected = 0;
	Self->bCanRelease = true;
}

// ---- Release ----------------------------------------------------------------

void AHVPlayerController::SendReleaseBase()
{
	// Needs a rating that allowed the release, and lets one release run at a time. Both flags
	// change before the call, so a second press while HQ is working does nothing.
	if (!bCanRelease || bReleasing || !Hud || !HQ)
	{
		return;
	}
	bCanRelease = false;
	bReleasing = true;
	FHVListPanel& List = Hud->List;
	// The rating title comes back if HQ refuses.
	const FString KeptTitle = List.Title;
	List.Subtitle = TEXT("Activating base defences...");
	// No rows are left to choose until HQ has answered.
	List.Rows.Reset();
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("base"), RatingBaseId);
	// The call carries the current rating number without raising it, so a newer rating also makes
	// this reply stale.
	HQ->Call(TEXT("releaseBase"), Data,
		HVScreens::CallDone(this, &AHVPlayerController::OnReleaseBaseReply, RatingRequest, KeptTitle));
}

void AHVPlayerController::OnReleaseBaseReply(TWeakObjectPtr<AHVPlayerController> Weak, int32 Request,
	FString KeptTitle, bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	// The Hud is not asked for here, unlike in OnRateBaseReply: once HQ has put the base up, the
	// save and the profile must be brought up to date even with nothing to draw on.
	if (!Self || Request != Self->RatingRequest || Self->Screen != EHVMenuScreen::Rating)
	{
		return;
	}
	Self->bReleasing = false;
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	FString Code;
	// The raid code in the answer is the sign that the base went up; without it the reply is
	// handled as a refusal.
	if (Answer && Answer->TryGetStringField(TEXT("code"), Code))
	{
		// The save file is written only once HQ has put the base up.
		bool bSaved = Self->SaveStore &&
			Self->SaveStore->StoreReleased(Self->RatingLayout, Self->RatingLog, Self->RatingBaseId);
		const int32 Rating = HVScreens::ReadInt(*Answer, TEXT("rating"));
		bool bCleared = false;
		Answer->TryGetBoolField(TEXT("cleared"), bCleared);
		if (Self->RatingBaseId.IsEmpty())
		{
			// MarkReleaseUploaded stands before bSaved so that it still runs when storing the
			// layout failed. With bSaved first, the && would skip it.
			bSaved = Self->SaveStore && Self->SaveStore->MarkReleaseUploaded() && bSaved;
			Self->Profile.Code = Code;
			Self->Profile.bReleased = true;
		}
		// The main base is looked up too, under its empty id. It may have no entry when HQ's list
		// never came, and then only the profile's own fields above hold its state.
		if (FHVPlayerBase* Base = Self->Profile.FindBase(Self->RatingBaseId))
		{
			Base->bUp = true;
			Base->Rating = Rating;
			Base->Code = Code;
			Base->bCleared = bCleared;
		}
		Self->Profile.TitleStatus.Reset();
		if (!bSaved && Self->Hud)
		{
			// The base is up at HQ but this computer did not keep its layout:
			// the player is told before going back to building.
			FHVListPanel& List = Self->Hud->List;
			List.Subtitle = TEXT("Your base is up for raids, but this computer couldn't save it.\nSave it again in "
								 "the builder");
			List.Rows = {TEXT("Back to Building")};
			List.Selected = 0;
			Self->Audio.Play(HVCue::Error);
			return;
		}
		Self->QueueEditBase(Self->RatingBaseId);
		Self->ApplyPendingMode();
		return;
	}
	if (!Self->Hud)
	{
		return;
	}
	FHVListPanel& List = Self->Hud->List;
	List.Title = KeptTitle;
	List.Subtitle = FString::Printf(TEXT("HQ didn't put your base up: %s"), *HVScreens::ErrorOr(Error, TEXT("try again")));
	List.Rows = {ActivateRow, AdjustRow};
	List.Selected = 0;
	// Allows another try with the same rating: layout, log and request number are unchanged, so no
	// new test run is needed.
	Self->bCanRelease = true;
	Self->Audio.Play(HVCue::Error);
}

// ---- Clearing ---------------------------------------------------------------

void AHVPlayerController::RequestMarkCleared(const FString& Log)
{
	// The base being edited now, copied so that the reply marks this one whatever is edited later.
	const FString BaseId = EditBaseId;
	if (Hud)
	{
		Screen = EHVMenuScreen::ClearRun;
		FHVListPanel& List = Hud->List;
		List.Title = TEXT("CLEARED");
		List.Subtitle = TEXT("HQ is checking your run...");
		List.Rows = {TEXT("Back to Building")};
		List.Values.Reset();
		List.RowFlags.Reset();
		List.Selected = 0;
		List.bOpen = true;
	}
	if (!HQ)
	{
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("base"), BaseId);
	Data->SetStringField(TEXT("log"), Log);
	HQ->Call(TEXT("markCleared"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnMarkClearedReply, BaseId));
}

void AHVPlayerController::OnMarkClearedReply(TWeakObjectPtr<AHVPlayerController> Weak, FString BaseId, bool bOk,
	TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	bool bCleared = false;
	if (Answer)
	{
		Answer->TryGetBoolField(TEXT("cleared"), bCleared);
	}
	// HQ's word counts wherever the player has gone meanwhile.
	if (bCleared)
	{
		// The mark is only ever set here. A run that HQ turns down does not take an earlier mark
		// away.
		if (FHVPlayerBase* Base = Self->Profile.FindBase(BaseId))
		{
			Base->bCleared = true;
		}
	}
	// The player may have left while HQ was checking; the shared list then belongs to another
	// screen and must not be written to.
	if (Self->Screen != EHVMenuScreen::ClearRun || !Self->Hud)
	{
		return;
	}
	FHVListPanel& List = Self->Hud->List;
	if (bCleared)
	{
		List.Subtitle = TEXT("You got the whole Intel out of your own base.\nIt shows the Spy icon to raiders now");
		// The single flag belongs to the single row "Back to Building".
		List.RowFlags = {1};
	}
	else
	{
		List.Title = TEXT("NOT CLEARED");
		List.Subtitle = HVScreens::ErrorOr(Error, TEXT("HQ couldn't check your run. Try it again"));
		Self->Audio.Play(HVCue::Error);
	}
}

// ---- Base code --------------------------------------------------------------

void AHVPlayerController::OpenBaseCode()
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::BaseCode;
	FHVListPanel& List = Hud->List;
	// The code itself is the title. OnReleaseBaseReply puts it in the profile when the main base
	// goes up.
	List.Title = Profile.Code;
	List.Subtitle = TEXT("Your base's code. A friend picks Raid a Friend and types it in");
	List.Rows = {TEXT("Copy"), TEXT("Close")};
	// The list panel is shared by many screens, so what the last one left in Values and RowFlags
	// has to go.
	List.Values.Reset();
	List.RowFlags.Reset();
	List.Selected = 0;
	List.bOpen = true;
}

// The player's standing: PROFILE (rank, currencies, calling card, bases,
// calling cards left, achievements and news), SAVED AGENTS (the bases the
// player raided, to raid again) and LEADERBOARD (HQ's table of Intel
// captured).
#include "Game/HVPlayerController/HVScreenRequests.h"

#include "HVHQClient.h"
#include "HVHud.h"

namespace
{
// Base rows PROFILE shows; BASES pages through the rest.
constexpr int32 ProfileBaseRows = 6;
// Saved agents SAVED AGENTS lists.
constexpr int32 SavedAgentRows = 10;
}

// Rows come in a fixed order: up to six bases, then cards left, achievements, rename and close.
// RowBaseIds and RowFlags cover only the base rows, so with two bases rows 0 and 1 have ids and
// row 2 is the cards row.
void AHVPlayerController::OpenProfile()
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::Profile;
	FHVListPanel& List = Hud->List;
	List.Title = Profile.Name.IsEmpty() ? FString(TEXT("PROFILE")) : TEXT("AGENT ") + Profile.Name.ToUpper();
	List.Values.Reset();
	List.Rows.Reset();
	List.RowFlags.Reset();
	RowBaseIds.Reset();
	// The place isn't known yet; 0 leaves it out of the text until OnProfilePlaceReply writes the
	// subtitle again.
	List.Subtitle = ProfileScreenText(0);
	for (int32 i = 0; i < Profile.Bases.Num() && i < ProfileBaseRows; ++i)
	{
		const FHVPlayerBase& Base = Profile.Bases[i];
		List.Rows.Add(BaseSummaryLine(Base));
		List.RowFlags.Add(Base.bCleared ? 1 : 0);
		RowBaseIds.Add(Base.Base);
	}
	List.Rows.Add(Profile.CardsLeft.Num() == 0
			? FString(TEXT("Calling Cards Left"))
			: FString::Printf(TEXT("Calling Cards Left   %d"), Profile.CardsLeft.Num()));
	if (Profile.Achievements.Num() == 0)
	{
		List.Rows.Add(TEXT("Achievements"));
	}
	else
	{
		int32 Earned = 0;
		for (const FHVAchievement& Ach : Profile.Achievements)
		{
			// An achievement counts as earned once its At is 1 or more, so 0 means not yet.
			Earned += Ach.At >= 1 ? 1 : 0;
		}
		List.Rows.Add(FString::Printf(TEXT("Achievements   %d of %d"), Earned, Profile.Achievements.Num()));
	}
	List.Rows.Add(TEXT("Rename Agent"));
	List.Rows.Add(TEXT("Close"));
	List.Selected = 0;
	List.bOpen = true;

	// The screen is already complete and usable here; the request only adds the place. Offline it
	// is skipped, and the subtitle says that HQ can't be reached.
	if (Profile.bLoaded && HQ)
	{
		// The leaderboard answer carries the player's place.
		TWeakObjectPtr<AHVPlayerController> Weak(this);
		HQ->Call(TEXT("leaderboard"), MakeShared<FJsonObject>(),
			[Weak](bool bOk, TSharedPtr<FJsonValue> Result, FString) { OnProfilePlaceReply(Weak, bOk, MoveTemp(Result)); });
	}
}

// Builds the whole subtitle anew from the profile, so a late reply also picks up whatever changed
// in the meantime. Optional parts are left out rather than shown as zero.
FString AHVPlayerController::ProfileScreenText(int32 Place) const
{
	TArray<FString> Lines;
	FString Standing = FString::Printf(TEXT("Rank %d    Intel Captured %s"), Profile.Rating, *HVFormatNumber(Profile.Intel));
	if (Place > 0)
	{
		Standing += FString::Printf(TEXT("    Leaderboard #%d"), Place);
	}
	Lines.Add(MoveTemp(Standing));
	FString Money = FString::Printf(
		TEXT("Intel to spend %s    Cash %s"), *HVFormatNumber(Profile.Bank), *HVFormatNumber(Profile.Cash));
	if (Profile.NoOpposition > 0)
	{
		Money += FString::Printf(TEXT("    No Opposition %d"), Profile.NoOpposition);
	}
	Lines.Add(MoveTemp(Money));
	const FHVLook* Card = Profile.FindLook(TEXT("card"), Profile.Card);
	// An id that the catalogue doesn't hold, such as an empty one, is shown as Classic.
	Lines.Add(FString::Printf(TEXT("Calling card: %s"), Card ? *Card->Name : TEXT("Classic")));
	if (!Profile.bLoaded)
	{
		Lines.Add(TEXT("Can't reach HQ right now"));
	}
	Lines.Append(Profile.News);
	return FString::Join(Lines, TEXT("\n"));
}

void AHVPlayerController::OnProfilePlaceReply(
	TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result)
{
	AHVPlayerController* Self = Weak.Get();
	// The list panel is shared by several screens. If the player has moved on by the time the
	// answer comes, writing here would put this text on another screen.
	if (!Self || Self->Screen != EHVMenuScreen::Profile || !Self->Hud)
	{
		return;
	}
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	double Place = 0.0;
	// A failed call or an answer without a place leaves the subtitle as OpenProfile wrote it.
	if (Answer && Answer->TryGetNumberField(TEXT("place"), Place))
	{
		Self->Hud->List.Subtitle = Self->ProfileScreenText(FMath::TruncToInt32(Place));
	}
}

void AHVPlayerController::OpenSavedAgents()
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::SavedAgents;
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("SAVED AGENTS");
	List.Rows.Reset();
	List.Values.Reset();
	List.RowFlags.Reset();
	for (int32 i = 0; i < Profile.SavedAgents.Num() && i < SavedAgentRows; ++i)
	{
		const FHVSavedAgent& Agent = Profile.SavedAgents[i];
		// A base without a name is listed under its agent's name.
		const FString& Shown = Agent.Base.IsEmpty() ? Agent.Name : Agent.Base;
		List.Rows.Add(Agent.Left >= 1 ? FString::Printf(TEXT("%s   %d Intel left"), *Shown, Agent.Left)
									  : FString::Printf(TEXT("%s   Intel all captured"), *Shown));
	}
	// Chosen before Close is added; after that the list would never be empty and the hint for a
	// new player would never show.
	List.Subtitle = List.Rows.Num() > 0
		? TEXT("Raid one again any time. A base's Intel resets when its security is updated")
		: TEXT("Every base you raid is saved here, so you can find it again");
	List.Rows.Add(TEXT("Close"));
	List.Selected = 0;
	List.bOpen = true;
}

void AHVPlayerController::OpenLeaderboard()
{
	if (!Hud)
	{
		return;
	}
	Screen = EHVMenuScreen::Leaderboard;
	FHVListPanel& List = Hud->List;
	List.Title = TEXT("LEADERBOARD");
	List.Subtitle = TEXT("Intel Captured");
	// Close is there from the start, so the player can leave while HQ is still answering or when
	// it can't be reached.
	List.Rows = {TEXT("Close")};
	List.Values.Reset();
	List.RowFlags.Reset();
	List.Selected = 0;
	List.bOpen = true;
	if (!Profile.bLoaded || !HQ)
	{
		List.Subtitle = TEXT("Can't reach HQ right now");
		return;
	}
	HQ->Call(TEXT("leaderboard"), MakeShared<FJsonObject>(),
		HVScreens::CallDone(this, &AHVPlayerController::OnLeaderboardReply));
}

void AHVPlayerController::OnLeaderboardReply(
	TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self || Self->Screen != EHVMenuScreen::Leaderboard || !Self->Hud)
	{
		return;
	}
	FHVListPanel& List = Self->Hud->List;
	const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result);
	const TArray<TSharedPtr<FJsonValue>>* Top = nullptr;
	// Returning before the rows are reset keeps the Close row on screen under the error text.
	if (!Answer || !Answer->TryGetArrayField(TEXT("top"), Top))
	{
		List.Subtitle = HVScreens::ErrorOr(Error, TEXT("HQ couldn't send the leaderboard"));
		return;
	}
	List.Rows.Reset();
	// Places count every element, so one HQ could not describe keeps its number.
	for (int32 i = 0; i < Top->Num(); ++i)
	{
		TSharedPtr<FJsonObject> Entry;
		// An unreadable element gets no row but still uses up its number: if the second of three
		// is bad, the rows read 1 and 3.
		if (!(*Top)[i].IsValid() || !(*Top)[i]->TryGetObject(Entry) || !Entry.IsValid())
		{
			continue;
		}
		// Declared inside the loop, so a field missing from one entry shows as empty or zero
		// instead of repeating the entry before it.
		FString Name;
		double Intel = 0.0;
		bool bYou = false;
		Entry->TryGetStringField(TEXT("name"), Name);
		Entry->TryGetNumberField(TEXT("intel"), Intel);
		Entry->TryGetBoolField(TEXT("you"), bYou);
		List.Rows.Add(FString::Printf(TEXT("%d.  %s%s   %s"), i + 1, *Name, bYou ? TEXT(" (you)") : TEXT(""),
			*HVFormatNumber(FMath::TruncToInt64(Intel))));
	}
	const int32 Intel = HVScreens::ReadInt(*Answer, TEXT("intel"));
	// Stored in the profile as well, so PROFILE shows the same total the next time its text is
	// built.
	Self->Profile.Intel = Intel;
	const int32 Place = HVScreens::ReadInt(*Answer, TEXT("place"));
	List.Subtitle = Place > 0
		? FString::Printf(TEXT("Intel Captured. You're #%d with %s"), Place, *HVFormatNumber(Intel))
		: FString(TEXT("Intel Captured. Get out of a raid with some of the Intel to get on the board"));
	// Replaces either subtitle above when no entry could be listed. It must run before Close is
	// added, which would make the count at least 1.
	if (List.Rows.Num() == 0)
	{
		List.Subtitle = TEXT("No one has captured any Intel yet. Be the first");
	}
	List.Rows.Add(TEXT("Close"));
	// The selection starts on Close, the last row: with ten entries that is index 10.
	List.Selected = List.Rows.Num() - 1;
}

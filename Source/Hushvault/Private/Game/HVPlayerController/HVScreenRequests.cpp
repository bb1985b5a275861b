// The HQ requests every screen shares and those of the start menu itself: the
// profile with the agent-name prompt, the news lines of a profile answer, the
// poll that notices a live raid on the player's bases, and the start menu's
// tiles.
#include "Game/HVPlayerController/HVScreenRequests.h"

#include "HVGameAudio.h"
#include "HVHQClient.h"
#include "HVHud.h"
#include "HVTitleBase.h"
#include "Game/Modes/HVMode.h"
#include "Online/HVHQRequests.h"
#include "Platform/Engine/KismetSystemLibrary.h"

namespace
{
// Seconds from one live-raid poll being sent to the next.
constexpr float LivePollSeconds = 3.0f;
// News texts kept in the profile, newest last.
constexpr int32 NewsKept = 4;

FString NewsSentence(const FString& Outcome, const FString& Attacker, const FString& Base)
{
	if (Outcome == TEXT("escaped"))
	{
		return FString::Printf(TEXT("%s raided %s and got away with its intel."), *Attacker, *Base);
	}
	if (Outcome == TEXT("partial"))
	{
		return FString::Printf(TEXT("%s raided %s and got out with part of its intel."), *Attacker, *Base);
	}
	if (Outcome == TEXT("caught"))
	{
		return FString::Printf(TEXT("%s raided %s and got caught."), *Attacker, *Base);
	}
	return FString::Printf(TEXT("%s raided %s and ran out of time."), *Attacker, *Base);
}
}

namespace HVScreens
{
TSharedPtr<FJsonObject> AnswerObject(bool bOk, const TSharedPtr<FJsonValue>& Result)
{
	TSharedPtr<FJsonObject> Object;
	if (bOk && Result.IsValid() && Result->TryGetObject(Object) && Object.IsValid())
	{
		return Object;
	}
	return nullptr;
}

FString ErrorOr(const FString& Error, const TCHAR* Fallback)
{
	return Error.IsEmpty() ? FString(Fallback) : Error;
}

int32 ReadInt(const FJsonObject& Answer, const TCHAR* Key, int32 Default)
{
	double Value = 0.0;
	return Answer.TryGetNumberField(Key, Value) ? FMath::TruncToInt32(Value) : Default;
}
}

// ---- Profile and agent name -------------------------------------------------

void AHVPlayerController::RequestProfile()
{
	if (bProfileRequested || (Hud && Hud->Prompt.bOpen) || !HQ)
	{
		return;
	}
	bProfileRequested = true;
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	// HQ answers with a newer title base when it has one.
	Data->SetNumberField(TEXT("titleAt"), static_cast<double>(TitleBaseAt()));
	HQ->Call(TEXT("profile"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnRequestProfileReply));
}

void AHVPlayerController::OnRequestProfileReply(
	TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString /*Error*/)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	Self->bProfileRequested = false;
	Self->Profile.bConnecting = false;
	if (const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result))
	{
		Self->ReadProfile(Answer);
		// A new player picks a name before anything else.
		if (Self->Profile.Name.IsEmpty())
		{
			Self->AskAgentName(FString(), false);
		}
	}
	else
	{
		// The screens keep the last data and say that HQ can't be reached.
		Self->Profile.bLoaded = false;
	}
}

void AHVPlayerController::AskAgentName(const FString& Title, bool bRenaming)
{
	OpenAgentNamePrompt(Title, bRenaming, bRenaming);
}

void AHVPlayerController::OpenAgentNamePrompt(const FString& Title, bool bRenaming, bool bCanCancel)
{
	if (!Hud)
	{
		return;
	}
	Hud->OpenTextPrompt(Title.IsEmpty() ? FString(TEXT("Pick your agent name")) : Title,
		TEXT("2 to 16 letters or numbers"), 16, false, bCanCancel,
		HVScreens::WhileAlive(this,
			[bRenaming](AHVPlayerController& Self, const FString& Name) { Self.SendProfileName(Name, bRenaming); }));
}

void AHVPlayerController::SendProfileName(const FString& Name, bool bRenaming)
{
	if (!HQ)
	{
		return;
	}
	TSharedPtr<FJsonObject> Data = MakeShared<FJsonObject>();
	Data->SetStringField(TEXT("name"), Name);
	HQ->Call(TEXT("profile"), Data, HVScreens::CallDone(this, &AHVPlayerController::OnProfileNameReply, bRenaming));
}

void AHVPlayerController::OnProfileNameReply(TWeakObjectPtr<AHVPlayerController> Weak, bool bRenaming, bool bOk,
	TSharedPtr<FJsonValue> Result, FString Error)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	if (const TSharedPtr<FJsonObject> Answer = HVScreens::AnswerObject(bOk, Result))
	{
		Self->ReadProfile(Answer);
		if (bRenaming && Self->Mode && Self->Mode->GetKind() == EHVModeKind::Other)
		{
			Self->OpenProfile();
		}
		return;
	}
	// The first name can't be skipped while HQ answers; when HQ can't be
	// reached at all, Cancel lets the player go on offline.
	const bool bUnreachable = Error == HVHQ::CantReachText;
	Self->OpenAgentNamePrompt(
		HVScreens::ErrorOr(Error, TEXT("That didn't work; try another name")), bRenaming, bRenaming || bUnreachable);
}

FString AHVPlayerController::AgentNameOrDefault() const
{
	return Profile.Name.IsEmpty() ? FString(TEXT("Your agent name")) : Profile.Name;
}

// ---- News -------------------------------------------------------------------

void AHVPlayerController::ReadNews(const TSharedPtr<FJsonObject>& Answer)
{
	const TSharedPtr<FJsonObject>* News = nullptr;
	if (!Answer.IsValid() || !Answer->TryGetObjectField(TEXT("news"), News) || !News->IsValid())
	{
		return;
	}
	TArray<FHVNewsLine> Lines;
	for (const auto& Member : (*News)->Values)
	{
		const FString& NewsId = Member.Key;
		TSharedPtr<FJsonObject> Entry;
		if (!Member.Value.IsValid() || !Member.Value->TryGetObject(Entry) || !Entry.IsValid())
		{
			continue;
		}
		FString Attacker;
		FString BaseName;
		FString Outcome;
		double At = 0.0;
		bool bFriend = false;
		Entry->TryGetStringField(TEXT("attackerName"), Attacker);
		Entry->TryGetStringField(TEXT("baseName"), BaseName);
		Entry->TryGetStringField(TEXT("outcome"), Outcome);
		Entry->TryGetNumberField(TEXT("at"), At);
		Entry->TryGetBoolField(TEXT("friend"), bFriend);

		FString Text = NewsSentence(Outcome, Attacker, BaseName.IsEmpty() ? FString(TEXT("your base")) : BaseName);
		if (bFriend)
		{
			Text += TEXT(" (a friend's raid)");
		}
		FString Card;
		if (Outcome == TEXT("escaped") && Entry->TryGetStringField(TEXT("card"), Card))
		{
			const FHVLook* Look = Profile.FindLook(TEXT("card"), Card);
			Text += FString::Printf(TEXT(" They left their %s calling card."),
				Look ? *Look->Name : TEXT("Classic"));
			if (!SeenCardRaids.Contains(NewsId))
			{
				FHVCardLeft Left;
				Left.Raid = NewsId;
				Left.Card = Card;
				Left.Name = Attacker;
				Left.Base = BaseName;
				Left.At = At;
				Entry->TryGetStringField(TEXT("ach"), Left.Ach);
				if (const FHVCardLeft* Known = HVFindCardLeft(Profile.CardsLeft, NewsId))
				{
					Left.bUp = Known->bUp;
					Left.Left = Known->Left;
				}
				NewsCards.Add(MoveTemp(Left));
			}
		}
		Lines.Add(FHVNewsLine{At, MoveTemp(Text)});

		// Read once: HQ forgets the entry whether or not its line is kept.
		if (HQ)
		{
			HQ->DbPut(FString::Printf(TEXT("players/%s/news/%s"), *FHVHQClient::PathSegment(HQ->Uid),
						  *FHVHQClient::PathSegment(NewsId)),
				MakeShared<FJsonObject>(), [](bool) {});
		}
	}
	Lines.StableSort([](const FHVNewsLine& A, const FHVNewsLine& B) { return A.At < B.At; });
	NewsCards.StableSort([](const FHVCardLeft& A, const FHVCardLeft& B) { return A.At < B.At; });
	for (FHVNewsLine& Line : Lines)
	{
		Profile.News.Add(MoveTemp(Line.Text));
	}
	if (Profile.News.Num() > NewsKept)
	{
		Profile.News.RemoveAt(0, Profile.News.Num() - NewsKept);
	}
}

// ---- Live raids -------------------------------------------------------------

void AHVPlayerController::PollLiveRaid(float DeltaSeconds)
{
	if (!Mode || !Mode->IsAtHome() || !Profile.bLoaded || !HQ || HQ->Uid.IsEmpty())
	{
		if (Hud)
		{
			Hud->LiveText.Reset();
		}
		return;
	}
	// The timer runs on while a poll is under way: the next one goes out on
	// the first frame after its answer once the interval has passed.
	LivePollTimer += DeltaSeconds;
	if (bLivePollBusy || LivePollTimer < LivePollSeconds)
	{
		return;
	}
	LivePollTimer = 0.0f;
	bLivePollBusy = true;
	TWeakObjectPtr<AHVPlayerController> Weak(this);
	HQ->DbGet(TEXT("live/") + FHVHQClient::PathSegment(HQ->Uid), FString(),
		[Weak](bool bOk, TSharedPtr<FJsonValue> Value) { OnLiveRaidReply(Weak, bOk, MoveTemp(Value)); });
}

void AHVPlayerController::OnLiveRaidReply(TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Value)
{
	AHVPlayerController* Self = Weak.Get();
	if (!Self)
	{
		return;
	}
	Self->bLivePollBusy = false;
	if (!bOk)
	{
		return;
	}
	// One member per live raid; the newest start wins, the first of equals.
	FString RaidId;
	FString Attacker;
	FString BaseName;
	double Newest = -1.0;
	TSharedPtr<FJsonObject> Raids;
	if (Value.IsValid() && Value->TryGetObject(Raids) && Raids.IsValid())
	{
		for (const auto& Member : Raids->Values)
		{
			TSharedPtr<FJsonObject> Raid;
			double StartedAt = 0.0;
			if (!Member.Value.IsValid() || !Member.Value->TryGetObject(Raid) || !Raid.IsValid() ||
				!Raid->TryGetNumberField(TEXT("startedAt"), StartedAt) || !(StartedAt > Newest))
			{
				continue;
			}
			Newest = StartedAt;
			RaidId = Member.Key;
			Attacker.Reset();
			BaseName.Reset();
			Raid->TryGetStringField(TEXT("attackerName"), Attacker);
			Raid->TryGetStringField(TEXT("baseName"), BaseName);
		}
	}
	Self->LiveRaidId = RaidId;
	if (RaidId.IsEmpty())
	{
		if (Self->Hud)
		{
			Self->Hud->LiveText.Reset();
		}
		return;
	}
	// The alert sounds once per raid for the whole run.
	if (RaidId != Self->AnnouncedRaidId)
	{
		Self->AnnouncedRaidId = RaidId;
		Self->Audio.Play(HVCue::RaidAlert, 1.0f);
	}
	if (Self->Hud)
	{
		if (Self->Mode && Self->Mode->IsAtHome())
		{
			Self->Hud->LiveText = FString::Printf(TEXT("%s is raiding %s now"), *Attacker,
				BaseName.IsEmpty() ? TEXT("your base") : *BaseName);
		}
		else
		{
			Self->Hud->LiveText.Reset();
		}
	}
}

// ---- Card preview -----------------------------------------------------------

void AHVPlayerController::CloseCardPreview()
{
	if (!Hud)
	{
		return;
	}
	FHVCardPopup& Popup = Hud->CardPopup;
	Popup.bVisible = false;
	Popup.bClickToContinue = false;
	Popup.Choices[0].bShown = false;
	Popup.Choices[1].bShown = false;
	// Back to the card screen the preview was opened from.
	Screen = PreviewReturnScreen == EHVMenuScreen::Collection || PreviewReturnScreen == EHVMenuScreen::CardAchievement
		? PreviewReturnScreen
		: static_cast<uint8>(EHVMenuScreen::Store);
	PreviewReturnScreen = 0;
	Hud->Store.bOpen = true;
	RefreshMenuScreen();
}

// ---- Start menu -------------------------------------------------------------

void AHVPlayerController::OnStartMenuAction(uint8 Action)
{
	switch (Action)
	{
	case 0:
		RequestFindRaid(FString(), FString(), FString());
		break;
	case 1:
		if (Hud)
		{
			Hud->OpenTextPrompt(TEXT("Raid a friend's base"), TEXT("Their base code"), 6, true, true,
				HVScreens::WhileAlive(this, [](AHVPlayerController& Self, const FString& Code) {
					Self.RequestFindRaid(Code, FString(), FString());
				}));
		}
		break;
	case 2:
		OpenSavedAgents();
		break;
	case 3:
		OpenLeaderboard();
		break;
	case 4:
		OpenBaseCode();
		break;
	case 5:
		QueueTutorialRaid();
		break;
	case 6:
		QueueTrainingRaid();
		break;
	case 7:
		// The builder on the main base.
		QueueEditBase(FString());
		break;
	case 8:
		if (Hud)
		{
			Screen = EHVMenuScreen::Bases;
			BasesPage = 0;
			Hud->List.Title = TEXT("BASES");
			Hud->List.Values.Reset();
			Hud->List.Selected = 0;
			Hud->List.bOpen = true;
			ShowBases();
		}
		break;
	case 9:
		OpenProfile();
		break;
	case 10:
		OpenStore(0);
		break;
	case 11:
		OpenSettings(false);
		break;
	case 12:
		UKismetSystemLibrary::QuitGame(this, this, EQuitPreference::Quit, false);
		break;
	case 13:
		// The title-screen builder is for HQ's admins only.
		if (Profile.bAdmin)
		{
			SetPendingMode([this]() { return MakeTitleEditorMode(); });
		}
		break;
	case 14:
		OpenCollection();
		break;
	case 15:
		OpenDossier();
		break;
	default:
		break;
	}
}

// The raid HUD, written every frame from the simulation: headline, clock,
// alert meter, gadget buttons and hint; once the raid has ended, the result
// banner on the raid layer or the result screen on the menu layer.
#include "Game/Modes/HVRaidHudTexts.h"

#include "Game/Modes/HVRaidMode.h"
#include "HVArtSet.h"
#include "HVHud.h"
#include "HVMath.h"
#include "HVPlayerController.h"
#include "HVPlayerProfile.h"

namespace
{
// The last tick of a raid: three minutes at ten ticks a second.
constexpr int32 RaidTicks = 1800;
// Unseen ticks that end the alarm.
constexpr int32 AlarmEndTicks = 250;
// A guard alerted by noise within this many seconds keeps the sneak advice up.
constexpr float HeardHintSeconds = 3.0f;

FString ContinueLine(const SHVHud& Hud)
{
	return HVPressOrClick(Hud) + TEXT(" to continue");
}

// Writes all three fields of the slot on every call, so nothing from an earlier frame stays
// behind. UpdateGadgets passes state 0 when the gadget can be used now, 1 while it is in effect
// and 2 otherwise.
void SetGadget(FHVHudText& Slot, const FString& Text, uint8 State, bool bShown)
{
	Slot.Text = Text;
	Slot.State = State;
	Slot.bShown = bShown;
}
}

// Returns the bare words without a trailing space; callers append their own ending, such as " to
// continue" or " to try again".
FString HVPressOrClick(const SHVHud& Hud)
{
	if (Hud.bUsingPad)
	{
		return FString::Printf(TEXT("Press %s"), *Hud.GetButtonName(0));
	}
	return TEXT("Click");
}

// Appends to Lines without clearing it, so the banner can put its own lines first. The order is
// fixed: Intel to spend, badges on one shared line, file lines, then achievements; an empty part
// adds no line.
void HVAwardLines(const FHVRaidSettlement& Settlement, TArray<FString>& Lines)
{
	if (Settlement.Bank > 0)
	{
		// The 1.5x is only a note shown when bNoAlarm is set; Bank is printed as it comes and is
		// not multiplied here.
		Lines.Add(FString::Printf(TEXT("+%s Intel to spend%s"), *HVFormatNumber(Settlement.Bank),
			Settlement.bNoAlarm ? TEXT("  (1.5x: no alarm)") : TEXT("")));
	}
	if (Settlement.Badges.Num() > 0)
	{
		TArray<FString> Labels;
		for (const FString& Badge : Settlement.Badges)
		{
			Labels.Add(HVBadgeLabel(Badge));
		}
		Lines.Add(FString::Join(Labels, TEXT("   ")));
	}
	for (const FString& Line : Settlement.FileLines)
	{
		Lines.Add(Line);
	}
	for (const FString& Name : Settlement.Earned)
	{
		Lines.Add(TEXT("ACHIEVEMENT: ") + Name);
	}
}

FString HVBadgeLabel(const FString& BadgeId)
{
	struct FLabel
	{
		const TCHAR* Id;
		const TCHAR* Label;
	};
	static const FLabel Labels[] = {
		{TEXT("whole"), TEXT("Whole Intel")},
		{TEXT("ghost"), TEXT("No Alarm")},
		{TEXT("unseen"), TEXT("Unseen")},
		{TEXT("noopp"), TEXT("No Opposition")},
		{TEXT("sweep"), TEXT("Clean Sweep")},
	};
	for (const FLabel& Entry : Labels)
	{
		if (BadgeId == Entry.Id)
		{
			return Entry.Label;
		}
	}
	// An id without an entry is shown as it is, so an unknown badge still appears in the list:
	// "ghost" reads "No Alarm", any id not in the table reads as itself.
	return BadgeId;
}

namespace
{
// A Disguise Kit would be used by switching sneak on now.
bool CanUseKitNow(const FHVRaidSim& S)
{
	// Tick >= DisguiseUntil means that no disguise is still in effect. The hint and the Disguise
	// button both ask this function, so the advice and the button state always agree.
	return S.Outcome == EHVRaidOutcome::Running && S.DisguiseKits >= 1 && !S.bAlarm && S.Tick >= S.DisguiseUntil &&
		S.AnyoneSpotting();
}

// The headline: later rules override earlier ones.
FString StatusText(const FHVRaidMode& Mode, const SHVHud& Hud)
{
	// Sim must not be null here or in the other helpers that read it; UpdateHud checks it before
	// calling them.
	const FHVRaidSim& S = *Mode.Sim;
	const bool bOnline = Mode.Kind == EHVRaidKind::Online;
	FString Status =
		bOnline ? FString::Printf(TEXT("%s: find the intel"), *Mode.Offer.BaseName) : FString(TEXT("Find the intel"));
	const int32 Percent = Mode.IntelPercent();
	// Within this chain the alarm beats the intel and the intel beats the drone, so a player
	// carrying intel with the drone up still reads the intel line.
	if (S.bAlarm)
	{
		if (S.AnyoneSpotting())
		{
			Status = TEXT("ALARM! Get out of sight");
		}
		else
		{
			// Rounds the remaining ticks up to whole seconds: 0 unseen ticks give 259 / 10 = 25,
			// 249 give 10 / 10 = 1, and 250 give 9 / 10 = 0. Above 250 the count is held at 0 so
			// it can't turn negative.
			const int32 Seconds = S.UnseenTicks > AlarmEndTicks ? 0 : (259 - S.UnseenTicks) / 10;
			Status = FString::Printf(TEXT("ALARM! Stay hidden %d s to lose them"), Seconds);
		}
	}
	else if (S.bIntelComplete)
	{
		Status = TEXT("Intel secured. Get out");
	}
	else if (S.IntelTicks >= 1)
	{
		// Online the line counts Intel at ten for each percent, so 42% reads 420; elsewhere
		// IntelTicks is printed directly as the percentage.
		Status = bOnline ? FString::Printf(TEXT("Carrying %d Intel. Get out, or finish it"), Percent * 10)
						 : FString::Printf(TEXT("%d%% of the Intel. Get out, or finish it"), S.IntelTicks);
	}
	else if (S.bDroneUp)
	{
		Status = Hud.bUsingPad ? FString(TEXT("Drone up: left stick to fly"))
							   : FString::Printf(TEXT("Drone up: %s to fly"), *HVPressOrClick(Hud).ToLower());
	}
	// A separate test after the chain, so a disguise replaces the intel and drone lines but never
	// the alarm. Adding 9 rounds up: 41 ticks left show 5 s, and the last tick still shows 1 s.
	if (S.Tick < S.DisguiseUntil && !S.bAlarm)
	{
		Status = FString::Printf(
			TEXT("Disguised: they take you for a guard  %d s"), (S.DisguiseUntil - S.Tick + 9) / 10);
	}
	if (Mode.Tutorial && Mode.IsRaidRunning())
	{
		// Step counts from 0, so the first step reads 1 / 6. This comes last and hides every other
		// headline while the tutorial raid runs.
		Status = FString::Printf(TEXT("TUTORIAL  %d / %d"), Mode.Tutorial->Step + 1, 6);
	}
	return Status;
}

// The advice line: the first rule that applies.
FString HintText(const FHVRaidMode& Mode, const SHVHud& Hud)
{
	const FHVRaidSim& S = *Mode.Sim;
	const FString SneakKey = Hud.bUsingPad ? Hud.GetButtonName(6) : FString(TEXT("Shift"));
	// Tested first because the chance lasts only while someone is spotting the agent and no alarm
	// has started; any rule above it would hide the advice when it is needed.
	if (CanUseKitNow(S))
	{
		return FString::Printf(TEXT("Spotted! Pull %s now for a Disguise Kit"), *SneakKey);
	}
	if (S.bDroneUp)
	{
		if (S.bDroneFlash)
		{
			return S.DroneFlashTarget() ? TEXT("A camera is in the drone's Flash range")
										: TEXT("Scout their security. Fly near a camera to Flash it");
		}
		return TEXT("Scout their security. Cameras can spot the drone");
	}
	if (S.AgentState == EHVAgentState::TakingDown)
	{
		return TEXT("Taking them down...");
	}
	// Ranks above the takedown and download advice, so for three seconds after being heard the
	// player reads about sneaking even when standing on the intel.
	if (Mode.HeardFor < HeardHintSeconds)
	{
		return FString::Printf(TEXT("A guard heard you! Guards hear running: hold %s to sneak"), *SneakKey);
	}
	if (const FHVRaidGuard* Guard = S.TakedownTarget())
	{
		// The target can be taken down in both cases; bMoved only changes the advice from acting
		// now to waiting.
		return Guard->bMoved ? TEXT("They're walking: wait till they stop, or they'll hear you")
							 : TEXT("Their back is turned: Takedown!");
	}
	const FIntPoint AgentTile(HVMath::TileOf(S.Agent.X), HVMath::TileOf(S.Agent.Y));
	if (AgentTile == S.IntelTile && !S.bIntelComplete)
	{
		// Needs both a started download and an idle agent. Someone walking across the intel tile,
		// or on it before the first tick has counted, is told to stand still instead.
		if (S.IntelTicks >= 1 && S.AgentState == EHVAgentState::Idle)
		{
			if (Mode.Kind == EHVRaidKind::Online)
			{
				return FString::Printf(
					TEXT("Downloading: %d Intel  Hold still, or get out with what you have"), Mode.IntelPercent() * 10);
			}
			return FString::Printf(
				TEXT("Downloading %d%%  Hold still, or get out with what you have"), S.IntelTicks);
		}
		return TEXT("Stand still to download");
	}
	if (S.FlashTarget())
	{
		return TEXT("A camera is in Flash range");
	}
	if (S.bSneak)
	{
		return TEXT("Sneaking: guards can't hear you");
	}
	// Both formats take exactly one string, the sneak key; a change to either must keep that.
	return FString::Printf(
		Hud.bUsingPad ? TEXT("Left stick to move. Hold %s to sneak") : TEXT("Click to move. Hold %s to sneak"),
		*SneakKey);
}

void UpdateGadgets(const FHVRaidMode& Mode, FHVRaidView& Raid)
{
	const FHVRaidSim& S = *Mode.Sim;
	const bool bShown = Mode.IsRaidRunning();
	const bool bDroneFlash = S.bDroneUp && S.bDroneFlash;
	// The label and the target test switch together: with a flashing drone up, the button looks
	// for cameras near the drone, otherwise for cameras near the agent. Both labels show the same
	// Flashes count.
	const bool bFlashTarget = bDroneFlash ? S.DroneFlashTarget() != nullptr : S.FlashTarget() != nullptr;
	SetGadget(Raid.Gadgets[0],
		FString::Printf(bDroneFlash ? TEXT("Drone Flash x%d") : TEXT("Flash x%d"), S.Flashes), bFlashTarget ? 0 : 2,
		bShown);
	SetGadget(Raid.Gadgets[1], FString::Printf(TEXT("Sniper x%d"), S.SniperShots), S.SniperTarget().bValid ? 0 : 2,
		bShown);
	// Rounds the battery's ticks up to seconds, so 41 ticks read 5s and 0s appears only when the
	// battery is empty.
	const int32 DroneSeconds = (S.DroneBattery + 9) / 10;
	FString DroneText = S.bDroneLost ? FString(TEXT("Drone lost"))
		: S.bDroneUp				 ? FString::Printf(TEXT("Recall %ds"), DroneSeconds)
									 : FString::Printf(TEXT("Drone %ds"), DroneSeconds);
	// A drone in the air is state 1 whatever CanLaunchDrone says, since the button then offers the
	// recall.
	SetGadget(Raid.Gadgets[2], DroneText, S.bDroneUp ? 1 : (S.CanLaunchDrone() ? 0 : 2), bShown);
	SetGadget(Raid.Gadgets[3], TEXT("Takedown"), S.TakedownTarget() ? 0 : 2, bShown);
	const bool bDisguised = S.Tick < S.DisguiseUntil;
	if (bDisguised)
	{
		// Shown whatever DisguiseKits holds, so the button stays up during a disguise even with no
		// kits left; without a disguise it hides at 0 kits.
		SetGadget(Raid.Gadgets[4], TEXT("Disguised"), 1, bShown);
	}
	else
	{
		SetGadget(Raid.Gadgets[4], FString::Printf(TEXT("Disguise x%d"), S.DisguiseKits), CanUseKitNow(S) ? 0 : 2,
			bShown && S.DisguiseKits > 0);
	}
}

// The player's calling card, left in the base just cracked, with the
// achievement on it.
void ShowCallingCard(const FHVRaidMode& Mode, SHVHud& Hud)
{
	const UHVArtSet* Art = Mode.Context.Art;
	const FHVProfile* Profile = Mode.Context.Profile;
	if (!Art || !Profile)
	{
		return;
	}
	const TObjectPtr<UTexture2D>* Card = Art->CallingCards.Find(Profile->Card);
	// Find gives null for a card the art set lacks, and an entry may itself hold a null texture;
	// either way no card is shown.
	if (!Card || !*Card)
	{
		return;
	}
	Hud.ShowTimedCard(
		*Card, Profile->Name, FString::Printf(TEXT("Your calling card, left in %s"), *Mode.Offer.BaseName), 0.0);
	if (const FString* AchId = Profile->CardAch.Find(Profile->Card))
	{
		const FHVAchievement* Ach = HVFindById(Profile->Achievements, *AchId);
		// The icon needs an achievement that has a time stamp and bCard set. If it or its badge
		// art is missing, the card already shown simply goes without this icon.
		if (Ach && Ach->At > 0 && Ach->bCard)
		{
			const TObjectPtr<UTexture2D>* Badge = Art->Badges.Find(Ach->Grade);
			if (Badge && *Badge)
			{
				Hud.SetCardIcon(*Badge, Ach->Name);
			}
		}
	}
}


// The result banner on the raid layer.
void UpdateBanner(FHVRaidMode& Mode, SHVHud& Hud)
{
	FHVRaidView& Raid = Hud.Raid;
	const EHVRaidOutcome Outcome = Mode.EffectiveOutcome();
	const int32 Percent = Mode.IntelPercent();
	const bool bEscaped = Outcome == EHVRaidOutcome::Escaped;
	// The tutorial counts only a full escape as good; in the other kinds of raid getting out with
	// part of the intel is good too.
	Raid.bResultGood = Mode.Kind == EHVRaidKind::Tutorial ? bEscaped : bEscaped || Outcome == EHVRaidOutcome::Partial;

	if (Mode.Kind == EHVRaidKind::Tutorial)
	{
		if (bEscaped)
		{
			Raid.ResultTitle = TEXT("TRAINING COMPLETE");
			Raid.ResultBody = TEXT("You're ready. Build your base under My Base, test it, and activate its defences "
								   "to put it up for raids.\n") +
				ContinueLine(Hud);
			return;
		}
		if (Outcome == EHVRaidOutcome::Caught)
		{
			Raid.ResultTitle = TEXT("CAUGHT");
		}
		else if (Outcome == EHVRaidOutcome::Partial)
		{
			// Out with part of the intel is no time-out: it reads as it does
			// after a training raid.
			Raid.ResultTitle = FString::Printf(TEXT("OUT WITH %d%% OF THE INTEL"), Percent);
		}
		else
		{
			Raid.ResultTitle = TEXT("OUT OF TIME");
		}
		Raid.ResultBody = HVPressOrClick(Hud) + TEXT(" to try again");
		return;
	}

	if (Mode.Kind == EHVRaidKind::TestRun)
	{
		Raid.ResultTitle = bEscaped ? FString(TEXT("YOU BEAT IT"))
									: FString::Printf(TEXT("OUT WITH %d%%\nOF THE INTEL"), Percent);
		// Only the main base is rated after a partial escape; another base
		// goes back to the builder unless all of the intel came out.
		const bool bRated = bEscaped || Mode.Offer.Owner.IsEmpty();
		Raid.ResultBody = HVPressOrClick(Hud) + (bRated ? TEXT(" to have your base rated") : TEXT(" to continue"));
		return;
	}

	Raid.ResultTitle = TEXT("ESCAPED WITH THE INTEL");
	if (Mode.Kind != EHVRaidKind::Online)
	{
		Raid.ResultBody = ContinueLine(Hud);
		return;
	}

	TArray<FString> Lines;
	// Three states follow from two fields: no outcome and no error means the report is still
	// pending, an error without an outcome means it failed, and a set outcome means it is settled.
	// The text is rebuilt every frame, so it changes by itself when the answer arrives.
	const bool bSettled = Mode.Settlement.Outcome.IsSet();
	if (!bSettled && Mode.SettleError.IsEmpty())
	{
		Raid.ResultBody = TEXT("Reporting to HQ...");
		return;
	}
	if (!bSettled)
	{
		Lines.Add(Mode.SettleError);
	}
	else if (Mode.Offer.bFriend)
	{
		Lines.Add(TEXT("A friend's base: no rank or Intel captured"));
	}
	else
	{
		if (Mode.Settlement.Intel < 1)
		{
			Lines.Add(TEXT("You'd already captured this base's Intel. It resets when its security is updated"));
		}
		else
		{
			Lines.Add(FString::Printf(TEXT("+%s Intel captured"), *HVFormatNumber(Mode.Settlement.Intel)));
		}
		HVAwardLines(Mode.Settlement, Lines);
		if (Mode.Settlement.bNoOpposition)
		{
			Lines.Add(FString::Printf(
				TEXT("NO OPPOSITION: every guard down  (%d)"), Mode.Settlement.NoOppositionTotal));
		}
		// The + flag always prints a sign: 12 reads +12, -8 reads -8 and 0 reads +0.
		Lines.Add(FString::Printf(TEXT("Rank %+d"), Mode.Settlement.Rating));
	}
	Lines.Add(ContinueLine(Hud));
	Raid.ResultBody = FString::Join(Lines, TEXT("\n"));

	// This runs every frame, so bCardShown keeps the card from being shown again and again. A
	// pending report has returned above and a failed one leaves bSettled false, so the card waits
	// for a settled escape.
	if (!Mode.bCardShown && bSettled && bEscaped && !Mode.Offer.bFriend)
	{
		Mode.bCardShown = true;
		ShowCallingCard(Mode, Hud);
	}
}

}

// Rewrites the whole raid view from the current simulation. While the raid runs it stops after the
// status, meter, gadgets and hint; afterwards EndsWithBanner picks either the banner or the result
// screen. Does nothing without a HUD or a simulation.
void FHVRaidMode::UpdateHud()
{
	const TSharedPtr<SHVHud> HudPtr = Context.Hud;
	if (!HudPtr || !Sim)
	{
		return;
	}
	SHVHud& Hud = *HudPtr;
	FHVRaidView& Raid = Hud.Raid;
	const FHVRaidSim& S = *Sim;
	const bool bRunning = IsRaidRunning();

	Raid.Status = StatusText(*this, Hud);
	Raid.bSpyIcon = Kind == EHVRaidKind::Online && Offer.bCleared;
	Raid.bAlarm = S.bAlarm;
	// Ticks left plus 9, so the division by 10 below rounds up. Tick 0 gives 1809 and reads 3:00,
	// tick 10 gives 1799 and reads 2:59, tick 1800 gives 9 and reads 0:00. Later ticks stay at 9,
	// so the clock never goes below zero.
	const int32 Left = S.Tick <= RaidTicks ? 1809 - S.Tick : 9;
	Raid.Clock = FString::Printf(TEXT("%d:%02d"), Left / 600, Left / 10 - (Left / 600) * 60);
	// An alert of 1000 fills the meter and more is cut off: 420 gives 0.42.
	Raid.Meter = FMath::Min(static_cast<float>(S.Alert) * 0.001f, 1.0f);
	// The colour bands are compared on the alert itself: in floats 350 x
	// 0.001 already lies above 0.35.
	if (S.bAlarm || S.Alert > 750)
	{
		// The limits themselves belong to the lower band: 750 is still amber and 350 still green,
		// while a running alarm is red at any alert.
		Raid.MeterColor = FLinearColor(1.0f, 0.2f, 0.15f, 1.0f);
	}
	else if (S.Alert > 350)
	{
		Raid.MeterColor = FLinearColor(1.0f, 0.75f, 0.2f, 1.0f);
	}
	else
	{
		Raid.MeterColor = FLinearColor(0.25f, 0.85f, 0.45f, 1.0f);
	}
	UpdateGadgets(*this, Raid);
	if (!bRunning)
	{
		Raid.Hint.Empty();
	}
	else if (Tutorial)
	{
		Raid.Hint = Tutorial->Prompt;
	}
	else
	{
		Raid.Hint = HintText(*this, Hud);
	}

	// Written while the raid runs too, so a result left by an earlier raid is switched off.
	Raid.bResult = !bRunning;
	if (bRunning)
	{
		return;
	}
	if (!EndsWithBanner())
	{
		BuildResultTexts();
		return;
	}
	UpdateBanner(*this, Hud);
}

// Fills the menu view with the result screen. UpdateHud calls it every frame once a raid has ended
// without a banner, so the body follows the settlement and the retry status as they change.
void FHVRaidMode::BuildResultTexts()
{
	const TSharedPtr<SHVHud> HudPtr = Context.Hud;
	if (!HudPtr)
	{
		return;
	}
	SHVHud& Hud = *HudPtr;
	FHVMenuView& Menu = Hud.Menu;
	const EHVRaidOutcome Outcome = EffectiveOutcome();
	const int32 Percent = IntelPercent();

	Hud.Layer = EHVHudLayer::Menu;
	// The start menu writes to the same menu view, so its wide last tile and Case File progress
	// must be cleared or they would show on the result screen.
	Menu.bLastTileWide = false;
	Menu.ProgressText.Empty();
	Menu.Progress = -1.0f;

	if (Outcome == EHVRaidOutcome::Caught)
	{
		Menu.Title = TEXT("CAUGHT");
	}
	else if (Outcome == EHVRaidOutcome::Partial)
	{
		Menu.Title = FString::Printf(TEXT("OUT WITH %d%% OF THE INTEL"), Percent);
	}
	else
	{
		Menu.Title = TEXT("OUT OF TIME");
	}

	if (Kind == EHVRaidKind::Online)
	{
		Menu.Subtitle = Offer.BaseName + (Offer.bCleared ? TEXT(" (cleared by its owner)") : TEXT(""));
	}
	else if (Kind == EHVRaidKind::TestRun)
	{
		Menu.Subtitle = TEXT("Test run of ") + Offer.BaseName;
	}
	else
	{
		Menu.Subtitle = TEXT("Training raid");
	}

	TArray<FString> Lines;
	if (Kind == EHVRaidKind::TestRun)
	{
		if (Offer.Owner.IsEmpty())
		{
			Lines.Add(FString::Printf(
				TEXT("Get out with at least %d%% of the Intel to have your base rated and released"),
				HVRatedTestRunPercent));
		}
		else
		{
			Lines.Add(TEXT("Get the whole Intel out of your own base to earn its Spy icon"));
		}
	}
	else if (Kind == EHVRaidKind::Online)
	{
		if (Offer.bFriend)
		{
			Lines.Add(TEXT("A friend's base: no rank or Intel captured"));
		}
		else if (Settlement.Outcome.IsSet())
		{
			if (Settlement.Intel >= 1)
			{
				Lines.Add(FString::Printf(TEXT("+%s Intel captured"), *HVFormatNumber(Settlement.Intel)));
			}
			else if (Outcome == EHVRaidOutcome::Partial)
			{
				// Only a partial escape gets this explanation; when the player was caught or ran
				// out of time, no Intel line is added at all.
				Lines.Add(
					TEXT("You'd already captured this much of its Intel. It resets when its security is updated"));
			}
			// The awards are joined by single line breaks into one entry, so they stay together as
			// a block while the body separates its entries by a blank line.
			TArray<FString> Awards;
			HVAwardLines(Settlement, Awards);
			if (Awards.Num() > 0)
			{
				Lines.Add(FString::Join(Awards, TEXT("\n")));
			}
			Lines.Add(FString::Printf(TEXT("Rank %+d"), Settlement.Rating));
		}
		else
		{
			Lines.Add(SettleError.IsEmpty() ? FString(TEXT("Reporting to HQ...")) : SettleError);
		}
	}
	if (bRetrying)
	{
		// The profile's status line tells how the retry is going; without a profile or a status, a
		// fixed text stands in.
		const FString Status = Context.Profile ? Context.Profile->TitleStatus : FString();
		Lines.Add(Status.IsEmpty() ? FString(TEXT("Opening it again...")) : Status);
	}
	Menu.Body = FString::Join(Lines, TEXT("\n\n"));

	// Emptied first because the buttons are added again on every call. Retry is index 0 and the
	// way back index 1, and both sit in the top row.
	Menu.Buttons.Reset();
	Menu.Buttons.Add(TEXT("Retry"));
	Menu.Buttons.Add(Kind == EHVRaidKind::TestRun ? TEXT("Back to Building") : TEXT("Home"));
	Menu.TopRowCount = 2;
}

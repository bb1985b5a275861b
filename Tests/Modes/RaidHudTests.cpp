// The raid HUD's texts while a raid runs, and what each kind of raid shows
// once it has ended: the banner or the result screen, Retry and Continue.
#include "RaidModeFixture.h"

#include "Game/Modes/HVRaidHudTexts.h"

namespace
{
FHVBaseLayout OpenRoom()
{
	return MakeRows({
		TEXT("#######"),
		TEXT("#.I...#"),
		TEXT("#.....#"),
		TEXT("#.....#"),
		TEXT("#..E..#"),
		TEXT("#######"),
	});
}

// Sets the outcome and the Intel and leaves the other fields at their defaults. The cases below
// count on that: an untouched rating is expected to read as "Rank +0".
FHVRaidSettlement Settled(EHVRaidOutcome Outcome, int32 Intel = 0)
{
	FHVRaidSettlement S;
	S.Outcome = Outcome;
	S.Intel = Intel;
	return S;
}
}

// Writes the simulation's fields directly instead of playing up to them. Each Frame() then brings
// the HUD's texts up to date with what was written.
TEST_F(RaidModeTest, ClockAlarmAndDisguiseCountDown)
{
	MakeMode(EHVRaidKind::Training, OpenRoom());
	struct FCase
	{
		// The number under test in each loop: the tick for the clock and the disguise, but
		// UnseenTicks for the alarm.
		int32 Tick;
		// The expected text. The alarm and disguise loops compare it with the status line, not
		// with the clock.
		const TCHAR* Clock;
	};
	// Ten ticks make a second and a raid lasts 1800. The time left is rounded up: tick 1 leaves
	// 179.9 s and still reads 3:00, tick 10 leaves 179 s and reads 2:59, tick 1799 leaves 0.1 s
	// and reads 0:01. Past the end it stays at 0:00 instead of going negative.
	for (const FCase& C : {FCase{0, TEXT("3:00")}, FCase{1, TEXT("3:00")}, FCase{10, TEXT("2:59")},
			 FCase{1791, TEXT("0:01")}, FCase{1799, TEXT("0:01")}, FCase{1800, TEXT("0:00")},
			 FCase{2500, TEXT("0:00")}})
	{
		Sim().Tick = C.Tick;
		Frame();
		EXPECT_EQ(Hud->Raid.Clock, C.Clock) << C.Tick;
	}
	// Back to a tick inside the raid's time, as the last clock case left it at 2500.
	Sim().Tick = 100;
	Frame();
	EXPECT_EQ(Hud->Raid.Status, TEXT("Find the intel"));
	EXPECT_FALSE(Hud->Raid.bAlarm);

	Sim().bAlarm = true;
	// Losing the guards takes 250 unseen ticks. The seconds are rounded up like the clock: 249
	// leaves one tick, which reads as 1 s. At 251 the count stays at 0.
	for (const FCase& C : {FCase{0, TEXT("ALARM! Stay hidden 25 s to lose them")},
			 FCase{240, TEXT("ALARM! Stay hidden 1 s to lose them")},
			 FCase{249, TEXT("ALARM! Stay hidden 1 s to lose them")},
			 FCase{250, TEXT("ALARM! Stay hidden 0 s to lose them")},
			 FCase{251, TEXT("ALARM! Stay hidden 0 s to lose them")}})
	{
		Sim().UnseenTicks = C.Tick;
		Frame();
		EXPECT_EQ(Hud->Raid.Status, C.Clock) << C.Tick;
	}
	EXPECT_TRUE(Hud->Raid.bAlarm);
	// The alarm alone turns the meter red; the test hasn't raised Alert at this point.
	EXPECT_EQ(Hud->Raid.MeterColor, FLinearColor(1.0f, 0.2f, 0.15f, 1.0f));
	Sim().bAlarm = false;

	// An absolute tick, not a duration. At tick 451 there are 49 ticks left, rounded up to 5 s,
	// and at tick 500 itself the disguise is already over.
	Sim().DisguiseUntil = 500;
	for (const FCase& C : {FCase{451, TEXT("Disguised: they take you for a guard  5 s")},
			 FCase{499, TEXT("Disguised: they take you for a guard  1 s")}, FCase{500, TEXT("Find the intel")}})
	{
		Sim().Tick = C.Tick;
		Frame();
		EXPECT_EQ(Hud->Raid.Status, C.Clock) << C.Tick;
	}

	// The meter and its colour.
	struct FMeter
	{
		// Alert runs up to 1000 and the meter shows it as a fraction, so 350 fills 0.35 of it.
		int32 Alert;
		float Meter;
		FLinearColor Color;
	};
	// 350 is still green and 351 is amber, so that limit belongs to the lower colour. Red is
	// checked at 751 and at the full 1000, here with the alarm off.
	for (const FMeter& M : {FMeter{0, 0.0f, FLinearColor(0.25f, 0.85f, 0.45f, 1.0f)},
			 FMeter{350, 0.35f, FLinearColor(0.25f, 0.85f, 0.45f, 1.0f)},
			 FMeter{351, 0.351f, FLinearColor(1.0f, 0.75f, 0.2f, 1.0f)},
			 FMeter{751, 0.751f, FLinearColor(1.0f, 0.2f, 0.15f, 1.0f)},
			 FMeter{1000, 1.0f, FLinearColor(1.0f, 0.2f, 0.15f, 1.0f)}})
	{
		Sim().Alert = M.Alert;
		Frame();
		EXPECT_FLOAT_EQ(Hud->Raid.Meter, M.Meter) << M.Alert;
		EXPECT_EQ(Hud->Raid.MeterColor, M.Color) << M.Alert;
	}
}

TEST_F(RaidModeTest, HeadlinesAndHintsFollowTheIntel)
{
	FHVRaidOffer Offer;
	Offer.BaseName = TEXT("Fox Den");
	Offer.bCleared = true;
	struct FCase
	{
		EHVRaidKind Kind;
		// Progress of the download, complete at 100. The same 40 reads as 40% in training and as
		// 400 Intel in an online raid.
		int32 IntelTicks;
		bool bOnIntel;
		const TCHAR* Status;
		const TCHAR* Hint;
	};
	// The base's name leads the headline only in the online case without intel. In the last case
	// the agent still stands on the intel, but with nothing left to download the hint goes back to
	// moving.
	const FCase Cases[] = {
		{EHVRaidKind::Training, 0, false, TEXT("Find the intel"), TEXT("Click to move. Hold Shift to sneak")},
		{EHVRaidKind::Online, 0, false, TEXT("Fox Den: find the intel"), TEXT("Click to move. Hold Shift to sneak")},
		{EHVRaidKind::Training, 0, true, TEXT("Find the intel"), TEXT("Stand still to download")},
		{EHVRaidKind::Training, 40, true, TEXT("40% of the Intel. Get out, or finish it"),
			TEXT("Downloading 40%  Hold still, or get out with what you have")},
		{EHVRaidKind::Online, 40, true, TEXT("Carrying 400 Intel. Get out, or finish it"),
			TEXT("Downloading: 400 Intel  Hold still, or get out with what you have")},
		{EHVRaidKind::Training, 40, false, TEXT("40% of the Intel. Get out, or finish it"),
			TEXT("Click to move. Hold Shift to sneak")},
		{EHVRaidKind::Training, 100, true, TEXT("Intel secured. Get out"), TEXT("Click to move. Hold Shift to sneak")},
	};
	for (const FCase& C : Cases)
	{
		MakeMode(C.Kind, OpenRoom(), Offer);
		Sim().IntelTicks = C.IntelTicks;
		// Set by hand along with the ticks, since no step runs here that could complete the
		// download.
		Sim().bIntelComplete = C.IntelTicks >= 100;
		if (C.bOnIntel)
		{
			// The centre of the intel tile (2, 1) in OpenRoom: 2 * 100 + 50 and 1 * 100 + 50.
			Sim().Agent = FIntPoint(250, 150);
		}
		Frame();
		EXPECT_EQ(Hud->Raid.Status, C.Status);
		EXPECT_EQ(Hud->Raid.Hint, C.Hint);
		EXPECT_EQ(Hud->Raid.bSpyIcon, C.Kind == EHVRaidKind::Online);
	}

	// Sneaking, a guard who heard footsteps, and the pad's names.
	MakeMode(EHVRaidKind::Training, OpenRoom());
	// The step is needed for the sneak input to reach the simulation.
	Mode->SetSneak(true);
	Step();
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Sneaking: guards can't hear you"));
	// Just under the 3 s for which the advice stays. The agent is still sneaking here, so this
	// also shows that the advice takes the place of the sneaking hint.
	Mode->HeardFor = 2.9f;
	Hud->bUsingPad = true;
	Frame();
	EXPECT_EQ(Hud->Raid.Hint, TEXT("A guard heard you! Guards hear running: hold LT to sneak"));
	// At exactly 3 s the advice is gone.
	Mode->HeardFor = 3.0f;
	// The mode's own sneak flag is still set from SetSneak above; the hint follows the
	// simulation's, so this is the one to clear.
	Sim().bSneak = false;
	Hud->bDualSenseGlyphs = true;
	Frame();
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Left stick to move. Hold L2 to sneak"));

	// The tutorial shows its step and its prompt.
	MakeMode(EHVRaidKind::Tutorial, MakeTutorialLayout());
	// The HUD outlives MakeMode, so the pad flags set above would carry over into the tutorial's
	// prompts.
	Hud->bUsingPad = false;
	Frame();
	EXPECT_EQ(Hud->Raid.Status, TEXT("TUTORIAL  1 / 6"));
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Click the glowing tile to move there"));
	Hud->bUsingPad = true;
	Frame();
	EXPECT_EQ(Hud->Raid.Hint, TEXT("Move with the left stick onto the glowing tile"));
}

// Each case gets a new mode, has its settlement or error put in before the end, and is then ended.
// A banner stays on the raid layer and fills Hud->Raid, while a result screen switches to the menu
// layer and fills Hud->Menu, so the two branches read different fields.
TEST_F(RaidModeTest, EveryKindAndOutcomeEndsWithItsBannerOrScreen)
{
	FHVRaidSettlement Awarded = Settled(EHVRaidOutcome::Escaped, 1200);
	Awarded.Bank = 1500;
	Awarded.bNoAlarm = true;
	// Two ids that have labels and one that has none: the awarded banner shows them as "No Alarm",
	// "Whole Intel" and, unchanged, "shiny".
	Awarded.Badges = {TEXT("Ghost"), TEXT("whole"), TEXT("shiny")};
	Awarded.FileLines = {TEXT("CASE FILE 3 REACHED: ")};
	Awarded.Earned = {TEXT("Night Owl")};
	Awarded.bNoOpposition = true;
	Awarded.NoOppositionTotal = 4;
	Awarded.Rating = 12;
	FHVRaidSettlement Lost = Settled(EHVRaidOutcome::Caught);
	Lost.Rating = -7;

	struct FCase
	{
		const char* Name;
		EHVRaidKind Kind;
		const TCHAR* Owner; // a test run's base id
		bool bFriend;
		EHVRaidOutcome Outcome; // the simulation's
		int32 Percent;
		// Left unset, HQ has not answered. An online raid then reads "Reporting to HQ..." unless
		// there is an error to show or the base is a friend's.
		TOptional<FHVRaidSettlement> Settlement;
		const TCHAR* Error;
		// Banner: title, body, good. Result screen: title, subtitle, body.
		bool bBanner;
		const TCHAR* Title;
		const TCHAR* Text;
		// Checked for banners only.
		bool bGood;
		// Null in the banner cases, which never read it.
		const TCHAR* Body;
	};
	// Advice after a failed test run: this one when the offer's owner is left blank, the next one
	// when the run is of another base such as b2.
	const TCHAR* Rated = TEXT("Get out with at least 10% of the Intel to have your base rated and released");
	const TCHAR* SpyIcon = TEXT("Get the whole Intel out of your own base to earn its Spy icon");
	// An escape ends in a banner for every kind, and so does any end of the tutorial. A test run
	// also gets one for a partial result of 10%, while 9% goes to the result screen. In "online
	// settled partial" the outcome comes from the settlement but the percentage still from the
	// simulation, hence a partial title with 100%.
	const FCase Cases[] = {
		{"tutorial escaped", EHVRaidKind::Tutorial, TEXT(""), false, EHVRaidOutcome::Escaped, 100, {}, TEXT(""), true,
			TEXT("TRAINING COMPLETE"),
			TEXT("You're ready. Build your base under My Base, test it, and activate its defences to put it up for "
				 "raids.\nClick to continue"),
			true, nullptr},
		{"tutorial caught", EHVRaidKind::Tutorial, TEXT(""), false, EHVRaidOutcome::Caught, 0, {}, TEXT(""), true,
			TEXT("CAUGHT"), TEXT("Click to try again"), false, nullptr},
		{"tutorial timeout", EHVRaidKind::Tutorial, TEXT(""), false, EHVRaidOutcome::OutOfTime, 0, {}, TEXT(""), true,
			TEXT("OUT OF TIME"), TEXT("Click to try again"), false, nullptr},
		// Out with part of the intel is no time-out.
		{"tutorial partial", EHVRaidKind::Tutorial, TEXT(""), false, EHVRaidOutcome::Partial, 40, {}, TEXT(""), true,
			TEXT("OUT WITH 40% OF THE INTEL"), TEXT("Click to try again"), false, nullptr},
		{"training escaped", EHVRaidKind::Training, TEXT(""), false, EHVRaidOutcome::Escaped, 100, {}, TEXT(""), true,
			TEXT("ESCAPED WITH THE INTEL"), TEXT("Click to continue"), true, nullptr},
		{"training caught", EHVRaidKind::Training, TEXT(""), false, EHVRaidOutcome::Caught, 0, {}, TEXT(""), false,
			TEXT("CAUGHT"), TEXT("Training raid"), false, TEXT("")},
		{"training partial", EHVRaidKind::Training, TEXT(""), false, EHVRaidOutcome::Partial, 55, {}, TEXT(""), false,
			TEXT("OUT WITH 55% OF THE INTEL"), TEXT("Training raid"), false, TEXT("")},
		{"training timeout", EHVRaidKind::Training, TEXT(""), false, EHVRaidOutcome::OutOfTime, 0, {}, TEXT(""), false,
			TEXT("OUT OF TIME"), TEXT("Training raid"), false, TEXT("")},
		{"test run escaped", EHVRaidKind::TestRun, TEXT(""), false, EHVRaidOutcome::Escaped, 100, {}, TEXT(""), true,
			TEXT("YOU BEAT IT"), TEXT("Click to have your base rated"), true, nullptr},
		{"test run 10%", EHVRaidKind::TestRun, TEXT(""), false, EHVRaidOutcome::Partial, 10, {}, TEXT(""), true,
			TEXT("OUT WITH 10%\nOF THE INTEL"), TEXT("Click to have your base rated"), true, nullptr},
		{"test run 9%", EHVRaidKind::TestRun, TEXT(""), false, EHVRaidOutcome::Partial, 9, {}, TEXT(""), false,
			TEXT("OUT WITH 9% OF THE INTEL"), TEXT("Test run of Den"), false, Rated},
		// Another base is rated only after a full escape.
		{"extra base 50%", EHVRaidKind::TestRun, TEXT("b2"), false, EHVRaidOutcome::Partial, 50, {}, TEXT(""), true,
			TEXT("OUT WITH 50%\nOF THE INTEL"), TEXT("Click to continue"), true, nullptr},
		{"extra base escaped", EHVRaidKind::TestRun, TEXT("b2"), false, EHVRaidOutcome::Escaped, 100, {}, TEXT(""),
			true, TEXT("YOU BEAT IT"), TEXT("Click to have your base rated"), true, nullptr},
		{"extra base caught", EHVRaidKind::TestRun, TEXT("b2"), false, EHVRaidOutcome::Caught, 0, {}, TEXT(""), false,
			TEXT("CAUGHT"), TEXT("Test run of Den"), false, SpyIcon},
		{"online reporting", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Escaped, 100, {}, TEXT(""), true,
			TEXT("ESCAPED WITH THE INTEL"), TEXT("Reporting to HQ..."), true, nullptr},
		{"online failed", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Escaped, 100, {}, TEXT("HQ is down"),
			true, TEXT("ESCAPED WITH THE INTEL"), TEXT("HQ is down\nClick to continue"), true, nullptr},
		{"online friend", EHVRaidKind::Online, TEXT(""), true, EHVRaidOutcome::Escaped, 100,
			Settled(EHVRaidOutcome::Escaped), TEXT(""), true, TEXT("ESCAPED WITH THE INTEL"),
			TEXT("A friend's base: no rank or Intel captured\nClick to continue"), true, nullptr},
		{"online awarded", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Escaped, 100, Awarded, TEXT(""), true,
			TEXT("ESCAPED WITH THE INTEL"),
			TEXT("+1,200 Intel captured\n+1,500 Intel to spend  (1.5x: no alarm)\nNo Alarm   Whole Intel   shiny\n"
				 "CASE FILE 3 REACHED: \nACHIEVEMENT: Night Owl\nNO OPPOSITION: every guard down  (4)\nRank +12\n"
				 "Click to continue"),
			true, nullptr},
		{"online already captured", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Escaped, 100,
			Settled(EHVRaidOutcome::Escaped), TEXT(""), true, TEXT("ESCAPED WITH THE INTEL"),
			TEXT("You'd already captured this base's Intel. It resets when its security is updated\nRank +0\n"
				 "Click to continue"),
			true, nullptr},
		// HQ's judgement wins over the simulation's.
		{"online settled partial", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Escaped, 100,
			Settled(EHVRaidOutcome::Partial), TEXT(""), false, TEXT("OUT WITH 100% OF THE INTEL"),
			TEXT("Fox Den (cleared by its owner)"), false,
			TEXT("You'd already captured this much of its Intel. It resets when its security is updated\n\nRank +0")},
		{"online caught", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Caught, 0, Lost, TEXT(""), false,
			TEXT("CAUGHT"), TEXT("Fox Den (cleared by its owner)"), false, TEXT("Rank -7")},
		{"online caught, friend", EHVRaidKind::Online, TEXT(""), true, EHVRaidOutcome::Caught, 0, {}, TEXT(""), false,
			TEXT("CAUGHT"), TEXT("Fox Den (cleared by its owner)"), false,
			TEXT("A friend's base: no rank or Intel captured")},
		{"online caught, unsettled", EHVRaidKind::Online, TEXT(""), false, EHVRaidOutcome::Caught, 0, {}, TEXT(""),
			false, TEXT("CAUGHT"), TEXT("Fox Den (cleared by its owner)"), false, TEXT("Reporting to HQ...")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHVRaidOffer Offer;
		Offer.Owner = C.Owner;
		Offer.bFriend = C.bFriend;
		// The name shows up in the result screen's subtitle: "Test run of Den" for a test run,
		// "Fox Den (cleared by its owner)" for an online raid. Training ignores both the name and
		// bCleared.
		Offer.BaseName = C.Kind == EHVRaidKind::TestRun ? TEXT("Den") : TEXT("Fox Den");
		Offer.bCleared = true;
		MakeMode(C.Kind, C.Kind == EHVRaidKind::Tutorial ? MakeTutorialLayout() : OpenRoom(), Offer);
		// Skipped when there is none, so that the mode's own settlement stays unset and not merely
		// empty.
		if (C.Settlement.IsSet())
		{
			Mode->Settlement = C.Settlement.GetValue();
		}
		Mode->SettleError = C.Error;
		EndAs(C.Outcome, C.Percent);
		EXPECT_TRUE(Hud->Raid.bResult);
		if (C.bBanner)
		{
			EXPECT_EQ(Hud->Layer, EHVHudLayer::Raid);
			EXPECT_EQ(Hud->Raid.ResultTitle, C.Title);
			EXPECT_EQ(Hud->Raid.ResultBody, C.Text);
			EXPECT_EQ(Hud->Raid.bResultGood, C.bGood);
		}
		else
		{
			EXPECT_EQ(Hud->Layer, EHVHudLayer::Menu);
			EXPECT_EQ(Hud->Menu.Title, C.Title);
			EXPECT_EQ(Hud->Menu.Subtitle, C.Text);
			EXPECT_EQ(Hud->Menu.Body, C.Body);
			// The order matters: the tests below press these by index, 0 for Retry and 1 for the
			// way out.
			EXPECT_EQ(Hud->Menu.Buttons,
				TArray<FString>({TEXT("Retry"),
					C.Kind == EHVRaidKind::TestRun ? TEXT("Back to Building") : TEXT("Home")}));
			EXPECT_EQ(Hud->Menu.TopRowCount, 2);
			EXPECT_FALSE(Hud->Menu.bLastTileWide);
			EXPECT_LT(Hud->Menu.Progress, 0.0f);
		}
	}
}

// The prompt is worked out from the HUD's flags at each call, so changing a flag takes effect
// without a new frame. The DualSense flag matters only while the pad is in use: it is still set at
// the end, where the answer is "Click".
TEST_F(RaidModeTest, PadPromptsNameTheBottomButton)
{
	Hud->bUsingPad = true;
	EXPECT_EQ(HVPressOrClick(*Hud), TEXT("Press A"));
	Hud->bDualSenseGlyphs = true;
	EXPECT_EQ(HVPressOrClick(*Hud), TEXT("Press X"));
	MakeMode(EHVRaidKind::Training, OpenRoom());
	EndAs(EHVRaidOutcome::Escaped, 100);
	EXPECT_EQ(Hud->Raid.ResultBody, TEXT("Press X to continue"));
	Hud->bUsingPad = false;
	EXPECT_EQ(HVPressOrClick(*Hud), TEXT("Click"));
}

TEST_F(RaidModeTest, AwardLinesAndBadgeLabels)
{
	FHVRaidSettlement S;
	S.Bank = 1500;
	// Adds the note about the bonus but does not multiply again: a Bank of 1500 is printed as
	// 1,500.
	S.bNoAlarm = true;
	TArray<FString> Lines;
	HVAwardLines(S, Lines);
	EXPECT_EQ(Lines, TArray<FString>({TEXT("+1,500 Intel to spend  (1.5x: no alarm)")}));
	S.bNoAlarm = false;
	// Nothing to spend means no line for it, not a line with zero.
	S.Bank = 0;
	S.Earned = {TEXT("A"), TEXT("B")};
	// Emptied so that the second comparison sees the second call's lines alone.
	Lines.Reset();
	HVAwardLines(S, Lines);
	EXPECT_EQ(Lines, TArray<FString>({TEXT("ACHIEVEMENT: A"), TEXT("ACHIEVEMENT: B")}));

	struct FLabel
	{
		const TCHAR* Id;
		const TCHAR* Label;
	};
	// An id without a label of its own, such as Mystery, comes back as it was given.
	for (const FLabel& L : {FLabel{TEXT("whole"), TEXT("Whole Intel")}, FLabel{TEXT("Ghost"), TEXT("No Alarm")},
			 FLabel{TEXT("UNSEEN"), TEXT("Unseen")}, FLabel{TEXT("noopp"), TEXT("No Opposition")},
			 FLabel{TEXT("sweep"), TEXT("Clean Sweep")}, FLabel{TEXT("Mystery"), TEXT("Mystery")},
			 FLabel{TEXT(""), TEXT("")}})
	{
		EXPECT_EQ(HVBadgeLabel(L.Id), L.Label);
	}
}

TEST_F(RaidModeTest, ContinueWaitsForTheEndAndForHQ)
{
	MakeMode(EHVRaidKind::Training, OpenRoom());
	// Gives the input log something to report: at tick 0, move to tile (1, 1).
	Mode->OnTileClicked(FIntPoint(1, 1));
	// The last argument is the time that passes after the end; zero lets the test count the 0.8 s
	// itself.
	EndAs(EHVRaidOutcome::Escaped, 100, 0.0f);
	// Clicks, keys and the pad's accept continue only from 0.8 s on.
	Frame(0.79f);
	// Refused as a way to continue, and not taken as a move either: the log checked below holds
	// just the first click.
	Mode->OnTileClicked(FIntPoint(2, 2));
	Mode->OnKey(EKeys::SpaceBar);
	Mode->OnKey(EKeys::Escape);
	EXPECT_TRUE(Ends.IsEmpty());
	Frame(0.01f);
	// A click that hits no tile continues as well.
	Mode->OnTileClicked(TOptional<FIntPoint>());
	ASSERT_EQ(Ends.Num(), 1);
	EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::Escaped);
	EXPECT_EQ(Ends[0].Log, TEXT("0,m,1,1"));
	EXPECT_EQ(Ends[0].Percent, 100);
	// The first report doesn't close the mode to further ones: another key reports the end again.
	Mode->OnKey(EKeys::Enter);
	EXPECT_EQ(Ends.Num(), 2);

	// An online raid waits for its settlement, or for the settlement to fail.
	MakeMode(EHVRaidKind::Online, OpenRoom());
	// Two seconds are well past the 0.8 s, so what holds the raid back here is the missing
	// settlement.
	EndAs(EHVRaidOutcome::Caught, 0, 2.0f);
	Mode->OnKey(EKeys::SpaceBar);
	Mode->OnKey(EKeys::Escape);
	Mode->OnHudButton(EHVHudButton::MenuTile, 1);
	Mode->OnKey(EKeys::R);
	EXPECT_TRUE(Ends.IsEmpty());
	// These are ignored without a sound, unlike a refused retry, which plays ui_error.
	EXPECT_EQ(Played(), TArray<FString>());
	Mode->SettleError = TEXT("HQ couldn't settle this raid");
	Mode->OnKey(EKeys::SpaceBar);
	ASSERT_EQ(Ends.Num(), 1);
	// Without a settlement the simulation's outcome is reported.
	EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::Caught);
	// The settlement counts even though the error is still set, and its outcome replaces the
	// simulation's Caught in the report.
	Mode->Settlement = Settled(EHVRaidOutcome::OutOfTime);
	Mode->OnKey(EKeys::Escape);
	ASSERT_EQ(Ends.Num(), 2);
	EXPECT_EQ(Ends[1].Outcome, EHVRaidOutcome::OutOfTime);
}

TEST_F(RaidModeTest, RetryOnceWhereTheEndAllowsIt)
{
	// Caught in training: R retries once; a second R is refused.
	MakeMode(EHVRaidKind::Training, OpenRoom());
	EndAs(EHVRaidOutcome::Caught);
	// Played() hands over the sounds so far and forgets them, so the check below sees only what
	// the keys caused.
	Played();
	Mode->OnKey(EKeys::R);
	EXPECT_EQ(Retries, 1);
	EXPECT_TRUE(Mode->bRetrying);
	// While the retry is being opened the result screen shows the profile's title status, or a
	// text of its own as long as that status has not been set.
	Frame();
	EXPECT_EQ(Hud->Menu.Body, TEXT("Opening it again..."));
	Profile.TitleStatus = TEXT("Finding a base to raid...");
	Frame();
	EXPECT_EQ(Hud->Menu.Body, TEXT("Finding a base to raid..."));
	Mode->OnKey(EKeys::R);
	EXPECT_EQ(Retries, 1);
	EXPECT_EQ(Played(), TArray<FString>({TEXT("ui_error")}));

	// The result screen's buttons: Retry, then Home.
	MakeMode(EHVRaidKind::Training, OpenRoom());
	// Half a second is still inside the 0.8 s wait, so neither button does anything yet. The 0.3 s
	// below completes it.
	EndAs(EHVRaidOutcome::OutOfTime, 0, 0.5f);
	Mode->OnHudButton(EHVHudButton::MenuTile, 0);
	Mode->OnHudButton(EHVHudButton::MenuTile, 1);
	EXPECT_EQ(Retries, 0);
	EXPECT_TRUE(Ends.IsEmpty());
	EXPECT_EQ(Played(), TArray<FString>({TEXT("ui_error")}));
	Frame(0.3f);
	Mode->OnHudButton(EHVHudButton::MenuTile, 1);
	EXPECT_EQ(Ends.Num(), 1);
	// Having reported the end through Home doesn't use up the retry.
	Mode->OnHudButton(EHVHudButton::MenuTile, 0);
	EXPECT_EQ(Retries, 1);

	// No retry after escaping, in the tutorial, after a rated test run, or
	// without a way to retry; the banners have no buttons either.
	struct FCase
	{
		EHVRaidKind Kind;
		EHVRaidOutcome Outcome;
		int32 Percent;
		// Whether the mode is given a way to retry at all.
		bool bRetry;
	};
	// The first three could retry but for how they ended. The last ended in a way that allows it
	// and lacks only the means, so each case tests one reason.
	for (const FCase& C : {FCase{EHVRaidKind::Training, EHVRaidOutcome::Escaped, 100, true},
			 FCase{EHVRaidKind::Tutorial, EHVRaidOutcome::Caught, 0, true},
			 FCase{EHVRaidKind::TestRun, EHVRaidOutcome::Partial, 10, true},
			 FCase{EHVRaidKind::Training, EHVRaidOutcome::Caught, 0, false}})
	{
		MakeMode(C.Kind, OpenRoom(), FHVRaidOffer(), C.bRetry);
		EndAs(C.Outcome, C.Percent);
		Played();
		Mode->OnKey(EKeys::R);
		EXPECT_EQ(Retries, 0);
		EXPECT_EQ(Played(), TArray<FString>({TEXT("ui_error")}));
		// Index 0 is Retry on the result screen; with a banner up it must do nothing.
		Mode->OnHudButton(EHVHudButton::MenuTile, 0);
		EXPECT_EQ(Retries, 0);
	}
	// A test run that got 9 % out may try again.
	MakeMode(EHVRaidKind::TestRun, OpenRoom());
	EndAs(EHVRaidOutcome::Partial, 9);
	Mode->OnKey(EKeys::R);
	EXPECT_EQ(Retries, 1);
}

// A tick is 0.1 s. A long frame runs five at most and drops the rest, so a hitch slows the raid
// down instead of making it jump.
TEST_F(RaidModeTest, TheFrameStepsAtMostFiveTicksAndStopsAtTheEnd)
{
	MakeMode(EHVRaidKind::Training, OpenRoom());
	Frame(1.0f);
	EXPECT_EQ(Sim().Tick, 5);
	EXPECT_EQ(Mode->StepClock, 0.0);
	// Four ticks, with 0.05 s carried over. The next 0.09 s makes 0.14 s: one more tick and 0.04 s
	// left.
	Frame(0.45f);
	EXPECT_EQ(Sim().Tick, 9);
	Frame(0.09f);
	EXPECT_EQ(Sim().Tick, 10);
	EXPECT_FLOAT_EQ(Mode->EndedFor, 0.0f);
	Sim().SetOutcome(EHVRaidOutcome::OutOfTime);
	// No tick runs after the end, but EndedFor takes the full frame times, 1.0 + 0.5, without the
	// five-tick limit.
	Frame(1.0f);
	Frame(0.5f);
	EXPECT_EQ(Sim().Tick, 10);
	EXPECT_FLOAT_EQ(Mode->EndedFor, 1.5f);
	// SpottedFor starts at 10 and also counts real time: the whole first second, though only half
	// of it was stepped, and the time after the end.
	EXPECT_FLOAT_EQ(Mode->SpottedFor, 10.0f + 1.0f + 0.45f + 0.09f + 1.5f);
}

TEST_F(RaidModeTest, AnEscapeLeavesTheCallingCardOnce)
{
	Profile.Name = TEXT("Nightjar");
	// Written in capitals while the achievement and the picture are kept under "fox", so the card
	// has to be found regardless of case.
	Profile.Card = TEXT("FOX");
	Profile.CardAch.Add(TEXT("fox"), TEXT("owl"));
	FHVAchievement Owl;
	Owl.Id = TEXT("owl");
	Owl.Name = TEXT("Night Owl");
	Owl.Grade = TEXT("gold");
	// Any time other than zero marks it as earned; the last part of this test sets it back to 0.
	Owl.At = 1;
	Owl.bCard = true;
	Profile.Achievements.Add(Owl);
	FHVRaidOffer Offer;
	Offer.BaseName = TEXT("Fox Den");

	MakeMode(EHVRaidKind::Online, OpenRoom(), Offer);
	EndAs(EHVRaidOutcome::Escaped, 100);
	// Not before HQ has settled the raid.
	EXPECT_FALSE(Hud->CardPopup.bVisible);
	Mode->Settlement = Settled(EHVRaidOutcome::Escaped, 100);
	Frame();
	EXPECT_TRUE(Hud->CardPopup.bVisible);
	EXPECT_EQ(Hud->CardPopup.Image.Get(), Art->CallingCards.FindRef(TEXT("fox")).Get());
	EXPECT_EQ(Hud->CardPopup.CardText, TEXT("Nightjar"));
	EXPECT_EQ(Hud->CardPopup.Text, TEXT("Your calling card, left in Fox Den"));
	EXPECT_EQ(Hud->CardPopup.EndTime, 0.0);
	EXPECT_EQ(Hud->CardPopup.IconText, TEXT("Night Owl"));
	// Hidden by hand, as if dismissed. The settled escape is still there in the next frame, so the
	// mode has to remember that it has left its card.
	Hud->CardPopup.bVisible = false;
	Frame();
	EXPECT_FALSE(Hud->CardPopup.bVisible);

	// None in a friend's base, and no badge for an achievement not yet earned.
	Offer.bFriend = true;
	MakeMode(EHVRaidKind::Online, OpenRoom(), Offer);
	// Put in before the end this time, so the card would already be due when EndAs returns.
	Mode->Settlement = Settled(EHVRaidOutcome::Escaped, 100);
	EndAs(EHVRaidOutcome::Escaped, 100);
	EXPECT_FALSE(Hud->CardPopup.bVisible);
	// Changed in the profile because Add stored a copy of Owl. The card is still left, just
	// without the achievement's name.
	Profile.Achievements[0].At = 0;
	Offer.bFriend = false;
	MakeMode(EHVRaidKind::Online, OpenRoom(), Offer);
	Mode->Settlement = Settled(EHVRaidOutcome::Escaped, 100);
	EndAs(EHVRaidOutcome::Escaped, 100);
	EXPECT_TRUE(Hud->CardPopup.bVisible);
	EXPECT_EQ(Hud->CardPopup.IconText, TEXT(""));
}

TEST_F(RaidModeTest, TheViewIsDrawnAtTheFractionOfTheNextStep)
{
	MakeMode(EHVRaidKind::Training, OpenRoom());
	USkeletalMeshComponent* Agent = FHVWorldViewInspector::AgentMesh(*Mode->View);
	ASSERT_NE(Agent, nullptr);
	Mode->OnTileClicked(FIntPoint(5, 4));
	Step(2);
	// If the agent had not moved, all fractions would give the same point and the checks below
	// would prove nothing.
	ASSERT_NE(Sim().Agent, Sim().PrevAgent);
	// The point between the previous and the current step's position, read from the simulation at
	// each call.
	const auto Drawn = [&](double Fraction) {
		const double X = Sim().PrevAgent.X + (Sim().Agent.X - Sim().PrevAgent.X) * Fraction;
		const double Y = Sim().PrevAgent.Y + (Sim().Agent.Y - Sim().PrevAgent.Y) * Fraction;
		return Mode->View->RaidToWorld(X, Y, 0.0);
	};
	// 0.1 s carried over nothing; 0.04 s more is 0.4 of the next step.
	EXPECT_TRUE(Agent->GetComponentLocation().Equals(Drawn(0.0), 1e-3));
	// Too short for a step, so both positions stay as they are and only the fraction grows: 0.04 /
	// 0.1 = 0.4, then 0.8 after the next frame.
	Frame(0.04f);
	EXPECT_TRUE(Agent->GetComponentLocation().Equals(Drawn(0.4), 1e-3));
	Frame(0.04f);
	EXPECT_TRUE(Agent->GetComponentLocation().Equals(Drawn(0.8), 1e-3));
	// Once the raid has ended the last step is drawn whole.
	Sim().SetOutcome(EHVRaidOutcome::Caught);
	// A running raid would be drawn at 0.9 here. After the end no further step comes to close the
	// gap, so the agent is drawn at its final position.
	Frame(0.01f);
	EXPECT_TRUE(Agent->GetComponentLocation().Equals(Drawn(1.0), 1e-3));
}


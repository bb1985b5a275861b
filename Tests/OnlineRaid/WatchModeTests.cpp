// The live watch against the fake HQ: the record read, the log polled from
// the next expected chunk and then the status, the replay 12 ticks behind,
// the end once HQ has said "done" and the last chunk is in, and the texts.
#include "OnlineRaidFixture.h"

namespace
{
// The starter base without security: an agent left standing at the entry
// is never caught, so the raid runs to its last tick.
FHVBaseLayout QuietBase()
{
	FHVBaseLayout L = GetStarterBase();
	L.Name = TEXT("Quiet");
	L.Cameras.Empty();
	L.Guards.Empty();
	L.Lights.Empty();
	return L;
}

// Looks in the log the simulation writes itself when an input is applied, not in the watch's own
// list, so a hit means the replay really handed the input over at that tick.
bool HasEntry(const FHVRaidSim& Sim, int32 Tick, TCHAR Letter)
{
	return Sim.Inputs.ContainsByPredicate(
		[Tick, Letter](const FHVInputEvent& E) { return E.Tick == Tick && E.Letter == Letter; });
}
}

class WatchModeTest : public OnlineRaidTest
{
protected:
	// Watches the quiet base from the chunks already stored: the record, then
	// one poll cycle.
	FHVWatchMode& StartWatching(const FString& Status = TEXT("running"))
	{
		// The record has to be stored before TuneIn reads it, since the simulation is built from
		// the layout in it.
		PutRecord(QuietBase(), Status);
		FHVWatchMode& W = MakeWatch();
		TuneIn();
		EXPECT_TRUE(W.Sim.IsValid());
		// 0.6 s makes a poll due. The tests then beat once more with 0 seconds before they look at
		// where the new chunks took the replay.
		WatchBeat(0.6f);
		return W;
	}
	// Needs a watch whose record was read with a good layout; before that there is no simulation
	// to ask.
	int32 Tick() const { return Watch->Sim->Tick; }
	// The log reads sent so far, by the chunk they started at.
	TArray<FString> LogReadsFrom() const
	{
		TArray<FString> Starts;
		for (const FString& Read : DbRequests(TEXT("GET")))
		{
			const int32 At = Read.Find(TEXT("startAt=%22"));
			// Record and status reads carry no start key and are left out.
			if (At != INDEX_NONE)
			{
				// The text searched for is 11 characters long and the chunk key after it has four
				// digits, so "startAt=%220002%22" gives "0002".
				Starts.Add(Read.Mid(At + 11, 4));
			}
		}
		return Starts;
	}
};

TEST_F(WatchModeTest, AJoinerCatchesUpTo12TicksBehindAndThenPlaysAtTenTicksASecond)
{
	// The first number is the chunk, the second the tick it reaches. Chunk 1 holds no inputs but
	// still moves the known end of the log from 200 to 400.
	PutChunk(0, 200, TEXT("0,m,3,12"));
	PutChunk(1, 400, TEXT(""));
	FHVWatchMode& W = StartWatching();
	EXPECT_EQ(W.LatestTick, 400);
	EXPECT_EQ(W.NextChunk, 2);
	WatchBeat(0.0f);
	// 400 - 12 = 388, reached in a beat of no time at all: catching up is not paced by the clock.
	EXPECT_EQ(Tick(), 388);
	EXPECT_TRUE(HasEntry(*W.Sim, 0, TEXT('m')));
	for (int32 I = 1; I <= 12; ++I)
	{
		WatchBeat(0.1f);
		EXPECT_EQ(Tick(), 388 + I);
	}
	// Nothing past tick 400 is known, so two more beats must leave the replay where it is.
	WatchBeat(0.1f);
	WatchBeat(0.1f);
	EXPECT_EQ(Tick(), 400);

	// Each cycle is one log read from the next expected chunk, then one
	// status read.
	const TArray<FString> Reads = DbRequests(TEXT("GET"));
	// The record read plus two poll cycles of two reads each; the 1.4 s of beats above leave time
	// for the second cycle.
	ASSERT_GE(Reads.Num(), 5);
	EXPECT_EQ(Reads[0], TEXT("raids/raid-7"));
	// %22 is a quotation mark and %24 a dollar sign. Keys are compared as text, so the zeros in
	// front keep chunk 2 ahead of chunk 10.
	EXPECT_EQ(Reads[1], TEXT("raids/raid-7/log?orderBy=%22%24key%22&startAt=%220000%22"));
	EXPECT_EQ(Reads[2], TEXT("raids/raid-7/status"));
	EXPECT_EQ(Reads[3], TEXT("raids/raid-7/log?orderBy=%22%24key%22&startAt=%220002%22"));
	EXPECT_EQ(Reads[4], TEXT("raids/raid-7/status"));
}

// A log read goes out before the status read of its cycle, so a "done" says nothing about whether
// that log answer held the last chunk. Only the next log read can settle it.
TEST_F(WatchModeTest, DoneJumpsTo1788OnlyOnceALogReadSentAfterItIsIn)
{
	PutChunk(0, 612, TEXT("0,m,3,12"));
	FHVWatchMode& W = StartWatching();
	WatchBeat(0.0f);
	EXPECT_EQ(Tick(), 600);

	// The last chunk lands just after a log read went out, then HQ says
	// "done" in time for the status read that follows it.
	PutChunk(1, 700, TEXT("650,k"));
	PutStatus(TEXT("done"));
	// This empty answer is used up by the next database request, the log read, so chunk 1 stays
	// unseen while the status read after it finds "done".
	Server.ReplyNext(EFakeHQRoute::Database, FTestHttpReply::Text(200, TEXT("{}")));
	WatchBeat(0.6f);
	EXPECT_EQ(W.Status, TEXT("done"));
	WatchBeat(0.0f);
	// "done" is known but chunk 1 is not: a jump now would run past tick 650 before its input had
	// come.
	EXPECT_LE(Tick(), 612);

	WatchBeat(0.6f);
	EXPECT_TRUE(W.bReplayDone);
	WatchBeat(0.0f);
	// 1800 - 12 = 1788, although the last chunk ends at 700: with the whole log in, the replay
	// heads for the raid's last possible tick.
	EXPECT_EQ(Tick(), 1788);
	EXPECT_TRUE(HasEntry(*W.Sim, 650, TEXT('k')));
	for (int32 I = 1; I <= 12; ++I)
	{
		WatchBeat(0.1f);
		EXPECT_EQ(Tick(), 1788 + I);
	}
	EXPECT_EQ(W.Sim->Outcome, EHVRaidOutcome::OutOfTime);
	// Polling stops once the replay has ended.
	const int32 Reads = DbRequests(TEXT("GET")).Num();
	// Two seconds, enough for three more polls if they still went out.
	for (int32 I = 0; I < 20; ++I)
	{
		WatchBeat(0.1f);
	}
	EXPECT_EQ(DbRequests(TEXT("GET")).Num(), Reads);
}

TEST_F(WatchModeTest, ARecordAlreadyDoneWaitsForTheFirstLogAnswerAndReplaysEveryInput)
{
	PutChunk(0, 500, TEXT("0,m,3,12;420,k"));
	PutChunk(1, 900, TEXT("800,k"));
	PutRecord(QuietBase(), TEXT("done"));
	FHVWatchMode& W = MakeWatch();
	TuneIn();
	// The first log read is on its way: nothing may be stepped yet.
	W.Tick(0.6f);
	// Without Settle the answer is not handled between these two ticks. Going by the record's
	// "done" alone would jump to 1788 and leave all three inputs behind.
	W.Tick(0.1f);
	EXPECT_EQ(Tick(), 0);
	Settle();
	WatchBeat(0.0f);
	EXPECT_EQ(Tick(), 1788);
	for (const int32 T : {0, 420, 800})
	{
		EXPECT_TRUE(HasEntry(*W.Sim, T, T == 0 ? TEXT('m') : TEXT('k'))) << T;
	}
}

TEST_F(WatchModeTest, AGapStopsTheReadingUntilItIsFilled)
{
	PutChunk(0, 20, TEXT("0,m,3,12"));
	PutChunk(1, 40, TEXT(""));
	PutChunk(2, 60, TEXT(""));
	FHVWatchMode& W = StartWatching();
	EXPECT_EQ(W.NextChunk, 3);
	PutChunk(3, 80, TEXT("70,k"));
	// Chunk 4 is missing, so chunk 5 must wait even though it is stored. Taking it would move the
	// known end to 120 and let the replay pass tick 90 without its input.
	PutChunk(5, 120, TEXT("110,k"));
	WatchBeat(0.6f);
	EXPECT_EQ(W.NextChunk, 4);
	EXPECT_EQ(W.LatestTick, 80);
	EXPECT_EQ(W.Inputs.Num(), 2);

	// A failed read changes nothing and still asks for the status.
	PutChunk(4, 100, TEXT("90,k"));
	Server.ReplyNext(EFakeHQRoute::Database, FTestHttpReply::Text(500, TEXT("{}")));
	const int32 Before = DbRequests(TEXT("GET")).Num();
	WatchBeat(0.6f);
	EXPECT_EQ(W.NextChunk, 4);
	const TArray<FString> Reads = DbRequests(TEXT("GET"));
	// One failed log read and one status read.
	ASSERT_EQ(Reads.Num(), Before + 2);
	EXPECT_EQ(Reads.Last(), TEXT("raids/raid-7/status"));

	WatchBeat(0.6f);
	// The read starting at 4 brings both waiting chunks in one answer.
	EXPECT_EQ(W.NextChunk, 6);
	EXPECT_EQ(W.LatestTick, 120);
	ASSERT_EQ(W.Inputs.Num(), 4);
	EXPECT_EQ(W.Inputs[2].Tick, 90);
	EXPECT_EQ(W.Inputs[3].Tick, 110);
	EXPECT_EQ(LogReadsFrom(), (TArray<FString>{TEXT("0000"), TEXT("0003"), TEXT("0004"), TEXT("0004")}));
}

TEST_F(WatchModeTest, ABadChunkIsNotReadAndTheReplayEndsWithoutIt)
{
	FString TooMany;
	// The <= makes 57,601 entries, one more than 32 for each of the 1800 ticks. Each entry can be
	// read by itself, so only their number is wrong.
	for (int32 I = 0; I <= 1800 * 32; ++I)
	{
		TooMany += I ? TEXT(";60,f") : TEXT("60,f");
	}
	struct FCase
	{
		const char* Name;
		FString Chunk;
	};
	const FCase Cases[] = {
		{"unreadable log", TEXT("{\"t\":100,\"c\":\"60,x\"}")},
		{"tick as text", TEXT("{\"t\":\"100\",\"c\":\"60,f\"}")},
		{"no log", TEXT("{\"t\":100}")},
		{"not an object", TEXT("7")},
		{"more entries than a raid makes", TEXT("{\"t\":100,\"c\":\"") + TooMany + TEXT("\"}")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.SetDbValue(TEXT("raids"), nullptr);
		PutChunk(0, 50, TEXT("0,m,3,12"));
		Server.SetDbValue(TEXT("raids/raid-7/log/0001"), Json(C.Chunk));
		PutChunk(2, 200, TEXT("150,k"));
		FHVWatchMode& W = StartWatching(TEXT("done"));
		// The reading stops at chunk 1 for good, so the sound chunk 2 and its input at tick 150
		// are left out too. Since the raid is done, the replay still runs to its end instead of
		// waiting.
		EXPECT_EQ(W.NextChunk, 1);
		EXPECT_EQ(W.LatestTick, 50);
		EXPECT_EQ(W.Inputs.Num(), 1);
		WatchBeat(0.0f);
		EXPECT_EQ(Tick(), 1788);
		EXPECT_EQ(W.Sim->Inputs.Num(), 1);
	}
}

TEST_F(WatchModeTest, ATickPastTheRaidsEndIsItsLastTick)
{
	PutChunk(0, 5000, TEXT("0,m,3,12"));
	FHVWatchMode& W = StartWatching();
	// The end is cut to the raid's 1800 ticks; otherwise the replay would aim for 4988.
	EXPECT_EQ(W.LatestTick, 1800);
	WatchBeat(0.0f);
	EXPECT_EQ(Tick(), 1788);
	for (int32 I = 0; I < 20; ++I)
	{
		WatchBeat(0.1f);
	}
	EXPECT_EQ(Tick(), 1800);
	EXPECT_EQ(W.Sim->Outcome, EHVRaidOutcome::OutOfTime);
}

TEST_F(WatchModeTest, AnInputForATickAlreadyPassedIsSkipped)
{
	PutChunk(0, 400, TEXT(""));
	FHVWatchMode& W = StartWatching();
	WatchBeat(0.0f);
	ASSERT_EQ(Tick(), 388);
	// Tick 100 is long past. At ten ticks a second the next beat plays at most from 388 to 394, so
	// 395 is still ahead when the chunk arrives.
	PutChunk(1, 420, TEXT("100,k;395,k"));
	WatchBeat(0.6f);
	WatchBeat(0.0f);
	for (int32 I = 0; I < 30; ++I)
	{
		WatchBeat(0.1f);
	}
	EXPECT_EQ(Tick(), 420);
	EXPECT_FALSE(HasEntry(*W.Sim, 100, TEXT('k')));
	EXPECT_TRUE(HasEntry(*W.Sim, 395, TEXT('k')));
	// The simulation logs an input under its own tick, so a late one applied anyway would not show
	// up at 100. The count is what rules it out.
	EXPECT_EQ(W.Sim->Inputs.Num(), 1);
}

TEST_F(WatchModeTest, ARecordThatCannotBeWatchedShowsWhyAndLetsThePlayerLeave)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Record; // null: the read fails
		const TCHAR* Problem;
	};
	const FCase Cases[] = {
		{"read fails", nullptr, TEXT("That raid is over")},
		{"nothing there", TEXT("null"), TEXT("That raid is over")},
		{"no layout", TEXT("{\"status\":\"running\",\"layout\":5}"), TEXT("That raid is over")},
		{"bad layout", TEXT("{\"layout\":\"{\\\"width\\\":3}\"}"), TEXT("Couldn't read that raid")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		if (C.Record)
		{
			Server.SetDbValue(TEXT("raids/raid-7"), Json(C.Record));
		}
		else
		{
			Server.ReplyNext(EFakeHQRoute::Database, FTestHttpReply::Text(401, TEXT("{}")));
		}
		WatchLeft = 0;
		FHVWatchMode& W = MakeWatch();
		EXPECT_EQ(WatchHud->Raid.Status, TEXT("Tuning in..."));
		TuneIn();
		EXPECT_EQ(W.Problem, C.Problem);
		EXPECT_FALSE(W.Sim.IsValid());
		WatchBeat(0.7f);
		EXPECT_EQ(WatchHud->Raid.Status, C.Problem);
		EXPECT_EQ(WatchHud->Raid.Hint, TEXT("Click to go back"));
		EXPECT_FALSE(WatchHud->Raid.bResult);
		EXPECT_TRUE(DbRequests(TEXT("GET")).Last().StartsWith(TEXT("raids/raid-7")));
		W.OnTileClicked({});
		EXPECT_EQ(WatchLeft, 1);
		Server.SetDbValue(TEXT("raids"), nullptr);
	}
}

TEST_F(WatchModeTest, TheRecordPicksTheWatchedBasesEmoteMusicAndLoadout)
{
	bool bSignedIn = false;
	// The first case names the base by the client's Uid, so signing in has to finish before the
	// table is built.
	WatchClient->WithToken([&bSignedIn](FString) { bSignedIn = true; });
	ASSERT_TRUE(PumpUntil([&bSignedIn] { return bSignedIn; }));
	WatchProfile.Emote = TEXT("profile-emote");
	FHVPlayerBase Main;
	Main.Emote = TEXT("main-emote");
	Main.Music = TEXT("main-song");
	FHVPlayerBase Second;
	Second.Base = TEXT("b2");
	Second.Emote = TEXT("b2-emote");
	Second.Music = TEXT("b2-song");
	WatchProfile.Bases = {Main, Second};
	struct FCase
	{
		FString Base;
		const TCHAR* Emote;
		const TCHAR* Music;
	};
	// Main keeps its default Base and is found by the player's Uid. "B2" finds "b2", so case
	// doesn't matter, and an unknown base falls back to the profile's emote with no music.
	const FCase Cases[] = {
		{WatchClient->Uid, TEXT("main-emote"), TEXT("main-song")},
		{TEXT("B2"), TEXT("b2-emote"), TEXT("b2-song")},
		{TEXT("gone"), TEXT("profile-emote"), TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Base.ToUtf8());
		PutRecord(QuietBase(), TEXT("running"), C.Base);
		FHVWatchMode& W = MakeWatch();
		TuneIn();
		ASSERT_TRUE(W.Sim.IsValid());
		EXPECT_EQ(W.Emote, C.Emote);
		EXPECT_EQ(W.Music, C.Music);
		EXPECT_EQ(W.GetBaseMusic(), *C.Music ? FName(C.Music) : NAME_None);
		EXPECT_EQ(W.AttackerName, TEXT("Nox"));
		EXPECT_EQ(W.Sim->DisguiseKits, 1);
		// Default options give 3 Flashes, so 4 shows that the record's loadout reached the
		// simulation.
		EXPECT_EQ(W.Sim->Flashes, 4);
		EXPECT_TRUE(W.Sim->bDroneFlash);
		EXPECT_NE(W.GetWorldView(), nullptr);
	}
}

TEST_F(WatchModeTest, TheHudFollowsTheReplayAndItsEnd)
{
	FHVWatchMode& W = StartWatching();
	FHVRaidView& Raid = WatchHud->Raid;
	EXPECT_EQ(Raid.Status, TEXT("Nox is raiding your base"));
	EXPECT_EQ(Raid.Hint, TEXT("Watching live. Grey security hasn't been found yet. Esc to leave"));
	// 1800 ticks at ten a second are 180 seconds.
	EXPECT_EQ(Raid.Clock, TEXT("3:00"));
	for (const FHVHudText& Gadget : Raid.Gadgets)
	{
		EXPECT_FALSE(Gadget.bShown);
	}
	W.Sim->bIntelComplete = true;
	WatchBeat(0.0f);
	EXPECT_EQ(Raid.Status, TEXT("Nox has your intel!"));
	// The intel flag is still set, so this also shows that the alarm text wins over the intel
	// text.
	W.Sim->bAlarm = true;
	WatchBeat(0.0f);
	EXPECT_EQ(Raid.Status, TEXT("ALARM! Your guards are hunting"));
	EXPECT_TRUE(Raid.bAlarm);
	W.Sim->bAlarm = false;
	W.OnKey(EKeys::SpaceBar);
	EXPECT_EQ(WatchLeft, 0);

	struct FCase
	{
		EHVRaidOutcome Outcome;
		bool bFriend;
		const TCHAR* Status;
		const TCHAR* Title;
		const TCHAR* Body;
	};
	// Getting out with part of the intel still counts as held. The settling line belongs to a raid
	// that isn't done yet, but a friend's raid shows the no-rank line instead, and "DONE" is taken
	// like "done".
	const FCase Cases[] = {
		{EHVRaidOutcome::Escaped, false, TEXT("running"), TEXT("NOX GOT AWAY\nWITH YOUR INTEL"),
			TEXT("HQ is settling it...\nClick to continue")},
		{EHVRaidOutcome::Partial, false, TEXT("done"), TEXT("YOUR BASE HELD\nNox got out with part of the Intel"),
			TEXT("Click to continue")},
		{EHVRaidOutcome::Caught, true, TEXT("running"), TEXT("YOUR BASE HELD"),
			TEXT("A friend's raid: no rank\nClick to continue")},
		{EHVRaidOutcome::OutOfTime, false, TEXT("DONE"), TEXT("YOUR BASE HELD"), TEXT("Click to continue")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(FString(C.Title).ToUtf8());
		W.Sim->Outcome = C.Outcome;
		W.bFriend = C.bFriend;
		W.Status = C.Status;
		W.UpdateHud();
		EXPECT_TRUE(Raid.bResult);
		EXPECT_EQ(Raid.Hint, TEXT(""));
		EXPECT_EQ(Raid.ResultTitle, C.Title);
		EXPECT_EQ(Raid.ResultBody, C.Body);
		EXPECT_EQ(Raid.bResultGood, C.Outcome != EHVRaidOutcome::Escaped);
	}
	// The raider's calling card was shown once, for the escape.
	EXPECT_EQ(CardsShown, TArray<FString>{TEXT("raid-7|card-fox|Nox|My Base|ach-1")});

	// A click leaves only 0.8 s after the end; Space at once.
	W.EndedFor = 0.0f;
	W.OnTileClicked({});
	EXPECT_EQ(WatchLeft, 0);
	W.Tick(0.8f);
	W.OnTileClicked({});
	EXPECT_EQ(WatchLeft, 1);
	W.OnKey(EKeys::Enter);
	EXPECT_EQ(WatchLeft, 2);
}

TEST_F(WatchModeTest, AnswersForAWatchThatIsGoneAreDropped)
{
	PutChunk(0, 100, TEXT(""));
	PutRecord(QuietBase());
	FHVWatchMode& W = MakeWatch();
	TuneIn();
	FTestHttpReply Slow = FTestHttpReply::Text(200, TEXT("{}"));
	// The delay keeps the log read unanswered long enough to destroy the watch in between.
	Slow.DelaySeconds = 0.2;
	Server.ReplyNext(EFakeHQRoute::Database, Slow);
	W.Tick(0.6f);
	ASSERT_TRUE(W.bPollInFlight);
	// Destroys the mode that W refers to, so W must not be touched from here on. The late answer
	// then arrives with no watch left to take it.
	Watch.Reset();
	PumpFrames(500);
	// The status read that would follow the log answer was never sent.
	EXPECT_FALSE(DbRequests(TEXT("GET")).Last().EndsWith(TEXT("/status")));
}

// The online raid's traffic with the fake HQ: the live log written in
// numbered chunks, finishRaid once every entry is in, the settlement shown,
// and what failing writes, refusals, time-outs and dropped connections do.
#include "OnlineRaidFixture.h"

namespace
{
// Pads the number to four digits, the keys StoredLog looks for: chunk 7 lies at
// raids/raid-7/log/0007.
FString ChunkPath(int32 Number)
{
	return FString::Printf(TEXT("raids/raid-7/log/%04d"), Number);
}
}

TEST_F(OnlineRaidTest, ChunksGoOutEveryHalfSecondAndFinishRaidFollowsTheLast)
{
	FHVRaidMode& Raid = MakeOnline();
	// Two inputs at tick 0, a Takedown at tick 7 and one at tick 10: the chunk
	// made at tick 10 leaves the entry of tick 10 for the next one.
	Raid.OnTileClicked(FIntPoint(9, 17));
	Raid.SetSneak(true);
	for (int32 Tick = 0; Tick < 20; ++Tick)
	{
		// The input is given before the beat, so it carries the tick the simulation stands at. By
		// then the chunk made on reaching tick 10 is already out, and the input of tick 10 waits
		// for the chunk of tick 15.
		if (Sim().Tick == 7 || Sim().Tick == 10)
		{
			Raid.UseGadget(3);
		}
		RaidBeat();
	}
	const TArray<TPair<FString, FString>> Writes = ChunkWrites();
	ASSERT_EQ(Writes.Num(), 4);
	// "t" is the tick the chunk reaches, and its entries all come before that tick. A stretch
	// without input still sends a chunk with an empty "c", which tells how far the raid has run.
	const TCHAR* const Expected[] = {
		TEXT("{\"t\":5,\"c\":\"0,m,9,17;0,n,1\"}"),
		TEXT("{\"t\":10,\"c\":\"7,k\"}"),
		TEXT("{\"t\":15,\"c\":\"10,k\"}"),
		TEXT("{\"t\":20,\"c\":\"\"}"),
	};
	for (int32 N = 0; N < 4; ++N)
	{
		EXPECT_EQ(Writes[N].Key, ChunkPath(N));
		EXPECT_EQ(Writes[N].Value, Expected[N]);
	}
	EXPECT_EQ(Raid.ChunksSent, 4);
	// Counts log entries, not chunks: two at tick 0, one at tick 7 and one at tick 10.
	EXPECT_EQ(Raid.InputsSent, 4);
	EXPECT_EQ(Raid.TickSent, 20);
	EXPECT_EQ(Finish.Calls, 0);

	// The end at tick 22: one more chunk up to the final tick at once, then
	// finishRaid in the frame its write answered, and nothing after.
	RaidBeat();
	RaidBeat();
	Sim().SetOutcome(EHVRaidOutcome::Caught);
	// A beat of zero seconds runs the mode's frame without advancing the simulation, so the last
	// chunk says 22.
	RaidBeat(0.0f);
	EXPECT_EQ(Finish.Calls, 0);
	RaidBeat(0.0f);
	EXPECT_EQ(Finish.Calls, 1);
	// Twenty more seconds of frames must repeat neither the last chunk nor finishRaid.
	for (int32 I = 0; I < 20; ++I)
	{
		RaidBeat(1.0f);
	}
	const TArray<TPair<FString, FString>> All = ChunkWrites();
	ASSERT_EQ(All.Num(), 5);
	EXPECT_EQ(All[4].Key, ChunkPath(4));
	EXPECT_EQ(All[4].Value, TEXT("{\"t\":22,\"c\":\"\"}"));
	EXPECT_EQ(Finish.Calls, 1);
	EXPECT_EQ(JsonValueToText(Finish.Data), TEXT("{\"raidId\":\"raid-7\"}"));
	// The joined chunks equal the raid's own log, so no entry was lost, doubled or moved.
	EXPECT_EQ(StoredLog(), Log());
	EXPECT_EQ(Raid.Settlement.Outcome.Get(EHVRaidOutcome::Running), EHVRaidOutcome::Caught);
	EXPECT_EQ(Raid.Settlement.Rating, -4);
}

TEST_F(OnlineRaidTest, ARaidThatEndsDuringAWriteFinishesAfterItAndOneMoreChunk)
{
	FHVRaidMode& Raid = MakeOnline();
	// Stops at tick 4, so the next tick makes the first chunk, with the Takedown of tick 4 in it.
	for (int32 I = 0; I < 4; ++I)
	{
		RaidBeat();
	}
	Raid.UseGadget(3);
	FTestHttpReply Slow = FTestHttpReply::Text(200, TEXT("{}"));
	Slow.DelaySeconds = 0.3;
	// The fake stores the chunk at once and only its answer is late, which is why the write can be
	// counted while the mode still waits.
	Server.ServeThenReplyNext(EFakeHQRoute::Database, Slow);
	// Ticked directly, because RaidBeat would wait for the slow answer and the write would no
	// longer be out.
	Raid.Tick(0.1f);
	ASSERT_TRUE(Raid.bChunkInFlight);
	ASSERT_TRUE(PumpUntil([this] { return ChunkWrites().Num() == 1; }));
	// Falls on tick 5, after the first chunk was made, so it has to travel in the final one.
	Raid.UseGadget(3);
	Raid.Tick(0.1f);
	Sim().SetOutcome(EHVRaidOutcome::Escaped);
	// Frames go by while the slow write is out: nothing else is sent.
	for (int32 I = 0; I < 3; ++I)
	{
		Raid.Tick(0.1f);
		PumpFrames(2);
	}
	EXPECT_EQ(ChunkWrites().Num(), 1);
	EXPECT_FALSE(Raid.bFinishSent);
	Settle();
	// The first beat after the slow answer writes the final chunk, and only the next one, with
	// that write answered, calls finishRaid.
	RaidBeat(0.0f);
	EXPECT_EQ(Finish.Calls, 0);
	RaidBeat(0.0f);
	const TArray<TPair<FString, FString>> Writes = ChunkWrites();
	ASSERT_EQ(Writes.Num(), 2);
	EXPECT_EQ(Writes[0].Value, TEXT("{\"t\":5,\"c\":\"4,k\"}"));
	EXPECT_EQ(Writes[1].Value, TEXT("{\"t\":6,\"c\":\"5,k\"}"));
	EXPECT_EQ(Finish.Calls, 1);
	EXPECT_EQ(StoredLog(), Log());
}

TEST_F(OnlineRaidTest, AChunkKeepsItsNumberAndContentUntilItsWriteSucceeds)
{
	struct FCase
	{
		const char* Name;
		FTestHttpReply Reply;
		// Served as usual (the chunk lands) and then answered with Reply.
		bool bLands;
	};
	FTestHttpReply Dropped = FTestHttpReply::Text(200, TEXT("{}"));
	Dropped.bDrop = true;
	FTestHttpReply TimedOut = FTestHttpReply::Text(200, TEXT("{}"));
	// One second longer than the client waits, so the client gives up first.
	TimedOut.DelaySeconds = ClientTimeout + 1.0;
	const FCase Cases[] = {
		{"refused", FTestHttpReply::Text(500, TEXT("{\"error\":\"busy\"}")), false},
		{"dropped", Dropped, false},
		{"timed out", TimedOut, false},
		{"landed, answered an error", FTestHttpReply::Text(503, TEXT("{}")), true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// The cases share one raid id, so the previous case's log has to go or StoredLog would mix
		// the two.
		Server.SetDbValue(TEXT("raids"), nullptr);
		// The server's record of requests goes on growing over the cases, so each case counts its
		// writes from here.
		const int32 Before = ChunkWrites().Num();
		FHVRaidMode& Raid = MakeOnline();
		Raid.OnTileClicked(FIntPoint(9, 17));
		// No chunk is due in the first four ticks, so the reply queued next meets the first chunk,
		// made in the fifth.
		for (int32 I = 0; I < 4; ++I)
		{
			RaidBeat();
		}
		if (C.bLands)
		{
			Server.ServeThenReplyNext(EFakeHQRoute::Database, C.Reply);
		}
		else
		{
			Server.ReplyNext(EFakeHQRoute::Database, C.Reply);
		}
		RaidBeat();
		// Only a successful answer counts. In the last case the chunk is in the database, yet the
		// mode cannot know it and has to send it again.
		EXPECT_EQ(Raid.ChunksSent, 0);
		// New inputs come while the failed chunk waits; they go into the
		// chunk after it, not into the retried one.
		Raid.UseGadget(3);
		for (int32 I = 0; I < 5; ++I)
		{
			RaidBeat();
		}
		Raid.UseGadget(3);
		for (int32 I = 0; I < 5; ++I)
		{
			RaidBeat();
		}
		const TArray<TPair<FString, FString>> Writes = ChunkWrites();
		ASSERT_EQ(Writes.Num() - Before, 3);
		EXPECT_EQ(Writes[Before].Key, ChunkPath(0));
		EXPECT_EQ(Writes[Before + 1].Key, ChunkPath(0));
		// The same key with the same content makes a repeat harmless: a chunk that had landed is
		// overwritten with itself instead of adding its entries twice.
		EXPECT_EQ(Writes[Before + 1].Value, Writes[Before].Value);
		EXPECT_EQ(Writes[Before + 1].Value, TEXT("{\"t\":5,\"c\":\"0,m,9,17\"}"));
		EXPECT_EQ(Writes[Before + 2].Key, ChunkPath(1));
		// The retry went out in between, so this chunk covers ten ticks, 5 to 14, instead of five.
		EXPECT_EQ(Writes[Before + 2].Value, TEXT("{\"t\":15,\"c\":\"5,k;10,k\"}"));
		EXPECT_EQ(StoredLog(), Log());
	}
}

TEST_F(OnlineRaidTest, WritesThatKeepFailingAfterTheEndFailTheSettlement)
{
	struct FCase
	{
		const char* Name;
		FTestHttpReply Reply;
		// Frame time while waiting; 1 s frames reach the 20 s limit first.
		float Dt;
	};
	FTestHttpReply Hanging = FTestHttpReply::Text(200, TEXT("{}"));
	// Shorter than the client's time-out, so it is the raid's own 20 s limit that gives up here,
	// not the client.
	Hanging.DelaySeconds = 1.0;
	const FCase Cases[] = {
		{"three refusals in a row", FTestHttpReply::Text(500, TEXT("{}")), 0.0f},
		{"a write still out after 20 s", Hanging, 1.0f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Finish = FFinishRaid();
		FHVRaidMode& Raid = MakeOnline();
		Raid.OnTileClicked(FIntPoint(9, 17));
		RaidBeat();
		Sim().SetOutcome(EHVRaidOutcome::Escaped);
		// More replies than the loop below has frames, so no retry gets through to the database.
		Server.ReplyNext(EFakeHQRoute::Database, C.Reply, 100);
		// The bound of 30 frames ends the loop should the error never come; the check after it
		// then fails.
		for (int32 I = 0; I < 30 && Raid.SettleError.IsEmpty(); ++I)
		{
			Raid.Tick(C.Dt);
			// With zero-length frames each refusal must arrive before the next try. The hanging
			// case must not wait, or its write would be answered before the limit is reached.
			if (C.Dt == 0.0f)
			{
				Settle();
			}
		}
		EXPECT_EQ(Raid.SettleError, TEXT("Can't reach HQ"));
		EXPECT_LE(Raid.EndedFor, 20.0f);
		Server.ReplyNext(EFakeHQRoute::Database, C.Reply, 0);
		// The player may go on; a write answering late settles nothing.
		Settle();
		for (int32 I = 0; I < 3; ++I)
		{
			RaidBeat(1.0f);
		}
		// Without the whole log at HQ the raid is not settled, even when frames go on after the
		// error.
		EXPECT_EQ(Finish.Calls, 0);
		EXPECT_TRUE(Raid.CanContinue());
		Raid.OnKey(EKeys::SpaceBar);
		ASSERT_EQ(Ends.Num(), 1);
		// With no settlement the raid ends with the simulation's own outcome.
		EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::Escaped);
	}
}

TEST_F(OnlineRaidTest, FinishRaidFailuresAreShownAndLetThePlayerGoOn)
{
	// The body would be a good settlement, so only the lost connection can cause the error.
	FTestHttpReply Dropped = FFakeHQServer::Result(TEXT("{\"outcome\":\"escaped\"}"));
	Dropped.bDrop = true;
	FTestHttpReply TimedOut = FFakeHQServer::Result(TEXT("{\"outcome\":\"escaped\"}"));
	TimedOut.DelaySeconds = ClientTimeout + 1.0;
	struct FCase
	{
		const char* Name;
		FTestHttpReply Reply;
		const TCHAR* Error;
	};
	// A message from HQ is shown as it came. An error object counts as a refusal even with status
	// 200, and a result without an outcome, or one that is no object, gets a text of its own.
	const FCase Cases[] = {
		{"refused with a message", FTestHttpReply::Text(400, TEXT("{\"error\":{\"message\":\"Raid expired\"}}")),
			TEXT("Raid expired")},
		{"refused without one", FTestHttpReply::Text(200, TEXT("{\"error\":{}}")), TEXT("The server said no")},
		{"dropped", Dropped, TEXT("Can't reach HQ")},
		{"timed out", TimedOut, TEXT("Can't reach HQ")},
		{"no outcome", FFakeHQServer::Result(TEXT("{\"rating\":3}")), TEXT("HQ couldn't settle this raid")},
		{"no object", FFakeHQServer::Result(TEXT("\"escaped\"")), TEXT("HQ couldn't settle this raid")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHVRaidMode& Raid = MakeOnline();
		RaidBeat();
		Sim().SetOutcome(EHVRaidOutcome::Caught);
		// Queued for functions only, so the last chunk is still written in the first beat below
		// and the reply meets finishRaid in the second.
		Server.ReplyNext(EFakeHQRoute::Function, C.Reply);
		RaidBeat(0.0f);
		RaidBeat(0.0f);
		EXPECT_TRUE(Raid.bFinishSent);
		EXPECT_EQ(Raid.SettleError, C.Error);
		EXPECT_FALSE(Raid.Settlement.Outcome.IsSet());
		RaidBeat(1.0f);
		// The result screen shows the text; the raid can be left or retried.
		EXPECT_EQ(Hud->Menu.Body, C.Error);
		EXPECT_TRUE(Raid.CanContinue());
		Raid.OnKey(EKeys::R);
		EXPECT_EQ(Retries, 1);
	}
}

TEST_F(OnlineRaidTest, TheSettlementIsReadAndShown)
{
	struct FCase
	{
		const TCHAR* Outcome;
		EHVRaidOutcome Expected;
	};
	// Outcomes are read in any letter case, and HQ's "timeout" becomes OutOfTime.
	const FCase Cases[] = {
		{TEXT("escaped"), EHVRaidOutcome::Escaped},
		{TEXT("Partial"), EHVRaidOutcome::Partial},
		{TEXT("CAUGHT"), EHVRaidOutcome::Caught},
		{TEXT("timeout"), EHVRaidOutcome::OutOfTime},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(FString(C.Outcome).ToUtf8());
		SetSettlement(FString::Printf(TEXT("{\"outcome\":\"%s\",\"rating\":12.9,\"intel\":1500,\"bank\":2250,"
											"\"noAlarm\":true,\"badges\":[\"ghost\",7,\"whole\"],"
											"\"files\":[{\"file\":3},5,{\"file\":4,\"rewards\":[\"Gold\",\"Drone\"]},"
											"{\"rewards\":[\"x\"]}],\"earned\":[\"First Blood\"],"
											"\"noOpposition\":true,\"noOppositionTotal\":2}"),
			C.Outcome));
		FHVRaidMode& Raid = MakeOnline();
		RaidBeat();
		// The simulation's own end does not decide the settled outcome.
		Sim().SetOutcome(EHVRaidOutcome::Escaped);
		RaidBeat(0.0f);
		RaidBeat(0.0f);
		const FHVRaidSettlement& S = Raid.Settlement;
		EXPECT_EQ(S.Outcome.Get(EHVRaidOutcome::Running), C.Expected);
		// The fraction of 12.9 is dropped, not rounded.
		EXPECT_EQ(S.Rating, 12);
		EXPECT_EQ(S.Intel, 1500);
		EXPECT_EQ(S.Bank, 2250);
		EXPECT_TRUE(S.bNoAlarm);
		// The 7 among the badges is no text and is skipped without losing its neighbours.
		EXPECT_EQ(S.Badges, (TArray<FString>{TEXT("ghost"), TEXT("whole")}));
		// File 3 has no rewards and still gets a line. The bare 5 and the entry without a file
		// number get none.
		EXPECT_EQ(S.FileLines,
			(TArray<FString>{TEXT("CASE FILE 3 REACHED: "), TEXT("CASE FILE 4 REACHED: Gold, Drone")}));
		EXPECT_EQ(S.Earned, TArray<FString>{TEXT("First Blood")});
		EXPECT_TRUE(S.bNoOpposition);
		EXPECT_EQ(S.NoOppositionTotal, 2);
		RaidBeat(1.0f);
		// An escape has its own result panel; the other outcomes show their text in the menu.
		const FString Shown = C.Expected == EHVRaidOutcome::Escaped ? Hud->Raid.ResultBody : Hud->Menu.Body;
		EXPECT_NE(Shown.Find(TEXT("+1,500 Intel captured")), INDEX_NONE) << Shown.ToUtf8();
		EXPECT_NE(Shown.Find(TEXT("Rank +12")), INDEX_NONE) << Shown.ToUtf8();
		EXPECT_NE(Shown.Find(TEXT("ACHIEVEMENT: First Blood")), INDEX_NONE) << Shown.ToUtf8();
		EXPECT_TRUE(Raid.CanContinue());
		Raid.OnKey(EKeys::SpaceBar);
		ASSERT_FALSE(Ends.IsEmpty());
		// The end reported is HQ's outcome, although the simulation said Escaped in every case.
		EXPECT_EQ(Ends.Last().Outcome, C.Expected);
	}
}

TEST_F(OnlineRaidTest, ARaidIdFromOutsideStaysOnePathSegment)
{
	FHVRaidMode& Raid = MakeOnline(GetShowcaseBase(), TEXT("../players/x"));
	// One frame of half a second is enough for the first chunk to fall due.
	RaidBeat(0.5f);
	const TArray<FFakeHQRequest> Puts = Server.Requests(EFakeHQRoute::Database);
	ASSERT_FALSE(Puts.IsEmpty());
	// The slashes of the id have to be escaped in the request path. Left bare, they would split it
	// into several keys and the write could land outside the raids node.
	EXPECT_EQ(Puts.Last().Keys, (TArray<FString>{TEXT("raids"), TEXT("../players/x"), TEXT("log"), TEXT("0000")}));
	EXPECT_EQ(Raid.ChunksSent, 1);
	EXPECT_TRUE(Server.DbValue(TEXT("players"))->IsNull());
}

TEST_F(OnlineRaidTest, AnswersForAModeThatIsGoneAreDropped)
{
	FHVRaidMode& Raid = MakeOnline();
	FTestHttpReply Slow = FTestHttpReply::Text(200, TEXT("{}"));
	Slow.DelaySeconds = 0.2;
	Server.ServeThenReplyNext(EFakeHQRoute::Database, Slow);
	Raid.Tick(0.5f);
	ASSERT_TRUE(Raid.bChunkInFlight);
	// Destroys the mode while its write is out. Raid refers to a dead object from here on, and the
	// answer's callback must not touch the mode either.
	Mode.Reset();
	// The write's answer comes and finds nobody to tell.
	PumpFrames(500);
	EXPECT_EQ(ChunkWrites().Num(), 1);
}

TEST_F(OnlineRaidTest, LeavingARunningRaidTellsHQEvenThoughTheModeIsGone)
{
	FHVRaidMode& Raid = MakeOnline();
	RaidBeat();
	// Escape gives up a running raid, which counts as out of time with nothing taken.
	Raid.OnKey(EKeys::Escape);
	ASSERT_EQ(Ends.Num(), 1);
	EXPECT_EQ(Ends[0].Outcome, EHVRaidOutcome::OutOfTime);
	EXPECT_EQ(Ends[0].Log, TEXT(""));
	EXPECT_EQ(Ends[0].Percent, 0);
	// The finishRaid call now rests on the HQ client alone, which the fixture keeps alive.
	Mode.Reset();
	ASSERT_TRUE(PumpUntil([this] { return Finish.Calls == 1; }));
	EXPECT_EQ(JsonValueToText(Finish.Data), TEXT("{\"raidId\":\"raid-7\"}"));
	// Gives the answer time to arrive while no mode is there to receive it.
	PumpFrames(50);
}

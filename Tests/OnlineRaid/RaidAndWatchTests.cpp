// The raider's game and the owner's game meet only in HQ: an online raid is
// played against the fake HQ and watched from its chunks by a watch mode of
// its own, live beside the raid and again once HQ has settled it. Both must
// end in the same outcome with the same simulation state, field by field.
#include "OnlineRaidFixture.h"
#include "RaidSim/RaidFixtures.h"

namespace
{
const FIntPoint EntryTile(5, 18);
const FIntPoint IntelTile(3, 1);

bool IdleAt(const FHVRaidSim& S, FIntPoint Tile)
{
	return S.AgentState == EHVAgentState::Idle && S.Agent == FIntPoint(Tile.X * 100 + 50, Tile.Y * 100 + 50);
}

// A player on the starter base, through the raid mode's own controls:
// scouts with the drone first, then sneaks to the intel, flashing, shooting
// or disguising when spotted and taking guards down from behind, downloads
// and runs for the exit, now and then steering with the stick.
void Play(FHVRaidMode& Raid)
{
	const FHVRaidSim& S = *Raid.Sim;
	if (S.Outcome != EHVRaidOutcome::Running)
	{
		return;
	}
	const int32 T = S.Tick;
	if (T == 2)
	{
		Raid.UseGadget(2);
	}
	if (S.bDroneUp && T == 3)
	{
		Raid.OnTileClicked(FIntPoint(5, 10));
	}
	if (S.bDroneUp && T >= 30)
	{
		Raid.UseGadget(S.DroneFlashTarget() ? 0 : 2);
	}
	if (S.bDroneUp || T < 30)
	{
		return;
	}
	if (T == 30)
	{
		Raid.SetSneak(true);
	}
	if (S.AnyoneSpotting())
	{
		if (S.FlashTarget())
		{
			Raid.UseGadget(0);
		}
		else if (S.SniperTarget().bValid)
		{
			Raid.UseGadget(1);
		}
		else if (S.DisguiseKits > 0 && S.Tick >= S.DisguiseUntil)
		{
			Raid.UseGadget(4);
		}
	}
	if (const FHVRaidGuard* Guard = S.TakedownTarget(); Guard && !Guard->bMoved)
	{
		Raid.UseGadget(3);
	}
	if (T % 150 == 0)
	{
		Raid.OnAim(TOptional<int32>((T / 150) * 45 % 360));
	}
	else if (T % 150 == 3)
	{
		Raid.OnAim(TOptional<int32>());
	}
	if (S.AgentState == EHVAgentState::Idle && T % 150 > 3)
	{
		if (!S.bIntelComplete && !IdleAt(S, IntelTile))
		{
			Raid.OnTileClicked(IntelTile);
		}
		else if (S.bIntelComplete)
		{
			Raid.OnTileClicked(EntryTile);
		}
	}
}
}

class RaidAndWatchTest : public OnlineRaidTest
{
protected:
	bool RaidDone() const
	{
		return !Mode->IsRaidRunning() && (Mode->Settlement.Outcome.IsSet() || !Mode->SettleError.IsEmpty());
	}
	bool WatchDone() const { return Watch->Sim && Watch->Sim->Outcome != EHVRaidOutcome::Running; }

	void ExpectSameRaid()
	{
		ASSERT_TRUE(Watch->Sim.IsValid());
		const FHVRaidSim& Raider = *Mode->Sim;
		const FHVRaidSim& Watcher = *Watch->Sim;
		EXPECT_GT(Raider.Inputs.Num(), 10);
		EXPECT_EQ(Watcher.Outcome, Raider.Outcome);
		EXPECT_EQ(Watcher.Tick, Raider.Tick);
		EXPECT_EQ(FormatInputLog(Watcher.Inputs), FormatInputLog(Raider.Inputs));
		EXPECT_EQ(RaidTest::Snapshot(Watcher), RaidTest::Snapshot(Raider));
		EXPECT_EQ(StoredLog(), FormatInputLog(Raider.Inputs));
		EXPECT_EQ(Finish.Calls, 1);
		EXPECT_TRUE(WatchHud->Raid.bResult);
		EXPECT_EQ(WatchHud->Raid.bResultGood, Raider.Outcome != EHVRaidOutcome::Escaped);
	}
};

TEST_F(RaidAndWatchTest, ALiveWatchEndsAsTheRaidDid)
{
	// With faults, now and then a database request is refused, or lands and
	// is answered with an error anyway: chunk writes and log reads alike.
	for (const bool bFaults : {false, true})
	{
		SCOPED_TRACE(bFaults ? "with faults" : "clean");
		Server.SetDbValue(TEXT("raids"), nullptr);
		Finish = FFinishRaid();
		PutRecord(GetStarterBase());
		FHVRaidMode& Raid = MakeOnline(GetStarterBase());
		MakeWatch();
		TuneIn();
		int32 MaxLead = 0;
		for (int32 Frame = 0; Frame < 4000 && !(RaidDone() && WatchDone()); ++Frame)
		{
			// Once the raid has ended its last chunk is let through, so that
			// it is settled.
			if (bFaults && !Raid.IsRaidRunning())
			{
				Server.ServeThenReplyNext(EFakeHQRoute::Database, FTestHttpReply(), 0);
				Server.ReplyNext(EFakeHQRoute::Database, FTestHttpReply(), 0);
			}
			else if (bFaults && Frame % 7 == 3)
			{
				Server.ServeThenReplyNext(EFakeHQRoute::Database, FTestHttpReply::Text(503, TEXT("{}")));
			}
			if (bFaults && Raid.IsRaidRunning() && Frame % 11 == 5)
			{
				Server.ReplyNext(EFakeHQRoute::Database, FTestHttpReply::Text(500, TEXT("{}")));
			}
			Play(Raid);
			Raid.Tick(0.1f);
			Watch->Tick(0.1f);
			Settle();
			if (Watch->Sim && !Watch->bReplayDone)
			{
				// Live, the replay never runs ahead of what the chunks hold.
				EXPECT_LE(Watch->Sim->Tick, Watch->LatestTick);
				MaxLead = FMath::Max(MaxLead, Raid.Sim->Tick - Watch->Sim->Tick);
			}
		}
		ASSERT_TRUE(RaidDone());
		ASSERT_TRUE(WatchDone());
		if (!bFaults)
		{
			// The watch followed the raid closely: the last chunk is at most
			// 0.5 s old, a poll at most 0.6 s, and the replay stays 12 ticks
			// behind that.
			EXPECT_LE(MaxLead, 5 + 6 + 12 + 1);
		}
		ExpectSameRaid();
	}
}

TEST_F(RaidAndWatchTest, AWatchOfASettledRaidEndsAsTheRaidDid)
{
	PutRecord(GetStarterBase());
	FHVRaidMode& Raid = MakeOnline(GetStarterBase());
	for (int32 Frame = 0; Frame < 4000 && !RaidDone(); ++Frame)
	{
		Play(Raid);
		RaidBeat();
	}
	ASSERT_TRUE(RaidDone());
	EXPECT_TRUE(Server.DbValue(TEXT("raids/raid-7/status"))->AsString() == TEXT("done"));

	MakeWatch();
	TuneIn();
	EXPECT_EQ(Watch->Status, TEXT("done"));
	for (int32 Frame = 0; Frame < 100 && !WatchDone(); ++Frame)
	{
		WatchBeat(0.1f);
	}
	ASSERT_TRUE(WatchDone());
	ExpectSameRaid();
}

#include "HVLayoutValidation.h"
#include "HVMath.h"
#include "HVRaidSim.h"
#include "HVTutorial.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The pad's button names as a DualSense HUD gives them, by code.
FString PadName(uint8 Code)
{
	switch (Code)
	{
	case 1: return TEXT("Circle");
	case 2: return TEXT("Square");
	case 5: return TEXT("R1");
	case 6: return TEXT("L2");
	default: return TEXT("?");
	}
}

FHVRaidOptions TutorialOptions()
{
	FHVRaidOptions O;
	O.bRevealAll = 1;
	return O;
}

FIntPoint Centre(int32 X, int32 Y)
{
	return FIntPoint(HVMath::TileCenter(X), HVMath::TileCenter(Y));
}

// The marker a step shows; (-1, -1) for none.
FIntPoint MarkerOf(const FHVTutorialGuide& G)
{
	return G.bShowMarker ? G.Marker : FIntPoint(-1, -1);
}
const FIntPoint NoMarker(-1, -1);
}

TEST(Tutorial, BaseIsValidAndAsScripted)
{
	const FHVBaseLayout L = MakeTutorialLayout();
	EXPECT_TRUE(ValidateLayout(L).IsEmpty());
	EXPECT_EQ(L.Name.ToUtf8(), "Tutorial");
	EXPECT_EQ(L.Width, 12);
	EXPECT_EQ(L.Height, 20);
	EXPECT_EQ(L.FindTile(TEXT('E')).GetValue(), FIntPoint(5, 18));
	EXPECT_EQ(L.FindTile(TEXT('I')).GetValue(), FIntPoint(5, 1));
	// Four rooms joined by the three doorways the script leads through.
	ASSERT_EQ(L.Tiles.Num(), 20);
	for (int32 Y = 0; Y < 20; ++Y)
	{
		const char* Want = Y == 0 || Y == 19 ? "############"
			: Y == 1                         ? "#....I.....#"
			: Y == 4 || Y == 13              ? "####.#######"
			: Y == 8                         ? "#######.####"
			: Y == 18                        ? "#....E.....#"
											 : "#..........#";
		EXPECT_EQ(L.Tiles[Y].ToUtf8(), Want) << "row " << Y;
	}
	ASSERT_EQ(L.Cameras.Num(), 2);
	EXPECT_EQ(L.Cameras[0], (FHVCameraDef{TEXT("cam-hall"), 10, 10, 180, 35, 40, 18, 18, 10, 0, 0}));
	EXPECT_EQ(L.Cameras[1], (FHVCameraDef{TEXT("cam-intel"), 7, 1, 180, 0, 0, 0, 15, 8, 0, 270}));
	ASSERT_EQ(L.Guards.Num(), 1);
	EXPECT_EQ(L.Guards[0], (FHVGuardDef{TEXT("guard-1"), {{2, 6, 0, 180}}, 35, 5, 0}));
	EXPECT_TRUE(L.Lights.IsEmpty());
}

// Frames of made-up raid state, fed to the guide one by one: each says where
// the agent is and what has happened, and the step and marker the guide must
// show after it.
TEST(Tutorial, GuideStepsOnlyOnItsConditions)
{
	struct FFrame
	{
		FIntPoint Agent;
		bool bGuardDown, bDroneUp, bIntel;
		int32 Step;
		FIntPoint Marker;
	};
	struct FStory
	{
		const char* Name;
		TArray<FFrame> Frames;
	};
	const FIntPoint Entry = Centre(5, 18);
	const FStory Stories[] = {
		{"in order",
			{
				{Entry, false, false, false, 0, Centre(4, 15)},
				{Centre(3, 15), false, false, false, 0, Centre(4, 15)},
				// Only the tile counts: the agent is just inside it, walking on.
				{{401, 1599}, false, false, false, 1, Centre(7, 9)},
				{Centre(4, 16), false, false, false, 1, Centre(7, 9)},
				{Centre(9, 10), false, false, false, 1, Centre(7, 9)},
				{{150, 999}, false, false, false, 2, NoMarker}, // row 9, anywhere
				{Centre(3, 6), false, false, false, 2, NoMarker},
				{Centre(3, 6), true, false, false, 3, Centre(4, 4)},
				{Centre(3, 6), true, true, false, 3, Centre(4, 4)},
				{Centre(3, 6), true, false, false, 4, Centre(5, 1)},
				{Centre(5, 1), true, false, true, 5, Centre(5, 18)},
				// Steps never go back.
				{Entry, false, false, false, 5, Centre(5, 18)},
			}},
		{"guard taken down early",
			{
				{Centre(3, 6), true, false, false, 0, Centre(4, 15)},
				{Centre(4, 9), true, false, false, 0, Centre(4, 15)},
				{Centre(4, 15), true, false, false, 1, Centre(7, 9)},
				// Reaching row 9 passes through step 2 in the same frame.
				{Centre(7, 9), true, false, false, 3, Centre(4, 4)},
			}},
		{"intel before the drone",
			{
				{Centre(4, 15), false, false, false, 1, Centre(7, 9)},
				{Centre(7, 9), true, false, false, 3, Centre(4, 4)},
				{Centre(5, 1), true, false, true, 3, Centre(4, 4)},
				{Centre(5, 1), true, true, true, 3, Centre(4, 4)},
				// Back down: straight on to the escape.
				{Centre(5, 1), true, false, true, 5, Centre(5, 18)},
			}},
		{"a drone flown before step 3 still counts",
			{
				{Centre(4, 15), false, true, false, 1, Centre(7, 9)},
				{Centre(7, 9), false, false, false, 2, NoMarker},
				{Centre(3, 6), true, false, false, 4, Centre(5, 1)},
			}},
	};
	for (const FStory& S : Stories)
	{
		SCOPED_TRACE(S.Name);
		FHVRaidSim Sim(MakeTutorialLayout(), TutorialOptions());
		FHVTutorialGuide Guide;
		for (int32 I = 0; I < S.Frames.Num(); ++I)
		{
			const FFrame& F = S.Frames[I];
			SCOPED_TRACE(testing::Message() << "frame " << I);
			Sim.Agent = F.Agent;
			Sim.Guards[0].State = F.bGuardDown ? EHVGuardState::Down : EHVGuardState::Patrol;
			Sim.bDroneUp = F.bDroneUp;
			Sim.bIntelComplete = F.bIntel;
			Guide.Update(Sim, false, &PadName);
			EXPECT_EQ(Guide.Step, F.Step);
			EXPECT_EQ(MarkerOf(Guide), F.Marker);
		}
	}
}

TEST(Tutorial, PromptsFollowTheInputDevice)
{
	struct FCase
	{
		const char* Pad;
		const char* Keys;
	};
	const FCase Cases[] = {
		{"Move with the left stick onto the glowing tile", "Click the glowing tile to move there"},
		{"A camera sweeps the next hall. Its beam is what it sees, and being seen fills the alert meter at the top. "
		 "Wait for the beam to swing away, then cross to the glowing tile",
			"A camera sweeps the next hall. Its beam is what it sees, and being seen fills the alert meter at the "
			"top. Wait for the beam to swing away, then click the glowing tile to cross"},
		{"A guard standing with their back to you. Guards hear running: hold L2 to sneak up behind them, outside "
		 "their light. When Takedown lights up, press Circle. A guard who's walking hears you coming",
			"A guard standing with their back to you. Guards hear running: hold Shift to sneak up behind them, "
			"outside their light. When Takedown lights up, press 4. A guard who's walking hears you coming"},
		{"Press R1 to launch the drone, fly it with the left stick through the doorway to scout the next room, "
		 "then press R1 again to bring it back. Cameras can spot the drone too",
			"Press 3 to launch the drone, click through the doorway to scout the next room, then press 3 again to "
			"bring it back. Cameras can spot the drone too"},
		{"That camera watches the intel. Get close, press Square to Flash it blind, then stand on the intel and "
		 "hold still. The download takes 10 seconds and a Flash lasts 6: Flash again when it wakes",
			"That camera watches the intel. Get close, press 1 to Flash it blind, then stand on the intel and hold "
			"still. The download takes 10 seconds and a Flash lasts 6: Flash again when it wakes"},
		{"You have the intel. Get back to the entry to escape", "You have the intel. Get back to the entry to escape"},
	};
	// The agent waits at the entry: no step's condition holds there.
	const FHVRaidSim Sim(MakeTutorialLayout(), TutorialOptions());
	for (int32 Step = 0; Step < 6; ++Step)
	{
		SCOPED_TRACE(testing::Message() << "step " << Step);
		FHVTutorialGuide Guide;
		Guide.Step = Step;
		// Switching device mid-step changes the words on the next call, never
		// the step.
		for (const bool bPad : {true, false, true})
		{
			Guide.Update(Sim, bPad, &PadName);
			EXPECT_EQ(Guide.Step, Step);
			EXPECT_EQ(Guide.Prompt.ToUtf8(), bPad ? Cases[Step].Pad : Cases[Step].Keys);
		}
	}
}

namespace
{
// The tutorial raid as its mode runs it: step the simulation, then let the
// guide look, once a frame.
struct FTutorialRun
{
	FHVRaidSim Sim{MakeTutorialLayout(), TutorialOptions()};
	FHVTutorialGuide Guide;
	// Each prompt as it first appears, with the marker it came with.
	TArray<FString> Prompts;
	TArray<FIntPoint> Markers;
	// Step at each tick on which the step changed.
	TArray<int32> StepTicks;

	void Frame()
	{
		Sim.Step();
		const int32 Before = Guide.Step;
		Guide.Update(Sim, false, &PadName);
		if (Prompts.IsEmpty() || Prompts.Last() != Guide.Prompt)
		{
			Prompts.Add(Guide.Prompt);
			Markers.Add(MarkerOf(Guide));
		}
		if (Guide.Step != Before)
		{
			StepTicks.Add(Sim.Tick);
		}
	}

	// Runs at least one frame (so that orders given take effect), then more
	// until Done holds (true) or MaxTicks have passed (false).
	template <typename TDone>
	bool RunUntil(TDone Done, int32 MaxTicks = 400)
	{
		for (int32 I = 0; I < MaxTicks; ++I)
		{
			Frame();
			if (Done())
			{
				return true;
			}
		}
		return false;
	}

	FIntPoint AgentTile() const
	{
		return FIntPoint(HVMath::TileOf(Sim.Agent.X), HVMath::TileOf(Sim.Agent.Y));
	}
	bool Idle() const { return Sim.AgentState == EHVAgentState::Idle; }
};
}

TEST(Tutorial, ScriptedRaidWalksThroughEveryStep)
{
	FTutorialRun Run;
	Run.Frame();
	EXPECT_EQ(Run.Guide.Step, 0);

	// Step 0: walk onto the first tile; the step changes as the agent enters
	// the tile, before it reaches the centre.
	Run.Sim.InputMoveTo({4, 15});
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Guide.Step == 1; }));
	EXPECT_EQ(Run.AgentTile(), FIntPoint(4, 15));
	EXPECT_NE(Run.Sim.Agent, Centre(4, 15));

	// Step 1: through the camera hall to row 9.
	Run.Sim.InputMoveTo({7, 9});
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Guide.Step == 2; }));
	EXPECT_LE(Run.AgentTile().Y, 9);
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Idle(); }));

	// Step 2: sneak up behind the guard and take it down.
	Run.Sim.InputSneak(true);
	Run.Sim.InputMoveTo({3, 6});
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Idle() && Run.AgentTile() == FIntPoint(3, 6); }));
	ASSERT_NE(Run.Sim.TakedownTarget(), nullptr);
	Run.Sim.InputTakedown();
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Guide.Step == 3; }, 20));
	EXPECT_EQ(Run.Sim.Guards[0].State, EHVGuardState::Down);

	// Step 3: the drone scouts the doorway and comes back.
	Run.Sim.InputLaunchDrone();
	Run.Frame();
	ASSERT_TRUE(Run.Sim.bDroneUp);
	Run.Sim.InputDroneTarget({4, 4});
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Sim.Drone == Centre(4, 4); }, 30));
	EXPECT_EQ(Run.Guide.Step, 3);
	Run.Sim.InputRecallDrone();
	Run.Frame();
	EXPECT_EQ(Run.Guide.Step, 4);

	// Step 4: Flash the intel camera, download, Flash again when it wakes.
	Run.Sim.InputMoveTo({4, 3});
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Idle(); }));
	Run.Sim.InputFlash();
	Run.Frame();
	ASSERT_GT(Run.Sim.Cameras[1].BlindUntil, Run.Sim.Tick);
	Run.Sim.InputMoveTo({5, 1});
	ASSERT_TRUE(Run.RunUntil(
		[&]
		{
			if (Run.Sim.Tick + 1 == Run.Sim.Cameras[1].BlindUntil)
			{
				Run.Sim.InputFlash();
			}
			return Run.Guide.Step == 5;
		}));
	EXPECT_TRUE(Run.Sim.bIntelComplete);

	// Step 5: out through the entry.
	Run.Sim.InputMoveTo({5, 18});
	ASSERT_TRUE(Run.RunUntil([&] { return Run.Sim.Outcome != EHVRaidOutcome::Running; }));
	EXPECT_EQ(Run.Sim.Outcome, EHVRaidOutcome::Escaped);
	EXPECT_EQ(Run.Guide.Step, 5);

	// Six prompts, in order, each once, with their markers.
	const FIntPoint Markers[] = {Centre(4, 15), Centre(7, 9), NoMarker, Centre(4, 4), Centre(5, 1), Centre(5, 18)};
	ASSERT_EQ(Run.Prompts.Num(), 6);
	for (int32 Step = 0; Step < 6; ++Step)
	{
		FHVTutorialGuide Fresh;
		Fresh.Step = Step;
		Fresh.Update(FHVRaidSim(MakeTutorialLayout(), TutorialOptions()), false, &PadName);
		EXPECT_EQ(Run.Prompts[Step].ToUtf8(), Fresh.Prompt.ToUtf8()) << "step " << Step;
		EXPECT_EQ(Run.Markers[Step], Markers[Step]) << "step " << Step;
	}
	EXPECT_EQ(Run.StepTicks.Num(), 5);
}

// The shipped input scripts played through the whole game headless, and the
// writer that made them.
#include "ScriptPlan.h"

namespace
{
// The tutorial's prompts with mouse and keyboard, step by step.
const TArray<FString> TutorialPrompts = {
	TEXT("Click the glowing tile to move there"),
	TEXT("A camera sweeps the next hall. Its beam is what it sees, and being seen fills the alert meter at the top. "
		 "Wait for the beam to swing away, then click the glowing tile to cross"),
	TEXT("A guard standing with their back to you. Guards hear running: hold Shift to sneak up behind them, outside "
		 "their light. When Takedown lights up, press 4. A guard who's walking hears you coming"),
	TEXT("Press 3 to launch the drone, click through the doorway to scout the next room, then press 3 again to bring "
		 "it back. Cameras can spot the drone too"),
	TEXT("That camera watches the intel. Get close, press 1 to Flash it blind, then stand on the intel and hold still. "
		 "The download takes 10 seconds and a Flash lasts 6: Flash again when it wakes"),
	TEXT("You have the intel. Get back to the entry to escape"),
};

const TCHAR* const TutorialHeader[] = {
	TEXT("Plays the whole tutorial with mouse and keyboard, from its first prompt to the escape, then"),
	TEXT("continues to the start menu and quits. For a profile that has not done the tutorial yet, at"),
	TEXT("60 frames a second on a 1280 x 720 viewport (the headless defaults):"),
	TEXT("  make run ARGS=\"input=Content/Scripts/Tutorial.txt frames=4000 profile=9\""),
	TEXT("Written by TestModes --gtest_also_run_disabled_tests --gtest_filter=*WriteScripts*, which plays the"),
	TEXT("plan in Tests/Modes/ScriptPlan.h through the game and clicks where the camera shows each tile."),
};
}

TEST_F(ScriptedGameTest, DISABLED_WriteScripts)
{
	FHVLiveBackend& Live = StartLive();
	for (const TCHAR* Line : TutorialHeader)
	{
		Live.Comment(Line);
	}
	FHVScriptWriter Writer(*this, Live);
	FString Problem;
	ASSERT_TRUE(Writer.Play(TutorialPlan(), Problem)) << Problem.ToUtf8();
	ASSERT_TRUE(Writer.Until([this] { return ShownSim() && ShownSim()->Outcome != EHVRaidOutcome::Running; }));
	ASSERT_EQ(ShownSim()->Outcome, EHVRaidOutcome::Escaped);
	// The banner can be passed after 0.8 s.
	Writer.Frames(60);
	Live.Comment(TEXT("Past the banner to the start menu, then a moment there"));
	Live.Key(EKeys::SpaceBar);
	Writer.Frames(60);
	Live.Quit();
	Writer.Frames(1);
	ASSERT_TRUE(SavedSettings().TutorialDone);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Live.GetScript(), *ScriptPath(TEXT("Tutorial.txt"))));
}

TEST_F(ScriptedGameTest, TheTutorialScriptPlaysToTheEscape)
{
	FString Script;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Script, *ScriptPath(TEXT("Tutorial.txt"))));
	StartScripted(Script);
	TArray<FString> Prompts;
	TOptional<EHVRaidOutcome> Outcome;
	int32 Frames = 0;
	while (Frames < 60 * 200 && Loop->Tick())
	{
		++Frames;
		FHVRaidSim* Sim = ShownSim();
		if (Hud->Layer == EHVHudLayer::Raid && Sim && Sim->Outcome == EHVRaidOutcome::Running &&
			(Prompts.IsEmpty() || Prompts.Last() != Hud->Raid.Hint))
		{
			Prompts.Add(Hud->Raid.Hint);
		}
		if (Sim && Sim->Outcome != EHVRaidOutcome::Running && !Outcome)
		{
			Outcome = Sim->Outcome;
			EXPECT_EQ(Hud->Raid.ResultTitle, TEXT("TRAINING COMPLETE"));
		}
	}
	// The script ends the game itself.
	EXPECT_LT(Frames, 60 * 200);
	EXPECT_EQ(Prompts, TutorialPrompts);
	EXPECT_EQ(Outcome, TOptional<EHVRaidOutcome>(EHVRaidOutcome::Escaped));
	// Continuing from the banner marked the tutorial done and went home.
	EXPECT_TRUE(SavedSettings().TutorialDone);
	EXPECT_EQ(Hud->Layer, EHVHudLayer::Menu);
}

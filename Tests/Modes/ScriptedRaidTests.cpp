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
	TEXT("Written by TestModes --gtest_also_run_disabled_tests --gtest_filter=*Write*Script, which plays the"),
	TEXT("plan in Tests/Modes/ScriptPlan.h through the game and clicks where the camera shows each tile."),
};

const TCHAR* const TrainingHeader[] = {
	TEXT("Plays the training raid on the starter base with mouse and keyboard, sneaking all the way, to an"),
	TEXT("escape with the whole intel. Frame 0 is the raid's first frame, as the start menu's Training Raid"),
	TEXT("tile starts it, at 60 frames a second on a 1280 x 720 viewport."),
	TEXT("Written by TestModes --gtest_also_run_disabled_tests --gtest_filter=*Write*Script, which plays the"),
	TEXT("plan in Tests/Modes/ScriptPlan.h through the game and clicks where the camera shows each tile."),
};

}

TEST_F(ScriptedGameTest, DISABLED_WriteTutorialScript)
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

TEST_F(ScriptedGameTest, DISABLED_WriteTrainingScript)
{
	SaveSettings(true);
	FHVLiveBackend& Live = StartLive();
	StartTrainingRaid();
	for (const TCHAR* Line : TrainingHeader)
	{
		Live.Comment(Line);
	}
	FHVScriptWriter Writer(*this, Live);
	FString Problem;
	ASSERT_TRUE(Writer.Play(TrainingPlan(), Problem)) << Problem.ToUtf8();
	ASSERT_TRUE(Writer.Until([this] { return ShownSim() && ShownSim()->Outcome != EHVRaidOutcome::Running; }));
	ASSERT_EQ(ShownSim()->Outcome, EHVRaidOutcome::Escaped);
	Writer.Frames(60);
	Live.Comment(TEXT("Past the banner to the start menu, then a moment there"));
	Live.KeyUp(EKeys::LeftShift);
	Live.Key(EKeys::SpaceBar);
	Writer.Frames(60);
	Live.Quit();
	Writer.Frames(1);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Live.GetScript(), *ScriptPath(TEXT("TrainingRaid.txt"))));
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

TEST_F(ScriptedGameTest, TheTrainingScriptPlaysToAnEscape)
{
	FString Script;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Script, *ScriptPath(TEXT("TrainingRaid.txt"))));
	SaveSettings(true);
	StartScripted(Script);
	StartTrainingRaid();
	FHVRaidSim* Raid = ShownSim();
	ASSERT_NE(Raid, nullptr);
	TOptional<EHVRaidOutcome> Outcome;
	FString Log;
	int32 Frames = 0;
	while (Frames < 60 * 200 && Loop->Tick())
	{
		++Frames;
		FHVRaidSim* Sim = ShownSim();
		if (Sim && Sim->Outcome != EHVRaidOutcome::Running && !Outcome)
		{
			Outcome = Sim->Outcome;
			Log = FormatInputLog(Sim->Inputs);
			EXPECT_EQ(Hud->Raid.ResultTitle, TEXT("ESCAPED WITH THE INTEL"));
		}
	}
	EXPECT_LT(Frames, 60 * 200);
	EXPECT_EQ(Outcome, TOptional<EHVRaidOutcome>(EHVRaidOutcome::Escaped));
	// Every click and key reached the raid at the tick it was planned for.
	EXPECT_EQ(Log, TEXT("0,m,5,12;0,n,1;75,m,4,9;110,m,4,7;130,m,2,5;170,m,2,3;190,k;200,m,3,1;324,m,2,5;"
						"369,m,4,7;409,m,4,9;429,m,6,11;458,m,5,12;473,m,4,15;513,m,5,18"));
	EXPECT_EQ(Hud->Layer, EHVHudLayer::Menu);
}

TEST_F(ScriptedGameTest, APadDrivesTheTrainingRaid)
{
	// The stick leans left and back (its angle snaps to 5 degrees), then
	// rests; the left trigger sneaks while pulled; the right shoulder
	// launches the drone, which the stick then steers.
	SaveSettings(true);
	StartScripted(TEXT("2 stick left 0.3 0.2\n"
					   "14 stick left 0.31 0.2\n"
					   "20 trigger left 0.8\n"
					   "26 stick left 0 0\n"
					   "32 trigger left 0\n"
					   "38 key Gamepad_RightShoulder\n"
					   "50 stick left 1 0\n"
					   "62 key Gamepad_FaceButton_Left\n"));
	StartTrainingRaid();
	for (int32 Frame = 0; Frame < 70; ++Frame)
	{
		Loop->Tick();
	}
	FHVRaidSim* Sim = ShownSim();
	ASSERT_NE(Sim, nullptr);
	// atan2(-0.3, -0.2) is 236.3 degrees: 235 is sent once, and a slightly
	// different lean in the same step sends nothing new. Leaning right
	// steers the drone north, 150 units ahead of it, a tile at a time as it
	// flies; the left face button is the Flash.
	EXPECT_EQ(FormatInputLog(Sim->Inputs), TEXT("0,g,235;3,n,1;4,g,-1;5,n,0;6,d;8,v,5,16;10,v,5,15;10,f"));
	EXPECT_TRUE(Hud->bUsingPad);
	EXPECT_EQ(Hud->Raid.Status, TEXT("Drone up: left stick to fly"));
}

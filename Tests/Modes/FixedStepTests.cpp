// The fixed 0.1 s step inside frame-rate ticks.
#include "Game/Modes/HVFixedStep.h"

#include <gtest/gtest.h>

namespace
{
struct FStepRun
{
	double Clock = 0.0;
	int32 Steps = 0;
	float Fraction = 0.0f;

	void Frame(float Dt)
	{
		Fraction = HVFixedStep::Advance(Clock, Dt, [this] { ++Steps; });
	}
};
}

TEST(FixedStep, StepsPerFrameAndTheCarriedRest)
{
	struct FCase
	{
		float Frame;
		int32 Steps;
		double Clock;
	};
	const FCase Cases[] = {
		// Five steps at most: the rest of a long frame is dropped.
		{1.0f, 5, 0.0},
		{0.5f, 5, 0.0},
		{0.45f, 4, 0.05},
		{0.09f, 0, 0.09},
		{0.1f, 1, 0.0},
		{0.0f, 0, 0.0},
	};
	for (const FCase& C : Cases)
	{
		FStepRun Run;
		Run.Frame(C.Frame);
		EXPECT_EQ(Run.Steps, C.Steps) << C.Frame;
		EXPECT_NEAR(Run.Clock, C.Clock, 1e-6) << C.Frame;
		EXPECT_NEAR(Run.Fraction, static_cast<float>(C.Clock * 10.0), 1e-5) << C.Frame;
	}
}

TEST(FixedStep, ShortFramesAddUpToAStep)
{
	FStepRun Run;
	Run.Frame(0.09f);
	EXPECT_EQ(Run.Steps, 0);
	EXPECT_NEAR(Run.Fraction, 0.9f, 1e-5);
	Run.Frame(0.01f);
	EXPECT_EQ(Run.Steps, 1);
	EXPECT_NEAR(Run.Fraction, 0.0f, 1e-5);
}

TEST(FixedStep, UnevenFramesKeepTenTicksASecond)
{
	// A frame pattern of 1/60, 1/30 and a 0.25 s stall, 9 seconds in all.
	FStepRun Run;
	const float Pattern[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 60.0f, 0.25f};
	double Total = 0.0;
	for (int32 Frame = 0; Total < 9.0 - 1e-9; ++Frame)
	{
		const float Dt = Pattern[Frame % 4];
		const int32 Before = Run.Steps;
		Run.Frame(Dt);
		Total += Dt;
		EXPECT_LE(Run.Steps - Before, HVFixedStep::MaxStepsPerFrame);
		EXPECT_GE(Run.Fraction, 0.0f);
		EXPECT_LT(Run.Fraction, 1.0f);
		// The fraction is the part of the next step already elapsed.
		EXPECT_NEAR(Run.Fraction, Run.Clock * 10.0, 1e-5);
	}
	// No frame was longer than 5 steps, so none was dropped.
	EXPECT_NEAR(Run.Steps + Run.Clock * 10.0, Total * 10.0, 1e-3);
}

TEST(FixedStep, StallsDropTimeInsteadOfCatchingUp)
{
	FStepRun Run;
	Run.Frame(0.05f);
	Run.Frame(3.0f);
	EXPECT_EQ(Run.Steps, 5);
	EXPECT_EQ(Run.Clock, 0.0);
	EXPECT_EQ(Run.Fraction, 0.0f);
	Run.Frame(0.1f);
	EXPECT_EQ(Run.Steps, 6);
}

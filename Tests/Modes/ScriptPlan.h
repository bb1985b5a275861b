// Writes an input script by playing a raid plan through the running game:
// each step is given at the first frame whose simulation tick is the step's
// tick, so the game's raid is the planned raid input for input; clicks go
// to the screen pixel over the planned tile as the camera shows it then.
#pragma once

#include "HVMath.h"
#include "ScriptedGameFixture.h"

struct FHVPlanStep
{
	enum class EAct : uint8
	{
		Click,
		Key,
		KeyDown,
		KeyUp,
	};
	int32 Tick = 0;
	EAct Act = EAct::Click;
	FIntPoint Tile;
	FKey Key;
	// Written as a comment before the step's line.
	const TCHAR* Note = nullptr;
};

class FHVScriptWriter
{
public:
	FHVScriptWriter(ScriptedGameTest& InGame, FHVLiveBackend& InLive) : Game(InGame), Live(InLive) {}

	// The pixel over the tile's centre in the free part of the raid screen,
	// where no HUD widget takes the click; unset when the tile is not shown
	// there.
	TOptional<FVector2D> PixelOf(FIntPoint Tile) const
	{
		AHVWorldView* View = Game.ShownView();
		if (!View)
		{
			return {};
		}
		const FVector Target = View->RaidToWorld(HVMath::TileCenter(Tile.X), HVMath::TileCenter(Tile.Y), 0.0);
		// Inside the raid layer's free rectangle, with a margin.
		const double X0 = 1280 * 0.06, X1 = 1280 * 0.80, Y0 = 720 * 0.16, Y1 = 720 * 0.85;
		double BestDist = 1e30;
		FVector2D Best;
		const auto Try = [&](double X, double Y) {
			if (X < X0 || X > X1 || Y < Y0 || Y > Y1)
			{
				return;
			}
			const TOptional<FVector> Ground = GroundAt(X, Y);
			if (Ground && FVector::DistSquared(*Ground, Target) < BestDist)
			{
				BestDist = FVector::DistSquared(*Ground, Target);
				Best = FVector2D(X, Y);
			}
		};
		for (double Y = Y0; Y <= Y1; Y += 8)
		{
			for (double X = X0; X <= X1; X += 8)
			{
				Try(X, Y);
			}
		}
		const FVector2D Coarse = Best;
		for (double Y = Coarse.Y - 8; Y <= Coarse.Y + 8; Y += 1)
		{
			for (double X = Coarse.X - 8; X <= Coarse.X + 8; X += 1)
			{
				Try(X, Y);
			}
		}
		const TOptional<FVector> Ground = GroundAt(Best.X, Best.Y);
		if (!Ground || View->WorldToTile(*Ground) != TOptional<FIntPoint>(Tile))
		{
			return {};
		}
		return Best;
	}

	// Plays the plan; false (with a message) when the game did not follow it.
	bool Play(const TArray<FHVPlanStep>& Plan, FString& OutProblem)
	{
		int32 Next = 0;
		for (int32 Frame = 0; Frame < 60 * 200 && Next < Plan.Num(); ++Frame)
		{
			FHVRaidSim* Sim = Game.ShownSim();
			const int32 Before = Sim ? Sim->Inputs.Num() : 0;
			int32 Given = 0;
			// Not in the first frame: the camera is fitted to the base in it.
			while (Frame >= 1 && Sim && Next < Plan.Num() && Plan[Next].Tick <= Sim->Tick)
			{
				const FHVPlanStep& Step = Plan[Next++];
				if (Step.Tick != Sim->Tick)
				{
					OutProblem = FString::Printf(TEXT("step %d: tick %d already passed"), Next - 1, Step.Tick);
					return false;
				}
				if (Step.Note)
				{
					Live.Comment(Step.Note);
				}
				if (!Give(Step, OutProblem))
				{
					return false;
				}
				++Given;
			}
			Game.Loop->Tick();
			// Sneak keys reach the simulation in the same frame, after the
			// click and gadget keys; each step logs one input.
			if (Given > 0 && Sim == Game.ShownSim() && Sim->Inputs.Num() != Before + Given)
			{
				OutProblem = FString::Printf(TEXT("frame %d: %d inputs logged for %d steps"), Frame,
					Sim->Inputs.Num() - Before, Given);
				return false;
			}
		}
		if (Next < Plan.Num())
		{
			OutProblem = TEXT("the plan was not played to its end");
			return false;
		}
		return true;
	}

	// Runs frames until Done holds (at most Limit frames).
	template <typename PredicateType>
	bool Until(PredicateType Done, int32 Limit = 60 * 200)
	{
		for (int32 I = 0; I < Limit; ++I)
		{
			if (Done())
			{
				return true;
			}
			Game.Loop->Tick();
		}
		return Done();
	}
	void Frames(int32 Count)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			Game.Loop->Tick();
		}
	}

private:
	TOptional<FVector> GroundAt(double X, double Y) const
	{
		FVector Origin, Direction;
		if (!Game.PC->DeprojectScreenPositionToWorld(static_cast<float>(X), static_cast<float>(Y), Origin, Direction) ||
			FMath::Abs(Direction.Z) < 1e-8)
		{
			return {};
		}
		const double T = -Origin.Z / Direction.Z;
		if (T <= 0.0)
		{
			return {};
		}
		return Origin + Direction * T;
	}

	bool Give(const FHVPlanStep& Step, FString& OutProblem)
	{
		switch (Step.Act)
		{
		case FHVPlanStep::EAct::Click:
		{
			const TOptional<FVector2D> At = PixelOf(Step.Tile);
			if (!At)
			{
				OutProblem = FString::Printf(TEXT("tile %d,%d is not on the screen"), Step.Tile.X, Step.Tile.Y);
				return false;
			}
			Live.Click(*At);
			return true;
		}
		case FHVPlanStep::EAct::Key:
			Live.Key(Step.Key);
			return true;
		case FHVPlanStep::EAct::KeyDown:
			Live.KeyDown(Step.Key);
			return true;
		case FHVPlanStep::EAct::KeyUp:
			Live.KeyUp(Step.Key);
			return true;
		}
		return false;
	}

	ScriptedGameTest& Game;
	FHVLiveBackend& Live;
};

// The plans: found by stepping the simulation alone, so that every input
// lands at a tick where it does what the comment says.
inline FHVPlanStep Click(int32 Tick, FIntPoint Tile, const TCHAR* Note = nullptr)
{
	return FHVPlanStep{Tick, FHVPlanStep::EAct::Click, Tile, FKey(), Note};
}
inline FHVPlanStep Press(int32 Tick, const FKey& Key, const TCHAR* Note = nullptr)
{
	return FHVPlanStep{Tick, FHVPlanStep::EAct::Key, FIntPoint(), Key, Note};
}
inline FHVPlanStep Hold(int32 Tick, const FKey& Key, const TCHAR* Note = nullptr)
{
	return FHVPlanStep{Tick, FHVPlanStep::EAct::KeyDown, FIntPoint(), Key, Note};
}
inline FHVPlanStep Release(int32 Tick, const FKey& Key, const TCHAR* Note = nullptr)
{
	return FHVPlanStep{Tick, FHVPlanStep::EAct::KeyUp, FIntPoint(), Key, Note};
}

inline TArray<FHVPlanStep> TutorialPlan()
{
	return {
		Click(0, {4, 15}, TEXT("Step 1: onto the glowing tile past the first doorway")),
		Click(18, {7, 9}, TEXT("Step 2: across the camera's hall to the next doorway")),
		Hold(55, EKeys::LeftShift, TEXT("Step 3: sneak up behind the guard and take them down")),
		Click(55, {3, 6}),
		Press(120, EKeys::Four),
		Release(130, EKeys::LeftShift),
		Click(131, {4, 5}, TEXT("Step 4: the drone scouts the intel room and comes back")),
		Press(139, EKeys::Three),
		Click(140, {4, 3}),
		Press(152, EKeys::Three),
		Click(154, {5, 2}, TEXT("Step 5: Flash the camera, stand on the intel, Flash it again when it wakes")),
		Press(172, EKeys::One),
		Click(173, {5, 1}),
		Press(233, EKeys::One),
		Click(277, {4, 5}, TEXT("Step 6: back to the entry with the whole intel, a room at a time")),
		Click(300, {7, 9}),
		Click(330, {4, 14}),
		Click(362, {5, 18}),
	};
}

inline TArray<FHVPlanStep> TrainingPlan()
{
	return {
		Hold(0, EKeys::LeftShift, TEXT("Sneaking all the way, up the middle to the vault door")),
		Click(0, {5, 12}),
		Click(75, {4, 9}),
		Click(110, {4, 7}),
		Click(130, {2, 5}),
		Click(170, {2, 3}, TEXT("Into the vault behind its guard, and the takedown")),
		Press(190, EKeys::Four),
		Click(200, {3, 1}, TEXT("The download")),
		Click(324, {2, 5}, TEXT("Back out the same way")),
		Click(369, {4, 7}),
		Click(409, {4, 9}),
		Click(429, {6, 11}),
		Click(458, {5, 12}),
		Click(473, {4, 15}),
		Click(513, {5, 18}),
	};
}

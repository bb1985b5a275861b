// The builder played headless from the shipped input scripts, through the
// real controller, HUD and world view: the first script builds a small base
// on the own base's builder and saves it; the second opens the builder again
// in the next run, on the same profile folder, and leaves.
#include "Game/Modes/HVEditorMode.h"
#include "HVSaveStore.h"
#include "HVStockBases.h"
#include "Modes/ScriptedGameFixture.h"
#include "Platform/Slate/SlateApplication.h"

namespace
{
// One step of the building plan: a pad button (tools and undo, as a player
// would switch tools without opening the palette), a key, or a click on a tile.
struct FBuildStep
{
	FKey Key;
	FIntPoint Tile{-1, -1};
	const TCHAR* Note = nullptr;
};

TArray<FBuildStep> BuildPlan()
{
	const FKey NextTool = EKeys::Gamepad_RightShoulder;
	return {
		{NextTool, {-1, -1}, TEXT("Walls: a short run across the middle and a pillar")},
		{FKey(), {3, 6}},
		{FKey(), {4, 6}},
		{FKey(), {5, 6}},
		{FKey(), {8, 10}},
		{NextTool, {-1, -1}, TEXT("A crate")},
		{FKey(), {2, 12}},
		{NextTool, {-1, -1}, TEXT("A camera on the middle of the wall run, on its south side")},
		{FKey(), {4, 6}},
		{FKey(), {4, 7}},
		{NextTool, {-1, -1}, TEXT("A guard with a second patrol stop; Escape ends the patrol")},
		{FKey(), {6, 14}},
		{FKey(), {9, 14}},
		{EKeys::Escape},
		{NextTool, {-1, -1}, TEXT("A light")},
		{FKey(), {3, 15}},
	};
}

// What the plan builds on the default base.
FHVBaseLayout PlannedBase()
{
	FHVBaseLayout L = DefaultBase();
	for (const FIntPoint Wall : {FIntPoint(3, 6), FIntPoint(4, 6), FIntPoint(5, 6), FIntPoint(8, 10)})
	{
		L.SetTile(Wall.X, Wall.Y, TEXT('#'));
	}
	L.SetTile(2, 12, TEXT('B'));
	return L;
}

const TCHAR* const BuildHeader[] = {
	TEXT("Builds a small base in the builder of the player's own base and saves it. Frame 0 is the"),
	TEXT("builder's first frame, as the start menu's My Base tile opens it, at 60 frames a second on a"),
	TEXT("1280 x 720 viewport. Written by TestEditor --gtest_also_run_disabled_tests"),
	TEXT("--gtest_filter=*WriteBuilderScripts, which clicks where the camera shows each tile."),
};
}

class ScriptedBuilderTest : public ScriptedGameTest
{
protected:
	void OpenOwnBuilder()
	{
		PC->QueueEditBase(FString());
		PC->ApplyPendingMode();
	}
	FHVEditorMode* Editor() const
	{
		return PC->Mode && PC->Mode->GetKind() == EHVModeKind::Editor ? static_cast<FHVEditorMode*>(PC->Mode.Get())
																	   : nullptr;
	}
	// The pixel nearest the tile's centre where the click reaches the game
	// (no HUD widget there) and lands on that tile.
	TOptional<FVector2D> PixelOf(FIntPoint Tile) const
	{
		AHVWorldView* View = Editor() ? Editor()->GetWorldView() : nullptr;
		if (!View)
		{
			return {};
		}
		const FVector Target = View->RaidToWorld(Tile.X * 100.0 + 50.0, Tile.Y * 100.0 + 50.0, 0.0);
		const TSharedPtr<SWidget> Viewport = FSlateApplication::Get().GetGameViewport();
		double Best = 1e30;
		TOptional<FVector2D> Found;
		for (int32 Y = 0; Y < 720; Y += 2)
		{
			for (int32 X = 0; X < 1280; X += 2)
			{
				const TOptional<FVector> Ground = GroundAt(X, Y);
				if (!Ground || View->WorldToTile(*Ground) != TOptional<FIntPoint>(Tile))
				{
					continue;
				}
				const double Dist = FVector::DistSquared(*Ground, Target);
				const TSharedPtr<SWidget> Hit = FSlateApplication::Get().HitTest(FVector2D(X, Y));
				if (Dist < Best && (!Hit || Hit == Viewport))
				{
					Best = Dist;
					Found = FVector2D(X, Y);
				}
			}
		}
		return Found;
	}
	TOptional<FVector> GroundAt(double X, double Y) const
	{
		FVector Origin, Direction;
		if (!PC->DeprojectScreenPositionToWorld(static_cast<float>(X), static_cast<float>(Y), Origin, Direction) ||
			FMath::Abs(Direction.Z) < 1e-8 || -Origin.Z / Direction.Z <= 0.0)
		{
			return {};
		}
		return Origin + Direction * (-Origin.Z / Direction.Z);
	}
	// Plays a script to its quit; the number of frames run.
	int32 PlayToQuit(const TCHAR* Name)
	{
		FString Script;
		EXPECT_TRUE(FFileHelper::LoadFileToString(Script, *ScriptPath(Name))) << FString(Name).ToUtf8();
		SaveSettings(true);
		StartScripted(Script);
		OpenOwnBuilder();
		int32 Frames = 0;
		while (Frames < 60 * 60 && Loop->Tick())
		{
			++Frames;
		}
		return Frames;
	}
};

TEST_F(ScriptedBuilderTest, DISABLED_WriteBuilderScripts)
{
	SaveSettings(true);
	StartScripted(FString());
	OpenOwnBuilder();
	// The camera is fitted to the base in the first frame.
	Loop->Tick();
	Loop->Tick();
	TArray<FString> Lines;
	for (const TCHAR* Line : BuildHeader)
	{
		Lines.Add(FString(TEXT("# ")) + Line);
	}
	int32 Frame = 30;
	for (const FBuildStep& Step : BuildPlan())
	{
		if (Step.Note)
		{
			Lines.Add(FString(TEXT("# ")) + Step.Note);
		}
		if (Step.Tile.X >= 0)
		{
			const TOptional<FVector2D> At = PixelOf(Step.Tile);
			ASSERT_TRUE(At.IsSet()) << Step.Tile.X << "," << Step.Tile.Y;
			Lines.Add(FString::Printf(TEXT("%d click %d %d"), Frame, static_cast<int32>(At->X),
				static_cast<int32>(At->Y)));
		}
		else
		{
			Lines.Add(FString::Printf(TEXT("%d key %s"), Frame, *Step.Key.GetFName().ToString()));
		}
		Frame += 12;
	}
	Lines.Add(TEXT("# Ctrl+S saves; a moment to see \"Saved\", then the game ends"));
	Lines.Add(FString::Printf(TEXT("%d keydown LeftControl"), Frame));
	Lines.Add(FString::Printf(TEXT("%d key S"), Frame + 2));
	Lines.Add(FString::Printf(TEXT("%d keyup LeftControl"), Frame + 6));
	Lines.Add(FString::Printf(TEXT("%d quit"), Frame + 60));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString::Join(Lines, TEXT("\n")) + TEXT("\n"),
		*ScriptPath(TEXT("BuilderBuild.txt"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(
		FString(TEXT("# Opens the builder of the player's own base on the next run, with what BuilderBuild.txt\n"
					 "# saved, looks at it for a second and ends the game. Frame 0 is the builder's first frame.\n"
					 "60 quit\n")),
		*ScriptPath(TEXT("BuilderReopen.txt"))));
}

TEST_F(ScriptedBuilderTest, TheBuildScriptSavesABaseThatTheNextRunOpens)
{
	EXPECT_LT(PlayToQuit(TEXT("BuilderBuild.txt")), 60 * 60);
	FHVEditorMode* E = Editor();
	ASSERT_NE(E, nullptr);
	EXPECT_EQ(E->Message, FString(TEXT("Saved")));
	EXPECT_FALSE(E->IsDirty());

	// Walls, the crate, a camera on the south side of the wall run, a guard
	// with two stops and a light.
	const FHVBaseLayout& Built = E->Layout;
	EXPECT_EQ(Built.Tiles, PlannedBase().Tiles);
	ASSERT_EQ(Built.Cameras.Num(), 1);
	EXPECT_EQ(FIntPoint(Built.Cameras[0].X, Built.Cameras[0].Y), FIntPoint(4, 7));
	EXPECT_EQ(Built.Cameras[0].Wall, 270);
	ASSERT_EQ(Built.Guards.Num(), 1);
	ASSERT_EQ(Built.Guards[0].Route.Num(), 2);
	EXPECT_EQ(FIntPoint(Built.Guards[0].Route[1].X, Built.Guards[0].Route[1].Y), FIntPoint(9, 14));
	ASSERT_EQ(Built.Lights.Num(), 1);
	EXPECT_EQ(FIntPoint(Built.Lights[0].X, Built.Lights[0].Y), FIntPoint(3, 15));
	EXPECT_TRUE(HVBuild::ReleaseProblems(Built).IsEmpty());
	const FHVBaseLayout Saved = Built;

	// The next run, on the same profile folder, opens it again.
	Loop->Exit();
	Loop.Reset();
	Engine.Reset();
	FHttpModule::Get().Shutdown();
	FTSTicker::GetCoreTicker().Reset();
	EXPECT_LT(PlayToQuit(TEXT("BuilderReopen.txt")), 60 * 60);
	E = Editor();
	ASSERT_NE(E, nullptr);
	EXPECT_EQ(E->Layout, Saved);
	EXPECT_FALSE(E->IsDirty());
	EXPECT_EQ(Hud->Builder.Buttons[1].Text, FString(TEXT("Saved")));
	EXPECT_EQ(Hud->Builder.Status, FString(TEXT("Not released. Test it: get out with at least 10% of the Intel")));
}

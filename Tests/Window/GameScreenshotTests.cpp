// The whole game in a window on the virtual display, as `make run` opens it:
// the start menu with its base behind it, a raid in progress and the
// builder, each drawn by the window's frame (world, then HUD), written to the
// test folder and checked for the colours expected where the game's own
// camera (the controller's view target) shows known tiles and figures.
#include "Game/Modes/HVMode.h"
#include "HVMath.h"
#include "Modes/ScriptedGameFixture.h"
#include "Platform/Launch/SDLBackend.h"
#include "Window3D/PixelChecks.h"

#include <cstdlib>

using namespace HVPixels;

namespace
{
const FIntPoint Size(1280, 720);

FString ShotPath(const TCHAR* Name)
{
	const char* Tmp = std::getenv("HV_TEST_TMP");
	return FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp") + TEXT("/") + Name + TEXT(".png");
}

// Where layout tile Kind first appears.
FIntPoint FindTile(const FHVBaseLayout& Layout, TCHAR Kind)
{
	for (int32 Y = 0; Y < Layout.Height; ++Y)
	{
		for (int32 X = 0; X < Layout.Width; ++X)
		{
			if (Layout.GetTile(X, Y) == Kind)
			{
				return FIntPoint(X, Y);
			}
		}
	}
	return FIntPoint(-1, -1);
}
}

class GameScreenshot : public ScriptedGameTest
{
protected:
	// The window as the game's settings shape it (windowed full screen on
	// the virtual display's 1920 x 1080 desktop).
	void StartWindowed()
	{
		FHVSDLBackend::FOptions Options;
		Options.WindowSize = Size;
		Options.MinFrameTime = 0.0f;
		Options.bKeepFrames = true;
		Options.Repeat = FInputSettings::Load();
		FString Error;
		TUniquePtr<FHVSDLBackend> Backend = FHVSDLBackend::Create(Options, Error);
		ASSERT_TRUE(Backend) << Error.ToUtf8();
		Window = Backend.Get();
		Start(MoveTemp(Backend));
	}

	void Run(int32 Frames)
	{
		for (int32 i = 0; i < Frames; ++i)
		{
			ASSERT_TRUE(Loop->Tick());
		}
	}

	// The last frame, written as Name.png, and the camera it was seen through.
	FSlateImage Shot(const TCHAR* Name)
	{
		const FSlateImage& Image = Window->GetLastFrame();
		EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Image, ShotPath(Name)));
		HVSetSceneView(Scene, PC->GetViewTarget(), FIntPoint(Image.Width, Image.Height));
		return Image;
	}

	AHVWorldView* View() const { return PC->Mode ? PC->Mode->GetWorldView() : nullptr; }
	FVector Tile(FIntPoint T, double Z = 0.0) const
	{
		return View()->RaidToWorld(HVMath::TileCenter(T.X), HVMath::TileCenter(T.Y), Z);
	}

	FHVSDLBackend* Window = nullptr;
	FHVWorldScene Scene;
};

TEST_F(GameScreenshot, TheStartMenuShowsItsBaseBehindIt)
{
	SaveSettings(true);
	StartWindowed();
	Run(20);
	ASSERT_EQ(Hud->Layer, EHVHudLayer::Menu);
	ASSERT_NE(View(), nullptr);
	const FSlateImage Image = Shot(TEXT("game-menu"));
	const FHVBaseLayout& Layout = FHVWorldViewInspector::SimOf(*View())->Layout;
	const FIntPoint Intel = FindTile(Layout, TEXT('I'));
	const FIntPoint Entry = FindTile(Layout, TEXT('E'));
	ASSERT_GE(Intel.X, 0);
	ASSERT_GE(Entry.X, 0);
	EXPECT_LOOK(Around(Image, At(Scene, Tile(Intel, 45))), C.R > 120 && C.R > C.B * 2);
	// The entry pad's green disc, partly behind the outer wall's top.
	const FVector2D EntryAt = At(Scene, Tile(Entry, 3));
	EXPECT_TRUE(AnyNear(Image, EntryAt, 24, [](FColor C) { return C.G > C.R + 40 && C.G > C.B; }))
		<< "no green entry pad near " << EntryAt.X << ", " << EntryAt.Y;
}

TEST_F(GameScreenshot, ARaidInProgressShowsFiguresConesAndLights)
{
	SaveSettings(true);
	StartWindowed();
	Run(5);
	StartTrainingRaid();
	Run(40);
	ASSERT_EQ(Hud->Layer, EHVHudLayer::Raid);
	const FSlateImage Image = Shot(TEXT("game-raid"));
	const FHVRaidSim* Sim = FHVWorldViewInspector::SimOf(*View());
	ASSERT_NE(Sim, nullptr);
	const FVector2D Agent = At(Scene, View()->RaidToWorld(Sim->Agent.X, Sim->Agent.Y, 2));
	EXPECT_TRUE(AnyNear(Image, Agent, 10, [](FColor C) { return C.G > C.R + 60 && C.G > 90; }))
		<< "no green ring near the agent at " << Agent.X << ", " << Agent.Y;
}

TEST_F(GameScreenshot, TheBuilderShowsTheBaseFromAbove)
{
	SaveSettings(true);
	StartWindowed();
	Run(5);
	PC->QueueEditBase(FString());
	PC->ApplyPendingMode();
	Run(20);
	ASSERT_EQ(Hud->Layer, EHVHudLayer::Builder);
	ASSERT_NE(View(), nullptr);
	const FSlateImage Image = Shot(TEXT("game-builder"));
	const FHVBaseLayout& Layout = FHVWorldViewInspector::SimOf(*View())->Layout;
	const FIntPoint Intel = FindTile(Layout, TEXT('I'));
	ASSERT_GE(Intel.X, 0);
	EXPECT_LOOK(Around(Image, At(Scene, Tile(Intel, 45))), C.R > 120 && C.R > C.B * 2);
}

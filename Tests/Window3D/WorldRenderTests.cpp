// The world drawn with OpenGL under Xvfb and Mesa's software renderer: each
// picture is written to the test folder and checked for the expected colours
// at the projected positions of known tiles and figures.
#include "HVStockBases.h"
#include "Platform/RenderGL/WorldRenderer.h"
#include "Platform/Slate/SlateRenderer.h"
#include "Support/GLTestContext.h"
#include "Window3D/PixelChecks.h"
#include "Window3D/WorldFrame.h"
#include "World/WorldViewFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Mesa and X keep a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libX11.so\nleak:libxcb.so\nleak:libdbus-1.so\n";
}

using namespace HVPixels;

namespace
{
const FIntPoint Size(640, 360);

FString ShotPath(const TCHAR* Name)
{
	const char* Tmp = std::getenv("HV_TEST_TMP");
	return FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp") + TEXT("/") + Name + TEXT(".png");
}

class WorldRender : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Context = std::make_unique<HVGLTest::FContext>(Size);
		ASSERT_TRUE(Context->IsValid()) << Context->GetError();
		Renderer = std::make_unique<FHVWorldRenderer>();
		ASSERT_TRUE(Renderer->IsValid()) << TCHAR_TO_UTF8(*Renderer->GetError());
	}
	void TearDown() override
	{
		Renderer.reset();
		Context.reset();
	}

	FSlateImage Draw(FHVTestWorldFrame& W, const TCHAR* Name, FHVWorldScene* OutScene = nullptr,
		bool bMoonShadow = true)
	{
		FHVWorldScene Scene = W.Scene(Size);
		Scene.bMoonShadow = Scene.bMoonShadow && bMoonShadow;
		FSlateImage Image = DrawScene(Scene, Name);
		if (OutScene)
		{
			*OutScene = MoveTemp(Scene);
		}
		return Image;
	}

	// Draws Scene and keeps the picture when Name is given.
	FSlateImage DrawScene(const FHVWorldScene& Scene, const TCHAR* Name = nullptr)
	{
		Context->GetFrame().SetWorldPass(
			[&](const FHVGLPassContext& Pass) { Renderer->Draw(Scene, Pass.Framebuffer, Pass.Size); });
		Context->Draw();
		FSlateImage Image = Context->ReadBack();
		Context->GetFrame().SetWorldPass(nullptr);
		if (Name)
		{
			EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Image, ShotPath(Name)));
		}
		return Image;
	}

	std::unique_ptr<HVGLTest::FContext> Context;
	std::unique_ptr<FHVWorldRenderer> Renderer;
};
}

// The starter base twenty ticks into a raid, every camera and guard shown:
// the intel glows orange, walls stand dark, the lamps pool warm light, the
// vision cones tint the floor, the guards' red accents and the agent's green
// ring mark the figures.
TEST_F(WorldRender, RaidInProgressShowsTilesFiguresConesAndLights)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	ASSERT_TRUE(W.IsValid());
	W.Step(20);
	ASSERT_TRUE(W.Sim->Lights[0].bOn && W.Sim->Lights[1].bOn);
	FHVWorldScene Scene;
	const FSlateImage Image = Draw(W, TEXT("raid"), &Scene);

	const FLinearColor Intel = Around(Image, At(Scene, W.Tile(3, 1, 45)));
	EXPECT_LOOK(Intel, C.R > 120 && C.R > C.G * 1.2f && C.G > C.B * 1.5f);
	const FLinearColor Wall = Around(Image, At(Scene, W.Tile(0, 6, 230)));
	EXPECT_LOOK(Wall, C.R < 70 && C.G < 70 && C.B < 90 && C.B >= C.R);
	// Floor by the hall lamp against plain floor far from every light.
	const FLinearColor Lamp = Around(Image, At(Scene, W.Tile(6, 10) + FVector(0, 60, 0)));
	const FLinearColor Dark = Around(Image, At(Scene, W.Tile(1, 16)));
	EXPECT_LOOK(Lamp, Luma(C) > 2.0f * Luma(Dark) && C.R > C.B);
	// Three tiles in front of the hall camera: the cone's warm tint.
	const FLinearColor Cone = Around(Image, At(Scene, W.Tile(7, 5)));
	EXPECT_LOOK(Cone, Luma(C) > 2.0f * Luma(Dark) && C.R > C.B + 10);

	for (const FHVRaidGuard& Guard : W.Sim->Guards)
	{
		const FVector2D P = At(Scene, W.View->RaidToWorld(Guard.Pos.X, Guard.Pos.Y, 60));
		EXPECT_TRUE(AnyNear(Image, P, 10, [](FColor C) { return C.R > C.G + 60 && C.R > C.B + 60; }))
			<< "no red accent near the guard at " << P.X << ", " << P.Y;
	}
	const FVector2D Agent = At(Scene, W.View->RaidToWorld(W.Sim->Agent.X, W.Sim->Agent.Y, 2));
	EXPECT_TRUE(AnyNear(Image, Agent, 10, [](FColor C) { return C.G > C.R + 60 && C.G > 90; }))
		<< "no green ring near the agent at " << Agent.X << ", " << Agent.Y;
}

// The builder's view: the base from above without the agent, the tile
// cursor on a selected tile, undiscovered security drawn grey.
TEST_F(WorldRender, BuilderShowsTheTileCursorOverTheBase)
{
	FHVTestWorldFrame W(GetStarterBase(), false, false, true);
	ASSERT_TRUE(W.IsValid());
	W.Frame(-75.0);
	W.View->ShowTileCursor(FIntPoint(7, 16));
	W.Present(0.0f);
	FHVWorldScene Scene;
	const FSlateImage Image = Draw(W, TEXT("builder"), &Scene);
	const FLinearColor Cursor = Around(Image, At(Scene, W.Tile(7, 16, 4)));
	const FLinearColor Plain = Around(Image, At(Scene, W.Tile(3, 16)));
	EXPECT_LOOK(Cursor, C.B > Luma(Plain) + 20 && C.G > C.R && C.B > C.R);
	// The cursor's edge bars glow brighter than its plate.
	const FVector2D Edge = At(Scene, W.Tile(7, 16, 4) + FVector(96.5, 0, 0));
	EXPECT_TRUE(AnyNear(Image, Edge, 3, [&](FColor C) { return C.B > Cursor.B + 30; }));
	// The hall camera is undiscovered: its head is grey, not its calm dark blue and red lens.
	const FVector2D Head = At(Scene, FHVWorldViewInspector(W.View).Cameras()[2].Base);
	EXPECT_FALSE(AnyNear(Image, Head, 4, [](FColor C) { return C.R > C.G + 60; }));
}

// The title base behind the start menu: no security, the intel glowing
// orange, the entry pad green, dark walls around a floor that still reads.
TEST_F(WorldRender, TitleBaseBehindTheStartMenu)
{
	const FHVBaseLayout Layout = MakeTitleBase();
	FHVTestWorldFrame W(Layout, false, true);
	ASSERT_TRUE(W.IsValid());
	W.Frame(-62.0);
	W.Step(5);
	FHVWorldScene Scene;
	const FSlateImage Image = Draw(W, TEXT("title"), &Scene);
	FIntPoint Intel(-1, -1), Entry(-1, -1);
	for (int32 Y = 0; Y < Layout.Height; ++Y)
	{
		for (int32 X = 0; X < Layout.Width; ++X)
		{
			if (Layout.GetTile(X, Y) == TEXT('I'))
			{
				Intel = FIntPoint(X, Y);
			}
			else if (Layout.GetTile(X, Y) == TEXT('E'))
			{
				Entry = FIntPoint(X, Y);
			}
		}
	}
	ASSERT_GE(Intel.X, 0);
	ASSERT_GE(Entry.X, 0);
	const FVector2D EntryAt = At(Scene, W.Tile(Entry.X, Entry.Y, 3));
	ASSERT_TRUE(EntryAt.X > 2 && EntryAt.Y > 2 && EntryAt.X < Size.X - 3 && EntryAt.Y < Size.Y - 3)
		<< EntryAt.X << ", " << EntryAt.Y;
	EXPECT_LOOK(Around(Image, At(Scene, W.Tile(Intel.X, Intel.Y, 45))), C.R > 120 && C.R > C.B * 2);
	EXPECT_LOOK(Around(Image, At(Scene, W.Tile(Entry.X, Entry.Y, 3))), C.G > C.R + 40 && C.G > C.B);
	EXPECT_LOOK(Around(Image, At(Scene, W.Tile(0, Layout.Height / 2, 230))), C.R < 70 && C.B < 90);
	const FLinearColor Floor = Around(Image, At(Scene, W.Tile(Layout.Width / 2, Layout.Height / 2)));
	EXPECT_LOOK(Floor, Luma(C) > 12 && Luma(C) < 120);
	EXPECT_EQ(Scene.Sections.Num(), 0);
}

// The moon shines from the north-east (+X, +Y), so walls throw their shadow
// toward lower columns: the floor just left of a wall is darker with the
// shadow map than without it, and the open floor is the same either way.
TEST_F(WorldRender, TheMoonsShadowFallsBesideTheWalls)
{
	FHVTestWorldFrame W(GetStarterBase(), false, false);
	ASSERT_TRUE(W.IsValid());
	W.Frame(-80.0);
	W.Present(0.0f);
	FHVWorldScene Scene;
	const FSlateImage Shadowed = Draw(W, TEXT("moon"), &Scene);
	ASSERT_TRUE(Scene.bMoonShadow);
	const FSlateImage Open = Draw(W, TEXT("moon-unshadowed"), nullptr, false);
	// Floor tile (2, 4) lies left of the wall at (3, 4).
	const FVector2D Beside = At(Scene, W.Tile(2, 4) + FVector(0, 60, 0));
	const FVector2D Away = At(Scene, W.Tile(8, 17));
	EXPECT_LT(Luma(Around(Shadowed, Beside)) + 2.0f, Luma(Around(Open, Beside)));
	EXPECT_NEAR(Luma(Around(Shadowed, Away)), Luma(Around(Open, Away)), 1.0f);
}

// The shadows of casters that stay put are kept from frame to frame: once
// the walls have stood still for a while, moving them away takes their
// shadow with them on the very next frame, and it stays gone.
TEST_F(WorldRender, AKeptShadowFollowsCastersThatMoveAfterStandingStill)
{
	FHVTestWorldFrame W(GetStarterBase(), false, false);
	ASSERT_TRUE(W.IsValid());
	W.Frame(-80.0);
	W.Present(0.0f);
	FHVWorldScene Scene = W.Scene(Size);
	ASSERT_TRUE(Scene.bMoonShadow);
	const FVector2D Beside = At(Scene, W.Tile(2, 4) + FVector(0, 60, 0));
	FSlateImage Image;
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		Image = DrawScene(Scene);
	}
	FHVWorldScene Open = Scene;
	Open.bMoonShadow = false;
	const float Shadowed = Luma(Around(Image, Beside));
	ASSERT_LT(Shadowed + 2.0f, Luma(Around(DrawScene(Open), Beside)));

	// A caster moving every frame elsewhere is drawn over the kept shadows.
	FHVSceneBatch Mover = Scene.Batches[0];
	Mover.Shape = HVWorldMeshes::EShape::Box;
	Mover.bCastShadow = true;
	Mover.bTranslucent = false;
	Mover.Instances.SetNum(1);
	Mover.Instances[0].Transform = FHVMat4::Translation(W.Tile(8, 17).X, W.Tile(8, 17).Y, 50) * FHVMat4::Scale(20, 20, 20);
	Scene.Batches.Add(Mover);
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		Scene.Batches.Last().Instances[0].Transform.At(0, 3) += 10.0f;
		EXPECT_NEAR(Luma(Around(DrawScene(Scene), Beside)), Shadowed, 1.0f) << "frame " << Frame;
	}
	Scene.Batches.Pop();

	// Every caster lifted far above the base (the shadow map's box kept).
	for (FHVSceneBatch& B : Scene.Batches)
	{
		for (FHVSceneInstance& I : B.Instances)
		{
			I.Transform.At(2, 3) += B.bCastShadow ? 100000.0f : 0.0f;
		}
	}
	Open = Scene;
	Open.bMoonShadow = false;
	const float Unshadowed = Luma(Around(DrawScene(Open), Beside));
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		EXPECT_NEAR(Luma(Around(DrawScene(Scene), Beside)), Unshadowed, 1.0f) << "frame " << Frame;
	}
}

// Far faces are left out, and a mirrored piece (a negative scale) still
// shows its outside: mirroring every piece across its own X axis, which
// leaves each shape as it was, leaves the picture as it was.
TEST_F(WorldRender, MirroredPiecesShowTheirOutside)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	ASSERT_TRUE(W.IsValid());
	W.Step(20);
	FHVWorldScene Scene = W.Scene(Size);
	Scene.bMoonShadow = false;
	const FSlateImage Plain = DrawScene(Scene);
	for (FHVSceneBatch& B : Scene.Batches)
	{
		for (FHVSceneInstance& I : B.Instances)
		{
			for (int32 Row = 0; Row < 3; ++Row)
			{
				I.Transform.At(Row, 0) = -I.Transform.At(Row, 0);
			}
		}
	}
	const FSlateImage Mirrored = DrawScene(Scene, TEXT("mirrored"));
	ASSERT_EQ(Plain.Pixels.Num(), Mirrored.Pixels.Num());
	int32 Differ = 0;
	for (int32 i = 0; i < Plain.Pixels.Num(); ++i)
	{
		const FColor A = Plain.Pixels[i], B = Mirrored.Pixels[i];
		Differ += std::abs(A.R - B.R) + std::abs(A.G - B.G) + std::abs(A.B - B.B) > 12 ? 1 : 0;
	}
	EXPECT_LT(Differ, Plain.Pixels.Num() / 500) << Differ << " pixels differ";
}

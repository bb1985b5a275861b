/*
 * Draws small bases as rows of text, has MakeView build the scene for each, and checks the
 * component counts, transforms and materials that result. Expected positions come from one
 * mapping: 100 simulation units become 200 world units, rows run toward -X and columns toward +Y,
 * with the grid's centre at the origin. Tests that call MakeView repeatedly destroy each view
 * before the next. Art and quality settings changed for a test are in place before the view is
 * built and are put back afterwards, since they are shared beyond it.
 */
#include "HVStockBases.h"
#include "Platform/Engine/GameUserSettings.h"
#include "WorldViewFixture.h"

namespace
{
// A 9-by-9 base: outer ring, floor inside.
FHVBaseLayout OpenNine()
{
	TArray<FString> Rows;
	Rows.Add(TEXT("#########"));
	for (int32 R = 1; R < 8; ++R)
	{
		Rows.Add(TEXT("#.......#"));
	}
	Rows.Add(TEXT("#########"));
	return MakeLayout(Rows);
}
}

TEST_F(WorldViewTest, MapsSimulationPointsTo200UnitsPerTileAroundTheOrigin)
{
	FHVBaseLayout Layout = MakeLayout({TEXT("##########"), TEXT("#........#"), TEXT("#........#"), TEXT("##########")});
	MakeView(Layout);
	EXPECT_EQ(View->GridSize(), FIntPoint(10, 4));
	struct FCase
	{
		double X, Y;
		FVector World;
	};
	// X = (half the grid's height - y) * 2 and Y = (x - half its width) * 2, the half sizes here
	// being 200 and 500. For (550, 50) that is (200 - 50) * 2 = 300 and (550 - 500) * 2 = 100; Z
	// passes through unchanged.
	const FCase Cases[] = {
		{500, 200, FVector(0, 0, 7)}, // the grid's centre
		{0, 0, FVector(400, -1000, 7)}, // top-left corner: rows toward -X, columns toward +Y
		{1000, 400, FVector(-400, 1000, 7)},
		{550, 50, FVector(300, 100, 7)}, // tile (5, 0)'s centre
	};
	for (const FCase& C : Cases)
	{
		EXPECT_VEC(View->RaidToWorld(C.X, C.Y, 7), C.World);
	}

	TArray<FVector> Bounds;
	Bounds.Add(FVector(1, 2, 3));
	View->AddBoundsPoints(Bounds);
	// Eight corners are appended to the one point already in the array, so the box starts at index
	// 1: its corners at height 0 begin there and those at 230 at index 5.
	ASSERT_EQ(Bounds.Num(), 9);
	EXPECT_VEC(Bounds[1], FVector(400, -1000, 0));
	EXPECT_VEC(Bounds[4], FVector(-400, 1000, 0));
	EXPECT_VEC(Bounds[5], FVector(400, -1000, 230));
	EXPECT_VEC(Bounds[8], FVector(-400, 1000, 230));
}

TEST_F(WorldViewTest, PicksTheTileUnderAWorldPointAndNothingOutsideTheGrid)
{
	MakeView(OpenNine());
	struct FCase
	{
		FVector World;
		bool bTile;
		FIntPoint Tile;
	};
	// The 9-by-9 grid spans -900..900 on both axes.
	const FCase Cases[] = {
		{FVector(0, 0, 0), true, FIntPoint(4, 4)},
		{FVector(899, -899, 0), true, FIntPoint(0, 0)},
		{FVector(-899, 899, 0), true, FIntPoint(8, 8)},
		{FVector(0, 901, 0), false, {}},
		{FVector(0, -901, 0), false, {}},
		{FVector(901, 0, 0), false, {}},
		{FVector(-901, 0, 0), false, {}},
		{FVector(100, 290, 50), true, FIntPoint(5, 4)},
		// On the edge between columns 5 and 6: the tile past it.
		{FVector(100, 300, 50), true, FIntPoint(6, 4)},
		{FVector(-101, -101, 0), true, FIntPoint(3, 5)},
	};
	// A column is the whole part of (Y + 900) / 200 and a row that of (900 - X) / 200. World (100,
	// 290) gives 1190 / 200 = 5.95 and 800 / 200 = 4, so tile (5, 4); (-101, -101) gives 3.995 and
	// 5.005, so (3, 5).
	for (const FCase& C : Cases)
	{
		const TOptional<FIntPoint> Tile = View->WorldToTile(C.World);
		ASSERT_EQ(Tile.IsSet(), C.bTile) << C.World.X << ", " << C.World.Y;
		if (C.bTile)
		{
			EXPECT_EQ(*Tile, C.Tile) << C.World.X << ", " << C.World.Y;
		}
	}
}

TEST_F(WorldViewTest, WallsShowFacesOnlyTowardOpenTilesInsideTheGrid)
{
	// The middle wall stands between two floor tiles; the ring faces inward.
	MakeView(MakeLayout({TEXT("#####"), TEXT("#.#.#"), TEXT("#####")}));
	struct FCase
	{
		const TCHAR* Name;
		int32 Count;
	};
	// Eight open sides: four on the long walls, one on each end, two on the
	// middle wall. Fixtures by each side's selector: one vent, one box with
	// its status light, no pipe; one warning light.
	const FCase Cases[] = {
		{TEXT("Floors"), 2},
		{TEXT("Walls"), 13},
		{TEXT("WallFaces"), 8},
		{TEXT("WallTrims"), 8},
		{TEXT("WallEdgeGlow"), 8},
		{TEXT("FloorLines"), 8},
		{TEXT("Vents"), 1},
		{TEXT("Pipes"), 0},
		{TEXT("ElectricalBoxes"), 1},
		{TEXT("StatusLights"), 1},
		{TEXT("Crates"), 0},
		{TEXT("Drains"), 0},
	};
	// Fifteen tiles less two floors leave 13 walls. An expected 0 still demands that the component
	// exists, as Count gives -1 for a missing one.
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Count(C.Name), C.Count) << FString(C.Name).ToUtf8();
	}
	EXPECT_EQ(Components<UPointLightComponent>(TEXT("WarningLight")).Num(), 1);

	// The middle wall's centre is the origin; its two faces point along +Y
	// and -Y.
	EXPECT_TRUE(HasInstance(TEXT("Walls"), FTransform(FRotator(0, 0, 0), FVector(0, 0, 0), FVector(2.0 / 3, 2.0 / 3, 0.76667))));
	// The wall tile's edge lies 100 from its centre, so a face sits 0.6 in front of the wall; yaw
	// 0 looks toward +Y and yaw 180 toward -Y.
	EXPECT_TRUE(HasInstance(TEXT("WallFaces"), FTransform(FRotator(0, 0, 0), FVector(0, 100.6, 0), FVector(2.0 / 3, 1, 0.76667))));
	EXPECT_TRUE(HasInstance(TEXT("WallFaces"), FTransform(FRotator(0, 180, 0), FVector(0, -100.6, 0), FVector(2.0 / 3, 1, 0.76667))));
	EXPECT_TRUE(HasInstance(TEXT("WallTrims"), FTransform(FRotator(0, 180, 0), FVector(0, -100.6, 0), FVector(2.0 / 3, 1, 1))));
	EXPECT_TRUE(HasInstance(TEXT("WallEdgeGlow"), FTransform(FRotator(0, 0, 0), FVector(0, 98.6, 227), FVector(2, 0.06, 0.05))));
	EXPECT_TRUE(HasInstance(TEXT("FloorLines"), FTransform(FRotator(0, 180, 0), FVector(0, -122.6, 0.6), FVector(2, 0.04, 0.004))));
	// The box sits on the bottom wall of column 3, facing up the rows (+X).
	EXPECT_TRUE(HasInstance(TEXT("ElectricalBoxes"), FTransform(FRotator(0, -90, 0), FVector(-200 + 100.6 + 9, 200, 150), FVector(0.42, 0.16, 0.52))));
	EXPECT_TRUE(HasInstance(TEXT("StatusLights"), FTransform(FRotator(0, -90, 0), FVector(-200 + 100.6 + 18 + 12, 200, 166), FVector(0.035))));
	// The vent on the top wall of column 1, facing down the rows (-X).
	EXPECT_TRUE(HasInstance(TEXT("Vents"), FTransform(FRotator(0, 90, 0), FVector(200 - 100.6, -200, 6), FVector(1.1))));
}

TEST_F(WorldViewTest, CratesEntryIntelAndDrainsGetTheirParts)
{
	MakeView(MakeLayout({TEXT("#######"), TEXT("#BEI..#"), TEXT("#.....#"), TEXT("#######")}));
	// All ten tiles inside the ring count as floor, so the crate, the entry and the intel have
	// floor beneath them too.
	EXPECT_EQ(Count(TEXT("Floors")), 10);
	EXPECT_EQ(Count(TEXT("Crates")), 1);
	// Tile (5, 2) is the one floor tile the drain selector picks.
	EXPECT_EQ(Count(TEXT("Drains")), 1);
	EXPECT_EQ(Count(TEXT("DrainSlats")), 5);
	const FVector Drain = View->RaidToWorld(550, 250, 0);
	EXPECT_TRUE(HasInstance(TEXT("Drains"), FTransform(FRotator(), Drain + FVector(0, 0, 0.5), FVector(0.9, 0.62, 0.012))));
	EXPECT_TRUE(HasInstance(TEXT("DrainSlats"), FTransform(FRotator(), Drain + FVector(-24, 0, 1.4), FVector(0.04, 0.58, 0.012))));

	// The crate has a face, a glow strip and a floor line on every side,
	// whatever its neighbours are.
	const FVector Crate = View->RaidToWorld(150, 150, 0);
	// The crate on tile (1, 1) has walls above and to its left, the entry to its right and floor
	// below, so the sides checked here are blocked and open ones alike.
	EXPECT_TRUE(HasInstance(TEXT("Crates"), FTransform(FRotator(), Crate, FVector(1.56, 1.56, 1.18))));
	EXPECT_TRUE(HasInstance(TEXT("WallFaces"), FTransform(FRotator(0, 180, 0), Crate + FVector(0, -78.6, 0), FVector(0.52, 1, 0.39333))));
	EXPECT_TRUE(HasInstance(TEXT("WallFaces"), FTransform(FRotator(0, 90, 0), Crate + FVector(-78.6, 0, 0), FVector(0.52, 1, 0.39333))));
	EXPECT_TRUE(HasInstance(TEXT("WallEdgeGlow"), FTransform(FRotator(0, -90, 0), Crate + FVector(77.1, 0, 116), FVector(1.56, 0.05, 0.04))));
	EXPECT_TRUE(HasInstance(TEXT("FloorLines"), FTransform(FRotator(0, 0, 0), Crate + FVector(0, 92, 0.6), FVector(1.84, 0.05, 0.004))));

	ASSERT_NE(Inspect->Intel(), nullptr);
	EXPECT_COLOR(VectorParam(Inspect->Intel(), TEXT("Colour")), FLinearColor(1.0f, 0.7f, 0.15f, 1));
	EXPECT_VEC(Inspect->IntelLight()->GetRelativeLocation(), View->RaidToWorld(350, 150, 110));
	EXPECT_FLOAT_EQ(Inspect->IntelLight()->AttenuationRadius, 420);
	EXPECT_FALSE(Inspect->IntelLight()->CastShadows);
	EXPECT_EQ(Inspect->IntelLight()->IntensityUnits, ELightUnits::Candelas);
	ASSERT_NE(Inspect->Entry(), nullptr);
	EXPECT_COLOR(VectorParam(Inspect->Entry(), TEXT("Color")), FLinearColor(0.1f, 0.7f, 0.35f, 1));
	EXPECT_FLOAT_EQ(ScalarParam(Inspect->Entry(), TEXT("Glow")), 2.0f);
}

TEST_F(WorldViewTest, NoBaseShowsMoreThanEightWarningLights)
{
	// Every other column a wall: hundreds of open wall sides, far more than
	// eight of which the warning selector picks.
	TArray<FString> Rows;
	for (int32 R = 0; R < 24; ++R)
	{
		FString Row;
		for (int32 C = 0; C < 24; ++C)
		{
			// Columns 1, 3 and so on to 23 are open, 12 in all. In each of the 22 inner rows they
			// have 12 walls on their left and 11 on their right, so 506 sides, with 24 more at the
			// columns' ends; the right edge has no wall.
			Row += (R == 0 || R == 23 || C % 2 == 0) ? TEXT("#") : TEXT(".");
		}
		Rows.Add(Row);
	}
	MakeView(MakeLayout(Rows));
	EXPECT_GT(Count(TEXT("WallFaces")), 300);
	EXPECT_EQ(Components<UPointLightComponent>(TEXT("WarningLight")).Num(), 8);
}

TEST_F(WorldViewTest, LampsLightAPoolOfTheirRadius)
{
	FHVBaseLayout Layout = OpenNine();
	Layout.Lights.Add({TEXT("l"), 4, 4, 3, 10, 0, 0});
	MakeView(Layout);
	ASSERT_EQ(Inspect->Lamps().Num(), 1);
	const FHVLampView& Lamp = Inspect->Lamps()[0];
	EXPECT_FLOAT_EQ(Lamp.Light->AttenuationRadius, 810);
	EXPECT_VEC(Lamp.Light->GetRelativeLocation(), FVector(0, 0, 240));
	EXPECT_TRUE(Lamp.Light->CastShadows);
	ASSERT_NE(Lamp.TextPool, nullptr);
	EXPECT_VEC(Lamp.TextPool->GetRelativeScale3D(), FVector(12, 12, 0.004));
	EXPECT_EQ(Lamp.TextPool->GetMaterial(0), Inspect->FloorText());
	EXPECT_EQ(Lamp.TextPool->TranslucencySortPriority, 1);
	// The glowing pool is the disc whose material is the pool material.
	bool bPool = false;
	for (UStaticMeshComponent* Mesh : Components<UStaticMeshComponent>(TEXT("Mesh")))
	{
		if (Mesh->GetMaterial(0) == Lamp.PoolMaterial.Get())
		{
			bPool = true;
			EXPECT_VEC(Mesh->GetRelativeScale3D(), FVector(12, 12, 0.004));
			EXPECT_VEC(Mesh->GetRelativeLocation(), FVector(0, 0, 1));
		}
	}
	// Without this the loop would pass when no mesh used the pool material.
	EXPECT_TRUE(bPool);
}

TEST_F(WorldViewTest, CamerasHangOnTheWallBehindThemOrStandOnAPole)
{
	// A corridor: walls above and below tile (2, 1).
	struct FCase
	{
		int32 Facing;
		int32 Wall;
		bool bPole;
		FVector Normal;
	};
	// A camera that faces 0 has floor tile (1, 1) behind it, and with no wall given (-1) it needs
	// a pole. At 45 what lies behind is diagonal, and the wall above is chosen. Normal points from
	// the camera toward its wall: up the rows is +X.
	const FCase Cases[] = {
		{90, -1, false, FVector(1, 0, 0)}, // facing down the rows: the wall above
		{45, -1, false, FVector(1, 0, 0)},
		{270, -1, false, FVector(-1, 0, 0)},
		{0, -1, true, FVector()}, // nothing blocked behind it
		{0, 270, false, FVector(1, 0, 0)}, // the given wall wins
		{0, 90, false, FVector(-1, 0, 0)},
	};
	for (const FCase& C : Cases)
	{
		FHVBaseLayout Layout = MakeLayout({TEXT("#####"), TEXT("#...#"), TEXT("#####")});
		Layout.Cameras.Add({TEXT("c"), 2, 1, C.Facing, 0, 10, 0, 20, 4, 0, C.Wall});
		MakeView(Layout);
		ASSERT_EQ(Inspect->Cameras().Num(), 1);
		const FHVCameraView& Camera = Inspect->Cameras()[0];
		if (C.bPole)
		{
			EXPECT_EQ(Camera.Mount->GetStaticMesh(), Art->Cylinder.Get()) << C.Facing;
			EXPECT_VEC(Camera.Mount->GetRelativeLocation(), FVector(0, 0, 125));
			EXPECT_VEC(Camera.Base, FVector(0, 0, 265));
		}
		else
		{
			EXPECT_EQ(Camera.Mount->GetStaticMesh(), Art->Cube.Get()) << C.Facing << " " << C.Wall;
			EXPECT_VEC(Camera.Mount->GetRelativeLocation(), FVector(0, 0, 270) + C.Normal * 92);
			EXPECT_VEC(Camera.Base, FVector(0, 0, 265) + C.Normal * 78);
		}
		EXPECT_VEC(Camera.Head->GetRelativeLocation(), Camera.Base);
		EXPECT_FLOAT_EQ(Camera.Beam->Intensity, 520);
		View->Destroy();
	}
}

TEST_F(WorldViewTest, LowestShadowQualityLeavesOnlyTheMoonCastingShadows)
{
	// The quality levels belong to the whole process, so the loop starts from a saved copy and the
	// test ends by restoring it.
	const Scalability::FQualityLevels Saved = Scalability::GetQualityLevels();
	for (const int32 Quality : {0, 3})
	{
		Scalability::FQualityLevels Levels = Saved;
		Levels.ShadowQuality = Quality;
		// Set before MakeView, because the shadow flags are read straight after the build, with no
		// Present between.
		Scalability::SetQualityLevels(Levels);
		FHVBaseLayout Layout = GetStarterBase();
		MakeView(Layout);
		int32 Shadowed = 0;
		for (UActorComponent* Component : View->GetInstanceComponents())
		{
			// Spot lights derive from point lights, so the cast also finds camera beams and
			// flashlights; the moon is a directional light and is left out of the count.
			if (UPointLightComponent* Light = Cast<UPointLightComponent>(Component); Light && Light->CastShadows)
			{
				++Shadowed;
			}
		}
		// Lamps, camera beams, flashlights and the drone light cast shadows
		// above the lowest quality.
		EXPECT_EQ(Shadowed, Quality == 0 ? 0 : 2 + 3 + 2 + 1) << Quality;
		TArray<UDirectionalLightComponent*> Moon = Components<UDirectionalLightComponent>(TEXT("Moon"));
		ASSERT_EQ(Moon.Num(), 1);
		EXPECT_TRUE(Moon[0]->CastShadows);
		View->Destroy();
	}
	Scalability::SetQualityLevels(Saved);
}

TEST_F(WorldViewTest, FloorTextFitsATwoToOneRectangleInsideTheOuterRing)
{
	struct FCase
	{
		int32 Width, Height;
		float Sx, Sy;
	};
	// The first size runs across the rows and is twice the second, as large as the grid without
	// its outer ring allows. A 24-by-10 grid leaves 8 rows, 1600 units, and 22 columns, 4400
	// units, so the rows limit it to 1600 by 800. An 8-by-24 grid leaves 22 rows, 4400, and 6
	// columns, 1200, so the columns limit it to 2400 by 1200.
	const FCase Cases[] = {{9, 9, 1400, 700}, {24, 10, 1600, 800}, {8, 24, 2400, 1200}};
	for (const FCase& C : Cases)
	{
		TArray<FString> Rows;
		for (int32 R = 0; R < C.Height; ++R)
		{
			FString Row;
			for (int32 Col = 0; Col < C.Width; ++Col)
			{
				// Open tiles right up to the edge: the ring is left out by position, not because
				// it holds walls.
				Row += TEXT(".");
			}
			Rows.Add(Row);
		}
		MakeView(MakeLayout(Rows));
		UMaterialInstanceDynamic* Text = Inspect->FloorText();
		ASSERT_NE(Text, nullptr);
		EXPECT_COLOR(VectorParam(Text, TEXT("Size")), FLinearColor(C.Sx, C.Sy, 0, 0));
		EXPECT_COLOR(VectorParam(Text, TEXT("Origin")), FLinearColor(-C.Sx / 2, -C.Sy / 2, 0, 0));
		UTexture2D* Texture = nullptr;
		EXPECT_TRUE(Text->GetTextureParameterValue(TEXT("Text"), Texture));
		EXPECT_EQ(Texture, Art->Title.Get());
		EXPECT_EQ(Text->GetParent(), Art->FloorText.Get());
		View->Destroy();
	}
}

TEST_F(WorldViewTest, WithoutFloorTextOrTitleThereAreNoTitleFansOrTextPools)
{
	FHVBaseLayout Layout = GetStarterBase();
	// The first pass removes the floor text material and keeps the title texture, the second the
	// reverse; either loss alone must disable the feature. The unchanged slot is assigned its own
	// value. Both scoped objects restore the art at the end of each pass, so the view built after
	// the loop has both.
	for (const bool bDropTexture : {false, true})
	{
		TScopedArt<TObjectPtr<UMaterialInterface>> NoMaterial(
			Art->FloorText, bDropTexture ? Art->FloorText : TObjectPtr<UMaterialInterface>());
		TScopedArt<TObjectPtr<UTexture2D>> NoTexture(Art->Title, bDropTexture ? TObjectPtr<UTexture2D>() : Art->Title);
		MakeView(Layout, FHVRaidOptions{.bPreview = 1});
		EXPECT_EQ(Inspect->FloorText(), nullptr);
		EXPECT_TRUE(Components<UProceduralMeshComponent>(TEXT("Title")).IsEmpty());
		for (const FHVLampView& Lamp : Inspect->Lamps())
		{
			EXPECT_EQ(Lamp.TextPool, nullptr);
		}
		View->Present(FHVViewFrame());
		for (const FHVCameraView& Camera : Inspect->Cameras())
		{
			EXPECT_TRUE(Camera.Cone->IsVisible());
			EXPECT_TRUE(Camera.Cone->IsMeshSectionVisible(1));
		}
		View->Destroy();
	}
	// With both there is one fan per camera and guard.
	MakeView(Layout);
	EXPECT_EQ(Components<UProceduralMeshComponent>(TEXT("Title")).Num(), 3 + 2);
}

TEST_F(WorldViewTest, WithoutAnArtSetNothingIsBuiltOrPresented)
{
	Sim = std::make_unique<FHVRaidSim>(GetStarterBase(), FHVRaidOptions());
	View = World->SpawnActor<AHVWorldView>();
	const int32 Before = View->GetInstanceComponents().Num();
	View->Setup(Sim.get(), nullptr, true, true);
	View->Present(FHVViewFrame());
	View->ShowTileCursor(FIntPoint(1, 1));
	EXPECT_EQ(View->GetInstanceComponents().Num(), Before);
	EXPECT_EQ(View->GridSize(), FIntPoint(Sim->Layout.Width, Sim->Layout.Height));

	// A view never set up presents nothing too.
	AHVWorldView* Unset = World->SpawnActor<AHVWorldView>();
	Unset->Present(FHVViewFrame());
	EXPECT_EQ(Unset->GetInstanceComponents().Num(), Before);
}

TEST_F(WorldViewTest, TileCursorSitsOnTheTileAtItsHeight)
{
	MakeView(MakeLayout({TEXT("#####"), TEXT("#.B.#"), TEXT("#####")}));
	// Five parts exist from the start and stay hidden until a tile is shown: 0 is the middle, 1
	// and 2 the edges toward +Y and -Y, 3 and 4 those toward +X and -X.
	for (int32 I = 0; I < 5; ++I)
	{
		EXPECT_FALSE(Inspect->Cursor(I)->IsVisible());
		EXPECT_EQ(Inspect->Cursor(I)->GetMaterial(0)->GetParent(), Art->Overlay.Get());
		EXPECT_EQ(Inspect->Cursor(I)->TranslucencySortPriority, 100);
	}
	struct FCase
	{
		FIntPoint Tile;
		double Z;
	};
	// Floor, crate and wall in turn; the wall's 233 is 3 above the 230 that AddBoundsPoints gives
	// as the top of the scene.
	const FCase Cases[] = {{{1, 1}, 4}, {{2, 1}, 121}, {{2, 0}, 233}};
	const FVector Offsets[] = {{0, 0, 0}, {0, 96.5, 0}, {0, -96.5, 0}, {96.5, 0, 0}, {-96.5, 0, 0}};
	for (const FCase& C : Cases)
	{
		View->ShowTileCursor(C.Tile);
		const FVector Centre = View->RaidToWorld(C.Tile.X * 100 + 50, C.Tile.Y * 100 + 50, C.Z);
		for (int32 I = 0; I < 5; ++I)
		{
			EXPECT_TRUE(Inspect->Cursor(I)->IsVisible());
			EXPECT_VEC(Inspect->Cursor(I)->GetRelativeLocation(), Centre + Offsets[I]);
		}
	}
	// An edge bar is long along the side it marks: the +Y one spans 2.0 in X, the +X one 2.0 in Y.
	EXPECT_VEC(Inspect->Cursor(1)->GetRelativeScale3D(), FVector(2.0, 0.07, 0.01));
	EXPECT_VEC(Inspect->Cursor(3)->GetRelativeScale3D(), FVector(0.07, 2.0, 0.01));
	View->ShowTileCursor({});
	for (int32 I = 0; I < 5; ++I)
	{
		EXPECT_FALSE(Inspect->Cursor(I)->IsVisible());
	}
}

TEST_F(WorldViewTest, WithoutOverlayTheCursorAndMountMarkersUseTheConeMaterial)
{
	// Lives until the test ends, so the overlay is still missing when Present runs for the mount
	// marker, not just while Setup makes the cursor.
	TScopedArt<TObjectPtr<UMaterialInterface>> NoOverlay(Art->Overlay, nullptr);
	MakeView(OpenNine());
	for (int32 I = 0; I < 5; ++I)
	{
		EXPECT_EQ(Inspect->Cursor(I)->GetMaterial(0)->GetParent(), Art->Cone.Get());
	}
	FHVViewFrame Frame;
	Frame.Mounts.Add({FIntPoint(1, 1), 180});
	View->Present(Frame);
	ASSERT_EQ(Inspect->MountHeads().Num(), 1);
	EXPECT_EQ(Inspect->MountHeads()[0]->GetMaterial(0)->GetParent(), Art->Cone.Get());
}

TEST_F(WorldViewTest, TheHallSurroundsTheGrid)
{
	MakeView(OpenNine());
	// bx = by = 900: rows of blocks every 600 from -1500 to 1500 behind and in
	// front, and from -900 to 900 on each side.
	EXPECT_EQ(Count(TEXT("FacilityBlocks")), 6 + 2 * 4 + 6);
	EXPECT_EQ(Count(TEXT("Catwalks")), 6 * 6);
	EXPECT_EQ(Count(TEXT("SupportBeams")), 2);
	// The block counter runs on from the back row into the side rows.
	EXPECT_TRUE(HasInstance(TEXT("FacilityBlocks"), FTransform(FRotator(), FVector(-1500, -1360, 0), FVector(1, 1, 0.62))));
	EXPECT_TRUE(HasInstance(TEXT("Catwalks"), FTransform(FRotator(), FVector(-1750, -1072, 372), FVector(1))));
	EXPECT_TRUE(HasInstance(TEXT("FacilityBlocks"), FTransform(FRotator(), FVector(-1360, -900, 0), FVector(1, 1, 0.85 * 0.62))));
	EXPECT_TRUE(HasInstance(TEXT("FacilityBlocks"), FTransform(FRotator(), FVector(1500, 1360, 0), FVector(1, 1, 0.22))));
	// The beams stand 160 past the grid's edge at 900, while the blocks at 1360 stand 460 past it.
	EXPECT_TRUE(HasInstance(TEXT("SupportBeams"), FTransform(FRotator(0, 90, 0), FVector(1060, -1060, 0), FVector(1, 1, 1.1))));
	EXPECT_EQ(Components<UPointLightComponent>(TEXT("FacilityLight")).Num(), 2);
}

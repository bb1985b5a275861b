// What the world renderer is given, without GL: the primitive meshes, the
// posed figures, materials read from the art set's asset files, and the scene
// gathered from a world view's components.
#include "HVStockBases.h"
#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/RenderGL/WorldScene.h"
#include "Window3D/WorldFrame.h"
#include "World/WorldViewFixture.h"

#include <gtest/gtest.h>

using HVWorldMeshes::EShape;

namespace
{
FVector Point(const FHVMat4& M, double X, double Y, double Z)
{
	return M.TransformPoint(FVector(X, Y, Z));
}

template <typename T>
T* Asset(const TCHAR* Path)
{
	T* Object = LoadObject<T>(nullptr, Path);
	EXPECT_NE(Object, nullptr) << TCHAR_TO_UTF8(Path);
	return Object;
}
}

TEST(WorldMeshes, UnitShapesFillTheUnitBoxWithUnitNormalsAndWholeTriangles)
{
	const struct
	{
		const TCHAR* Name;
		EShape Shape;
		double MinZ;
	} Cases[] = {{TEXT("box"), EShape::Box, -0.5}, {TEXT("cylinder"), EShape::Cylinder, -0.5},
		{TEXT("sphere"), EShape::Sphere, -0.5}, {TEXT("cone"), EShape::Cone, -0.5}, {TEXT("plane"), EShape::Plane, 0.0}};
	for (const auto& Case : Cases)
	{
		for (const bool bCoarse : {false, true})
		{
			EShape Shape;
			ASSERT_TRUE(HVWorldMeshes::ShapeFromName(Case.Name, Shape));
			EXPECT_EQ(Shape, Case.Shape);
			const FHVMeshData M = HVWorldMeshes::MakeUnitShape(Shape, bCoarse);
			ASSERT_FALSE(M.IsEmpty());
			EXPECT_EQ(M.Indices.Num() % 3, 0);
			double Lo[3] = {1, 1, 1}, Hi[3] = {-1, -1, -1};
			for (const FHVMeshVertex& V : M.Vertices)
			{
				const double Length = FVector(V.Normal[0], V.Normal[1], V.Normal[2]).Size();
				EXPECT_NEAR(Length, 1.0, 1e-4) << TCHAR_TO_UTF8(Case.Name);
				for (int32 A = 0; A < 3; ++A)
				{
					Lo[A] = FMath::Min(Lo[A], double(V.Position[A]));
					Hi[A] = FMath::Max(Hi[A], double(V.Position[A]));
				}
			}
			for (uint32 I : M.Indices)
			{
				EXPECT_LT(I, uint32(M.Vertices.Num()));
			}
			// Every triangle winds counter-clockwise seen from the side its
			// normals face, so the renderer can leave out the far sides.
			for (int32 T = 0; T + 2 < M.Indices.Num(); T += 3)
			{
				const FHVMeshVertex* V[3] = {
					&M.Vertices[M.Indices[T]], &M.Vertices[M.Indices[T + 1]], &M.Vertices[M.Indices[T + 2]]};
				auto P = [](const FHVMeshVertex* X) { return FVector(X->Position[0], X->Position[1], X->Position[2]); };
				FVector Outward = FVector::ZeroVector;
				for (const FHVMeshVertex* X : V)
				{
					Outward += FVector(X->Normal[0], X->Normal[1], X->Normal[2]);
				}
				const FVector Face = FVector::CrossProduct(P(V[1]) - P(V[0]), P(V[2]) - P(V[0]));
				EXPECT_GT(FVector::DotProduct(Face, Outward), 0.0) << TCHAR_TO_UTF8(Case.Name) << " triangle " << T / 3;
			}
			EXPECT_NEAR(Lo[0], -0.5, 1e-6);
			EXPECT_NEAR(Hi[0], 0.5, 1e-6);
			EXPECT_NEAR(Lo[1], -0.5, 1e-2);
			EXPECT_NEAR(Hi[1], 0.5, 1e-2);
			EXPECT_NEAR(Lo[2], Case.MinZ, 1e-6) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_NEAR(Hi[2], -Case.MinZ, 1e-6) << TCHAR_TO_UTF8(Case.Name);
		}
	}
	EShape Unused;
	EXPECT_FALSE(HVWorldMeshes::ShapeFromName(TEXT("teapot"), Unused));
	EXPECT_FALSE(HVWorldMeshes::ShapeFromName(TEXT(""), Unused));
}

// A fan drawn with the rim points where its rim bends: a straight run along
// a wall becomes a few triangles, an arc keeps every point it needs to stay
// within a centimetre, the covered area stays the same; other sections (and
// their winding) are kept whole.
TEST(WorldMeshes, FansLeaveOutTheRimPointsOfStraightRuns)
{
	FProcMeshSection Fan;
	Fan.Vertices.Add(FVector(0, 0, 3));
	for (int32 i = 0; i < 30; ++i)
	{
		Fan.Vertices.Add(FVector(500, -300 + 20.0 * i, 3));
	}
	for (int32 i = 0; i < 43; ++i)
	{
		const double A = FMath::DegreesToRadians(40.0 + 2.0 * i);
		Fan.Vertices.Add(FVector(800 * std::cos(A), 800 * std::sin(A), 3));
	}
	for (int32 i = 1; i < Fan.Vertices.Num() - 1; ++i)
	{
		Fan.Triangles.Append({0, i + 1, i});
	}
	auto Area = [](const FProcMeshSection& S, const TArray<uint32>& Indices, uint32 Base) {
		double Sum = 0.0;
		for (int32 t = 0; t + 2 < Indices.Num(); t += 3)
		{
			const FVector A = S.Vertices[Indices[t] - Base], B = S.Vertices[Indices[t + 1] - Base],
						  C = S.Vertices[Indices[t + 2] - Base];
			// Signed: (0, i + 1, i) winds clockwise seen from above.
			Sum += FVector::CrossProduct(B - A, C - A).Z / 2;
		}
		return Sum;
	};
	TArray<uint32> Whole;
	for (int32 Index : Fan.Triangles)
	{
		Whole.Add(uint32(Index) + 7);
	}
	TArray<uint32> Out = {1, 2, 3};
	const int32 Added = HVWorldMeshes::AppendSectionTriangles(Fan, 7, Out);
	ASSERT_EQ(Added, Out.Num() - 3);
	const TArray<uint32> Kept(Out.GetData() + 3, Added);
	EXPECT_EQ(Out[0], 1u);
	EXPECT_LT(Added / 3, 40) << "the wall's run is a few triangles";
	EXPECT_GT(Added / 3, 8) << "the arc keeps its bends";
	// A centimetre's strip along the rim at most.
	double RimLength = 0.0;
	for (int32 i = 2; i < Fan.Vertices.Num(); ++i)
	{
		RimLength += FVector::Dist(Fan.Vertices[i - 1], Fan.Vertices[i]);
	}
	EXPECT_NEAR(Area(Fan, Kept, 7), Area(Fan, Whole, 7), RimLength * 1.0);
	// Each triangle is (apex, later rim point, earlier one) and they follow
	// on; every left-out point lies within a centimetre of its triangle's rim.
	uint32 Previous = 8;
	for (int32 t = 0; t < Kept.Num(); t += 3)
	{
		EXPECT_EQ(Kept[t], 7u);
		EXPECT_EQ(Kept[t + 2], Previous);
		EXPECT_GT(Kept[t + 1], Kept[t + 2]);
		const FVector A = Fan.Vertices[Kept[t + 2] - 7], B = Fan.Vertices[Kept[t + 1] - 7];
		for (uint32 M = Kept[t + 2] + 1; M < Kept[t + 1]; ++M)
		{
			const FVector P = Fan.Vertices[M - 7];
			const double Along = FVector::DotProduct(P - A, B - A) / (B - A).SizeSquared();
			EXPECT_LE((P - (A + (B - A) * Along)).Size(), 1.0 + 1e-9) << M;
		}
		Previous = Kept[t + 1];
	}
	EXPECT_EQ(Previous, uint32(Fan.Vertices.Num() - 1 + 7));

	// Not a fan: one triangle turned the other way.
	FProcMeshSection Other = Fan;
	std::swap(Other.Triangles[4], Other.Triangles[5]);
	TArray<uint32> Given;
	EXPECT_EQ(HVWorldMeshes::AppendSectionTriangles(Other, 0, Given), Other.Triangles.Num());
	for (int32 i = 0; i < Given.Num(); ++i)
	{
		EXPECT_EQ(Given[i], uint32(Other.Triangles[i]));
	}
}

// The art set's meshes are the sizes the world view places them at: a wall
// block stands 300 units tall on its origin, the basic shapes are centred.
TEST(WorldMeshes, MeshAssetsGiveTheirShapeItsSizeAndOrigin)
{
	const UStaticMesh* Wall = Asset<UStaticMesh>(TEXT("/Game/Hushvault/Meshes/SM_WallBlock.SM_WallBlock"));
	const UStaticMesh* Cube = Asset<UStaticMesh>(TEXT("/Game/Hushvault/Meshes/SM_Cube.SM_Cube"));
	ASSERT_TRUE(Wall && Cube);
	const FHVMat4 W = HVWorldMeshes::ShapeTransform(Wall->Size, Wall->Origin);
	EXPECT_VEC(Point(W, -0.5, -0.5, -0.5), FVector(-150, -150, 0));
	EXPECT_VEC(Point(W, 0.5, 0.5, 0.5), FVector(150, 150, 300));
	const FHVMat4 C = HVWorldMeshes::ShapeTransform(Cube->Size, Cube->Origin);
	EXPECT_VEC(Point(C, 0.5, -0.5, 0.5), FVector(50, -50, 50));
	// Every mesh the art set names is a shape the renderer can make.
	for (const TCHAR* Name : {TEXT("SM_Floor"), TEXT("SM_WallFace"), TEXT("SM_WallTrim"), TEXT("SM_Crate"),
			 TEXT("SM_Intel"), TEXT("SM_Lamp"), TEXT("SM_Ground"), TEXT("SM_Block6m"), TEXT("SM_Railing"),
			 TEXT("SM_SupportBeams"), TEXT("SM_Vent"), TEXT("SM_Cylinder"), TEXT("SM_Sphere")})
	{
		const FString Path = FString::Printf(TEXT("/Game/Hushvault/Meshes/%s.%s"), Name, Name);
		const UStaticMesh* Mesh = Asset<UStaticMesh>(*Path);
		EShape Shape;
		ASSERT_TRUE(Mesh && HVWorldMeshes::ShapeFromName(Mesh->Shape, Shape)) << TCHAR_TO_UTF8(Name);
		EXPECT_GT(Mesh->Size.X * Mesh->Size.Y, 0.0) << TCHAR_TO_UTF8(Name);
		EXPECT_EQ(Mesh->GetNumMaterials(), 1) << TCHAR_TO_UTF8(Name);
	}
}

TEST(WorldMeshes, FiguresArePosedByTheirAnimation)
{
	const FVector Size(60, 36, 180);
	// The lowest point of a part: a leg's foot, a hanging arm's hand.
	auto Bottom = [](const HVWorldMeshes::FFigurePart& P) { return Point(P.Transform, 0, 0, -0.5); };
	auto Top = [](const HVWorldMeshes::FFigurePart& P) { return Point(P.Transform, 0, 0, 0.5); };

	const TArray<HVWorldMeshes::FFigurePart> Still = HVWorldMeshes::PoseFigure(Size, nullptr, 0.0f);
	ASSERT_EQ(Still.Num(), 8);
	// Legs, torso, chest stripe, head, visor, arms; accents glow.
	EXPECT_TRUE(Still[3].bAccent && Still[5].bAccent);
	EXPECT_FALSE(Still[0].bAccent || Still[2].bAccent || Still[4].bAccent || Still[6].bAccent);
	EXPECT_NEAR(Bottom(Still[0]).Z, 0.0, 1e-3);
	EXPECT_NEAR(Bottom(Still[0]).X, Bottom(Still[1]).X, 1e-3);
	EXPECT_NEAR(Top(Still[4]).Z, 180.0 * (0.5 + 0.33 + 0.03 + 0.14), 1.0);

	UAnimSequence* Walk = NewObject<UAnimSequence>();
	Walk->Length = 1.0f;
	Walk->Stride = 30.0f;
	Walk->Swing = 20.0f;
	// A quarter into the pass the legs are furthest apart, one forward, one back.
	const TArray<HVWorldMeshes::FFigurePart> Step = HVWorldMeshes::PoseFigure(Size, Walk, 0.25f);
	const double Apart = Bottom(Step[0]).X - Bottom(Step[1]).X;
	EXPECT_NEAR(std::fabs(Apart), 2 * 90.0 * std::sin(FMath::DegreesToRadians(30.0)), 0.5);
	// Each arm swings against the leg on its side.
	EXPECT_LT((Bottom(Step[0]).X) * (Bottom(Step[6]).X), 0.0);

	UAnimSequence* Fall = NewObject<UAnimSequence>();
	Fall->Length = 1.2f;
	Fall->Topple = 90.0f;
	// At the end the figure lies on its back: the head near the floor behind the feet.
	const FVector Head = Point(HVWorldMeshes::PoseFigure(Size, Fall, 1.2f)[4].Transform, 0, 0, 0);
	EXPECT_LT(Head.Z, 5.0);
	EXPECT_LT(Head.X, -140.0);

	UAnimSequence* Strike = NewObject<UAnimSequence>();
	Strike->Length = 0.9f;
	Strike->Reach = 90.0f;
	const TArray<HVWorldMeshes::FFigurePart> Hit = HVWorldMeshes::PoseFigure(Size, Strike, 0.45f);
	// Half way the right arm points straight ahead; the left still hangs.
	const FVector Right = Bottom(Hit[7]);
	EXPECT_GT(Right.X, 60.0);
	EXPECT_NEAR(Bottom(Hit[6]).X, 0.0, 1e-3);
}

TEST(WorldMaterials, LooksComeFromTheAssetFilesAndTheirInstances)
{
	const UMaterialInterface* Intel = Asset<UMaterialInterface>(TEXT("/Game/Hushvault/Materials/M_Intel.M_Intel"));
	const UMaterialInterface* Figure = Asset<UMaterialInterface>(TEXT("/Game/Hushvault/Materials/M_Figure.M_Figure"));
	const UMaterialInterface* Lamp = Asset<UMaterialInterface>(TEXT("/Game/Hushvault/Materials/M_Lamp.M_Lamp"));
	UMaterialInterface* Cone = Asset<UMaterialInterface>(TEXT("/Game/Hushvault/Materials/M_Cone.M_Cone"));
	const UMaterialInterface* Paint = Asset<UMaterialInterface>(TEXT("/Game/Hushvault/Materials/M_Paint.M_Paint"));
	ASSERT_TRUE(Intel && Figure && Lamp && Cone && Paint);

	EXPECT_COLOR(HVMaterialLook(Intel).Color, FLinearColor(1.0f, 0.7f, 0.15f, 1.0f));
	const FHVMaterialLook F = HVMaterialLook(Figure);
	EXPECT_COLOR(F.Color, FLinearColor(0.5f, 0.5f, 0.5f, 1.0f));
	EXPECT_COLOR(F.Accent, FLinearColor(1, 1, 1, 1));
	EXPECT_FLOAT_EQ(HVMaterialLook(Lamp).Glow, 5.0f);
	const FHVMaterialLook P = HVMaterialLook(Paint);
	EXPECT_FLOAT_EQ(P.Roughness, 0.8f);
	EXPECT_FLOAT_EQ(P.Metallic, 0.0f);
	EXPECT_FALSE(P.bTranslucent);
	// An instance's own values first; see-through as its base material is.
	UMaterialInstanceDynamic* Beam = UMaterialInstanceDynamic::Create(Cone, nullptr);
	Beam->SetVectorParameterValue(TEXT("Color"), FLinearColor(1.0f, 0.15f, 0.1f, 0.045f));
	const FHVMaterialLook B = HVMaterialLook(Beam);
	EXPECT_TRUE(B.bTranslucent);
	EXPECT_COLOR(B.Color, FLinearColor(1.0f, 0.15f, 0.1f, 0.045f));
	EXPECT_FLOAT_EQ(B.Glow, 1.0f);
	// No material draws plain white.
	EXPECT_COLOR(HVMaterialLook(nullptr).Color, FLinearColor::White);
}

class WorldScene : public ::testing::Test
{
protected:
	static constexpr FIntPoint Size{640, 360};
};

TEST_F(WorldScene, EveryMeshKindIsOneBatchOfItsInstances)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	ASSERT_TRUE(W.IsValid());
	W.Step(5);
	const FHVWorldScene Scene = W.Scene(Size);
	ASSERT_TRUE(Scene.bHasView);
	for (int32 A = 0; A < Scene.Batches.Num(); ++A)
	{
		for (int32 B = A + 1; B < Scene.Batches.Num(); ++B)
		{
			const FHVSceneBatch& X = Scene.Batches[A];
			const FHVSceneBatch& Y = Scene.Batches[B];
			EXPECT_FALSE(X.Mesh == Y.Mesh && X.Shape == Y.Shape && X.bTranslucent == Y.bTranslucent &&
				X.bCastShadow == Y.bCastShadow && X.SortPriority == Y.SortPriority && X.Text == Y.Text);
		}
	}
	// The floor: one instance per open tile, at its centre, 200 units wide.
	int32 Open = 0;
	for (int32 Y = 0; Y < W.Sim->Layout.Height; ++Y)
	{
		for (int32 X = 0; X < W.Sim->Layout.Width; ++X)
		{
			Open += W.Sim->Layout.GetTile(X, Y) != TEXT('#');
		}
	}
	const FHVSceneBatch* Floors = nullptr;
	for (const FHVSceneBatch& B : Scene.Batches)
	{
		if (B.Mesh == W.Art->Floor.Get())
		{
			ASSERT_EQ(Floors, nullptr);
			Floors = &B;
		}
	}
	ASSERT_NE(Floors, nullptr);
	ASSERT_EQ(Floors->Instances.Num(), Open);
	EXPECT_VEC(Point(Floors->Instances[0].Transform, 0, 0, 0), W.Tile(1, 1));
	EXPECT_VEC(Point(Floors->Instances[0].Transform, 0.5, 0.5, 0), W.Tile(1, 1) + FVector(100, 100, 0));
	EXPECT_FALSE(Floors->bTranslucent);
	EXPECT_FALSE(Floors->bCastShadow);
	// See-through batches come after every opaque one.
	bool bSeeThrough = false;
	for (const FHVSceneBatch& B : Scene.Batches)
	{
		EXPECT_TRUE(B.bTranslucent || !bSeeThrough);
		bSeeThrough = bSeeThrough || B.bTranslucent;
	}
	EXPECT_TRUE(bSeeThrough);
}

TEST_F(WorldScene, HiddenPiecesAreLeftOutAndFiguresAreTheirParts)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	ASSERT_TRUE(W.IsValid());
	auto Count = [&]() { return W.Scene(Size).NumInstances(); };
	W.View->ShowTileCursor({});
	const int32 Without = Count();
	W.View->ShowTileCursor(FIntPoint(4, 4));
	EXPECT_EQ(Count(), Without + 5);

	// Figures: eight parts each, the agent and both guards.
	int32 Parts = 0;
	for (const FHVSceneBatch& B : W.Scene(Size).Batches)
	{
		Parts += B.Mesh == nullptr ? B.Instances.Num() : 0;
	}
	EXPECT_EQ(Parts, 8 * 3);

	// A vision cone per camera and guard, each with its floor and beam
	// sections, as long as they are shown.
	const FHVWorldScene Scene = W.Scene(Size);
	TSet<const UProceduralMeshComponent*> Cones;
	for (const FHVSceneSection& S : Scene.Sections)
	{
		Cones.Add(S.Component);
		EXPECT_TRUE(S.Look.bTranslucent);
	}
	EXPECT_GE(Cones.Num(), 5);
	FHVWorldViewInspector Inspect(W.View);
	Inspect.Cameras()[0].Cone->SetVisibility(false);
	int32 Left = 0;
	for (const FHVSceneSection& S : W.Scene(Size).Sections)
	{
		EXPECT_NE(S.Component, Inspect.Cameras()[0].Cone.Get());
		++Left;
	}
	EXPECT_LT(Left, Scene.Sections.Num());
}

TEST_F(WorldScene, LightsNearestTheFocusFirstWithTheMoonAndTheFog)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	ASSERT_TRUE(W.IsValid());
	W.Step(5);
	const FHVWorldScene Scene = W.Scene(Size);
	ASSERT_GE(Scene.Lights.Num(), 8);
	for (int32 i = 1; i < Scene.Lights.Num(); ++i)
	{
		EXPECT_LE(Scene.Lights[i - 1].Distance, Scene.Lights[i].Distance);
	}
	// The camera looks at the base's centre.
	EXPECT_NEAR(Scene.Focus.X, 0.0, 1.0);
	EXPECT_NEAR(Scene.Focus.Z, 0.0, 1e-6);
	FVector2D Centre;
	ASSERT_TRUE(HVProjectToPixel(Scene, Scene.Focus, Centre));
	EXPECT_NEAR(Centre.X, 320.0, 0.5);
	EXPECT_NEAR(Centre.Y, 180.0, 0.5);
	// Spot lights keep their cones: the hall camera's beam is 12 degrees wide each way.
	FHVWorldViewInspector Inspect(W.View);
	const USpotLightComponent* Beam = Inspect.Cameras()[2].Beam;
	bool bFound = false;
	for (const FHVSceneLight& L : Scene.Lights)
	{
		if (L.Position.Equals(Beam->GetComponentLocation(), 1e-3))
		{
			bFound = true;
			EXPECT_TRUE(L.bSpot);
			EXPECT_NEAR(L.CosOuter, std::cos(FMath::DegreesToRadians(double(Beam->OuterConeAngle))), 1e-5);
			EXPECT_GT(L.CosInner, L.CosOuter);
		}
	}
	EXPECT_TRUE(bFound);
	// A spot light lights only the pieces its cone reaches: every piece given
	// the beam lies within its outer cone (widened by the piece's size), and
	// pieces within its reach but off to the side are not given it.
	int32 Lit = 0, Passed = 0;
	for (int32 l = 0; l < Scene.Lights.Num(); ++l)
	{
		const FHVSceneLight& L = Scene.Lights[l];
		if (!L.Position.Equals(Beam->GetComponentLocation(), 1e-3))
		{
			continue;
		}
		for (const FHVSceneBatch& B : Scene.Batches)
		{
			if (B.bTranslucent)
			{
				continue;
			}
			for (const FHVSceneInstance& I : B.Instances)
			{
				const FVector C(I.Transform.At(0, 3), I.Transform.At(1, 3), I.Transform.At(2, 3));
				// Half the diagonal of the placed unit box.
				double Diagonal = 0.0;
				for (int32 Column = 0; Column < 3; ++Column)
				{
					Diagonal += FVector(I.Transform.At(0, Column), I.Transform.At(1, Column), I.Transform.At(2, Column))
									.SizeSquared();
				}
				const double Radius = 0.5 * std::sqrt(Diagonal);
				const double Distance = FVector::Dist(C, L.Position);
				const bool bGiven = I.Lights[0] == l || I.Lights[1] == l || I.Lights[2] == l || I.Lights[3] == l;
				// A piece around the light itself is always in.
				const double Angle = Distance > Radius ? std::acos(FMath::Clamp(FVector::DotProduct(
					(C - L.Position) / Distance, L.Direction.GetSafeNormal()), -1.0, 1.0)) : 0.0;
				const double Span = Distance > Radius ? std::asin(Radius / Distance) : PI;
				const bool bInCone = Angle - Span < std::acos(double(L.CosOuter)) + 1e-6;
				if (bGiven)
				{
					++Lit;
					EXPECT_TRUE(bInCone) << "a piece " << Distance << " away, " << Angle << " off the beam";
				}
				Passed += !bInCone && Distance < L.Radius ? 1 : 0;
			}
		}
	}
	EXPECT_GT(Lit, 0);
	EXPECT_GT(Passed, 0);
	EXPECT_TRUE(Scene.bMoon && Scene.bMoonShadow);
	EXPECT_LT(Scene.MoonDirection.Z, -0.5);
	EXPECT_TRUE(Scene.bFog);
	EXPECT_FLOAT_EQ(Scene.FogDensity, 0.012f);
	EXPECT_FLOAT_EQ(Scene.FogHeight, -50.0f);
}

TEST_F(WorldScene, ACameraWithAConstrainedAspectDrawsBetweenBars)
{
	FHVTestWorldFrame W(GetStarterBase(), false, false);
	ASSERT_TRUE(W.IsValid());
	UCameraComponent* Camera = W.Camera->GetCameraComponent();
	Camera->bConstrainAspectRatio = true;
	Camera->AspectRatio = 1.0f;
	const FHVWorldScene Square = W.Scene(Size);
	EXPECT_EQ(Square.ViewWidth, 360);
	EXPECT_EQ(Square.ViewX, 140);
	EXPECT_EQ(Square.ViewHeight, 360);
	// Without a view target there is nothing to draw.
	EXPECT_FALSE(HVExtractScene(*W.World, nullptr, Size).bHasView);
}

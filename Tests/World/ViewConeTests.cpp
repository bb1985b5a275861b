/*
 * Checks how the world view shapes camera vision into meshes, in a walled corridor with one camera
 * on tile (2, 1). MakeView creates the cone with two sections, floor and beam, and a separate
 * title fan; the cone's vertices start at zero and its triangles are fixed. BuildViewCone then
 * moves the vertices, so the tests call it on the same meshes repeatedly and read the sections
 * after each call. Its last two arguments, the beam's apex and the title fan, are optional.
 */
#include "WorldViewFixture.h"

#include <cmath>

namespace
{
// A corridor three tiles high and five wide: walls above, below and at both
// ends of the middle row.
FHVBaseLayout Corridor()
{
	return MakeLayout({TEXT("#######"), TEXT("#.....#"), TEXT("#######")});
}
}

TEST_F(WorldViewTest, ConeMeshesAreFixedFansOfSeventyFourVertices)
{
	FHVBaseLayout Layout = Corridor();
	Layout.Cameras.Add({TEXT("c"), 2, 1, 0, 0, 10, 0, 20, 3, 0, -1});
	MakeView(Layout);
	UProceduralMeshComponent* Cone = Inspect->Cameras()[0].Cone;
	EXPECT_EQ(Cone->GetName(), FString(TEXT("Cone")));
	EXPECT_EQ(Cone->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(Cone->bCastShadow);
	ASSERT_EQ(Cone->GetNumSections(), 2);
	for (int32 I = 0; I < 2; ++I)
	{
		const FProcMeshSection& S = SectionOf(Cone, I);
		ASSERT_EQ(S.Vertices.Num(), 74);
		ASSERT_EQ(S.Triangles.Num(), 72 * 3);
		EXPECT_EQ(S.Normals.Num(), 74);
		EXPECT_TRUE(S.UV0.IsEmpty());
		EXPECT_TRUE(S.VertexColors.IsEmpty());
		EXPECT_FALSE(S.bEnableCollision);
		// Nothing has called BuildViewCone or Present since MakeView, so the fan is still folded
		// into one point.
		for (const FVector& V : S.Vertices)
		{
			EXPECT_EQ(V, FVector::ZeroVector);
		}
		// Vertex 0 is the tip and 1 to 73 the rim, so 73 rim points bound 72 triangles; the last,
		// T = 71, uses 0, 73 and 72.
		for (int32 T = 0; T < 72; ++T)
		{
			EXPECT_EQ(S.Triangles[3 * T], 0);
			EXPECT_EQ(S.Triangles[3 * T + 1], T + 2);
			EXPECT_EQ(S.Triangles[3 * T + 2], T + 1);
		}
	}
	const UMaterialInterface* Floor = Cone->GetMaterial(0);
	const UMaterialInterface* Beam = Cone->GetMaterial(1);
	EXPECT_EQ(Floor, Inspect->Cameras()[0].ConeFloor.Get());
	EXPECT_EQ(Beam, Inspect->Cameras()[0].ConeBeam.Get());
	EXPECT_EQ(Floor->GetParent(), Art->Cone.Get());
	EXPECT_FLOAT_EQ(ScalarParam(Floor, TEXT("Glow")), 1.3f);
	EXPECT_FLOAT_EQ(ScalarParam(Beam, TEXT("Glow")), 2.0f);

	UProceduralMeshComponent* Fan = Inspect->Cameras()[0].TitleFan;
	ASSERT_NE(Fan, nullptr);
	EXPECT_EQ(Fan->GetName(), FString(TEXT("Title")));
	EXPECT_EQ(Fan->GetNumSections(), 1);
	EXPECT_EQ(Fan->TranslucencySortPriority, 1);
	EXPECT_EQ(Fan->GetMaterial(0), Inspect->FloorText());
}

TEST_F(WorldViewTest, ConeRimsStopAtWallsOrAtTheirRange)
{
	FHVBaseLayout Layout = Corridor();
	Layout.Cameras.Add({TEXT("c"), 2, 1, 0, 0, 10, 0, 20, 3, 0, -1});
	MakeView(Layout);
	UProceduralMeshComponent* Cone = Inspect->Cameras()[0].Cone;
	UProceduralMeshComponent* Fan = Inspect->Cameras()[0].TitleFan;

	// Facing the top wall from the tile below it: every rim vertex lies on
	// the wall's face, world X = (150 - 100) * 2.
	View->BuildViewCone(Cone, 250, 150, 270, 30, 5, {}, Fan);
	{
		const FProcMeshSection& S = SectionOf(Cone, 0);
		EXPECT_VEC(S.Vertices[0], View->RaidToWorld(250, 150, 3));
		for (int32 I = 1; I < 74; ++I)
		{
			EXPECT_NEAR(S.Vertices[I].X, 100, 1e-6) << I;
			EXPECT_EQ(S.Vertices[I].Z, 3);
		}
		// The outer rays lean 30 degrees to either side.
		EXPECT_NEAR(S.Vertices[1].Y, View->RaidToWorld(250 - 50 * std::tan(FMath::DegreesToRadians(30.0)), 0, 0).Y, 1e-6);
		// Vertex 37 is the middle of the rim: 36 steps of 60 / 72 degrees from vertex 1 turn
		// exactly the 30 degrees back to straight ahead.
		EXPECT_NEAR(S.Vertices[37].Y, View->RaidToWorld(250, 0, 0).Y, 1e-6);
		EXPECT_FALSE(Cone->IsMeshSectionVisible(1));
		const FProcMeshSection& Title = SectionOf(Fan, 0);
		for (int32 I = 0; I < 74; ++I)
		{
			EXPECT_VEC(Title.Vertices[I], S.Vertices[I] + FVector(0, 0, 1));
		}
	}

	// A half-angle of 0 is a line of identical rays; along the corridor they
	// stop at 100 per tile of range, or at the end wall when it is nearer.
	struct FCase
	{
		int32 Range;
		double Reach;
	};
	// From x = 250, ranges 1 and 2 end at 350 and 450; range 5 would end at 750, but the end
	// wall's face is at 600.
	const FCase Cases[] = {{1, 350}, {2, 450}, {5, 600}};
	for (const FCase& C : Cases)
	{
		View->BuildViewCone(Cone, 250, 150, 0, 0, C.Range, {}, nullptr);
		const FProcMeshSection& S = SectionOf(Cone, 0);
		for (int32 I = 1; I < 74; ++I)
		{
			EXPECT_VEC(S.Vertices[I], View->RaidToWorld(C.Reach, 150, 3));
		}
	}
}

TEST_F(WorldViewTest, TheBeamSectionRisesFromTheRimToItsApexOnlyWhenGiven)
{
	FHVBaseLayout Layout = Corridor();
	Layout.Cameras.Add({TEXT("c"), 2, 1, 0, 0, 10, 0, 20, 3, 0, -1});
	MakeView(Layout);
	UProceduralMeshComponent* Cone = Inspect->Cameras()[0].Cone;
	const FVector Apex(11, 22, 250);
	// Apex is a world position away from the cone's own tip, so a beam that started at the floor
	// tip would fail the check on vertex 0.
	View->BuildViewCone(Cone, 250, 150, 0, 20, 3, Apex, nullptr);
	EXPECT_TRUE(Cone->IsMeshSectionVisible(1));
	const FProcMeshSection& Floor = SectionOf(Cone, 0);
	const FProcMeshSection& Beam = SectionOf(Cone, 1);
	EXPECT_VEC(Beam.Vertices[0], Apex);
	for (int32 I = 1; I < 74; ++I)
	{
		EXPECT_VEC(Beam.Vertices[I], Floor.Vertices[I]);
	}
	View->BuildViewCone(Cone, 250, 150, 0, 20, 3, {}, nullptr);
	EXPECT_FALSE(Cone->IsMeshSectionVisible(1));
	// Rebuilding never adds sections.
	EXPECT_EQ(Cone->GetNumSections(), 2);
}

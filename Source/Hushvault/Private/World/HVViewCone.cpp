// Vision cones: what a camera or guard can see, as a translucent fan on the
// floor cut off by walls and crates, and a beam from the lens or hand down to
// that outline. The same fan a little higher, drawn with the floor-text
// material, shows the title printed on the floor where the cones fall.
#include "HVMath.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Platform/Engine/MaterialInterface.h"

namespace
{
// Rays along the rim; the fan has an apex plus one vertex per ray.
constexpr int32 ConeRays = 73;
constexpr int32 ConeVertices = ConeRays + 1;

const TArray<int32>& FanTriangles()
{
	static const TArray<int32> Triangles = [] {
		TArray<int32> T;
		for (int32 I = 1; I < ConeRays; ++I)
		{
			T.Add(0);
			T.Add(I + 1);
			T.Add(I);
		}
		return T;
	}();
	return Triangles;
}

const TArray<FVector>& FanNormals()
{
	static const TArray<FVector> Normals = [] {
		TArray<FVector> N;
		N.Init(FVector(0, 0, 1), ConeVertices);
		return N;
	}();
	return Normals;
}

// A fan section with every vertex at the origin, filled later by
// BuildViewCone through updates only.
void CreateFanSection(UProceduralMeshComponent* Mesh, int32 Section)
{
	TArray<FVector> Vertices;
	Vertices.Init(FVector::ZeroVector, ConeVertices);
	Mesh->CreateMeshSection(Section, Vertices, FanTriangles(), FanNormals(), TArray<FVector2D>(), TArray<FColor>(),
		TArray<FProcMeshTangent>(), false);
}
}

UProceduralMeshComponent* AHVWorldView::MakeConeMesh(
	TObjectPtr<UMaterialInstanceDynamic>& OutFloor, TObjectPtr<UMaterialInstanceDynamic>& OutBeam)
{
	UProceduralMeshComponent* Cone = MakeProceduralMesh(TEXT("Cone"));
	Cone->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Cone->SetCastShadow(false);
	CreateFanSection(Cone, 0);
	CreateFanSection(Cone, 1);
	OutFloor = UMaterialInstanceDynamic::Create(Art->Cone, this);
	OutBeam = UMaterialInstanceDynamic::Create(Art->Cone, this);
	if (OutFloor)
	{
		OutFloor->SetScalarParameterValue(TEXT("Glow"), 1.3f);
	}
	if (OutBeam)
	{
		OutBeam->SetScalarParameterValue(TEXT("Glow"), 2.0f);
	}
	Cone->SetMaterial(0, OutFloor);
	Cone->SetMaterial(1, OutBeam);
	return Cone;
}

UProceduralMeshComponent* AHVWorldView::MakeTitleFan()
{
	if (!FloorTextMaterial)
	{
		return nullptr;
	}
	UProceduralMeshComponent* Fan = MakeProceduralMesh(TEXT("Title"));
	Fan->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Fan->SetCastShadow(false);
	Fan->SetTranslucentSortPriority(1);
	CreateFanSection(Fan, 0);
	Fan->SetMaterial(0, FloorTextMaterial);
	return Fan;
}

void AHVWorldView::BuildViewCone(UProceduralMeshComponent* Cone, double X, double Y, double Theta, int32 Half,
	int32 Range, TOptional<FVector> BeamApex, UProceduralMeshComponent* TitleFan)
{
	TArray<FVector> Vertices;
	Vertices.Reserve(ConeVertices);
	Vertices.Add(RaidToWorld(X, Y, 3));
	for (int32 I = 0; I < ConeRays; ++I)
	{
		const double Alpha = Theta - Half + I * Half / 36.0;
		const double M = HVMath::RayCast(Sim->Layout, X, Y, Alpha, 100.0 * Range);
		const double Radians = FMath::DegreesToRadians(Alpha);
		Vertices.Add(RaidToWorld(X + FMath::Cos(Radians) * M, Y + FMath::Sin(Radians) * M, 3));
	}
	const TArray<FVector2D> NoUV;
	const TArray<FColor> NoColors;
	const TArray<FProcMeshTangent> NoTangents;
	Cone->UpdateMeshSection(0, Vertices, FanNormals(), NoUV, NoColors, NoTangents);

	if (TitleFan)
	{
		TArray<FVector> Raised = Vertices;
		for (FVector& V : Raised)
		{
			V.Z += 1;
		}
		TitleFan->UpdateMeshSection(0, Raised, FanNormals(), NoUV, NoColors, NoTangents);
	}

	Cone->SetMeshSectionVisible(1, BeamApex.IsSet());
	if (BeamApex.IsSet())
	{
		Vertices[0] = *BeamApex;
		Cone->UpdateMeshSection(1, Vertices, FanNormals(), NoUV, NoColors, NoTangents);
	}
}

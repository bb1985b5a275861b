// UProceduralMeshComponent: meshes built at run time in numbered sections.
// A section is created once with its triangles and updated later with new
// vertex positions of the same count; each section has its own material slot
// and visibility. Triangles wind as given.
#pragma once

#include "Platform/Engine/PrimitiveComponent.h"

struct FProcMeshTangent
{
	FVector TangentX{1, 0, 0};
	bool bFlipTangentY = false;
};

struct FProcMeshSection
{
	TArray<FVector> Vertices;
	TArray<int32> Triangles;
	TArray<FVector> Normals;
	TArray<FVector2D> UV0;
	TArray<FColor> VertexColors;
	TArray<FProcMeshTangent> Tangents;
	bool bSectionVisible = true;
	bool bEnableCollision = false;
};

class UProceduralMeshComponent : public UPrimitiveComponent
{
public:
	~UProceduralMeshComponent() override;

	// Makes (or replaces) section SectionIndex. Triangles naming vertices that
	// do not exist make the section empty.
	void CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
		const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors,
		const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);
	// New positions (and normals when given) for an existing section with
	// the same number of vertices; anything else is ignored.
	void UpdateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
		const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents);
	void SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility);
	bool IsMeshSectionVisible(int32 SectionIndex) const;
	void ClearAllMeshSections() { Sections.Empty(); }
	int32 GetNumSections() const { return Sections.Num(); }
	// Null for a section that was never created.
	const FProcMeshSection* GetProcMeshSection(int32 SectionIndex) const;

	int32 GetNumMaterials() const override { return FMath::Max(Sections.Num(), OverrideMaterials.Num()); }

private:
	TArray<FProcMeshSection> Sections;
};

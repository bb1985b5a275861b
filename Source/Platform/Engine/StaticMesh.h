// UStaticMesh: a mesh asset drawn as part of the world: a named primitive
// shape ("box", "cylinder", "sphere", "cone", "plane") or a mesh file, with
// one material per slot.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/CoreUObject/ObjectPtr.h"

class UMaterialInterface;

class UStaticMesh : public UObject
{
public:
	~UStaticMesh() override;

	// The shape, or empty when File names a mesh file beside the asset.
	FString Shape;
	FString File;
	TArray<TObjectPtr<UMaterialInterface>> Materials;
	// A shape's extent along X, Y and Z, and where its centre sits in the
	// mesh's own space (a wall block standing on its origin has its centre
	// half its height up).
	FVector Size{100.0, 100.0, 100.0};
	FVector Origin{0.0, 0.0, 0.0};

	int32 GetNumMaterials() const { return Materials.Num(); }
	UMaterialInterface* GetMaterial(int32 Index) const;
	// The shapes a renderer knows by name.
	static bool IsKnownShape(const FString& Name);
};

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

	int32 GetNumMaterials() const { return Materials.Num(); }
	UMaterialInterface* GetMaterial(int32 Index) const;
	// The shapes a renderer knows by name.
	static bool IsKnownShape(const FString& Name);
};

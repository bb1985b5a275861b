// USkeletalMesh: a mesh asset with a skeleton, posed by animations; drawn as
// a named primitive shape (a "figure" is a person built of parts, standing on
// its origin and facing +X) or a mesh file, with one material per slot.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/CoreUObject/ObjectPtr.h"

class UMaterialInterface;

class USkeletalMesh : public UObject
{
public:
	~USkeletalMesh() override;

	FString Shape;
	FString File;
	TArray<TObjectPtr<UMaterialInterface>> Materials;
	// Width (shoulders), depth and height of the figure.
	FVector Size{60.0, 36.0, 180.0};

	int32 GetNumMaterials() const { return Materials.Num(); }
	UMaterialInterface* GetMaterial(int32 Index) const;
};

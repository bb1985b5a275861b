// Components that draw something: the primitive base (materials per slot,
// collision, shadows, translucency order), static meshes and instanced
// static meshes (many copies of one mesh, each with its own transform in the
// component's space, kept in the order they were added).
#pragma once

#include "Platform/CoreUObject/ObjectPtr.h"
#include "Platform/Engine/SceneComponent.h"

class UMaterialInterface;
class UStaticMesh;

namespace ECollisionEnabled
{
enum Type : uint8
{
	NoCollision,
	QueryOnly,
	PhysicsOnly,
	QueryAndPhysics,
};
}

class UPrimitiveComponent : public USceneComponent
{
public:
	~UPrimitiveComponent() override;

	void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; }
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	void SetCastShadow(bool bNewCastShadow) { bCastShadow = bNewCastShadow; }
	void SetTranslucentSortPriority(int32 NewPriority) { TranslucencySortPriority = NewPriority; }

	// Slots: the larger of what the mesh has and what was set here.
	virtual int32 GetNumMaterials() const;
	// The material set for the slot, else the mesh's own; null when none.
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);

	ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	bool bCastShadow = true;
	int32 TranslucencySortPriority = 0;

protected:
	// The mesh's own materials (none for a primitive without a mesh).
	virtual int32 GetNumMeshMaterials() const { return 0; }
	virtual UMaterialInterface* GetMeshMaterial(int32) const { return nullptr; }

	TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;
};

class UStaticMeshComponent : public UPrimitiveComponent
{
public:
	~UStaticMeshComponent() override;

	bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

protected:
	int32 GetNumMeshMaterials() const override;
	UMaterialInterface* GetMeshMaterial(int32 Index) const override;

	TObjectPtr<UStaticMesh> StaticMesh;
};

class UInstancedStaticMeshComponent : public UStaticMeshComponent
{
public:
	~UInstancedStaticMeshComponent() override;

	// Adds an instance (in component space unless bWorldSpace); returns its index.
	int32 AddInstance(const FTransform& InstanceTransform, bool bWorldSpace = false);
	int32 GetInstanceCount() const { return Instances.Num(); }
	// False for an index that does not exist.
	bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutTransform, bool bWorldSpace = false) const;
	bool UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewTransform, bool bWorldSpace = false);
	bool RemoveInstance(int32 InstanceIndex);
	void ClearInstances() { Instances.Empty(); }

private:
	FTransform ToComponentSpace(const FTransform& World) const;
	TArray<FTransform> Instances;
};

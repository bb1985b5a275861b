// USceneComponent: a component with a place in the actor's attachment tree;
// an actor's root component is one. Its transform is relative to the parent
// it is attached to (to the world when it has none).
#pragma once

#include "Platform/Engine/ActorComponent.h"

class USceneComponent : public UActorComponent
{
public:
	~USceneComponent() override;

	// Attaches before registration: the component follows Parent from now on.
	void SetupAttachment(USceneComponent* Parent, FName SocketName = NAME_None);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

	void SetRelativeLocation(const FVector& NewLocation);
	void SetRelativeRotation(const FRotator& NewRotation);
	void SetRelativeScale3D(const FVector& NewScale);
	void SetRelativeTransform(const FTransform& NewTransform);
	void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation);
	FVector GetRelativeLocation() const { return RelativeTransform.Translation; }
	FRotator GetRelativeRotation() const { return RelativeTransform.Rotation; }
	FVector GetRelativeScale3D() const { return RelativeTransform.Scale3D; }
	const FTransform& GetRelativeTransform() const { return RelativeTransform; }

	// World placement: the parents' transforms composed with this one's.
	FTransform GetComponentTransform() const;
	FVector GetComponentLocation() const { return GetComponentTransform().Translation; }
	FRotator GetComponentRotation() const { return GetComponentTransform().Rotation; }
	FVector GetForwardVector() const { return GetComponentRotation().Vector(); }
	// Sets the world location, keeping the relative rotation and scale.
	void SetWorldLocation(const FVector& NewLocation);
	void SetWorldRotation(const FRotator& NewRotation);
	void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation);

	// Shown or hidden (with bPropagateToChildren, the whole subtree too).
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
	// Visible itself; drawn only when every parent is visible too.
	bool IsVisible() const { return bVisible && !bHiddenInGame; }
	bool IsVisibleInTree() const;

private:
	USceneComponent* AttachParent = nullptr;
	TArray<USceneComponent*> AttachChildren;
	FTransform RelativeTransform;
	bool bVisible = true;
	bool bHiddenInGame = false;
};

// Parent * Child: Child's transform given in Parent's space, in world space.
FTransform HVComposeTransforms(const FTransform& Parent, const FTransform& Child);
// The rotator whose X, Y and Z axes are the given orthonormal axes.
FRotator HVRotatorFromAxes(const FVector& X, const FVector& Y, const FVector& Z);

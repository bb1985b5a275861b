/*
 * Places components in a tree and converts between parent-relative and world transforms. Each
 * component stores its transform relative to its parent; world transforms are computed on demand
 * by composing up the chain, so moving a parent needs no update of its children. The world setters
 * run that composition backwards and store a relative result. Visibility and hiding are flags that
 * can be pushed down the tree.
 */
#include "SceneComponent.h"

#include <cmath>

// Expects unit axes at right angles. X gives pitch and yaw, and the tilt of Y and Z gives roll: X
// = (0,1,0), Y = (-1,0,0), Z = (0,0,1) comes out as yaw 90 with pitch and roll 0.
FRotator HVRotatorFromAxes(const FVector& X, const FVector& Y, const FVector& Z)
{
	const double Horizontal = std::sqrt(X.X * X.X + X.Y * X.Y);
	const double Pitch = FMath::RadiansToDegrees(std::atan2(X.Z, Horizontal));
	// Here Y.Z and Z.Z shrink to nothing as well, so the roll formula below would have no angle to
	// measure.
	if (Horizontal < 1e-9)
	{
		// Looking straight up or down: yaw and roll turn about the same axis,
		// so the turn is put in yaw alone.
		const double Yaw = FMath::RadiansToDegrees(std::atan2(-Y.X, Y.Y));
		return FRotator(Pitch, Yaw, 0.0);
	}
	const double Yaw = FMath::RadiansToDegrees(std::atan2(X.Y, X.X));
	const double Roll = FMath::RadiansToDegrees(std::atan2(-Y.Z, Z.Z));
	return FRotator(Pitch, Yaw, Roll);
}

FTransform HVComposeTransforms(const FTransform& Parent, const FTransform& Child)
{
	FTransform Out;
	Out.Translation = Parent.TransformPosition(Child.Translation);
	Out.Scale3D = Parent.Scale3D * Child.Scale3D;
	// With one side unrotated the other is copied as it stands; going through the axes would fold
	// a yaw of 270 into -90.
	if (Parent.Rotation == FRotator::ZeroRotator)
	{
		Out.Rotation = Child.Rotation;
	}
	else if (Child.Rotation == FRotator::ZeroRotator)
	{
		Out.Rotation = Parent.Rotation;
	}
	else
	{
		Out.Rotation = HVRotatorFromAxes(Parent.Rotation.RotateVector(Child.Rotation.GetAxis(EAxis::X)),
			Parent.Rotation.RotateVector(Child.Rotation.GetAxis(EAxis::Y)),
			Parent.Rotation.RotateVector(Child.Rotation.GetAxis(EAxis::Z)));
	}
	return Out;
}

// A null Parent detaches. The relative transform is kept, so the component's world place can
// change.
void USceneComponent::SetupAttachment(USceneComponent* Parent, FName)
{
	if (Parent == this || Parent == AttachParent)
	{
		return;
	}
	// A component can never become its own ancestor.
	for (USceneComponent* P = Parent; P; P = P->AttachParent)
	{
		if (P == this)
		{
			return;
		}
	}
	if (AttachParent)
	{
		// Leave the old parent's list first, so that a later SetVisibility there does not reach
		// this component.
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = Parent;
	if (Parent)
	{
		Parent->AttachChildren.Add(this);
	}
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation)
{
	RelativeTransform.Translation = NewLocation;
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation)
{
	RelativeTransform.Rotation = NewRotation;
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale)
{
	RelativeTransform.Scale3D = NewScale;
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform)
{
	RelativeTransform = NewTransform;
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
	RelativeTransform.Translation = NewLocation;
	RelativeTransform.Rotation = NewRotation;
}

FTransform USceneComponent::GetComponentTransform() const
{
	// An invalid parent counts as none, which makes the relative transform the world one.
	if (!IsValid(AttachParent))
	{
		return RelativeTransform;
	}
	return HVComposeTransforms(AttachParent->GetComponentTransform(), RelativeTransform);
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation)
{
	if (!IsValid(AttachParent))
	{
		RelativeTransform.Translation = NewLocation;
		return;
	}
	const FTransform Parent = AttachParent->GetComponentTransform();
	// Undoes the parent in reverse order: translation, rotation, then scale. With an unrotated
	// parent at X 10 and scale 2, world X 16 becomes 6, then 3.
	const FVector Local = Parent.Rotation.UnrotateVector(NewLocation - Parent.Translation);
	const FVector& S = Parent.Scale3D;
	// An axis the parent scales to zero cannot be inverted, so it gets 0 instead of a division by
	// zero.
	RelativeTransform.Translation = FVector(S.X != 0 ? Local.X / S.X : 0.0, S.Y != 0 ? Local.Y / S.Y : 0.0,
		S.Z != 0 ? Local.Z / S.Z : 0.0);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation)
{
	if (!IsValid(AttachParent))
	{
		RelativeTransform.Rotation = NewRotation;
		return;
	}
	const FRotator Parent = AttachParent->GetComponentRotation();
	// Expresses the wanted world axes in the parent's frame, then reads the angles back from them.
	RelativeTransform.Rotation = HVRotatorFromAxes(Parent.UnrotateVector(NewRotation.GetAxis(EAxis::X)),
		Parent.UnrotateVector(NewRotation.GetAxis(EAxis::Y)), Parent.UnrotateVector(NewRotation.GetAxis(EAxis::Z)));
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
	SetWorldLocation(NewLocation);
	SetWorldRotation(NewRotation);
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (IsValid(Child))
			{
				// Overwrites the flags of the whole subtree; a child's earlier setting is not
				// remembered.
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	// Separate from bVisible, so unhiding does not undo SetVisibility(false).
	bHiddenInGame = bNewHidden;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (IsValid(Child))
			{
				Child->SetHiddenInGame(bNewHidden, true);
			}
		}
	}
}

bool USceneComponent::IsVisibleInTree() const
{
	for (const USceneComponent* C = this; C; C = C->AttachParent)
	{
		// One invisible ancestor hides the component. An invalid ancestor does too, although
		// GetComponentTransform merely ignores it.
		if (!IsValid(C) || !C->IsVisible())
		{
			return false;
		}
	}
	return true;
}

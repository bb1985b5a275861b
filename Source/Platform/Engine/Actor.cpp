/*
 * Supplies the default behaviour of actors, forwards their placement to the root component, and
 * enters components in or removes them from their world's list. The transform getters and setters
 * go through RootComponent: without one the getters answer zero and the setters return false. A
 * component reaches its world through its owning actor, so a component outside an actor has none
 * here.
 */
#include "Actor.h"

#include "Platform/Engine/SceneComponent.h"
#include "Platform/Engine/World.h"

void AActor::BeginPlay()
{
	bActorHasBegunPlay = true;
}

void AActor::EndPlay(EEndPlayReason::Type)
{
}

void AActor::Tick(float)
{
}

bool AActor::Destroy()
{
	if (!IsValid(this))
	{
		return false;
	}
	if (UWorld* World = GetWorld())
	{
		return World->DestroyActor(this);
	}
	// With no world to run the tear-down, marking is all that happens, and EndPlay is not called
	// on this path.
	MarkAsGarbage();
	return true;
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (Component)
	{
		InstanceComponents.AddUnique(Component);
	}
}

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FVector AActor::GetActorForwardVector() const
{
	return GetActorRotation().Vector();
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation);
	return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation);
	return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool,
	FHitResult*, ETeleportType)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation);
	return true;
}

UWorld* UActorComponent::GetWorld() const
{
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::RegisterComponent()
{
	if (bRegistered)
	{
		return;
	}
	// Set before the world is told, so a repeated call, even one made from inside
	// AddRegisteredComponent, returns early.
	bRegistered = true;
	if (UWorld* World = GetWorld())
	{
		World->AddRegisteredComponent(this);
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	bRegistered = false;
	if (UWorld* World = GetWorld())
	{
		World->RemoveRegisteredComponent(this);
	}
}

void UActorComponent::TickComponent(float)
{
}

// AActor: an object that can be placed in the world. Holds its root
// component, the components made for it at run time, and how it wants to be
// ticked. Spawned by UWorld::SpawnActor; Destroy ends it and its components.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

class UActorComponent;
class USceneComponent;
class UWorld;

// The actor's own per-frame tick settings.
struct FActorTickFunction
{
	// The actor wants a Tick at all.
	bool bCanEverTick = false;
	bool bStartWithTickEnabled = true;
	// Keeps ticking while the game is paused.
	bool bTickEvenWhenPaused = false;
};

namespace EEndPlayReason
{
enum Type : uint8
{
	Destroyed,
	LevelTransition,
	EndPlayInEditor,
	RemovedFromWorld,
	Quit,
};
}

enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

struct FHitResult
{
};

class AActor : public UObject
{
public:
	~AActor() override;

	FActorTickFunction PrimaryActorTick;

	USceneComponent* GetRootComponent() const { return RootComponent; }
	void SetRootComponent(USceneComponent* Component) { RootComponent = Component; }

	// The world that spawned the actor (null for an actor made outside one).
	UWorld* GetWorld() const { return WorldPrivate; }

	virtual void BeginPlay();
	virtual void EndPlay(EEndPlayReason::Type Reason);
	virtual void Tick(float DeltaSeconds);
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }

	// Ends the actor: EndPlay, then the actor and its components are destroyed
	// at once (weak pointers to them read null). False when already destroyed.
	bool Destroy();

	// Components made at run time and added to the actor (listed for renderers).
	void AddInstanceComponent(UActorComponent* Component);
	const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }

	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FVector GetActorForwardVector() const;
	// Moves the root component; the actor has no collision, so there is
	// neither a sweep nor a hit.
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

protected:
	friend struct TReflection<AActor>;
	friend class UWorld;

	TObjectPtr<USceneComponent> RootComponent;

private:
	// The world outlives its actors: it destroys them all before it goes.
	UWorld* WorldPrivate = nullptr;
	TArray<UActorComponent*> InstanceComponents;
	bool bActorHasBegunPlay = false;
	bool bEndPlayDone = false;
};

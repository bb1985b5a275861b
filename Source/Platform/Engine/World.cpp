/*
 * Drives actors, components and sound through spawning, the frame tick and teardown. SpawnActor
 * places and lists an actor and starts it if play has begun; BeginPlay starts the earlier ones,
 * and EndPlay empties the world through DestroyActor. Tick walks copies of the lists, so ticking
 * code may spawn or destroy. SetGameMode must come before SpawnPlayerController, which takes the
 * controller class from the mode.
 */
#include "World.h"

#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Engine/SceneComponent.h"

UWorld::UWorld()
{
	Audio.SetOnSoundFinished([this](int32 Id) {
		TWeakObjectPtr<UAudioComponent> Component;
		if (const TWeakObjectPtr<UAudioComponent>* Found = AudioComponents.Find(Id))
		{
			Component = *Found;
			// Copied and removed before the component is told, so a handler that starts and tracks
			// another sound can change the map freely.
			AudioComponents.Remove(Id);
		}
		// Only the sound a component plays now ends it (not one it replaced).
		if (UAudioComponent* C = Component.Get(); C && C->GetPlayingSoundId() == Id)
		{
			C->NotifySoundFinished();
		}
	});
}

UWorld::~UWorld()
{
	// The callback captures this and uses AudioComponents, which is declared after Audio and so
	// destroyed before it; it must be gone before the members are.
	Audio.SetOnSoundFinished(nullptr);
}

void UWorld::TrackAudioComponent(int32 SoundId, UAudioComponent* Component)
{
	AudioComponents.Add(SoundId, Component);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Params)
{
	if (!Class || !ClassIsChildOf(Class, StaticClass<AActor>()))
	{
		return nullptr;
	}
	AActor* Actor = Cast<AActor>(NewObjectOfClass(this, Class, Params.Name));
	if (!Actor)
	{
		return nullptr;
	}
	Actor->WorldPrivate = this;
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		Root->SetRelativeTransform(Transform);
		Root->RegisterComponent();
	}
	Actors.Add(Actor);
	if (bBegunPlay)
	{
		Actor->BeginPlay();
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, EEndPlayReason::Type Reason)
{
	if (!IsValid(Actor) || Actor->GetWorld() != this)
	{
		return false;
	}
	if (Actor->bActorHasBegunPlay && !Actor->bEndPlayDone)
	{
		// Set before the call, so a DestroyActor made from inside EndPlay does not run EndPlay
		// again.
		Actor->bEndPlayDone = true;
		Actor->EndPlay(Reason);
	}
	Actors.Remove(Actor);
	// The actor's components live inside it and go with it.
	Actor->MarkAsGarbage();
	Components.RemoveAll([](const TWeakObjectPtr<UActorComponent>& C) { return !C.IsValid(); });
	return true;
}

AGameModeBase* UWorld::SetGameMode(TSubclassOf<AGameModeBase> Class)
{
	// A null Class falls back to AGameModeBase itself. Until the spawn returns, its BeginPlay
	// included, GetAuthGameMode does not yet give the new mode.
	AGameModeBase* Mode = SpawnActor<AGameModeBase>(Class.Get());
	GameMode = Mode;
	return Mode;
}

APlayerController* UWorld::SpawnPlayerController()
{
	AGameModeBase* Mode = GetAuthGameMode();
	if (!Mode || !Mode->PlayerControllerClass)
	{
		return nullptr;
	}
	APlayerController* PC = SpawnActor<APlayerController>(Mode->PlayerControllerClass.Get());
	PlayerController = PC;
	return PC;
}

AGameModeBase* UWorld::GetAuthGameMode() const
{
	return GameMode.Get();
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	return PlayerController.Get();
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	// Set before the loop, so that actors spawned by it start themselves in SpawnActor; the
	// snapshot does not contain them.
	bBegunPlay = true;
	// Actors spawned inside a BeginPlay begin on their own spawn.
	const TArray<AActor*> Snapshot = Actors;
	for (AActor* Actor : Snapshot)
	{
		if (IsValid(Actor) && !Actor->HasActorBegunPlay())
		{
			Actor->BeginPlay();
		}
	}
}

void UWorld::EndPlay(EEndPlayReason::Type Reason)
{
	// The player controller ends first: it owns the game's state.
	if (APlayerController* PC = GetFirstPlayerController())
	{
		DestroyActor(PC, Reason);
	}
	// Newest first, rereading the list each time because an EndPlay may spawn or destroy other
	// actors.
	while (!Actors.IsEmpty())
	{
		DestroyActor(Actors.Last(), Reason);
	}
	Audio.StopAll();
	AudioComponents.Empty();
	bBegunPlay = false;
}

void UWorld::Tick(float DeltaSeconds)
{
	DeltaTime = DeltaSeconds;
	// Real time also runs while paused: a paused tick of 0.5 adds 0.5 here and nothing to
	// TimeSeconds.
	RealTimeSeconds += DeltaSeconds;
	if (!bIsPaused)
	{
		TimeSeconds += DeltaSeconds;
	}
	// Actors spawned during this loop first tick next frame; those destroyed during it fail the
	// IsValid check.
	const TArray<AActor*> Snapshot = Actors;
	for (AActor* Actor : Snapshot)
	{
		if (!IsValid(Actor) || !Actor->PrimaryActorTick.bCanEverTick || !Actor->PrimaryActorTick.bStartWithTickEnabled)
		{
			continue;
		}
		if (bIsPaused && !Actor->PrimaryActorTick.bTickEvenWhenPaused)
		{
			continue;
		}
		Actor->Tick(DeltaSeconds);
	}
	if (!bIsPaused)
	{
		const TArray<TWeakObjectPtr<UActorComponent>> Registered = Components;
		for (const TWeakObjectPtr<UActorComponent>& C : Registered)
		{
			if (UActorComponent* Component = C.Get(); Component && Component->bWantsTick)
			{
				Component->TickComponent(DeltaSeconds);
			}
		}
	}
	// Located sounds are heard from the player's listener.
	if (APlayerController* PC = GetFirstPlayerController())
	{
		FVector Location;
		FRotator Rotation;
		if (PC->GetAudioListenerPosition(Location, Rotation))
		{
			Audio.SetListener(Location, Rotation);
		}
	}
	// Sounds go on while paused: menus click and the music keeps playing.
	Audio.Update(DeltaSeconds);
}

void UWorld::AddRegisteredComponent(UActorComponent* Component)
{
	// Registering twice keeps one entry, so a component ticks once a frame.
	Components.AddUnique(Component);
}

void UWorld::RemoveRegisteredComponent(UActorComponent* Component)
{
	Components.Remove(TWeakObjectPtr<UActorComponent>(Component));
	Components.RemoveAll([](const TWeakObjectPtr<UActorComponent>& C) { return !C.IsValid(); });
}

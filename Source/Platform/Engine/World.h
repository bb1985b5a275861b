// UWorld: the actors of the running game, its game mode and player
// controller, pause, the audio of the world and its per-frame tick.
#pragma once

#include "Platform/CoreUObject/SubclassOf.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioDevice.h"

class AGameModeBase;
class APlayerController;
class UAudioComponent;
class UGameViewportClient;

enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

struct FActorSpawnParameters
{
	FName Name;
	AActor* Owner = nullptr;
	// Nothing here collides: every handling spawns.
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
};

class UWorld : public UObject
{
public:
	UWorld();
	~UWorld() override;

	// Makes an actor of Class (T or derived), puts its root component at the
	// transform and, once the world has begun play, runs its BeginPlay.
	AActor* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Params);
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform = FTransform::Identity,
		const FActorSpawnParameters& Params = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class ? Class : StaticClass<T>(), Transform, Params));
	}
	template <typename T>
	T* SpawnActor(const FTransform& Transform = FTransform::Identity,
		const FActorSpawnParameters& Params = FActorSpawnParameters())
	{
		return SpawnActor<T>(StaticClass<T>(), Transform, Params);
	}
	// EndPlay, then the actor and everything in it destroyed.
	bool DestroyActor(AActor* Actor, EEndPlayReason::Type Reason = EEndPlayReason::Destroyed);
	// Live actors, oldest first.
	const TArray<AActor*>& GetActors() const { return Actors; }

	// The game mode (spawned from Class), then the local player controller
	// from its PlayerControllerClass; empty pawn, HUD and spectator classes
	// spawn nothing.
	AGameModeBase* SetGameMode(TSubclassOf<AGameModeBase> Class);
	APlayerController* SpawnPlayerController();
	AGameModeBase* GetAuthGameMode() const;
	APlayerController* GetFirstPlayerController() const;

	// BeginPlay of every actor spawned so far; later actors begin on spawn.
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	// EndPlay of every actor (the reason Quit at shut-down), then all destroyed.
	void EndPlay(EEndPlayReason::Type Reason);

	// One frame: actors that tick (only those that tick even when paused
	// while the game is paused), registered components, then the audio.
	void Tick(float DeltaSeconds);
	void SetPaused(bool bPaused) { bIsPaused = bPaused; }
	bool IsPaused() const { return bIsPaused; }
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTime; }

	FAudioDevice& GetAudioDevice() { return Audio; }
	// The component to tell when the sound with this id finishes.
	void TrackAudioComponent(int32 SoundId, UAudioComponent* Component);
	UGameViewportClient* GetGameViewport() const { return GameViewport; }
	void SetGameViewport(UGameViewportClient* Viewport) { GameViewport = Viewport; }

	// A component that registered in this world (or left it).
	void AddRegisteredComponent(UActorComponent* Component);
	void RemoveRegisteredComponent(UActorComponent* Component);
	const TArray<TWeakObjectPtr<UActorComponent>>& GetRegisteredComponents() const { return Components; }

	// Asks the loop to end after the current frame.
	void RequestQuit() { bQuitRequested = true; }
	bool IsQuitRequested() const { return bQuitRequested; }

private:
	TArray<AActor*> Actors;
	TArray<TWeakObjectPtr<UActorComponent>> Components;
	TWeakObjectPtr<AGameModeBase> GameMode;
	TWeakObjectPtr<APlayerController> PlayerController;
	UGameViewportClient* GameViewport = nullptr;
	FAudioDevice Audio;
	TMap<int32, TWeakObjectPtr<UAudioComponent>> AudioComponents;
	double TimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	float DeltaTime = 0.0f;
	bool bBegunPlay = false;
	bool bIsPaused = false;
	bool bQuitRequested = false;
};

// The engine's base classes and asset classes, registered under
// "/Script/Engine".
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/DataAsset.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Engine/SaveGame.h"
#include "Platform/Engine/SceneComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SoundAttenuation.h"
#include "Platform/Engine/SoundBase.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/Texture2D.h"

UActorComponent::~UActorComponent() = default;

AActor* UActorComponent::GetOwner() const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (AActor* Actor = Cast<AActor>(Outer))
		{
			return Actor;
		}
	}
	return nullptr;
}

USceneComponent::~USceneComponent() = default;
AActor::~AActor() = default;
APlayerController::~APlayerController() = default;

AGameModeBase::AGameModeBase() : PlayerControllerClass(StaticClass<APlayerController>())
{
}

AGameModeBase::~AGameModeBase() = default;
ACameraActor::~ACameraActor() = default;
UDataAsset::~UDataAsset() = default;
USaveGame::~USaveGame() = default;
UStaticMesh::~UStaticMesh() = default;
UMaterialInterface::~UMaterialInterface() = default;
UTexture2D::~UTexture2D() = default;
USkeletalMesh::~USkeletalMesh() = default;
UAnimSequence::~UAnimSequence() = default;
USoundBase::~USoundBase() = default;
USoundAttenuation::~USoundAttenuation() = default;

template <>
struct TReflection<AActor>
{
	static void Register(FReflectionBuilder& R)
	{
		R.Class<UActorComponent, UObject>(TEXT("ActorComponent"));
		R.Class<USceneComponent, UActorComponent>(TEXT("SceneComponent"));
		R.Class<AActor, UObject>(TEXT("Actor"))
			.Property<&AActor::RootComponent>(TEXT("RootComponent"), CPF_InstancedReference);
		R.Class<APlayerController, AActor>(TEXT("PlayerController"), CLASS_NotPlaceable, TEXT("Game"));
		R.Class<AGameModeBase, AActor>(TEXT("GameModeBase"), CLASS_Transient | CLASS_NotPlaceable, TEXT("Game"));
		R.Class<ACameraActor, AActor>(TEXT("CameraActor"));
		R.Class<UDataAsset, UObject>(TEXT("DataAsset"));
		R.Class<USaveGame, UObject>(TEXT("SaveGame"));
		R.Class<UStaticMesh, UObject>(TEXT("StaticMesh"));
		R.Class<UMaterialInterface, UObject>(TEXT("MaterialInterface"));
		R.Class<UTexture2D, UObject>(TEXT("Texture2D"));
		R.Class<USkeletalMesh, UObject>(TEXT("SkeletalMesh"));
		R.Class<UAnimSequence, UObject>(TEXT("AnimSequence"));
		R.Class<USoundBase, UObject>(TEXT("SoundBase"));
		R.Class<USoundAttenuation, UObject>(TEXT("SoundAttenuation"));
	}
};

static const FReflectionGroup GEngineGroup(TEXT("/Script/Engine"), &TReflection<AActor>::Register);

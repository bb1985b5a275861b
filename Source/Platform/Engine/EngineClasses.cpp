// The engine's base classes and asset classes, registered under
// "/Script/Engine".
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LightComponents.h"
#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/Engine/SceneEffectComponents.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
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

// The header only declares this destructor, so the program needs exactly one definition of it. The
// same holds for the other defaulted destructors here.
UActorComponent::~UActorComponent() = default;

// Climbs from outer to outer until it meets an actor. A component made inside another component of
// an actor therefore has that actor as its owner, while one made directly in a world gets null.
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

// PlayerControllerClass starts out as the plain controller class, so it names a usable class even
// when a game mode chooses none.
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

// Registers the whole group, not just AActor. Specialising on AActor matters for access: AActor
// and ACameraActor both name TReflection<AActor> as a friend, which lets the code below take the
// addresses of their non-public component members.
template <>
struct TReflection<AActor>
{
	// Each class names its direct base as the second type, and a base from this group is
	// registered ahead of the classes built on it. Keep that order when adding one.
	static void Register(FReflectionBuilder& R)
	{
		R.Class<UActorComponent, UObject>(TEXT("ActorComponent"));
		R.Class<USceneComponent, UActorComponent>(TEXT("SceneComponent"));
		// RootComponent is listed as a property so that reflection knows of the reference. The
		// flag marks it as pointing to a component instanced for the actor rather than to a shared
		// asset.
		R.Class<AActor, UObject>(TEXT("Actor"))
			.Property<&AActor::RootComponent>(TEXT("RootComponent"), CPF_InstancedReference);
		R.Class<APlayerController, AActor>(TEXT("PlayerController"), CLASS_NotPlaceable, TEXT("Game"));
		R.Class<AGameModeBase, AActor>(TEXT("GameModeBase"), CLASS_Transient | CLASS_NotPlaceable, TEXT("Game"));
		R.Class<ACameraActor, AActor>(TEXT("CameraActor"))
			.Property<&ACameraActor::CameraComponent>(TEXT("CameraComponent"), CPF_InstancedReference);
		R.Class<UDataAsset, UObject>(TEXT("DataAsset"));
		R.Class<USaveGame, UObject>(TEXT("SaveGame"));
		// Asset classes: the properties their asset files set.
		R.Struct<FLinearColor>(TEXT("LinearColor"))
			.Property<&FLinearColor::R>(TEXT("R"))
			.Property<&FLinearColor::G>(TEXT("G"))
			.Property<&FLinearColor::B>(TEXT("B"))
			.Property<&FLinearColor::A>(TEXT("A"));
		// Registered ahead of the asset classes, like the colour struct above, with its members
		// open to access by name.
		R.Struct<FVector>(TEXT("Vector"))
			.Property<&FVector::X>(TEXT("X"))
			.Property<&FVector::Y>(TEXT("Y"))
			.Property<&FVector::Z>(TEXT("Z"));
		// The strings are the names asset files use, so they form a file format. A C++ member can
		// be renamed freely as long as its string stays; changing the string cuts off existing
		// files.
		R.Class<UStaticMesh, UObject>(TEXT("StaticMesh"))
			.Property<&UStaticMesh::Shape>(TEXT("Shape"))
			.Property<&UStaticMesh::File>(TEXT("File"))
			.Property<&UStaticMesh::Materials>(TEXT("Materials"))
			.Property<&UStaticMesh::Size>(TEXT("Size"))
			.Property<&UStaticMesh::Origin>(TEXT("Origin"));
		R.Class<UMaterialInterface, UObject>(TEXT("MaterialInterface"))
			.Property<&UMaterialInterface::Parent>(TEXT("Parent"))
			.Property<&UMaterialInterface::bTranslucent>(TEXT("bTranslucent"))
			.Property<&UMaterialInterface::ScalarParameters>(TEXT("ScalarParameters"))
			.Property<&UMaterialInterface::VectorParameters>(TEXT("VectorParameters"))
			.Property<&UMaterialInterface::TextureParameters>(TEXT("TextureParameters"));
		R.Class<UTexture2D, UObject>(TEXT("Texture2D")).Property<&UTexture2D::Source>(TEXT("Source"));
		R.Class<USkeletalMesh, UObject>(TEXT("SkeletalMesh"))
			.Property<&USkeletalMesh::Shape>(TEXT("Shape"))
			.Property<&USkeletalMesh::File>(TEXT("File"))
			.Property<&USkeletalMesh::Materials>(TEXT("Materials"))
			.Property<&USkeletalMesh::Size>(TEXT("Size"));
		// A property that is not set keeps its initial value from the class: Length is then 1
		// second and the amplitudes are 0, which gives a figure that stands still.
		R.Class<UAnimSequence, UObject>(TEXT("AnimSequence"))
			.Property<&UAnimSequence::Length>(TEXT("Length"))
			.Property<&UAnimSequence::Stride>(TEXT("Stride"))
			.Property<&UAnimSequence::Swing>(TEXT("Swing"))
			.Property<&UAnimSequence::Bob>(TEXT("Bob"))
			.Property<&UAnimSequence::Lean>(TEXT("Lean"))
			.Property<&UAnimSequence::Reach>(TEXT("Reach"))
			.Property<&UAnimSequence::Topple>(TEXT("Topple"));
		// Volume is the asset's own level, which HVSoundParams multiplies into each start. The
		// length is not among the registered properties.
		R.Class<USoundBase, UObject>(TEXT("SoundBase"))
			.Property<&USoundBase::Source>(TEXT("Source"))
			.Property<&USoundBase::bLooping>(TEXT("bLooping"))
			.Property<&USoundBase::Volume>(TEXT("Volume"));
		// These two describe full volume up to a radius and the stretch over which the sound then
		// falls silent.
		R.Class<USoundAttenuation, UObject>(TEXT("SoundAttenuation"))
			.Property<&USoundAttenuation::InnerRadius>(TEXT("InnerRadius"))
			.Property<&USoundAttenuation::FalloffDistance>(TEXT("FalloffDistance"));

		// The run-time classes: worlds, components, the viewport and settings.
		R.Class<UWorld, UObject>(TEXT("World"), CLASS_Transient);
		// The abstract flag marks shared bases that are not meant to be instantiated themselves;
		// the concrete components derive from them.
		R.Class<UPrimitiveComponent, USceneComponent>(TEXT("PrimitiveComponent"), CLASS_Abstract);
		R.Class<UStaticMeshComponent, UPrimitiveComponent>(TEXT("StaticMeshComponent"));
		// An instanced mesh is also a static mesh component, so a cast to UStaticMeshComponent
		// accepts both. Code that treats them differently has to test for the instanced class
		// first.
		R.Class<UInstancedStaticMeshComponent, UStaticMeshComponent>(TEXT("InstancedStaticMeshComponent"));
		R.Class<UProceduralMeshComponent, UPrimitiveComponent>(TEXT("ProceduralMeshComponent"));
		R.Class<USkeletalMeshComponent, UPrimitiveComponent>(TEXT("SkeletalMeshComponent"));
		R.Class<ULightComponent, USceneComponent>(TEXT("LightComponent"), CLASS_Abstract);
		R.Class<ULocalLightComponent, ULightComponent>(TEXT("LocalLightComponent"), CLASS_Abstract);
		R.Class<UPointLightComponent, ULocalLightComponent>(TEXT("PointLightComponent"));
		// Derived from the point light, so a cast to UPointLightComponent succeeds for a spot
		// light too; test for the spot light first where the two differ.
		R.Class<USpotLightComponent, UPointLightComponent>(TEXT("SpotLightComponent"));
		R.Class<UDirectionalLightComponent, ULightComponent>(TEXT("DirectionalLightComponent"));
		R.Class<UExponentialHeightFogComponent, USceneComponent>(TEXT("ExponentialHeightFogComponent"));
		R.Class<UPostProcessComponent, USceneComponent>(TEXT("PostProcessComponent"));
		R.Class<UCameraComponent, USceneComponent>(TEXT("CameraComponent"));
		R.Class<UAudioComponent, USceneComponent>(TEXT("AudioComponent"));
		// A material made at run time can stand wherever a UMaterialInterface is expected, for
		// instance in SetMaterial. Transient marks it as not meant to be saved.
		R.Class<UMaterialInstanceDynamic, UMaterialInterface>(TEXT("MaterialInstanceDynamic"), CLASS_Transient);
		R.Class<UGameViewportClient, UObject>(TEXT("GameViewportClient"), CLASS_Transient);
		R.Class<UEngine, UObject>(TEXT("Engine"), CLASS_Transient);
		// The flags argument comes before the name, so CLASS_None has to be written out even
		// though no flag is wanted.
		R.Class<UGameUserSettings, UObject>(TEXT("GameUserSettings"), CLASS_None, TEXT("GameUserSettings"));
	}
};

// Constructed during static initialisation, before main runs. It receives the address of Register,
// not a result. The order of such objects across source files is not fixed, so other static
// initialisers should not count on these classes being there.
static const FReflectionGroup GEngineGroup(TEXT("/Script/Engine"), &TReflection<AActor>::Register);

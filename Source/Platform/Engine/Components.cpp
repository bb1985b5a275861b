// Mesh, light, effect, camera and audio components.
#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/LightComponents.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/Engine/SceneEffectComponents.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/SoundAttenuation.h"
#include "Platform/Engine/SoundBase.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"

UPrimitiveComponent::~UPrimitiveComponent() = default;
UStaticMeshComponent::~UStaticMeshComponent() = default;
UInstancedStaticMeshComponent::~UInstancedStaticMeshComponent() = default;
UProceduralMeshComponent::~UProceduralMeshComponent() = default;
USkeletalMeshComponent::~USkeletalMeshComponent() = default;
ULightComponent::~ULightComponent() = default;
ULocalLightComponent::~ULocalLightComponent() = default;
UPointLightComponent::~UPointLightComponent() = default;
USpotLightComponent::~USpotLightComponent() = default;
UDirectionalLightComponent::~UDirectionalLightComponent() = default;
UExponentialHeightFogComponent::~UExponentialHeightFogComponent() = default;
UPostProcessComponent::~UPostProcessComponent() = default;
UCameraComponent::~UCameraComponent() = default;
UAudioComponent::~UAudioComponent() = default;

int32 UPrimitiveComponent::GetNumMaterials() const
{
	// Overrides may reach past the mesh's own slots: 2 mesh materials and 4 override slots count
	// as 4.
	return FMath::Max(GetNumMeshMaterials(), OverrideMaterials.Num());
}

UMaterialInterface* UPrimitiveComponent::GetMaterial(int32 ElementIndex) const
{
	// An empty override slot falls through to the mesh's material, so setting a slot to null
	// restores the mesh's own one.
	if (OverrideMaterials.IsValidIndex(ElementIndex) && OverrideMaterials[ElementIndex])
	{
		return OverrideMaterials[ElementIndex];
	}
	return ElementIndex >= 0 && ElementIndex < GetNumMeshMaterials() ? GetMeshMaterial(ElementIndex) : nullptr;
}

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	// Slots past a handful are a mistake, not a mesh.
	if (ElementIndex < 0 || ElementIndex >= 256)
	{
		return;
	}
	// Growing leaves the slots in between empty: setting slot 2 on an empty list makes three
	// slots, and GetMaterial still takes 0 and 1 from the mesh.
	if (OverrideMaterials.Num() <= ElementIndex)
	{
		OverrideMaterials.SetNum(ElementIndex + 1);
	}
	OverrideMaterials[ElementIndex] = Material;
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	// The result tells whether the mesh changed, so assigning the current one again gives false.
	if (StaticMesh.Get() == NewMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	return true;
}

int32 UStaticMeshComponent::GetNumMeshMaterials() const
{
	return StaticMesh ? StaticMesh->GetNumMaterials() : 0;
}

UMaterialInterface* UStaticMeshComponent::GetMeshMaterial(int32 Index) const
{
	return StaticMesh ? StaticMesh->GetMaterial(Index) : nullptr;
}

// Turns a world transform into one relative to the component, undoing its translation, rotation
// and scale in that order. With an unrotated component at X = 100 and scale 2, a world X of 300
// becomes (300 - 100) / 2 = 100.
FTransform UInstancedStaticMeshComponent::ToComponentSpace(const FTransform& World) const
{
	const FTransform C = GetComponentTransform();
	FTransform Local;
	const FVector Offset = C.Rotation.UnrotateVector(World.Translation - C.Translation);
	// A component flattened to scale 0 on an axis has no inverse there; 0 keeps infinities and
	// NaNs out of the stored instance.
	auto Div = [](double A, double B) { return B != 0 ? A / B : 0.0; };
	Local.Translation = FVector(Div(Offset.X, C.Scale3D.X), Div(Offset.Y, C.Scale3D.Y), Div(Offset.Z, C.Scale3D.Z));
	Local.Scale3D = FVector(Div(World.Scale3D.X, C.Scale3D.X), Div(World.Scale3D.Y, C.Scale3D.Y),
		Div(World.Scale3D.Z, C.Scale3D.Z));
	// Each world axis is turned into the component's frame and the rotation is rebuilt from the
	// three, because subtracting pitch, yaw and roll one by one is wrong for combined rotations.
	Local.Rotation = HVRotatorFromAxes(C.Rotation.UnrotateVector(World.Rotation.GetAxis(EAxis::X)),
		C.Rotation.UnrotateVector(World.Rotation.GetAxis(EAxis::Y)),
		C.Rotation.UnrotateVector(World.Rotation.GetAxis(EAxis::Z)));
	return Local;
}

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
	return Instances.Add(bWorldSpace ? ToComponentSpace(InstanceTransform) : InstanceTransform);
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutTransform,
	bool bWorldSpace) const
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	// Instances are stored relative to the component, so the world transform is composed on each
	// call and follows the component when it moves.
	OutTransform = bWorldSpace ? HVComposeTransforms(GetComponentTransform(), Instances[InstanceIndex])
							   : Instances[InstanceIndex];
	return true;
}

bool UInstancedStaticMeshComponent::UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewTransform,
	bool bWorldSpace)
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	Instances[InstanceIndex] = bWorldSpace ? ToComponentSpace(NewTransform) : NewTransform;
	return true;
}

bool UInstancedStaticMeshComponent::RemoveInstance(int32 InstanceIndex)
{
	if (!Instances.IsValidIndex(InstanceIndex))
	{
		return false;
	}
	// Later instances move down by one, so an index the caller kept past this one now names its
	// neighbour. Remove several from the highest index down.
	Instances.RemoveAt(InstanceIndex);
	return true;
}

void UProceduralMeshComponent::CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices,
	const TArray<int32>& Triangles, const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
	const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision)
{
	if (SectionIndex < 0 || SectionIndex >= 256)
	{
		return;
	}
	if (Sections.Num() <= SectionIndex)
	{
		Sections.SetNum(SectionIndex + 1);
	}
	FProcMeshSection& S = Sections[SectionIndex];
	// The slot is cleared before the input is checked, so rejected data leaves an empty section
	// instead of the previous geometry.
	S = FProcMeshSection();
	S.bEnableCollision = bCreateCollision;
	// Each index must name a vertex: with 4 vertices, 0 to 3 pass and a 4 rejects the whole
	// section before anything is copied.
	for (int32 Index : Triangles)
	{
		if (Index < 0 || Index >= Vertices.Num())
		{
			return;
		}
	}
	if (Triangles.Num() % 3 != 0)
	{
		return;
	}
	S.Vertices = Vertices;
	S.Triangles = Triangles;
	S.Normals = Normals;
	S.UV0 = UV0;
	S.VertexColors = VertexColors;
	S.Tangents = Tangents;
}

void UProceduralMeshComponent::UpdateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices,
	const TArray<FVector>& Normals, const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors,
	const TArray<FProcMeshTangent>& Tangents)
{
	// The triangles are kept from CreateMeshSection, and their indices were checked against the
	// old vertex count. Requiring the same count keeps them in range; a mesh with another count
	// has to be created anew.
	if (!Sections.IsValidIndex(SectionIndex) || Sections[SectionIndex].Vertices.Num() != Vertices.Num())
	{
		return;
	}
	FProcMeshSection& S = Sections[SectionIndex];
	S.Vertices = Vertices;
	// This and the three checks below treat an array of another length, an empty one included, as
	// not supplied: the section keeps its earlier values.
	if (Normals.Num() == Vertices.Num())
	{
		S.Normals = Normals;
	}
	if (UV0.Num() == Vertices.Num())
	{
		S.UV0 = UV0;
	}
	if (VertexColors.Num() == Vertices.Num())
	{
		S.VertexColors = VertexColors;
	}
	if (Tangents.Num() == Vertices.Num())
	{
		S.Tangents = Tangents;
	}
}

void UProceduralMeshComponent::SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility)
{
	if (Sections.IsValidIndex(SectionIndex))
	{
		Sections[SectionIndex].bSectionVisible = bNewVisibility;
	}
}

bool UProceduralMeshComponent::IsMeshSectionVisible(int32 SectionIndex) const
{
	return Sections.IsValidIndex(SectionIndex) && Sections[SectionIndex].bSectionVisible;
}

const FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex) const
{
	// The pointer leads into the Sections array, so a later CreateMeshSection that grows the array
	// can leave it dangling. Fetch it again instead of storing it.
	return Sections.IsValidIndex(SectionIndex) ? &Sections[SectionIndex] : nullptr;
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
	// The world ticks registered components that ask for it; without this flag Position would
	// never advance.
	bWantsTick = true;
}

void USkeletalMeshComponent::PlayAnimation(UAnimSequence* NewAnim, bool bLooping)
{
	Animation = NewAnim;
	bLoop = bLooping;
	Position = 0.0f;
	// Passing null is the way to stop: it rewinds the position and leaves nothing playing.
	bPlaying = NewAnim != nullptr;
}

void USkeletalMeshComponent::TickComponent(float DeltaSeconds)
{
	if (!bPlaying || !Animation)
	{
		return;
	}
	const float Length = FMath::Max(0.0f, Animation->GetPlayLength());
	Position += DeltaSeconds * PlayRate;
	// Handled before the loop branch, since fmod by a length of 0 gives NaN. A looping animation
	// stays playing at position 0, a one-shot ends at once.
	if (Length <= 0.0f)
	{
		Position = 0.0f;
		bPlaying = bLoop;
		return;
	}
	if (bLoop)
	{
		// The remainder keeps the overshoot, so a loop does not drift: at length 2, position 2.3
		// becomes 0.3. It also keeps the sign, so when playing backward -0.5 stays -0.5 and the
		// step below makes it 1.5.
		Position = std::fmod(Position, Length);
		if (Position < 0.0f)
		{
			Position += Length;
		}
	}
	else if (Position >= Length || Position < 0.0f)
	{
		// A one-shot holds its last pose.
		Position = FMath::Clamp(Position, 0.0f, Length);
		// Only the flag changes, not the animation or position. Played backward, a one-shot ends
		// on its first pose, as the clamp then gives 0.
		bPlaying = false;
	}
}

int32 USkeletalMeshComponent::GetNumMeshMaterials() const
{
	return SkeletalMesh ? SkeletalMesh->GetNumMaterials() : 0;
}

UMaterialInterface* USkeletalMeshComponent::GetMeshMaterial(int32 Index) const
{
	return SkeletalMesh ? SkeletalMesh->GetMaterial(Index) : nullptr;
}

ACameraActor::ACameraActor()
{
	// The component has to exist before it can become the root, which then gives the actor its
	// location and rotation.
	CameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComponent"));
	SetRootComponent(CameraComponent);
}

FAudioDevice::FPlayParams HVSoundParams(const USoundBase* Sound, float Volume, float Pitch, float StartTime)
{
	FAudioDevice::FPlayParams P;
	P.Sound = Sound;
	P.SoundName = Sound ? Sound->GetName() : FString();
	P.Duration = Sound ? Sound->GetDuration() : 0.0f;
	P.bLooping = Sound && Sound->IsLooping();
	P.Volume = Volume * (Sound ? Sound->Volume : 1.0f);
	P.Pitch = Pitch;
	P.StartTime = StartTime;
	return P;
}

UWorld* UAudioComponent::GetAudioWorld() const
{
	UWorld* World = GetWorld();
	// A component made without an actor can still live inside a world, so the chain of outers is
	// searched and the nearest world taken.
	if (!World)
	{
		for (UObject* Outer = GetOuter(); Outer && !World; Outer = Outer->GetOuter())
		{
			World = Cast<UWorld>(Outer);
		}
	}
	return World;
}

FAudioDevice* UAudioComponent::GetAudio() const
{
	UWorld* World = GetAudioWorld();
	return World ? &World->GetAudioDevice() : nullptr;
}

void UAudioComponent::Play(float StartTime)
{
	FAudioDevice* Audio = GetAudio();
	if (!Audio || !Sound || !IsValid(this))
	{
		return;
	}
	if (SoundId != 0)
	{
		// A restart, not an end: the component forgets the old sound first so
		// that its finishing neither stops nor destroys the component.
		const int32 OldId = SoundId;
		SoundId = 0;
		Audio->Stop(OldId);
	}
	// The volume passed is 1 because VolumeMultiplier is handed to the device separately below;
	// passing it here as well would apply it twice.
	FAudioDevice::FPlayParams P = HVSoundParams(Sound, 1.0f, PitchMultiplier, StartTime);
	P.bUISound = bIsUISound;
	// Whether the sound is located is settled now: the device ignores later moves of a sound that
	// was started without a location.
	if (bLocated)
	{
		P.Location = GetComponentLocation();
		if (AttenuationSettings)
		{
			P.Attenuation = AttenuationSettings->GetSettings();
		}
	}
	SoundId = Audio->Play(P);
	Audio->SetVolumeMultiplier(SoundId, VolumeMultiplier);
	if (UWorld* World = GetAudioWorld())
	{
		// Done last because the id exists only once the device has started the sound. It links
		// that id to this component.
		World->TrackAudioComponent(SoundId, this);
	}
}

void UAudioComponent::Stop()
{
	if (FAudioDevice* Audio = GetAudio(); Audio && SoundId != 0)
	{
		// Stopping reports the end back through NotifySoundFinished.
		Audio->Stop(SoundId);
	}
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime, EAudioFaderCurve Curve)
{
	Play(StartTime);
	if (FAudioDevice* Audio = GetAudio(); Audio && SoundId != 0)
	{
		// A fade of no length sets the gain to 0 at once, and the next fade starts from the gain
		// it finds. Without this call the sound would begin at full gain. Fading to 1 over 2 s
		// then gives 0.5 after 1 s.
		Audio->FadeIn(SoundId, 0.0f, 0.0f, Curve);
		Audio->FadeIn(SoundId, FadeInDuration, FadeVolumeLevel, Curve);
	}
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, EAudioFaderCurve Curve)
{
	if (FAudioDevice* Audio = GetAudio(); Audio && SoundId != 0)
	{
		// SoundId stays set while the fade runs, so the sound still counts as playing and can be
		// adjusted until its end is reported.
		Audio->FadeOut(SoundId, FadeOutDuration, FadeVolumeLevel, Curve);
	}
}

void UAudioComponent::SetVolumeMultiplier(float NewVolumeMultiplier)
{
	// Kept even when nothing plays, because the next Play starts with it.
	VolumeMultiplier = NewVolumeMultiplier;
	if (FAudioDevice* Audio = GetAudio(); Audio && SoundId != 0)
	{
		Audio->SetVolumeMultiplier(SoundId, NewVolumeMultiplier);
	}
}

void UAudioComponent::SetPitchMultiplier(float NewPitchMultiplier)
{
	PitchMultiplier = NewPitchMultiplier;
	if (FAudioDevice* Audio = GetAudio(); Audio && SoundId != 0)
	{
		Audio->SetPitchMultiplier(SoundId, NewPitchMultiplier);
	}
}

bool UAudioComponent::IsPlaying() const
{
	const FAudioDevice* Audio = IsValid(this) ? GetAudio() : nullptr;
	return Audio && SoundId != 0 && Audio->IsPlaying(SoundId);
}

void UAudioComponent::SetWorldLocation(const FVector& NewLocation)
{
	USceneComponent::SetWorldLocation(NewLocation);
	if (FAudioDevice* Audio = GetAudio(); Audio && SoundId != 0)
	{
		// Reads the location back after the move, so the sound gets the component's resulting
		// world position.
		Audio->SetLocation(SoundId, GetComponentLocation());
	}
}

void UAudioComponent::NotifySoundFinished()
{
	// Cleared first, so that the component counts as stopped and later calls no longer use the
	// finished id. This happens without bAutoDestroy too, and such a component can be played
	// again.
	SoundId = 0;
	if (bAutoDestroy && IsValid(this))
	{
		// Leaves the world's list while still valid; marking comes second.
		UnregisterComponent();
		MarkAsGarbage();
	}
}

// The art data asset "/Game/Hushvault/DA_HVArt.DA_HVArt": meshes, materials
// and textures of every part kind, the HUD's icon maps, the figures and their
// animations, the sounds and music by cue name, and the emotes.
#pragma once

#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/DataAsset.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SoundAttenuation.h"
#include "Platform/Engine/SoundBase.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/Texture2D.h"

// One emote: a flipbook of Frames pictures laid out on a sprite sheet of
// Columns by Rows, looping every Seconds.
USTRUCT(BlueprintType)
struct FHVEmoteArt
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TObjectPtr<UTexture2D> Texture;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Name;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Frames = 1;
	// The sheet has Columns * Rows cells, and Frames may be fewer: 7 frames on a 4 by 2 sheet
	// leave one cell over. The defaults of 1 describe a single still picture filling the texture.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Columns = 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Rows = 1;
	// Length of the whole loop, not of one picture: 8 frames in 1.0 seconds show each for 0.125.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Seconds = 1.0f;
};

// Holds references only, filled in through the editor. No field has a fallback here, so an
// unassigned pointer is null and users must test the parts they can do without.
UCLASS()
class UHVArtSet : public UDataAsset
{
	GENERATED_BODY()

public:
	~UHVArtSet() override;

	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Floor;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> FloorMaterial;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> WallBlock;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> WallFace;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> WallTrim;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Crate;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Intel;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> IntelMaterial;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Lamp;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> LampMaterial;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Ground;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Block6m;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Railing;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> SupportBeams;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Vent;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Cube;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Cylinder;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UStaticMesh> Sphere;
	// A material, not a mesh. The world view uses it for its discs, setting "Color" and "Glow",
	// and in place of a missing Overlay.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> Cone;
	// Parent of the instances SetPaint makes, which set "Color", "Metallic" and "Roughness".
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> Paint;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> Glow;
	// Optional: OverlayMaterial falls back to Cone when this is null.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> Overlay;
	// Takes the texture "Text" and the vectors "Origin" and "Size", both in world units. The floor
	// title is made only when this and Title are both assigned.
	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInterface> FloorText;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UTexture2D> Title;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UTexture2D> SpyIcon;
	// Look entries up with Find or Contains, here and in the other maps, because operator[]
	// asserts on a missing key.
	UPROPERTY(EditAnywhere)
	TMap<FString, TObjectPtr<UTexture2D>> GearIcons;
	UPROPERTY(EditAnywhere)
	TMap<FString, TObjectPtr<UTexture2D>> CallingCards;
	UPROPERTY(EditAnywhere)
	TMap<FString, TObjectPtr<UTexture2D>> Badges;
	UPROPERTY(EditAnywhere)
	TObjectPtr<USkeletalMesh> AgentMesh;
	UPROPERTY(EditAnywhere)
	TObjectPtr<USkeletalMesh> GuardMesh;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UAnimSequence> Idle;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UAnimSequence> Walk;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UAnimSequence> Jog;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UAnimSequence> Strike;
	UPROPERTY(EditAnywhere)
	TObjectPtr<UAnimSequence> Fall;
	// FName keys compare without regard to case, so two cues cannot differ by case alone.
	UPROPERTY(EditAnywhere)
	TMap<FName, TObjectPtr<USoundBase>> Sounds;
	UPROPERTY(EditAnywhere)
	TMap<FName, TObjectPtr<USoundBase>> Music;
	UPROPERTY(EditAnywhere)
	TObjectPtr<USoundAttenuation> Attenuation;
	// Entries are stored by value, so a pointer to one may dangle once the map is changed.
	UPROPERTY(EditAnywhere)
	TMap<FName, FHVEmoteArt> Emotes;
};

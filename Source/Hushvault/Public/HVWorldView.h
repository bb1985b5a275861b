// The actor that draws a base and a running raid in 3D. It never ticks by
// itself: the game mode that owns it drives it. Setup builds every component
// once from the simulation's layout; Present then moves, animates, recolours,
// shows and hides them from the simulation's state each frame. The actor owns
// no game state: it only reads the simulation.
//
// World units: 200 per tile (the simulation uses 100), the grid's centre at
// the world origin, rows growing toward -X and columns toward +Y.
#pragma once

#include "HVArtSet.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/LightComponents.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/Engine/SceneComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

class FHVRaidSim;
struct FHVRaidCamera;
struct FHVRaidGuard;
struct FHVCameraDef;
struct FHVLightDef;
class UMaterialInstanceDynamic;

// What a mode hands to Present each frame.
struct FHVViewFrame
{
	// Interpolation between the previous step (0) and the current step (1).
	float Fraction = 1.0f;
	// Seconds since the last call.
	float FrameTime = 0.0f;
	// A point in simulation units to mark (the gadget target, the builder's
	// selection), when bHighlight.
	FIntPoint Highlight;
	bool bHighlight = false;
	// Tiles to mark with route dots (the selected guard's stops).
	TArray<FIntPoint> RouteTiles;
	// Camera mount options to mark: a tile and the wall side (degrees) it
	// would hang on.
	TArray<TPair<FIntPoint, int32>> Mounts;
};

// One figure: the agent or a guard.
struct FHVPersonView
{
	TObjectPtr<USkeletalMeshComponent> Mesh;
	// Glow disc under the figure.
	TObjectPtr<UStaticMeshComponent> Ring;
	// The animation now playing.
	TObjectPtr<UAnimSequence> Anim;
	// One instance per material slot of the mesh.
	TArray<TObjectPtr<UMaterialInstanceDynamic>> Materials;
	// The figure's own colours, restored when it stops being drawn grey.
	FLinearColor PaintTint;
	FLinearColor LogoTint;
	bool bGrey = false;
};

struct FHVCameraView
{
	// World point of the head.
	FVector Base;
	// Wall bracket or pole.
	TObjectPtr<UStaticMeshComponent> Mount;
	TObjectPtr<UStaticMeshComponent> Head;
	TObjectPtr<UStaticMeshComponent> Lens;
	TObjectPtr<UMaterialInstanceDynamic> HeadMaterial;
	TObjectPtr<UMaterialInstanceDynamic> LensMaterial;
	TObjectPtr<USpotLightComponent> Beam;
	TObjectPtr<UProceduralMeshComponent> Cone;
	TObjectPtr<UMaterialInstanceDynamic> ConeFloor;
	TObjectPtr<UMaterialInstanceDynamic> ConeBeam;
	// Null without the floor-text material.
	TObjectPtr<UProceduralMeshComponent> TitleFan;
};

struct FHVGuardView
{
	FHVPersonView Person;
	TObjectPtr<USpotLightComponent> Flashlight;
	TObjectPtr<UProceduralMeshComponent> Cone;
	TObjectPtr<UMaterialInstanceDynamic> ConeFloor;
	TObjectPtr<UMaterialInstanceDynamic> ConeBeam;
	TObjectPtr<UProceduralMeshComponent> TitleFan;
};

struct FHVLampView
{
	TObjectPtr<UPointLightComponent> Light;
	TObjectPtr<UMaterialInstanceDynamic> HeadMaterial;
	TObjectPtr<UMaterialInstanceDynamic> PoolMaterial;
	// Null without the floor-text material.
	TObjectPtr<UStaticMeshComponent> TextPool;
};

UCLASS()
class AHVWorldView : public AActor
{
	GENERATED_BODY()

public:
	AHVWorldView();
	~AHVWorldView() override;

	// Builds every component of the base once. InSim is owned by the mode and
	// outlives this actor's use of it.
	void Setup(FHVRaidSim* InSim, UHVArtSet* InArt, bool bInShowAgent, bool bInGreyUndiscovered);
	// Draws the simulation's current state; changes nothing in it.
	void Present(const FHVViewFrame& Frame);

	// The world point of simulation point (X, Y) at height Z.
	FVector RaidToWorld(double X, double Y, double Z) const;
	// The tile under a world point; unset outside the grid.
	TOptional<FIntPoint> WorldToTile(const FVector& World) const;
	// The base's corners at floor and head height, for framing it.
	void AddBoundsPoints(TArray<FVector>& Points) const;
	// (Width, Height) of the layout.
	FIntPoint GridSize() const;
	// Shows the tile cursor on the tile, or hides it.
	void ShowTileCursor(TOptional<FIntPoint> Tile);

	// Fills a vision cone (and its title fan) from the apex (X, Y) in
	// simulation units, centre angle Theta, half-angle Half and range in
	// tiles. With a beam apex the cone's beam section rises from the floor
	// outline to it; without one the beam section is hidden.
	void BuildViewCone(UProceduralMeshComponent* Cone, double X, double Y, double Theta, int32 Half, int32 Range,
		TOptional<FVector> BeamApex, UProceduralMeshComponent* TitleFan);

private:
	friend struct TReflection<AHVWorldView>;
	// Tests read the components it made.
	friend class FHVWorldViewInspector;

	void BuildEnvironment();
	void BuildTiles();
	void BuildAgent();
	void BuildFacility();
	void BuildLamp(const FHVLightDef& Light);
	void BuildCamera(const FHVCameraDef& Camera);
	void BuildMarkers();

	// Component makers: each component is attached to Root, registered and
	// added to the actor's instance components.
	template <typename T>
	T* MakeComponent(const TCHAR* Name);
	UInstancedStaticMeshComponent* MakeInstancedMesh(const TCHAR* Name);
	// The instanced mesh of one part kind of the base, without collision.
	UInstancedStaticMeshComponent* MakePartKind(const TCHAR* Name, UStaticMesh* Mesh, bool bShadow = true);
	UPointLightComponent* MakePointLight(const TCHAR* Name);
	USpotLightComponent* MakeSpotLight(const TCHAR* Name);
	UProceduralMeshComponent* MakeProceduralMesh(const TCHAR* Name);
	UStaticMeshComponent* MakeStaticMesh(UStaticMesh* Mesh, const FVector& Location, const FRotator& Rotation,
		const FVector& Scale, UMaterialInterface* Material = nullptr);
	void SetPaint(UPrimitiveComponent* Component, const FLinearColor& Color, float Metallic, float Roughness);
	UMaterialInstanceDynamic* SetGlow(
		UPrimitiveComponent* Component, UMaterialInterface* Material, const FLinearColor& Color, float Glow);
	UStaticMeshComponent* MakeDisc(const FVector& Centre, double Radius, const FLinearColor& Color, double Lift);
	void MakePerson(FHVPersonView& View, USkeletalMesh* Mesh, const FLinearColor& PaintTint,
		const FLinearColor& LogoTint);
	// The vision-cone mesh with its floor and beam material instances.
	UProceduralMeshComponent* MakeConeMesh(TObjectPtr<UMaterialInstanceDynamic>& OutFloor,
		TObjectPtr<UMaterialInstanceDynamic>& OutBeam);
	// Null without the floor-text material.
	UProceduralMeshComponent* MakeTitleFan();
	// The cursor and mount-marker material: Overlay, or Cone when the art set
	// has none.
	UMaterialInterface* OverlayMaterial() const;

	void PlacePerson(FHVPersonView& View, FVector2D Point, float Yaw, UAnimSequence* Anim, float PlayRate,
		bool bLooping);
	void PlaceBeam(USpotLightComponent* Light, const FVector& Point, double Yaw, int32 Fov, int32 Range);
	void SetPersonGrey(FHVPersonView& View, bool bOn);
	void PresentCamera(const FHVRaidCamera& Camera, FHVCameraView& View, float Fraction);
	void PresentGuard(const FHVRaidGuard& Guard, FHVGuardView& View, float Fraction);
	void PresentMarkers(const FHVViewFrame& Frame);
	// The tile's centre as a world point at height Z.
	FVector TileToWorld(FIntPoint Tile, double Z) const;

	// The simulation drawn; owned by the mode.
	FHVRaidSim* Sim = nullptr;
	UPROPERTY()
	TObjectPtr<UHVArtSet> Art;
	// Draw the agent (raid and watch modes).
	bool bShowAgent = true;
	// Draw undiscovered cameras and guards grey instead of hiding them
	// (the owner watching a live raid).
	bool bGreyUndiscovered = false;
	// Sum of the frame times handed to Present; drives pulsing and spinning.
	float Time = 0.0f;
	TObjectPtr<UMaterialInstanceDynamic> FloorTextMaterial;
	// The root component; every other component is attached to it.
	UPROPERTY()
	TObjectPtr<USceneComponent> Root;
	TArray<FHVCameraView> CameraViews;
	TArray<FHVGuardView> GuardViews;
	TArray<FHVLampView> LampViews;
	FHVPersonView AgentView;
	// The agent is currently drawn as a guard.
	bool bAgentDisguised = false;
	// The agent's heading, simulation degrees.
	float AgentYaw = 270.0f;
	TObjectPtr<UPointLightComponent> AgentGlow;
	TObjectPtr<UStaticMeshComponent> Drone;
	TObjectPtr<UStaticMeshComponent> Rotors[4];
	TObjectPtr<USpotLightComponent> DroneLight;
	// Disc at the end of the agent's path; disc at the highlighted point.
	TObjectPtr<UStaticMeshComponent> MoveMarker;
	TObjectPtr<UStaticMeshComponent> HighlightMarker;
	// Plate, then four edge bars.
	TObjectPtr<UStaticMeshComponent> Cursor[5];
	TObjectPtr<UMaterialInstanceDynamic> IntelMaterial;
	TObjectPtr<UPointLightComponent> IntelLight;
	TObjectPtr<UMaterialInstanceDynamic> EntryGlow;
	// Made on demand by Present and reused; never destroyed before the actor.
	TArray<TObjectPtr<UStaticMeshComponent>> RouteDots;
	TArray<TObjectPtr<UStaticMeshComponent>> MountDiscs;
	TArray<TObjectPtr<UStaticMeshComponent>> MountHeads;
};

// What the world renderer draws, gathered from the world's components each
// frame without any GL: the view of the view target's camera, the meshes in
// batches (one per mesh kind, each instance with its own transform and
// colours), the procedural sections, the posed figures (as instances of their
// parts), the lights nearest the view's focus first, the moon and the fog.
#pragma once

#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/RenderGL/WorldMeshes.h"

class AActor;
class UMaterialInterface;
class UStaticMesh;
class UTexture2D;
class UWorld;

// How a material looks, from its parameters (an instance's own first, then
// its parents'), as the world's materials name them.
struct FHVMaterialLook
{
	// "Color", else "Colour", else "Paint Tint"; white without any. Linear.
	FLinearColor Color = FLinearColor::White;
	// "LogoTint": the figures' accents; the colour without it.
	FLinearColor Accent = FLinearColor::White;
	// "Glow": how strongly the surface lights itself (a lamp's "Brightness"
	// counts a fifth as much).
	float Glow = 0.0f;
	float Roughness = 0.8f;
	float Metallic = 0.0f;
	// Drawn see-through, added over what is behind (the base material's setting).
	bool bTranslucent = false;
	// A picture printed on the floor in world space: "Text" over the rectangle
	// from "Origin" (X, Y) of "Size" (X, Y).
	const UTexture2D* Text = nullptr;
	FVector2D TextOrigin;
	FVector2D TextSize{1.0, 1.0};
};

FHVMaterialLook HVMaterialLook(const UMaterialInterface* Material);

// One drawn copy of a mesh: where it is and its colours, laid out as the
// renderer's instance buffer reads it.
struct FHVSceneInstance
{
	FHVMat4 Transform;
	float Color[4];
	// Glow, roughness, metallic, unused.
	float Params[4];
	// The local lights that reach it, nearest first: indices into the
	// scene's Lights, -1 after the last.
	float Lights[4];
};

struct FHVSceneBatch
{
	// The mesh kind (null for a figure's parts), and its unit shape.
	const UStaticMesh* Mesh = nullptr;
	HVWorldMeshes::EShape Shape = HVWorldMeshes::EShape::Box;
	bool bTranslucent = false;
	bool bCastShadow = true;
	int32 SortPriority = 0;
	const UTexture2D* Text = nullptr;
	FVector2D TextOrigin;
	FVector2D TextSize{1.0, 1.0};
	TArray<FHVSceneInstance> Instances;
};

// A visible procedural mesh section; its vertices are read when drawn.
struct FHVSceneSection
{
	const UProceduralMeshComponent* Component = nullptr;
	int32 Index = 0;
	const FProcMeshSection* Section = nullptr;
	FHVMat4 Transform;
	FHVMaterialLook Look;
	int32 SortPriority = 0;
};

struct FHVSceneLight
{
	FVector Position;
	// Where a spot light points.
	FVector Direction{1, 0, 0};
	// Linear colour times intensity.
	FLinearColor Color;
	float Radius = 1000.0f;
	bool bSpot = false;
	// Cosines of the cone's half-angles (outer, inner).
	float CosOuter = -1.0f;
	float CosInner = -1.0f;
	// Distance from the view's focus.
	double Distance = 0.0;
};

struct FHVWorldScene
{
	bool bHasView = false;
	FHVMat4 View;
	FHVMat4 Projection;
	FVector ViewLocation;
	// Where the camera looks: its forward ray on the floor plane (or a point
	// ahead of it).
	FVector Focus;
	// The pixels drawn: all of the viewport, or the part a camera with a
	// constrained aspect ratio fills (bars around it).
	int32 ViewX = 0;
	int32 ViewY = 0;
	int32 ViewWidth = 0;
	int32 ViewHeight = 0;

	TArray<FHVSceneBatch> Batches;
	TArray<FHVSceneSection> Sections;
	// The local lights, nearest the focus first, at most MaxSceneLights.
	static constexpr int32 MaxSceneLights = 64;
	// Lights one instance is lit by, at most.
	static constexpr int32 MaxInstanceLights = 4;
	TArray<FHVSceneLight> Lights;

	bool bMoon = false;
	// The way the moonlight travels.
	FVector MoonDirection{0, 0, -1};
	FLinearColor MoonColor;
	bool bMoonShadow = false;
	// Where shadow casters are: the moon's shadow map covers this box.
	FVector CasterMin;
	FVector CasterMax;

	bool bFog = false;
	float FogDensity = 0.0f;
	float FogHeightFalloff = 0.0f;
	float FogHeight = 0.0f;
	FLinearColor FogColor;

	int32 NumInstances() const;
};

// The scene of the world's visible components seen through ViewTarget's
// camera (its root's placement with a 90 degree view when it is not a camera
// actor) in a viewport of Size pixels. No view target gives no view.
FHVWorldScene HVExtractScene(const UWorld& World, const AActor* ViewTarget, FIntPoint Size);
// The same into Scene, reusing its lists' storage (a renderer drawing every
// frame keeps one scene for it).
void HVExtractScene(const UWorld& World, const AActor* ViewTarget, FIntPoint Size, FHVWorldScene& Scene);
// The view and projection alone (for tests that look for things on screen).
void HVSetSceneView(FHVWorldScene& Scene, const AActor* ViewTarget, FIntPoint Size);
// Pixel (from the top left) where a world point lands; false behind the camera.
bool HVProjectToPixel(const FHVWorldScene& Scene, const FVector& Point, FVector2D& OutPixel);

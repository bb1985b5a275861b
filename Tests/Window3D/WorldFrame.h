// A world to draw: the art set from Content/, a world view of a base with
// its raid simulation stepping, and a camera framing the base from the south
// at the game's field of view. For the renderer's tests and benchmark.
#pragma once

#include "HVArtSet.h"
#include "HVMath.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/World.h"
#include "Platform/RenderGL/WorldScene.h"

#include <cmath>
#include <memory>

class FHVTestWorldFrame
{
public:
	// With bDiscoverAll every camera and guard counts as discovered, so the
	// raid shows all of them in their own colours.
	FHVTestWorldFrame(const FHVBaseLayout& Layout, bool bShowAgent, bool bInDiscoverAll, bool bGrey = false)
		: bDiscoverAll(bInDiscoverAll)
	{
		Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt"));
		World = NewObject<UWorld>();
		World->BeginPlay();
		Sim = std::make_unique<FHVRaidSim>(Layout, FHVRaidOptions());
		View = World->SpawnActor<AHVWorldView>();
		if (Art)
		{
			View->Setup(Sim.get(), Art, bShowAgent, bGrey);
		}
		Camera = World->SpawnActor<ACameraActor>();
		Camera->GetCameraComponent()->SetFieldOfView(38.0f);
		Camera->GetCameraComponent()->bConstrainAspectRatio = false;
		Frame(-60.0);
		Present(0.0f);
	}
	~FHVTestWorldFrame() { World->EndPlay(EEndPlayReason::Quit); }
	FHVTestWorldFrame(const FHVTestWorldFrame&) = delete;
	FHVTestWorldFrame& operator=(const FHVTestWorldFrame&) = delete;

	bool IsValid() const { return Art != nullptr; }

	// Looks down at Pitch degrees from the south so the whole base fits.
	void Frame(double Pitch, double Yaw = 0.0)
	{
		TArray<FVector> Points;
		View->AddBoundsPoints(Points);
		double Extent = 0.0;
		for (const FVector& P : Points)
		{
			Extent = FMath::Max(Extent, FMath::Max(std::fabs(P.X), std::fabs(P.Y)));
		}
		const FRotator Rotation(Pitch, Yaw, 0.0);
		// Fits across (the horizontal field of view) and along (the vertical
		// one, at 16:9, foreshortened by the pitch).
		const double Across = std::tan(FMath::DegreesToRadians(19.0));
		const double Along = Across * 9.0 / 16.0;
		const double Tilt = std::sin(FMath::DegreesToRadians(std::fabs(Pitch)));
		const double Distance = FMath::Max(Extent / Across, Extent * Tilt / Along) * 1.2;
		Camera->SetActorLocationAndRotation(
			FVector::ZeroVector - Rotation.Vector() * Distance, Rotation, false, nullptr, ETeleportType::None);
	}

	// Steps the raid, then draws it and ticks the world (animations move).
	void Step(int32 Ticks, float FrameTime = 1.0f / 30.0f)
	{
		for (int32 i = 0; i < Ticks; ++i)
		{
			Sim->Step();
			Present(FrameTime);
		}
	}

	void Present(float FrameTime)
	{
		if (bDiscoverAll)
		{
			for (FHVRaidCamera& C : Sim->Cameras)
			{
				C.bDiscovered = true;
			}
			for (FHVRaidGuard& G : Sim->Guards)
			{
				G.bDiscovered = true;
			}
		}
		FHVViewFrame F;
		F.FrameTime = FrameTime;
		View->Present(F);
		World->Tick(FrameTime);
	}

	FHVWorldScene Scene(FIntPoint Size) const { return HVExtractScene(*World, Camera, Size); }
	void Scene(FIntPoint Size, FHVWorldScene& Out) const { HVExtractScene(*World, Camera, Size, Out); }

	// The world point at the centre of a tile, Z up.
	FVector Tile(int32 X, int32 Y, double Z = 0.0) const
	{
		return View->RaidToWorld(HVMath::TileCenter(X), HVMath::TileCenter(Y), Z);
	}

	bool bDiscoverAll = false;
	UHVArtSet* Art = nullptr;
	UWorld* World = nullptr;
	std::unique_ptr<FHVRaidSim> Sim;
	AHVWorldView* View = nullptr;
	ACameraActor* Camera = nullptr;
};

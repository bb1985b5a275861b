// A test world holding one world view drawn from a simulation, with the art
// asset from Content/, and ways to read what the view built.
#pragma once

#include "HVArtSet.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

#include <memory>

// Reads the components the world view keeps.
class FHVWorldViewInspector
{
public:
	// Keeps a reference, so InView must not be null and the inspector must not be used once its
	// view is gone.
	explicit FHVWorldViewInspector(AHVWorldView* InView) : View(*InView) {}

	// The array accessors hand out the view's own arrays, not copies, so a test sees what a later
	// Present changes.
	TArray<FHVCameraView>& Cameras() { return View.CameraViews; }
	TArray<FHVGuardView>& Guards() { return View.GuardViews; }
	TArray<FHVLampView>& Lamps() { return View.LampViews; }
	FHVPersonView& Agent() { return View.AgentView; }
	float AgentYaw() const { return View.AgentYaw; }
	UPointLightComponent* AgentGlow() { return View.AgentGlow; }
	UStaticMeshComponent* Drone() { return View.Drone; }
	UStaticMeshComponent* Rotor(int32 I) { return View.Rotors[I]; }
	USpotLightComponent* DroneLight() { return View.DroneLight; }
	UStaticMeshComponent* MoveMarker() { return View.MoveMarker; }
	UStaticMeshComponent* HighlightMarker() { return View.HighlightMarker; }
	UStaticMeshComponent* Cursor(int32 I) { return View.Cursor[I]; }
	UMaterialInstanceDynamic* FloorText() { return View.FloorTextMaterial; }
	UMaterialInstanceDynamic* Intel() { return View.IntelMaterial; }
	UPointLightComponent* IntelLight() { return View.IntelLight; }
	UMaterialInstanceDynamic* Entry() { return View.EntryGlow; }
	TArray<TObjectPtr<UStaticMeshComponent>>& RouteDots() { return View.RouteDots; }
	TArray<TObjectPtr<UStaticMeshComponent>>& MountDiscs() { return View.MountDiscs; }
	TArray<TObjectPtr<UStaticMeshComponent>>& MountHeads() { return View.MountHeads; }

private:
	AHVWorldView& View;
};

// A version-1 layout of the given rows and no security.
inline FHVBaseLayout MakeLayout(TArray<FString> Rows)
{
	FHVBaseLayout L;
	L.Name = TEXT("Test");
	L.Height = Rows.Num();
	// The width comes from the first row, so the rows should be equally long; no rows gives 0. It
	// must be read before MoveTemp hands the rows over and leaves Rows without them.
	L.Width = Rows.Num() > 0 ? Rows[0].Len() : 0;
	L.Tiles = MoveTemp(Rows);
	return L;
}

inline FLinearColor VectorParam(const UMaterialInterface* Material, const TCHAR* Name)
{
	// Starts at -1 in every channel, so a null material shows up as a mismatch instead of a
	// plausible colour.
	FLinearColor Value(-1, -1, -1, -1);
	if (Material)
	{
		Material->GetVectorParameterValue(FName(Name), Value);
	}
	return Value;
}

inline float ScalarParam(const UMaterialInterface* Material, const TCHAR* Name)
{
	float Value = -1;
	if (Material)
	{
		Material->GetScalarParameterValue(FName(Name), Value);
	}
	return Value;
}

// A section the mesh must have.
inline const FProcMeshSection& SectionOf(UProceduralMeshComponent* Mesh, int32 Index)
{
	// The check halts the run on a missing section, as there would be nothing to return a
	// reference to. The reference points into the mesh, so it must not outlive it.
	const FProcMeshSection* S = Mesh->GetProcMeshSection(Index);
	check(S);
	return *S;
}

// Each argument is evaluated once, into a copy. As a macro it reports failures at the line of the
// test that uses it, and the do-while makes it one statement, so no message can be streamed into
// it.
#define EXPECT_COLOR(Actual, Expected)                                                                       \
	do                                                                                                       \
	{                                                                                                        \
		const FLinearColor A_ = (Actual);                                                                    \
		const FLinearColor E_ = (Expected);                                                                  \
		EXPECT_NEAR(A_.R, E_.R, 1e-5);                                                                       \
		EXPECT_NEAR(A_.G, E_.G, 1e-5);                                                                       \
		EXPECT_NEAR(A_.B, E_.B, 1e-5);                                                                       \
		EXPECT_NEAR(A_.A, E_.A, 1e-5);                                                                       \
	} while (0)

#define EXPECT_VEC(Actual, Expected)                                                                         \
	do                                                                                                       \
	{                                                                                                        \
		const FVector A_ = (Actual);                                                                         \
		const FVector E_ = (Expected);                                                                       \
		EXPECT_NEAR(A_.X, E_.X, 1e-3);                                                                       \
		EXPECT_NEAR(A_.Y, E_.Y, 1e-3);                                                                       \
		EXPECT_NEAR(A_.Z, E_.Z, 1e-3);                                                                       \
	} while (0)

// Order within a test: SetUp loads the art and starts the world, the test calls MakeView, then
// reads through Inspect, Components, Count or HasInstance, and TearDown ends play. The readers
// follow View, so they describe the latest view.
class WorldViewTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt"));
		ASSERT_NE(Art, nullptr);
		World = NewObject<UWorld>();
		World->BeginPlay();
	}

	void TearDown() override { World->EndPlay(EEndPlayReason::Quit); }

	// Spawns and sets up a view of a fresh simulation of the layout.
	AHVWorldView* MakeView(const FHVBaseLayout& Layout, const FHVRaidOptions& Options = FHVRaidOptions(),
		bool bShowAgent = true, bool bGreyUndiscovered = false)
	{
		// The view is given a raw pointer, so the simulation is kept here for as long as the view
		// may use it. Calling MakeView again frees the previous one; tests that do so destroy the
		// old view first.
		Sim = std::make_unique<FHVRaidSim>(Layout, Options);
		View = World->SpawnActor<AHVWorldView>();
		View->Setup(Sim.get(), Art, bShowAgent, bGreyUndiscovered);
		Inspect = std::make_unique<FHVWorldViewInspector>(View);
		return View;
	}

	// The view's components of class T named Name, in creation order.
	template <typename T>
	TArray<T*> Components(const TCHAR* Name) const
	{
		TArray<T*> Found;
		for (UActorComponent* Component : View->GetInstanceComponents())
		{
			// Several components may share a name, as the warning lights do, so matches are
			// collected. The cast also accepts types derived from T.
			if (T* Typed = Cast<T>(Component); Typed && Component->GetName() == Name)
			{
				Found.Add(Typed);
			}
		}
		return Found;
	}

	UInstancedStaticMeshComponent* Instanced(const TCHAR* Name) const
	{
		TArray<UInstancedStaticMeshComponent*> Found = Components<UInstancedStaticMeshComponent>(Name);
		// Two components of one name count as a failure just like none, so Count gives -1 for
		// both.
		return Found.Num() == 1 ? Found[0] : nullptr;
	}

	// How many instances of the part kind; -1 when the component is missing.
	int32 Count(const TCHAR* Name) const
	{
		UInstancedStaticMeshComponent* Mesh = Instanced(Name);
		return Mesh ? Mesh->GetInstanceCount() : -1;
	}

	// Whether the part kind has an instance with this transform.
	bool HasInstance(const TCHAR* Name, const FTransform& Expected) const
	{
		UInstancedStaticMeshComponent* Mesh = Instanced(Name);
		for (int32 I = 0; Mesh && I < Mesh->GetInstanceCount(); ++I)
		{
			FTransform T;
			Mesh->GetInstanceTransform(I, T);
			// Rotation, position and scale may each differ by 1e-3, so a rounded scale such as
			// 0.76667 still matches.
			if (T.Equals(Expected, 1e-3))
			{
				return true;
			}
		}
		return false;
	}

	UHVArtSet* Art = nullptr;
	UWorld* World = nullptr;
	std::unique_ptr<FHVRaidSim> Sim;
	AHVWorldView* View = nullptr;
	std::unique_ptr<FHVWorldViewInspector> Inspect;
};

// Sets an art set property for one test and puts it back afterwards.
template <typename T>
class TScopedArt
{
public:
	// InSlot is copied into Saved before the body overwrites it; the destructor writes it back
	// even when an ASSERT leaves the test early. The slot must outlive this object.
	TScopedArt(T& InSlot, T Value) : Slot(InSlot), Saved(InSlot) { Slot = Value; }
	~TScopedArt() { Slot = Saved; }
	// A copy would put the old value back a second time.
	TScopedArt(const TScopedArt&) = delete;
	TScopedArt& operator=(const TScopedArt&) = delete;

private:
	T& Slot;
	T Saved;
};

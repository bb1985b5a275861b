/*
 * Exercises the engine layer beneath the game: actors and components, materials, the camera,
 * viewport widgets, audio components, save slots and loaded assets. A few small test types are
 * registered with reflection so that they can be spawned, cast and saved like the game's own
 * classes. Tests that depend on time create a UWorld and tick it by hand with fixed steps, which
 * makes volumes and counts exact. Objects made with NewObject are released by marking them as
 * garbage rather than by delete. The controller's calls go to the shared log GCalls, which a test
 * must reset before counting.
 */
#include "HVArtSet.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/GameModeBase.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/GameplayStatics.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/MediaFiles.h"
#include "Platform/Engine/PlayerController.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/ProceduralMeshComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"
#include "Platform/Slate/DrawElements.h"
#include "Platform/Slate/SBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// One log for the whole process, filled by every ATestController, so entries from an earlier test
// stay until Reset.
TArray<FString> GCalls;

// A controller that writes down every engine call it gets.
class ATestController : public APlayerController
{
public:
	~ATestController() override = default;
	// Besides logging, this lets the controller tick during a pause. Without that flag the pause
	// test would count one PlayerTick instead of three.
	void BeginPlay() override
	{
		APlayerController::BeginPlay();
		GCalls.Add(TEXT("BeginPlay"));
		PrimaryActorTick.bTickEvenWhenPaused = true;
	}
	void EndPlay(EEndPlayReason::Type Reason) override
	{
		GCalls.Add(FString::Printf(TEXT("EndPlay %d"), static_cast<int32>(Reason)));
	}
	// Replaces the base behaviour with a log entry, so a step of 0.25 reads "PlayerTick 0.25".
	// Tests match on the start of that text.
	void PlayerTick(float Dt) override { GCalls.Add(FString::Printf(TEXT("PlayerTick %.2f"), Dt)); }
};

class ATestGameMode : public AGameModeBase
{
public:
	// Makes SpawnPlayerController produce an ATestController, which is what lets the Cast in the
	// pause test succeed.
	ATestGameMode() { PlayerControllerClass = StaticClass<ATestController>(); }
	~ATestGameMode() override = default;
};

// An actor that ticks only while the game runs.
class ATicker : public AActor
{
public:
	// Opts in to ticking but not to ticking while paused, so Ticks stands still during a pause.
	ATicker() { PrimaryActorTick.bCanEverTick = true; }
	~ATicker() override = default;
	void Tick(float) override { ++Ticks; }
	int32 Ticks = 0;
};

// A save game with one field of its own.
class UTestSave : public USaveGame
{
public:
	~UTestSave() override = default;
	FString Name;
	int32 Score = 0;
};

// Reflection sees only what is listed here, together with its base class. A new UTestSave field
// needs its own Property line before property-based code can find it.
void RegisterTestTypes(FReflectionBuilder& R)
{
	R.Class<UTestSave, USaveGame>(TEXT("TestSave"))
		.Property<&UTestSave::Name>(TEXT("Name"))
		.Property<&UTestSave::Score>(TEXT("Score"));
	R.Class<ATestController, APlayerController>(TEXT("TestController"));
	R.Class<ATestGameMode, AGameModeBase>(TEXT("TestGameMode"));
	R.Class<ATicker, AActor>(TEXT("Ticker"));
}
// A static object, so the types are handed to the reflection system during program start-up rather
// than by each test.
const FReflectionGroup GTestGroup(TEXT("/Script/EngineTests"), &RegisterTestTypes);
}

TEST(World, DestroyedActorsAndComponentsLeaveOnlyNullWeakPointers)
{
	UWorld* World = NewObject<UWorld>();
	World->BeginPlay();
	ACameraActor* Camera = World->SpawnActor<ACameraActor>(FTransform(FVector(1, 2, 3)));
	ASSERT_NE(Camera, nullptr);
	EXPECT_EQ(Camera->GetWorld(), World);
	EXPECT_EQ(Camera->GetActorLocation(), FVector(1, 2, 3));
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Camera);
	Mesh->SetupAttachment(Camera->GetRootComponent());
	// Relative to the camera's root at (1, 2, 3), so the world position checked below is (11, 2,
	// 3).
	Mesh->SetRelativeLocation(FVector(10, 0, 0));
	Mesh->RegisterComponent();
	Camera->AddInstanceComponent(Mesh);
	EXPECT_EQ(Mesh->GetComponentLocation(), FVector(11, 2, 3));
	// Attached parts follow their parent, turned with it.
	Camera->SetActorLocationAndRotation(FVector::ZeroVector, FRotator(0, 90, 0), false, nullptr, ETeleportType::None);
	// The parent is now at the origin with a yaw of 90, which swings the offset of 10 from X onto
	// Y. The tolerance allows for rounding in the sine and cosine.
	EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(0, 10, 0), 1e-9));
	EXPECT_TRUE(Mesh->GetComponentRotation().Equals(FRotator(0, 90, 0), 1e-9));

	// Weak pointers can still be asked about their object after Destroy. They cover the actor, a
	// component added later and the one the actor was built with, since all three must go
	// together.
	TWeakObjectPtr<ACameraActor> WeakCamera = Camera;
	TWeakObjectPtr<UStaticMeshComponent> WeakMesh = Mesh;
	TWeakObjectPtr<UCameraComponent> WeakRoot = Camera->GetCameraComponent();
	EXPECT_TRUE(Camera->Destroy());
	EXPECT_FALSE(WeakCamera.IsValid());
	EXPECT_FALSE(WeakMesh.IsValid());
	EXPECT_FALSE(WeakRoot.IsValid());
	EXPECT_EQ(World->GetActors().Num(), 0);
	World->MarkAsGarbage();
}

TEST(World, PauseStopsActorsButNotTheControllerOrSounds)
{
	UWorld* World = NewObject<UWorld>();
	World->SetGameMode(StaticClass<ATestGameMode>());
	World->BeginPlay();
	// Cleared before the controller is spawned, so only this test's calls are counted.
	GCalls.Reset();
	ATestController* PC = Cast<ATestController>(World->SpawnPlayerController());
	ATicker* Ticker = World->SpawnActor<ATicker>();
	// One tick runs freely and two follow while paused. The ticker therefore counts 1, the
	// controller 3, and world time stays at 0.25 instead of reaching 0.75.
	World->Tick(0.25f);
	ASSERT_TRUE(UGameplayStatics::SetGamePaused(PC, true));
	EXPECT_TRUE(UGameplayStatics::IsGamePaused(Ticker));
	World->Tick(0.25f);
	World->Tick(0.25f);
	EXPECT_EQ(Ticker->Ticks, 1);
	EXPECT_EQ(GCalls.FilterByPredicate([](const FString& C) { return C.StartsWith(TEXT("PlayerTick")); }).Num(), 3);
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 0.25);
	World->EndPlay(EEndPlayReason::Quit);
	// The log holds the reason as a number, so this also fixes Quit at 4.
	EXPECT_EQ(GCalls.Last(), FString(TEXT("EndPlay 4")));
	World->MarkAsGarbage();
}

TEST(Components, InstancesKeepTheirOrderAndTransforms)
{
	UWorld* World = NewObject<UWorld>();
	AActor* Actor = World->SpawnActor<ACameraActor>(FTransform(FRotator::ZeroRotator, FVector(100, 0, 0)));
	UInstancedStaticMeshComponent* Ism = NewObject<UInstancedStaticMeshComponent>(Actor);
	Ism->SetupAttachment(Actor->GetRootComponent());
	const FTransform A(FRotator(0, 90, 0), FVector(1, 0, 0), FVector(2, 2, 2));
	const FTransform B(FRotator::ZeroRotator, FVector(0, 5, 0));
	EXPECT_EQ(Ism->AddInstance(A), 0);
	EXPECT_EQ(Ism->AddInstance(B), 1);
	// The last argument marks the transform as being in world space. The actor stands at x = 100,
	// so x = 150 is stored as 50, which the local read of instance 2 below confirms.
	EXPECT_EQ(Ism->AddInstance(FTransform(FVector(150, 0, 0)), true), 2);
	FTransform Out;
	ASSERT_TRUE(Ism->GetInstanceTransform(0, Out));
	EXPECT_TRUE(Out.Equals(A));
	// The opposite direction: local (0, 5, 0) read in world space becomes (100, 5, 0).
	ASSERT_TRUE(Ism->GetInstanceTransform(1, Out, true));
	EXPECT_TRUE(Out.Translation.Equals(FVector(100, 5, 0)));
	ASSERT_TRUE(Ism->GetInstanceTransform(2, Out));
	EXPECT_TRUE(Out.Translation.Equals(FVector(50, 0, 0)));
	// An index past the end or below zero is refused, and asking for it adds no instance.
	EXPECT_FALSE(Ism->GetInstanceTransform(3, Out));
	EXPECT_FALSE(Ism->GetInstanceTransform(-1, Out));
	EXPECT_EQ(Ism->GetInstanceCount(), 3);
	World->MarkAsGarbage();
}

TEST(Components, ProceduralSectionsUpdateOnlyWithTheSameVertexCount)
{
	UProceduralMeshComponent* Cone = NewObject<UProceduralMeshComponent>();
	const TArray<FVector> Verts = {FVector(0, 0, 0), FVector(1, 0, 0), FVector(0, 1, 0)};
	const TArray<FVector> Normals = {FVector(0, 0, 1), FVector(0, 0, 1), FVector(0, 0, 1)};
	// Creating section 1 first also makes an empty section 0, hence two sections.
	Cone->CreateMeshSection(1, Verts, {0, 2, 1}, Normals, {}, {}, {}, false);
	EXPECT_EQ(Cone->GetNumSections(), 2);
	EXPECT_EQ(Cone->GetProcMeshSection(0)->Vertices.Num(), 0);
	EXPECT_EQ(Cone->GetProcMeshSection(1)->Triangles, (TArray<int32>{0, 2, 1}));
	// An empty array in an update means "leave as it was": the vertices change while the normals
	// from creation stay.
	Cone->UpdateMeshSection(1, {FVector(5, 5, 5), FVector(1, 0, 0), FVector(0, 1, 0)}, {}, {}, {}, {});
	EXPECT_EQ(Cone->GetProcMeshSection(1)->Vertices[0], FVector(5, 5, 5));
	EXPECT_EQ(Cone->GetProcMeshSection(1)->Normals[0], FVector(0, 0, 1));
	// One vertex against three: the whole update is ignored and the section keeps its three.
	Cone->UpdateMeshSection(1, {FVector(9, 9, 9)}, {}, {}, {}, {});
	EXPECT_EQ(Cone->GetProcMeshSection(1)->Vertices.Num(), 3);
	Cone->SetMeshSectionVisible(1, false);
	EXPECT_FALSE(Cone->IsMeshSectionVisible(1));
	// A triangle naming a missing vertex leaves the section empty.
	Cone->CreateMeshSection(0, Verts, {0, 1, 7}, {}, {}, {}, {}, false);
	// Index 7 has no vertex among the three. The section still exists but holds nothing, so no
	// triangle can read past the array.
	EXPECT_EQ(Cone->GetProcMeshSection(0)->Vertices.Num(), 0);
	// Reading an unknown section gives null and does not create it, unlike CreateMeshSection.
	EXPECT_EQ(Cone->GetProcMeshSection(7), nullptr);
	Cone->MarkAsGarbage();
}

TEST(Materials, DynamicInstancesOverrideTheirParent)
{
	UMaterialInterface* Base = NewObject<UMaterialInterface>();
	Base->ScalarParameters.Add(FName(TEXT("Glow")), 1.0f);
	Base->VectorParameters.Add(FName(TEXT("Color")), FLinearColor::White);
	// Without a parent there is nothing to build on, so the result is null rather than an empty
	// material.
	EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, nullptr), nullptr);
	UMaterialInstanceDynamic* MID = UMaterialInstanceDynamic::Create(Base, nullptr);
	float Glow = 0;
	FLinearColor Color;
	// Asked for in lower case on purpose: FName comparison ignores case, and the value comes from
	// the parent because the instance has none yet.
	ASSERT_TRUE(MID->GetScalarParameterValue(TEXT("glow"), Glow));
	EXPECT_EQ(Glow, 1.0f);
	MID->SetScalarParameterValue(TEXT("Glow"), 4.0f);
	// The parent has no such parameter. The instance stores it all the same, so the read below
	// must succeed.
	MID->SetVectorParameterValue(TEXT("Paint Tint"), FLinearColor(0.12f, 0.12f, 0.13f, 1));
	UTexture2D* Text = NewObject<UTexture2D>();
	MID->SetTextureParameterValue(TEXT("Text"), Text);
	ASSERT_TRUE(MID->GetScalarParameterValue(TEXT("Glow"), Glow));
	EXPECT_EQ(Glow, 4.0f);
	ASSERT_TRUE(MID->GetVectorParameterValue(TEXT("Paint Tint"), Color));
	EXPECT_EQ(Color, FLinearColor(0.12f, 0.12f, 0.13f, 1));
	UTexture2D* Got = nullptr;
	ASSERT_TRUE(MID->GetTextureParameterValue(TEXT("Text"), Got));
	EXPECT_EQ(Got, Text);
	EXPECT_FALSE(MID->GetScalarParameterValue(TEXT("Metallic"), Glow));
	// The parent is untouched.
	ASSERT_TRUE(Base->GetScalarParameterValue(TEXT("Glow"), Glow));
	EXPECT_EQ(Glow, 1.0f);
	EXPECT_EQ(MID->GetBaseMaterial(), Base);

	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>();
	EXPECT_EQ(Mesh->GetNumMaterials(), 0);
	// Setting slot 1 grows the list to two and leaves slot 0 empty, which reads back as null.
	Mesh->SetMaterial(1, MID);
	EXPECT_EQ(Mesh->GetNumMaterials(), 2);
	EXPECT_EQ(Mesh->GetMaterial(0), nullptr);
	EXPECT_EQ(Mesh->GetMaterial(1), MID);
	Mesh->MarkAsGarbage();
}

TEST(Materials, ParentsNamingEachOtherEndTheLookup)
{
	// Asset files can name each other as parents; lookups must still end.
	UMaterialInterface* A = NewObject<UMaterialInterface>();
	UMaterialInterface* B = NewObject<UMaterialInterface>();
	// The parent is set through its reflected property, so the loop can be built by writing the
	// pointers directly into both objects.
	const FProperty* Parent = StaticClass<UMaterialInterface>()->FindPropertyByName(TEXT("Parent"));
	ASSERT_NE(Parent, nullptr);
	Parent->SetObject(Parent->ContainerPtrToValuePtr(A), B);
	Parent->SetObject(Parent->ContainerPtrToValuePtr(B), A);
	ASSERT_EQ(A->GetParent(), B);
	// Only B holds a value, so finding it from A proves that the walk takes at least one step up
	// before it gives up.
	B->ScalarParameters.Add(FName(TEXT("Glow")), 2.0f);
	float Glow = 0;
	FLinearColor Color;
	UTexture2D* Texture = nullptr;
	EXPECT_TRUE(A->GetScalarParameterValue(TEXT("Glow"), Glow));
	EXPECT_EQ(Glow, 2.0f);
	// A name that neither material has would lead from A to B and back without end. The lookup
	// must stop and report failure, for each kind of parameter.
	EXPECT_FALSE(A->GetScalarParameterValue(TEXT("Brightness"), Glow));
	EXPECT_FALSE(A->GetVectorParameterValue(TEXT("Color"), Color));
	EXPECT_FALSE(A->GetTextureParameterValue(TEXT("Text"), Texture));
	// A loop has no real root, so any material will do as long as the call returns and is not
	// null.
	EXPECT_NE(A->GetBaseMaterial(), nullptr);
	A->MarkAsGarbage();
	B->MarkAsGarbage();
}

TEST(Camera, ViewTargetDeprojectsThePointer)
{
	UWorld* World = NewObject<UWorld>();
	UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
	Viewport->Init(World);
	// Twice as wide as high, with its centre at (400, 200), the pointer position used first below.
	Viewport->SetViewportSize(FVector2D(800, 400));
	World->SetGameViewport(Viewport);
	World->SetGameMode(StaticClass<AGameModeBase>());
	APlayerController* PC = World->SpawnPlayerController();
	ASSERT_NE(PC, nullptr);
	// A pitch of -90 from a height of 1000 looks straight down, so the centre ray must be (0, 0,
	// -1).
	ACameraActor* Camera = World->SpawnActor<ACameraActor>(FTransform(FRotator(-90, 0, 0), FVector(0, 0, 1000)));
	Camera->GetCameraComponent()->SetFieldOfView(90.0f);
	// With the ratio unconstrained the picture fills the whole viewport, so x = 800 really is its
	// right edge.
	Camera->GetCameraComponent()->bConstrainAspectRatio = false;
	FVector Origin, Dir;
	// No pointer yet; no view target yet.
	EXPECT_FALSE(PC->DeprojectMousePositionToWorld(Origin, Dir));
	Viewport->SetMousePosition(FVector2D(400, 200));
	EXPECT_FALSE(PC->DeprojectMousePositionToWorld(Origin, Dir));
	PC->SetViewTarget(Camera);
	EXPECT_EQ(PC->GetViewTarget(), Camera);
	ASSERT_TRUE(PC->DeprojectMousePositionToWorld(Origin, Dir));
	EXPECT_TRUE(Origin.Equals(FVector(0, 0, 1000)));
	EXPECT_TRUE(Dir.Equals(FVector(0, 0, -1), 1e-9));
	// The right edge is 45 degrees off the axis (horizontal field of view 90).
	Viewport->SetMousePosition(FVector2D(800, 200));
	ASSERT_TRUE(PC->DeprojectMousePositionToWorld(Origin, Dir));
	// Half of 90 degrees has a tangent of 1, so the edge ray is one part sideways (Y) for one part
	// forward (-Z). Scaled to length 1, both become the square root of 0.5.
	EXPECT_NEAR(Dir.Size(), 1.0, 1e-12);
	EXPECT_NEAR(Dir.Y, std::sqrt(0.5), 1e-9);
	EXPECT_NEAR(Dir.Z, -std::sqrt(0.5), 1e-9);
	// When its target is destroyed, the controller falls back to viewing from itself instead of
	// keeping a dead pointer.
	Camera->Destroy();
	EXPECT_EQ(PC->GetViewTarget(), PC);
	World->EndPlay(EEndPlayReason::Quit);
	World->MarkAsGarbage();
	Viewport->MarkAsGarbage();
}

TEST(Viewport, WidgetsLiveInTheViewportWidgetInZOrder)
{
	UGameViewportClient* Viewport = NewObject<UGameViewportClient>();
	const TSharedPtr<SViewport> Root = Viewport->GetGameViewportWidget();
	ASSERT_TRUE(Root);
	TArray<TSharedRef<SWidget>> W;
	for (int32 i = 0; i < 4; ++i)
	{
		W.Add(SNew(SBox));
	}
	// The orders 10, 0, 10 and 5 are added out of sequence on purpose, and two are equal to test
	// ties.
	Viewport->AddViewportWidgetContent(W[0], 10);
	Viewport->AddViewportWidgetContent(W[1], 0);
	Viewport->AddViewportWidgetContent(W[2], 10);
	Viewport->AddViewportWidgetContent(W[3], 5);
	// Added again: moved to its new order, still once.
	Viewport->AddViewportWidgetContent(W[1], 99);
	// Reads the children afresh at each call, so the same lambda serves before and after a
	// removal.
	auto Order = [&Root]() {
		TArray<SWidget*> Out;
		for (int32 i = 0; i < Root->NumChildren(); ++i)
		{
			Out.Add(Root->GetChildAt(i));
		}
		return Out;
	};
	// Sorted by order: 5, 10, 10, 99. W[0] stays ahead of W[2] because equal orders keep the
	// sequence in which they were added.
	EXPECT_EQ(Order(), (TArray<SWidget*>{&W[3].Get(), &W[0].Get(), &W[2].Get(), &W[1].Get()}));
	EXPECT_EQ(W[0]->GetParentWidget(), TSharedPtr<SWidget>(Root));
	Viewport->RemoveViewportWidgetContent(W[3]);
	EXPECT_EQ(Order(), (TArray<SWidget*>{&W[0].Get(), &W[2].Get(), &W[1].Get()}));
	// Removal must also clear the widget's link to its parent, or the widget would still appear to
	// be in the tree.
	EXPECT_FALSE(W[3]->GetParentWidget());
	Viewport->RemoveAllViewportWidgets();
	EXPECT_EQ(Root->NumChildren(), 0);
	Viewport->MarkAsGarbage();
}

TEST(Audio, ComponentsFadeOutOverWorldTimeAndDestroyThemselves)
{
	UWorld* World = NewObject<UWorld>();
	USoundBase* Music = LoadObject<USoundBase>(nullptr, TEXT("/Game/Hushvault/Sounds/S_music_menu.S_music_menu"));
	USoundBase* Click = LoadObject<USoundBase>(nullptr, TEXT("/Game/Hushvault/Sounds/S_ui_click.S_ui_click"));
	ASSERT_NE(Music, nullptr);
	ASSERT_NE(Click, nullptr);
	EXPECT_TRUE(Music->IsLooping());
	EXPECT_NEAR(Click->GetDuration(), 0.05f, 0.001f);
	EXPECT_EQ(UGameplayStatics::SpawnSound2D(World, nullptr), nullptr);

	UAudioComponent* Loop = UGameplayStatics::SpawnSound2D(World, Music, 0.5f);
	ASSERT_NE(Loop, nullptr);
	// The component destroys itself when its sound ends, so a weak pointer is needed to observe
	// that.
	TWeakObjectPtr<UAudioComponent> Weak = Loop;
	World->Tick(1.0f);
	EXPECT_TRUE(Loop->IsPlaying());
	EXPECT_FLOAT_EQ(World->GetAudioDevice().GetAudibleVolume(Music->GetName()), 0.5f);
	Loop->FadeOut(0.5f, 0.0f, EAudioFaderCurve::Linear);
	// Half of the 0.5-second fade leaves half of the starting volume: 0.5 * 0.5 = 0.25.
	World->Tick(0.25f);
	EXPECT_NEAR(World->GetAudioDevice().GetAudibleVolume(Music->GetName()), 0.25f, 1e-5);
	// 0.55 seconds in all, past the end of the fade. The sound stops, and the component goes with
	// it during this tick.
	World->Tick(0.3f);
	EXPECT_FALSE(Weak.IsValid());
	// Calls on a component that destroyed itself do nothing.
	Loop->SetVolumeMultiplier(1.0f);
	Loop->Stop();

	// No component comes back from this call, so the device's sound count is the only way to
	// follow it. The click lasts 0.05 seconds and is over within one 0.1-second tick.
	UGameplayStatics::PlaySound2D(World, Click, 1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
	EXPECT_EQ(World->GetAudioDevice().NumActiveSounds(), 1);
	World->Tick(0.1f);
	EXPECT_EQ(World->GetAudioDevice().NumActiveSounds(), 0);
	World->MarkAsGarbage();
}

TEST(Audio, RestartingAComponentKeepsItAndPlaysOneSound)
{
	UWorld* World = NewObject<UWorld>();
	USoundBase* Music = LoadObject<USoundBase>(nullptr, TEXT("/Game/Hushvault/Sounds/S_music_menu.S_music_menu"));
	ASSERT_NE(Music, nullptr);
	UAudioComponent* Loop = UGameplayStatics::SpawnSound2D(World, Music, 0.5f);
	ASSERT_NE(Loop, nullptr);
	TWeakObjectPtr<UAudioComponent> Weak = Loop;
	World->Tick(0.5f);
	// Playing again replaces the old sound; the component is not finished.
	Loop->Play();
	ASSERT_TRUE(Weak.IsValid());
	EXPECT_TRUE(Loop->IsPlaying());
	// FadeIn on a playing component also must not leave a second sound behind, hence the count of
	// one.
	Loop->FadeIn(1.0f, 1.0f);
	ASSERT_TRUE(Weak.IsValid());
	EXPECT_EQ(World->GetAudioDevice().NumActiveSounds(), 1);
	World->Tick(0.5f);
	// Half of the 1-second rise towards the component's volume of 0.5 gives 0.25.
	EXPECT_NEAR(World->GetAudioDevice().GetAudibleVolume(Music->GetName()), 0.25f, 1e-5);
	// A real Stop, unlike a restart, does finish the component, and it destroys itself at once
	// without waiting for a tick.
	Loop->Stop();
	EXPECT_FALSE(Weak.IsValid());
	World->MarkAsGarbage();
}

TEST(SaveGame, SlotsKeepWhatWasSavedAndRefuseBadNames)
{
	UTestSave* Save = Cast<UTestSave>(UGameplayStatics::CreateSaveGameObject(StaticClass<UTestSave>()));
	ASSERT_NE(Save, nullptr);
	Save->Name = TEXT("vault");
	Save->Score = 42;
	// Checked before the first save, so the slot must not exist when the test starts.
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Profile_7"), 0));
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Profile_7"), 0), nullptr);
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, TEXT("Profile_7"), 0));
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Profile_7"), 0));
	const UTestSave* Loaded = Cast<UTestSave>(UGameplayStatics::LoadGameFromSlot(TEXT("Profile_7"), 0));
	ASSERT_NE(Loaded, nullptr);
	// Loading has to build a new object. If the same one came back, the field checks below would
	// prove nothing about the file.
	EXPECT_NE(Loaded, Save);
	EXPECT_EQ(Loaded->Name, FString(TEXT("vault")));
	EXPECT_EQ(Loaded->Score, 42);

	// A damaged file reads as no save at all.
	const FString Path =
		FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames"), TEXT("Profile_7.sav"));
	// Overwrites the slot's file directly, so the load below meets content that no save wrote.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a save"), *Path));
	EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Profile_7"), 0), nullptr);

	// Empty, starting with a dot, climbing out of the folder, naming a subfolder, and containing a
	// space. Saving, checking and loading must each refuse them, so a slot name cannot lead to a
	// path outside the save folder.
	const TCHAR* BadNames[] = {TEXT(""), TEXT(".hidden"), TEXT("../up"), TEXT("a/b"), TEXT("a b")};
	for (const TCHAR* Name : BadNames)
	{
		EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(Save, Name, 0)) << FString(Name).ToUtf8();
		EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Name, 0)) << FString(Name).ToUtf8();
		EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(Name, 0), nullptr) << FString(Name).ToUtf8();
	}
	// A null object is refused before a file appears, as the next check confirms.
	EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(nullptr, TEXT("Profile_8"), 0));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Profile_8"), 0));
}

TEST(ArtAsset, LoadsWithEveryPropertySet)
{
	UHVArtSet* Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Hushvault/DA_HVArt.DA_HVArt"));
	ASSERT_NE(Art, nullptr);
	const UClass* Class = Art->GetClass();
	// Walks the class by reflection, so a new object or map property is checked without a change
	// here. Properties of other kinds are passed over.
	for (const FProperty* P : Class->GetProperties())
	{
		// Adds the property's name to a failure message, since the checks inside the loop would
		// otherwise look alike.
		SCOPED_TRACE(P->Name.ToUtf8());
		const void* Value = P->ContainerPtrToValuePtr(static_cast<const UObject*>(Art));
		if (P->Kind == EPropertyKind::Object)
		{
			EXPECT_NE(P->GetObject(Value), nullptr);
		}
		else if (P->Kind == EPropertyKind::Map)
		{
			const int32 N = P->MapOps->Num(Value);
			EXPECT_GT(N, 0);
			// The test on the value kind is part of the loop condition: maps whose values are not
			// objects only have to be non-empty.
			for (int32 i = 0; i < N && P->ValueProperty->Kind == EPropertyKind::Object; ++i)
			{
				// ValueAt takes a non-const map pointer, hence the cast; nothing is written
				// through it.
				EXPECT_NE(P->ValueProperty->GetObject(P->MapOps->ValueAt(const_cast<void*>(Value), i)), nullptr);
			}
		}
	}
	// The files behind the assets are read for real.
	EXPECT_EQ(Art->Title->GetSizeX(), 256);
	EXPECT_EQ(Art->Title->GetSizeY(), 128);
	ASSERT_NE(Art->Sounds.Find(FName(TEXT("ui_click"))), nullptr);
	EXPECT_GT((*Art->Sounds.Find(FName(TEXT("ui_click"))))->GetDuration(), 0.0f);
	EXPECT_TRUE(UStaticMesh::IsKnownShape(Art->Cylinder->Shape));
	const FHVEmoteArt* Wave = Art->Emotes.Find(FName(TEXT("wave")));
	ASSERT_NE(Wave, nullptr);
	EXPECT_EQ(Wave->Frames, 8);
	EXPECT_EQ(Wave->Texture->GetSizeX(), 256);
	// Every cue the game plays has a sound.
	const TCHAR* Cues[] = {TEXT("alarm"), TEXT("ambience"), TEXT("camera_break"), TEXT("caught"), TEXT("ui_click"),
		TEXT("download"), TEXT("drone"), TEXT("drone_lost"), TEXT("drone_up"), TEXT("erase"), TEXT("ui_error"),
		TEXT("escaped"), TEXT("flash"), TEXT("guard_alert"), TEXT("intel"), TEXT("ui_move"), TEXT("place"),
		TEXT("raid_alert"), TEXT("sniper"), TEXT("spotted"), TEXT("takedown"), TEXT("timeout")};
	// Looking up the key is enough here if Sounds holds objects, as the property loop has then
	// already refused null values.
	for (const TCHAR* Cue : Cues)
	{
		EXPECT_NE(Art->Sounds.Find(FName(Cue)), nullptr) << FString(Cue).ToUtf8();
	}
	EXPECT_NE(Art->Music.Find(FName(TEXT("music_menu"))), nullptr);
	EXPECT_NE(Art->Music.Find(FName(TEXT("music_raid"))), nullptr);
}

TEST(Texture, BrushesDrawItsPixelsUntilItIsDestroyed)
{
	UTexture2D* Texture = LoadObject<UTexture2D>(nullptr, TEXT("/Game/Hushvault/Textures/T_Badge_gold.T_Badge_gold"));
	ASSERT_NE(Texture, nullptr);
	TArray<uint8> Bytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Texture->GetSourcePath()));
	int32 W = 0, H = 0;
	TArray<FColor> Expected;
	// Decodes the same file separately, which gives the test pixels to compare with those the
	// texture hands out.
	ASSERT_TRUE(HVReadPngPixels(Bytes, W, H, Expected));

	const FSlateImageBrush Brush(Texture, FVector2D(32, 32));
	ASSERT_EQ(Brush.GetResourceObject(), static_cast<ISlateTextureResource*>(Texture));
	EXPECT_EQ(Brush.GetResourceObject()->GetSlateTextureSize(), FIntPoint(W, H));
	const FColor* Pixels = Brush.GetResourceObject()->GetSlateTexturePixels();
	ASSERT_NE(Pixels, nullptr);
	// Compares as many pixels as Expected holds; the bare pointer carries no length of its own,
	// which is why the size is checked first.
	EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Pixels));

	const FSlateRect Area(0, 0, 32, 32);
	FSlateWindowElementList Drawn;
	Drawn.AddBrush(Area, 1.0f, Brush, FLinearColor::White, Area);
	EXPECT_EQ(Drawn.GetElements().Num(), 1);
	// Marking alone must be enough: the brush has to answer null even though no collection has run
	// yet.
	Texture->MarkAsGarbage();
	EXPECT_EQ(Brush.GetResourceObject(), nullptr);
	Drawn.Reset();
	// A brush whose texture has gone adds no element at all, rather than an untextured box.
	Drawn.AddBrush(Area, 1.0f, Brush, FLinearColor::White, Area);
	EXPECT_EQ(Drawn.GetElements().Num(), 0);
	// Asked again after a collection, when a brush that kept a plain pointer could be reading
	// freed memory.
	CollectGarbage();
	EXPECT_EQ(Brush.GetResourceObject(), nullptr);

	// A texture without a readable file has no pixels to give.
	UTexture2D* Missing = NewObject<UTexture2D>();
	// No image can be loaded from this source. Size zero and null pixels must go together, so a
	// caller that checks either one draws nothing.
	Missing->Source = TEXT("T_Nowhere.png");
	EXPECT_EQ(Missing->GetSlateTextureSize(), FIntPoint(0, 0));
	EXPECT_EQ(Missing->GetSlateTexturePixels(), nullptr);
	Missing->MarkAsGarbage();
}

// The reflected names and types are the save file's format and the art
// asset's keys: a rename silently loses saved data, so they are pinned here.
#include "HVArtSet.h"
#include "HVGameMode.h"
#include "HVPlayerController.h"
#include "HVSaveGame.h"
#include "HVWorldView.h"

#include <gtest/gtest.h>

namespace
{
// Lists a type's own properties as Name:Type, separated by spaces and in the order
// GetOwnProperties gives them, for instance X:int32 Y:int32 Wait:int32 Look:int32. Inherited
// properties are left out, so a class that adds none gives an empty string.
FString Describe(const UStruct& Type)
{
	TArray<FString> Parts;
	for (const FProperty& P : Type.GetOwnProperties())
	{
		Parts.Add(P.Name + TEXT(":") + P.GetTypeName());
	}
	return FString::Join(Parts, TEXT(" "));
}

// Keeps the order within the group, because that order is part of what the group test compares.
FString Names(const TArray<const UStruct*>& Types)
{
	TArray<FString> Parts;
	for (const UStruct* T : Types)
	{
		Parts.Add(T->GetName());
	}
	return FString::Join(Parts, TEXT(","));
}
}

TEST(Reflection, SavedTypesKeepTheirNamesTypesAndOrder)
{
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Properties;
	};
	// The long rows are adjacent literals joined by the compiler, so the space at the end of a
	// piece is needed to separate two properties.
	const FCase Cases[] = {
		{TEXT("/Script/Hushvault.HVSaveGame"),
			TEXT("bHasDraft:bool Draft:Struct(HVBaseLayout) bHasReleased:bool Released:Struct(HVBaseLayout) "
				 "ReleasedLog:FString bReleaseUploaded:bool BaseDrafts:Map(FString,Struct(HVBaseLayout)) "
				 "BaseReleased:Map(FString,Struct(HVBaseLayout))")},
		{TEXT("/Script/Hushvault.HVBaseLayout"),
			TEXT("Version:int32 Name:FString Width:int32 Height:int32 Tiles:Array(FString) "
				 "Cameras:Array(Struct(HVCameraDef)) Guards:Array(Struct(HVGuardDef)) Lights:Array(Struct(HVLightDef))")},
		{TEXT("/Script/Hushvault.HVCameraDef"),
			TEXT("Id:FString X:int32 Y:int32 Facing:int32 Sweep:int32 Move:int32 Dwell:int32 Fov:int32 Range:int32 "
				 "Phase:int32 Wall:int32")},
		{TEXT("/Script/Hushvault.HVGuardStop"), TEXT("X:int32 Y:int32 Wait:int32 Look:int32")},
		{TEXT("/Script/Hushvault.HVGuardDef"),
			TEXT("Id:FString Route:Array(Struct(HVGuardStop)) Fov:int32 Range:int32 Phase:int32")},
		{TEXT("/Script/Hushvault.HVLightDef"),
			TEXT("Id:FString X:int32 Y:int32 Radius:int32 OnTicks:int32 OffTicks:int32 Phase:int32")},
		{TEXT("/Script/Hushvault.HVEmoteArt"),
			TEXT("Texture:Object(Texture2D) Name:FString Frames:int32 Columns:int32 Rows:int32 Seconds:float")},
		{TEXT("/Script/Hushvault.HVPlayerController"), TEXT("Art:Object(HVArtSet) ViewCamera:Object(CameraActor)")},
		{TEXT("/Script/Hushvault.HVWorldView"), TEXT("Art:Object(HVArtSet) Root:Object(SceneComponent)")},
		{TEXT("/Script/Hushvault.HVGameMode"), TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		// The path does not tell classes from structs, so classes are searched first and structs
		// on a miss.
		const UStruct* Type = FReflection::FindClass(C.Path);
		if (!Type)
		{
			Type = FReflection::FindStruct(C.Path);
		}
		ASSERT_NE(Type, nullptr) << FString(C.Path).ToUtf8();
		EXPECT_TRUE(Describe(*Type).Equals(C.Properties)) << Describe(*Type).ToUtf8();
	}

	// The art set is pinned by its first and last properties plus the count, so adding or removing
	// a property means updating 39.
	const FString Art = Describe(*StaticClass<UHVArtSet>());
	EXPECT_TRUE(Art.StartsWith(TEXT("Floor:Object(StaticMesh) FloorMaterial:Object(MaterialInterface) WallBlock:")));
	EXPECT_TRUE(Art.EndsWith(TEXT("Attenuation:Object(SoundAttenuation) Emotes:Map(FName,Struct(HVEmoteArt))")));
	EXPECT_EQ(StaticClass<UHVArtSet>()->GetOwnProperties().Num(), 39);
}

TEST(Reflection, GameTypesRegisterInSixGroups)
{
	TArray<FString> Groups;
	for (const TArray<const UStruct*>& Group : FReflection::GetGroups(TEXT("/Script/Hushvault")))
	{
		Groups.Add(Names(Group));
	}
	// C++ does not fix the order in which globals of different source files are initialised, so
	// groups may arrive in any order. Sorting the strings removes that chance, while the order
	// inside each string still counts.
	Groups.Sort();
	const TArray<FString> Expected = {TEXT("HVArtSet,HVEmoteArt"), TEXT("HVCameraDef,HVGuardStop,HVGuardDef,HVLightDef,HVBaseLayout"),
		TEXT("HVGameMode"), TEXT("HVPlayerController"), TEXT("HVSaveGame"), TEXT("HVWorldView")};
	EXPECT_EQ(Groups, Expected);
}

TEST(Reflection, ClassesTakeConfigAndFlagsFromTheirBases)
{
	struct FCase
	{
		UClass* Class;
		UClass* Super;
		const TCHAR* Config;
		uint32 Flags;
	};
	const FCase Cases[] = {
		{StaticClass<AHVGameMode>(), StaticClass<AGameModeBase>(), TEXT("Game"), CLASS_Transient | CLASS_NotPlaceable},
		{StaticClass<AHVPlayerController>(), StaticClass<APlayerController>(), TEXT("Game"), CLASS_NotPlaceable},
		{StaticClass<UHVSaveGame>(), StaticClass<USaveGame>(), TEXT("Engine"), CLASS_None},
		{StaticClass<UHVArtSet>(), StaticClass<UDataAsset>(), TEXT("Engine"), CLASS_None},
		{StaticClass<AHVWorldView>(), StaticClass<AActor>(), TEXT("Engine"), CLASS_None},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(C.Class->GetSuperClass(), C.Super) << C.Class->GetName().ToUtf8();
		EXPECT_TRUE(C.Class->GetConfigName().Equals(C.Config)) << C.Class->GetName().ToUtf8();
		// The whole flag word is compared, so an extra flag fails as well as a missing one.
		EXPECT_EQ(C.Class->GetClassFlags(), C.Flags) << C.Class->GetName().ToUtf8();
		EXPECT_EQ(C.Class->GetPackageName(), TEXT("/Script/Hushvault"));
	}
}

TEST(Reflection, PropertyFlags)
{
	// The mask picks the bits that govern editing, script access and saving. Other bits, such as
	// the access specifier, may differ without failing these checks.
	const uint64 Exposure = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient | CPF_SaveGame;
	for (const FProperty& P : StaticClass<UHVSaveGame>()->GetOwnProperties())
	{
		// CPF_Transient must be absent here, as the tagged format leaves transient properties out
		// and the value would be lost on saving. CPF_SaveGame is absent too, so saving must not
		// depend on that flag.
		EXPECT_EQ(P.PropertyFlags & Exposure, 0u) << P.Name.ToUtf8();
	}
	for (const FProperty& P : StaticClass<UHVArtSet>()->GetOwnProperties())
	{
		EXPECT_EQ(P.PropertyFlags & Exposure, CPF_Edit) << P.Name.ToUtf8();
	}
	for (const FProperty& P : StaticStruct<FHVEmoteArt>()->GetOwnProperties())
	{
		EXPECT_EQ(P.PropertyFlags & Exposure, CPF_Edit | CPF_BlueprintVisible) << P.Name.ToUtf8();
	}
	for (UClass* Class : {StaticClass<AHVPlayerController>(), StaticClass<AHVWorldView>()})
	{
		for (const FProperty& P : Class->GetOwnProperties())
		{
			EXPECT_EQ(P.PropertyFlags & Exposure, 0u) << P.Name.ToUtf8();
			EXPECT_TRUE(P.HasAnyPropertyFlags(CPF_NativeAccessSpecifierPrivate)) << P.Name.ToUtf8();
		}
	}
	// The flag marks a reference to an object made for this owner, which fits the root component
	// that the view creates with itself.
	EXPECT_TRUE(StaticClass<AHVWorldView>()->FindPropertyByName(TEXT("Root"))->HasAnyPropertyFlags(CPF_InstancedReference));
}

TEST(Reflection, NativeConstructorsGiveTheDefaults)
{
	// Built through the registered struct operations, as the engine builds them.
	alignas(FHVGuardStop) uint8 StopMemory[sizeof(FHVGuardStop)];
	// The array is only raw, suitably aligned bytes; the struct exists from InitializeStruct to
	// DestroyStruct. No destructor runs for it on its own, so each InitializeStruct needs its
	// DestroyStruct.
	StaticStruct<FHVGuardStop>()->InitializeStruct(StopMemory);
	// Zero-filled memory would give 0, so -1 shows that the native default was applied.
	EXPECT_EQ(reinterpret_cast<FHVGuardStop*>(StopMemory)->Look, -1);
	StaticStruct<FHVGuardStop>()->DestroyStruct(StopMemory);

	alignas(FHVCameraDef) uint8 CameraMemory[sizeof(FHVCameraDef)];
	StaticStruct<FHVCameraDef>()->InitializeStruct(CameraMemory);
	EXPECT_EQ(reinterpret_cast<FHVCameraDef*>(CameraMemory)->Wall, -1);
	StaticStruct<FHVCameraDef>()->DestroyStruct(CameraMemory);

	alignas(FHVEmoteArt) uint8 EmoteMemory[sizeof(FHVEmoteArt)];
	StaticStruct<FHVEmoteArt>()->InitializeStruct(EmoteMemory);
	const FHVEmoteArt& Emote = *reinterpret_cast<FHVEmoteArt*>(EmoteMemory);
	EXPECT_EQ(Emote.Texture.Get(), nullptr);
	// 1 * 1 * 1 gives 1; a single field left at 0 would turn the product into 0.
	EXPECT_EQ(Emote.Frames * Emote.Columns * Emote.Rows, 1);
	EXPECT_EQ(Emote.Seconds, 1.0f);
	StaticStruct<FHVEmoteArt>()->DestroyStruct(EmoteMemory);

	AHVGameMode* Mode = NewObject<AHVGameMode>();
	EXPECT_EQ(Mode->PlayerControllerClass.Get(), StaticClass<AHVPlayerController>());
	// One set class among the three is enough to fail, as the whole OR is negated.
	EXPECT_FALSE(Mode->HUDClass || Mode->DefaultPawnClass || Mode->SpectatorClass);
	AHVPlayerController* Controller = NewObject<AHVPlayerController>();
	EXPECT_TRUE(Controller->bShowMouseCursor);
	// Ticking while paused needs both flags: the second has no effect on an actor that can never
	// tick.
	EXPECT_TRUE(Controller->PrimaryActorTick.bCanEverTick && Controller->PrimaryActorTick.bTickEvenWhenPaused);
	Mode->MarkAsGarbage();
	Controller->MarkAsGarbage();
	CollectGarbage();
}

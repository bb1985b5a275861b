/*
 * Checks how objects die and how assets are loaded. MarkAsGarbage destroys an object at once, so
 * pointers to it read null, and CollectGarbage later releases the memory; the lifetime cases test
 * both stages in that order. The loading cases write JSON files into a test project, point FPaths
 * at it and let LoadObject turn /Game paths into objects. Loaded packages stay in the global
 * object table, so the fixture destroys them after each case.
 */
#include "HVArtSet.h"
#include "HVWorldView.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/StrongObjectPtr.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

TEST(Objects, DestroyedObjectsReadNullThroughWeakAndStrongPointers)
{
	UObject* Outer = NewObject<UHVArtSet>();
	UObject* Inner = NewObject<UStaticMesh>(Outer, TEXT("Mesh"));
	EXPECT_EQ(Inner->GetPathName(), Outer->GetName() + TEXT(".Mesh"));
	EXPECT_TRUE(Inner->IsA<UObject>());
	EXPECT_FALSE(Inner->IsA<UHVArtSet>());

	TWeakObjectPtr<UObject> WeakOuter(Outer);
	TWeakObjectPtr<UObject> WeakInner(Inner);
	// A strong pointer keeps an object from being collected, but not from being destroyed
	// outright; it goes null together with the weak ones.
	TStrongObjectPtr<UObject> Strong(Outer);
	ASSERT_EQ(WeakInner.Get(), Inner);

	// Destroying the outer destroys what was made inside it.
	Outer->MarkAsGarbage();
	EXPECT_FALSE(WeakOuter.IsValid());
	EXPECT_FALSE(WeakInner.IsValid());
	EXPECT_FALSE(Strong.IsValid());
	// Inner is a raw pointer, so this has to be asked before CollectGarbage releases the object.
	EXPECT_FALSE(IsValid(Inner));

	// Once the memory is released and the table slots are reused, the stale
	// pointers still read null rather than naming the newcomers.
	CollectGarbage();
	// Two objects were destroyed, so two are made, to give both freed slots a chance of reuse.
	UObject* Newcomer1 = NewObject<UStaticMesh>();
	UObject* Newcomer2 = NewObject<UStaticMesh>();
	EXPECT_EQ(WeakOuter.Get(), nullptr);
	EXPECT_EQ(WeakInner.Get(), nullptr);
	EXPECT_TRUE(TWeakObjectPtr<UObject>(Newcomer1).IsValid());
	Newcomer1->MarkAsGarbage();
	Newcomer2->MarkAsGarbage();
	CollectGarbage();
}

TEST(Objects, DefaultSubobjectBecomesTheWorldViewsRoot)
{
	AHVWorldView* View = NewObject<AHVWorldView>();
	USceneComponent* Root = View->GetRootComponent();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetName(), TEXT("Root"));
	// Having the view as its outer is what makes the root die with it, as checked below.
	EXPECT_EQ(Root->GetOuter(), View);
	EXPECT_EQ(Root->GetOwner(), View);
	EXPECT_EQ(Root->GetClass(), StaticClass<USceneComponent>());
	EXPECT_FALSE(View->PrimaryActorTick.bCanEverTick);
	View->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Root));
	CollectGarbage();
}

// Gives each case a small project: a floor mesh, a wave texture and an art set that refers to
// both. The art set names the texture twice, and its references come with and without the object
// name after the dot, so sharing and both spellings are exercised.
class LoadObjectTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FPaths::SetProjectDirOverride(Dir.Path());
		Write(TEXT("Meshes/SM_Floor"), TEXT(R"({"Class":"/Script/Engine.StaticMesh"})"));
		Write(TEXT("Textures/T_Wave"), TEXT(R"({"Class":"/Script/Engine.Texture2D"})"));
		Write(TEXT("Art/DA_Test"), TEXT(R"({"Class":"/Script/Hushvault.HVArtSet","Properties":{
			"Floor":"/Game/Meshes/SM_Floor.SM_Floor",
			"Cube":null,
			"GearIcons":{"flash":"/Game/Textures/T_Wave"},
			"Emotes":{"wave":{"Texture":"/Game/Textures/T_Wave","Name":"Wave","Frames":8,"Seconds":0.5}}}})"));
	}
	void TearDown() override
	{
		// Destroying a package destroys the asset inside it. A case need not have loaded all
		// three, so a package that is not found is passed over.
		for (const TCHAR* Path : {TEXT("/Game/Meshes/SM_Floor"), TEXT("/Game/Textures/T_Wave"), TEXT("/Game/Art/DA_Test")})
		{
			if (UObject* Package = FindObject<UPackage>(nullptr, Path))
			{
				Package->MarkAsGarbage();
			}
		}
		CollectGarbage();
		FPaths::SetProjectDirOverride(FString());
	}
	// Art/DA_Test ends up in Content/Art/DA_Test.json, the file that /Game/Art/DA_Test loads from.
	// A failed ASSERT returns from Write alone, so the calling case still goes on.
	void Write(const TCHAR* Asset, const TCHAR* Json)
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Json, *FPaths::Combine(Dir.Path(), TEXT("Content"), FString(Asset) + TEXT(".json"))));
	}

	FTestDir Dir;
};

TEST_F(LoadObjectTest, LoadsAnAssetWithItsReferencesOnce)
{
	UHVArtSet* Art = LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Art/DA_Test.DA_Test"));
	ASSERT_NE(Art, nullptr);
	EXPECT_EQ(Art->GetPathName(), TEXT("/Game/Art/DA_Test.DA_Test"));
	// LoadObject hands back the mesh already loaded with the art set; a second copy would compare
	// unequal.
	EXPECT_EQ(Art->Floor.Get(), LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/SM_Floor")));
	EXPECT_EQ(Art->Cube.Get(), nullptr);
	ASSERT_EQ(Art->GearIcons.Num(), 1);
	const FHVEmoteArt* Wave = Art->Emotes.Find(FName(TEXT("WAVE")));
	ASSERT_NE(Wave, nullptr);
	EXPECT_EQ(Wave->Texture.Get(), Art->GearIcons.FindRef(TEXT("flash")).Get());
	EXPECT_EQ(Wave->Name, TEXT("Wave"));
	EXPECT_EQ(Wave->Frames, 8);
	// Fields the asset leaves out keep the struct's defaults.
	EXPECT_EQ(Wave->Columns, 1);
	EXPECT_FLOAT_EQ(Wave->Seconds, 0.5f);

	EXPECT_EQ(LoadObject<UHVArtSet>(nullptr, TEXT("/Game/Art/DA_Test")), Art);
}

TEST_F(LoadObjectTest, RefusesBadPathsAndAssets)
{
	Write(TEXT("Art/DA_Unknown"), TEXT(R"({"Class":"/Script/Hushvault.HVArtSet","Properties":{"Floors":null}})"));
	Write(TEXT("Art/DA_Mistyped"), TEXT(R"({"Class":"/Script/Hushvault.HVArtSet","Properties":{"Emotes":[]}})"));
	Write(TEXT("Art/DA_Dangling"), TEXT(R"({"Class":"/Script/Hushvault.HVArtSet","Properties":{"Floor":"/Game/Nope"}})"));
	Write(TEXT("Art/DA_NoClass"), TEXT(R"({"Properties":{}})"));
	Write(TEXT("Art/DA_Broken"), TEXT(R"({"Class":)"));
	// Counted before the first load, so that the check at the end covers each refused path,
	// including the mesh that exists on disk but has the wrong class.
	const int32 LiveBefore = FObjectTable::NumLiveObjects();
	const TCHAR* Paths[] = {
		TEXT("/Game/Art/DA_Missing"),
		TEXT("/Game/Art/DA_Test.Other"),
		TEXT("/Game/../Art/DA_Test"),
		TEXT("/Game/Art//DA_Test"),
		TEXT("/Game/"),
		TEXT("/Engine/Art/DA_Test"),
		TEXT("Art/DA_Test"),
		TEXT("/Game/Meshes/SM_Floor"), // a mesh, not an art set
		TEXT("/Game/Art/DA_Unknown"),
		TEXT("/Game/Art/DA_Mistyped"),
		TEXT("/Game/Art/DA_Dangling"),
		TEXT("/Game/Art/DA_NoClass"),
		TEXT("/Game/Art/DA_Broken"),
	};
	for (const TCHAR* Path : Paths)
	{
		EXPECT_EQ(LoadObject<UHVArtSet>(nullptr, Path), nullptr) << FString(Path).ToUtf8();
	}
	// Nothing half-loaded is left behind.
	EXPECT_EQ(FObjectTable::NumLiveObjects(), LiveBefore);
}

/*
 * Checks that drafts and releases in the save store survive reloading, damaged files, interrupted
 * writes and the move from older saves. Tests change a store and then look at the result through
 * its getters, through a newly loaded store, or in the file itself with OnDisk and Read. The
 * file's place depends on the profile on the command line, so the fixture selects a profile and
 * empties the folder before each test. An empty key means the own base; other keys name further
 * bases.
 */
#include "HVProfile.h"
#include "HVSaveGame.h"
#include "HVSaveStore.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/TaggedSerialization.h"
#include "Platform/Engine/GameplayStatics.h"
#include "Rules/LayoutFixtures.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
// A valid base with one element of each kind, named for the test; a width
// other than 8 makes it fail validation.
FHVBaseLayout Layout(const TCHAR* Name, int32 Width = 8)
{
	FHVBaseLayout L = HVTest::SmallBase();
	L.Name = Name;
	L.Width = Width;
	return L;
}

// The layout an older build wrote: no guards or lights yet.
struct FOldLayout
{
	int32 Version = 1;
	FString Name;
	int32 Width = 0;
	int32 Height = 0;
	TArray<FString> Tiles;
};

struct FOldSave
{
	bool bHasDraft = false;
	FOldLayout Draft;
};

void RegisterOldTypes(FReflectionBuilder& R)
{
	// Registered under the names of the current types but in a separate group, so that data
	// written from FOldSave can pass for a current save with fewer properties.
	R.Struct<FOldLayout>(TEXT("HVBaseLayout"))
		.Property<&FOldLayout::Version>(TEXT("Version"))
		.Property<&FOldLayout::Name>(TEXT("Name"))
		.Property<&FOldLayout::Width>(TEXT("Width"))
		.Property<&FOldLayout::Height>(TEXT("Height"))
		.Property<&FOldLayout::Tiles>(TEXT("Tiles"));
	R.Struct<FOldSave>(TEXT("HVSaveGame"))
		.Property<&FOldSave::bHasDraft>(TEXT("bHasDraft"))
		.Property<&FOldSave::Draft>(TEXT("Draft"));
}
const FReflectionGroup GOldTypes(TEXT("/Script/SaveStoreTestsOld"), &RegisterOldTypes);

TArray<uint8> Blob(const FHVBaseLayout& Draft)
{
	UHVSaveGame* Save = NewObject<UHVSaveGame>();
	Save->bHasDraft = true;
	Save->Draft = Draft;
	TArray<uint8> Bytes;
	UGameplayStatics::SaveGameToMemory(Save, Bytes);
	// The bytes are complete by now, so the object can go at the next garbage collection.
	Save->MarkAsGarbage();
	return Bytes;
}

TArray<uint8> Bytes(const char* Text)
{
	// The length ends at the first zero byte, so the damage texts must not contain one.
	return TArray<uint8>(reinterpret_cast<const uint8*>(Text), static_cast<int32>(std::strlen(Text)));
}

class SaveStoreTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		UseProfile(1);
	}
	void TearDown() override
	{
		Clean();
		FCommandLine::Set(TEXT(""));
		CollectGarbage();
	}
	void UseProfile(int32 N)
	{
		FCommandLine::Set(*FString::Printf(TEXT("profile=%d"), N));
		Clean();
	}
	static void Clean()
	{
		// The folders of the other profiles lie inside this one, so a single delete clears them
		// all, whichever profile is selected.
		IFileManager::Get().DeleteDirectory(*FPaths::Combine(FPlatformProcess::UserSettingsDir(), TEXT("Hushvault")), false, true);
	}
	static FString SavePath() { return FPaths::Combine(ProfileDir(), TEXT("Hushvault.sav")); }
	static TArray<uint8> Read(const FString& Path)
	{
		TArray<uint8> Out;
		FFileHelper::LoadFileToArray(Out, *Path);
		return Out;
	}
	static void Write(const FString& Path, const TArray<uint8>& Data)
	{
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Data, *Path));
	}
	// The save object as it is on disk now.
	static UHVSaveGame* OnDisk()
	{
		// Reads the file afresh, so it shows what was written and not what a store holds in
		// memory.
		return Cast<UHVSaveGame>(UGameplayStatics::LoadGameFromMemory(Read(SavePath())));
	}
	static FString DraftName(const FHVSaveStore& Store, const TCHAR* Key)
	{
		const TOptional<FHVBaseLayout> L = Store.GetDraftLayout(Key);
		return L ? L->Name : FString(TEXT("<none>"));
	}
};
}

TEST_F(SaveStoreTest, DraftsAndReleasesPersistPerBase)
{
	{
		// The block destroys this store before the next one loads, so everything checked below has
		// come from the file.
		TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
		EXPECT_FALSE(FPaths::FileExists(SavePath())) << "a fresh save is not written before the first store";
		EXPECT_FALSE(Store->GetDraftLayout(TEXT("")).IsSet());
		EXPECT_TRUE(Store->StoreDraft(Layout(TEXT("own draft")), TEXT("")));
		EXPECT_TRUE(Store->StoreDraft(Layout(TEXT("b2 draft")), TEXT("b2")));
		Store->StoreReleased(Layout(TEXT("own release")), TEXT("0,m,1,2"), TEXT(""));
		Store->StoreReleased(Layout(TEXT("B7 release")), TEXT("0,f"), TEXT("B7"));
		// Keys ignore case: "B2" replaces the draft stored under "b2" instead of adding a second
		// one.
		EXPECT_TRUE(Store->StoreDraft(Layout(TEXT("b2 draft again")), TEXT("B2")));
	}
	TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
	const TOptional<FHVBaseLayout> Own = Store->GetDraftLayout(TEXT(""));
	ASSERT_TRUE(Own.IsSet());
	EXPECT_EQ(*Own, Layout(TEXT("own draft")));
	EXPECT_EQ(DraftName(*Store, TEXT("b2")), TEXT("b2 draft again"));
	EXPECT_EQ(DraftName(*Store, TEXT("B7")), TEXT("<none>"));
	ASSERT_TRUE(Store->GetReleasedLayout(TEXT("")).IsSet());
	EXPECT_EQ(Store->GetReleasedLayout(TEXT(""))->Name, TEXT("own release"));
	ASSERT_TRUE(Store->GetReleasedLayout(TEXT("b7")).IsSet());
	EXPECT_EQ(*Store->GetReleasedLayout(TEXT("b7")), Layout(TEXT("B7 release")));
	EXPECT_FALSE(Store->GetReleasedLayout(TEXT("b2")).IsSet());

	UHVSaveGame* Disk = OnDisk();
	ASSERT_NE(Disk, nullptr);
	// The own draft has its own field, and "b2" and "B2" share one entry, which leaves 1.
	EXPECT_EQ(Disk->BaseDrafts.Num(), 1);
	// Only the own base keeps a log and an upload flag.
	EXPECT_EQ(Disk->ReleasedLog, TEXT("0,m,1,2"));
	EXPECT_FALSE(Disk->bReleaseUploaded);
}

TEST_F(SaveStoreTest, KeyedBasesLeaveTheOwnBaseAlone)
{
	TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
	Store->StoreDraft(Layout(TEXT("b2 draft")), TEXT("b2"));
	EXPECT_FALSE(Store->GetDraftLayout(TEXT("")).IsSet());
	Store->StoreReleased(Layout(TEXT("own release")), TEXT("log"), TEXT(""));
	ASSERT_TRUE(Store->MarkReleaseUploaded());
	// The own release is marked as uploaded at this point; storing a keyed release must change
	// neither that flag nor the own log.
	Store->StoreReleased(Layout(TEXT("b2 release")), TEXT("other log"), TEXT("b2"));
	UHVSaveGame* Disk = OnDisk();
	ASSERT_NE(Disk, nullptr);
	EXPECT_FALSE(Disk->bHasDraft);
	EXPECT_EQ(Disk->ReleasedLog, TEXT("log"));
	EXPECT_TRUE(Disk->bReleaseUploaded);

	// A new release of the own base is not uploaded yet, until HQ says so.
	Store->StoreReleased(Layout(TEXT("own release 2")), TEXT("log 2"), TEXT(""));
	EXPECT_FALSE(OnDisk()->bReleaseUploaded);
	ASSERT_TRUE(Store->MarkReleaseUploaded());
	EXPECT_TRUE(OnDisk()->bReleaseUploaded);
}

TEST_F(SaveStoreTest, LayoutsThatFailTheCheckStayStoredButAreNotHandedOut)
{
	TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
	// Width 7 breaks the layout rules, yet storing succeeds, because the check is made when a
	// layout is read. The file keeps the data while the getters return nothing.
	ASSERT_TRUE(Store->StoreDraft(Layout(TEXT("too narrow"), 7), TEXT("")));
	Store->StoreReleased(Layout(TEXT("too narrow"), 7), TEXT(""), TEXT("b2"));
	EXPECT_FALSE(Store->GetDraftLayout(TEXT("")).IsSet());
	EXPECT_FALSE(Store->GetReleasedLayout(TEXT("b2")).IsSet());
	EXPECT_TRUE(OnDisk()->bHasDraft);
	EXPECT_EQ(OnDisk()->Draft.Width, 7);
}

TEST_F(SaveStoreTest, FileWrittenWithFewerPropertiesLoads)
{
	FOldSave Old;
	Old.bHasDraft = true;
	Old.Draft.Name = TEXT("from an old build");
	const FHVBaseLayout Grid = HVTest::SmallGrid();
	Old.Draft.Width = Grid.Width;
	Old.Draft.Height = Grid.Height;
	Old.Draft.Tiles = Grid.Tiles;
	TArray<uint8> Data;
	// The header names the current save class while the properties come from FOldSave, which gives
	// a file that lacks the newer fields.
	FTaggedFormat::Write(StaticClass<UHVSaveGame>()->GetPathName(), *StaticStruct<FOldSave>(), &Old, Data);
	Write(SavePath(), Data);

	TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
	const TOptional<FHVBaseLayout> Draft = Store->GetDraftLayout(TEXT(""));
	ASSERT_TRUE(Draft.IsSet());
	EXPECT_EQ(Draft->Name, TEXT("from an old build"));
	EXPECT_EQ(Draft->Tiles, HVTest::SmallGrid().Tiles);
	EXPECT_EQ(Draft->Version, 1);
	// The file has no guards at all, so the field must keep its empty default instead of failing
	// the load.
	EXPECT_TRUE(Draft->Guards.IsEmpty());
	EXPECT_FALSE(Store->GetReleasedLayout(TEXT("")).IsSet());
}

TEST_F(SaveStoreTest, UnreadableFileIsKeptAsideBeforeTheFirstWrite)
{
	const FString Bad = SavePath() + TEXT(".bad");
	for (const char* Damage : {"not a save file", "HVSG\x01"})
	{
		Write(SavePath(), Bytes(Damage));
		TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
		EXPECT_FALSE(Store->GetDraftLayout(TEXT("")).IsSet());
		EXPECT_EQ(Read(SavePath()), Bytes(Damage)) << "loading alone changes nothing";
		ASSERT_TRUE(Store->StoreDraft(Layout(TEXT("new")), TEXT("")));
		// The damaged file replaces any older one kept aside.
		EXPECT_EQ(Read(Bad), Bytes(Damage));
		EXPECT_EQ(DraftName(*FHVSaveStore::LoadSaveGame(), TEXT("")), TEXT("new"));
		ASSERT_TRUE(Store->StoreDraft(Layout(TEXT("newer")), TEXT("")));
		EXPECT_EQ(Read(Bad), Bytes(Damage)) << "only the unreadable file goes aside";
	}
	// A file holding another class counts as unreadable too.
	UHVSaveGame* Save = NewObject<UHVSaveGame>();
	TArray<uint8> OtherClass;
	// The properties are those of a real save; the class name in the header alone makes the file
	// unreadable.
	FTaggedFormat::Write(TEXT("/Script/Engine.SaveGame"), *StaticClass<UHVSaveGame>(), Save, OtherClass);
	Write(SavePath(), OtherClass);
	// Loading would leave the file in place, so a store is needed to trigger the move aside.
	FHVSaveStore::LoadSaveGame()->StoreDraft(Layout(TEXT("new")), TEXT(""));
	EXPECT_EQ(Read(Bad), OtherClass);
}

TEST_F(SaveStoreTest, InterruptedReplaceLoadsTheWholeTemporaryFile)
{
	const FString Temp = SavePath() + TEXT(".tmp");
	// The rename never happened: no save file, a whole ".tmp" beside it.
	Write(Temp, Blob(Layout(TEXT("in flight"))));
	EXPECT_EQ(DraftName(*FHVSaveStore::LoadSaveGame(), TEXT("")), TEXT("in flight"));

	// A damaged save file beside it: the ".tmp" is loaded and the damaged file
	// is kept aside at the next write, so nothing is lost.
	Write(SavePath(), Bytes("damaged"));
	TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
	EXPECT_EQ(DraftName(*Store, TEXT("")), TEXT("in flight"));
	// Storing one keyed draft writes the whole save, including the own draft that came from the
	// ".tmp". After that the save file is complete and the ".tmp" is gone.
	ASSERT_TRUE(Store->StoreDraft(Layout(TEXT("b2")), TEXT("b2")));
	EXPECT_EQ(Read(SavePath() + TEXT(".bad")), Bytes("damaged"));
	EXPECT_FALSE(FPaths::FileExists(Temp));
	EXPECT_EQ(DraftName(*FHVSaveStore::LoadSaveGame(), TEXT("")), TEXT("in flight"));

	// A ".tmp" left by a failed move while the save file is fine is stale.
	Write(Temp, Blob(Layout(TEXT("stale"))));
	// A readable save file wins over the ".tmp", even though the ".tmp" is whole and was written
	// later.
	EXPECT_EQ(DraftName(*FHVSaveStore::LoadSaveGame(), TEXT("")), TEXT("in flight"));
}

TEST_F(SaveStoreTest, FailedWriteIsReportedAndTheChangeKeptInMemory)
{
	TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
	ASSERT_TRUE(Store->StoreDraft(Layout(TEXT("saved")), TEXT("")));
	// A folder where the temporary file should go makes every write fail.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*(SavePath() + TEXT(".tmp"))));
	EXPECT_FALSE(Store->StoreDraft(Layout(TEXT("unsaved")), TEXT("")));
	// Setting the flag writes the save as well, so it reports the same failure.
	EXPECT_FALSE(Store->MarkReleaseUploaded());
	EXPECT_EQ(DraftName(*Store, TEXT("")), TEXT("unsaved"));
	// The new data goes to the temporary file first, so a failure there leaves the previous save
	// file as it was.
	EXPECT_EQ(OnDisk()->Draft.Name, TEXT("saved"));
}

TEST_F(SaveStoreTest, LegacySlotMigratesOnProfileOneOnly)
{
	const TArray<uint8> LegacyBlob = Blob(Layout(TEXT("legacy")));
	// The path does not depend on the profile, so each round offers the same slot and the profile
	// number alone decides whether it is read.
	const FString SlotFile = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames/Hushvault.sav"));
	for (int32 Profile : {1, 2, 9})
	{
		UseProfile(Profile);
		Write(SlotFile, LegacyBlob);
		TUniquePtr<FHVSaveStore> Store = FHVSaveStore::LoadSaveGame();
		if (Profile == 1)
		{
			EXPECT_EQ(DraftName(*Store, TEXT("")), TEXT("legacy"));
			// A fresh save waits for the first store, but a migrated one is written while loading.
			EXPECT_TRUE(FPaths::FileExists(SavePath())) << "written during start-up";
			EXPECT_EQ(OnDisk()->Draft.Name, TEXT("legacy"));
		}
		else
		{
			EXPECT_EQ(DraftName(*Store, TEXT("")), TEXT("<none>")) << Profile;
			EXPECT_FALSE(FPaths::FileExists(SavePath())) << Profile;
		}
		EXPECT_EQ(Read(SlotFile), LegacyBlob) << "the slot is left untouched";
	}

	// Once the file exists the slot is no longer read.
	UseProfile(1);
	Write(SlotFile, LegacyBlob);
	// The folder is empty again, so this load migrates the slot once more before "mine" replaces
	// it. The next load must then prefer the file, although the slot is still there.
	FHVSaveStore::LoadSaveGame()->StoreDraft(Layout(TEXT("mine")), TEXT(""));
	EXPECT_EQ(DraftName(*FHVSaveStore::LoadSaveGame(), TEXT("")), TEXT("mine"));

	// A damaged file on profile 1 gives way to the slot, and is kept aside.
	Write(SavePath(), Bytes("damaged"));
	EXPECT_EQ(DraftName(*FHVSaveStore::LoadSaveGame(), TEXT("")), TEXT("legacy"));
	// No store was needed here: the migration writes during loading, and that write moves the
	// damaged file aside.
	EXPECT_EQ(Read(SavePath() + TEXT(".bad")), Bytes("damaged"));
}

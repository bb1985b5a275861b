/*
 * Writes objects to the tagged binary format and reads them back, whole, across versions and
 * damaged. Two global FReflectionGroup objects make the test types known by path, which reading
 * relies on to create the right class. FilledBlob supplies the bytes that the round-trip case
 * compares field by field and the damage case cuts and alters. ReadObject returns a new object,
 * which the cases mark as garbage when done, or null if it refuses the bytes.
 */
#include "Platform/CoreUObject/TaggedSerialization.h"
#include "Platform/Engine/SaveGame.h"
#include "Platform/Engine/StaticMesh.h"

#include <gtest/gtest.h>

namespace
{
struct FPart
{
	int32 A = 0;
	FString S;
};

// One property of every kind the format knows.
class UEveryKind : public USaveGame
{
public:
	~UEveryKind() override = default;
	bool B = false;
	uint8 Byte = 0;
	int32 I = 0;
	int64 L = 0;
	float F = 0;
	double D = 0;
	FString S;
	FName N;
	TObjectPtr<UStaticMesh> Mesh;
	FPart Part;
	TArray<FPart> Parts;
	TMap<FString, int32> ByText;
	TMap<FName, FPart> ByName;
	TMap<int32, FString> ByNumber;
	TArray<TArray<int32>> Nested;
	// Never written.
	int32 Scratch = 0;
};

// The same record as an older build had it, and as a newer build has it.
class URecordV1 : public USaveGame
{
public:
	~URecordV1() override = default;
	int32 Kept = 0;
	FString Renamed;
	int32 Retyped = 0;
	FPart Part;
};

// Has the fields of FPart plus one more. The default 7 is not 0, so a field that kept its default
// can be told from one that was zeroed.
struct FPartV2
{
	int32 A = 0;
	FString S;
	int32 Added = 7;
};

// Set against URecordV1 it covers four kinds of change: Renamed is now RenamedNow, Retyped went
// from int32 to FString, Part gained a field, and Added is new. The defaults are not empty, so a
// field that reading left alone can be recognised.
class URecordV2 : public USaveGame
{
public:
	~URecordV2() override = default;
	int32 Kept = 0;
	FString RenamedNow = TEXT("default");
	FString Retyped = TEXT("default");
	FPartV2 Part;
	TArray<int32> Added = {1, 2};
};

void RegisterTestTypes(FReflectionBuilder& R)
{
	R.Struct<FPart>(TEXT("Part")).Property<&FPart::A>(TEXT("A")).Property<&FPart::S>(TEXT("S"));
	R.Class<UEveryKind, USaveGame>(TEXT("EveryKind"))
		.Property<&UEveryKind::B>(TEXT("B"))
		.Property<&UEveryKind::Byte>(TEXT("Byte"))
		.Property<&UEveryKind::I>(TEXT("I"))
		.Property<&UEveryKind::L>(TEXT("L"))
		.Property<&UEveryKind::F>(TEXT("F"))
		.Property<&UEveryKind::D>(TEXT("D"))
		.Property<&UEveryKind::S>(TEXT("S"))
		.Property<&UEveryKind::N>(TEXT("N"))
		.Property<&UEveryKind::Mesh>(TEXT("Mesh"))
		.Property<&UEveryKind::Part>(TEXT("Part"))
		.Property<&UEveryKind::Parts>(TEXT("Parts"))
		.Property<&UEveryKind::ByText>(TEXT("ByText"))
		.Property<&UEveryKind::ByName>(TEXT("ByName"))
		.Property<&UEveryKind::ByNumber>(TEXT("ByNumber"))
		.Property<&UEveryKind::Nested>(TEXT("Nested"))
		.Property<&UEveryKind::Scratch>(TEXT("Scratch"), CPF_Transient);
	R.Class<URecordV1, USaveGame>(TEXT("RecordV1"))
		.Property<&URecordV1::Kept>(TEXT("Kept"))
		.Property<&URecordV1::Renamed>(TEXT("Renamed"))
		.Property<&URecordV1::Retyped>(TEXT("Retyped"))
		.Property<&URecordV1::Part>(TEXT("Part"));
}
// A global, so it is constructed before the cases run. The package path becomes the first half of
// a class path, as in /Script/TaggedFormatTests.RecordV1.
const FReflectionGroup GTestTypes(TEXT("/Script/TaggedFormatTests"), &RegisterTestTypes);

// The newer layout lives in a package of its own, under the same struct name,
// as it would in a later build.
void RegisterNewerTypes(FReflectionBuilder& R)
{
	// The struct keeps the name Part so that the property's type reads the same in both versions;
	// the reader skips properties whose type has changed.
	R.Struct<FPartV2>(TEXT("Part"))
		.Property<&FPartV2::A>(TEXT("A"))
		.Property<&FPartV2::S>(TEXT("S"))
		.Property<&FPartV2::Added>(TEXT("Added"));
	R.Class<URecordV2, USaveGame>(TEXT("RecordV2"))
		.Property<&URecordV2::Kept>(TEXT("Kept"))
		.Property<&URecordV2::RenamedNow>(TEXT("RenamedNow"))
		.Property<&URecordV2::Retyped>(TEXT("Retyped"))
		.Property<&URecordV2::Part>(TEXT("Part"))
		.Property<&URecordV2::Added>(TEXT("Added"));
}
const FReflectionGroup GNewerTypes(TEXT("/Script/TaggedFormatTestsV2"), &RegisterNewerTypes);

UStaticMesh* SharedMesh()
{
	// Created on first use and never marked as garbage, so a blob's reference to it still resolves
	// in later cases.
	static UStaticMesh* Mesh = NewObject<UStaticMesh>(nullptr, TEXT("TaggedFormatMesh"));
	return Mesh;
}

TArray<uint8> FilledBlob()
{
	UEveryKind* O = NewObject<UEveryKind>();
	O->B = true;
	O->Byte = 200;
	O->I = -123456;
	O->L = -(int64(1) << 40);
	O->F = 0.1f;
	O->D = -2.5e300;
	O->S = FString(TEXT("caf\u00e9 ")) + FString::Chr(0xD83D); // a lone surrogate survives
	O->N = FName(TEXT("Wave"));
	O->Mesh = SharedMesh();
	O->Part = {7, TEXT("seven")};
	O->Parts = {FPart{1, TEXT("a")}, FPart{2, FString()}};
	O->ByText.Add(TEXT("b2"), 2);
	O->ByText.Add(TEXT("B7"), 7);
	O->ByName.Add(FName(TEXT("x")), FPart{3, TEXT("x")});
	O->ByNumber.Add(-4, TEXT("minus four"));
	O->Nested = {{1, 2}, {}, {3}};
	// Set so that a transient field written by mistake would show: reading has to give the default
	// 0.
	O->Scratch = 99;
	TArray<uint8> Bytes;
	FTaggedFormat::WriteObject(*O, Bytes);
	O->MarkAsGarbage();
	return Bytes;
}
}

TEST(TaggedFormat, RoundTripsEveryKind)
{
	const TArray<uint8> Bytes = FilledBlob();
	UEveryKind* O = Cast<UEveryKind>(FTaggedFormat::ReadObject(Bytes.GetData(), Bytes.Num()));
	ASSERT_NE(O, nullptr);
	EXPECT_TRUE(O->B);
	EXPECT_EQ(O->Byte, 200);
	EXPECT_EQ(O->I, -123456);
	EXPECT_EQ(O->L, -(int64(1) << 40));
	EXPECT_EQ(O->F, 0.1f);
	EXPECT_EQ(O->D, -2.5e300);
	EXPECT_TRUE(O->S.Equals(FString(TEXT("caf\u00e9 ")) + FString::Chr(0xD83D)));
	EXPECT_EQ(O->N, FName(TEXT("wave")));
	EXPECT_EQ(O->Mesh.Get(), SharedMesh());
	EXPECT_EQ(O->Part.A, 7);
	ASSERT_EQ(O->Parts.Num(), 2);
	EXPECT_EQ(O->Parts[1].A, 2);
	EXPECT_EQ(O->ByText.FindRef(TEXT("B2")), 2);
	EXPECT_EQ(O->ByText.FindRef(TEXT("b7")), 7);
	EXPECT_EQ(O->ByName.FindRef(FName(TEXT("X"))).S, TEXT("x"));
	EXPECT_EQ(O->ByNumber.FindRef(-4), TEXT("minus four"));
	ASSERT_EQ(O->Nested.Num(), 3);
	EXPECT_EQ(O->Nested[0], (TArray<int32>{1, 2}));
	EXPECT_TRUE(O->Nested[1].IsEmpty());
	EXPECT_EQ(O->Scratch, 0);

	TArray<uint8> Again;
	FTaggedFormat::WriteObject(*O, Again);
	// Writing the copy again must give the same bytes, which also covers what the checks above
	// leave out, such as the order of map entries.
	EXPECT_EQ(Again, Bytes);
	O->MarkAsGarbage();
	CollectGarbage();
}

TEST(TaggedFormat, ReadsByNameAcrossVersions)
{
	URecordV1* Old = NewObject<URecordV1>();
	Old->Kept = 5;
	Old->Renamed = TEXT("old");
	Old->Retyped = 9;
	Old->Part = {3, TEXT("three")};
	TArray<uint8> Bytes;
	// An older build wrote this file for the class that is now RecordV2.
	FTaggedFormat::Write(StaticClass<URecordV2>()->GetPathName(), *StaticClass<URecordV1>(), Old, Bytes);

	URecordV2* New = Cast<URecordV2>(FTaggedFormat::ReadObject(Bytes.GetData(), Bytes.Num()));
	ASSERT_NE(New, nullptr);
	EXPECT_EQ(New->Kept, 5);
	// Unknown names and changed types are skipped; what the file lacks keeps
	// its default, inside structs too.
	EXPECT_EQ(New->RenamedNow, TEXT("default"));
	EXPECT_EQ(New->Retyped, TEXT("default"));
	EXPECT_EQ(New->Part.A, 3);
	EXPECT_EQ(New->Part.S, TEXT("three"));
	EXPECT_EQ(New->Part.Added, 7);
	EXPECT_EQ(New->Added, (TArray<int32>{1, 2}));

	// And a newer file still loads into the older record.
	FTaggedFormat::WriteObject(*New, Bytes);
	// The reverse direction: RecordV2's properties under RecordV1's class path. ReadObject refuses
	// trailing bytes, so Write has to replace what Bytes held, not add to it.
	FTaggedFormat::Write(StaticClass<URecordV1>()->GetPathName(), *StaticClass<URecordV2>(), New, Bytes);
	URecordV1* Back = Cast<URecordV1>(FTaggedFormat::ReadObject(Bytes.GetData(), Bytes.Num()));
	ASSERT_NE(Back, nullptr);
	EXPECT_EQ(Back->Kept, 5);
	EXPECT_EQ(Back->Part.S, TEXT("three"));
	for (UObject* O : std::initializer_list<UObject*>{Old, New, Back})
	{
		O->MarkAsGarbage();
	}
	CollectGarbage();
}

TEST(TaggedFormat, RefusesDamageWithoutReadingPastTheEnd)
{
	const TArray<uint8> Bytes = FilledBlob();
	// Counted after FilledBlob, so the shared mesh it creates on first use is already in the
	// number.
	const int32 LiveBefore = FObjectTable::NumLiveObjects();
	// Every truncation is refused; the buffer is copied so that a read past
	// its end is caught by the address checker.
	for (int32 Len = 0; Len < Bytes.Num(); ++Len)
	{
		TArray<uint8> Cut(Bytes.GetData(), Len);
		EXPECT_EQ(FTaggedFormat::ReadObject(Cut.GetData(), Cut.Num()), nullptr) << Len;
	}
	// Any single damaged byte either loads or is refused, never more.
	for (int32 At = 0; At < Bytes.Num(); ++At)
	{
		for (uint8 Value : {uint8(0x00), uint8(0xFF), uint8(Bytes[At] ^ 0x01)})
		{
			TArray<uint8> Damaged = Bytes;
			Damaged[At] = Value;
			// Neither result is demanded: a changed byte inside a number can load as another
			// number, while one in the header can be refused. Whatever loads is destroyed to keep
			// the live count level.
			if (UObject* O = FTaggedFormat::ReadObject(Damaged.GetData(), Damaged.Num()))
			{
				O->MarkAsGarbage();
			}
		}
		CollectGarbage();
	}
	struct FCase
	{
		const char* What;
		TArray<uint8> Blob;
	};
	TArray<uint8> Trailing = Bytes;
	Trailing.Add(0);
	TArray<uint8> Newer = Bytes;
	// Index 4 belongs to the format version, and 2 stands for one this reader does not accept.
	Newer[4] = 2;
	TArray<uint8> OtherMagic = Bytes;
	OtherMagic[0] = 'X';
	TArray<uint8> UnknownClass;
	URecordV1* Record = NewObject<URecordV1>();
	// Well-formed bytes under a class path that is not registered, so there is no class to create.
	FTaggedFormat::Write(TEXT("/Script/Nowhere.Thing"), *StaticClass<URecordV1>(), Record, UnknownClass);
	Record->MarkAsGarbage();
	const FCase Cases[] = {
		{"trailing byte", Trailing},
		{"newer format version", Newer},
		{"other magic", OtherMagic},
		{"unknown class", UnknownClass},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FTaggedFormat::ReadObject(C.Blob.GetData(), C.Blob.Num()), nullptr) << C.What;
	}
	CollectGarbage();
	// Objects of refused blobs are destroyed again.
	EXPECT_EQ(FObjectTable::NumLiveObjects(), LiveBefore);
}

/*
 * Turns reflected objects into tagged byte blobs and back. WriteProperties and WriteValue call
 * each other to walk nested values through one FWriter; ReadProperties and ReadValue mirror them
 * over an FReader. The two value functions must agree byte for byte on each kind, because the
 * reader insists that a value uses up exactly the size its tag gives. A false from any read
 * travels up to ReadObject, which gives up the half-filled object and returns null.
 */
#include "Platform/CoreUObject/TaggedSerialization.h"

#include "Platform/CoreUObject/UObjectGlobals.h"

#include <bit>
#include <cstring>

namespace
{
constexpr uint8 Magic[4] = {'H', 'V', 'S', 'G'};
// Structs inside structs; our types nest only a few levels, damaged data
// cannot make the reader recurse without bound.
constexpr int32 MaxDepth = 32;

// Appends to the caller's array. Places to patch later are kept as indexes, since growing the
// array may move its bytes and leave an older pointer from Grow dangling.
class FWriter
{
public:
	explicit FWriter(TArray<uint8>& InOut) : Out(InOut) {}

	void U8(uint8 V) { Out.Add(V); }
	void U32(uint32 V)
	{
		uint8* P = Grow(4);
		for (int32 i = 0; i < 4; ++i)
		{
			// Lowest byte first on any host: 0x01020304 is stored as 04 03 02 01.
			P[i] = static_cast<uint8>(V >> (8 * i));
		}
	}
	void U64(uint64 V)
	{
		U32(static_cast<uint32>(V));
		U32(static_cast<uint32>(V >> 32));
	}
	void Text(const FString& S)
	{
		// The prefix counts UTF-16 units, not bytes: "Asset" takes 4 bytes for the count 5 and
		// then 10 bytes of text.
		U32(static_cast<uint32>(S.Len()));
		uint8* P = Grow(S.Len() * 2);
		if constexpr (std::endian::native == std::endian::little)
		{
			std::memcpy(P, S.begin(), static_cast<size_t>(S.Len()) * 2);
		}
		else
		{
			for (TCHAR C : S)
			{
				*P++ = static_cast<uint8>(C);
				*P++ = static_cast<uint8>(C >> 8);
			}
		}
	}
	int32 Size() const { return Out.Num(); }
	void PatchU32(int32 At, uint32 V)
	{
		for (int32 i = 0; i < 4; ++i)
		{
			Out[At + i] = static_cast<uint8>(V >> (8 * i));
		}
	}

private:
	// Room for Count more bytes at the end.
	uint8* Grow(int32 Count)
	{
		const int32 At = Out.Num();
		Out.SetNum(At + Count);
		return Out.GetData() + At;
	}

	TArray<uint8>& Out;
};

// Text still lying in the reader's buffer, so it is valid only as long as that buffer. Num counts
// units, and no terminator follows them. A unit may start at an odd address, which is why At joins
// two bytes instead of reading a TCHAR through a cast pointer.
struct FTextView
{
	const uint8* Units;
	uint32 Num;

	TCHAR At(uint32 I) const { return static_cast<TCHAR>(Units[2 * I] | (Units[2 * I + 1] << 8)); }
	bool IsEmpty() const { return Num == 0; }
	bool Equals(const FString& S, bool bIgnoreCase) const
	{
		if (static_cast<int32>(Num) != S.Len())
		{
			return false;
		}
		// Folds only A to Z; other letters must match exactly even when case is ignored.
		auto Fold = [](TCHAR C) { return C >= 'A' && C <= 'Z' ? static_cast<TCHAR>(C + ('a' - 'A')) : C; };
		for (uint32 I = 0; I < Num; ++I)
		{
			const TCHAR A = At(I);
			const TCHAR B = S[static_cast<int32>(I)];
			if (A != B && (!bIgnoreCase || Fold(A) != Fold(B)))
			{
				return false;
			}
		}
		return true;
	}
};

// The property a tag names: this type's or a base's, names ignoring case.
const FProperty* FindProperty(const UStruct& Type, const FTextView& Name)
{
	// The search starts at the most derived type, so the nearest declaration of a name wins over a
	// base's.
	for (const UStruct* T = &Type; T; T = T->GetSuperStruct())
	{
		for (const FProperty& P : T->GetOwnProperties())
		{
			if (Name.Equals(P.Name, true))
			{
				return &P;
			}
		}
	}
	return nullptr;
}

// A cursor over borrowed bytes. Every read goes through Take, so its bounds check is the one that
// protects them all.
class FReader
{
public:
	FReader(const uint8* InData, int64 InSize) : Data(InData), Left(InSize) {}

	int64 Remaining() const { return Left; }
	bool Take(int64 Count, const uint8*& Out)
	{
		// Compares the count with what is left before moving the pointer, so a huge count cannot
		// push it out of range. On failure the cursor and Out stay as they were.
		if (Count < 0 || Count > Left)
		{
			return false;
		}
		Out = Data;
		Data += Count;
		Left -= Count;
		return true;
	}
	bool U8(uint8& V)
	{
		const uint8* P;
		if (!Take(1, P))
		{
			return false;
		}
		V = *P;
		return true;
	}
	bool U32(uint32& V)
	{
		const uint8* P;
		if (!Take(4, P))
		{
			return false;
		}
		// Each byte is widened before its shift; otherwise it would promote to int, and a high
		// byte of 0x80 or more would reach the sign bit.
		V = uint32(P[0]) | (uint32(P[1]) << 8) | (uint32(P[2]) << 16) | (uint32(P[3]) << 24);
		return true;
	}
	bool U64(uint64& V)
	{
		uint32 Lo, Hi;
		if (!U32(Lo) || !U32(Hi))
		{
			return false;
		}
		V = uint64(Lo) | (uint64(Hi) << 32);
		return true;
	}
	// Text left in the buffer (names and type names are only compared).
	bool TextView(FTextView& Out)
	{
		uint32 Units;
		const uint8* P;
		// The count is widened before doubling: 0x80000000 units ask for 4294967296 bytes and are
		// refused, where 32-bit arithmetic would wrap to 0 and pass.
		if (!U32(Units) || !Take(int64(Units) * 2, P))
		{
			return false;
		}
		Out = FTextView{P, Units};
		return true;
	}
	bool Text(FString& Out)
	{
		uint32 Units;
		const uint8* P;
		if (!U32(Units) || !Take(int64(Units) * 2, P))
		{
			return false;
		}
		// Allocated only after Take has shown that the bytes exist, so a damaged count cannot
		// demand a huge string.
		std::u16string S(Units, u'\0');
		if constexpr (std::endian::native == std::endian::little)
		{
			std::memcpy(S.data(), P, static_cast<size_t>(Units) * 2);
		}
		else
		{
			for (uint32 i = 0; i < Units; ++i)
			{
				S[i] = static_cast<char16_t>(P[2 * i] | (P[2 * i + 1] << 8));
			}
		}
		Out = FString(std::move(S));
		return true;
	}

private:
	const uint8* Data;
	int64 Left;
};

void WriteProperties(FWriter& W, const UStruct& Type, const void* Container);

// Value points at the value itself, not at its container, so array elements, map keys and map
// values pass through here too, without tags of their own.
void WriteValue(FWriter& W, const FProperty& P, const void* Value)
{
	switch (P.Kind)
	{
	case EPropertyKind::Bool: W.U8(*static_cast<const bool*>(Value) ? 1 : 0); break;
	case EPropertyKind::Byte: W.U8(*static_cast<const uint8*>(Value)); break;
	case EPropertyKind::Int: W.U32(static_cast<uint32>(*static_cast<const int32*>(Value))); break;
	case EPropertyKind::Int64: W.U64(static_cast<uint64>(*static_cast<const int64*>(Value))); break;
	case EPropertyKind::Float:
	{
		uint32 Bits;
		// Copies the bit pattern rather than converting the number, so values such as -0.0 come
		// back exactly.
		std::memcpy(&Bits, Value, 4);
		W.U32(Bits);
		break;
	}
	case EPropertyKind::Double:
	{
		uint64 Bits;
		std::memcpy(&Bits, Value, 8);
		W.U64(Bits);
		break;
	}
	case EPropertyKind::Str: W.Text(*static_cast<const FString*>(Value)); break;
	case EPropertyKind::Name:
	{
		const FName N = *static_cast<const FName*>(Value);
		W.Text(N.IsNone() ? FString() : N.ToString());
		break;
	}
	case EPropertyKind::Object:
	{
		// Only the path is stored, never the contents of the referenced object. A null or no
		// longer valid object becomes an empty path, which ReadValue turns back into null.
		const UObject* Object = P.GetObject(Value);
		W.Text(IsValid(Object) ? Object->GetPathName() : FString());
		break;
	}
	case EPropertyKind::Struct: WriteProperties(W, *P.StructOf(), Value); break;
	case EPropertyKind::Array:
	{
		void* Array = const_cast<void*>(Value);
		const int32 Num = P.ArrayOps->Num(Array);
		W.U32(static_cast<uint32>(Num));
		for (int32 i = 0; i < Num; ++i)
		{
			WriteValue(W, *P.Inner, P.ArrayOps->At(Array, i));
		}
		break;
	}
	case EPropertyKind::Map:
	{
		void* Map = const_cast<void*>(Value);
		const int32 Num = P.MapOps->Num(Map);
		W.U32(static_cast<uint32>(Num));
		for (int32 i = 0; i < Num; ++i)
		{
			// Key first, then value, with nothing between them; ReadValue relies on this order.
			WriteValue(W, *P.Inner, P.MapOps->KeyAt(Map, i));
			WriteValue(W, *P.ValueProperty, P.MapOps->ValueAt(Map, i));
		}
		break;
	}
	}
}

void WriteProperties(FWriter& W, const UStruct& Type, const void* Container)
{
	for (const FProperty* P : Type.GetProperties())
	{
		if (P->HasAnyPropertyFlags(CPF_Transient))
		{
			continue;
		}
		W.Text(P->Name);
		W.Text(P->GetTypeName());
		// The size is not known until the value is written, so four bytes are reserved and patched
		// afterwards. With SizeAt 40 and an int value the array ends at 48, and 48 - 40 - 4 gives
		// the stored size 4.
		const int32 SizeAt = W.Size();
		W.U32(0);
		WriteValue(W, *P, P->ContainerPtrToValuePtr(Container));
		W.PatchU32(SizeAt, static_cast<uint32>(W.Size() - SizeAt - 4));
	}
	// Written even when the type has no properties, so an empty struct still takes four bytes. The
	// element count check in ReadValue depends on this.
	W.Text(FString());
}

bool ReadProperties(FReader& R, const UStruct& Type, void* Container, int32 Depth);

// False means damage, and Value may then be partly filled; callers pass the failure on rather than
// use it. Depth grows by one for each struct, array or map entered.
bool ReadValue(FReader& R, const FProperty& P, void* Value, int32 Depth)
{
	switch (P.Kind)
	{
	case EPropertyKind::Bool:
	{
		uint8 B;
		// WriteValue stores only 0 or 1, so any other byte is treated as damage.
		if (!R.U8(B) || B > 1)
		{
			return false;
		}
		*static_cast<bool*>(Value) = B == 1;
		return true;
	}
	case EPropertyKind::Byte: return R.U8(*static_cast<uint8*>(Value));
	case EPropertyKind::Int:
	{
		uint32 V;
		if (!R.U32(V))
		{
			return false;
		}
		*static_cast<int32*>(Value) = static_cast<int32>(V);
		return true;
	}
	case EPropertyKind::Int64:
	{
		uint64 V;
		if (!R.U64(V))
		{
			return false;
		}
		*static_cast<int64*>(Value) = static_cast<int64>(V);
		return true;
	}
	case EPropertyKind::Float:
	{
		uint32 Bits;
		if (!R.U32(Bits))
		{
			return false;
		}
		std::memcpy(Value, &Bits, 4);
		return true;
	}
	case EPropertyKind::Double:
	{
		uint64 Bits;
		if (!R.U64(Bits))
		{
			return false;
		}
		std::memcpy(Value, &Bits, 8);
		return true;
	}
	case EPropertyKind::Str: return R.Text(*static_cast<FString*>(Value));
	case EPropertyKind::Name:
	{
		FString S;
		if (!R.Text(S))
		{
			return false;
		}
		*static_cast<FName*>(Value) = FName(S);
		return true;
	}
	case EPropertyKind::Object:
	{
		// Resolving the path can load an asset file, so reading a blob may touch the disk.
		FString Path;
		if (!R.Text(Path))
		{
			return false;
		}
		// A reference that no longer resolves reads as none.
		UObject* Object = Path.IsEmpty() ? nullptr : StaticLoadObject(P.ClassOf(), nullptr, Path);
		P.SetObject(Value, Object);
		return true;
	}
	case EPropertyKind::Struct:
		// The object's own list is read at depth 0. A struct met at depth 31 is still read, with
		// its members at 32; one met at depth 32 is refused.
		return Depth < MaxDepth && ReadProperties(R, *P.StructOf(), Value, Depth + 1);
	case EPropertyKind::Array:
	{
		uint32 Num;
		// Every element takes at least one byte: a count beyond the rest of the
		// buffer is damage, not a reason to allocate.
		if (!R.U32(Num) || Num > R.Remaining() || Depth >= MaxDepth)
		{
			return false;
		}
		// Drops any default elements first, so the result holds the saved ones alone.
		P.ArrayOps->Empty(Value);
		for (uint32 i = 0; i < Num; ++i)
		{
			if (!ReadValue(R, *P.Inner, P.ArrayOps->AddDefaulted(Value), Depth + 1))
			{
				return false;
			}
		}
		return true;
	}
	case EPropertyKind::Map:
	{
		uint32 Num;
		if (!R.U32(Num) || Num > R.Remaining() || Depth >= MaxDepth)
		{
			return false;
		}
		P.MapOps->Empty(Value);
		for (uint32 i = 0; i < Num; ++i)
		{
			// The key is read into a local of its kind first, because FindOrAdd needs the finished
			// key to provide the place for the value. A repeated key reads into the entry already
			// there.
			FString StrKey;
			FName NameKey;
			int32 IntKey = 0;
			void* Key = P.Inner->Kind == EPropertyKind::Str ? static_cast<void*>(&StrKey)
				: P.Inner->Kind == EPropertyKind::Name      ? static_cast<void*>(&NameKey)
															: static_cast<void*>(&IntKey);
			if (!ReadValue(R, *P.Inner, Key, Depth + 1) ||
				!ReadValue(R, *P.ValueProperty, P.MapOps->FindOrAdd(Value, Key), Depth + 1))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

bool ReadProperties(FReader& R, const UStruct& Type, void* Container, int32 Depth)
{
	for (;;)
	{
		FTextView Name;
		if (!R.TextView(Name))
		{
			return false;
		}
		if (Name.IsEmpty())
		{
			// The closing empty name is the only successful way out; running out of bytes before
			// it is a failure.
			return true;
		}
		FTextView TypeName;
		uint32 Size;
		const uint8* Payload;
		// The payload is taken before the property is looked up, so the cursor already stands at
		// the next tag and skipping is a plain continue.
		if (!R.TextView(TypeName) || !R.U32(Size) || !R.Take(Size, Payload))
		{
			return false;
		}
		const FProperty* P = FindProperty(Type, Name);
		// Type names must match in case, unlike property names. Transient properties are skipped
		// here as well, so a tag for one cannot set it.
		if (!P || P->HasAnyPropertyFlags(CPF_Transient) || !TypeName.Equals(P->GetTypeName(), false))
		{
			continue;
		}
		// A reader of its own confines the value to its payload, so it cannot run into the next
		// tag. Leftover bytes are damage too: an int tagged with size 8 reads 4, leaves 4 and is
		// refused.
		FReader Value(Payload, Size);
		if (!ReadValue(Value, *P, P->ContainerPtrToValuePtr(Container), Depth) || Value.Remaining() != 0)
		{
			return false;
		}
	}
}
}

void FTaggedFormat::Write(const FString& ClassPath, const UStruct& Type, const void* Data, TArray<uint8>& Out)
{
	// Earlier contents of Out are dropped; the blob starts at index 0.
	Out.Reset();
	FWriter W(Out);
	for (uint8 B : Magic)
	{
		W.U8(B);
	}
	W.U32(Version);
	W.Text(ClassPath);
	WriteProperties(W, Type, Data);
}

void FTaggedFormat::WriteObject(const UObject& Object, TArray<uint8>& Out)
{
	// ReadObject also passes its object as a UObject pointer turned into void*, so both directions
	// locate properties from the same base address.
	const UObject* Container = &Object;
	Write(Object.GetClass()->GetPathName(), *Object.GetClass(), Container, Out);
}

UObject* FTaggedFormat::ReadObject(const uint8* Data, int64 Size)
{
	FReader R(Data, Size);
	const uint8* Head;
	uint32 FileVersion;
	FString ClassPath;
	// The checks run left to right, so foreign data stops at the magic before any text is read.
	// The version must be equal: older and newer ones are both refused.
	if (!R.Take(4, Head) || std::memcmp(Head, Magic, 4) != 0 || !R.U32(FileVersion) || FileVersion != Version ||
		!R.Text(ClassPath))
	{
		return nullptr;
	}
	UClass* Class = FReflection::FindClass(ClassPath);
	UObject* Object = Class ? NewObjectOfClass(nullptr, Class) : nullptr;
	if (!Object)
	{
		return nullptr;
	}
	void* Container = Object;
	// The list must end exactly at the end of the blob; bytes after its closing name fail the
	// load.
	if (!ReadProperties(R, *Class, Container, 0) || R.Remaining() != 0)
	{
		Object->MarkAsGarbage();
		return nullptr;
	}
	return Object;
}

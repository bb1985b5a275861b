// Reflection: classes and structs with hand-registered property lists.
//
// Each source file that defines reflected types registers them in one group
// (FReflectionGroup) under a script package such as "/Script/Hushvault":
// every class with its engine base, flags and config name, every struct, and
// the properties of each in declaration order with their flags. The property
// kind is taken from the C++ type of the member, so a registration names only
// the member and its reflected name.
#pragma once

#include "Platform/CoreUObject/Object.h"
#include "Platform/CoreUObject/ObjectPtr.h"

#include <new>
#include <type_traits>

enum class EPropertyKind : uint8
{
	Bool,
	Byte,
	Int,
	Int64,
	Float,
	Double,
	Str,
	Name,
	Object,
	Struct,
	Array,
	Map,
};

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	// Editable in the editor (EditAnywhere).
	CPF_Edit = 1ull << 0,
	// Readable from Blueprints; writable too unless CPF_BlueprintReadOnly.
	CPF_BlueprintVisible = 1ull << 1,
	CPF_BlueprintReadOnly = 1ull << 2,
	// Never saved.
	CPF_Transient = 1ull << 3,
	// Marked for save games explicitly (the save system writes every
	// non-transient property regardless).
	CPF_SaveGame = 1ull << 4,
	// An object reference to a subobject the owner creates (a component).
	CPF_InstancedReference = 1ull << 5,
	CPF_NativeAccessSpecifierPublic = 1ull << 6,
	CPF_NativeAccessSpecifierPrivate = 1ull << 7,
};

enum EClassFlags : uint32
{
	CLASS_None = 0,
	// Instances are never saved (inherited by subclasses).
	CLASS_Transient = 1u << 0,
	// Cannot be placed in a level by hand (inherited by subclasses).
	CLASS_NotPlaceable = 1u << 1,
	// A base class that is never instantiated itself (not inherited).
	CLASS_Abstract = 1u << 2,
};

class UStruct;
class UScriptStruct;
class UClass;

// Type-erased access to a TArray value.
struct FArrayOps
{
	int32 (*Num)(const void* Array);
	void* (*At)(void* Array, int32 Index);
	void* (*AddDefaulted)(void* Array);
	void (*Empty)(void* Array);
};

// Type-erased access to a TMap value (pairs in insertion order).
struct FMapOps
{
	int32 (*Num)(const void* Map);
	const void* (*KeyAt)(const void* Map, int32 Index);
	void* (*ValueAt)(void* Map, int32 Index);
	// The value under Key, added defaulted when absent.
	void* (*FindOrAdd)(void* Map, const void* Key);
	void (*Empty)(void* Map);
};

// One reflected property, or the element/key/value type of a container.
class FProperty
{
public:
	FString Name;
	EPropertyKind Kind = EPropertyKind::Int;
	uint64 PropertyFlags = CPF_None;
	// The value inside its object or struct; null for container elements.
	void* (*Address)(void* Container) = nullptr;
	// Struct kind: the struct. Object kind: the declared class.
	UScriptStruct* (*StructOf)() = nullptr;
	UClass* (*ClassOf)() = nullptr;
	// Object kind: read and write the pointer held in a TObjectPtr value.
	UObject* (*GetObject)(const void* Value) = nullptr;
	void (*SetObject)(void* Value, UObject* Object) = nullptr;
	// Array kind: the element. Map kind: the key, then the value.
	TSharedPtr<FProperty> Inner;
	TSharedPtr<FProperty> ValueProperty;
	const FArrayOps* ArrayOps = nullptr;
	const FMapOps* MapOps = nullptr;

	// "int32", "FString", "Struct(HVBaseLayout)", "Array(Struct(HVCameraDef))",
	// "Map(FString,Struct(HVBaseLayout))", "Object(HVArtSet)"...
	const FString& GetTypeName() const;
	bool HasAnyPropertyFlags(uint64 Flags) const { return (PropertyFlags & Flags) != 0; }
	void* ContainerPtrToValuePtr(void* Container) const { return Address(Container); }
	const void* ContainerPtrToValuePtr(const void* Container) const { return Address(const_cast<void*>(Container)); }

private:
	// Built on first use: the types it names may register after this one.
	mutable FString TypeName;
};

class UStruct
{
public:
	virtual ~UStruct() = default;

	FName GetFName() const { return NameValue; }
	FString GetName() const { return NameValue.ToString(); }
	const FString& GetPackageName() const { return Package; }
	// "/Script/Hushvault.HVBaseLayout".
	FString GetPathName() const { return Package + TEXT(".") + GetName(); }
	virtual UStruct* GetSuperStruct() const { return nullptr; }

	// The properties declared by this type, in declaration order.
	const TArray<FProperty>& GetOwnProperties() const { return Properties; }
	// Inherited properties first, then this type's own.
	TArray<const FProperty*> GetProperties() const;
	// Searches this type and its bases; names compare ignoring case.
	const FProperty* FindPropertyByName(const FString& PropertyName) const;

protected:
	friend class FReflectionBuilder;
	template <typename T>
	friend class TTypeBuilder;

	FName NameValue;
	FString Package;
	TArray<FProperty> Properties;
};

class UScriptStruct : public UStruct
{
public:
	int32 GetStructureSize() const { return Size; }
	void InitializeStruct(void* Dest) const { Construct(Dest); }
	void DestroyStruct(void* Dest) const { Destruct(Dest); }
	void CopyScriptStruct(void* Dest, const void* Src) const { Copy(Dest, Src); }

private:
	friend class FReflectionBuilder;

	int32 Size = 0;
	void (*Construct)(void*) = nullptr;
	void (*Destruct)(void*) = nullptr;
	void (*Copy)(void*, const void*) = nullptr;
};

class UClass : public UStruct
{
public:
	UClass* GetSuperClass() const { return SuperOf ? SuperOf() : nullptr; }
	UStruct* GetSuperStruct() const override { return GetSuperClass(); }
	bool IsChildOf(const UClass* Base) const;
	// This class's own flags and those it inherits (transient, not placeable).
	uint32 GetClassFlags() const;
	bool HasAnyClassFlags(uint32 Flags) const { return (GetClassFlags() & Flags) != 0; }
	// Its own config name or the nearest base's ("Engine" from UObject).
	FString GetConfigName() const;
	bool CanConstruct() const { return Constructor != nullptr && !(OwnFlags & CLASS_Abstract); }
	UObject* ConstructInstance() const { return Constructor(); }

private:
	friend class FReflectionBuilder;

	UClass* (*SuperOf)() = nullptr;
	uint32 OwnFlags = CLASS_None;
	FString ConfigName;
	UObject* (*Constructor)() = nullptr;
};

namespace HVReflection
{
template <typename T>
struct TIsObjectPtr : std::false_type
{
};
template <typename U>
struct TIsObjectPtr<TObjectPtr<U>> : std::true_type
{
	using ClassType = U;
};

template <typename T>
struct TIsArray : std::false_type
{
};
template <typename E>
struct TIsArray<TArray<E>> : std::true_type
{
	using ElementType = E;
};

template <typename T>
struct TIsMap : std::false_type
{
};
template <typename K, typename V>
struct TIsMap<TMap<K, V>> : std::true_type
{
	using KeyType = K;
	using ValueType = V;
};

template <typename M>
struct TMemberPointer;
template <typename C, typename F>
struct TMemberPointer<F C::*>
{
	using Owner = C;
	using Field = F;
};

template <typename E>
struct TArrayOpsFor
{
	static_assert(!std::is_same_v<E, bool>, "arrays of bool are not reflected");
	static int32 Num(const void* A) { return static_cast<const TArray<E>*>(A)->Num(); }
	static void* At(void* A, int32 I) { return &(*static_cast<TArray<E>*>(A))[I]; }
	static void* AddDefaulted(void* A) { return &static_cast<TArray<E>*>(A)->AddDefaulted_GetRef(); }
	static void Empty(void* A) { static_cast<TArray<E>*>(A)->Empty(); }
	static inline const FArrayOps Ops{&Num, &At, &AddDefaulted, &Empty};
};

template <typename K, typename V>
struct TMapOpsFor
{
	using FMapType = TMap<K, V>;
	static int32 Num(const void* M) { return static_cast<const FMapType*>(M)->Num(); }
	static const void* KeyAt(const void* M, int32 I) { return &(static_cast<const FMapType*>(M)->begin() + I)->Key; }
	static void* ValueAt(void* M, int32 I) { return &(static_cast<FMapType*>(M)->begin() + I)->Value; }
	static void* FindOrAdd(void* M, const void* Key)
	{
		return &static_cast<FMapType*>(M)->FindOrAdd(*static_cast<const K*>(Key));
	}
	static void Empty(void* M) { static_cast<FMapType*>(M)->Empty(); }
	static inline const FMapOps Ops{&Num, &KeyAt, &ValueAt, &FindOrAdd, &Empty};
};

// The property describing a value of C++ type T (its name and address are
// filled in by the caller).
template <typename T>
TSharedPtr<FProperty> MakeValueProperty()
{
	TSharedPtr<FProperty> P = MakeShared<FProperty>();
	if constexpr (std::is_same_v<T, bool>)
	{
		P->Kind = EPropertyKind::Bool;
	}
	else if constexpr (std::is_same_v<T, uint8>)
	{
		P->Kind = EPropertyKind::Byte;
	}
	else if constexpr (std::is_same_v<T, int32>)
	{
		P->Kind = EPropertyKind::Int;
	}
	else if constexpr (std::is_same_v<T, int64>)
	{
		P->Kind = EPropertyKind::Int64;
	}
	else if constexpr (std::is_same_v<T, float>)
	{
		P->Kind = EPropertyKind::Float;
	}
	else if constexpr (std::is_same_v<T, double>)
	{
		P->Kind = EPropertyKind::Double;
	}
	else if constexpr (std::is_same_v<T, FString>)
	{
		P->Kind = EPropertyKind::Str;
	}
	else if constexpr (std::is_same_v<T, FName>)
	{
		P->Kind = EPropertyKind::Name;
	}
	else if constexpr (TIsObjectPtr<T>::value)
	{
		using U = typename TIsObjectPtr<T>::ClassType;
		static_assert(std::is_base_of_v<UObject, U>, "object properties point to UObjects");
		P->Kind = EPropertyKind::Object;
		P->ClassOf = &StaticClass<U>;
		P->GetObject = [](const void* V) -> UObject* { return static_cast<const T*>(V)->Get(); };
		P->SetObject = [](void* V, UObject* O) { *static_cast<T*>(V) = Cast<U>(O); };
	}
	else if constexpr (TIsArray<T>::value)
	{
		using E = typename TIsArray<T>::ElementType;
		P->Kind = EPropertyKind::Array;
		P->Inner = MakeValueProperty<E>();
		P->ArrayOps = &TArrayOpsFor<E>::Ops;
	}
	else if constexpr (TIsMap<T>::value)
	{
		using K = typename TIsMap<T>::KeyType;
		using V = typename TIsMap<T>::ValueType;
		static_assert(std::is_same_v<K, FString> || std::is_same_v<K, FName> || std::is_same_v<K, int32>,
			"map keys are text or int32");
		P->Kind = EPropertyKind::Map;
		P->Inner = MakeValueProperty<K>();
		P->ValueProperty = MakeValueProperty<V>();
		P->MapOps = &TMapOpsFor<K, V>::Ops;
	}
	else
	{
		static_assert(std::is_class_v<T> && !std::is_base_of_v<UObject, T>, "unsupported property type");
		P->Kind = EPropertyKind::Struct;
		P->StructOf = &StaticStruct<T>;
	}
	return P;
}
}

// Adds the properties of one registered type, in declaration order.
template <typename T>
class TTypeBuilder
{
public:
	explicit TTypeBuilder(UStruct* InType) : Type(InType) {}

	template <auto Member>
	TTypeBuilder& Property(const TCHAR* Name, uint64 Flags = CPF_NativeAccessSpecifierPublic)
	{
		using FTraits = HVReflection::TMemberPointer<decltype(Member)>;
		static_assert(std::is_base_of_v<typename FTraits::Owner, T>, "the member belongs to another type");
		TSharedPtr<FProperty> P = HVReflection::MakeValueProperty<typename FTraits::Field>();
		P->Name = Name;
		P->PropertyFlags = Flags;
		P->Address = &AddressOf<Member>;
		Type->Properties.Add(*P);
		return *this;
	}

private:
	template <auto Member>
	static void* AddressOf(void* Container)
	{
		if constexpr (std::is_base_of_v<UObject, T>)
		{
			return &(static_cast<T*>(static_cast<UObject*>(Container))->*Member);
		}
		else
		{
			return &(static_cast<T*>(Container)->*Member);
		}
	}

	UStruct* Type;
};

// Registers the types of one group under its package.
class FReflectionBuilder
{
public:
	explicit FReflectionBuilder(const TCHAR* InPackage) : Package(InPackage) {}

	// A class with its engine base (void for the root class), its own flags
	// and its config name (empty: inherited).
	template <typename T, typename Super>
	TTypeBuilder<T> Class(const TCHAR* Name, uint32 Flags = CLASS_None, const TCHAR* Config = TEXT(""))
	{
		UClass* C = new UClass();
		Begin(C, Name);
		if constexpr (!std::is_void_v<Super>)
		{
			static_assert(std::is_base_of_v<Super, T>, "the base is not a base of the class");
			C->SuperOf = &StaticClass<Super>;
		}
		C->OwnFlags = Flags;
		C->ConfigName = Config;
		if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
		{
			C->Constructor = []() -> UObject* { return new T(); };
		}
		TReflectedType<T>::Class = C;
		return TTypeBuilder<T>(C);
	}

	template <typename T>
	TTypeBuilder<T> Struct(const TCHAR* Name)
	{
		UScriptStruct* S = new UScriptStruct();
		Begin(S, Name);
		S->Size = static_cast<int32>(sizeof(T));
		S->Construct = [](void* P) { new (P) T(); };
		S->Destruct = [](void* P) { static_cast<T*>(P)->~T(); };
		S->Copy = [](void* D, const void* Src) { *static_cast<T*>(D) = *static_cast<const T*>(Src); };
		TReflectedType<T>::Struct = S;
		return TTypeBuilder<T>(S);
	}

	const TArray<UStruct*>& GetTypes() const { return Types; }

private:
	void Begin(UStruct* Type, const TCHAR* Name);

	FString Package;
	TArray<UStruct*> Types;
};

// One registration group: constructed at start-up (a static object in the
// source file that defines the types), it runs Register and records the
// types in the order they were registered.
class FReflectionGroup
{
public:
	FReflectionGroup(const TCHAR* Package, void (*Register)(FReflectionBuilder&));
};

// Gives a registration group access to a class's private reflected members;
// the class befriends its own specialisation, which the group defines.
template <typename T>
struct TReflection;

struct FReflection
{
	// "/Script/Hushvault.HVSaveGame"; null when unknown.
	static UClass* FindClass(const FString& PathName);
	static UScriptStruct* FindStruct(const FString& PathName);
	// The groups registered under Package, each with its types in order.
	static TArray<TArray<const UStruct*>> GetGroups(const FString& Package);
};

/*
 * Keeps the process-wide registry of reflected types and answers questions that span an
 * inheritance chain. Each FReflectionGroup runs its Register function through an
 * FReflectionBuilder, whose Begin hands the type to the registry's Owned list; the constructor
 * then files the same pointers under a package group. Lookups by path walk those groups, while
 * property, flag and config queries climb from a type to its bases through function pointers, so
 * the bases must be registered by the time a query runs.
 */
#include "Platform/CoreUObject/Class.h"

namespace
{
struct FRegistry
{
	struct FGroup
	{
		FString Package;
		TArray<const UStruct*> Types;
	};
	TArray<FGroup> Groups;
	// Owns every registered type for the life of the program.
	TArray<TUniquePtr<UStruct>> Owned;

	static FRegistry& Get()
	{
		// Built on the first call, so groups constructed during static initialisation can register
		// in whatever order the source files start up.
		static FRegistry Registry;
		return Registry;
	}

	const UStruct* Find(const FString& PathName) const
	{
		for (const FGroup& G : Groups)
		{
			for (const UStruct* Type : G.Types)
			{
				if (Type->GetPathName() == PathName)
				{
					return Type;
				}
			}
		}
		return nullptr;
	}
};

FString KindName(EPropertyKind Kind)
{
	switch (Kind)
	{
	case EPropertyKind::Bool: return TEXT("bool");
	case EPropertyKind::Byte: return TEXT("uint8");
	case EPropertyKind::Int: return TEXT("int32");
	case EPropertyKind::Int64: return TEXT("int64");
	case EPropertyKind::Float: return TEXT("float");
	case EPropertyKind::Double: return TEXT("double");
	case EPropertyKind::Str: return TEXT("FString");
	case EPropertyKind::Name: return TEXT("FName");
	default: return FString();
	}
}
}

const FString& FProperty::GetTypeName() const
{
	if (TypeName.IsEmpty())
	{
		switch (Kind)
		{
		case EPropertyKind::Object: TypeName = TEXT("Object(") + ClassOf()->GetName() + TEXT(")"); break;
		case EPropertyKind::Struct: TypeName = TEXT("Struct(") + StructOf()->GetName() + TEXT(")"); break;
		case EPropertyKind::Array: TypeName = TEXT("Array(") + Inner->GetTypeName() + TEXT(")"); break;
		case EPropertyKind::Map:
			TypeName = TEXT("Map(") + Inner->GetTypeName() + TEXT(",") + ValueProperty->GetTypeName() + TEXT(")");
			break;
		default: TypeName = KindName(Kind); break;
		}
	}
	return TypeName;
}

TArray<const FProperty*> UStruct::GetProperties() const
{
	TArray<const FProperty*> All;
	if (const UStruct* Super = GetSuperStruct())
	{
		All = Super->GetProperties();
	}
	for (const FProperty& P : Properties)
	{
		All.Add(&P);
	}
	return All;
}

const FProperty* UStruct::FindPropertyByName(const FString& PropertyName) const
{
	// Starts at the most derived type, so a property redeclared there hides the base's one of the
	// same name.
	for (const UStruct* Type = this; Type; Type = Type->GetSuperStruct())
	{
		for (const FProperty& P : Type->Properties)
		{
			if (P.Name == PropertyName)
			{
				return &P;
			}
		}
	}
	return nullptr;
}

bool UClass::IsChildOf(const UClass* Base) const
{
	for (const UClass* C = this; C; C = C->GetSuperClass())
	{
		if (C == Base)
		{
			return true;
		}
	}
	return false;
}

uint32 UClass::GetClassFlags() const
{
	const UClass* Super = GetSuperClass();
	// CLASS_Abstract is masked out: a base flagged Transient and Abstract (1 | 4 = 5) passes on 5
	// & 3 = 1.
	const uint32 Inherited = Super ? Super->GetClassFlags() & (CLASS_Transient | CLASS_NotPlaceable) : CLASS_None;
	return OwnFlags | Inherited;
}

FString UClass::GetConfigName() const
{
	if (!ConfigName.IsEmpty())
	{
		return ConfigName;
	}
	const UClass* Super = GetSuperClass();
	return Super ? Super->GetConfigName() : FString();
}

void FReflectionBuilder::Begin(UStruct* Type, const TCHAR* Name)
{
	Type->NameValue = FName(Name);
	Type->Package = Package;
	Types.Add(Type);
	// Ownership passes to the registry here; Types and the groups keep plain pointers, valid as
	// long as Owned holds the type.
	FRegistry::Get().Owned.Add(TUniquePtr<UStruct>(Type));
}

FReflectionGroup::FReflectionGroup(const TCHAR* Package, void (*Register)(FReflectionBuilder&))
{
	FReflectionBuilder Builder(Package);
	Register(Builder);
	FRegistry::FGroup& Group = FRegistry::Get().Groups.AddDefaulted_GetRef();
	Group.Package = Package;
	for (UStruct* Type : Builder.GetTypes())
	{
		Group.Types.Add(Type);
	}
}

UClass* FReflection::FindClass(const FString& PathName)
{
	// The cast yields null both for an unknown path and for a path that names a struct.
	return const_cast<UClass*>(dynamic_cast<const UClass*>(FRegistry::Get().Find(PathName)));
}

UScriptStruct* FReflection::FindStruct(const FString& PathName)
{
	return const_cast<UScriptStruct*>(dynamic_cast<const UScriptStruct*>(FRegistry::Get().Find(PathName)));
}

TArray<TArray<const UStruct*>> FReflection::GetGroups(const FString& Package)
{
	TArray<TArray<const UStruct*>> Result;
	for (const FRegistry::FGroup& G : FRegistry::Get().Groups)
	{
		if (G.Package == Package)
		{
			// Several groups may share a package, so each stays a separate list.
			Result.Add(G.Types);
		}
	}
	return Result;
}

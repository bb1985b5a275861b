/*
 * Finds objects by path in the object table and builds the ones under /Game/ from JSON files.
 * StaticLoadObject parses the path, asks the table and only then calls LoadAsset, which fills the
 * new object through SetStructFromJson and SetFromJson. An object reference leads back into
 * StaticLoadObject, so loads nest, and GLoadDepth counts them. One bad member fails its whole
 * asset, and with it any asset being loaded that refers to it.
 */
#include "Platform/CoreUObject/UObjectGlobals.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Json/Json.h"

#include <cfloat>

namespace
{
// Assets naming assets: deep enough for any art set, shallow enough that a
// cycle of references ends quickly.
constexpr int32 MaxLoadDepth = 16;
// Number of asset loads now in progress, one inside the other; it is back at 0 when the outermost
// one returns.
int32 GLoadDepth = 0;

// Dots are refused, so ".." cannot pass as a folder name.
bool IsPathPart(const FString& Part)
{
	if (Part.IsEmpty())
	{
		return false;
	}
	for (TCHAR C : Part)
	{
		const bool bOk = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' ||
			C == '-';
		if (!bOk)
		{
			return false;
		}
	}
	return true;
}

struct FAssetPath
{
	FString Package; // "/Game/Dir/Asset"
	FString Object;  // "Asset"
	FString File;    // "<content>/Dir/Asset.json"
};

// "/Game/Art/Floor.Floor" leaves "Art/Floor.Floor"; the dot at 9 splits it into the object "Floor"
// and the rest "Art/Floor". The package is then "/Game/Art/Floor" and the file Art/Floor.json in
// the content folder.
TOptional<FAssetPath> ParseAssetPath(const FString& Path)
{
	const FString Root = TEXT("/Game/");
	if (!Path.StartsWith(Root, ESearchCase::CaseSensitive))
	{
		return {};
	}
	FString Rest = Path.RightChop(Root.Len());
	FString ObjectName;
	int32 Dot;
	if (Rest.FindChar('.', Dot))
	{
		ObjectName = Rest.Mid(Dot + 1);
		Rest = Rest.Left(Dot);
	}
	TArray<FString> Parts;
	// Empty parts are kept, so "/Game/A//B" fails the check below instead of becoming a second
	// spelling of "/Game/A/B".
	Rest.ParseIntoArray(Parts, TEXT("/"), false);
	if (Parts.IsEmpty())
	{
		return {};
	}
	for (const FString& Part : Parts)
	{
		if (!IsPathPart(Part))
		{
			return {};
		}
	}
	const FString AssetName = Parts.Last();
	// Covers the short form without a dot, and also a path that ends in one.
	if (ObjectName.IsEmpty())
	{
		ObjectName = AssetName;
	}
	// One object per asset file, named like the file.
	if (!ObjectName.Equals(AssetName))
	{
		return {};
	}
	FAssetPath Result;
	Result.Package = Root + Rest;
	Result.Object = ObjectName;
	Result.File = FPaths::ProjectContentDir() + Rest + TEXT(".json");
	return Result;
}

bool SetFromJson(const FProperty& P, void* Value, const FJsonValue& Json, int32 Depth);

// Stricter than reading a save: an unknown member name fails instead of being skipped. Members set
// before the failure stay set, so the caller must discard the container. Properties the JSON
// leaves out keep their values.
bool SetStructFromJson(const UStruct& Type, void* Container, const FJsonObject& Json, int32 Depth)
{
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : Json.Values)
	{
		const FProperty* P = Type.FindPropertyByName(Member.Key);
		if (!P || !Member.Value || !SetFromJson(*P, P->ContainerPtrToValuePtr(Container), *Member.Value, Depth))
		{
			return false;
		}
	}
	return true;
}

bool SetFromJson(const FProperty& P, void* Value, const FJsonValue& Json, int32 Depth)
{
	// Bounds nesting within one file. A referenced asset starts again at depth 0 and is bounded by
	// GLoadDepth instead.
	if (Depth > FJsonSerializer::MaxDepth)
	{
		return false;
	}
	switch (P.Kind)
	{
	case EPropertyKind::Bool: return Json.TryGetBool(*static_cast<bool*>(Value));
	case EPropertyKind::Byte:
	{
		int32 V;
		// Read as an int32 and range-checked first, so 256 fails rather than wrapping to 0.
		if (!Json.TryGetNumber(V) || V < 0 || V > 255)
		{
			return false;
		}
		*static_cast<uint8*>(Value) = static_cast<uint8>(V);
		return true;
	}
	case EPropertyKind::Int: return Json.TryGetNumber(*static_cast<int32*>(Value));
	case EPropertyKind::Int64: return Json.TryGetNumber(*static_cast<int64*>(Value));
	case EPropertyKind::Float:
	{
		double V;
		// Checked as a double before narrowing: 1e39 exceeds FLT_MAX and is refused.
		if (!Json.TryGetNumber(V) || V > FLT_MAX || V < -FLT_MAX)
		{
			return false;
		}
		*static_cast<float*>(Value) = static_cast<float>(V);
		return true;
	}
	case EPropertyKind::Double: return Json.TryGetNumber(*static_cast<double*>(Value));
	case EPropertyKind::Str: return Json.TryGetString(*static_cast<FString*>(Value));
	case EPropertyKind::Name:
	{
		FString S;
		if (!Json.TryGetString(S))
		{
			return false;
		}
		*static_cast<FName*>(Value) = FName(S);
		return true;
	}
	case EPropertyKind::Object:
	{
		// An explicit null is a valid "none", while a path that does not load fails the asset.
		if (Json.Type == EJson::Null)
		{
			P.SetObject(Value, nullptr);
			return true;
		}
		FString Path;
		if (!Json.TryGetString(Path))
		{
			return false;
		}
		UObject* Object = StaticLoadObject(P.ClassOf(), nullptr, Path);
		P.SetObject(Value, Object);
		return Object != nullptr;
	}
	case EPropertyKind::Struct:
	{
		const TSharedPtr<FJsonObject>* Obj;
		return Json.TryGetObject(Obj) && *Obj && SetStructFromJson(*P.StructOf(), Value, **Obj, Depth + 1);
	}
	case EPropertyKind::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>* Items;
		if (!Json.TryGetArray(Items))
		{
			return false;
		}
		P.ArrayOps->Empty(Value);
		for (const TSharedPtr<FJsonValue>& Item : *Items)
		{
			if (!Item || !SetFromJson(*P.Inner, P.ArrayOps->AddDefaulted(Value), *Item, Depth + 1))
			{
				return false;
			}
		}
		return true;
	}
	case EPropertyKind::Map:
	{
		const TSharedPtr<FJsonObject>* Obj;
		if (!Json.TryGetObject(Obj) || !*Obj)
		{
			return false;
		}
		P.MapOps->Empty(Value);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : (*Obj)->Values)
		{
			// JSON member names are text, so only string and name keys can be filled. With another
			// key kind the first member fails, though an empty object still passes.
			FString StrKey = Member.Key;
			FName NameKey(Member.Key);
			void* Key;
			if (P.Inner->Kind == EPropertyKind::Str)
			{
				Key = &StrKey;
			}
			else if (P.Inner->Kind == EPropertyKind::Name)
			{
				Key = &NameKey;
			}
			else
			{
				return false;
			}
			if (!Member.Value || !SetFromJson(*P.ValueProperty, P.MapOps->FindOrAdd(Value, Key), *Member.Value, Depth + 1))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

UObject* LoadAsset(UClass* Class, const FAssetPath& Asset)
{
	FString Text;
	TSharedPtr<FJsonObject> Json;
	FString ClassPath;
	if (!FFileHelper::LoadFileToString(Text, *Asset.File) ||
		!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Json) || !Json ||
		!Json->TryGetStringField(TEXT("Class"), ClassPath))
	{
		return nullptr;
	}
	UClass* AssetClass = FReflection::FindClass(ClassPath);
	// Checked before anything is created, so a refused class leaves no package or object behind.
	if (!AssetClass || !AssetClass->IsChildOf(Class) || !AssetClass->CanConstruct())
	{
		return nullptr;
	}
	// Package and object take the two halves of the canonical path, which is what StaticLoadObject
	// looks up next time.
	UPackage* Package = NewObject<UPackage>(nullptr, FName(Asset.Package));
	UObject* Object = NewObjectOfClass(Package, AssetClass, FName(Asset.Object));
	const TSharedPtr<FJsonObject>* Properties = nullptr;
	// The field may be absent, which leaves the defaults; when present it must be an object.
	const bool bHasProperties = Json->HasField(TEXT("Properties"));
	void* Container = Object;
	if (bHasProperties &&
		(!Json->TryGetObjectField(TEXT("Properties"), Properties) || !*Properties ||
			!SetStructFromJson(*AssetClass, Container, **Properties, 0)))
	{
		Package->MarkAsGarbage();
		return nullptr;
	}
	return Object;
}
}

UObject* StaticFindObject(UClass* Class, UObject*, const FString& Path)
{
	UObject* Found = FObjectTable::FindByPath(Path);
	// A null Class accepts an object of any class.
	return Found && (!Class || Found->IsA(Class)) ? Found : nullptr;
}

UObject* StaticLoadObject(UClass* Class, UObject* Outer, const FString& Path)
{
	const TOptional<FAssetPath> Asset = ParseAssetPath(Path);
	// Anything that is not a well-formed /Game/ path can only name an object that is already live.
	if (!Asset)
	{
		return StaticFindObject(Class, Outer, Path);
	}
	// Built from the parsed parts, so the short and the long spelling find the same loaded object.
	const FString Canonical = Asset->Package + TEXT(".") + Asset->Object;
	if (UObject* Loaded = FObjectTable::FindByPath(Canonical))
	{
		return !Class || Loaded->IsA(Class) ? Loaded : nullptr;
	}
	// Tested after the table lookup, so loaded assets still resolve at the limit. Sixteen loads
	// may nest; a seventeenth gives null.
	if (GLoadDepth >= MaxLoadDepth)
	{
		return nullptr;
	}
	++GLoadDepth;
	// LoadAsset tests against a real class, so null is widened to UObject here.
	UObject* Object = LoadAsset(Class ? Class : StaticClass<UObject>(), *Asset);
	--GLoadDepth;
	return Object;
}

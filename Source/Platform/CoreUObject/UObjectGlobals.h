// Finding and loading objects by path.
//
// "/Game/Dir/Asset.Asset" (or just "/Game/Dir/Asset") names the asset file
// Content/Dir/Asset.json, a JSON object
//
//   {"Class": "/Script/Hushvault.HVArtSet", "Properties": {"Floor": "/Game/...", ...}}
//
// whose properties are set by their reflected names: numbers, booleans and
// text as such, object references as paths (loaded in turn), structs and maps
// as objects, arrays as arrays. A loaded asset stays loaded: loading it again
// gives the same object. Path parts are letters, digits, '_' and '-' only, so
// a path never leaves the content folder.
#pragma once

#include "Platform/CoreUObject/Class.h"

// The loaded or live object at Path when it is a Class; else loads the asset.
// Null when the path is malformed, the file is missing or unreadable, names
// another class, or sets a property that does not exist or has another type.
UObject* StaticLoadObject(UClass* Class, UObject* Outer, const FString& Path);

// A live object whose path name is Path (no loading).
UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Path);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Path)
{
	return Cast<T>(StaticLoadObject(StaticClass<T>(), Outer, Path));
}

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* Path)
{
	return Cast<T>(StaticFindObject(StaticClass<T>(), Outer, Path));
}

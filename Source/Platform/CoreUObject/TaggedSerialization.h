// The tagged object format of save games. A blob is
//
//   "HVSG", format version (uint32), class path, property list
//
// and a property list is a run of tags, each the property's name, its type
// name (FProperty::GetTypeName) and the byte size of its value, closed by an
// empty name. Structs nest a property list of their own; arrays and maps hold
// a count and then their elements. Numbers are little-endian, text is a
// count of UTF-16 units followed by the units.
//
// Reading goes by name: a tag naming no property of the type (or naming one
// whose type has changed) is skipped by its size, and a property without a
// tag keeps its default, so files written before a property was added still
// load. A damaged or truncated blob is refused as a whole; nothing is read
// past the end of the buffer.
#pragma once

#include "Platform/CoreUObject/Class.h"

struct FTaggedFormat
{
	static constexpr uint32 Version = 1;

	// Every non-transient property of the object, inherited ones first.
	static void WriteObject(const UObject& Object, TArray<uint8>& Out);
	// Data laid out as Type, written as an object of the class at ClassPath.
	static void Write(const FString& ClassPath, const UStruct& Type, const void* Data, TArray<uint8>& Out);
	// A new object of the class the blob names (no outer), or null when the
	// blob is refused or names an unknown class.
	static UObject* ReadObject(const uint8* Data, int64 Size);
};

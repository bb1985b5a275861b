// TSubclassOf: a class that is T or derived from it, or none.
#pragma once

#include "Platform/CoreUObject/Class.h"

template <typename T>
class TSubclassOf
{
	UClass* Class = nullptr;

public:
	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	// A class that is not a T gives none.
	TSubclassOf(UClass* In) : Class(In && In->IsChildOf(StaticClass<T>()) ? In : nullptr) {}

	UClass* Get() const { return Class; }
	operator UClass*() const { return Class; }
	UClass* operator->() const
	{
		check(Class);
		return Class;
	}
	explicit operator bool() const { return Class != nullptr; }
};

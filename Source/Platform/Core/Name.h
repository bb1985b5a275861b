// FName: an interned name. Equality, hashing and ordering ignore ASCII letter
// case; ToString gives the spelling first registered.
#pragma once

#include "String.h"

enum EName
{
	NAME_None = 0,
};

class FName
{
	int32 Index = 0;

public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Name);
	FName(const FString& Name) : FName(*Name) {}

	bool IsNone() const { return Index == 0; }
	bool IsValid() const { return true; }
	FString ToString() const;
	int32 GetComparisonIndex() const { return Index; }

	bool operator==(const FName& O) const { return Index == O.Index; }
	bool operator!=(const FName& O) const { return Index != O.Index; }
	bool operator==(EName) const { return IsNone(); }
	// Case-insensitive alphabetical order.
	bool LexicalLess(const FName& O) const;
	bool operator<(const FName& O) const { return LexicalLess(O); }
};

inline uint32 GetTypeHash(const FName& N)
{
	return GetTypeHash(N.GetComparisonIndex());
}

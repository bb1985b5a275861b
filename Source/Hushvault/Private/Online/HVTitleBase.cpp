/*
 * Keeps one validated title layout in a process-wide cache that is backed by a profile file.
 * Getters fill the cache from disk on first use, and a store replaces both the cached base and the
 * file. Layout text passes through the same parse and validation from either source, so a set base
 * has been validated.
 */
#include "HVTitleBase.h"

#include "HVLayoutJson.h"
#include "HVLayoutValidation.h"
#include "HVStockBases.h"
#include "Online/HVProfileFiles.h"

namespace
{
const TCHAR* TitleFile = TEXT("title.json");

struct FCache
{
	FHVTitleBase Base;
	bool bFileRead = false;
};

FCache& Cache()
{
	static FCache Instance;
	return Instance;
}

// C.Base is touched only after the file, both keys and the layout have passed, so a failure leaves
// it unset.
void LoadOnce()
{
	FCache& C = Cache();
	if (C.bFileRead)
	{
		return;
	}
	// Marked first, so a file that fails to read is not retried this run.
	C.bFileRead = true;
	const TSharedPtr<FJsonObject> File = LoadProfileJson(TitleFile);
	FString LayoutJson;
	double At = 0.0;
	if (!File || !File->TryGetStringField(TEXT("layout"), LayoutJson) || !File->TryGetNumberField(TEXT("at"), At))
	{
		return;
	}
	TOptional<FHVBaseLayout> Layout = ParseValidLayout(LayoutJson);
	if (!Layout.IsSet())
	{
		return;
	}
	C.Base.Layout = MoveTemp(Layout.GetValue());
	C.Base.At = FMath::TruncToInt64(At);
	C.Base.bSet = true;
}
}

TOptional<FHVBaseLayout> ParseValidLayout(const FString& LayoutJson)
{
	TOptional<FHVBaseLayout> Layout = ParseLayoutJson(LayoutJson);
	if (Layout.IsSet() && !ValidateLayout(Layout.GetValue()).IsEmpty())
	{
		Layout.Reset();
	}
	return Layout;
}

const FHVTitleBase& GetTitleBase()
{
	LoadOnce();
	return Cache().Base;
}

bool StoreTitleBase(const FString& LayoutJson, int64 At)
{
	TOptional<FHVBaseLayout> Layout = ParseValidLayout(LayoutJson);
	if (!Layout.IsSet())
	{
		return false;
	}
	// A first read after this store must not bring back the older base.
	LoadOnce();
	FHVTitleBase& Base = Cache().Base;
	Base.Layout = MoveTemp(Layout.GetValue());
	Base.At = At;
	Base.bSet = true;

	// The layout is kept as the very text HQ sent, inside a string.
	TSharedRef<FJsonObject> File = MakeShared<FJsonObject>();
	File->SetStringField(TEXT("layout"), LayoutJson);
	// The number is stored as a double, which holds whole values exactly up to 2^53.
	File->SetNumberField(TEXT("at"), static_cast<double>(At));
	SaveProfileJson(TitleFile, File);
	return true;
}

int64 TitleBaseAt()
{
	const FHVTitleBase& Base = GetTitleBase();
	return Base.bSet ? Base.At : 0;
}

// Differs from GetEditableTitleBase only in the fallback used while no base is set.
FHVBaseLayout GetShownTitleBase()
{
	const FHVTitleBase& Base = GetTitleBase();
	return Base.bSet ? Base.Layout : GetShowcaseBase();
}

FHVBaseLayout GetEditableTitleBase()
{
	const FHVTitleBase& Base = GetTitleBase();
	return Base.bSet ? Base.Layout : MakeTitleBase();
}

void ResetTitleBaseCache()
{
	// Clears bFileRead too, so the next getter reads the disk again. References from GetTitleBase
	// point into this object and see the change.
	Cache() = FCache();
}

// The title-screen base: the last one HQ handed out, kept in title.json of the
// profile folder and in one process-wide cache, so the start menu has a base
// to show at once, before or without any HQ answer.
#pragma once

#include "HVBaseLayout.h"

struct FHVTitleBase
{
	// A title base is cached.
	bool bSet = false;
	FHVBaseLayout Layout;
	// HQ's time stamp for the base; only compared, never interpreted.
	int64 At = 0;
};

// The cache; the first call reads title.json (once per run, even when that fails).
const FHVTitleBase& GetTitleBase();

// Replaces the cache and writes title.json with the text unchanged. False,
// changing nothing, when the text is no valid base; a failed write is not
// reported (the cache holds the new base either way).
bool StoreTitleBase(const FString& LayoutJson, int64 At);

// The cached time stamp, 0 when no title base is cached.
int64 TitleBaseAt();

// What the start menu shows: the cached base, else the showcase base.
FHVBaseLayout GetShownTitleBase();

// What the title-screen editor starts from: the cached base, else a fresh title base.
FHVBaseLayout GetEditableTitleBase();

// The layout when the text reads as one and validation finds no problem at all.
TOptional<FHVBaseLayout> ParseValidLayout(const FString& LayoutJson);

// Forgets the cache so that the next call reads title.json again (tests).
void ResetTitleBaseCache();

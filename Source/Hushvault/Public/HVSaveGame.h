// The saved drafts and released layouts of the player's bases: the player's
// own base in fields of its own, every other base in maps keyed by its HQ base
// id (keys compare without letter case). Written property by property under
// these names, which are therefore part of the save file's format.
#pragma once

#include "HVBaseLayout.h"
#include "Platform/Engine/SaveGame.h"

UCLASS()
class UHVSaveGame : public USaveGame
{
	GENERATED_BODY()

public:
	~UHVSaveGame() override;

	// Draft holds the own base as the builder last saved it.
	UPROPERTY()
	bool bHasDraft = false;
	UPROPERTY()
	FHVBaseLayout Draft;
	// Released holds the own base as last released to HQ.
	UPROPERTY()
	bool bHasReleased = false;
	UPROPERTY()
	FHVBaseLayout Released;
	// The encoded raid input log released together with Released.
	UPROPERTY()
	FString ReleasedLog;
	// HQ has accepted the release of Released.
	UPROPERTY()
	bool bReleaseUploaded = false;
	UPROPERTY()
	TMap<FString, FHVBaseLayout> BaseDrafts;
	// Released layouts of the other bases (no log, no upload flag).
	UPROPERTY()
	TMap<FString, FHVBaseLayout> BaseReleased;
};

// The start menu: the title-screen base runs as a live preview behind a menu
// of tiles.
#pragma once

#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

class FHVMenuMode : public FHVMode
{
public:
	FHVMenuMode(FHVModeContext InContext, TFunction<void(uint8 Action)> InOnChoice);
	~FHVMenuMode() override;

	void Tick(float DeltaSeconds) override;
	// A tile (type 0) reports its start-menu action through OnChoice.
	void OnHudButton(uint8 Type, int32 Index) override;
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	bool IsAtHome() const override { return true; }
	bool IsStartMenu() const override { return true; }

	// Builds the preview of the title-screen base.
	void RebuildTitlePreview();
	// Fills Entries and the menu's tiles.
	void BuildStartMenu();
	// The menu's status lines about HQ and the player's HQ status line.
	FString HqStatusLines() const;

	FHVModeContext Context;
	// The controller's start-menu action handler.
	TFunction<void(uint8 Action)> OnChoice;
	TUniquePtr<FHVRaidSim> Preview;
	TWeakObjectPtr<AHVWorldView> View;
	double StepClock = 0.0;
	// The start-menu action of each tile.
	TArray<uint8> Entries;
	// The title base the preview shows, by its time stamp; -1 none yet.
	int64 TitleAt = -1;
};

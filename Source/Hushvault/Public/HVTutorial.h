// The tutorial: a small scripted base and the guide that watches the raid on
// it, says which prompt to show and which tile to mark.
#pragma once

#include "HVBaseLayout.h"

class FHVRaidSim;

// A fresh copy of the "Tutorial" base.
FHVBaseLayout MakeTutorialLayout();

// Walks the player through six steps: moving, timing a camera, sneaking and
// the takedown, the drone, Flash and the download, and the escape. Owned by
// the tutorial raid mode; steps only move forward.
struct FHVTutorialGuide
{
	// The text to show.
	FString Prompt;
	// The marked point: a tile centre in simulation units.
	FIntPoint Marker;
	// The marker is shown this frame.
	bool bShowMarker = false;
	// 0..5.
	int32 Step = 0;
	// The drone has been up at some time.
	bool bDroneLaunched = false;

	// Called once per frame after the raid has stepped. The key names in the
	// prompts follow the input device: with pad glyphs in use (the HUD's pad
	// flag) they are the HUD's button names, which ButtonName gives by code.
	void Update(const FHVRaidSim& Sim, bool bUsingPad, const TFunction<FString(uint8)>& ButtonName);
};

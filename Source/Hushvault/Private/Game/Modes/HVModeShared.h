// Small pieces the modes share when they start, run and end.
#pragma once

#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

// Destroys the mode's world view actor while it is alive and takes the HUD's
// primary layer down.
void HVEndModeView(const FHVModeContext& Context, TWeakObjectPtr<AHVWorldView>& View);
// Hides the HUD's emote and calling-card popup.
void HVHideEmoteAndCard(const FHVModeContext& Context);
void HVHideCardPopup(const FHVModeContext& Context);

// One frame of a mode that only shows its base (start menu, results): the
// fixed steps of Sim, then the view, while alive, drawn at the fraction of
// the next step with nothing highlighted.
void HVStepAndPresent(FHVRaidSim& Sim, double& StepClock, const TWeakObjectPtr<AHVWorldView>& View, float DeltaSeconds);

// What the modes share: the parts of destruction, and the frame of a mode
// that only shows its base.
#include "Game/Modes/HVModeShared.h"

#include "Game/Modes/HVFixedStep.h"
#include "HVHud.h"
#include "HVRaidSim.h"

void HVEndModeView(const FHVModeContext& Context, TWeakObjectPtr<AHVWorldView>& View)
{
	// Get gives null once the actor is gone, so a view that was already destroyed is not destroyed
	// again.
	if (AHVWorldView* Actor = View.Get())
	{
		Actor->Destroy();
	}
	View.Reset();
	if (Context.Hud)
	{
		Context.Hud->Layer = EHVHudLayer::None;
	}
}

void HVHideEmoteAndCard(const FHVModeContext& Context)
{
	if (Context.Hud)
	{
		Context.Hud->Emote.bVisible = false;
		// Tests Hud again itself, because it can also be called on its own.
		HVHideCardPopup(Context);
	}
}

void HVHideCardPopup(const FHVModeContext& Context)
{
	if (Context.Hud)
	{
		Context.Hud->CardPopup.bVisible = false;
		Context.Hud->CardPopup.bClickToContinue = false;
	}
}

void HVStepAndPresent(FHVRaidSim& Sim, double& StepClock, const TWeakObjectPtr<AHVWorldView>& View, float DeltaSeconds)
{
	// Only the steps wait for the clock: the view is presented every frame, even when no step was
	// due and only Fraction moved on.
	const float Fraction = HVFixedStep::Advance(StepClock, DeltaSeconds, [&Sim]() { Sim.Step(); });
	if (AHVWorldView* Shown = View.Get())
	{
		FHVViewFrame Frame;
		Frame.Fraction = Fraction;
		Frame.FrameTime = DeltaSeconds;
		Shown->Present(Frame);
	}
}

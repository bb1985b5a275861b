/*
 * Sets up a raid's simulation, world view and HUD layer when the mode is built, and ends its
 * sounds and view when it is destroyed.
 */
#include "Game/Modes/HVRaidMode.h"

#include "HVHud.h"
#include "Game/Modes/HVModeShared.h"

FHVRaidMode::FHVRaidMode(FHVModeContext InContext, EHVRaidKind InKind, const FHVBaseLayout& Layout,
	FHVRaidOffer InOffer, FOnEnd InOnEnd, TFunction<void()> InRetry)
	: Retry(std::move(InRetry)), Context(std::move(InContext)), Kind(InKind), OnEnd(std::move(InOnEnd)),
	  Offer(std::move(InOffer))
{
	// Only an online raid carries a loadout; the tutorial shows every camera
	// and guard from the start.
	FHVRaidOptions Options;
	if (Kind == EHVRaidKind::Online)
	{
		Options = Offer.Options;
	}
	// Set after the copy, so a value carried by the offer is overwritten: an online raid gets 0
	// here.
	Options.bRevealAll = Kind == EHVRaidKind::Tutorial ? 1 : 0;
	Sim = MakeUnique<FHVRaidSim>(Layout, Options);
	View = Context.ShowSimulation(Sim.Get(), true, false);
	if (Context.Hud)
	{
		Context.Hud->Raid = FHVRaidView();
		Context.Hud->Layer = EHVHudLayer::Raid;
	}
	if (Kind == EHVRaidKind::Tutorial)
	{
		Tutorial = MakeUnique<FHVTutorialGuide>();
	}
}

FHVRaidMode::~FHVRaidMode()
{
	*AliveToken = false;
	HVHideEmoteAndCard(Context);
	Context.StopLoopSounds();
	HVEndModeView(Context, View);
}

bool FHVRaidMode::IsRaidRunning() const
{
	// False without a simulation, so a caller that gets true can use Sim unchecked.
	return Sim && Sim->Outcome == EHVRaidOutcome::Running;
}

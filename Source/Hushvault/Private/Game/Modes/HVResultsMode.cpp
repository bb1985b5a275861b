/*
 * Starts a preview simulation behind a result screen and ends its view with the mode, keeping the
 * texts and callbacks for later use.
 */
#include "Game/Modes/HVResultsMode.h"

#include "HVHud.h"
#include "Game/Modes/HVModeShared.h"

FHVResultsMode::FHVResultsMode(FHVModeContext InContext, const FHVBaseLayout& Layout, FString InTitle,
	FString InSubtitle, FString InBody, TFunction<void()> InOnRunAgain, TFunction<void()> InOnBack)
	: Context(std::move(InContext)), Title(std::move(InTitle)), Subtitle(std::move(InSubtitle)),
	  Body(std::move(InBody)), OnRunAgain(std::move(InOnRunAgain)), OnBack(std::move(InOnBack))
{
	// The base runs behind the result as a preview: nothing detects, nothing ends.
	FHVRaidOptions Options;
	Options.bPreview = 1;
	Sim = MakeUnique<FHVRaidSim>(Layout, Options);
	View = Context.ShowSimulation(Sim.Get(), false, false);
	if (Context.Hud)
	{
		// Only the layer is chosen here; Tick writes the texts and tiles into the menu each frame.
		Context.Hud->Layer = EHVHudLayer::Menu;
	}
}

FHVResultsMode::~FHVResultsMode()
{
	HVEndModeView(Context, View);
}

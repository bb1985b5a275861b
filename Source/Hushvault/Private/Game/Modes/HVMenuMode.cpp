/*
 * Builds the title preview, then the menu's texts and tiles, and only then switches the HUD to the
 * menu layer; Tick later rewrites the body and tiles, while title and subtitle stay as set here.
 */
#include "Game/Modes/HVMenuMode.h"

#include "HVHud.h"
#include "Game/Modes/HVModeShared.h"

FHVMenuMode::FHVMenuMode(FHVModeContext InContext, TFunction<void(uint8 Action)> InOnChoice)
	: Context(std::move(InContext)), OnChoice(std::move(InOnChoice))
{
	RebuildTitlePreview();
	if (Context.Hud)
	{
		Context.Hud->Menu.Title.Reset();
		Context.Hud->Menu.Subtitle = TEXT("Infiltrate and Escape with the Intel");
	}
	BuildStartMenu();
	if (Context.Hud)
	{
		Context.Hud->Menu.Body = HqStatusLines();
		Context.Hud->Layer = EHVHudLayer::Menu;
	}
}

FHVMenuMode::~FHVMenuMode()
{
	// Neither the calling-card popup nor an emote outlives the start menu.
	HVHideEmoteAndCard(Context);
	HVEndModeView(Context, View);
}

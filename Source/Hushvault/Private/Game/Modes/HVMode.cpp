// What every mode does when it goes: the parts of destruction the modes share.
#include "Game/Modes/HVModeShared.h"

#include "HVHud.h"

void HVEndModeView(const FHVModeContext& Context, TWeakObjectPtr<AHVWorldView>& View)
{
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

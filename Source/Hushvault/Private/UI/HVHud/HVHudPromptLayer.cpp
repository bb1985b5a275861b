// The text prompt and the emote display. Their slots in the root overlay are kept empty until the
// layers are built.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

TSharedRef<SWidget> SHVHud::MakeTextPrompt()
{
	return SNew(SOverlay);
}

TSharedRef<SWidget> SHVHud::MakeEmoteView()
{
	return SNew(SOverlay);
}

// The two list panels.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

TSharedRef<SWidget> SHVHud::MakeListPanel(FHVListPanel&, uint8, bool)
{
	return SNew(SOverlay);
}

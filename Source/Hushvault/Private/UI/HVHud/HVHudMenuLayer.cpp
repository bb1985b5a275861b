// The menu screen layer with its tile grid, and the Watch bar. Their slots in the root overlay are
// kept empty until the layers are built.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

TSharedRef<SWidget> SHVHud::MakeMenuScreen()
{
	return SNew(SOverlay);
}

TSharedRef<SWidget> SHVHud::MakeWatchBar()
{
	return SNew(SOverlay);
}

void SHVHud::RefreshMenuGrid()
{
}

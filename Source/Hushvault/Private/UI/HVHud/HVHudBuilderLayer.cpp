// The builder HUD layer.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

TSharedRef<SWidget> SHVHud::MakeBuilderHud()
{
	return SNew(SOverlay);
}

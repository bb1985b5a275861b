// The calling-card popup layer. Its slot in the root overlay is kept empty until the layer is built.
#include "HVHud.h"

#include "UI/HVHud/HVHudStyle.h"

TSharedRef<SWidget> SHVHud::MakeCardPopup()
{
	return SNew(SOverlay);
}

// Whether a layout is a playable base. Every layout that comes from outside or
// from disk goes through here before the game uses it.
#pragma once

#include "HVBaseLayout.h"

// The problems found, as sentences for the player, in the order checked; an
// empty list means the layout is valid. A broken size or tile grid ends the
// list early, since nothing placed on such a grid can be judged.
TArray<FString> ValidateLayout(const FHVBaseLayout& Layout);

// Whether a layout is a playable base. Every layout that comes from outside or
// from disk goes through here before the game uses it.
#pragma once

#include "HVBaseLayout.h"

// The limits of a valid layout, shared with the builder's placement rules.
namespace HVLayoutLimits
{
inline constexpr int32 MinSize = 8;
inline constexpr int32 MaxSize = 24;
inline constexpr int32 MaxCameras = 12;
inline constexpr int32 MaxGuards = 8;
inline constexpr int32 MaxLights = 8;
inline constexpr int32 MaxStops = 8;
}

// The problems found, as sentences for the player, in the order checked; an
// empty list means the layout is valid. A broken size or tile grid ends the
// list early, since nothing placed on such a grid can be judged.
TArray<FString> ValidateLayout(const FHVBaseLayout& Layout);

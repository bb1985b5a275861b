// The JSON form of a layout, as HQ stores it and the title-screen cache keeps
// it. Reading is strict: what the game simulates is exactly what was stored.
#pragma once

#include "HVBaseLayout.h"
#include "Platform/Json/JsonObject.h"

// The layout in the text, or unset when the text is not a layout object with
// every required key, when a number is not a whole int32, or when the layout
// fails validation. Unknown keys are ignored.
TOptional<FHVBaseLayout> ParseLayoutJson(const FString& Text);

// The layout as a JSON object with its keys in the fixed order, for requests
// that carry a layout inside a larger body. A camera's "wall" and a stop's
// "look" are left out when negative, a guard's "phase" when 0.
TSharedRef<FJsonObject> WriteLayoutJson(const FHVBaseLayout& Layout);

// WriteLayoutJson as condensed text (no spaces or line breaks).
FString LayoutToJsonString(const FHVBaseLayout& Layout);

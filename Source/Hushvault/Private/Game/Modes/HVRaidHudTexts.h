// Texts of the raid HUD shared with other screens: the device-dependent
// confirm prompt, the lines of what a settled raid won, and badge labels.
#pragma once

#include "Platform/Core/CoreMinimal.h"

class SHVHud;
struct FHVRaidSettlement;

// The share of the intel, in percent, that a test run must get out to be
// rated: such a run ends with the banner instead of the result screen.
inline constexpr int32 HVRatedTestRunPercent = 10;

// "Press %s" with the pad's bottom face button while the pad is in use, else
// "Click".
FString HVPressOrClick(const SHVHud& Hud);
// Appends what a settled raid won: the Intel to spend, the badges, the Case
// Files reached and the achievements earned, one line each.
void HVAwardLines(const FHVRaidSettlement& Settlement, TArray<FString>& Lines);
// The label of a badge id; an unknown id is its own label.
FString HVBadgeLabel(const FString& BadgeId);

// The HUD's operations: button names, hints, the free view rectangle.
#include "HudTestFixture.h"

namespace
{
class HudOperations : public FHudTest
{
};

TEST_F(HudOperations, ButtonNamesFollowTheConnectedPad)
{
	const TCHAR* Xbox[] = {TEXT("A"), TEXT("B"), TEXT("X"), TEXT("Y"), TEXT("LB"), TEXT("RB"), TEXT("LT"),
		TEXT("RT"), TEXT("Menu"), TEXT("Up"), TEXT("Right"), TEXT("Down"), TEXT("Left")};
	const TCHAR* DualSense[] = {TEXT("X"), TEXT("Circle"), TEXT("Square"), TEXT("Triangle"), TEXT("L1"),
		TEXT("R1"), TEXT("L2"), TEXT("R2"), TEXT("Options"), TEXT("Up"), TEXT("Right"), TEXT("Down"), TEXT("Left")};
	for (uint8 Code = 0; Code < 13; ++Code)
	{
		Hud->bDualSenseGlyphs = false;
		EXPECT_EQ(Hud->GetButtonName(Code), FString(Xbox[Code]));
		Hud->bDualSenseGlyphs = true;
		EXPECT_EQ(Hud->GetButtonName(Code), FString(DualSense[Code]));
	}
	EXPECT_EQ(Hud->GetButtonName(13), FString());
	EXPECT_EQ(Hud->GetButtonName(255), FString());
}
}

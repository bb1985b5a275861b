// A HUD widget on a Slate game viewport of a known size, with the buttons it
// reports recorded, a manual clock and a reach into its private parts.
#pragma once

#include "HVHud.h"
#include "Platform/Core/PlatformTime.h"
#include "Slate/SlateTestFixture.h"

// Reaches the HUD's private fields and widgets for tests.
class FHVHudInspector
{
public:
	static const FSlateBrush& SpyIconBrush(const SHVHud& Hud) { return Hud.SpyIconBrush; }
	static const FButtonStyle& LargeStyle(const SHVHud& Hud) { return Hud.LargeButtonStyle; }
	static const FButtonStyle& SmallStyle(const SHVHud& Hud) { return Hud.SmallButtonStyle; }
	static TSharedRef<SWidget> IconBox(SHVHud& Hud, FHVPredicate Shown, float Size)
	{
		return Hud.MakeIconBox(std::move(Shown), Size);
	}
	static TSharedRef<SWidget> SlotButton(SHVHud& Hud, FHVHudTextGetter Slot, uint8 Type, int32 Index)
	{
		return Hud.MakeSlotButtonAt(std::move(Slot), Type, Index, 16, 100.0f);
	}
	static TSharedRef<SWidget> LabelPanel(SHVHud& Hud, FHVStringGetter Text)
	{
		return Hud.MakeLabelPanel(std::move(Text), [] { return FLinearColor::White; }, 18);
	}
	static TSharedRef<SWidget> CardText(SHVHud& Hud, FHVStringGetter Text, float W)
	{
		return Hud.MakeCardText(std::move(Text), W);
	}
	static TSharedRef<SWidget> CardIcon(SHVHud& Hud, FHVBrushGetter Icon, FHVStringGetter Text, float W)
	{
		return Hud.MakeCardIcon(std::move(Icon), std::move(Text), W);
	}
};

struct FHudPress
{
	uint8 Type = 0;
	int32 Index = 0;
	bool operator==(const FHudPress& O) const { return Type == O.Type && Index == O.Index; }
};
inline std::ostream& operator<<(std::ostream& Out, const FHudPress& P)
{
	return Out << "(" << int(P.Type) << ", " << P.Index << ")";
}

class FHudTest : public FSlateTest
{
protected:
	void SetUp() override
	{
		FSlateTest::SetUp();
		FSlateApplication::Get().SetViewportSize(FVector2D(1920, 1080));
		Hud = SNew(SHVHud);
		Hud->OnHudButton = [this](uint8 Type, int32 Index) { Presses.Add(FHudPress{Type, Index}); };
	}
	void TearDown() override
	{
		Hud.Reset();
		FSlateTest::TearDown();
	}
	// The HUD on the viewport, one frame run.
	void ShowHud() { Show(Hud.ToSharedRef()); }

	FHVManualClock Clock{5000.0};
	TSharedPtr<SHVHud> Hud;
	TArray<FHudPress> Presses;
};

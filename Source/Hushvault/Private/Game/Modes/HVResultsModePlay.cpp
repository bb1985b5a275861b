// The result screen while it runs: the base steps behind the texts the
// factory gave, with two tiles, "Run Again" and "Back".
#include "Game/Modes/HVResultsMode.h"

#include "Game/Modes/HVFixedStep.h"
#include "HVHud.h"

void FHVResultsMode::Tick(float DeltaSeconds)
{
	if (Sim)
	{
		const float Fraction = HVFixedStep::Advance(StepClock, DeltaSeconds, [this]() { Sim->Step(); });
		if (AHVWorldView* Shown = View.Get())
		{
			FHVViewFrame Frame;
			Frame.Fraction = Fraction;
			Frame.FrameTime = DeltaSeconds;
			Shown->Present(Frame);
		}
	}
	if (!Context.Hud)
	{
		return;
	}
	FHVMenuView& Menu = Context.Hud->Menu;
	Menu.Title = Title;
	Menu.Subtitle = Subtitle;
	Menu.Body = Body;
	// No Case File bar here: the wide tile is the start menu's.
	Menu.bLastTileWide = false;
	Menu.ProgressText.Reset();
	Menu.Progress = -1.0f;
	Menu.Buttons = {TEXT("Run Again"), TEXT("Back")};
	Menu.TopRowCount = 2;
}

void FHVResultsMode::OnHudButton(uint8 Type, int32 Index)
{
	if (Type != EHVHudButton::MenuTile)
	{
		return;
	}
	if (Index == 0)
	{
		if (OnRunAgain)
		{
			OnRunAgain();
		}
	}
	else if (OnBack)
	{
		OnBack();
	}
}

void FHVResultsMode::OnKey(const FKey& Key)
{
	if (Key == EKeys::Escape && OnBack)
	{
		OnBack();
	}
}

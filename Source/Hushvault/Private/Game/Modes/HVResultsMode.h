// A result screen with a base running behind it and two buttons (the bases
// of a Case File).
#pragma once

#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"

class FHVResultsMode : public FHVMode
{
public:
	FHVResultsMode(FHVModeContext InContext, const FHVBaseLayout& Layout, FString InTitle, FString InSubtitle,
		FString InBody, TFunction<void()> InOnRunAgain, TFunction<void()> InOnBack);
	~FHVResultsMode() override;

	void Tick(float DeltaSeconds) override;
	// Tile 0 runs the base again, any other tile goes back.
	void OnHudButton(uint8 Type, int32 Index) override;
	// Escape goes back.
	void OnKey(const FKey& Key) override;
	AHVWorldView* GetWorldView() const override { return View.Get(); }
	bool IsAtHome() const override { return true; }

	FHVModeContext Context;
	TUniquePtr<FHVRaidSim> Sim;
	TWeakObjectPtr<AHVWorldView> View;
	double StepClock = 0.0;
	FString Title;
	FString Subtitle;
	FString Body;
	TFunction<void()> OnRunAgain;
	TFunction<void()> OnBack;
};

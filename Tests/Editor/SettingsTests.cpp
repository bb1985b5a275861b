// Element settings and timing: the action buttons through their presets, the
// advanced setting rows, restarting an element's timing, shifting every
// timing, and stepping through the security.
#include "EditorFixture.h"

#include "HVLayoutValidation.h"

#include <limits>

namespace
{
// The test base with a guard that walks, so it has a route period.
FHVBaseLayout WalkingGuardBase()
{
	FHVBaseLayout L = EditorTestBase();
	L.Guards[0].Route.Add(FHVGuardStop{2, 10, 10, -1});
	return L;
}

// The element's preview counterpart, as the world view shows it.
struct FMoment
{
	double CameraYaw = 0.0;
	FIntPoint GuardPos;
	int32 GuardYaw = 0;
	bool bLightOn = false;
	bool operator==(const FMoment& O) const
	{
		return CameraYaw == O.CameraYaw && GuardPos == O.GuardPos && GuardYaw == O.GuardYaw && bLightOn == O.bLightOn;
	}
};
std::ostream& operator<<(std::ostream& Out, const FMoment& M)
{
	return Out << "yaw " << M.CameraYaw << " guard " << M.GuardPos.X << "," << M.GuardPos.Y << " " << M.GuardYaw
			   << " light " << M.bLightOn;
}
FMoment MomentOf(const FHVRaidSim& Sim)
{
	return FMoment{Sim.Cameras[0].Yaw, Sim.Guards[0].Pos, Sim.Guards[0].Yaw, Sim.Lights[0].bOn};
}
}

class EditorSettingsTest : public EditorTest
{
protected:
	// The labels of the element's action buttons, "/"-separated.
	FString Actions()
	{
		Editor()->UpdateHud();
		TArray<FString> Texts;
		for (int32 Index = 6; Index <= 9; ++Index)
		{
			const FHVHudText& Slot = PC->Hud->Builder.Commands[Index];
			Texts.Add(Slot.bShown ? Slot.Text : FString(TEXT("-")));
		}
		return FString::Join(Texts, TEXT("/"));
	}
	// The shown setting rows, "label value" each, "/"-separated.
	FString Rows()
	{
		Editor()->UpdateHud();
		TArray<FString> Texts;
		for (const FHVSettingRow& Row : PC->Hud->Builder.Settings)
		{
			if (Row.bShown)
			{
				Texts.Add(Row.Label + TEXT(" ") + Row.Value);
			}
		}
		return FString::Join(Texts, TEXT("/"));
	}
	void Advanced(bool bOn)
	{
		StartGame();
		PC->Settings.AdvancedBuilder = bOn;
	}
	void Step(int32 Row, int32 Times, int32 Direction)
	{
		for (int32 Index = 0; Index < Times; ++Index)
		{
			Editor()->OnHudButton(EHVHudButton::SettingStep, Row * 2 + (Direction > 0 ? 1 : 0));
		}
	}
};

TEST_F(EditorSettingsTest, TheActionButtonsStepEachElementThroughItsPresets)
{
	FHVEditorMode* E = OpenBuilder();
	E->SelectElement(0, TEXT("cam-1"));
	EXPECT_EQ(Actions(), FString(TEXT("Turn/Wide sweep/Mid/Delete")));
	const TCHAR* const CameraSteps[][2] = {
		{TEXT("1"), TEXT("Turn/Narrow sweep/Mid/Delete")},
		{TEXT("1"), TEXT("Turn/Fixed/Mid/Delete")},
		{TEXT("1"), TEXT("Turn/Wide sweep/Mid/Delete")},
		{TEXT("2"), TEXT("Turn/Wide sweep/Slow/Delete")},
		{TEXT("2"), TEXT("Turn/Wide sweep/Mid/Delete")},
		{TEXT("2"), TEXT("Turn/Wide sweep/Fast/Delete")},
		{TEXT("2"), TEXT("Turn/Wide sweep/Slow/Delete")},
	};
	for (const auto& S : CameraSteps)
	{
		E->OnHudButton(EHVHudButton::ElementAction, FCString::Atoi(S[0]));
		EXPECT_EQ(Actions(), FString(S[1]));
	}
	EXPECT_EQ(E->Layout.Cameras[0].Dwell, 14);
	// Turning a wall camera walks its steps out from the wall: 0, 45, 90, -90, -45.
	const int32 Facings[] = {135, 180, 0, 45, 90};
	for (const int32 Facing : Facings)
	{
		E->ElementAction(0);
		EXPECT_EQ(E->Layout.Cameras[0].Facing, Facing);
	}
	EXPECT_TRUE(ValidateLayout(E->Layout).IsEmpty());

	E->SelectElement(1, TEXT("guard-1"));
	EXPECT_EQ(Actions(), FString(TEXT("Add stops/Turn/Short stops/Delete")));
	E->ElementAction(2);
	EXPECT_EQ(Actions(), FString(TEXT("Add stops/Turn/Long stops/Delete")));
	E->ElementAction(2);
	EXPECT_EQ(Actions(), FString(TEXT("Add stops/Turn/None stops/Delete")));
	E->ElementAction(1);
	EXPECT_EQ(E->Layout.Guards[0].Route[0].Look, 315);
	// Add stops starts route editing without a commit; Clear route cuts it back.
	const int32 Snapshots = E->Undo.Num();
	E->ElementAction(0);
	EXPECT_TRUE(E->bEditingRoute);
	EXPECT_EQ(E->Undo.Num(), Snapshots);
	EXPECT_EQ(Actions(), FString(TEXT("Done/Clear route/None stops/Delete")));
	E->ApplyTool(2, 10);
	ASSERT_EQ(E->Layout.Guards[0].Route.Num(), 2);
	E->ElementAction(1);
	EXPECT_EQ(E->Layout.Guards[0].Route.Num(), 1);

	E->SelectElement(2, TEXT("light-1"));
	// 30 on, 30 off is no preset: the first step goes to the first preset.
	const TCHAR* const LightSteps[][2] = {
		{TEXT("-"), TEXT("Blinking/Medium/-/Delete")},
		{TEXT("0"), TEXT("Always on/Medium/-/Delete")},
		{TEXT("0"), TEXT("Slow blink/Medium/-/Delete")},
		{TEXT("0"), TEXT("Fast blink/Medium/-/Delete")},
		{TEXT("1"), TEXT("Fast blink/Large/-/Delete")},
		{TEXT("1"), TEXT("Fast blink/Small/-/Delete")},
	};
	for (const auto& S : LightSteps)
	{
		if (S[0][0] != TEXT('-'))
		{
			E->ElementAction(FCString::Atoi(S[0]));
		}
		EXPECT_EQ(Actions(), FString(S[1]));
	}
	const FHVBaseLayout Before = E->Layout;
	E->ElementAction(2);
	EXPECT_EQ(E->Layout, Before);
	E->ElementAction(3);
	EXPECT_TRUE(E->Layout.Lights.IsEmpty());
	EXPECT_EQ(Selected(), FString(TEXT("none")));
	// Nothing selected in the normal builder: the buttons do nothing.
	E->ElementAction(0);
	EXPECT_TRUE(E->Layout.Lights.IsEmpty());
	EXPECT_EQ(Actions(), FString(TEXT("-/-/-/-")));
}

TEST_F(EditorSettingsTest, TheAdvancedRowsStepAndClampEverySetting)
{
	FHVBaseLayout Base = EditorTestBase();
	// A second camera, standing free.
	Base.Cameras.Add(FHVCameraDef{TEXT("cam-2"), 5, 8, 355, 0, 30, 10, 22, 7, 0, -1});
	Advanced(true);
	FHVEditorMode* E = OpenBuilder(Base);

	E->SelectElement(0, TEXT("cam-1"));
	EXPECT_EQ(Actions(), FString(TEXT("Restart timing/-/-/Delete")));
	EXPECT_EQ(Rows(), FString(TEXT("Aim Straight/Sweep 60°/Sweep time 3.0 s/Pause 1.0 s/Beam length 7 tiles/"
								   "Beam width 44°")));
	Step(0, 18, 1);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 180);
	EXPECT_EQ(Rows().Left(9), FString(TEXT("Aim +90°/")));
	Step(0, 40, -1);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 0);
	Step(1, 20, 1);
	Step(2, 100, -1);
	Step(3, 50, 1);
	Step(4, 20, 1);
	Step(5, 20, -1);
	EXPECT_EQ(Rows(), FString(TEXT("Aim -90°/Sweep 180°/Sweep time 0.5 s/Pause 20.0 s/Beam length 12 tiles/"
								   "Beam width 20°")));
	EXPECT_TRUE(ValidateLayout(E->Layout).IsEmpty());

	// A wall on the east (90, out = 270) facing 270: eighteen steps reach 0 and stop there.
	FHVCameraDef& East = E->Layout.Cameras[0];
	East.Wall = 90;
	East.Facing = 270;
	Step(0, 18, 1);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 0);
	Step(0, 3, 1);
	EXPECT_EQ(E->Layout.Cameras[0].Facing, 0);

	E->SelectElement(0, TEXT("cam-2"));
	EXPECT_EQ(Rows().Left(19), FString(TEXT("Aim 355°/Sweep Fixe")));
	Step(0, 1, 1);
	EXPECT_EQ(E->Layout.Cameras[1].Facing, 0);

	E->SelectElement(1, TEXT("guard-1"));
	EXPECT_EQ(Actions(), FString(TEXT("Add stops/-/Restart timing/Delete")));
	EXPECT_EQ(Rows(), FString(TEXT("Aim 270°/Wait 1.0 s/Beam length 5 tiles/Beam width 70°")));
	// Look: 15 degrees a step; past either end it follows the walk again.
	struct FLookCase
	{
		int32 From;
		int32 Direction;
		int32 To;
	};
	const FLookCase Looks[] = {{345, 1, -1}, {0, -1, -1}, {-1, -1, 345}, {-1, 1, 0}, {90, 1, 105}, {90, -1, 75}};
	for (const FLookCase& L : Looks)
	{
		E->Layout.Guards[0].Route[0].Look = L.From;
		Step(0, 1, L.Direction);
		EXPECT_EQ(E->Layout.Guards[0].Route[0].Look, L.To) << L.From << " " << L.Direction;
	}
	E->Layout.Guards[0].Route[0].Look = -1;
	E->ElementAction(0);
	E->ApplyTool(2, 10);
	Step(1, 3, 1);
	EXPECT_EQ(E->Layout.Guards[0].Route[0].Wait, 25);
	EXPECT_EQ(E->Layout.Guards[0].Route[1].Wait, 25);
	EXPECT_EQ(Rows(), FString(TEXT("Aim Its walk/Wait 2.5 s/Beam length 5 tiles/Beam width 70°")));
	// Rows past a kind's last do nothing.
	const int32 Snapshots = E->Undo.Num();
	Step(4, 1, 1);
	Step(5, 1, 1);
	EXPECT_EQ(E->Undo.Num(), Snapshots);

	E->SelectElement(2, TEXT("light-1"));
	EXPECT_EQ(Rows(), FString(TEXT("Size 2 tiles/On for 3.0 s/Off for 3.0 s")));
	Step(0, 5, 1);
	Step(1, 10, -1);
	Step(2, 10, -1);
	EXPECT_EQ(Rows(), FString(TEXT("Size 4 tiles/On for 0.5 s/Off for Always on")));
	Step(3, 1, 1);
	// Only the steps that changed a value left a snapshot: 2 + 5 + 6.
	EXPECT_EQ(E->Undo.Num(), Snapshots + 13);

	// The normal builder has no rows and the steppers do nothing.
	Advanced(false);
	Step(0, 1, -1);
	EXPECT_EQ(Rows(), FString());
	EXPECT_EQ(E->Layout.Lights[0].Radius, 4);
}

TEST_F(EditorSettingsTest, RestartingTimingStartsTheCycleAtThePreviewsMoment)
{
	FHVBaseLayout Base = WalkingGuardBase();
	// Id, X, Y, Facing, Sweep, Move, Dwell, Fov, Range, Phase, Wall.
	Base.Cameras.Add(FHVCameraDef{TEXT("cam-2"), 5, 8, 0, 0, 30, 10, 22, 7, 0, -1});
	Base.Lights.Add(FHVLightDef{TEXT("light-2"), 2, 14, 2, 30, 0, 0});
	// A guard whose loop is longer than a phase can hold.
	Base.Guards.Add(FHVGuardDef{TEXT("guard-2"), {FHVGuardStop{9, 12, 20000, -1}, FHVGuardStop{9, 16, 20000, -1}}, 35,
		5, 0});
	Base.Guards.Add(FHVGuardDef{TEXT("guard-3"), {FHVGuardStop{2, 16, 10, -1}}, 35, 5, 0});
	ASSERT_TRUE(ValidateLayout(Base).IsEmpty());
	FHVEditorMode* E = OpenBuilder(Base);
	Tick(23);
	const int32 Now = E->Preview->Tick + E->TimingOffset;
	ASSERT_GT(Now, 0);

	struct FCase
	{
		uint8 Kind;
		const TCHAR* Id;
		const TCHAR* Message;
	};
	const FCase Refused[] = {
		{0, TEXT("cam-2"), TEXT("A fixed camera has no timing to restart")},
		{2, TEXT("light-2"), TEXT("A light that's always on has no timing to restart")},
		{1, TEXT("guard-3"), TEXT("Give the guard patrol stops first: one standing still has no timing")},
		{1, TEXT("guard-2"), TEXT("This patrol is too long to time")},
		{0, TEXT("no-such"), TEXT("")},
	};
	for (const FCase& C : Refused)
	{
		const FHVBaseLayout Before = E->Layout;
		EXPECT_EQ(E->RestartTiming(FHVEditorSelection{C.Kind, C.Id}), FString(C.Message));
		EXPECT_EQ(E->Layout, Before);
	}

	// The camera, the walking guard and the light start their cycles now.
	EXPECT_EQ(E->RestartTiming(FHVEditorSelection{0, TEXT("cam-1")}), FString());
	EXPECT_EQ(E->Layout.Cameras[0].Phase, (80 - Now % 80) % 80);
	EXPECT_EQ(E->RestartTiming(FHVEditorSelection{2, TEXT("light-1")}), FString());
	EXPECT_EQ(E->Layout.Lights[0].Phase, (60 - Now % 60) % 60);
	EXPECT_EQ(E->RestartTiming(FHVEditorSelection{1, TEXT("guard-1")}), FString());
	const int32 Period = E->Preview->GuardRoutePeriod(E->Layout.Guards[0]);
	ASSERT_GT(Period, 0);
	EXPECT_EQ(E->Layout.Guards[0].Phase, (Period - Now % Period) % Period);
	E->CommitEdit(FString(), false);

	// Rebuilt at the same moment, each stands where its cycle starts.
	FHVBaseLayout Fresh = E->Layout;
	for (FHVCameraDef& Camera : Fresh.Cameras)
	{
		Camera.Phase = 0;
	}
	for (FHVLightDef& Light : Fresh.Lights)
	{
		Light.Phase = 0;
	}
	for (FHVGuardDef& Guard : Fresh.Guards)
	{
		Guard.Phase = 0;
	}
	FHVRaidOptions Options;
	Options.bPreview = 1;
	const FHVRaidSim Start(Fresh, Options);
	// The guard stands where its patrol starts (turning to its stop's look
	// comes with the walk, not the timing).
	EXPECT_EQ(E->Preview->Cameras[0].Yaw, Start.Cameras[0].Yaw);
	EXPECT_EQ(E->Preview->Guards[0].Pos, Start.Guards[0].Pos);
	EXPECT_EQ(E->Preview->Lights[0].bOn, Start.Lights[0].bOn);
}

TEST_F(EditorSettingsTest, RebuildsAndShiftsKeepThePreviewsMoment)
{
	FHVEditorMode* E = OpenBuilder(WalkingGuardBase());
	Tick(37);
	const FMoment Seen = MomentOf(*E->Preview);
	// An edit elsewhere rebuilds the preview where it stood.
	E->OnHudButton(EHVHudButton::Tool, 1);
	E->ApplyTool(10, 17);
	EXPECT_EQ(E->Preview->Tick, 0);
	EXPECT_EQ(MomentOf(*E->Preview), Seen);
	Tick(11);
	const FMoment Later = MomentOf(*E->Preview);
	const int32 OldOffset = E->TimingOffset;

	// Shifting moves every kept layout but not the running preview.
	const FHVBaseLayout Saved = E->SavedLayout;
	const FHVBaseLayout Snapshot = E->Undo.Last();
	const FHVBaseLayout Edited = E->Layout;
	E->ShiftTiming(0);
	EXPECT_EQ(E->TimingOffset, OldOffset);
	EXPECT_EQ(E->SavedLayout, Saved);
	const int32 Shift = E->Preview->Tick + E->TimingOffset;
	E->ShiftTiming(Shift);
	EXPECT_EQ(E->TimingOffset, -E->Preview->Tick);
	EXPECT_EQ(MomentOf(*E->Preview), Later);
	EXPECT_EQ(E->SavedLayout, HVShiftLayoutTiming(Saved, Shift));
	EXPECT_EQ(E->Undo.Last(), HVShiftLayoutTiming(Snapshot, Shift));
	EXPECT_EQ(E->Layout, HVShiftLayoutTiming(Edited, Shift));
	EXPECT_EQ(E->CommittedLayout, E->Layout);
	EXPECT_TRUE(ValidateLayout(E->Layout).IsEmpty());
	E->RebuildPreview();
	EXPECT_EQ(MomentOf(*E->Preview), Later);
	// Undo brings back a snapshot shifted the same way.
	E->UndoEdit();
	EXPECT_EQ(E->Layout.GetTile(10, 17), TEXT('.'));
	EXPECT_EQ(MomentOf(*E->Preview), Later);
	EXPECT_EQ(E->Layout, E->SavedLayout);
	EXPECT_FALSE(E->IsDirty());

	// Play from start (advanced, nothing selected) goes back to tick 0.
	Advanced(true);
	E->ClearSelection();
	EXPECT_EQ(Actions(), FString(TEXT("Play from start/-/-/-")));
	EXPECT_EQ(PC->Hud->Builder.ElementName, FString(TEXT("The whole base")));
	E->ElementAction(0);
	EXPECT_EQ(E->TimingOffset, 0);
	EXPECT_EQ(E->Preview->Tick, 0);
	EXPECT_EQ(Shown(), FString(TEXT("From the start: what a raider walks into")));
}

TEST_F(EditorSettingsTest, ShiftingALayoutWrapsEachCycleAndKeepsGuardPhasesValid)
{
	FHVBaseLayout Base = WalkingGuardBase();
	Base.Cameras.Add(FHVCameraDef{TEXT("cam-2"), 5, 8, 0, 0, 30, 10, 22, 7, 5, -1});
	Base.Lights.Add(FHVLightDef{TEXT("light-2"), 2, 14, 2, 30, 0, 7});
	Base.Guards.Add(FHVGuardDef{TEXT("guard-2"), {FHVGuardStop{9, 12, 20000, -1}, FHVGuardStop{9, 16, 20000, -1}}, 35,
		5, 1234});
	ASSERT_TRUE(ValidateLayout(Base).IsEmpty());
	FHVRaidOptions Options;
	Options.bPreview = 1;
	const int32 Period = FHVRaidSim(Base, Options).GuardRoutePeriod(Base.Guards[0]);
	ASSERT_GT(Period, 0);
	ASSERT_LT(Period, 1000);

	EXPECT_EQ(HVShiftLayoutTiming(Base, 0), Base);
	struct FCase
	{
		int32 Ticks;
		int32 GuardPhase;
	};
	// Below one period the guard wraps; from a whole period on it keeps one
	// extra period.
	const FCase Cases[] = {{Period - 1, Period - 1}, {Period, Period}, {Period * 3 + 4, Period + 4}, {-1, Period - 1}};
	for (const FCase& C : Cases)
	{
		const FHVBaseLayout Shifted = HVShiftLayoutTiming(Base, C.Ticks);
		const int64 CameraCycle = 80;
		EXPECT_EQ(Shifted.Cameras[0].Phase, ((C.Ticks % CameraCycle) + CameraCycle) % CameraCycle) << C.Ticks;
		EXPECT_EQ(Shifted.Lights[0].Phase, ((C.Ticks % 60) + 60) % 60) << C.Ticks;
		EXPECT_EQ(Shifted.Guards[0].Phase, C.GuardPhase) << C.Ticks;
		// No timing: the fixed camera, the lamp always on and the patrol too
		// long to time keep their phases.
		EXPECT_EQ(Shifted.Cameras[1].Phase, 5);
		EXPECT_EQ(Shifted.Lights[1].Phase, 7);
		EXPECT_EQ(Shifted.Guards[1].Phase, 1234);
		EXPECT_TRUE(ValidateLayout(Shifted).IsEmpty());
	}
	// A shift that would carry the untimed patrol past the phase limit leaves it.
	ASSERT_GT(FHVRaidSim(Base, Options).GuardRoutePeriod(Base.Guards[1]), 36234);
	EXPECT_EQ(HVShiftLayoutTiming(Base, 35000).Guards[1].Phase, 1234);
	EXPECT_TRUE(ValidateLayout(HVShiftLayoutTiming(Base, 35000)).IsEmpty());

	// Where the extra period would pass the phase limit it is left out.
	FHVBaseLayout Slow = Base;
	Slow.Guards[0].Route[0].Wait = 8000;
	Slow.Guards[0].Route[1].Wait = 8000;
	const int32 Long = FHVRaidSim(Slow, Options).GuardRoutePeriod(Slow.Guards[0]);
	ASSERT_GT(Long, 15000);
	ASSERT_LE(Long, 30000);
	Slow.Guards[0].Phase = Long - 1;
	const FHVBaseLayout Shifted = HVShiftLayoutTiming(Slow, Long);
	EXPECT_EQ(Shifted.Guards[0].Phase, Long - 1);
	EXPECT_TRUE(ValidateLayout(Shifted).IsEmpty());
	EXPECT_TRUE(ValidateLayout(HVShiftLayoutTiming(Slow, std::numeric_limits<int32>::max())).IsEmpty());
}

TEST_F(EditorSettingsTest, CyclingStepsThroughCamerasGuardsAndLightsInTurn)
{
	FHVBaseLayout Base = EditorTestBase();
	Base.Cameras.Add(FHVCameraDef{TEXT("cam-2"), 5, 8, 0, 0, 30, 10, 22, 7, 0, -1});
	FHVEditorMode* E = OpenBuilder(Base);
	E->OnHudButton(EHVHudButton::Tool, 2);
	PadTile(0, 0, EKeys::Gamepad_RightTrigger);
	EXPECT_EQ(Selected(), FString(TEXT("cam-1")));
	EXPECT_EQ(E->Tool, EHVEditorTool::Select);
	EXPECT_EQ(Cues(), FString(TEXT("ui_move")));
	const TCHAR* const Forward[] = {TEXT("cam-2"), TEXT("guard-1"), TEXT("light-1"), TEXT("cam-1")};
	for (const TCHAR* Id : Forward)
	{
		E->OnHudButton(EHVHudButton::ElementStep, 1);
		EXPECT_EQ(Selected(), FString(Id));
	}
	Press(EKeys::Gamepad_LeftTrigger);
	EXPECT_EQ(Selected(), FString(TEXT("light-1")));
	E->ClearSelection();
	E->Selection.Reset();
	E->CycleElement(-1);
	EXPECT_EQ(Selected(), FString(TEXT("light-1")));
	// No commit and no timing restart, even in advanced mode.
	EXPECT_TRUE(E->Undo.IsEmpty());

	E = OpenBuilder(DefaultBase());
	Cues();
	E->CycleElement(1);
	EXPECT_EQ(Shown(), FString(TEXT("No cameras, guards or lights yet")));
	EXPECT_EQ(Cues(), FString(TEXT("ui_error")));
	E->UpdateHud();
	EXPECT_EQ(PC->Hud->Builder.Commands[1].State, 2);
}

TEST_F(EditorSettingsTest, AdvancedModeIsASavedSettingAndTappingRestartsTiming)
{
	FHVBaseLayout Base = WalkingGuardBase();
	Base.Lights[0].OffTicks = 0;
	FHVEditorMode* E = OpenBuilder(Base);
	PC->HandleHudButton(EHVHudButton::Advanced, 0);
	EXPECT_TRUE(PC->Settings.AdvancedBuilder);
	EXPECT_EQ(Shown(), FString(TEXT("Advanced: finer settings, and tapping a piece restarts its timing")));
	FHVSettings Reread;
	Reread.Load();
	EXPECT_TRUE(Reread.AdvancedBuilder);

	// A tap restarts the piece's timing and commits it.
	Tick(13);
	ClickTile(3, 6);
	EXPECT_EQ(Selected(), FString(TEXT("cam-1")));
	ASSERT_EQ(E->Undo.Num(), 1);
	const int32 Now = E->Preview->Tick + E->TimingOffset;
	EXPECT_EQ(E->Undo.Last().Cameras[0].Phase, 0);
	EXPECT_EQ(E->Layout.Cameras[0].Phase, (80 - Now % 80) % 80);
	// A piece without timing is only selected: nothing is committed.
	Cues();
	ClickTile(8, 14);
	EXPECT_EQ(Selected(), FString(TEXT("light-1")));
	EXPECT_EQ(E->Undo.Num(), 1);
	EXPECT_EQ(Cues(), FString());
	// A new light starts its cycle at once too.
	E->OnHudButton(EHVHudButton::Tool, 5);
	ClickTile(2, 12);
	EXPECT_EQ(E->Layout.FindLight(TEXT("light-2"))->Phase, (60 - (E->Preview->Tick + E->TimingOffset) % 60) % 60);

	PC->HandleHudButton(EHVHudButton::Advanced, 0);
	EXPECT_FALSE(PC->Settings.AdvancedBuilder);
	EXPECT_EQ(Shown(), FString(TEXT("Advanced off")));

	// The title builder always has the finer settings and no Advanced button.
	E = OpenTitleBuilder();
	EXPECT_TRUE(E->IsAdvanced());
	E->OnHudButton(EHVHudButton::Advanced, 0);
	EXPECT_FALSE(PC->Settings.AdvancedBuilder);
	E->ClearSelection();
	E->ElementAction(0);
	EXPECT_EQ(Shown(), FString(TEXT("From the start: how the start menu opens")));
}

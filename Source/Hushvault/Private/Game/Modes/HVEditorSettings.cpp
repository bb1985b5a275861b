// The builder's element settings and timing: the element action buttons, the
// advanced setting rows, stepping through the security elements, and the
// timing of cameras, guards and lights. The preview is built from the layout
// shifted by TimingOffset ticks, so "now" in the preview is its tick plus
// TimingOffset; restarting an element's timing makes its cycle begin at that
// moment, and shifting every timing keeps the preview and the layouts in step.
#include "Game/Modes/HVEditorMode.h"

#include "HVGameAudio.h"

namespace
{
// A guard's Phase may not go above this (layout validation).
constexpr int64 MaxGuardPhase = 30000;

// Gives 0 to Cycle - 1 for negative values too, where % alone would keep the sign: Wrap(-20, 100)
// is 80. Cycle must be above zero, so callers rule out empty cycles first.
int32 Wrap(int64 Value, int64 Cycle)
{
	return static_cast<int32>(((Value % Cycle) + Cycle) % Cycle);
}

int32 Clamped(int64 Value, int64 Low, int64 High)
{
	return static_cast<int32>(FMath::Clamp(Value, Low, High));
}

int64 CameraCycle(const FHVCameraDef& Camera)
{
	// The dwell and the move each count twice: Dwell 20 and Move 40 make 120 ticks. Widening first
	// avoids int32 overflow. With both at 0 the cycle is 0.
	return (static_cast<int64>(Camera.Dwell) + Camera.Move) * 2;
}

int64 LightCycle(const FHVLightDef& Light)
{
	return static_cast<int64>(Light.OnTicks) + Light.OffTicks;
}
}

// Degrees from straight out of the wall to where the camera faces, from -180 to 179. With Wall 90,
// out is 270: Facing 300 gives 30, and Facing 200 gives -70, which Wrap turns into 290 and the
// last line back into -70.
int32 HVCameraAimOffset(const FHVCameraDef& Camera)
{
	const int64 Out = (static_cast<int64>(Camera.Wall) + 180) % 360;
	const int32 Offset = Wrap(static_cast<int64>(Camera.Facing) - Out, 360);
	return Offset >= 180 ? Offset - 360 : Offset;
}

// Returns a copy with the phases moved on by Ticks, so a simulation started from it begins where
// the original would be Ticks later. Ticks may be negative. Elements without a cycle keep their
// phase.
FHVBaseLayout HVShiftLayoutTiming(const FHVBaseLayout& Layout, int32 Ticks)
{
	FHVBaseLayout Shifted = Layout;
	if (Ticks == 0)
	{
		return Shifted;
	}
	for (FHVCameraDef& Camera : Shifted.Cameras)
	{
		const int64 Cycle = CameraCycle(Camera);
		if (Camera.Sweep > 0 && Cycle > 1)
		{
			Camera.Phase = Wrap(static_cast<int64>(Ticks) + Camera.Phase, Cycle);
		}
	}
	for (FHVLightDef& Light : Shifted.Lights)
	{
		const int64 Cycle = LightCycle(Light);
		if (Light.OffTicks > 0 && Cycle > 0)
		{
			Light.Phase = Wrap(static_cast<int64>(Ticks) + Light.Phase, Cycle);
		}
	}
	if (Shifted.Guards.Num() > 0)
	{
		// Route periods depend on the walls only; measure them with every
		// guard at its route's start.
		FHVBaseLayout Unphased = Layout;
		for (FHVGuardDef& Guard : Unphased.Guards)
		{
			Guard.Phase = 0;
		}
		FHVRaidOptions Options;
		Options.bPreview = 1;
		const FHVRaidSim Measure(Unphased, Options);
		for (int32 Index = 0; Index < Shifted.Guards.Num(); ++Index)
		{
			FHVGuardDef& Guard = Shifted.Guards[Index];
			const int64 Period = Measure.GuardRoutePeriod(Unphased.Guards[Index]);
			// A patrol longer than the phase limit can't be timed: it keeps its
			// phase, so the layout stays valid.
			if (Period <= 0 || Period > MaxGuardPhase)
			{
				continue;
			}
			// With a period of 100 and a phase of 30, 50 ticks give 80, and 90 ticks give 120: 20
			// into the walk plus the extra period. With a period of 20000, Ahead 35000 gives
			// 15000, since the extra period would pass the limit.
			const int64 Ahead = static_cast<int64>(Ticks) + Guard.Phase;
			const int64 Within = Wrap(Ahead, Period);
			// A guard that reached a whole period keeps one extra, so a guard
			// shifted forward never jumps back to the start of its walk.
			Guard.Phase = static_cast<int32>(Ahead >= Period && Within + Period <= MaxGuardPhase ? Within + Period
																								 : Within);
		}
	}
	return Shifted;
}

// Moves the edited, committed, saved and undo layouts together. Were one left out, comparing it
// with Layout would show a timing difference as an edit, and an undo would bring back phases from
// another starting moment. At tick 70 with offset 50, a shift of 120 leaves offset -70, so the
// moment shown becomes 0.
void FHVEditorMode::ShiftTiming(int32 Ticks)
{
	if (Ticks == 0)
	{
		return;
	}
	Layout = HVShiftLayoutTiming(Layout, Ticks);
	CommittedLayout = HVShiftLayoutTiming(CommittedLayout, Ticks);
	SavedLayout = HVShiftLayoutTiming(SavedLayout, Ticks);
	for (FHVBaseLayout& Snapshot : Undo)
	{
		Snapshot = HVShiftLayoutTiming(Snapshot, Ticks);
	}
	// The running preview keeps going: its tick plus the new offset is the
	// same moment of the shifted layouts.
	TimingOffset = static_cast<int32>(static_cast<int64>(TimingOffset) - Ticks);
}

// Without StartTick the new preview goes on from the moment the old one shows: tick 70 with offset
// 50 starts at 120. Start has to be worked out before Preview is replaced, as it reads the old
// tick.
void FHVEditorMode::RebuildPreview(TOptional<int32> StartTick)
{
	const int32 Start = StartTick ? *StartTick
								  : static_cast<int32>(static_cast<int64>(Preview ? Preview->Tick : 0) + TimingOffset);
	// The view reads the simulation: it goes first.
	if (AHVWorldView* Old = View.Get())
	{
		Old->Destroy();
	}
	View.Reset();
	FHVRaidOptions Options;
	Options.bPreview = 1;
	Preview = MakeUnique<FHVRaidSim>(HVShiftLayoutTiming(Layout, Start), Options);
	TimingOffset = Start;
	View = Context.ShowSimulation(Preview.Get(), false, false);
}

// Changes only the phase in Layout; the caller commits, which rebuilds the preview. The returned
// text is the reason for a refusal. It is also empty when the element isn't found.
FString FHVEditorMode::RestartTiming(const FHVEditorSelection& Element)
{
	// Minus the moment the preview shows now.
	const int64 Now = -(static_cast<int64>(Preview ? Preview->Tick : 0) + TimingOffset);
	switch (Element.Kind)
	{
	case 0:
		if (FHVCameraDef* Camera = Layout.FindCamera(Element.Id))
		{
			const int64 Cycle = CameraCycle(*Camera);
			if (Camera->Sweep < 1 || Cycle < 2)
			{
				return TEXT("A fixed camera has no timing to restart");
			}
			// At moment 120 with a cycle of 100 this stores 80; the rebuild then adds 120 and
			// wraps 200 to 0, the start of the cycle.
			Camera->Phase = Wrap(Now, Cycle);
		}
		break;
	case 1:
		if (FHVGuardDef* Guard = Layout.FindGuard(Element.Id))
		{
			const int64 Period = Preview ? Preview->GuardRoutePeriod(*Guard) : 0;
			if (Period < 1)
			{
				return TEXT("Give the guard patrol stops first: one standing still has no timing");
			}
			if (Period > MaxGuardPhase)
			{
				return TEXT("This patrol is too long to time");
			}
			Guard->Phase = Wrap(Now, Period);
		}
		break;
	case 2:
		if (FHVLightDef* Light = Layout.FindLight(Element.Id))
		{
			if (Light->OffTicks < 1)
			{
				return TEXT("A light that's always on has no timing to restart");
			}
			const int64 Cycle = LightCycle(*Light);
			Light->Phase = Cycle < 1 ? 0 : Wrap(Now, Cycle);
		}
		break;
	default:
		break;
	}
	return FString();
}

// Index is the button's place; its meaning changes with the kind of element and with advanced
// mode. A selected tile comes first and offers deletion only.
void FHVEditorMode::ElementAction(int32 Index)
{
	if (bTileSelected)
	{
		if (Index == 0)
		{
			DeleteSelection();
			CommitEdit(FString(), true);
		}
		return;
	}
	if (!Selection)
	{
		if (IsAdvanced() && Index == 0)
		{
			// Start 0 leaves the phases as stored, so the preview shows the layout's own first
			// moment instead of carrying on.
			RebuildPreview(0);
			ShowMessage(bTitle ? TEXT("From the start: how the start menu opens")
							   : TEXT("From the start: what a raider walks into"));
		}
		return;
	}

	const uint8 Kind = Selection->Kind;
	// These point into Layout, so none of them may be used once DeleteSelection has removed the
	// element.
	FHVCameraDef* Camera = Kind == 0 ? Layout.FindCamera(Selection->Id) : nullptr;
	FHVGuardDef* Guard = Kind == 1 ? Layout.FindGuard(Selection->Id) : nullptr;
	FHVLightDef* Light = Kind == 2 ? Layout.FindLight(Selection->Id) : nullptr;

	if (IsAdvanced())
	{
		if (Index == 3)
		{
			DeleteSelection();
			CommitEdit(FString(), false);
		}
		else if ((Index == 0 && Kind != 1) || (Index == 2 && Kind == 1))
		{
			const FString Why = RestartTiming(*Selection);
			if (!Why.IsEmpty())
			{
				ShowProblem(Why);
			}
			else
			{
				CommitEdit(FString(), false);
			}
		}
		else if (Kind == 1 && Index == 0)
		{
			bEditingRoute = !bEditingRoute;
		}
		else if (Guard && Index == 1 && bEditingRoute)
		{
			HVBuild::ResetGuardRoute(*Guard);
			CommitEdit(FString(), false);
		}
		return;
	}

	if (Camera)
	{
		switch (Index)
		{
		case 0:
			HVBuild::RotateCamera(*Camera);
			break;
		case 1:
			HVBuild::CycleCameraSweep(*Camera);
			break;
		case 2:
			HVBuild::CycleCameraSpeed(*Camera);
			break;
		case 3:
			DeleteSelection();
			break;
		default:
			return;
		}
		CommitEdit(FString(), false);
	}
	else if (Guard)
	{
		switch (Index)
		{
		case 0:
			// Switching route editing changes no layout, so it returns before the commit.
			bEditingRoute = !bEditingRoute;
			return;
		case 1:
			if (bEditingRoute)
			{
				HVBuild::ResetGuardRoute(*Guard);
			}
			else
			{
				HVBuild::RotateGuard(*Guard);
			}
			break;
		case 2:
			HVBuild::CycleGuardWait(*Guard);
			break;
		case 3:
			DeleteSelection();
			break;
		default:
			return;
		}
		CommitEdit(FString(), false);
	}
	else if (Light)
	{
		switch (Index)
		{
		case 0:
			HVBuild::CycleLightBlink(*Light);
			break;
		case 1:
			HVBuild::CycleLightRadius(*Light);
			break;
		case 3:
			DeleteSelection();
			break;
		default:
			return;
		}
		CommitEdit(FString(), false);
	}
}

// Row picks the setting and Step the direction. Range and Radius move by one per step, a guard's
// look by 15 degrees and the rest by five. An unknown row returns before the commit, so it makes
// no sound and no undo step.
void FHVEditorMode::StepSetting(int32 Row, int32 Step)
{
	if (!IsAdvanced() || !Selection)
	{
		return;
	}
	const int64 Big = static_cast<int64>(Step) * 5;
	if (FHVCameraDef* Camera = Selection->Kind == 0 ? Layout.FindCamera(Selection->Id) : nullptr)
	{
		switch (Row)
		{
		case 0:
			if (Camera->Wall >= 0)
			{
				// Aim within 90 degrees either side of straight out of the wall.
				const int64 Out = (static_cast<int64>(Camera->Wall) + 180) % 360;
				// With Wall 90 and Facing 350 the offset is 80; a step up makes it 85 and Facing
				// 355. At the limit of 90, Out + Offset is 360, which Wrap stores as 0.
				const int64 Offset = FMath::Clamp<int64>(HVCameraAimOffset(*Camera) + Big, -90, 90);
				Camera->Facing = Wrap(Out + Offset, 360);
			}
			else
			{
				Camera->Facing = Wrap(static_cast<int64>(Camera->Facing) + Big, 360);
			}
			break;
		case 1:
			Camera->Sweep = Clamped(static_cast<int64>(Camera->Sweep) + Big, 0, 90);
			break;
		case 2:
			Camera->Move = Clamped(static_cast<int64>(Camera->Move) + Big, 5, 300);
			break;
		case 3:
			Camera->Dwell = Clamped(static_cast<int64>(Camera->Dwell) + Big, 0, 200);
			break;
		case 4:
			Camera->Range = Clamped(static_cast<int64>(Camera->Range) + Step, 1, 12);
			break;
		case 5:
			Camera->Fov = Clamped(static_cast<int64>(Camera->Fov) + Big, 10, 80);
			break;
		default:
			return;
		}
	}
	else if (FHVGuardDef* Guard = Selection->Kind == 1 ? Layout.FindGuard(Selection->Id) : nullptr)
	{
		switch (Row)
		{
		case 0:
		{
			if (Guard->Route.Num() == 0)
			{
				return;
			}
			// Below 0 means looking along the walk. The settings form a ring: -1, then 0 to 345 in
			// steps of 15, then -1 again, as 345 plus a step is past 359.
			int32& Look = Guard->Route[0].Look;
			if (Look < 0)
			{
				// From the walk direction the first step lands on a heading.
				Look = Step > 0 ? 0 : 345;
			}
			else
			{
				const int64 Next = static_cast<int64>(Look) + 15 * static_cast<int64>(Step);
				Look = Next < 0 || Next > 359 ? -1 : static_cast<int32>(Next);
			}
			break;
		}
		case 1:
		{
			// The first stop's wait sets the whole route: waits of 10 and 40 both become 15 after
			// one step up.
			const int64 First = Guard->Route.Num() > 0 ? Guard->Route[0].Wait : 0;
			const int32 Wait = Clamped(First + Big, 0, 200);
			for (FHVGuardStop& Stop : Guard->Route)
			{
				Stop.Wait = Wait;
			}
			break;
		}
		case 2:
			Guard->Range = Clamped(static_cast<int64>(Guard->Range) + Step, 1, 12);
			break;
		case 3:
			Guard->Fov = Clamped(static_cast<int64>(Guard->Fov) + Big, 10, 80);
			break;
		default:
			return;
		}
	}
	else if (FHVLightDef* Light = Selection->Kind == 2 ? Layout.FindLight(Selection->Id) : nullptr)
	{
		switch (Row)
		{
		case 0:
			Light->Radius = Clamped(static_cast<int64>(Light->Radius) + Step, 1, 4);
			break;
		case 1:
			Light->OnTicks = Clamped(static_cast<int64>(Light->OnTicks) + Big, 5, 300);
			break;
		case 2:
			Light->OffTicks = Clamped(static_cast<int64>(Light->OffTicks) + Big, 0, 300);
			break;
		default:
			return;
		}
	}
	else
	{
		return;
	}
	CommitEdit(FString(), false);
}

// Steps through cameras, then guards, then lights. With nothing selected, forward begins at the
// first and back at the last. Selection is set directly, not through SelectElement, so stepping
// restarts no timing and adds no undo step.
void FHVEditorMode::CycleElement(int32 Direction)
{
	CloseMountChoices();
	TArray<FHVEditorSelection> Elements;
	for (const FHVCameraDef& Camera : Layout.Cameras)
	{
		Elements.Add(FHVEditorSelection{0, Camera.Id});
	}
	for (const FHVGuardDef& Guard : Layout.Guards)
	{
		Elements.Add(FHVEditorSelection{1, Guard.Id});
	}
	for (const FHVLightDef& Light : Layout.Lights)
	{
		Elements.Add(FHVEditorSelection{2, Light.Id});
	}
	if (Elements.IsEmpty())
	{
		ShowProblem(TEXT("No cameras, guards or lights yet"));
		return;
	}
	const int32 Count = Elements.Num();
	int32 Next = Direction > 0 ? 0 : Count - 1;
	if (Selection)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (Elements[Index].Kind == Selection->Kind && Elements[Index].Id == Selection->Id)
			{
				// With five elements, going back from index 0 gives 0 + 5 - 1 = 4, and going on
				// from 4 gives 10, which wraps to 0.
				Next = Wrap(static_cast<int64>(Index) + Count + Direction, Count);
				break;
			}
		}
	}
	Tool = EHVEditorTool::Select;
	bTileSelected = false;
	Selection = Elements[Next];
	bEditingRoute = false;
	PlayCue(HVCue::Move);
}

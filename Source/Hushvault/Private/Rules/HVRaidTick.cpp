// One tick of a raid. The order of the steps below is part of the rules:
// changing it changes every replay.
#include "HVRaidSim.h"

#include "Rules/HVRaidSimShared.h"

using namespace HVRaid;

namespace
{
constexpr int32 RaidTicks = 1800;
constexpr int32 IntelDownloadTicks = 100;
constexpr int32 MaxAlert = 1000;
// Half the side of the square the agent fills when walking freely.
constexpr int32 AgentHalf = 30;
constexpr int64 FootstepsHeardSq = 250 * 250;
constexpr int64 CatchSq = 60 * 60;
constexpr int64 NoticeSq = 400 * 400;
constexpr int64 DroneNoticeSq = 500 * 500;
}

void FHVRaidSim::Step()
{
	Events.Reset();
	if (Outcome != EHVRaidOutcome::Running)
	{
		return;
	}
	++Tick;

	PrevAgent = Agent;
	PrevDrone = Drone;
	for (FHVRaidCamera& Camera : Cameras)
	{
		Camera.PrevYaw = Camera.Yaw;
	}
	for (FHVRaidGuard& Guard : Guards)
	{
		Guard.PrevPos = Guard.Pos;
		Guard.PrevYaw = Guard.Yaw;
	}

	const TArray<FHVRaidCommand> Queue = MoveTemp(Commands);
	for (const FHVRaidCommand& Command : Queue)
	{
		RunCommand(Command);
	}

	MoveAgent();
	MoveDrone();

	// Cameras sweep 1.5 times as fast during the alarm.
	CameraClock += bAlarm ? 3 : 2;
	for (FHVRaidCamera& Camera : Cameras)
	{
		Camera.Yaw = CameraYawAt(Camera.Def, CameraClock * 0.5);
	}

	for (FHVRaidLight& Light : Lights)
	{
		Light.bOn = !Light.bBroken && IsLightOnAt(Light.Def, int64(Light.Def.Phase) + Tick);
	}

	for (FHVRaidGuard& Guard : Guards)
	{
		StepGuard(Guard);
		Guard.bMoved = Guard.Pos != Guard.PrevPos;
	}

	// Previews never detect, discover or end.
	if (bPreview)
	{
		return;
	}
	HearFootsteps();
	DetectAgent();
	DiscoverSecurity();
	CheckEnd();
}

// ---- The agent ---------------------------------------------------------------

void FHVRaidSim::MoveAgent()
{
	switch (AgentState)
	{
	case EHVAgentState::TakingDown:
		// The takedown ends in the eighth step counted from the one that
		// started it.
		if (--TakedownTicks > 0)
		{
			return;
		}
		if (Guards.IsValidIndex(TakedownGuard))
		{
			FHVRaidGuard& Guard = Guards[TakedownGuard];
			Guard.State = EHVGuardState::Down;
			Guard.bSpotting = false;
			AddEvent(EHVRaidEventKind::GuardDown, Guard.Def.Id);
		}
		TakedownGuard = -1;
		AgentState = EHVAgentState::Idle;
		return;
	case EHVAgentState::Moving:
		if (WalkAngle >= 0)
		{
			WalkFreely();
		}
		else
		{
			WalkAlongPath();
		}
		return;
	default: return;
	}
}

void FHVRaidSim::WalkAlongPath()
{
	int32 Budget = bSneak ? 10 : 20;
	while (!AgentPath.IsEmpty())
	{
		const FIntPoint Point = CenterOf(AgentPath[0]);
		if (Agent == Point)
		{
			AgentPath.RemoveAt(0);
			continue;
		}
		const FIntPoint Next = HVMath::GridStepToward(Agent.X, Agent.Y, Point.X, Point.Y, Budget);
		const int32 MoveX = FMath::Abs(Next.X - Agent.X);
		const int32 MoveY = FMath::Abs(Next.Y - Agent.Y);
		int32 Used = FMath::Max(MoveX, MoveY);
		if (MoveX != 0 && MoveY != 0)
		{
			// A diagonal costs its true length, rounded up.
			Used = (Used * 10000 + 7070) / 7071;
		}
		Agent = Next;
		if (Agent != Point)
		{
			break;
		}
		AgentPath.RemoveAt(0);
		Budget -= Used;
		if (Budget < 1)
		{
			break;
		}
	}
	if (AgentPath.IsEmpty())
	{
		AgentState = EHVAgentState::Idle;
	}
}

bool FHVRaidSim::AgentCollides(int32 X, int32 Y) const
{
	for (int32 TY = HVMath::TileOf(Y - AgentHalf); TY <= HVMath::TileOf(Y + AgentHalf); ++TY)
	{
		for (int32 TX = HVMath::TileOf(X - AgentHalf); TX <= HVMath::TileOf(X + AgentHalf); ++TX)
		{
			if (Layout.IsBlocked(TX, TY))
			{
				return true;
			}
		}
	}
	return false;
}

void FHVRaidSim::WalkFreely()
{
	const int32 Speed = bSneak ? 10 : 20;
	const int32 DX = HVMath::Cos(WalkAngle) * Speed / 4096;
	const int32 DY = HVMath::Sin(WalkAngle) * Speed / 4096;
	// X first; the Y part sees the X result.
	if (DX != 0)
	{
		WalkAxis(Agent.X, Agent.Y, DX, true);
	}
	if (DY != 0)
	{
		WalkAxis(Agent.Y, Agent.X, DY, false);
	}
}

// One axis of free walking. Along is the coordinate moved by Delta, Across the
// other one. Blocked, the agent stops flush against the blocking tile and then
// slides around a corner toward the open lane, or back to its own lane's
// centre when it is caught on a neighbouring lane's tile.
void FHVRaidSim::WalkAxis(int32& Along, int32& Across, int32 Delta, bool bAlongX) const
{
	auto Collides = [this, bAlongX](int32 A, int32 C) { return bAlongX ? AgentCollides(A, C) : AgentCollides(C, A); };
	auto Blocked = [this, bAlongX](int32 TA, int32 TC)
	{ return bAlongX ? Layout.IsBlocked(TA, TC) : Layout.IsBlocked(TC, TA); };

	if (!Collides(Along + Delta, Across))
	{
		Along += Delta;
		return;
	}
	int32 Flush = Delta < 0 ? HVMath::TileOf(Along + Delta - AgentHalf) * 100 + 100 + AgentHalf
							: HVMath::TileOf(Along + Delta + AgentHalf) * 100 - AgentHalf - 1;
	if (Collides(Flush, Across) || (Delta < 0 ? Flush > Along : Flush < Along))
	{
		Flush = Along;
	}
	Along = Flush;

	const int32 Ahead = HVMath::TileOf(Delta < 0 ? Along - AgentHalf - 1 : Along + AgentHalf + 1);
	int32 Lane = HVMath::TileOf(Across);
	if (Blocked(Ahead, Lane))
	{
		const int32 Offset = Across - Lane * 100;
		if (Offset <= 24)
		{
			--Lane;
		}
		else if (Offset >= 75)
		{
			++Lane;
		}
		else
		{
			return;
		}
		if (Blocked(Ahead, Lane))
		{
			return;
		}
	}
	const int32 Most = FMath::Abs(Delta);
	const int32 Slide = FMath::Clamp(HVMath::TileCenter(Lane) - Across, -Most, Most);
	if (Slide != 0 && !Collides(Along, Across + Slide))
	{
		Across += Slide;
	}
}

// ---- The drone ---------------------------------------------------------------

void FHVRaidSim::MoveDrone()
{
	if (!bDroneUp)
	{
		return;
	}
	Drone = HVMath::StepToward(Drone.X, Drone.Y, DroneTarget.X, DroneTarget.Y, 40);
	--DroneBattery;
	// Cameras still look the way they did before this tick's sweep.
	const bool bSeen = Cameras.ContainsByPredicate(
		[this](const FHVRaidCamera& Camera)
		{
			return !Camera.bBroken && Tick >= Camera.BlindUntil &&
				InCone(Camera.Pos, HVMath::NormalizeAngle(Camera.Yaw), Camera.Def.Fov, Camera.Def.Range, Drone) &&
				HasSight(Layout, Camera.Pos, Drone);
		});
	DroneSeenTicks = bSeen ? DroneSeenTicks + 1 : FMath::Max(0, DroneSeenTicks - 1);
	if (DroneSeenTicks > 9)
	{
		bDroneUp = false;
		bDroneLost = true;
		AddEvent(EHVRaidEventKind::DroneLost);
	}
	else if (DroneBattery < 1)
	{
		// Landed for good: it can't be launched again.
		bDroneUp = false;
	}
}

// ---- Noise, sight and the alarm --------------------------------------------------

void FHVRaidSim::HearFootsteps()
{
	if (bSneak || Tick < DisguiseUntil || Agent == PrevAgent)
	{
		return;
	}
	for (FHVRaidGuard& Guard : Guards)
	{
		if (DistSq(Guard.Pos, Agent) <= FootstepsHeardSq && HasSight(Layout, Guard.Pos, Agent))
		{
			AlertGuard(Guard);
		}
	}
}

int32 FHVRaidSim::DetectionGain(int32 Base, FIntPoint Viewer, int32 RangeTiles) const
{
	// Within a third of the range the meter fills 1.5 times as fast.
	const int64 Range = int64(RangeTiles) * 100;
	if (double(DistSq(Viewer, Agent)) < double(Range * Range) * (1.0 / 9.0))
	{
		Base = Base * 150 / 100;
	}
	return Base * DetectionPercent / 100;
}

void FHVRaidSim::DetectAgent()
{
	const bool bLit = Lights.ContainsByPredicate(
		[this](const FHVRaidLight& Light)
		{
			const int64 Reach = int64(Light.Def.Radius) * 100;
			return Light.bOn && DistSq(Agent, Light.Pos) <= Reach * Reach;
		});
	const bool bDisguised = Tick < DisguiseUntil;
	bool bSeen = false;

	// A camera's facing is its yaw rounded and brought into 0..359 in one
	// step: a facing from HQ near the int32 limit sweeps past that range, and
	// rounding to int32 first would pin it there.
	for (FHVRaidCamera& Camera : Cameras)
	{
		const bool bWasSpotting = Camera.bSpotting;
		Camera.bSpotting = false;
		if (bDisguised || Camera.bBroken || Tick < Camera.BlindUntil ||
			!InCone(Camera.Pos, HVMath::NormalizeAngle(Camera.Yaw), Camera.Def.Fov, Camera.Def.Range, Agent) ||
			!HasSight(Layout, Camera.Pos, Agent))
		{
			continue;
		}
		Camera.bSpotting = true;
		bSeen = true;
		Alert += DetectionGain(bLit ? 40 : 20, Camera.Pos, Camera.Def.Range);
		if (!bWasSpotting)
		{
			AddEvent(EHVRaidEventKind::Spotted, Camera.Def.Id);
		}
	}

	for (FHVRaidGuard& Guard : Guards)
	{
		const bool bWasSpotting = Guard.bSpotting;
		Guard.bSpotting = false;
		// A guard without a route exists only in a base still being built; it
		// sees nothing.
		if (bDisguised || Guard.State == EHVGuardState::BeingTakenDown || Guard.State == EHVGuardState::Down ||
			Guard.Def.Route.IsEmpty() || !InCone(Guard.Pos, Guard.Yaw, Guard.Def.Fov, Guard.Def.Range, Agent) ||
			!HasSight(Layout, Guard.Pos, Agent))
		{
			continue;
		}
		Guard.bSpotting = true;
		bSeen = true;
		Guard.Target = Agent;
		Guard.SuspectTicks = 0;
		Alert += DetectionGain(bLit ? 52 : 26, Guard.Pos, Guard.Def.Range);
		if (Guard.State != EHVGuardState::Chasing && Guard.State != EHVGuardState::Suspicious)
		{
			Guard.State = EHVGuardState::Suspicious;
			Guard.Path.Reset();
		}
		if (!bWasSpotting)
		{
			AddEvent(EHVRaidEventKind::Spotted, Guard.Def.Id);
		}
	}

	if (bSeen)
	{
		LastSeenTick = Tick;
		UnseenTicks = 0;
		LastSeen = Agent;
	}
	else if (++UnseenTicks > 10)
	{
		Alert = FMath::Max(0, Alert - 8);
	}
	Alert = FMath::Min(Alert, MaxAlert);
	PeakAlert = FMath::Max(PeakAlert, Alert);

	if (bAlarm && UnseenTicks >= 250)
	{
		bAlarm = false;
		AddEvent(EHVRaidEventKind::AlarmOver);
		for (FHVRaidGuard& Guard : Guards)
		{
			if (Guard.State == EHVGuardState::Chasing)
			{
				ReturnToRoute(Guard);
			}
		}
	}
	if (!bAlarm && Alert >= MaxAlert)
	{
		bAlarm = true;
		bAlarmRaised = true;
		AddEvent(EHVRaidEventKind::Alarm);
		for (FHVRaidGuard& Guard : Guards)
		{
			if (Guard.State != EHVGuardState::BeingTakenDown && Guard.State != EHVGuardState::Down)
			{
				Guard.State = EHVGuardState::Chasing;
				Guard.Timer = 0;
				Guard.Path.Reset();
			}
		}
	}
}

void FHVRaidSim::DiscoverSecurity()
{
	auto Noticed = [this](FIntPoint Pos, bool bSpotting)
	{
		return bSpotting || (DistSq(Agent, Pos) <= NoticeSq && HasSight(Layout, Agent, Pos)) ||
			(bDroneUp && DistSq(Drone, Pos) <= DroneNoticeSq);
	};
	for (FHVRaidCamera& Camera : Cameras)
	{
		if (!Camera.bDiscovered && Noticed(Camera.Pos, Camera.bSpotting))
		{
			Camera.bDiscovered = true;
			AddEvent(EHVRaidEventKind::Discovered, Camera.Def.Id);
		}
	}
	for (FHVRaidGuard& Guard : Guards)
	{
		if (!Guard.bDiscovered && Noticed(Guard.Pos, Guard.bSpotting))
		{
			Guard.bDiscovered = true;
			AddEvent(EHVRaidEventKind::Discovered, Guard.Def.Id);
		}
	}
}

// ---- The end -------------------------------------------------------------------

void FHVRaidSim::CheckEnd()
{
	const FIntPoint Here = AgentTile();
	// Standing still on the intel with the drone down downloads it.
	if (!bIntelComplete && AgentState == EHVAgentState::Idle && !bDroneUp && Here == IntelTile &&
		++IntelTicks >= IntelDownloadTicks)
	{
		bIntelComplete = true;
		AddEvent(EHVRaidEventKind::IntelComplete);
	}
	if (Here == EntryTile && (bIntelComplete || IntelTicks > 0))
	{
		SetOutcome(bIntelComplete ? EHVRaidOutcome::Escaped : EHVRaidOutcome::Partial);
		return;
	}
	if (bAlarm && Guards.ContainsByPredicate([this](const FHVRaidGuard& Guard)
					  { return Guard.State == EHVGuardState::Chasing && DistSq(Guard.Pos, Agent) <= CatchSq; }))
	{
		SetOutcome(EHVRaidOutcome::Caught);
		return;
	}
	if (Tick >= RaidTicks)
	{
		SetOutcome(EHVRaidOutcome::OutOfTime);
	}
}

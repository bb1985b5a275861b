// Guards: the patrol expanded from the route, the state machine run once per
// tick, the errands that send a guard somewhere, alerting, the takedown test
// and the route period the builder shows.
#include "HVRaidSim.h"

#include "Rules/HVRaidSimShared.h"

#include <limits>

using namespace HVRaid;

namespace
{
constexpr int32 WalkSpeed = 12;
constexpr int32 ChaseSpeed = 21;
constexpr int32 TurnRate = 30;
constexpr int32 SpinRate = 12;
constexpr int32 SuspectLimit = 5;
constexpr int32 LookAroundTicks = 30;
constexpr int32 ChaseReplanTicks = 10;
constexpr int64 TakedownReachSq = 130 * 130;
constexpr int32 RoutePeriodLimit = 1000000;

FIntPoint StopTile(const FHVGuardStop& Stop)
{
	return FIntPoint(Stop.X, Stop.Y);
}

int32 LookOf(const FHVGuardStop& Stop)
{
	return Stop.Look >= 0 ? Stop.Look : -1;
}

// Turns the guard toward Heading by at most the turn rate. Its yaw is always
// kept in 0..359, so a guard already facing Heading would be turned to where
// it is: skipping that saves the turn on most ticks of a walk or a wait.
void TurnGuard(FHVRaidGuard& Guard, int32 Heading)
{
	if (Guard.Yaw != Heading)
	{
		Guard.Yaw = HVMath::TurnToward(Guard.Yaw, Heading, TurnRate);
	}
}

void TurnGuardTo(FHVRaidGuard& Guard, FIntPoint Point)
{
	TurnGuard(Guard, HVMath::AngleOf(Point.X - Guard.Pos.X, Point.Y - Guard.Pos.Y));
}
}

FHVRaidGuard FHVRaidSim::MakeGuard(const FHVGuardDef& Def) const
{
	FHVRaidGuard Guard;
	Guard.Def = Def;
	const TArray<FHVGuardStop>& Route = Def.Route;
	if (Route.IsEmpty())
	{
		// Only a preview of a base still being built can hold such a guard:
		// with no stop to stand on it keeps its default position.
		return Guard;
	}
	if (Route.Num() >= 2)
	{
		for (int32 i = 0; i < Route.Num(); ++i)
		{
			const int32 Next = (i + 1) % Route.Num();
			const TArray<FIntPoint> Segment = PathBetween(StopTile(Route[i]), StopTile(Route[Next]));
			for (int32 j = 0; j < Segment.Num(); ++j)
			{
				FHVPatrolPoint& Point = Guard.Patrol.AddDefaulted_GetRef();
				Point.X = Segment[j].X;
				Point.Y = Segment[j].Y;
				Point.Stop = j == Segment.Num() - 1 ? Next : -1;
			}
		}
	}
	const FHVGuardStop& First = Route[0];
	Guard.Pos = Guard.PrevPos = Guard.Target = CenterOf(StopTile(First));
	int32 Yaw = 0;
	if (First.Look >= 0)
	{
		Yaw = First.Look;
	}
	else if (!Guard.Patrol.IsEmpty())
	{
		// Facing its first step.
		Yaw = HVMath::AngleOf(Guard.Patrol[0].X - First.X, Guard.Patrol[0].Y - First.Y);
	}
	Guard.Yaw = Guard.PrevYaw = HVMath::NormalizeAngle(Yaw);
	Guard.WaitLeft = First.Wait;
	Guard.LookAngle = LookOf(First);
	return Guard;
}

void FHVRaidSim::StepGuard(FHVRaidGuard& Guard) const
{
	if (Guard.Def.Route.IsEmpty())
	{
		// Nothing to walk: it stands still.
		return;
	}
	switch (Guard.State)
	{
	case EHVGuardState::Patrol: StepPatrol(Guard); break;
	case EHVGuardState::Suspicious:
		TurnGuardTo(Guard, Guard.Target);
		if (!Guard.bSpotting && ++Guard.SuspectTicks >= SuspectLimit)
		{
			SendGuard(Guard, TileOf(Guard.Target), EHVGuardErrand::Investigate);
		}
		break;
	case EHVGuardState::Investigating:
	case EHVGuardState::Returning:
		WalkGuardPath(Guard, WalkSpeed);
		if (Guard.Path.IsEmpty())
		{
			GuardArrived(Guard);
		}
		break;
	case EHVGuardState::LookingAround:
		Guard.Yaw = HVMath::NormalizeAngle(Guard.Yaw + SpinRate);
		if (--Guard.Timer < 1)
		{
			ReturnToRoute(Guard);
		}
		break;
	case EHVGuardState::Chasing:
		if (--Guard.Timer < 1)
		{
			Guard.Path = PathBetween(TileOf(Guard.Pos), TileOf(LastSeen));
			Guard.Timer = ChaseReplanTicks;
		}
		if (Guard.Path.IsEmpty())
		{
			Guard.Yaw = HVMath::NormalizeAngle(Guard.Yaw + SpinRate);
		}
		else
		{
			WalkGuardPath(Guard, ChaseSpeed);
		}
		break;
	case EHVGuardState::BeingTakenDown:
	case EHVGuardState::Down: break;
	}
}

void FHVRaidSim::StepPatrol(FHVRaidGuard& Guard) const
{
	// Standing at a stop, or a one-stop guard: turn toward the stop's look.
	if (Guard.WaitLeft > 0 || Guard.Patrol.IsEmpty())
	{
		if (Guard.WaitLeft > 0)
		{
			--Guard.WaitLeft;
		}
		if (Guard.LookAngle >= 0)
		{
			TurnGuard(Guard, Guard.LookAngle);
		}
		return;
	}
	const FHVPatrolPoint& Point = Guard.Patrol[Guard.PatrolIndex];
	const FIntPoint Centre = CenterOf(FIntPoint(Point.X, Point.Y));
	if (Guard.Pos != Centre)
	{
		TurnGuardTo(Guard, Centre);
		Guard.Pos = HVMath::GridStepToward(Guard.Pos.X, Guard.Pos.Y, Centre.X, Centre.Y, WalkSpeed);
	}
	if (Guard.Pos == Centre)
	{
		if (Point.Stop >= 0)
		{
			const FHVGuardStop& Stop = Guard.Def.Route[Point.Stop];
			Guard.WaitLeft = Stop.Wait;
			Guard.LookAngle = LookOf(Stop);
		}
		else
		{
			Guard.LookAngle = -1;
		}
		Guard.PatrolIndex = (Guard.PatrolIndex + 1) % Guard.Patrol.Num();
	}
}

void FHVRaidSim::WalkGuardPath(FHVRaidGuard& Guard, int32 Speed) const
{
	if (Guard.Path.IsEmpty())
	{
		return;
	}
	// At most one tile per tick.
	const FIntPoint Centre = CenterOf(Guard.Path[0]);
	TurnGuardTo(Guard, Centre);
	Guard.Pos = HVMath::GridStepToward(Guard.Pos.X, Guard.Pos.Y, Centre.X, Centre.Y, Speed);
	if (Guard.Pos == Centre)
	{
		Guard.Path.RemoveAt(0);
	}
}

void FHVRaidSim::SendGuard(FHVRaidGuard& Guard, FIntPoint InTile, uint8 InErrand) const
{
	Guard.Path = PathBetween(TileOf(Guard.Pos), InTile);
	Guard.Errand = InErrand;
	Guard.SuspectTicks = 0;
	Guard.State = InErrand == EHVGuardErrand::Investigate ? EHVGuardState::Investigating : EHVGuardState::Returning;
	// Already there, or no way there: the errand ends at once.
	if (Guard.Path.IsEmpty())
	{
		GuardArrived(Guard);
	}
}

void FHVRaidSim::GuardArrived(FHVRaidGuard& Guard) const
{
	if (Guard.Errand == EHVGuardErrand::Investigate)
	{
		Guard.Timer = LookAroundTicks;
		Guard.State = EHVGuardState::LookingAround;
	}
	else if (Guard.Errand == EHVGuardErrand::Return)
	{
		// Back on the route: the patrol step picks up the point's wait and look.
		Guard.WaitLeft = 0;
		Guard.State = EHVGuardState::Patrol;
	}
	Guard.Errand = EHVGuardErrand::None;
}

void FHVRaidSim::ReturnToRoute(FHVRaidGuard& Guard) const
{
	if (!Guard.Patrol.IsEmpty())
	{
		int32 Nearest = 0;
		int64 NearestDistSq = std::numeric_limits<int64>::max();
		for (int32 i = 0; i < Guard.Patrol.Num(); ++i)
		{
			const int64 D = DistSq(Guard.Pos, CenterOf(FIntPoint(Guard.Patrol[i].X, Guard.Patrol[i].Y)));
			if (D < NearestDistSq)
			{
				Nearest = i;
				NearestDistSq = D;
			}
		}
		Guard.PatrolIndex = Nearest;
		SendGuard(Guard, FIntPoint(Guard.Patrol[Nearest].X, Guard.Patrol[Nearest].Y), EHVGuardErrand::Return);
	}
	else if (!Guard.Def.Route.IsEmpty())
	{
		const FHVGuardStop& Stop = Guard.Def.Route[0];
		Guard.LookAngle = LookOf(Stop);
		SendGuard(Guard, StopTile(Stop), EHVGuardErrand::Return);
	}
	else
	{
		// No route at all: it stays where it stands.
		SendGuard(Guard, TileOf(Guard.Pos), EHVGuardErrand::Return);
	}
}

void FHVRaidSim::AlertGuard(FHVRaidGuard& Guard)
{
	if (Guard.State == EHVGuardState::Chasing || Guard.State == EHVGuardState::BeingTakenDown ||
		Guard.State == EHVGuardState::Down)
	{
		return;
	}
	// It turns to the noise at once.
	if (Guard.Pos != Agent)
	{
		Guard.Yaw = HVMath::AngleOf(Agent.X - Guard.Pos.X, Agent.Y - Guard.Pos.Y);
	}
	const bool bWasSuspicious = Guard.State == EHVGuardState::Suspicious;
	Guard.Target = Agent;
	Guard.SuspectTicks = 0;
	Guard.State = EHVGuardState::Suspicious;
	Guard.Path.Reset();
	if (!bWasSuspicious)
	{
		AddEvent(EHVRaidEventKind::GuardAlerted, Guard.Def.Id);
	}
}

int32 FHVRaidSim::TakedownTargetIndex() const
{
	if (Outcome != EHVRaidOutcome::Running || bDroneUp || AgentState == EHVAgentState::TakingDown)
	{
		return -1;
	}
	return NearestIndex(Guards, Agent, TakedownReachSq,
		[this](const FHVRaidGuard& Guard)
		{
			// From behind or exactly beside, by a guard not watching the agent.
			return Guard.State != EHVGuardState::Chasing && Guard.State != EHVGuardState::BeingTakenDown &&
				Guard.State != EHVGuardState::Down && !Guard.bSpotting &&
				HVMath::Project(Guard.Yaw, Agent.X - Guard.Pos.X, Agent.Y - Guard.Pos.Y) < 1 &&
				HasSight(Layout, Agent, Guard.Pos);
		});
}

int32 FHVRaidSim::GuardRoutePeriod(const FHVGuardDef& Def) const
{
	if (Def.Route.Num() < 2)
	{
		return 0;
	}
	// A patrolling guard reads only its route and the layout, so a fresh
	// record walked until its patrol index wraps gives the loop time.
	FHVRaidGuard Guard = MakeGuard(Def);
	if (Guard.Patrol.Num() < 2)
	{
		return 0;
	}
	bool bLeftStart = false;
	for (int32 Count = 1; Count <= RoutePeriodLimit; ++Count)
	{
		StepGuard(Guard);
		if (Guard.PatrolIndex != 0)
		{
			bLeftStart = true;
		}
		else if (bLeftStart)
		{
			return Count;
		}
	}
	return 0;
}

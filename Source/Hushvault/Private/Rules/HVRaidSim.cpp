// Raid set-up, the input writers, the commands they queue and the target
// queries the HUD shows.
#include "HVRaidSim.h"

#include "HVPath.h"
#include "Rules/HVRaidSimShared.h"

#include <limits>

using namespace HVRaid;

namespace
{
// Flash and Drone Flash reach (5 tiles), Sniper reach (10 tiles), and the
// radius within which a Sniper shot draws guards to investigate.
constexpr int64 FlashReachSq = 500 * 500;
constexpr int64 SniperReachSq = 1000 * 1000;
constexpr int64 ShotHeardSq = 600 * 600;
constexpr int32 FlashTicks = 60;
constexpr int32 DisguiseTicks = 80;
// MoveAgent runs after the commands in the same step and counts down at once, so a takedown begun
// in tick 100 ends in tick 107.
constexpr int32 TakedownLength = 8;
}

FHVRaidSim::FHVRaidSim(const FHVBaseLayout& InLayout, const FHVRaidOptions& Options) : Layout(InLayout)
{
	// A layout without the marker falls back to tile (0, 0). Both tiles must be known before the
	// agent is placed below.
	EntryTile = Layout.FindTile(TEXT('E')).Get(FIntPoint(0, 0));
	IntelTile = Layout.FindTile(TEXT('I')).Get(FIntPoint(0, 0));
	// For example, plus 20 and minus 60 give 60, which is raised to 70; DetectionGain then turns a
	// base gain of 20 into 14. Widening before the subtraction keeps extreme options from
	// overflowing.
	DetectionPercent =
		int32(FMath::Clamp<int64>(int64(Options.DetectionPlus) - int64(Options.DetectionMinus) + 100, 70, 130));
	bPreview = Options.bPreview != 0;
	bDroneFlash = Options.bDroneFlash != 0;
	// The loadout comes from HQ: a huge extra count must not overflow.
	Flashes = int32(FMath::Min<int64>(3 + int64(FMath::Max(0, Options.ExtraFlashes)), std::numeric_limits<int32>::max()));
	DisguiseKits = FMath::Max(0, Options.DisguiseKits);
	Agent = PrevAgent = Drone = PrevDrone = DroneTarget = CenterOf(EntryTile);

	// Step returns before DiscoverSecurity in a preview, so anything not revealed here would stay
	// hidden.
	const bool bReveal = bPreview || Options.bRevealAll != 0;
	for (const FHVCameraDef& Def : Layout.Cameras)
	{
		FHVRaidCamera& Camera = Cameras.AddDefaulted_GetRef();
		Camera.Def = Def;
		Camera.Pos = CenterOf(FIntPoint(Def.X, Def.Y));
		Camera.Yaw = Camera.PrevYaw = CameraYawAt(Def, 0);
		Camera.bDiscovered = bReveal;
	}
	for (const FHVGuardDef& Def : Layout.Guards)
	{
		FHVRaidGuard& Guard = Guards.Add_GetRef(MakeGuard(Def));
		// The guard starts Phase ticks into its patrol.
		for (int32 i = 0; i < Def.Phase; ++i)
		{
			StepPatrol(Guard);
		}
		// Copied after the warm-up, so the previous pose matches where the patrol has brought the
		// guard, not where it began.
		Guard.PrevPos = Guard.Target = Guard.Pos;
		Guard.PrevYaw = Guard.Yaw;
		Guard.bDiscovered = bReveal;
	}
	for (const FHVLightDef& Def : Layout.Lights)
	{
		FHVRaidLight& Light = Lights.AddDefaulted_GetRef();
		Light.Def = Def;
		Light.Pos = CenterOf(FIntPoint(Def.X, Def.Y));
		// Phase alone is what Step's Phase + Tick gives for tick 0, so the blink carries on
		// without a jump.
		Light.bOn = IsLightOnAt(Def, Def.Phase);
	}
}

// One cycle waits at -Sweep, swings to +Sweep, waits there and swings back. With Sweep 45, Move 40
// and Dwell 20 the period is 120: time 10 gives -45, 40 gives 0, 70 gives +45 and 100 gives 0
// again, each added to Facing. The result is not wrapped, so view tests must normalize it first.
double FHVRaidSim::CameraYawAt(const FHVCameraDef& Camera, double Time)
{
	const double Sweep = Camera.Sweep;
	const double Move = Camera.Move;
	const double Dwell = Camera.Dwell;
	// The period is formed in double so no layout value can overflow it. A
	// swing without a sweep time, or a cycle that is not positive, would
	// divide by zero: such a camera (only in a base still being built) holds
	// its facing.
	const double Period = 2.0 * (Move + Dwell);
	if (Camera.Sweep < 1 || Camera.Move < 1 || !(Period > 0.0))
	{
		return Camera.Facing;
	}
	// fmod keeps the sign of its input, so the second round lifts negative times: -30 in a period
	// of 120 becomes 90.
	const double U = std::fmod(std::fmod(Camera.Phase + Time, Period) + Period, Period);
	double Offset;
	if (U < Dwell)
	{
		Offset = -Sweep;
	}
	else
	{
		const double V = U - Dwell;
		if (V < Move)
		{
			Offset = 2.0 * Sweep * V / Move - Sweep;
		}
		else if (V - Move < Dwell)
		{
			Offset = Sweep;
		}
		else
		{
			Offset = Sweep - (V - Move - Dwell) * 2.0 * Sweep / Move;
		}
	}
	return Camera.Facing + Offset;
}

TArray<FIntPoint> FHVRaidSim::PathBetween(FIntPoint Start, FIntPoint Goal) const
{
	// An unreachable goal comes back as an empty array, just like a path without steps. RunMoveTo
	// calls FindPath itself because it must tell the two apart.
	TOptional<TArray<FIntPoint>> Path = FindPath(Layout, Start, Goal);
	return Path.IsSet() ? MoveTemp(Path.GetValue()) : TArray<FIntPoint>();
}

// ---- Input writers -----------------------------------------------------------

void FHVRaidSim::Input(TCHAR Letter, uint8 Type, int32 A, int32 B)
{
	// The entry carries the tick before the step that will run the command. After the end nothing
	// more is logged, and although the command is still queued, Step returns before it takes the
	// queue.
	if (Outcome == EHVRaidOutcome::Running)
	{
		FHVInputEvent& Entry = Inputs.AddDefaulted_GetRef();
		Entry.Tick = Tick;
		Entry.Letter = Letter;
		Entry.A = A;
		Entry.B = B;
	}
	FHVRaidCommand& Command = Commands.AddDefaulted_GetRef();
	Command.Type = Type;
	Command.A = A;
	Command.B = B;
}

void FHVRaidSim::InputMoveTo(FIntPoint InTile)
{
	Input(TEXT('m'), EHVRaidCommandType::MoveTo, InTile.X, InTile.Y);
}

void FHVRaidSim::InputWalkDirection(int32 Angle)
{
	// The sign is tested before wrapping: any negative angle means stop, whereas normalizing -90
	// would make it 270 and start a walk.
	Input(TEXT('g'), EHVRaidCommandType::Walk, Angle < 0 ? -1 : HVMath::NormalizeAngle(Angle), 0);
}

void FHVRaidSim::InputDroneTarget(FIntPoint InTile)
{
	Input(TEXT('v'), EHVRaidCommandType::DroneTarget, InTile.X, InTile.Y);
}

void FHVRaidSim::InputSneak(bool bOn)
{
	Input(TEXT('n'), EHVRaidCommandType::Sneak, bOn ? 1 : 0, 0);
}

void FHVRaidSim::InputFlash()
{
	Input(TEXT('f'), EHVRaidCommandType::Flash, 0, 0);
}

void FHVRaidSim::InputDroneFlash()
{
	Input(TEXT('q'), EHVRaidCommandType::DroneFlash, 0, 0);
}

void FHVRaidSim::InputSniper()
{
	Input(TEXT('s'), EHVRaidCommandType::Sniper, 0, 0);
}

void FHVRaidSim::InputTakedown()
{
	Input(TEXT('k'), EHVRaidCommandType::Takedown, 0, 0);
}

void FHVRaidSim::InputLaunchDrone()
{
	Input(TEXT('d'), EHVRaidCommandType::LaunchDrone, 0, 0);
}

void FHVRaidSim::InputRecallDrone()
{
	Input(TEXT('r'), EHVRaidCommandType::RecallDrone, 0, 0);
}

// Replayed entries pass through the same writers as live input, so they are queued and logged
// again. Entry.Tick is not read here: the caller must feed each entry while the clock stands at
// that tick, or the command lands in another step.
void FHVRaidSim::ApplyInput(const FHVInputEvent& Entry)
{
	switch (Entry.Letter)
	{
	case TEXT('m'): InputMoveTo(FIntPoint(Entry.A, Entry.B)); break;
	case TEXT('g'): InputWalkDirection(Entry.A); break;
	case TEXT('v'): InputDroneTarget(FIntPoint(Entry.A, Entry.B)); break;
	case TEXT('n'): InputSneak(Entry.A != 0); break;
	case TEXT('f'): InputFlash(); break;
	case TEXT('q'): InputDroneFlash(); break;
	case TEXT('s'): InputSniper(); break;
	case TEXT('k'): InputTakedown(); break;
	case TEXT('d'): InputLaunchDrone(); break;
	case TEXT('r'): InputRecallDrone(); break;
	default: break;
	}
}

// ---- Commands ----------------------------------------------------------------

void FHVRaidSim::AddEvent(EHVRaidEventKind Kind, const FString& Text, int32 Value)
{
	// Step empties this list as it begins, so events have to be read before the next Step.
	FHVRaidEvent& Event = Events.AddDefaulted_GetRef();
	Event.Kind = Kind;
	Event.Text = Text;
	Event.Value = Value;
}

bool FHVRaidSim::IsBlockedForCommands() const
{
	// The agent stands still while the drone is up. Sneak does not ask this and can be switched at
	// those times too.
	return Outcome != EHVRaidOutcome::Running || bDroneUp || AgentState == EHVAgentState::TakingDown;
}

FIntPoint FHVRaidSim::AgentTile() const
{
	return TileOf(Agent);
}

void FHVRaidSim::SetOutcome(EHVRaidOutcome NewOutcome)
{
	Outcome = NewOutcome;
	bDroneUp = false;
	AddEvent(EHVRaidEventKind::End, FString(), int32(NewOutcome));
}

// Conditions are checked when a command runs, not when it is queued, because an earlier one in the
// same step may have changed them. With one flash left, two queued flashes blind one camera: the
// second finds Flashes at 0.
void FHVRaidSim::RunCommand(const FHVRaidCommand& Command)
{
	switch (Command.Type)
	{
	case EHVRaidCommandType::MoveTo:
		if (!IsBlockedForCommands())
		{
			RunMoveTo(FIntPoint(Command.A, Command.B));
		}
		break;
	case EHVRaidCommandType::Flash:
	{
		const int32 Index = FlashTargetIndex();
		if (Index >= 0)
		{
			BlindCamera(Cameras[Index]);
		}
		break;
	}
	case EHVRaidCommandType::Sniper: RunSniper(); break;
	case EHVRaidCommandType::Takedown: RunTakedown(); break;
	case EHVRaidCommandType::LaunchDrone:
		if (CanLaunchDrone())
		{
			// Movement must be cleared here, since MoveAgent would otherwise keep walking the
			// agent while the drone is up and walk commands are refused.
			AgentPath.Reset();
			Drone = PrevDrone = DroneTarget = Agent;
			WalkAngle = -1;
			AgentState = EHVAgentState::Idle;
			bDroneUp = true;
			DroneSeenTicks = 0;
		}
		break;
	case EHVRaidCommandType::DroneTarget:
		if (bDroneUp)
		{
			// Tile numbers come from the log: the centre is formed in 64 bits
			// and clamped into the grid.
			const int64 MaxX = int64(Layout.Width) * 100 - 1;
			const int64 MaxY = int64(Layout.Height) * 100 - 1;
			// On a grid 20 tiles wide, tile 25 gives 2550 and is held at 1999, while tile -3 gives
			// -250 and is held at 0.
			DroneTarget.X = int32(FMath::Clamp<int64>(int64(Command.A) * 100 + 50, 0, MaxX));
			DroneTarget.Y = int32(FMath::Clamp<int64>(int64(Command.B) * 100 + 50, 0, MaxY));
		}
		break;
	case EHVRaidCommandType::RecallDrone:
		// Back at once; the battery is not refilled.
		bDroneUp = false;
		break;
	case EHVRaidCommandType::Walk:
		if (!IsBlockedForCommands())
		{
			AgentPath.Reset();
			WalkAngle = Command.A;
			// Stopping has to set Idle, because CheckEnd counts the intel download only in that
			// state.
			AgentState = Command.A >= 0 ? EHVAgentState::Moving : EHVAgentState::Idle;
		}
		break;
	case EHVRaidCommandType::Sneak: RunSneak(Command.A != 0); break;
	case EHVRaidCommandType::DroneFlash:
	{
		const int32 Index = DroneFlashTargetIndex();
		if (Index >= 0)
		{
			BlindCamera(Cameras[Index]);
		}
		break;
	}
	default: break;
	}
}

void FHVRaidSim::RunMoveTo(FIntPoint Goal)
{
	const FIntPoint From = AgentTile();
	TOptional<TArray<FIntPoint>> Path = FindPath(Layout, From, Goal);
	// Leaving before any change means that an unreachable goal does not interrupt the current
	// walk.
	if (!Path.IsSet())
	{
		return;
	}
	// Read before WalkAngle is cleared. An agent already following a path is left out, so a new
	// goal given between two centres does not force it back to the centre behind it.
	const bool bWasFreeOrIdle = WalkAngle >= 0 || AgentState == EHVAgentState::Idle;
	WalkAngle = -1;
	AgentPath = MoveTemp(Path.GetValue());
	// Off the centre after free walking: first step back to it, so the path
	// is walked tile centre to tile centre.
	if (bWasFreeOrIdle && Agent != CenterOf(From))
	{
		AgentPath.Insert(From, 0);
	}
	AgentState = AgentPath.IsEmpty() ? EHVAgentState::Idle : EHVAgentState::Moving;
}

void FHVRaidSim::BlindCamera(FHVRaidCamera& Camera)
{
	// A flash in tick 200 sets 260, so the camera is blind from 200 to 259 and sees again in 260.
	Camera.BlindUntil = Tick + FlashTicks;
	// A sneak command later in the same step asks AnyoneSpotting, which must no longer count this
	// camera.
	Camera.bSpotting = false;
	// The agent's and the drone's flashes share this stock. Both target queries return -1 when it
	// is below 1, so it can't go negative here.
	--Flashes;
	++FlashesUsed;
	AddEvent(EHVRaidEventKind::Flash, Camera.Def.Id);
}

void FHVRaidSim::RunSniper()
{
	const FHVSniperTarget Shot = SniperTarget();
	if (!Shot.bValid)
	{
		return;
	}
	if (Shot.CameraIndex >= 0)
	{
		FHVRaidCamera& Camera = Cameras[Shot.CameraIndex];
		Camera.bBroken = true;
		Camera.bSpotting = false;
		AddEvent(EHVRaidEventKind::Snipe, Camera.Def.Id);
	}
	else
	{
		FHVRaidLight& Light = Lights[Shot.LightIndex];
		Light.bOn = false;
		// Step works out bOn afresh each tick; without this flag the blink would light the lamp
		// again.
		Light.bBroken = true;
		AddEvent(EHVRaidEventKind::Snipe, Light.Def.Id);
	}
	--SniperShots;
	// Guards going about their rounds come to see what broke.
	const FIntPoint ShotTile = TileOf(Shot.Point);
	for (FHVRaidGuard& Guard : Guards)
	{
		const bool bOnRounds = Guard.State == EHVGuardState::Patrol || Guard.State == EHVGuardState::LookingAround ||
			Guard.State == EHVGuardState::Returning;
		// Only distance counts, so walls don't muffle the shot. Guards that are suspicious,
		// chasing or down keep their state.
		if (bOnRounds && DistSq(Guard.Pos, Shot.Point) <= ShotHeardSq)
		{
			Guard.Target = Shot.Point;
			SendGuard(Guard, ShotTile, EHVGuardErrand::Investigate);
		}
	}
}

void FHVRaidSim::RunTakedown()
{
	const int32 Index = TakedownTargetIndex();
	if (Index < 0)
	{
		return;
	}
	FHVRaidGuard& Guard = Guards[Index];
	// Commands run before the guards move, so this flag tells whether the guard moved in the
	// previous step.
	if (Guard.bMoved)
	{
		// A walking guard hears the agent coming.
		AlertGuard(Guard);
		return;
	}
	AgentPath.Reset();
	WalkAngle = -1;
	AgentState = EHVAgentState::TakingDown;
	TakedownTicks = TakedownLength;
	TakedownGuard = Index;
	// In this state DetectAgent skips the guard, and a raised alarm does not set it chasing.
	Guard.State = EHVGuardState::BeingTakenDown;
	Guard.Path.Reset();
	AddEvent(EHVRaidEventKind::TakedownStart, Guard.Def.Id);
}

void FHVRaidSim::RunSneak(bool bOn)
{
	// Compared before bSneak is overwritten, so repeating "on" while already sneaking can't spend
	// a kit.
	const bool bTurnsOn = bOn && !bSneak;
	bSneak = bOn;
	// Switching sneak on while spotted puts on a disguise when a kit is left.
	if (!bTurnsOn || Outcome != EHVRaidOutcome::Running || bAlarm || DisguiseKits < 1 || Tick < DisguiseUntil ||
		!AnyoneSpotting())
	{
		return;
	}
	++DisguisesUsed;
	--DisguiseKits;
	DisguiseUntil = Tick + DisguiseTicks;
	// The meter drops to zero at once, but PeakAlert keeps the height it had reached.
	Alert = 0;
	for (FHVRaidCamera& Camera : Cameras)
	{
		Camera.bSpotting = false;
	}
	for (FHVRaidGuard& Guard : Guards)
	{
		Guard.bSpotting = false;
		// Suspicious guards give up, while those chasing or investigating carry on.
		if (Guard.State == EHVGuardState::Suspicious)
		{
			ReturnToRoute(Guard);
		}
	}
	AddEvent(EHVRaidEventKind::Disguise);
}

// ---- Target queries ------------------------------------------------------------

bool FHVRaidSim::CanLaunchDrone() const
{
	return Outcome == EHVRaidOutcome::Running && !bDroneUp && AgentState != EHVAgentState::TakingDown && !bDroneLost &&
		DroneBattery >= 1;
}

int32 FHVRaidSim::NearestFlashable(FIntPoint From, bool bNeedSight) const
{
	return NearestIndex(Cameras, From, FlashReachSq,
		[this, From, bNeedSight](const FHVRaidCamera& Camera)
		{
			// A camera that is still blind is passed over, so a second flash goes to the next
			// nearest. The sight test stands last because it is the costly one.
			return Camera.bDiscovered && !Camera.bBroken && Tick >= Camera.BlindUntil &&
				(!bNeedSight || HasSight(Layout, From, Camera.Pos));
		});
}

int32 FHVRaidSim::FlashTargetIndex() const
{
	return IsBlockedForCommands() || Flashes < 1 ? -1 : NearestFlashable(Agent, true);
}

// IsBlockedForCommands can't serve here, as it is true whenever the drone is up.
int32 FHVRaidSim::DroneFlashTargetIndex() const
{
	// The drone flies over walls: no line of sight needed.
	return !bDroneFlash || !bDroneUp || Flashes < 1 || Outcome != EHVRaidOutcome::Running
		? -1
		: NearestFlashable(Drone, false);
}

const FHVRaidCamera* FHVRaidSim::FlashTarget() const
{
	// The HUD and RunCommand ask the same index query, so the camera shown is the one a flash
	// would hit in that state.
	const int32 Index = FlashTargetIndex();
	return Index >= 0 ? &Cameras[Index] : nullptr;
}

const FHVRaidCamera* FHVRaidSim::DroneFlashTarget() const
{
	const int32 Index = DroneFlashTargetIndex();
	return Index >= 0 ? &Cameras[Index] : nullptr;
}

FHVSniperTarget FHVRaidSim::SniperTarget() const
{
	FHVSniperTarget Shot;
	if (SniperShots <= 0 || IsBlockedForCommands())
	{
		return Shot;
	}
	int64 CameraDistSq = 0;
	int64 LightDistSq = 0;
	const int32 Camera = NearestIndex(Cameras, Agent, SniperReachSq,
		[this](const FHVRaidCamera& C) { return C.bDiscovered && !C.bBroken && HasSight(Layout, Agent, C.Pos); },
		&CameraDistSq);
	// Lights are in plain view: they need not be discovered.
	const int32 Light = NearestIndex(Lights, Agent, SniperReachSq,
		[this](const FHVRaidLight& L) { return !L.bBroken && HasSight(Layout, Agent, L.Pos); }, &LightDistSq);
	// NearestIndex reports distance 0 when it finds nothing, so the indices must be tested before
	// the distances. With no camera, a light at 90000 would lose to that 0. On a true tie the
	// camera is taken.
	if (Light >= 0 && (Camera < 0 || LightDistSq < CameraDistSq))
	{
		Shot.LightIndex = Light;
		Shot.Point = Lights[Light].Pos;
	}
	else if (Camera >= 0)
	{
		Shot.CameraIndex = Camera;
		Shot.Point = Cameras[Camera].Pos;
	}
	else
	{
		return Shot;
	}
	// Set only once an index and a point are filled in. RunSniper looks at CameraIndex first, so a
	// shot at a light must leave it negative.
	Shot.bValid = true;
	return Shot;
}

const FHVRaidGuard* FHVRaidSim::TakedownTarget() const
{
	const int32 Index = TakedownTargetIndex();
	return Index >= 0 ? &Guards[Index] : nullptr;
}

bool FHVRaidSim::AnyoneSpotting() const
{
	// These are stored flags, not a fresh sight test: while commands run they still hold the
	// previous step's result, apart from what earlier commands have cleared.
	return Cameras.ContainsByPredicate([](const FHVRaidCamera& C) { return C.bSpotting; }) ||
		Guards.ContainsByPredicate([](const FHVRaidGuard& G) { return G.bSpotting; });
}

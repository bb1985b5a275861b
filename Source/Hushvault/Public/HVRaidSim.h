// The raid: a deterministic, integer simulation of one agent in one base,
// advanced one tick (0.1 s) at a time. The same layout, loadout and input log
// give the same raid on every machine, so raids can be replayed for the base's
// owner and judged from their logs. Modes and the world view read the state
// below directly; only the simulation writes it.
#pragma once

#include "HVBaseLayout.h"
#include "HVInputLog.h"
#include "Platform/Core/CoreMinimal.h"

// Points are simulation units (100 per tile), "tile" fields tile coordinates,
// times ticks.

enum class EHVRaidOutcome : uint8
{
	Running = 0,
	// Left with the whole intel.
	Escaped = 1,
	Caught = 2,
	OutOfTime = 3,
	// Left with part of the intel.
	Partial = 4,
};

// The loadout a raid starts with.
struct FHVRaidOptions
{
	// Percentage points taken off and added to the detection rate.
	int32 DetectionMinus = 0;
	int32 DetectionPlus = 0;
	// Preview run (menus, builder, results): no detection, discovery or end;
	// everything is revealed.
	uint8 bPreview = 0;
	// Every camera and guard is known from the start (the tutorial).
	uint8 bRevealAll = 0;
	// Disguise kits carried; negative counts as 0.
	int32 DisguiseKits = 0;
	// Flashes on top of the standard 3; negative counts as 0 extra.
	int32 ExtraFlashes = 0;
	// The drone carries a Flash.
	uint8 bDroneFlash = 0;
};

enum class EHVRaidEventKind : uint8
{
	Spotted = 0,
	Alarm = 1,
	Flash = 2,
	Snipe = 3,
	TakedownStart = 4,
	GuardDown = 5,
	IntelComplete = 6,
	DroneLost = 7,
	Discovered = 8,
	End = 10,
	AlarmOver = 11,
	GuardAlerted = 12,
	Disguise = 13,
};

// Something that happened in the last step; modes turn these into sounds and
// texts right after stepping.
struct FHVRaidEvent
{
	EHVRaidEventKind Kind = EHVRaidEventKind::Spotted;
	// Id of the camera, guard or light concerned; empty otherwise.
	FString Text;
	// The outcome for End; 0 otherwise.
	int32 Value = 0;
};

namespace EHVRaidCommandType
{
// The input letter that produces each is in the comment.
enum Type : uint8
{
	MoveTo = 0, // m: A, B = tile
	Flash = 1, // f
	Sniper = 2, // s
	Takedown = 3, // k
	LaunchDrone = 4, // d
	DroneTarget = 5, // v: A, B = tile
	RecallDrone = 6, // r
	Walk = 8, // g: A = angle or -1
	Sneak = 9, // n: A = 0 or 1
	DroneFlash = 10, // q
};
}

// A command queued by an input writer for the next step.
struct FHVRaidCommand
{
	uint8 Type = 0;
	int32 A = 0;
	int32 B = 0;
	// No command uses it.
	FString Text;
};

namespace EHVAgentState
{
enum Type : uint8
{
	Idle = 0,
	// Along AgentPath, or freely by WalkAngle.
	Moving = 1,
	TakingDown = 2,
};
}

struct FHVRaidCamera
{
	FHVCameraDef Def;
	// Centre of its tile.
	FIntPoint Pos;
	// View direction now and at the start of the tick, degrees (not normalised).
	double Yaw = 0;
	double PrevYaw = 0;
	// Flashed: blind while Tick < BlindUntil.
	int32 BlindUntil = 0;
	// Shot by the Sniper.
	bool bBroken = false;
	// Known to the agent; only discovered cameras can be targeted.
	bool bDiscovered = false;
	// Saw the agent in this tick's detection.
	bool bSpotting = false;
};

struct FHVRaidLight
{
	FHVLightDef Def;
	FIntPoint Pos;
	bool bOn = false;
	// Shot by the Sniper; stays off.
	bool bBroken = false;
};

enum class EHVGuardState : uint8
{
	Patrol = 0,
	Suspicious = 1,
	Investigating = 2,
	LookingAround = 3,
	Returning = 4,
	Chasing = 5,
	BeingTakenDown = 6,
	Down = 7,
};

namespace EHVGuardErrand
{
enum Type : uint8
{
	None = 0,
	Investigate = 1,
	Return = 2,
};
}

// One tile of a guard's expanded patrol.
struct FHVPatrolPoint
{
	int32 X = 0;
	int32 Y = 0;
	// Index into the route when this tile is a stop itself; -1 on the way.
	int32 Stop = -1;
};

struct FHVRaidGuard
{
	FHVGuardDef Def;
	// Position now and at the start of the tick.
	FIntPoint Pos;
	FIntPoint PrevPos;
	// View direction now and at the start of the tick, degrees.
	int32 Yaw = 0;
	int32 PrevYaw = 0;
	EHVGuardState State = EHVGuardState::Patrol;
	// Known to the agent.
	bool bDiscovered = false;
	// Saw the agent in the last detection pass.
	bool bSpotting = false;
	// The route expanded into tiles, looped.
	TArray<FHVPatrolPoint> Patrol;
	// Patrol point walked to next.
	int32 PatrolIndex = 0;
	// Ticks left standing at a stop.
	int32 WaitLeft = 0;
	// Direction to turn to while standing; -1 none.
	int32 LookAngle = -1;
	// Errand or chase path still to walk.
	TArray<FIntPoint> Path;
	// EHVGuardErrand.
	uint8 Errand = EHVGuardErrand::None;
	// Point to look at or investigate.
	FIntPoint Target;
	// Consecutive ticks without seeing the agent while Suspicious.
	int32 SuspectTicks = 0;
	// Look-around ticks left, or ticks to the next chase re-path.
	int32 Timer = 0;
	// Pos changed in the last step.
	bool bMoved = false;
};

// What a Sniper shot would hit: a camera or a light (the other index -1).
struct FHVSniperTarget
{
	int32 CameraIndex = -1;
	int32 LightIndex = -1;
	FIntPoint Point;
	bool bValid = false;
};

class FHVRaidSim
{
public:
	// The layout must be valid, except in preview runs of a base still being
	// built.
	FHVRaidSim(const FHVBaseLayout& InLayout, const FHVRaidOptions& Options);

	// One tick.
	void Step();

	// Input writers: each logs the command at the current tick while the raid
	// runs and queues it for the next step.
	void InputMoveTo(FIntPoint InTile);
	// A negative angle stops the walk.
	void InputWalkDirection(int32 Angle);
	void InputDroneTarget(FIntPoint InTile);
	void InputSneak(bool bOn);
	void InputFlash();
	void InputDroneFlash();
	void InputSniper();
	void InputTakedown();
	void InputLaunchDrone();
	void InputRecallDrone();

	// Does what the writer of the entry's letter does with its arguments (so
	// the entry is logged again at the current tick); other letters are
	// ignored. A replayer applies every entry whose Tick equals Tick, then
	// steps.
	void ApplyInput(const FHVInputEvent& Entry);

	// Target queries: each gives nothing exactly when the matching command
	// would do nothing.
	bool CanLaunchDrone() const;
	const FHVRaidCamera* FlashTarget() const;
	const FHVRaidCamera* DroneFlashTarget() const;
	FHVSniperTarget SniperTarget() const;
	const FHVRaidGuard* TakedownTarget() const;
	// Some camera or guard saw the agent in the last detection pass.
	bool AnyoneSpotting() const;

	// Ticks one loop of the patrol takes on this layout; 0 for a route that
	// doesn't loop, or that would take more than a million ticks.
	int32 GuardRoutePeriod(const FHVGuardDef& Guard) const;
	// The camera's view direction at camera time Time (ticks), not normalised.
	static double CameraYawAt(const FHVCameraDef& Camera, double Time);
	// The tiles to walk from Start to Goal; empty when there is no path.
	TArray<FIntPoint> PathBetween(FIntPoint Start, FIntPoint Goal) const;

	// Ends the raid.
	void SetOutcome(EHVRaidOutcome NewOutcome);

	FHVBaseLayout Layout;
	// First 'E' and 'I' tiles; (0, 0) when missing.
	FIntPoint EntryTile;
	FIntPoint IntelTile;
	// 70..130.
	int32 DetectionPercent = 100;
	bool bPreview = false;
	bool bDroneFlash = false;
	// +1 at the start of every step.
	int32 Tick = 0;
	EHVRaidOutcome Outcome = EHVRaidOutcome::Running;
	// Alert meter 0..1000 and its highest value so far.
	int32 Alert = 0;
	int32 PeakAlert = 0;
	bool bAlarm = false;
	bool bIntelComplete = false;
	// Ticks spent downloading, 0..100 (also the downloaded percentage).
	int32 IntelTicks = 0;
	int32 Flashes = 3;
	int32 SniperShots = 2;
	int32 DisguiseKits = 0;
	// Disguised while Tick < DisguiseUntil.
	int32 DisguiseUntil = 0;
	// Counters for the results; Drone Flashes count as Flashes.
	int32 DisguisesUsed = 0;
	int32 FlashesUsed = 0;
	// The alarm went off at least once.
	bool bAlarmRaised = false;
	int32 LastSeenTick = -1;
	FIntPoint LastSeen;
	// Agent now and at the start of this tick.
	FIntPoint Agent;
	FIntPoint PrevAgent;
	// Tiles still to walk.
	TArray<FIntPoint> AgentPath;
	// EHVAgentState.
	uint8 AgentState = EHVAgentState::Idle;
	// Ticks left of a takedown and the guard being taken down (-1 none).
	int32 TakedownTicks = 0;
	int32 TakedownGuard = -1;
	// Direction of free walking; -1 when not walking freely.
	int32 WalkAngle = -1;
	bool bSneak = false;
	bool bDroneUp = false;
	// Lost for the rest of the raid.
	bool bDroneLost = false;
	// Drone now, at the start of this tick, and where it flies to.
	FIntPoint Drone;
	FIntPoint PrevDrone;
	FIntPoint DroneTarget;
	// Flying ticks left for the whole raid.
	int32 DroneBattery = 300;
	// Seen-by-camera counter; the drone is lost past 9.
	int32 DroneSeenTicks = 0;
	TArray<FHVRaidCamera> Cameras;
	TArray<FHVRaidGuard> Guards;
	TArray<FHVRaidLight> Lights;
	// What happened in the last step only.
	TArray<FHVRaidEvent> Events;
	// The input log.
	TArray<FHVInputEvent> Inputs;
	// Queued for the next step.
	TArray<FHVRaidCommand> Commands;
	// Camera time in half ticks (cameras sweep faster during the alarm).
	int32 CameraClock = 0;
	// Consecutive ticks nobody saw the agent.
	int32 UnseenTicks = 0;

private:
	void Input(TCHAR Letter, uint8 Type, int32 A, int32 B);
	void AddEvent(EHVRaidEventKind Kind, const FString& Text = FString(), int32 Value = 0);
	// Outcome decided, drone up or taking down: agent commands do nothing.
	bool IsBlockedForCommands() const;
	FIntPoint AgentTile() const;

	// Commands.
	void RunCommand(const FHVRaidCommand& Command);
	void RunMoveTo(FIntPoint Goal);
	void RunSniper();
	void RunTakedown();
	void RunSneak(bool bOn);
	void BlindCamera(FHVRaidCamera& Camera);
	int32 FlashTargetIndex() const;
	int32 DroneFlashTargetIndex() const;
	// The nearest discovered, working, seeing camera within 500 units of From
	// (and in its line of sight when bNeedSight); -1 when none.
	int32 NearestFlashable(FIntPoint From, bool bNeedSight) const;
	int32 TakedownTargetIndex() const;

	// The tick.
	void MoveAgent();
	void WalkAlongPath();
	void WalkFreely();
	void WalkAxis(int32& Along, int32& Across, int32 Delta, bool bAlongX) const;
	bool AgentCollides(int32 X, int32 Y) const;
	void MoveDrone();
	void HearFootsteps();
	void DetectAgent();
	int32 DetectionGain(int32 Base, FIntPoint Viewer, int32 RangeTiles) const;
	void DiscoverSecurity();
	void CheckEnd();

	// Guards.
	FHVRaidGuard MakeGuard(const FHVGuardDef& Def) const;
	void StepGuard(FHVRaidGuard& Guard) const;
	void StepPatrol(FHVRaidGuard& Guard) const;
	void WalkGuardPath(FHVRaidGuard& Guard, int32 Speed) const;
	void SendGuard(FHVRaidGuard& Guard, FIntPoint InTile, uint8 InErrand) const;
	void GuardArrived(FHVRaidGuard& Guard) const;
	void ReturnToRoute(FHVRaidGuard& Guard) const;
	void AlertGuard(FHVRaidGuard& Guard);
};

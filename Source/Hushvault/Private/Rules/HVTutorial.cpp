/*
 * Provides the tutorial's fixed layout and the guide that walks a player through it. The guide
 * watches the raid simulation without changing it: each Update first moves Step forward as far as
 * the simulation's state allows, then writes the prompt and marker for the step it reached. Its
 * target tiles are constants that must match the layout's rows, while the intel and entry tiles
 * are read from the simulation.
 */
#include "HVTutorial.h"

#include "HVMath.h"
#include "HVRaidSim.h"

FHVBaseLayout MakeTutorialLayout()
{
	FHVBaseLayout L;
	L.Version = 1;
	L.Name = TEXT("Tutorial");
	L.Width = 12;
	L.Height = 20;
	L.Tiles = {
		TEXT("############"),
		TEXT("#....I.....#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("####.#######"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#######.####"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("####.#######"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#....E.....#"),
		TEXT("############"),
	};
	// Id, X, Y, Facing, Sweep, Move, Dwell, Fov, Range, Phase, Wall.
	L.Cameras = {
		{TEXT("cam-hall"), 10, 10, 180, 35, 40, 18, 18, 10, 0, 0},
		{TEXT("cam-intel"), 7, 1, 180, 0, 0, 0, 15, 8, 0, 270},
	};
	// It stands facing west, its back to an agent coming through the doorway
	// at (7, 8).
	L.Guards = {{TEXT("guard-1"), {{2, 6, 0, 180}}, 35, 5, 0}};
	return L;
}

namespace
{
// Tiles the script leads through.
const FIntPoint FirstTarget(4, 15);
// (7, 9) is the floor tile just before the doorway at (7, 8), and (4, 4) is the doorway into the
// intel room. Moving a doorway in the layout means moving these too.
const FIntPoint HallMarker(7, 9);
// Y shrinks towards the intel, so row 9 or anything beyond it counts as crossed, in any column;
// the agent need not stop on HallMarker.
constexpr int32 HallLine = 9;
const FIntPoint DroneMarker(4, 4);

FIntPoint CentreOf(const FIntPoint& Tile)
{
	return FIntPoint(HVMath::TileCenter(Tile.X), HVMath::TileCenter(Tile.Y));
}
}

// Update only ever raises Step and sets bDroneLaunched; it takes neither back, so a new run has to
// start with both reset.
void FHVTutorialGuide::Update(const FHVRaidSim& Sim, bool bUsingPad, const TFunction<FString(uint8)>& ButtonName)
{
	const FIntPoint Tile(HVMath::TileOf(Sim.Agent.X), HVMath::TileOf(Sim.Agent.Y));
	// The checks are separate ifs in step order, so one call can pass several steps when later
	// conditions already hold.
	if (Step == 0 && Tile == FirstTarget)
	{
		Step = 1;
	}
	if (Step == 1 && Tile.Y <= HallLine)
	{
		Step = 2;
	}
	// The count is tested first because Guards[0] is invalid in an empty array.
	if (Step == 2 && Sim.Guards.Num() > 0 && Sim.Guards[0].State == EHVGuardState::Down)
	{
		Step = 3;
	}
	// Remembered at every step, not just step 3. A drone flown and recalled early therefore lets
	// step 3 pass in the same call that sees the guard down.
	if (Sim.bDroneUp)
	{
		bDroneLaunched = true;
	}
	if (Step == 3 && bDroneLaunched && !Sim.bDroneUp)
	{
		Step = 4;
	}
	if (Step == 4 && Sim.bIntelComplete)
	{
		Step = 5;
	}

	// The keys for Flash, the drone, Takedown and sneaking.
	const FString Flash = bUsingPad ? ButtonName(2) : FString(TEXT("1"));
	const FString Drone = bUsingPad ? ButtonName(5) : FString(TEXT("3"));
	const FString Takedown = bUsingPad ? ButtonName(1) : FString(TEXT("4"));
	const FString Sneak = bUsingPad ? ButtonName(6) : FString(TEXT("Shift"));

	// Step 2 sets no tile, so its marker stays hidden. Marker then keeps its old position and
	// means something only while bShowMarker is true.
	bShowMarker = false;
	TOptional<FIntPoint> MarkTile;
	switch (Step)
	{
	case 0:
		Prompt = bUsingPad ? TEXT("Move with the left stick onto the glowing tile")
						   : TEXT("Click the glowing tile to move there");
		MarkTile = FirstTarget;
		break;
	case 1:
		Prompt = FString(TEXT("A camera sweeps the next hall. Its beam is what it sees, and being seen fills the "
							  "alert meter at the top. Wait for the beam to swing away, then ")) +
			(bUsingPad ? TEXT("cross to the glowing tile") : TEXT("click the glowing tile to cross"));
		MarkTile = HallMarker;
		break;
	case 2:
		Prompt = FString::Printf(TEXT("A guard standing with their back to you. Guards hear running: hold %s to "
									  "sneak up behind them, outside their light. When Takedown lights up, press "
									  "%s. A guard who's walking hears you coming"),
			*Sneak, *Takedown);
		break;
	case 3:
		Prompt = FString::Printf(TEXT("Press %s to launch the drone, %s through the doorway to scout the next room, "
									  "then press %s again to bring it back. Cameras can spot the drone too"),
			*Drone, bUsingPad ? TEXT("fly it with the left stick") : TEXT("click"), *Drone);
		MarkTile = DroneMarker;
		break;
	case 4:
		// The 10 and 6 seconds are part of the text and are not read from Sim, so a change to
		// either duration must be repeated here.
		Prompt = FString::Printf(TEXT("That camera watches the intel. Get close, press %s to Flash it blind, then "
									  "stand on the intel and hold still. The download takes 10 seconds and a "
									  "Flash lasts 6: Flash again when it wakes"),
			*Flash);
		MarkTile = Sim.IntelTile;
		break;
	default:
		Prompt = TEXT("You have the intel. Get back to the entry to escape");
		MarkTile = Sim.EntryTile;
		break;
	}
	if (MarkTile)
	{
		Marker = CentreOf(*MarkTile);
		bShowMarker = true;
	}
}

// A base: the tile grid held as text rows plus the security placed on it.
// Layouts are plain values, copied freely by the builder, the save file, HQ
// traffic and the raid simulation.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/CoreUObject/ObjectMacros.h"

// Tile characters: '.' floor, '#' wall, 'B' crate, 'E' entry, 'I' intel.
// Everything outside the grid reads as wall.

USTRUCT()
struct FHVCameraDef
{
	GENERATED_BODY()

	UPROPERTY()
	FString Id;
	// The floor tile the camera occupies.
	UPROPERTY()
	int32 X = 0;
	UPROPERTY()
	int32 Y = 0;
	// Centre direction of the view, degrees (0 east, 90 south).
	UPROPERTY()
	int32 Facing = 0;
	// Degrees the view swings to either side of Facing; 0 is a fixed camera.
	UPROPERTY()
	int32 Sweep = 0;
	// Ticks one swing from end to end takes.
	UPROPERTY()
	int32 Move = 0;
	// Ticks the view rests at each end of the swing.
	UPROPERTY()
	int32 Dwell = 0;
	// Half-angle of the view cone, degrees.
	UPROPERTY()
	int32 Fov = 0;
	// View distance in tiles.
	UPROPERTY()
	int32 Range = 0;
	// Ticks by which the sweep cycle is shifted.
	UPROPERTY()
	int32 Phase = 0;
	// Direction from the camera's tile to the wall it hangs on; -1 free-standing.
	UPROPERTY()
	int32 Wall = -1;

	// The tile the camera hangs on (its own tile when free-standing).
	FIntPoint WallTile() const;
	bool operator==(const FHVCameraDef& O) const;
	bool operator!=(const FHVCameraDef& O) const { return !(*this == O); }
};

USTRUCT()
struct FHVGuardStop
{
	GENERATED_BODY()

	UPROPERTY()
	int32 X = 0;
	UPROPERTY()
	int32 Y = 0;
	// Ticks the guard stands at the stop.
	UPROPERTY()
	int32 Wait = 0;
	// Direction the guard turns to while standing here; -1 keeps its heading.
	UPROPERTY()
	int32 Look = -1;

	bool operator==(const FHVGuardStop& O) const
	{
		return X == O.X && Y == O.Y && Wait == O.Wait && Look == O.Look;
	}
	bool operator!=(const FHVGuardStop& O) const { return !(*this == O); }
};

USTRUCT()
struct FHVGuardDef
{
	GENERATED_BODY()

	UPROPERTY()
	FString Id;
	// Stops walked in order and from the last back to the first; the guard
	// starts on the first.
	UPROPERTY()
	TArray<FHVGuardStop> Route;
	// Half-angle of the view cone, degrees.
	UPROPERTY()
	int32 Fov = 0;
	// View distance in tiles.
	UPROPERTY()
	int32 Range = 0;
	// Ticks by which the guard is advanced along its patrol at raid start.
	UPROPERTY()
	int32 Phase = 0;

	bool operator==(const FHVGuardDef& O) const
	{
		return Id == O.Id && Route == O.Route && Fov == O.Fov && Range == O.Range && Phase == O.Phase;
	}
	bool operator!=(const FHVGuardDef& O) const { return !(*this == O); }
};

USTRUCT()
struct FHVLightDef
{
	GENERATED_BODY()

	UPROPERTY()
	FString Id;
	UPROPERTY()
	int32 X = 0;
	UPROPERTY()
	int32 Y = 0;
	// Tiles of light around the tile centre.
	UPROPERTY()
	int32 Radius = 0;
	UPROPERTY()
	int32 OnTicks = 0;
	// 0 means always on.
	UPROPERTY()
	int32 OffTicks = 0;
	// Ticks by which the blink cycle is shifted.
	UPROPERTY()
	int32 Phase = 0;

	bool operator==(const FHVLightDef& O) const
	{
		return Id == O.Id && X == O.X && Y == O.Y && Radius == O.Radius && OnTicks == O.OnTicks &&
			OffTicks == O.OffTicks && Phase == O.Phase;
	}
	bool operator!=(const FHVLightDef& O) const { return !(*this == O); }
};

USTRUCT()
struct FHVBaseLayout
{
	GENERATED_BODY()

	// Format version; 1 is the only valid value.
	UPROPERTY()
	int32 Version = 1;
	UPROPERTY()
	FString Name;
	// Tiles per row and number of rows (8..24 in a valid layout).
	UPROPERTY()
	int32 Width = 0;
	UPROPERTY()
	int32 Height = 0;
	// One string per row, top row first.
	UPROPERTY()
	TArray<FString> Tiles;
	UPROPERTY()
	TArray<FHVCameraDef> Cameras;
	UPROPERTY()
	TArray<FHVGuardDef> Guards;
	UPROPERTY()
	TArray<FHVLightDef> Lights;

	// '#' outside the grid, past Width or Height, or past the row's end.
	TCHAR GetTile(int32 X, int32 Y) const;
	// Replaces a character that exists in the rows; anything else is ignored.
	void SetTile(int32 X, int32 Y, TCHAR Ch);
	// True outside the grid and on walls and crates.
	bool IsBlocked(int32 X, int32 Y) const;
	// True on the outer ring and everywhere outside it.
	bool IsBorder(int32 X, int32 Y) const;
	// The first tile holding Ch, rows top to bottom, each left to right.
	TOptional<FIntPoint> FindTile(TCHAR Ch) const;
	FHVCameraDef* FindCamera(const FString& Id);
	const FHVCameraDef* FindCamera(const FString& Id) const;
	FHVGuardDef* FindGuard(const FString& Id);
	const FHVGuardDef* FindGuard(const FString& Id) const;
	FHVLightDef* FindLight(const FString& Id);
	const FHVLightDef* FindLight(const FString& Id) const;
	// True when any stop of any guard's route lies on the tile.
	bool IsPatrolStop(int32 X, int32 Y) const;
	// Open tiles in a row from the neighbour in the given direction up to the
	// first blocked one (0 for a direction other than 0, 90, 180 or 270).
	int32 OpenRun(int32 X, int32 Y, int32 Angle) const;

	bool operator==(const FHVBaseLayout& O) const;
	bool operator!=(const FHVBaseLayout& O) const { return !(*this == O); }
};

// The unit step toward a wall side: 0 (1,0), 90 (0,1), 180 (-1,0), 270 (0,-1),
// anything else (0,0).
FIntPoint WallStep(int32 Angle);

const FHVCameraDef* FindCameraById(const TArray<FHVCameraDef>& Cameras, const FString& Id);
const FHVGuardDef* FindGuardById(const TArray<FHVGuardDef>& Guards, const FString& Id);
const FHVLightDef* FindLightById(const TArray<FHVLightDef>& Lights, const FString& Id);


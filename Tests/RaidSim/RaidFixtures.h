// Small layouts and helpers for the raid simulation tests.
#pragma once

#include "HVRaidSim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace RaidTest
{
// A layout from its rows; the size follows the rows.
inline FHVBaseLayout MakeLayout(std::initializer_list<const char16_t*> Rows)
{
	FHVBaseLayout L;
	L.Name = TEXT("Fixture");
	for (const char16_t* Row : Rows)
	{
		L.Tiles.Add(FString(Row));
	}
	L.Height = L.Tiles.Num();
	// The width comes from the first row alone, so give every row the same length. An empty list
	// yields 0 x 0 and never reads a row.
	L.Width = L.Tiles.IsEmpty() ? 0 : L.Tiles[0].Len();
	return L;
}

// A 12 x 10 open room: entry (1, 1), intel (10, 8).
inline FHVBaseLayout OpenRoom()
{
	return MakeLayout({
		TEXT("############"),
		TEXT("#E.........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#..........#"),
		TEXT("#.........I#"),
		TEXT("############"),
	});
}

// The open room with walls added at the given tiles.
inline FHVBaseLayout RoomWithWalls(const TArray<FIntPoint>& Walls)
{
	FHVBaseLayout L = OpenRoom();
	for (const FIntPoint& W : Walls)
	{
		L.SetTile(W.X, W.Y, TEXT('#'));
	}
	return L;
}

// The open room with a sealed pocket at (10, 3).
inline FHVBaseLayout RoomWithPocket()
{
	// Tile (10, 3) touches the border wall at x = 11, and the five added walls close its other
	// sides and both western corners, so no step, straight or diagonal, leads out.
	return RoomWithWalls({{9, 2}, {10, 2}, {9, 3}, {9, 4}, {10, 4}});
}

inline FHVCameraDef Camera(const TCHAR* Id, int32 X, int32 Y, int32 Facing, int32 Fov, int32 Range)
{
	FHVCameraDef C;
	C.Id = Id;
	C.X = X;
	C.Y = Y;
	C.Facing = Facing;
	C.Fov = Fov;
	C.Range = Range;
	return C;
}

inline FHVGuardStop Stop(int32 X, int32 Y, int32 Wait = 0, int32 Look = -1)
{
	FHVGuardStop S;
	S.X = X;
	S.Y = Y;
	S.Wait = Wait;
	S.Look = Look;
	return S;
}

// Phase is how many ticks of the route are already behind the guard at the start: with Phase 40
// and a wait of 20 at the first stop, it begins 20 ticks into the walk.
inline FHVGuardDef Guard(const TCHAR* Id, std::initializer_list<FHVGuardStop> Route, int32 Fov, int32 Range,
	int32 Phase = 0)
{
	FHVGuardDef G;
	G.Id = Id;
	for (const FHVGuardStop& S : Route)
	{
		G.Route.Add(S);
	}
	G.Fov = Fov;
	G.Range = Range;
	G.Phase = Phase;
	return G;
}

inline FHVLightDef Light(const TCHAR* Id, int32 X, int32 Y, int32 Radius, int32 OnTicks = 1, int32 OffTicks = 0,
	int32 Phase = 0)
{
	FHVLightDef L;
	L.Id = Id;
	L.X = X;
	L.Y = Y;
	L.Radius = Radius;
	L.OnTicks = OnTicks;
	L.OffTicks = OffTicks;
	L.Phase = Phase;
	return L;
}

inline FHVRaidOptions PreviewOptions()
{
	FHVRaidOptions O;
	O.bPreview = 1;
	return O;
}

inline FHVRaidOptions RevealOptions()
{
	FHVRaidOptions O;
	O.bRevealAll = 1;
	return O;
}

// A Count of zero or less runs no step. Tests that pass the wanted tick minus Sim.Tick must
// therefore list their checks in ascending order.
inline void StepTimes(FHVRaidSim& Sim, int32 Count)
{
	for (int32 i = 0; i < Count; ++i)
	{
		Sim.Step();
	}
}

// Puts the agent somewhere without walking there (so no footsteps are heard).
inline void PlaceAgent(FHVRaidSim& Sim, FIntPoint Point)
{
	// Point is in position units, 100 to a tile with the centre at 50, so tile (5, 5) is (550,
	// 550). AgentPath is left as it was.
	Sim.Agent = Sim.PrevAgent = Point;
}

inline int32 CountEvents(const FHVRaidSim& Sim, EHVRaidEventKind Kind, const TCHAR* Text = nullptr)
{
	int32 Count = 0;
	for (const FHVRaidEvent& E : Sim.Events)
	{
		// The null test comes first, so an FString is built only when a text was given; without
		// one, the kind alone decides.
		if (E.Kind == Kind && (!Text || E.Text == FString(Text)))
		{
			++Count;
		}
	}
	return Count;
}

inline bool HasEvent(const FHVRaidSim& Sim, EHVRaidEventKind Kind, const TCHAR* Text = nullptr)
{
	return CountEvents(Sim, Kind, Text) > 0;
}

// Every field of the raid's state as numbers (doubles by their bits), so two
// raids can be compared tick by tick and a whole raid folded into a digest.
inline TArray<int64> Snapshot(const FHVRaidSim& S)
{
	// The order of the values is part of the result: moving, adding or dropping one changes each
	// digest made from it. Commands and Inputs enter only by their counts.
	TArray<int64> V;
	auto Put = [&V](std::initializer_list<int64> Values)
	{
		for (int64 X : Values)
		{
			V.Add(X);
		}
	};
	auto Bits = [](double D)
	{
		int64 B;
		// Copying the bits keeps the comparison exact, with no rounding, and avoids reading a
		// double through an integer pointer.
		std::memcpy(&B, &D, sizeof(B));
		return B;
	};
	auto PutPoint = [&Put](FIntPoint P) { Put({P.X, P.Y}); };
	Put({S.Tick, int64(S.Outcome), S.Alert, S.PeakAlert, S.bAlarm, S.bAlarmRaised, S.bIntelComplete, S.IntelTicks,
		S.Flashes, S.SniperShots, S.DisguiseKits, S.DisguiseUntil, S.DisguisesUsed, S.FlashesUsed, S.LastSeenTick,
		S.AgentState, S.TakedownTicks, S.TakedownGuard, S.WalkAngle, S.bSneak, S.bDroneUp, S.bDroneLost,
		S.DroneBattery, S.DroneSeenTicks, S.CameraClock, S.UnseenTicks, S.AgentPath.Num(), S.Commands.Num(),
		S.Inputs.Num()});
	for (FIntPoint P : {S.LastSeen, S.Agent, S.PrevAgent, S.Drone, S.PrevDrone, S.DroneTarget})
	{
		PutPoint(P);
	}
	for (FIntPoint P : S.AgentPath)
	{
		PutPoint(P);
	}
	for (const FHVRaidCamera& C : S.Cameras)
	{
		Put({Bits(C.Yaw), Bits(C.PrevYaw), C.BlindUntil, C.bBroken, C.bDiscovered, C.bSpotting});
	}
	for (const FHVRaidGuard& G : S.Guards)
	{
		PutPoint(G.Pos);
		PutPoint(G.PrevPos);
		PutPoint(G.Target);
		Put({G.Yaw, G.PrevYaw, int64(G.State), G.bDiscovered, G.bSpotting, G.PatrolIndex, G.WaitLeft, G.LookAngle,
			G.Errand, G.SuspectTicks, G.Timer, G.bMoved, G.Path.Num()});
		for (FIntPoint P : G.Path)
		{
			PutPoint(P);
		}
	}
	for (const FHVRaidLight& L : S.Lights)
	{
		Put({L.bOn, L.bBroken});
	}
	for (const FHVRaidEvent& E : S.Events)
	{
		// The length goes ahead of the characters, so the end of one text can't be mistaken for
		// the start of the next event.
		Put({int64(E.Kind), E.Value, E.Text.Len()});
		for (TCHAR Ch : E.Text)
		{
			Put({Ch});
		}
	}
	return V;
}

// FNV-1a over 64-bit values, folded tick after tick.
inline uint64 FoldDigest(uint64 Digest, const TArray<int64>& Values)
{
	for (int64 X : Values)
	{
		for (int32 Byte = 0; Byte < 8; ++Byte)
		{
			// Bytes are taken lowest first by shifting, so the digest doesn't depend on the
			// machine's byte order; 0x0102 feeds 02, 01, then six zeros, which still multiply. The
			// unsigned type makes overflow wrap as the hash needs.
			Digest = (Digest ^ ((uint64(X) >> (8 * Byte)) & 0xff)) * 1099511628211ull;
		}
	}
	return Digest;
}
// Pass this as the first Digest, then feed each result into the next call.
inline constexpr uint64 DigestSeed = 14695981039346656037ull;
}

// GoogleTest finds this by argument-dependent lookup, so it sits outside RaidTest, next to the
// global FIntPoint.
inline void PrintTo(const FIntPoint& P, std::ostream* Os)
{
	*Os << "(" << P.X << ", " << P.Y << ")";
}

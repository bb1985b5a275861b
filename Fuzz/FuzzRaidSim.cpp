// A raid from a fuzzed base and a fuzzed input log must never crash, hang or
// trip a sanitizer; it must end by tick 1800, keep its meters in range, and
// replaying its own recorded log must give the very same raid. Inputs whose
// first byte is odd build a base still being built (any element values, even
// a guard without a route) and run it as the builder previews it instead:
// stepped with no inputs, so it only moves, sweeps and blinks.
#include "HVInputLog.h"
#include "HVLayoutValidation.h"
#include "HVRaidSim.h"

#include <cstdlib>
#include <cstring>

namespace
{
class FBytes
{
public:
	FBytes(const uint8_t* InData, size_t InSize) : Data(InData), Size(InSize) {}

	bool IsEmpty() const { return At >= Size; }
	uint8 Byte() { return At < Size ? Data[At++] : 0; }
	int32 Int()
	{
		uint32 V = 0;
		for (int32 i = 0; i < 4; ++i)
		{
			V = (V << 8) | Byte();
		}
		int32 Out;
		std::memcpy(&Out, &V, sizeof(Out));
		return Out;
	}
	// Lo..Hi from one byte.
	int32 Range(int32 Lo, int32 Hi) { return Lo + int32(Byte() % uint32(Hi - Lo + 1)); }
	// A value in Lo..Hi, or anything at all in raw mode.
	int32 Value(bool bRaw, int32 Lo, int32 Hi) { return bRaw ? Int() : Range(Lo, Hi); }

private:
	const uint8_t* Data;
	size_t Size;
	size_t At = 0;
};

void Require(bool bHolds)
{
	if (!bHolds)
	{
		std::abort();
	}
}

FHVBaseLayout MakeBase(FBytes& In, bool bRaw)
{
	FHVBaseLayout L;
	L.Name = TEXT("Fuzz");
	L.Width = In.Range(8, 24);
	L.Height = In.Range(8, 24);
	TArray<FIntPoint> Floor;
	for (int32 Y = 0; Y < L.Height; ++Y)
	{
		FString Row;
		for (int32 X = 0; X < L.Width; ++X)
		{
			const bool bBorder = X == 0 || Y == 0 || X == L.Width - 1 || Y == L.Height - 1;
			const uint8 B = bBorder ? 0 : In.Byte();
			const TCHAR Ch = bBorder ? TEXT('#') : (B < 170 ? TEXT('.') : (B < 220 ? TEXT('#') : TEXT('B')));
			if (Ch == TEXT('.'))
			{
				Floor.Add(FIntPoint(X, Y));
			}
			Row.AppendChar(Ch);
		}
		L.Tiles.Add(Row);
	}
	if (Floor.Num() < 2)
	{
		return L;
	}
	auto AnyFloor = [&In, &Floor]() { return Floor[In.Byte() % Floor.Num()]; };
	const FIntPoint Entry = Floor[0];
	const FIntPoint Intel = Floor[1 + In.Byte() % (Floor.Num() - 1)];
	L.SetTile(Entry.X, Entry.Y, TEXT('E'));
	L.SetTile(Intel.X, Intel.Y, TEXT('I'));

	for (int32 i = In.Range(0, 12); i > 0; --i)
	{
		FHVCameraDef& C = L.Cameras.AddDefaulted_GetRef();
		C.Id = FString::Printf(TEXT("cam-%d"), L.Cameras.Num());
		const FIntPoint P = AnyFloor();
		C.X = P.X;
		C.Y = P.Y;
		C.Facing = In.Value(bRaw, 0, 359);
		C.Sweep = In.Value(bRaw, 0, 90);
		C.Move = In.Value(bRaw, 1, 200);
		C.Dwell = In.Value(bRaw, 0, 60);
		C.Fov = In.Value(bRaw, 10, 80);
		C.Range = In.Value(bRaw, 1, 12);
		C.Phase = In.Int();
	}
	for (int32 i = In.Range(0, 8); i > 0; --i)
	{
		FHVGuardDef& G = L.Guards.AddDefaulted_GetRef();
		G.Id = FString::Printf(TEXT("guard-%d"), L.Guards.Num());
		for (int32 s = In.Range(bRaw ? 0 : 1, 8); s > 0; --s)
		{
			FHVGuardStop& Stop = G.Route.AddDefaulted_GetRef();
			const FIntPoint P = AnyFloor();
			Stop.X = P.X;
			Stop.Y = P.Y;
			Stop.Wait = In.Range(0, 40);
			Stop.Look = In.Value(bRaw, -1, 359);
		}
		G.Fov = In.Value(bRaw, 10, 80);
		G.Range = In.Value(bRaw, 1, 12);
		// The set-up walks the guard Phase ticks into its patrol; the
		// builder keeps it within the valid bound.
		G.Phase = In.Range(0, 255) * 4;
	}
	for (int32 i = In.Range(0, 8); i > 0; --i)
	{
		FHVLightDef& Li = L.Lights.AddDefaulted_GetRef();
		Li.Id = FString::Printf(TEXT("light-%d"), L.Lights.Num());
		const FIntPoint P = AnyFloor();
		Li.X = P.X;
		Li.Y = P.Y;
		Li.Radius = In.Value(bRaw, 1, 4);
		Li.OnTicks = In.Value(bRaw, 1, 60);
		Li.OffTicks = In.Value(bRaw, 0, 60);
		Li.Phase = In.Int();
	}
	return L;
}

TArray<FHVInputEvent> MakeLog(FBytes& In, const FHVBaseLayout& L)
{
	static const TCHAR Letters[] = {TEXT('m'), TEXT('g'), TEXT('v'), TEXT('n'), TEXT('f'), TEXT('q'), TEXT('s'),
		TEXT('k'), TEXT('d'), TEXT('r'), TEXT('x')};
	TArray<FHVInputEvent> Log;
	int32 Tick = 0;
	while (!In.IsEmpty() && Log.Num() < 4000)
	{
		FHVInputEvent& E = Log.AddDefaulted_GetRef();
		Tick += In.Byte() % 24;
		E.Tick = Tick;
		E.Letter = Letters[In.Byte() % std::size(Letters)];
		const uint8 Kind = In.Byte();
		if (Kind < 200)
		{
			// Mostly tiles around the grid and ordinary angles.
			E.A = In.Range(-2, L.Width + 1);
			E.B = In.Range(-2, L.Height + 1);
			if (E.Letter == TEXT('g'))
			{
				E.A = In.Range(0, 255) * 2 - 150;
			}
		}
		else
		{
			E.A = In.Int();
			E.B = In.Int();
		}
		if (E.Letter == TEXT('n'))
		{
			E.A &= 1;
		}
	}
	return Log;
}

// Replays a log the way the watch mode does: every entry at its tick, then a
// step, until the raid ends (or, for a preview, for a while).
void Replay(FHVRaidSim& Sim, const TArray<FHVInputEvent>& Log, int32 MaxSteps)
{
	int32 Next = 0;
	for (int32 Steps = 0; Steps < MaxSteps && Sim.Outcome == EHVRaidOutcome::Running; ++Steps)
	{
		while (Next < Log.Num() && Log[Next].Tick <= Sim.Tick)
		{
			if (Log[Next].Tick == Sim.Tick)
			{
				Sim.ApplyInput(Log[Next]);
			}
			++Next;
		}
		Sim.Step();
		Require(Sim.Alert >= 0 && Sim.Alert <= 1000 && Sim.IntelTicks >= 0 && Sim.IntelTicks <= 100);
		Require(Sim.Flashes >= 0 && Sim.SniperShots >= 0 && Sim.DroneBattery >= 0 && Sim.DisguiseKits >= 0);
	}
}

bool SameRaid(const FHVRaidSim& A, const FHVRaidSim& B)
{
	if (A.Tick != B.Tick || A.Outcome != B.Outcome || A.Alert != B.Alert || A.PeakAlert != B.PeakAlert ||
		A.Agent != B.Agent || A.Drone != B.Drone || A.IntelTicks != B.IntelTicks || A.Inputs != B.Inputs ||
		A.Guards.Num() != B.Guards.Num())
	{
		return false;
	}
	for (int32 i = 0; i < A.Guards.Num(); ++i)
	{
		if (A.Guards[i].Pos != B.Guards[i].Pos || A.Guards[i].Yaw != B.Guards[i].Yaw ||
			A.Guards[i].State != B.Guards[i].State)
		{
			return false;
		}
	}
	return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FBytes In(Data, Size);
	const bool bRaw = (In.Byte() & 1) != 0;
	const FHVBaseLayout Layout = MakeBase(In, bRaw);
	FHVRaidOptions Options;
	const uint8 Loadout = In.Byte();
	Options.DisguiseKits = Loadout & 3;
	Options.ExtraFlashes = (Loadout >> 2) & 3;
	Options.bDroneFlash = (Loadout >> 4) & 1;
	Options.bRevealAll = (Loadout >> 5) & 1;
	const TArray<FHVInputEvent> Log = MakeLog(In, Layout);

	if (bRaw || !ValidateLayout(Layout).IsEmpty())
	{
		// A base still being built is only ever previewed.
		Options.bPreview = 1;
		FHVRaidSim Preview(Layout, Options);
		Replay(Preview, TArray<FHVInputEvent>(), 300);
		Require(Preview.Outcome == EHVRaidOutcome::Running && Preview.Alert == 0);
		for (const FHVGuardDef& G : Layout.Guards)
		{
			Require(Preview.GuardRoutePeriod(G) >= 0);
		}
		return 0;
	}

	FHVRaidSim Sim(Layout, Options);
	Replay(Sim, Log, 2000);
	Require(Sim.Outcome != EHVRaidOutcome::Running && Sim.Tick <= 1800);

	// The recorded log reads back as itself and replays into the same raid.
	const TOptional<TArray<FHVInputEvent>> Parsed = ParseInputLog(FormatInputLog(Sim.Inputs));
	Require(Parsed.IsSet() && Parsed.GetValue() == Sim.Inputs);
	FHVRaidSim Again(Layout, Options);
	Replay(Again, Parsed.GetValue(), 2000);
	Require(SameRaid(Sim, Again));
	return 0;
}

/*
 * Holds the rules for editing a base: placing, moving, erasing and adjusting its tiles, cameras,
 * guards and lights. Edits that can be refused return a message for the player, where an empty
 * string means there was no objection, and they run their checks before changing the layout.
 * Elements are addressed by kind (0 camera, 1 guard, 2 light) and id, which SecurityAt finds from
 * a tile and RemoveSecurity consumes. Camera placement takes two steps: WallMountOptions lists the
 * sides of a wall, then AddCamera takes one of them. ReleaseProblems judges the whole layout,
 * including conditions that single edits leave open.
 */
#include "HVBuild.h"

#include "HVLayoutValidation.h"
#include "HVMath.h"
#include "HVPath.h"

#include <iterator>

using namespace HVLayoutLimits;

namespace
{
// The entry and intel tiles count as open floor for IsBlocked, so placement has to test for them
// separately.
bool IsSpecial(TCHAR Ch)
{
	return Ch == TEXT('E') || Ch == TEXT('I');
}

// GetTile answers '#' outside the grid too, so a wall found there is real only if this also holds.
bool IsInGrid(const FHVBaseLayout& Layout, int32 X, int32 Y)
{
	return X >= 0 && Y >= 0 && X < Layout.Width && Y < Layout.Height;
}

// Why a guard or light can't go on the tile: the tile itself, then the
// kind's limit.
FString CheckPlacement(
	const FHVBaseLayout& Layout, int32 X, int32 Y, int32 Count, int32 Max, const TCHAR* LimitFormat)
{
	FString Problem = HVBuild::CheckSecurityTile(Layout, X, Y);
	if (Problem.IsEmpty() && Count >= Max)
	{
		Problem = FString::Printf(LimitFormat, Max);
	}
	return Problem;
}

// The preset after the one that matches (the last wraps to the first), or the
// first when none matches.
template <typename TPreset, int32 N, typename TMatch>
const TPreset& NextPreset(const TPreset (&Presets)[N], TMatch Matches)
{
	for (int32 I = 0; I < N; ++I)
	{
		if (Matches(Presets[I]))
		{
			return Presets[(I + 1) % N];
		}
	}
	return Presets[0];
}
}

// Takes the lowest free number, so gaps are filled: with cam-1 and cam-3 present the next id is
// cam-2. The id of a removed element can therefore return on a new one.
FString HVBuild::NextSecurityId(const FHVBaseLayout& Layout, uint8 Kind)
{
	const TCHAR* Prefix = Kind == 0 ? TEXT("cam-") : Kind == 1 ? TEXT("guard-") : TEXT("light-");
	for (int32 N = 1;; ++N)
	{
		const FString Id = FString::Printf(TEXT("%s%d"), Prefix, N);
		const bool bTaken = Kind == 0 ? FindCameraById(Layout.Cameras, Id) != nullptr
			: Kind == 1               ? FindGuardById(Layout.Guards, Id) != nullptr
									  : FindLightById(Layout.Lights, Id) != nullptr;
		if (!bTaken)
		{
			return Id;
		}
	}
}

// When several elements share a tile, cameras come before guards and guards before lights. A guard
// counts only at its first stop, so later stops need IsPatrolStop.
TOptional<FHVEditorSelection> HVBuild::SecurityAt(const FHVBaseLayout& Layout, int32 X, int32 Y)
{
	const FIntPoint Tile(X, Y);
	for (const FHVCameraDef& C : Layout.Cameras)
	{
		// A wall camera answers for two tiles, the floor it occupies and the wall it hangs on, so
		// it can be picked from either.
		if (FIntPoint(C.X, C.Y) == Tile || (C.Wall >= 0 && C.WallTile() == Tile))
		{
			return FHVEditorSelection{0, C.Id};
		}
	}
	for (const FHVGuardDef& G : Layout.Guards)
	{
		if (G.Route.Num() > 0 && G.Route[0].X == X && G.Route[0].Y == Y)
		{
			return FHVEditorSelection{1, G.Id};
		}
	}
	for (const FHVLightDef& L : Layout.Lights)
	{
		if (L.X == X && L.Y == Y)
		{
			return FHVEditorSelection{2, L.Id};
		}
	}
	return TOptional<FHVEditorSelection>();
}

FString HVBuild::CheckSecurityTile(const FHVBaseLayout& Layout, int32 X, int32 Y)
{
	// The border test comes first and also catches coordinates outside the grid, so the tests
	// below see interior tiles only.
	if (Layout.IsBorder(X, Y))
	{
		return TEXT("The outer wall can't be changed");
	}
	if (Layout.IsBlocked(X, Y))
	{
		return TEXT("Place security on an open floor tile");
	}
	if (IsSpecial(Layout.GetTile(X, Y)))
	{
		return TEXT("Keep the entry and intel tiles clear");
	}
	if (SecurityAt(Layout, X, Y).IsSet())
	{
		return TEXT("Something is already here");
	}
	return FString();
}

TArray<FHVMountOption> HVBuild::WallMountOptions(
	const FHVBaseLayout& Layout, int32 X, int32 Y, FString& OutMessage)
{
	OutMessage.Empty();
	TArray<FHVMountOption> Options;
	// Outer walls are accepted here: only the floor beside the wall has to be open, and the wall
	// itself stays unchanged.
	if (!IsInGrid(Layout, X, Y) || Layout.GetTile(X, Y) != TEXT('#'))
	{
		OutMessage = Layout.GetTile(X, Y) == TEXT('B') ? TEXT("Cameras hang on walls, not crates")
			: TEXT("Cameras hang on walls: pick a wall");
		return Options;
	}

	FString Remembered;
	// This order is also the order of the returned options, starting with the floor tile below the
	// wall. For a wall at (5,0), Side 270 gives the floor tile (5,1).
	for (const int32 Side : {270, 0, 90, 180})
	{
		// The floor tile from which this wall lies in direction Side.
		const FIntPoint Floor = FIntPoint(X, Y) - WallStep(Side);
		if (!IsInGrid(Layout, Floor.X, Floor.Y) || Layout.IsBlocked(Floor.X, Floor.Y))
		{
			continue;
		}
		// Looked up before the occupancy test, because SecurityAt would find this same camera on
		// the floor tile and the side would be dropped. A filled Id marks the option as taken.
		const FHVCameraDef* Hanging = Layout.Cameras.FindByPredicate(
			[&](const FHVCameraDef& C) { return C.X == Floor.X && C.Y == Floor.Y && C.Wall == Side; });
		if (Hanging)
		{
			Options.Add(FHVMountOption{Floor, Side, Hanging->Id});
		}
		else if (IsSpecial(Layout.GetTile(Floor.X, Floor.Y)))
		{
			Remembered = TEXT("Keep the entry and intel tiles clear");
		}
		else if (SecurityAt(Layout, Floor.X, Floor.Y).IsSet())
		{
			Remembered = TEXT("Something is already there");
		}
		else
		{
			Options.Add(FHVMountOption{Floor, Side, FString()});
		}
	}
	// A remembered reason is shown only if no side could be offered; if several sides were
	// refused, the last reason stands.
	if (Options.IsEmpty())
	{
		OutMessage = Remembered.IsEmpty() ? FString(TEXT("No open floor beside this wall")) : Remembered;
	}
	return Options;
}

TArray<FString> HVBuild::ReleaseProblems(const FHVBaseLayout& Layout)
{
	TArray<FString> Problems = ValidateLayout(Layout);
	// The steps below rely on a valid layout: GetValue needs both special tiles to exist.
	if (!Problems.IsEmpty())
	{
		return Problems;
	}
	// A valid layout has exactly one entry and one intel.
	const FIntPoint Entry = Layout.FindTile(TEXT('E')).GetValue();
	const FIntPoint Intel = Layout.FindTile(TEXT('I')).GetValue();
	if (!FindPath(Layout, Entry, Intel).IsSet())
	{
		Problems.Add(TEXT("There's no way from the entry to the intel"));
	}
	for (const FHVGuardDef& Guard : Layout.Guards)
	{
		const int32 N = Guard.Route.Num();
		// A guard with a single stop has no leg to walk.
		if (N < 2)
		{
			continue;
		}
		for (int32 I = 0; I < N; ++I)
		{
			const FHVGuardStop& From = Guard.Route[I];
			// The route is a loop: three stops give the legs 0 to 1, 1 to 2 and 2 to 0.
			const FHVGuardStop& To = Guard.Route[(I + 1) % N];
			if (!FindPath(Layout, FIntPoint(From.X, From.Y), FIntPoint(To.X, To.Y)).IsSet())
			{
				Problems.Add(TEXT("A guard's patrol is blocked"));
				// One blocked leg is enough, so a guard adds this message at most once.
				break;
			}
		}
	}
	// Elements are found by their ids (selection, the world view, the raid), so
	// an id may stand only once in its kind; each shared id is reported once.
	auto CheckIds = [&Problems](const auto& Elements, const TCHAR* Format) {
		TSet<FString> Seen;
		TSet<FString> Reported;
		for (const auto& Element : Elements)
		{
			// With the same id three times, the first is noted as seen, the second is reported and
			// the third is skipped.
			if (!Seen.Contains(Element.Id))
			{
				Seen.Add(Element.Id);
			}
			else if (!Reported.Contains(Element.Id))
			{
				Reported.Add(Element.Id);
				Problems.Add(FString::Printf(Format, *Element.Id));
			}
		}
	};
	CheckIds(Layout.Cameras, TEXT("Two cameras share the id %s"));
	CheckIds(Layout.Guards, TEXT("Two guards share the id %s"));
	CheckIds(Layout.Lights, TEXT("Two lights share the id %s"));
	// Lights alone do not satisfy this rule.
	if (Layout.Cameras.IsEmpty() && Layout.Guards.IsEmpty())
	{
		Problems.Add(TEXT("Add at least one camera or guard"));
	}
	return Problems;
}

FString HVBuild::LightBlinkLabel(const FHVLightDef& Light)
{
	for (const FLightBlinkPreset& P : LightBlinkPresets)
	{
		if (P.OnTicks == Light.OnTicks && P.OffTicks == Light.OffTicks)
		{
			return P.Label;
		}
	}
	return TEXT("Blinking");
}

FString HVBuild::LightRadiusLabel(const FHVLightDef& Light)
{
	return Light.Radius < 2 ? TEXT("Small") : Light.Radius == 2 ? TEXT("Medium") : TEXT("Large");
}

FString HVBuild::CameraSpeedLabel(const FHVCameraDef& Camera)
{
	// Only Move is compared, so a camera with a preset's Move gets its label whatever its Dwell.
	for (const FCameraSpeedPreset& P : CameraSpeedPresets)
	{
		if (P.Move == Camera.Move)
		{
			return P.Label;
		}
	}
	return TEXT("Mid");
}

FString HVBuild::CameraSweepLabel(const FHVCameraDef& Camera)
{
	// 30 is the first wide value, so a camera fresh from AddCamera reads "Wide sweep" and one with
	// 29 reads "Narrow sweep".
	return Camera.Sweep == 0 ? TEXT("Fixed") : Camera.Sweep > 29 ? TEXT("Wide sweep") : TEXT("Narrow sweep");
}

FString HVBuild::GuardWaitLabel(const FHVGuardDef& Guard)
{
	if (Guard.Route.Num() > 0)
	{
		for (const FGuardWaitPreset& P : GuardWaitPresets)
		{
			// The first stop speaks for the whole route, as CycleGuardWait gives all stops one
			// wait and AddPatrolStop copies it to added stops.
			if (P.Wait == Guard.Route[0].Wait)
			{
				return FString(P.Label) + TEXT(" stops");
			}
		}
	}
	return TEXT("Short stops");
}

FString HVBuild::AddCamera(FHVBaseLayout& Layout, const FHVMountOption& Option, FString& OutId)
{
	if (!Option.Id.IsEmpty())
	{
		return TEXT("A camera is already there");
	}
	// Nothing ties Option to the layout's present state, so its floor tile and wall are both
	// tested again.
	const FString Problem = CheckSecurityTile(Layout, Option.Tile.X, Option.Tile.Y);
	if (!Problem.IsEmpty())
	{
		return Problem;
	}
	const FIntPoint WallTile = Option.Tile + WallStep(Option.Wall);
	if (Layout.GetTile(WallTile.X, WallTile.Y) != TEXT('#'))
	{
		return TEXT("Cameras hang on walls: pick a wall");
	}
	if (Layout.Cameras.Num() >= MaxCameras)
	{
		return FString::Printf(TEXT("Camera limit reached (%d)"), MaxCameras);
	}

	// Face away from the wall, or to either side when that looks further.
	const int32 Away = HVMath::NormalizeAngle(Option.Wall + 180);
	// Only a strictly longer run replaces the choice. For Wall 270, Away is 90 and the sides are
	// 180 and 0: runs of 3, 5 and 5 pick 180, while three equal runs keep 90.
	int32 Facing = Away;
	int32 BestRun = Layout.OpenRun(Option.Tile.X, Option.Tile.Y, Away);
	for (const int32 Turn : {90, 270})
	{
		const int32 Angle = HVMath::NormalizeAngle(Away + Turn);
		const int32 Run = Layout.OpenRun(Option.Tile.X, Option.Tile.Y, Angle);
		if (Run > BestRun)
		{
			BestRun = Run;
			Facing = Angle;
		}
	}

	// Id, X, Y, Facing, Sweep, Move, Dwell, Fov, Range, Phase, Wall.
	FHVCameraDef Camera{
		NextSecurityId(Layout, 0), Option.Tile.X, Option.Tile.Y, Facing, 30, 30, 10, 22, 7, 0, Option.Wall};
	// Copied out before the move below, which may leave Camera.Id empty. OutId is written only on
	// success.
	OutId = Camera.Id;
	Layout.Cameras.Add(MoveTemp(Camera));
	return FString();
}

FString HVBuild::AddGuard(FHVBaseLayout& Layout, int32 X, int32 Y, FString& OutId)
{
	const FString Problem =
		CheckPlacement(Layout, X, Y, Layout.Guards.Num(), MaxGuards, TEXT("Guard limit reached (%d)"));
	if (!Problem.IsEmpty())
	{
		return Problem;
	}

	// Look along the longest open run; the first of equals wins.
	int32 Look = 270;
	// Starting below zero lets a run of 0 count, so a guard with no open neighbour looks toward
	// 270, the first angle tried.
	int32 BestRun = -1;
	for (const int32 Angle : {270, 0, 90, 180})
	{
		const int32 Run = Layout.OpenRun(X, Y, Angle);
		if (Run > BestRun)
		{
			BestRun = Run;
			Look = Angle;
		}
	}
	// Id, Route, Fov, Range, Phase.
	FHVGuardDef Guard{NextSecurityId(Layout, 1), {FHVGuardStop{X, Y, 10, Look}}, 35, 5, 0};
	OutId = Guard.Id;
	Layout.Guards.Add(MoveTemp(Guard));
	return FString();
}

FString HVBuild::AddLight(FHVBaseLayout& Layout, int32 X, int32 Y, FString& OutId)
{
	const FString Problem =
		CheckPlacement(Layout, X, Y, Layout.Lights.Num(), MaxLights, TEXT("Light limit reached (%d)"));
	if (!Problem.IsEmpty())
	{
		return Problem;
	}
	// Id, X, Y, Radius, OnTicks, OffTicks, Phase.
	FHVLightDef Light{NextSecurityId(Layout, 2), X, Y, 2, 30, 30, 0};
	OutId = Light.Id;
	Layout.Lights.Add(MoveTemp(Light));
	return FString();
}

FString HVBuild::AddPatrolStop(FHVBaseLayout& Layout, FHVGuardDef& Guard, int32 X, int32 Y)
{
	if (Layout.IsBlocked(X, Y))
	{
		return TEXT("Patrol stops go on open floor");
	}
	if (Guard.Route.Num() >= MaxStops)
	{
		return FString::Printf(TEXT("A guard can have up to %d stops"), MaxStops);
	}
	if (Guard.Route.IsEmpty())
	{
		// A guard always has its first stop; without one there is nothing to
		// walk from, so the tile simply becomes that stop.
		Guard.Route.Add(FHVGuardStop{X, Y, 0, -1});
		return FString();
	}
	const FHVGuardStop& Last = Guard.Route.Last();
	// Repeating the last stop counts as success but adds nothing, so a route gains no leg of zero
	// length here.
	if (Last.X == X && Last.Y == Y)
	{
		return FString();
	}
	// Only the new leg is tested. The way back from this stop to the first one is left to
	// ReleaseProblems.
	if (!FindPath(Layout, FIntPoint(Last.X, Last.Y), FIntPoint(X, Y)).IsSet())
	{
		return TEXT("The guard can't walk there");
	}
	// The stop takes over the first stop's wait to keep the route uniform. Last must not be used
	// after this, since Add may reallocate the array.
	Guard.Route.Add(FHVGuardStop{X, Y, Guard.Route[0].Wait, -1});
	return FString();
}

FString HVBuild::Erase(FHVBaseLayout& Layout, int32 X, int32 Y)
{
	// Security goes before tiles: erasing a wall with a camera first removes the camera, and a
	// second call opens the wall. As the border test comes later, a camera on the outer wall can
	// be erased as well.
	if (const TOptional<FHVEditorSelection> Found = SecurityAt(Layout, X, Y))
	{
		RemoveSecurity(Layout, *Found);
		return FString();
	}
	if (Layout.IsBlocked(X, Y))
	{
		if (Layout.IsBorder(X, Y))
		{
			return TEXT("The outer wall can't be changed");
		}
		Layout.SetTile(X, Y, TEXT('.'));
		return FString();
	}
	return TEXT("Nothing to erase here");
}

FString HVBuild::PaintTile(FHVBaseLayout& Layout, int32 X, int32 Y, TCHAR Ch)
{
	if (Layout.IsBorder(X, Y))
	{
		return TEXT("The outer wall can't be changed");
	}
	const TCHAR Current = Layout.GetTile(X, Y);
	if (IsSpecial(Current))
	{
		return TEXT("Move the entry or intel with their own tools");
	}
	if (Current == Ch)
	{
		// Painting the same kind again removes it, whatever hangs on it.
		Layout.SetTile(X, Y, TEXT('.'));
		return FString();
	}
	// SecurityAt covers the wall behind a camera, so that wall can't become a crate. IsPatrolStop
	// adds the later stops of each route.
	if (SecurityAt(Layout, X, Y).IsSet() || Layout.IsPatrolStop(X, Y))
	{
		return TEXT("Security is using this tile");
	}
	Layout.SetTile(X, Y, Ch);
	return FString();
}

FString HVBuild::MoveSpecial(FHVBaseLayout& Layout, TCHAR Ch, int32 X, int32 Y)
{
	if (Layout.IsBorder(X, Y))
	{
		return TEXT("The outer wall can't be changed");
	}
	const TCHAR Current = Layout.GetTile(X, Y);
	if (Current == Ch)
	{
		return FString();
	}
	if (IsSpecial(Current))
	{
		return TEXT("Keep the entry and intel apart");
	}
	if (Layout.IsBlocked(X, Y))
	{
		return TEXT("Pick an open floor tile");
	}
	if (SecurityAt(Layout, X, Y).IsSet() || Layout.IsPatrolStop(X, Y))
	{
		return TEXT("Security is using this tile");
	}
	// The old tile is cleared to keep a single Ch, and only once every check has passed. Setting
	// the new tile first could make FindTile return it and wipe it.
	if (const TOptional<FIntPoint> Old = Layout.FindTile(Ch))
	{
		Layout.SetTile(Old->X, Old->Y, TEXT('.'));
	}
	Layout.SetTile(X, Y, Ch);
	return FString();
}

// Removes every element of the kind with this id, duplicates included; an unknown kind or id
// changes nothing.
void HVBuild::RemoveSecurity(FHVBaseLayout& Layout, const FHVEditorSelection& Selection)
{
	switch (Selection.Kind)
	{
	case 0: Layout.Cameras.RemoveAll([&](const FHVCameraDef& C) { return C.Id == Selection.Id; }); break;
	case 1: Layout.Guards.RemoveAll([&](const FHVGuardDef& G) { return G.Id == Selection.Id; }); break;
	case 2: Layout.Lights.RemoveAll([&](const FHVLightDef& L) { return L.Id == Selection.Id; }); break;
	default: break;
	}
}

void HVBuild::ResetGuardRoute(FHVGuardDef& Guard)
{
	if (Guard.Route.IsEmpty())
	{
		Guard.Route.Add(FHVGuardStop());
	}
	// Keeps the first stop, which is where SecurityAt finds the guard, and drops the rest.
	Guard.Route.SetNum(1);
}

void HVBuild::RotateCamera(FHVCameraDef& Camera)
{
	if (Camera.Wall < 0)
	{
		// Facing is brought into 0..359 first, so that no stored value can
		// overflow the turn.
		Camera.Facing = HVMath::NormalizeAngle(HVMath::NormalizeAngle(Camera.Facing) + 45);
		return;
	}
	// Snap to the nearest turn step (the first of equals), then take the next
	// one, so a wall camera never turns to face into its wall.
	const int32 Away = HVMath::NormalizeAngle(Camera.Wall + 180);
	// Off is the facing measured from straight away from the wall, the same terms as
	// CameraTurnSteps, so the two can be compared directly.
	const int32 Off = HVMath::AngleDelta(Away, Camera.Facing);
	constexpr int32 NumSteps = static_cast<int32>(std::size(CameraTurnSteps));
	int32 Nearest = 0;
	for (int32 I = 1; I < NumSteps; ++I)
	{
		if (FMath::Abs(Off - CameraTurnSteps[I]) < FMath::Abs(Off - CameraTurnSteps[Nearest]))
		{
			Nearest = I;
		}
	}
	// The step after the last wraps to the first, and adding Away turns the offset back into a
	// grid angle.
	Camera.Facing = HVMath::NormalizeAngle(Away + CameraTurnSteps[(Nearest + 1) % NumSteps]);
}

void HVBuild::RotateGuard(FHVGuardDef& Guard)
{
	if (Guard.Route.IsEmpty())
	{
		return;
	}
	int32& Look = Guard.Route[0].Look;
	// A negative Look holds no angle, so the turn counts from 0 and gives 45. A stored 330 becomes
	// 375 and wraps to 15.
	Look = Look < 0 ? 45 : HVMath::NormalizeAngle(HVMath::NormalizeAngle(Look) + 45);
}

void HVBuild::CycleLightBlink(FHVLightDef& Light)
{
	// Both tick counts must match; a light with any other pair moves to the first preset.
	const FLightBlinkPreset& Next = NextPreset(LightBlinkPresets,
		[&](const FLightBlinkPreset& P) { return P.OnTicks == Light.OnTicks && P.OffTicks == Light.OffTicks; });
	Light.OnTicks = Next.OnTicks;
	Light.OffTicks = Next.OffTicks;
}

void HVBuild::CycleLightRadius(FHVLightDef& Light)
{
	Light.Radius = NextPreset(LightRadiusPresets, [&](int32 R) { return R == Light.Radius; });
}

void HVBuild::CycleCameraSpeed(FHVCameraDef& Camera)
{
	// Matching uses Move alone but both values are written, so a Dwell that differs from the
	// preset is replaced.
	const FCameraSpeedPreset& Next =
		NextPreset(CameraSpeedPresets, [&](const FCameraSpeedPreset& P) { return P.Move == Camera.Move; });
	Camera.Move = Next.Move;
	Camera.Dwell = Next.Dwell;
}

void HVBuild::CycleCameraSweep(FHVCameraDef& Camera)
{
	Camera.Sweep = NextPreset(CameraSweepPresets, [&](int32 S) { return S == Camera.Sweep; });
}

void HVBuild::CycleGuardWait(FHVGuardDef& Guard)
{
	// Copied before the loop overwrites the stops. With an empty route the 0 is only a
	// placeholder, as there is no stop to write to.
	const int32 FirstWait = Guard.Route.Num() > 0 ? Guard.Route[0].Wait : 0;
	const FGuardWaitPreset& Next =
		NextPreset(GuardWaitPresets, [&](const FGuardWaitPreset& P) { return P.Wait == FirstWait; });
	// Every stop gets the new wait, which also evens out a route whose stops had different ones.
	for (FHVGuardStop& Stop : Guard.Route)
	{
		Stop.Wait = Next.Wait;
	}
}

/*
 * Checks a layout against the rules of a base and lists what is wrong as readable messages, an
 * empty list meaning the layout is accepted. ValidateLayout settles the grid's size, rows and
 * characters first and returns early on a fault there, because the camera, guard and light checks
 * look tiles up in that grid. Past that point faults are gathered rather than ending the run, so
 * one call can report many. The helpers append to the shared Problems list and change nothing
 * else.
 */
#include "HVLayoutValidation.h"

using namespace HVLayoutLimits;

namespace
{
// Both ends count as inside: a view angle of 10 or of 80 passes InRange(Fov, 10, 80).
bool InRange(int32 Value, int32 Lo, int32 Hi)
{
	return Value >= Lo && Value <= Hi;
}

// Checks the tile a wall-mounted camera hangs on and the way it faces.
// Coordinates come from outside input, so the wall tile is worked out in 64
// bits: a camera far outside the grid must not overflow.
void CheckCameraWall(const FHVBaseLayout& Layout, const FHVCameraDef& Cam, TArray<FString>& Problems)
{
	if (Cam.Wall == -1)
	{
		return; // free-standing
	}
	// Any other angle is turned away before WallStep is asked for a direction.
	if (Cam.Wall != 0 && Cam.Wall != 90 && Cam.Wall != 180 && Cam.Wall != 270)
	{
		Problems.Add(FString::Printf(TEXT("Camera %s hangs on no wall"), *Cam.Id));
		return;
	}
	const FIntPoint Step = WallStep(Cam.Wall);
	const int64 WX = static_cast<int64>(Cam.X) + Step.X;
	const int64 WY = static_cast<int64>(Cam.Y) + Step.Y;
	const bool bInside = WX >= 0 && WX < Layout.Width && WY >= 0 && WY < Layout.Height;
	// Outside the grid counts as wall; inside, only a real wall will hold it.
	if (bInside && Layout.GetTile(static_cast<int32>(WX), static_cast<int32>(WY)) != TEXT('#'))
	{
		Problems.Add(FString::Printf(TEXT("Camera %s needs its wall"), *Cam.Id));
		return;
	}
	// The view must stay within 90 degrees of the direction away from the wall.
	const int64 Away = (Cam.Wall + 180) % 360;
	// Facing is not limited beforehand, so the subtraction is done in 64 bits. With Wall 90, Away
	// is 270: Facing 0 gives -270, which becomes 90 below and passes, while Facing 90 gives -180,
	// which becomes 180 and is refused.
	int64 Rel = (static_cast<int64>(Cam.Facing) - Away) % 360;
	// The remainder keeps the sign of the left operand, so a negative one is lifted into 0..359.
	if (Rel < 0)
	{
		Rel += 360;
	}
	// Leaves 0..90 and 270..359 as allowed, so looking exactly along the wall is accepted.
	if (Rel >= 91 && Rel <= 269)
	{
		Problems.Add(FString::Printf(TEXT("Camera %s faces into its wall"), *Cam.Id));
	}
}

void CheckCamera(const FHVBaseLayout& Layout, const FHVCameraDef& Cam, TArray<FString>& Problems)
{
	const FStringChars Id = *Cam.Id;
	if (Layout.IsBlocked(Cam.X, Cam.Y))
	{
		Problems.Add(FString::Printf(TEXT("Camera %s must sit on a floor tile"), Id));
	}
	if (!InRange(Cam.Range, 1, 12))
	{
		Problems.Add(FString::Printf(TEXT("Camera %s range out of bounds"), Id));
	}
	if (!InRange(Cam.Fov, 10, 80))
	{
		Problems.Add(FString::Printf(TEXT("Camera %s view angle out of bounds"), Id));
	}
	if (!InRange(Cam.Sweep, 0, 90))
	{
		Problems.Add(FString::Printf(TEXT("Camera %s sweep out of bounds"), Id));
	}
	// A camera that doesn't sweep may have a Move of 0.
	if (Cam.Sweep > 0 && Cam.Move < 1)
	{
		Problems.Add(FString::Printf(TEXT("Camera %s needs a sweep time"), Id));
	}
	if (Cam.Dwell < 0)
	{
		Problems.Add(FString::Printf(TEXT("Camera %s dwell can't be negative"), Id));
	}
	CheckCameraWall(Layout, Cam, Problems);
}

void CheckGuard(const FHVBaseLayout& Layout, const FHVGuardDef& Guard, TArray<FString>& Problems)
{
	const FStringChars Id = *Guard.Id;
	if (!InRange(Guard.Route.Num(), 1, MaxStops))
	{
		// Without a proper patrol the guard's other settings mean nothing.
		Problems.Add(FString::Printf(TEXT("Guard %s needs 1 to %d patrol stops"), Id, MaxStops));
		return;
	}
	// One message is added per bad stop, so a route with three of them repeats the same text three
	// times.
	for (const FHVGuardStop& Stop : Guard.Route)
	{
		if (Layout.IsBlocked(Stop.X, Stop.Y))
		{
			Problems.Add(FString::Printf(TEXT("Guard %s has a stop off the floor"), Id));
		}
	}
	if (!InRange(Guard.Range, 1, 12))
	{
		Problems.Add(FString::Printf(TEXT("Guard %s range out of bounds"), Id));
	}
	if (!InRange(Guard.Fov, 10, 80))
	{
		Problems.Add(FString::Printf(TEXT("Guard %s view angle out of bounds"), Id));
	}
	if (!InRange(Guard.Phase, 0, 30000))
	{
		Problems.Add(FString::Printf(TEXT("Guard %s timing out of bounds"), Id));
	}
}

void CheckLight(const FHVBaseLayout& Layout, const FHVLightDef& Light, TArray<FString>& Problems)
{
	const FStringChars Id = *Light.Id;
	if (Layout.IsBlocked(Light.X, Light.Y))
	{
		Problems.Add(FString::Printf(TEXT("Light %s must sit on a floor tile"), Id));
	}
	if (!InRange(Light.Radius, 1, 4))
	{
		Problems.Add(FString::Printf(TEXT("Light %s radius out of bounds"), Id));
	}
	// An OffTicks of 0 is allowed, but OnTicks must be at least 1, so the two never add up to zero
	// for an accepted light.
	if (Light.OnTicks < 1 || Light.OffTicks < 0)
	{
		Problems.Add(FString::Printf(TEXT("Light %s needs an on time"), Id));
	}
}
}

TArray<FString> ValidateLayout(const FHVBaseLayout& Layout)
{
	TArray<FString> Problems;
	// A wrong version is noted without stopping, so the remaining faults are still listed.
	if (Layout.Version != 1)
	{
		Problems.Add(FString::Printf(TEXT("Unknown layout version %d"), Layout.Version));
	}

	// The grid itself: any fault here ends the list.
	if (!InRange(Layout.Width, MinSize, MaxSize) || !InRange(Layout.Height, MinSize, MaxSize))
	{
		Problems.Add(TEXT("Base size out of range"));
		return Problems;
	}
	if (Layout.Tiles.Num() != Layout.Height)
	{
		Problems.Add(TEXT("Tile rows don't match the height"));
		return Problems;
	}
	int32 Entries = 0;
	int32 Intels = 0;
	for (const FString& Row : Layout.Tiles)
	{
		// The later tile checks rely on every row being exactly Width long.
		if (Row.Len() != Layout.Width)
		{
			Problems.Add(TEXT("A tile row doesn't match the width"));
			return Problems;
		}
		for (const TCHAR Ch : Row)
		{
			switch (Ch)
			{
			case TEXT('.'):
			case TEXT('#'):
			case TEXT('B'): break;
			case TEXT('E'): ++Entries; break;
			case TEXT('I'): ++Intels; break;
			default:
				Problems.Add(FString::Printf(TEXT("Unknown tile '%c'"), Ch));
				return Problems;
			}
		}
	}
	// Unlike the faults above, a wrong count doesn't return: the grid is well formed by now, so
	// the elements can still be checked against it.
	if (Entries != 1)
	{
		Problems.Add(TEXT("A base needs exactly one entry"));
	}
	if (Intels != 1)
	{
		Problems.Add(TEXT("A base needs exactly one intel point"));
	}

	// Security: every element is checked even when there are too many.
	if (Layout.Cameras.Num() > MaxCameras)
	{
		Problems.Add(TEXT("Too many cameras"));
	}
	for (const FHVCameraDef& Cam : Layout.Cameras)
	{
		CheckCamera(Layout, Cam, Problems);
	}
	if (Layout.Guards.Num() > MaxGuards)
	{
		Problems.Add(TEXT("Too many guards"));
	}
	for (const FHVGuardDef& Guard : Layout.Guards)
	{
		CheckGuard(Layout, Guard, Problems);
	}
	if (Layout.Lights.Num() > MaxLights)
	{
		Problems.Add(TEXT("Too many lights"));
	}
	for (const FHVLightDef& Light : Layout.Lights)
	{
		CheckLight(Layout, Light, Problems);
	}
	return Problems;
}

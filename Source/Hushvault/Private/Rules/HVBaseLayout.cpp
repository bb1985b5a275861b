/*
 * Answers questions about a base layout: what stands on a tile, how far a line stays open, and
 * which camera, guard or light has a given id. Tile queries rest on GetTile, which reports a wall
 * for anything outside the grid, so callers may pass any coordinates. The id lookups are shared by
 * the const and non-const methods. The end of the code registers the layout records for
 * reflection.
 */
#include "HVBaseLayout.h"

#include "Platform/CoreUObject/Class.h"

// Y grows with the row index, so 90 steps to the next row and 270 to the previous one. Other
// angles, such as the negative Wall of a camera without a wall, give no step.
FIntPoint WallStep(int32 Angle)
{
	switch (Angle)
	{
	case 0: return FIntPoint(1, 0);
	case 90: return FIntPoint(0, 1);
	case 180: return FIntPoint(-1, 0);
	case 270: return FIntPoint(0, -1);
	default: return FIntPoint(0, 0);
	}
}

// For a camera at (5,1) with Wall 270 this is (5,0). Without a grid direction it is the camera's
// own tile.
FIntPoint FHVCameraDef::WallTile() const
{
	return FIntPoint(X, Y) + WallStep(Wall);
}

bool FHVCameraDef::operator==(const FHVCameraDef& O) const
{
	return Id == O.Id && X == O.X && Y == O.Y && Facing == O.Facing && Sweep == O.Sweep && Move == O.Move &&
		Dwell == O.Dwell && Fov == O.Fov && Range == O.Range && Phase == O.Phase && Wall == O.Wall;
}

TCHAR FHVBaseLayout::GetTile(int32 X, int32 Y) const
{
	// Width and Height are tested along with the real rows, because an unvalidated layout can
	// claim a larger grid than Tiles holds.
	if (X < 0 || Y < 0 || X >= Width || Y >= Height || Y >= Tiles.Num() || X >= Tiles[Y].Len())
	{
		return TEXT('#');
	}
	return Tiles[Y][X];
}

// Bounds come from the stored rows alone, and a write outside them is dropped silently.
void FHVBaseLayout::SetTile(int32 X, int32 Y, TCHAR Ch)
{
	if (Y >= 0 && Y < Tiles.Num() && X >= 0 && X < Tiles[Y].Len())
	{
		Tiles[Y][X] = Ch;
	}
}

bool FHVBaseLayout::IsBlocked(int32 X, int32 Y) const
{
	const TCHAR Ch = GetTile(X, Y);
	return Ch == TEXT('#') || Ch == TEXT('B');
}

// Also true outside the grid, and for every tile when either dimension is below 3, as no interior
// is left.
bool FHVBaseLayout::IsBorder(int32 X, int32 Y) const
{
	// In 64 bits: an unvalidated layout may hold any Width or Height.
	return !(X > 0 && X < int64(Width) - 1 && Y > 0 && Y < int64(Height) - 1);
}

// Scans row by row from the top, so with duplicates the topmost wins, then the leftmost.
TOptional<FIntPoint> FHVBaseLayout::FindTile(TCHAR Ch) const
{
	for (int32 Y = 0; Y < Tiles.Num(); ++Y)
	{
		const FString& Row = Tiles[Y];
		for (int32 X = 0; X < Row.Len(); ++X)
		{
			if (Row[X] == Ch)
			{
				return FIntPoint(X, Y);
			}
		}
	}
	return TOptional<FIntPoint>();
}

// The first match wins when ids repeat. The pointer leads into the array, so adding or removing
// elements can leave it dangling.
const FHVCameraDef* FindCameraById(const TArray<FHVCameraDef>& Cameras, const FString& Id)
{
	return Cameras.FindByPredicate([&Id](const FHVCameraDef& C) { return C.Id == Id; });
}

const FHVGuardDef* FindGuardById(const TArray<FHVGuardDef>& Guards, const FString& Id)
{
	return Guards.FindByPredicate([&Id](const FHVGuardDef& G) { return G.Id == Id; });
}

const FHVLightDef* FindLightById(const TArray<FHVLightDef>& Lights, const FString& Id)
{
	return Lights.FindByPredicate([&Id](const FHVLightDef& L) { return L.Id == Id; });
}

FHVCameraDef* FHVBaseLayout::FindCamera(const FString& Id)
{
	// The cast only removes the const added by the shared lookup; this method is non-const, so
	// Cameras is mutable here.
	return const_cast<FHVCameraDef*>(FindCameraById(Cameras, Id));
}

const FHVCameraDef* FHVBaseLayout::FindCamera(const FString& Id) const
{
	return FindCameraById(Cameras, Id);
}

FHVGuardDef* FHVBaseLayout::FindGuard(const FString& Id)
{
	return const_cast<FHVGuardDef*>(FindGuardById(Guards, Id));
}

const FHVGuardDef* FHVBaseLayout::FindGuard(const FString& Id) const
{
	return FindGuardById(Guards, Id);
}

FHVLightDef* FHVBaseLayout::FindLight(const FString& Id)
{
	return const_cast<FHVLightDef*>(FindLightById(Lights, Id));
}

const FHVLightDef* FHVBaseLayout::FindLight(const FString& Id) const
{
	return FindLightById(Lights, Id);
}

// Looks at every stop of every guard, whereas HVBuild::SecurityAt sees only the first stop of
// each.
bool FHVBaseLayout::IsPatrolStop(int32 X, int32 Y) const
{
	for (const FHVGuardDef& G : Guards)
	{
		for (const FHVGuardStop& S : G.Route)
		{
			if (S.X == X && S.Y == Y)
			{
				return true;
			}
		}
	}
	return false;
}

int32 FHVBaseLayout::OpenRun(int32 X, int32 Y, int32 Angle) const
{
	const FIntPoint Step = WallStep(Angle);
	if (Step == FIntPoint(0, 0))
	{
		// Not a grid direction: there is no run (and no step to walk).
		return 0;
	}
	// Everything outside the grid is blocked, so the walk always ends; it is
	// done in 64 bits so that a start at the edge of the int32 range cannot overflow.
	int32 Count = 0;
	// Counting begins at the neighbour, and the start tile is never tested. In the row "#...#", X
	// = 1 with Angle 0 counts tiles 2 and 3 and returns 2.
	int64 CX = int64(X) + Step.X;
	int64 CY = int64(Y) + Step.Y;
	// Checked before the casts in the loop condition, which would otherwise wrap a coordinate back
	// into the grid.
	auto InRange = [](int64 V) { return V >= INT32_MIN && V <= INT32_MAX; };
	while (InRange(CX) && InRange(CY) && !IsBlocked(int32(CX), int32(CY)))
	{
		++Count;
		CX += Step.X;
		CY += Step.Y;
	}
	return Count;
}

bool FHVBaseLayout::operator==(const FHVBaseLayout& O) const
{
	// Arrays compare element by element in order, so the same cameras listed in another order make
	// the layouts unequal.
	return Version == O.Version && Name == O.Name && Width == O.Width && Height == O.Height && Tiles == O.Tiles &&
		Cameras == O.Cameras && Guards == O.Guards && Lights == O.Lights;
}

// The layout records are reflected by these names: the save file keys every
// value by them.
static void RegisterLayoutStructs(FReflectionBuilder& R)
{
	R.Struct<FHVCameraDef>(TEXT("HVCameraDef"))
		.Property<&FHVCameraDef::Id>(TEXT("Id"))
		.Property<&FHVCameraDef::X>(TEXT("X"))
		.Property<&FHVCameraDef::Y>(TEXT("Y"))
		.Property<&FHVCameraDef::Facing>(TEXT("Facing"))
		.Property<&FHVCameraDef::Sweep>(TEXT("Sweep"))
		.Property<&FHVCameraDef::Move>(TEXT("Move"))
		.Property<&FHVCameraDef::Dwell>(TEXT("Dwell"))
		.Property<&FHVCameraDef::Fov>(TEXT("Fov"))
		.Property<&FHVCameraDef::Range>(TEXT("Range"))
		.Property<&FHVCameraDef::Phase>(TEXT("Phase"))
		.Property<&FHVCameraDef::Wall>(TEXT("Wall"));
	R.Struct<FHVGuardStop>(TEXT("HVGuardStop"))
		.Property<&FHVGuardStop::X>(TEXT("X"))
		.Property<&FHVGuardStop::Y>(TEXT("Y"))
		.Property<&FHVGuardStop::Wait>(TEXT("Wait"))
		.Property<&FHVGuardStop::Look>(TEXT("Look"));
	R.Struct<FHVGuardDef>(TEXT("HVGuardDef"))
		.Property<&FHVGuardDef::Id>(TEXT("Id"))
		.Property<&FHVGuardDef::Route>(TEXT("Route"))
		.Property<&FHVGuardDef::Fov>(TEXT("Fov"))
		.Property<&FHVGuardDef::Range>(TEXT("Range"))
		.Property<&FHVGuardDef::Phase>(TEXT("Phase"));
	R.Struct<FHVLightDef>(TEXT("HVLightDef"))
		.Property<&FHVLightDef::Id>(TEXT("Id"))
		.Property<&FHVLightDef::X>(TEXT("X"))
		.Property<&FHVLightDef::Y>(TEXT("Y"))
		.Property<&FHVLightDef::Radius>(TEXT("Radius"))
		.Property<&FHVLightDef::OnTicks>(TEXT("OnTicks"))
		.Property<&FHVLightDef::OffTicks>(TEXT("OffTicks"))
		.Property<&FHVLightDef::Phase>(TEXT("Phase"));
	R.Struct<FHVBaseLayout>(TEXT("HVBaseLayout"))
		.Property<&FHVBaseLayout::Version>(TEXT("Version"))
		.Property<&FHVBaseLayout::Name>(TEXT("Name"))
		.Property<&FHVBaseLayout::Width>(TEXT("Width"))
		.Property<&FHVBaseLayout::Height>(TEXT("Height"))
		.Property<&FHVBaseLayout::Tiles>(TEXT("Tiles"))
		.Property<&FHVBaseLayout::Cameras>(TEXT("Cameras"))
		.Property<&FHVBaseLayout::Guards>(TEXT("Guards"))
		.Property<&FHVBaseLayout::Lights>(TEXT("Lights"));
}
// Hands the registration function over during static initialization, before main runs.
static const FReflectionGroup GLayoutGroup(TEXT("/Script/Hushvault"), &RegisterLayoutStructs);

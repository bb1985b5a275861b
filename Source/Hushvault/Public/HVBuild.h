// The builder's editing rules. Every change the builder makes to a layout goes
// through one of these. An edit works on the layout in place and returns a
// message: empty when the edit was made, otherwise one sentence for the
// builder's status line, and then the layout is left exactly as it was.
#pragma once

#include "HVBaseLayout.h"
#include "Platform/Core/CoreMinimal.h"

// One security element of a layout.
struct FHVEditorSelection
{
	// 0 camera, 1 guard, 2 light.
	uint8 Kind = 0;
	FString Id;
};

// One way to hang a camera on a clicked wall tile.
struct FHVMountOption
{
	// The floor tile the camera would stand on.
	FIntPoint Tile;
	// The side of that tile on which the wall lies (0, 90, 180, 270).
	int32 Wall = -1;
	// The camera already hanging there; empty when the place is free.
	FString Id;
};

namespace HVBuild
{
// Presets, in the order the builder cycles through them.
struct FLightBlinkPreset
{
	int32 OnTicks;
	int32 OffTicks;
	const TCHAR* Label;
};
inline constexpr FLightBlinkPreset LightBlinkPresets[] = {
	{30, 0, TEXT("Always on")}, {40, 40, TEXT("Slow blink")}, {15, 15, TEXT("Fast blink")}};
inline constexpr int32 LightRadiusPresets[] = {1, 2, 3};

struct FCameraSpeedPreset
{
	int32 Move;
	int32 Dwell;
	const TCHAR* Label;
};
inline constexpr FCameraSpeedPreset CameraSpeedPresets[] = {
	{40, 14, TEXT("Slow")}, {25, 8, TEXT("Mid")}, {15, 5, TEXT("Fast")}};
inline constexpr int32 CameraSweepPresets[] = {30, 15, 0};

struct FGuardWaitPreset
{
	int32 Wait;
	const TCHAR* Label;
};
inline constexpr FGuardWaitPreset GuardWaitPresets[] = {{10, TEXT("Short")}, {25, TEXT("Long")}, {0, TEXT("None")}};

// A wall camera's turn steps, degrees from the direction pointing away from
// its wall.
inline constexpr int32 CameraTurnSteps[] = {0, 45, 90, -90, -45};

// The Id a newly placed element of the kind (as FHVEditorSelection::Kind)
// gets: "cam-", "guard-" or "light-" and the smallest number from 1 that no
// element of that kind uses yet (letter case ignored).
FString NextSecurityId(const FHVBaseLayout& Layout, uint8 Kind);

// The first camera standing on the tile or hanging on it, else the first
// guard whose first stop is the tile, else the first light on it.
TOptional<FHVEditorSelection> SecurityAt(const FHVBaseLayout& Layout, int32 X, int32 Y);
// Why security can't be placed on the tile; empty when it can. Later patrol
// stops don't occupy a tile.
FString CheckSecurityTile(const FHVBaseLayout& Layout, int32 X, int32 Y);
// The places beside the clicked wall tile where a camera can hang (or hangs
// already). With none, OutMessage says why.
TArray<FHVMountOption> WallMountOptions(const FHVBaseLayout& Layout, int32 X, int32 Y, FString& OutMessage);
// What keeps the base from going up for raids; empty when it is ready. After
// validation: the way from entry to intel, walkable patrols, ids unique within
// their kind, and at least one camera or guard.
TArray<FString> ReleaseProblems(const FHVBaseLayout& Layout);

// Labels for the element settings.
FString LightBlinkLabel(const FHVLightDef& Light);
FString LightRadiusLabel(const FHVLightDef& Light);
FString CameraSpeedLabel(const FHVCameraDef& Camera);
FString CameraSweepLabel(const FHVCameraDef& Camera);
FString GuardWaitLabel(const FHVGuardDef& Guard);

// Edits: an empty message means the edit was made.
FString AddCamera(FHVBaseLayout& Layout, const FHVMountOption& Option, FString& OutId);
FString AddGuard(FHVBaseLayout& Layout, int32 X, int32 Y, FString& OutId);
FString AddLight(FHVBaseLayout& Layout, int32 X, int32 Y, FString& OutId);
// Guard is one of Layout's guards.
FString AddPatrolStop(FHVBaseLayout& Layout, FHVGuardDef& Guard, int32 X, int32 Y);
FString Erase(FHVBaseLayout& Layout, int32 X, int32 Y);
// Ch is '#' or 'B'; painting the kind a tile already holds clears it.
FString PaintTile(FHVBaseLayout& Layout, int32 X, int32 Y, TCHAR Ch);
// Ch is 'E' or 'I'.
FString MoveSpecial(FHVBaseLayout& Layout, TCHAR Ch, int32 X, int32 Y);

// Element changes: they always apply.
void RemoveSecurity(FHVBaseLayout& Layout, const FHVEditorSelection& Selection);
void ResetGuardRoute(FHVGuardDef& Guard);
void RotateCamera(FHVCameraDef& Camera);
void RotateGuard(FHVGuardDef& Guard);
void CycleLightBlink(FHVLightDef& Light);
void CycleLightRadius(FHVLightDef& Light);
void CycleCameraSpeed(FHVCameraDef& Camera);
void CycleCameraSweep(FHVCameraDef& Camera);
void CycleGuardWait(FHVGuardDef& Guard);
}

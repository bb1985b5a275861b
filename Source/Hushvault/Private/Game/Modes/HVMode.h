// The game modes' common interface. The controller always runs exactly one
// mode (start menu, raid, live watch, result screen or builder), calls it
// every frame and hands it the input that no menu screen takes. Modes are
// swapped only by the controller, at fixed points of a frame; whoever wants
// another mode stores a factory in the controller's PendingMode.
#pragma once

#include "HVBaseLayout.h"
#include "Platform/Core/CoreMinimal.h"
#include "Platform/Input/InputCoreTypes.h"

class AHVWorldView;
class FHVHQClient;
class FHVRaidSim;
class FHVSaveStore;
class SHVHud;
class UHVArtSet;
class UWorld;
struct FHVGameAudio;
struct FHVProfile;
struct FHVSettings;

// What a mode is, as the controller's routing and camera see it.
enum class EHVModeKind : uint8
{
	// Start menu, result screen.
	Other = 0,
	Raid = 1,
	Watch = 2,
	Editor = 3,
};

// What every mode is built with: the controller's world, data and a few
// callbacks into it. Each mode owns its copy. The pointers are plain because
// the controller outlives every mode; the callbacks hold only a weak
// reference to the controller and do nothing once it is gone.
struct FHVModeContext
{
	UWorld* World = nullptr;
	UHVArtSet* Art = nullptr;
	FHVSaveStore* SaveStore = nullptr;
	TSharedPtr<SHVHud> Hud;
	TSharedPtr<FHVHQClient> HQ;
	FHVProfile* Profile = nullptr;
	FHVGameAudio* Audio = nullptr;
	// Ends the game after this frame.
	TFunction<void()> QuitGame;
	FHVSettings* Settings = nullptr;
	// Writes the controller's settings to settings.json.
	TFunction<void()> SaveSettings;
	// Raid ids whose calling card was already shown this run.
	TSet<FString>* SeenCardRaids = nullptr;
	// Shows the calling card an attacker left in one of the player's bases:
	// raid id, card id, agent name, base id, achievement id.
	TFunction<void(const FString& Raid, const FString& Card, const FString& Name, const FString& Base,
		const FString& Ach)>
		ShowCardLeft;

	// Spawns a world view showing the simulation; the caller keeps it weakly.
	AHVWorldView* ShowSimulation(FHVRaidSim* Sim, bool bShowAgent, bool bGreyUndiscovered) const;
	// Plays the sounds of the events of the tick just stepped.
	void PlayEvents(const FHVRaidSim& Sim, AHVWorldView* View, bool& bDroneWasUp, float& SpottedFor) const;
	// Switches the alarm, drone and download loops on or off for this frame.
	void UpdateLoopSounds(const FHVRaidSim& Sim, AHVWorldView* View) const;
	// Switches the alarm, drone and download loops off.
	void StopLoopSounds() const;
	// Shows the base's Intel emote with the caption when the tick just
	// stepped downloaded the whole intel.
	void ShowIntelEmote(const FHVRaidSim& Sim, const FString& EmoteId, const FString& Caption) const;
};

struct FHVEmoteArt;
// The art set's emote of that id; null without an art set, for an empty id
// or an id the art set lacks.
const FHVEmoteArt* HVFindEmoteArt(const UHVArtSet* Art, const FString& EmoteId);

// One game mode. The operations are declared in this order on purpose (the
// order of the virtual table); each gives the answer a mode gets when it does
// not override it.
class FHVMode
{
public:
	virtual ~FHVMode() = default;

	virtual EHVModeKind GetKind() const { return EHVModeKind::Other; }
	// Where the pad cursor starts, in simulation units.
	virtual TOptional<FIntPoint> GetFocusPoint() const { return {}; }
	virtual void Tick(float DeltaSeconds) = 0;
	virtual void OnTileClicked(TOptional<FIntPoint> /*Tile*/) {}
	virtual void OnHudButton(uint8 /*Type*/, int32 /*Index*/) {}
	virtual void OnKey(const FKey& /*Key*/) {}
	// The mode's world view while it is alive, else null.
	virtual AHVWorldView* GetWorldView() const = 0;
	// The world point the camera leans towards.
	virtual TOptional<FVector> GetFollowPoint() const { return {}; }
	// The stick's aim in whole degrees, or none.
	virtual void OnAim(TOptional<int32> /*Angle*/) {}
	virtual void SetSneak(bool /*bHeld*/) {}
	virtual bool OnPadKey(const FKey& /*Key*/, bool /*bRepeat*/, TOptional<FIntPoint> /*Tile*/) { return false; }
	virtual void ClearSelection() {}
	virtual void OnEraseClicked(TOptional<FIntPoint> /*Tile*/) {}
	virtual bool IsDirty() const { return false; }
	// True when it saved.
	virtual bool Save() { return true; }
	virtual TOptional<FHVBaseLayout> GetLayoutForTest() const { return {}; }
	// The player is at home: the start menu, a result screen or the builder of
	// one of the player's bases. Only then is a live raid polled, announced and
	// watchable.
	virtual bool IsAtHome() const = 0;
	virtual bool IsTitleScreenEditor() const { return false; }
	virtual bool IsStartMenu() const { return false; }
	virtual bool IsRaidRunning() const { return false; }
	virtual bool CanPause() const { return true; }
	// The base's music cue; None plays the default.
	virtual FName GetBaseMusic() const { return NAME_None; }
};

// Builds the next mode; called once by the controller at the swap.
using FHVModeFactory = TFunction<TUniquePtr<FHVMode>()>;

// The one player controller: everything the running game owns hangs off it.
// It loads the art set, the settings, the save file and the HQ account at
// start, creates the one HUD widget, holds the player's HQ data, the open
// menu screen and exactly one current game mode, and drives everything from
// BeginPlay, PlayerTick, InputKey and EndPlay.
#pragma once

#include "HVArtSet.h"
#include "HVBaseLayout.h"
#include "HVGameAudio.h"
#include "HVPlayerProfile.h"
#include "HVSettings.h"
#include "Platform/CoreUObject/WeakObjectPtr.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/PlayerController.h"

class AHVWorldView;
class FHVHQClient;
class FHVMode;
class FHVSaveStore;
class SHVHud;
struct FHVModeContext;
struct FHVRaidOffer;
enum class EHVRaidOutcome : uint8;

// Builds the next mode; called once by the controller at the swap.
using FHVModeFactory = TFunction<TUniquePtr<FHVMode>()>;

// The open menu screen (the controller's Screen); None leaves input to the mode.
namespace EHVMenuScreen
{
enum Type : uint8
{
	None = 0,
	Paused = 1,
	Settings = 2,
	BaseCode = 3,
	NotSaved = 4,
	SavedAgents = 5,
	Rating = 6,
	Leaderboard = 7,
	IntelEmote = 8,
	Bases = 9,
	Profile = 10,
	Store = 11,
	ClearRun = 12,
	Collection = 13,
	Dossier = 14,
	CaseFile = 15,
	Achievements = 16,
	WhichBase = 17,
	BaseMusic = 18,
	CardPreview = 19,
	RaidThemBack = 20,
	CardsLeft = 21,
	CardAchievement = 22,
};
}

// The kind of one tab of a card screen: SPY STORE has all seven, COLLECTION
// the Emotes, Calling Cards and Music shelves.
namespace EHVShelf
{
enum Type : uint8
{
	Gear = 0,         // Spy Gear with an Intel price
	Emotes = 1,       // catalog looks of kind "emote"
	CallingCards = 2, // catalog looks of kind "card"
	Music = 3,        // catalog looks of kind "song"
	Dossier = 4,      // the paid Dossier
	SpyGear = 5,      // Spy Gear without an Intel price
	Cash = 6,         // the Cash packs
};
}

// The screens drawn in the HUD's store view.
bool HVIsCardScreen(uint8 Screen);

// One kept base of a Case File (an element of the "dossierFile" answer).
struct FHVCaseFileBase
{
	// The raid in which the base was cracked.
	FString Raid;
	// The cracked base's name.
	FString Base;
	// The raider's agent name (the player at that time).
	FString Agent;
	// "escaped" (any letter case): the whole Intel out; else part of it.
	FString Outcome;
	// The base's layout as JSON text; empty when the base was not kept.
	FString Layout;
	// Intel won in that raid.
	int32 Intel = 0;
	// Unix time in milliseconds of the raid.
	int64 At = 0;
	// Badge ids won in that raid.
	TArray<FString> Badges;
};

// Unix milliseconds as "%d %b %Y"; empty below 1.
FString HVFormatDate(int64 UnixMilliseconds);
// An integer with the culture's digit grouping.
FString HVFormatNumber(int64 Value);
// The calling card left in the raid with that id (any letter case), or null.
FHVCardLeft* HVFindCardLeft(TArray<FHVCardLeft>& Cards, const FString& RaidId);
const FHVCardLeft* HVFindCardLeft(const TArray<FHVCardLeft>& Cards, const FString& RaidId);

class AHVPlayerController;
// The rating report of a "rateBase" answer, lines joined by "\n".
FString HVBuildRatingReport(const AHVPlayerController& Controller, const TSharedPtr<FJsonObject>& Answer);
// A camera or guard of the layout last sent to be rated, named by its kind and
// where it stands ("camera by the intel"); empty when the id names neither.
FString HVDescribeSecurity(const AHVPlayerController& Controller, const FString& Id);

UCLASS()
class AHVPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	AHVPlayerController();
	~AHVPlayerController() override;

	// ---- Engine overrides -------------------------------------------------
	void BeginPlay() override;
	void EndPlay(EEndPlayReason::Type Reason) override;
	void PlayerTick(float DeltaSeconds) override;
	bool InputKey(const FInputKeyEventArgs& Params) override;

	// ---- Start-up and settings --------------------------------------------
	// Applies the settings' quality and window mode to the engine.
	void ApplyWindowed();
	// The sound player's scales from the settings' volumes; playing loops follow.
	void ApplyVolumes();

	// ---- Frame loop -------------------------------------------------------
	void PollPadInput(float DeltaSeconds);
	void UpdateMusicMix();

	// ---- Input routing ----------------------------------------------------
	// The pad dispatcher: the text prompt, the open screen, then the mode.
	bool NavigateMenu(const FKey& Key, bool bRepeat);
	// The tile under the mouse pointer.
	TOptional<FIntPoint> GetPointerTile() const;
	// The tile under the builder's pad cursor (always set).
	TOptional<FIntPoint> GetPadCursorTile() const;

	// ---- Menu screens -----------------------------------------------------
	void CloseMenu();
	void OpenPauseMenu();
	void OpenSettings(bool bFromPause);
	void ShowSettings();
	void ChangeSetting(int32 Row, int32 Delta);
	void CloseSettings();
	// NOT SAVED while the mode has changes, else straight to the start menu.
	void OpenNotSaved();
	// One navigation step on the open screen; false when it took nothing.
	bool ConfirmMenu(bool bUp, bool bDown, bool bLeft, bool bRight, bool bConfirm, bool bBack);
	void HandleMenuAction(int32 Row);
	// Redraws the open card screen.
	void RefreshMenuScreen();
	// Every HUD button arrives here (bound through a weak reference).
	void HandleHudButton(uint8 Type, int32 Index);

	// ---- Modes and switching ----------------------------------------------
	FHVModeContext MakeModeContext();
	// Stores the next mode's factory; one already stored is dropped uncalled.
	void SetPendingMode(FHVModeFactory Factory);
	// Swaps in the pending mode, if any.
	void ApplyPendingMode();
	// The start menu, then a profile request.
	void ReturnToTitle();
	void QueueEditBase(const FString& BaseId);
	void QueueTestRun(const FHVBaseLayout& Layout);
	void QueueTrainingRaid();
	void QueueTutorialRaid();
	void QueueWatchRaid(const FString& RaidId);
	TUniquePtr<FHVMode> MakeMenuMode();
	TUniquePtr<FHVMode> MakeEditorMode(const FString& BaseId);
	TUniquePtr<FHVMode> MakeTitleEditorMode();
	TUniquePtr<FHVMode> MakeTrainingRaidMode();
	TUniquePtr<FHVMode> MakeTutorialRaidMode();
	TUniquePtr<FHVMode> MakeTestRunMode(const FHVBaseLayout& Layout, const FHVRaidOffer& Offer);
	TUniquePtr<FHVMode> MakeOnlineRaidMode(const FHVRaidOffer& Offer, const FHVBaseLayout& Layout);
	TUniquePtr<FHVMode> MakeWatchMode(const FString& RaidId);

	// ---- Overview camera --------------------------------------------------
	void UpdateOverviewCamera(float DeltaSeconds);
	void FitOverviewCamera(int32 Width, int32 Height);

	// ---- HQ data ------------------------------------------------------------
	// A whole profile answer, then the open card screen redrawn and the news.
	void ReadProfile(const TSharedPtr<FJsonObject>& Answer);
	void ReadBank(const TSharedPtr<FJsonObject>& Answer);
	void ReadCatalog(const TSharedPtr<FJsonObject>& Answer);
	// A catalog song that has music in the art set.
	bool IsSongWithMusic(const FHVLook& Look) const;
	const FHVLook* FindSongWithMusic() const;

	// ---- Screens and requests of the meta-game ------------------------------
	void RequestProfile();
	void OnStartMenuAction(uint8 Action);
	void PollLiveRaid(float DeltaSeconds);
	void ReadNews(const TSharedPtr<FJsonObject>& Answer);
	void AskAgentName(const FString& Title, bool bRenaming);
	void ShowCardLeftNotice();
	void OnShowCardLeft(
		const FString& Raid, const FString& Card, const FString& Name, const FString& Base, const FString& Ach);
	void RequestFindRaid(const FString& Code, const FString& Owner, const FString& CardRaid);
	void DeferredFindRaid(const FHVRaidOffer& Offer);
	void ShowRaidThemBack();
	void ConfirmRaidThemBack(int32 Choice);
	void ShowCardsLeft();
	void PromptNewBase();
	void PromptRenameBase(const FString& Title);
	void ShowBases();
	void SendReleaseBase();
	void RequestRateBase(const FHVBaseLayout& Layout, const FString& Log);
	void OnTestRunEnded(EHVRaidOutcome Outcome, const FString& Log, int32 IntelPercent, const FHVBaseLayout& Layout,
		const FString& BaseId);
	void OpenStore(uint8 Shelf);
	void ShowStore();
	void ConfirmCollection(uint8 Type, int32 Index);
	void OpenCollection();
	void ShowCollection();
	void EquipLook(const FString& Kind, const FString& Id, const FString& BaseId);
	void CloseCardPreview();
	void OpenIntelEmotePicker(const FString& BaseId);
	void OpenBaseMusicPicker(const FString& BaseId);
	void PreviewEmote(int32 Row);
	void RequestSetEmote(int32 Row);
	void RequestSetMusic(int32 Row);
	void ShowAchievements();
	void ShowCardAchievement();
	void OpenDossier();
	void ShowDossier();
	void RequestDossierFile(int32 Number);
	void ShowCaseFile();
	// Sends the title-screen base to HQ ("setTitle"); Done gets HQ's answer
	// (an empty error when taken) and says whether its builder still exists.
	void RequestSetTitle(const FHVBaseLayout& Layout, TFunction<bool(const FString& Error)> Done);
	void OnSetTitleReply(bool bOk, const TSharedPtr<FJsonValue>& Result, const FString& Error,
		const FString& LayoutJson, const TFunction<bool(const FString& Error)>& Done);

	// ---- HQ requests from the screens ---------------------------------------
	// Each answer handler takes the weak controller first and does nothing once
	// it is gone.
	static void OnRequestProfileReply(
		TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error);
	void SendProfileName(const FString& Name, bool bRenaming);
	static void OnProfileNameReply(TWeakObjectPtr<AHVPlayerController> Weak, bool bRenaming, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	// The name drawn on the player's own calling cards.
	FString AgentNameOrDefault() const;
	static void OnLiveRaidReply(TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Value);

	// ---- Bases and their rating, release and clearing -----------------------
	void SendCreateBase(const FString& Name);
	static void OnCreateBaseReply(
		TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error);
	void SendRenameBase(const FString& BaseId, const FString& Name);
	static void OnRenameBaseReply(TWeakObjectPtr<AHVPlayerController> Weak, FString BaseId, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	static void OnRateBaseReply(TWeakObjectPtr<AHVPlayerController> Weak, int32 Request, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	static void OnReleaseBaseReply(TWeakObjectPtr<AHVPlayerController> Weak, int32 Request, FString KeptTitle,
		bool bOk, TSharedPtr<FJsonValue> Result, FString Error);
	void RequestMarkCleared(const FString& Log);
	static void OnMarkClearedReply(TWeakObjectPtr<AHVPlayerController> Weak, FString BaseId, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	// One base's row text on BASES and PROFILE.
	FString BaseSummaryLine(const FHVPlayerBase& Base) const;
	// The BaseCode screen: the main base's code for friends.
	void OpenBaseCode();

	// ---- Finding raids, raiding back and calling cards left -----------------
	static void OnFindRaidReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Code, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	void RaidThemBack(const FHVCardLeft& Card);
	void OpenCardLeftPopup(const FHVCardLeft& Card, uint8 From);
	// A status text where the open popup or CALLING CARDS LEFT shows it.
	void SetPromptStatus(const FString& Text);
	void SelectCardLeftRow(int32 CardIndex, bool bLook);
	// Starts the online raid of a findRaid answer that waited for the player
	// to be back at home; nothing while none waits or the player is not there.
	void StartWaitingRaid();

	// ---- Profile, saved agents and leaderboard ------------------------------
	void OpenProfile();
	FString ProfileScreenText(int32 Place) const;
	static void OnProfilePlaceReply(TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result);
	void OpenSavedAgents();
	void OpenLeaderboard();
	static void OnLeaderboardReply(
		TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error);

	// ---- Spy Store and the card screens' buttons ----------------------------
	// The action button of a SPY STORE card.
	void ActivateStoreCard(int32 CardIndex);
	// Pre-checks, then the purchase request; its answer redraws the store.
	void BuyGear(const FHVGearItem& Item);
	void BuyLook(const FHVLook& Look);
	void BuyDossier();
	static void OnBuyGearReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Id, FString Name, bool bOnce,
		bool bOk, TSharedPtr<FJsonValue> Result, FString Error);
	static void OnBuyLookReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Name, FString Kind, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	static void OnBuyDossierReply(
		TWeakObjectPtr<AHVPlayerController> Weak, bool bOk, TSharedPtr<FJsonValue> Result, FString Error);

	// ---- Collection and looks ----------------------------------------------
	// A COLLECTION card's action: puts the look on, through WHICH BASE? when
	// an emote or song could go on several bases.
	void OpenWhichBase(int32 CardIndex);
	static void OnEquipLookReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Kind, FString Id, FString BaseId,
		bool bOk, TSharedPtr<FJsonValue> Result, FString Error);
	// A calling card shown as the rival who finds it sees it.
	void OpenCardPreview(const FHVLook& Look);
	// An achievement's badge on the card popup.
	void FillCardWidget(const FHVAchievement& Achievement);
	void FillEmotePicker();
	void FillMusicPicker();
	static void OnSetEmoteReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Emote, FString BaseId, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	static void OnSetMusicReply(TWeakObjectPtr<AHVPlayerController> Weak, FString Song, FString BaseId, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);

	// ---- Achievements ---------------------------------------------------------
	// ACHIEVEMENT ON YOUR CARD for a COLLECTION calling card, and back.
	void OpenCardAchievement(int32 CardIndex);
	void LeaveCardAchievement();
	void SelectCardAchievementRow(int32 CardIndex, bool bSecond);
	// An empty AchId takes the achievement off the card.
	void RequestSetCardAch(const FString& CardId, const FString& AchId);
	static void OnSetCardAchReply(TWeakObjectPtr<AHVPlayerController> Weak, FString CardId, FString AchId, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);

	// ---- Dossier and Case Files -----------------------------------------------
	void SelectDossierRow(int32 CardIndex);
	static void OnCaseFileReply(TWeakObjectPtr<AHVPlayerController> Weak, int32 Request, int32 Number, bool bOk,
		TSharedPtr<FJsonValue> Result, FString Error);
	// A CASE FILE card's "Run Again" (bLook false) or "Look" (bLook true).
	void SelectCaseFileRow(int32 CardIndex, bool bLook);
	// Queues the raid (bRunAgain) or the results screen of a kept base.
	void OpenCaseFileBase(const FHVCaseFileBase& Base, bool bRunAgain);
	TUniquePtr<FHVMode> MakeCaseFileRaidMode(const FHVBaseLayout& Layout, const FHVCaseFileBase& Base, int32 Number);
	TUniquePtr<FHVMode> MakeCaseFileResultsMode(
		const FHVBaseLayout& Layout, const FHVCaseFileBase& Base, int32 Number, const FString& Text);

private:
	friend struct TReflection<AHVPlayerController>;
	friend class FHVControllerTestAccess;

	// The screen opened from a CALLING CARDS LEFT or ACHIEVEMENTS profile row.
	void OpenProfileCardScreen(uint8 NewScreen);
	// The agent-name prompt; Cancel is offered when renaming or when HQ
	// cannot be reached, so an offline player is never held by it.
	void OpenAgentNamePrompt(const FString& Title, bool bRenaming, bool bCanCancel);
	// Builds the online raid of a findRaid answer now, keeping unsaved
	// builder edits as watching a live raid does.
	void StartOnlineRaid(const FHVRaidOffer& Offer, const FHVBaseLayout& Layout);

	// The art data asset.
	UPROPERTY()
	TObjectPtr<UHVArtSet> Art;
	// The one view camera.
	UPROPERTY()
	TObjectPtr<ACameraActor> ViewCamera;

public:
	// The loaded save file.
	TUniquePtr<FHVSaveStore> SaveStore;
	// The HQ client, shared with every mode.
	TSharedPtr<FHVHQClient> HQ;
	// The player's HQ data.
	FHVProfile Profile;
	FHVGameAudio Audio;
	FHVSettings Settings;
	// The open menu screen (EHVMenuScreen).
	uint8 Screen = EHVMenuScreen::None;
	// Shelf kinds of the open card screen.
	TArray<uint8> ShelfKinds;
	// Card index to item index of the open card screen.
	TArray<int32> CardItems;
	// The open Case File.
	int32 CaseFile = 0;
	TArray<FHVCaseFileBase> CaseFileBases;
	bool bCaseFileLoading = false;
	// Case File to open once the start menu is up.
	int32 PendingCaseFile = 0;
	// The look waiting for WHICH BASE?.
	FString PendingLookKind;
	FString PendingLookId;
	TArray<FString> WhichBaseIds;
	TArray<FName> MusicPickerIds;
	FString MusicPickerBase;
	// Song previewed while BASE MUSIC is open; wins over every other music.
	FName PreviewMusic;
	TArray<FName> EmotePickerIds;
	int32 PreviewedEmoteRow = -1;
	FString EmotePickerBase;
	// Base the builder edits; empty: the player's own base.
	FString EditBaseId;
	// Base ids behind the BASES and PROFILE rows.
	TArray<FString> RowBaseIds;
	// Page of six bases shown on BASES.
	int32 BasesPage = 0;
	// Unsaved builder layout kept while a live raid is watched, and its base.
	TOptional<FHVBaseLayout> KeptLayout;
	FString KeptBaseId;
	// SETTINGS was opened from PAUSED.
	bool bSettingsFromPause = false;
	// PAUSED holds the game: the mode is not ticked.
	bool bPaused = false;
	// The live raid for which the raid alert last sounded.
	FString AnnouncedRaidId;
	bool bProfileRequested = false;
	// The layout, run log and base last sent to be rated, and the request's
	// number (older answers are ignored).
	FHVBaseLayout RatingLayout;
	FString RatingLog;
	FString RatingBaseId;
	int32 RatingRequest = 0;
	bool bCanRelease = false;
	bool bReleasing = false;
	// Seconds since the live-raid poll was last sent.
	float LivePollTimer = 0.0f;
	bool bLivePollBusy = false;
	// The live raid on the player's bases that can be watched.
	FString LiveRaidId;
	TSharedPtr<SHVHud> Hud;
	// The current game mode.
	TUniquePtr<FHVMode> Mode;
	// The mode to be built at the next swap.
	FHVModeFactory PendingMode;
	// World view and viewport size of the last camera fit.
	TWeakObjectPtr<AHVWorldView> FittedView;
	FIntPoint FittedViewport{0, 0};
	// The fitted camera position and the depth of the base's centre from it.
	FVector FitPosition{0.0, 0.0, 0.0};
	double FitDistance = 0.0;
	// How far the camera follows the mode's follow point, the smoothed weight
	// in use and the smoothed point.
	float FollowWeight = 0.0f;
	float FollowBlend = 0.0f;
	FVector FollowPoint{0.0, 0.0, 0.0};
	// A gamepad is in use.
	bool UsingPad = false;
	// Last pointer position; below 0 none yet.
	double LastMouseX = -1.0;
	double LastMouseY = -1.0;
	// The builder's pad cursor in simulation units (column, row).
	FVector2D PadCursor{0.0, 0.0};
	// Screen to go back to from the card preview.
	uint8 PreviewReturnScreen = 0;
	// Card whose achievement is being chosen.
	FString CardAchCardId;
	// COLLECTION position to return to.
	int32 SavedTab = 0;
	int32 SavedCard = 0;
	// Calling cards announced by news, oldest first.
	TArray<FHVCardLeft> NewsCards;
	// Raid ids whose calling card was already shown.
	TSet<FString> SeenCardRaids;
	// The calling card on the Raid Them Back popup, the screen it was opened
	// from and the pad-highlighted choice.
	FHVCardLeft RaidBackCard;
	uint8 RaidBackFrom = 0;
	int32 RaidBackChoice = 0;
	// A purchase is under way.
	bool bPurchaseBusy = false;
	// Number of the latest Case File request; older answers are dropped.
	int32 CaseFileRequest = 0;
	// A findRaid answer that came while the player was in a training raid or
	// the tutorial: its raid starts once the player is back at home.
	TSharedPtr<FHVRaidOffer> WaitingOffer;
	TOptional<FHVBaseLayout> WaitingLayout;
};

// The player's HQ data: everything HQ tells the game about the player, kept in
// one record that the controller owns and every menu screen and game mode reads.
// HQ answers fill it key by key: an answer replaces only the fields and lists
// it carries, so what it lacks keeps the earlier data.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/Json/Json.h"

class UHVArtSet;
class UTexture2D;

// One base of the player.
struct FHVPlayerBase
{
	// Base id; empty for the main base.
	FString Base;
	// Base name ("My Base" is shown when empty).
	FString Name;
	// Up for raids.
	bool bUp = false;
	int32 Rating = 0;
	// The code by which friends find it.
	FString Code;
	// Its Intel emote.
	FString Emote;
	// Its raid music (a song id).
	FString Music;
	// Its owner got the whole Intel out of it; raiders see the Spy icon.
	bool bCleared = false;
};

// A calling card, emote or song HQ offers.
struct FHVLook
{
	// "card", "emote" or "song".
	FString Kind;
	FString Id;
	FString Name;
	// One-line description.
	FString Line;
	// Price in Cash; only meaningful with bHasCash.
	int32 Cash = 0;
	// HQ gave a Cash price (0 included): it can be bought with Cash.
	bool bHasCash = false;
	// Price in Intel; only meaningful with bHasIntel.
	int32 Intel = 0;
	// HQ gave an Intel price (0 included): it can be bought with Intel.
	bool bHasIntel = false;
	// Every player has it.
	bool bFree = false;
	// It comes only from the Dossier.
	bool bDossier = false;

	// The word used in texts: "emote", "calling card" or "song".
	FString GetKindLabel() const;
};

// A Spy Gear item of the store's shelf.
struct FHVGearItem
{
	FString Id;
	FString Name;
	// Short description.
	FString Tagline;
	// What the item includes.
	TArray<FString> Includes;
	// Line shown once the player owns it.
	FString OwnedLine;
	// Real-money price in cents; only meaningful with bHasPrice.
	int32 Price = 0;
	bool bHasPrice = false;
	// Intel price; only meaningful with bHasIntel.
	int32 Intel = 0;
	bool bHasIntel = false;
	// It can be owned only once.
	bool bOnce = false;
};

// A Cash pack for sale.
struct FHVCashPack
{
	FString Id;
	// Cash in the pack.
	int32 Cash = 0;
	// Real-money price in cents.
	int32 Price = 0;
};

// This season's Dossier.
struct FHVDossier
{
	// Season name.
	FString Name;
	// Intel per Case File.
	int32 IntelPerFile = 2500;
	// Cash price of the paid Dossier.
	int32 Price = 500;
	// Intel captured this season.
	int32 Intel = 0;
	// Case Files reached.
	int32 File = 0;
	// The paid Dossier is open.
	bool bPaid = false;
	// Free and paid reward of Case File i+1, parallel lists: their length is
	// the number of Case Files.
	TArray<FString> FreeRewards;
	TArray<FString> PaidRewards;
};

// An achievement with its progress.
struct FHVAchievement
{
	FString Id;
	FString Name;
	// Description.
	FString Line;
	// Badge grade: the key of the art set's badge map.
	FString Grade;
	// Target count.
	int32 Goal = 1;
	int32 Progress = 0;
	// Intel reward.
	int32 Intel = 0;
	// Unix time in milliseconds when earned; 0 = not earned.
	int64 At = 0;
	// It may be put on a calling card.
	bool bCard = false;
};

// A base the player raided, to find it again.
struct FHVSavedAgent
{
	// The other player's id.
	FString Id;
	// Their agent name.
	FString Name;
	// Their base's name.
	FString Base;
	// Intel still in that base.
	int32 Left = 0;
};

// A calling card an opponent left in one of the player's bases.
struct FHVCardLeft
{
	// Id of the raid in which the card was left.
	FString Raid;
	// Id of the opponent's calling card.
	FString Card;
	// The opponent's agent name.
	FString Name;
	// Name of the player's base that was cracked.
	FString Base;
	// Unix time in milliseconds, kept as HQ's number.
	double At = 0.0;
	// The opponent has a base up for raids.
	bool bUp = true;
	// Achievement id on the opponent's card.
	FString Ach;
	// Intel left in the opponent's base for this player; 0 = this player
	// already has it; -1 = not told.
	int32 Left = -1;
};

// One news line while a profile answer is read.
struct FHVNewsLine
{
	// Unix time in milliseconds.
	double At = 0.0;
	FString Text;
};

struct FHVProfile
{
	// HQ data is present; screens that need HQ check it.
	bool bLoaded = false;
	// No profile answer has come yet.
	bool bConnecting = true;
	// The agent name.
	FString Name;
	// Intel captured in raids, the leaderboard figure.
	int32 Intel = 0;
	// The Intel emote of the main base.
	FString Emote;
	// The player's rank number.
	int32 Rating = 1000;
	// The code by which friends find the player's base.
	FString Code;
	// The main base is up for raids.
	bool bReleased = false;
	// The player may edit the title-screen base.
	bool bAdmin = false;
	// The one with the empty id is the main base.
	TArray<FHVPlayerBase> Bases;
	// Ids of the Spy Gear the player owns.
	TArray<FString> Gear;
	// Intel to spend.
	int32 Bank = 0;
	// The Cash balance.
	int32 Cash = 0;
	int32 DisguiseKits = 0;
	int32 ExtraFlashes = 0;
	// The No Opposition count.
	int32 NoOpposition = 0;
	// The Spy Gear shelf.
	TArray<FHVGearItem> ShopGear;
	// Every calling card, emote and song HQ offers.
	TArray<FHVLook> Catalog;
	// The looks the player owns: kind to ids.
	TMap<FString, TSet<FString>> OwnedLooks;
	// Id of the equipped calling card.
	FString Card = TEXT("classic");
	// Calling card id to the achievement id put on it.
	TMap<FString, FString> CardAch;
	TArray<FHVCashPack> CashPacks;
	FHVDossier Dossier;
	// Every achievement with its progress.
	TArray<FHVAchievement> Achievements;
	// The newest four news texts, oldest first.
	TArray<FString> News;
	// Second status line of the start menu.
	FString TitleStatus;
	// A findRaid request is under way.
	bool bFindingRaid = false;
	// Bases the player raided.
	TArray<FHVSavedAgent> SavedAgents;
	// Calling cards opponents left in the player's bases.
	TArray<FHVCardLeft> CardsLeft;

	// "disguise" and "flash" give their counts; any other gear 1 when owned, else 0.
	int32 GetGearCount(const FString& Id) const;
	// The first base with that id (an empty id finds the main base), or null.
	FHVPlayerBase* FindBase(const FString& BaseId);
	const FHVPlayerBase* FindBase(const FString& BaseId) const;
	// The first catalog look of that kind and id, or null.
	const FHVLook* FindLook(const FString& Kind, const FString& Id) const;
	bool OwnsLook(const FString& Kind, const FString& Id) const;
	// The achievement put on a calling card, only when it is earned and may
	// go on a card; null otherwise.
	const FHVAchievement* GetCardAchievement(const FString& CardId) const;
	// A base's emote; for the main base without a record, the profile's own.
	FString GetBaseEmote(const FString& BaseId) const;
	// A base's music; empty when there is no such base.
	FString GetBaseMusic(const FString& BaseId) const;
};

// The id a list record is found by: a base's id, an achievement's id.
inline const FString& HVRecordId(const FHVPlayerBase& Record) { return Record.Base; }
inline const FString& HVRecordId(const FHVAchievement& Record) { return Record.Id; }

// The first record of a list whose id equals Id (ASCII letters without case), or null.
template <typename ListType>
auto* HVFindById(ListType& List, const FString& Id)
{
	return List.FindByPredicate([&Id](const auto& Record) { return HVRecordId(Record) == Id; });
}

// The badge texture of an achievement, or null; OutName is emptied first and
// becomes the achievement's name when a badge is found.
UTexture2D* HVFindAchievementBadge(
	const UHVArtSet* Art, const FHVProfile& Profile, const FString& AchId, FString& OutName);

// The readers of HQ answers. Each touches only the keys the answer carries:
// numbers are truncated toward zero, a missing or ill-typed key keeps its
// field, a list is rebuilt only when its key has the right type, and array
// elements that are not objects are skipped. A null answer changes nothing.

// A whole profile answer: the player's fields and lists, the bank and the
// catalog, and the title-screen base it may carry. Redrawing the open screen
// and the news lines are the controller's, after this.
void HVReadProfile(FHVProfile& Profile, const TSharedPtr<FJsonObject>& Answer);
// Currencies and consumables: "bank", "bankTotal", "cash", "noOpposition", "items".
void HVReadBank(FHVProfile& Profile, const TSharedPtr<FJsonObject>& Answer);
// Looks, catalog, Cash packs, Dossier and achievements.
void HVReadCatalog(FHVProfile& Profile, const TSharedPtr<FJsonObject>& Answer);
// The string elements of an array field, in order (other elements skipped);
// unset when the key is missing or not an array.
TOptional<TArray<FString>> HVReadStrings(const FJsonObject& Json, const TCHAR* Key);

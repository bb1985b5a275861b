/*
 * Answers questions about the player's data: what is owned and how many, which look, base or
 * achievement an id names, and which badge belongs to it. The store's cards and purchase checks
 * take their counts and ownership from here. The lookups change nothing themselves, and an id that
 * names nothing gives null, zero, false or empty text.
 */
#include "HVPlayerProfile.h"

#include "HVArtSet.h"

FString FHVLook::GetKindLabel() const
{
	if (Kind == TEXT("emote"))
	{
		return TEXT("emote");
	}
	if (Kind == TEXT("card"))
	{
		return TEXT("calling card");
	}
	return TEXT("song");
}

// Disguises and flashes have counters of their own and can exceed one; other gear is either held
// or not, so it counts 1 or 0.
int32 FHVProfile::GetGearCount(const FString& Id) const
{
	if (Id == TEXT("disguise"))
	{
		return DisguiseKits;
	}
	if (Id == TEXT("flash"))
	{
		return ExtraFlashes;
	}
	return Gear.Contains(Id) ? 1 : 0;
}

FHVPlayerBase* FHVProfile::FindBase(const FString& BaseId)
{
	return HVFindById(Bases, BaseId);
}

const FHVPlayerBase* FHVProfile::FindBase(const FString& BaseId) const
{
	return HVFindById(Bases, BaseId);
}

const FHVLook* FHVProfile::FindLook(const FString& Kind, const FString& Id) const
{
	return Catalog.FindByPredicate([&](const FHVLook& Look) { return Look.Kind == Kind && Look.Id == Id; });
}

bool FHVProfile::OwnsLook(const FString& Kind, const FString& Id) const
{
	const TSet<FString>* Ids = OwnedLooks.Find(Kind);
	return Ids && Ids->Contains(Id);
}

const FHVAchievement* FHVProfile::GetCardAchievement(const FString& CardId) const
{
	const FString* AchId = CardAch.Find(CardId);
	if (!AchId || AchId->IsEmpty())
	{
		return nullptr;
	}
	const FHVAchievement* Found = HVFindById(Achievements, *AchId);
	// A linked achievement still gives null unless it is a card one with At above zero.
	return Found && Found->bCard && Found->At > 0 ? Found : nullptr;
}

FString FHVProfile::GetBaseEmote(const FString& BaseId) const
{
	if (const FHVPlayerBase* Found = FindBase(BaseId))
	{
		return Found->Emote;
	}
	// An empty id that matches no base falls back to the profile's own Emote.
	return BaseId.IsEmpty() ? Emote : FString();
}

FString FHVProfile::GetBaseMusic(const FString& BaseId) const
{
	const FHVPlayerBase* Found = FindBase(BaseId);
	return Found ? Found->Music : FString();
}

UTexture2D* HVFindAchievementBadge(
	const UHVArtSet* Art, const FHVProfile& Profile, const FString& AchId, FString& OutName)
{
	OutName.Empty();
	if (AchId.IsEmpty() || !Art)
	{
		return nullptr;
	}
	const FHVAchievement* Found = HVFindById(Profile.Achievements, AchId);
	if (!Found)
	{
		return nullptr;
	}
	const TObjectPtr<UTexture2D>* Badge = Art->Badges.Find(Found->Grade);
	// OutName is filled only after this test, so name and badge come together or not at all.
	if (!Badge || !Badge->Get())
	{
		return nullptr;
	}
	OutName = Found->Name;
	return Badge->Get();
}

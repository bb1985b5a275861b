// A profile answer is outside input: the readers must take any JSON without
// crashing or hanging, and must keep the records they promise: parallel
// Dossier reward lists, and no shop item, look, saved agent or calling card
// without the ids it is found by. A title base in the answer writes title.json,
// so the profile folder is pointed at a scratch folder first.
#include "HVPlayerProfile.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Json/Json.h"

#include <cstdlib>
#include <string_view>

namespace
{
char ScratchDir[] = "/tmp/hv-fuzz-profile-XXXXXX";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	if (!::mkdtemp(ScratchDir) || ::setenv("HV_USER_SETTINGS_DIR", ScratchDir, 1) != 0)
	{
		std::abort();
	}
	std::atexit([] { IFileManager::Get().DeleteDirectory(*FString::FromUtf8(ScratchDir), false, true); });
	return 0;
}

namespace
{
void CheckRecords(const FHVProfile& P)
{
	bool bBroken = P.Dossier.FreeRewards.Num() != P.Dossier.PaidRewards.Num() || !P.bLoaded || P.bConnecting;
	for (const FHVGearItem& Item : P.ShopGear)
	{
		bBroken |= Item.Id.IsEmpty() || Item.Name.IsEmpty() || (Item.bHasPrice && Item.Price < 0) ||
			(Item.bHasIntel && Item.Intel < 0);
	}
	for (const FHVLook& Look : P.Catalog)
	{
		bBroken |= Look.Kind.IsEmpty() || Look.Id.IsEmpty();
	}
	for (const FHVSavedAgent& Agent : P.SavedAgents)
	{
		bBroken |= Agent.Id.IsEmpty();
	}
	for (const FHVCardLeft& Card : P.CardsLeft)
	{
		bBroken |= Card.Raid.IsEmpty();
	}
	for (const auto& Pair : P.CardAch)
	{
		bBroken |= Pair.Value.IsEmpty();
	}
	if (bBroken)
	{
		std::abort();
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	TSharedPtr<FJsonObject> Answer;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Answer) || !Answer.IsValid())
	{
		return 0;
	}

	FHVProfile Profile;
	HVReadProfile(Profile, Answer);
	CheckRecords(Profile);

	// The same answer read again over its own data, and the purchase readers on it.
	HVReadBank(Profile, Answer);
	HVReadCatalog(Profile, Answer);
	HVReadProfile(Profile, Answer);
	CheckRecords(Profile);

	for (const FHVAchievement& Ach : Profile.Achievements)
	{
		Profile.GetCardAchievement(Ach.Id);
		FString Name;
		HVFindAchievementBadge(nullptr, Profile, Ach.Id, Name);
	}
	for (const FHVPlayerBase& Base : Profile.Bases)
	{
		Profile.GetBaseEmote(Base.Base);
		Profile.GetBaseMusic(Base.Base);
	}
	return 0;
}

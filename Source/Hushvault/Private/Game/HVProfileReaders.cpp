// Reading HQ's answers into the player's HQ data. HQ's numbers arrive as
// doubles; integer fields take them truncated toward zero (saturating, so a
// huge or non-finite number is never undefined behaviour).
#include "HVPlayerProfile.h"
#include "HVTitleBase.h"

namespace
{
using FJsonArray = TArray<TSharedPtr<FJsonValue>>;

// The field is written only when the key holds a usable value, so a missing key leaves the earlier
// value in place. Every reader here builds on that: an answer that carries half the keys updates
// half the fields.
void ReadText(const FJsonObject& Json, const TCHAR* Key, FString& Field)
{
	Json.TryGetStringField(Key, Field);
}

// Same contract as ReadText: a missing flag keeps its last value, so it does not fall back to
// false.
void ReadFlag(const FJsonObject& Json, const TCHAR* Key, bool& Field)
{
	Json.TryGetBoolField(Key, Field);
}

// Returns whether a number was found, so that callers can tell "absent" from "sent as 0"; ReadLook
// relies on it. 12.9 is stored as 12 and -3.7 as -3.
bool ReadInt(const FJsonObject& Json, const TCHAR* Key, int32& Field)
{
	double Value = 0.0;
	if (!Json.TryGetNumberField(Key, Value))
	{
		return false;
	}
	Field = FMath::TruncToInt32(Value);
	return true;
}

// Taken only when above 0; the test is on HQ's number, before truncation.
bool ReadPositiveInt(const FJsonObject& Json, const TCHAR* Key, int32& Field)
{
	double Value = 0.0;
	// Written as !(Value > 0.0) rather than Value <= 0.0 so that a NaN, for which both comparisons
	// are false, is refused too.
	if (!Json.TryGetNumberField(Key, Value) || !(Value > 0.0))
	{
		return false;
	}
	Field = FMath::TruncToInt32(Value);
	return true;
}

// Returns a pointer into the array held by Json, so it is good only as long as that object lives.
// Null covers both a missing key and a value of another type.
const FJsonArray* FindArray(const FJsonObject& Json, const TCHAR* Key)
{
	const FJsonArray* Array = nullptr;
	return Json.TryGetArrayField(Key, Array) ? Array : nullptr;
}

const FJsonObject* FindObject(const FJsonObject& Json, const TCHAR* Key)
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	// The key can hold an object value whose shared pointer is null, hence the second test. The
	// raw pointer returned owns nothing; the JSON tree keeps the object alive.
	return Json.TryGetObjectField(Key, Object) && Object->IsValid() ? Object->Get() : nullptr;
}

// The counterpart of FindObject for an array element, which may itself be a null pointer.
const FJsonObject* AsObject(const TSharedPtr<FJsonValue>& Value)
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	return Value.IsValid() && Value->TryGetObject(Object) && Object->IsValid() ? Object->Get() : nullptr;
}

// Rebuilds List from the object elements of the array under Key, each read
// from a default record; Read says whether the record is kept. Without an
// array under Key the list stays as it was.
template <typename RecordType, typename ReadType>
void ReadList(const FJsonObject& Json, const TCHAR* Key, TArray<RecordType>& List, ReadType Read)
{
	const FJsonArray* Array = FindArray(Json, Key);
	if (!Array)
	{
		return;
	}
	// Emptied only once the array is known to exist, so an empty array from HQ clears the list
	// while a missing key keeps it.
	List.Empty();
	for (const TSharedPtr<FJsonValue>& Value : *Array)
	{
		if (const FJsonObject* Element = AsObject(Value))
		{
			// Declared inside the loop so that a field missing from one element cannot inherit the
			// value of the element before it.
			RecordType Record;
			if (Read(*Element, Record))
			{
				List.Add(std::move(Record));
			}
		}
	}
}

// The string elements of an array value, or unset when it is no array.
TOptional<TArray<FString>> StringsOf(const TSharedPtr<FJsonValue>& Value)
{
	const FJsonArray* Array = nullptr;
	if (!Value.IsValid() || !Value->TryGetArray(Array))
	{
		// Unset is not the same as an empty list: ReadStringList keeps the old list on the first
		// and clears it on the second.
		return {};
	}
	TArray<FString> Strings;
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		FString Text;
		// Elements that give no string are skipped, so positions in the result may not match those
		// in the JSON array.
		if (Element.IsValid() && Element->TryGetString(Text))
		{
			Strings.Add(std::move(Text));
		}
	}
	return Strings;
}

void ReadStringList(const FJsonObject& Json, const TCHAR* Key, TArray<FString>& List)
{
	// The whole list is replaced in one move, never merged with what it held before.
	if (TOptional<TArray<FString>> Strings = HVReadStrings(Json, Key))
	{
		List = std::move(*Strings);
	}
}

void ReadCardAch(const FJsonObject& Json, FHVProfile& Profile)
{
	const FJsonObject* Map = FindObject(Json, TEXT("cardAch"));
	if (!Map)
	{
		return;
	}
	// The map is rebuilt from nothing, so a card that HQ no longer names loses its entry. Members
	// with an empty or unusable id are left out rather than stored as empty text.
	Profile.CardAch.Empty();
	for (const auto& Member : Map->Values)
	{
		FString AchId;
		if (Member.Value.IsValid() && Member.Value->TryGetString(AchId) && !AchId.IsEmpty())
		{
			Profile.CardAch.Add(Member.Key, AchId);
		}
	}
}

void ReadEarned(const FJsonObject& Json, FHVProfile& Profile)
{
	const TOptional<TArray<FString>> Earned = HVReadStrings(Json, TEXT("earned"));
	// With no earned achievements the status text stays untouched. For "earned": ["A", "B"] it
	// becomes "Achievement: A, B".
	if (Earned && Earned->Num() > 0)
	{
		Profile.TitleStatus = FString(TEXT("Achievement: ")) + FString::Join(*Earned, TEXT(", "));
	}
}

// Writes nothing to the profile: the layout goes straight to StoreTitleBase. Both "layout" and
// "at" must be present, otherwise nothing is stored.
void ReadTitle(const FJsonObject& Json)
{
	const FJsonObject* Title = FindObject(Json, TEXT("title"));
	FString Layout;
	double At = 0.0;
	if (Title && Title->TryGetStringField(TEXT("layout"), Layout) && Title->TryGetNumberField(TEXT("at"), At))
	{
		// A base the game cannot read is refused there; nothing else depends on it.
		StoreTitleBase(Layout, FMath::TruncToInt64(At));
	}
}

bool ReadSavedAgent(const FJsonObject& Json, FHVSavedAgent& Agent)
{
	ReadText(Json, TEXT("id"), Agent.Id);
	ReadText(Json, TEXT("name"), Agent.Name);
	ReadText(Json, TEXT("base"), Agent.Base);
	ReadInt(Json, TEXT("left"), Agent.Left);
	// An agent without an id is dropped by ReadList; the other fields may be missing and then keep
	// the defaults of the new record.
	return !Agent.Id.IsEmpty();
}

bool ReadCardLeft(const FJsonObject& Json, FHVCardLeft& Card)
{
	ReadText(Json, TEXT("raid"), Card.Raid);
	ReadText(Json, TEXT("card"), Card.Card);
	ReadText(Json, TEXT("name"), Card.Name);
	ReadText(Json, TEXT("base"), Card.Base);
	Json.TryGetNumberField(TEXT("at"), Card.At);
	ReadFlag(Json, TEXT("up"), Card.bUp);
	ReadText(Json, TEXT("ach"), Card.Ach);
	ReadInt(Json, TEXT("left"), Card.Left);
	// Only the raid id is required here.
	return !Card.Raid.IsEmpty();
}

bool ReadPlayerBase(const FJsonObject& Json, FHVPlayerBase& Base)
{
	bool bMain = false;
	ReadFlag(Json, TEXT("main"), bMain);
	ReadText(Json, TEXT("base"), Base.Base);
	// "main" outranks "base": {"main": true, "base": "x"} still ends with an empty id.
	if (bMain)
	{
		// The main base is the one with the empty id.
		Base.Base.Empty();
	}
	else if (Base.Base.IsEmpty())
	{
		// An entry with no id that is not marked main must go, since the empty id would make it
		// pass for the main base.
		return false;
	}
	ReadText(Json, TEXT("name"), Base.Name);
	ReadFlag(Json, TEXT("up"), Base.bUp);
	ReadInt(Json, TEXT("rating"), Base.Rating);
	ReadText(Json, TEXT("code"), Base.Code);
	ReadText(Json, TEXT("emote"), Base.Emote);
	ReadText(Json, TEXT("music"), Base.Music);
	ReadFlag(Json, TEXT("cleared"), Base.bCleared);
	return true;
}

bool ReadGearItem(const FJsonObject& Json, FHVGearItem& Item)
{
	ReadText(Json, TEXT("id"), Item.Id);
	ReadText(Json, TEXT("name"), Item.Name);
	// An item needs both id and name; the check comes early because the rest is not worth reading
	// for a dropped record.
	if (Item.Id.IsEmpty() || Item.Name.IsEmpty())
	{
		return false;
	}
	ReadText(Json, TEXT("tagline"), Item.Tagline);
	ReadText(Json, TEXT("owned"), Item.OwnedLine);
	ReadStringList(Json, TEXT("includes"), Item.Includes);
	// A price of 0 or below counts as no price here, and Item.Price keeps its default. ReadLook
	// differs: there a price of 0 is a real one.
	Item.bHasPrice = ReadPositiveInt(Json, TEXT("price"), Item.Price);
	Item.bHasIntel = ReadPositiveInt(Json, TEXT("intel"), Item.Intel);
	ReadFlag(Json, TEXT("once"), Item.bOnce);
	return true;
}

bool ReadLook(const FJsonObject& Json, FHVLook& Look)
{
	ReadText(Json, TEXT("kind"), Look.Kind);
	ReadText(Json, TEXT("id"), Look.Id);
	ReadText(Json, TEXT("name"), Look.Name);
	ReadText(Json, TEXT("line"), Look.Line);
	// Any price HQ gives makes the look buyable that way, 0 included.
	Look.bHasCash = ReadInt(Json, TEXT("cash"), Look.Cash);
	Look.bHasIntel = ReadInt(Json, TEXT("intel"), Look.Intel);
	ReadFlag(Json, TEXT("free"), Look.bFree);
	ReadFlag(Json, TEXT("dossier"), Look.bDossier);
	// OwnedLooks is grouped by kind and then id, so a look lacking either could not be matched to
	// it.
	return !Look.Kind.IsEmpty() && !Look.Id.IsEmpty();
}

// Returns true whatever is missing, so each object in "packs" yields a record.
bool ReadCashPack(const FJsonObject& Json, FHVCashPack& Pack)
{
	ReadText(Json, TEXT("id"), Pack.Id);
	ReadInt(Json, TEXT("cash"), Pack.Cash);
	ReadInt(Json, TEXT("price"), Pack.Price);
	return true;
}

bool ReadAchievement(const FJsonObject& Json, FHVAchievement& Ach)
{
	ReadText(Json, TEXT("id"), Ach.Id);
	ReadText(Json, TEXT("name"), Ach.Name);
	ReadText(Json, TEXT("line"), Ach.Line);
	ReadText(Json, TEXT("grade"), Ach.Grade);
	ReadInt(Json, TEXT("goal"), Ach.Goal);
	ReadInt(Json, TEXT("progress"), Ach.Progress);
	ReadInt(Json, TEXT("intel"), Ach.Intel);
	// Read apart from the other numbers because ReadInt fills 32-bit fields only, while this value
	// is truncated to 64 bits.
	double At = 0.0;
	if (Json.TryGetNumberField(TEXT("at"), At))
	{
		Ach.At = FMath::TruncToInt64(At);
	}
	ReadFlag(Json, TEXT("card"), Ach.bCard);
	return true;
}

void ReadOwnedLooks(const FJsonObject& Json, FHVProfile& Profile)
{
	const FJsonObject* Looks = FindObject(Json, TEXT("looks"));
	if (!Looks)
	{
		return;
	}
	// Cleared first, so looks HQ no longer lists disappear. Without a "looks" object the function
	// has already returned and the old sets stay.
	Profile.OwnedLooks.Empty();
	for (const auto& Member : Looks->Values)
	{
		// A kind gets its entry even when HQ sends no array for it.
		TSet<FString>& Ids = Profile.OwnedLooks.FindOrAdd(Member.Key);
		if (const TOptional<TArray<FString>> Strings = StringsOf(Member.Value))
		{
			for (const FString& Id : *Strings)
			{
				// The set folds duplicates, so an id sent twice is held once.
				Ids.Add(Id);
			}
		}
	}
}

void ReadDossier(const FJsonObject& Json, FHVDossier& Dossier)
{
	const FJsonObject* Object = FindObject(Json, TEXT("dossier"));
	if (!Object)
	{
		return;
	}
	// The single fields are updated in place, so they change even when the answer has no "files"
	// array and the reward lists are kept.
	ReadText(*Object, TEXT("name"), Dossier.Name);
	// A number of 0 or below is ignored and the previous value stays.
	ReadPositiveInt(*Object, TEXT("intelPerFile"), Dossier.IntelPerFile);
	ReadInt(*Object, TEXT("price"), Dossier.Price);
	ReadInt(*Object, TEXT("intel"), Dossier.Intel);
	ReadInt(*Object, TEXT("file"), Dossier.File);
	ReadFlag(*Object, TEXT("paid"), Dossier.bPaid);
	const FJsonArray* Files = FindArray(*Object, TEXT("files"));
	if (!Files)
	{
		return;
	}
	// One entry per Case File in both lists, so every element counts, even
	// one that is no object.
	Dossier.FreeRewards.Empty();
	Dossier.PaidRewards.Empty();
	for (const TSharedPtr<FJsonValue>& Value : *Files)
	{
		// Both start empty and are added in every pass, which keeps index N in both lists on the
		// same file. [{"free": "a"}, 5, {"paid": "b"}] gives free {"a", "", ""} and paid {"", "",
		// "b"}.
		FString Free, Paid;
		if (const FJsonObject* File = AsObject(Value))
		{
			ReadText(*File, TEXT("free"), Free);
			ReadText(*File, TEXT("paid"), Paid);
		}
		Dossier.FreeRewards.Add(std::move(Free));
		Dossier.PaidRewards.Add(std::move(Paid));
	}
}
}

TOptional<TArray<FString>> HVReadStrings(const FJsonObject& Json, const TCHAR* Key)
{
	// A missing key gives a null value pointer, which StringsOf reports as unset, the same as a
	// value that is no array.
	return StringsOf(Json.TryGetField(Key));
}

// Also run by HVReadProfile on the full answer, so these keys sit at the top level in both cases.
// A null answer changes nothing.
void HVReadBank(FHVProfile& Profile, const TSharedPtr<FJsonObject>& Answer)
{
	if (!Answer.IsValid())
	{
		return;
	}
	const FJsonObject& Json = *Answer;
	// "bankTotal" wins over "bank" when both come.
	ReadInt(Json, TEXT("bank"), Profile.Bank);
	ReadInt(Json, TEXT("bankTotal"), Profile.Bank);
	ReadInt(Json, TEXT("cash"), Profile.Cash);
	ReadInt(Json, TEXT("noOpposition"), Profile.NoOpposition);
	// The two item counts are nested one level down; without "items" both keep their values.
	if (const FJsonObject* Items = FindObject(Json, TEXT("items")))
	{
		ReadInt(*Items, TEXT("disguise"), Profile.DisguiseKits);
		ReadInt(*Items, TEXT("flash"), Profile.ExtraFlashes);
	}
}

// Each part is read independently: an answer with only "packs" replaces the packs and leaves
// looks, catalog, dossier and achievements as they were.
void HVReadCatalog(FHVProfile& Profile, const TSharedPtr<FJsonObject>& Answer)
{
	if (!Answer.IsValid())
	{
		return;
	}
	const FJsonObject& Json = *Answer;
	ReadOwnedLooks(Json, Profile);
	ReadList(Json, TEXT("catalog"), Profile.Catalog, ReadLook);
	ReadList(Json, TEXT("packs"), Profile.CashPacks, ReadCashPack);
	ReadDossier(Json, Profile.Dossier);
	ReadList(Json, TEXT("achievements"), Profile.Achievements, ReadAchievement);
}

void HVReadProfile(FHVProfile& Profile, const TSharedPtr<FJsonObject>& Answer)
{
	if (!Answer.IsValid())
	{
		return;
	}
	const FJsonObject& Json = *Answer;
	// Set for any valid answer, even one with no known keys. The builder HUD reads bLoaded to
	// decide whether Rename and Send the Bots can be used.
	Profile.bLoaded = true;
	Profile.bConnecting = false;
	ReadText(Json, TEXT("name"), Profile.Name);
	ReadInt(Json, TEXT("intel"), Profile.Intel);
	ReadInt(Json, TEXT("rating"), Profile.Rating);
	ReadText(Json, TEXT("code"), Profile.Code);
	ReadText(Json, TEXT("emote"), Profile.Emote);
	ReadFlag(Json, TEXT("released"), Profile.bReleased);
	ReadFlag(Json, TEXT("admin"), Profile.bAdmin);
	// These two take the shared pointer and test it again, because they can also be called on
	// their own with a smaller answer.
	HVReadBank(Profile, Answer);
	HVReadCatalog(Profile, Answer);
	ReadText(Json, TEXT("card"), Profile.Card);
	ReadCardAch(Json, Profile);
	ReadEarned(Json, Profile);
	ReadTitle(Json);
	ReadList(Json, TEXT("agents"), Profile.SavedAgents, ReadSavedAgent);
	ReadList(Json, TEXT("cards"), Profile.CardsLeft, ReadCardLeft);
	ReadList(Json, TEXT("bases"), Profile.Bases, ReadPlayerBase);
	ReadStringList(Json, TEXT("gear"), Profile.Gear);
	ReadList(Json, TEXT("shop"), Profile.ShopGear, ReadGearItem);
}

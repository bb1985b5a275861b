/*
 * Checks how JSON answers are read into a player profile and how the profile's lookups then
 * behave. Most tests turn a literal JSON text into an object, pass it to the full profile reader
 * or to the separate bank or catalog reader, and compare the fields. An answer is merged into the
 * profile it is given: an absent or mistyped key leaves the old value, while a list that is
 * present replaces the old one. Records without their identifying keys are dropped, and numbers
 * are truncated and held within the range of their field. The last test also goes through the
 * title base cache, which is shared by the whole process, so it resets that cache before and
 * after.
 */
#include "HVArtSet.h"
#include "HVLayoutJson.h"
#include "HVPlayerProfile.h"
#include "HVTitleBase.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Json/Json.h"
#include "Rules/LayoutFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Bad JSON is reported with its text but does not end the test, since a fatal gtest assertion
// cannot be used in a function that returns a value.
TSharedPtr<FJsonObject> Answer(const FString& Text)
{
	TSharedPtr<FJsonObject> Obj;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Obj)) << Text.ToUtf8();
	return Obj;
}

// The profile is taken by value, so passing an existing one plays a later answer on top of it and
// leaves the caller's copy as it was.
FHVProfile Read(const TCHAR* Text, FHVProfile Profile = FHVProfile())
{
	HVReadProfile(Profile, Answer(Text));
	return Profile;
}

// A profile answer that fills every list, to see which ones a later answer keeps.
const TCHAR* FullAnswer = TEXT(R"({
	"name": "Vesper", "intel": 40, "rating": 1200, "code": "AB12", "emote": "wink",
	"released": true, "admin": true, "bank": 7, "cash": 90, "noOpposition": 2,
	"items": {"disguise": 3, "flash": 4},
	"looks": {"card": ["neon"]},
	"catalog": [{"kind": "card", "id": "neon", "name": "Neon"}],
	"packs": [{"id": "p1", "cash": 100, "price": 199}],
	"dossier": {"name": "S1", "intelPerFile": 3000, "files": [{"free": "a", "paid": "b"}]},
	"achievements": [{"id": "first", "at": 5, "card": true}],
	"card": "neon", "cardAch": {"neon": "first"},
	"agents": [{"id": "u2", "name": "Rook"}],
	"cards": [{"raid": "r1", "card": "neon"}],
	"bases": [{"main": true, "name": "Home"}, {"base": "b2", "name": "Second"}],
	"gear": ["briefcase"],
	"shop": [{"id": "briefcase", "name": "Briefcase", "price": 499}]
})");
}

TEST(PlayerProfile, AnAnswerReplacesOnlyWhatItCarries)
{
	// Starting point for the three answers below. Read works on a copy, so each of them meets the
	// same full profile and not the result of the one before.
	const FHVProfile Full = Read(FullAnswer);
	// Any profile answer marks the profile as loaded and ends the connecting state, whichever keys
	// it carries.
	EXPECT_TRUE(Full.bLoaded);
	EXPECT_FALSE(Full.bConnecting);

	// Nothing but an unrelated key: every field and list stays.
	const FHVProfile Kept = Read(TEXT(R"({"unrelated": 1})"), Full);
	EXPECT_EQ(Kept.Name, TEXT("Vesper"));
	EXPECT_EQ(Kept.Rating, 1200);
	EXPECT_EQ(Kept.Bank, 7);
	EXPECT_EQ(Kept.DisguiseKits, 3);
	EXPECT_EQ(Kept.Bases.Num(), 2);
	EXPECT_EQ(Kept.Gear.Num(), 1);
	EXPECT_EQ(Kept.ShopGear.Num(), 1);
	EXPECT_EQ(Kept.Catalog.Num(), 1);
	EXPECT_EQ(Kept.CashPacks.Num(), 1);
	EXPECT_EQ(Kept.Achievements.Num(), 1);
	EXPECT_EQ(Kept.SavedAgents.Num(), 1);
	EXPECT_EQ(Kept.CardsLeft.Num(), 1);
	EXPECT_TRUE(Kept.OwnsLook(TEXT("card"), TEXT("neon")));
	EXPECT_EQ(Kept.CardAch.Num(), 1);
	// 3000 is not the default of 2500, so this tells a value that was kept from one that was
	// reset.
	EXPECT_EQ(Kept.Dossier.IntelPerFile, 3000);
	EXPECT_EQ(Kept.Dossier.FreeRewards.Num(), 1);

	// Keys of the wrong type count as missing, lists and maps included.
	const FHVProfile Mistyped = Read(TEXT(R"({
		"name": 5, "rating": "9", "released": 0, "bank": null, "items": [1],
		"bases": {}, "gear": "briefcase", "shop": 1, "catalog": {}, "looks": [], "cardAch": [],
		"agents": null, "cards": "x", "achievements": {}, "packs": 3, "dossier": [],
		"card": false
	})"), Full);
	EXPECT_EQ(Mistyped.Name, TEXT("Vesper"));
	// The string "9" is not parsed as a number, so the old rating stays.
	EXPECT_EQ(Mistyped.Rating, 1200);
	// Nor is the number 0 taken as false: the flag keeps its earlier true.
	EXPECT_TRUE(Mistyped.bReleased);
	EXPECT_EQ(Mistyped.Bank, 7);
	// Here "items" is an array where an object is expected, so neither item count is touched.
	EXPECT_EQ(Mistyped.ExtraFlashes, 4);
	EXPECT_EQ(Mistyped.Card, TEXT("neon"));
	EXPECT_EQ(Mistyped.Bases.Num(), 2);
	EXPECT_EQ(Mistyped.Gear.Num(), 1);
	EXPECT_EQ(Mistyped.ShopGear.Num(), 1);
	EXPECT_EQ(Mistyped.Catalog.Num(), 1);
	EXPECT_EQ(Mistyped.OwnedLooks.Num(), 1);
	EXPECT_EQ(Mistyped.CardAch.Num(), 1);
	EXPECT_EQ(Mistyped.SavedAgents.Num(), 1);
	EXPECT_EQ(Mistyped.CardsLeft.Num(), 1);
	EXPECT_EQ(Mistyped.Achievements.Num(), 1);
	EXPECT_EQ(Mistyped.CashPacks.Num(), 1);
	EXPECT_EQ(Mistyped.Dossier.Name, TEXT("S1"));

	// Present, empty lists empty theirs.
	const FHVProfile Emptied = Read(TEXT(R"({
		"bases": [], "gear": [], "shop": [], "catalog": [], "looks": {}, "cardAch": {},
		"agents": [], "cards": [], "achievements": [], "packs": [], "dossier": {"files": []}
	})"), Full);
	// An empty list is different from a missing one: it says that the player has none, and the old
	// records must go.
	EXPECT_TRUE(Emptied.Bases.IsEmpty());
	EXPECT_TRUE(Emptied.Gear.IsEmpty());
	EXPECT_TRUE(Emptied.ShopGear.IsEmpty());
	EXPECT_TRUE(Emptied.Catalog.IsEmpty());
	EXPECT_EQ(Emptied.OwnedLooks.Num(), 0);
	EXPECT_EQ(Emptied.CardAch.Num(), 0);
	EXPECT_TRUE(Emptied.SavedAgents.IsEmpty());
	EXPECT_TRUE(Emptied.CardsLeft.IsEmpty());
	EXPECT_TRUE(Emptied.Achievements.IsEmpty());
	EXPECT_TRUE(Emptied.CashPacks.IsEmpty());
	EXPECT_TRUE(Emptied.Dossier.FreeRewards.IsEmpty());
	EXPECT_TRUE(Emptied.Dossier.PaidRewards.IsEmpty());
	// The dossier is merged key by key. This answer carried only its "files", so both reward lists
	// were emptied and the name stayed.
	EXPECT_EQ(Emptied.Dossier.Name, TEXT("S1"));
}

// Every key of the profile, bank and catalog answers lands in its own field:
// each value below is given once, so two keys read into each other's fields
// (or one field read twice) show as wrong values in two rows.
TEST(PlayerProfile, EachKeyLandsInItsOwnField)
{
	// The numbers run from 101 to 125 without a repeat and the strings carry a prefix for their
	// record, so a wrong value shows which key it came from. A new key needs a value of its own
	// here and a row below.
	const TCHAR* Text = TEXT(R"({
		"name": "p-name", "intel": 101, "rating": 102, "code": "p-code", "emote": "p-emote", "card": "p-card",
		"cardAch": {"p-card": "p-ach"}, "earned": ["p-earned"], "gear": ["p-gear"],
		"bases": [{"base": "b-base", "name": "b-name", "rating": 103, "code": "b-code", "emote": "b-emote",
			"music": "b-music"}],
		"agents": [{"id": "a-id", "name": "a-name", "base": "a-base", "left": 104}],
		"cards": [{"raid": "c-raid", "card": "c-card", "name": "c-name", "base": "c-base", "at": 105, "ach": "c-ach",
			"left": 106}],
		"shop": [{"id": "g-id", "name": "g-name", "tagline": "g-tagline", "owned": "g-owned", "includes": ["g-inc"],
			"price": 107, "intel": 108}],
		"bank": 109, "cash": 110, "noOpposition": 111, "items": {"disguise": 112, "flash": 113},
		"looks": {"l-kind": ["l-id"]},
		"catalog": [{"kind": "k-kind", "id": "k-id", "name": "k-name", "line": "k-line", "cash": 114, "intel": 115}],
		"packs": [{"id": "pk-id", "cash": 116, "price": 117}],
		"dossier": {"name": "d-name", "intelPerFile": 118, "price": 119, "intel": 120, "file": 121,
			"files": [{"free": "d-free", "paid": "d-paid"}]},
		"achievements": [{"id": "h-id", "name": "h-name", "line": "h-line", "grade": "h-grade", "goal": 122,
			"progress": 123, "intel": 124, "at": 125}]
	})");
	// Names the separate reader that must also fill the field. Profile means that only the full
	// reader does; the full reader has to fill the fields of all three groups.
	enum class EReader
	{
		Profile,
		Bank,
		Catalog,
	};
	using FField = FString (*)(const FHVProfile&);
	struct FRow
	{
		const char* Key;
		EReader Reader;
		// A plain function pointer is enough because the lambdas in the table capture nothing.
		FField Field;
		const TCHAR* Expected;
	};
	// Each row reads its field as text; list fields read the list's first
	// record (an empty list reads as a default record's values).
#define HV_NUM(Expr) [](const FHVProfile& P) { return FString::Printf(TEXT("%lld"), static_cast<int64>(Expr)); }
// Both macros build such a lambda. The cast in HV_NUM lets int32, int64, double and bool fields
// share one format, so an owned look reads as "1". Commas in the argument are fine as long as they
// stand inside parentheses.
#define HV_TEXT(Expr) [](const FHVProfile& P) { return FString(Expr); }
	// Two rows do not read a stored value directly: "earned" is checked through the status line
	// made from it, and "looks" through OwnsLook. The Num() tests keep a row from indexing an
	// empty list, so a lost record shows as a wrong value and not as a crash.
	const FRow Rows[] = {
		{"name", EReader::Profile, HV_TEXT(P.Name), TEXT("p-name")},
		{"intel", EReader::Profile, HV_NUM(P.Intel), TEXT("101")},
		{"rating", EReader::Profile, HV_NUM(P.Rating), TEXT("102")},
		{"code", EReader::Profile, HV_TEXT(P.Code), TEXT("p-code")},
		{"emote", EReader::Profile, HV_TEXT(P.Emote), TEXT("p-emote")},
		{"card", EReader::Profile, HV_TEXT(P.Card), TEXT("p-card")},
		{"cardAch", EReader::Profile, HV_TEXT(P.CardAch.FindRef(TEXT("p-card"))), TEXT("p-ach")},
		{"earned", EReader::Profile, HV_TEXT(P.TitleStatus), TEXT("Achievement: p-earned")},
		{"gear", EReader::Profile, HV_TEXT(FString::Join(P.Gear, TEXT(","))), TEXT("p-gear")},
		{"bases.base", EReader::Profile, HV_TEXT(P.Bases.Num() ? P.Bases[0].Base : FString()), TEXT("b-base")},
		{"bases.name", EReader::Profile, HV_TEXT(P.Bases.Num() ? P.Bases[0].Name : FString()), TEXT("b-name")},
		{"bases.rating", EReader::Profile, HV_NUM(P.Bases.Num() ? P.Bases[0].Rating : 0), TEXT("103")},
		{"bases.code", EReader::Profile, HV_TEXT(P.Bases.Num() ? P.Bases[0].Code : FString()), TEXT("b-code")},
		{"bases.emote", EReader::Profile, HV_TEXT(P.Bases.Num() ? P.Bases[0].Emote : FString()), TEXT("b-emote")},
		{"bases.music", EReader::Profile, HV_TEXT(P.Bases.Num() ? P.Bases[0].Music : FString()), TEXT("b-music")},
		{"agents.id", EReader::Profile, HV_TEXT(P.SavedAgents.Num() ? P.SavedAgents[0].Id : FString()), TEXT("a-id")},
		{"agents.name", EReader::Profile, HV_TEXT(P.SavedAgents.Num() ? P.SavedAgents[0].Name : FString()),
			TEXT("a-name")},
		{"agents.base", EReader::Profile, HV_TEXT(P.SavedAgents.Num() ? P.SavedAgents[0].Base : FString()),
			TEXT("a-base")},
		{"agents.left", EReader::Profile, HV_NUM(P.SavedAgents.Num() ? P.SavedAgents[0].Left : 0), TEXT("104")},
		{"cards.raid", EReader::Profile, HV_TEXT(P.CardsLeft.Num() ? P.CardsLeft[0].Raid : FString()), TEXT("c-raid")},
		{"cards.card", EReader::Profile, HV_TEXT(P.CardsLeft.Num() ? P.CardsLeft[0].Card : FString()), TEXT("c-card")},
		{"cards.name", EReader::Profile, HV_TEXT(P.CardsLeft.Num() ? P.CardsLeft[0].Name : FString()), TEXT("c-name")},
		{"cards.base", EReader::Profile, HV_TEXT(P.CardsLeft.Num() ? P.CardsLeft[0].Base : FString()), TEXT("c-base")},
		{"cards.at", EReader::Profile, HV_NUM(P.CardsLeft.Num() ? P.CardsLeft[0].At : 0), TEXT("105")},
		{"cards.ach", EReader::Profile, HV_TEXT(P.CardsLeft.Num() ? P.CardsLeft[0].Ach : FString()), TEXT("c-ach")},
		{"cards.left", EReader::Profile, HV_NUM(P.CardsLeft.Num() ? P.CardsLeft[0].Left : 0), TEXT("106")},
		{"shop.id", EReader::Profile, HV_TEXT(P.ShopGear.Num() ? P.ShopGear[0].Id : FString()), TEXT("g-id")},
		{"shop.name", EReader::Profile, HV_TEXT(P.ShopGear.Num() ? P.ShopGear[0].Name : FString()), TEXT("g-name")},
		{"shop.tagline", EReader::Profile, HV_TEXT(P.ShopGear.Num() ? P.ShopGear[0].Tagline : FString()),
			TEXT("g-tagline")},
		{"shop.owned", EReader::Profile, HV_TEXT(P.ShopGear.Num() ? P.ShopGear[0].OwnedLine : FString()),
			TEXT("g-owned")},
		{"shop.includes", EReader::Profile,
			HV_TEXT(P.ShopGear.Num() ? FString::Join(P.ShopGear[0].Includes, TEXT(",")) : FString()), TEXT("g-inc")},
		{"shop.price", EReader::Profile, HV_NUM(P.ShopGear.Num() ? P.ShopGear[0].Price : 0), TEXT("107")},
		{"shop.intel", EReader::Profile, HV_NUM(P.ShopGear.Num() ? P.ShopGear[0].Intel : 0), TEXT("108")},
		{"bank", EReader::Bank, HV_NUM(P.Bank), TEXT("109")},
		{"cash", EReader::Bank, HV_NUM(P.Cash), TEXT("110")},
		{"noOpposition", EReader::Bank, HV_NUM(P.NoOpposition), TEXT("111")},
		{"items.disguise", EReader::Bank, HV_NUM(P.DisguiseKits), TEXT("112")},
		{"items.flash", EReader::Bank, HV_NUM(P.ExtraFlashes), TEXT("113")},
		{"looks", EReader::Catalog, HV_NUM(P.OwnsLook(TEXT("l-kind"), TEXT("l-id"))), TEXT("1")},
		{"catalog.kind", EReader::Catalog, HV_TEXT(P.Catalog.Num() ? P.Catalog[0].Kind : FString()), TEXT("k-kind")},
		{"catalog.id", EReader::Catalog, HV_TEXT(P.Catalog.Num() ? P.Catalog[0].Id : FString()), TEXT("k-id")},
		{"catalog.name", EReader::Catalog, HV_TEXT(P.Catalog.Num() ? P.Catalog[0].Name : FString()), TEXT("k-name")},
		{"catalog.line", EReader::Catalog, HV_TEXT(P.Catalog.Num() ? P.Catalog[0].Line : FString()), TEXT("k-line")},
		{"catalog.cash", EReader::Catalog, HV_NUM(P.Catalog.Num() ? P.Catalog[0].Cash : 0), TEXT("114")},
		{"catalog.intel", EReader::Catalog, HV_NUM(P.Catalog.Num() ? P.Catalog[0].Intel : 0), TEXT("115")},
		{"packs.id", EReader::Catalog, HV_TEXT(P.CashPacks.Num() ? P.CashPacks[0].Id : FString()), TEXT("pk-id")},
		{"packs.cash", EReader::Catalog, HV_NUM(P.CashPacks.Num() ? P.CashPacks[0].Cash : 0), TEXT("116")},
		{"packs.price", EReader::Catalog, HV_NUM(P.CashPacks.Num() ? P.CashPacks[0].Price : 0), TEXT("117")},
		{"dossier.name", EReader::Catalog, HV_TEXT(P.Dossier.Name), TEXT("d-name")},
		{"dossier.intelPerFile", EReader::Catalog, HV_NUM(P.Dossier.IntelPerFile), TEXT("118")},
		{"dossier.price", EReader::Catalog, HV_NUM(P.Dossier.Price), TEXT("119")},
		{"dossier.intel", EReader::Catalog, HV_NUM(P.Dossier.Intel), TEXT("120")},
		{"dossier.file", EReader::Catalog, HV_NUM(P.Dossier.File), TEXT("121")},
		{"dossier.files.free", EReader::Catalog, HV_TEXT(FString::Join(P.Dossier.FreeRewards, TEXT(","))),
			TEXT("d-free")},
		{"dossier.files.paid", EReader::Catalog, HV_TEXT(FString::Join(P.Dossier.PaidRewards, TEXT(","))),
			TEXT("d-paid")},
		{"achievements.id", EReader::Catalog, HV_TEXT(P.Achievements.Num() ? P.Achievements[0].Id : FString()),
			TEXT("h-id")},
		{"achievements.name", EReader::Catalog, HV_TEXT(P.Achievements.Num() ? P.Achievements[0].Name : FString()),
			TEXT("h-name")},
		{"achievements.line", EReader::Catalog, HV_TEXT(P.Achievements.Num() ? P.Achievements[0].Line : FString()),
			TEXT("h-line")},
		{"achievements.grade", EReader::Catalog, HV_TEXT(P.Achievements.Num() ? P.Achievements[0].Grade : FString()),
			TEXT("h-grade")},
		{"achievements.goal", EReader::Catalog, HV_NUM(P.Achievements.Num() ? P.Achievements[0].Goal : 0),
			TEXT("122")},
		{"achievements.progress", EReader::Catalog, HV_NUM(P.Achievements.Num() ? P.Achievements[0].Progress : 0),
			TEXT("123")},
		{"achievements.intel", EReader::Catalog, HV_NUM(P.Achievements.Num() ? P.Achievements[0].Intel : 0),
			TEXT("124")},
		{"achievements.at", EReader::Catalog, HV_NUM(P.Achievements.Num() ? P.Achievements[0].At : 0), TEXT("125")},
	};
#undef HV_NUM
#undef HV_TEXT
	// All three readers get the same complete object, so a reader that takes a key outside its own
	// group has the chance to show it.
	const TSharedPtr<FJsonObject> Json = Answer(Text);
	FHVProfile Whole;
	HVReadProfile(Whole, Json);
	// The bank and catalog answers come on their own too, read by their own readers.
	FHVProfile BankOnly;
	HVReadBank(BankOnly, Json);
	FHVProfile CatalogOnly;
	HVReadCatalog(CatalogOnly, Json);
	// Supplies the default values expected wherever a separate reader must leave a field alone.
	const FHVProfile Untouched;
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Key);
		EXPECT_EQ(Row.Field(Whole).ToUtf8(), FString(Row.Expected).ToUtf8());
		// For a bank row the bank reader must give the value from the text; for any other row the
		// field must still equal the default. The next check does the same for the catalog reader.
		EXPECT_EQ(Row.Field(BankOnly).ToUtf8(),
			(Row.Reader == EReader::Bank ? FString(Row.Expected) : Row.Field(Untouched)).ToUtf8());
		EXPECT_EQ(Row.Field(CatalogOnly).ToUtf8(),
			(Row.Reader == EReader::Catalog ? FString(Row.Expected) : Row.Field(Untouched)).ToUtf8());
	}

	// Flags are only true or false, so each is set alone: exactly its own
	// field turns from its default.
	const TCHAR* Skeleton = TEXT(R"({
		"released": @released@, "admin": @admin@,
		"bases": [{"base": "b", "main": @main@, "up": @up@, "cleared": @cleared@}],
		"shop": [{"id": "g", "name": "G", "once": @once@}],
		"catalog": [{"kind": "card", "id": "c", "free": @free@, "dossier": @dossier@}],
		"dossier": {"paid": @paid@},
		"achievements": [{"id": "h", "card": @achcard@}],
		"cards": [{"raid": "r", "up": @cardsup@}]
	})");
	using FFlag = bool (*)(const FHVProfile&);
	struct FFlagRow
	{
		// Serves as the name between the @ signs in the skeleton and as the label of a failure. It
		// differs from the JSON key where that key occurs in more than one record: "cardsup" is
		// the "up" of a card, "achcard" the "card" of an achievement.
		const TCHAR* Key;
		// The value the field has when its flag is not the one being set. It is true for "cardsup"
		// alone, so that row is tested by sending false.
		bool bDefault;
		FFlag Field;
	};
	// "main" has no field of its own to look at. A main base is stored under the empty id, so the
	// row checks whether the id "b" from the skeleton was dropped.
	const FFlagRow Flags[] = {
		{TEXT("released"), false, [](const FHVProfile& P) { return P.bReleased; }},
		{TEXT("admin"), false, [](const FHVProfile& P) { return P.bAdmin; }},
		{TEXT("main"), false, [](const FHVProfile& P) { return P.Bases.Num() == 1 && P.Bases[0].Base.IsEmpty(); }},
		{TEXT("up"), false, [](const FHVProfile& P) { return P.Bases.Num() == 1 && P.Bases[0].bUp; }},
		{TEXT("cleared"), false, [](const FHVProfile& P) { return P.Bases.Num() == 1 && P.Bases[0].bCleared; }},
		{TEXT("once"), false, [](const FHVProfile& P) { return P.ShopGear.Num() == 1 && P.ShopGear[0].bOnce; }},
		{TEXT("free"), false, [](const FHVProfile& P) { return P.Catalog.Num() == 1 && P.Catalog[0].bFree; }},
		{TEXT("dossier"), false, [](const FHVProfile& P) { return P.Catalog.Num() == 1 && P.Catalog[0].bDossier; }},
		{TEXT("paid"), false, [](const FHVProfile& P) { return P.Dossier.bPaid; }},
		{TEXT("achcard"), false,
			[](const FHVProfile& P) { return P.Achievements.Num() == 1 && P.Achievements[0].bCard; }},
		{TEXT("cardsup"), true, [](const FHVProfile& P) { return P.CardsLeft.Num() == 1 && P.CardsLeft[0].bUp; }},
	};
	// One answer is built for each flag, with that flag turned and the others at their defaults.
	for (const FFlagRow& Set : Flags)
	{
		SCOPED_TRACE(FString(Set.Key).ToUtf8());
		// This name hides the helper function Answer inside the loop. Read still calls the helper,
		// so the text goes through it below.
		FString Answer = Skeleton;
		for (const FFlagRow& Flag : Flags)
		{
			// Rows are told apart by address, which works because both loops go over the same
			// array by reference.
			const bool bValue = &Flag == &Set ? !Flag.bDefault : Flag.bDefault;
			// The @ signs on both sides keep "up" from matching inside "@cardsup@". A placeholder
			// left over would make the text invalid JSON.
			Answer.ReplaceInline(*(TEXT("@") + FString(Flag.Key) + TEXT("@")), bValue ? TEXT("true") : TEXT("false"),
				ESearchCase::CaseSensitive);
		}
		const FHVProfile P = Read(*Answer);
		// Looks at all the flags and not just the one that was set, so a flag that also reaches
		// another field is caught.
		for (const FFlagRow& Flag : Flags)
		{
			EXPECT_EQ(Flag.Field(P), &Flag == &Set ? !Flag.bDefault : Flag.bDefault) << FString(Flag.Key).ToUtf8();
		}
	}
}

TEST(PlayerProfile, NullAnswerChangesNothing)
{
	FHVProfile Profile;
	HVReadProfile(Profile, nullptr);
	HVReadBank(Profile, nullptr);
	HVReadCatalog(Profile, nullptr);
	// A null object does not count as an answer: the profile goes on waiting as it did when it was
	// created.
	EXPECT_FALSE(Profile.bLoaded);
	EXPECT_TRUE(Profile.bConnecting);
}

TEST(PlayerProfile, NumbersAreTruncatedTowardZeroAndSaturate)
{
	struct FCase
	{
		const TCHAR* Number;
		int32 Expected;
	};
	// Cutting toward zero turns -7.9 into -7 and not -8. In C++, casting a double that does not
	// fit to an integer is undefined, so the readers have to stop at the limits of int32.
	const FCase Cases[] = {
		{TEXT("7.9"), 7},
		{TEXT("-7.9"), -7},
		{TEXT("-0.5"), 0},
		{TEXT("1e300"), std::numeric_limits<int32>::max()},
		{TEXT("-1e300"), std::numeric_limits<int32>::min()},
	};
	for (const FCase& C : Cases)
	{
		// The same number goes in at the top level and inside a base record, so both places must
		// convert it alike.
		const FHVProfile P = Read(*FString::Printf(TEXT(R"({"rating": %s, "bases": [{"base": "b", "rating": %s}]})"),
			C.Number, C.Number));
		EXPECT_EQ(P.Rating, C.Expected) << FString(C.Number).ToUtf8();
		ASSERT_EQ(P.Bases.Num(), 1);
		EXPECT_EQ(P.Bases[0].Rating, C.Expected) << FString(C.Number).ToUtf8();
	}

	// Achievement times are 64-bit whole numbers, as 1700000000123 is far beyond int32. They
	// follow the same rules: -3.5 becomes -3, and 1e40 stops at the int64 maximum.
	const FHVProfile P = Read(TEXT(R"({
		"achievements": [{"id": "a", "at": 1700000000123.9}, {"id": "b", "at": -3.5}, {"id": "c", "at": 1e40}],
		"cards": [{"raid": "r", "at": 1700000000123.75}]
	})"));
	ASSERT_EQ(P.Achievements.Num(), 3);
	EXPECT_EQ(P.Achievements[0].At, 1700000000123LL);
	EXPECT_EQ(P.Achievements[1].At, -3);
	EXPECT_EQ(P.Achievements[2].At, std::numeric_limits<int64>::max());
	ASSERT_EQ(P.CardsLeft.Num(), 1);
	// The card's time stays HQ's double.
	EXPECT_EQ(P.CardsLeft[0].At, 1700000000123.75);
}

TEST(PlayerProfile, BasesKeepTheMainOneUnderTheEmptyId)
{
	const FHVProfile P = Read(TEXT(R"({"bases": [
		{"main": true, "base": "m1", "name": "Home", "up": true, "rating": 1300, "code": "XY",
		 "emote": "wink", "music": "jazz", "cleared": true},
		{"main": false, "name": "No id"},
		{"base": "", "name": "Empty id"},
		"b9", 4, null,
		{"base": "b2", "main": "yes"}
	]})"));
	// Two of the seven elements survive: the main base, and "b2" with its id. The entries with a
	// missing or empty id are dropped, and so are the string, the number and the null.
	ASSERT_EQ(P.Bases.Num(), 2);
	const FHVPlayerBase& Main = P.Bases[0];
	// The id "m1" from the answer is given up, because the rest of the profile looks for the main
	// base under the empty id.
	EXPECT_EQ(Main.Base, TEXT(""));
	EXPECT_EQ(Main.Name, TEXT("Home"));
	EXPECT_TRUE(Main.bUp);
	EXPECT_EQ(Main.Rating, 1300);
	EXPECT_EQ(Main.Code, TEXT("XY"));
	EXPECT_EQ(Main.Emote, TEXT("wink"));
	EXPECT_EQ(Main.Music, TEXT("jazz"));
	EXPECT_TRUE(Main.bCleared);
	// A "main" that is no bool counts as false.
	EXPECT_EQ(P.Bases[1].Base, TEXT("b2"));
	EXPECT_FALSE(P.Bases[1].bUp);
}

TEST(PlayerProfile, BankPrefersTheTotal)
{
	struct FCase
	{
		const TCHAR* Json;
		int32 Expected;
	};
	// A numeric "bankTotal" wins in either key order. As a string it counts as missing, so "bank"
	// is used, and with neither key the balance stays at the 3 set before the read.
	const FCase Cases[] = {
		{TEXT(R"({"bank": 10, "bankTotal": 25})"), 25},
		{TEXT(R"({"bankTotal": 25, "bank": 10})"), 25},
		{TEXT(R"({"bankTotal": 25})"), 25},
		{TEXT(R"({"bank": 10})"), 10},
		{TEXT(R"({"bank": 10, "bankTotal": "25"})"), 10},
		{TEXT(R"({})"), 3},
	};
	for (const FCase& C : Cases)
	{
		FHVProfile P;
		P.Bank = 3;
		HVReadBank(P, Answer(C.Json));
		EXPECT_EQ(P.Bank, C.Expected) << FString(C.Json).ToUtf8();
		// The bank reader alone is no profile answer.
		EXPECT_FALSE(P.bLoaded);
	}

	FHVProfile P;
	// Nonzero starting counts, so that an item left out of the answer can be seen to keep its
	// value: "items" names only "flash", and the disguise kits stay at 2.
	P.DisguiseKits = 2;
	P.ExtraFlashes = 5;
	HVReadBank(P, Answer(TEXT(R"({"cash": 12.5, "noOpposition": 1, "items": {"flash": 9}})")));
	// Cash is a whole number, so 12.5 is cut to 12.
	EXPECT_EQ(P.Cash, 12);
	EXPECT_EQ(P.NoOpposition, 1);
	EXPECT_EQ(P.DisguiseKits, 2);
	EXPECT_EQ(P.ExtraFlashes, 9);
}

TEST(PlayerProfile, ShopAndCatalogPrices)
{
	FHVProfile P = Read(TEXT(R"({"shop": [
		{"id": "nameless", "price": 100},
		{"name": "No id"},
		{"id": "kit", "name": "Kit", "price": 0, "intel": -5, "once": true, "tagline": "T", "owned": "O",
		 "includes": ["a", 3, "b"]},
		{"id": "drone", "name": "Drone", "price": 1299.7, "intel": 800}
	]})"));
	// Gear needs both an id and a name, which leaves two of the four entries.
	ASSERT_EQ(P.ShopGear.Num(), 2);
	const FHVGearItem& Kit = P.ShopGear[0];
	EXPECT_EQ(Kit.Id, TEXT("kit"));
	// In the shop, 0 and negative amounts mean that the item has no such price: "price" is 0 and
	// "intel" is -5, so neither flag is set.
	EXPECT_FALSE(Kit.bHasPrice);
	EXPECT_FALSE(Kit.bHasIntel);
	EXPECT_TRUE(Kit.bOnce);
	EXPECT_EQ(Kit.Tagline, TEXT("T"));
	EXPECT_EQ(Kit.OwnedLine, TEXT("O"));
	// The number between the strings is skipped without leaving a gap.
	EXPECT_EQ(Kit.Includes, (TArray<FString>{TEXT("a"), TEXT("b")}));
	const FHVGearItem& Drone = P.ShopGear[1];
	EXPECT_TRUE(Drone.bHasPrice);
	EXPECT_EQ(Drone.Price, 1299);
	EXPECT_TRUE(Drone.bHasIntel);
	EXPECT_EQ(Drone.Intel, 800);

	HVReadCatalog(P, Answer(TEXT(R"({"catalog": [
		{"kind": "card", "id": "gold", "name": "Gold", "line": "L", "cash": 0, "free": true, "dossier": true},
		{"kind": "emote", "id": "wink", "intel": 250},
		{"kind": "", "id": "x"}, {"kind": "song"}, "song"
	]})")));
	// A look needs a kind and an id that are not empty, but no name, so "wink" is kept. The other
	// three elements are dropped.
	ASSERT_EQ(P.Catalog.Num(), 2);
	const FHVLook& Gold = P.Catalog[0];
	// Unlike in the shop, a cash price of 0 is a price here: the key being present sets the flag,
	// and Gold has no "intel" key, so that flag stays false.
	EXPECT_TRUE(Gold.bHasCash);
	EXPECT_EQ(Gold.Cash, 0);
	EXPECT_FALSE(Gold.bHasIntel);
	EXPECT_TRUE(Gold.bFree);
	EXPECT_TRUE(Gold.bDossier);
	EXPECT_EQ(Gold.Line, TEXT("L"));
	EXPECT_FALSE(P.Catalog[1].bHasCash);
	EXPECT_TRUE(P.Catalog[1].bHasIntel);
	EXPECT_EQ(P.Catalog[1].Intel, 250);
	// The search ignores case in both parts and returns a pointer into Catalog itself, not a copy,
	// so the result must not be used after the list has changed.
	EXPECT_EQ(P.FindLook(TEXT("EMOTE"), TEXT("Wink")), &P.Catalog[1]);
	// The id alone is not enough: "wink" exists as an emote but not as a card.
	EXPECT_EQ(P.FindLook(TEXT("card"), TEXT("wink")), nullptr);
}

TEST(PlayerProfile, DossierTakesOnlyAPositiveIntelPerFile)
{
	struct FCase
	{
		const TCHAR* Value;
		int32 Expected;
	};
	// 2500 is the default that remains when the value is refused, whether it is zero, negative or
	// a number written as a string.
	const FCase Cases[] = {
		{TEXT("0"), 2500},
		{TEXT("-100"), 2500},
		{TEXT("\"3000\""), 2500},
		{TEXT("1800.9"), 1800},
		// Tested before truncation: above 0, so taken, as 0.
		{TEXT("0.5"), 0},
	};
	for (const FCase& C : Cases)
	{
		FHVProfile P;
		HVReadCatalog(P, Answer(FString::Printf(TEXT(R"({"dossier": {"intelPerFile": %s}})"), C.Value)));
		EXPECT_EQ(P.Dossier.IntelPerFile, C.Expected) << FString(C.Value).ToUtf8();
	}

	FHVProfile P;
	HVReadCatalog(P, Answer(TEXT(R"({"dossier": {"name": "S2", "price": 700, "intel": 5100, "file": 2,
		"paid": true, "files": [{"free": "f1", "paid": "p1"}, {"paid": "p2"}, 7, {"free": "f4"}]}})")));
	EXPECT_EQ(P.Dossier.Name, TEXT("S2"));
	EXPECT_EQ(P.Dossier.Price, 700);
	EXPECT_EQ(P.Dossier.Intel, 5100);
	EXPECT_EQ(P.Dossier.File, 2);
	EXPECT_TRUE(P.Dossier.bPaid);
	// One entry per Case File, even for an element that is no object.
	EXPECT_EQ(P.Dossier.FreeRewards, (TArray<FString>{TEXT("f1"), TEXT(""), TEXT(""), TEXT("f4")}));
	EXPECT_EQ(P.Dossier.PaidRewards, (TArray<FString>{TEXT("p1"), TEXT("p2"), TEXT(""), TEXT("")}));
}

TEST(PlayerProfile, AchievementsAndTheirCards)
{
	FHVProfile P = Read(TEXT(R"({
		"achievements": [
			{"id": "ghost", "name": "Ghost", "line": "L", "grade": "gold", "progress": 3, "intel": 50,
			 "at": 12, "card": true},
			{"id": "unearned", "goal": 10, "card": true},
			{"id": "nocard", "at": 9},
			"junk"
		],
		"cardAch": {"neon": "GHOST", "gold": "unearned", "plain": "nocard", "blank": "", "num": 4}
	})"));
	// The string "junk" is dropped. An achievement is kept with little more than its id, as
	// "nocard" shows.
	ASSERT_EQ(P.Achievements.Num(), 3);
	// "ghost" has no "goal" key, so the goal stays at its default of 1, even though the progress
	// of 3 is higher.
	EXPECT_EQ(P.Achievements[0].Goal, 1);
	EXPECT_EQ(P.Achievements[0].Progress, 3);
	EXPECT_EQ(P.Achievements[0].Intel, 50);
	EXPECT_EQ(P.Achievements[0].Grade, TEXT("gold"));
	EXPECT_EQ(P.Achievements[1].Goal, 10);

	// Three of the five entries stay: "blank" maps to empty text and "num" to a number. That the
	// named achievement allows a card is not tested here but in the lookup.
	EXPECT_EQ(P.CardAch.Num(), 3);
	EXPECT_FALSE(P.CardAch.Contains(TEXT("blank")));
	// Case is ignored twice on this path: "Neon" finds the key "neon", and its value "GHOST" finds
	// the achievement "ghost".
	EXPECT_EQ(P.GetCardAchievement(TEXT("Neon")), &P.Achievements[0]);
	// The link is there, but "unearned" has no "at" time, so it gives no card yet.
	EXPECT_EQ(P.GetCardAchievement(TEXT("gold")), nullptr);
	// "nocard" is the opposite case: it has a time but no "card" flag.
	EXPECT_EQ(P.GetCardAchievement(TEXT("plain")), nullptr);
	EXPECT_EQ(P.GetCardAchievement(TEXT("blank")), nullptr);
	EXPECT_EQ(P.GetCardAchievement(TEXT("unknown")), nullptr);

	UHVArtSet* Art = NewObject<UHVArtSet>();
	UTexture2D* Gold = NewObject<UTexture2D>();
	// The badge is found by the achievement's grade. The answer says "gold" and the key here is
	// "GOLD", so case must not matter.
	Art->Badges.Add(TEXT("GOLD"), Gold);
	// Filled beforehand to show that the function writes the name on every path tested: the
	// achievement's name when a badge is found, and empty text when none is.
	FString Name = TEXT("stale");
	EXPECT_EQ(HVFindAchievementBadge(Art, P, TEXT("ghost"), Name), Gold);
	EXPECT_EQ(Name, TEXT("Ghost"));
	// Three ways to find no badge: an empty id, an id that is not in the list, and an achievement
	// that has no grade.
	for (const TCHAR* Missing : {TEXT(""), TEXT("nobody"), TEXT("nocard")})
	{
		Name = TEXT("stale");
		EXPECT_EQ(HVFindAchievementBadge(Art, P, Missing, Name), nullptr) << FString(Missing).ToUtf8();
		EXPECT_TRUE(Name.IsEmpty());
	}
	// Without an art set there is no badge, and the name stays empty although "ghost" has one.
	EXPECT_EQ(HVFindAchievementBadge(nullptr, P, TEXT("ghost"), Name), nullptr);
	EXPECT_TRUE(Name.IsEmpty());
}

TEST(PlayerProfile, LooksAgentsCardsAndGear)
{
	const FHVProfile P = Read(TEXT(R"({
		"looks": {"card": ["neon", 5, "Gold"], "emote": "wink"},
		"agents": [{"id": "u1", "name": "Rook", "base": "Keep", "left": 300}, {"name": "no id"}],
		"cards": [{"raid": "r1", "card": "neon", "name": "Rook", "base": "Home", "up": false, "ach": "ghost",
			"left": 0}, {"raid": "r2"}, {"card": "no raid"}],
		"gear": ["briefcase", "", 3],
		"earned": ["Ghost", 1, "Night Owl"]
	})"));
	// The number 5 in the list is skipped and the string after it is still read. Kind and id are
	// both compared without regard to case.
	EXPECT_TRUE(P.OwnsLook(TEXT("CARD"), TEXT("gold")));
	EXPECT_FALSE(P.OwnsLook(TEXT("card"), TEXT("wink")));
	// A kind without an array still gets its (empty) entry.
	ASSERT_NE(P.OwnedLooks.Find(TEXT("emote")), nullptr);
	EXPECT_EQ(P.OwnedLooks.Find(TEXT("emote"))->Num(), 0);

	// The agent without an id is dropped.
	ASSERT_EQ(P.SavedAgents.Num(), 1);
	EXPECT_EQ(P.SavedAgents[0].Base, TEXT("Keep"));
	EXPECT_EQ(P.SavedAgents[0].Left, 300);

	// A card needs its "raid" key; the last element has none and is left out.
	ASSERT_EQ(P.CardsLeft.Num(), 2);
	EXPECT_FALSE(P.CardsLeft[0].bUp);
	// A 0 that was sent must stay apart from the default of -1, which the second card shows.
	EXPECT_EQ(P.CardsLeft[0].Left, 0);
	EXPECT_EQ(P.CardsLeft[0].Ach, TEXT("ghost"));
	// Absent keys keep the record's defaults.
	EXPECT_TRUE(P.CardsLeft[1].bUp);
	EXPECT_EQ(P.CardsLeft[1].Left, -1);

	// Gear drops what is not a string but keeps an empty string, while gear in the shop must have
	// an id.
	EXPECT_EQ(P.Gear, (TArray<FString>{TEXT("briefcase"), TEXT("")}));
	// The strings of "earned" are joined with a comma behind a fixed label, and the number between
	// them is skipped.
	EXPECT_EQ(P.TitleStatus, TEXT("Achievement: Ghost, Night Owl"));

	// Without a single string in "earned" there is nothing to show, so the line from before must
	// stay rather than become a bare label.
	for (const TCHAR* Earned : {TEXT(R"({"earned": []})"), TEXT(R"({"earned": [1, null]})"), TEXT(R"({})")})
	{
		FHVProfile Q;
		Q.TitleStatus = TEXT("Old line");
		EXPECT_EQ(Read(Earned, Q).TitleStatus, TEXT("Old line")) << FString(Earned).ToUtf8();
	}
}

TEST(PlayerProfile, Lookups)
{
	FHVProfile P;
	P.Emote = TEXT("profile-emote");
	P.DisguiseKits = 2;
	P.ExtraFlashes = 6;
	P.Gear = {TEXT("Briefcase")};
	EXPECT_EQ(P.FindBase(TEXT("")), nullptr);
	// As long as no base record exists for the empty id, the main base uses the profile's emote.
	// Another unknown base gets empty text, and music has no such fallback.
	EXPECT_EQ(P.GetBaseEmote(TEXT("")), TEXT("profile-emote"));
	EXPECT_EQ(P.GetBaseEmote(TEXT("b2")), TEXT(""));
	EXPECT_EQ(P.GetBaseMusic(TEXT("")), TEXT(""));

	// The values are given by position, and the last two are Emote and Music. A change to the
	// order of the record's members would shift them here.
	P.Bases.Add({TEXT("b2"), TEXT("Second"), false, 0, TEXT(""), TEXT("grin"), TEXT("jazz")});
	P.Bases.Add({TEXT(""), TEXT("Home"), false, 0, TEXT(""), TEXT(""), TEXT("blues")});
	// The main base is found by its empty id and not by its place: it is second in the list. The
	// addresses are compared after both Add calls because growing the array may move its elements.
	EXPECT_EQ(P.FindBase(TEXT("")), &P.Bases[1]);
	EXPECT_EQ(P.FindBase(TEXT("B2")), &P.Bases[0]);
	// The main base's own emote, even when empty, wins over the profile's.
	EXPECT_EQ(P.GetBaseEmote(TEXT("")), TEXT(""));
	EXPECT_EQ(P.GetBaseEmote(TEXT("b2")), TEXT("grin"));
	EXPECT_EQ(P.GetBaseMusic(TEXT("")), TEXT("blues"));
	EXPECT_EQ(P.GetBaseMusic(TEXT("b3")), TEXT(""));

	struct FGearCase
	{
		const TCHAR* Id;
		int32 Expected;
	};
	// Flashes and disguises are read from their own counters, though neither is in Gear. Any other
	// id counts 1 when Gear lists it, whatever the case of its letters, and 0 when it does not.
	for (const FGearCase& C : {FGearCase{TEXT("FLASH"), 6}, FGearCase{TEXT("Disguise"), 2},
			 FGearCase{TEXT("briefcase"), 1}, FGearCase{TEXT("drone"), 0}})
	{
		EXPECT_EQ(P.GetGearCount(C.Id), C.Expected) << FString(C.Id).ToUtf8();
	}

	struct FKindCase
	{
		const TCHAR* Kind;
		const TCHAR* Label;
	};
	// Only "emote" and "card" have labels of their own here; an empty kind gets the label "song"
	// as well.
	for (const FKindCase& C : {FKindCase{TEXT("Emote"), TEXT("emote")}, FKindCase{TEXT("CARD"), TEXT("calling card")},
			 FKindCase{TEXT("song"), TEXT("song")}, FKindCase{TEXT(""), TEXT("song")}})
	{
		FHVLook Look;
		Look.Kind = C.Kind;
		EXPECT_EQ(Look.GetKindLabel(), C.Label) << FString(C.Kind).ToUtf8();
	}
}

TEST(PlayerProfile, TitleBaseFromTheAnswerIsCached)
{
	// The cache belongs to the process and not to the profile, so a title base set earlier must be
	// cleared first.
	ResetTitleBaseCache();
	const FString Layout = LayoutToJsonString(HVTest::SmallBase());
	TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
	TSharedPtr<FJsonObject> Title = MakeShared<FJsonObject>();
	// The object is shared and not copied: the fields set on Title further down also appear in
	// Json, which is why the same Json can be read twice.
	Json->SetObjectField(TEXT("title"), Title);

	// Without "at" nothing is stored.
	Title->SetStringField(TEXT("layout"), Layout);
	FHVProfile P;
	HVReadProfile(P, Json);
	// The layout alone is not enough; a title base is taken only together with its time.
	EXPECT_FALSE(GetTitleBase().bSet);

	Title->SetNumberField(TEXT("at"), 1700000000999.8);
	HVReadProfile(P, Json);
	EXPECT_TRUE(GetTitleBase().bSet);
	// Cut to whole numbers like the other times, so .8 is lost and not rounded up.
	EXPECT_EQ(TitleBaseAt(), 1700000000999LL);
	// The layout went out as JSON text and comes back equal to the one it was made from, so this
	// covers the round trip as well.
	EXPECT_EQ(GetTitleBase().Layout, HVTest::SmallBase());

	// Clears the folder under the user settings with all its contents, which need not exist, and
	// then the cache in memory, so that the title base set here does not reach later tests.
	IFileManager::Get().DeleteDirectory(
		*FPaths::Combine(FPlatformProcess::UserSettingsDir(), TEXT("Hushvault")), false, true);
	ResetTitleBaseCache();
}

// The small helpers the screens share: dates, numbers, lookups.
#include "ControllerFixture.h"

// Checks the helpers on fixed inputs (dates, grouped numbers, a card lookup, the card screens),
// then asks a controller for the first catalog entry that is both a song and has music in the art.
TEST(ControllerHelpers, DatesNumbersAndCardLookups)
{
	const struct
	{
		int64 Ms;
		const TCHAR* Text;
	} Dates[] = {
		{0, TEXT("")},
		{-5, TEXT("")},
		{1, TEXT("01 Jan 1970")},
		{1700000000000, TEXT("14 Nov 2023")},
		{951782400000, TEXT("29 Feb 2000")},
	};
	// 951782400000 ms is exactly 11016 days, midnight UTC on 29 February, so formatting in a zone
	// behind UTC would show the 28th.
	for (const auto& D : Dates)
	{
		EXPECT_EQ(HVFormatDate(D.Ms), FString(D.Text)) << D.Ms;
	}
	// A hostile time stamp gives some date, never a fault.
	EXPECT_FALSE(HVFormatDate(INT64_MAX).IsEmpty());

	EXPECT_EQ(HVFormatNumber(0), FString(TEXT("0")));
	EXPECT_EQ(HVFormatNumber(1234567), FString(TEXT("1,234,567")));
	EXPECT_EQ(HVFormatNumber(-1000), FString(TEXT("-1,000")));

	TArray<FHVCardLeft> Cards;
	Cards.AddDefaulted(2);
	Cards[0].Raid = TEXT("raidA");
	Cards[1].Raid = TEXT("RaidB");
	// Case is ignored but the whole id must match: "raid" begins both ids and still finds nothing.
	EXPECT_EQ(HVFindCardLeft(Cards, TEXT("RAIDB")), &Cards[1]);
	EXPECT_EQ(HVFindCardLeft(Cards, TEXT("raid")), nullptr);

	const uint8 CardScreens[] = {11, 13, 14, 15, 16, 21, 22};
	for (uint8 Screen = 0; Screen < 30; ++Screen)
	{
		const bool bCard = std::find(std::begin(CardScreens), std::end(CardScreens), Screen) != std::end(CardScreens);
		EXPECT_EQ(HVIsCardScreen(Screen), bCard) << int(Screen);
	}
}

TEST_F(ControllerTest, TheFirstCatalogSongWithMusicInTheArtIsFound)
{
	StartWith(EHVModeKind::Other);
	EXPECT_EQ(PC->FindSongWithMusic(), nullptr);
	auto Look = [](const TCHAR* Kind, const TCHAR* Id) {
		FHVLook L;
		L.Kind = Kind;
		L.Id = Id;
		return L;
	};
	// Entry 0 has the wrong kind and entry 1 no music; entry 2 matches despite its capitals and
	// wins over entry 3 by coming first.
	PC->Profile.Catalog = {Look(TEXT("card"), TEXT("song_nightshift")), Look(TEXT("song"), TEXT("song_unheard")),
		Look(TEXT("Song"), TEXT("SONG_NIGHTSHIFT")), Look(TEXT("song"), TEXT("song_nightshift"))};
	EXPECT_EQ(PC->FindSongWithMusic(), &PC->Profile.Catalog[2]);
	EXPECT_FALSE(PC->IsSongWithMusic(PC->Profile.Catalog[1]));
}

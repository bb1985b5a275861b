// COLLECTION against the fake HQ: the looks shown and which are in use,
// equipping with and without WHICH BASE?, the card preview, and the builder's
// INTEL EMOTE and BASE MUSIC pickers with their previews.
#include "StoreFixture.h"

namespace
{
// Two bases, the salute owned and on both, the fox owned with the Ghost
// achievement on it, and the song owned.
const TCHAR* const TwoBases = TEXT(R"({"looks":{"emote":["salute"],"card":["fox"],"song":["song_nightshift"]},
	"cardAch":{"fox":"ghost1"},
	"bases":[{"main":true,"name":"","emote":"salute"},{"base":"b2","name":"Den","emote":"Salute","music":"song_nightshift"}]})");
}

// Checks how one profile spreads over the three shelves. Emotes and songs are put on bases, so
// their cards name the bases; a calling card belongs to the player, so its card says whether it is
// equipped.
TEST_F(StoreTest, CollectionShowsTheLooksThePlayerHasAndWhichAreInUse)
{
	StartPlayer();
	// TwoBases holds neither a player name nor an equipped card, yet "Rook" and an equipped
	// Classic are expected below. Those two values come from outside this JSON.
	LoadProfile(TwoBases);
	PC->OpenCollection();
	ASSERT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_EQ(Store().Title, FString(TEXT("COLLECTION")));
	EXPECT_EQ(Store().Tabs, (TArray<FString>{TEXT("Emotes"), TEXT("Calling Cards"), TEXT("Music")}));
	// Free or owned, and with art: not "dance", not the unowned "vault".
	EXPECT_EQ(CardTitles(), (TArray<FString>{TEXT("Wave"), TEXT("Salute")}));
	// The count is of the cards shown, not of the looks owned: the profile lists just the salute,
	// and the free Wave makes it 2.
	EXPECT_EQ(Store().Balance, FString(TEXT("2 emotes")));
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("Raiders who capture your Intel see it")});
	// Covers two edge cases at once. The main base has an empty name and is shown as "My Base";
	// the Den stores "Salute" with a capital and still matches the id "salute", so the match must
	// ignore case.
	EXPECT_EQ(Card(1).Lines, TArray<FString>{TEXT("On My Base, Den")});
	// With two bases every emote goes on a base, in use or not.
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Put on a base")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Put on a base")));
	EXPECT_EQ(Card(1).Frames, 3);

	Shelf(TEXT("Calling Cards"));
	EXPECT_EQ(CardTitles(), (TArray<FString>{TEXT("Classic"), TEXT("Fox")}));
	// Having two bases makes no difference here: a calling card needs no base, so the buttons read
	// "Equipped" and "Equip" instead of "Put on a base".
	EXPECT_EQ(Text(Card(0).ActionButton), FString(TEXT("Equipped")));
	EXPECT_EQ(Card(0).ActionButton.State, 1);
	EXPECT_EQ(Card(0).Lines, (TArray<FString>{TEXT("You leave it in every base you crack"), TEXT("No achievement on it yet")}));
	EXPECT_FALSE(Card(0).CardBadge.IsValid());
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Equip")));
	// cardAch maps "fox" to the id "ghost1"; the card shows that achievement's name, and its badge
	// image below. Classic has no entry, hence its "yet" line and missing badge.
	EXPECT_EQ(Card(1).Lines, (TArray<FString>{TEXT("Leave it in the bases you crack"), TEXT("Ghost on it")}));
	EXPECT_TRUE(Card(1).CardBadge.IsValid());
	EXPECT_EQ(Text(Card(1).BadgeButton), FString(TEXT("Achievement")));
	EXPECT_EQ(Text(Card(1).SecondButton), FString(TEXT("Preview")));
	EXPECT_EQ(Card(1).CardText, FString(TEXT("Rook")));

	Shelf(TEXT("Music"));
	EXPECT_EQ(CardTitles(), TArray<FString>{TEXT("Night Shift")});
	// The main base has no "music" entry, so it is left out and the Den stands alone.
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("On Den")});
	EXPECT_TRUE(Card(0).Image.IsValid());

	// The pad's hint names the preview and the achievement on the card shelf only.
	PC->UsingPad = true;
	Tick();
	// UsingPad was set directly, so the open screen has to be rebuilt before its hint can name pad
	// buttons. The shelf change further down needs no such call.
	PC->RefreshMenuScreen();
	// Button names are asked of the HUD instead of being spelled out, so the test doesn't depend
	// on the pad's labels. Indices 0 and 1 put on and close, 4 and 5 change shelves, 2 and 3 act
	// on calling cards.
	const SHVHud& Hud = *PC->Hud;
	EXPECT_EQ(Store().Hint, FString::Printf(TEXT("%s to put it on, %s / %s change shelves, %s closes"),
								*Hud.GetButtonName(0), *Hud.GetButtonName(4), *Hud.GetButtonName(5),
								*Hud.GetButtonName(1)));
	Shelf(TEXT("Calling Cards"));
	EXPECT_EQ(Store().Hint,
		FString::Printf(TEXT("%s to put it on, %s previews, %s achievement, %s / %s change shelves, %s closes"),
			*Hud.GetButtonName(0), *Hud.GetButtonName(3), *Hud.GetButtonName(2), *Hud.GetButtonName(4),
			*Hud.GetButtonName(5), *Hud.GetButtonName(1)));
}

TEST_F(StoreTest, AnEmptyCollectionSaysWhyAndAsksForTheProfile)
{
	// With a name and nothing else there is neither a catalog nor an owned look, so no card can
	// qualify for the shelf.
	StartPlayer(TEXT("{\"name\":\"Rook\"}"));
	PC->OpenCollection();
	EXPECT_EQ(Store().Message, FString(TEXT("Nothing here yet. The Spy Store and the Dossier have more")));
	// No catalog: the profile is asked for.
	EXPECT_TRUE(PC->bProfileRequested);
	// The request has to end first, or its answer could change the profile while the lines below
	// test it as not loaded.
	ASSERT_TRUE(TickUntil([this]() { return !PC->bProfileRequested; }));
	PC->Profile.bLoaded = false;
	// Cleared so that the text read next is surely written by this ShowCollection call.
	Store().Message.Reset();
	PC->ShowCollection();
	EXPECT_EQ(Store().Message, FString(TEXT("Can't reach HQ right now")));
}

// Follows a look through press, request and answer: the press shows "Saving...", and the profile,
// the card and the message change when the answer arrives. With a single base there is nothing to
// choose, so WHICH BASE? stays out of the way.
TEST_F(StoreTest, EquippingWithOneBaseSendsAtOnceAndTheAnswerPutsItOn)
{
	StartPlayer();
	LoadProfile(TEXT(R"({"looks":{"emote":["salute"],"card":["fox"]},"bases":[{"main":true,"name":"Home"}]})"));
	// The answers are empty objects, so the new emote and card checked below can't have been read
	// from them; they follow from what was requested.
	Answer(TEXT("setEmote"), TEXT("{}"));
	Answer(TEXT("setCard"), TEXT("{}"));
	PC->OpenCollection();
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Equip")));
	PressCard(TEXT("Salute"));
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_EQ(Store().Message, FString(TEXT("Saving...")));
	// Sounds are cleared between the press and the answer, so the "place" cue counted below
	// belongs to the answer.
	Quiet();
	ASSERT_TRUE(TickUntil([this]() { return Store().Message != FString(TEXT("Saving...")); }));
	// An empty "base" stands for the main base, which has no id of its own in the profile.
	EXPECT_EQ(SentData(TEXT("setEmote")), FString(TEXT("{\"emote\":\"salute\",\"base\":\"\"}")));
	EXPECT_EQ(Store().Message, FString(TEXT("Salute is on")));
	// The main base's emote is kept in two places, on the profile and on its entry in Bases. Both
	// have to change together.
	EXPECT_EQ(PC->Profile.Emote, FString(TEXT("salute")));
	EXPECT_EQ(PC->Profile.Bases[0].Emote, FString(TEXT("salute")));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Equipped")));
	EXPECT_EQ(Card(1).Lines, TArray<FString>{TEXT("On Home")});
	EXPECT_GE(Playing(TEXT("place")), 1);

	// The equipped calling card pressed again sends "setCard" again.
	Shelf(TEXT("Calling Cards"));
	PressCard(TEXT("Classic"));
	ASSERT_TRUE(WaitCalls(TEXT("setCard"), 1));
	PressCard(TEXT("Fox"));
	ASSERT_TRUE(WaitCalls(TEXT("setCard"), 2));
	// A request that was sent says nothing about its answer, so the test waits separately for the
	// profile to change.
	ASSERT_TRUE(TickUntil([this]() { return PC->Profile.Card == FString(TEXT("fox")); }));
	EXPECT_EQ(SentData(TEXT("setCard")), FString(TEXT("{\"card\":\"fox\"}")));
	ASSERT_TRUE(TickUntil([this]() { return Store().Message == FString(TEXT("Fox is on")); }));
	EXPECT_EQ(Text(Card(1).ActionButton), FString(TEXT("Equipped")));

	// Refused: HQ's text, nothing changes, no cue.
	Refuse(TEXT("setCard"), TEXT("Card locked"));
	PressCard(TEXT("Classic"));
	// The successes before this may have left a "place" cue behind; it would spoil the count of 0
	// below.
	Quiet();
	ASSERT_TRUE(TickUntil([this]() { return Store().Message == FString(TEXT("Card locked")); }));
	EXPECT_EQ(PC->Profile.Card, FString(TEXT("fox")));
	EXPECT_EQ(Playing(TEXT("place")), 0);

	// Without HQ data nothing is sent.
	PC->Profile.bLoaded = false;
	// Without HQ data the error comes from the press itself, not from an answer, so the sounds are
	// cleared before it.
	Quiet();
	PressCard(TEXT("Classic"));
	EXPECT_EQ(Store().Message, FString(TEXT("Can't reach HQ right now")));
	EXPECT_GE(Playing(TEXT("ui_error")), 1);
	Tick(3);
	// Classic, Fox and the refused Classic make 3. The ticks before this give an unwanted fourth
	// request time to show up.
	EXPECT_EQ(CallsOf(TEXT("setCard")).Num(), 3);
}

TEST_F(StoreTest, WhichBaseOffersTenBasesAndPutsTheSongOnThePickedOne)
{
	FString Bases = TEXT("{\"main\":true,\"name\":\"\"}");
	// Eleven bases from here and the main one make 12, two more than the list offers.
	for (int32 i = 1; i < 12; ++i)
	{
		Bases += FString::Printf(TEXT(",{\"base\":\"b%d\",\"name\":\"Base %d\"}"), i, i);
	}
	StartPlayer();
	LoadProfile(FString::Printf(TEXT("{\"looks\":{\"song\":[\"song_nightshift\"]},\"bases\":[%s]}"), *Bases));
	Answer(TEXT("setMusic"), TEXT("{}"));
	PC->OpenCollection();
	Shelf(TEXT("Music"));
	PressCard(TEXT("Night Shift"));
	ASSERT_EQ(PC->Screen, EHVMenuScreen::WhichBase);
	// A reference to the HUD's own panel, so the later checks through it see the current state and
	// not a copy from this moment.
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_TRUE(List.bOpen);
	EXPECT_FALSE(Store().bOpen);
	EXPECT_EQ(List.Title, FString(TEXT("WHICH BASE?")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Put the Night Shift song on")));
	// Ten bases and "Back" make 11 rows. The main base takes row 0, so row n is base "b" plus n up
	// to row 9; b10 and b11 are dropped.
	ASSERT_EQ(List.Rows.Num(), 11);
	EXPECT_EQ(List.Rows[0], FString(TEXT("My Base")));
	EXPECT_EQ(List.Rows[9], FString(TEXT("Base 9")));
	EXPECT_EQ(List.Rows[10], FString(TEXT("Back")));

	Button(EHVHudButton::ListRow, 2);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_TRUE(Store().bOpen);
	EXPECT_FALSE(List.bOpen);
	EXPECT_EQ(Store().Message, FString(TEXT("Saving...")));
	ASSERT_TRUE(TickUntil([this]() { return Store().Message == FString(TEXT("Night Shift is on")); }));
	EXPECT_EQ(SentData(TEXT("setMusic")), FString(TEXT("{\"song\":\"song_nightshift\",\"base\":\"b2\"}")));
	EXPECT_EQ(PC->Profile.FindBase(TEXT("b2"))->Music, FString(TEXT("song_nightshift")));
	EXPECT_EQ(Card(0).Lines, TArray<FString>{TEXT("On Base 2")});

	// "Back" returns to COLLECTION without sending.
	PressCard(TEXT("Night Shift"));
	Button(EHVHudButton::ListRow, 10);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_EQ(CallsOf(TEXT("setMusic")).Num(), 1);

	// A success for a base that is gone changes no base and still says it is on.
	Refuse(TEXT("setMusic"), TEXT(""));
	PC->EquipLook(TEXT("song"), TEXT("song_nightshift"), TEXT("b2"));
	// A refusal without text gets this stock sentence. Waiting for it also ensures that the last
	// wait can't be met by an old "Night Shift is on".
	ASSERT_TRUE(TickUntil([this]() { return Store().Message == FString(TEXT("The server said no")); }));
	Answer(TEXT("setMusic"), TEXT("{}"));
	// The picker lists bases from the profile, so an id that isn't there can be tried by calling
	// EquipLook directly.
	PC->EquipLook(TEXT("song"), TEXT("song_nightshift"), TEXT("gone"));
	ASSERT_TRUE(TickUntil([this]() { return Store().Message == FString(TEXT("Night Shift is on")); }));
}

TEST_F(StoreTest, TheCardPreviewShowsTheAchievementAndGoesBackToCollection)
{
	StartPlayer();
	LoadProfile(TwoBases);
	PC->OpenCollection();
	Shelf(TEXT("Calling Cards"));
	PC->UsingPad = true;
	Tick();
	// The pad's top face button: the selected card's preview.
	Button(EHVHudButton::CardSecond, CardNamed(TEXT("Fox")));
	ASSERT_EQ(PC->Screen, EHVMenuScreen::CardPreview);
	const FHVCardPopup& Popup = PC->Hud->CardPopup;
	// The text names a pad button because UsingPad was set before the preview opened.
	EXPECT_EQ(Popup.Line, FString::Printf(TEXT("This is what your rival sees when they find the Fox card. Press %s to go back"),
							  *PC->Hud->GetButtonName(0)));
	EXPECT_TRUE(Popup.Icon.IsValid());
	EXPECT_EQ(Popup.IconText, FString(TEXT("Ghost")));
	// Closes the popup with a real key event; the achievement screen's test closes it with a
	// CardPopupClick instead.
	Press(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Collection);
	EXPECT_EQ(Store().Tabs[Store().SelectedTab], FString(TEXT("Calling Cards")));
	// The preview remembers the screen it was opened from and resets that to 0 once it has gone
	// back.
	EXPECT_EQ(PC->PreviewReturnScreen, 0);
}

// Walks the picker through its states: the base's own emote, a pick that is already on, a change,
// a refusal and no HQ data. Messages appear in the list's subtitle, and the row numbers depend on
// which emotes are offered at that moment.
TEST_F(StoreTest, TheEmotePickerListsTheBasesOwnAndOwnedEmotesAndPreviewsThem)
{
	StartPlayer();
	// The Den's emote is one the player neither owns nor gets free.
	LoadProfile(TEXT(R"({"bases":[{"main":true,"name":"Home"},{"base":"b2","name":"Den","emote":"salute"}]})"));
	Answer(TEXT("setEmote"), TEXT("{}"));
	PC->OpenIntelEmotePicker(TEXT("b2"));
	ASSERT_EQ(PC->Screen, EHVMenuScreen::IntelEmote);
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_EQ(List.Title, FString(TEXT("INTEL EMOTE")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("The raider who captures Den's Intel sees it")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("None"), TEXT("Salute   (this base's)"), TEXT("Wave"),
							 TEXT("Spy Store: more emotes"), TEXT("Close")}));
	// The picker opens on the base's own emote, row 1, and previews it at once.
	EXPECT_EQ(List.Selected, 1);
	EXPECT_TRUE(PC->Hud->Emote.bVisible);

	// The frame shows the emote of the highlighted row; "None" shows none.
	PC->Hud->List.Selected = 0;
	Tick();
	EXPECT_FALSE(PC->Hud->Emote.bVisible);
	PC->Hud->List.Selected = 2;
	Tick();
	EXPECT_TRUE(PC->Hud->Emote.bVisible);
	// Wave has 8 frames and Salute 3, so the number shows which emote is being previewed.
	EXPECT_EQ(PC->Hud->Emote.Frames, 8);

	// The base's own emote picked again sends nothing; "None" sends an empty emote.
	Button(EHVHudButton::ListRow, 1);
	Button(EHVHudButton::ListRow, 0);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Saving...")));
	ASSERT_TRUE(TickUntil([&List]() { return List.Subtitle != FString(TEXT("Saving...")); }));
	// Two rows were pressed but one request went out: row 1 was already the base's emote.
	EXPECT_EQ(CallsOf(TEXT("setEmote")).Num(), 1);
	EXPECT_EQ(SentData(TEXT("setEmote")), FString(TEXT("{\"emote\":\"\",\"base\":\"b2\"}")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("No emote: raiders who capture this base's Intel see nothing")));
	EXPECT_EQ(List.Rows[0], FString(TEXT("None   (this base's)")));
	EXPECT_EQ(List.Selected, 0);

	// Row 2 is still Wave, after "None" and Salute. Although Salute is off the base by now, it
	// keeps its row until the picker is opened again.
	Button(EHVHudButton::ListRow, 2);
	ASSERT_TRUE(TickUntil([&List]() { return List.Subtitle != FString(TEXT("Saving...")); }));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Saved. The raider who captures this base's Intel sees it")));
	EXPECT_EQ(PC->Profile.FindBase(TEXT("b2"))->Emote, FString(TEXT("wave")));
	// Salute is no longer the base's and is not owned: it is not offered again.
	PC->OpenIntelEmotePicker(TEXT("b2"));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("None"), TEXT("Wave   (this base's)"), TEXT("Spy Store: more emotes"),
							 TEXT("Close")}));

	// Failures show on the picker; without HQ data nothing is sent.
	Refuse(TEXT("setEmote"), TEXT(""));
	Button(EHVHudButton::ListRow, 0);
	ASSERT_TRUE(TickUntil([&List]() { return List.Subtitle == FString(TEXT("The server said no")); }));
	PC->Profile.bLoaded = false;
	// The refused "None" left Wave on the base, so row 0 is still a real change and isn't skipped
	// as already chosen.
	Button(EHVHudButton::ListRow, 0);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Can't reach HQ right now")));
	Tick(3);
	// "None", Wave and the refused "None" make 3; the press without HQ data adds nothing.
	EXPECT_EQ(CallsOf(TEXT("setEmote")).Num(), 3);

	// "Spy Store: more emotes" opens the store's Emotes shelf.
	Button(EHVHudButton::ListRow, 2);
	// With Salute's row gone, the store row has moved up from 3 to 2. It opens the store even
	// though the profile is not loaded.
	EXPECT_EQ(PC->Screen, EHVMenuScreen::Store);
	EXPECT_FALSE(PC->Hud->Emote.bVisible);
	EXPECT_EQ(Store().Tabs[Store().SelectedTab], FString(TEXT("Emotes")));
}

// The preview follows the highlighted row and needs no press; a press saves. Here the first row is
// the raid music, the state of a base without a song, where the emote picker has "None".
TEST_F(StoreTest, TheMusicPickerPlaysTheHighlightedRowAndSavesThePick)
{
	StartPlayer();
	LoadProfile(TEXT(R"({"looks":{"song":["song_nightshift"]},"bases":[{"main":true,"name":"Home"}]})"));
	Answer(TEXT("setMusic"), TEXT("{}"));
	// The empty id opens the picker for the main base, as the "Home" in the subtitle shows.
	PC->OpenBaseMusicPicker(FString());
	ASSERT_EQ(PC->Screen, EHVMenuScreen::BaseMusic);
	const FHVListPanel& List = PC->Hud->List;
	EXPECT_EQ(List.Subtitle, FString(TEXT("Raiders hear it in Home")));
	EXPECT_EQ(List.Rows, (TArray<FString>{TEXT("Raid music   (this base's)"), TEXT("Night Shift"),
							 TEXT("Spy Store: more songs"), TEXT("Close")}));
	EXPECT_EQ(List.Selected, 0);
	EXPECT_EQ(PC->PreviewMusic, FName(TEXT("music_raid")));
	PC->Hud->List.Selected = 1;
	Tick();
	EXPECT_EQ(PC->PreviewMusic, FName(TEXT("song_nightshift")));
	PC->Hud->List.Selected = 2;
	Tick();
	// The store row has no song, so highlighting it stops the preview.
	EXPECT_EQ(PC->PreviewMusic, NAME_None);

	Button(EHVHudButton::ListRow, 1);
	EXPECT_EQ(List.Subtitle, FString(TEXT("Saving...")));
	ASSERT_TRUE(TickUntil([&List]() { return List.Subtitle != FString(TEXT("Saving...")); }));
	EXPECT_EQ(SentData(TEXT("setMusic")), FString(TEXT("{\"song\":\"song_nightshift\",\"base\":\"\"}")));
	EXPECT_EQ(List.Subtitle, FString(TEXT("Saved. Raiders hear it in this base")));
	EXPECT_EQ(List.Rows[1], FString(TEXT("Night Shift   (this base's)")));
	EXPECT_EQ(PC->Profile.Bases[0].Music, FString(TEXT("song_nightshift")));
	// The base's song again: nothing sent. The raid music: an empty song.
	Button(EHVHudButton::ListRow, 1);
	Button(EHVHudButton::ListRow, 0);
	// Waits for the raid music's own sentence, since "Saving..." and the earlier "Saved" text also
	// pass through this subtitle.
	ASSERT_TRUE(TickUntil([&List]() { return List.Subtitle == FString(TEXT("Raiders hear the raid music")); }));
	// Three rows were pressed and two requests sent, because pressing the song already on the base
	// is skipped.
	EXPECT_EQ(CallsOf(TEXT("setMusic")).Num(), 2);
	EXPECT_EQ(SentData(TEXT("setMusic")), FString(TEXT("{\"song\":\"\",\"base\":\"\"}")));

	// "Close" ends the preview.
	Button(EHVHudButton::ListRow, 3);
	EXPECT_EQ(PC->Screen, EHVMenuScreen::None);
	EXPECT_EQ(PC->PreviewMusic, NAME_None);
}

// Frames of the HUD's screens drawn by the headless renderer into PNG files
// (kept in the test folder's hud-snapshots, to be looked at), each checked at
// a few pixels: panels, buttons, bars and pictures in their colours.
#include "HudScreens/HudScreensFixture.h"

#include "UI/HVHud/HVHudStyle.h"

using namespace HVHud;

namespace
{
// Draws five HUD screens, each by filling the HUD's view data, calling ShowHud, running frames and
// taking a Snapshot, then compares single pixels with expected colours. Most probe points come
// from the laid out rectangles of widgets found by their text, so they move with the layout. The
// expected colour of a see-through surface is blended by Over from its layers, back to front and
// starting at Bg: {Bg, Panel, ColorButton} is a button on a panel on the background.
constexpr FLinearColor Bg = SnapshotBackground;

class HudSnapshots : public FHudScreensTest
{
protected:
	// One pixel to compare: At is in image pixels, and What is there for the failure message,
	// since a colour mismatch alone would not tell which probe missed.
	struct FProbe
	{
		const char* What;
		FVector2D At;
		FColor Expected;
	};
	// Widget coordinates are used as pixel indices without scaling, so the size is asserted first.
	// A failed ASSERT here returns from Check but not from the test that called it. Fractions are
	// cut off: a point at 12.7 reads pixel 12.
	static void Check(const FSlateImage& Image, std::initializer_list<FProbe> Probes)
	{
		ASSERT_EQ(Image.Width, 1920);
		ASSERT_EQ(Image.Height, 1080);
		for (const FProbe& P : Probes)
		{
			EXPECT_TRUE(ColorNear(Image.GetPixel(int32(P.At.X), int32(P.At.Y)), P.Expected))
				<< P.What << " at " << P.At.X << ", " << P.At.Y;
		}
	}
	// A point inside a widget's rectangle, Inset px from its left edge, half way down.
	static FVector2D LeftOf(const TSharedPtr<SWidget>& Widget, float Inset)
	{
		// The probes expect plain fill, so Inset has to land past the edge and before the caption;
		// that is why callers pass different insets for panels, tiles and small buttons.
		const FSlateRect R = RectOf(Widget);
		return FVector2D(R.Left + Inset, R.GetCenter().Y);
	}
};

TEST_F(HudSnapshots, StartMenu)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Title = TEXT("HUSHVAULT");
	Hud->Menu.Subtitle = TEXT("Agent Nightjar");
	Hud->Menu.Body = TEXT("Build a vault nobody can crack, then crack everyone else's.");
	Hud->Menu.Buttons = {TEXT("Raid a Base"), TEXT("My Bases"), TEXT("Spy Store"), TEXT("Collection"), TEXT("Dossier"),
		TEXT("Case Files"), TEXT("Leaderboard"), TEXT("Settings"), TEXT("Agent Rank 4")};
	Hud->Menu.TopRowCount = 2;
	Hud->Menu.bLastTileWide = true;
	Hud->Menu.ProgressText = TEXT("1,250 / 2,000 XP");
	// 0.625 is 1,250 / 2,000, in step with the text above it. The bar and the text are set
	// separately.
	Hud->Menu.Progress = 0.625f;
	// Index 1 is "My Bases", the tile expected in the active colour below.
	Hud->Menu.Selected = 1;
	Hud->bUsingPad = true;
	Hud->LiveText = TEXT("Umber Fox is raiding your base now");
	ShowHud();
	Frames();
	const FSlateImage Image = Snapshot(TEXT("start-menu"));

	const FLinearColor Panel = PanelAlpha(0.8f);
	// Three levels above the caption is the whole tile, while one level up, as in the other tile
	// probes, is enough to reach a point on the fill.
	const FSlateRect Wide = RectOf(Up(Find(TEXT("Agent Rank 4")), 3));
	const TSharedPtr<SWidget> BarLabel = Find(TEXT("1,250 / 2,000 XP"));
	const FSlateRect Label = RectOf(BarLabel);
	// The bar lies 5 px under its label and is 7 px high.
	const float BarY = Label.Bottom + 5.0f + 3.5f;
	// With the bar at 62.5 percent, a point 4 px from its label's left edge is in the fill and one
	// 24 px from the tile's right edge is in the track. The active and accent colours are listed
	// without the normal button or track colour beneath them.
	Check(Image, {
		{"background", FVector2D(10, 300), ToPixel(SnapshotBackground)},
		{"menu panel", LeftOf(Up(Find(TEXT("HUSHVAULT")), 2), 12.0f), Over({Bg, Panel})},
		{"selected tile", LeftOf(Up(Find(TEXT("My Bases")), 1), 8.0f), Over({Bg, Panel, ColorButtonActive})},
		{"other tile", LeftOf(Up(Find(TEXT("Raid a Base")), 1), 8.0f), Over({Bg, Panel, ColorButton})},
		{"wide tile", FVector2D(Wide.Left + 8.0f, Wide.GetCenter().Y), Over({Bg, Panel, ColorButton})},
		{"bar filled", FVector2D(Label.Left + 4.0f, BarY), Over({Bg, Panel, ColorButton, ColorAccent})},
		{"bar empty", FVector2D(Wide.Right - 24.0f, BarY),
			Over({Bg, Panel, ColorButton, SProgressBar::TrackColor})},
		{"watch bar", LeftOf(Up(Find(TEXT("Umber Fox is raiding your base now")), 2), 8.0f),
			Over({Bg, FLinearColor(0.25f, 0.02f, 0.02f, 0.85f)})},
		{"watch button", LeftOf(Up(Find(TEXT("Watch")), 1), 8.0f), Over({Bg,
			FLinearColor(0.25f, 0.02f, 0.02f, 0.85f), ColorButtonActive})},
	});
}

TEST_F(HudSnapshots, RaidWithResultBanner)
{
	Hud->SetSpyIcon(GameTexture(TEXT("T_SpyIcon")));
	Hud->Layer = EHVHudLayer::Raid;
	Hud->Raid.Status = TEXT("ALARM! Get out of sight");
	Hud->Raid.bAlarm = true;
	Hud->Raid.bSpyIcon = true;
	Hud->Raid.Clock = TEXT("1:42");
	// 0.7 of 520 px is a fill of 364 px, so the probes at 20 px and 500 px fall on either side of
	// its end. A value close to 0 or 1 would put both on the same side.
	Hud->Raid.Meter = 0.7f;
	Hud->Raid.MeterColor = FLinearColor(1.0f, 0.5f, 0.1f, 1.0f);
	Hud->Raid.Hint = TEXT("Stay in the shadows");
	const TCHAR* Names[] = {TEXT("Flash x2"), TEXT("Sniper x1"), TEXT("Drone"), TEXT("Takedown"), TEXT("Disguise")};
	for (int32 i = 0; i < 5; ++i)
	{
		// The state picks the button colour: Drone (2) gets 1 and is drawn active, Disguise (4)
		// gets 2 and is drawn greyed, the rest get 0. The three gadget probes cover one of each.
		Hud->Raid.Gadgets[i] = FHVHudText{Names[i], uint8(i == 2 ? 1 : (i == 4 ? 2 : 0)), true, false};
	}
	Hud->Raid.bResult = true;
	Hud->Raid.ResultTitle = TEXT("ESCAPED WITH THE INTEL");
	Hud->Raid.ResultBody = TEXT("Time 1:18  -  No alarms");
	Hud->Raid.bResultGood = true;
	ShowHud();
	Frames();
	const FSlateImage Image = Snapshot(TEXT("raid-result"));

	const FSlateRect Clock = RectOf(Find(TEXT("1:42")));
	// The meter ends 14 px left of the clock and is 520 wide.
	const float MeterLeft = Clock.Left - 14.0f - 520.0f;
	// The meter has no text to be found by, so its position is worked out from the clock, on the
	// same centre line.
	const float MeterY = Clock.GetCenter().Y;
	const FSlateRect Banner = RectOf(Up(Find(TEXT("ESCAPED WITH THE INTEL")), 2));
	// MeterColor has alpha 1, so it is compared directly, without blending over Bg. The banner is
	// probed near its top left corner to stay clear of the title.
	Check(Image, {
		{"meter fill", FVector2D(MeterLeft + 20.0f, MeterY), ToPixel(Hud->Raid.MeterColor)},
		{"meter track", FVector2D(MeterLeft + 520.0f - 20.0f, MeterY), Over({Bg, SProgressBar::TrackColor})},
		{"banner", FVector2D(Banner.Left + 20.0f, Banner.Top + 12.0f), Over({Bg, FLinearColor(0, 0, 0, 0.72f)})},
		{"ready gadget", LeftOf(Up(Find(TEXT("Drone")), 1), 8.0f), Over({Bg, ColorButtonActive})},
		{"gadget", LeftOf(Up(Find(TEXT("Takedown")), 1), 8.0f), Over({Bg, ColorButton})},
		{"greyed gadget", LeftOf(Up(Find(TEXT("Disguise")), 1), 8.0f), Over({Bg, ColorButtonDisabled})},
		{"status panel", LeftOf(Up(Find(TEXT("ALARM! Get out of sight")), 1), 8.0f), Over({Bg, ColorPanel})},
	});
	// The Spy icon is drawn from its picture.
	UTexture2D* Spy = GameTexture(TEXT("T_SpyIcon"));
	const TArray<const FSlateDrawElement*> Icons = ImagesOf(Spy);
	// Guards the Icons[0] reads that follow.
	ASSERT_EQ(Icons.Num(), 1);
	const FVector2D IconCentre = Icons[0]->Rect.GetCenter();
	// Pixel 300 covers 300 to 301, so its colour is that of the picture at 300.5; hence the half
	// pixel added for TexelAt but not for GetPixel.
	EXPECT_TRUE(ColorNear(Image.GetPixel(int32(IconCentre.X), int32(IconCentre.Y)),
		TexelAt(Spy, Icons[0]->Rect, IconCentre + FVector2D(0.5, 0.5))));
}

TEST_F(HudSnapshots, StoreWithCards)
{
	Hud->Store.bOpen = true;
	Hud->Store.Balance = TEXT("1,250 cash  -  3 dossiers");
	Hud->Store.Tabs = {TEXT("Gear"), TEXT("Looks"), TEXT("Cards"), TEXT("Dossiers")};
	Hud->Store.SelectedTab = 2;
	Hud->Store.Message = TEXT("Equipped: Fox Card");
	Hud->Store.Hint = TEXT("Click a card to buy it");
	Hud->Store.CloseButton = FHVHudText{TEXT("Close"), 0, true, false};
	const TCHAR* Gear[] = {TEXT("T_Gear_flash"), TEXT("T_Gear_sniper"), TEXT("T_Gear_drone"), TEXT("T_Gear_takedown")};
	const TCHAR* Titles[] = {TEXT("Flash"), TEXT("Sniper"), TEXT("Drone"), TEXT("Takedown")};
	for (int32 i = 0; i < 4; ++i)
	{
		// The reference points into the array, and the next add may move the elements, so it must
		// not be kept beyond this pass.
		FHVItemCard& Card = Hud->Store.Cards.AddDefaulted_GetRef();
		Card.Title = Titles[i];
		Card.Subtitle = TEXT("Gadget");
		Card.Lines = {TEXT("One use per raid"), TEXT("Ready at the start of the raid")};
		Card.Price = TEXT("250");
		Card.Image = GameTexture(Gear[i]);
		Card.Icons = {GameTexture(TEXT("T_Gear_cash"))};
		// A negative value hides the bar, so Sniper alone among these four shows one.
		Card.Progress = i == 1 ? 0.4f : -1.0f;
		Card.ActionButton = FHVHudText{TEXT("Buy"), 0, true, false};
		// Shown for cards 0 and 2, which gives cards with and without a second button.
		Card.SecondButton = FHVHudText{TEXT("Info"), 0, i % 2 == 0, false};
	}
	for (const TCHAR* Name : {TEXT("fox"), TEXT("vault"), TEXT("classic")})
	{
		FHVItemCard& Wide = Hud->Store.Cards.AddDefaulted_GetRef();
		Wide.Title = FString::Printf(TEXT("Card: %s"), Name);
		Wide.Subtitle = TEXT("Calling card");
		Wide.Lines = {TEXT("Left behind in every base you raid")};
		Wide.bWide = true;
		Wide.CardText = TEXT("Nightjar");
		Wide.Image = GameTexture(*FString::Printf(TEXT("T_Card_%s"), Name));
		Wide.CardBadge = GameTexture(TEXT("T_Badge_gold"));
		// "Card: fox" ends with "fox" and gets the active state; the other two get the normal one.
		Wide.ActionButton = FHVHudText{TEXT("Equip"), uint8(Wide.Title.EndsWith(TEXT("fox")) ? 1 : 0), true, false};
		Wide.SecondButton = FHVHudText{TEXT("Preview"), 0, true, false};
		Wide.BadgeButton = FHVHudText{TEXT("Badge"), 0, true, false};
	}
	// The fox card is selected, so the list scrolls down to it.
	Hud->Store.SelectedCard = 4;
	ShowHud();
	// Scrolling to the selected card takes several frames. The rectangles read below must belong
	// to the same settled frame as the picture.
	Frames(40);
	const FSlateImage Image = Snapshot(TEXT("store"));

	const FLinearColor Panel = PanelAlpha(0.94f);
	const FLinearColor CardFill(0.035f, 0.045f, 0.07f, 0.97f);
	UTexture2D* Fox = GameTexture(TEXT("T_Card_fox"));
	const TArray<const FSlateDrawElement*> FoxImages = ImagesOf(Fox);
	ASSERT_EQ(FoxImages.Num(), 1);
	const FSlateRect FoxRect = FoxImages[0]->Rect;
	// Near the upper left corner, away from the name on the lower band and the badge at the upper
	// right.
	const FVector2D FoxAt(FoxRect.Left + 20.0f, FoxRect.Top + 20.0f);
	// Five levels above the title is the card's outer frame. Its border is 2 px wide, so Left + 1
	// is on the border itself.
	const FSlateRect Selected = RectOf(Up(Find(TEXT("Card: fox")), 5));
	const FSlateRect Other = RectOf(Up(Find(TEXT("Card: vault")), 5));
	// The frame is a filled box behind the whole card, so the inside of a card is blended from the
	// faint white and then CardFill. That probe, 8 px from the right and 10 px from the top, lies
	// in the 14 px padding, past the border and clear of the contents.
	Check(Image, {
		{"store panel", LeftOf(Up(Find(TEXT("SPY STORE")), 2), 12.0f), Over({Bg, Panel})},
		{"current tab", LeftOf(Up(Find(TEXT("Cards")), 1), 6.0f), Over({Bg, Panel, ColorButtonActive})},
		{"other tab", LeftOf(Up(Find(TEXT("Gear")), 1), 6.0f), Over({Bg, Panel, ColorButton})},
		{"selected frame", FVector2D(Selected.Left + 1.0f, Selected.GetCenter().Y), Over({Bg, Panel, ColorAccent})},
		{"other frame", FVector2D(Other.Left + 1.0f, Other.GetCenter().Y),
			Over({Bg, Panel, FLinearColor(1, 1, 1, 0.08f)})},
		{"card inside", FVector2D(Other.Right - 8.0f, Other.Top + 10.0f),
			Over({Bg, Panel, FLinearColor(1, 1, 1, 0.08f), CardFill})},
		{"card picture", FoxAt, TexelAt(Fox, FoxRect, FoxAt + FVector2D(0.5, 0.5))},
	});
	// The cards above scrolled out of the list's view.
	EXPECT_TRUE(FSlateApplication::Get().GetDrawList().FindText(TEXT("Flash")).IsEmpty());
}

TEST_F(HudSnapshots, TextPrompt)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Title = TEXT("MY BASES");
	Hud->Menu.Buttons = {TEXT("Rename")};
	ShowHud();
	Hud->OpenTextPrompt(TEXT("Name your base"), TEXT("Base name"), 16, false, true, [](const FString&) {});
	Frames();
	// Typed without clicking the box first, so the text arrives only if the open prompt holds the
	// keyboard focus.
	Driver.TypeText(TEXT("Umber Vault"));
	Frames(2);
	const FSlateImage Image = Snapshot(TEXT("text-prompt"));

	const FLinearColor Panel = PanelAlpha(0.94f);
	const FSlateRect Box = RectOf(Hud->Prompt.EditBox);
	// The edit box is probed near its right end because the typed text starts at the left.
	Check(Image, {
		{"prompt panel", LeftOf(Up(Find(TEXT("Name your base")), 2), 12.0f), Over({Bg, Panel})},
		{"edit box", FVector2D(Box.Right - 12.0f, Box.GetCenter().Y),
			Over({Bg, Panel, SEditableTextBox::BackgroundColor})},
		{"OK", LeftOf(Up(Find(TEXT("OK")), 1), 5.0f), Over({Bg, Panel, ColorButton})},
		{"Cancel", LeftOf(Up(Find(TEXT("Cancel")), 1), 5.0f), Over({Bg, Panel, ColorButtonDisabled})},
	});
	// The typed text is drawn bright in the box.
	int32 Bright = 0;
	// Walks one row of pixels through the middle of the left half, where the letters' strokes
	// cross it. More than five bright pixels prove text without depending on exact glyph shapes.
	for (int32 X = int32(Box.Left); X < int32(Box.GetCenter().X); ++X)
	{
		Bright += Image.GetPixel(X, int32(Box.GetCenter().Y)).R > 200 ? 1 : 0;
	}
	EXPECT_GT(Bright, 5);
}

TEST_F(HudSnapshots, CardPopup)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Title = TEXT("HUSHVAULT");
	Hud->Menu.Buttons = {TEXT("Raid a Base")};
	Hud->Menu.TopRowCount = 1;
	ShowHud();
	UTexture2D* Card = GameTexture(TEXT("T_Card_fox"));
	Hud->ShowCard(Card, TEXT("Umber Fox"), TEXT("Umber Fox left a calling card"),
		TEXT("They took the Intel from My Base"));
	Hud->SetCardIcon(GameTexture(TEXT("T_Badge_gold")), TEXT("Ghost"));
	// State 1 draws this choice in the active colour, state 0 the next one in the normal colour.
	Hud->CardPopup.Choices[0] = FHVHudText{TEXT("Raid them back"), 1, true, false};
	Hud->CardPopup.Choices[1] = FHVHudText{TEXT("Later"), 0, true, false};
	Frames(30);
	const FSlateImage Image = Snapshot(TEXT("card-popup"));

	const TArray<const FSlateDrawElement*> Pictures = ImagesOf(Card);
	ASSERT_EQ(Pictures.Num(), 1);
	const FSlateRect At = Pictures[0]->Rect;
	const FVector2D Probe(At.Left + 30.0f, At.Top + 120.0f);
	// The choices are blended straight over Bg with no panel layer, and the point 20 px left of
	// the card must be the bare background: the popup puts nothing behind the card there.
	Check(Image, {
		{"card picture", Probe, TexelAt(Card, At, Probe + FVector2D(0.5, 0.5))},
		{"first choice", LeftOf(Up(Find(TEXT("Raid them back")), 1), 8.0f), Over({Bg, ColorButtonActive})},
		{"second choice", LeftOf(Up(Find(TEXT("Later")), 1), 8.0f), Over({Bg, ColorButton})},
		{"beside the card", FVector2D(At.Left - 20.0f, At.GetCenter().Y), ToPixel(SnapshotBackground)},
	});
	// The name is drawn in the accent colour on the lower band of the card.
	const TArray<const FSlateDrawElement*> Name = FSlateApplication::Get().GetDrawList().FindText(TEXT("UMBER FOX"));
	// The name was passed as "Umber Fox" but is drawn in capitals, so the search uses capitals.
	// Last() is the run drawn on top, above a shadow run if there is one.
	ASSERT_FALSE(Name.IsEmpty());
	int32 Accent = 0;
	const FColor AccentPixel = ToPixel(ColorAccent);
	for (int32 Y = int32(Name.Last()->Rect.Top); Y < int32(Name.Last()->Rect.Bottom); ++Y)
	{
		for (int32 X = int32(Name.Last()->Rect.Left); X < int32(Name.Last()->Rect.Right); ++X)
		{
			// The tolerance of 8 counts pixels well inside the strokes and leaves out most blended
			// edge pixels, so the test asks for more than 50 matches rather than a share of the
			// rectangle.
			Accent += ColorNear(Image.GetPixel(X, Y), AccentPixel, 8) ? 1 : 0;
		}
	}
	EXPECT_GT(Accent, 50);
}
}

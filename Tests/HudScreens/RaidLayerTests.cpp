// The raid HUD layer: status, alert meter and clock, the gadget column with
// its hints, the hint line and the result banner.
#include "HudScreens/HudScreensFixture.h"

#include "UI/HVHud/HVHudStyle.h"

namespace
{
class RaidLayer : public FHudScreensTest
{
protected:
	void SetUp() override
	{
		FHudScreensTest::SetUp();
		Hud->Layer = EHVHudLayer::Raid;
		ShowHud();
	}
	// The colour a text is drawn in (over its shadow, when it has one).
	static FLinearColor TextColor(const TCHAR* Text)
	{
		const TArray<const FSlateDrawElement*> Runs = FSlateApplication::Get().GetDrawList().FindText(Text);
		EXPECT_FALSE(Runs.IsEmpty()) << FString(Text).ToUtf8();
		return Runs.IsEmpty() ? FLinearColor::Transparent : Runs.Last()->Color;
	}
	// The meter: the track (520 x 16) and the fill, from the draw list.
	static void Meter(FSlateRect& OutTrack, float& OutFill, FLinearColor& OutFillColor)
	{
		OutTrack = FSlateRect();
		OutFill = 0.0f;
		const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
		for (int32 i = 0; i < Elements.Num(); ++i)
		{
			if (Elements[i].Kind == ESlateDrawElement::Box && Elements[i].Color == SProgressBar::TrackColor)
			{
				OutTrack = Elements[i].Rect;
				if (i + 1 < Elements.Num() && Elements[i + 1].Kind == ESlateDrawElement::Box &&
					Elements[i + 1].Rect.Left == OutTrack.Left && Elements[i + 1].Rect.Top == OutTrack.Top)
				{
					OutFill = Elements[i + 1].Rect.GetSize().X;
					OutFillColor = Elements[i + 1].Color;
				}
			}
		}
	}
	void ShowGadgets()
	{
		const TCHAR* Names[] = {TEXT("Flash x2"), TEXT("Sniper x1"), TEXT("Drone"), TEXT("Takedown"), TEXT("Disguise")};
		for (int32 i = 0; i < 5; ++i)
		{
			Hud->Raid.Gadgets[i] = FHVHudText{Names[i], 0, true, false};
		}
		Frames();
	}
};

TEST_F(RaidLayer, StatusMeterAndClockFollowTheView)
{
	Hud->Raid.Status = TEXT("Find the intel");
	Hud->Raid.Clock = TEXT("2:59");
	Hud->Raid.MeterColor = FLinearColor(1.0f, 0.2f, 0.1f, 1.0f);
	Frames();
	EXPECT_EQ(TextColor(TEXT("Find the intel")), HVHud::ColorBody);
	Hud->Raid.Status = TEXT("ALARM! Get out of sight");
	Hud->Raid.bAlarm = true;
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("Find the intel")));
	EXPECT_EQ(TextColor(TEXT("ALARM! Get out of sight")), HVHud::ColorAlarm);

	// The meter is drawn from the raw value: never more than full, never less
	// than empty, always 520 x 16.
	const struct
	{
		float Meter;
		float Fill;
	} Cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 130.0f}, {1.0f, 520.0f}, {1.7f, 520.0f}};
	for (const auto& C : Cases)
	{
		Hud->Raid.Meter = C.Meter;
		Frames();
		FSlateRect Track;
		float Fill = 0.0f;
		FLinearColor FillColor;
		Meter(Track, Fill, FillColor);
		EXPECT_FLOAT_EQ(Track.GetSize().X, 520.0f) << C.Meter;
		EXPECT_FLOAT_EQ(Track.GetSize().Y, 16.0f) << C.Meter;
		EXPECT_NEAR(Fill, C.Fill, 0.01f) << C.Meter;
		if (C.Fill > 0.0f)
		{
			EXPECT_EQ(FillColor, Hud->Raid.MeterColor);
		}
		// The clock sits 14 px right of the meter.
		EXPECT_NEAR(RectOf(Find(TEXT("2:59"))).Left, Track.Right + 14.0f, 0.5f);
	}

	// Nothing of the top block takes clicks.
	Presses.Reset();
	ASSERT_TRUE(ClickText(TEXT("ALARM! Get out of sight")));
	EXPECT_TRUE(Presses.IsEmpty());
	EXPECT_EQ(Recorder->Events.Last(), FString(TEXT("up LeftMouseButton")));
}

TEST_F(RaidLayer, SpyIconStaysCentredWithoutAStatusAndEmptyLinesLeaveNoBox)
{
	UTexture2D* Spy = GameTexture(TEXT("T_SpyIcon"));
	ASSERT_NE(Spy, nullptr);
	Hud->Raid.bSpyIcon = true;
	Frames();
	// No icon before the texture is set.
	EXPECT_TRUE(ImagesOf(Spy).IsEmpty());
	Hud->SetSpyIcon(Spy);
	Frames();
	TArray<const FSlateDrawElement*> Icons = ImagesOf(Spy);
	ASSERT_EQ(Icons.Num(), 1);
	EXPECT_FLOAT_EQ(Icons[0]->Rect.GetSize().X, 44.0f);
	EXPECT_FLOAT_EQ(Icons[0]->Rect.GetSize().Y, 44.0f);
	// Alone in its row with its 10 px of space on the right.
	EXPECT_NEAR(Icons[0]->Rect.GetCenter().X, 960.0f - 5.0f, 0.5f);

	// Beside a status, both centred together.
	Hud->Raid.Status = TEXT("Find the intel");
	Frames();
	Icons = ImagesOf(Spy);
	ASSERT_EQ(Icons.Num(), 1);
	const FSlateRect Status = RectOf(Up(Find(TEXT("Find the intel")), 1));
	EXPECT_NEAR(Status.Left - Icons[0]->Rect.Right, 10.0f, 0.5f);
	EXPECT_NEAR((Icons[0]->Rect.Left + Status.Right) * 0.5f, 960.0f, 0.5f);
	Hud->Raid.bSpyIcon = false;
	Frames();
	EXPECT_TRUE(ImagesOf(Spy).IsEmpty());

	// An empty hint line leaves no dark panel at the bottom.
	auto PanelsBelow = [](float Y)
	{
		int32 Count = 0;
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			Count += E.Kind == ESlateDrawElement::RoundedBox && E.Rect.Top > Y ? 1 : 0;
		}
		return Count;
	};
	EXPECT_EQ(PanelsBelow(900.0f), 0);
	Hud->Raid.Hint = TEXT("Stay in the shadows");
	Frames();
	EXPECT_EQ(PanelsBelow(900.0f), 1);
	EXPECT_NEAR(RectOf(Up(Find(TEXT("Stay in the shadows")), 1)).Bottom, 1080.0f - 26.0f, 0.5f);
}

TEST_F(RaidLayer, GadgetButtonsReportTheirNumberAndCarryTheirHints)
{
	ShowGadgets();
	const TCHAR* Names[] = {TEXT("Flash x2"), TEXT("Sniper x1"), TEXT("Drone"), TEXT("Takedown"), TEXT("Disguise")};
	for (int32 i = 0; i < 5; ++i)
	{
		Presses.Reset();
		ASSERT_TRUE(ClickText(Names[i])) << i;
		EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::Gadget, i}}));
	}
	// A count is part of the caption the mode writes; a greyed gadget still reports.
	Hud->Raid.Gadgets[0].Text = TEXT("Flash x1");
	Hud->Raid.Gadgets[4].State = 2;
	Frames();
	EXPECT_EQ(TextColor(TEXT("Disguise")), HVHud::ColorTextDisabled);
	Presses.Reset();
	ASSERT_TRUE(ClickText(TEXT("Flash x1")));
	ASSERT_TRUE(ClickText(TEXT("Disguise")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::Gadget, 0}, FHudPress{EHVHudButton::Gadget, 4}}));

	// The hints follow the input device on the next frame.
	struct FDevice
	{
		bool bPad;
		bool bDualSense;
		const TCHAR* Hints[5];
	};
	const FDevice Devices[] = {
		{false, false, {TEXT("key 1"), TEXT("key 2"), TEXT("key 3"), TEXT("key 4"), TEXT("key Shift")}},
		{true, false, {TEXT("X"), TEXT("Y"), TEXT("RB"), TEXT("B"), TEXT("LT")}},
		{true, true, {TEXT("Square"), TEXT("Triangle"), TEXT("R1"), TEXT("Circle"), TEXT("L2")}},
	};
	for (const FDevice& D : Devices)
	{
		Hud->bUsingPad = D.bPad;
		Hud->bDualSenseGlyphs = D.bDualSense;
		Frames();
		for (int32 i = 0; i < 5; ++i)
		{
			const TSharedPtr<SWidget> Hint = Find(D.Hints[i]);
			ASSERT_TRUE(Hint.IsValid()) << FString(D.Hints[i]).ToUtf8();
			// Under its own gadget's button.
			const FSlateRect Button = RectOf(Up(Find(Hud->Raid.Gadgets[i].Text), 3));
			EXPECT_NEAR(RectOf(Hint).Top, Button.Bottom + 7.0f, 0.5f) << i;
			EXPECT_NEAR(RectOf(Hint).GetCenter().X, Button.GetCenter().X, 0.5f) << i;
		}
	}

	// A hidden gadget takes its hint with it and the column closes up.
	Hud->bUsingPad = false;
	Hud->bDualSenseGlyphs = false;
	Frames();
	const float Step = RectOf(Find(TEXT("Sniper x1"))).Top - RectOf(Find(TEXT("Flash x1"))).Top;
	Hud->Raid.Gadgets[1].bShown = false;
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("Sniper x1")));
	EXPECT_FALSE(IsDrawn(TEXT("key 2")));
	EXPECT_TRUE(IsDrawn(TEXT("key 3")));
	EXPECT_NEAR(RectOf(Find(TEXT("Drone"))).Top - RectOf(Find(TEXT("Flash x1"))).Top, Step, 0.5f);

	// With every gadget hidden the column is empty and nothing takes a click there.
	for (FHVHudText& Gadget : Hud->Raid.Gadgets)
	{
		Gadget.bShown = false;
	}
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("key 1")));
	Presses.Reset();
	Driver.ClickAt(FVector2D(1920 - 40 - 115, 540));
	Frames();
	EXPECT_TRUE(Presses.IsEmpty());
}

TEST_F(RaidLayer, ResultBannerShowsInTheMiddleAndTakesNoClicks)
{
	ShowGadgets();
	Hud->Raid.ResultTitle = TEXT("ESCAPED WITH THE INTEL");
	Hud->Raid.ResultBody = TEXT("Time 1:18");
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("ESCAPED WITH THE INTEL")));
	Hud->Raid.bResult = true;
	Frames();
	const TSharedPtr<SWidget> Title = Find(TEXT("ESCAPED WITH THE INTEL"));
	ASSERT_TRUE(Title.IsValid());
	const FSlateRect Banner = RectOf(Up(Title, 2));
	EXPECT_NEAR(Banner.GetCenter().X, 960.0f, 0.5f);
	EXPECT_NEAR(Banner.GetCenter().Y, 540.0f, 0.5f);
	EXPECT_LT(RectOf(Title).Bottom + 14.0f, RectOf(Find(TEXT("Time 1:18"))).Top + 0.5f);
	for (bool bGood : {false, true})
	{
		Hud->Raid.bResultGood = bGood;
		Frames();
		EXPECT_EQ(TextColor(TEXT("ESCAPED WITH THE INTEL")), bGood ? HVHud::ColorGood : HVHud::ColorBad);
		EXPECT_EQ(TextColor(TEXT("Time 1:18")), HVHud::ColorBody);
	}

	// A click on the banner goes on to the game; the gadgets stay usable.
	Presses.Reset();
	ASSERT_TRUE(ClickText(TEXT("Time 1:18")));
	EXPECT_TRUE(Presses.IsEmpty());
	EXPECT_EQ(Recorder->Events.Last(), FString(TEXT("up LeftMouseButton")));
	ASSERT_TRUE(ClickText(TEXT("Drone")));
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::Gadget, 2}}));

	// The whole layer goes with the raid.
	Hud->Layer = EHVHudLayer::Builder;
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("ESCAPED WITH THE INTEL")));
	EXPECT_FALSE(IsDrawn(TEXT("Drone")));
}
}

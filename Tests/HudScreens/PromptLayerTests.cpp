// The text prompt (its edit box, the edit rules while typing, the ways it is
// committed or not) and the emote display over driven time.
#include "HudScreens/HudScreensFixture.h"

#include "Platform/Core/Clipboard.h"

namespace
{
// Done collects each text handed to the prompt's callback, which lets a test tell a commit from a
// prompt that merely closed.
class TextPrompt : public FHudScreensTest
{
protected:
	void SetUp() override
	{
		FHudScreensTest::SetUp();
		ShowHud();
	}
	void Open(int32 MaxLength = 16, bool bUpperCase = false, bool bCanCancel = true)
	{
		Hud->OpenTextPrompt(TEXT("Name your base"), TEXT("Base name"), MaxLength, bUpperCase, bCanCancel,
			[this](const FString& Text) { Done.Add(Text); });
		Frames();
	}
	bool BoxHasFocus() const
	{
		return Hud->Prompt.EditBox && FSlateApplication::Get().GetKeyboardFocusedWidget() == Hud->Prompt.EditBox;
	}
	// Reads the box itself, which can lag behind Prompt.Text until a frame has run. EditBox must
	// exist.
	FString Shown() const { return Hud->Prompt.EditBox->GetText().ToString(); }

	TArray<FString> Done;
};

TEST_F(TextPrompt, OpeningFocusesTheBoxAndTypingKeepsTheRules)
{
	EXPECT_FALSE(IsDrawn(TEXT("Name your base")));
	Open();
	EXPECT_TRUE(IsDrawn(TEXT("Name your base")));
	EXPECT_TRUE(BoxHasFocus());
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("Base name")).Num(), 1);

	struct FCase
	{
		int32 MaxLength;
		bool bUpperCase;
		const TCHAR* Typed;
		const TCHAR* Kept;
	};
	// In the third case the five characters kept are A, B, 7, the hyphen and the accented letter,
	// so z is the sixth and is dropped. A limit of zero or less keeps nothing.
	const FCase Cases[] = {
		{16, false, TEXT("Umber Vault"), TEXT("Umber Vault")},
		{16, false, TEXT("abcdefghijklmnopq"), TEXT("abcdefghijklmnop")}, // a 17th character has no effect
		{5, true, TEXT("ab7-\u00e9z"), TEXT("AB7-\u00e9")},              // only a to z change
		{0, false, TEXT("anything"), TEXT("")},
		{-3, false, TEXT("anything"), TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		// Opens over the prompt left by the previous case, without cancelling it. Each case still
		// starts from an empty text, and the check of Done at the end shows that reopening commits
		// nothing.
		Open(C.MaxLength, C.bUpperCase);
		Driver.TypeText(C.Typed);
		// Checked before any frame runs: the rules apply as the characters arrive, not at the next
		// draw.
		EXPECT_EQ(Hud->Prompt.Text, FString(C.Kept)) << FString(C.Typed).ToUtf8();
		// The box shows the kept text from the next frame on.
		Frames();
		EXPECT_EQ(Shown(), FString(C.Kept)) << FString(C.Typed).ToUtf8();
	}

	// Pasting 40 characters leaves the first 16.
	Open();
	FPlatformApplicationMisc::ClipboardCopy(TEXT("0123456789abcdefghijklmnopqrstuvwxyzABCD"));
	// Control has to stay down while V is pressed for this to be a paste.
	Driver.KeyDown(EKeys::LeftControl);
	Driver.PressKey(EKeys::V);
	Driver.KeyUp(EKeys::LeftControl);
	Frames();
	EXPECT_EQ(Shown(), FString(TEXT("0123456789abcdef")));
	// A text at its limit can still be edited: 16 characters become 15.
	Driver.PressKey(EKeys::BackSpace);
	Frames();
	EXPECT_EQ(Hud->Prompt.Text, FString(TEXT("0123456789abcde")));

	// Opening again starts empty.
	Open();
	EXPECT_EQ(Shown(), FString());
	EXPECT_TRUE(Done.IsEmpty());
}

TEST_F(TextPrompt, OnlyEnterAndOkCommitATextThatIsNotBlank)
{
	for (bool bByEnter : {true, false})
	{
		// A click on OK leaves the box first; that is no commit of its own.
		auto Confirm = [&] { return bByEnter ? Driver.PressKey(EKeys::Enter) : Driver.ClickText(TEXT("OK")); };
		Open();
		Driver.TypeText(TEXT("   "));
		Frames();
		ASSERT_TRUE(Confirm());
		Frames();
		EXPECT_TRUE(Hud->Prompt.bOpen);
		EXPECT_TRUE(Done.IsEmpty());

		// This is added to the three blanks already there: 3 + 11 + 2 makes 16 characters, exactly
		// the default limit. The commit trims both ends, so Done receives only the 11 in the
		// middle.
		Driver.TypeText(TEXT("Umber Vault  "));
		Frames();
		ASSERT_TRUE(Confirm());
		Frames();
		EXPECT_FALSE(Hud->Prompt.bOpen);
		EXPECT_EQ(Done, TArray<FString>({TEXT("Umber Vault")}));
		EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Viewport);
		EXPECT_FALSE(IsDrawn(TEXT("Name your base")));
		// Emptied so that the second pass, by OK, compares against its own commit alone.
		Done.Reset();
	}

	// Escape and focus moved away commit nothing.
	Open();
	Driver.TypeText(TEXT("Fox"));
	Frames();
	Driver.PressKey(EKeys::Escape);
	Frames();
	// Focus is lost in two ways: here by handing it to the viewport, then by clicking the box and
	// after it the title.
	FSlateApplication::Get().SetAllUserFocusToGameViewport();
	Frames();
	ASSERT_TRUE(Driver.Click(Hud->Prompt.EditBox));
	Driver.ClickAt(RectOf(Find(TEXT("Name your base"))).GetCenter());
	Frames();
	EXPECT_TRUE(Hud->Prompt.bOpen);
	EXPECT_TRUE(Done.IsEmpty());

	// Cancel closes without calling Done.
	ASSERT_TRUE(Driver.ClickText(TEXT("Cancel")));
	Frames();
	EXPECT_FALSE(Hud->Prompt.bOpen);
	EXPECT_TRUE(Done.IsEmpty());
	// The prompt's own buttons are not reported as HUD presses.
	EXPECT_TRUE(Presses.IsEmpty());
}

TEST_F(TextPrompt, WithoutCancelOnlyOkShowsAtTheRight)
{
	Open();
	const FSlateRect Ok = RectOf(Up(Find(TEXT("OK")), 1));
	const FSlateRect Box = RectOf(Hud->Prompt.EditBox);
	EXPECT_NEAR(Ok.Right, Box.Right, 0.5f);
	// Cancel is measured one parent further out than OK; that outer box ends 10 px left of OK.
	EXPECT_NEAR(RectOf(Up(Find(TEXT("Cancel")), 2)).Right + 10.0f, Ok.Left, 0.5f);
	Hud->CancelTextPrompt();
	Open(16, false, false);
	EXPECT_FALSE(IsDrawn(TEXT("Cancel")));
	EXPECT_NEAR(RectOf(Up(Find(TEXT("OK")), 1)).Right, Box.Right, 0.5f);
}

TEST_F(TextPrompt, NothingUnderAnOpenPromptCanBePressed)
{
	Hud->Layer = EHVHudLayer::Menu;
	Hud->Menu.Buttons = {TEXT("Raid a Base")};
	Hud->Menu.TopRowCount = 1;
	Hud->Store.bOpen = true;
	Hud->Store.CloseButton = FHVHudText{TEXT("Close"), 0, true, false};
	Frames();
	// Both points are taken before the prompt opens, while the tile and the button are known to be
	// drawn. The click on Close after cancelling shows that the point was a working one all along.
	const FVector2D Tile = RectOf(Find(TEXT("Raid a Base"))).GetCenter();
	const FVector2D Close = RectOf(Find(TEXT("Close"))).GetCenter();
	Open();
	for (const FVector2D& At : {Tile, Close, FVector2D(10, 10)})
	{
		Driver.ClickAt(At);
		Frames();
	}
	EXPECT_TRUE(Presses.IsEmpty());
	Hud->CancelTextPrompt();
	Frames();
	Driver.ClickAt(Close);
	EXPECT_EQ(Presses, TArray<FHudPress>({FHudPress{EHVHudButton::CardAction, -1}}));
}

// Wave is a sheet of 8 frames in 4 columns and 2 rows played over one second, so each frame lasts
// 0.125 s.
class EmoteDisplay : public FHudScreensTest
{
protected:
	void SetUp() override
	{
		FHudScreensTest::SetUp();
		Wave.Texture = GameTexture(TEXT("T_Emote_wave"));
		Wave.Frames = 8;
		Wave.Columns = 4;
		Wave.Rows = 2;
		Wave.Seconds = 1.0f;
		ShowHud();
	}
	const FSlateDrawElement* Picture() const
	{
		const TArray<const FSlateDrawElement*> Images = ImagesOf(Wave.Texture.Get());
		// Null means no picture or more than one, so a picture drawn twice fails the tests too.
		return Images.Num() == 1 ? Images[0] : nullptr;
	}

	FHVEmoteArt Wave;
};

TEST_F(EmoteDisplay, FramesAndPopInFollowTheClock)
{
	ASSERT_NE(Wave.Texture, nullptr);
	Hud->ShowEmote(Wave, TEXT("Nightjar took the Intel"), 3.0);
	const double Start = Clock.Get();
	// The frame is the elapsed time divided by 0.125, rounded down: 0.51 s gives frame 4, the
	// first of the second row. At 1.13 s the count is 9, which wraps to frame 1. The scale at 0.11
	// s is halfway from 0.5 to 1 plus an overshoot of 0.12.
	const struct
	{
		double After;
		float Scale;
		FVector2D Min; // the frame's region, a quarter wide and half high
	} Steps[] = {
		{0.0, 0.5f, {0, 0}},
		{0.11, 0.5f + 0.25f + 0.12f, {0, 0}},
		{0.22, 1.0f, {0.25, 0}},
		{0.40, 1.0f, {0.75, 0}},
		{0.51, 1.0f, {0, 0.5}},
		{0.99, 1.0f, {0.75, 0.5}},
		{1.13, 1.0f, {0.25, 0}},
	};
	for (const auto& S : Steps)
	{
		// Set directly instead of through Frames, which would add 1/60 s and miss the exact
		// moment.
		Clock.Set(Start + S.After);
		Driver.Frame();
		const FSlateDrawElement* Image = Picture();
		ASSERT_NE(Image, nullptr) << S.After;
		// 260 wide and one 64 x 64 frame high at that width, scaled about its centre.
		EXPECT_NEAR(Image->Rect.GetSize().X, 260.0f * S.Scale, 0.05f) << S.After;
		EXPECT_NEAR(Image->Rect.GetSize().Y, 260.0f * S.Scale, 0.05f) << S.After;
		EXPECT_NEAR(Image->Rect.GetCenter().X, 960.0f, 0.05f);
		EXPECT_NEAR(Image->Rect.GetCenter().Y, 70.0f + 130.0f, 0.05f);
		EXPECT_EQ(Image->Brush.GetEffectiveUVRegion().Min, S.Min) << S.After;
		EXPECT_EQ(Image->Brush.GetEffectiveUVRegion().Max, S.Min + FVector2D(0.25, 0.5)) << S.After;
	}
	// The caption sits 8 px under the full-size picture.
	const TSharedPtr<SWidget> Caption = Find(TEXT("Nightjar took the Intel"));
	ASSERT_TRUE(Caption.IsValid());
	EXPECT_NEAR(RectOf(Caption).Top, 70.0f + 260.0f + 8.0f, 0.05f);

	// It ends with its duration.
	Clock.Set(Start + 3.0);
	Driver.Frame();
	EXPECT_EQ(Picture(), nullptr);
	EXPECT_FALSE(IsDrawn(TEXT("Nightjar took the Intel")));
}

TEST_F(EmoteDisplay, ShowsUntilHiddenWithoutADurationAndNeverTakesClicks)
{
	// A duration of 0 means no end time, hence the jump of ten minutes below.
	Hud->ShowEmote(Wave, FString(), 0.0);
	Frames();
	ASSERT_NE(Picture(), nullptr);
	// Without a caption only the picture shows.
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().GetElements().Num(), 1);
	Clock.Advance(600.0);
	Frames();
	ASSERT_NE(Picture(), nullptr);
	Driver.ClickAt(Picture()->Rect.GetCenter());
	// Both halves of the click reach the game, although it landed on the picture.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("down LeftMouseButton"), TEXT("up LeftMouseButton")}));
	Hud->Emote.bVisible = false;
	Frames();
	EXPECT_EQ(Picture(), nullptr);

	// A sheet that goes away takes the emote with it.
	FHVEmoteArt Gone = Wave;
	Gone.Texture = NewObject<UTexture2D>();
	Hud->ShowEmote(Gone, TEXT("Gone"), 0.0);
	Frames();
	EXPECT_TRUE(IsDrawn(TEXT("Gone")));
	Gone.Texture->MarkAsGarbage();
	Frames();
	EXPECT_FALSE(IsDrawn(TEXT("Gone")));
	// Looks for images of any kind, since Picture only finds the Wave sheet and would miss this
	// one.
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		EXPECT_NE(E.Kind, ESlateDrawElement::Image);
	}
}
}

// The HUD's operations: pad button names and hints, the free view rectangle,
// menu navigation, the text prompt, the emote and card popups and the cached
// store card brushes.
#include "HudTestFixture.h"


namespace
{
// Drives the HUD object directly: each test sets public view fields or calls an operation, then
// checks the returned value, brush or stored state. Time comes from the fixture's Clock, which
// stands at 5000 seconds when the tests here start and moves only when a test sets or advances it.
// Popup visibility, scale and flipbook frames are worked out from that clock at the moment of the
// call, so a test moves the clock first and asks afterwards. WaveArt supplies flipbook settings
// with one known sheet size, and ExpectRegion checks which part of a sheet a brush shows.
class HudOperations : public FHudTest
{
protected:
	// The wave emote sheet is 256 x 128.
	static FHVEmoteArt WaveArt(int32 Frames, int32 Columns, int32 Rows, float Seconds)
	{
		// The counts are passed on unchecked, so tests can hand ShowEmote zero or negative values
		// and see how it limits them.
		FHVEmoteArt Art;
		Art.Texture = GameTexture(TEXT("T_Emote_wave"));
		Art.Frames = Frames;
		Art.Columns = Columns;
		Art.Rows = Rows;
		Art.Seconds = Seconds;
		return Art;
	}
	// Takes the expected corners as fractions of the whole sheet. The ASSERT inside needs a void
	// function and leaves only this helper, so after a null brush the calling test still runs its
	// remaining steps.
	static void ExpectRegion(const FSlateBrush* Brush, double U0, double V0, double U1, double V1)
	{
		ASSERT_NE(Brush, nullptr);
		const FBox2D R = Brush->GetEffectiveUVRegion();
		EXPECT_DOUBLE_EQ(R.Min.X, U0);
		EXPECT_DOUBLE_EQ(R.Min.Y, V0);
		EXPECT_DOUBLE_EQ(R.Max.X, U1);
		EXPECT_DOUBLE_EQ(R.Max.Y, V1);
	}
};

TEST_F(HudOperations, ButtonNamesFollowTheConnectedPad)
{
	// Both tables are indexed by the button code, so their order is part of the contract. The word
	// "X" is code 2 here but code 0 on the DualSense, so a name alone does not identify a button.
	const TCHAR* Xbox[] = {TEXT("A"), TEXT("B"), TEXT("X"), TEXT("Y"), TEXT("LB"), TEXT("RB"), TEXT("LT"),
		TEXT("RT"), TEXT("Menu"), TEXT("Up"), TEXT("Right"), TEXT("Down"), TEXT("Left")};
	const TCHAR* DualSense[] = {TEXT("X"), TEXT("Circle"), TEXT("Square"), TEXT("Triangle"), TEXT("L1"),
		TEXT("R1"), TEXT("L2"), TEXT("R2"), TEXT("Options"), TEXT("Up"), TEXT("Right"), TEXT("Down"), TEXT("Left")};
	for (uint8 Code = 0; Code < 13; ++Code)
	{
		// The flag is switched between two calls for the same code, so a name remembered from the
		// previous pad kind would fail.
		Hud->bDualSenseGlyphs = false;
		EXPECT_EQ(Hud->GetButtonName(Code), FString(Xbox[Code]));
		Hud->bDualSenseGlyphs = true;
		EXPECT_EQ(Hud->GetButtonName(Code), FString(DualSense[Code]));
	}
	// Codes run from 0 to 12. The first code past the end and the largest uint8 both give an empty
	// name instead of reading outside the table.
	EXPECT_EQ(Hud->GetButtonName(13), FString());
	EXPECT_EQ(Hud->GetButtonName(255), FString());
}

TEST_F(HudOperations, ActionHintsNameTheKeyOrThePadButton)
{
	struct FCase
	{
		int32 Action;
		const TCHAR* Keyboard;
		const TCHAR* Xbox;
		const TCHAR* DualSense;
	};
	// The pad columns use the button names of the test above: actions 0 to 4 stand for button
	// codes 2, 3, 5, 1 and 6. An action outside 0 to 4 gives an empty hint on every device.
	const FCase Cases[] = {
		{0, TEXT("key 1"), TEXT("X"), TEXT("Square")},
		{1, TEXT("key 2"), TEXT("Y"), TEXT("Triangle")},
		{2, TEXT("key 3"), TEXT("RB"), TEXT("R1")},
		{3, TEXT("key 4"), TEXT("B"), TEXT("Circle")},
		{4, TEXT("key Shift"), TEXT("LT"), TEXT("L2")},
		{5, TEXT(""), TEXT(""), TEXT("")},
		{-1, TEXT(""), TEXT(""), TEXT("")},
	};
	for (const FCase& C : Cases)
	{
		Hud->bUsingPad = false;
		Hud->bDualSenseGlyphs = true; // the keyboard text ignores the pad kind
		EXPECT_EQ(Hud->GetActionHint(C.Action).ToString(), FString(C.Keyboard)) << C.Action;
		Hud->bUsingPad = true;
		Hud->bDualSenseGlyphs = false;
		EXPECT_EQ(Hud->GetActionHint(C.Action).ToString(), FString(C.Xbox)) << C.Action;
		Hud->bDualSenseGlyphs = true;
		EXPECT_EQ(Hud->GetActionHint(C.Action).ToString(), FString(C.DualSense)) << C.Action;
	}
}

// The rectangle is given as fractions from 0 to 1, with Top less than Bottom. Layers 0, 2 and 4
// share one rectangle; layer 1 ends higher, at 0.68, and layer 3 starts further right, at 0.16.
TEST_F(HudOperations, FreeViewRectFollowsThePrimaryLayer)
{
	struct FCase
	{
		uint8 Layer;
		float Top, Bottom, Left, Right;
	};
	const FCase Cases[] = {
		{0, 0.12f, 0.89f, 0.03f, 0.84f},
		{1, 0.03f, 0.68f, 0.04f, 0.96f},
		{2, 0.12f, 0.89f, 0.03f, 0.84f},
		{3, 0.12f, 0.89f, 0.16f, 0.82f},
		{4, 0.12f, 0.89f, 0.03f, 0.84f},
	};
	for (const FCase& C : Cases)
	{
		Hud->Layer = static_cast<EHVHudLayer>(C.Layer);
		// No expected edge is -1, so an output the call forgets to write shows up as a failure.
		float Top = -1, Bottom = -1, Left = -1, Right = -1;
		Hud->GetFreeViewRect(Top, Bottom, Left, Right);
		// EXPECT_EQ compares the floats exactly, so these edges must be returned as the same float
		// constants, not as the rounded result of a calculation.
		EXPECT_EQ(Top, C.Top) << int(C.Layer);
		EXPECT_EQ(Bottom, C.Bottom) << int(C.Layer);
		EXPECT_EQ(Left, C.Left) << int(C.Layer);
		EXPECT_EQ(Right, C.Right) << int(C.Layer);
	}
}

// ---- Menu navigation ----------------------------------------------------------

TEST_F(HudOperations, MenuNavigationMovesOverTheDrawnTiles)
{
	struct FCase
	{
		const char* What;
		int32 Buttons;
		int32 TopRowCount;
		bool bWide;
		// Dx counts tiles and Dy counts rows, with positive values going right and down. A Dy of 2
		// really moves two rows: from tile 3 in row 0 it reaches row 2, which holds tiles 8 and 9.
		int32 From, Dx, Dy;
		int32 Expected;
	};
	const FCase Cases[] = {
		{"no buttons", 0, 0, false, 5, 1, 0, 0},
		// Top row 0..2 (centres 1/6, 1/2, 5/6); grid rows 3..6 and 7..8.
		{"down from the centre tile: the cell ending at 0.5 does not hold it", 9, 3, false, 1, 0, 1, 5},
		{"up wraps to the last row, no cell holds 0.5: its last cell", 9, 3, false, 1, 0, -1, 8},
		{"down from the first top tile", 9, 3, false, 0, 0, 1, 3},
		{"down from the last top tile", 9, 3, false, 2, 0, 1, 6},
		{"down from the last row wraps to the top row", 9, 3, false, 7, 0, 1, 0},
		{"up from the grid to the top row", 9, 3, false, 6, 0, -1, 2},
		{"left from the first cell stays", 9, 3, false, 3, -1, 0, 3},
		{"right from the last cell stays", 9, 3, false, 6, 1, 0, 6},
		{"right steps are limited to the row", 9, 3, false, 3, 7, 0, 6},
		{"horizontal wins over vertical", 9, 3, false, 4, 1, 1, 5},
		{"no move keeps the index", 9, 3, false, 4, 0, 0, 4},
		{"an index past the end is the last button", 9, 3, false, 40, 0, 0, 8},
		{"a negative index is the first button", 9, 3, false, -4, 1, 0, 1},
		{"moving up and down with one row stays", 3, 3, false, 1, 0, 1, 1},
		// The wide last tile spans from 1/4 to 1 (centre 5/8).
		{"down onto the wide tile from the right", 10, 0, true, 3, 0, 2, 9},
		{"up from the wide tile: centre 5/8 lies in column 2", 10, 0, true, 9, 0, -1, 6},
		{"without the wide tile the last cell is column 1", 10, 0, false, 9, 0, -1, 5},
		// Grid only: a negative top row count is no top row.
		{"all in the grid", 6, -1, false, 0, 0, 1, 4},
		{"all in the grid, up wraps", 6, -1, false, 1, 0, -1, 5},
		// Only 12 grid tiles are drawn: buttons 12 and 13 have none.
		{"the grid ends at 12 drawn tiles", 14, 0, false, 1, 0, -1, 9},
		{"down from the last drawn row wraps to the first", 14, 0, false, 9, 0, 1, 1},
		{"the wide tile is the last drawn one", 14, 0, true, 11, 0, -1, 7},
		{"right stops at the last drawn tile", 14, 0, true, 8, 9, 0, 11},
		// Only 12 top tiles are drawn; the grid starts at TopRowCount.
		{"a top row past 12: down from top tile 5 (centre 11/24)", 17, 14, false, 5, 0, 1, 15},
		{"a top row past 12: down from tile 11, no cell holds 23/24", 17, 14, false, 11, 0, 1, 16},
		{"a top row past 12: right stops at tile 11", 17, 14, false, 0, 20, 0, 11},
		{"an undrawn button counts as the first tile", 17, 14, false, 12, 0, 0, 0},
		{"a top row past the buttons has them all", 4, 9, false, 0, 5, 0, 3},
	};
	for (const FCase& C : Cases)
	{
		// A fresh view for each case keeps buttons and flags of the previous case out of this one.
		Hud->Menu = FHVMenuView();
		for (int32 i = 0; i < C.Buttons; ++i)
		{
			Hud->Menu.Buttons.Add(FString::Printf(TEXT("B%d"), i));
		}
		Hud->Menu.TopRowCount = C.TopRowCount;
		Hud->Menu.bLastTileWide = C.bWide;
		EXPECT_EQ(Hud->NavigateMenu(C.From, C.Dx, C.Dy), C.Expected) << C.What;
	}
}

// A centre that falls exactly on a column edge must not depend on rounding. In whole numbers, tile
// i of n lies in column (2i + 1) x 4 / 2n: for tile 3 of 7 that is 28 / 14 = 2, with nothing left
// over.
TEST_F(HudOperations, MenuNavigationTiesAreExact)
{
	// Seven top tiles: tile 3 spans 3/7..4/7 with its centre at 1/2 exactly,
	// on the edge between grid columns 1 and 2; the edge belongs to column 2.
	// Tile 1 (1/7..2/7, centre 3/14) lies wholly in column 0.
	Hud->Menu.TopRowCount = 7;
	for (int32 i = 0; i < 11; ++i)
	{
		Hud->Menu.Buttons.Add(TEXT("x"));
	}
	// The grid starts at index 7, so column 2 is 7 + 2 = 9 and column 0 is 7 itself.
	EXPECT_EQ(Hud->NavigateMenu(3, 0, 1), 9);
	EXPECT_EQ(Hud->NavigateMenu(1, 0, 1), 7);
	// From grid column 1 (centre 3/8) up: 3/8 lies in 2/7..3/7, tile 2.
	EXPECT_EQ(Hud->NavigateMenu(8, 0, -1), 2);
	// Six top tiles: tile 1 (1/6..2/6) has its centre on the grid edge 1/4
	// and tile 4 on 3/4; each edge belongs to the cell it starts.
	Hud->Menu.TopRowCount = 6;
	// Ten buttons with six on top leave a single grid row, 6 to 9. With only two rows in all, up
	// and down both lead to the other row, which is why the second check can go up and the third
	// down.
	Hud->Menu.Buttons.SetNum(10);
	EXPECT_EQ(Hud->NavigateMenu(1, 0, 1), 7);
	EXPECT_EQ(Hud->NavigateMenu(4, 0, -1), 9);
	// Grid column 1 (centre 3/8) up reaches tile 2 (2/6..3/6).
	EXPECT_EQ(Hud->NavigateMenu(7, 0, 1), 2);
}

// ---- Text prompt ------------------------------------------------------------------

TEST_F(HudOperations, PromptCommitsTheTrimmedTextOnce)
{
	TArray<FString> Got;
	// The arguments after the hint are the length limit, the upper-case flag, whether the player
	// may cancel, and the Done callback.
	Hud->OpenTextPrompt(TEXT("Name"), TEXT("2 to 16 letters"), 16, false, true,
		[&](const FString& Text) { Got.Add(Text); });
	EXPECT_TRUE(Hud->Prompt.bOpen);
	EXPECT_EQ(Hud->Prompt.Title, TEXT("Name"));
	EXPECT_EQ(Hud->Prompt.Hint, TEXT("2 to 16 letters"));

	// Empty and blank texts are never committed.
	Hud->CommitTextPrompt();
	Hud->EditTextPrompt(TEXT("   \t "));
	Hud->CommitTextPrompt();
	EXPECT_TRUE(Hud->Prompt.bOpen);
	EXPECT_TRUE(Got.IsEmpty());

	// Only the outer blanks are trimmed; the space inside the name stays.
	Hud->EditTextPrompt(TEXT("  Night Owl "));
	Hud->CommitTextPrompt();
	EXPECT_FALSE(Hud->Prompt.bOpen);
	EXPECT_EQ(Got, TArray<FString>({TEXT("Night Owl")}));
	// Done is gone: a second commit does nothing.
	Hud->Prompt.bOpen = true;
	Hud->CommitTextPrompt();
	EXPECT_EQ(Got.Num(), 1);
}

TEST_F(HudOperations, PromptCancelAndReplaceDropDoneUncalled)
{
	// Cancelling or replacing a prompt must release its Done without running it. A Done that is
	// kept would also keep alive everything it captured.
	int32 Calls = 0;
	// Each Done holds a token; a dropped Done lets its token go.
	TArray<TWeakPtr<int32>> Tokens;
	auto MakeDone = [&]
	{
		// The local reference ends when MakeDone returns, leaving the lambda and its copies as the
		// only owners. The weak pointer therefore turns invalid exactly when the last copy of that
		// Done is destroyed.
		const TSharedRef<int32> Token = MakeShared<int32>(0);
		Tokens.Add(Token.ToSharedPtr());
		return [&Calls, Token](const FString&) { ++Calls; };
	};
	Hud->OpenTextPrompt(TEXT("A"), TEXT(""), 16, false, true, MakeDone());
	Hud->OpenTextPrompt(TEXT("B"), TEXT(""), 16, true, false, MakeDone());
	// Opening B while A is still open drops A's Done at once; it does not wait for B to close.
	EXPECT_FALSE(Tokens[0].IsValid());
	EXPECT_TRUE(Tokens[1].IsValid());
	EXPECT_EQ(Hud->Prompt.Title, TEXT("B"));
	EXPECT_FALSE(Hud->Prompt.bCanCancel);
	Hud->CancelTextPrompt(); // works even without a Cancel button
	EXPECT_FALSE(Hud->Prompt.bOpen);
	EXPECT_FALSE(Tokens[1].IsValid());
	EXPECT_EQ(Calls, 0);
	// No Done: commit leaves the prompt open with its text.
	Hud->OpenTextPrompt(TEXT("C"), TEXT(""), 16, false, true, nullptr);
	Hud->EditTextPrompt(TEXT("abc"));
	Hud->CommitTextPrompt();
	EXPECT_TRUE(Hud->Prompt.bOpen);
	EXPECT_EQ(Hud->Prompt.Text, TEXT("abc"));
}

TEST_F(HudOperations, PromptTakesKeyboardFocusAndGivesItBack)
{
	const TSharedRef<SEditableTextBox> Box = SNew(SEditableTextBox);
	Show(Box);
	// The prompt focuses whatever box is registered here. The second open below does not register
	// it again, so closing a prompt must leave EditBox in place.
	Hud->Prompt.EditBox = Box.ToSharedPtr();
	Hud->OpenTextPrompt(TEXT("Name"), TEXT(""), 16, false, true, [](const FString&) {});
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), StaticCastSharedRef<SWidget>(Box).ToSharedPtr());
	Hud->CancelTextPrompt();
	// Closing hands the keyboard to the game viewport. Without that, the closed prompt's box would
	// go on holding the focus. Cancel and commit must both do it.
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), StaticCastSharedPtr<SWidget>(Viewport));

	Hud->OpenTextPrompt(TEXT("Name"), TEXT(""), 16, false, true, [](const FString&) {});
	EXPECT_TRUE(Box->HasKeyboardFocus());
	Hud->EditTextPrompt(TEXT("Vee"));
	Hud->CommitTextPrompt();
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), StaticCastSharedPtr<SWidget>(Viewport));
}

TEST_F(HudOperations, DoneMayOpenThePromptAgain)
{
	TArray<FString> Got;
	Hud->OpenTextPrompt(TEXT("First"), TEXT(""), 16, false, false,
		[&](const FString& Text)
		{
			Got.Add(Text);
			// This runs inside CommitTextPrompt. The first prompt must be closed and its Done
			// detached before the callback is called; clearing them afterwards would wipe out the
			// prompt opened here.
			Hud->OpenTextPrompt(TEXT("Again"), TEXT(""), 8, true, false,
				[&](const FString& Second) { Got.Add(TEXT("second ") + Second); });
		});
	Hud->EditTextPrompt(TEXT("x"));
	Hud->CommitTextPrompt();
	// The new prompt is open, empty, and keeps its own Done.
	EXPECT_TRUE(Hud->Prompt.bOpen);
	EXPECT_EQ(Hud->Prompt.Title, TEXT("Again"));
	EXPECT_EQ(Hud->Prompt.Text, TEXT(""));
	Hud->EditTextPrompt(TEXT("y"));
	Hud->CommitTextPrompt();
	// The second text is upper case because the inner prompt was opened with the upper-case flag,
	// so its settings have replaced those of the first.
	EXPECT_EQ(Got, TArray<FString>({TEXT("x"), TEXT("second Y")}));
	EXPECT_FALSE(Hud->Prompt.bOpen);
}

// A prompt needs a way out: either it can be cancelled, or it has a Done and a limit above 0 so
// that some text can be committed. With a limit of 0 the text stays empty, and empty text is never
// committed.
TEST_F(HudOperations, APromptThatCouldNeverCloseIsRefused)
{
	struct FCase
	{
		int32 MaxLength;
		bool bCanCancel;
		bool bDone;
		bool bOpens;
	};
	const FCase Cases[] = {
		{16, false, true, true},
		{0, false, true, false},
		{-3, false, true, false},
		{16, false, false, false},
		{0, true, true, true}, // can still be cancelled
		{16, true, false, true},
	};
	for (const FCase& C : Cases)
	{
		// Resetting first makes the title a witness: if it is still empty after a refused call,
		// the refusal came before anything was written.
		Hud->Prompt = FHVTextPrompt();
		Hud->OpenTextPrompt(TEXT("T"), TEXT("H"), C.MaxLength, false, C.bCanCancel,
			C.bDone ? TFunction<void(const FString&)>([](const FString&) {}) : nullptr);
		EXPECT_EQ(Hud->Prompt.bOpen, C.bOpens) << C.MaxLength << C.bCanCancel << C.bDone;
		EXPECT_EQ(Hud->Prompt.Title, C.bOpens ? TEXT("T") : TEXT("")) << C.MaxLength << C.bCanCancel << C.bDone;
	}
}

TEST_F(HudOperations, PromptEditsKeepWholeCharactersUpToTheLimit)
{
	// The limit counts UTF-16 units, not visible characters. With a limit of 3, "ab" plus the
	// emoji is four units; cutting after three would leave half a pair, so only "ab" is kept. With
	// a limit of 4 the pair fits and the "c" after it is dropped. Upper case changes only a to z,
	// so the accented letters stay as typed.
	struct FCase
	{
		int32 MaxLength;
		bool bUpper;
		FString Typed;
		FString Kept;
	};
	const FString Emoji = FString(TEXT("\U0001F600")); // two UTF-16 units
	const FCase Cases[] = {
		{16, false, TEXT("0123456789abcdefghij0123456789abcdefghij"), TEXT("0123456789abcdef")},
		{16, false, TEXT("0123456789abcdef"), TEXT("0123456789abcdef")},
		{0, false, TEXT("abc"), TEXT("")},
		{-1, false, TEXT("abc"), TEXT("")},
		{16, true, TEXT("agent 7 \u00e9t\u00e9 z"), TEXT("AGENT 7 \u00e9T\u00e9 Z")},
		// A pair that would be cut in half is left out whole.
		{3, false, TEXT("ab") + Emoji, TEXT("ab")},
		{4, false, TEXT("ab") + Emoji + TEXT("c"), TEXT("ab") + Emoji},
		{1, false, Emoji, TEXT("")},
		{2, true, Emoji + TEXT("x"), Emoji},
	};
	for (const FCase& C : Cases)
	{
		// Cancelling is allowed so that the cases with a limit of 0 or -1 open at all. Each open
		// also starts with empty text, so nothing carries over between cases.
		Hud->OpenTextPrompt(TEXT(""), TEXT(""), C.MaxLength, C.bUpper, true, nullptr);
		Hud->EditTextPrompt(C.Typed);
		EXPECT_EQ(Hud->Prompt.Text, C.Kept) << C.Typed.ToUtf8() << " " << C.MaxLength;
	}
}

// ---- Emote ------------------------------------------------------------------------

TEST_F(HudOperations, EmoteShowsItsFlipbookFramesOverTime)
{
	// Four frames over a 2 x 2 sheet, one loop per second.
	Hud->ShowEmote(WaveArt(4, 2, 2, 1.0f), TEXT("Got it!"), 3.0);
	ASSERT_TRUE(Hud->IsEmoteShowing());
	EXPECT_EQ(Hud->Emote.Caption, TEXT("Got it!"));
	EXPECT_EQ(Hud->Emote.StartTime, 5000.0);
	EXPECT_EQ(Hud->Emote.EndTime, 5003.0);
	// 256 x 128 in 2 x 2: frames of 128 x 64, so 260 x 130.
	EXPECT_EQ(Hud->Emote.Brush.ImageSize, FVector2D(260, 130));

	struct FStep
	{
		double At;
		double U0, V0, U1, V1;
	};
	// The frame is the elapsed part of the loop times the frame count, rounded down, and frames
	// run left to right, then down. At 0.26 s that is 0.26 x 4 = 1.04, so frame 1: right column,
	// top row. At 0.99 s it is 3.96, so frame 3: right column, bottom row.
	const FStep Steps[] = {
		{0.0, 0, 0, 0.5, 0.5},
		{0.26, 0.5, 0, 1, 0.5},
		{0.5, 0, 0.5, 0.5, 1},
		{0.99, 0.5, 0.5, 1, 1},
		{1.1, 0, 0, 0.5, 0.5}, // the loop starts again
	};
	for (const FStep& S : Steps)
	{
		Clock.Set(5000.0 + S.At);
		ExpectRegion(Hud->GetEmoteBrush(), S.U0, S.V0, S.U1, S.V1);
	}
	// The end time itself no longer counts as showing, and the brush goes away together with the
	// emote.
	Clock.Set(5003.0);
	EXPECT_FALSE(Hud->IsEmoteShowing());
	EXPECT_EQ(Hud->GetEmoteBrush(), nullptr);
}

TEST_F(HudOperations, EmoteLimitsItsArtValues)
{
	// Seconds 0 loops every 0.05 s; frames, columns and rows at least 1.
	Hud->ShowEmote(WaveArt(4, 2, 2, 0.0f), FString(), 0.0);
	EXPECT_EQ(Hud->Emote.Seconds, 0.05f);
	EXPECT_EQ(Hud->Emote.EndTime, 0.0);
	// 0.04 s into a loop of 0.05 s is 0.8 of it, and 0.8 x 4 = 3.2 gives frame 3, the bottom right
	// cell.
	Clock.Advance(0.04);
	ExpectRegion(Hud->GetEmoteBrush(), 0.5, 0.5, 1, 1);
	Clock.Advance(1000.0); // no end time: it stays
	EXPECT_TRUE(Hud->IsEmoteShowing());

	// A negative duration still shows the emote. With one frame in one cell, the whole 256 x 128
	// sheet gives the same 260 x 130 size.
	Hud->ShowEmote(WaveArt(0, -2, 0, 2.0f), FString(), -1.0);
	EXPECT_EQ(Hud->Emote.Frames, 1);
	EXPECT_EQ(Hud->Emote.Columns, 1);
	EXPECT_EQ(Hud->Emote.Rows, 1);
	EXPECT_EQ(Hud->Emote.Brush.ImageSize, FVector2D(260, 130));
	ExpectRegion(Hud->GetEmoteBrush(), 0, 0, 1, 1);

	// Without a texture nothing changes; the game hides it by its flag.
	FHVEmoteArt NoTexture = WaveArt(8, 4, 2, 1.0f);
	NoTexture.Texture = nullptr;
	Hud->ShowEmote(NoTexture, TEXT("nothing"), 1.0);
	// These are the values left by the call before; a refused call must not overwrite part of the
	// running emote.
	EXPECT_EQ(Hud->Emote.Frames, 1);
	EXPECT_EQ(Hud->Emote.Caption, FString());
	Hud->Emote.bVisible = false;
	EXPECT_FALSE(Hud->IsEmoteShowing());
}

TEST_F(HudOperations, PopInsGrowFromHalfToFullSize)
{
	// Both durations are 0, meaning no end, so the step at 10 s still has popups to measure. The
	// card's scale is asked for although the emote hides the card meanwhile.
	Hud->ShowEmote(WaveArt(1, 1, 1, 1.0f), FString(), 0.0);
	Hud->ShowTimedCard(GameTexture(TEXT("T_Card_fox")), TEXT("Ana"), TEXT("Left"), 0.0);
	struct FStep
	{
		double At;
		float Emote;
		float Card;
	};
	// Emote: 0.5 + 0.5 c + 0.12 sin(pi c), c = t x 4.5454545; card: 0.5 +
	// 0.5 c + 0.1 sin(pi c), c = 4 t; both limited to c in 0..1.
	const FStep Steps[] = {
		{-1.0, 0.5f, 0.5f},
		{0.0, 0.5f, 0.5f},
		{0.11, 0.87f, 0.81823f},
		{0.125, 0.90135f, 0.85f},
		{0.22, 1.0f, 0.97681f},
		{0.25, 1.0f, 1.0f},
		{10.0, 1.0f, 1.0f},
	};
	for (const FStep& S : Steps)
	{
		Clock.Set(5000.0 + S.At);
		EXPECT_NEAR(Hud->GetEmoteScale(), S.Emote, 1e-4) << S.At;
		EXPECT_NEAR(Hud->GetCardScale(), S.Card, 1e-4) << S.At;
		// The curves must not overshoot full size. Near c = 1 the slope is 0.5 minus pi times the
		// sine factor, which is still positive for 0.12 and 0.1; a factor above about 0.159 would
		// push the scale past 1 and break this.
		EXPECT_LE(Hud->GetEmoteScale(), 1.0f + 1e-6f);
		EXPECT_LE(Hud->GetCardScale(), 1.0f + 1e-6f);
	}
}

TEST_F(HudOperations, AnUnloadedEmoteTextureHidesIt)
{
	FHVEmoteArt Art = WaveArt(1, 1, 1, 1.0f);
	// The test makes its own texture because it is about to be marked as garbage, which would
	// spoil one used elsewhere.
	UTexture2D* Own = NewObject<UTexture2D>();
	Art.Texture = Own;
	Hud->ShowEmote(Art, FString(), 0.0);
	EXPECT_TRUE(Hud->IsEmoteShowing());
	// This only flags the object; no collection runs here. The HUD must therefore check the
	// texture each time it is asked, not just when the emote starts.
	Own->MarkAsGarbage();
	EXPECT_FALSE(Hud->IsEmoteShowing());
	EXPECT_EQ(Hud->GetEmoteBrush(), nullptr);
}

// ---- Calling-card popup -------------------------------------------------------------

TEST_F(HudOperations, CardsShowUntilHiddenOrTimedOut)
{
	UTexture2D* Fox = GameTexture(TEXT("T_Card_fox"));
	UTexture2D* Badge = GameTexture(TEXT("T_Badge_gold"));
	// A choice and an icon are put in place first to prove that ShowCard clears what an earlier
	// card left. It follows that an icon has to be set after ShowCard, as is done further down.
	Hud->CardPopup.Choices[0] = FHVHudText{TEXT("Raid Them Back"), 0, true, false};
	Hud->SetCardIcon(Badge, TEXT("Ghost"));
	Hud->ShowCard(Fox, TEXT("Ana"), TEXT("Ana cracked your base"), TEXT("Click to go on"));
	EXPECT_TRUE(Hud->IsCardShowing());
	EXPECT_EQ(Hud->CardPopup.CardText, TEXT("Ana"));
	EXPECT_EQ(Hud->CardPopup.Text, TEXT("Ana cracked your base"));
	EXPECT_EQ(Hud->CardPopup.Line, TEXT("Click to go on"));
	EXPECT_TRUE(Hud->CardPopup.bClickToContinue);
	EXPECT_FALSE(Hud->CardPopup.Choices[0].bShown);
	EXPECT_FALSE(Hud->CardPopup.Icon.IsValid());
	EXPECT_EQ(Hud->CardPopup.IconText, FString());
	// An end time of 0 means the card has no time limit; an hour later it still shows.
	EXPECT_EQ(Hud->CardPopup.EndTime, 0.0);
	EXPECT_EQ(Hud->CardPopup.ImageBrush.ImageSize, FVector2D(384, 240));
	EXPECT_EQ(Hud->CardPopup.ImageBrush.GetResourceObject(), static_cast<ISlateTextureResource*>(Fox));
	Clock.Advance(3600.0);
	EXPECT_TRUE(Hud->IsCardShowing());

	Hud->SetCardIcon(Badge, TEXT("Ghost"));
	EXPECT_EQ(Hud->CardPopup.IconText, TEXT("Ghost"));
	EXPECT_EQ(Hud->CardPopup.IconBrush.ImageSize, FVector2D(64, 64));
	// A null texture removes the icon's text as well, even though a text is passed.
	Hud->SetCardIcon(nullptr, TEXT("Ghost"));
	EXPECT_EQ(Hud->CardPopup.IconText, FString());
	EXPECT_EQ(Hud->CardPopup.IconBrush.GetResourceObject(), nullptr);

	// The two seconds count from the current clock, which is already an hour past the first card.
	// A timed card also clears the line and the click flag left by ShowCard.
	Hud->ShowTimedCard(Fox, TEXT("Me"), TEXT("Your calling card"), 2.0);
	EXPECT_EQ(Hud->CardPopup.Line, FString());
	EXPECT_FALSE(Hud->CardPopup.bClickToContinue);
	EXPECT_TRUE(Hud->IsCardShowing());
	Clock.Advance(2.0);
	EXPECT_FALSE(Hud->IsCardShowing());

	// Without a picture nothing changes.
	Hud->ShowCard(nullptr, TEXT("X"), TEXT("Y"), TEXT("Z"));
	Hud->ShowTimedCard(nullptr, TEXT("X"), TEXT("Y"), 0.0);
	EXPECT_EQ(Hud->CardPopup.CardText, TEXT("Me"));
}

TEST_F(HudOperations, TheEmoteHidesTheCardWhileItShows)
{
	Hud->ShowTimedCard(GameTexture(TEXT("T_Card_fox")), TEXT("Ana"), TEXT("Left"), 10.0);
	Hud->ShowEmote(WaveArt(8, 4, 2, 1.0f), FString(), 1.0);
	EXPECT_TRUE(Hud->IsEmoteShowing());
	EXPECT_FALSE(Hud->IsCardShowing());
	// Hiding is decided when asked and leaves the card's own flag alone, so nothing has to restore
	// the card afterwards.
	EXPECT_TRUE(Hud->CardPopup.bVisible);
	// Back once the emote ends, while its own time lasts.
	Clock.Advance(1.0);
	EXPECT_TRUE(Hud->IsCardShowing());
	Hud->ShowEmote(WaveArt(8, 4, 2, 1.0f), FString(), 20.0);
	// The card's time runs on while it is hidden: it ended at 5010, and the emote ends at 5021, so
	// there is no card left to come back.
	Clock.Advance(20.0);
	EXPECT_FALSE(Hud->IsEmoteShowing());
	EXPECT_FALSE(Hud->IsCardShowing());
}

// ---- Store card brushes ---------------------------------------------------------------

TEST_F(HudOperations, CardImageBrushesFollowTheCardAndItsFlipbook)
{
	UTexture2D* Wave = GameTexture(TEXT("T_Emote_wave"));
	UTexture2D* Fox = GameTexture(TEXT("T_Card_fox"));
	// Two more cards than are drawn, so that index 36 is a real card with a picture and its null
	// brush can only come from the limit.
	Hud->Store.Cards.SetNum(38);
	EXPECT_EQ(Hud->GetCardImageBrush(0), nullptr); // no picture
	EXPECT_EQ(Hud->GetCardImageBrush(-1), nullptr);
	Hud->Store.Cards[36].Image = Fox;
	EXPECT_EQ(Hud->GetCardImageBrush(36), nullptr); // beyond the 36 drawn

	// This reference points into the Cards array, so the array must not be resized while it is in
	// use.
	FHVItemCard& Card = Hud->Store.Cards[1];
	Card.Image = Fox;
	const FSlateBrush* Brush = Hud->GetCardImageBrush(1);
	ASSERT_NE(Brush, nullptr);
	EXPECT_EQ(Brush->ImageSize, FVector2D(92, 92));
	// A still picture has no valid UV region, which means that all of it is drawn.
	EXPECT_FALSE(Brush->GetUVRegion().bIsValid);
	Card.bWide = true;
	EXPECT_EQ(Hud->GetCardImageBrush(1)->ImageSize, FVector2D(150, 94));

	// A flipbook on the absolute clock: 8 frames over 4 x 2, a loop of 2 s.
	Card.Image = Wave;
	Card.Frames = 8;
	Card.Columns = 4;
	Card.Rows = 2;
	Card.Seconds = 2.0f;
	// The loop is taken from the clock itself, not from a start time: 5001.3 leaves 1.3 after
	// whole loops of 2 s. 1.3 / 2 x 8 = 5.2 gives frame 5, which is column 1 of row 1 in a sheet
	// of four columns.
	Clock.Set(5001.3); // 1.3 s into the loop: frame 5
	ExpectRegion(Hud->GetCardImageBrush(1), 0.25, 0.5, 0.5, 1);
	// Another sheet of the same picture starts from the whole picture.
	Card.Columns = 0;
	Card.Rows = -1;
	Card.Frames = 2;
	ExpectRegion(Hud->GetCardImageBrush(1), 0, 1, 1, 2);
	Clock.Set(5000.2);
	ExpectRegion(Hud->GetCardImageBrush(1), 0, 0, 1, 1);
	// A still card after a flipbook shows its whole picture again.
	Clock.Set(5001.3);
	Card.Frames = 2;
	Card.Columns = 2;
	Card.Rows = 1;
	ExpectRegion(Hud->GetCardImageBrush(1), 0.5, 0, 1, 1);
	Card.Frames = 1;
	EXPECT_FALSE(Hud->GetCardImageBrush(1)->GetUVRegion().bIsValid);
	Card.Frames = 2;
	// Called only for its effect: it puts a flipbook region back on the brush, so the check with 0
	// frames has something to clear.
	Hud->GetCardImageBrush(1);
	Card.Frames = 0;
	EXPECT_FALSE(Hud->GetCardImageBrush(1)->GetUVRegion().bIsValid);
	// Seconds below 0.05 count as 0.05.
	Card.Frames = 2;
	Card.Seconds = 0.0f;
	// 5000 is a whole number of 0.05 s loops, so 0.03 s remain: 0.03 / 0.05 x 2 = 1.2, frame 1.
	// The time lies well inside that frame, so small rounding errors cannot change the result.
	Clock.Set(5000.03);
	ExpectRegion(Hud->GetCardImageBrush(1), 0.5, 0, 1, 1);
}

TEST_F(HudOperations, CardIconAndBadgeBrushes)
{
	UTexture2D* Flash = GameTexture(TEXT("T_Gear_flash"));
	UTexture2D* Gold = GameTexture(TEXT("T_Badge_gold"));
	Hud->Store.Cards.SetNum(2);
	FHVItemCard& Card = Hud->Store.Cards[0];
	// The null entry keeps its place, so index 2 still finds the third icon. The sixth entry holds
	// a real texture, so its null brush comes from the drawing limit.
	Card.Icons = {Flash, nullptr, Gold, Gold, Gold, Flash};
	ASSERT_NE(Hud->GetCardIconBrush(0, 0), nullptr);
	EXPECT_EQ(Hud->GetCardIconBrush(0, 0)->ImageSize, FVector2D(26, 26));
	EXPECT_EQ(Hud->GetCardIconBrush(0, 1), nullptr);
	EXPECT_EQ(Hud->GetCardIconBrush(0, 2)->GetResourceObject(), static_cast<ISlateTextureResource*>(Gold));
	EXPECT_EQ(Hud->GetCardIconBrush(0, 5), nullptr); // only 5 icons are drawn
	// Card 1 exists but has no icons, while card 2 lies past the end of the array; both give null.
	EXPECT_EQ(Hud->GetCardIconBrush(1, 0), nullptr);
	EXPECT_EQ(Hud->GetCardIconBrush(2, 0), nullptr);
	// The brush for this slot has already been handed out with the other picture, so it must be
	// brought up to date when the card's icon changes.
	Card.Icons[0] = Gold;
	EXPECT_EQ(Hud->GetCardIconBrush(0, 0)->GetResourceObject(), static_cast<ISlateTextureResource*>(Gold));

	Card.CardBadge = Gold;
	EXPECT_EQ(Hud->GetCardBadgeBrush(0), nullptr); // badges are drawn on wide cards only
	Card.bWide = true;
	ASSERT_NE(Hud->GetCardBadgeBrush(0), nullptr);
	EXPECT_EQ(Hud->GetCardBadgeBrush(0)->ImageSize, FVector2D(26, 26));
	// Card 1 has no badge and is not wide.
	EXPECT_EQ(Hud->GetCardBadgeBrush(1), nullptr);
}
}

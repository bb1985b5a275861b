// The text box: typing, editing keys, paste, the bound text and commits.
#include "SlateTestFixture.h"

#include "Platform/Core/Clipboard.h"

#include <utility>

namespace
{
// Drives a single text box with simulated clicks, keys and characters, then checks its text,
// caret, focus and the calls it makes to its two handlers. SetUp builds the box and shows it
// centred; a test calls Focus() before typing, because keys go to the widget that has the focus.
// The handlers append to Changes and Commits, so the order of entries is the order of the calls.
// Input that the box does not take shows up in Recorder->Events, which is how tests prove that
// keys were kept or passed on.
class EditableTextBoxTest : public FSlateTest
{
protected:
	// The base SetUp runs first, since Show() relies on what the fixture has prepared.
	void SetUp() override
	{
		FSlateTest::SetUp();
		Box = SNew(SEditableTextBox)
				  .Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 22))
				  .HintText(FText::FromString(TEXT("Name your base")))
				  .OnTextChanged([this](const FText& T) { Changes.Add(T.ToString()); })
				  .OnTextCommitted([this](const FText& T, ETextCommit::Type Kind) { Commits.Add({T.ToString(), Kind}); });
		// Centred and 380 wide, the box leaves the corner of the viewport free, so a click at (5,
		// 5) counts as outside it.
		Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Center).VAlign(VAlign_Center)[
			SNew(SBox).WidthOverride(380.f)[Box.ToSharedRef()]]);
	}
	// Can be called again after the focus was lost. A failed ASSERT leaves only this helper; the
	// calling test goes on.
	void Focus()
	{
		ASSERT_TRUE(Driver.Click(Box));
		ASSERT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Box);
	}

	TSharedPtr<SEditableTextBox> Box;
	// The whole text after each reported change, not just the characters added.
	TArray<FString> Changes;
	TArray<std::pair<FString, ETextCommit::Type>> Commits;
};

TEST_F(EditableTextBoxTest, ClickFocusesAndTypingReportsTheWholeText)
{
	// The hint shows while the box is empty.
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("Name your base")).Num(), 1);
	Focus();
	Driver.TypeText(TEXT("Fox"));
	EXPECT_EQ(Changes, TArray<FString>({TEXT("F"), TEXT("Fo"), TEXT("Fox")}));
	// From "Fox" with the caret at 3: Left moves it to 2, BackSpace removes the o, and typing
	// gives "Fax". Home and Delete then drop the F.
	Driver.PressKey(EKeys::Left);
	Driver.PressKey(EKeys::BackSpace);
	Driver.TypeText(TEXT("a"));
	Driver.PressKey(EKeys::Home);
	Driver.PressKey(EKeys::Delete);
	EXPECT_EQ(Box->GetText().ToString(), TEXT("ax"));
	EXPECT_EQ(Changes.Last(), TEXT("ax"));
	Driver.PressKey(EKeys::End);
	EXPECT_EQ(Box->GetCaretPosition(), 2);
	Driver.Frame();
	EXPECT_TRUE(FSlateApplication::Get().GetDrawList().FindText(TEXT("Name your base")).IsEmpty());
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("ax")).Num(), 1);
	// No keyboard key or character reached the game.
	EXPECT_TRUE(Recorder->Events.IsEmpty());
}

TEST_F(EditableTextBoxTest, EditingKeysStepOverSurrogatePairsButNotLoneHalves)
{
	// The two UTF-16 halves of U+1F600: one character on screen, but two TCHARs in the string.
	const FString Pair = FString::Chr(TCHAR(0xD83D)) + FString::Chr(TCHAR(0xDE00));
	const FString LoneLow = FString::Chr(TCHAR(0xDC00));
	struct FCase
	{
		FString Typed;
		TArray<FKey> Keys;
		FString Expected;
	};
	// Home then Right puts the caret just after the a. In the last case Left must step over one
	// unit only: a step of two would put the caret at 0, and BackSpace would leave the a in place.
	const FCase Cases[] = {
		{TEXT("a") + Pair, {EKeys::BackSpace}, TEXT("a")},
		{TEXT("a") + Pair, {EKeys::Home, EKeys::Right, EKeys::Delete}, TEXT("a")},
		{TEXT("a") + LoneLow, {EKeys::BackSpace}, TEXT("a")},
		{TEXT("a") + LoneLow, {EKeys::Home, EKeys::Right, EKeys::Delete}, TEXT("a")},
		{TEXT("a") + LoneLow, {EKeys::Left, EKeys::BackSpace}, LoneLow},
	};
	Focus();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Expected.Len());
		// Starts each case from an empty box; the focus from the single Focus() call is kept.
		Box->SetText(FText());
		Driver.TypeText(Case.Typed);
		for (const FKey& Key : Case.Keys)
		{
			Driver.PressKey(Key);
		}
		EXPECT_EQ(Box->GetText().ToString(), Case.Expected);
	}
}

TEST_F(EditableTextBoxTest, PadKeysPassThroughAFocusedBox)
{
	Focus();
	Driver.PressKey(EKeys::Escape);
	Driver.PressKey(EKeys::Gamepad_FaceButton_Bottom);
	Driver.PressKey(EKeys::Gamepad_DPad_Up);
	// Escape is missing from the list because the box takes it; only the pad keys go on to the
	// game.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("key Gamepad_FaceButton_Bottom"), TEXT("key Gamepad_DPad_Up")}));
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Box);
}

TEST_F(EditableTextBoxTest, CommitsCarryTheirKind)
{
	Focus();
	Driver.TypeText(TEXT("HQ"));
	Driver.PressKey(EKeys::Enter);
	Driver.PressKey(EKeys::Escape);
	// Both keep the focus in the box.
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Box);
	// A click outside moves focus to the viewport: the user moved it.
	Driver.ClickAt(FVector2D(5, 5));
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), Viewport);
	// The program taking focus away is a default commit.
	Focus();
	FSlateApplication::Get().SetAllUserFocusToGameViewport(EFocusCause::SetDirectly);

	// Escape reports OnCleared but leaves "HQ" in place, as the later entries show. Gaining the
	// focus again commits nothing, or there would be a fifth entry.
	const TArray<std::pair<FString, ETextCommit::Type>> Expected = {
		{TEXT("HQ"), ETextCommit::OnEnter},
		{TEXT("HQ"), ETextCommit::OnCleared},
		{TEXT("HQ"), ETextCommit::OnUserMovedFocus},
		{TEXT("HQ"), ETextCommit::Default},
	};
	EXPECT_EQ(Commits, Expected);
}

TEST_F(EditableTextBoxTest, PasteDropsLineBreaks)
{
	FPlatformApplicationMisc::ClipboardCopy(TEXT("Umber\r\nFoxes"));
	Focus();
	// Control is held with KeyDown and KeyUp so that it is still down when V arrives.
	Driver.KeyDown(EKeys::LeftControl);
	Driver.PressKey(EKeys::V);
	Driver.KeyUp(EKeys::LeftControl);
	// A paste is one change, however many characters it brings, and nothing takes the place of the
	// line break.
	EXPECT_EQ(Changes, TArray<FString>({TEXT("UmberFoxes")}));
	// V without Control is only a key; typing gives characters.
	Driver.PressKey(EKeys::V);
	EXPECT_EQ(Box->GetText().ToString(), TEXT("UmberFoxes"));
}

TEST_F(EditableTextBoxTest, BoundTextReplacesTheShownTextWhenTheyDiffer)
{
	// As the game's prompt does: keep at most 3 characters, in upper case.
	FString Stored;
	// The lambda reads Stored by reference, so later assignments reach the box without another
	// SetText.
	Box->SetText(TAttribute<FText>::CreateLambda([&] { return FText::FromString(Stored); }));
	Changes.Reset();
	Focus();
	for (const TCHAR* Typed : {TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d")})
	{
		Driver.TypeText(Typed);
		// Stored must be updated before the frame, which brings the bound text into the box. After
		// the fourth key the box holds "ABCd", Stored stays "ABC", and the frame puts that back.
		Stored = Box->GetText().ToString().Left(3).ToUpper();
		Driver.Frame();
	}
	EXPECT_EQ(Box->GetText().ToString(), TEXT("ABC"));
	EXPECT_EQ(Box->GetCaretPosition(), 3);
	// The last entry is still the typed text: replacing it with the bound "ABC" was not reported
	// as a change.
	EXPECT_EQ(Changes.Last(), TEXT("ABCd"));
}
}

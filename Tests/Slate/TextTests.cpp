// Text measured with the real TrueType faces, wrapping and text blocks.
#include "SlateTestFixture.h"

namespace
{
FSlateFontInfo Regular(float Size)
{
	return FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), Size);
}
FSlateFontInfo Bold(float Size)
{
	return FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), Size);
}
FString LineText(const FString& Text, const FSlateTextLine& Line)
{
	return Text.Mid(Line.Start, Line.Count);
}

TEST(SlateFontTest, MeasuresWithTheRealFace)
{
	ASSERT_TRUE(FSlateFontMeasure::IsFontAvailable(Regular(12)));
	ASSERT_TRUE(FSlateFontMeasure::IsFontAvailable(Bold(12)));
	// DejaVu Sans: 2048 units per em, line height 2384 units; 12 points at
	// 96 DPI is a 16-pixel em.
	EXPECT_NEAR(FSlateFontMeasure::GetLineHeight(Regular(12)), 16.0 * 2384 / 2048, 0.01);
	EXPECT_NEAR(FSlateFontMeasure::GetBaseline(Regular(12)), 16.0 * 1901 / 2048, 0.01);

	const FString Text = TEXT("Hushvault HQ");
	const FVector2D Small = FSlateFontMeasure::Measure(Text, Regular(12));
	const FVector2D Large = FSlateFontMeasure::Measure(Text, Regular(24));
	EXPECT_GT(Small.X, 60.0);
	EXPECT_LT(Small.X, 140.0);
	EXPECT_NEAR(Large.X, 2 * Small.X, 1.0);
	EXPECT_GT(FSlateFontMeasure::Measure(Text, Bold(12)).X, Small.X);
	// Each character has its own advance: "i" is narrower than "W".
	EXPECT_LT(FSlateFontMeasure::Measure(TEXT("iiii"), Regular(12)).X, FSlateFontMeasure::Measure(TEXT("WWWW"), Regular(12)).X);
	// Lines stack; the widest decides the width; empty text is one empty line.
	const FVector2D TwoLines = FSlateFontMeasure::Measure(TEXT("Hushvault HQ\nHQ"), Regular(12));
	EXPECT_DOUBLE_EQ(TwoLines.X, Small.X);
	EXPECT_DOUBLE_EQ(TwoLines.Y, 2 * Small.Y);
	EXPECT_DOUBLE_EQ(FSlateFontMeasure::Measure(FString(), Regular(12)).X, 0.0);
	// The game's own symbols have glyphs with width.
	EXPECT_GT(FSlateFontMeasure::Measure(TEXT("\u2212\u2022\u00B0"), Regular(12)).X, 10.0);
}

TEST(SlateFontTest, LetterSpacingIsThousandthsOfTheEmBetweenCharacters)
{
	FSlateFontInfo Spaced = Bold(20);
	Spaced.LetterSpacing = 120;
	const double Plain = FSlateFontMeasure::Measure(TEXT("ABCD"), Bold(20)).X;
	// A 20-point em is 26.67 pixels: 3.2 pixels between each of the 4 letters.
	EXPECT_NEAR(FSlateFontMeasure::Measure(TEXT("ABCD"), Spaced).X, Plain + 3 * 3.2, 0.01);
	EXPECT_DOUBLE_EQ(FSlateFontMeasure::Measure(TEXT("A"), Spaced).X, FSlateFontMeasure::Measure(TEXT("A"), Bold(20)).X);
}

TEST(SlateFontTest, BreaksLinesAtSpacesThenBetweenCharacters)
{
	const FSlateFontInfo Font = Regular(12);
	const FString Text = TEXT("the quick brown fox");
	// Room for "the quick" and for "brown fox", not for "the quick brown".
	const float Fits =
		FMath::Max(FSlateFontMeasure::MeasureRange(Text, 0, 9, Font), FSlateFontMeasure::MeasureRange(Text, 10, 9, Font)) +
		2.0f;
	ASSERT_GT(FSlateFontMeasure::MeasureRange(Text, 0, 15, Font), Fits);
	TArray<FSlateTextLine> Lines;
	FSlateFontMeasure::BreakLines(Text, Font, Fits, Lines);
	ASSERT_EQ(Lines.Num(), 2);
	EXPECT_EQ(LineText(Text, Lines[0]), TEXT("the quick"));
	EXPECT_EQ(LineText(Text, Lines[1]), TEXT("brown fox"));
	for (const FSlateTextLine& Line : Lines)
	{
		EXPECT_LE(Line.Width, Fits);
	}

	// A word longer than the line is cut between characters; nothing is lost.
	const FString Long = TEXT("Supercalifragilistic");
	FSlateFontMeasure::BreakLines(Long, Font, 50.0f, Lines);
	ASSERT_GT(Lines.Num(), 2);
	FString Joined;
	for (const FSlateTextLine& Line : Lines)
	{
		EXPECT_LE(Line.Width, 50.0f);
		EXPECT_GT(Line.Count, 0);
		Joined += LineText(Long, Line);
	}
	EXPECT_EQ(Joined, Long);

	// Line breaks in the text always break; without a width nothing else does.
	FSlateFontMeasure::BreakLines(TEXT("a\n\nb c"), Font, 0.0f, Lines);
	ASSERT_EQ(Lines.Num(), 3);
	EXPECT_EQ(Lines[1].Count, 0);
	EXPECT_EQ(LineText(TEXT("a\n\nb c"), Lines[2]), TEXT("b c"));
}

class TextBlockTest : public FSlateTest
{
};

TEST_F(TextBlockTest, AutoWrapFollowsTheArrangedWidthWithinTheFrame)
{
	const FString Text = TEXT("Build a base, then raid the bases of other players");
	const TSharedRef<STextBlock> Block = SNew(STextBlock)
		.Text(FText::FromString(Text))
		.Font(Regular(15))
		.AutoWrapText(true)
		.Justification(ETextJustify::Center);
	const TSharedRef<SBox> Box = SNew(SBox).WidthOverride(120.f)[Block];
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[Box]);

	const TArray<FSlateTextLine>& Lines = Block->GetLines();
	ASSERT_GT(Lines.Num(), 2);
	const float LineHeight = FSlateFontMeasure::GetLineHeight(Regular(15));
	// Already the first frame lays the box out at the wrapped height.
	EXPECT_NEAR(RectOf(Box).Bottom, Lines.Num() * LineHeight, 0.01);
	// One run per line, each centred in the 120 pixels.
	const TArray<FSlateDrawElement>& Runs = FSlateApplication::Get().GetDrawList().GetElements();
	ASSERT_EQ(Runs.Num(), Lines.Num());
	for (int32 i = 0; i < Lines.Num(); ++i)
	{
		EXPECT_LE(Lines[i].Width, 120.0f);
		EXPECT_NEAR(Runs[i].Rect.Left, (120.0f - Lines[i].Width) * 0.5f, 0.01);
		EXPECT_NEAR(Runs[i].Rect.Top, i * LineHeight, 0.01);
		EXPECT_EQ(Runs[i].Text, LineText(Text, Lines[i]));
	}
}

TEST_F(TextBlockTest, ShadowIsDrawnFirstAtItsOffset)
{
	const FLinearColor Shadow(0, 0, 0, 0.7f);
	Show(SNew(SOverlay) + SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[
		SNew(STextBlock)
			.Text(FText::FromString(TEXT("AGENT")))
			.Font(Bold(23))
			.ColorAndOpacity(FLinearColor(0.3f, 0.9f, 1.0f, 1.0f))
			.ShadowOffset(FVector2D(1, 1))
			.ShadowColorAndOpacity(Shadow)]);
	const TArray<FSlateDrawElement>& Runs = FSlateApplication::Get().GetDrawList().GetElements();
	ASSERT_EQ(Runs.Num(), 2);
	EXPECT_EQ(Runs[0].Color, Shadow);
	EXPECT_FLOAT_EQ(Runs[0].Rect.Left, Runs[1].Rect.Left + 1.0f);
	EXPECT_FLOAT_EQ(Runs[0].Rect.Top, Runs[1].Rect.Top + 1.0f);
	EXPECT_EQ(Runs[1].Color, FLinearColor(0.3f, 0.9f, 1.0f, 1.0f));
	EXPECT_EQ(Runs[1].Font, Bold(23));
	EXPECT_NEAR(Runs[1].Rect.Right - Runs[1].Rect.Left, FSlateFontMeasure::Measure(TEXT("AGENT"), Bold(23)).X, 0.01);
}
}

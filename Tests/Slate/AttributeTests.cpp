// Bound attributes are read once per frame, in tree order, visibility first.
#include "SlateTestFixture.h"

namespace
{
class AttributeTest : public FSlateTest
{
};

TEST_F(AttributeTest, EveryGetterRunsOncePerFrameInTreeOrder)
{
	TArray<FString> Log;
	// The outer getter refills a slot that the inner text reads, as the HUD's
	// tile getters do: the text shows this frame's value.
	FString Slot;
	int32 Frame = 0;
	const TSharedRef<STextBlock> Text = SNew(STextBlock)
		.Visibility([&] {
			Log.Add(TEXT("text visibility"));
			return EVisibility::Visible;
		})
		.Text([&] {
			Log.Add(TEXT("text"));
			return FText::FromString(Slot);
		});
	const TSharedRef<SBorder> Outer = SNew(SBorder)
		.Visibility([&] {
			Log.Add(TEXT("outer visibility"));
			Slot = FString::Printf(TEXT("frame %d"), ++Frame);
			return EVisibility::Visible;
		})
		.BorderBackgroundColor([&] {
			Log.Add(TEXT("outer colour"));
			return FSlateColor(FLinearColor::White);
		})[Text];
	Log.Reset();

	Show(Outer);
	EXPECT_EQ(Log, TArray<FString>({TEXT("outer visibility"), TEXT("outer colour"), TEXT("text visibility"), TEXT("text")}));
	EXPECT_EQ(Text->GetText().ToString(), TEXT("frame 1"));

	// Layout, paint and input read the values of the frame; only frames run getters.
	Driver.Frame(2);
	Driver.ClickAt(FVector2D(5, 5));
	EXPECT_EQ(Log.Num(), 12);
	EXPECT_EQ(Text->GetText().ToString(), TEXT("frame 3"));
}

TEST_F(AttributeTest, AGetterMayRefillThePanelItSitsIn)
{
	const TSharedRef<SGridPanel> Grid = SNew(SGridPanel);
	TWeakPtr<SWidget> First;
	bool bRefill = false;
	{
		const TSharedRef<STextBlock> Refiller = SNew(STextBlock).Text([&] {
			if (bRefill)
			{
				bRefill = false;
				Grid->ClearChildren();
				Grid->AddSlot(0, 0)[SNew(STextBlock).Text(FText::FromString(TEXT("Tile")))];
			}
			return FText::FromString(TEXT("Old"));
		});
		First = Refiller.ToSharedPtr();
		Grid->AddSlot(0, 0)[Refiller];
		Grid->AddSlot(1, 0)[SNew(STextBlock).Text(FText::FromString(TEXT("Next")))];
	}
	Show(Grid);
	bRefill = true;
	Driver.Frame();
	EXPECT_FALSE(First.IsValid());
	Driver.Frame();
	EXPECT_EQ(Grid->NumChildren(), 1);
	EXPECT_EQ(FSlateApplication::Get().GetDrawList().FindText(TEXT("Tile")).Num(), 1);
}

TEST_F(AttributeTest, CollapsedSubtreesAreNotReadAndChangesWaitForAFrame)
{
	bool bCollapsed = false;
	int32 TextReads = 0;
	const TSharedRef<SBorder> Panel = SNew(SBorder)
		.Visibility([&] { return bCollapsed ? EVisibility::Collapsed : EVisibility::Visible; })
		[SNew(STextBlock).Text([&] {
			++TextReads;
			return FText::FromString(TEXT("Intel"));
		})];
	Show(Panel);
	const int32 ReadsWhileShown = TextReads;

	bCollapsed = true;
	// Until a frame runs, the pointer still finds the panel's text.
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(3, 3)).Get(), Panel->GetChildAt(0));
	Driver.Frame(3);
	EXPECT_EQ(TextReads, ReadsWhileShown);
	EXPECT_EQ(FSlateApplication::Get().HitTest(FVector2D(3, 3)), Viewport);
	EXPECT_EQ(Panel->GetDesiredSize(), FVector2D::ZeroVector);

	bCollapsed = false;
	Driver.Frame();
	EXPECT_EQ(TextReads, ReadsWhileShown + 1);
}
}

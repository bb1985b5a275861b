// A compound widget declared with the argument macros, as the game's own
// widgets are: Construct once, Tick every frame, children rebuilt in Tick.
#include "SlateTestFixture.h"

namespace
{
class STileList : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(STileList) : _Count(0) {}
	SLATE_ARGUMENT(int32, Count)
	SLATE_ATTRIBUTE(FText, Title)
	SLATE_EVENT(TFunction<void(int32)>, OnTile)
	SLATE_END_ARGS()

	int32 Constructs = 0;
	int32 Ticks = 0;
	FVector2D TickSize;
	int32 WantedTiles = 0;
	TSharedPtr<SGridPanel> Grid;
	TSharedPtr<STextBlock> Heading;

	void Construct(const FArguments& InArgs)
	{
		++Constructs;
		WantedTiles = InArgs._Count;
		OnTile = InArgs._OnTile;
		ChildSlot[SNew(SVerticalBox)
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Heading, STextBlock).Text(InArgs._Title)]
			+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Grid, SGridPanel)]];
	}

	void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime) override
	{
		SCompoundWidget::Tick(AllottedGeometry, InCurrentTime, InDeltaTime);
		++Ticks;
		TickSize = AllottedGeometry.GetLocalSize();
		if (Grid->NumChildren() != WantedTiles)
		{
			Grid->ClearChildren();
			for (int32 i = 0; i < WantedTiles; ++i)
			{
				Grid->AddSlot(i % 4, i / 4)
					[SNew(SButton).OnClicked([this, i] {
						OnTile(i);
						return FReply::Handled();
					})[SNew(STextBlock).Text(FText::FromString(FString::Printf(TEXT("Tile %d"), i)))]];
			}
		}
	}

private:
	TFunction<void(int32)> OnTile;
};

class CompoundWidgetTest : public FSlateTest
{
};

TEST_F(CompoundWidgetTest, BuildsOnceTicksEveryFrameAndRebuildsInTick)
{
	FString Title = TEXT("Bases");
	TArray<int32> Clicked;
	const TSharedRef<STileList> List = SNew(STileList)
		.Count(6)
		.Title([&] { return FText::FromString(Title); })
		.OnTile([&](int32 Tile) { Clicked.Add(Tile); });
	EXPECT_EQ(List->Constructs, 1);
	EXPECT_EQ(List->Heading->GetText().ToString(), TEXT("Bases"));

	// The tiles made in the first Tick are laid out and drawn in that frame.
	Show(List);
	EXPECT_EQ(List->Ticks, 1);
	EXPECT_EQ(List->Grid->NumChildren(), 6);
	ASSERT_TRUE(Driver.ClickText(TEXT("Tile 5")));
	EXPECT_EQ(Clicked, TArray<int32>({5}));

	Title = TEXT("Rivals");
	List->WantedTiles = 2;
	Driver.Frame(2);
	EXPECT_EQ(List->Ticks, 3);
	// Ticks get the geometry of the last frame: the whole viewport here.
	EXPECT_EQ(List->TickSize, FVector2D(800, 600));
	EXPECT_EQ(List->Constructs, 1);
	EXPECT_EQ(List->Heading->GetText().ToString(), TEXT("Rivals"));
	EXPECT_EQ(Driver.FindWidgetByText(TEXT("Tile 5")), nullptr);
	ASSERT_TRUE(Driver.ClickText(TEXT("Tile 1")));
	EXPECT_EQ(Clicked, TArray<int32>({5, 1}));
}
}

// One Slate frame (tick, attributes, layout, paint) of a 1,000-widget tree
// shaped like the HUD's menus: rows of panels, buttons, texts, images and bars, most
// values bound to getters read every frame. The goal is under 1 ms a frame.
#include "Platform/Slate/Slate.h"

#include <benchmark/benchmark.h>

namespace
{
// A single white pixel is enough for an image brush, which carries its own draw size. The pixel
// pointer leads into the object itself, so the texture must outlive its readers.
class FSolidTexture : public ISlateTextureResource
{
public:
	FIntPoint GetSlateTextureSize() const override { return FIntPoint(1, 1); }
	const FColor* GetSlateTexturePixels() const override { return &Pixel; }

private:
	FColor Pixel = FColor::White;
};

// Owns the data the widget tree reads and builds that tree. The getters capture this, and the
// brushes and the style are passed by address, so the scene must neither move nor die while the
// tree is ticked.
struct FBenchScene
{
	FSolidTexture Texture;
	FSlateImageBrush Icon{&Texture, FVector2D(26, 26)};
	FSlateRoundedBoxBrush Panel{FLinearColor::White, 10};
	FButtonStyle Style;
	TArray<FString> Captions;
	float Meter = 0.0f;
	int32 Widgets = 0;

	// Hands back the widget it was given, so it can wrap an SNew in place, even a nested one, and
	// the total follows the tree as it is built.
	template <typename T>
	TSharedRef<T> Count(const TSharedRef<T>& W)
	{
		++Widgets;
		return W;
	}

	// Ten widgets.
	TSharedRef<SWidget> MakeRow(int32 Row)
	{
		const FSlateFontInfo Bold = FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 14);
		const FSlateFontInfo Regular = FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 13);
		// Captures the row's index, not its string: Captions still grows while later rows are
		// built and may move its strings.
		auto Caption = [this, Row] { return FText::FromString(Captions[Row]); };

		const TSharedRef<SButton> Button = Count(SNew(SButton)
				.ButtonStyle(&Style)
				.IsFocusable(false)
				.ButtonColorAndOpacity([Row] { return FLinearColor(0.07f, 0.42f, Row % 2 ? 0.6f : 0.3f, 0.92f); })
				.OnClicked([] { return FReply::Handled(); })[Count(SNew(STextBlock).Font(Bold).Text(Caption))]);
		const TSharedRef<SBox> Tile = Count(SNew(SBox).MinDesiredWidth(220.f)[Count(SNew(SBorder)
				.BorderImage(&Panel)
				.Padding(FMargin(3))
				.BorderBackgroundColor([Row] { return FLinearColor(1, 1, 1, Row == 3 ? 1.0f : 0.0f); })[Button])]);
		const TSharedRef<SBox> Bar = Count(SNew(SBox).WidthOverride(60.f).HeightOverride(8.f)[Count(SNew(SProgressBar)
				.Percent([this] { return TOptional<float>(Meter); })
				.FillColorAndOpacity(FLinearColor::Green))]);
		// Rows 0, 5 and so on to 90 collapse their image: 19 images take no room in the layout but
		// still count as widgets.
		const TSharedRef<SImage> Image = Count(SNew(SImage).Image(&Icon).Visibility(
			[Row] { return Row % 5 ? EVisibility::HitTestInvisible : EVisibility::Collapsed; }));
		return Count(SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth()[Tile]
			+ SHorizontalBox::Slot().FillWidth(1.f).VAlign(VAlign_Center)[Count(
				SNew(STextBlock).Font(Regular).AutoWrapText(true).Text(Caption))]
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[Bar]
			+ SHorizontalBox::Slot().AutoWidth()[Image]
			+ SHorizontalBox::Slot().AutoWidth()[Count(
				SNew(STextBlock).Font(Regular).Text(FText::FromString(TEXT("1,250"))))]);
	}

	// 91 rows of eleven widgets in four columns, all on screen.
	TSharedRef<SWidget> MakeTree()
	{
		const TSharedRef<SGridPanel> Grid = Count(SNew(SGridPanel));
		for (int32 Row = 0; Row < 91; ++Row)
		{
			// The caption goes in before MakeRow, whose getters index Captions[Row]. Row 90 lands
			// in column 2 of grid row 22; four columns of 470 plus padding take 1896 of the 1920
			// units.
			Captions.Add(FString::Printf(TEXT("Base %d: Umber Foxes"), Row));
			Grid->AddSlot(Row % 4, Row / 4).Padding(2)[Count(SNew(SBox).WidthOverride(470.f)[MakeRow(Row)])];
		}
		return Count(SNew(SOverlay) + SOverlay::Slot()[Grid]);
	}
};

void BM_SlateFrame1000Widgets(benchmark::State& State)
{
	FSlateApplication::Create();
	FSlateApplication& App = FSlateApplication::Get();
	App.SetViewportSize(FVector2D(1920, 1080));
	const TSharedRef<SViewport> Viewport = SNew(SViewport);
	App.RegisterGameViewport(Viewport);
	FBenchScene Scene;
	Viewport->AddOverlayWidget(Scene.MakeTree(), 10);
	// Untimed, so the first layout of the new tree stays out of the figures.
	App.Tick(1.0f / 60.0f);
	for (auto _ : State)
	{
		// All 91 bars read this value, so no two timed frames have quite the same input.
		Scene.Meter += 0.001f;
		App.Tick(1.0f / 60.0f);
		benchmark::DoNotOptimize(App.GetDrawList().GetElements().Num());
	}
	// 91 rows of 11, the grid and the overlay make 1003; the viewport, which Count never sees,
	// makes 1004.
	State.counters["widgets"] = double(Scene.Widgets + 1);
	State.counters["draw_elements"] = double(App.GetDrawList().GetElements().Num());
	FSlateApplication::Shutdown();
}
BENCHMARK(BM_SlateFrame1000Widgets)->Unit(benchmark::kMicrosecond);
}

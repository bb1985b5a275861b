// A widget tree of the size and kind of the game's store screen: a title bar
// and a scrolling grid of 36 cards (the last row cut by the scroll box's
// clip), each a rounded panel with a picture (a region of a shared sheet,
// tinted), a wrapped name, a price, a progress bar and a button, over a
// full-screen background. Layout lands on fractional pixels,
// pictures have transparent parts and panels are translucent, so every path
// of the renderers (edge coverage, corners, texels, glyphs, clipping,
// blending) is exercised. Used by the window tests and the GL benchmark.
#pragma once

#include "Platform/Slate/Slate.h"

class FCardSceneSheet : public ISlateTextureResource
{
public:
	static constexpr int32 Side = 128;

	FCardSceneSheet()
	{
		Pixels.SetNum(Side * Side);
		for (int32 Y = 0; Y < Side; ++Y)
		{
			for (int32 X = 0; X < Side; ++X)
			{
				// Four pictures of 64 x 64, each its own colour ramp with a
				// transparent ring.
				const int32 Q = (Y / 64) * 2 + X / 64;
				const int32 LX = X % 64, LY = Y % 64;
				const int32 DX = LX - 32, DY = LY - 32;
				const int32 R2 = DX * DX + DY * DY;
				const uint8 A = (R2 > 24 * 24 && R2 < 28 * 28) ? 0 : (R2 >= 28 * 28 ? 160 : 255);
				Pixels[Y * Side + X] = FColor(uint8(Q == 0 ? 220 : LX * 4), uint8(Q == 1 ? 200 : LY * 4),
					uint8(Q == 2 ? 230 : (LX + LY) * 2), A);
			}
		}
	}
	FIntPoint GetSlateTextureSize() const override { return FIntPoint(Side, Side); }
	const FColor* GetSlateTexturePixels() const override { return Pixels.GetData(); }

private:
	TArray<FColor> Pixels;
};

struct FCardScene
{
	FCardSceneSheet Sheet;
	TArray<FSlateImageBrush> Pictures;
	FSlateRoundedBoxBrush Panel{FLinearColor::White, 9.5f};
	FSlateImageBrush Coin{&Sheet, FVector2D(16.5, 16.5)};
	FButtonStyle Style;

	FCardScene()
	{
		for (int32 i = 0; i < 4; ++i)
		{
			// Tinted, one a little see-through.
			FSlateImageBrush Brush(&Sheet, FVector2D(60, 60), FLinearColor(1.0f, 1.0f - 0.2f * i, 0.9f, i == 3 ? 0.8f : 1.0f));
			const double U = (i % 2) * 0.5, V = (i / 2) * 0.5;
			Brush.SetUVRegion(FBox2D(FVector2D(U, V), FVector2D(U + 0.5, V + 0.5)));
			Pictures.Add(Brush);
		}
		Coin.SetUVRegion(FBox2D(FVector2D(0.1, 0.1), FVector2D(0.4, 0.4)));
	}

	TSharedRef<SWidget> MakeCard(int32 Index)
	{
		const FSlateFontInfo Bold = FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 13);
		const FSlateFontInfo Regular = FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 11);
		const float Hue = float(Index % 6) / 6.0f;
		return SNew(SBox).WidthOverride(196.5f).HeightOverride(104.25f)[
			SNew(SBorder)
				.BorderImage(&Panel)
				.BorderBackgroundColor(FLinearColor(0.08f + 0.3f * Hue, 0.1f, 0.22f, 0.88f))
				.Padding(FMargin(5.5f))[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage).Image(&Pictures[Index % 4])]
					+ SHorizontalBox::Slot().FillWidth(1.0f).Padding(FMargin(4, 0, 0, 0))[
						SNew(SVerticalBox)
						+ SVerticalBox::Slot().AutoHeight()[
							SNew(STextBlock).Font(Bold).AutoWrapText(true).Text(FText::FromString(
								FString::Printf(TEXT("Vault Crew %d: Umber Foxes"), Index + 1)))]
						+ SVerticalBox::Slot().AutoHeight()[
							SNew(SHorizontalBox)
							+ SHorizontalBox::Slot().AutoWidth()[SNew(SImage).Image(&Coin)]
							+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center).Padding(FMargin(3, 0))[
								SNew(STextBlock).Font(Regular).ColorAndOpacity(FLinearColor(1.0f, 0.85f, 0.3f))
									.Text(FText::FromString(
										FString::Printf(TEXT("%d,%03d"), Index + 1, (Index * 137) % 1000)))]]
						+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(0, 2))[
							SNew(SBox).HeightOverride(6.5f)[SNew(SProgressBar)
								.Percent(TOptional<float>(float(Index % 10) / 9.0f))
								.FillColorAndOpacity(FLinearColor(0.2f, 0.8f, 0.4f, 0.9f))]]
						+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right)[
							SNew(SButton).ButtonStyle(&Style).IsFocusable(false)[
								SNew(STextBlock).Font(Bold).Text(FText::FromString(TEXT("BUY")))]]]]];
	}

	// The whole screen.
	TSharedRef<SWidget> MakeTree()
	{
		const TSharedRef<SGridPanel> Grid = SNew(SGridPanel);
		for (int32 i = 0; i < 36; ++i)
		{
			Grid->AddSlot(i % 6, i / 6).Padding(4)[MakeCard(i)];
		}
		return SNew(SOverlay)
			+ SOverlay::Slot()[SNew(SBorder).BorderBackgroundColor(FLinearColor(0.02f, 0.03f, 0.06f, 1.0f))]
			+ SOverlay::Slot()[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(16.5f, 10, 16, 6))[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().FillWidth(1.0f)[
						SNew(STextBlock).Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 26))
							.Text(FText::FromString(TEXT("STORE")))]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[SNew(SImage).Image(&Coin)]
					+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Center)[
						SNew(STextBlock).Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 16))
							.Text(FText::FromString(TEXT("12,480")))]]
				+ SVerticalBox::Slot().FillHeight(1.0f).Padding(FMargin(12, 0))[
					SNew(SScrollBox) + SScrollBox::Slot()[Grid]]];
	}
};

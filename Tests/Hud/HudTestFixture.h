// A HUD widget on a Slate game viewport of a known size, with the buttons it
// reports recorded, a manual clock and a reach into its private parts.
#pragma once

#include "HVHud.h"
#include "Platform/Core/FileHelper.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Slate/SlateRenderer.h"
#include "Slate/SlateTestFixture.h"

#include <cstdlib>
#include <initializer_list>

// Reaches the HUD's private fields and widgets for tests.
class FHVHudInspector
{
public:
	static const FButtonStyle& LargeStyle(const SHVHud& Hud) { return Hud.LargeButtonStyle; }
	static const FButtonStyle& SmallStyle(const SHVHud& Hud) { return Hud.SmallButtonStyle; }
	static TSharedPtr<SScrollBox>& StoreScroll(SHVHud& Hud) { return Hud.StoreScroll; }
	static TSharedPtr<SWidget>& CardWidget(SHVHud& Hud, int32 Card) { return Hud.CardWidgets[Card]; }
	static int32 LastScrolledCard(const SHVHud& Hud) { return Hud.LastScrolledCard; }
	static TSharedRef<SWidget> SlotButton(SHVHud& Hud, FHVHudTextGetter Slot, uint8 Type, int32 Index)
	{
		return Hud.MakeSlotButtonAt(std::move(Slot), Type, Index, 16, 100.0f);
	}
	static TSharedRef<SWidget> LabelPanel(SHVHud& Hud, FHVStringGetter Text)
	{
		return Hud.MakeLabelPanel(std::move(Text), [] { return FLinearColor::White; }, 18);
	}
	static TSharedRef<SWidget> CardText(SHVHud& Hud, FHVStringGetter Text, float W)
	{
		return Hud.MakeCardText(std::move(Text), W);
	}
	static TSharedRef<SWidget> CardIcon(SHVHud& Hud, FHVBrushGetter Icon, FHVStringGetter Text, float W)
	{
		return Hud.MakeCardIcon(std::move(Icon), std::move(Text), W);
	}
};

struct FHudPress
{
	uint8 Type = 0;
	int32 Index = 0;
	bool operator==(const FHudPress& O) const { return Type == O.Type && Index == O.Index; }
};
inline std::ostream& operator<<(std::ostream& Out, const FHudPress& P)
{
	return Out << "(" << int(P.Type) << ", " << P.Index << ")";
}

// The sRGB pixel a linear colour is stored as when drawn opaque.
inline FColor ToPixel(const FLinearColor& Color)
{
	return FLinearColor(Color.R, Color.G, Color.B, 1.0f).ToFColor(true);
}
// The pixel of layers of colour drawn over each other, from the opaque
// bottom one up, as the renderer blends them (in linear colour).
inline FColor Over(std::initializer_list<FLinearColor> BottomToTop)
{
	FLinearColor Out = FLinearColor::Black;
	for (const FLinearColor& C : BottomToTop)
	{
		Out.R = C.R * C.A + Out.R * (1.0f - C.A);
		Out.G = C.G * C.A + Out.G * (1.0f - C.A);
		Out.B = C.B * C.A + Out.B * (1.0f - C.A);
	}
	return ToPixel(Out);
}
// Colours within a few steps of each other (antialiasing, rounding to sRGB).
inline ::testing::AssertionResult ColorNear(const FColor& Got, const FColor& Want, int32 Tolerance = 3)
{
	const bool bNear = FMath::Abs(int32(Got.R) - int32(Want.R)) <= Tolerance &&
		FMath::Abs(int32(Got.G) - int32(Want.G)) <= Tolerance && FMath::Abs(int32(Got.B) - int32(Want.B)) <= Tolerance;
	if (bNear)
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "got (" << int(Got.R) << ", " << int(Got.G) << ", " << int(Got.B)
										 << ") want (" << int(Want.R) << ", " << int(Want.G) << ", "
										 << int(Want.B) << ")";
}

class FHudTest : public FSlateTest
{
protected:
	void SetUp() override
	{
		FSlateTest::SetUp();
		FSlateApplication::Get().SetViewportSize(FVector2D(1920, 1080));
		Hud = SNew(SHVHud);
		Hud->OnHudButton = [this](uint8 Type, int32 Index) { Presses.Add(FHudPress{Type, Index}); };
	}
	void TearDown() override
	{
		Hud.Reset();
		FSlateTest::TearDown();
	}
	// A picture of the content folder by its asset name ("T_Card_fox").
	static UTexture2D* GameTexture(const TCHAR* Name)
	{
		return LoadObject<UTexture2D>(nullptr, *FString::Printf(TEXT("/Game/Hushvault/Textures/%s.%s"), Name, Name));
	}
	// The HUD on the viewport, one frame run.
	void ShowHud() { Show(Hud.ToSharedRef()); }

	// The text block drawn last frame with exactly this text, or null.
	TSharedPtr<SWidget> Find(const FString& Text) const { return Driver.FindWidgetByText(Text); }
	bool IsDrawn(const FString& Text) const { return Find(Text).IsValid(); }
	// Clicks the text's centre (whatever is on top there takes it), then
	// moves the pointer away so no button stays hovered.
	bool ClickOn(const FString& Text)
	{
		const bool bClicked = Driver.ClickText(Text);
		Driver.MoveMouse(FVector2D(1919, 1079));
		Driver.Frame();
		return bClicked;
	}
	// The last draw element of this text (the text over its shadow).
	static const FSlateDrawElement* TextElement(const FString& Text)
	{
		const TArray<const FSlateDrawElement*> Found = FSlateApplication::Get().GetDrawList().FindText(Text);
		return Found.Num() > 0 ? Found.Last() : nullptr;
	}
	// The colour of the last visible box painted under the first draw of
	// the text (a button's fill behind its caption); transparent when none.
	static FLinearColor FillUnder(const FString& Text)
	{
		const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
		for (int32 i = 0; i < Elements.Num(); ++i)
		{
			if (Elements[i].Kind != ESlateDrawElement::Text || !Elements[i].Text.Equals(Text, ESearchCase::CaseSensitive))
			{
				continue;
			}
			const FVector2D Centre = Elements[i].Rect.GetCenter();
			for (int32 j = i - 1; j >= 0; --j)
			{
				const FSlateDrawElement& E = Elements[j];
				if (E.Kind != ESlateDrawElement::Text && E.Color.A > 0.0f && E.Rect.ContainsPoint(Centre))
				{
					return E.Color;
				}
			}
			break;
		}
		return FLinearColor(0, 0, 0, 0);
	}

	// Every colour painted under the first draw of the text, front to back
	// (the button's fill first, then its focus ring, then the panels).
	static TArray<FLinearColor> ColoursUnder(const FString& Text)
	{
		TArray<FLinearColor> Out;
		const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
		for (int32 i = 0; i < Elements.Num(); ++i)
		{
			if (Elements[i].Kind == ESlateDrawElement::Text && Elements[i].Text.Equals(Text, ESearchCase::CaseSensitive))
			{
				const FVector2D Centre = Elements[i].Rect.GetCenter();
				for (int32 j = i - 1; j >= 0; --j)
				{
					if (Elements[j].Kind != ESlateDrawElement::Text && Elements[j].Rect.ContainsPoint(Centre))
					{
						Out.Add(Elements[j].Color);
					}
				}
				break;
			}
		}
		return Out;
	}
	static bool HasFocusRing(const FString& Text)
	{
		return ColoursUnder(Text).Contains(FLinearColor(0.85f, 0.97f, 1.0f, 1.0f));
	}
	// Where a widget drawn last frame sits.
	static FSlateRect RectOf(const TSharedPtr<SWidget>& Widget)
	{
		return Widget ? Widget->GetCachedGeometry().GetLayoutBoundingRect() : FSlateRect();
	}
	FSlateRect RectOfText(const FString& Text) const { return RectOf(Find(Text)); }
	// The button a caption sits on.
	FSlateRect ButtonRectOf(const FString& Text) const
	{
		const TSharedPtr<SWidget> Caption = Find(Text);
		return Caption ? RectOf(Caption->GetParentWidget()) : FSlateRect();
	}

	// The last frame rendered by the headless renderer and written as a PNG
	// to the tests' scratch folder (kept there to be looked at).
	static FSlateImage RenderFrame(const TCHAR* FileName)
	{
		const FVector2D Size = FSlateApplication::Get().GetViewportSize();
		const FSlateImage Image = FSlateSoftwareRenderer::Render(FSlateApplication::Get().GetDrawList(),
			FIntPoint(int32(Size.X), int32(Size.Y)), FLinearColor(0.2f, 0.2f, 0.2f, 1.0f));
		const char* Tmp = std::getenv("HV_TEST_TMP");
		const FString Dir = FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp") + TEXT("/hud");
		IFileManager::Get().MakeDirectory(*Dir, true);
		EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Image, Dir + TEXT("/") + FileName));
		return Image;
	}

	FHVManualClock Clock{5000.0};
	TSharedPtr<SHVHud> Hud;
	TArray<FHudPress> Presses;
};

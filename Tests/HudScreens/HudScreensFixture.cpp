#include "HudScreens/HudScreensFixture.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Support/TestFiles.h"

#include <cstdlib>

UTexture2D* FHudScreensTest::GameTexture(const TCHAR* Name)
{
	const FString Path = FString::Printf(TEXT("/Game/Hushvault/Textures/%s.%s"), Name, Name);
	return LoadObject<UTexture2D>(nullptr, *Path);
}

void FHudScreensTest::Frames(int32 Count)
{
	for (int32 i = 0; i < Count; ++i)
	{
		Clock.Advance(1.0 / 60.0);
		Driver.Frame();
	}
}

TSharedPtr<SWidget> FHudScreensTest::Drawn(const TCHAR* Text) const
{
	return Driver.FindWidgetByText(FString(Text));
}

bool FHudScreensTest::ClickText(const TCHAR* Text)
{
	const bool bClicked = Driver.ClickText(FString(Text));
	Frames();
	return bClicked;
}

FSlateRect FHudScreensTest::RectOf(const TSharedPtr<SWidget>& Widget)
{
	return Widget->GetCachedGeometry().GetLayoutBoundingRect();
}

FSlateImage FHudScreensTest::Snapshot(const TCHAR* Name) const
{
	const char* Tmp = std::getenv("HV_TEST_TMP");
	const FString Dir = FPaths::Combine(FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp"), FString(TEXT("hud-snapshots")));
	IFileManager::Get().MakeDirectory(*Dir, true);
	const FString Path = FPaths::Combine(Dir, FString(Name) + TEXT(".png"));
	const FVector2D Size = FSlateApplication::Get().GetViewportSize();
	const FSlateImage Frame = FSlateSoftwareRenderer::Render(
		FSlateApplication::Get().GetDrawList(), FIntPoint(int32(Size.X), int32(Size.Y)), SnapshotBackground);
	FSlateImage Read;
	EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Frame, Path)) << Path.ToUtf8();
	EXPECT_TRUE(ReadTestPng(Path, Read)) << Path.ToUtf8();
	return Read;
}

TSharedPtr<SWidget> FHudScreensTest::Up(const TSharedPtr<SWidget>& Widget, int32 Levels)
{
	TSharedPtr<SWidget> At = Widget;
	for (int32 i = 0; i < Levels && At; ++i)
	{
		At = At->GetParentWidget();
	}
	return At;
}

FLinearColor FHudScreensTest::FillBehind(const TCHAR* Text) const
{
	const TArray<FSlateDrawElement>& Elements = FSlateApplication::Get().GetDrawList().GetElements();
	int32 TextAt = -1;
	for (int32 i = 0; i < Elements.Num() && TextAt < 0; ++i)
	{
		if (Elements[i].Kind == ESlateDrawElement::Text && Elements[i].Text.Equals(Text, ESearchCase::CaseSensitive))
		{
			TextAt = i;
		}
	}
	EXPECT_GE(TextAt, 0) << FString(Text).ToUtf8();
	if (TextAt < 0)
	{
		return FLinearColor::Transparent;
	}
	const FVector2D Centre = Elements[TextAt].Rect.GetCenter();
	for (int32 i = TextAt - 1; i >= 0; --i)
	{
		const FSlateDrawElement& E = Elements[i];
		const bool bBox = E.Kind == ESlateDrawElement::Box || E.Kind == ESlateDrawElement::RoundedBox;
		if (bBox && E.Rect.ContainsPoint(Centre))
		{
			return E.Color;
		}
	}
	return FLinearColor::Transparent;
}

TArray<const FSlateDrawElement*> FHudScreensTest::ImagesOf(const ISlateTextureResource* Texture) const
{
	TArray<const FSlateDrawElement*> Found;
	for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
	{
		if (E.Kind == ESlateDrawElement::Image && E.Brush.GetResourceObject() == Texture)
		{
			Found.Add(&E);
		}
	}
	return Found;
}

::testing::AssertionResult ColorNear(const FColor& Got, const FColor& Want, int32 Tolerance)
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

FColor Over(std::initializer_list<FLinearColor> BottomToTop)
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

FColor TexelAt(const ISlateTextureResource* Texture, const FSlateRect& Rect, const FVector2D& At)
{
	const FIntPoint Size = Texture->GetSlateTextureSize();
	const FColor* Pixels = Texture->GetSlateTexturePixels();
	if (!Pixels || Size.X <= 0 || Size.Y <= 0)
	{
		return FColor();
	}
	const int32 X = FMath::Clamp(int32((At.X - Rect.Left) / Rect.GetSize().X * Size.X), 0, Size.X - 1);
	const int32 Y = FMath::Clamp(int32((At.Y - Rect.Top) / Rect.GetSize().Y * Size.Y), 0, Size.Y - 1);
	return Pixels[Y * Size.X + X];
}

FColor ToPixel(const FLinearColor& Color)
{
	return FLinearColor(Color.R, Color.G, Color.B, 1.0f).ToFColor(true);
}

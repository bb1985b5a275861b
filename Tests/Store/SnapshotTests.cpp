// The card screens drawn by the headless renderer into PNG files (kept in the
// test folder's store-snapshots, to be looked at): the store's Gear shelf,
// COLLECTION with a calling card equipped, and DOSSIER; each checked at the
// pictures its cards show.
#include "StoreFixture.h"

#include "Platform/Core/FileHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/CoreUObject/UObjectGlobals.h"
#include "Platform/Slate/SlateApplication.h"
#include "Platform/Slate/SlateRenderer.h"

#include <cstdlib>

namespace
{
class StoreSnapshots : public StoreTest
{
protected:
	void SetUp() override
	{
		StoreTest::SetUp();
		MakeEngine(TEXT(""), FVector2D(1920, 1080));
	}

	// Draws the last frame and writes it as Name.png.
	FSlateImage Snapshot(const TCHAR* Name)
	{
		Tick(3);
		const char* Tmp = std::getenv("HV_TEST_TMP");
		const FString Dir =
			FPaths::Combine(FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp"), FString(TEXT("store-snapshots")));
		IFileManager::Get().MakeDirectory(*Dir, true);
		const FSlateImage Image =
			FSlateSoftwareRenderer::Render(FSlateApplication::Get().GetDrawList(), FIntPoint(1920, 1080));
		EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Image, FPaths::Combine(Dir, FString(Name) + TEXT(".png"))));
		return Image;
	}

	UTexture2D* Texture(const TCHAR* Name) const
	{
		const FString Path = FString::Printf(TEXT("/Game/Hushvault/Textures/%s.%s"), Name, Name);
		return LoadObject<UTexture2D>(nullptr, *Path);
	}

	// Where the texture is drawn this frame.
	TArray<FSlateRect> DrawnAt(const UTexture2D* Picture) const
	{
		TArray<FSlateRect> Rects;
		for (const FSlateDrawElement& E : FSlateApplication::Get().GetDrawList().GetElements())
		{
			if (E.Kind == ESlateDrawElement::Image &&
				E.Brush.GetResourceObject() == static_cast<const ISlateTextureResource*>(Picture))
			{
				Rects.Add(E.Rect);
			}
		}
		return Rects;
	}

	// The frame's pixel at a fraction of a rectangle is the texture's colour.
	static ::testing::AssertionResult PixelIs(
		const FSlateImage& Image, const FSlateRect& Rect, float Fx, float Fy, FColor Want)
	{
		const int32 X = int32(Rect.Left + (Rect.Right - Rect.Left) * Fx);
		const int32 Y = int32(Rect.Top + (Rect.Bottom - Rect.Top) * Fy);
		const FColor Got = Image.GetPixel(X, Y);
		const bool bNear = FMath::Abs(int32(Got.R) - Want.R) <= 6 && FMath::Abs(int32(Got.G) - Want.G) <= 6 &&
			FMath::Abs(int32(Got.B) - Want.B) <= 6;
		if (bNear)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "at " << X << ", " << Y << " got (" << int(Got.R) << ", " << int(Got.G)
											 << ", " << int(Got.B) << ") want (" << int(Want.R) << ", " << int(Want.G)
											 << ", " << int(Want.B) << ")";
	}
};
}

TEST_F(StoreSnapshots, StoreWithGear)
{
	StartPlayer();
	PC->OpenStore(0);
	PressCard(TEXT("Sniper"));
	const FSlateImage Image = Snapshot(TEXT("store-gear"));
	ASSERT_EQ(Image.Width, 1920);
	// Each Gear card shows its icon: Flash, Drone Flash, Sniper.
	const struct
	{
		const TCHAR* Name;
		FColor Colour;
	} Icons[] = {{TEXT("T_Gear_flash"), FColor(250, 240, 150)}, {TEXT("T_Gear_droneflash"), FColor(170, 230, 255)},
		{TEXT("T_Gear_sniper"), FColor(200, 80, 60)}};
	for (const auto& Icon : Icons)
	{
		const TArray<FSlateRect> At = DrawnAt(Texture(Icon.Name));
		ASSERT_EQ(At.Num(), 1) << Utf8(Icon.Name);
		EXPECT_TRUE(PixelIs(Image, At[0], 0.5f, 0.5f, Icon.Colour)) << Utf8(Icon.Name);
		// The icon's dark frame.
		EXPECT_TRUE(PixelIs(Image, At[0], 0.01f, 0.5f, FColor(20, 24, 28))) << Utf8(Icon.Name);
	}
}

TEST_F(StoreSnapshots, CollectionWithACardEquipped)
{
	StartPlayer();
	LoadProfile(TEXT(R"({"looks":{"card":["fox"]},"card":"fox","cardAch":{"fox":"ghost1"}})"));
	PC->OpenCollection();
	Shelf(TEXT("Calling Cards"));
	ASSERT_EQ(Text(Card(CardNamed(TEXT("Fox"))).ActionButton), FString(TEXT("Equipped")));
	const FSlateImage Image = Snapshot(TEXT("collection-card-equipped"));
	const TArray<FSlateRect> Fox = DrawnAt(Texture(TEXT("T_Card_fox")));
	ASSERT_EQ(Fox.Num(), 1);
	// Wide: the calling card's shape.
	EXPECT_GT(Fox[0].Right - Fox[0].Left, (Fox[0].Bottom - Fox[0].Top) * 1.4f);
	EXPECT_TRUE(PixelIs(Image, Fox[0], 0.1f, 0.2f, FColor(200, 110, 40)));
	const TArray<FSlateRect> Classic = DrawnAt(Texture(TEXT("T_Card_classic")));
	ASSERT_EQ(Classic.Num(), 1);
	EXPECT_TRUE(PixelIs(Image, Classic[0], 0.1f, 0.2f, FColor(30, 40, 60)));
	// The Ghost achievement's gold badge on the equipped card only.
	const TArray<FSlateRect> Badge = DrawnAt(Texture(TEXT("T_Badge_gold")));
	ASSERT_EQ(Badge.Num(), 1);
	EXPECT_TRUE(Fox[0].ContainsPoint(Badge[0].GetCenter()));
	EXPECT_TRUE(PixelIs(Image, Badge[0], 0.5f, 0.5f, FColor(235, 190, 60)));
}

TEST_F(StoreSnapshots, Dossier)
{
	StartPlayer();
	PC->OpenDossier();
	const FSlateImage Image = Snapshot(TEXT("dossier"));
	const TArray<FSlateRect> Paid = DrawnAt(Texture(TEXT("T_Gear_dossier")));
	ASSERT_EQ(Paid.Num(), 1);
	EXPECT_TRUE(PixelIs(Image, Paid[0], 0.5f, 0.5f, FColor(200, 170, 110)));
	// Every Case File card carries the Case File badge, a round one.
	const TArray<FSlateRect> Files = DrawnAt(Texture(TEXT("T_Badge_casefile")));
	ASSERT_EQ(Files.Num(), 5);
	for (const FSlateRect& At : Files)
	{
		EXPECT_TRUE(PixelIs(Image, At, 0.5f, 0.5f, FColor(210, 180, 120)));
		EXPECT_FALSE(PixelIs(Image, At, 0.02f, 0.02f, FColor(210, 180, 120)));
	}
}

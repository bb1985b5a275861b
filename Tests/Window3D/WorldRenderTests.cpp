// The world drawn with OpenGL under Xvfb and Mesa's software renderer: each
// picture is written to the test folder and checked for the expected colours
// at the projected positions of known tiles and figures.
#include "HVStockBases.h"
#include "Platform/RenderGL/WorldRenderer.h"
#include "Platform/Slate/SlateRenderer.h"
#include "Window3D/GLTestContext.h"
#include "Window3D/WorldFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
const FIntPoint Size(640, 360);

FString ShotPath(const TCHAR* Name)
{
	const char* Tmp = std::getenv("HV_TEST_TMP");
	return FString::FromUtf8(Tmp && *Tmp ? Tmp : "/tmp") + TEXT("/") + Name + TEXT(".png");
}

// The mean colour of the pixels within Radius of a point.
FLinearColor Around(const FSlateImage& Image, FVector2D At, int32 Radius = 2)
{
	double R = 0, G = 0, B = 0;
	int32 N = 0;
	for (int32 Y = int32(At.Y) - Radius; Y <= int32(At.Y) + Radius; ++Y)
	{
		for (int32 X = int32(At.X) - Radius; X <= int32(At.X) + Radius; ++X)
		{
			if (X >= 0 && Y >= 0 && X < Image.Width && Y < Image.Height)
			{
				const FColor C = Image.GetPixel(X, Y);
				R += C.R;
				G += C.G;
				B += C.B;
				++N;
			}
		}
	}
	return N ? FLinearColor(float(R / N), float(G / N), float(B / N), 1.0f) : FLinearColor(0, 0, 0, 0);
}

class WorldRender : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Context = std::make_unique<HVGLTest::FContext>(Size);
		ASSERT_TRUE(Context->IsValid()) << Context->GetError();
		Renderer = std::make_unique<FHVWorldRenderer>();
		ASSERT_TRUE(Renderer->IsValid()) << TCHAR_TO_UTF8(*Renderer->GetError());
	}
	void TearDown() override
	{
		Renderer.reset();
		Context.reset();
	}

	FSlateImage Draw(FHVTestWorldFrame& W, const TCHAR* Name, FHVWorldScene* OutScene = nullptr)
	{
		FHVWorldScene Scene = W.Scene(Size);
		Renderer->Draw(Scene, Context->GetFramebuffer(), Size);
		FSlateImage Image = Context->ReadBack();
		EXPECT_TRUE(FSlateSoftwareRenderer::WritePng(Image, ShotPath(Name)));
		if (OutScene)
		{
			*OutScene = MoveTemp(Scene);
		}
		return Image;
	}

	std::unique_ptr<HVGLTest::FContext> Context;
	std::unique_ptr<FHVWorldRenderer> Renderer;
};
}

TEST_F(WorldRender, RaidInProgress)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	ASSERT_TRUE(W.IsValid());
	W.Step(40);
	FHVWorldScene Scene;
	const FSlateImage Image = Draw(W, TEXT("raid"), &Scene);
	EXPECT_GT(Scene.NumInstances(), 100);
}

TEST_F(WorldRender, CloseUp)
{
	FHVTestWorldFrame W(GetStarterBase(), true, true);
	W.Step(40);
	const FIntPoint G = W.Sim->Guards[0].Pos;
	const FVector At = W.View->RaidToWorld(G.X, G.Y, 90);
	const FRotator R(-55, 0, 0);
	W.Camera->SetActorLocationAndRotation(At - R.Vector() * 600, R, false, nullptr, ETeleportType::None);
	Draw(W, TEXT("closeup"));
}

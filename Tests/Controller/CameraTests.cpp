// The overview camera: the fit into the HUD's free rectangle for several
// viewport sizes, refits only on change, and the lean towards the agent.
#include "ControllerFixture.h"
#include "Platform/Engine/GameViewportClient.h"

namespace
{
const FRotator ViewRotation(-57.0, -90.0, 0.0);

// Where a world point shows in a viewport of Size seen from the camera at
// Location with the fixed view rotation and a 38 degree horizontal view.
FVector2D Project(const FVector& Location, const FVector& P, const FVector2D& Size)
{
	const FVector F = ViewRotation.GetAxis(EAxis::X);
	const FVector R = ViewRotation.GetAxis(EAxis::Y);
	const FVector U = ViewRotation.GetAxis(EAxis::Z);
	const double TanH = std::tan(19.0 * UE_PI / 180.0);
	const double TanV = TanH * Size.Y / Size.X;
	const FVector V = P - Location;
	const double Depth = FVector::DotProduct(V, F);
	const double Nx = FVector::DotProduct(V, R) / Depth / TanH;
	const double Ny = FVector::DotProduct(V, U) / Depth / TanV;
	return FVector2D((Nx + 1.0) / 2.0 * Size.X, (1.0 - Ny) / 2.0 * Size.Y);
}

// Distance of P from the ray.
double FromRay(const FVector& Origin, const FVector& Direction, const FVector& P)
{
	const FVector V = P - Origin;
	const FVector Along = Direction * FVector::DotProduct(V, Direction);
	return (V - Along).Size();
}
}

TEST_F(ControllerTest, TheFitFramesTheWholeBaseInTheFreePartOfTheScreen)
{
	SaveSettings(true);
	Start();
	FTestMode* Mode = Install(TEXT("menu"), EHVModeKind::Other, true);
	AHVWorldView* View = Mode->GetWorldView();
	ASSERT_NE(View, nullptr);
	ACameraActor* Camera = FHVControllerTestAccess::Camera(*PC);
	TArray<FVector> Points;
	View->AddBoundsPoints(Points);
	ASSERT_GT(Points.Num(), 0);

	const FVector2D Sizes[] = {FVector2D(1280, 720), FVector2D(800, 600), FVector2D(600, 1000)};
	const EHVHudLayer Layers[] = {EHVHudLayer::Menu, EHVHudLayer::Builder, EHVHudLayer::Raid};
	for (const EHVHudLayer Layer : Layers)
	{
		for (const FVector2D& Size : Sizes)
		{
			PC->Hud->Layer = Layer;
			PC->FittedView.Reset();
			Engine->GetViewport()->SetViewportSize(Size);
			PC->UpdateOverviewCamera(0.05f);
			const FString Where = FString::Printf(TEXT("layer %d, %.0f x %.0f"), int(Layer), Size.X, Size.Y);
			EXPECT_TRUE(Camera->GetActorLocation().Equals(PC->FitPosition, 1e-6)) << Where.ToUtf8();
			EXPECT_TRUE(Camera->GetActorRotation().Equals(ViewRotation, 1e-9));
			EXPECT_GT(PC->FitDistance, 0.0);

			float Top, Bottom, Left, Right;
			PC->Hud->GetFreeViewRect(Top, Bottom, Left, Right);
			FVector2D Min(1e9, 1e9);
			FVector2D Max(-1e9, -1e9);
			for (const FVector& P : Points)
			{
				const FVector2D Pixel = Project(PC->FitPosition, P, Size);
				Min = FVector2D(FMath::Min(Min.X, Pixel.X), FMath::Min(Min.Y, Pixel.Y));
				Max = FVector2D(FMath::Max(Max.X, Pixel.X), FMath::Max(Max.Y, Pixel.Y));
				// The engine's camera sees the point at that pixel too.
				FVector Origin, Direction;
				ASSERT_TRUE(PC->DeprojectScreenPositionToWorld(Pixel.X, Pixel.Y, Origin, Direction));
				EXPECT_LT(FromRay(Origin, Direction, P), 0.5) << Where.ToUtf8();
			}
			// Centred in the free rectangle, and filling it in one direction.
			const FVector2D RectMin(Left * Size.X, Top * Size.Y);
			const FVector2D RectMax(Right * Size.X, Bottom * Size.Y);
			EXPECT_NEAR((Min.X + Max.X) / 2.0, (RectMin.X + RectMax.X) / 2.0, 1.0) << Where.ToUtf8();
			EXPECT_NEAR((Min.Y + Max.Y) / 2.0, (RectMin.Y + RectMax.Y) / 2.0, 1.0) << Where.ToUtf8();
			const double Fill = FMath::Max((Max.X - Min.X) / (RectMax.X - RectMin.X),
				(Max.Y - Min.Y) / (RectMax.Y - RectMin.Y));
			EXPECT_NEAR(Fill, 1.0, 0.002) << Where.ToUtf8();
		}
	}

	// One fit per new size, not one per frame.
	Engine->GetViewport()->SetViewportSize(FVector2D(1280, 720));
	PC->UpdateOverviewCamera(0.05f);
	const FVector Fitted = PC->FitPosition;
	PC->FitPosition = Fitted + FVector(10.0, 0.0, 0.0);
	PC->UpdateOverviewCamera(0.05f);
	EXPECT_TRUE(PC->FitPosition.Equals(Fitted + FVector(10.0, 0.0, 0.0), 1e-9));
	Engine->GetViewport()->SetViewportSize(FVector2D(1281, 720));
	PC->UpdateOverviewCamera(0.05f);
	EXPECT_FALSE(PC->FitPosition.Equals(Fitted + FVector(10.0, 0.0, 0.0), 1e-3));
	// A minimised window leaves the camera where it is.
	const FVector Before = Camera->GetActorLocation();
	Engine->GetViewport()->SetViewportSize(FVector2D(1, 720));
	PC->FittedView.Reset();
	PC->UpdateOverviewCamera(0.05f);
	EXPECT_EQ(Camera->GetActorLocation(), Before);
	EXPECT_EQ(PC->FittedView.Get(), nullptr);
}

TEST_F(ControllerTest, InARaidTheCameraLeansTowardsTheFollowPointAndComesCloser)
{
	SaveSettings(true);
	Start();
	FTestMode* Mode = Install(TEXT("raid"), EHVModeKind::Raid, true);
	PC->Hud->Layer = EHVHudLayer::Raid;
	ACameraActor* Camera = FHVControllerTestAccess::Camera(*PC);
	Tick();
	const FVector F = ViewRotation.Vector();
	const FVector Base = PC->FitPosition + F * PC->FitDistance;
	const FVector Offset(-300.0, 500.0, 0.0);
	Mode->Follow = Base + Offset;
	Tick(3);
	// The lean starts at once but takes a moment.
	EXPECT_GT(PC->FollowBlend, 0.0f);
	EXPECT_LT(PC->FollowBlend, 0.7f);
	Tick(200);
	EXPECT_NEAR(PC->FollowBlend, 0.7f, 1e-6);
	const FVector Expected = Base + Offset * 0.7 - F * (PC->FitDistance * 0.51);
	EXPECT_TRUE(Camera->GetActorLocation().Equals(Expected, 0.01));

	// Without a follow point it goes back to the whole base.
	Mode->Follow.Reset();
	Tick(200);
	EXPECT_FLOAT_EQ(PC->FollowBlend, 0.0f);
	EXPECT_TRUE(Camera->GetActorLocation().Equals(PC->FitPosition, 0.01));

	// Outside raids and watches the camera never leans.
	FTestMode* Menu = Install(TEXT("menu"), EHVModeKind::Other, true);
	Tick();
	const FVector Still = Camera->GetActorLocation();
	Menu->Follow = Base + Offset;
	Tick(30);
	EXPECT_EQ(Camera->GetActorLocation(), Still);
}

// The overview camera: one fixed angle for every base, its distance and
// position fitted so that the whole base fills the part of the screen the HUD
// leaves free; in a raid or a live watch it leans towards the agent.
#include "HVHud.h"
#include "HVPlayerController.h"
#include "HVWorldView.h"
#include "Game/Modes/HVMode.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"

namespace
{
const FRotator ViewRotation(-57.0, -90.0, 0.0);
// Tangent of half the horizontal field of view (38 degrees).
constexpr double TanHalfFov = 0.34432761328966527;
constexpr double FitStartDistance = 6000.0;
constexpr int32 FitPasses = 40;
constexpr double FitTolerance = 0.001;
// Per second, how fast the follow weight moves to its target.
constexpr double FollowBlendRate = 7.0;
constexpr double FollowInterpSpeed = 6.0;
// At the full follow weight the camera comes this much closer.
constexpr double FollowDistanceFactor = 0.7;

FVector Normalised(const FVector& V)
{
	const double S = V.SizeSquared();
	if (S == 1.0)
	{
		return V;
	}
	if (S < 1e-8)
	{
		return FVector(0.0, 0.0, 0.0);
	}
	return V / FMath::Sqrt(S);
}
}

void AHVPlayerController::UpdateOverviewCamera(float DeltaSeconds)
{
	AHVWorldView* View = Mode ? Mode->GetWorldView() : nullptr;
	UWorld* World = GetWorld();
	UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
	if (!View || !ViewCamera || !Viewport)
	{
		return;
	}
	FVector2D Size;
	Viewport->GetViewportSize(Size);
	const int32 Width = FMath::RoundToInt(Size.X);
	const int32 Height = FMath::RoundToInt(Size.Y);
	// A minimised window leaves the camera as it is.
	if (Width < 2 || Height < 2)
	{
		return;
	}
	if (FittedView.Get() != View || FittedViewport != FIntPoint(Width, Height))
	{
		FitOverviewCamera(Width, Height);
		FittedView = View;
		FittedViewport = FIntPoint(Width, Height);
	}

	const FVector Forward = ViewRotation.Vector();
	const FVector Base = FitPosition + Forward * FitDistance;
	const TOptional<FVector> Follow = Mode->GetFollowPoint();
	const float Target = Follow ? FollowWeight : 0.0f;
	if ((Target - FollowBlend) * (Target - FollowBlend) >= 1e-8f)
	{
		const float Fraction = FMath::Clamp(DeltaSeconds * static_cast<float>(FollowBlendRate), 0.0f, 1.0f);
		FollowBlend += (Target - FollowBlend) * Fraction;
	}
	else
	{
		FollowBlend = Target;
	}
	if (Follow)
	{
		FollowPoint = FollowBlend >= 0.001f ? FMath::VInterpTo(FollowPoint, *Follow, DeltaSeconds, FollowInterpSpeed)
											: *Follow;
	}
	else
	{
		FollowPoint = Base;
	}
	const double Distance = FitDistance * (1.0 - FollowDistanceFactor * FollowBlend);
	const FVector Location = Base + (FollowPoint - Base) * FollowBlend - Forward * Distance;
	ViewCamera->SetActorLocationAndRotation(Location, ViewRotation, false, nullptr, ETeleportType::None);
}

void AHVPlayerController::FitOverviewCamera(int32 Width, int32 Height)
{
	AHVWorldView* View = Mode ? Mode->GetWorldView() : nullptr;
	if (!View || !Hud || Width <= 0 || Height <= 0)
	{
		return;
	}
	TArray<FVector> Points;
	View->AddBoundsPoints(Points);
	if (Points.Num() == 0)
	{
		return;
	}
	float Top = 0.0f;
	float Bottom = 1.0f;
	float Left = 0.0f;
	float Right = 1.0f;
	Hud->GetFreeViewRect(Top, Bottom, Left, Right);

	const FRotationMatrix Basis(ViewRotation);
	const FVector F = Normalised(Basis.GetUnitAxis(EAxis::X));
	const FVector R = Normalised(Basis.GetUnitAxis(EAxis::Y));
	const FVector U = Normalised(Basis.GetUnitAxis(EAxis::Z));
	const double TanH = TanHalfFov;
	const double TanV = TanH * static_cast<double>(Height) / static_cast<double>(Width);

	// The free rectangle's centre in device coordinates (y up) and the scale
	// that turns an extent into a fraction of the rectangle.
	const double Cy = 1.0 - Top - Bottom;
	const double Cx = Left + Right - 1.0;
	const double Sy = 1.0 / (2.0 * (Bottom - Top));
	const double Sx = 1.0 / (2.0 * (Right - Left));

	FVector C(0.0, 0.0, 0.0);
	for (const FVector& P : Points)
	{
		C = C + P;
	}
	C = C / static_cast<double>(Points.Num());
	FVector P = C - F * FitStartDistance;

	for (int32 Pass = 0; Pass < FitPasses; ++Pass)
	{
		double XMin = 0.0;
		double XMax = 0.0;
		double YMin = 0.0;
		double YMax = 0.0;
		bool bFirst = true;
		for (const FVector& Point : Points)
		{
			const FVector V = Point - P;
			const double Depth = FMath::Max(FVector::DotProduct(V, F), 1.0);
			const double Y = FVector::DotProduct(V, U) / Depth / TanV;
			const double X = FVector::DotProduct(V, R) / Depth / TanH;
			XMin = bFirst ? X : FMath::Min(XMin, X);
			XMax = bFirst ? X : FMath::Max(XMax, X);
			YMin = bFirst ? Y : FMath::Min(YMin, Y);
			YMax = bFirst ? Y : FMath::Max(YMax, Y);
			bFirst = false;
		}
		// Vertical and horizontal centring errors, and the size error.
		const double N = (YMin + YMax) / 2.0 - Cy;
		const double M = (XMin + XMax) / 2.0 - Cx;
		const double L = FMath::Max((XMax - XMin) * Sx, (YMax - YMin) * Sy) - 1.0;
		const double D0 = FVector::DotProduct(C - P, F);
		P = P + U * (N * D0 * TanV) + R * (M * D0 * TanH) - F * (D0 * L);
		if (FMath::Abs(L) < FitTolerance && FMath::Abs(M) < FitTolerance && FMath::Abs(N) < FitTolerance)
		{
			break;
		}
	}
	FitPosition = P;
	FitDistance = FVector::DotProduct(C - P, F);
}

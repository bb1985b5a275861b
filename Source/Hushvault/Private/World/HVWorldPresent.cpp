// Draws the simulation each frame: interpolates between its last two steps,
// moves and animates the figures and the drone, and colours every piece of
// security by its state (calm, spotting, alarm, blinded, broken, or grey while
// the raider has not discovered it yet). Only Time, the agent's heading and
// disguise, each figure's animation and greyness and the markers made so far
// are kept between calls; everything else comes from the simulation.
#include "HVMath.h"
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Platform/Engine/MaterialInterface.h"

namespace
{
const FLinearColor GreyPaint(0.12f, 0.12f, 0.13f, 1);
const FLinearColor GreyLogo(0.4f, 0.4f, 0.42f, 1);
const FLinearColor GreyFloor(0.6f, 0.62f, 0.66f, 0.06f);
// These two equal the tints BuildAgent gives the guards. A disguised agent is painted with them,
// so they must change together or the disguise will show.
const FLinearColor GuardPaint(0.045f, 0.045f, 0.05f, 1);
const FLinearColor GuardLogo(1.0f, 0.12f, 0.06f, 1);
const FLinearColor AlertBeam(1.0f, 0.15f, 0.1f);
const FLinearColor MarkerGlow(0.2f, 0.9f, 1.0f, 0.5f);

// Keeps the logo's hue but sets the alpha to 0.35, since logo colours are opaque and the ring
// should stay see-through.
FLinearColor RingColor(const FLinearColor& Logo)
{
	return FLinearColor(Logo.R, Logo.G, Logo.B, 0.35f);
}

// The floor and beam colours of a vision cone.
struct FConeColors
{
	FLinearColor Floor;
	FLinearColor Beam;
};

// The order of the tests is the priority: spotting beats alarm, and only a calm cone depends on
// whether it is a guard's or a camera's. Floor alpha rises from 0.04 or 0.045 through 0.09 to
// 0.16.
FConeColors ConeColors(bool bSpotting, bool bAlarm, bool bGuard)
{
	if (bSpotting)
	{
		return {FLinearColor(1.0f, 0.12f, 0.08f, 0.16f), FLinearColor(1.0f, 0.15f, 0.1f, 0.045f)};
	}
	if (bAlarm)
	{
		return {FLinearColor(1.0f, 0.2f, 0.08f, 0.09f), FLinearColor(1.0f, 0.25f, 0.1f, 0.03f)};
	}
	if (bGuard)
	{
		return {FLinearColor(0.6f, 0.8f, 1.0f, 0.04f), FLinearColor(0.75f, 0.85f, 1.0f, 0.02f)};
	}
	return {FLinearColor(1.0f, 0.72f, 0.22f, 0.045f), FLinearColor(1.0f, 0.72f, 0.35f, 0.022f)};
}

void SetColor(UMaterialInstanceDynamic* Material, const FLinearColor& Color)
{
	if (Material)
	{
		Material->SetVectorParameterValue(TEXT("Color"), Color);
	}
}

void SetColorGlow(UMaterialInstanceDynamic* Material, const FLinearColor& Color, float Glow)
{
	if (Material)
	{
		Material->SetVectorParameterValue(TEXT("Color"), Color);
		Material->SetScalarParameterValue(TEXT("Glow"), Glow);
	}
}

// The two parameter names differ in style, one with a space and one without. They must match the
// figure's material exactly, because an unknown name is ignored silently.
void SetTints(FHVPersonView& View, const FLinearColor& Paint, const FLinearColor& Logo)
{
	for (UMaterialInstanceDynamic* Material : View.Materials)
	{
		Material->SetVectorParameterValue(TEXT("Paint Tint"), Paint);
		Material->SetVectorParameterValue(TEXT("LogoTint"), Logo);
	}
}

void SetRingColor(FHVPersonView& View, const FLinearColor& Color)
{
	// The ring's material is read back from its slot, not stored in the view. If it is not a
	// dynamic instance, the cast gives null and SetColor does nothing.
	SetColor(Cast<UMaterialInstanceDynamic>(View.Ring->GetMaterial(0)), Color);
}

void SetVisible(USceneComponent* Component, bool bVisible)
{
	if (Component)
	{
		Component->SetVisibility(bVisible);
	}
}

// Blends in double so that whole-number positions move smoothly: from 100 to 110 at 0.25 gives
// 102.5.
FVector2D Lerp(FIntPoint Previous, FIntPoint Current, float Fraction)
{
	return FVector2D(Previous.X + (Current.X - Previous.X) * static_cast<double>(Fraction),
		Previous.Y + (Current.Y - Previous.Y) * static_cast<double>(Fraction));
}
}

void AHVWorldView::PlacePerson(
	FHVPersonView& View, FVector2D Point, float Yaw, UAnimSequence* Anim, float PlayRate, bool bLooping)
{
	// Yaw is the raid angle unchanged, because the figures face +Y at yaw 0, the way columns run.
	// Camera heads and spotlights point along +X and need 90 added.
	View.Mesh->SetRelativeLocationAndRotation(RaidToWorld(Point.X, Point.Y, 0), FRotator(0, Yaw, 0));
	View.Ring->SetRelativeLocation(RaidToWorld(Point.X, Point.Y, 2));
	// Starting the animation on every frame would hold it at its first pose, so it starts only on
	// a change. A different bLooping with the same animation therefore has no effect.
	if (Anim != View.Anim.Get())
	{
		View.Anim = Anim;
		View.Mesh->PlayAnimation(Anim, bLooping);
	}
	View.Mesh->SetPlayRate(PlayRate);
}

// Aims a spotlight from Point down toward the floor. Fov is the half angle, as the light's cone
// setting and BuildViewCone both expect, so the lit area and the drawn fan agree.
void AHVWorldView::PlaceBeam(USpotLightComponent* Light, const FVector& Point, double Yaw, int32 Fov, int32 Range)
{
	// At height 265 with Range 5 this is atan(265 / 550), about 26 degrees below level. A longer
	// range gives a flatter beam.
	const double Pitch = -FMath::RadiansToDegrees(FMath::Atan2(Point.Z, 110.0 * Range));
	Light->SetRelativeLocationAndRotation(Point, FRotator(Pitch, Yaw + 90, 0));
	Light->SetOuterConeAngle(static_cast<float>(Fov));
	Light->SetInnerConeAngle(0.65f * static_cast<float>(Fov));
	Light->SetAttenuationRadius(230.0f * static_cast<float>(Range));
}

void AHVWorldView::SetPersonGrey(FHVPersonView& View, bool bOn)
{
	// Called every frame for each visible guard, so unchanged states return before any material is
	// touched.
	if (View.bGrey == bOn)
	{
		return;
	}
	View.bGrey = bOn;
	if (bOn)
	{
		SetTints(View, GreyPaint, GreyLogo);
		SetRingColor(View, FLinearColor(0.6f, 0.62f, 0.66f, 0.06f));
	}
	else
	{
		// The figure's own tints are stored in the view and are never overwritten by the grey,
		// which is what makes this way back possible.
		SetTints(View, View.PaintTint, View.LogoTint);
		SetRingColor(View, RingColor(View.LogoTint));
	}
}

void AHVWorldView::Present(const FHVViewFrame& Frame)
{
	// Nothing was built without an art set (or before Setup).
	if (!Art || !Sim)
	{
		return;
	}
	const FHVRaidSim& S = *Sim;
	// The clock behind every pulse, bob and blink below. It adds up frame time, so these run
	// smoothly between simulation steps.
	Time += Frame.FrameTime;

	const bool bAgentMoving = S.Agent != S.PrevAgent;
	// The heading is kept while standing still. Atan2(0, 0) is 0, so without this test a stopped
	// agent would snap round to yaw 0.
	if (bAgentMoving)
	{
		AgentYaw = static_cast<float>(
			FMath::RadiansToDegrees(FMath::Atan2(S.Agent.Y - S.PrevAgent.Y, S.Agent.X - S.PrevAgent.X)));
	}

	const bool bDisguised = S.Tick < S.DisguiseUntil;
	// Repaints only when the disguise starts or ends. It runs even when the agent is hidden, so
	// the stored flag keeps up with the simulation.
	if (bDisguised != bAgentDisguised)
	{
		bAgentDisguised = bDisguised;
		const FLinearColor& Logo = bDisguised ? GuardLogo : AgentView.LogoTint;
		SetTints(AgentView, bDisguised ? GuardPaint : AgentView.PaintTint, Logo);
		SetRingColor(AgentView, RingColor(Logo));
	}

	if (bShowAgent)
	{
		UAnimSequence* Anim = Art->Jog;
		float Rate = 1.0f;
		// A takedown comes first, then standing or a finished raid, then sneaking. Jogging is what
		// remains. A finished raid shows the idle pose even if the last step still moved the
		// agent.
		if (S.AgentState == EHVAgentState::TakingDown)
		{
			Anim = Art->Strike;
			Rate = 1.4f;
		}
		else if (!bAgentMoving || S.Outcome != EHVRaidOutcome::Running)
		{
			Anim = Art->Idle;
		}
		else if (S.bSneak)
		{
			Anim = Art->Walk;
			Rate = 10.0f / 9.0f;
		}
		const FVector2D Point = Lerp(S.PrevAgent, S.Agent, Frame.Fraction);
		// The strike is the one agent animation that plays once; the others loop.
		PlacePerson(AgentView, Point, AgentYaw, Anim, Rate, Anim != Art->Strike.Get());
		AgentGlow->SetRelativeLocation(RaidToWorld(Point.X, Point.Y, 230));
	}

	MoveMarker->SetVisibility(bShowAgent && S.AgentPath.Num() > 0 && !S.bDroneUp);
	// Last() must not be called on an empty path, so this test is needed apart from the visibility
	// above.
	if (S.AgentPath.Num() > 0)
	{
		MoveMarker->SetRelativeLocation(TileToWorld(S.AgentPath.Last(), 3));
	}

	Drone->SetVisibility(S.bDroneUp);
	DroneLight->SetVisibility(S.bDroneUp);
	for (UStaticMeshComponent* Rotor : Rotors)
	{
		Rotor->SetVisibility(S.bDroneUp);
	}
	if (S.bDroneUp)
	{
		const FVector2D D = Lerp(S.PrevDrone, S.Drone, Frame.Fraction);
		// Bobs between 322 and 338, about once a second.
		const double W = 330 + 8 * FMath::Sin(6.0 * Time);
		const FVector Body = RaidToWorld(D.X, D.Y, W);
		Drone->SetRelativeLocation(Body);
		static constexpr double RotorOffsets[4][2] = {{22, 22}, {-22, 22}, {22, -22}, {-22, -22}};
		for (int32 I = 0; I < 4; ++I)
		{
			// Each rotor starts 45 degrees on from the one before, so they do not spin in step.
			// The offsets are in world axes because the drone's body never turns.
			Rotors[I]->SetRelativeLocationAndRotation(Body + FVector(RotorOffsets[I][0], RotorOffsets[I][1], 5),
				FRotator(0, 45.0 * I + 2000.0 * Time, 0));
		}
		DroneLight->SetRelativeLocation(Body - FVector(0, 0, 10));
	}

	// Stops at the shorter list, so a light without a view is passed over instead of reading past
	// the end.
	for (int32 I = 0; I < S.Lights.Num() && I < LampViews.Num(); ++I)
	{
		const FHVRaidLight& Light = S.Lights[I];
		FHVLampView& View = LampViews[I];
		View.Light->SetVisibility(Light.bOn);
		if (View.HeadMaterial)
		{
			View.HeadMaterial->SetScalarParameterValue(TEXT("Brightness"), Light.bOn ? 25.0f : 0.0f);
		}
		// An unlit but whole lamp keeps a faint pool, alpha 0.008 against 0.03, that still marks
		// where its light would fall. A broken one shows none.
		SetColor(View.PoolMaterial, Light.bOn ? FLinearColor(1.0f, 0.85f, 0.55f, 0.03f)
				: Light.bBroken             ? FLinearColor(0, 0, 0, 0)
											: FLinearColor(1.0f, 0.85f, 0.55f, 0.008f));
		SetVisible(View.TextPool, Light.bOn);
	}

	if (IntelMaterial)
	{
		IntelMaterial->SetVectorParameterValue(TEXT("Colour"),
			S.bIntelComplete ? FLinearColor(0.25f, 0.2f, 0.12f, 1) : FLinearColor(1.0f, 0.7f, 0.15f, 1));
	}
	SetVisible(IntelLight, !S.bIntelComplete);

	// The entry pad pulses once the intel is in, calling the agent out.
	if (S.bIntelComplete && EntryGlow)
	{
		const float E = static_cast<float>(FMath::Sin(5.0 * Time));
		// E swings from -1 to 1. At -1 the colour is (0.1, 0.7, 0.35) with glow 2, exactly the
		// look BuildTiles gave the pad, and at 1 it is (0.3, 1, 0.5) with glow 6.
		SetColorGlow(EntryGlow, FLinearColor(0.2f + 0.1f * E, 0.85f + 0.15f * E, 0.425f + 0.075f * E, 1), 4 + 2 * E);
	}

	for (int32 I = 0; I < S.Cameras.Num() && I < CameraViews.Num(); ++I)
	{
		PresentCamera(S.Cameras[I], CameraViews[I], Frame.Fraction);
	}
	for (int32 I = 0; I < S.Guards.Num() && I < GuardViews.Num(); ++I)
	{
		PresentGuard(S.Guards[I], GuardViews[I], Frame.Fraction);
	}
	PresentMarkers(Frame);
}

// Tests the states in order and returns at the first that fits: hidden, broken, blinded, grey,
// then working. Broken and blinded come before grey, so they show even on an undiscovered camera.
void AHVWorldView::PresentCamera(const FHVRaidCamera& Camera, FHVCameraView& View, float Fraction)
{
	const bool bShown = Camera.bDiscovered || bGreyUndiscovered;
	const bool bGrey = bShown && !Camera.bDiscovered;
	View.Mount->SetVisibility(bShown);
	View.Head->SetVisibility(bShown);
	View.Lens->SetVisibility(bShown);
	auto ShowSight = [&View](bool bOn) {
		View.Beam->SetVisibility(bOn);
		View.Cone->SetVisibility(bOn);
		SetVisible(View.TitleFan, bOn);
	};
	if (!bShown)
	{
		ShowSight(false);
		return;
	}

	// A direct blend, which needs both yaws to be on the same turn. Guards use AngleDelta instead.
	const double Yaw = Camera.PrevYaw + (Camera.Yaw - Camera.PrevYaw) * Fraction;
	const FRotator HeadRotation(-24, Yaw + 90, 0);
	View.Head->SetRelativeLocationAndRotation(View.Base, HeadRotation);
	// The lens sits 22 units out along the head's own direction, so it follows both the turn and
	// the 24 degree downward tilt.
	View.Lens->SetRelativeLocation(View.Base + HeadRotation.Vector() * 22);

	if (Camera.bBroken)
	{
		SetColorGlow(View.HeadMaterial, FLinearColor(0.02f, 0.02f, 0.02f, 1), 0);
		ShowSight(false);
		return;
	}
	if (Sim->Tick < Camera.BlindUntil)
	{
		// A blink with a 0.25 s period.
		const int32 Phase = HVMath::RoundToInt(16.0 * Time - 0.5);
		// Bit 1 of Phase changes every two counts, or 0.125 s. At 0.1 s Phase is 1 and the lens is
		// bright; at 0.2 s it is 3 and the lens is dim.
		SetColorGlow(View.LensMaterial, FLinearColor(1, 1, 1, 1), (Phase & 2) != 0 ? 0.5f : 8.0f);
		ShowSight(false);
		return;
	}
	if (bGrey)
	{
		SetColor(View.HeadMaterial, GreyPaint);
		SetColorGlow(View.LensMaterial, GreyLogo, 1);
		// The empty apex makes BuildViewCone hide the beam section, leaving just the fan on the
		// floor.
		BuildViewCone(View.Cone, Camera.Pos.X, Camera.Pos.Y, Yaw, Camera.Def.Fov, Camera.Def.Range, {}, nullptr);
		SetColor(View.ConeFloor, GreyFloor);
		View.Beam->SetVisibility(false);
		View.Cone->SetVisibility(true);
		SetVisible(View.TitleFan, true);
		return;
	}

	// Set again every frame because the grey and blinded branches recolour the same materials.
	// Without this, the lens would stay white after a blinding ends.
	SetColor(View.HeadMaterial, FLinearColor(0.08f, 0.085f, 0.1f, 1));
	SetColorGlow(View.LensMaterial, FLinearColor(1.0f, 0.1f, 0.05f, 1), 6);
	PlaceBeam(View.Beam, View.Base, Yaw, Camera.Def.Fov, Camera.Def.Range);
	View.Beam->SetLightColor(Camera.bSpotting || Sim->bAlarm ? AlertBeam : FLinearColor(1.0f, 0.72f, 0.38f));
	// The beam starts 24 units out, just in front of the lens at 22, so the lens is not inside it.
	BuildViewCone(View.Cone, Camera.Pos.X, Camera.Pos.Y, Yaw, Camera.Def.Fov, Camera.Def.Range,
		View.Base + HeadRotation.Vector() * 24, View.TitleFan);
	const FConeColors Colors = ConeColors(Camera.bSpotting, Sim->bAlarm, false);
	SetColor(View.ConeFloor, Colors.Floor);
	SetColor(View.ConeBeam, Colors.Beam);
	ShowSight(true);
}

void AHVWorldView::PresentGuard(const FHVRaidGuard& Guard, FHVGuardView& View, float Fraction)
{
	const bool bShown = Guard.bDiscovered || bGreyUndiscovered;
	const bool bGrey = bShown && !Guard.bDiscovered;
	const bool bDown = Guard.State == EHVGuardState::Down;
	FHVPersonView& Person = View.Person;
	Person.Mesh->SetVisibility(bShown);
	// The ring goes when a guard is down, while the body stays.
	Person.Ring->SetVisibility(bShown && !bDown);
	auto ShowSight = [&View](bool bOn) {
		View.Flashlight->SetVisibility(bOn);
		View.Cone->SetVisibility(bOn);
		SetVisible(View.TitleFan, bOn);
	};
	if (!bShown)
	{
		ShowSight(false);
		return;
	}

	SetPersonGrey(Person, bGrey);
	const FVector2D P = Lerp(Guard.PrevPos, Guard.Pos, Fraction);
	// At a wrap, plain subtraction would sweep the wrong way: from 350 to 10 it gives -340, nearly
	// a whole turn. The step is taken from AngleDelta for that reason.
	const float Yaw = static_cast<float>(Guard.PrevYaw + HVMath::AngleDelta(Guard.PrevYaw, Guard.Yaw) * Fraction);
	const bool bMoving = Guard.Pos != Guard.PrevPos;

	if (bDown)
	{
		// Plays once. PlacePerson sees the same animation on later frames and does not restart it,
		// so the guard stays down.
		PlacePerson(Person, P, Yaw, Art->Fall, 1.0f, false);
		ShowSight(false);
		return;
	}
	if (Guard.State == EHVGuardState::BeingTakenDown)
	{
		// Idle at a fifth of its speed makes the held guard almost still while the agent's strike
		// plays.
		PlacePerson(Person, P, Yaw, Art->Idle, 0.2f, true);
		ShowSight(false);
		return;
	}

	if (bMoving && Guard.State == EHVGuardState::Chasing)
	{
		PlacePerson(Person, P, Yaw, Art->Jog, 1.05f, true);
	}
	else if (bMoving)
	{
		// 240 / 180 is about 1.33, which is below 1.35, so the cap does not take effect with these
		// numbers.
		PlacePerson(Person, P, Yaw, Art->Walk, FMath::Min(240.0f * (1.0f / 180.0f), 1.35f), true);
	}
	else
	{
		PlacePerson(Person, P, Yaw, Art->Idle, 1.0f, true);
	}
	// Gives the fan without a beam, which is all a grey guard shows. A discovered guard's fan is
	// built again below, with the beam and title.
	BuildViewCone(View.Cone, P.X, P.Y, Yaw, Guard.Def.Fov, Guard.Def.Range, {}, nullptr);
	View.Cone->SetVisibility(true);
	SetVisible(View.TitleFan, true);

	if (bGrey)
	{
		SetColor(View.ConeFloor, GreyFloor);
		View.Flashlight->SetVisibility(false);
		return;
	}
	PlaceBeam(View.Flashlight, RaidToWorld(P.X, P.Y, 140), Yaw, Guard.Def.Fov, Guard.Def.Range);
	View.Flashlight->SetLightColor(
		Guard.bSpotting || Sim->bAlarm ? AlertBeam : FLinearColor(0.85f, 0.92f, 1.0f));
	const double Radians = FMath::DegreesToRadians(static_cast<double>(Yaw));
	// The drawn beam starts 18 raid units ahead of the body at height 135. The angle is applied in
	// raid axes before RaidToWorld, so no 90 is added here.
	const FVector Hand =
		RaidToWorld(P.X + 18 * FMath::Cos(Radians), P.Y + 18 * FMath::Sin(Radians), 135);
	BuildViewCone(View.Cone, P.X, P.Y, Yaw, Guard.Def.Fov, Guard.Def.Range, Hand, View.TitleFan);
	const FConeColors Colors = ConeColors(Guard.bSpotting, Sim->bAlarm, true);
	SetColor(View.ConeFloor, Colors.Floor);
	SetColor(View.ConeBeam, Colors.Beam);
	View.Flashlight->SetVisibility(true);
}

void AHVWorldView::PresentMarkers(const FHVViewFrame& Frame)
{
	HighlightMarker->SetVisibility(Frame.bHighlight);
	if (Frame.bHighlight)
	{
		// Swings the scale between 1.76 and 2.24.
		const double Pulse = 2 * (1 + 0.12 * FMath::Sin(7.0 * Time));
		HighlightMarker->SetRelativeLocation(RaidToWorld(Frame.Highlight.X, Frame.Highlight.Y, 4));
		HighlightMarker->SetRelativeScale3D(FVector(Pulse, Pulse, 0.004));
	}

	// Dots are made on demand and kept for reuse. After a route of 9 tiles, one of 6 moves the
	// first six dots and hides the other three.
	while (RouteDots.Num() < Frame.RouteTiles.Num())
	{
		RouteDots.Add(MakeDisc(FVector::ZeroVector, 26, MarkerGlow, 3.5));
	}
	for (int32 J = 0; J < RouteDots.Num(); ++J)
	{
		const bool bUsed = J < Frame.RouteTiles.Num();
		RouteDots[J]->SetVisibility(bUsed);
		if (bUsed)
		{
			RouteDots[J]->SetRelativeLocation(TileToWorld(Frame.RouteTiles[J], 3.5));
		}
	}

	// Discs and heads are added in pairs, so one index serves both lists in the loop below.
	while (MountDiscs.Num() < Frame.Mounts.Num())
	{
		MountDiscs.Add(MakeDisc(FVector::ZeroVector, 70, MarkerGlow, 4));
		UStaticMeshComponent* Head =
			MakeStaticMesh(Art->Cube, FVector::ZeroVector, FRotator::ZeroRotator, FVector(0.4, 0.18, 0.18));
		SetGlow(Head, OverlayMaterial(), FLinearColor(0.75f, 0.95f, 1.0f, 0.65f), 3.0f);
		Head->SetCastShadow(false);
		Head->SetTranslucentSortPriority(90);
		MountHeads.Add(Head);
	}
	const double DiscScale = 1.4 + 0.21 * FMath::Sin(6.0 * Time);
	for (int32 J = 0; J < MountDiscs.Num(); ++J)
	{
		const bool bUsed = J < Frame.Mounts.Num();
		MountDiscs[J]->SetVisibility(bUsed);
		MountHeads[J]->SetVisibility(bUsed);
		if (!bUsed)
		{
			// Beyond the current mounts there is no entry to read, so a spare pair is only hidden.
			continue;
		}
		const FIntPoint Tile = Frame.Mounts[J].Key;
		const int32 Side = Frame.Mounts[J].Value;
		MountDiscs[J]->SetRelativeLocation(TileToWorld(Tile, 4));
		MountDiscs[J]->SetRelativeScale3D(FVector(DiscScale, DiscScale, 0.004));
		// The wall's grid step as a world direction: columns run along +Y,
		// rows along -X.
		const FIntPoint Step = WallStep(Side);
		const FVector Toward(-Step.Y, Step.X, 0);
		// Adding 180 turns the head away from its wall and into the room, and the further 90
		// converts the raid angle to a world yaw, as for real cameras.
		const double HeadYaw = HVMath::NormalizeAngle(Side + 180.0) + 90;
		MountHeads[J]->SetRelativeLocationAndRotation(
			TileToWorld(Tile, 265) + Toward * 78, FRotator(-24, HeadYaw, 0));
	}
}

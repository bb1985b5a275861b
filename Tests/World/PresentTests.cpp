/*
 * Checks what the world view draws for a given simulation state. Each test builds a view from a
 * base layout with MakeView, usually writes fields straight into Sim, calls View->Present with a
 * frame, and reads the resulting components through Inspect. The checks see what the latest
 * Present left behind, so state must be set before that call. Positions are in raid units, 100 to
 * a tile with tile centres at 50, and RaidToWorld turns them into world space. Growing grid y runs
 * toward world -X and growing grid x toward +Y, so a world yaw is the raid yaw plus 90.
 */
#include "HVStockBases.h"
#include "WorldViewFixture.h"

#include <cmath>
#include <functional>

namespace
{
// A 9-by-9 base with the intel top left, the entry bottom right, a camera
// hung on the top wall looking down, a guard walking the middle row and a
// lamp.
FHVBaseLayout SecuredNine()
{
	FHVBaseLayout L = MakeLayout({
		TEXT("#########"),
		TEXT("#I......#"),
		TEXT("#.......#"),
		TEXT("#.......#"),
		TEXT("#.......#"),
		TEXT("#.......#"),
		TEXT("#.......#"),
		TEXT("#......E#"),
		TEXT("#########"),
	});
	// Tile (4, 1) puts the camera at raid position (450, 150), which the cone checks below use as
	// the apex. Yaw 90 looks toward growing y, down the map.
	L.Cameras.Add({TEXT("cam"), 4, 1, 90, 0, 10, 0, 20, 4, 0, -1});
	// Both patrol points lie in row 4, so the guard's y is 450 in raid units, the value the guard
	// tests use.
	L.Guards.Add({TEXT("guard"), {{2, 4, 0, -1}, {6, 4, 0, -1}}, 30, 3, 0});
	L.Lights.Add({TEXT("lamp"), 6, 2, 2, 10, 10, 0});
	return L;
}

// Fraction places the frame between the previous step (0) and the current one (1). FrameTime
// advances the view's clock. The defaults draw exactly the current step and leave the clock alone,
// so blinking, hovering and pulsing don't disturb tests that pass no time.
FHVViewFrame Frame(float Fraction = 1.0f, float FrameTime = 0.0f)
{
	FHVViewFrame F;
	F.Fraction = Fraction;
	F.FrameTime = FrameTime;
	return F;
}

// Expected floor colour for security that is watched but not yet discovered. Camera cones, guard
// cones and the guard's ring share it.
const FLinearColor GreyFloor(0.6f, 0.62f, 0.66f, 0.06f);
}

TEST_F(WorldViewTest, WithoutTheAgentItsFigureGlowAndMoveMarkerNeverShow)
{
	MakeView(SecuredNine(), FHVRaidOptions(), false);
	// The agent is given both a step of movement and a path, so the figure and the move marker
	// would have something to show if the missing agent were ignored.
	Sim->PrevAgent = FIntPoint(450, 450);
	Sim->Agent = FIntPoint(460, 450);
	Sim->AgentPath.Add(FIntPoint(2, 2));
	// Repeated frames with time passing catch a part that a later Present would switch on.
	for (int32 I = 0; I < 3; ++I)
	{
		View->Present(Frame(0.5f, 0.1f));
		EXPECT_FALSE(Inspect->Agent().Mesh->IsVisible());
		EXPECT_FALSE(Inspect->Agent().Ring->IsVisible());
		EXPECT_FALSE(Inspect->AgentGlow()->IsVisible());
		EXPECT_FALSE(Inspect->MoveMarker()->IsVisible());
	}
}

TEST_F(WorldViewTest, TheAgentAnimatesByWhatItDoes)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FHVRaidSim&)> Set;
		// A pointer to member lets the table name an animation without holding an art set; it is
		// resolved against Art at the check.
		TObjectPtr<UAnimSequence> UHVArtSet::*Anim;
		float Rate;
		bool bLooping;
	};
	// Movement is read from the gap between PrevAgent and Agent, so adding 10 to Agent.X alone
	// makes the agent count as moving. The last case also moves, yet expects Idle: a finished raid
	// outranks movement. The strike is the one animation here that must not loop, as a takedown
	// plays once.
	const FCase Cases[] = {
		{"still", [](FHVRaidSim&) {}, &UHVArtSet::Idle, 1.0f, true},
		{"moving", [](FHVRaidSim& S) { S.Agent.X += 10; }, &UHVArtSet::Jog, 1.0f, true},
		{"sneaking", [](FHVRaidSim& S) { S.Agent.X += 10; S.bSneak = true; }, &UHVArtSet::Walk, 10.0f / 9.0f, true},
		{"taking down", [](FHVRaidSim& S) { S.AgentState = EHVAgentState::TakingDown; }, &UHVArtSet::Strike, 1.4f,
			false},
		{"raid over",
			[](FHVRaidSim& S) {
				S.Agent.X += 10;
				S.Outcome = EHVRaidOutcome::Escaped;
			},
			&UHVArtSet::Idle, 1.0f, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		MakeView(SecuredNine());
		// The change has to come after MakeView, because it edits the simulation that this case's
		// view draws.
		C.Set(*Sim);
		View->Present(Frame());
		USkeletalMeshComponent* Mesh = Inspect->Agent().Mesh;
		EXPECT_EQ(Mesh->GetAnimation(), (Art->*(C.Anim)).Get());
		EXPECT_FLOAT_EQ(Mesh->GetPlayRate(), C.Rate);
		EXPECT_EQ(Mesh->IsLooping(), C.bLooping);
		EXPECT_TRUE(Mesh->IsVisible());
		// Each case makes its own view, so this one is torn down before the next MakeView.
		View->Destroy();
	}
}

TEST_F(WorldViewTest, TheAgentIsDrawnBetweenStepsAndKeepsItsHeadingWhenStill)
{
	MakeView(SecuredNine());
	// Before any frame the agent faces 270, up the map. The move below runs down the map, so the
	// later 90 can only come from the movement.
	EXPECT_FLOAT_EQ(Inspect->AgentYaw(), 270.0f);
	Sim->PrevAgent = FIntPoint(400, 400);
	Sim->Agent = FIntPoint(400, 500);
	struct FCase
	{
		float Fraction;
		double Y;
	};
	// Drawn y is the previous y plus Fraction times the step: 400 + 0.25 * 100 = 425. The
	// fractions are out of order, so a result that depended on the preceding frame would show.
	// Figure, ring and glow share the point and differ in height: 0, 2 and 230.
	for (const FCase& C : {FCase{0.0f, 400}, FCase{1.0f, 500}, FCase{0.25f, 425}})
	{
		View->Present(Frame(C.Fraction));
		EXPECT_VEC(Inspect->Agent().Mesh->GetRelativeLocation(), View->RaidToWorld(400, C.Y, 0));
		EXPECT_VEC(Inspect->Agent().Ring->GetRelativeLocation(), View->RaidToWorld(400, C.Y, 2));
		EXPECT_VEC(Inspect->AgentGlow()->GetRelativeLocation(), View->RaidToWorld(400, C.Y, 230));
	}
	EXPECT_FLOAT_EQ(Inspect->AgentYaw(), 90.0f);
	// The figure's mesh takes the raid yaw without the extra 90 that lights and camera heads get.
	// Adding it here would turn the body a quarter turn away from its path.
	EXPECT_DOUBLE_EQ(Inspect->Agent().Mesh->GetRelativeRotation().Yaw, 90.0);
	// Standing still keeps the last heading.
	Sim->PrevAgent = Sim->Agent;
	View->Present(Frame());
	EXPECT_FLOAT_EQ(Inspect->AgentYaw(), 90.0f);
	EXPECT_EQ(Inspect->Agent().Mesh->GetAnimation(), Art->Idle.Get());

	// The move marker marks the end of the path, unless the drone is up.
	Sim->AgentPath = {FIntPoint(3, 3), FIntPoint(2, 5)};
	View->Present(Frame());
	EXPECT_TRUE(Inspect->MoveMarker()->IsVisible());
	EXPECT_VEC(Inspect->MoveMarker()->GetRelativeLocation(), View->RaidToWorld(250, 550, 3));
	Sim->bDroneUp = true;
	View->Present(Frame());
	EXPECT_FALSE(Inspect->MoveMarker()->IsVisible());
}

TEST_F(WorldViewTest, ADisguisedAgentWearsTheGuardsColours)
{
	MakeView(SecuredNine());
	const FHVPersonView& Agent = Inspect->Agent();
	// With no materials the loop below would check nothing and still pass, so the test stops here
	// instead.
	ASSERT_FALSE(Agent.Materials.IsEmpty());
	// Fetched once before any Present, so the ring must be recoloured on this same material and
	// not by swapping in another.
	const UMaterialInterface* Ring = Agent.Ring->GetMaterial(0);
	Sim->DisguiseUntil = 10;
	struct FCase
	{
		int32 Tick;
		FLinearColor Paint;
		FLinearColor Logo;
	};
	// The disguise ends on the tick stored in DisguiseUntil, not after it: with 10 stored, tick 5
	// is disguised and tick 10 is already back to the agent's own colours. The ring takes the logo
	// colour with an alpha of 0.35.
	const FCase Cases[] = {
		{5, FLinearColor(0.045f, 0.045f, 0.05f, 1), FLinearColor(1.0f, 0.12f, 0.06f, 1)},
		{10, FLinearColor(0.02f, 0.022f, 0.025f, 1), FLinearColor(0.25f, 1.0f, 0.4f, 1)},
	};
	for (const FCase& C : Cases)
	{
		Sim->Tick = C.Tick;
		View->Present(Frame());
		for (const UMaterialInstanceDynamic* M : Agent.Materials)
		{
			EXPECT_COLOR(VectorParam(M, TEXT("Paint Tint")), C.Paint);
			EXPECT_COLOR(VectorParam(M, TEXT("LogoTint")), C.Logo);
		}
		EXPECT_COLOR(VectorParam(Ring, TEXT("Color")), FLinearColor(C.Logo.R, C.Logo.G, C.Logo.B, 0.35f));
	}
}

TEST_F(WorldViewTest, UndiscoveredSecurityIsHiddenInTheRaidAndGreyWhenWatched)
{
	// The fourth MakeView argument selects watching. Neither mode sets bDiscovered at first, so
	// the same base is expected fully hidden in the raid and as grey shapes when watched.
	for (const bool bWatch : {false, true})
	{
		SCOPED_TRACE(bWatch ? "watch" : "raid");
		MakeView(SecuredNine(), FHVRaidOptions(), true, bWatch);
		View->Present(Frame());
		const FHVCameraView& Camera = Inspect->Cameras()[0];
		const FHVGuardView& Guard = Inspect->Guards()[0];
		EXPECT_EQ(Camera.Head->IsVisible(), bWatch);
		EXPECT_EQ(Camera.Mount->IsVisible(), bWatch);
		EXPECT_EQ(Camera.Lens->IsVisible(), bWatch);
		EXPECT_EQ(Camera.Cone->IsVisible(), bWatch);
		EXPECT_EQ(Camera.TitleFan->IsVisible(), bWatch);
		// The beam light and the flashlight stay off in both modes, since an undiscovered device
		// gets no real light even when its outline is shown.
		EXPECT_FALSE(Camera.Beam->IsVisible());
		EXPECT_EQ(Guard.Person.Mesh->IsVisible(), bWatch);
		EXPECT_EQ(Guard.Person.Ring->IsVisible(), bWatch);
		EXPECT_EQ(Guard.Cone->IsVisible(), bWatch);
		EXPECT_FALSE(Guard.Flashlight->IsVisible());
		if (bWatch)
		{
			// Only the floor footprint, in grey.
			EXPECT_FALSE(Camera.Cone->IsMeshSectionVisible(1));
			EXPECT_FALSE(Guard.Cone->IsMeshSectionVisible(1));
			EXPECT_COLOR(VectorParam(Camera.ConeFloor, TEXT("Color")), GreyFloor);
			EXPECT_COLOR(VectorParam(Guard.ConeFloor, TEXT("Color")), GreyFloor);
			EXPECT_COLOR(VectorParam(Camera.HeadMaterial, TEXT("Color")), FLinearColor(0.12f, 0.12f, 0.13f, 1));
			EXPECT_COLOR(VectorParam(Camera.LensMaterial, TEXT("Color")), FLinearColor(0.4f, 0.4f, 0.42f, 1));
			EXPECT_TRUE(Guard.Person.bGrey);
			EXPECT_COLOR(VectorParam(Guard.Person.Materials[0], TEXT("Paint Tint")), FLinearColor(0.12f, 0.12f, 0.13f, 1));
			EXPECT_COLOR(VectorParam(Guard.Person.Ring->GetMaterial(0), TEXT("Color")), GreyFloor);
			EXPECT_VEC(SectionOf(Camera.Cone, 0).Vertices[0], View->RaidToWorld(450, 150, 3));

			// Once discovered, drawn in full again with its own colours.
			Sim->Guards[0].bDiscovered = true;
			View->Present(Frame());
			EXPECT_FALSE(Guard.Person.bGrey);
			EXPECT_COLOR(VectorParam(Guard.Person.Materials[0], TEXT("LogoTint")), FLinearColor(1.0f, 0.12f, 0.06f, 1));
			EXPECT_COLOR(VectorParam(Guard.Person.Ring->GetMaterial(0), TEXT("Color")), FLinearColor(1.0f, 0.12f, 0.06f, 0.35f));
			EXPECT_TRUE(Guard.Flashlight->IsVisible());
			EXPECT_TRUE(Guard.Cone->IsMeshSectionVisible(1));
		}
		View->Destroy();
	}
}

TEST_F(WorldViewTest, CamerasShowTheirStateBrokenFirstThenBlindedThenByAlert)
{
	const FLinearColor Dark(0.08f, 0.085f, 0.1f, 1);
	struct FCase
	{
		const char* Name;
		bool bBroken;
		bool bBlind;
		bool bSpotting;
		bool bAlarm;
		// Expected: the sight (beam, cone, fan) shown, head colour, cone colours
		// and the beam's light colour.
		bool bSight;
		FLinearColor Head;
		FLinearColor Floor;
		FLinearColor Beam;
		FLinearColor Light;
	};
	// Fills colours that a case doesn't check. Cone and light colours are compared only when
	// bSight is true, so these negative values are never used as an expectation.
	const FLinearColor Any(-1, -1, -1, -1);
	// Cases overlap on purpose to pin the order. The first is broken and blinded and expects the
	// near-black broken head. The second is blinded while spotting and still loses its sight. The
	// third has spotting and alarm together and expects the stronger spotting alphas, 0.16 on the
	// floor against 0.09 for alarm alone.
	const FCase Cases[] = {
		{"broken and blinded", true, true, false, false, false, FLinearColor(0.02f, 0.02f, 0.02f, 1), Any, Any, Any},
		{"blinded", false, true, true, false, false, Dark, Any, Any, Any},
		{"spotting", false, false, true, true, true, Dark, FLinearColor(1.0f, 0.12f, 0.08f, 0.16f),
			FLinearColor(1.0f, 0.15f, 0.1f, 0.045f), FLinearColor(1.0f, 0.15f, 0.1f)},
		{"alarm", false, false, false, true, true, Dark, FLinearColor(1.0f, 0.2f, 0.08f, 0.09f),
			FLinearColor(1.0f, 0.25f, 0.1f, 0.03f), FLinearColor(1.0f, 0.15f, 0.1f)},
		{"calm", false, false, false, false, true, Dark, FLinearColor(1.0f, 0.72f, 0.22f, 0.045f),
			FLinearColor(1.0f, 0.72f, 0.35f, 0.022f), FLinearColor(1.0f, 0.72f, 0.38f)},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		MakeView(SecuredNine());
		FHVRaidCamera& Camera = Sim->Cameras[0];
		Camera.bDiscovered = true;
		Camera.bBroken = C.bBroken;
		// Blindness lasts while Tick is below BlindUntil, so Tick + 5 is blind now and 0 has
		// already run out.
		Camera.BlindUntil = C.bBlind ? Sim->Tick + 5 : 0;
		Camera.bSpotting = C.bSpotting;
		Sim->bAlarm = C.bAlarm;
		View->Present(Frame());
		const FHVCameraView& V = Inspect->Cameras()[0];
		EXPECT_TRUE(V.Head->IsVisible());
		EXPECT_EQ(V.Beam->IsVisible(), C.bSight);
		EXPECT_EQ(V.Cone->IsVisible(), C.bSight);
		EXPECT_EQ(V.TitleFan->IsVisible(), C.bSight);
		EXPECT_COLOR(VectorParam(V.HeadMaterial, TEXT("Color")), C.Head);
		if (C.bBroken)
		{
			EXPECT_FLOAT_EQ(ScalarParam(V.HeadMaterial, TEXT("Glow")), 0.0f);
		}
		if (C.bSight)
		{
			EXPECT_COLOR(VectorParam(V.ConeFloor, TEXT("Color")), C.Floor);
			EXPECT_COLOR(VectorParam(V.ConeBeam, TEXT("Color")), C.Beam);
			EXPECT_COLOR(V.Beam->LightColor, C.Light);
			// A camera that can see keeps this red lens whether it is calm, alarmed or spotting;
			// the state shows in the cone and the light.
			EXPECT_COLOR(VectorParam(V.LensMaterial, TEXT("Color")), FLinearColor(1.0f, 0.1f, 0.05f, 1));
			EXPECT_TRUE(V.Cone->IsMeshSectionVisible(1));
		}
		View->Destroy();
	}
}

TEST_F(WorldViewTest, ABlindedLensBlinksEveryQuarterSecond)
{
	MakeView(SecuredNine());
	Sim->Cameras[0].bDiscovered = true;
	Sim->Cameras[0].BlindUntil = 100;
	const UMaterialInterface* Lens = Inspect->Cameras()[0].LensMaterial;
	// Time after each call: 0, 0.125, 0.25, 0.375.
	const float Glows[] = {8.0f, 0.5f, 8.0f, 0.5f};
	for (int32 I = 0; I < 4; ++I)
	{
		View->Present(Frame(1.0f, I == 0 ? 0.0f : 0.125f));
		EXPECT_FLOAT_EQ(ScalarParam(Lens, TEXT("Glow")), Glows[I]) << I;
		// The blink changes the glow alone; the lens stays white while blinded.
		EXPECT_COLOR(VectorParam(Lens, TEXT("Color")), FLinearColor(1, 1, 1, 1));
	}
}

TEST_F(WorldViewTest, CameraHeadsBeamsAndConesFollowTheInterpolatedYaw)
{
	MakeView(SecuredNine());
	FHVRaidCamera& Camera = Sim->Cameras[0];
	Camera.bDiscovered = true;
	Camera.PrevYaw = 80;
	Camera.Yaw = 100;
	const FHVCameraView& V = Inspect->Cameras()[0];
	for (const float Fraction : {0.0f, 0.5f, 1.0f})
	{
		View->Present(Frame(Fraction));
		// Yaw runs 80, 90, 100 over the three fractions, so the head's world yaw runs 170, 180,
		// 190.
		const double Yaw = 80 + 20 * Fraction;
		const FRotator Head(-24, Yaw + 90, 0);
		EXPECT_TRUE(V.Head->GetRelativeRotation().Equals(Head, 1e-6)) << Fraction;
		// The lens sits 22 units along the head's tilted direction, so it moves sideways with the
		// yaw and must be placed again each frame.
		EXPECT_VEC(V.Lens->GetRelativeLocation(), V.Base + Head.Vector() * 22);
		// The beam points down its view, dipping toward the rim of its range.
		const FRotator Beam = V.Beam->GetRelativeRotation();
		// The pitch is the angle down from the camera's height to the floor 440 units away,
		// negative because it looks down. It doesn't change as the head turns.
		EXPECT_NEAR(Beam.Pitch, -FMath::RadiansToDegrees(std::atan2(V.Base.Z, 440.0)), 1e-6);
		EXPECT_NEAR(Beam.Yaw, Yaw + 90, 1e-6);
		EXPECT_VEC(V.Beam->GetRelativeLocation(), V.Base);
		EXPECT_FLOAT_EQ(V.Beam->OuterConeAngle, 20);
		EXPECT_FLOAT_EQ(V.Beam->InnerConeAngle, 13);
		EXPECT_FLOAT_EQ(V.Beam->AttenuationRadius, 920);
		// The floor fan starts at the tile centre and its middle ray runs
		// along the yaw; the beam fan starts 24 in front of the head.
		const FProcMeshSection& Floor = SectionOf(V.Cone, 0);
		EXPECT_VEC(Floor.Vertices[0], View->RaidToWorld(450, 150, 3));
		const FVector Middle = Floor.Vertices[37] - Floor.Vertices[0];
		// atan2 answers within -180 to 180, while the head's yaw can pass 180. At Fraction 1 the
		// expected 190 becomes 190 - 360 = -170 to match.
		EXPECT_NEAR(FMath::RadiansToDegrees(std::atan2(Middle.Y, Middle.X)), Yaw + 90 - 360 * (Yaw + 90 > 180), 1e-6);
		EXPECT_VEC(SectionOf(V.Cone, 1).Vertices[0], V.Base + Head.Vector() * 24);
		// The title fan repeats the floor fan one unit higher, so it has to be rebuilt along with
		// it.
		EXPECT_VEC(SectionOf(V.TitleFan, 0).Vertices[5], Floor.Vertices[5] + FVector(0, 0, 1));
	}
}

TEST_F(WorldViewTest, GuardsAnimateByStateAndLoseTheirSightWhenDown)
{
	struct FCase
	{
		const char* Name;
		EHVGuardState State;
		bool bMoving;
		TObjectPtr<UAnimSequence> UHVArtSet::*Anim;
		float Rate;
		bool bLooping;
		bool bSight;
		bool bRing;
	};
	// Sight and ring go separately: a guard being taken down has lost flashlight and cone but
	// keeps the ring, and a guard who is down loses the ring too while the body stays visible.
	// Chasing without movement falls back to Idle, so state alone doesn't choose the jog.
	const FCase Cases[] = {
		{"patrol still", EHVGuardState::Patrol, false, &UHVArtSet::Idle, 1.0f, true, true, true},
		{"patrol walking", EHVGuardState::Patrol, true, &UHVArtSet::Walk, 240.0f * (1.0f / 180.0f), true, true, true},
		{"chasing", EHVGuardState::Chasing, true, &UHVArtSet::Jog, 1.05f, true, true, true},
		{"chasing still", EHVGuardState::Chasing, false, &UHVArtSet::Idle, 1.0f, true, true, true},
		{"being taken down", EHVGuardState::BeingTakenDown, false, &UHVArtSet::Idle, 0.2f, true, false, true},
		{"down", EHVGuardState::Down, false, &UHVArtSet::Fall, 1.0f, false, false, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		MakeView(SecuredNine());
		FHVRaidGuard& Guard = Sim->Guards[0];
		Guard.bDiscovered = true;
		Guard.State = C.State;
		Guard.PrevPos = Guard.Pos;
		if (C.bMoving)
		{
			// Moving PrevPos back, not Pos forward, makes the guard count as moving while it stays
			// on its own spot.
			Guard.PrevPos.X -= 10;
		}
		View->Present(Frame());
		const FHVGuardView& V = Inspect->Guards()[0];
		EXPECT_EQ(V.Person.Mesh->GetAnimation(), (Art->*(C.Anim)).Get());
		EXPECT_FLOAT_EQ(V.Person.Mesh->GetPlayRate(), C.Rate);
		EXPECT_EQ(V.Person.Mesh->IsLooping(), C.bLooping);
		EXPECT_TRUE(V.Person.Mesh->IsVisible());
		EXPECT_EQ(V.Person.Ring->IsVisible(), C.bRing);
		EXPECT_EQ(V.Flashlight->IsVisible(), C.bSight);
		EXPECT_EQ(V.Cone->IsVisible(), C.bSight);
		EXPECT_EQ(V.TitleFan->IsVisible(), C.bSight);
		View->Destroy();
	}
}

TEST_F(WorldViewTest, GuardsTurnTheShortWayBetweenStepsAndShineFromTheHand)
{
	MakeView(SecuredNine());
	FHVRaidGuard& Guard = Sim->Guards[0];
	Guard.bDiscovered = true;
	Guard.PrevPos = FIntPoint(400, 450);
	Guard.Pos = FIntPoint(500, 450);
	// From 350 to 10 the short way is 20 degrees through north of the wrap, not 340 back. Halfway
	// is therefore 360; a plain average would give 180 and spin the guard round.
	Guard.PrevYaw = 350;
	Guard.Yaw = 10;
	Guard.bSpotting = true;
	const FHVGuardView& V = Inspect->Guards()[0];
	struct FCase
	{
		float Fraction;
		double X;
		double Yaw;
	};
	// Expected yaws run on past 360 instead of wrapping, because they are compared as plain
	// numbers: the last frame gives 370 for the body and 460 for the flashlight.
	for (const FCase& C : {FCase{0.0f, 400, 350}, FCase{0.5f, 450, 360}, FCase{1.0f, 500, 370}})
	{
		View->Present(Frame(C.Fraction));
		EXPECT_VEC(V.Person.Mesh->GetRelativeLocation(), View->RaidToWorld(C.X, 450, 0));
		EXPECT_NEAR(V.Person.Mesh->GetRelativeRotation().Yaw, C.Yaw, 1e-4);
		EXPECT_VEC(V.Flashlight->GetRelativeLocation(), View->RaidToWorld(C.X, 450, 140));
		EXPECT_NEAR(V.Flashlight->GetRelativeRotation().Yaw, C.Yaw + 90, 1e-4);
		const double R = FMath::DegreesToRadians(C.Yaw);
		// The beam starts 18 units ahead of the guard along its yaw. At 370 degrees that is about
		// (17.7, 3.1), so the apex lies near (517.7, 453.1) at height 135. The floor fan keeps its
		// apex at the guard's own position.
		EXPECT_VEC(SectionOf(V.Cone, 1).Vertices[0],
			View->RaidToWorld(C.X + 18 * std::cos(R), 450 + 18 * std::sin(R), 135));
		EXPECT_VEC(SectionOf(V.Cone, 0).Vertices[0], View->RaidToWorld(C.X, 450, 3));
	}
	EXPECT_COLOR(V.Flashlight->LightColor, FLinearColor(1.0f, 0.15f, 0.1f));
	EXPECT_COLOR(VectorParam(V.ConeFloor, TEXT("Color")), FLinearColor(1.0f, 0.12f, 0.08f, 0.16f));
	// Dropping bSpotting must return light, floor and beam to the calm pale blue on the next
	// frame, with no memory of the red.
	Guard.bSpotting = false;
	View->Present(Frame());
	EXPECT_COLOR(V.Flashlight->LightColor, FLinearColor(0.85f, 0.92f, 1.0f));
	EXPECT_COLOR(VectorParam(V.ConeFloor, TEXT("Color")), FLinearColor(0.6f, 0.8f, 1.0f, 0.04f));
	EXPECT_COLOR(VectorParam(V.ConeBeam, TEXT("Color")), FLinearColor(0.75f, 0.85f, 1.0f, 0.02f));
}

TEST_F(WorldViewTest, TheDroneHoversWithSpinningRotorsOnlyWhileUp)
{
	MakeView(SecuredNine());
	View->Present(Frame());
	EXPECT_FALSE(Inspect->Drone()->IsVisible());
	EXPECT_FALSE(Inspect->DroneLight()->IsVisible());
	Sim->bDroneUp = true;
	Sim->PrevDrone = FIntPoint(300, 300);
	Sim->Drone = FIntPoint(400, 300);
	View->Present(Frame(0.5f, 0.25f));
	// The first Present passed no time, so the clock stands at 0.25 here. The hover height is 330
	// + 8 * sin(1.5), about 338.
	const double W = 330 + 8 * std::sin(6 * 0.25);
	const FVector Body = View->RaidToWorld(350, 300, W);
	EXPECT_TRUE(Inspect->Drone()->IsVisible());
	EXPECT_VEC(Inspect->Drone()->GetRelativeLocation(), Body);
	const FVector Offsets[] = {{22, 22, 5}, {-22, 22, 5}, {22, -22, 5}, {-22, -22, 5}};
	for (int32 I = 0; I < 4; ++I)
	{
		EXPECT_TRUE(Inspect->Rotor(I)->IsVisible());
		EXPECT_VEC(Inspect->Rotor(I)->GetRelativeLocation(), Body + Offsets[I]);
		// The rotors start 45 degrees apart and have all turned 500 degrees after a quarter of a
		// second. The angle isn't wrapped, so the last one reads 635.
		EXPECT_NEAR(Inspect->Rotor(I)->GetRelativeRotation().Yaw, 45.0 * I + 500, 1e-3);
	}
	EXPECT_VEC(Inspect->DroneLight()->GetRelativeLocation(), Body - FVector(0, 0, 10));
	Sim->bDroneUp = false;
	View->Present(Frame());
	EXPECT_FALSE(Inspect->Rotor(3)->IsVisible());
	EXPECT_FALSE(Inspect->DroneLight()->IsVisible());
}

TEST_F(WorldViewTest, LampsIntelAndEntryShowTheirState)
{
	MakeView(SecuredNine());
	const FHVLampView& Lamp = Inspect->Lamps()[0];
	struct FCase
	{
		bool bOn;
		bool bBroken;
		float Brightness;
		FLinearColor Pool;
	};
	// One view runs through all three cases, so each must also undo the one before. A lamp that is
	// merely off keeps a faint pool at alpha 0.008, while a broken one clears it entirely.
	const FCase Cases[] = {
		{true, false, 25, FLinearColor(1.0f, 0.85f, 0.55f, 0.03f)},
		{false, false, 0, FLinearColor(1.0f, 0.85f, 0.55f, 0.008f)},
		{false, true, 0, FLinearColor(0, 0, 0, 0)},
	};
	for (const FCase& C : Cases)
	{
		Sim->Lights[0].bOn = C.bOn;
		Sim->Lights[0].bBroken = C.bBroken;
		View->Present(Frame());
		EXPECT_EQ(Lamp.Light->IsVisible(), C.bOn);
		EXPECT_EQ(Lamp.TextPool->IsVisible(), C.bOn);
		EXPECT_FLOAT_EQ(ScalarParam(Lamp.HeadMaterial, TEXT("Brightness")), C.Brightness);
		EXPECT_COLOR(VectorParam(Lamp.PoolMaterial, TEXT("Color")), C.Pool);
	}

	View->Present(Frame());
	EXPECT_TRUE(Inspect->IntelLight()->IsVisible());
	// The intel material names its parameter Colour, where the other materials here use Color. The
	// name must match the material's own for the lookup to find it.
	EXPECT_COLOR(VectorParam(Inspect->Intel(), TEXT("Colour")), FLinearColor(1.0f, 0.7f, 0.15f, 1));
	EXPECT_FLOAT_EQ(ScalarParam(Inspect->Entry(), TEXT("Glow")), 2.0f);
	Sim->bIntelComplete = true;
	View->Present(Frame(1.0f, 0.1f));
	EXPECT_FALSE(Inspect->IntelLight()->IsVisible());
	EXPECT_COLOR(VectorParam(Inspect->Intel(), TEXT("Colour")), FLinearColor(0.25f, 0.2f, 0.12f, 1));
	// The entry pulses to call the agent out.
	const float E = static_cast<float>(std::sin(5 * 0.1));
	EXPECT_COLOR(VectorParam(Inspect->Entry(), TEXT("Color")),
		FLinearColor(0.2f + 0.1f * E, 0.85f + 0.15f * E, 0.425f + 0.075f * E, 1));
	EXPECT_NEAR(ScalarParam(Inspect->Entry(), TEXT("Glow")), 4 + 2 * E, 1e-5);
}

TEST_F(WorldViewTest, MarkersAreMadeOnDemandAndHiddenWhenNoLongerNeeded)
{
	MakeView(SecuredNine());
	FHVViewFrame F = Frame(1.0f, 0.0f);
	F.bHighlight = true;
	// The highlight is a raid position and is drawn exactly there, unlike route and mount entries,
	// which are tiles and get moved to their centres: tile (2, 3) is drawn at (250, 350).
	F.Highlight = FIntPoint(230, 470);
	F.RouteTiles = {FIntPoint(1, 1), FIntPoint(2, 3), FIntPoint(5, 5)};
	// The second value is the yaw toward the wall that holds the camera. The head is shifted 78
	// units that way but looks the opposite way: 270 faces the wall above, so the head looks along
	// raid yaw 90, which is world yaw 180.
	F.Mounts = {{FIntPoint(4, 1), 270}, {FIntPoint(1, 4), 180}};
	View->Present(F);
	EXPECT_TRUE(Inspect->HighlightMarker()->IsVisible());
	EXPECT_VEC(Inspect->HighlightMarker()->GetRelativeLocation(), View->RaidToWorld(230, 470, 4));
	EXPECT_VEC(Inspect->HighlightMarker()->GetRelativeScale3D(), FVector(2, 2, 0.004));
	ASSERT_EQ(Inspect->RouteDots().Num(), 3);
	EXPECT_VEC(Inspect->RouteDots()[1]->GetRelativeLocation(), View->RaidToWorld(250, 350, 3.5));
	EXPECT_VEC(Inspect->RouteDots()[1]->GetRelativeScale3D(), FVector(0.52, 0.52, 0.004));
	ASSERT_EQ(Inspect->MountDiscs().Num(), 2);
	ASSERT_EQ(Inspect->MountHeads().Num(), 2);
	EXPECT_VEC(Inspect->MountDiscs()[0]->GetRelativeLocation(), View->RaidToWorld(450, 150, 4));
	EXPECT_VEC(Inspect->MountDiscs()[0]->GetRelativeScale3D(), FVector(1.4, 1.4, 0.004));
	// Toward the wall above (-y in the grid, +X in the world), and toward the
	// wall on the left (-x in the grid, -Y in the world).
	EXPECT_VEC(Inspect->MountHeads()[0]->GetRelativeLocation(), View->RaidToWorld(450, 150, 265) + FVector(78, 0, 0));
	EXPECT_TRUE(Inspect->MountHeads()[0]->GetRelativeRotation().Equals(FRotator(-24, 180, 0), 1e-9));
	EXPECT_VEC(Inspect->MountHeads()[1]->GetRelativeLocation(), View->RaidToWorld(150, 450, 265) + FVector(0, -78, 0));
	EXPECT_TRUE(Inspect->MountHeads()[1]->GetRelativeRotation().Equals(FRotator(-24, 90, 0), 1e-9));
	EXPECT_EQ(Inspect->MountHeads()[1]->TranslucencySortPriority, 90);

	// Kept to prove reuse: the shorter route below must move this same component, not create a new
	// one.
	UStaticMeshComponent* FirstDot = Inspect->RouteDots()[0];
	F.bHighlight = false;
	F.RouteTiles = {FIntPoint(6, 6)};
	F.Mounts.Empty();
	View->Present(F);
	EXPECT_FALSE(Inspect->HighlightMarker()->IsVisible());
	// The list never shrinks here. One tile uses the first dot, and the two left over are hidden
	// and stay for a later frame.
	ASSERT_EQ(Inspect->RouteDots().Num(), 3);
	EXPECT_EQ(Inspect->RouteDots()[0].Get(), FirstDot);
	EXPECT_TRUE(FirstDot->IsVisible());
	EXPECT_VEC(FirstDot->GetRelativeLocation(), View->RaidToWorld(650, 650, 3.5));
	EXPECT_FALSE(Inspect->RouteDots()[1]->IsVisible());
	EXPECT_FALSE(Inspect->RouteDots()[2]->IsVisible());
	ASSERT_EQ(Inspect->MountDiscs().Num(), 2);
	for (int32 J = 0; J < 2; ++J)
	{
		EXPECT_FALSE(Inspect->MountDiscs()[J]->IsVisible());
		EXPECT_FALSE(Inspect->MountHeads()[J]->IsVisible());
	}
}

TEST_F(WorldViewTest, ARunningRaidIsDrawnStepByStepFromTheSimulation)
{
	FHVRaidOptions Options;
	// Everything counts as discovered, so cones and heads are drawn and can be compared from the
	// first step on.
	Options.bRevealAll = 1;
	MakeView(GetStarterBase(), Options);
	// One order at the start; the agent walks its path from there as the steps run.
	Sim->InputMoveTo(FIntPoint(5, 12));
	int32 AgentMoves = 0;
	int32 GuardMoves = 0;
	// Ends early if the raid is decided, since the agent's figure then goes idle whatever its
	// movement.
	for (int32 Step = 0; Step < 60 && Sim->Outcome == EHVRaidOutcome::Running; ++Step)
	{
		Sim->Step();
		// Two frames per step: halfway, then on the step.
		View->Present(Frame(0.5f, 0.05f));
		// Dividing by 2.0 keeps the half when the two whole coordinates add up to an odd number.
		const FVector2D Half((Sim->PrevAgent.X + Sim->Agent.X) / 2.0, (Sim->PrevAgent.Y + Sim->Agent.Y) / 2.0);
		EXPECT_VEC(Inspect->Agent().Mesh->GetRelativeLocation(), View->RaidToWorld(Half.X, Half.Y, 0));
		View->Present(Frame(1.0f, 0.05f));
		EXPECT_VEC(Inspect->Agent().Mesh->GetRelativeLocation(), View->RaidToWorld(Sim->Agent.X, Sim->Agent.Y, 0));
		const bool bMoved = Sim->Agent != Sim->PrevAgent;
		AgentMoves += bMoved;
		EXPECT_EQ(Inspect->Agent().Mesh->GetAnimation(), bMoved ? Art->Jog.Get() : Art->Idle.Get());
		for (int32 G = 0; G < Sim->Guards.Num(); ++G)
		{
			const FHVRaidGuard& Guard = Sim->Guards[G];
			const FHVGuardView& V = Inspect->Guards()[G];
			// Counts one for each guard that moved in this step, so the total adds up over all
			// guards.
			GuardMoves += Guard.Pos != Guard.PrevPos;
			EXPECT_VEC(V.Person.Mesh->GetRelativeLocation(), View->RaidToWorld(Guard.Pos.X, Guard.Pos.Y, 0));
			EXPECT_VEC(SectionOf(V.Cone, 0).Vertices[0], View->RaidToWorld(Guard.Pos.X, Guard.Pos.Y, 3));
		}
		for (int32 C = 0; C < Sim->Cameras.Num(); ++C)
		{
			const FHVRaidCamera& Camera = Sim->Cameras[C];
			const FHVCameraView& V = Inspect->Cameras()[C];
			// A broken or still blinded camera has no visible sight, so its head and cone aren't
			// compared with the simulation.
			if (!Camera.bBroken && Sim->Tick >= Camera.BlindUntil)
			{
				EXPECT_NEAR(V.Head->GetRelativeRotation().Yaw, Camera.Yaw + 90, 1e-6);
				EXPECT_VEC(SectionOf(V.Cone, 0).Vertices[0], View->RaidToWorld(Camera.Pos.X, Camera.Pos.Y, 3));
			}
		}
		for (int32 L = 0; L < Sim->Lights.Num(); ++L)
		{
			EXPECT_EQ(Inspect->Lamps()[L].Light->IsVisible(), Sim->Lights[L].bOn);
		}
	}
	// Without real movement the position checks would pass on figures that never left their start,
	// so both counts must exceed 10.
	EXPECT_GT(AgentMoves, 10);
	EXPECT_GT(GuardMoves, 10);
}

// Turns the simulation's layout into 3D once: one instanced mesh per part kind
// filled from the tile grid, components of their own for the layout's lights
// and cameras, the markers, the drone, the figures and the hall around the
// grid. Decoration is picked by fixed arithmetic on row and column, so a
// layout always looks the same.
#include "HVRaidSim.h"
#include "HVWorldView.h"
#include "Platform/Engine/MaterialInterface.h"

namespace
{
// The four neighbours of a tile: grid steps, the world normal pointing from
// the tile toward the neighbour, the yaw that turns a part to face it and
// that yaw in quarter turns (rounded down), which picks wall fixtures.
struct FSide
{
	int32 ColumnStep;
	int32 RowStep;
	FVector Normal;
	// Parts front onto +Y at yaw 0. Turning +Y by 90 gives -X, the normal of the next row, so
	// Normal and Yaw must be changed together.
	int32 Yaw;
	int32 Quarter;
};
constexpr FSide Sides[4] = {
	{1, 0, FVector(0, 1, 0), 0, 0},
	{-1, 0, FVector(0, -1, 0), 180, 2},
	{0, 1, FVector(-1, 0, 0), 90, 1},
	{0, -1, FVector(1, 0, 0), -90, -1},
};

FTransform Placed(const FVector& Location, double Yaw, const FVector& Scale)
{
	return FTransform(FRotator(0, Yaw, 0), Location, Scale);
}

// Upper limit for one whole build, not per wall. Each warning light adds a real point light, which
// costs far more than an instance.
constexpr int32 MaxWarningLights = 8;
}

// Creates an empty instanced component. Callers add one instance per placed part, so a material
// set on the component applies to all of them at once. Collision is off because these parts are
// only for show.
UInstancedStaticMeshComponent* AHVWorldView::MakePartKind(const TCHAR* Name, UStaticMesh* Mesh, bool bShadow)
{
	UInstancedStaticMeshComponent* Component = MakeInstancedMesh(Name);
	Component->SetStaticMesh(Mesh);
	Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Component->SetCastShadow(bShadow);
	return Component;
}

// Walks the grid once, row by row, and then builds the lamps, cameras and markers. Sim and Art
// must be set before the call. Wall tiles get no floor, and every other tile gets one whatever its
// letter, with extra parts for 'B', 'E', 'I' and some '.' tiles.
void AHVWorldView::BuildTiles()
{
	const FHVBaseLayout& Layout = Sim->Layout;

	// Lies 3 units below the floor tiles, so the two surfaces do not flicker through each other.
	UStaticMeshComponent* Ground =
		MakeStaticMesh(Art->Ground, FVector(0, 0, -3), FRotator::ZeroRotator, FVector(5, 5, 1));
	Ground->SetCastShadow(false);
	SetPaint(Ground, FLinearColor(0.006f, 0.007f, 0.009f), 0.0f, 0.95f);

	UInstancedStaticMeshComponent* Floors = MakePartKind(TEXT("Floors"), Art->Floor, false);
	// Without an instance the floors simply keep the mesh's own material.
	if (UMaterialInstanceDynamic* FloorLook = UMaterialInstanceDynamic::Create(Art->FloorMaterial, this))
	{
		FloorLook->SetVectorParameterValue(TEXT("Color"), FLinearColor(0.085f, 0.085f, 0.09f, 1));
		Floors->SetMaterial(0, FloorLook);
	}
	UInstancedStaticMeshComponent* Walls = MakePartKind(TEXT("Walls"), Art->WallBlock, true);
	SetPaint(Walls, FLinearColor(0.085f, 0.085f, 0.09f), 0.0f, 0.88f);
	UInstancedStaticMeshComponent* EdgeGlow = MakePartKind(TEXT("WallEdgeGlow"), Art->Cube, false);
	SetGlow(EdgeGlow, Art->Glow, FLinearColor(0.1f, 0.75f, 0.9f, 1), 4.0f);
	UInstancedStaticMeshComponent* Faces = MakePartKind(TEXT("WallFaces"), Art->WallFace, true);
	UInstancedStaticMeshComponent* Trims = MakePartKind(TEXT("WallTrims"), Art->WallTrim, true);
	UInstancedStaticMeshComponent* Crates = MakePartKind(TEXT("Crates"), Art->Crate, true);
	SetPaint(Crates, FLinearColor(0.09f, 0.09f, 0.095f), 0.0f, 0.85f);
	UInstancedStaticMeshComponent* Lines = MakePartKind(TEXT("FloorLines"), Art->Cube, false);
	SetPaint(Lines, FLinearColor(0.55f, 0.42f, 0.06f), 0.0f, 0.7f);
	UInstancedStaticMeshComponent* Vents = MakePartKind(TEXT("Vents"), Art->Vent, true);
	UInstancedStaticMeshComponent* Pipes = MakePartKind(TEXT("Pipes"), Art->Cylinder, true);
	SetPaint(Pipes, FLinearColor(0.05f, 0.052f, 0.055f), 0.8f, 0.35f);
	UInstancedStaticMeshComponent* Boxes = MakePartKind(TEXT("ElectricalBoxes"), Art->Cube, true);
	SetPaint(Boxes, FLinearColor(0.07f, 0.075f, 0.08f), 0.6f, 0.5f);
	UInstancedStaticMeshComponent* Status = MakePartKind(TEXT("StatusLights"), Art->Sphere, false);
	SetGlow(Status, Art->Glow, FLinearColor(0.2f, 1.0f, 0.35f, 1), 8.0f);
	UInstancedStaticMeshComponent* Drains = MakePartKind(TEXT("Drains"), Art->Cube, false);
	SetPaint(Drains, FLinearColor(0.012f, 0.012f, 0.014f), 0.5f, 0.6f);
	UInstancedStaticMeshComponent* Slats = MakePartKind(TEXT("DrainSlats"), Art->Cube, false);
	SetPaint(Slats, FLinearColor(0.07f, 0.07f, 0.075f), 0.7f, 0.4f);

	// Counts across all tiles, so the earliest rows use up the allowance first.
	int32 WarningLights = 0;
	for (int32 R = 0; R < Layout.Height; ++R)
	{
		for (int32 C = 0; C < Layout.Width; ++C)
		{
			const TCHAR Ch = Layout.GetTile(C, R);
			const FVector Centre = TileToWorld(FIntPoint(C, R), 0);
			if (Ch == TEXT('#'))
			{
				Walls->AddInstance(Placed(Centre, 0, FVector(2.0 / 3, 2.0 / 3, 0.76667)));
				for (const FSide& Side : Sides)
				{
					const int32 NC = C + Side.ColumnStep;
					const int32 NR = R + Side.RowStep;
					// A side facing another wall or the edge of the grid can't be seen from a tile
					// and gets no parts. The bounds tests come first, so GetTile is not asked for
					// a tile outside the grid.
					if (NC < 0 || NR < 0 || NC >= Layout.Width || NR >= Layout.Height ||
						Layout.GetTile(NC, NR) == TEXT('#'))
					{
						continue;
					}
					const FVector& N = Side.Normal;
					const double Yaw = Side.Yaw;
					// The foot of this wall side. Everything mounted on it is offset from here:
					// along N out into the open tile, and along Z for its height.
					const FVector F = Centre + N * 100.6;
					Faces->AddInstance(Placed(F, Yaw, FVector(2.0 / 3, 1, 0.76667)));
					Trims->AddInstance(Placed(F, Yaw, FVector(2.0 / 3, 1, 1)));
					EdgeGlow->AddInstance(Placed(F - N * 2 + FVector(0, 0, 227), Yaw, FVector(2, 0.06, 0.05)));
					// The 1000 keeps the sum positive when Quarter is -1, since a negative
					// remainder would match no case. Column 3, row 2 gives 1053 + 5 * Quarter:
					// quarter 2 makes 1063 % 9 = 1, a vent, and quarter -1 makes 1048 % 9 = 4, an
					// electrical box. Remainders without a case leave the wall bare.
					const int32 Fixture = (13 * C + 5 * Side.Quarter + 7 * R + 1000) % 9;
					if (Fixture == 1)
					{
						Vents->AddInstance(Placed(F + FVector(0, 0, 6), Yaw, FVector(1.1)));
					}
					else if (Fixture == 3 || Fixture == 6)
					{
						// Placed can only yaw, so this transform is written out. Pitch 90 lays the
						// upright cylinder flat, and the yaw then runs it along the wall instead
						// of out of it.
						Pipes->AddInstance(FTransform(
							FRotator(90, Yaw, 0), F + N * 14 + FVector(0, 0, 198), FVector(0.11, 0.11, 2)));
					}
					else if (Fixture == 4)
					{
						Boxes->AddInstance(Placed(F + N * 9 + FVector(0, 0, 150), Yaw, FVector(0.42, 0.16, 0.52)));
						Status->AddInstance(Placed(F + N * 18 + FVector(12, 0, 166), Yaw, FVector(0.035)));
					}
					// Raised 0.6 above the floor so the painted line is not hidden in the floor's
					// surface.
					Lines->AddInstance(Placed(F + N * 22 + FVector(0, 0, 0.6), Yaw, FVector(2, 0.04, 0.004)));
					// A negative sum is fine here because only a zero remainder counts. The side
					// with yaw -90 of the wall at column 0, row 4 gives -90 + 68 = -22, a multiple
					// of 11, and gets a light.
					if (WarningLights < MaxWarningLights && (Side.Yaw + 17 * R + 31 * C) % 11 == 0)
					{
						++WarningLights;
						// The glowing box alone lights nothing around it in a dependable way, so a
						// point light goes with it, 30 units further out so that it starts clear
						// of the box.
						UStaticMeshComponent* Warning = MakeStaticMesh(Art->Cube, F + N * 5 + FVector(0, 0, 196),
							FRotator(0, Yaw, 0), FVector(0.34, 0.08, 0.09));
						Warning->SetCastShadow(false);
						SetGlow(Warning, Art->Glow, FLinearColor(1.0f, 0.08f, 0.04f, 1), 8.0f);
						UPointLightComponent* Light = MakePointLight(TEXT("WarningLight"));
						Light->SetRelativeLocation(F + N * 35 + FVector(0, 0, 196));
						Light->SetIntensity(18);
						Light->SetLightColor(FLinearColor(1.0f, 0.08f, 0.04f));
						Light->SetAttenuationRadius(330);
						Light->SetCastShadows(false);
						Light->SetVolumetricScatteringIntensity(2.0f);
					}
				}
				// Skips the floor and the letter tests below, which are for open tiles.
				continue;
			}

			Floors->AddInstance(Placed(Centre, 0, FVector(2.0 / 3, 2.0 / 3, 1)));
			if (Ch == TEXT('B'))
			{
				Crates->AddInstance(Placed(Centre, 0, FVector(1.56, 1.56, 1.18)));
				for (const FSide& Side : Sides)
				{
					const FVector& N = Side.Normal;
					const double Yaw = Side.Yaw;
					// Plays the part that F plays for walls: the foot of one crate side. Crates
					// are narrower than a tile, hence 78.6 and not 100.6. All four sides are
					// dressed without looking at the neighbours.
					const FVector G = Centre + N * 78.6;
					Faces->AddInstance(Placed(G, Yaw, FVector(0.52, 1, 0.39333)));
					EdgeGlow->AddInstance(Placed(G - N * 1.5 + FVector(0, 0, 116), Yaw, FVector(1.56, 0.05, 0.04)));
					Lines->AddInstance(Placed(Centre + N * 92 + FVector(0, 0, 0.6), Yaw, FVector(1.84, 0.05, 0.004)));
				}
			}
			else if (Ch == TEXT('E'))
			{
				UStaticMeshComponent* Pad = MakeStaticMesh(
					Art->Cylinder, Centre + FVector(0, 0, 2), FRotator::ZeroRotator, FVector(1.5, 1.5, 0.03));
				Pad->SetCastShadow(false);
				// Kept so that Present can pulse it once the intel is complete. There is one
				// pointer, so it refers to the last 'E' tile built.
				EntryGlow = SetGlow(Pad, Art->Glow, FLinearColor(0.1f, 0.7f, 0.35f, 1), 2.0f);
			}
			else if (Ch == TEXT('I'))
			{
				// This material's parameter is spelled "Colour", unlike the "Color" of the others.
				// Present sets the same name, and a misspelled parameter changes nothing and gives
				// no error.
				IntelMaterial = UMaterialInstanceDynamic::Create(Art->IntelMaterial, this);
				if (IntelMaterial)
				{
					IntelMaterial->SetVectorParameterValue(TEXT("Colour"), FLinearColor(1.0f, 0.7f, 0.15f, 1));
				}
				MakeStaticMesh(Art->Intel, Centre, FRotator::ZeroRotator, FVector(1, 1, 0.9), IntelMaterial);
				IntelLight = MakePointLight(TEXT("IntelLight"));
				IntelLight->SetRelativeLocation(Centre + FVector(0, 0, 110));
				IntelLight->SetIntensity(30);
				IntelLight->SetLightColor(FLinearColor(1.0f, 0.7f, 0.15f));
				IntelLight->SetAttenuationRadius(420);
				IntelLight->SetCastShadows(false);
			}
			else if (Ch == TEXT('.') && (29 * R + 17 * C) % 13 == 0)
			{
				Drains->AddInstance(Placed(Centre + FVector(0, 0, 0.5), 0, FVector(0.9, 0.62, 0.012)));
				// Five slats, from -24 to 24 units around the centre in steps of 12, set a little
				// higher than the drain plate so they show on top of it.
				for (int32 K = -2; K <= 2; ++K)
				{
					Slats->AddInstance(Placed(Centre + FVector(12.0 * K, 0, 1.4), 0, FVector(0.04, 0.58, 0.012)));
				}
			}
		}
	}

	// One view is added per light and per camera, in the simulation's order. Present pairs them by
	// index alone, so this order must not change and nothing may be skipped.
	for (const FHVRaidLight& Light : Sim->Lights)
	{
		BuildLamp(Light.Def);
	}
	for (const FHVRaidCamera& Camera : Sim->Cameras)
	{
		BuildCamera(Camera.Def);
	}
	BuildMarkers();
}

void AHVWorldView::BuildLamp(const FHVLightDef& Def)
{
	// The reference points into the array and would dangle if another view were added while it is
	// in use.
	FHVLampView& View = LampViews.AddDefaulted_GetRef();
	const FVector Centre = TileToWorld(FIntPoint(Def.X, Def.Y), 0);
	// The radius scales both the light's reach and the drawn pool. A radius of 3 gives an
	// attenuation of 810 and a pool scale of 12, so change the two factors together to keep the
	// picture honest.
	const double R = Def.Radius;

	UStaticMeshComponent* Pole =
		MakeStaticMesh(Art->Cylinder, Centre + FVector(0, 0, 140), FRotator::ZeroRotator, FVector(0.09, 0.09, 2.8));
	SetPaint(Pole, FLinearColor(0.03f, 0.03f, 0.035f), 0.9f, 0.35f);

	View.HeadMaterial = UMaterialInstanceDynamic::Create(Art->LampMaterial, this);
	MakeStaticMesh(Art->Lamp, Centre + FVector(0, 0, 290), FRotator::ZeroRotator, FVector(1.4), View.HeadMaterial);

	View.Light = MakePointLight(TEXT("Lamp"));
	View.Light->SetRelativeLocation(Centre + FVector(0, 0, 240));
	View.Light->SetIntensity(110);
	View.Light->SetLightColor(FLinearColor(1.0f, 0.86f, 0.62f));
	View.Light->SetAttenuationRadius(static_cast<float>(270 * R));
	View.Light->SetSourceRadius(12);
	View.Light->SetCastShadows(true);

	UStaticMeshComponent* Pool =
		MakeStaticMesh(Art->Cylinder, Centre + FVector(0, 0, 1), FRotator::ZeroRotator, FVector(4 * R, 4 * R, 0.004));
	Pool->SetCastShadow(false);
	// The material is kept because Present fades the pool by the lamp's state: on, off or broken.
	View.PoolMaterial = SetGlow(Pool, Art->Cone, FLinearColor(1.0f, 0.85f, 0.55f, 0.03f), 1.5f);

	// TextPool stays unset without the floor-text material, and Present allows for that. It sits
	// above the pool at height 4 and sorts later, so the text is drawn over the light.
	if (FloorTextMaterial)
	{
		View.TextPool = MakeStaticMesh(Art->Cylinder, Centre + FVector(0, 0, 4), FRotator::ZeroRotator,
			FVector(4 * R, 4 * R, 0.004), FloorTextMaterial);
		View.TextPool->SetCastShadow(false);
		View.TextPool->SetTranslucentSortPriority(1);
	}
}

// Builds the fixed parts and picks the pivot, View.Base, about which Present later turns the head,
// lens and beam. Aim, cone shape and most colours are set each frame, not here.
void AHVWorldView::BuildCamera(const FHVCameraDef& Def)
{
	const FHVBaseLayout& Layout = Sim->Layout;
	FHVCameraView& View = CameraViews.AddDefaulted_GetRef();
	const FVector Centre = TileToWorld(FIntPoint(Def.X, Def.Y), 0);

	// The side it hangs on: the given wall, or else the blocked neighbour
	// most nearly behind its view.
	const FSide* Mount = nullptr;
	if (Def.Wall < 0)
	{
		const double Phi = FMath::DegreesToRadians(static_cast<double>(Def.Facing));
		// The least match accepted. A blocked side scoring 0.2 or less lies more than about 78
		// degrees off straight behind, and the camera then stands on a pole instead.
		double Best = 0.2;
		for (const FSide& Side : Sides)
		{
			// The dot product of the side's normal with the reversed view direction. In world axes
			// the view is (-sin, cos), so its reverse is (sin, -cos). For Facing 90 the side with
			// normal (1, 0, 0) scores 1, and the camera hangs on the wall of the row before it.
			const double Against = FMath::Sin(Phi) * Side.Normal.X - FMath::Cos(Phi) * Side.Normal.Y;
			if (Layout.IsBlocked(Def.X + Side.ColumnStep, Def.Y + Side.RowStep) && Against > Best)
			{
				Best = Against;
				Mount = &Side;
			}
		}
	}
	else
	{
		// A given wall is taken without asking whether it is blocked. If its step matches none of
		// the four sides, Mount stays null and the pole is used.
		const FIntPoint Step = WallStep(Def.Wall);
		for (const FSide& Side : Sides)
		{
			if (Side.ColumnStep == Step.X && Side.RowStep == Step.Y)
			{
				Mount = &Side;
			}
		}
	}

	const FLinearColor Dark(0.08f, 0.085f, 0.1f, 1);
	if (Mount)
	{
		View.Mount = MakeStaticMesh(Art->Cube, Centre + FVector(0, 0, 270) + Mount->Normal * 92,
			FRotator(0, Mount->Yaw, 0), FVector(0.1, 0.3, 0.1));
		// The pivot is nearer the room than the bracket, 78 against 92, so the head can turn in
		// front of it. PresentMarkers uses the same 78 and 265 for its preview heads, and the two
		// should stay equal.
		View.Base = Centre + FVector(0, 0, 265) + Mount->Normal * 78;
	}
	else
	{
		View.Mount = MakeStaticMesh(
			Art->Cylinder, Centre + FVector(0, 0, 125), FRotator::ZeroRotator, FVector(0.1, 0.1, 2.5));
		View.Base = Centre + FVector(0, 0, 265);
	}
	SetGlow(View.Mount, Art->Paint, Dark, 1.0f);

	View.Head = MakeStaticMesh(Art->Cube, View.Base, FRotator::ZeroRotator, FVector(0.4, 0.18, 0.18));
	View.HeadMaterial = SetGlow(View.Head, Art->Paint, Dark, 1.0f);
	View.Lens = MakeStaticMesh(Art->Sphere, View.Base, FRotator::ZeroRotator, FVector(0.09));
	View.LensMaterial = SetGlow(View.Lens, Art->Glow, FLinearColor(1.0f, 0.1f, 0.05f, 1), 6.0f);

	// Direction, cone angles and reach are left out because PlaceBeam sets them whenever the
	// camera is working.
	View.Beam = MakeSpotLight(TEXT("Beam"));
	View.Beam->SetIntensity(520);
	View.Beam->SetLightColor(FLinearColor(1.0f, 0.72f, 0.38f));
	View.Beam->SetCastShadows(true);
	View.Beam->SetVolumetricScatteringIntensity(3);

	// Fills ConeFloor and ConeBeam through reference parameters. They are the materials of the
	// fan's two sections, which Present recolours.
	View.Cone = MakeConeMesh(View.ConeFloor, View.ConeBeam);
	View.TitleFan = MakeTitleFan();
}

// Makes the markers and the drone once, hidden and at the origin. Showing them later needs only a
// move and a visibility change.
void AHVWorldView::BuildMarkers()
{
	const FLinearColor Marker(0.2f, 0.9f, 1.0f, 0.5f);
	MoveMarker = MakeDisc(FVector::ZeroVector, 32, Marker, 3);
	MoveMarker->SetVisibility(false);
	HighlightMarker = MakeDisc(FVector::ZeroVector, 100, FLinearColor(0.7f, 0.95f, 1.0f, 0.2f), 4);
	HighlightMarker->SetVisibility(false);

	// Piece 0 is the faint, thin plate. Pieces 1 and 2 are bars long in X, and 3 and 4 are bars
	// long in Y, which together make the four edges of a frame.
	static constexpr double CursorScales[5][2] = {{1.8, 1.8}, {2.0, 0.07}, {2.0, 0.07}, {0.07, 2.0}, {0.07, 2.0}};
	for (int32 I = 0; I < 5; ++I)
	{
		const bool bPlate = I == 0;
		Cursor[I] = MakeStaticMesh(Art->Cube, FVector::ZeroVector, FRotator::ZeroRotator,
			FVector(CursorScales[I][0], CursorScales[I][1], bPlate ? 0.005 : 0.01));
		Cursor[I]->SetCastShadow(false);
		// Higher than the 90 of the mount preview heads, so the cursor is drawn over them.
		Cursor[I]->SetTranslucentSortPriority(100);
		Cursor[I]->SetVisibility(false);
		SetGlow(Cursor[I], OverlayMaterial(),
			bPlate ? FLinearColor(0.75f, 0.95f, 1.0f, 0.16f) : FLinearColor(0.8f, 0.97f, 1.0f, 0.95f),
			bPlate ? 2.0f : 4.0f);
	}

	Drone = MakeStaticMesh(Art->Cube, FVector::ZeroVector, FRotator::ZeroRotator, FVector(0.38, 0.38, 0.07));
	SetGlow(Drone, Art->Paint, FLinearColor(0.05f, 0.06f, 0.05f, 1), 1.0f);
	Drone->SetVisibility(false);
	for (TObjectPtr<UStaticMeshComponent>& Rotor : Rotors)
	{
		Rotor = MakeStaticMesh(Art->Cylinder, FVector::ZeroVector, FRotator::ZeroRotator, FVector(0.22, 0.22, 0.01));
		SetGlow(Rotor, Art->Glow, FLinearColor(0.3f, 1.0f, 0.4f, 1), 3.0f);
		Rotor->SetVisibility(false);
	}
	DroneLight = MakeSpotLight(TEXT("DroneLight"));
	DroneLight->SetIntensity(70);
	DroneLight->SetLightColor(FLinearColor(1.0f, 0.97f, 0.92f));
	DroneLight->SetOuterConeAngle(40);
	DroneLight->SetInnerConeAngle(20);
	DroneLight->SetAttenuationRadius(900);
	// Points straight down. Present only moves this light, so the rotation set here is final.
	DroneLight->SetRelativeRotation(FRotator(-90, 0, 0));
	DroneLight->SetVisibility(false);
}

// Builds the guards as well as the agent. Present never changes the visibility of the agent's
// mesh, ring or glow, so bShowAgent must have its final value before this runs.
void AHVWorldView::BuildAgent()
{
	MakePerson(AgentView, Art->AgentMesh, FLinearColor(0.02f, 0.022f, 0.025f, 1), FLinearColor(0.25f, 1.0f, 0.4f, 1));
	AgentGlow = MakePointLight(TEXT("AgentGlow"));
	AgentGlow->SetIntensity(8);
	AgentGlow->SetLightColor(FLinearColor(0.45f, 0.85f, 1.0f));
	AgentGlow->SetAttenuationRadius(260);
	AgentGlow->SetCastShadows(false);
	AgentView.Mesh->SetVisibility(bShowAgent);
	AgentView.Ring->SetVisibility(bShowAgent);
	AgentGlow->SetVisibility(bShowAgent);

	for (int32 I = 0; I < Sim->Guards.Num(); ++I)
	{
		// Added in the order of Sim->Guards, which Present relies on when it pairs guards with
		// views by index.
		FHVGuardView& View = GuardViews.AddDefaulted_GetRef();
		MakePerson(
			View.Person, Art->GuardMesh, FLinearColor(0.045f, 0.045f, 0.05f, 1), FLinearColor(1.0f, 0.12f, 0.06f, 1));
		View.Flashlight = MakeSpotLight(TEXT("Flashlight"));
		View.Flashlight->SetIntensity(480);
		View.Flashlight->SetLightColor(FLinearColor(0.85f, 0.92f, 1.0f));
		View.Flashlight->SetCastShadows(true);
		View.Flashlight->SetVolumetricScatteringIntensity(3);
		View.Cone = MakeConeMesh(View.ConeFloor, View.ConeBeam);
		View.TitleFan = MakeTitleFan();
	}
}

void AHVWorldView::BuildFacility()
{
	// Rows run along world X and columns along Y, so the half extents swap: a grid of 20 columns
	// and 15 rows gives Bx = 1500 and By = 2000.
	const FIntPoint Size = GridSize();
	const int32 Bx = Size.Y * 100;
	const int32 By = Size.X * 100;

	UInstancedStaticMeshComponent* Blocks = MakePartKind(TEXT("FacilityBlocks"), Art->Block6m);
	SetPaint(Blocks, FLinearColor(0.04f, 0.042f, 0.046f), 0.0f, 0.9f);
	UInstancedStaticMeshComponent* Catwalks = MakePartKind(TEXT("Catwalks"), Art->Railing);
	UInstancedStaticMeshComponent* Beams = MakePartKind(TEXT("SupportBeams"), Art->SupportBeams);

	static constexpr double Heights[6] = {0.62, 0.95, 0.78, 1.1, 0.7, 0.88};
	// Runs on through the back row and both side rows, so the six heights keep cycling and do not
	// start again at each corner.
	int32 Counter = 0;
	// Starts one block beyond the grid and steps by 600. With Bx = 1500 it runs from -2100 to
	// 2100, which makes eight blocks.
	for (int32 X = -Bx - 600; X <= Bx + 600; X += 600)
	{
		const double H = Heights[Counter++ % 6];
		Blocks->AddInstance(Placed(FVector(X, -By - 460, 0), 0, FVector(1, 1, H)));
		for (const int32 U : {-250, -150, -50, 50, 150, 250})
		{
			// The railing height follows the block's own scale: a block of 0.95 carries its six
			// railings at 570.
			Catwalks->AddInstance(Placed(FVector(X + U, -By - 172, 600 * H), 0, FVector(1)));
		}
	}
	for (const int32 S : {-1, 1})
	{
		for (int32 Y = -By; Y <= By + 1; Y += 600)
		{
			const double H = Heights[Counter++ % 6];
			Blocks->AddInstance(Placed(FVector((Bx + 460) * S, Y, 0), 0, FVector(1, 1, 0.85 * H)));
		}
	}
	for (int32 X = -Bx - 600; X <= Bx + 600; X += 600)
	{
		// This side is kept low, at 0.22. The lowest block elsewhere is 0.85 * 0.62, about 0.53.
		Blocks->AddInstance(Placed(FVector(X, By + 460, 0), 0, FVector(1, 1, 0.22)));
	}
	for (const int32 S : {-1, 1})
	{
		// One beam at each end of the back row, with the +X one turned by 90 so that the pair is
		// not set the same way round.
		Beams->AddInstance(Placed(FVector((Bx + 160) * S, -By - 160, 0), S > 0 ? 90 : 0, FVector(1, 1, 1.1)));
		UPointLightComponent* Light = MakePointLight(TEXT("FacilityLight"));
		Light->SetRelativeLocation(FVector(0.7 * Bx * S, -By - 260, 700));
		Light->SetIntensity(70);
		Light->SetLightColor(FLinearColor(0.35f, 0.75f, 0.8f));
		Light->SetAttenuationRadius(1400);
		Light->SetCastShadows(false);
	}
}

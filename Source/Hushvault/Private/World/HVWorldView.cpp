// The world view actor: set-up, the coordinate mapping, the component makers,
// the environment and the tile cursor.
#include "HVWorldView.h"

#include "HVMath.h"
#include "HVRaidSim.h"
#include "Platform/Engine/GameUserSettings.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/SceneEffectComponents.h"

// Builds the scene of a raid from a simulation and an art set, and converts between raid
// coordinates and world space. Setup stores both inputs, prepares the floor title material and
// then runs the builders. Parts made here come from one template that attaches them to Root and
// lists them on the actor, and that list is how the end of Setup finds the lights. The mappings,
// the bounds and the tile cursor read the simulation's layout at each call, so they depend on
// Setup having run.
AHVWorldView::AHVWorldView()
{
	PrimaryActorTick.bCanEverTick = false;
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);
}

AHVWorldView::~AHVWorldView() = default;

void AHVWorldView::Setup(FHVRaidSim* InSim, UHVArtSet* InArt, bool bInShowAgent, bool bInGreyUndiscovered)
{
	Sim = InSim;
	Art = InArt;
	bShowAgent = bInShowAgent;
	bGreyUndiscovered = bInGreyUndiscovered;
	// Every part is made from the art set: without one there is nothing to
	// build, and Present draws nothing either.
	if (!Art)
	{
		return;
	}

	// The title texture, printed on the floor in a 2:1 rectangle centred on
	// the origin that fits inside the grid less its outer ring.
	if (Art->FloorText && Art->Title)
	{
		const FIntPoint Size = GridSize();
		const double A = (Size.Y - 2) * 200.0;
		const double B = (Size.X - 2) * 200.0;
		// World X runs along the rows' Height and world Y along Width, so Sx is limited by A and
		// Sy by B. Width 8 and Height 24 give A = 4400 and B = 1200, hence a rectangle of 2400 by
		// 1200.
		const float Sx = static_cast<float>(FMath::Min(A, 2.0 * B));
		const float Sy = static_cast<float>(FMath::Min(A / 2.0, B));
		FloorTextMaterial = UMaterialInstanceDynamic::Create(Art->FloorText, this);
		FloorTextMaterial->SetTextureParameterValue(TEXT("Text"), Art->Title);
		FloorTextMaterial->SetVectorParameterValue(TEXT("Origin"), FLinearColor(-Sx / 2, -Sy / 2, 0, 0));
		FloorTextMaterial->SetVectorParameterValue(TEXT("Size"), FLinearColor(Sx, Sy, 0, 0));
	}

	BuildEnvironment();
	BuildTiles();
	BuildAgent();
	BuildFacility();

	// Lowest shadow quality: only the moon keeps its shadows.
	if (Scalability::GetQualityLevels().ShadowQuality == 0)
	{
		for (UActorComponent* Component : GetInstanceComponents())
		{
			// Spot lights derive from point lights, so the cast catches them too, while the
			// directional moon fails it. The loop has to follow the builders, since it sees only
			// components already listed.
			if (UPointLightComponent* Light = Cast<UPointLightComponent>(Component))
			{
				Light->SetCastShadows(false);
			}
		}
	}
}

// Raid space has 100 units per tile with its origin at the top left corner; world space has 200
// and is centred on the grid. The axes swap and raid Y flips: on a grid 10 wide and 8 high, raid
// (0, 0) becomes world (800, -1000).
FVector AHVWorldView::RaidToWorld(double X, double Y, double Z) const
{
	const FIntPoint Size = GridSize();
	return FVector((Size.Y * 100.0 / 2 - Y) * 2, (X - Size.X * 100.0 / 2) * 2, Z);
}

FVector AHVWorldView::TileToWorld(FIntPoint Tile, double Z) const
{
	return RaidToWorld(HVMath::TileCenter(Tile.X), HVMath::TileCenter(Tile.Y), Z);
}

// Inverts RaidToWorld and ignores World.Z. The result is unset for a point off the grid, and for
// every point while there is no simulation, because the grid is then 0 by 0.
TOptional<FIntPoint> AHVWorldView::WorldToTile(const FVector& World) const
{
	const FIntPoint Size = GridSize();
	const double X = World.Y / 2 + Size.X * 50.0;
	const double Y = Size.Y * 50.0 - World.X / 2;
	// Half-tile steps rounded half to even, then halved: a point on a tile
	// edge belongs to the tile past it.
	const double H = FMath::RoundHalfToEven(2 * X / 100 - 0.5);
	// With Y = 100 the value 1.5 rounds to 2 and halves to row 1; with Y = 99 it is 1.48, which
	// rounds to 1 and halves to row 0.
	const double V = FMath::RoundHalfToEven(2 * Y / 100 - 0.5);
	// Written as a negated "inside" test so that NaN, which fails every comparison, is rejected as
	// well. It must come before the casts, which are undefined for values an int32 cannot hold.
	if (!(H >= 0 && V >= 0 && H < 2.0 * Size.X && V < 2.0 * Size.Y))
	{
		return {};
	}
	return FIntPoint(static_cast<int32>(H) >> 1, static_cast<int32>(V) >> 1);
}

// Appends the eight corners of the box around the grid, from the floor up to 230, and keeps points
// already in the array. Half a grid at 200 units per tile is 100 per tile, again with Height along
// world X.
void AHVWorldView::AddBoundsPoints(TArray<FVector>& Points) const
{
	const FIntPoint Size = GridSize();
	const double Bx = Size.Y * 100.0;
	const double By = Size.X * 100.0;
	for (const double Z : {0.0, 230.0})
	{
		Points.Add(FVector(Bx, -By, Z));
		Points.Add(FVector(Bx, By, Z));
		Points.Add(FVector(-Bx, -By, Z));
		Points.Add(FVector(-Bx, By, Z));
	}
}

FIntPoint AHVWorldView::GridSize() const
{
	return Sim ? FIntPoint(Sim->Layout.Width, Sim->Layout.Height) : FIntPoint(0, 0);
}

void AHVWorldView::ShowTileCursor(TOptional<FIntPoint> Tile)
{
	for (UStaticMeshComponent* Piece : Cursor)
	{
		if (Piece)
		{
			Piece->SetVisibility(Tile.IsSet());
		}
	}
	// Hiding ends here. The first piece stands for all five: once it exists, the loop below uses
	// the others unchecked.
	if (!Tile.IsSet() || !Cursor[0])
	{
		return;
	}
	const TCHAR Ch = Sim->Layout.GetTile(Tile->X, Tile->Y);
	// Puts the cursor just above whatever fills the tile: wall, crate or open floor. A tile
	// outside the grid reads as '#' and gets the wall height.
	const double Z = Ch == TEXT('#') ? 233 : Ch == TEXT('B') ? 121 : 4;
	// One centre piece and four edge pieces. A tile reaches 100 units from its centre, so 96.5
	// keeps the edge pieces just inside it.
	static constexpr double Offsets[5][2] = {{0, 0}, {0, 96.5}, {0, -96.5}, {96.5, 0}, {-96.5, 0}};
	const FVector Centre = TileToWorld(*Tile, Z);
	for (int32 I = 0; I < 5; ++I)
	{
		Cursor[I]->SetRelativeLocation(Centre + FVector(Offsets[I][0], Offsets[I][1], 0));
	}
}

// Shared path of all the makers. It can run after construction, where CreateDefaultSubobject is
// not allowed, and the new component belongs to this actor.
template <typename T>
T* AHVWorldView::MakeComponent(const TCHAR* Name)
{
	T* Component = NewObject<T>(this, FName(Name));
	// Attachment is set up before registration, because SetupAttachment is meant for components
	// not yet registered.
	Component->SetupAttachment(Root);
	Component->RegisterComponent();
	AddInstanceComponent(Component);
	return Component;
}

UInstancedStaticMeshComponent* AHVWorldView::MakeInstancedMesh(const TCHAR* Name)
{
	return MakeComponent<UInstancedStaticMeshComponent>(Name);
}

UPointLightComponent* AHVWorldView::MakePointLight(const TCHAR* Name)
{
	UPointLightComponent* Light = MakeComponent<UPointLightComponent>(Name);
	Light->SetIntensityUnits(ELightUnits::Candelas);
	return Light;
}

USpotLightComponent* AHVWorldView::MakeSpotLight(const TCHAR* Name)
{
	USpotLightComponent* Light = MakeComponent<USpotLightComponent>(Name);
	// Candelas measure intensity in a direction, so widening the cone does not dim its centre as a
	// fixed lumen value would.
	Light->SetIntensityUnits(ELightUnits::Candelas);
	return Light;
}

UProceduralMeshComponent* AHVWorldView::MakeProceduralMesh(const TCHAR* Name)
{
	return MakeComponent<UProceduralMeshComponent>(Name);
}

UStaticMeshComponent* AHVWorldView::MakeStaticMesh(UStaticMesh* Mesh, const FVector& Location,
	const FRotator& Rotation, const FVector& Scale, UMaterialInterface* Material)
{
	UStaticMeshComponent* Component = MakeComponent<UStaticMeshComponent>(TEXT("Mesh"));
	Component->SetStaticMesh(Mesh);
	Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Component->SetRelativeTransform(FTransform(Rotation, Location, Scale));
	// A null Material keeps the mesh's own; otherwise only slot 0 is replaced.
	if (Material)
	{
		Component->SetMaterial(0, Material);
	}
	return Component;
}

// Creates one new instance per call and puts it in every slot, so recolouring one component leaves
// others alone. The mesh must be set beforehand, since it determines the number of slots.
void AHVWorldView::SetPaint(UPrimitiveComponent* Component, const FLinearColor& Color, float Metallic, float Roughness)
{
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Art->Paint, this);
	if (!Instance)
	{
		return;
	}
	Instance->SetVectorParameterValue(TEXT("Color"), Color);
	Instance->SetScalarParameterValue(TEXT("Metallic"), Metallic);
	Instance->SetScalarParameterValue(TEXT("Roughness"), Roughness);
	for (int32 I = 0; I < Component->GetNumMaterials(); ++I)
	{
		Component->SetMaterial(I, Instance);
	}
}

// Works like SetPaint but takes the parent material and returns the instance, letting a caller
// change Color or Glow later. Null means the component kept its old materials.
UMaterialInstanceDynamic* AHVWorldView::SetGlow(
	UPrimitiveComponent* Component, UMaterialInterface* Material, const FLinearColor& Color, float Glow)
{
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, this);
	if (!Instance)
	{
		return nullptr;
	}
	Instance->SetVectorParameterValue(TEXT("Color"), Color);
	Instance->SetScalarParameterValue(TEXT("Glow"), Glow);
	for (int32 I = 0; I < Component->GetNumMaterials(); ++I)
	{
		Component->SetMaterial(I, Instance);
	}
	return Instance;
}

// Flattens a cylinder into a glowing disc. The scale 0.02 * Radius yields the full diameter for a
// mesh 100 units across: radius 58 gives 1.16, or 116 units. Lift raises it off the surface at
// Centre, so the two do not flicker into each other.
UStaticMeshComponent* AHVWorldView::MakeDisc(
	const FVector& Centre, double Radius, const FLinearColor& Color, double Lift)
{
	UStaticMeshComponent* Disc = MakeStaticMesh(
		Art->Cylinder, Centre + FVector(0, 0, Lift), FRotator::ZeroRotator, FVector(0.02 * Radius, 0.02 * Radius, 0.004));
	Disc->SetCastShadow(false);
	SetGlow(Disc, Art->Cone, Color, 1.5f);
	return Disc;
}

void AHVWorldView::MakePerson(
	FHVPersonView& View, USkeletalMesh* Mesh, const FLinearColor& PaintTint, const FLinearColor& LogoTint)
{
	View.PaintTint = PaintTint;
	View.LogoTint = LogoTint;
	View.Ring = MakeDisc(FVector::ZeroVector, 58, FLinearColor(LogoTint.R, LogoTint.G, LogoTint.B, 0.35f), 2.0);
	View.Mesh = MakeComponent<USkeletalMeshComponent>(TEXT("Person"));
	View.Mesh->SetSkeletalMeshAsset(Mesh);
	View.Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// Single-node mode plays animation sequences directly, without an animation blueprint.
	View.Mesh->SetAnimationMode(EAnimationMode::AnimationSingleNode);
	for (int32 I = 0; I < View.Mesh->GetNumMaterials(); ++I)
	{
		// Each slot gets an instance of its own material, so its textures survive the tinting. A
		// skipped slot adds nothing to View.Materials, whose indices therefore need not match slot
		// numbers.
		UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(View.Mesh->GetMaterial(I), this);
		if (!Instance)
		{
			continue;
		}
		Instance->SetVectorParameterValue(TEXT("Paint Tint"), PaintTint);
		Instance->SetVectorParameterValue(TEXT("LogoTint"), LogoTint);
		View.Mesh->SetMaterial(I, Instance);
		View.Materials.Add(Instance);
	}
}

UMaterialInterface* AHVWorldView::OverlayMaterial() const
{
	return Art->Overlay ? Art->Overlay.Get() : Art->Cone.Get();
}

void AHVWorldView::BuildEnvironment()
{
	UDirectionalLightComponent* Moon = MakeComponent<UDirectionalLightComponent>(TEXT("Moon"));
	Moon->SetRelativeRotation(FRotator(-52, -118, 0));
	Moon->SetIntensity(2.2f);
	Moon->SetLightColor(FLinearColor(0.55f, 0.66f, 1.0f));
	Moon->SetCastShadows(true);
	Moon->SetVolumetricScatteringIntensity(0.25f);

	UExponentialHeightFogComponent* Haze = MakeComponent<UExponentialHeightFogComponent>(TEXT("Haze"));
	Haze->SetRelativeLocation(FVector(0, 0, -50));
	Haze->SetFogDensity(0.012f);
	Haze->SetFogHeightFalloff(0.35f);
	Haze->SetFogInscatteringColor(FLinearColor(0.012f, 0.016f, 0.024f, 1.0f));
	Haze->SetVolumetricFog(true);
	Haze->SetVolumetricFogScatteringDistribution(0.35f);
	Haze->SetVolumetricFogAlbedo(FColor(200, 205, 215));
	Haze->SetVolumetricFogExtinctionScale(1.0f);
	Haze->SetVolumetricFogDistance(14000.0f);

	UPostProcessComponent* Look = MakeComponent<UPostProcessComponent>(TEXT("Look"));
	// Unbound applies the settings everywhere, not just inside a volume.
	Look->bUnbound = true;
	FPostProcessSettings& S = Look->Settings;
	// A setting takes effect only when its bOverride flag is set, so each value below is paired
	// with one.
	S.bOverride_BloomIntensity = 1;
	S.BloomIntensity = 0.9f;
	S.bOverride_AutoExposureMethod = 1;
	// Manual exposure keeps dark rooms dark instead of letting the picture adapt. With the
	// physical camera terms off, the bias of 0.5 stops brightens by about 1.41.
	S.AutoExposureMethod = AEM_Manual;
	S.bOverride_AutoExposureBias = 1;
	S.AutoExposureBias = 0.5f;
	S.bOverride_AutoExposureApplyPhysicalCameraExposure = 1;
	S.AutoExposureApplyPhysicalCameraExposure = 0;
	S.bOverride_VignetteIntensity = 1;
	S.VignetteIntensity = 0.55f;
	S.bOverride_MotionBlurAmount = 1;
	S.MotionBlurAmount = 0.0f;
}

template <>
struct TReflection<AHVWorldView>
{
	static void Register(FReflectionBuilder& R)
	{
		R.Class<AHVWorldView, AActor>(TEXT("HVWorldView"))
			.Property<&AHVWorldView::Art>(TEXT("Art"), CPF_NativeAccessSpecifierPrivate)
			.Property<&AHVWorldView::Root>(TEXT("Root"), CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate);
	}
};
// Constructed during static initialisation; it receives the address of Register rather than
// calling it here.
static const FReflectionGroup GWorldViewGroup(TEXT("/Script/Hushvault"), &TReflection<AHVWorldView>::Register);

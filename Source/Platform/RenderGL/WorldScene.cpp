/*
 * Turns the live world into flat lists for drawing: instance batches, mesh sections, lights, one
 * moon, one fog and a camera view. HVExtractScene sets the view first and stops there if it has
 * none, then walks the registered components once and handles each by its class. Meshes and
 * figures pass through FBatcher, which merges instances that can share a draw, with HVMaterialLook
 * boiling each material down to a few values. Lights are then sorted and cut to the budget before
 * instances store indices into them. Passing the same FHVWorldScene every frame reuses its
 * storage, and HVProjectToPixel reads the view it holds.
 */
#include "Platform/RenderGL/WorldScene.h"

#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/CameraActor.h"
#include "Platform/Engine/LightComponents.h"
#include "Platform/Engine/MaterialInterface.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/SceneEffectComponents.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"

#include <algorithm>

namespace
{
constexpr double NearPlane = 10.0;
constexpr double FarPlane = 60000.0;

// Decodes one sRGB channel to linear light: a straight line near black, a power curve above, so
// 0.5 becomes about 0.214. The input is clamped to 0..1, so brightness above 1 has to come from a
// light's intensity.
float ToLinear(float C)
{
	C = FMath::Clamp(C, 0.0f, 1.0f);
	return C <= 0.04045f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
}

void Fill(float Out[4], const FLinearColor& C)
{
	Out[0] = C.R;
	Out[1] = C.G;
	Out[2] = C.B;
	Out[3] = C.A;
}

// Params holds glow, roughness and metallic in that order, with the fourth slot at zero.
FHVSceneInstance MakeInstance(const FHVMat4& Transform, const FLinearColor& Color, const FHVMaterialLook& Look,
	float Glow)
{
	FHVSceneInstance I;
	I.Transform = Transform;
	Fill(I.Color, Color);
	I.Params[0] = Glow;
	I.Params[1] = Look.Roughness;
	I.Params[2] = Look.Metallic;
	I.Params[3] = 0.0f;
	for (float& L : I.Lights)
	{
		// -1 marks an empty light slot. AssignLights fills the slots for opaque batches only, so
		// translucent instances keep -1 throughout.
		L = -1.0f;
	}
	return I;
}

// Batches by mesh kind, look class and drawing order. New batches reuse the
// storage of Spare ones (the last frame's) where there are any.
class FBatcher
{
public:
	FBatcher(FHVWorldScene& InScene, TArray<FHVSceneBatch>& InSpare) : Scene(InScene), Spare(InSpare) {}

	// Finds the batch that matches in everything a draw must share, or starts one. Colour, glow,
	// roughness and metallic are not compared, because each instance carries its own. Use the
	// returned reference before the next call: a new batch may grow the array and move the others.
	FHVSceneBatch& Get(const UStaticMesh* Mesh, HVWorldMeshes::EShape Shape, const FHVMaterialLook& Look,
		bool bCastShadow, int32 Priority)
	{
		// See-through looks cast no shadow whatever the component asks, so the flag can't split
		// translucent batches.
		const bool bShadow = bCastShadow && !Look.bTranslucent;
		// Priority matters only among translucent batches. Opaque meshes with priorities 1 and 5
		// share one batch of order 0, while translucent ones get a batch each.
		const int32 Order = Look.bTranslucent ? Priority : 0;
		for (FHVSceneBatch& B : Scene.Batches)
		{
			// Text origin and size are compared only when there is a text, as they mean nothing
			// without one and would split batches needlessly.
			if (B.Mesh == Mesh && B.Shape == Shape && B.bTranslucent == Look.bTranslucent &&
				B.bCastShadow == bShadow && B.SortPriority == Order && B.Text == Look.Text &&
				(!Look.Text || (B.TextOrigin == Look.TextOrigin && B.TextSize == Look.TextSize)))
			{
				return B;
			}
		}
		FHVSceneBatch& B = Scene.Batches.AddDefaulted_GetRef();
		if (!Spare.IsEmpty())
		{
			// Last frame's batch of the same kind, which had about as many.
			int32 Pick = Spare.Num() - 1;
			for (int32 i = 0; i < Spare.Num(); ++i)
			{
				if (Spare[i].Mesh == Mesh && Spare[i].Shape == Shape && Spare[i].bCastShadow == bShadow &&
					Spare[i].bTranslucent == Look.bTranslucent)
				{
					// With no match the last spare is taken, since storage of the wrong kind still
					// saves an allocation.
					Pick = i;
					break;
				}
			}
			B.Instances = MoveTemp(Spare[Pick].Instances);
			// Last frame's instances must go before new ones are added; only the capacity is
			// wanted.
			B.Instances.Reset();
			// Removing the spare hands its storage out once. The swap changes the order of the
			// rest, which the search by kind doesn't rely on.
			Spare.RemoveAtSwap(Pick);
		}
		B.Mesh = Mesh;
		B.Shape = Shape;
		B.bTranslucent = Look.bTranslucent;
		B.bCastShadow = bShadow;
		B.SortPriority = Order;
		B.Text = Look.Text;
		B.TextOrigin = Look.TextOrigin;
		B.TextSize = Look.TextSize;
		return B;
	}

private:
	FHVWorldScene& Scene;
	TArray<FHVSceneBatch>& Spare;
};

void GrowBounds(FHVWorldScene& Scene, bool& bAny, const FVector& P)
{
	// The first point sets both corners. Growing from the default corners instead would stretch
	// the box to a place where nothing stands.
	if (!bAny)
	{
		Scene.CasterMin = Scene.CasterMax = P;
		bAny = true;
		return;
	}
	Scene.CasterMin = FVector(FMath::Min(Scene.CasterMin.X, P.X), FMath::Min(Scene.CasterMin.Y, P.Y),
		FMath::Min(Scene.CasterMin.Z, P.Z));
	Scene.CasterMax = FVector(FMath::Max(Scene.CasterMax.X, P.X), FMath::Max(Scene.CasterMax.Y, P.Y),
		FMath::Max(Scene.CasterMax.Z, P.Z));
}

// Adds one instance for a plain component, or one per entry for an instanced one. Meshes whose
// shape name isn't known are skipped.
void AddStaticMesh(FHVWorldScene& Scene, FBatcher& Batcher, const UStaticMeshComponent& C, bool& bAnyCaster)
{
	const UStaticMesh* Mesh = C.GetStaticMesh();
	HVWorldMeshes::EShape Shape;
	if (!Mesh || !HVWorldMeshes::ShapeFromName(Mesh->Shape, Shape))
	{
		return;
	}
	const FHVMaterialLook Look = HVMaterialLook(C.GetMaterial(0));
	FHVSceneBatch& Batch = Batcher.Get(Mesh, Shape, Look, C.bCastShadow, C.TranslucencySortPriority);
	const FHVMat4 Component = FHVMat4::FromTransform(C.GetComponentTransform());
	const FHVMat4 ShapeToMesh = HVWorldMeshes::ShapeTransform(Mesh->Size, Mesh->Origin);
	auto Add = [&](const FHVMat4& MeshToWorld) {
		// Applied right to left: the shared shape is first sized and placed within the mesh, then
		// taken to the world.
		const FHVMat4 T = MeshToWorld * ShapeToMesh;
		Batch.Instances.Add(MakeInstance(T, Look.Color, Look, Look.Glow));
		if (Batch.bCastShadow)
		{
			// One point per instance enters the bounds, not the mesh's full extent.
			GrowBounds(Scene, bAnyCaster, MeshToWorld.TransformPoint(Mesh->Origin));
		}
	};
	if (const UInstancedStaticMeshComponent* Instanced = Cast<UInstancedStaticMeshComponent>(&C))
	{
		for (int32 i = 0; i < Instanced->GetInstanceCount(); ++i)
		{
			FTransform T;
			Instanced->GetInstanceTransform(i, T);
			// Instance transforms are relative to the component, so the component's own transform
			// goes on the left.
			Add(Component * FHVMat4::FromTransform(T));
		}
		// An instanced component draws only its entries, never an extra copy at its own transform.
		return;
	}
	Add(Component);
}

void AddFigure(FHVWorldScene& Scene, FBatcher& Batcher, const USkeletalMeshComponent& C, bool& bAnyCaster)
{
	const USkeletalMesh* Mesh = C.GetSkeletalMeshAsset();
	if (!Mesh || Mesh->Shape != TEXT("figure"))
	{
		return;
	}
	const FHVMaterialLook Look = HVMaterialLook(C.GetMaterial(0));
	// Figure parts are batched as opaque and without text whatever the material says, so they get
	// lights from AssignLights and draw before see-through pieces.
	FHVMaterialLook Opaque = Look;
	Opaque.bTranslucent = false;
	Opaque.Text = nullptr;
	const FHVMat4 Root = FHVMat4::FromTransform(C.GetComponentTransform());
	GrowBounds(Scene, bAnyCaster, Root.TransformPoint(FVector(0, 0, Mesh->Size.Z)));
	for (const HVWorldMeshes::FFigurePart& Part :
		HVWorldMeshes::PoseFigure(Mesh->Size, C.GetAnimation(), C.GetPosition()))
	{
		// The null mesh lets parts of the same shape from different figures share a batch; size
		// and pose are already in each part's transform.
		FHVSceneBatch& Batch = Batcher.Get(nullptr, Part.Shape, Opaque, C.bCastShadow, 0);
		// Accents glow in their own colour so a dark figure reads on a dark floor.
		Batch.Instances.Add(MakeInstance(Root * Part.Transform, Part.bAccent ? Look.Accent : Look.Color, Look,
			Part.bAccent ? FMath::Max(Look.Glow, 2.0f) : Look.Glow));
	}
}

// Whether a spot light's cone reaches the sphere of Radius around a point
// ToCentre from the light (Distance away): the angle from the light's
// direction to the centre, less the angle the sphere spans, is inside the
// outer cone. Point lights reach every way.
bool ConeReaches(const FHVSceneLight& L, const FVector& ToCentre, double Distance, double Radius)
{
	// The early return for a light inside the sphere also keeps the division below from a zero
	// distance and SinSpan below 1.
	if (!L.bSpot || Distance <= Radius)
	{
		return true;
	}
	const double SinSpan = Radius / Distance;
	const double CosSpan = std::sqrt(1.0 - SinSpan * SinSpan);
	const double CosOuter = L.CosOuter;
	const double SinOuter = std::sqrt(FMath::Max(0.0, 1.0 - CosOuter * CosOuter));
	// The cosine of the outer angle plus the span (under 180 degrees: the
	// outer angle is at most 89 degrees and the span at most 90).
	const double CosLimit = CosOuter * CosSpan - SinOuter * SinSpan;
	// Scaling the limit by Distance saves normalising ToCentre, but Direction must be unit length.
	// With a 40 degree outer angle and a sphere of radius 100 at distance 200, the span is 30
	// degrees, so centres up to 70 degrees off the axis count.
	return FVector::DotProduct(L.Direction, ToCentre) > CosLimit * Distance;
}

// Each opaque instance is lit by the nearest lights whose reach (and, for a
// spot light, cone) touches the sphere around it, up to the instance budget.
void AssignLights(FHVWorldScene& Scene)
{
	struct FNear
	{
		float Distance;
		int32 Index;
	};
	FNear Near[FHVWorldScene::MaxSceneLights];
	for (FHVSceneBatch& B : Scene.Batches)
	{
		if (B.bTranslucent)
		{
			continue;
		}
		for (FHVSceneInstance& I : B.Instances)
		{
			const FHVMat4& M = I.Transform;
			// The fourth column is the translation, which serves as the centre of the shape.
			const FVector Centre(M.At(0, 3), M.At(1, 3), M.At(2, 3));
			double Diagonal = 0.0;
			for (int32 C = 0; C < 3; ++C)
			{
				Diagonal += double(M.At(0, C)) * M.At(0, C) + double(M.At(1, C)) * M.At(1, C) +
					double(M.At(2, C)) * M.At(2, C);
			}
			// The squared column lengths are the squared sides of the scaled unit shape, so this
			// is half its box diagonal. Sides of 300, 400 and 1200 give a diagonal of 1300 and a
			// radius of 650.
			const double Radius = 0.5 * std::sqrt(Diagonal);
			int32 Count = 0;
			for (int32 l = 0; l < Scene.Lights.Num(); ++l)
			{
				// Ordered by squared distance, the same order as by distance.
				const FHVSceneLight& L = Scene.Lights[l];
				const FVector ToCentre = Centre - L.Position;
				const double D2 = ToCentre.SizeSquared();
				const double Reach = L.Radius + Radius;
				if (D2 < Reach * Reach && ConeReaches(L, ToCentre, std::sqrt(D2), Radius))
				{
					Near[Count++] = FNear{float(D2), l};
				}
			}
			// The stable sort leaves lights at equal distance in scene order, so the one nearer
			// the view's focus wins the slot.
			std::stable_sort(Near, Near + Count, [](const FNear& A, const FNear& B) { return A.Distance < B.Distance; });
			for (int32 k = 0; k < FHVWorldScene::MaxInstanceLights; ++k)
			{
				// Slots past the lights found are set to -1, so an instance out of reach of them
				// all gets an empty list.
				I.Lights[k] = k < Count ? float(Near[k].Index) : -1.0f;
			}
		}
	}
}

void AddLight(FHVWorldScene& Scene, const UPointLightComponent& L)
{
	// A light that is off or has no reach is dropped here, so it can't take a place in the budget.
	if (L.Intensity <= 0.0f || L.AttenuationRadius <= 0.0f)
	{
		return;
	}
	FHVSceneLight& Out = Scene.Lights.AddDefaulted_GetRef();
	const FTransform T = L.GetComponentTransform();
	Out.Position = T.Translation;
	// A light shines along its local X axis. ConeReaches relies on this being normalised.
	Out.Direction = T.Rotation.GetAxis(EAxis::X).GetSafeNormal();
	FLinearColor C = L.LightColor;
	if (L.bColorIsSRGB)
	{
		C = FLinearColor(ToLinear(C.R), ToLinear(C.G), ToLinear(C.B), 1.0f);
	}
	// Intensity is folded into the colour after the linear conversion, as the conversion clamps to
	// 1.
	Out.Color = FLinearColor(C.R * L.Intensity, C.G * L.Intensity, C.B * L.Intensity, 1.0f);
	Out.Radius = L.AttenuationRadius;
	if (const USpotLightComponent* Spot = Cast<USpotLightComponent>(&L))
	{
		Out.bSpot = true;
		const float Outer = FMath::Clamp(Spot->OuterConeAngle, 0.0f, 89.0f);
		// Inner is held to at most Outer, so CosInner is never below CosOuter. An inner angle of
		// 45 with an outer of 30 makes both 30.
		const float Inner = FMath::Clamp(Spot->InnerConeAngle, 0.0f, Outer);
		Out.CosOuter = std::cos(FMath::DegreesToRadians(Outer));
		Out.CosInner = std::cos(FMath::DegreesToRadians(Inner));
	}
}
}

// Reads a material's named parameters into a plain look. A parameter the material lacks leaves the
// look's default, and a null material gives the defaults with the accent equal to the colour.
FHVMaterialLook HVMaterialLook(const UMaterialInterface* Material)
{
	FHVMaterialLook Look;
	if (!Material)
	{
		Look.Accent = Look.Color;
		return Look;
	}
	FLinearColor C;
	// The names are tried in order and the first one found wins.
	if (Material->GetVectorParameterValue(TEXT("Color"), C) || Material->GetVectorParameterValue(TEXT("Colour"), C) ||
		Material->GetVectorParameterValue(TEXT("Paint Tint"), C))
	{
		Look.Color = C;
	}
	// The accent follows the main colour unless LogoTint replaces it.
	Look.Accent = Look.Color;
	if (Material->GetVectorParameterValue(TEXT("LogoTint"), C))
	{
		Look.Accent = C;
	}
	float S = 0.0f;
	if (Material->GetScalarParameterValue(TEXT("Glow"), S))
	{
		Look.Glow = FMath::Max(0.0f, S);
	}
	else if (Material->GetScalarParameterValue(TEXT("Brightness"), S))
	{
		// Brightness counts only when there is no Glow, and at a fifth of its value: 10 gives a
		// glow of 2.
		Look.Glow = FMath::Max(0.0f, S) * 0.2f;
	}
	if (Material->GetScalarParameterValue(TEXT("Roughness"), S))
	{
		Look.Roughness = FMath::Clamp(S, 0.02f, 1.0f);
	}
	if (Material->GetScalarParameterValue(TEXT("Metallic"), S))
	{
		Look.Metallic = FMath::Clamp(S, 0.0f, 1.0f);
	}
	if (const UMaterialInterface* Base = Material->GetBaseMaterial())
	{
		Look.bTranslucent = Base->bTranslucent;
	}
	UTexture2D* Text = nullptr;
	if (Material->GetTextureParameterValue(TEXT("Text"), Text) && Text)
	{
		Look.Text = Text;
		FLinearColor V;
		if (Material->GetVectorParameterValue(TEXT("Origin"), V))
		{
			Look.TextOrigin = FVector2D(V.R, V.G);
		}
		// A size with a zero side is ignored and the default stays.
		if (Material->GetVectorParameterValue(TEXT("Size"), V) && V.R != 0.0f && V.G != 0.0f)
		{
			Look.TextSize = FVector2D(V.R, V.G);
		}
	}
	return Look;
}

int32 FHVWorldScene::NumInstances() const
{
	int32 N = 0;
	for (const FHVSceneBatch& B : Batches)
	{
		N += B.Instances.Num();
	}
	return N;
}

// Fills in the view rectangle, matrices and focus. bHasView is cleared first and set last, so an
// early return leaves the scene marked as having no view.
void HVSetSceneView(FHVWorldScene& Scene, const AActor* ViewTarget, FIntPoint Size)
{
	Scene.bHasView = false;
	if (!IsValid(ViewTarget) || Size.X <= 0 || Size.Y <= 0)
	{
		return;
	}
	// A target that isn't a camera is viewed from its root component, with a 90 degree field of
	// view.
	const USceneComponent* Eye = ViewTarget->GetRootComponent();
	double Fov = 90.0;
	Scene.ViewX = 0;
	Scene.ViewY = 0;
	Scene.ViewWidth = Size.X;
	Scene.ViewHeight = Size.Y;
	if (const ACameraActor* Camera = Cast<ACameraActor>(ViewTarget); Camera && Camera->GetCameraComponent())
	{
		const UCameraComponent* C = Camera->GetCameraComponent();
		Eye = C;
		Fov = C->FieldOfView;
		if (C->bConstrainAspectRatio && C->AspectRatio > 0.0f)
		{
			// The picture keeps its shape; bars fill the rest.
			const double Want = C->AspectRatio;
			// A window wider than the wanted shape gets bars at the sides, otherwise above and
			// below. At 2000x1000 with a ratio of 1.5 the picture is 1500 wide and starts at X
			// 250.
			if (double(Size.X) / Size.Y > Want)
			{
				Scene.ViewWidth = FMath::Max(1, int32(Size.Y * Want + 0.5));
				Scene.ViewX = (Size.X - Scene.ViewWidth) / 2;
			}
			else
			{
				Scene.ViewHeight = FMath::Max(1, int32(Size.X / Want + 0.5));
				Scene.ViewY = (Size.Y - Scene.ViewHeight) / 2;
			}
		}
	}
	if (!Eye)
	{
		return;
	}
	const FTransform T = Eye->GetComponentTransform();
	FVector F, R, U;
	T.Rotation.GetAxes(F, R, U);
	const FVector L = T.Translation;
	Scene.View = FHVMat4::View(R, U, F, L);
	// The field of view is horizontal; the vertical one follows the picture's shape.
	const double Focal = 1.0 / std::tan(FMath::DegreesToRadians(FMath::Clamp(Fov, 1.0, 170.0)) / 2);
	const double Aspect = double(Scene.ViewWidth) / Scene.ViewHeight;
	FHVMat4 P;
	P.At(0, 0) = float(Focal);
	// With a 90 degree view at 1600x900, Focal is 1 and this is about 1.78, which makes the
	// vertical angle about 59 degrees.
	P.At(1, 1) = float(Focal * Aspect);
	// These two terms map depth to OpenGL's clip range: a point 10 units ahead lands on -1 and one
	// 60000 ahead on +1.
	P.At(2, 2) = float((FarPlane + NearPlane) / (NearPlane - FarPlane));
	P.At(2, 3) = float(2 * FarPlane * NearPlane / (NearPlane - FarPlane));
	// The camera looks down negative Z in view space, so this makes clip W the distance ahead,
	// which HVProjectToPixel tests.
	P.At(3, 2) = -1.0f;
	P.At(3, 3) = 0.0f;
	Scene.Projection = P;
	Scene.ViewLocation = L;
	// When looking down, the focus is where the view line meets the plane Z = 0: from 1500 up with
	// F.Z at -0.5 it lies 3000 along. Level or upward views never meet it ahead, and nearly level
	// ones meet it very far off, so they use a point 2000 ahead.
	Scene.Focus = F.Z < -0.05 ? L + F * (-L.Z / F.Z) : L + F * 2000.0;
	Scene.bHasView = true;
}

// Returns false, leaving OutPixel alone, with no view or a point not in front of the eye. A point
// ahead but outside the picture still returns true, with a pixel beyond the view rectangle.
bool HVProjectToPixel(const FHVWorldScene& Scene, const FVector& Point, FVector2D& OutPixel)
{
	if (!Scene.bHasView)
	{
		return false;
	}
	float Clip[4];
	(Scene.Projection * Scene.View).Project(Point, Clip);
	// Dividing by a negative W would mirror points behind the eye into the picture, and zero can't
	// be divided by.
	if (Clip[3] <= 0.0f)
	{
		return false;
	}
	const double X = Clip[0] / Clip[3];
	const double Y = Clip[1] / Clip[3];
	// Pixels count down from the top while clip Y points up, hence the flip. The bars are
	// included: X of 0.5 in a picture 1500 wide starting at 250 gives pixel 1375.
	OutPixel = FVector2D(Scene.ViewX + (X * 0.5 + 0.5) * Scene.ViewWidth,
		Scene.ViewY + (0.5 - Y * 0.5) * Scene.ViewHeight);
	return true;
}

// Builds a fresh scene, so it has no earlier storage to reuse.
FHVWorldScene HVExtractScene(const UWorld& World, const AActor* ViewTarget, FIntPoint Size)
{
	FHVWorldScene Scene;
	HVExtractScene(World, ViewTarget, Size, Scene);
	return Scene;
}

void HVExtractScene(const UWorld& World, const AActor* ViewTarget, FIntPoint Size, FHVWorldScene& Scene)
{
	// Everything starts over; only the lists' storage is kept.
	TArray<FHVSceneBatch> Spare = MoveTemp(Scene.Batches);
	// The lists are moved out before the scene is overwritten, since the assignment would
	// otherwise discard their storage.
	TArray<FHVSceneSection> Sections = MoveTemp(Scene.Sections);
	TArray<FHVSceneLight> Lights = MoveTemp(Scene.Lights);
	Scene = FHVWorldScene();
	Sections.Reset();
	Lights.Reset();
	Scene.Sections = MoveTemp(Sections);
	Scene.Lights = MoveTemp(Lights);
	Scene.Batches.Reserve(Spare.Num());
	HVSetSceneView(Scene, ViewTarget, Size);
	if (!Scene.bHasView)
	{
		return;
	}
	FBatcher Batcher(Scene, Spare);
	bool bAnyCaster = false;
	for (const TWeakObjectPtr<UActorComponent>& Weak : World.GetRegisteredComponents())
	{
		// The registry holds weak pointers, so a component may be gone by now; the null test
		// covers that as well as components of other kinds.
		const USceneComponent* C = Cast<USceneComponent>(Weak.Get());
		if (!C || !C->IsVisibleInTree())
		{
			continue;
		}
		if (const UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(C))
		{
			AddStaticMesh(Scene, Batcher, *Mesh, bAnyCaster);
		}
		else if (const USkeletalMeshComponent* Figure = Cast<USkeletalMeshComponent>(C))
		{
			AddFigure(Scene, Batcher, *Figure, bAnyCaster);
		}
		else if (const UProceduralMeshComponent* Proc = Cast<UProceduralMeshComponent>(C))
		{
			const FHVMat4 T = FHVMat4::FromTransform(Proc->GetComponentTransform());
			for (int32 i = 0; i < Proc->GetNumSections(); ++i)
			{
				const FProcMeshSection* S = Proc->GetProcMeshSection(i);
				if (!S || !S->bSectionVisible || S->Triangles.IsEmpty())
				{
					continue;
				}
				FHVSceneSection& Out = Scene.Sections.AddDefaulted_GetRef();
				Out.Component = Proc;
				Out.Index = i;
				// The scene borrows the section from its component rather than copying it, so it
				// holds only while that component keeps the section.
				Out.Section = S;
				Out.Transform = T;
				Out.Look = HVMaterialLook(Proc->GetMaterial(i));
				// Sections stay in the order they were found, each carrying its priority; the sort
				// at the end covers batches only.
				Out.SortPriority = Proc->TranslucencySortPriority;
			}
		}
		else if (const UPointLightComponent* Light = Cast<UPointLightComponent>(C))
		{
			// Spot lights arrive here too, as a kind of point light, and AddLight tells them
			// apart.
			AddLight(Scene, *Light);
		}
		else if (const UDirectionalLightComponent* Moon = Cast<UDirectionalLightComponent>(C))
		{
			// The first directional light with a positive intensity becomes the moon, and later
			// ones are ignored.
			if (!Scene.bMoon && Moon->Intensity > 0.0f)
			{
				Scene.bMoon = true;
				Scene.MoonDirection = Moon->GetComponentRotation().GetAxis(EAxis::X);
				FLinearColor Col = Moon->LightColor;
				if (Moon->bColorIsSRGB)
				{
					Col = FLinearColor(ToLinear(Col.R), ToLinear(Col.G), ToLinear(Col.B), 1.0f);
				}
				Scene.MoonColor = FLinearColor(Col.R * Moon->Intensity, Col.G * Moon->Intensity,
					Col.B * Moon->Intensity, 1.0f);
				Scene.bMoonShadow = Moon->CastShadows;
			}
		}
		else if (const UExponentialHeightFogComponent* Fog = Cast<UExponentialHeightFogComponent>(C))
		{
			// Only the first visible fog counts.
			if (!Scene.bFog)
			{
				Scene.bFog = true;
				Scene.FogDensity = FMath::Max(0.0f, Fog->FogDensity);
				Scene.FogHeightFalloff = FMath::Max(0.0f, Fog->FogHeightFalloff);
				Scene.FogHeight = float(Fog->GetComponentLocation().Z);
				Scene.FogColor = Fog->FogInscatteringLuminance;
			}
		}
	}
	// Without a caster the bounds were never set, so there is nothing to fit a shadow map to.
	Scene.bMoonShadow = Scene.bMoonShadow && bAnyCaster;
	for (FHVSceneLight& L : Scene.Lights)
	{
		L.Distance = FVector::Dist(L.Position, Scene.Focus);
	}
	std::stable_sort(Scene.Lights.begin(), Scene.Lights.end(),
		[](const FHVSceneLight& A, const FHVSceneLight& B) { return A.Distance < B.Distance; });
	if (Scene.Lights.Num() > FHVWorldScene::MaxSceneLights)
	{
		// Cuts the lights farthest from the focus, which the sort has put last.
		Scene.Lights.SetNum(FHVWorldScene::MaxSceneLights);
	}
	// Runs after the sort and the cut, because either would make the stored light indices point at
	// the wrong lights.
	AssignLights(Scene);
	// Translucent batches draw after the opaque ones, lower priorities first.
	std::stable_sort(Scene.Batches.begin(), Scene.Batches.end(), [](const FHVSceneBatch& A, const FHVSceneBatch& B) {
		if (A.bTranslucent != B.bTranslucent)
		{
			return !A.bTranslucent;
		}
		// Opaque batches all have priority 0, so the stable sort leaves them in the order they
		// were created, as it does translucent ones of equal priority.
		return A.SortPriority < B.SortPriority;
	});
}

// The world's meshes, made at load from the shapes their asset files name:
// "box", "cylinder" (upright), "sphere", "cone" (apex up), "plane" (facing +Z),
// each of the asset's Size and centred on its Origin, and the figures of
// skeletal meshes, built of such parts and posed from their animation.
#pragma once

#include "Platform/RenderGL/WorldMath.h"

class UAnimSequence;
struct FProcMeshSection;
class UStaticMesh;

struct FHVMeshVertex
{
	float Position[3];
	float Normal[3];
};

struct FHVMeshData
{
	TArray<FHVMeshVertex> Vertices;
	// Triangles, three vertex indices each.
	TArray<uint32> Indices;
	bool IsEmpty() const { return Indices.IsEmpty(); }
};

namespace HVWorldMeshes
{
// The unit shapes the figures are built from (and every mesh's base).
enum class EShape : uint8
{
	Box,
	Cylinder,
	Sphere,
	Cone,
	Plane,
};

// False for a name that is no shape (the mesh then draws nothing).
bool ShapeFromName(const FString& Name, EShape& Out);
// The shape filling -0.5..0.5 on each axis (the plane: Z = 0). Triangles
// wind counter-clockwise seen from outside (from above for the plane).
// bCoarse gives round shapes fewer faces, for pieces seen small.
FHVMeshData MakeUnitShape(EShape Shape, bool bCoarse = false);
// Whether the shape encloses a volume, so its faces turned away from a
// viewer are hidden by its others and need not be drawn.
inline bool IsClosedShape(EShape Shape) { return Shape != EShape::Plane; }
// Whether the coarse shape differs from the full one.
inline bool IsRoundShape(EShape Shape)
{
	return Shape == EShape::Cylinder || Shape == EShape::Sphere || Shape == EShape::Cone;
}
// Appends Section's triangles to Out, their indices moved up by Base, and
// gives how many indices it appended. A fan (every triangle (0, i + 1, i), as
// the vision cones are) leaves out the rim points where its rim runs straight
// to within a centimetre: long thin slivers cost a software rasteriser nearly
// as much as wide triangles, and the straight runs along walls give many.
int32 AppendSectionTriangles(const FProcMeshSection& Section, uint32 Base, TArray<uint32>& Out);
// Size and origin of a mesh as a transform of its unit shape.
FHVMat4 ShapeTransform(const FVector& Size, const FVector& Origin);

// One part of a posed figure: a unit shape placed in the figure's space.
struct FFigurePart
{
	EShape Shape = EShape::Box;
	FHVMat4 Transform;
	// Drawn in the accent colour, glowing (visor, chest stripe).
	bool bAccent = false;
};

// The figure of the given size (width, depth, height) posed Position seconds
// into Anim (standing still without one): legs and arms swing, the body bobs
// and leans, the right arm reaches, the body topples, as the animation says.
TArray<FFigurePart> PoseFigure(const FVector& Size, const UAnimSequence* Anim, float Position);
}

#include "Platform/RenderGL/WorldMeshes.h"

#include "Platform/Engine/AnimSequence.h"
#include "Platform/Engine/ProceduralMeshComponent.h"

namespace
{
using HVWorldMeshes::EShape;

void AddVertex(FHVMeshData& M, double X, double Y, double Z, double NX, double NY, double NZ)
{
	M.Vertices.Add(FHVMeshVertex{{float(X), float(Y), float(Z)}, {float(NX), float(NY), float(NZ)}});
}

void AddQuad(FHVMeshData& M, uint32 A, uint32 B, uint32 C, uint32 D)
{
	M.Indices.Append({A, B, C, A, C, D});
}

FHVMeshData Box()
{
	FHVMeshData M;
	// Each face: its normal axis and sign, then two in-face axes.
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		for (const double Sign : {-1.0, 1.0})
		{
			const uint32 First = uint32(M.Vertices.Num());
			const int32 U = (Axis + 1) % 3;
			const int32 V = (Axis + 2) % 3;
			for (const auto& Corner : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}})
			{
				double P[3] = {0, 0, 0};
				double N[3] = {0, 0, 0};
				P[Axis] = 0.5 * Sign;
				P[U] = 0.5 * Corner.first;
				P[V] = 0.5 * Corner.second;
				N[Axis] = Sign;
				AddVertex(M, P[0], P[1], P[2], N[0], N[1], N[2]);
			}
			// Counter-clockwise seen from outside, as every shape is wound.
			if (Sign > 0)
			{
				AddQuad(M, First, First + 1, First + 2, First + 3);
			}
			else
			{
				AddQuad(M, First, First + 3, First + 2, First + 1);
			}
		}
	}
	return M;
}

// An upright round shape from Z -0.5 to 0.5 whose radius goes from
// BottomRadius to TopRadius, with both ends closed.
FHVMeshData Round(double BottomRadius, double TopRadius, int32 Segments)
{
	FHVMeshData M;
	// The side's normals lean by the slope.
	const double Slope = BottomRadius - TopRadius;
	const double Len = std::sqrt(1.0 + Slope * Slope);
	for (int32 i = 0; i <= Segments; ++i)
	{
		const double A = 2 * PI * i / Segments;
		const double C = std::cos(A);
		const double S = std::sin(A);
		AddVertex(M, C * BottomRadius, S * BottomRadius, -0.5, C / Len, S / Len, Slope / Len);
		AddVertex(M, C * TopRadius, S * TopRadius, 0.5, C / Len, S / Len, Slope / Len);
	}
	// Where an end narrows to a point, its half of each quad has no area.
	for (int32 i = 0; i < Segments; ++i)
	{
		const uint32 B = uint32(2 * i);
		if (BottomRadius > 0)
		{
			M.Indices.Append({B, B + 2, B + 3});
		}
		if (TopRadius > 0)
		{
			M.Indices.Append({B, B + 3, B + 1});
		}
	}
	for (const double Z : {-0.5, 0.5})
	{
		const double Radius = Z < 0 ? BottomRadius : TopRadius;
		if (Radius <= 0)
		{
			continue;
		}
		const uint32 Centre = uint32(M.Vertices.Num());
		AddVertex(M, 0, 0, Z, 0, 0, Z * 2);
		for (int32 i = 0; i <= Segments; ++i)
		{
			const double A = 2 * PI * i / Segments;
			AddVertex(M, std::cos(A) * Radius, std::sin(A) * Radius, Z, 0, 0, Z * 2);
		}
		for (int32 i = 0; i < Segments; ++i)
		{
			const uint32 A = Centre + 1 + uint32(i);
			// The bottom is seen from below.
			if (Z > 0)
			{
				M.Indices.Append({Centre, A, A + 1});
			}
			else
			{
				M.Indices.Append({Centre, A + 1, A});
			}
		}
	}
	return M;
}

FHVMeshData Sphere(int32 Rings, int32 Segments)
{
	FHVMeshData M;
	for (int32 r = 0; r <= Rings; ++r)
	{
		const double Phi = PI * r / Rings;
		for (int32 s = 0; s <= Segments; ++s)
		{
			const double Theta = 2 * PI * s / Segments;
			const double X = std::sin(Phi) * std::cos(Theta);
			const double Y = std::sin(Phi) * std::sin(Theta);
			const double Z = std::cos(Phi);
			AddVertex(M, X * 0.5, Y * 0.5, Z * 0.5, X, Y, Z);
		}
	}
	for (int32 r = 0; r < Rings; ++r)
	{
		for (int32 s = 0; s < Segments; ++s)
		{
			const uint32 A = uint32(r * (Segments + 1) + s);
			const uint32 B = A + Segments + 1;
			// The rings at the poles are points: one triangle each there.
			if (r + 1 < Rings)
			{
				M.Indices.Append({A, B, B + 1});
			}
			if (r > 0)
			{
				M.Indices.Append({A, B + 1, A + 1});
			}
		}
	}
	return M;
}

FHVMeshData Plane()
{
	FHVMeshData M;
	AddVertex(M, -0.5, -0.5, 0, 0, 0, 1);
	AddVertex(M, 0.5, -0.5, 0, 0, 0, 1);
	AddVertex(M, 0.5, 0.5, 0, 0, 0, 1);
	AddVertex(M, -0.5, 0.5, 0, 0, 0, 1);
	AddQuad(M, 0, 1, 2, 3);
	return M;
}

// A unit shape stretched to Size with its centre at Centre.
FHVMat4 Part(const FHVMat4& Frame, double CX, double CY, double CZ, double SX, double SY, double SZ)
{
	return Frame * FHVMat4::Translation(CX, CY, CZ) * FHVMat4::Scale(SX, SY, SZ);
}
}

namespace HVWorldMeshes
{
bool ShapeFromName(const FString& Name, EShape& Out)
{
	static const TPair<const TCHAR*, EShape> Names[] = {{TEXT("box"), EShape::Box},
		{TEXT("cylinder"), EShape::Cylinder}, {TEXT("sphere"), EShape::Sphere}, {TEXT("cone"), EShape::Cone},
		{TEXT("plane"), EShape::Plane}};
	for (const auto& [Text, Shape] : Names)
	{
		if (Name == Text)
		{
			Out = Shape;
			return true;
		}
	}
	return false;
}

FHVMeshData MakeUnitShape(EShape Shape, bool bCoarse)
{
	// Segments around: multiples of four, so round shapes reach their full
	// width on both axes.
	const int32 Around = bCoarse ? 8 : 16;
	switch (Shape)
	{
	case EShape::Box:
		return Box();
	case EShape::Cylinder:
		return Round(0.5, 0.5, Around);
	case EShape::Sphere:
		return bCoarse ? Sphere(4, 8) : Sphere(8, 12);
	case EShape::Cone:
		return Round(0.5, 0.0, Around);
	case EShape::Plane:
		return Plane();
	}
	return FHVMeshData();
}

int32 AppendSectionTriangles(const FProcMeshSection& Data, uint32 Base, TArray<uint32>& Out)
{
	const TArray<int32>& T = Data.Triangles;
	const TArray<FVector>& P = Data.Vertices;
	const int32 Last = P.Num() - 1;
	bool bFan = Last >= 3 && T.Num() == 3 * (Last - 1);
	for (int32 t = 0; bFan && t < Last - 1; ++t)
	{
		bFan = T[3 * t] == 0 && T[3 * t + 1] == t + 2 && T[3 * t + 2] == t + 1;
	}
	if (!bFan)
	{
		for (int32 Index : T)
		{
			Out.Add(Base + uint32(Index));
		}
		return T.Num();
	}
	constexpr double Tolerance = 1.0;
	// Rim points a single triangle may span at most, which bounds the checks.
	constexpr int32 LongestRun = 16;
	// Whether every rim point strictly between A and B lies within Tolerance
	// of the segment from A to B.
	auto Straight = [&P](int32 A, int32 B) {
		const FVector AB = P[B] - P[A];
		const double Length2 = AB.SizeSquared();
		for (int32 M = A + 1; M < B; ++M)
		{
			const FVector AM = P[M] - P[A];
			const double Along = Length2 > 0 ? FMath::Clamp(FVector::DotProduct(AM, AB) / Length2, 0.0, 1.0) : 0.0;
			if ((AM - AB * Along).SizeSquared() > Tolerance * Tolerance)
			{
				return false;
			}
		}
		return true;
	};
	const int32 Start = Out.Num();
	int32 Anchor = 1;
	for (int32 Next = 2; Next <= Last; ++Next)
	{
		// Next - 1 is kept when the rim bends there (or the run is long).
		if (Next == Last || Next - Anchor >= LongestRun || !Straight(Anchor, Next + 1))
		{
			Out.Append({Base, Base + uint32(Next), Base + uint32(Anchor)});
			Anchor = Next;
		}
	}
	return Out.Num() - Start;
}

FHVMat4 ShapeTransform(const FVector& Size, const FVector& Origin)
{
	return FHVMat4::Translation(Origin.X, Origin.Y, Origin.Z) * FHVMat4::Scale(Size.X, Size.Y, Size.Z);
}

TArray<FFigurePart> PoseFigure(const FVector& Size, const UAnimSequence* Anim, float Position)
{
	const double W = Size.X;
	const double D = Size.Y;
	const double H = Size.Z;
	double Phase = 0.0;
	if (Anim && Anim->Length > 0.0f)
	{
		Phase = FMath::Clamp(double(Position) / Anim->Length, 0.0, 1.0);
	}
	const double Cycle = std::sin(2 * PI * Phase);
	const double Stride = Anim ? Anim->Stride * Cycle : 0.0;
	const double Swing = Anim ? Anim->Swing * Cycle : 0.0;
	const double Bob = Anim ? Anim->Bob * std::fabs(Cycle) : 0.0;
	const double Lean = Anim ? Anim->Lean : 0.0;
	const double Reach = Anim ? Anim->Reach * std::sin(PI * Phase) : 0.0;
	// Eased so the fall starts slowly and lands.
	const double Topple = Anim ? Anim->Topple * Phase * Phase * (3 - 2 * Phase) : 0.0;

	TArray<FFigurePart> Parts;
	auto Add = [&Parts](EShape Shape, const FHVMat4& T, bool bAccent = false) {
		Parts.Add(FFigurePart{Shape, T, bAccent});
	};
	// The whole body tips backward about the feet, then rises with its steps.
	const FHVMat4 Body = FHVMat4::SwingForward(Topple) * FHVMat4::Translation(0, 0, Bob);
	const double HipZ = 0.5 * H;
	const double LegLength = HipZ;
	for (const double Side : {-1.0, 1.0})
	{
		const FHVMat4 Hip = Body * FHVMat4::Translation(0, Side * 0.24 * W, HipZ) * FHVMat4::SwingForward(Side * Stride);
		Add(EShape::Box, Part(Hip, 0, 0, -LegLength / 2, 0.34 * D, 0.32 * W, LegLength));
	}
	// Above the hips the body leans as one.
	const FHVMat4 Upper = Body * FHVMat4::Translation(0, 0, HipZ) * FHVMat4::SwingForward(-Lean);
	const double TorsoHeight = 0.33 * H;
	Add(EShape::Box, Part(Upper, 0, 0, TorsoHeight / 2, D, 0.86 * W, TorsoHeight));
	// A stripe across the chest.
	Add(EShape::Box, Part(Upper, D / 2 + 0.5, 0, 0.7 * TorsoHeight, 1.5, 0.7 * W, 0.06 * H), true);
	const double HeadSize = 0.14 * H;
	const double HeadZ = TorsoHeight + 0.03 * H + HeadSize / 2;
	Add(EShape::Sphere, Part(Upper, 0, 0, HeadZ, HeadSize * 0.95, HeadSize * 0.85, HeadSize));
	// The visor: a band over the eyes.
	Add(EShape::Box, Part(Upper, HeadSize * 0.36, 0, HeadZ + 0.1 * HeadSize, 0.3 * HeadSize, 0.75 * HeadSize,
				0.22 * HeadSize), true);
	const double ArmLength = 0.36 * H;
	for (const double Side : {-1.0, 1.0})
	{
		// Each arm swings against the leg on its side; the right arm also reaches.
		const double Forward = -Side * Swing + (Side > 0 ? Reach : 0.0);
		const FHVMat4 Shoulder = Upper * FHVMat4::Translation(0, Side * 0.53 * W, TorsoHeight - 0.02 * H) *
			FHVMat4::SwingForward(Forward);
		Add(EShape::Box, Part(Shoulder, 0, 0, -ArmLength / 2, 0.2 * W, 0.2 * W, ArmLength));
	}
	return Parts;
}
}

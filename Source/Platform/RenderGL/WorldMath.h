// 4x4 float matrices for the world renderer, column-major as GL reads them.
// World space is the engine's: X forward, Y right, Z up.
#pragma once

#include "Platform/Core/CoreMinimal.h"

#include <cmath>

struct FHVMat4
{
	// M[Column * 4 + Row].
	float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

	float& At(int32 Row, int32 Column) { return M[Column * 4 + Row]; }
	float At(int32 Row, int32 Column) const { return M[Column * 4 + Row]; }

	static FHVMat4 Identity() { return FHVMat4(); }

	// Columns: the rotated axes scaled, then the translation.
	static FHVMat4 FromTransform(const FTransform& T)
	{
		FVector X, Y, Z;
		T.Rotation.GetAxes(X, Y, Z);
		X *= T.Scale3D.X;
		Y *= T.Scale3D.Y;
		Z *= T.Scale3D.Z;
		FHVMat4 R;
		const FVector* Axes[3] = {&X, &Y, &Z};
		for (int32 C = 0; C < 3; ++C)
		{
			R.At(0, C) = float(Axes[C]->X);
			R.At(1, C) = float(Axes[C]->Y);
			R.At(2, C) = float(Axes[C]->Z);
		}
		R.At(0, 3) = float(T.Translation.X);
		R.At(1, 3) = float(T.Translation.Y);
		R.At(2, 3) = float(T.Translation.Z);
		return R;
	}

	static FHVMat4 Translation(double X, double Y, double Z)
	{
		FHVMat4 R;
		R.At(0, 3) = float(X);
		R.At(1, 3) = float(Y);
		R.At(2, 3) = float(Z);
		return R;
	}

	static FHVMat4 Scale(double X, double Y, double Z)
	{
		FHVMat4 R;
		R.At(0, 0) = float(X);
		R.At(1, 1) = float(Y);
		R.At(2, 2) = float(Z);
		return R;
	}

	// A view from Eye whose right, up and forward axes are R, U and F (unit,
	// at right angles): the eye looks down its -Z, as GL's cameras do.
	static FHVMat4 View(const FVector& R, const FVector& U, const FVector& F, const FVector& Eye)
	{
		FHVMat4 V;
		const FVector Rows[3] = {R, U, F * -1.0};
		for (int32 Row = 0; Row < 3; ++Row)
		{
			V.At(Row, 0) = float(Rows[Row].X);
			V.At(Row, 1) = float(Rows[Row].Y);
			V.At(Row, 2) = float(Rows[Row].Z);
			V.At(Row, 3) = float(-FVector::DotProduct(Rows[Row], Eye));
		}
		return V;
	}

	// Turns about the Y axis so that a limb hanging down (-Z) swings toward
	// +X by Degrees.
	static FHVMat4 SwingForward(double Degrees)
	{
		const double A = Degrees * PI / 180.0;
		FHVMat4 R;
		R.At(0, 0) = float(std::cos(A));
		R.At(0, 2) = float(-std::sin(A));
		R.At(2, 0) = float(std::sin(A));
		R.At(2, 2) = float(std::cos(A));
		return R;
	}

	FHVMat4 operator*(const FHVMat4& B) const
	{
		FHVMat4 R;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				float S = 0.0f;
				for (int32 K = 0; K < 4; ++K)
				{
					S += At(Row, K) * B.At(K, Col);
				}
				R.At(Row, Col) = S;
			}
		}
		return R;
	}

	double Determinant() const
	{
		// Expanded along the first row, over 2x2 minors of the lower two rows.
		auto Minor2 = [this](int32 C0, int32 C1) { return double(At(2, C0)) * At(3, C1) - double(At(2, C1)) * At(3, C0); };
		auto Minor3 = [&](int32 C0, int32 C1, int32 C2) {
			return At(1, C0) * Minor2(C1, C2) - At(1, C1) * Minor2(C0, C2) + At(1, C2) * Minor2(C0, C1);
		};
		return At(0, 0) * Minor3(1, 2, 3) - At(0, 1) * Minor3(0, 2, 3) + At(0, 2) * Minor3(0, 1, 3) -
			At(0, 3) * Minor3(0, 1, 2);
	}

	FVector TransformPoint(const FVector& P) const
	{
		return FVector(At(0, 0) * P.X + At(0, 1) * P.Y + At(0, 2) * P.Z + At(0, 3),
			At(1, 0) * P.X + At(1, 1) * P.Y + At(1, 2) * P.Z + At(1, 3),
			At(2, 0) * P.X + At(2, 1) * P.Y + At(2, 2) * P.Z + At(2, 3));
	}

	// Clip-space (x, y, z, w) of a point.
	void Project(const FVector& P, float Out[4]) const
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			Out[Row] = float(At(Row, 0) * P.X + At(Row, 1) * P.Y + At(Row, 2) * P.Z + At(Row, 3));
		}
	}
};

// FMath: scalar maths in strict IEEE double. Rounding to an integer is
// floor(x + 0.5) (so -2.5 gives -2); every conversion to an integer
// saturates and NaN gives 0, so none of them is undefined behaviour.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#undef PI
inline constexpr double UE_PI = 3.14159265358979323846;
// Same value as UE_PI, not twice it.
inline constexpr double UE_DOUBLE_PI = UE_PI;
inline constexpr double UE_SMALL_NUMBER = 1.e-8;
inline constexpr double UE_KINDA_SMALL_NUMBER = 1.e-4;
inline constexpr float UE_BIG_NUMBER = 3.4e+38f;
#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#define DOUBLE_SMALL_NUMBER UE_SMALL_NUMBER

struct FMath
{
	template <typename T>
	static constexpr T Min(T A, T B)
	{
		// Returns A unless B is strictly less, so ties give A, and a NaN on either side also gives
		// A.
		return B < A ? B : A;
	}
	template <typename T>
	static constexpr T Max(T A, T B)
	{
		return A < B ? B : A;
	}
	template <typename T>
	static constexpr T Min3(T A, T B, T C)
	{
		return Min(Min(A, B), C);
	}
	template <typename T>
	static constexpr T Max3(T A, T B, T C)
	{
		return Max(Max(A, B), C);
	}
	template <typename T>
	static constexpr T Clamp(T V, T Lo, T Hi)
	{
		// Expects Lo <= Hi. A NaN V fails both comparisons and is returned unchanged, so clamping
		// alone does not remove NaN.
		return V < Lo ? Lo : (Hi < V ? Hi : V);
	}
	template <typename T>
	static constexpr T Abs(T V)
	{
		return V < T(0) ? -V : V;
	}
	template <typename T>
	static constexpr T Sign(T V)
	{
		return V > T(0) ? T(1) : (V < T(0) ? T(-1) : T(0));
	}
	template <typename T>
	static constexpr T Square(T V)
	{
		return V * V;
	}
	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
	{
		// Alpha is not clamped, so values outside 0 to 1 extrapolate: A 10, B 20 and Alpha 1.5
		// give 25.
		return static_cast<T>(A + Alpha * (B - A));
	}

	static double Sqrt(double V) { return std::sqrt(V); }
	static float Sqrt(float V) { return std::sqrt(V); }
	static double InvSqrt(double V) { return 1.0 / std::sqrt(V); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static double Exp(double V) { return std::exp(V); }
	static double Loge(double V) { return std::log(V); }
	static double Sin(double V) { return std::sin(V); }
	static double Cos(double V) { return std::cos(V); }
	static double Tan(double V) { return std::tan(V); }
	static double Asin(double V) { return std::asin(V); }
	static double Acos(double V) { return std::acos(V); }
	static double Atan(double V) { return std::atan(V); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static double Fmod(double A, double B) { return std::fmod(A, B); }
	static double FloorToDouble(double V) { return std::floor(V); }
	static double CeilToDouble(double V) { return std::ceil(V); }
	static double RoundToDouble(double V) { return std::floor(V + 0.5); }
	// Measured from the floor, so the result is never negative for finite input: -1.25 gives 0.75,
	// while Fractional keeps the sign and gives -0.25.
	static double Frac(double V) { return V - std::floor(V); }
	static double Fractional(double V) { return V - std::trunc(V); }
	static bool IsNaN(double V) { return std::isnan(V); }
	static bool IsFinite(double V) { return std::isfinite(V); }
	static bool IsNearlyEqual(double A, double B, double Tolerance = UE_SMALL_NUMBER)
	{
		// The tolerance is absolute and inclusive, so large values need a larger one passed in.
		return std::fabs(A - B) <= Tolerance;
	}
	static bool IsNearlyZero(double V, double Tolerance = UE_SMALL_NUMBER) { return std::fabs(V) <= Tolerance; }

	// Truncation toward zero with saturation; NaN gives 0.
	static int32 SaturateToInt32(double V)
	{
		if (std::isnan(V))
		{
			return 0;
		}
		if (V >= 2147483647.0)
		{
			return std::numeric_limits<int32>::max();
		}
		if (V <= -2147483648.0)
		{
			return std::numeric_limits<int32>::min();
		}
		return static_cast<int32>(V);
	}
	static int64 SaturateToInt64(double V)
	{
		if (std::isnan(V))
		{
			return 0;
		}
		// This literal has no exact double and rounds to 2^63, one past the int64 maximum. The
		// test therefore has to be >=: with > alone, a V of exactly 2^63 would reach the cast and
		// overflow.
		if (V >= 9223372036854775807.0)
		{
			return std::numeric_limits<int64>::max();
		}
		if (V <= -9223372036854775808.0)
		{
			return std::numeric_limits<int64>::min();
		}
		return static_cast<int64>(V);
	}
	static int32 TruncToInt(double V) { return SaturateToInt32(V); }
	static int32 TruncToInt32(double V) { return SaturateToInt32(V); }
	static int64 TruncToInt64(double V) { return SaturateToInt64(V); }
	// Floors first because the saturating cast truncates toward zero: -2.5 becomes -3 here but -2
	// in TruncToInt.
	static int32 FloorToInt(double V) { return SaturateToInt32(std::floor(V)); }
	static int32 FloorToInt32(double V) { return FloorToInt(V); }
	static int64 FloorToInt64(double V) { return SaturateToInt64(std::floor(V)); }
	static int32 CeilToInt(double V) { return SaturateToInt32(std::ceil(V)); }
	static int32 RoundToInt(double V) { return SaturateToInt32(std::floor(V + 0.5)); }
	static int32 RoundToInt32(double V) { return RoundToInt(V); }
	static int64 RoundToInt64(double V) { return SaturateToInt64(std::floor(V + 0.5)); }
	static float RoundToFloat(float V) { return std::floor(V + 0.5f); }
	// std::nearbyint follows the current floating-point rounding mode; ties go to even under the
	// default mode, so 2.5 gives 2 and 3.5 gives 4.
	static double RoundHalfToEven(double V) { return std::nearbyint(V); }
	static double RoundHalfFromZero(double V) { return std::round(V); }

	static constexpr double RadiansToDegrees(double R) { return R * (180.0 / UE_PI); }
	static constexpr double DegreesToRadians(double D) { return D * (UE_PI / 180.0); }

	// Eases toward Target by a share of the remaining distance, so the step shrinks as it closes
	// in: from 0 to 10 with DeltaTime 0.1 and Speed 5 the share is 0.5 and the result 5. A Speed
	// of zero or less jumps straight to Target.
	static double FInterpTo(double Current, double Target, double DeltaTime, double Speed)
	{
		if (Speed <= 0.0)
		{
			return Target;
		}
		const double Dist = Target - Current;
		// The squared distance is compared, so the snap happens within 1e-4 of Target; without it
		// the value could keep creeping closer for many frames.
		if (Dist * Dist < UE_SMALL_NUMBER)
		{
			return Target;
		}
		// Capping the share at 1 stops a long frame from overshooting Target.
		return Current + Dist * Clamp(DeltaTime * Speed, 0.0, 1.0);
	}
	// Moves by at most Speed * DeltaTime whatever the distance: from 0 to 10 with Speed 5 and
	// DeltaTime 0.1 gives 0.5. Outside the snap distance a Speed of zero stays at Current, unlike
	// FInterpTo.
	static double FInterpConstantTo(double Current, double Target, double DeltaTime, double Speed)
	{
		const double Dist = Target - Current;
		if (Dist * Dist < UE_SMALL_NUMBER)
		{
			return Target;
		}
		const double Step = Speed * DeltaTime;
		return Current + Clamp(Dist, -Step, Step);
	}

	// The vector form of FInterpTo. VectorType needs subtraction, addition, scaling by a double
	// and SizeSquared().
	template <typename VectorType>
	static VectorType VInterpTo(const VectorType& Current, const VectorType& Target, double DeltaTime, double Speed)
	{
		if (Speed <= 0.0)
		{
			return Target;
		}
		const VectorType Dist = Target - Current;
		if (Dist.SizeSquared() < UE_SMALL_NUMBER)
		{
			return Target;
		}
		return Current + Dist * Clamp(DeltaTime * Speed, 0.0, 1.0);
	}
};

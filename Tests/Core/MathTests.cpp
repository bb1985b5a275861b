/*
 * Fixes the exact results of the maths helpers at their edges: halves, NaN, values too large for
 * an integer, and lengths near zero. Interpolation, rotation axes and margins are checked with
 * small numbers that can be worked out by hand.
 */
#include "Platform/Core/CoreMinimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FMath, RoundingIsFloorOfXPlusHalf)
{
	struct FCase
	{
		double X;
		int32 Round;
		int32 Floor;
		int32 Trunc;
	};
	// Rounding adds a half and floors, so -2.5 becomes floor(-2.0) = -2 and not -3.
	const FCase Cases[] = {{2.5, 3, 2, 2}, {-2.5, -2, -3, -2}, {-0.5, 0, -1, 0}, {0.49999999999999994, 1, 0, 0} /* the sum rounds up to 1.0 */,
		{-1.5, -1, -2, -1}, {1.4999, 1, 1, 1}, {-7.0, -7, -7, -7}};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FMath::RoundToInt(C.X), C.Round) << C.X;
		EXPECT_EQ(FMath::FloorToInt(C.X), C.Floor) << C.X;
		EXPECT_EQ(FMath::TruncToInt(C.X), C.Trunc) << C.X;
	}
	EXPECT_EQ(FMath::RoundHalfToEven(2.5), 2.0);
	EXPECT_EQ(FMath::RoundHalfToEven(3.5), 4.0);
}

TEST(FMath, IntegerConversionsSaturate)
{
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	const double Inf = std::numeric_limits<double>::infinity();
	EXPECT_EQ(FMath::RoundToInt(NaN), 0);
	EXPECT_EQ(FMath::TruncToInt(1e300), std::numeric_limits<int32>::max());
	EXPECT_EQ(FMath::FloorToInt(-Inf), std::numeric_limits<int32>::min());
	// Nothing saturates here: adding a half gives 2147483647.9, which floors to the largest int32.
	EXPECT_EQ(FMath::RoundToInt(2147483647.4), 2147483647);
	EXPECT_EQ(FMath::TruncToInt64(-1e300), std::numeric_limits<int64>::min());
}

TEST(FMath, VInterpTo)
{
	const FVector A(0, 0, 0);
	const FVector B(10, 0, 0);
	// A speed of 0 means jump to the target. Otherwise the step is time times speed, so 0.1 * 5
	// goes half way.
	EXPECT_EQ(FMath::VInterpTo(A, B, 0.1, 0.0), B);
	EXPECT_TRUE(FMath::VInterpTo(A, B, 0.1, 5.0).Equals(FVector(5, 0, 0)));
	EXPECT_EQ(FMath::VInterpTo(A, B, 1.0, 5.0), B); // alpha clamps to 1
	// A gap of 0.00005 is close enough to return the target itself. A plain step of 0.1 would
	// leave 0.000045.
	EXPECT_EQ(FMath::VInterpTo(FVector(10, 0, 0.00005), B, 0.1, 1.0), B);
}

TEST(FRotator, AxesMatchTheGameCamera)
{
	const FRotator R(-57, -90, 0);
	// The numbers are cos 57 = 0.5446 and sin 57 = 0.8387, turned by a yaw of -90.
	EXPECT_TRUE(R.GetAxis(EAxis::X).Equals(FVector(0, -0.5446, -0.8387), 1e-4));
	EXPECT_TRUE(R.GetAxis(EAxis::Y).Equals(FVector(1, 0, 0), 1e-4));
	EXPECT_TRUE(R.GetAxis(EAxis::Z).Equals(FVector(0, -0.8387, 0.5446), 1e-4));
	const FRotator Rolled(20, 35, 60);
	const FVector V(3, -4, 5);
	EXPECT_TRUE(Rolled.UnrotateVector(Rolled.RotateVector(V)).Equals(V, 1e-9));
	EXPECT_NEAR(Rolled.RotateVector(V).Size(), V.Size(), 1e-9);
	EXPECT_TRUE(FVector(0, 5, 0).Rotation().Equals(FRotator(0, 90, 0)));
}

TEST(FVector, NormaliseKeepsUnitLengthOrZero)
{
	FVector V(3, 4, 0);
	EXPECT_TRUE(V.Normalize());
	EXPECT_NEAR(V.SizeSquared(), 1.0, 1e-12);
	FVector Tiny(1e-5, 0, 0);
	// A vector too short to normalise is set to zero as well as reported.
	EXPECT_FALSE(Tiny.Normalize());
	EXPECT_EQ(Tiny, FVector::ZeroVector);
}

TEST(FMargin, Constructors)
{
	EXPECT_EQ(FMargin(4), FMargin(4, 4, 4, 4));
	EXPECT_EQ(FMargin(2, 3), FMargin(2, 3, 2, 3));
	// The size is left plus right and top plus bottom: 1 + 3 and 2 + 4.
	EXPECT_EQ(FMargin(1, 2, 3, 4).GetDesiredSize(), FVector2D(4, 6));
}

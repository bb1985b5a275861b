// Vectors, rotators, transforms, colours and small geometry records.
#pragma once

#include "MathUtility.h"
#include "String.h"

// Integer pair with exact equality. The arithmetic is plain int32, so callers must keep results in
// range.
struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	// The type is still incomplete inside its own body, so its constants are declared const here
	// and defined as inline constexpr after the closing brace. The other types below follow the
	// same pattern.
	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	constexpr bool operator==(const FIntPoint& O) const { return X == O.X && Y == O.Y; }
	constexpr bool operator!=(const FIntPoint& O) const { return !(*this == O); }
	constexpr FIntPoint operator+(const FIntPoint& O) const { return FIntPoint(X + O.X, Y + O.Y); }
	constexpr FIntPoint operator-(const FIntPoint& O) const { return FIntPoint(X - O.X, Y - O.Y); }
	constexpr FIntPoint operator*(int32 S) const { return FIntPoint(X * S, Y * S); }
	FIntPoint& operator+=(const FIntPoint& O)
	{
		X += O.X;
		Y += O.Y;
		return *this;
	}
	FIntPoint& operator-=(const FIntPoint& O)
	{
		X -= O.X;
		Y -= O.Y;
		return *this;
	}
};
inline constexpr FIntPoint FIntPoint::ZeroValue{0, 0};
// An ordinary value to the operators: adding (1, 1) to it gives (0, 0), so compare against it
// before doing arithmetic.
inline constexpr FIntPoint FIntPoint::NoneValue{-1, -1};

// Hashes the same two fields that operator== compares, so equal points get equal hashes. A field
// added to one must be added to the other.
inline uint32 GetTypeHash(const FIntPoint& P)
{
	return HashCombine(GetTypeHash(P.X), GetTypeHash(P.Y));
}

// Three-integer counterpart of FIntPoint, with exact equality and no arithmetic.
struct FIntVector
{
	int32 X = 0;
	int32 Y = 0;
	int32 Z = 0;
	constexpr FIntVector() = default;
	constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
	constexpr bool operator==(const FIntVector& O) const { return X == O.X && Y == O.Y && Z == O.Z; }
};

// Pair of doubles. Operators work per component, and only the named functions treat it as a
// geometric length or direction.
struct FVector2D
{
	double X = 0;
	double Y = 0;

	constexpr FVector2D() = default;
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
	// Explicit, so a bare number cannot silently become a vector, as in V + 1.
	explicit constexpr FVector2D(double V) : X(V), Y(V) {}
	// A double holds any int32 exactly, so this direction loses nothing; IntPoint goes back by
	// rounding.
	explicit constexpr FVector2D(const FIntPoint& P) : X(P.X), Y(P.Y) {}
	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;

	constexpr FVector2D operator+(const FVector2D& O) const { return {X + O.X, Y + O.Y}; }
	constexpr FVector2D operator-(const FVector2D& O) const { return {X - O.X, Y - O.Y}; }
	constexpr FVector2D operator*(double S) const { return {X * S, Y * S}; }
	constexpr FVector2D operator*(const FVector2D& O) const { return {X * O.X, Y * O.Y}; }
	constexpr FVector2D operator/(double S) const { return {X / S, Y / S}; }
	// Divides per component with no zero check; both components of O must be non-zero for a finite
	// result.
	constexpr FVector2D operator/(const FVector2D& O) const { return {X / O.X, Y / O.Y}; }
	constexpr FVector2D operator-() const { return {-X, -Y}; }
	FVector2D& operator+=(const FVector2D& O)
	{
		X += O.X;
		Y += O.Y;
		return *this;
	}
	FVector2D& operator-=(const FVector2D& O)
	{
		X -= O.X;
		Y -= O.Y;
		return *this;
	}
	FVector2D& operator*=(double S)
	{
		X *= S;
		Y *= S;
		return *this;
	}
	// Exact comparison. Use Equals for computed values, where rounding can leave tiny differences.
	constexpr bool operator==(const FVector2D& O) const { return X == O.X && Y == O.Y; }
	constexpr bool operator!=(const FVector2D& O) const { return !(*this == O); }
	double Size() const { return std::sqrt(X * X + Y * Y); }
	// Saves the square root. Compare it with a squared limit: for a radius of 5, test against 25.
	constexpr double SizeSquared() const { return X * X + Y * Y; }
	static double Distance(const FVector2D& A, const FVector2D& B) { return (A - B).Size(); }
	static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A.X * B.X + A.Y * B.Y; }
	FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
	{
		const double S = SizeSquared();
		// The tolerance applies to the squared length. With a tolerance of 0.01, a vector of
		// length 0.05 has square 0.0025 and becomes zero. This test also keeps the division below
		// away from zero for a positive tolerance.
		if (S < Tolerance)
		{
			return ZeroVector;
		}
		return *this * (1.0 / std::sqrt(S));
	}
	// Tests each component separately, not the distance: with tolerance 1, an offset of (0.9, 0.9)
	// passes although its length is about 1.27.
	bool Equals(const FVector2D& O, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return std::fabs(X - O.X) <= Tolerance && std::fabs(Y - O.Y) <= Tolerance;
	}
	FIntPoint IntPoint() const { return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y)); }
};
// Lets the scalar stand on the left as well, giving the same result as V * S.
inline constexpr FVector2D operator*(double S, const FVector2D& V)
{
	return V * S;
}
inline constexpr FVector2D FVector2D::ZeroVector{0, 0};
inline constexpr FVector2D FVector2D::UnitVector{1, 1};

// A forward declaration is enough because FVector only names FRotator as a return type. FRotator's
// own functions return FVector, so one of the two has to come first.
struct FRotator;

// Triple of doubles for positions, directions and scales. The constants below fix the axes: X is
// forward, Y is right and Z is up, which GetAxes matches at zero rotation.
struct FVector
{
	double X = 0;
	double Y = 0;
	double Z = 0;

	constexpr FVector() = default;
	constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
	explicit constexpr FVector(double V) : X(V), Y(V), Z(V) {}
	// Lifts a 2D point to 3D, with the height given separately.
	constexpr FVector(const FVector2D& V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}
	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;

	constexpr FVector operator+(const FVector& O) const { return {X + O.X, Y + O.Y, Z + O.Z}; }
	constexpr FVector operator-(const FVector& O) const { return {X - O.X, Y - O.Y, Z - O.Z}; }
	constexpr FVector operator*(double S) const { return {X * S, Y * S, Z * S}; }
	// Per-component product, used by FTransform to apply scale. The dot product is operator|.
	constexpr FVector operator*(const FVector& O) const { return {X * O.X, Y * O.Y, Z * O.Z}; }
	constexpr FVector operator/(double S) const { return {X / S, Y / S, Z / S}; }
	constexpr FVector operator-() const { return {-X, -Y, -Z}; }
	// Dot and cross products, engine style.
	constexpr double operator|(const FVector& O) const { return X * O.X + Y * O.Y + Z * O.Z; }
	// Order matters: forward ^ right gives (0, 0, 1), which is up, and swapping the operands
	// negates it. In C++ both ^ and | bind more loosely than + and ==, so put parentheses around
	// them in larger expressions.
	constexpr FVector operator^(const FVector& O) const
	{
		return {Y * O.Z - Z * O.Y, Z * O.X - X * O.Z, X * O.Y - Y * O.X};
	}
	FVector& operator+=(const FVector& O)
	{
		X += O.X;
		Y += O.Y;
		Z += O.Z;
		return *this;
	}
	FVector& operator-=(const FVector& O)
	{
		X -= O.X;
		Y -= O.Y;
		Z -= O.Z;
		return *this;
	}
	FVector& operator*=(double S)
	{
		X *= S;
		Y *= S;
		Z *= S;
		return *this;
	}
	FVector& operator/=(double S)
	{
		X /= S;
		Y /= S;
		Z /= S;
		return *this;
	}
	constexpr bool operator==(const FVector& O) const { return X == O.X && Y == O.Y && Z == O.Z; }
	constexpr bool operator!=(const FVector& O) const { return !(*this == O); }
	// Index 0 is X and 1 is Y; any other index selects Z, so callers must keep to 0..2.
	double& operator[](int32 I) { return I == 0 ? X : (I == 1 ? Y : Z); }
	double operator[](int32 I) const { return I == 0 ? X : (I == 1 ? Y : Z); }

	static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	double Size() const { return std::sqrt(X * X + Y * Y + Z * Z); }
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
	// Horizontal length: Z is ignored, so (3, 4, 100) gives 5.
	double Size2D() const { return std::sqrt(X * X + Y * Y); }
	constexpr double SizeSquared2D() const { return X * X + Y * Y; }
	static double Dist(const FVector& A, const FVector& B) { return (A - B).Size(); }
	static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
	static double DistSquared(const FVector& A, const FVector& B) { return (A - B).SizeSquared(); }
	static double Dist2D(const FVector& A, const FVector& B) { return (A - B).Size2D(); }
	// The limit is inclusive and applies per component, so a tolerance of 0 accepts just an exact
	// zero vector.
	bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return std::fabs(X) <= Tolerance && std::fabs(Y) <= Tolerance && std::fabs(Z) <= Tolerance;
	}
	bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
	bool Equals(const FVector& O, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return std::fabs(X - O.X) <= Tolerance && std::fabs(Y - O.Y) <= Tolerance && std::fabs(Z - O.Z) <= Tolerance;
	}
	// Scales to unit length when the squared size is at least the tolerance;
	// otherwise becomes zero and returns false.
	bool Normalize(double Tolerance = UE_SMALL_NUMBER)
	{
		// Kept squared so the check needs no square root; the root is taken only once the length
		// is known to be large enough.
		const double S = SizeSquared();
		if (S >= Tolerance)
		{
			*this = *this * (1.0 / std::sqrt(S));
			return true;
		}
		*this = ZeroVector;
		return false;
	}
	FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
	{
		FVector V = *this;
		// The returned bool can be ignored, because on failure V has already been set to zero.
		V.Normalize(Tolerance);
		return V;
	}
	FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const
	{
		// Z is dropped before normalising, so the result has unit length in the XY plane. A
		// vertical vector gives zero.
		FVector V(X, Y, 0);
		V.Normalize(Tolerance);
		return V;
	}
	FVector GetClampedToMaxSize(double MaxSize) const
	{
		const double S = Size();
		// Shortens but never lengthens: (6, 8, 0) has length 10, so a limit of 5 scales it by 0.5
		// to (3, 4, 0). The S > 0 test matters when MaxSize is negative, where a zero vector would
		// otherwise be divided by its own length.
		return (S > MaxSize && S > 0) ? *this * (MaxSize / S) : *this;
	}
	// Gives pitch and yaw with roll 0, so turning the result back with FRotator::Vector recovers
	// the direction but not the length.
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
};
inline constexpr FVector operator*(double S, const FVector& V)
{
	return V * S;
}
inline constexpr FVector FVector::ZeroVector{0, 0, 0};
inline constexpr FVector FVector::OneVector{1, 1, 1};
inline constexpr FVector FVector::UpVector{0, 0, 1};
inline constexpr FVector FVector::DownVector{0, 0, -1};
inline constexpr FVector FVector::ForwardVector{1, 0, 0};
inline constexpr FVector FVector::BackwardVector{-1, 0, 0};
inline constexpr FVector FVector::RightVector{0, 1, 0};
inline constexpr FVector FVector::LeftVector{0, -1, 0};

namespace EAxis
{
// None is 0 and X is 1, so these values are not indices for FVector::operator[], where X is 0. The
// namespace keeps the short names out of the global scope.
enum Type
{
	None,
	X,
	Y,
	Z,
};
}

// Pitch, yaw and roll in degrees.
struct FRotator
{
	double Pitch = 0;
	double Yaw = 0;
	double Roll = 0;

	constexpr FRotator() = default;
	constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	static const FRotator ZeroRotator;

	// Compares the raw angles, so yaw 0 and yaw 360 are unequal although they face the same way.
	constexpr bool operator==(const FRotator& O) const { return Pitch == O.Pitch && Yaw == O.Yaw && Roll == O.Roll; }
	constexpr bool operator!=(const FRotator& O) const { return !(*this == O); }
	// Adds angle by angle without wrapping: yaw 350 plus 20 gives 370. In general this is not the
	// same as applying one rotation after the other.
	constexpr FRotator operator+(const FRotator& O) const { return {Pitch + O.Pitch, Yaw + O.Yaw, Roll + O.Roll}; }
	constexpr FRotator operator-(const FRotator& O) const { return {Pitch - O.Pitch, Yaw - O.Yaw, Roll - O.Roll}; }
	constexpr FRotator operator*(double S) const { return {Pitch * S, Yaw * S, Roll * S}; }
	// Differences are not wrapped, so yaw 179 and -179 count as 358 apart, even after
	// GetNormalized.
	bool Equals(const FRotator& O, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return std::fabs(Pitch - O.Pitch) <= Tolerance && std::fabs(Yaw - O.Yaw) <= Tolerance &&
			std::fabs(Roll - O.Roll) <= Tolerance;
	}

	// The rotated unit axes. At roll 0: X (cP·cY, cP·sY, sP), Y (-sY, cY, 0),
	// Z (-sP·cY, -sP·sY, cP).
	FVector GetAxis(EAxis::Type Axis) const;
	// All three at once.
	void GetAxes(FVector& X, FVector& Y, FVector& Z) const;
	// The rotated X axis (the direction this rotator faces).
	FVector Vector() const { return GetAxis(EAxis::X); }
	// Takes V from the rotator's local space to the outer space by summing the rotated axes
	// weighted by V's components. At yaw 90, (1, 0, 0) becomes (0, 1, 0), up to rounding.
	FVector RotateVector(const FVector& V) const;
	// Inverse of RotateVector: projects V onto each rotated axis. Negating the three angles is not
	// a general substitute, because the order of the turns matters.
	FVector UnrotateVector(const FVector& V) const;
	// Wraps into the half-open range above -180 up to and including 180, going through ClampAxis
	// first: -190 becomes 170.
	static double NormalizeAxis(double Angle);
	// Wraps to a non-negative angle within one turn: 370 becomes 10 and -30 becomes 330.
	static double ClampAxis(double Angle);
	// Each angle is wrapped by itself. A pitch of 100 stays 100 and is not folded into -90..90
	// with adjusted yaw and roll.
	FRotator GetNormalized() const { return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)}; }
};
inline constexpr FRotator FRotator::ZeroRotator{0, 0, 0};

// Offers matrix-style access but stores just the rotator, so each axis query redoes the
// trigonometry for all three axes. Call FRotator::GetAxes when more than one is needed.
struct FRotationMatrix
{
	FRotator Rot;
	explicit FRotationMatrix(const FRotator& R) : Rot(R) {}
	FVector GetUnitAxis(EAxis::Type Axis) const { return Rot.GetAxis(Axis); }
	// Same as GetUnitAxis, since a rotator carries no scale.
	FVector GetScaledAxis(EAxis::Type Axis) const { return Rot.GetAxis(Axis); }
	// Yields a rotator rather than a matrix, with roll 0.
	static FRotator MakeFromX(const FVector& X) { return X.Rotation(); }
};

// Rotation, then scale, then translation; composition is parent * child.
struct FTransform
{
	FRotator Rotation;
	FVector Translation;
	// Starts at one, not zero, so that a default transform leaves points unchanged; a zero scale
	// would collapse them onto the translation.
	FVector Scale3D{1, 1, 1};

	FTransform() = default;
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation) {}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale)
	{
	}
	static const FTransform Identity;

	FVector GetLocation() const { return Translation; }
	FVector GetTranslation() const { return Translation; }
	FRotator Rotator() const { return Rotation; }
	FRotator GetRotation() const { return Rotation; }
	FVector GetScale3D() const { return Scale3D; }
	void SetLocation(const FVector& V) { Translation = V; }
	void SetTranslation(const FVector& V) { Translation = V; }
	void SetRotation(const FRotator& R) { Rotation = R; }
	void SetScale3D(const FVector& S) { Scale3D = S; }
	// Scale acts first, along the local axes, then rotation, then translation. With yaw 90, scale
	// (2, 1, 1) and translation (10, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 2, 0),
	// then (10, 2, 0). Swapping scale and rotation would change the result when the scale is
	// uneven.
	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(V * Scale3D) + Translation; }
	// For directions and offsets: leaves out the translation but keeps the scale, so a unit vector
	// may not stay unit length.
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(V * Scale3D); }
	// Ignores Scale3D, so the axis has unit length whatever the scale.
	FVector GetUnitAxis(EAxis::Type Axis) const { return Rotation.GetAxis(Axis); }
	// One tolerance serves degrees, distances and scale factors alike, so choose it for the
	// strictest of them.
	bool Equals(const FTransform& O, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(O.Rotation, Tolerance) && Translation.Equals(O.Translation, Tolerance) &&
			Scale3D.Equals(O.Scale3D, Tolerance);
	}
};
inline const FTransform FTransform::Identity{};

struct FColor;

// Linear colour with float channels; values above 1 are allowed (glow).
struct FLinearColor
{
	float R = 0;
	float G = 0;
	float B = 0;
	float A = 1;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	// Implicit, so an FColor passed where a linear colour is expected is decoded from sRGB: byte
	// 128 becomes about 0.216. Use FColor::ReinterpretAsLinear to get about 0.502 instead.
	FLinearColor(const FColor& C);

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr bool operator==(const FLinearColor& O) const { return R == O.R && G == O.G && B == O.B && A == O.A; }
	constexpr bool operator!=(const FLinearColor& O) const { return !(*this == O); }
	// Alpha is scaled along with the colour: White * 0.5f is half transparent too. Follow with
	// CopyWithNewOpacity to dim or brighten without changing opacity.
	constexpr FLinearColor operator*(float S) const { return {R * S, G * S, B * S, A * S}; }
	constexpr FLinearColor operator*(const FLinearColor& O) const { return {R * O.R, G * O.G, B * O.B, A * O.A}; }
	// Alpha is summed as well and nothing is clamped, so two opaque colours give alpha 2.
	constexpr FLinearColor operator+(const FLinearColor& O) const { return {R + O.R, G + O.G, B + O.B, A + O.A}; }
	constexpr FLinearColor operator-(const FLinearColor& O) const { return {R - O.R, G - O.G, B - O.B, A - O.A}; }
	constexpr FLinearColor CopyWithNewOpacity(float NewA) const { return {R, G, B, NewA}; }
	bool Equals(const FLinearColor& O, float Tolerance = 1.e-4f) const
	{
		return std::fabs(R - O.R) <= Tolerance && std::fabs(G - O.G) <= Tolerance && std::fabs(B - O.B) <= Tolerance &&
			std::fabs(A - O.A) <= Tolerance;
	}
	// Blends R, G, B and A linearly. Progress is not clamped: 0 gives From, and values outside
	// 0..1 go past the end colours.
	static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress);
	static FLinearColor FromSRGBColor(const FColor& C);
	// Quantises to bytes; with bSRGB the channels are gamma-encoded first.
	FColor ToFColor(bool bSRGB) const;
	FColor ToFColorSRGB() const;
};
inline constexpr FLinearColor FLinearColor::White{1, 1, 1, 1};
// Half in linear light, not mid-grey in bytes: ToFColor(true) gives 188 and ToFColor(false) gives
// 127.
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr FLinearColor FLinearColor::Black{0, 0, 0, 1};
inline constexpr FLinearColor FLinearColor::Transparent{0, 0, 0, 0};
inline constexpr FLinearColor FLinearColor::Red{1, 0, 0, 1};
inline constexpr FLinearColor FLinearColor::Green{0, 1, 0, 1};
inline constexpr FLinearColor FLinearColor::Blue{0, 0, 1, 1};
inline constexpr FLinearColor FLinearColor::Yellow{1, 1, 0, 1};

// Byte colour (sRGB when it comes from art).
struct FColor
{
	// Stored in B, G, R, A order, while the constructor and the hex text use R, G, B, A. Code that
	// reads the raw bytes depends on this order, so do not rearrange the fields.
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 255;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	constexpr bool operator==(const FColor& O) const { return R == O.R && G == O.G && B == O.B && A == O.A; }
	constexpr bool operator!=(const FColor& O) const { return !(*this == O); }
	// Only divides by 255, with no sRGB decoding, for bytes that already hold linear values.
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f); }
	// "RRGGBBAA" hex.
	FString ToHex() const;
	// Takes 6 digits (alpha becomes 255) or 8, with an optional leading '#': "#FF8000" gives (255,
	// 128, 0, 255). Any other length gives the default opaque black, which looks the same as a
	// parsed black, so check the length first if the difference matters.
	static FColor FromHex(const FString& Hex);
};
inline constexpr FColor FColor::White{255, 255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0, 255};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};

// Thickness of the four sides of a rectangle; negative values are not rejected.
struct FMargin
{
	float Left = 0;
	float Top = 0;
	float Right = 0;
	float Bottom = 0;

	constexpr FMargin() = default;
	// Not explicit, so a plain float is accepted wherever a margin is expected.
	constexpr FMargin(float Uniform) : Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform) {}
	// Each value is applied to both opposite sides: (8, 4) sets left and right to 8, top and
	// bottom to 4, for a desired size of 16 by 8.
	constexpr FMargin(float Horizontal, float Vertical)
		: Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical)
	{
	}
	constexpr FMargin(float InLeft, float InTop, float InRight, float InBottom)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}
	constexpr FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
	constexpr float GetTotalSpaceAlong(int32 Orientation) const
	{
		// 0 means horizontal; any other value is treated as vertical.
		return Orientation == 0 ? Left + Right : Top + Bottom;
	}
	constexpr bool operator==(const FMargin& O) const
	{
		return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom;
	}
	constexpr FMargin operator+(const FMargin& O) const
	{
		return {Left + O.Left, Top + O.Top, Right + O.Right, Bottom + O.Bottom};
	}
	constexpr FMargin operator*(float S) const { return {Left * S, Top * S, Right * S, Bottom * S}; }
};

// 2D box with a flag that tells an unset box from a real one. The corner constructor sets the flag
// without sorting the corners, so pass Min no greater than Max. The size, centre and inside
// functions do not consult the flag; callers check it themselves.
struct FBox2D
{
	FVector2D Min;
	FVector2D Max;
	bool bIsValid = false;

	constexpr FBox2D() = default;
	constexpr FBox2D(const FVector2D& InMin, const FVector2D& InMax) : Min(InMin), Max(InMax), bIsValid(true) {}
	constexpr FVector2D GetSize() const { return Max - Min; }
	constexpr FVector2D GetCenter() const { return (Min + Max) * 0.5; }
	constexpr bool IsInside(const FVector2D& P) const
	{
		// Strict on all sides, so a point on an edge is outside, and a default or zero-area box
		// contains nothing.
		return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y;
	}
	// The flag takes part, so an unset box differs from a valid one with both corners at zero.
	constexpr bool operator==(const FBox2D& O) const { return Min == O.Min && Max == O.Max && bIsValid == O.bIsValid; }
};

// 3D counterpart of FBox2D, with the same rules for corner order and validity.
struct FBox
{
	FVector Min;
	FVector Max;
	bool IsValid = false;
	constexpr FBox() = default;
	constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(true) {}
	constexpr FVector GetCenter() const { return (Min + Max) * 0.5; }
	// Half the size, measured from the centre: 0 to 10 on an axis gives centre 5 and extent 5,
	// where FBox2D::GetSize would give 10.
	constexpr FVector GetExtent() const { return (Max - Min) * 0.5; }
};

/*
 * Implements the heavier maths behind the header's types: rotators to axes and back from
 * directions, angle wrapping, and colours between linear floats, sRGB bytes and hex text. The axes
 * built in GetAxes feed GetAxis, RotateVector and UnrotateVector, so a sign changed there changes
 * all three. Colours leave through ToSRGB and then Quantise and come back through FromSRGB, so the
 * two curves have to stay inverses. No state is kept between calls.
 */
#include "MathTypes.h"

#include <cstdio>

namespace
{
void SinCosDegrees(double Degrees, double& S, double& C)
{
	const double R = FMath::DegreesToRadians(Degrees);
	S = std::sin(R);
	C = std::cos(R);
}

float ToSRGB(float Linear)
{
	// Channels above 1 saturate here, so glow does not survive conversion to bytes.
	const float L = FMath::Clamp(Linear, 0.0f, 1.0f);
	return L <= 0.0031308f ? L * 12.92f : 1.055f * std::pow(L, 1.0f / 2.4f) - 0.055f;
}

float FromSRGB(uint8 Byte)
{
	const float C = Byte / 255.0f;
	return C <= 0.04045f ? C / 12.92f : std::pow((C + 0.055f) / 1.055f, 2.4f);
}

uint8 Quantise(float V)
{
	// 255.999 gives the 256 bytes near-equal shares of 0..1: 0.5 becomes 127 and 1.0 becomes 255.
	return static_cast<uint8>(FMath::Clamp(FMath::FloorToInt(V * 255.999f), 0, 255));
}
}

void FRotator::GetAxes(FVector& X, FVector& Y, FVector& Z) const
{
	double SP, CP, SY, CY, SR, CR;
	SinCosDegrees(Pitch, SP, CP);
	SinCosDegrees(Yaw, SY, CY);
	SinCosDegrees(Roll, SR, CR);
	X = FVector(CP * CY, CP * SY, SP);
	Y = FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP);
	Z = FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP);
}

FVector FRotator::GetAxis(EAxis::Type Axis) const
{
	FVector X, Y, Z;
	GetAxes(X, Y, Z);
	switch (Axis)
	{
	case EAxis::X: return X;
	case EAxis::Y: return Y;
	case EAxis::Z: return Z;
	// None has no direction, so it yields the zero vector.
	default: return FVector::ZeroVector;
	}
}

FVector FRotator::RotateVector(const FVector& V) const
{
	FVector X, Y, Z;
	GetAxes(X, Y, Z);
	return X * V.X + Y * V.Y + Z * V.Z;
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	// The axes are orthonormal, so the inverse is the transpose.
	FVector X, Y, Z;
	GetAxes(X, Y, Z);
	return FVector(V | X, V | Y, V | Z);
}

double FRotator::ClampAxis(double Angle)
{
	// fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
	Angle = std::fmod(Angle, 360.0);
	if (Angle < 0.0)
	{
		Angle += 360.0;
	}
	return Angle;
}

double FRotator::NormalizeAxis(double Angle)
{
	Angle = ClampAxis(Angle);
	// Exactly 180 is kept, so -180 also comes out as 180, while 190 becomes -170.
	if (Angle > 180.0)
	{
		Angle -= 360.0;
	}
	return Angle;
}

FRotator FVector::Rotation() const
{
	const double Yaw = FMath::RadiansToDegrees(std::atan2(Y, X));
	// atan2 copes with a zero horizontal length, so straight up gives pitch 90. A direction cannot
	// determine roll, hence the 0.
	const double Pitch = FMath::RadiansToDegrees(std::atan2(Z, std::sqrt(X * X + Y * Y)));
	return FRotator(Pitch, Yaw, 0);
}

FRotator FVector::ToOrientationRotator() const
{
	return Rotation();
}

FLinearColor::FLinearColor(const FColor& C) : FLinearColor(FromSRGBColor(C))
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& C)
{
	// Alpha is coverage, not light, so it skips the curve.
	return FLinearColor(FromSRGB(C.R), FromSRGB(C.G), FromSRGB(C.B), C.A / 255.0f);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	if (bSRGB)
	{
		return FColor(Quantise(ToSRGB(R)), Quantise(ToSRGB(G)), Quantise(ToSRGB(B)), Quantise(A));
	}
	return FColor(Quantise(R), Quantise(G), Quantise(B), Quantise(A));
}

FColor FLinearColor::ToFColorSRGB() const
{
	return ToFColor(true);
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress)
{
	// Channel-wise blend; enough for the few UI fades that use it.
	return From + (To - From) * Progress;
}

FString FColor::ToHex() const
{
	return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A);
}

FColor FColor::FromHex(const FString& Hex)
{
	FString S = Hex.StartsWith(TEXT("#")) ? Hex.Mid(1) : Hex;
	auto Byte = [&S](int32 At) -> uint8 {
		int32 V = 0;
		// Stops at the end of the text; a character that is not a hex digit counts as 0.
		for (int32 i = At; i < At + 2 && i < S.Len(); ++i)
		{
			const TCHAR C = FChar::ToLower(S[i]);
			V = V * 16 + (FChar::IsDigit(C) ? C - u'0' : (C >= u'a' && C <= u'f' ? C - u'a' + 10 : 0));
		}
		return static_cast<uint8>(V);
	};
	if (S.Len() == 6)
	{
		return FColor(Byte(0), Byte(2), Byte(4), 255);
	}
	if (S.Len() == 8)
	{
		return FColor(Byte(0), Byte(2), Byte(4), Byte(6));
	}
	return FColor();
}

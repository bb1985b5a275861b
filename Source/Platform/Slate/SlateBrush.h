// Brushes and styles: how a widget fills its area, the button look and the
// fonts. Brushes are small values; the texture they name is held weakly, so a
// brush on a texture that is destroyed reads as having none.
#pragma once

#include "SlateTypes.h"

// Anything a brush can draw as a picture. The engine's textures derive from
// this; tests make their own. A brush that names a resource reads null as soon
// as the resource is destroyed (or releases itself, see ReleaseSlateResource).
class ISlateTextureResource
{
public:
	ISlateTextureResource() = default;
	// A copy is another resource: brushes of the original keep naming it.
	ISlateTextureResource(const ISlateTextureResource&) {}
	ISlateTextureResource& operator=(const ISlateTextureResource&) { return *this; }
	virtual ~ISlateTextureResource() = default;

	// Size in pixels.
	virtual FIntPoint GetSlateTextureSize() const = 0;
	// Width x height sRGB pixels, row by row from the top; null while none are
	// loaded (the picture then draws nothing).
	virtual const FColor* GetSlateTexturePixels() const = 0;

protected:
	// Cuts every brush loose from this resource before it is destroyed, for
	// owners that retire an object earlier than its memory (unloading).
	void ReleaseSlateResource() { Life = MakeShared<bool>(true); }

private:
	friend struct FSlateBrush;
	TSharedPtr<bool> Life = MakeShared<bool>(true).ToSharedPtr();
};

namespace ESlateBrushDrawType
{
enum Type : uint8
{
	NoDrawType, // draws nothing (a click area, an invisible frame)
	Box,        // a solid rectangle in the tint
	Image,      // the resource's picture over the UV region, tinted; nothing without a resource
	RoundedBox, // a solid rectangle with rounded corners in the tint
};
}

struct FSlateBrush
{
	FVector2D ImageSize{32.0, 32.0};
	ESlateBrushDrawType::Type DrawAs = ESlateBrushDrawType::Image;
	FSlateColor TintColor;
	float CornerRadius = 0.0f; // RoundedBox only

	FSlateBrush() = default;

	void SetResourceObject(ISlateTextureResource* InResource);
	// The resource, or null when none was set or it has been destroyed.
	ISlateTextureResource* GetResourceObject() const;

	const FVector2D& GetImageSize() const { return ImageSize; }

	// The part of the picture drawn, in 0..1 texture coordinates; an invalid
	// box means the whole picture.
	void SetUVRegion(const FBox2D& InRegion) { UVRegion = InRegion; }
	const FBox2D& GetUVRegion() const { return UVRegion; }
	FBox2D GetEffectiveUVRegion() const
	{
		return UVRegion.bIsValid ? UVRegion : FBox2D(FVector2D(0, 0), FVector2D(1, 1));
	}

private:
	ISlateTextureResource* Resource = nullptr;
	TWeakPtr<bool> ResourceLife;
	FBox2D UVRegion;
};

// A picture brush on a texture at a size, UV 0..1.
struct FSlateImageBrush : FSlateBrush
{
	FSlateImageBrush(ISlateTextureResource* InResource, const FVector2D& InImageSize,
		const FLinearColor& InTint = FLinearColor::White)
	{
		SetResourceObject(InResource);
		ImageSize = InImageSize;
		TintColor = InTint;
	}
};

// A solid rounded rectangle without outline or fixed size.
struct FSlateRoundedBoxBrush : FSlateBrush
{
	FSlateRoundedBoxBrush(const FLinearColor& InFill, float InRadius)
	{
		DrawAs = ESlateBrushDrawType::RoundedBox;
		TintColor = InFill;
		CornerRadius = InRadius;
		ImageSize = FVector2D::ZeroVector;
	}
};

struct FStyleDefaults
{
	// A brush that draws nothing.
	static const FSlateBrush* GetNoBrush();
};

// The four brushes of a button (their tints give the hover and press looks)
// and the content padding while up and while pressed.
struct FButtonStyle
{
	FSlateBrush Normal;
	FSlateBrush Hovered;
	FSlateBrush Pressed;
	FSlateBrush Disabled;
	FMargin NormalPadding;
	FMargin PressedPadding;

	// A plain grey button, used until a widget is given a style.
	FButtonStyle();
	static const FButtonStyle& GetDefault();

	FButtonStyle& SetNormal(const FSlateBrush& B)
	{
		Normal = B;
		return *this;
	}
	FButtonStyle& SetHovered(const FSlateBrush& B)
	{
		Hovered = B;
		return *this;
	}
	FButtonStyle& SetPressed(const FSlateBrush& B)
	{
		Pressed = B;
		return *this;
	}
	FButtonStyle& SetDisabled(const FSlateBrush& B)
	{
		Disabled = B;
		return *this;
	}
	FButtonStyle& SetNormalPadding(const FMargin& M)
	{
		NormalPadding = M;
		return *this;
	}
	FButtonStyle& SetPressedPadding(const FMargin& M)
	{
		PressedPadding = M;
		return *this;
	}
};

// A font as widgets take it: typeface ("Regular" or "Bold"), size in points at
// 96 DPI, and extra space between characters in thousandths of the font size.
struct FSlateFontInfo
{
	FName TypefaceFontName;
	float Size = 10.0f;
	int32 LetterSpacing = 0;

	FSlateFontInfo() = default;
	FSlateFontInfo(FName InTypeface, float InSize) : TypefaceFontName(InTypeface), Size(InSize) {}

	bool operator==(const FSlateFontInfo& O) const
	{
		return TypefaceFontName == O.TypefaceFontName && Size == O.Size && LetterSpacing == O.LetterSpacing;
	}
	bool operator!=(const FSlateFontInfo& O) const { return !(*this == O); }
};

struct FCoreStyle
{
	// The default font in a typeface ("Regular", "Bold"; any other name gives
	// "Regular") at a size in points.
	static FSlateFontInfo GetDefaultFontStyle(FName InTypefaceName, float InSize);
};

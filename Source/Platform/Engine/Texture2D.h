// UTexture2D: an image asset read from a PNG file beside its asset file
// (Source, a plain file name). The size comes from the file's header the first
// time it is asked for; an unreadable file gives 0 by 0. Brushes draw it as a
// texture resource: its pixels are decoded on first use, and a brush on a
// destroyed texture reads as having none.
#pragma once

#include "Platform/CoreUObject/Class.h"
#include "Platform/Slate/SlateBrush.h"

class UTexture2D : public UObject, public ISlateTextureResource
{
public:
	~UTexture2D() override;

	FString Source;

	int32 GetSizeX() const;
	int32 GetSizeY() const;
	// The PNG file, or empty when Source is not a plain file name.
	FString GetSourcePath() const;

	FIntPoint GetSlateTextureSize() const override { return FIntPoint(GetSizeX(), GetSizeY()); }
	// Null when the file cannot be decoded (the picture then draws nothing).
	const FColor* GetSlateTexturePixels() const override;

protected:
	void BeginDestroy() override { ReleaseSlateResource(); }

private:
	void ReadSize() const;
	mutable bool bSizeRead = false;
	mutable int32 SizeX = 0;
	mutable int32 SizeY = 0;
	mutable bool bPixelsRead = false;
	mutable TArray<FColor> Pixels;
};

// The folder of an asset's own file, from its path name
// ("/Game/Hushvault/Textures/T_Title.T_Title" gives "<content>/Hushvault/Textures/"),
// joined with File when File is a plain file name (letters, digits, '_', '-'
// and '.', not starting with '.'); else empty.
FString HVAssetSideFile(const UObject* Asset, const FString& File);

// UTexture2D: an image asset.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UTexture2D : public UObject
{
public:
	~UTexture2D() override;
};

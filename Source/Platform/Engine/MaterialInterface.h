// UMaterialInterface: a material asset, the look of a mesh's surface.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UMaterialInterface : public UObject
{
public:
	~UMaterialInterface() override;
};

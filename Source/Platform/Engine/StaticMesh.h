// UStaticMesh: a mesh asset drawn as part of the world.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UStaticMesh : public UObject
{
public:
	~UStaticMesh() override;
};

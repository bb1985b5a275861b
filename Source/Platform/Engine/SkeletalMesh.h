// USkeletalMesh: a mesh asset with a skeleton, posed by animations.
#pragma once

#include "Platform/CoreUObject/Class.h"

class USkeletalMesh : public UObject
{
public:
	~USkeletalMesh() override;
};

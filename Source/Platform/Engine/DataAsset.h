// UDataAsset: an asset that only holds data, loaded by path with LoadObject.
#pragma once

#include "Platform/CoreUObject/Class.h"

class UDataAsset : public UObject
{
public:
	~UDataAsset() override;
};

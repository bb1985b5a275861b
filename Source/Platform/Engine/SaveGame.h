// USaveGame: the base of objects written to and read from save games
// (UGameplayStatics); every reflected property of a subclass is saved.
#pragma once

#include "Platform/CoreUObject/Class.h"

class USaveGame : public UObject
{
public:
	~USaveGame() override;
};

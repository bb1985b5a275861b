// USoundBase: a sound asset that can be played: a WAV file beside its asset
// file. Whether it loops is the asset's own setting; its length comes from the
// file (0 when the file cannot be read, so it ends at once).
#pragma once

#include "Platform/CoreUObject/Class.h"

class USoundBase : public UObject
{
public:
	~USoundBase() override;

	FString Source;
	bool bLooping = false;
	float Volume = 1.0f;

	float GetDuration() const;
	bool IsLooping() const { return bLooping; }

private:
	mutable bool bDurationRead = false;
	mutable float Duration = 0.0f;
};

// The save-game loader must take any bytes without crashing, over-reading,
// hanging or leaking objects, and whatever it accepts must write out and read
// back to the same bytes.
#include "HVSaveGame.h"
#include "Platform/Engine/GameplayStatics.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes;
	Bytes.SetNum(static_cast<int32>(Size));
	if (Size > 0)
	{
		std::memcpy(Bytes.GetData(), Data, Size);
	}
	if (USaveGame* Loaded = UGameplayStatics::LoadGameFromMemory(Bytes))
	{
		TArray<uint8> Written;
		if (!UGameplayStatics::SaveGameToMemory(Loaded, Written))
		{
			std::abort();
		}
		USaveGame* Again = UGameplayStatics::LoadGameFromMemory(Written);
		TArray<uint8> Rewritten;
		if (!Again || !UGameplayStatics::SaveGameToMemory(Again, Rewritten) || Rewritten != Written)
		{
			std::abort();
		}
		Loaded->MarkAsGarbage();
		Again->MarkAsGarbage();
	}
	CollectGarbage();
	return 0;
}

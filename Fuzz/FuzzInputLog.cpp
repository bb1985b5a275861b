// The input log reader must take any text without crashing or hanging, and a
// log it accepts must write out and read back as the same entries.
#include "HVInputLog.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	const TOptional<TArray<FHVInputEvent>> Log = ParseInputLog(Text);
	if (Log.IsSet())
	{
		const TOptional<TArray<FHVInputEvent>> Again = ParseInputLog(FormatInputLog(Log.GetValue()));
		if (!Again.IsSet() || Again.GetValue() != Log.GetValue())
		{
			std::abort();
		}
	}
	return 0;
}

// The layout reader must take any text without crashing, hanging or tripping
// the sanitizers, and a layout it accepts must write out and read back equal
// (a negative look other than -1 is written as none and reads back as -1).
#include "HVLayoutJson.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	TOptional<FHVBaseLayout> Read = ParseLayoutJson(Text);
	if (!Read.IsSet())
	{
		return 0;
	}
	FHVBaseLayout& Layout = Read.GetValue();
	for (FHVGuardDef& Guard : Layout.Guards)
	{
		for (FHVGuardStop& Stop : Guard.Route)
		{
			if (Stop.Look < 0)
			{
				Stop.Look = -1;
			}
		}
	}
	const TOptional<FHVBaseLayout> Again = ParseLayoutJson(LayoutToJsonString(Layout));
	if (!Again.IsSet() || !(Again.GetValue() == Layout))
	{
		std::abort();
	}
	return 0;
}

// The headless input script parser must take any bytes without crashing or
// hanging; whatever it accepts must replay through the backend.
#include "Platform/Launch/Backend.h"
#include "Platform/Launch/InputScript.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	FHVHeadlessBackend::FOptions Options;
	FString Error;
	if (!ParseInputScript(Text, Options.Script, Error))
	{
		return 0;
	}
	// Replay the first frames; the script's own frame numbers may be huge.
	FHVHeadlessBackend Backend(MoveTemp(Options));
	FGenericApplicationMessageHandler Handler;
	for (int32 i = 0; i < 64; ++i)
	{
		Backend.BeginFrame();
		Backend.PumpEvents(Handler);
	}
	return 0;
}

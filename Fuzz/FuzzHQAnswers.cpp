// HQ's answer bodies are outside input: every reader must take any bytes
// without crashing, hanging or leaking, and a call answer is always either a
// result or a text for the player, never both or neither. The first byte
// picks the status (mostly 200, so the bodies get read).
#include "Online/HVHQRequests.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0)
	{
		return 0;
	}
	const int32 Status = Data[0] < 192 ? 200 : 300 + Data[0];
	const FString Body = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1));

	const HVHQ::FCallAnswer Call = HVHQ::ReadCallAnswer(true, Status, Body);
	if (Call.bOk != Call.Result.IsValid() || Call.bOk != Call.Error.IsEmpty())
	{
		std::abort();
	}

	TSharedPtr<FJsonValue> Value;
	if (HVHQ::ReadDbAnswer(true, Status, Body, Value) && !Value.IsValid())
	{
		std::abort();
	}

	for (const HVHQ::ETokenAnswer Kind :
		{HVHQ::ETokenAnswer::SignUp, HVHQ::ETokenAnswer::RefreshGrant, HVHQ::ETokenAnswer::CustomToken})
	{
		HVHQ::FTokens Tokens;
		HVHQ::ReadTokenAnswer(Kind, true, Status, Body, Tokens);
	}

	FString Token, Uid;
	HVHQ::ReadPlatformSignInAnswer(true, Status, Body, Token, Uid);
	return 0;
}

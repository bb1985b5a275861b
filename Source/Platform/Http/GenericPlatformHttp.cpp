/*
 * Percent-encodes text for use in a URL, one UTF-8 byte at a time.
 */
#include "GenericPlatformHttp.h"

FString FGenericPlatformHttp::UrlEncode(const FString& Text)
{
	static const char Hex[] = "0123456789ABCDEF";
	const std::string Utf8 = Text.ToUtf8();
	FString Out;
	Out.Reserve(static_cast<int32>(Utf8.size()));
	for (const char Raw : Utf8)
	{
		// Unsigned, so that C >> 4 stays within Hex for bytes above 127: é is C3 A9 and gives
		// "%C3%A9".
		const unsigned char C = static_cast<unsigned char>(Raw);
		const bool bUnreserved = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') ||
			C == '-' || C == '_' || C == '.' || C == '~';
		if (bUnreserved)
		{
			Out += static_cast<TCHAR>(C);
		}
		else
		{
			Out += TEXT('%');
			Out += static_cast<TCHAR>(Hex[C >> 4]);
			Out += static_cast<TCHAR>(Hex[C & 15]);
		}
	}
	return Out;
}

// URL helpers.
#pragma once

#include "Platform/Core/CoreMinimal.h"

struct FGenericPlatformHttp
{
	// Every UTF-8 byte except A-Z a-z 0-9 - _ . ~ as %XX in upper-case hex:
	// "/" gives "%2F", "+" "%2B", a space "%20".
	static FString UrlEncode(const FString& Text);
};

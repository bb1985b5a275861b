// The system clipboard. Headless runs keep one process-wide text that tests read.
#pragma once

#include "String.h"

struct FPlatformApplicationMisc
{
	static void ClipboardCopy(const TCHAR* Text);
	static void ClipboardPaste(FString& Out);
};

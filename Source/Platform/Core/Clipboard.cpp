/*
 * Keeps one text in process memory under a mutex; copying null stores empty text, and pasting
 * copies it out.
 */
#include "Clipboard.h"

#include <mutex>

namespace
{
std::mutex GClipboardLock;
FString GClipboard;
}

void FPlatformApplicationMisc::ClipboardCopy(const TCHAR* Text)
{
	std::lock_guard<std::mutex> Guard(GClipboardLock);
	GClipboard = Text ? FString(Text) : FString();
}

void FPlatformApplicationMisc::ClipboardPaste(FString& Out)
{
	std::lock_guard<std::mutex> Guard(GClipboardLock);
	Out = GClipboard;
}

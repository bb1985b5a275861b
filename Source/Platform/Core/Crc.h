// CRC-32 (reflected, polynomial 0xEDB88320, as zlib computes it).
#pragma once

#include "CoreTypes.h"

struct FCrc
{
	// Continues from a previous result: MemCrc32(B, n, MemCrc32(A, m)) is the
	// CRC of A followed by B.
	static uint32 MemCrc32(const void* Data, int32 Length, uint32 PreviousCrc = 0);
	// Each UTF-16 unit is fed as four bytes (low, high, 0, 0).
	static uint32 StrCrc32(const TCHAR* Text, uint32 PreviousCrc = 0);
};

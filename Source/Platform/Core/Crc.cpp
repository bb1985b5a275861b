/*
 * Computes CRC-32 one byte at a time from a table built at compile time, for raw memory and for
 * zero-terminated text.
 */
#include "Crc.h"

#include <array>

namespace
{
constexpr std::array<uint32, 256> MakeTable()
{
	std::array<uint32, 256> T{};
	for (uint32 i = 0; i < 256; ++i)
	{
		uint32 C = i;
		for (int k = 0; k < 8; ++k)
		{
			C = (C & 1) ? (0xEDB88320u ^ (C >> 1)) : (C >> 1);
		}
		T[i] = C;
	}
	return T;
}
constexpr std::array<uint32, 256> Table = MakeTable();

uint32 Feed(uint32 C, uint8 Byte)
{
	return Table[(C ^ Byte) & 0xFF] ^ (C >> 8);
}
}

uint32 FCrc::MemCrc32(const void* Data, int32 Length, uint32 PreviousCrc)
{
	// Undoes the final inversion of the previous call so the sum can continue; 0 becomes the usual
	// start, 0xFFFFFFFF.
	uint32 C = ~PreviousCrc;
	const auto* P = static_cast<const uint8*>(Data);
	for (int32 i = 0; i < Length; ++i)
	{
		C = Feed(C, P[i]);
	}
	return ~C;
}

uint32 FCrc::StrCrc32(const TCHAR* Text, uint32 PreviousCrc)
{
	uint32 C = ~PreviousCrc;
	// Null text acts as empty and returns PreviousCrc unchanged.
	for (const TCHAR* P = Text; P && *P; ++P)
	{
		C = Feed(C, static_cast<uint8>(*P & 0xFF));
		C = Feed(C, static_cast<uint8>(*P >> 8));
		C = Feed(C, 0);
		C = Feed(C, 0);
	}
	return ~C;
}

// Basic types of the platform layer: fixed-width integers, the 16-bit
// character type and the assertion macros.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;

// Text is UTF-16 everywhere (never wchar_t, which is 32-bit on Linux).
using TCHAR = char16_t;
using ANSICHAR = char;
using UTF8CHAR = char;

#define HV_TEXT_PASTE(x) u##x
#define TEXT(x) HV_TEXT_PASTE(x)

enum { INDEX_NONE = -1 };

#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))

namespace HVPlatform
{
// Reports a failed programmer check and aborts; never used for bad input.
[[noreturn]] void CheckFailed(const char* Expr, const char* File, int Line);
}

#define check(expr) ((expr) ? (void)0 : ::HVPlatform::CheckFailed(#expr, __FILE__, __LINE__))
#define checkf(expr, ...) check(expr)
#define checkNoEntry() ::HVPlatform::CheckFailed("unreachable", __FILE__, __LINE__)
#define verify(expr) check(expr)
#define ensure(expr) (!!(expr))

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	IgnoreCase,
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd,
};
}

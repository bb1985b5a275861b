// Character helpers. Letter case folds ASCII only; every other character is
// compared exactly.
#pragma once

#include "CoreTypes.h"

struct FChar
{
	// Upper and lower case ASCII letters lie 32 apart: 'A' is 65 and 'a' is 97.
	static constexpr TCHAR ToLower(TCHAR C) { return (C >= u'A' && C <= u'Z') ? TCHAR(C + 32) : C; }
	static constexpr TCHAR ToUpper(TCHAR C) { return (C >= u'a' && C <= u'z') ? TCHAR(C - 32) : C; }
	// Digits of other scripts do not count, which lets FCString::Atoi64 subtract u'0' from what
	// passes.
	static constexpr bool IsDigit(TCHAR C) { return C >= u'0' && C <= u'9'; }
	static constexpr bool IsAlpha(TCHAR C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
	static constexpr bool IsAlnum(TCHAR C) { return IsDigit(C) || IsAlpha(C); }
	static constexpr bool IsUpper(TCHAR C) { return C >= u'A' && C <= u'Z'; }
	static constexpr bool IsLower(TCHAR C) { return C >= u'a' && C <= u'z'; }
	static constexpr bool IsHexDigit(TCHAR C)
	{
		return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
	}
	// Also sets which leading blanks the FCString number readers skip and where FParse::Value ends
	// an unquoted text.
	static constexpr bool IsWhitespace(TCHAR C)
	{
		return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\v' || C == u'\f' || C == 0x00A0 ||
			C == 0x3000 || C == 0xFEFF;
	}
	static constexpr bool IsLinebreak(TCHAR C) { return C == u'\n' || C == u'\r'; }
	// Has no range check: '7' gives 7 but 'A' gives 17, so test with IsDigit first.
	static constexpr int32 ConvertCharDigitToInt(TCHAR C) { return static_cast<int32>(C) - u'0'; }
};
using TChar = FChar;

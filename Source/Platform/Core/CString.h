// C-string helpers on TCHAR text: length, comparison and number reading.
// Number reading never has undefined behaviour: integers saturate on
// overflow, unreadable text gives 0.
#pragma once

#include "CoreTypes.h"

struct FCString
{
	static int32 Strlen(const TCHAR* S);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static const TCHAR* Strstr(const TCHAR* Haystack, const TCHAR* Needle);
	static const TCHAR* Stristr(const TCHAR* Haystack, const TCHAR* Needle);

	// Leading blanks, an optional sign, then decimal digits up to the first
	// other character: "12.9" is 12, "x" is 0; values beyond int32 saturate.
	static int32 Atoi(const TCHAR* S);
	static int64 Atoi64(const TCHAR* S);
	// Decimal text to double; 0 when nothing can be read.
	static double Atod(const TCHAR* S);
	static float Atof(const TCHAR* S) { return static_cast<float>(Atod(S)); }
	static bool ToBool(const TCHAR* S);
	static int32 Strtoi(const TCHAR* S, TCHAR** End, int32 Base);
	static bool IsNumeric(const TCHAR* S);
};

inline int32 _wtoi(const TCHAR* S)
{
	return FCString::Atoi(S);
}

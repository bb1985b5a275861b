/*
 * Scans TCHAR text up to its zero terminator to measure, compare, search and convert it, keeping
 * no state between calls. Strcmp and Stricmp run the counted comparisons with the largest count,
 * and the searches use those comparisons at each position. Atoi narrows the result of Atoi64,
 * while Atod and Strtoi copy the readable ASCII characters into a narrow string for the standard
 * library to convert.
 */
#include "CString.h"

#include "Char.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

int32 FCString::Strlen(const TCHAR* S)
{
	int32 N = 0;
	while (S && S[N])
	{
		++N;
	}
	return N;
}

int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B)
{
	return Strncmp(A, B, static_cast<SIZE_T>(-1));
}

int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B)
{
	return Strnicmp(A, B, static_cast<SIZE_T>(-1));
}

// Neither pointer may be null. Stops at the first difference or shared terminator, so Count may
// exceed both lengths; a text that is a prefix of the other sorts first, its terminator being the
// smaller value.
int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (SIZE_T i = 0; i < Count; ++i)
	{
		const TCHAR CA = A[i];
		const TCHAR CB = B[i];
		if (CA != CB)
		{
			return CA < CB ? -1 : 1;
		}
		if (!CA)
		{
			return 0;
		}
	}
	return 0;
}

int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (SIZE_T i = 0; i < Count; ++i)
	{
		const TCHAR CA = FChar::ToLower(A[i]);
		const TCHAR CB = FChar::ToLower(B[i]);
		if (CA != CB)
		{
			return CA < CB ? -1 : 1;
		}
		if (!CA)
		{
			return 0;
		}
	}
	return 0;
}

const TCHAR* FCString::Strstr(const TCHAR* Haystack, const TCHAR* Needle)
{
	if (!Haystack || !Needle)
	{
		return nullptr;
	}
	const int32 N = Strlen(Needle);
	for (const TCHAR* P = Haystack;; ++P)
	{
		// Tested before the end check, so an empty needle matches even an empty haystack. The
		// comparison stops at the haystack's terminator, never beyond it.
		if (Strncmp(P, Needle, N) == 0)
		{
			return P;
		}
		if (!*P)
		{
			return nullptr;
		}
	}
}

const TCHAR* FCString::Stristr(const TCHAR* Haystack, const TCHAR* Needle)
{
	if (!Haystack || !Needle)
	{
		return nullptr;
	}
	const int32 N = Strlen(Needle);
	for (const TCHAR* P = Haystack;; ++P)
	{
		if (Strnicmp(P, Needle, N) == 0)
		{
			return P;
		}
		if (!*P)
		{
			return nullptr;
		}
	}
}

int64 FCString::Atoi64(const TCHAR* S)
{
	if (!S)
	{
		return 0;
	}
	while (FChar::IsWhitespace(*S))
	{
		++S;
	}
	bool bNegative = false;
	if (*S == u'+' || *S == u'-')
	{
		bNegative = *S == u'-';
		++S;
	}
	// Accumulate as a negative number so INT64_MIN is reachable; saturate.
	int64 V = 0;
	bool bSaturated = false;
	for (; FChar::IsDigit(*S); ++S)
	{
		const int64 Digit = *S - u'0';
		if (!bSaturated)
		{
			// Division truncates toward zero, which makes this the exact limit for V * 10 - Digit:
			// at V = -922337203685477580 a digit 8 still fits as INT64_MIN, while 9 saturates.
			if (V < (std::numeric_limits<int64>::min() + Digit) / 10)
			{
				bSaturated = true;
			}
			else
			{
				V = V * 10 - Digit;
			}
		}
	}
	if (bSaturated)
	{
		return bNegative ? std::numeric_limits<int64>::min() : std::numeric_limits<int64>::max();
	}
	if (!bNegative)
	{
		// Negating INT64_MIN would overflow, so 9223372036854775808 without a minus gives
		// INT64_MAX.
		return V == std::numeric_limits<int64>::min() ? std::numeric_limits<int64>::max() : -V;
	}
	return V;
}

int32 FCString::Atoi(const TCHAR* S)
{
	const int64 V = Atoi64(S);
	if (V > std::numeric_limits<int32>::max())
	{
		return std::numeric_limits<int32>::max();
	}
	if (V < std::numeric_limits<int32>::min())
	{
		return std::numeric_limits<int32>::min();
	}
	return static_cast<int32>(V);
}

double FCString::Atod(const TCHAR* S)
{
	if (!S)
	{
		return 0.0;
	}
	while (FChar::IsWhitespace(*S))
	{
		++S;
	}
	std::string Ascii;
	bool bNegative = false;
	if (*S == u'+' || *S == u'-')
	{
		bNegative = *S == u'-';
		++S;
	}
	// from_chars accepts a minus of its own, so "--5" would otherwise become 5.
	if (*S == u'+' || *S == u'-')
	{
		return 0.0; // a second sign: nothing readable
	}
	for (; *S && *S < 0x80; ++S)
	{
		const char C = static_cast<char>(*S);
		if (!(std::isdigit(static_cast<unsigned char>(C)) || C == '.' || C == 'e' || C == 'E' || C == '+' || C == '-'))
		{
			break;
		}
		Ascii += C;
	}
	double V = 0.0;
	// Reads the longest valid prefix: "1.5e2+7" gives 150.
	const auto R = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), V, std::chars_format::general);
	if (R.ec == std::errc::result_out_of_range)
	{
		// from_chars leaves V untouched on overflow: give the C library's answer.
		V = std::strtod(Ascii.c_str(), nullptr);
	}
	else if (R.ec != std::errc())
	{
		V = 0.0;
	}
	return bNegative ? -V : V;
}

bool FCString::ToBool(const TCHAR* S)
{
	if (!S)
	{
		return false;
	}
	if (Stricmp(S, u"true") == 0 || Stricmp(S, u"yes") == 0 || Stricmp(S, u"on") == 0)
	{
		return true;
	}
	// Other text is read as a number: "2" is true, "0" and "off" are false.
	return Atoi(S) != 0;
}

int32 FCString::Strtoi(const TCHAR* S, TCHAR** End, int32 Base)
{
	std::string Ascii;
	const TCHAR* P = S;
	// A blank ends the copy, so " 5" reads nothing and gives 0.
	while (P && *P && *P < 0x80 && (FChar::IsAlnum(*P) || *P == u'-' || *P == u'+'))
	{
		Ascii += static_cast<char>(*P++);
	}
	char* AEnd = nullptr;
	long V = std::strtol(Ascii.c_str(), &AEnd, Base);
	// One char was copied per TCHAR, so the offset in Ascii is also the offset in S.
	if (End)
	{
		*End = const_cast<TCHAR*>(S + (AEnd - Ascii.c_str()));
	}
	if (V > std::numeric_limits<int32>::max())
	{
		return std::numeric_limits<int32>::max();
	}
	if (V < std::numeric_limits<int32>::min())
	{
		return std::numeric_limits<int32>::min();
	}
	return static_cast<int32>(V);
}

bool FCString::IsNumeric(const TCHAR* S)
{
	if (!S || !*S)
	{
		return false;
	}
	if (*S == u'-' || *S == u'+')
	{
		++S;
	}
	bool bDot = false;
	// Blanks and exponents are refused: "-1.5" passes, "1e5" and "1.2.3" do not.
	for (; *S; ++S)
	{
		if (*S == u'.')
		{
			if (bDot)
			{
				return false;
			}
			bDot = true;
		}
		else if (!FChar::IsDigit(*S))
		{
			return false;
		}
	}
	return true;
}

/*
 * Stores one process-wide command line behind a mutex, and searches any given text for values and
 * switches. The parsers keep no state and do not read the stored line themselves, so callers pass
 * the text in.
 */
#include "CommandLine.h"

#include <mutex>

namespace
{
std::mutex GCommandLineLock;
FString GCommandLine;
}

const TCHAR* FCommandLine::Get()
{
	std::lock_guard<std::mutex> Guard(GCommandLineLock);
	static thread_local FString Copy;
	// Each thread gets its own copy, so a Set elsewhere cannot pull the text away; the pointer
	// lasts until this thread calls Get again.
	Copy = GCommandLine;
	return *Copy;
}

void FCommandLine::Set(const TCHAR* NewCommandLine)
{
	std::lock_guard<std::mutex> Guard(GCommandLineLock);
	GCommandLine = NewCommandLine ? NewCommandLine : TEXT("");
}

namespace
{
// In "-map=3", the match "map=" yields a pointer to "3". On null the Value overloads leave Out
// untouched.
const TCHAR* FindValueStart(const TCHAR* Stream, const TCHAR* Match)
{
	const TCHAR* Found = FCString::Stristr(Stream, Match);
	return Found ? Found + FCString::Strlen(Match) : nullptr;
}
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Out)
{
	const TCHAR* At = FindValueStart(Stream, Match);
	if (!At)
	{
		return false;
	}
	Out = FCString::Atoi(At);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Out)
{
	const TCHAR* At = FindValueStart(Stream, Match);
	if (!At)
	{
		return false;
	}
	Out = FCString::Atof(At);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Out, bool bShouldStopOnSeparator)
{
	const TCHAR* At = FindValueStart(Stream, Match);
	if (!At)
	{
		return false;
	}
	FString V;
	// A quoted value keeps blanks and commas and runs to the closing quote or the end of the text.
	if (*At == u'"')
	{
		++At;
		while (*At && *At != u'"')
		{
			V += *At++;
		}
	}
	else
	{
		while (*At && !FChar::IsWhitespace(*At) && !(bShouldStopOnSeparator && (*At == u',' || *At == u')')))
		{
			V += *At++;
		}
	}
	Out = V;
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param)
	{
		return false;
	}
	const int32 N = FCString::Strlen(Param);
	for (const TCHAR* P = Stream; *P; ++P)
	{
		// P == Stream is tested first, so P[-1] is never read before the start.
		if ((*P == u'-' || *P == u'/') && (P == Stream || FChar::IsWhitespace(P[-1])) &&
			FCString::Strnicmp(P + 1, Param, N) == 0)
		{
			const TCHAR End = P[1 + N];
			// For "log", "-log" and "-log=x" match, "-logfile" does not.
			if (End == 0 || FChar::IsWhitespace(End) || End == u'=')
			{
				return true;
			}
		}
	}
	return false;
}

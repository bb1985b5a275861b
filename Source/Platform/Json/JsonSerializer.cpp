/*
 * Turns a tree of JSON values into text by walking it recursively and appending to one output
 * string. Value picks the form by kind and passes containers to Object and Array, which call Value
 * again for their members one level deeper; the depth affects only indentation. The serializer's
 * entry points start that walk at depth 0, and the output is never cleared first, so text already
 * in the caller's string stays in front.
 */
#include "JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Escapes only what JSON requires: quotes, backslashes and control
// characters; runs in between go out in one piece.
void WriteString(FString& Out, const FString& S)
{
	Out += u'"';
	const TCHAR* Run = S.begin();
	const TCHAR* const End = S.end();
	for (const TCHAR* P = Run; P < End; ++P)
	{
		const TCHAR C = *P;
		if (C >= 0x20 && C != u'"' && C != u'\\')
		{
			continue;
		}
		// Flushes the plain run before its escape, then restarts just past the escaped character:
		// a"b gives a, then \", then b from the final flush.
		Out.Append(Run, static_cast<int32>(P - Run));
		Run = P + 1;
		switch (C)
		{
		case u'"': Out += u"\\\""; break;
		case u'\\': Out += u"\\\\"; break;
		case u'\n': Out += u"\\n"; break;
		case u'\r': Out += u"\\r"; break;
		case u'\t': Out += u"\\t"; break;
		case u'\b': Out += u"\\b"; break;
		case u'\f': Out += u"\\f"; break;
		default:
		{
			static constexpr char Hex[] = "0123456789abcdef";
			const TCHAR Escape[] = {u'\\', u'u', u'0', u'0', static_cast<TCHAR>(Hex[C >> 4]), static_cast<TCHAR>(Hex[C & 15])};
			Out.Append(Escape, 6);
		}
		}
	}
	Out.Append(Run, static_cast<int32>(End - Run));
	Out += u'"';
}

// Integral values below 2^53 as plain integers, others as the shortest text
// that reads back the same; non-finite values, which JSON cannot hold, as null.
void AppendNumber(FString& Out, double V)
{
	if (!std::isfinite(V))
	{
		Out += u"null";
		return;
	}
	char Buf[32];
	// The bound also keeps the cast to int64 in range. 3.0 prints as 3, 0.5 stays 0.5, and -0.0
	// takes the integer path and loses its sign. The longest shortest-form double has 24
	// characters, so 32 are enough.
	const std::to_chars_result R = std::trunc(V) == V && std::fabs(V) < 9007199254740992.0
		? std::to_chars(Buf, Buf + sizeof(Buf), static_cast<int64>(V))
		: std::to_chars(Buf, Buf + sizeof(Buf), V);
	TCHAR Wide[32];
	const int32 Len = static_cast<int32>(R.ptr - Buf);
	for (int32 i = 0; i < Len; ++i)
	{
		Wide[i] = static_cast<TCHAR>(Buf[i]);
	}
	Out.Append(Wide, Len);
}

class FWriter
{
public:
	FWriter(FString& InOut, bool bInPretty) : Out(InOut), bPretty(bInPretty) {}

	void Value(const TSharedPtr<FJsonValue>& V, int32 Depth)
	{
		if (!V)
		{
			Out += u"null";
			return;
		}
		switch (V->Type)
		{
		case EJson::None:
		case EJson::Null: Out += u"null"; break;
		case EJson::String:
			// One buffer serves the whole walk because a string has no children: WriteString is
			// done with it before another value is visited.
			Scratch.Reset();
			V->TryGetString(Scratch);
			WriteString(Out, Scratch);
			break;
		case EJson::Number: AppendNumber(Out, V->AsNumber()); break;
		case EJson::Boolean: Out += V->AsBool() ? u"true" : u"false"; break;
		case EJson::Array: Array(V->AsArray(), Depth); break;
		case EJson::Object:
		{
			const TSharedPtr<FJsonObject>* O = nullptr;
			if (V->TryGetObject(O))
			{
				Object(*O, Depth);
			}
			else
			{
				Out += u"null";
			}
			break;
		}
		}
	}

	void Object(const TSharedPtr<FJsonObject>& O, int32 Depth)
	{
		if (!O)
		{
			Out += u"null";
			return;
		}
		if (O->Values.IsEmpty())
		{
			Out += u"{}";
			return;
		}
		Out += u'{';
		bool bFirst = true;
		for (const auto& Pair : O->Values)
		{
			if (!bFirst)
			{
				Out += u',';
			}
			bFirst = false;
			NewLine(Depth + 1);
			WriteString(Out, Pair.Key);
			Out += bPretty ? u": " : u":";
			Value(Pair.Value, Depth + 1);
		}
		// The closing brace lines up with the line that opened the object, one tab less than its
		// members.
		NewLine(Depth);
		Out += u'}';
	}

	void Array(const TArray<TSharedPtr<FJsonValue>>& A, int32 Depth)
	{
		if (A.IsEmpty())
		{
			Out += u"[]";
			return;
		}
		Out += u'[';
		for (int32 i = 0; i < A.Num(); ++i)
		{
			if (i > 0)
			{
				Out += u',';
			}
			NewLine(Depth + 1);
			Value(A[i], Depth + 1);
		}
		NewLine(Depth);
		Out += u']';
	}

private:
	void NewLine(int32 Depth)
	{
		if (bPretty)
		{
			Out += u'\n';
			for (int32 i = 0; i < Depth; ++i)
			{
				Out += u'\t';
			}
		}
	}

	FString& Out;
	bool bPretty;
	FString Scratch; // each string value's text, without a new allocation each time
};
}

// A null root fails with nothing written, whereas a null object nested in the tree prints as null.
bool FJsonSerializer::SerializeObject(const TSharedPtr<FJsonObject>& Object, FJsonWriterBase& Writer)
{
	if (!Object || !Writer.Out)
	{
		return false;
	}
	FWriter(*Writer.Out, Writer.bPretty).Object(Object, 0);
	return true;
}

bool FJsonSerializer::SerializeArray(const TArray<TSharedPtr<FJsonValue>>& Array, FJsonWriterBase& Writer)
{
	if (!Writer.Out)
	{
		return false;
	}
	FWriter(*Writer.Out, Writer.bPretty).Array(Array, 0);
	return true;
}

// A null object gives the text null here, not a failure.
FString FJsonSerializer::ToCondensedString(const TSharedPtr<FJsonObject>& Object)
{
	FString Out;
	FWriter(Out, false).Object(Object, 0);
	return Out;
}

FString FJsonSerializer::NumberToString(double V)
{
	FString Out;
	AppendNumber(Out, V);
	return Out;
}

#include "JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace
{
void WriteString(FString& Out, const FString& S)
{
	Out += u'"';
	for (TCHAR C : S.View())
	{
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
			if (C < 0x20)
			{
				Out += FString::Printf(TEXT("\\u%04x"), static_cast<int32>(C));
			}
			else
			{
				Out += C;
			}
		}
	}
	Out += u'"';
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
		case EJson::String: WriteString(Out, V->AsString()); break;
		case EJson::Number: Out += FJsonSerializer::NumberToString(V->AsNumber()); break;
		case EJson::Boolean: Out += V->AsBool() ? u"true" : u"false"; break;
		case EJson::Array: Array(V->AsArray(), Depth); break;
		case EJson::Object: Object(V->AsObject(), Depth); break;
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
};
}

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

FString FJsonSerializer::ToCondensedString(const TSharedPtr<FJsonObject>& Object)
{
	FString Out;
	FWriter(Out, false).Object(Object, 0);
	return Out;
}

FString FJsonSerializer::NumberToString(double V)
{
	if (!std::isfinite(V))
	{
		// JSON has no form for these; never write one.
		return FString(TEXT("null"));
	}
	char Buf[32];
	if (std::trunc(V) == V && std::fabs(V) < 9007199254740992.0)
	{
		const auto R = std::to_chars(Buf, Buf + sizeof(Buf), static_cast<int64>(V));
		return FString::FromUtf8(std::string_view(Buf, R.ptr - Buf));
	}
	const auto R = std::to_chars(Buf, Buf + sizeof(Buf), V);
	return FString::FromUtf8(std::string_view(Buf, R.ptr - Buf));
}

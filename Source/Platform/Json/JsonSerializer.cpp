#include "JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
// Builds our JSON tree from nlohmann's SAX events without recursion, so the
// depth limit is the only bound on nesting.
class FTreeBuilder
{
public:
	struct FFrame
	{
		TSharedPtr<FJsonObject> Object; // set for objects
		TArray<TSharedPtr<FJsonValue>> Array;
		FString PendingKey;
		bool bIsObject = false;
	};

	std::vector<FFrame> Stack;
	TSharedPtr<FJsonObject> RootObject;
	TArray<TSharedPtr<FJsonValue>> RootArray;
	bool bRootIsObject = false;
	bool bRootIsArray = false;
	bool bHaveRoot = false;
	std::string Error;

	bool Attach(const TSharedPtr<FJsonValue>& Value)
	{
		if (Stack.empty())
		{
			// A bare top-level value is not a document we accept.
			Error = "the top level must be an object or an array";
			return false;
		}
		FFrame& Top = Stack.back();
		if (Top.bIsObject)
		{
			Top.Object->Values.Add(Top.PendingKey, Value);
		}
		else
		{
			Top.Array.Add(Value);
		}
		return true;
	}

	bool Push(bool bObject)
	{
		if (static_cast<int32>(Stack.size()) >= FJsonSerializer::MaxDepth)
		{
			Error = "nesting is too deep";
			return false;
		}
		FFrame F;
		F.bIsObject = bObject;
		if (bObject)
		{
			F.Object = MakeShared<FJsonObject>();
		}
		Stack.push_back(std::move(F));
		return true;
	}

	bool Pop()
	{
		FFrame F = std::move(Stack.back());
		Stack.pop_back();
		if (Stack.empty())
		{
			bHaveRoot = true;
			if (F.bIsObject)
			{
				bRootIsObject = true;
				RootObject = F.Object;
			}
			else
			{
				bRootIsArray = true;
				RootArray = std::move(F.Array);
			}
			return true;
		}
		if (F.bIsObject)
		{
			return Attach(MakeShared<FJsonValueObject>(F.Object));
		}
		return Attach(MakeShared<FJsonValueArray>(std::move(F.Array)));
	}

	// nlohmann SAX interface.
	bool null() { return Attach(MakeShared<FJsonValueNull>()); }
	bool boolean(bool V) { return Attach(MakeShared<FJsonValueBoolean>(V)); }
	bool number_integer(int64_t V) { return Attach(MakeShared<FJsonValueNumber>(static_cast<double>(V))); }
	bool number_unsigned(uint64_t V) { return Attach(MakeShared<FJsonValueNumber>(static_cast<double>(V))); }
	bool number_float(double V, const std::string&)
	{
		if (!std::isfinite(V))
		{
			Error = "number out of range";
			return false;
		}
		return Attach(MakeShared<FJsonValueNumber>(V));
	}
	bool string(std::string& V) { return Attach(MakeShared<FJsonValueString>(FString::FromUtf8(V))); }
	bool binary(nlohmann::json::binary_t&) { return false; }
	bool start_object(std::size_t) { return Push(true); }
	bool key(std::string& K)
	{
		Stack.back().PendingKey = FString::FromUtf8(K);
		return true;
	}
	bool end_object() { return Pop(); }
	bool start_array(std::size_t) { return Push(false); }
	bool end_array() { return Pop(); }
	bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& Ex)
	{
		Error = Ex.what();
		return false;
	}
};

bool Parse(const FString& Text, FTreeBuilder& Builder, FString* OutError)
{
	const std::string Utf8 = Text.ToUtf8();
	bool bOk = false;
	try
	{
		bOk = nlohmann::json::sax_parse(Utf8.begin(), Utf8.end(), &Builder, nlohmann::json::input_format_t::json, true);
	}
	catch (const std::exception& Ex)
	{
		Builder.Error = Ex.what();
		bOk = false;
	}
	bOk = bOk && Builder.bHaveRoot;
	if (!bOk && OutError)
	{
		*OutError = FString::FromUtf8(Builder.Error.empty() ? "invalid JSON" : Builder.Error);
	}
	return bOk;
}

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

bool FJsonSerializer::DeserializeObject(const FString& Text, TSharedPtr<FJsonObject>& Out, FString* OutError)
{
	FTreeBuilder Builder;
	if (!Parse(Text, Builder, OutError) || !Builder.bRootIsObject)
	{
		if (OutError && Builder.bRootIsArray)
		{
			*OutError = TEXT("the top level is not an object");
		}
		return false;
	}
	Out = Builder.RootObject;
	return true;
}

bool FJsonSerializer::DeserializeArray(const FString& Text, TArray<TSharedPtr<FJsonValue>>& Out, FString* OutError)
{
	FTreeBuilder Builder;
	if (!Parse(Text, Builder, OutError) || !Builder.bRootIsArray)
	{
		if (OutError && Builder.bRootIsObject)
		{
			*OutError = TEXT("the top level is not an array");
		}
		return false;
	}
	Out = std::move(Builder.RootArray);
	return true;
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

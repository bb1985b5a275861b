// Our JSON reader against nlohmann-json on the same text: both must give the
// same verdict and, when they accept, the same tree. nlohmann-json's SAX
// events are built into a reference tree under our reader's own rules
// (object or array root, at most MaxDepth nested containers, finite numbers
// only, keys ignoring ASCII case with a repeated key keeping its first place
// and last value). It reads the text as UTF-8, as our reader once did, so a
// lone surrogate reaches it as U+FFFD. Its lexer takes a NUL byte for the end
// of the text; a NUL is never valid JSON, so such texts are refused here.
//
// Each input is tried twice: its bytes read as UTF-8 (bad bytes becoming
// U+FFFD) and read as UTF-16 code units (reaching lone surrogates and any
// unit at all).
#include "Platform/Json/Json.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using FJsonValues = TArray<TSharedPtr<FJsonValue>>;

class FReferenceBuilder
{
public:
	struct FFrame
	{
		TSharedPtr<FJsonObject> Object;
		FJsonValues Array;
		FString Key;
	};
	std::vector<FFrame> Stack;
	TSharedPtr<FJsonObject> RootObject;
	FJsonValues RootArray;
	bool bRootIsObject = false;
	bool bDone = false;

	bool Attach(TSharedPtr<FJsonValue> Value)
	{
		if (Stack.empty())
		{
			return false; // a bare top-level value
		}
		FFrame& Top = Stack.back();
		if (Top.Object)
		{
			Top.Object->Values.Add(Top.Key, MoveTemp(Value));
		}
		else
		{
			Top.Array.Add(MoveTemp(Value));
		}
		return true;
	}
	bool Push(bool bObject)
	{
		if (static_cast<int32>(Stack.size()) >= FJsonSerializer::MaxDepth)
		{
			return false;
		}
		Stack.emplace_back();
		if (bObject)
		{
			Stack.back().Object = MakeShared<FJsonObject>();
		}
		return true;
	}
	bool Pop()
	{
		FFrame F = MoveTemp(Stack.back());
		Stack.pop_back();
		if (Stack.empty())
		{
			bDone = true;
			bRootIsObject = F.Object.IsValid();
			RootObject = F.Object;
			RootArray = MoveTemp(F.Array);
			return true;
		}
		if (F.Object)
		{
			return Attach(MakeShared<FJsonValueObject>(F.Object));
		}
		return Attach(MakeShared<FJsonValueArray>(MoveTemp(F.Array)));
	}

	bool null() { return Attach(MakeShared<FJsonValueNull>()); }
	bool boolean(bool V) { return Attach(MakeShared<FJsonValueBoolean>(V)); }
	bool number_integer(int64_t V) { return Attach(MakeShared<FJsonValueNumber>(static_cast<double>(V))); }
	bool number_unsigned(uint64_t V) { return Attach(MakeShared<FJsonValueNumber>(static_cast<double>(V))); }
	bool number_float(double V, const std::string&)
	{
		return std::isfinite(V) && Attach(MakeShared<FJsonValueNumber>(V));
	}
	bool string(std::string& V) { return Attach(MakeShared<FJsonValueString>(FString::FromUtf8(V))); }
	bool binary(nlohmann::json::binary_t&) { return false; }
	bool start_object(std::size_t) { return Push(true); }
	bool key(std::string& K)
	{
		Stack.back().Key = FString::FromUtf8(K);
		return true;
	}
	bool end_object() { return Pop(); }
	bool start_array(std::size_t) { return Push(false); }
	bool end_array() { return Pop(); }
	bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// Exact equality: kinds, member order, key spelling, string units and the
// bits of every number.
bool Same(const TSharedPtr<FJsonValue>& A, const TSharedPtr<FJsonValue>& B);

bool SameArray(const FJsonValues& A, const FJsonValues& B)
{
	if (A.Num() != B.Num())
	{
		return false;
	}
	for (int32 i = 0; i < A.Num(); ++i)
	{
		if (!Same(A[i], B[i]))
		{
			return false;
		}
	}
	return true;
}

bool SameObject(const FJsonObject& A, const FJsonObject& B)
{
	if (A.Values.Num() != B.Values.Num())
	{
		return false;
	}
	const auto* X = A.Values.begin();
	const auto* Y = B.Values.begin();
	for (; X != A.Values.end(); ++X, ++Y)
	{
		if (!X->Key.Equals(Y->Key, ESearchCase::CaseSensitive) || !Same(X->Value, Y->Value))
		{
			return false;
		}
	}
	return true;
}

bool Same(const TSharedPtr<FJsonValue>& A, const TSharedPtr<FJsonValue>& B)
{
	if (!A || !B || A->Type != B->Type)
	{
		return false;
	}
	switch (A->Type)
	{
	case EJson::None:
	case EJson::Null: return true;
	case EJson::String: return A->AsString().Equals(B->AsString(), ESearchCase::CaseSensitive);
	case EJson::Number:
	{
		const double X = A->AsNumber();
		const double Y = B->AsNumber();
		return std::memcmp(&X, &Y, sizeof(double)) == 0;
	}
	case EJson::Boolean: return A->AsBool() == B->AsBool();
	case EJson::Array: return SameArray(A->AsArray(), B->AsArray());
	case EJson::Object: return A->AsObject() && B->AsObject() && SameObject(*A->AsObject(), *B->AsObject());
	}
	return false;
}

void Check(bool bCondition)
{
	if (!bCondition)
	{
		std::abort();
	}
}

void Compare(const FString& Text)
{
	const std::string Utf8 = Text.ToUtf8();
	FReferenceBuilder Reference;
	bool bReference = false;
	if (Utf8.find('\0') == std::string::npos)
	{
		try
		{
			bReference = nlohmann::json::sax_parse(Utf8, &Reference, nlohmann::json::input_format_t::json, true) &&
				Reference.bDone;
		}
		catch (const std::exception&)
		{
			bReference = false;
		}
	}

	TSharedPtr<FJsonObject> Object;
	FString ObjectError;
	const bool bObject = FJsonSerializer::DeserializeObject(Text, Object, &ObjectError);
	Check(bObject == (bReference && Reference.bRootIsObject));
	if (bObject)
	{
		Check(SameObject(*Object, *Reference.RootObject));
	}
	else
	{
		Check(!ObjectError.IsEmpty() && ObjectError.Len() < 200); // bounded, whatever the text
	}

	FJsonValues Array;
	FString ArrayError;
	const bool bArray = FJsonSerializer::DeserializeArray(Text, Array, &ArrayError);
	Check(bArray == (bReference && !Reference.bRootIsObject));
	if (bArray)
	{
		Check(SameArray(Array, Reference.RootArray));
	}
	else
	{
		Check(!ArrayError.IsEmpty() && ArrayError.Len() < 200);
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	Compare(FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size)));
	std::u16string Units(Size / 2, u'\0');
	for (size_t i = 0; i < Units.size(); ++i)
	{
		Units[i] = static_cast<char16_t>(Data[2 * i] | (Data[2 * i + 1] << 8));
	}
	Compare(FString(MoveTemp(Units)));
	return 0;
}

/*
 * Reads, compares and edits JSON values and objects. The strict readers rely on the virtual TryGet
 * calls that each kind of value overrides, so asking for the wrong kind gives false. The lenient
 * As and Get readers wrap the strict ones and fall back to a default. An object's typed getters
 * find the member in Values and pass the request on to it, while the typed setters wrap plain data
 * in a new value before storing it.
 */
#include "JsonObject.h"

#include <cmath>

namespace
{
// One shared empty array, so that AsArray and GetArrayField can return a reference that outlives
// the call when there is no array.
const TArray<TSharedPtr<FJsonValue>>& EmptyArray()
{
	static const TArray<TSharedPtr<FJsonValue>> Empty;
	return Empty;
}

}

bool FJsonValue::TryGetNumber(int32& Out) const
{
	double D;
	// D is read only after TryGetNumber has filled it, and the range is tested before the cast
	// because casting an out-of-range double is undefined. 3.5 fails since its truncation is 3;
	// 2147483647.0 passes and 2147483648.0 does not.
	if (!TryGetNumber(D) || !std::isfinite(D) || std::trunc(D) != D || D < -2147483648.0 || D > 2147483647.0)
	{
		return false;
	}
	Out = static_cast<int32>(D);
	return true;
}

bool FJsonValue::TryGetNumber(int64& Out) const
{
	double D;
	// The upper test is >= because 2^63 - 1 has no exact double and would round up to 2^63, one
	// past the largest int64. The lower bound, -2^63, is exact and allowed.
	if (!TryGetNumber(D) || !std::isfinite(D) || std::trunc(D) != D || D < -9223372036854775808.0 ||
		D >= 9223372036854775808.0)
	{
		return false;
	}
	Out = static_cast<int64>(D);
	return true;
}

bool FJsonValue::TryGetNumber(uint32& Out) const
{
	double D;
	if (!TryGetNumber(D) || !std::isfinite(D) || std::trunc(D) != D || D < 0.0 || D > 4294967295.0)
	{
		return false;
	}
	Out = static_cast<uint32>(D);
	return true;
}

bool FJsonValue::TryGetObject(TSharedPtr<FJsonObject>& Out) const
{
	const TSharedPtr<FJsonObject>* Ptr = nullptr;
	if (!TryGetObject(Ptr))
	{
		return false;
	}
	// Copies the pointer, so the caller shares ownership of the object. It can be null even on
	// success, since FJsonValueObject reports true whatever pointer it holds.
	Out = *Ptr;
	return true;
}

FString FJsonValue::AsString() const
{
	FString S;
	// The result is ignored: a failed read leaves S empty, so callers cannot tell a wrong kind
	// from an empty string.
	TryGetString(S);
	return S;
}

double FJsonValue::AsNumber() const
{
	double D = 0.0;
	TryGetNumber(D);
	return D;
}

bool FJsonValue::AsBool() const
{
	bool B = false;
	TryGetBool(B);
	return B;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	const TArray<TSharedPtr<FJsonValue>>* A = nullptr;
	// The reference points into this value and must not be kept longer than the value lives.
	return TryGetArray(A) ? *A : EmptyArray();
}

TSharedPtr<FJsonObject> FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* O = nullptr;
	return TryGetObject(O) ? *O : TSharedPtr<FJsonObject>();
}

bool FJsonValue::CompareEqual(const FJsonValue& A, const FJsonValue& B)
{
	// Kinds never convert: the number 1 and the string "1" differ. Past this test one accessor
	// fits both sides.
	if (A.Type != B.Type)
	{
		return false;
	}
	switch (A.Type)
	{
	case EJson::None:
	case EJson::Null: return true;
	case EJson::String: return A.AsString().Equals(B.AsString(), ESearchCase::CaseSensitive);
	// Exact comparison without tolerance; a NaN is unequal even to itself.
	case EJson::Number: return A.AsNumber() == B.AsNumber();
	case EJson::Boolean: return A.AsBool() == B.AsBool();
	case EJson::Array:
	{
		const auto& X = A.AsArray();
		const auto& Y = B.AsArray();
		if (X.Num() != Y.Num())
		{
			return false;
		}
		for (int32 i = 0; i < X.Num(); ++i)
		{
			// Elements are compared by position. Two null pointers match, one null pointer does
			// not, and only valid pairs are dereferenced.
			if (X[i].IsValid() != Y[i].IsValid() || (X[i].IsValid() && !CompareEqual(*X[i], *Y[i])))
			{
				return false;
			}
		}
		return true;
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject> X = A.AsObject();
		const TSharedPtr<FJsonObject> Y = B.AsObject();
		if (!X || !Y)
		{
			return X == Y;
		}
		// With equal counts, finding each key of X in Y is enough, whatever the order. {a, b}
		// against {a, c} passes here and fails when b is looked up.
		if (X->Values.Num() != Y->Values.Num())
		{
			return false;
		}
		for (const auto& Pair : X->Values)
		{
			const TSharedPtr<FJsonValue> Other = Y->TryGetField(Pair.Key);
			if (!Other || !Pair.Value || !CompareEqual(*Pair.Value, *Other))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

// ---- FJsonObject ------------------------------------------------------------
// The typed getters look the member up in place: no shared-pointer copy (two
// atomic count changes) per lookup.

TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& Key) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	// A null result means the key is absent or holds a null pointer; a JSON null comes back as a
	// real value.
	return Found ? *Found : TSharedPtr<FJsonValue>();
}

bool FJsonObject::HasField(const FString& Key) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	// A member holding JSON null counts as present, because FJsonValueNull is a valid pointer.
	return Found && Found->IsValid();
}

void FJsonObject::SetField(const FString& Key, const TSharedPtr<FJsonValue>& Value)
{
	Values.Add(Key, Value);
}

void FJsonObject::RemoveField(const FString& Key)
{
	Values.Remove(Key);
}

bool FJsonObject::TryGetNumberField(const FString& Key, double& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	// A missing key, a null pointer and a value of another kind all stop here with false and leave
	// Out alone.
	return Found && Found->IsValid() && (*Found)->TryGetNumber(Out);
}

bool FJsonObject::TryGetNumberField(const FString& Key, int32& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	return Found && Found->IsValid() && (*Found)->TryGetNumber(Out);
}

bool FJsonObject::TryGetNumberField(const FString& Key, int64& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	return Found && Found->IsValid() && (*Found)->TryGetNumber(Out);
}

bool FJsonObject::TryGetStringField(const FString& Key, FString& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	return Found && Found->IsValid() && (*Found)->TryGetString(Out);
}

bool FJsonObject::TryGetBoolField(const FString& Key, bool& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	return Found && Found->IsValid() && (*Found)->TryGetBool(Out);
}

bool FJsonObject::TryGetArrayField(const FString& Key, const TArray<TSharedPtr<FJsonValue>>*& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	// Out points at the array inside the stored value, so it lasts only as long as that value.
	return Found && Found->IsValid() && (*Found)->TryGetArray(Out);
}

bool FJsonObject::TryGetObjectField(const FString& Key, const TSharedPtr<FJsonObject>*& Out) const
{
	const TSharedPtr<FJsonValue>* Found = Values.Find(Key);
	return Found && Found->IsValid() && (*Found)->TryGetObject(Out);
}

bool FJsonObject::TryGetStringArrayField(const FString& Key, TArray<FString>& Out) const
{
	const TArray<TSharedPtr<FJsonValue>>* Arr = nullptr;
	if (!TryGetArrayField(Key, Arr))
	{
		return false;
	}
	// Collected aside so that Out changes only on full success: ["a", 1] gives false and keeps the
	// old contents, while [] gives true and empties Out.
	TArray<FString> Strings;
	for (const TSharedPtr<FJsonValue>& V : *Arr)
	{
		FString S;
		if (!V || !V->TryGetString(S))
		{
			return false;
		}
		Strings.Add(S);
	}
	Out = std::move(Strings);
	return true;
}

double FJsonObject::GetNumberField(const FString& Key) const
{
	double D = 0.0;
	TryGetNumberField(Key, D);
	return D;
}

int32 FJsonObject::GetIntegerField(const FString& Key) const
{
	// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2, where the int32 TryGetNumberField
	// would refuse both.
	return FMath::TruncToInt(GetNumberField(Key));
}

FString FJsonObject::GetStringField(const FString& Key) const
{
	FString S;
	TryGetStringField(Key, S);
	return S;
}

bool FJsonObject::GetBoolField(const FString& Key) const
{
	bool B = false;
	TryGetBoolField(Key, B);
	return B;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonObject::GetArrayField(const FString& Key) const
{
	const TArray<TSharedPtr<FJsonValue>>* Arr = nullptr;
	return TryGetArrayField(Key, Arr) ? *Arr : EmptyArray();
}

TSharedPtr<FJsonObject> FJsonObject::GetObjectField(const FString& Key) const
{
	const TSharedPtr<FJsonObject>* Obj = nullptr;
	return TryGetObjectField(Key, Obj) ? *Obj : TSharedPtr<FJsonObject>();
}

void FJsonObject::SetNumberField(const FString& Key, double Value)
{
	Values.Add(Key, MakeShared<FJsonValueNumber>(Value));
}

void FJsonObject::SetStringField(const FString& Key, const FString& Value)
{
	Values.Add(Key, MakeShared<FJsonValueString>(Value));
}

void FJsonObject::SetBoolField(const FString& Key, bool Value)
{
	Values.Add(Key, MakeShared<FJsonValueBoolean>(Value));
}

void FJsonObject::SetArrayField(const FString& Key, const TArray<TSharedPtr<FJsonValue>>& Value)
{
	// The array is copied but its elements are shared pointers, so both arrays refer to the same
	// values.
	Values.Add(Key, MakeShared<FJsonValueArray>(Value));
}

void FJsonObject::SetObjectField(const FString& Key, const TSharedPtr<FJsonObject>& Value)
{
	// A null object is stored as JSON null, so TryGetObjectField later gives false instead of true
	// with a null pointer.
	if (Value)
	{
		Values.Add(Key, MakeShared<FJsonValueObject>(Value));
	}
	else
	{
		Values.Add(Key, MakeShared<FJsonValueNull>());
	}
}

// JSON values. A JSON null is a typed value (FJsonValueNull), distinct from a
// null pointer. Typed accessors are strict: a value of another kind gives
// false and leaves the out value untouched (a number has no string form).
#pragma once

#include "Platform/Core/CoreMinimal.h"

enum class EJson
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object,
};

class FJsonObject;

class FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	EJson Type = EJson::None;

	virtual bool TryGetString(FString&) const { return false; }
	virtual bool TryGetNumber(double&) const { return false; }
	// Integral numbers within the type's range only.
	bool TryGetNumber(int32& Out) const;
	bool TryGetNumber(int64& Out) const;
	bool TryGetNumber(uint32& Out) const;
	virtual bool TryGetBool(bool&) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*&) const { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*&) const { return false; }
	bool TryGetObject(TSharedPtr<FJsonObject>& Out) const;

	// Convenience readers: empty, 0, false, an empty array or null on another kind.
	FString AsString() const;
	double AsNumber() const;
	bool AsBool() const;
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	TSharedPtr<FJsonObject> AsObject() const;
	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	static bool CompareEqual(const FJsonValue& A, const FJsonValue& B);
};

class FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }
};

class FJsonValueString : public FJsonValue
{
public:
	explicit FJsonValueString(const FString& In) : Value(In) { Type = EJson::String; }
	explicit FJsonValueString(FString&& In) : Value(std::move(In)) { Type = EJson::String; }
	bool TryGetString(FString& Out) const override
	{
		Out = Value;
		return true;
	}
	FString Value;
};

class FJsonValueNumber : public FJsonValue
{
public:
	explicit FJsonValueNumber(double In) : Value(In) { Type = EJson::Number; }
	using FJsonValue::TryGetNumber;
	bool TryGetNumber(double& Out) const override
	{
		Out = Value;
		return true;
	}
	double Value;
};

class FJsonValueBoolean : public FJsonValue
{
public:
	explicit FJsonValueBoolean(bool In) : Value(In) { Type = EJson::Boolean; }
	bool TryGetBool(bool& Out) const override
	{
		Out = Value;
		return true;
	}
	bool Value;
};

class FJsonValueArray : public FJsonValue
{
public:
	explicit FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& In) : Value(In) { Type = EJson::Array; }
	explicit FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& In) : Value(std::move(In)) { Type = EJson::Array; }
	bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& Out) const override
	{
		Out = &Value;
		return true;
	}
	TArray<TSharedPtr<FJsonValue>> Value;
};

class FJsonValueObject : public FJsonValue
{
public:
	explicit FJsonValueObject(const TSharedPtr<FJsonObject>& In) : Value(In) { Type = EJson::Object; }
	explicit FJsonValueObject(TSharedPtr<FJsonObject>&& In) : Value(std::move(In)) { Type = EJson::Object; }
	using FJsonValue::TryGetObject;
	bool TryGetObject(const TSharedPtr<FJsonObject>*& Out) const override
	{
		Out = &Value;
		return true;
	}
	TSharedPtr<FJsonObject> Value;
};

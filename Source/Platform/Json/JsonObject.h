// A JSON object: members in document order when parsed, insertion order when
// built. Keys are found ignoring ASCII letter case; setting an existing key
// replaces its value in place (and a duplicate key in a document keeps the
// first position with the last value).
#pragma once

#include "JsonValue.h"

class FJsonObject
{
public:
	// Written out, so making one runs the members' constructors without
	// first clearing the whole object.
	FJsonObject() {}

	TMap<FString, TSharedPtr<FJsonValue>> Values;

	// A present member of any kind, including null; null pointer when absent.
	TSharedPtr<FJsonValue> TryGetField(const FString& Key) const;
	bool HasField(const FString& Key) const;
	template <EJson Kind>
	bool HasTypedField(const FString& Key) const
	{
		const TSharedPtr<FJsonValue> V = TryGetField(Key);
		return V.IsValid() && V->Type == Kind;
	}
	void SetField(const FString& Key, const TSharedPtr<FJsonValue>& Value);
	void RemoveField(const FString& Key);

	bool TryGetNumberField(const FString& Key, double& Out) const;
	bool TryGetNumberField(const FString& Key, int32& Out) const;
	bool TryGetNumberField(const FString& Key, int64& Out) const;
	bool TryGetStringField(const FString& Key, FString& Out) const;
	bool TryGetBoolField(const FString& Key, bool& Out) const;
	bool TryGetArrayField(const FString& Key, const TArray<TSharedPtr<FJsonValue>>*& Out) const;
	bool TryGetObjectField(const FString& Key, const TSharedPtr<FJsonObject>*& Out) const;
	bool TryGetStringArrayField(const FString& Key, TArray<FString>& Out) const;

	// Defaults (0, empty, false, empty array, null) when missing or mistyped.
	double GetNumberField(const FString& Key) const;
	int32 GetIntegerField(const FString& Key) const;
	FString GetStringField(const FString& Key) const;
	bool GetBoolField(const FString& Key) const;
	const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& Key) const;
	TSharedPtr<FJsonObject> GetObjectField(const FString& Key) const;

	void SetNumberField(const FString& Key, double Value);
	void SetStringField(const FString& Key, const FString& Value);
	void SetBoolField(const FString& Key, bool Value);
	void SetArrayField(const FString& Key, const TArray<TSharedPtr<FJsonValue>>& Value);
	void SetObjectField(const FString& Key, const TSharedPtr<FJsonObject>& Value);
};

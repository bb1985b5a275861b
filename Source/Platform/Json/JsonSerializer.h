// Reading and writing JSON text. The reader takes one object or array (a bare
// top-level value is refused) and nothing after it, not even a NUL; it
// rejects anything RFC 8259 does not allow, refuses nesting deeper than 512
// levels and numbers beyond a double's range (those too small read as 0).
// Its error text names the line and column with a short excerpt, whatever
// the size of the text. The condensed writer prints no whitespace, integral
// numbers below 2^53 as plain integers and other numbers as the shortest
// text that reads back the same.
#pragma once

#include "JsonObject.h"

template <typename CharType = TCHAR>
class TJsonReader
{
public:
	explicit TJsonReader(FString InText) : Text(std::move(InText)) {}
	const FString& GetText() const { return Text; }
	const FString& GetErrorMessage() const { return Error; }
	FString Error;

private:
	FString Text;
};

template <typename CharType = TCHAR>
struct TJsonReaderFactory
{
	static TSharedRef<TJsonReader<CharType>> Create(const FString& Text)
	{
		return MakeShared<TJsonReader<CharType>>(Text);
	}
};

template <typename CharType = TCHAR>
struct TCondensedJsonPrintPolicy
{
	static constexpr bool bPretty = false;
};

template <typename CharType = TCHAR>
struct TPrettyJsonPrintPolicy
{
	static constexpr bool bPretty = true;
};

class FJsonWriterBase
{
public:
	FJsonWriterBase(FString* InOut, bool bInPretty) : Out(InOut), bPretty(bInPretty) {}
	virtual ~FJsonWriterBase() = default;
	bool Close() { return true; }

	FString* Out;
	bool bPretty;
};

template <typename CharType = TCHAR, typename PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter : public FJsonWriterBase
{
public:
	explicit TJsonWriter(FString* InOut) : FJsonWriterBase(InOut, PrintPolicy::bPretty) {}
};

template <typename CharType = TCHAR, typename PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
struct TJsonWriterFactory
{
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* Out)
	{
		return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Out);
	}
};

struct FJsonSerializer
{
	static constexpr int32 MaxDepth = 512;

	// True only when the text is one JSON object (or array) and nothing else.
	template <typename CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonObject>& Out)
	{
		return DeserializeObject(Reader->GetText(), Out, &Reader->Error);
	}
	template <typename CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TArray<TSharedPtr<FJsonValue>>& Out)
	{
		return DeserializeArray(Reader->GetText(), Out, &Reader->Error);
	}

	// Writes the whole document into the writer's string (appending).
	template <typename WriterType>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<WriterType>& Writer)
	{
		return SerializeObject(Object.ToSharedPtr(), *Writer);
	}
	template <typename WriterType>
	static bool Serialize(const TSharedPtr<FJsonObject>& Object, const TSharedRef<WriterType>& Writer)
	{
		return SerializeObject(Object, *Writer);
	}
	template <typename WriterType>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<WriterType>& Writer)
	{
		return SerializeArray(Array, *Writer);
	}

	static bool DeserializeObject(const FString& Text, TSharedPtr<FJsonObject>& Out, FString* OutError = nullptr);
	static bool DeserializeArray(const FString& Text, TArray<TSharedPtr<FJsonValue>>& Out, FString* OutError = nullptr);
	static bool SerializeObject(const TSharedPtr<FJsonObject>& Object, FJsonWriterBase& Writer);
	static bool SerializeArray(const TArray<TSharedPtr<FJsonValue>>& Array, FJsonWriterBase& Writer);

	// Condensed text of one value or object (helpers for the platform and tests).
	static FString ToCondensedString(const TSharedPtr<FJsonObject>& Object);
	static FString NumberToString(double Value);
};

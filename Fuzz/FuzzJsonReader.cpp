// The JSON reader must take any bytes without crashing, hanging or leaking,
// and whatever it accepts must write out and read back the same.
#include "Platform/Json/Json.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	TSharedPtr<FJsonObject> Obj;
	if (FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Obj))
	{
		const FString Written = FJsonSerializer::ToCondensedString(Obj);
		TSharedPtr<FJsonObject> Again;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Written), Again) ||
			!FJsonValue::CompareEqual(FJsonValueObject(Obj), FJsonValueObject(Again)))
		{
			std::abort();
		}
	}
	TArray<TSharedPtr<FJsonValue>> Arr;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Arr);
	return 0;
}

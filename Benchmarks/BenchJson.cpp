// Parsing and writing a 20 KB JSON document, next to nlohmann-json parsing the
// same text into its own DOM (the goal is to stay within twice its time).
#include "Platform/Json/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace
{
// A document shaped like the game's traffic: an array of raid records with
// layouts, strings and numbers, about 20 KB of text.
FString MakeDocument()
{
	FString Text = TEXT("{\"result\":{\"raids\":[");
	int32 i = 0;
	while (Text.Len() < 20000)
	{
		if (i > 0)
		{
			Text += TEXT(",");
		}
		Text += FString::Printf(TEXT("{\"id\":\"raid-%d\",\"owner\":\"Agent %d\",\"t\":%d,\"rating\":%d.5,"
									 "\"done\":%s,\"tiles\":[\"##########\",\"#..B...I#\",\"#.##.#..#\",\"#E.......#\"],"
									 "\"cams\":[{\"x\":3,\"y\":1,\"facing\":90,\"sweep\":45},{\"x\":6,\"y\":2,\"facing\":180}]}"),
			i, i, i * 17, 1000 + i, (i % 2) ? TEXT("true") : TEXT("false"));
		++i;
	}
	return Text + TEXT("]}}");
}

const FString& Document()
{
	static const FString Doc = MakeDocument();
	return Doc;
}

void BM_OurParse(benchmark::State& State)
{
	const FString& Doc = Document();
	for (auto _ : State)
	{
		TSharedPtr<FJsonObject> Obj;
		benchmark::DoNotOptimize(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Doc), Obj));
	}
	State.SetBytesProcessed(State.iterations() * Doc.Len());
}
BENCHMARK(BM_OurParse);

void BM_OurWrite(benchmark::State& State)
{
	TSharedPtr<FJsonObject> Obj;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Document()), Obj);
	for (auto _ : State)
	{
		FString Out;
		auto Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
		FJsonSerializer::Serialize(Obj.ToSharedRef(), Writer);
		benchmark::DoNotOptimize(Out);
	}
}
BENCHMARK(BM_OurWrite);

// The reference: nlohmann-json parsing the same text (UTF-8) into its DOM.
void BM_NlohmannParse(benchmark::State& State)
{
	const std::string Utf8 = Document().ToUtf8();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(nlohmann::json::parse(Utf8));
	}
	State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Utf8.size()));
}
BENCHMARK(BM_NlohmannParse);
}

// Our JSON reader next to nlohmann-json's and RapidJSON's DOM parsers on the
// same texts in one run, and our condensed writer. Goals: the 20 KB document
// reads faster than nlohmann-json's DOM and within twice RapidJSON's time.
// Each parse includes freeing its tree, as a real reader's caller does.
// For steadier figures: --benchmark_repetitions=15
// --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "HVLayoutJson.h"
#include "Platform/Json/Json.h"
#include "Rules/LayoutFixtures.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <string>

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

// The texts every reader gets: 0 the 20 KB document, 1 the full 24x24 layout
// (12 cameras, 8 guards, 8 lights) as the game writes it.
const FString& Text(int64_t Which)
{
	static const FString Document = MakeDocument();
	static const FString Layout = LayoutToJsonString(HVTest::FullBase());
	return Which == 0 ? Document : Layout;
}

void Name(benchmark::State& State)
{
	State.SetLabel(State.range(0) == 0 ? "20KB document" : "full layout");
}

void BM_OurParse(benchmark::State& State)
{
	const FString& Doc = Text(State.range(0));
	for (auto _ : State)
	{
		TSharedPtr<FJsonObject> Obj;
		benchmark::DoNotOptimize(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Doc), Obj));
	}
	State.SetBytesProcessed(State.iterations() * Doc.Len());
	Name(State);
}
BENCHMARK(BM_OurParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// nlohmann-json parsing the same text (as UTF-8) into its DOM.
void BM_NlohmannParse(benchmark::State& State)
{
	const std::string Utf8 = Text(State.range(0)).ToUtf8();
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(nlohmann::json::parse(Utf8));
	}
	State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Utf8.size()));
	Name(State);
}
BENCHMARK(BM_NlohmannParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// RapidJSON parsing the same text (as UTF-8) into its DOM, default flags.
void BM_RapidJsonParse(benchmark::State& State)
{
	const std::string Utf8 = Text(State.range(0)).ToUtf8();
	for (auto _ : State)
	{
		rapidjson::Document Doc;
		Doc.Parse(Utf8.c_str(), Utf8.size());
		if (Doc.HasParseError())
		{
			State.SkipWithError("RapidJSON refused the text");
			break;
		}
		benchmark::DoNotOptimize(Doc);
	}
	State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Utf8.size()));
	Name(State);
}
BENCHMARK(BM_RapidJsonParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OurWrite(benchmark::State& State)
{
	TSharedPtr<FJsonObject> Obj;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text(0)), Obj);
	for (auto _ : State)
	{
		FString Out;
		auto Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
		FJsonSerializer::Serialize(Obj.ToSharedRef(), Writer);
		benchmark::DoNotOptimize(Out);
	}
}
BENCHMARK(BM_OurWrite)->Unit(benchmark::kMicrosecond);
}

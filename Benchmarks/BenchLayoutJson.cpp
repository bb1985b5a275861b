// Reading a full 24x24 layout (12 cameras, 8 guards, 8 lights) from its JSON
// text, validation included, as the game does for every base HQ sends.
// Goal: under 40 microseconds.
#include "HVLayoutJson.h"
#include "Rules/LayoutFixtures.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_ParseAndValidateFullLayout(benchmark::State& State)
{
	const FString Text = LayoutToJsonString(HVTest::FullBase());
	for (auto _ : State)
	{
		TOptional<FHVBaseLayout> Layout = ParseLayoutJson(Text);
		if (!Layout.IsSet())
		{
			State.SkipWithError("the full layout did not read");
			break;
		}
		benchmark::DoNotOptimize(Layout);
	}
	State.SetBytesProcessed(State.iterations() * Text.Len());
}
BENCHMARK(BM_ParseAndValidateFullLayout)->Unit(benchmark::kMicrosecond);
}

// Table builds of the graph commands: the fast quantile build beside the reference sweep, and the
// density tabulation. Run: build/bench/tables_bench (see bench/README.md).
#include "density_table.h"
#include "quantile_table.h"
#include "tests/support/reference_sweep.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace quotara {
namespace {

// Small, odd/odd, heavy-tailed, around the loop cap, overflowing coefficients, very large.
const std::vector<std::pair<std::int32_t, std::int32_t>> kPairs = {{10, 10},
                                                                   {1, 1},
                                                                   {1, 2},
                                                                   {5, 5},
                                                                   {3, 7},
                                                                   {100, 1},
                                                                   {600, 3},
                                                                   {600, 1},
                                                                   {599, 1},
                                                                   {3, 605},
                                                                   {1001, 1},
                                                                   {615, 1},
                                                                   {1000, 1000},
                                                                   {5001, 600},
                                                                   {1767839679, 596},
                                                                   {1, 2147483646},
                                                                   {2147483647, 1},
                                                                   {2147483645, 1},
                                                                   {2147483647, 2147483647}};

void FastBuild(benchmark::State& bench, std::int32_t n, std::int32_t d) {
    for (auto _ : bench) {
        const QuantileTable table = BuildQuantileTable(n, d);
        benchmark::DoNotOptimize(table.f[499]);
    }
}

void ReferenceBuild(benchmark::State& bench, std::int32_t n, std::int32_t d) {
    for (auto _ : bench) {
        const QuantileTable table = tests::ReferenceQuantileTable(n, d);
        benchmark::DoNotOptimize(table.f[499]);
    }
}

void Density(benchmark::State& bench, std::int32_t n, std::int32_t d) {
    for (auto _ : bench) {
        const DensityTable table = MakeDensityTable(n, d, 1.5);
        benchmark::DoNotOptimize(table.percentPerUnitF[43]);
    }
}

const bool registered = [] {
    const bool withReference = std::getenv("QUOTARA_BENCH_REFERENCE") != nullptr;
    for (const auto& [n, d] : kPairs) {
        const std::string pair = std::to_string(n) + "/" + std::to_string(d);
        benchmark::RegisterBenchmark(("Fast/" + pair).c_str(), FastBuild, n, d)
            ->Unit(benchmark::kMillisecond);
        if (withReference)
            benchmark::RegisterBenchmark(("Reference/" + pair).c_str(), ReferenceBuild, n, d)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        benchmark::RegisterBenchmark(("Density/" + pair).c_str(), Density, n, d)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
} // namespace quotara

BENCHMARK_MAIN();

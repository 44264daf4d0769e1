// Table builds of the graph commands: the fast quantile build beside the original sweep, and the
// density tabulation. Run: build/bench/tables_bench (see bench/README.md).
#include "engine/density_table.h"
#include "engine/quantile_table.h"
#include "tests/engine/reference_sweep.h"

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

CalculatorState StateFor(std::int32_t n, std::int32_t d) {
    CalculatorState state;
    state.DFnum = n;
    state.DFden = d;
    return state;
}

void FastBuild(benchmark::State& bench, std::int32_t n, std::int32_t d) {
    CalculatorState state = StateFor(n, d);
    for (auto _ : bench)
        benchmark::DoNotOptimize(BuildQuantileTable(state));
}

// The original sweep behind the same dispatch as BuildQuantileTable.
std::int64_t ReferenceBuild(CalculatorState& state) {
    const Dof n = state.DFnum, d = state.DFden;
    const auto sweep = [&](SeriesForm f, Dof a, Dof b) {
        return testing::ReferenceSweep(state, f, a, b);
    };
    const bool nEven = n % 2 == 0, dEven = d % 2 == 0;
    if (nEven && dEven) return n > d ? sweep(SeriesForm::O, n, d) : sweep(SeriesForm::E, n, d);
    if (nEven) return sweep(SeriesForm::E, n, d);
    if (dEven) return sweep(SeriesForm::O, n, d);
    if (n == 1 && d == 1) return sweep(SeriesForm::E, 1, 1);
    std::int64_t steps = n < d ? sweep(SeriesForm::O, n, d - 1) : sweep(SeriesForm::E, n - 1, d);
    state.FTableCopy = state.FTable;
    steps += n < d ? sweep(SeriesForm::O, n, d + 1) : sweep(SeriesForm::E, n + 1, d);
    for (int i = 1; i <= kLevels; ++i)
        state.FTable[i] = (3 * state.FTable[i] + state.FTableCopy[i]) / 4;
    return steps;
}

void OriginalSweep(benchmark::State& bench, std::int32_t n, std::int32_t d) {
    CalculatorState state = StateFor(n, d);
    for (auto _ : bench)
        benchmark::DoNotOptimize(ReferenceBuild(state));
}

void Density(benchmark::State& bench, std::int32_t n, std::int32_t d) {
    CalculatorState state = StateFor(n, d);
    for (auto _ : bench) {
        MakeDensityTable(state, 1.5);
        benchmark::DoNotOptimize(state.DensTable[44]);
    }
}

const bool registered = [] {
    const bool withOriginal = std::getenv("QUOTARA_BENCH_ORIGINAL") != nullptr;
    for (const auto& [n, d] : kPairs) {
        const std::string pair = std::to_string(n) + "/" + std::to_string(d);
        benchmark::RegisterBenchmark(("Fast/" + pair).c_str(), FastBuild, n, d)
            ->Unit(benchmark::kMillisecond);
        if (withOriginal)
            benchmark::RegisterBenchmark(("Original/" + pair).c_str(), OriginalSweep, n, d)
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

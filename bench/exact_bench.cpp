// The exact values of quotara-cli: one critical value, one p-value, and the default F table at 5 %.
// Run: build/bench/exact_bench (see bench/README.md).
#include "effect_size.h"
#include "exact.h"
#include "f_distribution.h"
#include "noncentral_f.h"
#include "power.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <sstream>

namespace quotara {
namespace {

void CriticalValue(benchmark::State& bench, double num, double den, double alpha) {
    const ExactFDistribution d = ExactFDistribution::Make(num, den).value();
    for (auto _ : bench)
        benchmark::DoNotOptimize(d.Critical(alpha));
}

void Pvalue(benchmark::State& bench, double num, double den, double F) {
    const ExactFDistribution d = ExactFDistribution::Make(num, den).value();
    for (auto _ : bench)
        benchmark::DoNotOptimize(d.UpperTail(F));
}

void DefaultTable(benchmark::State& bench) {
    for (auto _ : bench) {
        std::ostringstream out;
        cli::CriticalValueTable({"0.05"}, cli::CriticalValueTableOptions{}, out);
        benchmark::DoNotOptimize(out.str().size());
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// One noncentral cdf value per iteration, at an F near the distribution's centre (the same work
// as R's pf(F, num, den, ncp)).
void NoncentralCdf(benchmark::State& bench, double num, double den, double lambda, double F) {
    const auto d = NoncentralFDistribution::Make(num, den, lambda).value();
    for (auto _ : bench)
        benchmark::DoNotOptimize(d.LowerTail(F));
}

void NoncentralPvalue(benchmark::State& bench, double num, double den, double lambda, double F) {
    const auto d = NoncentralFDistribution::Make(num, den, lambda).value();
    for (auto _ : bench)
        benchmark::DoNotOptimize(d.UpperTail(F));
}

void APrioriN(benchmark::State& bench) {
    DesignParameters d;
    d.groups = 10;
    for (auto _ : bench)
        benchmark::DoNotOptimize(APriori(d, 0.05, 0.95, 0.0625));
}

void EffectSizeIntervals(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(EffectSizesFor(15.572, 1, 54, 0.95, false));
}

BENCHMARK_CAPTURE(CriticalValue, 10_10_at_5pc, 10, 10, 0.05)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CriticalValue, 1_1_at_5pc, 1, 1, 0.05)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CriticalValue, 4_170_at_1e-300, 4, 170, 1e-300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CriticalValue, 1e4_12_at_1e-200, 1e4, 12.42, 1e-200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CriticalValue, 2p31_2p31_at_1pc, 2147483647, 2147483647, 0.01)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CriticalValue, inf_10_at_5pc, kInf, 10, 0.05)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Pvalue, 4_170_at_30, 4, 170, 30)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Pvalue, 2p31_2p31_at_1_0016, 2147483647, 2147483647, 1.0016)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DefaultTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NoncentralCdf, 5_20_lambda_10, 5, 20, 10, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NoncentralCdf, 5_20_lambda_1e3, 5, 20, 1e3, 200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NoncentralCdf, 5_20_lambda_1e5, 5, 20, 1e5, 2e4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NoncentralPvalue, 5_20_lambda_1e3, 5, 20, 1e3, 200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(APrioriN)->Unit(benchmark::kMicrosecond);
BENCHMARK(EffectSizeIntervals)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quotara

BENCHMARK_MAIN();

// CPU time per value on the benchmark grid (tests/support/benchmark_grid.h), for the comparison
// with R in bench/compare-with-r.sh:
//   grid_timing --list            the rows: label, function, num, den, lambda, F or alpha (TSV)
//   grid_timing --list-apriori    the a priori cases as R solves them: label, method, df1, df2 at
//                                 N = 0 and per subject, lambda per subject, groups or
//                                 predictors, alpha, power, f^2, N and the smallest whole N (TSV)
//   grid_timing [TEXT]            label and microseconds per value, the median of five batches of
//                                 at least 20 ms CPU time each (only the rows whose label holds
//                                 TEXT), the grid and then the a priori cases
//   grid_timing --serve           reads row numbers (the grid's, then the a priori cases', from 1)
//                                 on standard input and answers each with the microseconds per
//                                 value of one batch of at least 20 ms, so that a driver can take
//                                 turns with R row by row under the same machine conditions
#include "f_distribution.h"
#include "noncentral_f.h"
#include "power.h"
#include "tests/support/apriori_cases.h"
#include "tests/support/benchmark_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace quotara {
namespace {

using tests::GridFunction;
using tests::GridRow;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The computation of one row; its results are summed into a sink the compiler cannot drop.
std::function<double()> Work(const GridRow& row) {
    if (row.function == GridFunction::Critical) {
        const auto d = ExactFDistribution::Make(row.num, row.den);
        return [d, alpha = row.value] { return d->Critical(alpha).value_or(0); };
    }
    const bool upper = row.function == GridFunction::Pvalue;
    if (row.lambda == 0) {
        const auto d = ExactFDistribution::Make(row.num, row.den);
        return [d, F = row.value, upper] { return upper ? d->UpperTail(F) : d->LowerTail(F); };
    }
    const auto d = NoncentralFDistribution::Make(row.num, row.den, row.lambda);
    return [d, F = row.value, upper] { return upper ? d->UpperTail(F) : d->LowerTail(F); };
}

// R's way to the same N: pwr's solvers where the design is theirs with the same lambda (the
// one-way ANOVA and the R^2 test, lambda = f^2 N), otherwise uniroot on pf and qf.
const char* RMethod(Design design) {
    if (design == Design::Anova) return "pwr.anova";
    return design == Design::Regression ? "pwr.f2" : "uniroot";
}

void ListAPriori(const tests::APrioriCase& c) {
    const DesignParameters& d = c.design;
    const double base = Df2(d, 0);
    const double count =
        d.design == Design::Regression || d.design == Design::Increase ? d.predictors : d.groups;
    std::printf(
        "a priori N %s\t%s\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%."
        "17g\n",
        c.name, RMethod(d.design), Df1(d), base, Df2(d, 1) - base, Lambda(d, 1, 1), count, c.alpha,
        c.power, c.f2, c.n, c.nMinimum);
}

volatile double sink = 0;

// Microseconds per value of one batch of `count` calls.
double Batch(const std::function<double()>& work, long count) {
    const double start = CpuSeconds();
    for (long i = 0; i < count; ++i)
        sink = sink + work();
    return (CpuSeconds() - start) / static_cast<double>(count) * 1e6;
}

// The number of calls, a power of two, that takes at least 20 ms of CPU time.
long CallsPerBatch(const std::function<double()>& work) {
    long count = 1;
    while (Batch(work, count) * static_cast<double>(count) < 2e4)
        count *= 2;
    return count;
}

double MicrosecondsPerValue(const std::function<double()>& work) {
    const long count = CallsPerBatch(work);
    std::vector<double> batches;
    for (int b = 0; b < 5; ++b)
        batches.push_back(Batch(work, count));
    std::nth_element(batches.begin(), batches.begin() + 2, batches.end());
    return batches[2];
}

// Every row's work, the grid's and then the a priori cases'.
std::vector<std::function<double()>> AllWork() {
    std::vector<std::function<double()>> all;
    for (const tests::GridRow& row : tests::BenchmarkGrid())
        all.push_back(Work(row));
    for (const tests::APrioriCase& c : tests::APrioriCases())
        all.push_back([c] { return APriori(c.design, c.alpha, c.power, c.f2)->n; });
    return all;
}

int Serve() {
    const std::vector<std::function<double()>> all = AllWork();
    std::vector<long> counts(all.size(), 0);
    std::size_t row = 0;
    while (std::scanf("%zu", &row) == 1) {
        if (row < 1 || row > all.size()) {
            std::printf("nan\n");
        } else {
            long& count = counts[row - 1];
            if (count == 0) count = CallsPerBatch(all[row - 1]);
            std::printf("%.4f\n", Batch(all[row - 1], count));
        }
        std::fflush(stdout);
    }
    return 0;
}

} // namespace
} // namespace quotara

int main(int argc, char** argv) {
    using namespace quotara;
    const bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
    const bool listAPriori = argc > 1 && std::strcmp(argv[1], "--list-apriori") == 0;
    if (argc > 1 && std::strcmp(argv[1], "--serve") == 0) return Serve();
    if (listAPriori) {
        for (const tests::APrioriCase& c : tests::APrioriCases())
            ListAPriori(c);
        return 0;
    }
    const char* only = !list && argc > 1 ? argv[1] : "";
    for (const tests::GridRow& row : tests::BenchmarkGrid()) {
        if (row.label.find(only) == std::string::npos) continue;
        if (list) {
            std::printf("%s\t%s\t%.17g\t%.17g\t%.17g\t%.17g\n", row.label.c_str(),
                        tests::GridFunctionName(row.function), row.num, row.den, row.lambda,
                        row.value);
        } else {
            std::printf("%s\t%.4f\n", row.label.c_str(), MicrosecondsPerValue(Work(row)));
            std::fflush(stdout);
        }
    }
    if (list) return 0;
    for (const tests::APrioriCase& c : tests::APrioriCases()) {
        const std::string label = std::string("a priori N ") + c.name;
        if (label.find(only) == std::string::npos) continue;
        const auto work = [&c] { return APriori(c.design, c.alpha, c.power, c.f2)->n; };
        std::printf("%s\t%.4f\n", label.c_str(), MicrosecondsPerValue(work));
        std::fflush(stdout);
    }
    return 0;
}

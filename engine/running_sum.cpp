#include "running_sum.h"

#include <algorithm>
#include <cmath>

namespace quotara {

RunningSum::RunningSum(double start, double step, std::int64_t lastIndex) {
    std::int64_t n = 0;
    double F = start;
    while (n <= lastIndex) {
        int exponent = 0;
        std::frexp(F, &exponent);
        const double top = std::ldexp(1.0, exponent); // the next binade starts here
        const double increment = (F + step) - F;
        // Whether the step from F + i * increment stays inside the binade with that increment.
        const auto regular = [&](std::int64_t i) {
            const double G = F + static_cast<double>(i) * increment;
            const double next = G + step;
            return next < top && next == G + increment;
        };
        auto count = static_cast<std::int64_t>((top - F) / increment);
        count = std::max<std::int64_t>(count - 2, 0);
        while (count > 0 && !regular(count - 1))
            --count;
        while (regular(count))
            ++count;
        segments_.push_back({n, F, increment});
        F = (F + static_cast<double>(count) * increment) + step;
        n += count + 1;
    }
}

double RunningSum::At(std::int64_t n) const {
    const auto after =
        std::upper_bound(segments_.begin(), segments_.end(), n,
                         [](std::int64_t i, const Segment& s) { return i < s.first; });
    const Segment& s = *(after - 1);
    return s.value + static_cast<double>(n - s.first) * s.increment;
}

} // namespace quotara

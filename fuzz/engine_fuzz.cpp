// Any degrees of freedom from 1 to 2,147,483,647 and any F from 0 to the largest double into both
// series, the parity rule and the density blend: always a finite value within its range.
#include "density_table.h"
#include "fuzz_check.h"
#include "parity_rule.h"
#include "series.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace quotara;

namespace {

bool Within(double v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

} // namespace

// Bytes 0-3 and 4-7 the degrees of freedom, 8-15 F, byte 16 how F is taken: as the double
// itself (made positive and finite) or scaled into the range the window uses, 0 to 30.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17) return 0;
    std::uint32_t rawA, rawB;
    std::uint64_t rawF;
    std::memcpy(&rawA, data, 4);
    std::memcpy(&rawB, data + 4, 4);
    std::memcpy(&rawF, data + 8, 8);
    const std::int32_t a = 1 + static_cast<std::int32_t>(rawA % 2147483647u);
    const std::int32_t b = 1 + static_cast<std::int32_t>(rawB % 2147483647u);
    double F;
    if (data[16] % 2) {
        F = 30.0 * static_cast<double>(rawF >> 11) / static_cast<double>(1ull << 53);
    } else {
        std::memcpy(&F, &rawF, 8);
        F = std::fabs(F);
        if (!std::isfinite(F)) F = DBL_MAX;
    }

    FUZZ_CHECK(Within(OFormPercent(a, b, F), 0, 99.99));
    FUZZ_CHECK(Within(EFormPercent(a, b, F), 0, 99.99));
    FUZZ_CHECK(Within(ParityProbability(a, b, F), 0, 99.9));
    FUZZ_CHECK(Within(DensityGridPercent(a, b, F), 0.1, 99));
    return 0;
}

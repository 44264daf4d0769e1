#pragma once

#include <cstdint>
#include <vector>

namespace quotara {

// F_n of the running sum F_0 = start, F_n = F_(n-1) + step in double precision, for any n without
// adding n times. Within one binade every addition adds the same rounded increment (the step has
// bits far below the binade's unit, so no addition is a tie); only the steps across a binade's
// edge are taken one by one.
class RunningSum {
public:
    RunningSum(double start, double step, std::int64_t lastIndex);

    double At(std::int64_t n) const;

private:
    struct Segment {
        std::int64_t first; // F_first = value, F_(first + i) = value + i * increment
        double value;
        double increment;
    };
    std::vector<Segment> segments_;
};

} // namespace quotara

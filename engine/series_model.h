#pragma once

#include "series.h"

#include <vector>

namespace quotara {

// The series value of one form and pair of degrees of freedom in two ways: Exact, the value the
// quantile sweep compares (SeriesFraction), and Approx, the same sum formed term from term without
// a power per term, several times cheaper. The two differ by far less than Tolerance (both are
// within a few hundred ulps of the same positive sum), and the exact value rises with F up to its
// rounding; a fast search relies on both.
class SeriesModel {
public:
    static constexpr double Tolerance = 1e-10;

    SeriesModel(SeriesForm form, Dof a, Dof b);

    double Exact(double F) const { return SeriesFraction(form_, a_, b_, F); }
    double Approx(double F) const;
    // Approx is Exact itself where the series is too long to sum term by term.
    bool ApproxIsExact() const { return kind_ == Kind::LongClosedForm; }

private:
    enum class Kind {
        Loop,            // the loop's sum, with the loop's factor
        ShortClosedForm, // up to 302 terms, but coefficients beyond the double range
        LongClosedForm,  // the loop cap would cut the series
    };

    double LoopApprox(double F) const;
    double ShortClosedApprox(double F) const;

    SeriesForm form_;
    Dof a_;
    Dof b_;
    Kind kind_;
    double constantSum_ = 0;     // the sum for lengths 1 and 2, or 0 when it has terms
    std::vector<double> ratios_; // term j / term (j - 1) without the power, j = 1..m
};

} // namespace quotara

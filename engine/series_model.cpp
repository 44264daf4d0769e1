#include "series_model.h"

#include <algorithm>
#include <cmath>

namespace quotara {
namespace {

// The highest power of the sum for a length L of 3 or more, as the loop and its corrections make
// it: 1 for L = 4, at least 2 otherwise.
Dof HighestStatedPower(Dof L) {
    if (L == 4) return 1;
    return std::max<Dof>(2, (L - 2) / 2);
}

} // namespace

SeriesModel::SeriesModel(SeriesForm form, Dof a, Dof b) : form_(form), a_(a), b_(b) {
    const Dof L = form == SeriesForm::O ? b : a;
    const double other = static_cast<double>(form == SeriesForm::O ? a : b);
    if (SummedInClosedForm(form, a, b)) {
        kind_ = L >= kFirstCutLength ? Kind::LongClosedForm : Kind::ShortClosedForm;
        if (kind_ == Kind::LongClosedForm) return;
    } else {
        kind_ = Kind::Stated;
        if (L == 1) constantSum_ = 0.6375;
        if (L == 2) constantSum_ = 1;
        if (constantSum_ != 0) return;
    }
    const Dof m = kind_ == Kind::Stated ? HighestStatedPower(L) : (L - 2) / 2;
    ratios_.reserve(static_cast<std::size_t>(m));
    for (Dof j = 1; j <= m; ++j)
        ratios_.push_back((other + 2.0 * static_cast<double>(j) - 2) /
                          (2.0 * static_cast<double>(j)));
}

double SeriesModel::Approx(double F) const {
    switch (kind_) {
    case Kind::Stated:
        return StatedApprox(F);
    case Kind::ShortClosedForm:
        return ShortClosedApprox(F);
    case Kind::LongClosedForm:
        break;
    }
    return Exact(F);
}

// The loop's factor, bit for bit, times the sum formed term from term.
double SeriesModel::StatedApprox(double F) const {
    const double x = b_ / (a_ * F + b_);
    const double t = form_ == SeriesForm::O ? x : 1 - x;
    double S = constantSum_;
    if (S == 0) {
        double term = 1;
        S = 1;
        for (double ratio : ratios_) {
            term *= t * ratio;
            S += term;
        }
        if (!std::isfinite(S)) return Exact(F);
    }
    if (form_ == SeriesForm::O) return Power(1 - x, static_cast<double>(a_) / 2) * S;
    return 1 - Power(x, static_cast<double>(b_) / 2) * S;
}

// The incomplete beta of the closed form as its finite sum, in extended precision so that the
// factor and the terms keep their range while the coefficients alone would overflow.
double SeriesModel::ShortClosedApprox(double F) const {
    const long double aF = static_cast<long double>(a_) * F;
    const long double x = b_ / (aF + b_);
    const long double z = aF / (aF + b_); // 1 - x without cancellation
    const bool O = form_ == SeriesForm::O;
    const long double t = O ? x : z;
    const long double exponent = O ? a_ / 2.0L : b_ / 2.0L;
    const long double logBase = O ? std::log(z) : std::log1p(-z);
    long double term = std::exp(exponent * logBase);
    long double sum = term;
    for (double ratio : ratios_) {
        term *= t * ratio;
        sum += term;
    }
    if (!std::isfinite(sum)) return Exact(F);
    return static_cast<double>(O ? sum : 1 - sum);
}

} // namespace quotara

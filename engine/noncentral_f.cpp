// Route: the Poisson mixture of central distributions. With mu = lambda / 2 and Poisson weights
// w_j = e^-mu mu^j / j!,
//   P(X <= F) = sum_j w_j I_x(a + j, b),   P(X > F) = sum_j w_j I_y(b, a + j),
//   f(F)      = sum_j w_j beta'(x; a + j, b) * x y / F,
// a = num/2, b = den/2, x = num F / (num F + den), y = den / (num F + den); for an infinite den
// the components are the incomplete gamma functions P(a + j, num F / 2) and Q, and an infinite
// num is the central distribution whatever lambda is (the numerator tends to 1).
//
// Neighbouring components differ by one step, I_x(a + j + 1, b) = I_x(a + j, b) - D_j with
// D_j = x^(a+j) y^b / ((a + j) B(a + j, b)) and D_(j+1) / D_j = x (a + b + j) / (a + j + 1), so
// only the first component is an incomplete beta call. The sum starts at the largest term (the
// Poisson mode, unless the terms there are a tail's, which peak elsewhere and are searched for)
// and goes both ways until the terms fall below 1e-17 of the sum; summing from j = 0 instead stops
// too early for large lambda. Each direction adds the steps to the tail that grows in it; where it
// must subtract them, the component is taken afresh from the library whenever it has fallen to
// 1/16 of the last fresh value, so that cancellation never costs more than a few bits.
#include "noncentral_f.h"

#include "guards.h"
#include "no_throw_policy.h"
#include "tail_inversion.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quotara {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// A term below this part of the sum, with the rest bounded as well, ends a direction.
constexpr double kNegligible = 1e-17;
// No sum needs more terms than this (lambda = 10^12 needs about 10^7); a guard, not a limit.
constexpr long kMaxTerms = 100'000'000;

double PoissonWeight(long j, double mu) {
    return boost::math::gamma_p_derivative(static_cast<double>(j) + 1, mu, NoThrow());
}

double LogPoissonWeight(long j, double mu) {
    return static_cast<double>(j) * std::log(mu) - mu - std::lgamma(static_cast<double>(j) + 1);
}

// One family of mixture components, evaluated directly at term j.
class Components {
public:
    virtual ~Components() = default;
    virtual double Lower(long j) const = 0;
    virtual double Upper(long j) const = 0;
    virtual double Step(long j) const = 0;      // Lower(j) - Lower(j + 1)
    virtual double StepRatio(long j) const = 0; // Step(j + 1) / Step(j)
    virtual double Density(long j) const = 0;   // the component's density in its own variable
    virtual double DensityRatio(long j) const = 0;
};

class BetaComponents final : public Components {
public:
    BetaComponents(double a, double b, double x, double y) : a_(a), b_(b), x_(x), y_(y) {}

    // Each from whichever argument is below 1/2: the other one cannot hold its distance to 1.
    double Lower(long j) const override {
        const double a = a_ + j;
        return x_ < 0.5 ? boost::math::ibeta(a, b_, x_, NoThrow())
                        : boost::math::ibetac(b_, a, y_, NoThrow());
    }
    double Upper(long j) const override {
        const double a = a_ + j;
        return y_ < 0.5 ? boost::math::ibeta(b_, a, y_, NoThrow())
                        : boost::math::ibetac(a, b_, x_, NoThrow());
    }
    double Density(long j) const override {
        const double a = a_ + j;
        return x_ < 0.5 ? boost::math::ibeta_derivative(a, b_, x_, NoThrow())
                        : boost::math::ibeta_derivative(b_, a, y_, NoThrow());
    }
    double Step(long j) const override { return Density(j) * x_ * y_ / (a_ + j); }
    double StepRatio(long j) const override { return x_ * (a_ + b_ + j) / (a_ + j + 1); }
    double DensityRatio(long j) const override { return x_ * (a_ + b_ + j) / (a_ + j); }

private:
    double a_, b_, x_, y_;
};

BetaComponents BetaComponentsFor(double num, double den, double F) {
    const detail::BetaArguments b = detail::BetaArgumentsFor(num, den, F);
    return BetaComponents(num / 2, den / 2, b.x, b.y);
}

class GammaComponents final : public Components {
public:
    GammaComponents(double a, double z) : a_(a), z_(z) {}

    double Lower(long j) const override { return boost::math::gamma_p(a_ + j, z_, NoThrow()); }
    double Upper(long j) const override { return boost::math::gamma_q(a_ + j, z_, NoThrow()); }
    double Density(long j) const override {
        return boost::math::gamma_p_derivative(a_ + j, z_, NoThrow());
    }
    double Step(long j) const override { return Density(j + 1); }
    double StepRatio(long j) const override { return z_ / (a_ + j + 1); }
    double DensityRatio(long j) const override { return z_ / (a_ + j); }

private:
    double a_, z_;
};

// Whether a direction may stop at the term t after the term before it: t is negligible, the
// terms are falling, and the rest, bounded by a geometric series at the present ratio, is too.
bool Negligible(double t, double before, double sum) {
    if (!(t > 0)) return true;
    if (t > kNegligible * sum || !(t < before)) return false;
    const double ratio = t / before;
    return t * ratio / (1 - ratio) <= kNegligible * sum;
}

// log(w_j v_j), -infinity where the component underflows.
template <typename Value> double LogTerm(const Value& value, long j, double mu) {
    const double v = value(j);
    return v > 0 ? LogPoissonWeight(j, mu) + std::log(v) : -kInf;
}

// The start of the sum: the mode of the weights, unless `value` is small there, in which case
// the terms peak towards `downwards` (smaller j) or above, where the largest is searched for
// among the logarithms of the terms (concave in j, so one peak) by a ternary search.
template <typename Value>
long StartIndex(double mu, const Value& value, bool downwards, bool search) {
    const long mode = static_cast<long>(std::floor(mu));
    if (!search) return mode;
    const auto logTerm = [&](long j) { return LogTerm(value, j, mu); };
    long lo = downwards ? 0 : mode;
    long hi = downwards ? mode : mode + static_cast<long>(60 * std::sqrt(mu + 1)) + 1000;
    // Where a component underflows its term is -infinity; the terms that are not form one run,
    // whose end is found first so that the search sees numbers only.
    const auto finite = [&](long j) { return logTerm(j) > -kInf; };
    const bool loFinite = finite(lo);
    const bool hiFinite = finite(hi);
    if (!loFinite && !hiFinite) return mode;
    if (!loFinite || !hiFinite) {
        long outside = loFinite ? hi : lo;
        long inside = loFinite ? lo : hi;
        while (std::labs(outside - inside) > 1) {
            const long mid = inside + (outside - inside) / 2;
            (finite(mid) ? inside : outside) = mid;
        }
        (loFinite ? hi : lo) = inside;
    }
    while (hi - lo > 2) {
        const long m1 = lo + (hi - lo) / 3;
        const long m2 = hi - (hi - lo) / 3;
        if (logTerm(m1) < logTerm(m2))
            lo = m1 + 1;
        else
            hi = m2 - 1 > m1 ? m2 - 1 : m1;
    }
    long best = lo;
    for (long j = lo + 1; j <= hi; ++j)
        if (logTerm(j) > logTerm(best)) best = j;
    return best;
}

// sum_j w_j v_j from k both ways; forward(j) gives v_(j+1), backward(j) gives v_(j-1), each
// walking its own state.
template <typename Forward, typename Backward>
double SumBothWays(double mu, long k, double vk, Forward forward, Backward backward) {
    const double wk = PoissonWeight(k, mu);
    double sum = wk * vk;
    double w = wk;
    double before = sum;
    for (long j = k; j < k + kMaxTerms; ++j) {
        w *= mu / static_cast<double>(j + 1);
        const double t = w * forward(j);
        sum += t;
        if (Negligible(t, before, sum)) break;
        before = t;
    }
    w = wk;
    before = wk * vk;
    for (long j = k; j > 0; --j) {
        w *= static_cast<double>(j) / mu;
        const double t = w * backward(j);
        sum += t;
        if (Negligible(t, before, sum)) break;
        before = t;
    }
    return sum;
}

// The tail's sum: its component grows one way (steps added) and shrinks the other (steps
// subtracted, with fresh components against cancellation).
double TailSum(const Components& c, double mu, bool upper) {
    const auto value = [&](long j) { return upper ? c.Upper(j) : c.Lower(j); };
    const long mode = static_cast<long>(std::floor(mu));
    const long k = StartIndex(mu, value, !upper, value(mode) < 1e-3);
    const double vk = value(k);
    const double dk = c.Step(k);

    // Forward: the lower tail shrinks, the upper grows.
    double vf = vk, df = dk, fresh = vk;
    const auto forward = [&](long j) {
        if (upper) {
            vf += df;
        } else {
            vf -= df;
            if (!(vf >= fresh / 16)) {
                vf = c.Lower(j + 1);
                fresh = vf;
                df = c.Step(j + 1);
                return vf;
            }
        }
        df *= c.StepRatio(j);
        if (!std::isfinite(df)) df = c.Step(j + 1);
        return vf;
    };
    // Backward: the lower tail grows, the upper shrinks.
    double vb = vk, db = dk, freshB = vk;
    const auto backward = [&](long j) {
        db /= c.StepRatio(j - 1);
        if (!std::isfinite(db)) db = c.Step(j - 1);
        if (!upper) {
            vb += db;
        } else {
            vb -= db;
            if (!(vb >= freshB / 16)) {
                vb = c.Upper(j - 1);
                freshB = vb;
                db = c.Step(j - 1);
            }
        }
        return vb;
    };
    return SumBothWays(mu, k, vk, forward, backward);
}

double DensitySum(const Components& c, double mu) {
    const auto value = [&](long j) { return c.Density(j); };
    const long mode = static_cast<long>(std::floor(mu));
    // The mode starts the sum when its term is the largest of its neighbours' (one peak).
    const auto logTerm = [&](long j) { return LogTerm(value, j, mu); };
    const double atMode = logTerm(mode);
    const bool rises = logTerm(mode + 1) > atMode;
    const bool falls = mode > 0 && logTerm(mode - 1) > atMode;
    // Underflowed at the mode: the terms live below it when they do at j = 0, else above.
    const bool downwards = atMode == -kInf ? logTerm(0) > -kInf : falls;
    const long k = StartIndex(mu, value, downwards, rises || falls || atMode == -kInf);
    const double vk = value(k);
    double vf = vk;
    const auto forward = [&](long j) {
        vf *= c.DensityRatio(j);
        if (!std::isfinite(vf)) vf = c.Density(j + 1);
        return vf;
    };
    double vb = vk;
    const auto backward = [&](long j) {
        vb /= c.DensityRatio(j - 1);
        if (!std::isfinite(vb)) vb = c.Density(j - 1);
        return vb;
    };
    return SumBothWays(mu, k, vk, forward, backward);
}

} // namespace

std::optional<NoncentralFDistribution> NoncentralFDistribution::Make(double num, double den,
                                                                     double lambda) {
    const auto bad = [](double df) { return std::isnan(df) || df <= 0; };
    if (bad(num) || bad(den) || !(lambda >= 0) || std::isinf(lambda)) return std::nullopt;
    return NoncentralFDistribution(num, den, lambda);
}

double NoncentralFDistribution::MixtureTail(double F, bool upper) const {
    const double mu = lambda_ / 2;
    return detail::ClampProbability(detail::Guarded(
        [&] {
            if (std::isinf(den_))
                return TailSum(GammaComponents(num_ / 2, num_ * F / 2), mu, upper);
            return TailSum(BetaComponentsFor(num_, den_, F), mu, upper);
        },
        upper ? 0.0 : 1.0));
}

double NoncentralFDistribution::LowerTail(double F) const {
    if (!(F > 0)) return 0;
    if (std::isinf(F)) return 1;
    if (lambda_ == 0 || std::isinf(num_)) return central_.LowerTail(F);
    return MixtureTail(F, false);
}

double NoncentralFDistribution::UpperTail(double F) const {
    if (!(F > 0)) return 1;
    if (std::isinf(F)) return 0;
    if (lambda_ == 0 || std::isinf(num_)) return central_.UpperTail(F);
    return MixtureTail(F, true);
}

double NoncentralFDistribution::Density(double F) const {
    if (F < 0 || std::isinf(F) || std::isnan(F)) return 0;
    const double mu = lambda_ / 2;
    if (std::isinf(num_)) {
        // den / chi2(den): the density of an inverse gamma, by the same components in 1/F.
        if (std::isinf(den_) || F == 0) return 0;
        const double z = den_ / (2 * F);
        const double g = boost::math::gamma_p_derivative(den_ / 2, z, NoThrow());
        const double value = g * z / F;
        return std::isfinite(value) ? value : 0;
    }
    if (F == 0) {
        // Only the first component reaches F = 0, and only for num up to 2.
        if (num_ < 2) return kInf;
        if (num_ > 2) return 0;
        return std::exp(-mu);
    }
    const double value = detail::Guarded(
        [&] {
            if (std::isinf(den_)) {
                const double z = num_ * F / 2;
                return num_ / 2 * DensitySum(GammaComponents(num_ / 2, z), mu);
            }
            // dx/dF = x y / F carries the components' density over to F.
            const detail::BetaArguments b = detail::BetaArgumentsFor(num_, den_, F);
            return DensitySum(BetaComponentsFor(num_, den_, F), mu) * (b.x * b.y / F);
        },
        0.0);
    return std::isfinite(value) && value > 0 ? value : 0;
}

namespace {

// A first estimate of a noncentral quantile: Patnaik's two-moment approximation, chi2(n, lambda)
// ~ c chi2(n'), with c = (n + 2 lambda) / (n + lambda) and n' = (n + lambda)^2 / (n + 2 lambda).
double PatnaikEstimate(double num, double den, double lambda, double alpha) {
    if (std::isinf(num)) return 1;
    const double c = (num + 2 * lambda) / (num + lambda);
    const double n = (num + lambda) * (num + lambda) / (num + 2 * lambda);
    const auto central = ExactFDistribution::Make(n, den);
    if (!central) return 1;
    const double F = central->Critical(alpha).value_or(1);
    return c * n / num * F;
}

} // namespace

double NoncentralFDistribution::UpperQuantile(double alpha) const {
    if (!(alpha > 0 && alpha < 1)) return alpha >= 1 ? 0 : kInf;
    if (lambda_ == 0) return central_.Critical(alpha).value_or(kInf);
    const Tails tails{[this](double F) { return LowerTail(F); },
                      [this](double F) { return UpperTail(F); }};
    return InvertUpperTail(tails, alpha, PatnaikEstimate(num_, den_, lambda_, alpha));
}

double NoncentralFDistribution::LowerQuantile(double p) const {
    if (!(p > 0 && p < 1)) return p >= 1 ? kInf : 0;
    const Tails tails{[this](double F) { return LowerTail(F); },
                      [this](double F) { return UpperTail(F); }};
    const double estimate = PatnaikEstimate(num_, den_, lambda_, std::max(1 - p, 1e-300));
    return p < 0.5 ? SolveTail(tails, false, p, estimate) : SolveTail(tails, true, 1 - p, estimate);
}

std::optional<double> NoncentralityForLowerTail(double num, double den, double F, double p) {
    if (!(F > 0) || !(p > 0 && p < 1) || !(num > 0) || !(den > 0)) return std::nullopt;
    if (std::isinf(F)) return kInf;
    // Positive while lambda is below the answer, on the smaller tail's logarithm.
    const auto h = [&](double lambda) {
        const auto d = NoncentralFDistribution::Make(num, den, lambda);
        return p < 0.5 ? std::log(d->LowerTail(F)) - std::log(p)
                       : std::log(1 - p) - std::log(d->UpperTail(F));
    };
    double lo = 0;
    double hlo = h(lo);
    if (!(hlo > 0)) return 0.0;
    // The mean of num F under the noncentral distribution is about num + lambda.
    double hi = std::max(1.0, std::isinf(num) ? 1.0 : num * F);
    double hhi = h(hi);
    while (hhi > 0) {
        lo = hi;
        hlo = hhi;
        hi *= 2;
        if (hi > 1e12) return kInf;
        hhi = h(hi);
    }
    int side = 0;
    for (int i = 0; i < 300 && hi - lo > 1e-15 * hi; ++i) {
        double lambda = std::isfinite(hhi) && std::isfinite(hlo)
                            ? (lo * hhi - hi * hlo) / (hhi - hlo)
                            : (lo + hi) / 2;
        if (!(lambda > lo && lambda < hi)) lambda = (lo + hi) / 2;
        const double hl = h(lambda);
        if (hl == 0) return lambda;
        if (hl > 0) {
            lo = lambda;
            hlo = hl;
            if (side == 1) hhi /= 2;
            side = 1;
        } else {
            hi = lambda;
            hhi = hl;
            if (side == -1) hlo /= 2;
            side = -1;
        }
    }
    return (lo + hi) / 2;
}

} // namespace quotara

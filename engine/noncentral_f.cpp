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
// Poisson mode, unless the terms there are a tail's, which then peak with the density's terms, at
// the root of a quadratic in j) and goes both ways until the terms fall below a twentieth of the
// promised accuracy; summing from j = 0 with a stopping test stops too early for large lambda.
// Each direction adds the steps to the tail that grows in it. Where it must subtract them, an a
// priori bound on the rounding error the subtractions can carry into the sum decides: within half
// the promise, they are simply taken; beyond it, the walk keeps the bound term by term, and where
// the weighted errors would count, that side is summed from its far end instead, one library call
// there and every step added (the one-term walk that refreshes from the library is left for steps
// that leave the normal doubles). For a small Poisson
// mode the subtractions are avoided altogether: the upper tail's terms below the start are summed
// from j = 0 up, a lower tail far left from a top index down. Most values thus cost one or two
// incomplete beta calls, and the walks take two terms a round. The weights and the steps come in
// the saddle-point form (saddle_point.h), a few roundings whatever the size of lambda.
#include "noncentral_f.h"

#include "guards.h"
#include "incomplete_beta.h"
#include "large_parameters.h"
#include "no_throw_policy.h"
#include "saddle_point.h"
#include "tail_inversion.h"
#include "tiny_argument.h"

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace quotara {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSmallestNormal = std::numeric_limits<double>::min();

// No sum needs more terms than this (lambda = 10^9 needs about 5 * 10^5); a guard, not a limit.
constexpr long kMaxTerms = 100'000'000;
// No start lies beyond this index; a density peak beyond it has no terms that count.
constexpr long kMaxIndex = 1'000'000'000'000;

// What a value promises, relative: 1e-12, and 1e-9 for degrees of freedom beyond 10^8, where the
// function's condition magnifies the last bit of its inputs. The subtractions may take half of
// it (a rigorous bound, which the rounding errors, adding up at random, seldom come near), the
// library's component a fifth, the truncation a tenth, the Poisson weights and their ratios (a
// few roundings each) the rest.
struct Accuracy {
    // Whether Boost's incomplete beta is worked in double, seven times faster than in long double.
    bool inDouble;
    // The relative error of a component taken fresh from the library (see AccuracyFor).
    double libraryError;
    // What the subtractions of a shrinking component may cost the sum, as a part of it: half.
    double subtractionBudget;
    // A term below this part of the sum, with the rest bounded as well, ends a direction; the
    // two directions' truncations together stay within a tenth of the promise.
    double negligible;
};

// Measured against 50-digit values, Boost's incomplete beta in double is off by about 1e-14 +
// 2e-16 times the smaller of its parameters (1e-12 for 5,000 beside 5 * 10^4) as long as the
// larger stays within 2 * 10^5 (at 5 * 10^5 it was off by 1.4e-11); in long double within a
// rounding or two, except for a small second parameter beside a large first one (1.2e-12 for
// 10 beside 5 * 10^4), which double serves. So: double where its error stays within a fifth
// of the promise, long double elsewhere.
Accuracy AccuracyFor(double num, double den, double lambda) {
    const double promise = num > 1e8 || den > 1e8 ? 1e-9 : 1e-12;
    const double mu = lambda / 2;
    const double largest = std::max(num / 2 + mu + 10 * std::sqrt(mu), den / 2);
    const double smaller = std::min(num / 2 + mu, den / 2);
    const double inDoubleError = 1e-14 + 2e-16 * smaller;
    const bool inDouble = largest <= 2e5 && inDoubleError <= promise / 5;
    // The components themselves come from the double routes of incomplete_beta.h wherever those
    // serve, within 2.2e-13 of 50 digits as measured there.
    const double library = inDouble ? inDoubleError : 2 * std::numeric_limits<double>::epsilon();
    return {inDouble, std::max(library, 2.2e-13), promise / 2, promise / 20};
}

// Two doubles handled as one: the paired walk forms both of its terms' ratios in single vector
// operations (SSE2 on x86-64, NEON on arm64), with the roundings of the scalar forms.
using Pair = double __attribute__((vector_size(16)));

// A ratio kept as numerator and denominator, of a scalar or a pair.
template <typename T> struct RatioOf {
    T numerator;
    T denominator;
};

// The larger root of j^2 + p j + q = 0, or 0 where it is below 0 or there is none. In long
// double, as mu x (a + b) and p^2 leave the doubles beside a huge degree of freedom; for p > 0 as
// -2 q / (p + sqrt(p^2 - 4 q)), as -p + sqrt(p^2 - 4 q) would cancel to nothing there.
inline double LargerRoot(long double p, long double q) {
    const long double discriminant = p * p - 4 * q;
    if (!(discriminant >= 0)) return 0;
    const long double root = std::sqrt(discriminant);
    return static_cast<double>(std::max(0.0L, p > 0 ? -2 * q / (p + root) : (root - p) / 2));
}

// Each family gives, at term j: Lower(j) and Upper(j); Step(j) = Lower(j) - Lower(j + 1) and
// StepRatio(j) = Step(j + 1) / Step(j), also as its two parts at one or two j; Density(j), the
// component's density in its own variable, and DensityRatio(j) = Density(j + 1) / Density(j). The
// sums take the family as a template parameter: the ratios run once per term and must inline.
template <typename Policy> class BetaComponents {
public:
    // deviations: a + j - (a + j + b) x, formed from F (guards.h).
    BetaComponents(double a, double b, double x, double y, const detail::BetaDeviations& deviations)
        : a_(a), b_(b), x_(x), y_(y), deviations_(deviations), aPlusB_(a + b), aPlusOne_(a + 1) {}

    // In double where that holds the digits (incomplete_beta.h); else the library's, each from
    // whichever argument is below 1/2: the other one cannot hold its distance to 1.
    double Lower(long j) const {
        const double a = a_ + static_cast<double>(j);
        if (const auto tails = detail::BetaTailsInDouble(a, b_, x_, y_, LambdaAt(j)))
            return tails->lower;
        return LibraryLower(a);
    }
    double Upper(long j) const {
        const double a = a_ + static_cast<double>(j);
        if (const auto tails = detail::BetaTailsInDouble(a, b_, x_, y_, LambdaAt(j)))
            return tails->upper;
        return LibraryUpper(a);
    }
    // Lower(j) or Upper(j), and Step(j) from the same power terms where the double routes serve.
    std::pair<double, double> TailAndStep(long j, bool upper) const {
        const double a = a_ + static_cast<double>(j);
        if (const auto tails = detail::BetaTailsInDouble(a, b_, x_, y_, LambdaAt(j)))
            return {upper ? tails->upper : tails->lower, tails->powerTerms / a};
        return {upper ? LibraryUpper(a) : LibraryLower(a), Step(j)};
    }
    double Density(long j) const {
        const double a = a_ + j;
        if (detail::TakesLargeDeviation(a, b_, LambdaAt(j)))
            return detail::LargeParameterPowerTerms(a, b_, LambdaAt(j)) / (x_ * y_);
        return x_ < 0.5 ? boost::math::ibeta_derivative(a, b_, x_, Policy())
                        : boost::math::ibeta_derivative(b_, a, y_, Policy());
    }
    // x^(a+j) y^b / ((a + j) B(a + j, b)), in the saddle-point form: a few roundings whatever
    // the size of a + j, and one per unit of its exponent (TailDirection counts them).
    double Step(long j) const {
        const double a = a_ + static_cast<double>(j);
        if (detail::TakesLargeDeviation(a, b_, LambdaAt(j)))
            return detail::LargeParameterPowerTerms(a, b_, LambdaAt(j)) / a;
        return detail::BetaPowerTerms(a, b_, x_, y_, LambdaAt(j)) / a;
    }
    // An upper bound on Lower(j) or Upper(j) by their series, x^A y^b / (A B(A, b)) sum_n
    // prod_(i<n) x (A + b + i) / (A + 1 + i) for the lower tail (A = a + j), whose ratios lie
    // between their first and x, and alike for the upper; infinity where that does not converge.
    double ComponentBound(long j, bool upper) const {
        const double a = a_ + static_cast<double>(j);
        const double z = upper ? y_ : x_;
        const double own = upper ? b_ : a;
        const double ratio = std::max(z, z * (a + b_) / (own + 1));
        if (!(ratio < 1)) return kInf;
        return Step(j) * (a / own) / (1 - ratio);
    }
    // Where StepRatio(j) tends as j grows.
    double StepRatioLimit() const { return x_; }
    double StepRatio(long j) const {
        const RatioOf<double> r = StepRatioParts(static_cast<double>(j));
        return r.numerator / r.denominator;
    }
    template <typename T> RatioOf<T> StepRatioParts(T j) const {
        return {x_ * (aPlusB_ + j), aPlusOne_ + j};
    }
    double DensityRatio(long j) const { return x_ * (aPlusB_ + j) / (a_ + j); }
    // Where mu / (j + 1) DensityRatio(j) = 1: j^2 + (a + 1 - mu x) j + a - mu x (a + b) = 0.
    double DensityPeak(double mu) const {
        const long double a = a_;
        return LargerRoot(a + 1 - mu * x_, a - static_cast<long double>(mu) * x_ * aPlusB_);
    }

private:
    double LambdaAt(long j) const { return deviations_.At(static_cast<double>(j)); }
    double LibraryLower(double a) const {
        return x_ < 0.5 ? boost::math::ibeta(a, b_, x_, Policy())
                        : boost::math::ibetac(b_, a, y_, Policy());
    }
    double LibraryUpper(double a) const {
        return y_ < 0.5 ? boost::math::ibeta(b_, a, y_, Policy())
                        : boost::math::ibetac(a, b_, x_, Policy());
    }

    double a_, b_, x_, y_;
    detail::BetaDeviations deviations_;
    double aPlusB_, aPlusOne_;
};

// Calls use(components) with the mixture's beta components for num, den at F.
template <typename Use>
double WithBetaComponents(double num, double den, double F, bool inDouble, Use use) {
    const detail::BetaArguments b = detail::BetaArgumentsFor(num, den, F);
    const detail::BetaDeviations deviations(num, den, F, b.y);
    // Worked in double, Boost's incomplete beta derivative overflows to infinity for a
    // subnormal argument.
    if (!inDouble || b.x < kSmallestNormal || b.y < kSmallestNormal)
        return use(BetaComponents<NoThrow>(num / 2, den / 2, b.x, b.y, deviations));
    return use(BetaComponents<NoThrowInDouble>(num / 2, den / 2, b.x, b.y, deviations));
}

// The components P(a + j, z) and Q for an infinite den, z = num F / 2; a large a + j takes the
// uniform expansion (large_parameters.h) from a + j - z = a (1 - F) + j.
template <typename Policy> class GammaComponents {
public:
    GammaComponents(double a, double z, double lambda)
        : a_(a), z_(z), lambda_(lambda), aPlusOne_(a + 1) {}

    double Lower(long j) const {
        if (const auto tails = Large(j)) return tails->lower;
        return boost::math::gamma_p(a_ + j, z_, Policy());
    }
    double Upper(long j) const {
        if (const auto tails = Large(j)) return tails->upper;
        return boost::math::gamma_q(a_ + j, z_, Policy());
    }
    double Density(long j) const {
        const double a = a_ + static_cast<double>(j);
        if (detail::TakesLargeDeviation(a, kInf, LambdaAt(j)))
            return detail::LargeParameterPowerTerms(a, kInf, LambdaAt(j)) / z_;
        return boost::math::gamma_p_derivative(a, z_, Policy());
    }
    double Step(long j) const { return Density(j + 1); }
    std::pair<double, double> TailAndStep(long j, bool upper) const {
        return {upper ? Upper(j) : Lower(j), Step(j)};
    }
    double ComponentBound(long, bool) const { return kInf; }
    double StepRatioLimit() const { return 0; }
    double StepRatio(long j) const { return z_ / (aPlusOne_ + static_cast<double>(j)); }
    template <typename T> RatioOf<T> StepRatioParts(T j) const { return {T{} + z_, aPlusOne_ + j}; }
    double DensityRatio(long j) const { return z_ / (a_ + j); }
    // Where mu / (j + 1) DensityRatio(j) = 1: j^2 + (a + 1) j + a - mu z = 0.
    double DensityPeak(double mu) const {
        return LargerRoot(aPlusOne_, a_ - static_cast<long double>(mu) * z_);
    }

private:
    double LambdaAt(long j) const { return lambda_ + static_cast<double>(j); }
    std::optional<detail::BetaTails> Large(long j) const {
        const double a = a_ + static_cast<double>(j);
        if (!detail::TakesLargeParameters(a, kInf)) return std::nullopt;
        return detail::LargeParameterTails(a, kInf, LambdaAt(j));
    }

    double a_, z_, lambda_, aPlusOne_;
};

template <typename Use> double WithGammaComponents(double num, double F, bool inDouble, Use use) {
    const double a = num / 2;
    const double z = num * F / 2;
    const double lambda = detail::BetaDeviationFor(num, kInf, F);
    if (!inDouble) return use(GammaComponents<NoThrow>(a, z, lambda));
    return use(GammaComponents<NoThrowInDouble>(a, z, lambda));
}

// Whether a direction may stop at the term t after the term before it: t is negligible, the
// terms are falling, and the rest, bounded by a geometric series at the present ratio, is too.
bool Negligible(double t, double before, double sum, double negligible) {
    if (!(t > 0)) return true;
    if (t > negligible * sum || !(t < before)) return false;
    const double ratio = t / before;
    return t * ratio / (1 - ratio) <= negligible * sum;
}

// sum_j w_j v_j from k both ways; forward(j) gives v_(j+1), backward(j) gives v_(j-1), each
// walking its own state.
template <typename Forward, typename Backward>
double SumBothWays(double mu, long k, double vk, double wk, Forward forward, Backward backward,
                   double negligible) {
    double sum = wk * vk;
    double w = wk;
    double before = sum;
    for (long j = k; j < k + kMaxTerms; ++j) {
        w *= mu / static_cast<double>(j + 1);
        const double t = w * forward(j);
        sum += t;
        if (Negligible(t, before, sum, negligible)) break;
        before = t;
    }
    const double inverseMu = 1 / mu;
    w = wk;
    before = wk * vk;
    for (long j = k; j > 0; --j) {
        w *= static_cast<double>(j) * inverseMu;
        const double t = w * backward(j);
        sum += t;
        if (Negligible(t, before, sum, negligible)) break;
        before = t;
    }
    return sum;
}

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The relative error of a step taken fresh: two roundings and the library's, and a rounding per
// unit of the size of its exponent.
inline double FreshStepError(double step, double libraryError) {
    return 2 * kEpsilon + libraryError + 4 * kEpsilon * std::fabs(std::log(step));
}

// One direction of a tail's sum, from term k (already in `sum`) until the terms are negligible;
// returns the sum with them. The component v moves by steps d (the next one to take is `d`):
// added where it grows, subtracted where it shrinks. Subtracting, the walk bounds the error it
// carries (each step's rounding of v and d, d's error from its chain of ratios, and the library's
// error in the step it started from, which every later step shares and the subtractions magnify
// once v has shrunk) and starts again from the library when the weighted errors would take the
// sum's total past the budget. All state is local: this loop is the cost of a value.
template <bool kForward, bool kShrinks, typename Components, typename Value>
double TailDirection(const Components& c, const Value& value, double mu, long k, double vk,
                     double wk, double d, const Accuracy& accuracy, double sum) {
    // The step that leaves term n in this direction, from the library.
    const auto freshStep = [&](long n) { return kForward ? c.Step(n) : c.Step(n - 1); };
    const double negligible = accuracy.negligible;
    const double library = accuracy.libraryError;
    const double inverseMu = 1 / mu;
    const double budget = accuracy.subtractionBudget;
    double w = wk;
    double v = vk;
    double before = wk * vk;
    double error = 0; // bound on |v - exact v| since the last fresh value
    double spent = 0; // the weighted errors of the terms given so far
    // The relative error of the next step: two roundings, one more per ratio it went through
    // since it was fresh, and the library's.
    const auto freshError = [&](double step) { return FreshStepError(step, library); };
    double stepError = freshError(d);
    for (long j = k; kForward ? j < k + kMaxTerms : j > 0; kForward ? ++j : --j) {
        const long n = kForward ? j + 1 : j - 1;
        double stepRatio = 0;
        if constexpr (kForward) {
            const RatioOf<double> r = c.StepRatioParts(static_cast<double>(j));
            w *= mu / static_cast<double>(j + 1);
            stepRatio = r.numerator / r.denominator;
        } else {
            // Past term 0 the ratio may divide by zero; that step is never taken.
            const RatioOf<double> r = c.StepRatioParts(static_cast<double>(j - 2));
            w *= static_cast<double>(j) * inverseMu;
            stepRatio = r.denominator / r.numerator;
        }
        bool fresh = false;
        if constexpr (!kShrinks) {
            v += d;
        } else {
            error += kEpsilon * v + stepError * d;
            v -= d;
            const double termError = w * error;
            if (!(v > 0) || spent + termError > budget * sum) {
                v = value(n);
                d = freshStep(n);
                error = 0;
                stepError = freshError(d);
                fresh = true;
            } else {
                spent += termError;
            }
        }
        if (!fresh) {
            d *= stepRatio;
            stepError += kEpsilon;
            if (!std::isfinite(d) && (kForward || n > 0)) {
                d = freshStep(n);
                stepError = freshError(d);
            }
        }
        const double t = w * v;
        sum += t;
        if (Negligible(t, before, sum, negligible)) break;
        before = t;
    }
    return sum;
}

// The ratios of the weights and of the steps for the next two terms of a paired walk, whose
// indices are j and j + 1 forwards, j and j - 1 backwards; moves the indices on by two.
template <bool kForward, typename Components>
std::pair<Pair, Pair> NextPairOfRatios(const Components& c, double mu, double inverseMu,
                                       Pair& indices) {
    if constexpr (kForward) {
        const RatioOf<Pair> r = c.StepRatioParts(indices);
        const Pair weightRatio = mu / (indices + 1);
        indices += 2;
        return {weightRatio, r.numerator / r.denominator};
    } else {
        const RatioOf<Pair> r = c.StepRatioParts(indices - 2);
        const Pair weightRatio = indices * inverseMu;
        indices -= 2;
        return {weightRatio, r.denominator / r.numerator};
    }
}

// Past the term at `index`, a growing component within a negligible part of 1 leaves terms that
// are their weights short of at most that part (the component only grows on): their sum is the
// Poisson tail beyond the index, one library call, where the walk would take the terms out to
// about 7.5 standard deviations of the weights, two or three nanoseconds each. Nothing where
// fewer than 64 terms remain to the walk or the call fails.
template <bool kForward> std::optional<double> RestOfTheWeights(double mu, long index) {
    const double at = static_cast<double>(index);
    const double spread = 7.5 * std::sqrt(mu);
    if ((kForward ? mu + spread - at : at - (mu - spread)) < 64 || (!kForward && index < 1))
        return std::nullopt;
    // P(N > index) = P(index + 1, mu) and P(N < index) = Q(index, mu), regularised.
    const double rest = kForward ? boost::math::gamma_p(at + 1, mu, NoThrowInDouble())
                                 : boost::math::gamma_q(at, mu, NoThrowInDouble());
    if (!(rest >= 0 && rest <= 1)) return std::nullopt;
    return rest;
}

// The same walk two terms a round: for the growing direction, and for the shrinking one where the
// a priori bound in TailSum shows that the subtractions cannot count, or, kTracked, keeping the
// tracked walk's bound as it goes (off the chains, nearly free) and giving up, with nothing, where
// it would have taken a fresh component. The products that carry the weight, the step and the sum
// are the loop's latency; pairing the terms halves their chains. Ends as the one-term walk would,
// give or take a term, and hands the last terms backwards (below j = 3) to it. Adds the weights it
// passes to `weightsSeen`.
template <bool kForward, bool kShrinks, bool kTracked, typename Components, typename Value>
std::optional<double> PairedWalk(const Components& c, const Value& value, double mu, long k,
                                 double vk, double wk, double d, const Accuracy& accuracy,
                                 double sum, double& weightsSeen) {
    static_assert(kShrinks || !kTracked, "only subtractions carry errors");
    const double negligible = accuracy.negligible;
    const double inverseMu = 1 / mu;
    double w = wk;
    double v = vk;
    double weights = 0;
    // As TailDirection's: the bound on v's error and the weighted errors given so far.
    double error = 0;
    double spent = 0;
    double stepError = kTracked ? FreshStepError(d, accuracy.libraryError) : 0;
    long j = k;
    // The indices of the two terms' ratios: j and j + 1 forwards, j and j - 1 backwards.
    Pair indices = static_cast<double>(j) + (kForward ? Pair{0, 1} : Pair{0, -1});
    for (; kForward ? j < k + kMaxTerms : j >= 3; j += kForward ? 2 : -2) {
        const auto [weightRatio, stepRatio] = NextPairOfRatios<kForward>(c, mu, inverseMu, indices);
        // Either ratio infinite or not a number, and so is their product.
        const double stepRatios = stepRatio[0] * stepRatio[1];
        if (!std::isfinite(stepRatios)) break;
        // Each chain takes one operation a round; the products of the ratios are off it.
        const double dNext = d * stepRatio[0];
        const double v1 = kShrinks ? v - d : v + d;
        const double v2 = kShrinks ? v - (d + dNext) : v + (d + dNext);
        const double w1 = w * weightRatio[0];
        w *= weightRatio[0] * weightRatio[1];
        if constexpr (!kShrinks) weights += w1 + w;
        const double t1 = w1 * v1;
        const double t2 = w * v2;
        if constexpr (kTracked) {
            const double error1 = error + kEpsilon * v + stepError * d;
            error = error1 + kEpsilon * v1 + (stepError + kEpsilon) * dNext;
            stepError += 2 * kEpsilon;
            spent += w1 * error1 + w * error;
            if (spent > accuracy.subtractionBudget * (sum + t1 + t2)) return std::nullopt;
        }
        v = v2;
        d *= stepRatios;
        if (kShrinks && !(v2 > 0)) {
            if constexpr (kTracked) return std::nullopt;
            // The true components from here on lie within the error the bound allowed.
            weightsSeen += weights;
            return v1 > 0 ? sum + t1 : sum;
        }
        sum += t1 + t2;
        if (Negligible(t2, t1, sum, negligible)) {
            weightsSeen += weights;
            return sum;
        }
        if constexpr (!kShrinks) {
            if (1 - v2 <= negligible)
                if (const auto rest = RestOfTheWeights<kForward>(mu, kForward ? j + 2 : j - 2)) {
                    weightsSeen += weights + *rest;
                    return sum + *rest;
                }
        }
        if (!std::isfinite(d)) {
            if constexpr (kTracked) return std::nullopt;
            // The step leaving the second term, afresh.
            const long n = kForward ? j + 2 : j - 2;
            d = kForward ? c.Step(n) : c.Step(n - 1);
        }
    }
    if constexpr (kTracked) return std::nullopt;
    weightsSeen += weights;
    return TailDirection<kForward, kShrinks>(c, value, mu, j, v, w, d, accuracy, sum);
}

template <bool kForward, bool kShrinks, typename Components, typename Value>
double PairedDirection(const Components& c, const Value& value, double mu, long k, double vk,
                       double wk, double d, const Accuracy& accuracy, double sum,
                       double& weightsSeen) {
    return *PairedWalk<kForward, kShrinks, false>(c, value, mu, k, vk, wk, d, accuracy, sum,
                                                  weightsSeen);
}

// The shrinking direction from its far end, where the tracked walk would refresh. Its component
// at term j is the component at the far end T and the steps between, so with W_i the weights of
// the terms from k on that step i reaches,
//   sum_j w_j v_j = v_T W_T + sum_i d_i W_i,
// all positive: one walk out from k forms the steps, the weights and both sums, and the library
// gives the component at T. The walk stops where a bound on the component makes the terms
// negligible: forwards (a lower tail) the component is the sum of the steps ahead, which shrink at
// a falling ratio r, so at most d / (1 - r); backwards (an upper tail) the component at j = 0 and
// the steps below, which shrink likewise; and either way at most the component at k. Term k is in
// `sum`; `d` is the step leaving it. Nothing where a step leaves the normal doubles, where the walk
// that refreshes takes over.
template <bool kForward, typename Components, typename Value>
std::optional<double> FromFarEnd(const Components& c, const Value& value, double mu, long k,
                                 double vk, double wk, double d, const Accuracy& accuracy,
                                 double sum) {
    const double inverseMu = 1 / mu;
    const double small = accuracy.negligible / 2 * sum;
    // The ratios of the steps out fall towards their limit forwards and rise towards 1 / r_0
    // backwards, or move the other way (a second parameter below 1): the larger of the present
    // one and that end bounds those to come.
    const double furthest = kForward ? c.StepRatioLimit() : 1 / c.StepRatio(0);
    std::optional<double> atZero;
    double w = wk;
    double weights = 0;  // W: the weights from k + 1 (k - 1) to n
    double weighted = 0; // the steps between, each times the weights it reaches
    double before = 0;   // the last bound on a term, 0 where there is none
    long n = k;
    // Whether the terms are negligible from n on, d being the step out of n and `ratio` one that
    // bounds those beyond, `share` the part of the promise the rest may take: each term is at
    // most w times the component, which is at most vk and, where the steps shrink, atZero + d /
    // (1 - ratio); the terms fall, and the rest is bounded by their ratio from the last index
    // judged.
    const auto negligibleFrom = [&](double ratio, double share) {
        const double bound = std::max(ratio, furthest);
        const double stepsBound = bound < 1 ? d / (1 - bound) : kInf;
        double t = w * std::min(vk, atZero.value_or(0) + stepsBound);
        bool negligible = false;
        if (before > 0 && t <= small) {
            if (!kForward && !atZero) {
                atZero = value(0);
                t = w * std::min(vk, *atZero + stepsBound);
            }
            negligible = Negligible(t, before, sum, accuracy.negligible * share);
        }
        before = t;
        return negligible;
    };
    const auto total = [&] { return sum + weights * value(n) + weighted; };
    // Two steps a round, their ratios as pairs, judged every second index by the ratio of the
    // step before it, which bounds the next ones'. The terms' ratio is then over two indices and
    // the rest it bounds is every second term's: a third of the share keeps the whole rest (the
    // term judged, those and the ones between) within it.
    Pair indices = static_cast<double>(n) + (kForward ? Pair{0, 1} : Pair{0, -1});
    for (long taken = 0; kForward || n >= 4; taken += 2) {
        if (taken > kMaxTerms || !(d >= kSmallestNormal && std::isfinite(d))) return std::nullopt;
        const auto [weightRatio, stepRatio] = NextPairOfRatios<kForward>(c, mu, inverseMu, indices);
        const double w1 = w * weightRatio[0];
        w = w1 * weightRatio[1];
        const double d1 = d * stepRatio[0];
        weighted += d * weights;
        weights += w1;
        weighted += d1 * weights;
        weights += w;
        d = d1 * stepRatio[1];
        n += kForward ? 2 : -2;
        if (negligibleFrom(stepRatio[1], 1.0 / 6)) return total();
    }
    // Backwards, the last few indices one at a time down to 0.
    while (n > 0) {
        if (!(d >= kSmallestNormal && std::isfinite(d))) return std::nullopt;
        w *= static_cast<double>(n) * inverseMu;
        --n;
        weighted += d * weights;
        weights += w;
        if (n == 0) break;
        const double ratio = n >= 2 ? 1 / c.StepRatio(n - 2) : 0;
        d /= c.StepRatio(n - 1);
        if (negligibleFrom(ratio, 1.0 / 2)) return total();
    }
    return total();
}

// Where the upper tail's sum starts at most this far up, its terms below the start are summed
// from j = 0; where the Poisson mode is at most this, a lower tail far left is summed from the
// top down.
constexpr long kFewTermsBelow = 64;

// The upper tail's sum for a start k of at most kFewTermsBelow: from j = 0 upwards, where its
// component grows by added steps (U_(j+1) = U_j + D_j), every term below k taken, and on from k as
// the growing direction goes. One library call, and none of the subtractions and fresh
// components of the walk down from k, which far in a tail would refresh often.
template <typename Components, typename Value>
double UpperTailFromZero(const Components& c, const Value& value, double mu, long k,
                         const Accuracy& accuracy) {
    auto [u, d] = c.TailAndStep(0, true);
    double w = std::exp(-mu);
    double sum = 0;
    for (long j = 0; j < k; ++j) {
        sum += w * u;
        u += d;
        // A step that left the normal doubles, and so its digits, comes afresh, and so does the
        // one after it.
        const double next = d * c.StepRatio(j);
        d = d >= kSmallestNormal && next >= kSmallestNormal && std::isfinite(next) ? next
                                                                                   : c.Step(j + 1);
        w *= mu / static_cast<double>(j + 1);
    }
    double weightsSeen = 0;
    return PairedDirection<true, false>(c, value, mu, k, u, w, d, accuracy, sum + w * u,
                                        weightsSeen);
}

// The lower tail's sum where the Poisson mode is at most kFewTermsBelow: from a top index J
// downwards, where its component grows by added steps (L_j = L_(j+1) + D_j), every term below J
// taken. The terms beyond J add up to at most L_J P(N > J), N the Poisson count, which Chernoff's
// bound P(N >= n) <= e^-mu (e mu / n)^n keeps negligible; J doubles until it does.
template <typename Components>
double LowerTailFromTop(const Components& c, double mu, long mode, const Accuracy& accuracy) {
    for (long top = mode + 16;; top *= 2) {
        const auto [atTop, stepAtTop] = c.TailAndStep(top, false);
        const double n = static_cast<double>(top + 1);
        const double beyond = atTop * std::exp(-mu + n * (1 + std::log(mu) - std::log(n)));
        double v = atTop;
        double w = detail::PoissonWeight(static_cast<double>(top), mu);
        double d =
            stepAtTop >= kSmallestNormal ? stepAtTop / c.StepRatio(top - 1) : c.Step(top - 1);
        double sum = w * v;
        for (long j = top - 1; j >= 0; --j) {
            v += d;
            w *= static_cast<double>(j + 1) / mu;
            sum += w * v;
            if (j > 0) {
                // A step that left the normal doubles, and so its digits, comes afresh, and so
                // does the one after it.
                const double next = d / c.StepRatio(j - 1);
                d = d >= kSmallestNormal && next >= kSmallestNormal && std::isfinite(next)
                        ? next
                        : c.Step(j - 1);
            }
        }
        if (beyond <= accuracy.negligible * sum || !(atTop > 0) || top > kMaxTerms) return sum;
    }
}

// The tail's sum: its component grows one way (steps added) and shrinks the other (steps
// subtracted, with fresh components when their error would count). The growing direction goes
// first, so that the shrinking one weighs its errors against the larger part of the sum.
// densityPeak: c.DensityPeak(mu), at most kMaxIndex.
template <typename Components>
double DirectTailSum(const Components& c, double mu, double densityPeak, bool upper,
                     const Accuracy& accuracy) {
    const auto value = [&](long j) { return upper ? c.Upper(j) : c.Lower(j); };
    const long mode = static_cast<long>(std::floor(mu));
    // A tail's terms peak at the mode unless its component is small there; then they peak with
    // those of the density, which the components' steps follow far in a tail. A density peak
    // more than three standard deviations of the weights beyond the mode, on the tail's side,
    // settles it without the component at the mode.
    const double peak = std::round(densityPeak);
    if (upper && std::max(static_cast<double>(mode), peak) <= kFewTermsBelow)
        return UpperTailFromZero(c, value, mu, std::max(mode, static_cast<long>(peak)), accuracy);
    // Far left, where the lower tail's terms peak more than a standard deviation of the weights
    // below the mode, its walk up from the peak would subtract and refresh.
    if (!upper && mode <= kFewTermsBelow && static_cast<double>(mode) - peak > std::sqrt(mu))
        return LowerTailFromTop(c, mu, mode, accuracy);
    const double beyond = (upper ? 1 : -1) * (peak - static_cast<double>(mode));
    const bool farTail = beyond > 3 * std::sqrt(mu) + 1;
    // A bound on the component at the mode settles most tails without it.
    const bool modeSmall = farTail || c.ComponentBound(mode, upper) < 1e-3;
    const auto [atMode, stepAtMode] =
        modeSmall ? std::pair<double, double>{0, 0} : c.TailAndStep(mode, upper);
    const long k = atMode >= 1e-3 ? mode
                   : upper        ? std::max(mode, static_cast<long>(peak))
                                  : std::min(mode, static_cast<long>(peak));
    // Named apart: the lambdas below capture them, which a structured binding cannot be on
    // every compiler.
    const std::pair<double, double> start =
        k == mode && !modeSmall ? std::pair{atMode, stepAtMode} : c.TailAndStep(k, upper);
    const double vk = start.first;
    const double ahead = start.second;
    const double wk = detail::PoissonWeight(static_cast<double>(k), mu);
    const double behind = ahead / c.StepRatio(k - 1);
    double sum = wk * vk;
    double weightsSeen = wk;
    // Forward the lower tail shrinks and the upper grows; backward the other way round.
    const bool forwardGrows = upper;
    const double first = forwardGrows ? ahead : behind;
    sum = forwardGrows ? PairedDirection<true, false>(c, value, mu, k, vk, wk, first, accuracy, sum,
                                                      weightsSeen)
                       : PairedDirection<false, false>(c, value, mu, k, vk, wk, first, accuracy,
                                                       sum, weightsSeen);
    // An a priori bound on what the subtractions can cost, in the tracked walk's terms: after s
    // steps the component carries at most s roundings of itself (at most vk) and the steps'
    // errors, which add up to at most vk times (2 + s) roundings and the library's error, so
    // error_s <= vk (2 eps s + 2 eps + L). Weighted, sum_j w_j |j - k| <= sqrt(mu + (mu - k)^2)
    // (the weights' mean absolute distance from k, at most its root mean square) and the
    // remaining weights add up to at most 1 - the weights seen.
    const double distance = mu - static_cast<double>(k);
    const double remaining = std::max(0.0, 1 - weightsSeen);
    const double bound = vk * (2 * kEpsilon * std::sqrt(mu + distance * distance) +
                               (2 * kEpsilon + accuracy.libraryError) * remaining);
    const double second = forwardGrows ? behind : ahead;
    if (bound <= accuracy.subtractionBudget * sum) {
        return forwardGrows ? PairedDirection<false, true>(c, value, mu, k, vk, wk, second,
                                                           accuracy, sum, weightsSeen)
                            : PairedDirection<true, true>(c, value, mu, k, vk, wk, second, accuracy,
                                                          sum, weightsSeen);
    }
    // Beyond the a priori bound the walk keeps its errors; most often they never count, and the
    // paired walk that tracks them serves. Where they would, the side is summed from its far end,
    // and where a step leaves the normal doubles there, the one-term walk refreshes. From 2.25
    // times the budget the tracked walk nearly always gives up part way (on 3,000 random values
    // 228 of 11,562 such sides got through; below it, 3,137 of 3,376), so the far end goes first.
    const auto tracked = [&] {
        return forwardGrows ? PairedWalk<false, true, true>(c, value, mu, k, vk, wk, second,
                                                            accuracy, sum, weightsSeen)
                            : PairedWalk<true, true, true>(c, value, mu, k, vk, wk, second,
                                                           accuracy, sum, weightsSeen);
    };
    const auto fromFarEnd = [&] {
        return forwardGrows ? FromFarEnd<false>(c, value, mu, k, vk, wk, second, accuracy, sum)
                            : FromFarEnd<true>(c, value, mu, k, vk, wk, second, accuracy, sum);
    };
    if (bound <= 2.25 * accuracy.subtractionBudget * sum) {
        if (const auto walked = tracked()) return *walked;
        if (const auto summed = fromFarEnd()) return *summed;
    } else {
        if (const auto summed = fromFarEnd()) return *summed;
        if (const auto walked = tracked()) return *walked;
    }
    return forwardGrows ? TailDirection<false, true>(c, value, mu, k, vk, wk, second, accuracy, sum)
                        : TailDirection<true, true>(c, value, mu, k, vk, wk, second, accuracy, sum);
}

// A tail. Far out (the density's terms peak about 0.7 z sqrt(mu) from the Poisson mode for F at z
// standard deviations from the centre; 8 sqrt(mu) is beyond z = 11) the larger tail is 1 minus
// the smaller, which then holds every digit: summed, the larger one stops short of 1 by the
// weights it leaves out (6e-14 at lambda = 10^5, within the promise but not 1), and its terms
// span the weights' whole width (7.5 against 0.6 us there). Nearer the centre the smaller tail
// is no cheaper: its far end takes library calls where the larger one only adds. Where the other
// tail is not below 1/2 after all, the tail is summed as it stands.
template <typename Components>
double TailSum(const Components& c, double mu, bool upper, const Accuracy& accuracy) {
    const double peak = std::min(c.DensityPeak(mu), static_cast<double>(kMaxIndex));
    const double shift = (peak - std::floor(mu)) / std::sqrt(mu);
    if (upper ? shift < -8 : shift > 8) {
        const double other = DirectTailSum(c, mu, peak, !upper, accuracy);
        if (other <= 0.5) return 1 - other;
    }
    return DirectTailSum(c, mu, peak, upper, accuracy);
}

template <typename Components>
double DensitySum(const Components& c, double mu, const Accuracy& accuracy) {
    const auto value = [&](long j) { return c.Density(j); };
    // The terms rise while mu / (j + 1) times the density ratio exceeds 1: one peak.
    const long k =
        static_cast<long>(std::round(std::min(c.DensityPeak(mu), static_cast<double>(kMaxIndex))));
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
    return SumBothWays(mu, k, vk, detail::PoissonWeight(static_cast<double>(k), mu), forward,
                       backward, accuracy.negligible);
}

} // namespace

Result<NoncentralFDistribution> NoncentralFDistribution::Make(double num, double den,
                                                              double lambda) {
    if (auto checked = CheckDegreesOfFreedom(num, den); !checked) return Refuse(checked.error());
    if (!(lambda >= 0 && lambda <= kLargestNoncentrality))
        return Refuse({.input = Input::Noncentrality,
                       .rule = Rule::Range,
                       .low = 0,
                       .high = kLargestNoncentrality});
    return NoncentralFDistribution(num, den, lambda);
}

double NoncentralFDistribution::MixtureTail(double F, bool upper) const {
    const double mu = lambda_ / 2;
    const Accuracy accuracy = AccuracyFor(num_, den_, lambda_);
    const auto sum = [&](const auto& c) { return TailSum(c, mu, upper, accuracy); };
    return detail::ClampProbability(detail::Guarded(
        [&] {
            if (std::isinf(den_)) return WithGammaComponents(num_, F, accuracy.inDouble, sum);
            return WithBetaComponents(num_, den_, F, accuracy.inDouble, sum);
        },
        upper ? 0.0 : 1.0));
}

double NoncentralFDistribution::LowerTail(double F) const {
    if (!(F > 0)) return 0;
    if (std::isinf(F)) return 1;
    if (lambda_ == 0 || std::isinf(num_)) return central_.LowerTail(F);
    // A subnormal argument: the mixture's first term, e^-mu times the central lower tail's.
    if (const auto logLower = detail::LogLowerTailAtTinyArgument(num_, den_, F, lambda_ / 2))
        return std::exp(-lambda_ / 2 + *logLower);
    return MixtureTail(F, false);
}

double NoncentralFDistribution::UpperTail(double F) const {
    if (!(F > 0)) return 1;
    if (std::isinf(F)) return 0;
    if (lambda_ == 0 || std::isinf(num_)) return central_.UpperTail(F);
    // A subnormal argument: every component past the first is 1 to the last bit, so the tail is
    // (1 - e^-mu) + e^-mu Q, Q the central upper tail; both parts positive.
    if (detail::IsTinyArgument(num_, den_, F, lambda_ / 2)) {
        const double mu = lambda_ / 2;
        return -std::expm1(-mu) + std::exp(-mu) * central_.UpperTail(F);
    }
    return MixtureTail(F, true);
}

double NoncentralFDistribution::Density(double F) const {
    if (F < 0 || std::isinf(F) || std::isnan(F)) return 0;
    const double mu = lambda_ / 2;
    if (std::isinf(num_)) {
        // den / chi2(den): the density of an inverse gamma, by the same components in 1/F.
        if (std::isinf(den_) || F == 0) return 0;
        // A large den by the uniform expansion, from b - z = b (F - 1) / F: Boost's derivative
        // loses a rounding per unit of log b.
        const double b = den_ / 2;
        const double deviation = b * ((F - 1) / F);
        if (detail::TakesLargeParameters(b, kInf) && std::isfinite(deviation)) {
            const double large = detail::LargeParameterPowerTerms(b, kInf, deviation) / F;
            return std::isfinite(large) ? large : 0;
        }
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
    // Where the other argument, y, is subnormal (num F huge) the central density is b Q_first / F,
    // Q_first the upper tail's first term, taken from log y.
    if (lambda_ == 0)
        if (const auto logUpper = detail::LogUpperTailAtTinyArgument(num_, den_, F))
            return std::exp(std::log(den_ / 2) + *logUpper - std::log(F));
    // Where the argument is subnormal the first term is the density: a P_first / F, whose
    // x^(a - 1) would leave the doubles for num below 2 though the density need not.
    if (const auto logLower = detail::LogLowerTailAtTinyArgument(num_, den_, F, mu))
        return std::exp(-mu + std::log(num_ / 2) + *logLower - std::log(F));
    const Accuracy accuracy = AccuracyFor(num_, den_, lambda_);
    const double value = detail::Guarded(
        [&] {
            if (std::isinf(den_)) {
                return num_ / 2 *
                       WithGammaComponents(num_, F, accuracy.inDouble, [&](const auto& c) {
                           return DensitySum(c, mu, accuracy);
                       });
            }
            // dx/dF = x y / F carries the components' density over to F; applied factor by
            // factor, as x y / F alone underflows for a large F.
            const detail::BetaArguments b = detail::BetaArgumentsFor(num_, den_, F);
            const double inX =
                WithBetaComponents(num_, den_, F, accuracy.inDouble,
                                   [&](const auto& c) { return DensitySum(c, mu, accuracy); });
            return inX * b.y * b.x / F;
        },
        0.0);
    if (std::isnan(value) || !(value > 0)) return 0;
    return value;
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

Result<double> NoncentralityForLowerTail(double num, double den, double F, double p) {
    if (auto checked = CheckDegreesOfFreedom(num, den); !checked) return Refuse(checked.error());
    if (!(F > 0)) return Refuse({.input = Input::Ftest, .rule = Rule::Above, .low = 0});
    if (!(p > 0 && p < 1))
        return Refuse({.input = Input::Probability, .rule = Rule::Between, .low = 0, .high = 1});
    if (std::isinf(F)) return kInf;
    // Positive while lambda is below the answer, on the smaller tail's logarithm; lambda stays
    // within what Make takes.
    const auto h = [&](double lambda) {
        const auto d = NoncentralFDistribution::Make(num, den, lambda);
        if (!d) return -kInf;
        // A tail that underflowed counts as the smallest double, which keeps h finite for the
        // solver's interpolation.
        const auto logOf = [](double tail) {
            return std::log(std::max(tail, std::numeric_limits<double>::denorm_min()));
        };
        return p < 0.5 ? logOf(d->LowerTail(F)) - std::log(p)
                       : std::log(1 - p) - logOf(d->UpperTail(F));
    };
    double lo = 0;
    double hlo = h(lo);
    if (!(hlo > 0)) return 0.0;
    // The mean of num F under the noncentral distribution is about num + lambda: the bracket
    // doubles from there.
    double hi = std::clamp(std::isinf(num) ? 1.0 : num * F, 1.0, kLargestNoncentrality);
    double hhi = h(hi);
    while (hhi > 0) {
        if (hi == kLargestNoncentrality) return kInf;
        lo = hi;
        hlo = hhi;
        hi = std::min(2 * hi, kLargestNoncentrality);
        hhi = h(hi);
    }
    std::uintmax_t steps = 200;
    const auto [left, right] = boost::math::tools::toms748_solve(
        h, lo, hi, hlo, hhi, boost::math::tools::eps_tolerance<double>(50), steps, NoThrow());
    return left + (right - left) / 2;
}

} // namespace quotara

#pragma once

// Solving P(X > F) = alpha for F when a library's inversion gave up or missed: regula falsi in the
// Illinois form on log F, with the logarithm of the smaller tail, which is smooth and monotone in
// log F. Shared by the central and the noncentral F distribution.
#include <functional>

namespace quotara {

struct Tails {
    std::function<double(double)> lower; // P(X <= F)
    std::function<double(double)> upper; // P(X > F)
};

// The F with upper tail alpha (0 < alpha < 1), searched outward from `estimate` (any value; 1
// when it is not a positive finite number); +infinity where that F lies beyond the doubles.
double InvertUpperTail(const Tails& tails, double alpha, double estimate);

// The F where one tail (the upper when `onUpper`) equals target, 0 < target < 1: the same solution
// for either tail, so that a tiny lower-tail probability is solved on the lower tail itself.
double SolveTail(const Tails& tails, bool onUpper, double target, double estimate);

// The root of a decreasing g bracketed by g(lo) > 0 > g(hi): regula falsi in the Illinois form,
// halving where g is infinite, until narrowEnough(lo, hi) or 300 steps; the midpoint of the last
// bracket, or a point where g is exactly 0.
double RefineBracket(const std::function<double(double)>& g, double lo, double glo, double hi,
                     double ghi, const std::function<bool(double, double)>& narrowEnough);

// Whether F misses the upper tail alpha by more than 1e-10 relative, measured on the smaller
// tail.
bool MissesUpperTail(const Tails& tails, double F, double alpha);

} // namespace quotara

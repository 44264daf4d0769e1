#pragma once

// Poisson weights and the power terms of the incomplete beta function in the saddle-point form
// of Loader (2000), accurate to a few roundings whatever the size of the parameters (the
// library's forms lose a rounding per unit of log of their largest parameter, in double):
//   e^-mu mu^j / j!           = exp(-s(j) - d(j, mu)) / sqrt(2 pi j),
//   x^a y^b / B(a, b)         = sqrt(a b / (2 pi n)) exp(s(n) - s(a) - s(b) - d(a, n x) - d(b, n
//   y)),
// n = a + b, s the error of Stirling's formula and d(k, m) = k log(k / m) + m - k >= 0.
namespace quotara::detail {

// log Gamma(z + 1) - ((z + 1/2) log z - z + log sqrt(2 pi)), for z above 0.
double StirlingError(double z);

// log B(a, b) for finite a and b above 0, within a few roundings of its size however far apart
// they are.
double LogBeta(double a, double b);

// k log(k / m) + m - k, given diff = k - m formed without cancellation.
double Deviance(double k, double m, double diff);

// x^a y^b / B(a, b) for x + y = 1, each of them formed directly (neither as 1 minus the other);
// both deviations come from the smaller one, which holds its digits.
double BetaPowerTerms(double a, double b, double x, double y);

// The same given the deviation a - (a + b) x, where the caller forms it with fewer roundings.
double BetaPowerTerms(double a, double b, double x, double y, double deviation);

// e^-mu mu^j / j! for j >= 0 and mu > 0.
double PoissonWeight(double j, double mu);

} // namespace quotara::detail

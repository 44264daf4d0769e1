# Reference values for ExactF.CriticalValuesForSubnormalAlphaMatchTheReference
# (tests/engine/f_distribution_test.cpp): the central F's critical value where alpha lies below
# the smallest normal double, at 50 digits with mpmath, independently of the engine.
#   python3 tests/support/subnormal_alpha_reference.py
# P(X > F) is mpmath's regularised incomplete beta I_y(den/2, num/2), y = den / (den + num F), or
# the regularised incomplete gamma for an infinite degree of freedom; log P(X > F) = log alpha is
# solved by bisection on log F. Inputs are the exact values of the doubles the test passes.
import mpmath as mp

mp.mp.dps = 60
INF = float('inf')


def upper(num, den, F):
    if den == INF:  # X = chi2(num) / num
        return mp.gammainc(mp.mpf(num) / 2, mp.mpf(num) * F / 2, mp.inf, regularized=True)
    if num == INF:  # X = den / chi2(den)
        return mp.gammainc(mp.mpf(den) / 2, 0, mp.mpf(den) / (2 * F), regularized=True)
    y = mp.mpf(den) / (den + num * F)
    return mp.betainc(mp.mpf(den) / 2, mp.mpf(num) / 2, 0, y, regularized=True)


def critical(num, den, alpha):
    target = mp.log(mp.mpf(alpha))
    lo, hi = mp.mpf(0), mp.log(mp.mpf(2) ** 1024)
    if mp.log(upper(num, den, mp.e ** hi)) > target:
        return INF
    for _ in range(240):
        mid = (lo + hi) / 2
        if mp.log(upper(num, den, mp.e ** mid)) > target:
            lo = mid
        else:
            hi = mid
    return mp.e ** ((lo + hi) / 2)


CASES = [(3, 10, 5e-324), (3, 10, 1e-310), (7, 3, 1e-315), (50, 40, 5e-324), (3, INF, 5e-324),
         (INF, 10, 5e-324), (1, 1, 1e-310)]

if __name__ == '__main__':
    for num, den, alpha in CASES:
        F = critical(num, den, alpha)
        print(f'{{{num}, {den}, {alpha!r}, {F if F == INF else mp.nstr(F, 25)}}},')

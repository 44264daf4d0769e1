// The noncentral F distribution against tests/support/noncentral_reference (the mixture at 50
// digits with additions only), to the tolerances tests/support/noncentral_expect.h states, and
// against values others publish.
#include "noncentral_f.h"
#include "tests/support/noncentral_expect.h"
#include "tests/support/noncentral_reference.h"

#include "tests/support/close_relative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quotara {
namespace {

constexpr double kOrdinary = 1e-12;
constexpr double kInf = std::numeric_limits<double>::infinity();

NoncentralFDistribution Dist(double num, double den, double lambda) {
    return NoncentralFDistribution::Make(num, den, lambda).value();
}

using tests::CloseRelative;

using tests::ExpectNoncentralMatchesReference;

TEST(NoncentralF, AGridOfOrdinaryCasesMatchesTheReference) {
    for (double num : {1.0, 3.0, 10.5, 50.0})
        for (double den : {2.0, 7.0, 30.0, 1000.0})
            for (double lambda : {0.5, 10.0, 100.0})
                for (double F : {0.1, 1.0, 5.0, 50.0})
                    ExpectNoncentralMatchesReference(num, den, lambda, F);
}

TEST(NoncentralF, ExtremesMatchTheReference) {
    struct Row {
        double num, den, lambda, F;
    };
    for (const Row& r : {
             Row{5, 20, 1e4, 2000},     // around the mean of a large lambda
             Row{5, 20, 1e4, 500},      // its lower tail
             Row{2, 50, 1e6, 2e5},      // lambda = 10^6
             Row{1, 100, 100, 0.1},     // lower tail 1.8e-22 (R's pf gives 1.791e-22)
             Row{10, 10, 50, 1e30},     // upper tail 1e-145
             Row{10, 10, 50, 1e-30},    // lower tail 1e-159
             Row{4, 170, 20, 1e3},      // upper tail far below 1e-100
             Row{3, 2147483647, 12, 4}, // df near 2^31
             Row{2147483647, 2147483647, 30, 1.0000001},
             Row{0.5, 1.5, 2, 1e-12}, // degrees of freedom below 1
             // x = num F / (num F + den) subnormal: Boost's derivative overflows in double, x
             // itself has lost bits, and x^(a - 1) leaves the doubles though the density need not
             Row{2, 7, 10, std::numeric_limits<double>::min()},
             Row{1.5, 5, 2, 1e-320},
             Row{0.5, 3, 1e3, 1e-312},
             // a large F, where x y / F alone underflows though the density does not
             Row{0.25, 0.85, 3, 1e200},
             Row{0.3, 1.2, 2, 1e190},
         })
        ExpectNoncentralMatchesReference(r.num, r.den, r.lambda, r.F);
}

TEST(NoncentralF, LargeNoncentralitiesKeepTheOrdinaryPromise) {
    struct Row {
        double num, den, lambda, F;
    };
    for (const Row& r : {
             // Near 1, where the Poisson weight in double and a looser truncation were off by
             // 7e-11.
             Row{5, 50, 1e5, 2},
             Row{109.112, 4461.554, 54764.016, 9561.428571},
             // Densities of 3.5e-225 and 2.4e-180, which dropped to 0 with their component at
             // the Poisson mode.
             Row{3.39787, 45537.9, 12478.6, 1820.0604},
             Row{9.88824, 115344, 7300.74, 324.72123},
             // Far tails (1e-60 to 1e-37) summed from their far end, where a stop that judged the
             // rest of the terms by a single one left out 1e-12 of them.
             Row{6.4031360559879493, 20161.250169218794, 359764.13605574379, 47480.296213286929},
             Row{69.38606710331274, 748768.85302755237, 570406.57535811258, 8549.5943752162384},
             Row{1830.2598633188691, 737724.33058098156, 981516.58559850208, 554.08219457612483},
             // A far tail (1e-50) beside a denominator in the millions: the components' distance
             // from their centre, a + j - (a + j + b) x, carried a rounding of a F where j cancels
             // most of a (1 - F), and the terms there magnify it (upper tail and density off by
             // 1.6e-12).
             Row{308.29147248909834, 16203541.836041208, 527221.3246174088, 1782.7847512685034},
         })
        ExpectNoncentralMatchesReference(r.num, r.den, r.lambda, r.F);
}

TEST(NoncentralF, FarOutTheLargerTailIsOneToTheLastBit) {
    // The smaller tail is below 1e-17 (the reference's), so the larger is 1 in a double; summed
    // on its own it stopped short by the Poisson weights it left out (6e-14).
    struct Row {
        double num, den, lambda, F;
        bool upperIsLarger;
    };
    for (const Row& r : {
             Row{5, 50, 1e5, 2, true},
             Row{20, 1000, 1e5, 40, true},
             Row{5, 20, 1000, 0.5, true},
             Row{308.29147248909834, 16203541.836041208, 527221.3246174088, 1782.7847512685034,
                 false},
         }) {
        SCOPED_TRACE(::testing::Message()
                     << r.num << ", " << r.den << ", " << r.lambda << ", " << r.F);
        const tests::NoncentralReference ref = tests::NoncentralF(r.num, r.den, r.lambda, r.F);
        const auto d = Dist(r.num, r.den, r.lambda);
        const double smaller = r.upperIsLarger ? ref.lower : ref.upper;
        ASSERT_LT(smaller, 1e-17);
        EXPECT_EQ(r.upperIsLarger ? d.UpperTail(r.F) : d.LowerTail(r.F), 1.0);
    }
}

TEST(NoncentralF, TailsAtTheSmallestDegreesOfFreedomMatchTheReference) {
    // There the first component holds nearly all of a lower tail: x^(num/2) falls slowly.
    const double floor = kSmallestDegreesOfFreedom;
    for (double lambda : {0.0, 10.0, 1000.0})
        for (double F : {1e-300, 1e-100, 1e-10, 1.0, 1e10})
            for (const auto& [num, den] :
                 std::vector<std::pair<double, double>>{{floor, floor}, {floor, 20}, {20, floor}})
                ExpectNoncentralMatchesReference(num, den, lambda, F);
}

TEST(NoncentralF, TheDensityAtZeroFollowsNum) {
    // Only the first component reaches F = 0: as F^(num/2 - 1) times e^-lambda/2.
    EXPECT_EQ(Dist(1, 5, 2).Density(0), kInf);
    EXPECT_TRUE(CloseRelative(Dist(2, 5, 2).Density(0), std::exp(-1.0), kOrdinary));
    EXPECT_EQ(Dist(3, 5, 2).Density(0), 0);
}

TEST(NoncentralF, RsWorstCaseIsExact) {
    // pf(0.1, 1, 100, ncp = 100) is 1.791005e-22 in R, 1.7925940526821304e-22 by two routes here.
    EXPECT_TRUE(CloseRelative(Dist(1, 100, 100).LowerTail(0.1), 1.7925940526821304e-22, kOrdinary));
}

TEST(NoncentralF, LambdaZeroIsTheCentralDistributionExactly) {
    for (double num : {1.0, 4.0, 10.5, kInf})
        for (double den : {1.0, 12.0, kInf})
            for (double F : {0.0, 0.3, 1.0, 4.0, 1e10}) {
                const auto central = ExactFDistribution::Make(num, den).value();
                const auto d = Dist(num, den, 0);
                EXPECT_EQ(d.LowerTail(F), central.LowerTail(F)) << num << " " << den << " " << F;
                EXPECT_EQ(d.UpperTail(F), central.UpperTail(F)) << num << " " << den << " " << F;
                EXPECT_GE(d.UpperTail(F), 0); // Boost's complement gives -cdf here
            }
}

TEST(NoncentralF, InfiniteDegreesOfFreedomAreTheirLimits) {
    // den = inf: chi2(num, lambda) / num; against a very large den.
    const auto inf = Dist(4, kInf, 6);
    const auto large = Dist(4, 1e15, 6);
    for (double F : {0.2, 1.0, 3.0, 9.0}) {
        EXPECT_TRUE(CloseRelative(inf.LowerTail(F), large.LowerTail(F), 1e-9)) << F;
        EXPECT_TRUE(CloseRelative(inf.UpperTail(F), large.UpperTail(F), 1e-9)) << F;
        EXPECT_TRUE(CloseRelative(inf.Density(F), large.Density(F), 1e-9)) << F;
    }
    // num = inf: the numerator is 1 whatever lambda is.
    const auto central = ExactFDistribution::Make(kInf, 7).value();
    EXPECT_EQ(Dist(kInf, 7, 40).UpperTail(1.5), central.UpperTail(1.5));
}

TEST(NoncentralF, NeverNaNNegativeOrAboveOne) {
    // Boost's own noncentral F gives NaN for the first row.
    const std::vector<double> dfs = {kSmallestDegreesOfFreedom, 0.3, 1, 3, 1e6, 2147483647, kInf};
    for (double num : dfs)
        for (double den : dfs)
            for (double lambda : {0.0, 1.5, 1e3, 1e6, kLargestNoncentrality})
                for (double F : {0.0, 1e-300, 1e-5, 1.0, 50.0, 1e100, kInf}) {
                    const auto d = Dist(num, den, lambda);
                    for (double p : {d.LowerTail(F), d.UpperTail(F)}) {
                        ASSERT_TRUE(p >= 0 && p <= 1)
                            << num << " " << den << " " << lambda << " " << F << ": " << p;
                    }
                    ASSERT_FALSE(std::isnan(d.Density(F))) << num << " " << den << " " << F;
                    ASSERT_GE(d.Density(F), 0);
                }
}

TEST(NoncentralF, RefusesWhatIsNoDistribution) {
    EXPECT_FALSE(NoncentralFDistribution::Make(0, 1, 1));
    EXPECT_FALSE(NoncentralFDistribution::Make(1, -1, 1));
    EXPECT_FALSE(NoncentralFDistribution::Make(1, 1, -0.1));
    EXPECT_FALSE(NoncentralFDistribution::Make(1, 1, kInf));
    EXPECT_FALSE(NoncentralFDistribution::Make(1, 1, std::nan("")));
    // Beyond the limits: degrees of freedom below the floor and noncentralities beyond the
    // largest, where the walk's index would leave the integers (lambda = 1e20) and the mixture
    // its digits (lambda = 1e16 gave 0.54436 for 0.54563).
    const double belowFloor = std::nextafter(kSmallestDegreesOfFreedom, 0.0);
    EXPECT_FALSE(NoncentralFDistribution::Make(belowFloor, 20, 10));
    EXPECT_FALSE(NoncentralFDistribution::Make(20, belowFloor, 10));
    EXPECT_FALSE(NoncentralFDistribution::Make(4.9e-324, 20, 10));
    EXPECT_FALSE(NoncentralFDistribution::Make(5, 20, std::nextafter(kLargestNoncentrality, kInf)));
    EXPECT_FALSE(NoncentralFDistribution::Make(2, 17, 1e16));
    EXPECT_FALSE(NoncentralFDistribution::Make(5, 20, 1e20));
    EXPECT_TRUE(NoncentralFDistribution::Make(kSmallestDegreesOfFreedom, kSmallestDegreesOfFreedom,
                                              kLargestNoncentrality));
}

TEST(NoncentralF, QuantilesReturnTheirProbabilityUnderTheReference) {
    struct Row {
        double num, den, lambda, p;
    };
    // Pairs also swapped, as a numerator and a denominator are easily confused in the code, and
    // noncentralities beyond 10^4, where the mixture's sum starts far from j = 0.
    for (const Row& r :
         {Row{3, 20, 10, 0.05}, Row{20, 3, 10, 0.05}, Row{3, 20, 10, 0.5}, Row{1, 5, 0.5, 0.999},
          Row{5, 1, 0.5, 0.999}, Row{10, 100, 200, 1e-8}, Row{100, 10, 200, 1e-8},
          Row{5, 20, 1e4, 0.01}, Row{2, 7, 3, 1e-120}, Row{4, 50, 1e5, 0.05}, Row{50, 4, 1e5, 0.05},
          Row{5, 100, 3e4, 1e-6}, Row{100, 5, 3e4, 1e-6}, Row{10, 1000, 1e6, 0.5}}) {
        const auto d = Dist(r.num, r.den, r.lambda);
        const double upperF = d.UpperQuantile(r.p);
        const double lowerF = d.LowerQuantile(r.p);
        const auto atUpper = tests::NoncentralF(r.num, r.den, r.lambda, upperF);
        const auto atLower = tests::NoncentralF(r.num, r.den, r.lambda, lowerF);
        EXPECT_TRUE(CloseRelative(atUpper.upper, r.p, 1e-10)) << r.lambda << " " << r.p;
        EXPECT_TRUE(CloseRelative(atLower.lower, r.p, 1e-10)) << r.lambda << " " << r.p;
    }
}

TEST(NoncentralF, NoncentralityInversionHitsTheLowerTail) {
    struct Row {
        double num, den, F, p;
    };
    for (const Row& r : {Row{1, 54, 15.572, 0.975}, Row{1, 54, 15.572, 0.025},
                         Row{2, 54, 92, 0.025}, Row{4, 40, 3, 1e-6}, Row{3, 200, 120, 0.5}}) {
        const double lambda = NoncentralityForLowerTail(r.num, r.den, r.F, r.p).value();
        ASSERT_GT(lambda, 0);
        const auto ref = tests::NoncentralF(r.num, r.den, lambda, r.F);
        EXPECT_TRUE(CloseRelative(ref.lower, r.p, 1e-10)) << r.F << " " << r.p;
    }
    // Large lambda: summing from j = 0 with a stopping test found 167.9 here instead of ~280.
    const double large = NoncentralityForLowerTail(10, 1000, 28.9, 0.5).value();
    EXPECT_TRUE(CloseRelative(tests::NoncentralF(10, 1000, large, 28.9).lower, 0.5, 1e-10));
    EXPECT_GT(large, 270);
    // An observed F too small for the limit: 0.
    EXPECT_EQ(NoncentralityForLowerTail(3, 30, 0.2, 0.975).value(), 0);
    EXPECT_FALSE(NoncentralityForLowerTail(3, 30, 0, 0.5));
    EXPECT_FALSE(NoncentralityForLowerTail(3, 30, 1, 1));
    EXPECT_FALSE(NoncentralityForLowerTail(0.1, 30, 1, 0.5));
    // No noncentrality the distributions take brings the lower tail down to p: infinite.
    EXPECT_EQ(NoncentralityForLowerTail(1, 1e6, 1e12, 0.5).value(), kInf);
}

} // namespace
} // namespace quotara

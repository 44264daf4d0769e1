#pragma once

// Power and sample size for the F-test designs researchers plan, with G*Power's conventions (the
// tool most readers check a methods section against, so its N and its lambda are the ones they
// expect):
//
//   design        df1                 df2                  lambda
//   anova         k - 1               N - k                f^2 N
//   special       u                   N - g                f^2 N
//   regression    p                   N - p - 1            f^2 N
//   increase      q                   N - p - 1            f^2 N
//   within        (m - 1) e           (N - k)(m - 1) e     f^2 N m e / (1 - rho)
//   between       k - 1               N - k                f^2 N m / (1 + (m - 1) rho)
//   interaction   (k - 1)(m - 1) e    (N - k)(m - 1) e     f^2 N m e / (1 - rho)
//   means         k - 1               N - k                f^2 N = sum n_i (mu_i - mu_w)^2 / s^2
//   cells         rows of C           N - g                f^2 N = (C mu)'(C D^-1 C')^-1 C mu / s^2
//   ancova        u                   N - g - q            f^2 N
//   hotelling 1   p                   N - p                N Delta^2        (f^2 = Delta^2)
//   hotelling 2   p                   N - p - 1            N/4 Delta^2      (f^2 = Delta^2 / 4)
//   variances     N/2 - 1             N/2 - 1              none: the central F scaled by the ratio
//
// with N the total sample size, k groups (g cells for special, cells and ancova), u the numerator
// degrees of freedom of a special effect, p predictors of which q are tested, m measurements, rho
// their correlation and e the nonsphericity correction epsilon. lambda = f^2 N is G*Power's;
// Cohen's f^2 (df1 + df2 + 1) is the same N for the one-way ANOVA and the R^2 test but not for
// special effects or an R^2 increase. The repeated-measures factors are G*Power's default ("as in
// G*Power 3.0"). Means and cells take f^2 from the means, their SD and the allocation
// (cell_means.h, effect_from.h); Hotelling's two groups and the two variances have N/2 subjects
// each. The variances' power comes from the central F alone (variance_power.h). The critical F is
// the central F's upper alpha point at (df1, df2); power is the noncentral upper tail there.
//
// Every analysis checks its inputs and answers or refuses at once: no solve goes beyond a
// noncentrality of kLargestPowerNoncentrality or an N of kLargestTotalN.
#include "cell_means.h"
#include "result.h"

#include <vector>

namespace quotara {

enum class Design {
    Anova,
    Special,
    Regression,
    Increase,
    Within,
    Between,
    Interaction,
    Means,        // one-way from group means, groups equal or not
    Cells,        // factorial from cell means, by the general linear hypothesis
    Ancova,       // main effects and interactions with covariates
    HotellingOne, // Hotelling's T^2, one group against a constant vector
    HotellingTwo, // Hotelling's T^2, two groups of N/2
    Variances,    // the F test of two variances, two groups of N/2
};

// How lambda follows from f^2 and N. Quotara's own is lambda = f^2 N times the design's factor
// (G*Power's); the others are there to show the N a reader of another convention would find:
// Cohen's (1988) lambda = f^2 (df1 + df2 + 1), and lambda = f^2 df2, the one an f^2 taken from a
// reported partial eta^2 (F df1 / df2) carries (Murphy & Myors). Neither applies a design's
// factor: their f^2 already holds what the factor would add.
enum class LambdaConvention { TotalN, CohenDf, ErrorDf };

// Beyond this noncentrality power is not computed: a solve that would need more is refused. Power
// reads 1 to every digit shown long before, except where a tiny alpha puts the critical F out of
// reach, and there the answer would mean nothing to a design anyway.
inline constexpr double kLargestPowerNoncentrality = 1e6;
inline constexpr double kLargestTotalN = 1e9;
// Groups, cells, predictors, measurements and a special effect's df1.
inline constexpr double kLargestCount = 1e6;

// The design's numbers; those the design does not use are ignored. Counts are whole numbers held
// as doubles, so that a face hands down what was typed and the check here words no overflow.
struct DesignParameters {
    Design design = Design::Anova;
    double groups = 0;       // k, or the cells g of a special effect; within: 1 or more
    double numeratorDf = 0;  // u, special effects only
    double predictors = 0;   // p
    double tested = 0;       // q
    double measurements = 0; // m
    double rho = 0;
    double epsilon = 1;
    double covariates = 0; // q, ancova
    double variables = 0;  // p response variables, hotelling
    // Means: the group means; cells: the cell means, the last factor varying fastest.
    std::vector<double> means;
    double sd = 0; // their common standard deviation
    // Means and cells: the group or cell sizes, or their ratios; only their shares count, N
    // is the analysis's. None (or, for cells, one) is equal groups.
    std::vector<double> allocation;
    std::vector<double> levels; // cells: the levels of A, B (and C)
    CellEffect effect = CellEffect::A;
    std::vector<double> contrast; // cells with effect Contrast: a weight per cell
    bool oneSided = false;        // variances: the tail the ratio points to alone
    LambdaConvention convention = LambdaConvention::TotalN;
};

// What an analysis reports.
struct PowerResult {
    double n = 0; // total sample size as reported
    double nMinimum =
        0;             // the smallest whole N by itself (anova: before rounding up to equal groups)
    double nExact = 0; // a priori: the real N at which power equals the target exactly
    double alpha = 0;
    double power = 0;
    double f2 = 0; // Cohen's f squared
    double df1 = 0;
    double df2 = 0;
    double lambda = 0;
    double criticalF = 0;
    // Variances: the lower critical F of a two-sided or lower-tailed test (0: none), and the
    // variance ratio; the upper criticalF is then infinite for a lower-tailed test.
    double criticalFLow = 0;
    double varianceRatio = 0;
};

// The design's numbers checked: which one is wrong, and by which rule.
Result<void> CheckDesign(const DesignParameters& d);

// For a checked design: the smallest total N with df2 above 0, the degrees of freedom, and lambda
// per unit of f^2 N.
double SmallestN(const DesignParameters& d);
double Df1(const DesignParameters& d);
double Df2(const DesignParameters& d, double n);
double LambdaFactor(const DesignParameters& d);
double Lambda(const DesignParameters& d, double f2, double n);
// Whether the design takes its f^2 from means (means, cells) rather than from an effect size.
bool UsesMeans(Design design);
// f^2 from the design's means, SD and allocation (means, cells).
Result<double> MeansF2(const DesignParameters& d);
// The smallest N from n on whose groups are whole in the design's allocation (anova and means
// with equal groups: a multiple of k; two groups of N/2: even), n itself for designs without.
double WholeGroupsN(const DesignParameters& d, double n);
// The groups' (or cells') sizes at N: N times each share.
std::vector<double> GroupSizes(const DesignParameters& d, double n);
// Means and cells with their allocation given as sizes (one for every group or cell, or one
// each): the total N they make. One size of the means design becomes one per group, since its
// equal groups are an allocation left out; cells keep it, as their one-size allocation is equal.
double TotalOfSizes(DesignParameters& d);

// Post hoc: power for alpha, N and f^2.
Result<PowerResult> PostHoc(const DesignParameters& d, double alpha, double n, double f2);
// A priori: the smallest whole N whose power reaches the target (anova: k times the smallest
// whole group size that does), with nMinimum and nExact.
Result<PowerResult> APriori(const DesignParameters& d, double alpha, double power, double f2);
// Sensitivity: the f^2 at which N reaches the power at alpha.
Result<PowerResult> Sensitivity(const DesignParameters& d, double alpha, double power, double n);
// Criterion: the alpha at which N and f^2 reach the power.
Result<PowerResult> Criterion(const DesignParameters& d, double power, double n, double f2);
// Compromise: alpha and power with beta / alpha = ratio, for N and f^2.
Result<PowerResult> Compromise(const DesignParameters& d, double ratio, double n, double f2);

} // namespace quotara

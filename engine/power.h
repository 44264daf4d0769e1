#pragma once

// Power and sample size for the F-test designs researchers plan, with G*Power's conventions:
//
//   design        df1                 df2                  lambda
//   anova         k - 1               N - k                f^2 N
//   special       u                   N - g                f^2 N
//   regression    p                   N - p - 1            f^2 N
//   increase      q                   N - p - 1            f^2 N
//   within        (m - 1) e           (N - k)(m - 1) e     f^2 N m e / (1 - rho)
//   between       k - 1               N - k                f^2 N m / (1 + (m - 1) rho)
//   interaction   (k - 1)(m - 1) e    (N - k)(m - 1) e     f^2 N m e / (1 - rho)
//
// with N the total sample size, k groups (g cells for special), u the numerator degrees of
// freedom of a special effect, p predictors of which q are tested, m measurements, rho their
// correlation and e the nonsphericity correction epsilon. The critical F is the central F's upper
// alpha point at (df1, df2); power is the noncentral upper tail there.
#include <optional>
#include <string>

namespace quotara {

enum class Design { Anova, Special, Regression, Increase, Within, Between, Interaction };

struct DesignParameters {
    Design design = Design::Anova;
    int groups = 0;         // k, or the cells g of a special effect; within: 1 unless given
    double numeratorDf = 0; // u, special effects only
    int predictors = 0;     // p
    int tested = 0;         // q
    int measurements = 0;   // m
    double rho = 0;
    double epsilon = 1;
};

// What an analysis reports.
struct PowerResult {
    double n = 0;        // total sample size as reported
    double nMinimum = 0; // the smallest N by itself (anova: before rounding up to equal groups)
    double nExact = 0;   // a priori: the real N at which power equals the target exactly
    double alpha = 0;
    double power = 0;
    double f2 = 0; // Cohen's f squared
    double df1 = 0;
    double df2 = 0;
    double lambda = 0;
    double criticalF = 0;
};

// The design's parameters checked: the message names the option that is wrong, or nothing.
std::optional<std::string> CheckDesign(const DesignParameters& d);
// The smallest total N the design allows (df2 above 0).
double SmallestN(const DesignParameters& d);
double Df1(const DesignParameters& d);
double Df2(const DesignParameters& d, double n);
double Lambda(const DesignParameters& d, double f2, double n);

// Post hoc: power for alpha, N and f^2.
PowerResult PostHoc(const DesignParameters& d, double alpha, double n, double f2);
// A priori: the smallest whole N (anova: k times the smallest whole group size) with at least the
// power, up to 10^9; nothing beyond that.
std::optional<PowerResult> APriori(const DesignParameters& d, double alpha, double power,
                                   double f2);
// Sensitivity: the smallest f^2 that reaches the power at alpha and N.
PowerResult Sensitivity(const DesignParameters& d, double alpha, double power, double n);
// Criterion: the alpha at which N and f^2 reach the power.
PowerResult Criterion(const DesignParameters& d, double power, double n, double f2);
// Compromise: alpha and power with beta / alpha = ratio, for N and f^2.
PowerResult Compromise(const DesignParameters& d, double ratio, double n, double f2);

} // namespace quotara

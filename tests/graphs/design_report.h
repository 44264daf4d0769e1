#pragma once

// The report of an analysis in any design, with every design parameter set (3 groups, 4
// measurements at rho 0.5 and epsilon 0.6, 5 predictors of which 2 tested, 2 numerator df), at
// alpha 0.05, power 0.8, N 60, f 0.25 and beta / alpha 2: what the picture tests draw.
#include "power_report.h"

#include <gtest/gtest.h>

namespace quotara::tests {

inline PowerReport DesignReport(Design design, Analysis analysis) {
    PowerInputs in;
    in.design.design = design;
    in.design.groups = 3;
    in.design.measurements = 4;
    in.design.rho = 0.5;
    in.design.epsilon = 0.6;
    in.design.predictors = 5;
    in.design.tested = 2;
    in.design.numeratorDf = 2;
    in.analysis = analysis;
    in.alpha = 0.05;
    in.power = 0.8;
    in.n = 60;
    in.ratio = 2;
    in.effect = {EffectKind::F, 0.25, 0};
    const auto report = MakePowerReport(in);
    EXPECT_TRUE(report);
    return report ? *report : PowerReport{};
}

} // namespace quotara::tests

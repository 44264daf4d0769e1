#pragma once

// A relative comparison that says by how much it missed.
#include <gtest/gtest.h>

#include <cmath>

namespace quotara::tests {

inline ::testing::AssertionResult CloseRelative(double actual, double expected, double tolerance) {
    if (std::isfinite(actual) && std::fabs(actual - expected) <= tolerance * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << actual << ", expected " << expected << ", relative error "
           << std::fabs(actual - expected) / std::fabs(expected) << " > " << tolerance;
}

} // namespace quotara::tests

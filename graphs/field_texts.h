#pragma once

#include <string>

namespace quotara {

// What a graph reads from the window: the four field texts as they stand, and the decimal
// separator they are read and its own numbers are written with.
struct FieldTexts {
    std::string numerator;   // degrees of freedom of the numerator
    std::string denominator; // degrees of freedom of the denominator
    std::string ftest;       // the F-test value
    std::string result;      // the cumulative probability in percent, as the window shows it
    char separator = '.';
};

} // namespace quotara

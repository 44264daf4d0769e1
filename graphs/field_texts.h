#pragma once

#include <string>

namespace quotara {

// The texts of the four fields as the window holds them; the pictures print and parse these.
struct FieldTexts {
    std::string Edit1; // degrees of freedom of the numerator
    std::string Edit2; // degrees of freedom of the denominator
    std::string Edit3; // F-test value
    std::string Edit4; // cumulative probability in percent
};

} // namespace quotara

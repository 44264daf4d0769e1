#pragma once

// What a user may expect of the main window, worked out without the window's code: its own
// reading of a typed number, its own rounding, and the cumulative probability by way of Boost's
// incomplete beta rather than the series the window sums.
#include <cstdint>
#include <optional>
#include <string>

namespace quotara::tests::oracle {

// A typed number as the fields accept it: blanks, a sign, digits with one point or comma, an
// exponent, blanks.
struct Reading {
    enum class Kind { Number, Unreadable, Overflow } kind;
    double value = 0;
};
Reading Read(const std::string& text);

// What leaving a degree-of-freedom field makes of its text: the nearest whole number (a half to
// the even one), the replacement for 0 or less; nothing when an error box is due instead.
std::optional<std::string> CorrectedDegrees(const std::string& text,
                                            const std::string& replacement);

// The cumulative probability in percent the window shows for whole degrees of freedom n and d at
// F >= 0: the F distribution's lower tail where one of them is even; for two odd ones the
// distributions of the larger one's even neighbours averaged 1 (below) to 3 (above); for 1 and 1
// the one-term approximation 1 - 0.6375/sqrt(1 + F). Each tail is held at 99.99, the result at
// 99.9.
double ExpectedPercent(std::int64_t n, std::int64_t d, double F);

// Whether a result field text shows `percent` at one decimal in at least four characters. A
// percent within a hair of a rounding boundary may be shown either way.
bool ShowsPercent(const std::string& shown, double percent, char separator);

} // namespace quotara::tests::oracle

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quotara::cli {

// A bad command line: its message goes to standard error and the exit status is 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole number from 1 to 2,147,483,647, read like the window reads a number.
std::int32_t ReadDegreesOfFreedom(const std::string& text, const char* what);

// An F-test value of 0 or more, with a decimal point or a decimal comma.
double ReadFtestValue(const std::string& text);

// "%.17g" without the C locale.
std::string FullPrecision(double value);

// The shortest text that reads back to the same double, in plain or scientific notation,
// whichever is shorter (to_chars; no C locale).
std::string Shortest(double value);

// Degrees of freedom of the exact functions: a number above 0 (point or comma), or inf.
double ReadRealDegreesOfFreedom(const std::string& text, const char* what);

// An upper-tail probability strictly between 0 and 1 (point or comma).
double ReadAlpha(const std::string& text);

} // namespace quotara::cli

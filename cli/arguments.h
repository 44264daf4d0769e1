#pragma once

// Reading the arguments of quotara-cli: each reader names the argument it refuses, in one line.
// Its numbers go out as numbers.h writes them (Shortest, Format).
#include "numbers.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quotara::cli {

// A bad command line: its message goes to standard error and the exit status is 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    // The whole message: what() ends at a NUL byte that a row of standard input may hold.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// The values of a command, after its name; `command` and `names` say what they should have been.
void ExpectCount(const std::vector<std::string>& values, const std::string& command,
                 const std::string& names);

// A whole number from 1 to 2,147,483,647, read like the window reads a number.
std::int32_t ReadDegreesOfFreedom(const std::string& text, const char* what);

// An F-test value of 0 or more, with a decimal point or a decimal comma.
double ReadFtestValue(const std::string& text);

// The same, and inf (in any letter case) for the exact functions, which take F = infinity.
double ReadExactFtestValue(const std::string& text);

// "%.17g" without the C locale.
std::string FullPrecision(double value);

// Degrees of freedom of the exact functions: a number above 0 (point or comma), or inf.
double ReadRealDegreesOfFreedom(const std::string& text, const char* what);

// A probability strictly between 0 and 1 (point or comma), named `what` in the refusal.
double ReadProbability(const std::string& text, const char* what);

// An upper-tail probability strictly between 0 and 1.
inline double ReadAlpha(const std::string& text) {
    return ReadProbability(text, "ALPHA");
}

// A real number (point or comma) that `accept` takes; otherwise `message`, or, for a number
// beyond the doubles typed for `what`, the message that says so.
template <typename Accept>
double ReadNumberWhere(const std::string& text, Accept accept, const std::string& message,
                       const char* what = nullptr);

// "'1e309' is too large a number for F"; without `what`, the first part alone.
std::string TooLargeMessage(const std::string& text, const char* what);

// The text with every control character written as an escape (\n, \t, \xNN), so that an error
// quoting what was typed stays on one line.
std::string Escaped(std::string_view text);

// Any finite real number, point or comma; otherwise a message that quotes the text and names
// `what` it was typed for ("F must be a number, not 'abc'", "'1e309' is too large a number for
// F").
double ReadReal(const std::string& text, const char* what = nullptr);

template <typename Accept>
double ReadNumberWhere(const std::string& text, Accept accept, const std::string& message,
                       const char* what) {
    const auto value = ReadFloat(text, '.');
    if (!value && value.error() == Unreadable::TooLarge && what)
        throw UsageError(TooLargeMessage(text, what));
    if (!value || !accept(*value)) throw UsageError(message);
    return *value;
}

} // namespace quotara::cli

#include "arguments.h"

#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quotara::cli {
namespace {

double ReadNumber(const std::string& text) {
    try {
        return StringToFloat(text, '.');
    } catch (const std::exception& e) {
        throw UsageError(e.what());
    }
}

// A number that the test accepts; anything else, unreadable or refused, is the one message.
template <typename Accept>
double ReadChecked(const std::string& text, Accept accept, const std::string& message) {
    double value = 0;
    try {
        value = StringToFloat(text, '.');
    } catch (const std::exception&) {
        throw UsageError(message);
    }
    if (!accept(value)) throw UsageError(message);
    return value;
}

} // namespace

std::int32_t ReadDegreesOfFreedom(const std::string& text, const char* what) {
    const double value = ReadNumber(text);
    if (value != std::floor(value) || value < 1 || value > std::numeric_limits<std::int32_t>::max())
        throw UsageError(std::string(what) + " must be a whole number from 1 to 2147483647, not '" +
                         text + "'");
    return static_cast<std::int32_t>(value);
}

double ReadFtestValue(const std::string& text) {
    const double value = ReadNumber(text);
    if (value < 0) throw UsageError("the F-test value must be 0 or more, not '" + text + "'");
    return value;
}

double ReadRealDegreesOfFreedom(const std::string& text, const char* what) {
    if (text == "inf") return std::numeric_limits<double>::infinity();
    return ReadChecked(
        text, [](double v) { return v > 0; },
        std::string(what) + " must be a number above 0 or inf, not '" + text + "'");
}

double ReadAlpha(const std::string& text) {
    return ReadChecked(
        text, [](double v) { return v > 0 && v < 1; },
        "ALPHA must be a number between 0 and 1, both excluded, not '" + text + "'");
}

std::string Shortest(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string FullPrecision(double value) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace quotara::cli

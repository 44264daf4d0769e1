#include "arguments.h"

#include "numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quotara::cli {

void ExpectCount(const std::vector<std::string>& values, const std::string& command,
                 const std::string& names) {
    std::size_t expected = names.empty() ? 0 : 1;
    for (char c : names)
        expected += c == ' ';
    if (values.size() == expected) return;
    std::string message = "'" + command + "' takes " + std::to_string(expected) + " argument" +
                          (expected == 1 ? "" : "s") + " (" + names + ")";
    if (values.size() > expected) message += "; '" + values[expected] + "' is one too many";
    throw UsageError(message + "; see quotara-cli " + command + " --help");
}

std::string TooLargeMessage(const std::string& text, const char* what) {
    std::string message = "'" + text + "' is too large a number";
    if (what) message.append(" for ").append(what);
    return message;
}

double ReadReal(const std::string& text, const char* what) {
    const auto value = ReadFloat(text, '.');
    if (value) return *value;
    if (value.error() == Unreadable::TooLarge) throw UsageError(TooLargeMessage(text, what));
    // Named, so that a command of several numbers says which one it could not read.
    if (what) throw UsageError(std::string(what) + " must be a number, not '" + text + "'");
    throw UsageError("'" + text + "' is not a valid floating point value");
}

std::int32_t ReadDegreesOfFreedom(const std::string& text, const char* what) {
    const double value = ReadReal(text, what);
    if (value != std::floor(value) || value < 1 || value > std::numeric_limits<std::int32_t>::max())
        throw UsageError(std::string(what) + " must be a whole number from 1 to 2147483647, not '" +
                         text + "'");
    return static_cast<std::int32_t>(value);
}

double ReadFtestValue(const std::string& text) {
    const double value = ReadReal(text, "F");
    if (value < 0) throw UsageError("the F-test value must be 0 or more, not '" + text + "'");
    return value;
}

double ReadExactFtestValue(const std::string& text) {
    if (IsInfinityText(text)) return std::numeric_limits<double>::infinity();
    return ReadFtestValue(text);
}

double ReadRealDegreesOfFreedom(const std::string& text, const char* what) {
    if (IsInfinityText(text)) return std::numeric_limits<double>::infinity();
    return ReadNumberWhere(
        text, [](double v) { return v > 0; },
        std::string(what) + " must be a number above 0 or inf, not '" + text + "'", what);
}

double ReadProbability(const std::string& text, const char* what) {
    return ReadNumberWhere(
        text, [](double v) { return v > 0 && v < 1; },
        std::string(what) + " must be a number between 0 and 1, both excluded, not '" + text + "'",
        what);
}

std::string Escaped(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string FullPrecision(double value) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

} // namespace quotara::cli

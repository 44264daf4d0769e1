#pragma once

// Number reading and formatting with the decimal separator in force, as the original class
// library did it. Plain C++: no Qt and no C locale.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quotara {

// The process-wide separator in force, read by StrToFloat and Format.
extern char DecimalSeparator;

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number read correctly that lies beyond the range of a double.
class EOverflow : public std::runtime_error {
public:
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

// Optional blanks, an optional sign, digits with at most one separator, an optional exponent
// (E or e, optional sign, digits), optional blanks. Anything else is EConvertError.
double StrToFloat(std::string_view text);
double StrToFloat(std::string_view text, char separator);

// Optional leading blanks, an optional sign and decimal digits within the 32-bit range.
std::int32_t StrToInt(std::string_view text);

// Formats one number with a "%W.Pf" format: P decimals, padded on the left with blanks to at
// least W characters, never cut. Exact halves round away from zero (1.125 at two decimals is
// 1.13), unlike printf.
std::string Format(std::string_view format, double value);
std::string Format(std::string_view format, double value, char separator);

// The tick label format for d decimals: "%{d+2}.{d}f".
std::string TickFormat(int decimals);

// Reads with the separator in force and, when that fails, once more with the other usual one
// ("." after ",", "," after anything else); the separator in force is left as it was.
double StringToFloat(std::string_view text);

// The nearest integer, an exact half going to the even neighbour.
double RoundEven(double x);
long double RoundEven(long double x);

} // namespace quotara

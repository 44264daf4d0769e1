#include "window_oracle.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quotara::tests::oracle {

Reading Read(const std::string& text) {
    // Blanks, sign, digits, one point or comma, digits, an exponent, blanks; parts kept apart.
    std::size_t i = 0;
    const auto readDigits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return text.substr(start, i - start);
    };
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string whole = readDigits();
    std::string fraction;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        fraction = readDigits();
    }
    if (whole.empty() && fraction.empty()) return {Reading::Kind::Unreadable};
    std::string exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string sign;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++];
        exponent = readDigits();
        if (exponent.empty()) return {Reading::Kind::Unreadable};
        exponent = sign + exponent;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size()) return {Reading::Kind::Unreadable};

    std::string plain = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    if (!exponent.empty()) plain += "e" + exponent;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small: the first significant digit's place decides.
        const std::string digits = whole + fraction;
        const auto first = digits.find_first_not_of('0');
        const long long place = static_cast<long long>(whole.size()) -
                                static_cast<long long>(first == std::string::npos ? 0 : first);
        const long long power =
            exponent.empty() ? 0 : std::stoll(exponent.substr(0, 12)); // far past any double

        if (place + power > 0) return {Reading::Kind::Overflow};
        value = 0;
    }
    return {Reading::Kind::Number, negative ? -value : value};
}

std::optional<std::string> CorrectedDegrees(const std::string& text,
                                            const std::string& replacement) {
    const Reading r = Read(text);
    if (r.kind != Reading::Kind::Number) return std::nullopt;
    const double rounded = std::nearbyint(r.value); // the default rounding: a half to even
    if (rounded > 2147483647.0) return std::nullopt;
    if (rounded <= 0) return replacement;
    return std::to_string(static_cast<long long>(rounded));
}

namespace {

double Tail(double a, double b, double F) {
    if (F <= 0) return 0;
    const double x = 1 / (1 + b / (a * F));
    return std::min(100 * boost::math::ibeta(a / 2, b / 2, x), 99.99);
}

} // namespace

double ExpectedPercent(std::int64_t n, std::int64_t d, double F) {
    const auto a = static_cast<double>(n);
    const auto b = static_cast<double>(d);
    double P = 0;
    if (n % 2 == 0 || d % 2 == 0)
        P = Tail(a, b, F);
    else if (n == 1 && d == 1)
        P = std::clamp(100 * (1 - 0.6375 / std::sqrt(1 + F)), 0.0, 99.99);
    else if (n < d)
        P = (Tail(a, b - 1, F) + 3 * Tail(a, b + 1, F)) / 4;
    else
        P = (Tail(a - 1, b, F) + 3 * Tail(a + 1, b, F)) / 4;
    return std::min(P, 99.9);
}

bool ShowsPercent(const std::string& shown, double percent, char separator) {
    const double tenths = percent * 10;
    const double below = std::floor(tenths);
    const double past = tenths - below;
    const auto text = [separator](double k) {
        const auto whole = static_cast<long long>(k) / 10;
        const auto tenth = static_cast<long long>(k) % 10;
        std::string s = std::to_string(whole) + separator + std::to_string(tenth);
        return s.size() < 4 ? std::string(4 - s.size(), ' ') + s : s;
    };
    if (std::fabs(past - 0.5) < 1e-6) return shown == text(below) || shown == text(below + 1);
    return shown == text(past < 0.5 ? below : below + 1);
}

} // namespace quotara::tests::oracle

#include "design_lists.h"

#include "analysis_command.h"
#include "arguments.h"
#include "numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace quotara::cli {
namespace {} // namespace

std::vector<double> NumberList(const std::optional<std::string>& text, const std::string& name) {
    std::vector<double> list;
    if (!text) return list;
    std::string item;
    std::istringstream items(*text);
    while (std::getline(items, item, ',')) {
        const auto value = ReadFloat(item, '.');
        if (!value && value.error() == Unreadable::TooLarge)
            throw UsageError(TooLargeMessage(item, name.c_str()));
        if (!value)
            throw UsageError(name + " must list numbers with a point, separated by commas, not '" +
                             *text + "'");
        list.push_back(*value);
    }
    if (list.empty() || text->back() == ',')
        throw UsageError(name + " must list numbers separated by commas, not '" + *text + "'");
    return list;
}

std::vector<double> FactorLevels(const std::optional<std::string>& text) {
    if (!text) return {};
    std::string list = *text;
    std::replace_if(
        list.begin(), list.end(), [](char c) { return c == 'x' || c == 'X' || c == '*'; }, ',');
    try {
        return NumberList(list, "--levels");
    } catch (const UsageError&) {
        throw UsageError("--levels must be the factors' levels like 2x3 or 2x2x3, not '" + *text +
                         "'");
    }
}

CellEffect CellEffectOf(const std::optional<std::string>& effect, bool contrast) {
    if (contrast) return CellEffect::Contrast;
    if (!effect) return CellEffect::A;
    for (const CellEffect e : {CellEffect::A, CellEffect::B, CellEffect::C, CellEffect::AxB,
                               CellEffect::AxC, CellEffect::BxC, CellEffect::AxBxC})
        if (*effect == CellEffectName(e)) return e;
    throw UsageError("--effect is A, B, C, AxB, AxC, BxC or AxBxC, not '" + *effect + "'");
}

double SizesFromN(DesignParameters& d, const std::string& n) {
    d.allocation = NumberList(n, "--n");
    for (const double size : d.allocation)
        if (!(size >= 1 && size == std::floor(size)))
            throw UsageError("--n must list whole group sizes of 1 or more, not '" + n + "'");
    return TotalOfSizes(d);
}

} // namespace quotara::cli

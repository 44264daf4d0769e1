#include "graph_limits.h"

namespace quotara {

std::optional<std::string> GraphRefusal(GraphKind kind, double F) {
    if (kind == GraphKind::Density) {
        if (F > kLargestDensityFtest)
            return "Sorry, the density graph cannot be made for F-test values > " +
                   std::to_string(kLargestDensityFtest);
        // The density grid needs a width; 0 would draw nothing to explain.
        if (F <= 0) return "Sorry, the density graph cannot be made for F-test values of 0 or less";
        return std::nullopt;
    }
    if (F > kLargestGraphFtest)
        return "Sorry, graph cannot be made for F-test values > " +
               std::to_string(kLargestGraphFtest);
    if (F < 0) return kNegativeFtestMessage;
    return std::nullopt;
}

} // namespace quotara

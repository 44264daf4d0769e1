#include "graph_limits.h"

namespace quotara {

const char* GraphRefusal(GraphKind kind, double F) {
    if (kind == GraphKind::Density) {
        if (F > kLargestDensityFtest)
            return "Sorry, the density graph cannot be made for F-test values > 10";
        // The density grid needs a width; 0 would draw nothing to explain.
        if (F <= 0) return "Sorry, the density graph cannot be made for F-test values of 0 or less";
        return nullptr;
    }
    if (F > kLargestGraphFtest) return "Sorry, graph cannot be made for F-test values > 20";
    if (F < 0) return kNegativeFtestMessage;
    return nullptr;
}

} // namespace quotara

#pragma once

// The F-test values each graph is drawn for, and the words that refuse the others; the window
// and the command line refuse alike.
#include <optional>
#include <string>

namespace quotara {

enum class GraphKind { Probability, Ftest, Density };

// Above 20, the top of the F-test graph's axis, the window explains significance levels instead of
// the graphs; above 10 the density button is off.
inline constexpr int kLargestGraphFtest = 20;
inline constexpr int kLargestDensityFtest = 10;

inline constexpr const char* kNegativeFtestMessage = "Please enter an F-test value of 0 or more";

// The message that refuses a graph of this kind at F, or nothing when it can be drawn.
std::optional<std::string> GraphRefusal(GraphKind kind, double F);

} // namespace quotara

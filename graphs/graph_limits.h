#pragma once

// The F-test values each graph is drawn for, and the words that refuse the others; the window
// and the command line refuse alike.
namespace quotara {

enum class GraphKind { Probability, Ftest, Density };

// Above these the window explains significance levels instead of the graphs, and the density
// button is off.
inline constexpr double kLargestGraphFtest = 20;
inline constexpr double kLargestDensityFtest = 10;

inline constexpr const char* kNegativeFtestMessage = "Please enter an F-test value of 0 or more";

// The message that refuses a graph of this kind at F, or nullptr when it can be drawn.
const char* GraphRefusal(GraphKind kind, double F);

} // namespace quotara

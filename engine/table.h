#pragma once

#include <array>

namespace quotara {

// Tables are used from index 1 to 1000; index 0 is unused. Entries 1 to 999 carry data and
// entry 1000 is never written: two graphs read it as the right-hand neighbour of entry 999.
using Table = std::array<double, 1001>;

inline constexpr int kLevels = 999;
inline constexpr int kLastEntry = 1000;

} // namespace quotara

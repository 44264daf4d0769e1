#pragma once

#include <cstdint>
#include <string>

namespace quotara {

// What stands behind a calculated result, for the result field's tooltip and "Copy details": the
// exact lower tail in percent (and, for two odd degrees of freedom, that the shown value is an
// approximation), the p-value P(X > F) and the critical F at 10, 5 and 1 %. Numbers are written
// with the separator; one fact a line.
std::string ResultDetails(std::int32_t num, std::int32_t den, double F, const std::string& shown,
                          char separator);

} // namespace quotara

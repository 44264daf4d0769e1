#pragma once

#include "calculation.h"

#include <string>

namespace quotara {

// What stands behind a calculated result, for the result field's tooltip and "Copy details": the
// exact lower tail in percent (and, for two odd degrees of freedom, that the shown value is an
// approximation), the p-value P(X > F) and the critical F at 10, 5 and 1 %. Numbers are written
// with the separator; one fact a line.
std::string ResultDetails(const Calculation& shown, char separator);

// The status bar's line after a calculation: the exact cumulative probability, p-value and
// critical F at 5 %, and for two odd degrees of freedom how far the shown approximation is from
// the exact value, in percentage points.
std::string StatusLine(const Calculation& calculation, char separator);

// The line that says what the details belong to, so that a copied block stands on its own: the
// degrees of freedom and the F-test value as typed.
std::string DetailsHeading(const Calculation& shown);

// What separates the items of a list: a comma, or a semicolon where the comma is the decimal
// separator and would run into the numbers.
std::string ListSeparator(char separator);

} // namespace quotara

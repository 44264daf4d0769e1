#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quotara::cli {

// cdf, pvalue and critical: one exact value of the F distribution, printed as the shortest text
// that reads back to the same double.
void Cdf(const std::vector<std::string>& args, std::ostream& out);
void Pvalue(const std::vector<std::string>& args, std::ostream& out);
void Critical(const std::vector<std::string>& args, std::ostream& out);

// table: critical values of one upper-tail probability, denominators down, numerators across.
void Table(const std::vector<std::string>& args, std::ostream& out);

} // namespace quotara::cli

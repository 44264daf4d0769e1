#pragma once

// What the window computes, for scripts: the shown probability, one series, and the tables of the
// graph commands.
#include <ostream>
#include <string>
#include <vector>

namespace quotara::cli {

void Prob(const std::vector<std::string>& values, std::ostream& out);      // NUM DEN F
void Series(const std::vector<std::string>& values, std::ostream& out);    // O|E A B F
void Quantiles(const std::vector<std::string>& values, std::ostream& out); // NUM DEN
void Density(const std::vector<std::string>& values, std::ostream& out);   // NUM DEN F

} // namespace quotara::cli

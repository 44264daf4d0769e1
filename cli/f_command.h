#pragma once

// quotara-cli f: Cohen's f (with f^2 and partial eta^2) from group means, a partial eta^2, an
// R^2, an R^2 increase, Cohen's d or an observed F.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quotara::cli {

struct FOptions {
    std::optional<std::string> sd, n, r2Full;
    // A repeated-measures design whose partial eta^2 a package reported.
    std::optional<std::string> design, measurements, rho, epsilon;
    // The a priori N each reading of that eta^2 gives: its groups, alpha and power.
    std::optional<std::string> groups, alpha, power;
    std::string format = "text";
};

// f from-means M1,M2,... --sd S [--n N1,N2,...] | from-eta2 ETA2 | from-r2 R2 |
// from-delta-r2 DELTA --r2-full R2 | from-d D | from-f F DF1 DF2.
void CohensF(const std::vector<std::string>& values, const FOptions& options, std::ostream& out);
// One row of standard input (values after the source's name, or the name too): one line.
std::string CohensFRow(const std::vector<std::string>& values, const FOptions& options);

} // namespace quotara::cli

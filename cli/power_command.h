#pragma once

// quotara-cli's power command: power and sample size for the F-test designs, from the power report
// every face shares, its refusals worded by the options; one analysis, or a grid of them.
#include "analysis_file.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quotara::cli {

// Each option as typed; nothing where it was not given.
struct PowerOptions {
    std::string solve;
    std::optional<std::string> alpha, power, n, f, f2, r2, r2Change, r2Full, ratio, groups, df1,
        predictors, tested, measurements, rho, epsilon;
    // The designs from means and the designs beyond the F test's omnibus family.
    std::optional<std::string> means, sd, ratios, levels, effect, contrast, covariates, variables,
        delta, varianceRatio;
    bool oneSided = false;
    // A priori: the N of Cohen's and of the error-df lambda conventions beside Quotara's.
    bool conventions = false;
    std::string format;               // text unless given; a grid csv
    std::vector<std::string> grid;    // INPUT=FROM:TO:STEP or INPUT=V1,V2,…, at most two
    std::vector<GivenOption> given;   // every option as given, for the answer's inputs
    std::ostream* progress = nullptr; // where a long grid says how far it is: a terminal's
};

// power DESIGN --solve n|power|effect|alpha|compromise [options] [--grid …]. An option the design
// or the analysis does not use is refused, named, with the reason; so is a gridded one. A grid
// with points that have no result prints them without results and then refuses the first.
void Power(const std::vector<std::string>& values, const PowerOptions& options, std::ostream& out);

// One row of standard input: DESIGN, then options that complete those of the command line
// ("--n 20,20,20 --means 1,2,3"); the answer as one line (JSON, or the values tab-separated).
std::string PowerRow(const std::vector<std::string>& values, const PowerOptions& options);

} // namespace quotara::cli

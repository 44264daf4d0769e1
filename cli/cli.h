#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quotara::cli {

// Runs one command of quotara-cli (arguments without the program name) and returns the exit
// status: 0 on success, 2 for a bad argument (one line on err). Rows asked for with "-" are read
// from `in`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

// The same, reading rows from standard input.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quotara::cli

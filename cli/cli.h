#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quotara::cli {

// Runs one command of quotara-cli (arguments without the program name) and returns the exit
// status: 0 on success, 2 for a bad argument (one line on err).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quotara::cli

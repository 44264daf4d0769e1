#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quotara::cli {

// One result line for each row of arguments read from `in` (separated by blanks or tabs; empty
// lines are passed over). A row that is refused gets an empty line, so that results stay beside
// their rows, and its message on err with its line number. Returns whether every row went through.
bool RunRows(std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<std::string(const std::vector<std::string>&)>& row);

// Whether the values ask for rows from standard input: a lone "-".
inline bool AsksForRows(const std::vector<std::string>& values) {
    return values.size() == 1 && values[0] == "-";
}

} // namespace quotara::cli

#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quotara::cli {

// One result line for each row of arguments read from `in` (separated by blanks or tabs; empty
// lines are passed over), each row completing the values `shared` begins it with. A row that is
// refused gets an empty line, so that results stay beside their rows, and its message on err with
// its line number. Returns whether every row went through.
bool RunRows(std::istream& in, std::ostream& out, std::ostream& err,
             const std::vector<std::string>& shared,
             const std::function<std::string(const std::vector<std::string>&)>& row);

// Whether the values ask for rows from standard input: "-" last, after the values every row
// shares, if any (`ncf cdf -` reads rows of DF1 DF2 LAMBDA F).
inline bool AsksForRows(const std::vector<std::string>& values) {
    return !values.empty() && values.back() == "-";
}

// The values before the "-".
inline std::vector<std::string> SharedByRows(const std::vector<std::string>& values) {
    return {values.begin(), values.end() - 1};
}

} // namespace quotara::cli

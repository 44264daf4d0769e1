#include "batch.h"

#include "arguments.h"

#include <istream>
#include <ostream>

namespace quotara::cli {

bool RunRows(std::istream& in, std::ostream& out, std::ostream& err,
             const std::vector<std::string>& shared,
             const std::function<std::string(const std::vector<std::string>&)>& row) {
    bool allWent = true;
    std::string line;
    std::vector<std::string> values;
    for (long number = 1; std::getline(in, line); ++number) {
        values = shared;
        std::size_t at = 0;
        while (true) {
            at = line.find_first_not_of(" \t\r", at);
            if (at == std::string::npos) break;
            const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
            values.push_back(line.substr(at, end - at));
            at = end;
        }
        if (values.size() == shared.size()) continue;
        try {
            out << row(values) << '\n';
        } catch (const UsageError& e) {
            out << '\n';
            err << "quotara-cli: line " << number << ": " << Escaped(e.what()) << '\n';
            allWent = false;
        }
    }
    return allWent;
}

} // namespace quotara::cli

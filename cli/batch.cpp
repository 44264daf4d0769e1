#include "batch.h"

#include "arguments.h"
#include "quoting.h"

#include <istream>
#include <ostream>
#include <string_view>

namespace quotara::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A row is a few numbers; a longer line is not rows at all (an endless stream without line ends,
// a binary file), so the reading stops there, having kept none of it.
constexpr std::size_t kRowBytes = 4096;

enum class LineRead { Line, TooLong, End };

LineRead ReadRow(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf& buffer = *in.rdbuf();
    for (int c = buffer.sbumpc();; c = buffer.sbumpc()) {
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (line.empty()) return LineRead::End;
            break;
        }
        if (c == '\n') break;
        if (line.size() == kRowBytes) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
    return LineRead::Line;
}

std::vector<std::string> Split(const std::string& line, std::vector<std::string> values) {
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string::npos) return values;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        values.push_back(line.substr(at, end - at));
        at = end;
    }
}

} // namespace

RowsEnd RunRows(std::istream& in, std::ostream& out, std::ostream& err,
                const std::vector<std::string>& shared,
                const std::function<std::string(const std::vector<std::string>&)>& row) {
    bool allWent = true;
    std::string line;
    for (long number = 1;; ++number) {
        const LineRead read = ReadRow(in, line);
        if (read == LineRead::End) break;
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        const std::vector<std::string> values = Split(line, shared);
        if (read == LineRead::TooLong) {
            out.flush();
            err << "quotara-cli: line " << number << ": longer than " << kRowBytes
                << " bytes, which no row is; the rest is not read\n";
            return out ? RowsEnd::SomeRefused : RowsEnd::OutputFailed;
        }
        if (values.size() == shared.size()) {
            out << '\n';
        } else {
            try {
                out << row(values) << '\n';
            } catch (const UsageError& e) {
                out << '\n';
                // The empty line goes out first, so that both streams keep the rows' order.
                out.flush();
                err << "quotara-cli: line " << number << ": "
                    << Escaped(ShortenQuotedPieces(e.Message())) << '\n';
                allWent = false;
            }
        }
        // A reader waiting for more rows sees the answers so far; a file is answered in blocks.
        if (in.rdbuf()->in_avail() <= 0) out.flush();
        if (!out) return RowsEnd::OutputFailed;
    }
    return allWent ? RowsEnd::AllWent : RowsEnd::SomeRefused;
}

} // namespace quotara::cli

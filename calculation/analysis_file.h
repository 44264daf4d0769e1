#pragma once

// A power analysis as a file: quotara-cli's JSON answer with two more keys, `inputs` (the design,
// the analysis and every option given, under its name without dashes) and `version` (the
// program's). quotara-cli writes it with --format json and reruns it with --from; the window
// saves and opens it. The options are kept as the command line has them, whatever design they
// belong to, so that a file reruns as the command it came from.
#include "power_report.h"

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quotara {

using Json = nlohmann::ordered_json;

// An option as given: its name without dashes and its values (more than one for an option given
// again, such as --grid).
struct GivenOption {
    std::string name;
    std::vector<std::string> values;
};

struct SavedAnalysis {
    std::string design; // as quotara-cli names it: anova, special, …
    std::string solve;  // n, power, effect, alpha, compromise
    std::vector<GivenOption> options;
};

// A number as JSON holds it: a whole number as an integer (390, not 390.0), infinity and NaN,
// which JSON lacks, as null.
Json JsonNumber(double value);

// The analysis's answer under quotara-cli's keys: design, solve, n (a priori: n_minimum and
// n_exact), power, alpha, f, f2, df1, df2, lambda, critical_f, then the design's own (group or
// cell sizes, the cells' effect, delta, the variance test's ratio and lower critical F).
Json PowerAnswer(const PowerReport& report, const SavedAnalysis& analysis);

// The inputs object: design, solve, then each option; a value that reads as a number is a JSON
// number (the shortest that reads back to the same double), any other a string, and a repeated
// option an array.
Json InputsObject(const SavedAnalysis& analysis);

// The answer with its inputs and the program's version: the analysis file.
Json AnalysisObject(const PowerReport& report, const SavedAnalysis& analysis,
                    const std::string& version);

// An analysis file is a few hundred bytes. A file from anywhere is refused beyond these bounds
// before it is parsed, so that no file costs more than a blink and a few megabytes.
inline constexpr std::size_t kAnalysisFileBytes = 64 * 1024;
inline constexpr std::size_t kAnalysisFileDepth = 8;    // the file, its inputs, a list: 3
inline constexpr std::size_t kAnalysisTextBytes = 4096; // one value or key

// Why a file is not an analysis this program can open.
struct FileProblem {
    enum class Kind {
        TooLarge,      // more than kAnalysisFileBytes
        NotJson,       // where the text stops being JSON: line and column
        NotAnAnalysis, // JSON, but without the keys or types of an analysis: what is wrong
        Newer,         // written by a newer version than this one: which
    };
    Kind kind = Kind::NotJson;
    std::string detail;
    int line = 0;
    int column = 0;
};

// Options that say how to run, never what, so an analysis file holds none of them: help would
// print help instead of an answer, from could name the file itself, format belongs to whoever
// reruns it, and solve is the analysis's own word.
bool SaysHowNotWhat(const std::string& name);

// The analysis a file holds, or why it holds none: a text beyond the bounds above (too large,
// nested too deep, a value too long), broken JSON (a NUL byte included), a number beyond the
// doubles, an object without a version or without inputs of the right types, an input that
// says how to run rather than what (help, from, format), or a version newer than `ours` (whose
// inputs this one may not know).
tl::expected<SavedAnalysis, FileProblem> ReadAnalysisFile(std::string_view text,
                                                          std::string_view ours);

// The problem in words, after "The file is not …" has been said by the face: "it breaks off at
// line 3, column 5", "it has no inputs object", "it was saved by Quotara 2.0".
std::string ProblemWords(const FileProblem& problem);

// quotara-cli's arguments that run the analysis: power DESIGN --solve SOLVE and each option, its
// value apart as a person types it, or attached (--n=-5, --f=--help) so that a value from a file
// is never read as an option.
enum class ValueJoin { Apart, Attached };
std::vector<std::string> AnalysisArguments(const SavedAnalysis& analysis,
                                           ValueJoin join = ValueJoin::Apart);

// Those arguments as one shell line after "quotara-cli", quoted where a shell would split them.
std::string AnalysisCommandLine(const SavedAnalysis& analysis);

} // namespace quotara

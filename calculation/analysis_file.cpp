#include "analysis_file.h"

#include "analysis_command.h"
#include "bounded_json.h"
#include "numbers.h"
#include "quoting.h"

#include <cmath>
#include <cstdint>

namespace quotara {
namespace {

using Problem = tl::unexpected<FileProblem>;

Problem NotAnAnalysis(std::string detail) {
    return tl::make_unexpected(FileProblem{FileProblem::Kind::NotAnAnalysis, std::move(detail)});
}

// Line and column (from 1) of a byte offset from 0.
FileProblem BrokenAt(std::string_view text, std::size_t offset) {
    FileProblem problem{FileProblem::Kind::NotJson, "", 1, 1};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++problem.line;
            problem.column = 1;
        } else {
            ++problem.column;
        }
    }
    return problem;
}

// The parts of a version such as 0.10.2, or nothing for a text that is not one.
std::optional<std::vector<std::uint64_t>> VersionParts(std::string_view version) {
    std::vector<std::uint64_t> parts(1, 0);
    bool digit = false;
    for (const char c : version) {
        if (c == '.' && digit) {
            parts.push_back(0);
            digit = false;
        } else if (c >= '0' && c <= '9' && parts.back() < 1'000'000'000) {
            parts.back() = parts.back() * 10 + static_cast<std::uint64_t>(c - '0');
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return parts;
}

bool IsNewer(const std::vector<std::uint64_t>& file, const std::vector<std::uint64_t>& ours) {
    for (std::size_t i = 0; i < std::max(file.size(), ours.size()); ++i) {
        const std::uint64_t a = i < file.size() ? file[i] : 0;
        const std::uint64_t b = i < ours.size() ? ours[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

// An option's name as the command line spells it: lower-case letters, digits and inner dashes.
bool IsOptionName(const std::string& name) {
    if (name.empty() || name.front() == '-' || name.back() == '-') return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// A value as an option takes it: a number as the shortest text that reads back to it.
std::optional<std::string> OptionText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_float()) return Shortest(value.get<double>());
    return std::nullopt;
}

Json ValueOf(const std::string& text) {
    const auto number = ReadFloat(text, '.');
    if (number && std::isfinite(*number)) return JsonNumber(*number);
    return text;
}

bool NeedsQuotes(const std::string& argument) {
    if (argument.empty()) return true;
    for (const char c : argument) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') ||
                           std::string_view("._,:=+-/").find(c) != std::string_view::npos;
        if (!plain) return true;
    }
    return false;
}

} // namespace

Json JsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    // Whole numbers up to 2^53 are exact as integers, and print as they are typed.
    if (value == std::floor(value) && std::fabs(value) <= 9007199254740992.0)
        return static_cast<std::int64_t>(value);
    return value;
}

namespace {

Json NumberList(const std::vector<double>& values) {
    Json array = Json::array();
    for (const double v : values)
        array.push_back(JsonNumber(v));
    return array;
}

// The design's own keys after the common ones: sizes, the cells' effect, Delta, the variance
// test's ratio and lower critical F (and null for the f, f2 and lambda it has not).
void AddDesignKeys(Json& answer, const PowerReport& report) {
    const PowerResult& r = report.result;
    switch (report.inputs.design.design) {
    case Design::Means:
        answer["group_sizes"] = NumberList(report.groupSizes);
        break;
    case Design::Cells:
        answer["effect"] = CellEffectName(report.inputs.design.effect);
        answer["cells"] = JsonNumber(static_cast<double>(report.groupSizes.size()));
        answer["cell_sizes"] = NumberList(report.groupSizes);
        break;
    case Design::HotellingOne:
    case Design::HotellingTwo:
        answer["delta"] = JsonNumber(report.delta);
        break;
    case Design::Variances:
        // The variance test has no f and no noncentrality: its power is the central F's.
        answer["f"] = nullptr;
        answer["f2"] = nullptr;
        answer["lambda"] = nullptr;
        answer["variance_ratio"] = JsonNumber(r.varianceRatio);
        answer["critical_f_low"] = r.criticalFLow > 0 ? JsonNumber(r.criticalFLow) : nullptr;
        break;
    default:
        break;
    }
}

} // namespace

Json PowerAnswer(const PowerReport& report, const SavedAnalysis& analysis) {
    const PowerResult& r = report.result;
    Json answer;
    answer["design"] = analysis.design;
    answer["solve"] = analysis.solve;
    answer["n"] = JsonNumber(r.n);
    if (report.inputs.analysis == Analysis::APriori) {
        answer["n_minimum"] = JsonNumber(r.nMinimum);
        answer["n_exact"] = JsonNumber(r.nExact);
    }
    answer["power"] = JsonNumber(r.power);
    answer["alpha"] = JsonNumber(r.alpha);
    answer["f"] = JsonNumber(report.f);
    answer["f2"] = JsonNumber(r.f2);
    answer["df1"] = JsonNumber(r.df1);
    answer["df2"] = JsonNumber(r.df2);
    answer["lambda"] = JsonNumber(r.lambda);
    answer["critical_f"] = JsonNumber(r.criticalF);
    AddDesignKeys(answer, report);
    return answer;
}

Json InputsObject(const SavedAnalysis& analysis) {
    Json inputs;
    inputs["design"] = analysis.design;
    inputs["solve"] = analysis.solve;
    for (const GivenOption& option : analysis.options) {
        // A switch such as --one-sided is given or not.
        if (option.values.empty()) {
            inputs[option.name] = true;
            continue;
        }
        if (option.values.size() == 1) {
            inputs[option.name] = ValueOf(option.values.front());
            continue;
        }
        Json values = Json::array();
        for (const std::string& value : option.values)
            values.push_back(ValueOf(value));
        inputs[option.name] = values;
    }
    return inputs;
}

Json AnalysisObject(const PowerReport& report, const SavedAnalysis& analysis,
                    const std::string& version) {
    Json object = PowerAnswer(report, analysis);
    object["inputs"] = InputsObject(analysis);
    object["version"] = version;
    return object;
}

namespace {

std::string Where(std::string_view text, std::size_t offset) {
    const FileProblem at = BrokenAt(text, offset);
    return "at line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

FileProblem BeyondBounds(std::string_view text, const JsonRefusal& refusal) {
    const std::string holder = refusal.key.empty() ? "it" : "its '" + refusal.key + "'";
    switch (refusal.kind) {
    case JsonRefusal::Kind::TooLarge:
        return {FileProblem::Kind::TooLarge, "", 0, 0};
    case JsonRefusal::Kind::NotJson:
        break;
    case JsonRefusal::Kind::TooDeep:
        return {FileProblem::Kind::NotAnAnalysis, "it nests lists or objects more than " +
                                                      std::to_string(kAnalysisFileDepth) +
                                                      " deep " + Where(text, refusal.offset)};
    case JsonRefusal::Kind::TextTooLong:
        return {FileProblem::Kind::NotAnAnalysis, holder + " holds a text of more than " +
                                                      std::to_string(kAnalysisTextBytes) +
                                                      " bytes ('" + refusal.piece + "')"};
    case JsonRefusal::Kind::KeyTooLong:
        return {FileProblem::Kind::NotAnAnalysis, "it holds a key of more than " +
                                                      std::to_string(kAnalysisTextBytes) +
                                                      " bytes ('" + refusal.piece + "')"};
    case JsonRefusal::Kind::DuplicateKey:
        return {FileProblem::Kind::NotAnAnalysis, holder + " is given twice"};
    case JsonRefusal::Kind::NumberTooLarge:
        return {FileProblem::Kind::NotAnAnalysis,
                holder + " holds a number beyond the doubles ('" + refusal.piece + "')"};
    }
    return BrokenAt(text, refusal.offset);
}

} // namespace

bool SaysHowNotWhat(const std::string& name) {
    return name == "solve" || name == "from" || name == "format" || name == "help";
}

tl::expected<SavedAnalysis, FileProblem> ReadAnalysisFile(std::string_view text,
                                                          std::string_view ours) {
    const auto parsed =
        ParseBoundedJson(text, {kAnalysisFileBytes, kAnalysisFileDepth, kAnalysisTextBytes});
    if (!parsed) return tl::make_unexpected(BeyondBounds(text, parsed.error()));
    const Json& file = *parsed;
    if (!file.is_object()) return NotAnAnalysis("it is not a JSON object");
    const auto version = file.find("version");
    if (version == file.end() || !version->is_string()) return NotAnAnalysis("it has no version");
    const auto fileVersion = VersionParts(version->get<std::string>());
    if (!fileVersion) return NotAnAnalysis("its version is no version number");
    const auto ourVersion = VersionParts(ours);
    if (ourVersion && IsNewer(*fileVersion, *ourVersion))
        return tl::make_unexpected(
            FileProblem{FileProblem::Kind::Newer, version->get<std::string>()});
    const auto inputs = file.find("inputs");
    if (inputs == file.end() || !inputs->is_object())
        return NotAnAnalysis("it has no inputs object");
    SavedAnalysis analysis;
    for (const auto& [name, value] : inputs->items()) {
        if (name == "design" || name == "solve") {
            // A word, never an option: "--help" as the design would print help, not an answer.
            if (!value.is_string() || !IsOptionName(value.get<std::string>()))
                return NotAnAnalysis("its " + name + " is not a word");
            (name == "design" ? analysis.design : analysis.solve) = value.get<std::string>();
            continue;
        }
        if (SaysHowNotWhat(name) || !IsOptionName(name))
            return NotAnAnalysis("its input '" + ShortPiece(name) +
                                 "' is no option of an analysis");
        GivenOption option{name, {}};
        if (value.is_boolean()) {
            // A switch: given when true, left out when false.
            if (value.get<bool>()) analysis.options.push_back(std::move(option));
            continue;
        }
        for (const Json& each : value.is_array() ? value : Json::array({value})) {
            const auto optionText = OptionText(each);
            if (!optionText)
                return NotAnAnalysis("its input '" + ShortPiece(name) + "' is no number or text");
            option.values.push_back(*optionText);
        }
        if (option.values.empty())
            return NotAnAnalysis("its input '" + ShortPiece(name) + "' is empty");
        analysis.options.push_back(std::move(option));
    }
    if (analysis.design.empty()) return NotAnAnalysis("its inputs name no design");
    if (analysis.solve.empty()) return NotAnAnalysis("its inputs name no analysis (solve)");
    return analysis;
}

std::string ProblemWords(const FileProblem& problem) {
    switch (problem.kind) {
    case FileProblem::Kind::TooLarge:
        return "it is larger than " + std::to_string(kAnalysisFileBytes / 1024) +
               " KiB, far more than an analysis holds";
    case FileProblem::Kind::NotJson:
        return "it stops being JSON at line " + std::to_string(problem.line) + ", column " +
               std::to_string(problem.column);
    case FileProblem::Kind::Newer:
        return "it was saved by the newer version " + ShortPiece(problem.detail) +
               ", whose inputs this version may not know";
    case FileProblem::Kind::NotAnAnalysis:
        break;
    }
    return problem.detail;
}

std::vector<std::string> AnalysisArguments(const SavedAnalysis& analysis, ValueJoin join) {
    std::vector<std::string> arguments = {"power", analysis.design, "--solve", analysis.solve};
    for (const GivenOption& option : analysis.options) {
        // A switch is the option alone.
        if (option.values.empty()) arguments.push_back("--" + option.name);
        for (const std::string& value : option.values) {
            if (join == ValueJoin::Attached) {
                arguments.push_back("--" + option.name + "=" + value);
                continue;
            }
            arguments.push_back("--" + option.name);
            arguments.push_back(value);
        }
    }
    return arguments;
}

std::string AnalysisCommandLine(const SavedAnalysis& analysis) {
    std::string line = "quotara-cli";
    for (const std::string& argument : AnalysisArguments(analysis)) {
        line += ' ';
        if (!NeedsQuotes(argument)) {
            line += argument;
            continue;
        }
        line += '\'';
        for (const char c : argument)
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

} // namespace quotara

#include "analysis_rerun.h"

#include "arguments.h"
#include "cli.h"
#include "quotara_version.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace quotara::cli {
namespace {

// At most one byte more than an analysis file may hold: enough for the reader to refuse a larger
// one, never all of /dev/zero.
std::string ReadBounded(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw UsageError("cannot read '" + path + "': " + std::strerror(EISDIR));
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError("cannot read '" + path + "': " + std::strerror(errno ? errno : EIO));
    std::string text(kAnalysisFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        throw UsageError("cannot read '" + path + "': " + std::strerror(errno ? errno : EIO));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

// The power command's own options are the only inputs a file may give; a name it lacks would
// reach the command line as something else, such as the program's --version.
void RefuseForeignOptions(const SavedAnalysis& analysis, const CLI::App& command,
                          const std::string& path) {
    const auto refuse = [&](const std::string& why) {
        throw UsageError("'" + path + "' cannot be rerun: " + why);
    };
    for (const GivenOption& option : analysis.options) {
        const CLI::Option* known = command.get_option_no_throw("--" + option.name);
        if (!known || SaysHowNotWhat(option.name))
            refuse("its input '" + option.name + "' is no option of quotara-cli power");
        // A file's true is a switch given; an option that takes a value needs one, and a switch
        // takes none.
        const bool isSwitch = known->get_expected_max() == 0;
        if (isSwitch && !option.values.empty())
            refuse("its input '" + option.name + "' is a switch, true or false, not '" +
                   option.values.front() + "'");
        if (!isSwitch && option.values.empty())
            refuse("its input '" + option.name + "' is true, where a value belongs");
    }
}

} // namespace

std::vector<GivenOption> GivenOptions(const CLI::App& command) {
    std::vector<GivenOption> given;
    for (const CLI::Option* option : command.get_options()) {
        if (option->count() == 0 || option->get_positional()) continue;
        std::string name = option->get_name();
        name.erase(0, name.find_first_not_of('-'));
        if (SaysHowNotWhat(name)) continue;
        // A switch keeps no value: the file holds it as true.
        if (option->get_expected_max() == 0) {
            given.push_back({name, {}});
            continue;
        }
        given.push_back({name, option->results()});
    }
    return given;
}

int RerunAnalysis(const std::vector<std::string>& values, const CLI::App& command, std::istream& in,
                  std::ostream& out, std::ostream& err) {
    if (!values.empty() || !GivenOptions(command).empty() || command.count("--solve"))
        throw UsageError("power --from FILE takes no DESIGN and no option but --format: the file "
                         "holds the analysis");
    const std::string path = command.get_option("--from")->as<std::string>();
    const auto analysis = ReadAnalysisFile(ReadBounded(path), QUOTARA_VERSION);
    if (!analysis)
        throw UsageError("'" + path + "' cannot be rerun: " + ProblemWords(analysis.error()));
    RefuseForeignOptions(*analysis, command, path);
    std::vector<std::string> arguments = AnalysisArguments(*analysis, ValueJoin::Attached);
    if (command.count("--format")) {
        arguments.push_back("--format");
        arguments.push_back(command.get_option("--format")->as<std::string>());
    }
    return Run(arguments, in, out, err);
}

} // namespace quotara::cli

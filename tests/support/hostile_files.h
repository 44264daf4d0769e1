#pragma once

// Analysis files as an attacker or an accident makes them, written on the spot (none is stored):
// each with the words its refusal must hold, in the reader's and in quotara-cli's.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quotara::tests {

struct HostileFile {
    std::string name;
    std::string path;
    std::string reason;       // in every face's refusal
    std::string cliReason;    // in quotara-cli's only; empty: the reason serves
    std::string windowReason; // in the window's only; empty: the reason serves
};

inline std::vector<HostileFile> WriteHostileFiles(const std::filesystem::path& folder) {
    const std::string head =
        R"({"version":"0.1.0","inputs":{"design":"anova","solve":"power","groups":4,"n":80,)";
    const auto write = [&](const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
    const auto nested = [](std::size_t levels) {
        return std::string(levels, '[') + std::string(levels, ']');
    };
    std::string manyKeys = head + R"("f":0.2)";
    for (int k = 0; k < 5000; ++k)
        manyKeys += ",\"k" + std::to_string(k) + "\":1";
    manyKeys += "}}";
    // A valid analysis padded with blanks to 100 MB, written sparse.
    const std::string padded = write("padded.json", head + R"("f":0.2}})");
    std::filesystem::resize_file(padded, 100'000'000);

    std::vector<HostileFile> files = {
        {"deep.json", write("deep.json", head + R"("f":)" + nested(30'000) + "}}"),
         "nests lists or objects more than 8 deep at line 1, column 91", "", ""},
        {"deeper.json", write("deeper.json", head + R"("f":)" + nested(90'000) + "}}"),
         "larger than 64 KiB", "", ""},
        {"megabyte-value.json",
         write("megabyte-value.json", head + R"("f":")" + std::string(1'000'000, '7') + "\"}}"),
         "larger than 64 KiB", "", ""},
        {"long-value.json",
         write("long-value.json", head + R"("f":")" + std::string(5000, '7') + "\"}}"),
         "its 'f' holds a text of more than 4096 bytes ('777777777777\u2026')", "", ""},
        {"padded.json", padded, "larger than 64 KiB", "", ""},
        {"zeros", "/dev/zero", "larger than 64 KiB", "", ""},
        {"many-keys.json", write("many-keys.json", manyKeys), "k0",
         "its input 'k0' is no option of quotara-cli power",
         "its option k0 is not one the window has"},
        {"huge-answer.json", write("huge-answer.json", head + R"("f":0.2},"power":1e400})"),
         "its 'power' holds a number beyond the doubles ('1e400')", "", ""},
        {"huge-input.json", write("huge-input.json", head + R"("f":0.2,"alpha":-2e999}})"),
         "its 'alpha' holds a number beyond the doubles ('-2e999')", "", ""},
        {"help.json", write("help.json", head + R"("f":0.2,"help":true}})"),
         "its input 'help' is no option of an analysis", "", ""},
        {"duplicate.json", write("duplicate.json", head + R"("f":0.2,"f":0.3}})"),
         "its 'f' is given twice", "", ""},
        {"long-key.json",
         write("long-key.json", head + R"("f":0.2,")" + std::string(50'000, 'k') + "\":1}}"),
         "it holds a key of more than 4096 bytes ('kkkkkkkkkkkk\u2026')", "", ""},
        {"true-value.json", write("true-value.json", head + R"("f":true}})"),
         "is true, where a value belongs", "", ""},
        {"nul.json", write("nul.json", head + "\"f\":0.2}}" + std::string(1, '\0') + "garbage"),
         "stops being JSON at line 1, column 90", "", ""},
    };
    return files;
}

} // namespace quotara::tests

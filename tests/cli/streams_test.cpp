// quotara-cli's streams: rows of standard input answered line for line, refusals that name what
// they refuse, and output that is checked, so that a full disk or a closed pipe stops the command
// with one line on standard error and a failure status.
#include "run_cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace quotara::cli {
namespace {

std::string Answer(const std::vector<std::string>& args) {
    return RunWith(args, "").out;
}

TEST(Rows, EachInputLineGetsItsOutputLine) {
    const Ran r = RunWith({"pvalue", "-"}, "10 10 1.5\n\n \t \n4 170 30\nx 1 1\n2 2 2");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, Answer({"pvalue", "10", "10", "1.5"}) + "\n\n" +
                         Answer({"pvalue", "4", "170", "30"}) + "\n" +
                         Answer({"pvalue", "2", "2", "2"}));
    EXPECT_EQ(r.err, "quotara-cli: line 5: NUM must be a number above 0 or inf, not 'x'\n");
    // Rows that share values keep their places in the same way.
    const Ran shared = RunWith({"ncf", "cdf", "-"}, "\n1 100 100 0.1\n");
    EXPECT_EQ(shared.out,
              std::string("\n").append(Answer({"ncf", "cdf", "1", "100", "100", "0.1"})));
    const Ran effect = RunWith({"effect", "-"}, "15.572 1 54\n\n");
    EXPECT_EQ(effect.status, 0) << effect.err;
    EXPECT_EQ(effect.out.substr(effect.out.size() - 2), "\n\n");
}

// A file saved by an editor that writes a byte-order mark reads as if it had none.
TEST(Rows, ALeadingByteOrderMarkIsNothing) {
    const Ran r = RunWith({"cdf", "-"}, "\xEF\xBB\xBF"
                                        "10 10 1.5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Answer({"cdf", "10", "10", "1.5"}));
    // Only before the first row: elsewhere it is a character like any other, and shown escaped.
    const Ran later = RunWith({"cdf", "-"}, "10 10 1.5\n\xEF\xBB\xBF"
                                            "10 10 1.5\n");
    EXPECT_EQ(later.status, 2);
    EXPECT_NE(later.err.find("line 2"), std::string::npos) << later.err;
}

TEST(Rows, ControlCharactersInARowAreQuotedWholeAsEscapes) {
    const Ran r = RunWith({"cdf", "-"}, std::string("10 10 1.\0x5\n", 12));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quotara-cli: line 1: F must be a number, not '1.\\x00x5'\n");
    EXPECT_EQ(RunWith({"cdf", "-"}, "10 10 1\x1b[2J\n").err,
              "quotara-cli: line 1: F must be a number, not '1\\x1b[2J'\n");
}

// A line longer than any row is no rows at all (a stream without line ends, a binary file): the
// rows before it are answered, and the reading stops there, so an endless one ends too.
TEST(Rows, AnOverlongLineEndsTheReading) {
    const std::string endless(10'000'000, '7');
    const Ran r = RunWith({"cdf", "-"}, "10 10 1.5\n" + endless + "\n4 170 30\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, Answer({"cdf", "10", "10", "1.5"}));
    EXPECT_EQ(r.err, "quotara-cli: line 2: longer than 4096 bytes, which no row is; the rest is "
                     "not read\n");
    // A row of exactly 4096 bytes is still a row.
    std::string padded = "10 10 1.5";
    padded.resize(4096, ' ');
    EXPECT_EQ(RunWith({"cdf", "-"}, padded + "\n").out, Answer({"cdf", "10", "10", "1.5"}));
    // A long value within a row is quoted in part.
    const Ran value = RunWith({"cdf", "-"}, "10 10 " + std::string(3000, '9') + "x\n");
    EXPECT_EQ(value.err, "quotara-cli: line 1: F must be a number, not '" + std::string(40, '9') +
                             "\u2026'\n");
}

TEST(Refusals, ANumberBeyondTheDoublesNamesItsArgumentAndValue) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const Case& k : {
             Case{{"prob", "1", "10", "1e309"}, "'1e309' is too large a number for F"},
             {{"prob", "1e400", "10", "1"}, "'1e400' is too large a number for NUM"},
             {{"cdf", "10", "1e309", "1"}, "'1e309' is too large a number for DEN"},
             {{"pvalue", "10", "10", "-1e309"}, "'-1e309' is too large a number for F"},
             {{"critical", "1", "1", "1e999"}, "'1e999' is too large a number for ALPHA"},
             {{"table", "1e999"}, "'1e999' is too large a number for ALPHA"},
             {{"effect", "3", "1e400", "54"}, "'1e400' is too large a number for DF1"},
             {{"effect", "3", "1", "54", "--level", "1e400"},
              "'1e400' is too large a number for --level"},
             {{"render", "prob", "10", "10", "1e309", "-o", "x.png"},
              "'1e309' is too large a number for F"},
         }) {
        const Ran r = RunWith(k.args, "");
        EXPECT_EQ(r.status, 2) << k.says;
        EXPECT_EQ(r.err, "quotara-cli: " + k.says + "\n");
    }
    EXPECT_EQ(RunWith({"cdf", "-"}, "10 10 1e309\n").err,
              "quotara-cli: line 1: '1e309' is too large a number for F\n");
}

// A stream buffer that takes `room` characters and refuses the rest, as a full disk does.
class FullAfter final : public std::streambuf {
public:
    explicit FullAfter(std::size_t room) : room_(room) {}
    std::string taken;

protected:
    int_type overflow(int_type c) override {
        if (taken.size() >= room_ || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        taken += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t room_;
};

TEST(Output, AFailedWriteStopsTheRowsWithOneLineAndAFailureStatus) {
    std::string rows;
    for (int i = 0; i < 1000; ++i)
        rows += "10 10 1.5\n";
    std::istringstream in(rows);
    FullAfter full(100);
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"pvalue", "-"}, in, out, err), 1);
    EXPECT_EQ(err.str(),
              "quotara-cli: the output could not be written: the output stream refused it\n");
    // Reading stopped at the row whose answer did not fit.
    EXPECT_LT(static_cast<std::size_t>(in.tellg()), rows.size() / 10);
    EXPECT_EQ(full.taken.size(), 100u);
}

TEST(Output, AFailedWriteOfOneAnswerIsReportedToo) {
    FullAfter full(10);
    std::ostream out(&full);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"table", "0.05"}, in, out, err), 1);
    EXPECT_EQ(err.str(),
              "quotara-cli: the output could not be written: the output stream refused it\n");
}

// The real program, its standard output on a shell's redirections and pipes.
struct Shell {
    int status;
    std::string output;
};

Shell RunShell(const std::string& script) {
    FILE* pipe = popen(("bash -c '" + script + "' 2>&1").c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(OutputProgram, AFullDeviceSaysWhatTheSystemSays) {
    const std::string cli = QUOTARA_CLI_PATH;
    for (const std::string& command :
         {cli + " table 0.05 --digits 15 > /dev/full",
          "printf \"10 10 1.5\\n4 170 30\\n\" | " + cli + " cdf - > /dev/full",
          cli + " effect 15.572 1 54 --format json > /dev/full"}) {
        const Shell r = RunShell(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.output,
                  "quotara-cli: the output could not be written: No space left on device\n")
            << command;
    }
}

// With SIGPIPE ignored, as some shells and job runners leave it, a closed pipe is a write error:
// the endless input stops at once instead of being read for ever.
TEST(OutputProgram, AClosedPipeStopsTheRowsWhenSigpipeIsIgnored) {
    const Shell r =
        RunShell("trap \"\" PIPE; set -o pipefail; timeout 30 yes \"10 10 1.5\" 2>/dev/null | "
                 "timeout 30 " +
                 std::string(QUOTARA_CLI_PATH) +
                 " pvalue - 2>/tmp/quotara-sigpipe.err | head -1; "
                 "echo \"status ${PIPESTATUS[1]}\"; cat /tmp/quotara-sigpipe.err");
    EXPECT_EQ(r.output, Answer({"pvalue", "10", "10", "1.5"}) +
                            "status 1\n"
                            "quotara-cli: the output could not be written: Broken pipe\n");
}

} // namespace
} // namespace quotara::cli

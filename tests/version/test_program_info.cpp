/*
 * Checks ProgramInfo::Answer and ProgramInfo::Version. Ask runs Answer on a made-up command line
 * with stdout captured, and returns the status together with what was printed, so each table case
 * can compare both.
 */
#include "ProgramInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct TAnswered {
    std::optional<int> Status;
    std::string Printed;
};

TAnswered Ask(std::vector<std::string> args, const char *usage)
{
    // Puts a program name first so that the listed arguments follow argv[0], as main would receive
    // them.
    args.insert(args.begin(), "prog");
    std::vector<char *> argv;
    // These pointers point into `args`, which is taken by value so that data() is writable; it
    // must outlive the call to Answer.
    for (std::string &arg : args)
        argv.push_back(arg.data());
    testing::internal::CaptureStdout();
    const std::optional<int> status = ProgramInfo::Answer(int(argv.size()), argv.data(), "prog", usage);
    return {status, testing::internal::GetCapturedStdout()};
}

TEST(ProgramInfo, AnswersOnlyTheOptionsItKnowsBeforeTheEndOfOptions)
{
    const std::string version = std::string("prog ") + ProgramInfo::Version() + "\n";
    struct {
        std::vector<std::string> args;
        const char *usage;
        std::optional<int> status;
        std::string printed;
    } const cases[] = {
        {{}, "usage\n", std::nullopt, ""},
        {{"--version"}, nullptr, 0, version},
        {{"-platform", "offscreen", "--version"}, nullptr, 0, version}, // Qt's options pass by
        {{"--help"}, "usage\n", 0, "usage\n"},
        {{"--help", "--version"}, "usage\n", 0, "usage\n"}, // the first one asked is answered
        // A program with a --help of its own (the command-line tools) answers it itself.
        {{"--help"}, nullptr, std::nullopt, ""},
        // After "--" an argument is a name, such as a file called "--version".
        {{"--", "--version"}, "usage\n", std::nullopt, ""},
        {{"-version", "version", "--versions"}, "usage\n", std::nullopt, ""},
    };
    // An empty Status with nothing printed is a command line that Answer leaves to the program.
    for (const auto &c : cases) {
        const TAnswered answered = Ask(c.args, c.usage);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(answered.Status, c.status);
        EXPECT_EQ(answered.Printed, c.printed);
    }
}

TEST(ProgramInfo, VersionIsTheProjectsDottedNumber)
{
    const std::string version = ProgramInfo::Version();
    ASSERT_FALSE(version.empty());
    // Only digits and dots pass: "1.4.2" does, while "v1.4" or "1.4-rc" does not.
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
}

} // namespace

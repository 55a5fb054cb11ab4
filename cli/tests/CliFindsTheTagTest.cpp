// The tag commands reach the Type 2 tag whatever else lies on the reader: a
// Classic 1K whose UID wins the anticollision (ISO/IEC 14443-3: the lower
// cascade level 1 bytes, 01 before 88) is halted and the tag activated next.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(CliFindsTheTag, InfoDumpAndNdefReadReachTheUltralightBesideAClassic)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "1k:01020304", "--card", "ul:04112233445566"}));
    const struct {
        std::vector<std::string> command;
        const char* says;
    } cases[] = {
        {{"info"}, "UID:   04112233445566"},
        {{"--json", "dump"}, "\"uid\":\"04112233445566\""},
        {{"ndef", "read"}, "capability container"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--port", board.PtyPath()};
        arguments.insert(arguments.end(), c.command.begin(), c.command.end());
        const CliResult result = CliProcess::Run(arguments);
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << c.command.back() << ": " << result.out << result.err;
    }
}

TEST(CliFindsTheTag, OfTwoTagsTheFirstToAnswerIsReadAndTheOtherIsNamed)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ul:04112233445566", "--card", "ul:04AABBCCDDEEFF"}));
    const CliResult dump = CliProcess::Run({"--port", board.PtyPath(), "--json", "dump"});
    EXPECT_EQ(dump.exitStatus, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"uid\":\"04112233445566\""), std::string::npos) << dump.out;
    EXPECT_NE(dump.err.find("Another Type 2 tag answered too"), std::string::npos) << dump.err;
}

} // namespace

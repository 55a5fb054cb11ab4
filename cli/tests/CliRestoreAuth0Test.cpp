// restore --config of a dump whose AUTH0 protects pages: this board writes
// AUTH0 but not the password, so the write is confirmed only by a second
// --yes, and the question says why. NTAG213/215/216 datasheet 8.5.7: AUTH0
// is byte 3 of CFG0, page 29h of the NTAG213; from that page on writes need
// the password (PWD, page 2Bh, which a dump cannot hold).
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t Ntag213Auth0 = 0x29 * 4 + 3;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CliRestoreAuth0, AnAuth0ThatProtectsPagesTakesASecondYes)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ntag213:04A1B2C3D4E5F6"}));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("card.bin")).toStdString();
    const auto cli = [&board](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--port", board.PtyPath()});
        return CliProcess::Run(arguments);
    };
    ASSERT_EQ(cli({"dump", "-o", file}).exitStatus, 0);
    std::string dump = ReadBytes(file);
    ASSERT_EQ(dump.size(), 45u * 4);
    ASSERT_EQ(static_cast<unsigned char>(dump[Ntag213Auth0]), 0xFF); // as delivered: off
    dump[Ntag213Auth0] = 0x10;
    std::ofstream(file, std::ios::binary) << dump;

    const char* warning = "cannot write the password or key: the tag ends up protected";
    struct Case {
        std::vector<std::string> yes;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{}, 5, "Not confirmed: without a terminal only --yes confirms."},
        {{"--yes"}, 5, "Not confirmed: this write takes --yes twice (--yes --yes)."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"restore", file, "--config"};
        arguments.insert(arguments.end(), c.yes.begin(), c.yes.end());
        const CliResult refused = cli(arguments);
        EXPECT_EQ(refused.exitStatus, c.status) << c.says;
        EXPECT_NE(refused.err.find("AUTH0 (0x10)"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(warning), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    }
    const std::string after = dir.filePath(QStringLiteral("after.bin")).toStdString();
    ASSERT_EQ(cli({"dump", "-o", after}).exitStatus, 0);
    EXPECT_EQ(static_cast<unsigned char>(ReadBytes(after)[Ntag213Auth0]), 0xFF)
        << "written without the second --yes";

    const CliResult written = cli({"restore", file, "--config", "--yes", "--yes"});
    EXPECT_EQ(written.exitStatus, 0) << written.err;
    ASSERT_EQ(cli({"dump", "-o", after}).exitStatus, 0);
    EXPECT_EQ(static_cast<unsigned char>(ReadBytes(after)[Ntag213Auth0]), 0x10);
}

} // namespace

// dump and info of a tag that answers READs of pages 00h-29h only: an
// NTAG203 (NTAG203 8.8.5 READ, addresses 00h-29h) or an Ultralight C whose
// reads are protected from page 2Ah (MF0ICU2 7.5.8 AUTH0 2Ah, AUTH1 00h;
// 9.2 READ: from AUTH0 on refused, rolling over just before it). Page 3,
// one-time memory on both, is the only clue: an NTAG203 is delivered with
// E1 10 12 00 there (8.5.5 Table 7), an Ultralight C with zeros (7.5.10
// Table 13). The simulated Ultralight C gets AUTH0 2Ah straight into page
// 2Ah.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr const char* Uid = "04A1B2C3D4E5F6";
constexpr const char* BothKinds =
    "NTAG203 (42 pages), or MIFARE Ultralight C read-protected from page 0x2A";

struct Row {
    const char* name;
    const char* page3; // set before AUTH0, or null: zeros as delivered
    int status;        // of dump and info
    // On standard error of dump, and for info in its output.
    const char* dumpSays;
    const char* infoSays;
    bool saved; // dump -o wrote the file
};

const Row Rows[] = {
    {"a container as an NTAG203 is delivered with", "E1 10 12 00", 0,
     "An NTAG203 and a MIFARE Ultralight C read-protected from page 42 (0x2A) on (AUTH0) "
     "answer this reader alike",
     "kind:  NTAG203 (42 pages), or MIFARE Ultralight C read-protected from page 0x2A", true},
    {"a page 3 of zeros as an Ultralight C is delivered with", nullptr, 1,
     "its page 3 (00 00 00 00) lacks bits of the capability container an NTAG203 is delivered "
     "with (one-time bits, never cleared): it is a MIFARE Ultralight C (44 pages) "
     "read-protected from page 42 (0x2A) on (AUTH0) by its key",
     "kind:  MIFARE Ultralight C (44 pages)", false},
};

class FortyTwoPages : public ::testing::TestWithParam<Row> {};

TEST_P(FortyTwoPages, DumpAndInfoNameBothKindsOrTheProtectedOne)
{
    const Row& row = GetParam();
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", std::string("ulc:") + Uid}));
    if (row.page3) {
        ASSERT_TRUE(board.Command(std::string("pages ") + Uid + " 3 " + row.page3));
    }
    ASSERT_TRUE(board.Command(std::string("pages ") + Uid + " 42 2A 00 00 00"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("tag.nfc"));
    const auto cli = [&board](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--port", board.PtyPath()});
        return CliProcess::Run(arguments);
    };

    const CliResult dump = cli({"dump", "-o", file.toStdString()});
    EXPECT_EQ(dump.exitStatus, row.status) << dump.err;
    EXPECT_NE(dump.err.find(row.dumpSays), std::string::npos) << dump.err;
    QFile saved(file);
    ASSERT_EQ(saved.exists(), row.saved);
    if (row.saved) {
        // Flipper's own name of the 42-page type, and its page count.
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        EXPECT_TRUE(text.contains("NTAG/Ultralight type: NTAG203\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("Pages total: 42\n")) << text.toStdString();
        const CliResult json = cli({"--json", "dump"});
        EXPECT_EQ(json.exitStatus, 0) << json.err;
        EXPECT_NE(json.out.find(std::string("\"kind\":\"") + BothKinds + "\""), std::string::npos)
            << json.out;
    }

    const CliResult info = cli({"info"});
    EXPECT_EQ(info.exitStatus, row.status) << info.err;
    EXPECT_NE(info.out.find(row.infoSays), std::string::npos) << info.out;
    EXPECT_EQ(board.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Page3, FortyTwoPages, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return TestNameOf(info.param.name);
                         });

} // namespace

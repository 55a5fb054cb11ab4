// Card Memory's Compare with File and orvanta-cli diff, one table: a card on
// a simulated board (orvanta-reader-sim on a pseudo-terminal), dumped by the
// program, and a file that differs from it in the row's pages. The window
// reads the card and compares it with the file; the program diffs the
// card's dump with the same file. The same pages must differ, with the same
// roles (NTAG213/215/216 8.5: capability container page 3, dynamic lock
// page 28h, CFG0 29h, user memory 04h-27h). A page a READ does not give
// (PWD 2Bh reads as 00h, 8.5.7) is no difference between the card and a
// file, so the window leaves it out; between two files it is one.
#include "cardmemory/Form_CardMemory.h"
#include "cli/tests/ParityRig.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

struct Changed {
    int page;
    const char* role;
    bool readable = true; // a READ gives its content
};

struct Row {
    const char* name;
    std::vector<Changed> changed;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

const Row Rows[] = {
    {"equal", {}},
    {"a user data page", {{5, "user data"}}},
    {"the container and the dynamic lock page",
     {{3, "capability container"}, {40, "dynamic lock"}}},
    {"the first configuration page and the last user page",
     {{39, "user data"}, {41, "configuration"}}},
    {"the password page", {{43, "password", false}}},
};

using Differences = std::map<int, std::string>; // page, role

class DiffParity : public ::testing::TestWithParam<Row> {};

TEST_P(DiffParity, TheSamePagesDifferWithTheSameRoles)
{
    const Row& row = GetParam();
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ReaderSimProcess board;
        ASSERT_TRUE(board.Start());
        ASSERT_TRUE(board.Command("place ntag213 04A1B2C3D4E5F6"));
        const std::string card = dir.filePath(QStringLiteral("card.bin")).toStdString();
        const CliResult dump = RunCliOn(board, {"dump", "-o", card});
        ASSERT_EQ(dump.exitStatus, 0) << dump.err;
        QFile cardFile(QString::fromStdString(card));
        ASSERT_TRUE(cardFile.open(QIODevice::ReadOnly));
        QByteArray other = cardFile.readAll();
        ASSERT_EQ(other.size(), 45 * 4);
        Differences betweenFiles;
        Differences withTheCard;
        for (const Changed& changed : row.changed) {
            other[changed.page * 4 + 1] = static_cast<char>(other[changed.page * 4 + 1] ^ 0x5A);
            betweenFiles[changed.page] = changed.role;
            if (changed.readable)
                withTheCard[changed.page] = changed.role;
        }
        const QString file = dir.filePath(QStringLiteral("other.bin"));
        QFile otherFile(file);
        ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly));
        otherFile.write(other);
        otherFile.close();

        Differences byWindow;
        {
            PtyWorkbench side(board.PtyPath());
            FakeWorkbench& bench = side.bench;
            ASSERT_TRUE(bench.OpenLink());
            Form_CardMemory form(bench, nullptr);
            form.show();
            QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
            ASSERT_EQ(form.Table_Memory->rowCount(), 45);
            bench.messages.QueueOpenFile(file);
            form.Menu_Card->findChild<QAction*>(QStringLiteral("mnu_CardCompareFile"))->trigger();
            for (int page = 0; page < form.Table_Memory->rowCount(); ++page) {
                if (!form.Table_Memory->item(page, Form_CardMemory::ColumnDump)->text().isEmpty())
                    byWindow[page] = form.Table_Memory->item(page, Form_CardMemory::ColumnRole)
                                         ->text()
                                         .toStdString();
            }
            form.close();
            ASSERT_TRUE(bench.CloseLink());
        }

        const CliResult diff = CliProcess::Run({"--json", "diff", card, file.toStdString()});
        EXPECT_EQ(diff.exitStatus, betweenFiles.empty() ? 0 : 1) << diff.err;
        Differences byCli;
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(diff.out)).object();
        for (const QJsonValue& page : object["differing"].toArray())
            byCli[page.toObject()["page"].toInt()] =
                page.toObject()["role"].toString().toStdString();

        EXPECT_EQ(byWindow, withTheCard);
        EXPECT_EQ(byCli, betweenFiles) << diff.out;
        EXPECT_EQ(board.Stop(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFile, DiffParity, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return TestNameOf(info.param.name);
                         });

} // namespace

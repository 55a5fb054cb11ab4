// Card Memory's "Batch Write..." and orvanta-cli batch, one table: the same
// job on two simulated boards (orvanta-reader-sim on a pseudo-terminal), the
// same tags placed on each in turn, one board driven through the window, one
// through the program. The last tag's memory must end byte-identical and
// the two logs must hold the same rows apart from their time.
#include "cardmemory/Dialog_BatchWrite.h"
#include "cardmemory/Form_CardMemory.h"
#include "cli/tests/ParityRig.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int Generous = 20000; // ms: a tag handled on a loaded machine

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The log's rows without their time (the first column).
QList<QByteArray> RowsWithoutTime(const QString& path)
{
    QList<QByteArray> rows;
    for (const QByteArray& line : ReadAll(path).split('\n')) {
        if (!line.isEmpty())
            rows.push_back(line.mid(line.indexOf(',') + 1));
    }
    return rows;
}

struct Row {
    const char* name;
    const char* kind; // the window's content kind and batch's first word
    const char* pattern;
    int start;
    int count;
    std::vector<const char*> placed;  // sim "place" arguments, one tag at a time
    int written;                      // tags that got their content
    std::vector<const char*> results; // each tag's result column in the log
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

const Row Rows[] = {
    {"a URI with the number and UID on two tags",
     "uri",
     "https://orvanta.example/t/{n:03}?u={uid}",
     9,
     2,
     {"ntag213 04A1B2C3D4E5F6", "ntag215 04B1B2C3D4E5F6"},
     2,
     {"verified", "verified"}},
    // Each tag's UID differs from the one before it, so both runs see
    // every change of tag however late they look.
    {"a card of another kind, a tag of this run again and a blank Ultralight between",
     "uri",
     "https://orvanta.example/{n}",
     1,
     2,
     {"ntag213 04A1B2C3D4E5F6", "1k 11223344", "ntag213 04A1B2C3D4E5F6", "ul 04C1B2C3D4E5F6",
      "ntag216 04D1B2C3D4E5F6"},
     2,
     {"verified", "refused", "skipped", "refused", "verified"}},
    {"a text record",
     "text",
     "Tag {n} of the batch",
     5,
     1,
     {"ntag213 04A1B2C3D4E5F6"},
     1,
     {"verified"}},
};

class BatchParity : public ::testing::TestWithParam<Row> {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// Places each tag in turn, waits for its result (seen), then takes it away;
// the last tag stays.
void PlaceInTurn(ReaderSimProcess& board, const Row& row, const std::function<bool(int)>& seen)
{
    for (std::size_t i = 0; i < row.placed.size(); ++i) {
        ASSERT_TRUE(board.Command(std::string("place ") + row.placed[i]));
        ASSERT_TRUE(seen(static_cast<int>(i) + 1)) << "no result for " << row.placed[i];
        if (i + 1 < row.placed.size()) {
            ASSERT_TRUE(board.Command("remove all"));
        }
    }
}

TEST_P(BatchParity, TheSameLogRowsAndTheSameLastTag)
{
    const Row& row = GetParam();
    ASSERT_TRUE(dir.isValid());
    ReaderSimProcess windowBoard;
    ReaderSimProcess cliBoard;
    ASSERT_TRUE(windowBoard.Start());
    ASSERT_TRUE(cliBoard.Start());

    {
        PtyWorkbench side(windowBoard.PtyPath());
        FakeWorkbench& bench = side.bench;
        ASSERT_TRUE(bench.OpenLink());
        Form_CardMemory form(bench, nullptr);
        form.show();
        form.Menu_Card->findChild<QAction*>(QStringLiteral("mnu_CardBatchWrite"))->trigger();
        QPointer<Dialog_BatchWrite> dialog = form.findChild<Dialog_BatchWrite*>();
        ASSERT_NE(dialog, nullptr);
        dialog->Combo_Content->setCurrentIndex(std::string(row.kind) == "uri"
                                                   ? Dialog_BatchWrite::KindUri
                                                   : Dialog_BatchWrite::KindText);
        dialog->Text_Template->setText(QString::fromUtf8(row.pattern));
        dialog->Spin_Start->setValue(row.start);
        dialog->Spin_Count->setValue(row.count);
        dialog->Text_LogFile->setText(Path("window.csv"));
        QTest::mouseClick(dialog->Command_Start, Qt::LeftButton);
        ASSERT_TRUE(dialog->IsRunning());
        PlaceInTurn(windowBoard, row, [&dialog](int rows) {
            return QTest::qWaitFor([&] { return dialog->Table_Tags->rowCount() >= rows; },
                                   Generous);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsRunning(); }, Generous));
        dialog->close();
        form.close();
        ASSERT_TRUE(bench.CloseLink());
    }

    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", cliBoard.PtyPath(), "batch", row.kind, row.pattern, "--start",
                           std::to_string(row.start), "--count", std::to_string(row.count), "--log",
                           Path("cli.csv").toStdString()}));
    PlaceInTurn(cliBoard, row, [&cli](int) { return cli.ReadLine(Generous).has_value(); });
    EXPECT_EQ(cli.Wait(Generous), 0) << cli.Errors();
    EXPECT_NE(cli.Errors().find(std::to_string(row.written) + " tag"), std::string::npos)
        << cli.Errors();

    const QList<QByteArray> byWindow = RowsWithoutTime(Path("window.csv"));
    EXPECT_EQ(byWindow.size(), static_cast<qsizetype>(row.placed.size()) + 1) << "a row a tag";
    EXPECT_EQ(byWindow, RowsWithoutTime(Path("cli.csv")));
    for (std::size_t i = 0; i < row.results.size() && i + 1 < std::size_t(byWindow.size()); ++i) {
        // uid,number,content,result,reason: the result is the fourth column.
        EXPECT_EQ(byWindow[qsizetype(i) + 1].split(',').value(3), row.results[i])
            << byWindow[qsizetype(i) + 1].toStdString();
    }

    const auto lastTag = [this](ReaderSimProcess& board, const char* name) {
        const CliResult dump = RunCliOn(board, {"dump", "-o", Path(name).toStdString()});
        EXPECT_EQ(dump.exitStatus, 0) << dump.err;
        return ReadAll(Path(name));
    };
    const QByteArray windowTag = lastTag(windowBoard, "window-tag.bin");
    EXPECT_FALSE(windowTag.isEmpty());
    EXPECT_EQ(windowTag, lastTag(cliBoard, "cli-tag.bin"));
    EXPECT_EQ(windowBoard.Stop(), 0);
    EXPECT_EQ(cliBoard.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachJob, BatchParity, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return TestNameOf(info.param.name);
                         });

} // namespace

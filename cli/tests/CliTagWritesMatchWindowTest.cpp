// Restore, page write, NDEF write and lock from the Card Memory window and
// from orvanta-cli, one table: the same card on two simulated boards (orvanta-reader-sim on a
// pseudo-terminal), one driven through the window, one through the program.
// The tags' memory must end byte-identical, and a refusal must be the same
// refusal in the same words.
#include "cardmemory/Form_CardMemory.h"
#include "cli/tests/ParityRig.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The tag's pages as the board gives them, read by the program into a raw file.
QByteArray TagMemory(ReaderSimProcess& board, const QString& path)
{
    const CliResult dump =
        CliProcess::Run({"--port", board.PtyPath(), "dump", "-o", path.toStdString()});
    EXPECT_EQ(dump.exitStatus, 0) << dump.err;
    return ReadAll(path);
}

// The window side of a row: the Card Memory window over the board's pty.
struct WindowSide : PtyWorkbench {
    using PtyWorkbench::PtyWorkbench;
    std::unique_ptr<Form_CardMemory> form;

    Form_CardMemory& Window()
    {
        if (!form) {
            form = std::make_unique<Form_CardMemory>(bench, nullptr);
            form->show();
        }
        return *form;
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void Restore(const QString& dump)
    {
        bench.messages.QueueOpenFile(dump);
        Click(Window().Command_LoadDump);
        bench.messages.QueueConfirm(true);
        Click(Window().Command_WriteCard);
    }
    void WritePage(int page, const char* hex)
    {
        Window().Spin_Page->setValue(page);
        Window().Text_PageData->setText(QLatin1String(hex));
        bench.messages.QueueConfirm(true);
        Click(Window().Command_WritePage);
    }
    // The record kind by its place in the window's list (0 URI, 1 Text, 2
    // Wi-Fi), its content and its detail (the Wi-Fi key).
    void TypeNdef(int kind, const char* content, const char* detail = "")
    {
        Window().Combo_NdefType->setCurrentIndex(kind);
        Window().Text_NdefContent->setText(QString::fromUtf8(content));
        Window().Text_NdefDetail->setText(QString::fromUtf8(detail));
    }
    void WriteNdef()
    {
        bench.messages.QueueConfirm(true);
        Click(Window().Command_WriteNdef);
    }
    void Trigger(const char* action)
    {
        bench.messages.QueueConfirm(true);
        Window().Menu_Card->findChild<QAction*>(QLatin1String(action))->trigger();
    }
};

// The dumps a row may restore, made from the blank card's own pages.
struct Dumps {
    QString filled;     // pages 4-15 changed: user data only
    QString locksOnly;  // page 2's static lock bytes changed: one-way only
    QString ultralight; // 16 pages: another size than the NTAG213's 45
};

struct Row {
    const char* name;
    const char* placed;   // the card on both boards
    const char* prepared; // a console line run on both boards before, or null
    std::function<void(WindowSide&, const Dumps&)> byWindow;
    std::function<std::vector<std::string>(const Dumps&)> byCli;
    // Refused: the words both say (in the window's last box, on the
    // program's standard error); null when the write goes through.
    const char* refusal;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

const Row Rows[] = {
    {"restore a dump of user data", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps& dumps) { side.Restore(dumps.filled); },
     [](const Dumps& dumps) {
         return std::vector<std::string>{"restore", dumps.filled.toStdString(), "--yes"};
     },
     nullptr},
    {"restore a dump of another size", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps& dumps) { side.Restore(dumps.ultralight); },
     [](const Dumps& dumps) {
         return std::vector<std::string>{"restore", dumps.ultralight.toStdString(), "--yes"};
     },
     "The dump holds 16 pages, the card 45: a dump is written only to a card of its own size. "
     "Nothing was written."},
    {"restore a dump that differs only in one-way pages", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps& dumps) { side.Restore(dumps.locksOnly); },
     [](const Dumps& dumps) {
         return std::vector<std::string>{"restore", dumps.locksOnly.toStdString(), "--yes"};
     },
     "differs from the card only in one-way page 2, not chosen to be written."},
    {"write a user data page", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) { side.WritePage(5, "DE AD BE EF"); },
     [](const Dumps&) {
         return std::vector<std::string>{"page", "write", "5", "DEADBEEF", "--yes"};
     },
     nullptr},
    {"write page 0", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) { side.WritePage(0, "01 02 03 04"); },
     [](const Dumps&) {
         return std::vector<std::string>{"page", "write", "0", "01020304", "--yes"};
     },
     "Pages 0 and 1 hold the serial number: they are never written."},
    {"write past the card's last page", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) { side.WritePage(50, "01 02 03 04"); },
     [](const Dumps&) {
         return std::vector<std::string>{"page", "write", "50", "01020304", "--yes"};
     },
     "The card has 45 pages: there is no page 50. Nothing was written."},
    // Lock0 bit 4 (L4) makes page 4 read-only (NTAG213/215/216 datasheet
    // 8.5.2, static lock bytes in page 2 bytes 2-3).
    {"write a locked page", "place ntag213 04A1B2C3D4E5F6", "pages 04A1B2C3D4E5F6 2 04 48 10 00",
     [](WindowSide& side, const Dumps&) { side.WritePage(4, "01 02 03 04"); },
     [](const Dumps&) {
         return std::vector<std::string>{"page", "write", "4", "01020304", "--yes"};
     },
     "Page 4 (user data) is not written: locked on the card."},
    {"write an NDEF URI record", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) {
         side.TypeNdef(0, "https://example.org/parity");
         side.WriteNdef();
     },
     [](const Dumps&) {
         return std::vector<std::string>{"ndef", "write", "uri", "https://example.org/parity",
                                         "--yes"};
     },
     nullptr},
    {"write an NDEF Wi-Fi record", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) {
         side.TypeNdef(2, "Home", "12345678");
         side.WriteNdef();
     },
     [](const Dumps&) {
         return std::vector<std::string>{"ndef", "write", "wifi",     "--ssid",
                                         "Home", "--key", "12345678", "--yes"};
     },
     nullptr},
    {"write two NDEF records in one message", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) {
         side.TypeNdef(0, "https://example.org");
         side.Window().Menu_Card->findChild<QAction*>("mnu_CardAddNdefRecord")->trigger();
         side.TypeNdef(1, "Hello");
         side.WriteNdef();
     },
     [](const Dumps&) {
         return std::vector<std::string>{"ndef", "write", "uri",  "https://example.org",
                                         "text", "Hello", "--yes"};
     },
     nullptr},
    {"write an NDEF record that does not fit", "place ntag213 04A1B2C3D4E5F6", nullptr,
     [](WindowSide& side, const Dumps&) {
         side.TypeNdef(1, std::string(200, 'x').c_str());
         side.WriteNdef();
     },
     [](const Dumps&) {
         return std::vector<std::string>{"ndef", "write", "text", std::string(200, 'x'), "--yes"};
     },
     // TLV tag and length 2 + record header 4 + status 1 + "en" 2 + 200 +
     // Terminator 1; NTAG213 user memory pages 4-39, 144 bytes.
     "The record does not fit: it needs 210 bytes, and there is room for 144. Nothing was "
     "written."},
    {"write NDEF to a tag read-only by its container", "place ntag213 04A1B2C3D4E5F6",
     "pages 04A1B2C3D4E5F6 3 E1 10 12 0F",
     [](WindowSide& side, const Dumps&) {
         side.TypeNdef(0, "https://example.org");
         side.WriteNdef();
     },
     [](const Dumps&) {
         return std::vector<std::string>{"ndef", "write", "uri", "https://example.org", "--yes"};
     },
     "The capability container says the tag is read-only (write access 15). Nothing was "
     "written."},
    {"make the NDEF area read-only", "place ntag213 04A1B2C3D4E5F6",
     "pages 04A1B2C3D4E5F6 4 03 00 FE 00",
     [](WindowSide& side, const Dumps&) { side.Trigger("mnu_CardLockNdef"); },
     [](const Dumps&) {
         return std::vector<std::string>{"ndef", "lock", "--yes"};
     },
     nullptr},
};

class TagWriteParity : public ::testing::TestWithParam<Row> {
protected:
    QTemporaryDir dir;
    Dumps dumps;

    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // The dumps, from the pages of a blank card of the row's kind.
    void MakeDumps(const QByteArray& blank)
    {
        QByteArray filled = blank;
        for (int at = 4 * 4; at < 16 * 4; ++at)
            filled[at] = static_cast<char>(0x30 + at);
        dumps.filled = Path("filled.bin");
        WriteAll(dumps.filled, filled);
        QByteArray locks = blank;
        locks[2 * 4 + 2] = '\x10';
        dumps.locksOnly = Path("locks.bin");
        WriteAll(dumps.locksOnly, locks);
        dumps.ultralight = Path("ul.bin");
        WriteAll(dumps.ultralight, blank.left(16 * 4));
    }
};

TEST_P(TagWriteParity, TheSameTagMemoryOnBothBoardsAndTheSameRefusal)
{
    const Row& row = GetParam();
    ReaderSimProcess windowBoard;
    ReaderSimProcess cliBoard;
    ASSERT_TRUE(dir.isValid());
    for (ReaderSimProcess* board : {&windowBoard, &cliBoard}) {
        ASSERT_TRUE(board->Start());
        ASSERT_TRUE(board->Command(row.placed));
        if (row.prepared) {
            ASSERT_TRUE(board->Command(row.prepared));
        }
    }
    const QByteArray before = TagMemory(windowBoard, Path("before-window.bin"));
    ASSERT_EQ(before, TagMemory(cliBoard, Path("before-cli.bin")));
    ASSERT_EQ(before.size(), 45 * 4);
    MakeDumps(before);

    QString told;
    {
        WindowSide side(windowBoard.PtyPath());
        ASSERT_TRUE(side.bench.OpenLink());
        row.byWindow(side, dumps);
        told = side.Told();
        side.form.reset();
        ASSERT_TRUE(side.bench.CloseLink());
    }
    const CliResult cli = RunCliOn(cliBoard, row.byCli(dumps));

    ExpectSameOutcome(before, TagMemory(windowBoard, Path("after-window.bin")),
                      TagMemory(cliBoard, Path("after-cli.bin")), told, ToldAs::Within, cli,
                      row.refusal, "the write changed nothing");
    EXPECT_EQ(windowBoard.Stop(), 0);
    EXPECT_EQ(cliBoard.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachWrite, TagWriteParity, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return TestNameOf(info.param.name);
                         });

} // namespace

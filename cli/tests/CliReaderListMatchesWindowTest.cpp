// The reader's list, its EEPROM and its display lines changed through a
// window and through orvanta-cli, each on its own orvanta-reader-sim started
// alike: the two boards' EEPROM ends byte for byte the same, and a refusal
// is the same refusal in the same words.
#include "access/Form_Access_Control.h"
#include "cli/tests/ParityRig.h"
#include "polling/Form_ShowCards.h"
#include "tests/support/UidSlots.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// A 512-byte image: the ten slots full (slot n holds 20 00 00 n), every
// display line on its default text, the mode off.
std::string FullListImage()
{
    std::string image(512, '\xFF');
    for (int n = 1; n <= 10; ++n) {
        const auto at = static_cast<std::size_t>(uidslots::SlotAddress(n));
        image[at] = '\x20';
        image[at + 1] = image[at + 2] = '\0';
        image[at + 3] = static_cast<char>(n);
    }
    return image;
}

void WriteFile(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

// One key event per character, with its text, as a keyboard types it.
void TypeInto(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// The window side of a row: a workbench over the board's pseudo-terminal.
struct WindowSide : PtyWorkbench {
    using PtyWorkbench::PtyWorkbench;
    // The Access Control window after its first read.
    std::unique_ptr<Form_Access_Control> AccessControl()
    {
        auto window = std::make_unique<Form_Access_Control>(bench, nullptr);
        window->Timer_Read_LPC_EEPROM_Config_Timer();
        return window;
    }
    // Show Cards after one poll, the first card's history row added.
    void AddFirstHistoryRow()
    {
        Form_ShowCards window(bench, nullptr);
        window.PollCards();
        window.findChild<QTableView*>(QStringLiteral("Table_History"))->selectRow(0);
        bench.windowMenus.back()
            ->findChild<QAction*>(QStringLiteral("mnu_AddToReaderList"))
            ->trigger();
    }
};

struct Files {
    QString cardList;  // a card list: a 7-byte UID and a 4-byte UID
    QString badList;   // a card list with a character that is no hex digit
    QString backup;    // a backup that differs from a fresh board's image
    QString shortFile; // 100 bytes: no backup
};

struct Row {
    const char* name;
    std::vector<std::string> simArguments; // both boards start so
    const char* placed;                    // a card placed on both, or null
    std::function<void(WindowSide&, const Files&)> byWindow;
    std::function<std::vector<std::string>(const Files&)> byCli;
    // Refused: the words both must say (found in the window's last box and
    // on the program's standard error); null when the operation goes through.
    const char* refusal;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

const Row Rows[] = {
    {"enrol the 4-byte card in the field",
     {},
     "place 1k 04A1B2C3",
     [](WindowSide& side, const Files&) { side.AccessControl()->Command_AddCard2UIDList->click(); },
     [](const Files&) {
         return std::vector<std::string>{"uids", "add"};
     },
     nullptr},
    {"enrol the 7-byte card in the field",
     {},
     "place ul 04112233445566",
     [](WindowSide& side, const Files&) { side.AccessControl()->Command_AddCard2UIDList->click(); },
     [](const Files&) {
         return std::vector<std::string>{"uids", "add"};
     },
     nullptr},
    {"enrol a 7-byte UID from the history",
     {},
     "place ul 04112233445566",
     [](WindowSide& side, const Files&) { side.AddFirstHistoryRow(); },
     [](const Files&) {
         return std::vector<std::string>{"uids", "add", "04112233445566"};
     },
     nullptr},
    {"enrol into a full list",
     {"--eeprom", "FULL"},
     "place ul 04112233445566",
     [](WindowSide& side, const Files&) { side.AddFirstHistoryRow(); },
     [](const Files&) {
         return std::vector<std::string>{"uids", "add", "04112233445566"};
     },
     "All 10 slots of the card list are taken: remove a card first."},
    {"import a card list",
     {},
     nullptr,
     [](WindowSide& side, const Files& files) {
         auto window = side.AccessControl();
         side.bench.messages.QueueOpenFile(files.cardList);
         window->ImportCardList();
     },
     [](const Files& files) {
         return std::vector<std::string>{"uids", "import", files.cardList.toStdString()};
     },
     nullptr},
    {"import a card list that is refused",
     {},
     nullptr,
     [](WindowSide& side, const Files& files) {
         auto window = side.AccessControl();
         side.bench.messages.QueueOpenFile(files.badList);
         window->ImportCardList();
     },
     [](const Files& files) {
         return std::vector<std::string>{"uids", "import", files.badList.toStdString()};
     },
     "Line 2, column 4 of the card list: \"G\" is not a hex digit; nothing was imported."},
    {"restore a backup",
     {},
     nullptr,
     [](WindowSide& side, const Files& files) {
         auto window = side.AccessControl();
         side.bench.messages.QueueOpenFile(files.backup);
         side.bench.messages.QueueConfirm(true);
         window->RestoreFromFile();
     },
     [](const Files& files) {
         return std::vector<std::string>{"eeprom", "restore", files.backup.toStdString(), "--yes"};
     },
     nullptr},
    {"restore a file that is no backup",
     {},
     nullptr,
     [](WindowSide& side, const Files& files) {
         auto window = side.AccessControl();
         side.bench.messages.QueueOpenFile(files.shortFile);
         window->RestoreFromFile();
     },
     [](const Files& files) {
         return std::vector<std::string>{"eeprom", "restore", files.shortFile.toStdString(),
                                         "--yes"};
     },
     "The file holds 100 bytes, a backup 512; nothing was written."},
    {"a display line with umlauts",
     {},
     nullptr,
     [](WindowSide& side, const Files&) {
         auto window = side.AccessControl();
         TypeInto(window->TextLCD_Display_CardPolling1, QString::fromUtf8("T\u00fcr \u00f6ffnen"));
         window->Command_Write_LCD_Config_CardPolling->click();
     },
     [](const Files&) {
         return std::vector<std::string>{"lcd", "1",
                                         "T\xc3\xbcr \xc3\xb6"
                                         "ffnen"};
     },
     nullptr},
    {"a display line the display cannot show",
     {},
     nullptr,
     [](WindowSide& side, const Files&) {
         auto window = side.AccessControl();
         // Typed, the box refuses it; put there past the typing check, Write
         // to EE refuses the line.
         QLineEdit* box = window->TextLCD_Display_CardPolling1;
         TypeInto(box, QString::fromUtf8("\u00dc"));
         EXPECT_TRUE(box->text().isEmpty());
         box->setText(QString::fromUtf8("\u00dc"));
         window->Command_Write_LCD_Config_CardPolling->click();
     },
     [](const Files&) {
         return std::vector<std::string>{"lcd", "1", "\xc3\x9c"};
     },
     "The reader's display cannot show \"\xc3\x9c\" (character 1)."},
};

class ReaderListParity : public ::testing::TestWithParam<Row> {
protected:
    QTemporaryDir dir;
    Files files;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        files.cardList = dir.filePath(QStringLiteral("cards.txt"));
        WriteFile(files.cardList, "04 11 22 33 44 55 66\n04 A1 B2 C3\n");
        files.badList = dir.filePath(QStringLiteral("bad.txt"));
        WriteFile(files.badList, "04 A1 B2 C3\n01 G2\n");
        std::string backup(512, '\xFF');
        backup[264] = '\x88';
        for (int j = 1; j < 8; ++j)
            backup[static_cast<std::size_t>(264 + j)] = static_cast<char>(0x10 * j);
        backup[344] = 'H';
        backup[345] = 'i';
        files.backup = dir.filePath(QStringLiteral("backup.bin"));
        WriteFile(files.backup, backup);
        files.shortFile = dir.filePath(QStringLiteral("short.bin"));
        WriteFile(files.shortFile, std::string(100, '\0'));
    }

    // A board started with the row's arguments, FULL standing for a copy of
    // the full list's image of its own.
    void StartBoard(ReaderSimProcess& board, const Row& row, const char* copyName)
    {
        std::vector<std::string> arguments = row.simArguments;
        for (std::string& argument : arguments) {
            if (argument != "FULL")
                continue;
            const QString image = dir.filePath(QLatin1String(copyName));
            WriteFile(image, FullListImage());
            argument = image.toStdString();
        }
        ASSERT_TRUE(board.Start(arguments));
        if (row.placed) {
            ASSERT_TRUE(board.Command(row.placed));
        }
    }
};

std::vector<std::string> EepromOf(ReaderSimProcess& board)
{
    std::vector<std::string> reply;
    EXPECT_TRUE(board.Command("eeprom", &reply));
    return reply;
}

TEST_P(ReaderListParity, TheSameBytesOnBothBoardsAndTheSameRefusal)
{
    const Row& row = GetParam();
    ReaderSimProcess windowBoard;
    ReaderSimProcess cliBoard;
    StartBoard(windowBoard, row, "window.bin");
    StartBoard(cliBoard, row, "cli.bin");
    const std::vector<std::string> before = EepromOf(windowBoard);
    ASSERT_EQ(before, EepromOf(cliBoard));

    QString told;
    {
        WindowSide side(windowBoard.PtyPath());
        ASSERT_TRUE(side.bench.OpenLink());
        row.byWindow(side, files);
        told = side.Told();
        ASSERT_TRUE(side.bench.CloseLink());
    }
    const CliResult cli = RunCliOn(cliBoard, row.byCli(files));

    ExpectSameOutcome(before, EepromOf(windowBoard), EepromOf(cliBoard), told, ToldAs::Exactly, cli,
                      row.refusal, "the operation changed nothing");
    EXPECT_EQ(windowBoard.Stop(), 0);
    EXPECT_EQ(cliBoard.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachOperation, ReaderListParity, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return TestNameOf(info.param.name);
                         });

} // namespace

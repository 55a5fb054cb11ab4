// The Configuration menu: EEPROM backups over the in-process simulated board
// (whose firmware and image file are the real ones), failures over the
// scripted board, and the card list files.
#include "sim/EepromImageFile.h"
#include "sim/SimDevice.h"

#include "access/tests/AccessWindowFixture.h"
#include "readerconfig/CardListFile.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/RecordingDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::uint8_t ReadCmd = 0xF6;
constexpr std::uint8_t WriteCmd = 0xF5;
constexpr std::uint8_t ControlF3 = 0xF3;

using Image = std::array<std::uint8_t, sim::BoardEeprom::Size>;

// Every byte different from its neighbours, two UIDs in the list, the mode on.
Image PatternImage()
{
    Image image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const ByteBuffer slot0{0x04, 0xA1, 0xB2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF};
    const ByteBuffer slot1{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    std::copy(slot0.begin(), slot0.end(), image.begin() + 264);
    std::copy(slot1.begin(), slot1.end(), image.begin() + 272);
    for (int slot = 2; slot < 10; ++slot)
        std::fill_n(image.begin() + 264 + 8 * slot, 8, std::uint8_t{0xFF});
    image[256] = 0xA5;
    return image;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray AsBytes(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
}
} // namespace

class BackupOverSim : public ::testing::Test {
protected:
    SimDevice sim{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    RecordingDevice wire{sim};
    FakeWorkbench bench{wire};
    std::unique_ptr<Form_Access_Control> window;
    QTemporaryDir dir;

    Image BoardImage() const { return sim.Board().Eeprom().Image(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sim.Board().Eeprom().SetImage(PatternImage());
        sim.Board().PowerCycle();
        ASSERT_TRUE(bench.OpenLink());
        window = std::make_unique<Form_Access_Control>(bench, nullptr);
        window->Timer_Read_LPC_EEPROM_Config_Timer();
        wire.ClearWrites();
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(BackupOverSim, BackUpChangeRestoreGivesTheBoardItsBytesBack)
{
    const Image original = BoardImage();
    bench.messages.QueueSaveFile(Path("reader.bin"));
    window->BackUpToFile();
    EXPECT_EQ(FileBytes(Path("reader.bin")), AsBytes(original));
    ASSERT_FALSE(bench.messages.ShownBoxes().empty());
    EXPECT_EQ(
        bench.messages.ShownBoxes().back().text,
        QStringLiteral("The reader's 512 EEPROM bytes were saved to %1.").arg(Path("reader.bin")));
    std::vector<int> all(512);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(wire.Addresses(ReadCmd), all);
    EXPECT_EQ(wire.Commands().back(), ControlF3);
    EXPECT_EQ(window->ProgressBar_LPC_EE_RDWR->value(), 100);

    // The simulated board takes the backup as its image file.
    sim::BoardEeprom loaded;
    EXPECT_EQ(sim::LoadEepromImage(Path("reader.bin").toStdString(), loaded),
              sim::ImageFileResult::Ok);
    EXPECT_EQ(loaded.Image(), original);

    // Change the reader: a card removed through the window, two bytes outside the image.
    window->Combo_RemoveCard->setCurrentIndex(10); // "All Cards"
    window->Command_RemoveCard->click();
    sim.Board().Eeprom().Write(0, 0x00);
    sim.Board().Eeprom().Write(511, 0x00);
    const Image changed = BoardImage();
    std::vector<int> differing;
    for (int i = 0; i < 512; ++i)
        if (changed[static_cast<std::size_t>(i)] != original[static_cast<std::size_t>(i)])
            differing.push_back(i);
    ASSERT_EQ(differing.size(), 2u + 16u - 4u) << "slot 0 keeps its four 0xFF";
    EXPECT_EQ(window->Text_Access_Ctrl_UID[0]->text(), QString());

    wire.ClearWrites();
    bench.messages.Clear();
    bench.messages.QueueOpenFile(Path("reader.bin"));
    bench.messages.QueueConfirm(true);
    window->RestoreFromFile();

    EXPECT_EQ(BoardImage(), original);
    EXPECT_EQ(wire.Addresses(WriteCmd), differing) << "only the differing bytes";
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 3u);
    EXPECT_EQ(bench.messages.ShownBoxes()[1].kind, QStringLiteral("confirm"));
    EXPECT_TRUE(bench.messages.ShownBoxes()[1].text.startsWith(QStringLiteral("14 of the 512")))
        << bench.messages.ShownBoxes()[1].text.toStdString();
    // The restore says what it wrote from where.
    EXPECT_EQ(bench.messages.ShownBoxes()[2].text,
              QStringLiteral("14 bytes of %1 were written to the reader's EEPROM; every one was "
                             "read back.")
                  .arg(Path("reader.bin")));
    // Each write is read back; then 0xF3 and the window's READ show the list again.
    const auto commands = wire.Commands();
    const auto firstWrite = std::find(commands.begin(), commands.end(), WriteCmd);
    ASSERT_NE(firstWrite, commands.end());
    EXPECT_EQ(*(firstWrite + 1), ReadCmd);
    EXPECT_EQ(window->Text_Access_Ctrl_UID[0]->text(), QStringLiteral("04 A1 B2 C3 "));
    EXPECT_EQ(window->Text_Access_Ctrl_UID[1]->text(), QStringLiteral("88 04 11 22 33 44 55 66 "));
    EXPECT_EQ(commands.back(), ControlF3);
}

TEST_F(BackupOverSim, ARestoreNotConfirmedWritesNothing)
{
    Image other = PatternImage();
    other[300] ^= 0xFF;
    ASSERT_TRUE(WriteFile(Path("other.bin"), AsBytes(other)));
    bench.messages.QueueOpenFile(Path("other.bin"));
    bench.messages.QueueConfirm(false);
    window->RestoreFromFile();
    EXPECT_TRUE(wire.Addresses(WriteCmd).empty());
    EXPECT_EQ(BoardImage(), PatternImage());
    EXPECT_TRUE(bench.messages.ShownBoxes().back().text.startsWith(QStringLiteral("1 of the 512")));
}

TEST_F(BackupOverSim, AFileOfAnotherSizeIsRefusedBeforeAnythingIsSent)
{
    for (const int size : {511, 513, 0}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(WriteFile(Path("short.bin"), QByteArray(size, '\0')));
        bench.messages.Clear();
        bench.messages.QueueOpenFile(Path("short.bin"));
        bench.messages.QueueConfirm(true);
        window->RestoreFromFile();
        EXPECT_TRUE(wire.Writes().empty());
        EXPECT_EQ(BoardImage(), PatternImage());
        ASSERT_EQ(bench.messages.ShownBoxes().size(), 2u);
        EXPECT_EQ(bench.messages.ShownBoxes()[1].kind, QStringLiteral("inform"));
        EXPECT_TRUE(bench.messages.ShownBoxes()[1].text.startsWith(
            QStringLiteral("The file holds %1 bytes").arg(size)));
    }
}

TEST_F(BackupOverSim, CardListExportAndImportRoundTrip)
{
    bench.messages.QueueSaveFile(Path("cards.txt"));
    window->ExportCardList();
    EXPECT_EQ(FileBytes(Path("cards.txt")),
              QByteArray("04 A1 B2 C3\n88 04 11 22 33 44 55 66\n\n\n\n\n\n\n\n\n"));

    ASSERT_TRUE(WriteFile(Path("new.txt"), "\r\n04a1b2c3\r\n\r\n  11 22 33 44 55 66 77 88\r\n"));
    wire.ClearWrites();
    bench.messages.QueueOpenFile(Path("new.txt"));
    bench.messages.QueueConfirm(true); // the card 88 04 11 ... goes
    window->ImportCardList();
    EXPECT_EQ(UidTextsOf(*window), (QStringList{"", "04 A1 B2 C3 ", "", "11 22 33 44 55 66 77 88 ",
                                                "", "", "", "", "", ""}));
    const auto image = BoardImage();
    // A free slot is eight 0xFF; a four-byte UID writes its four bytes only.
    EXPECT_EQ(ByteBuffer(image.begin() + 264, image.begin() + 276),
              (ByteBuffer{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0xA1, 0xB2, 0xC3}));
    EXPECT_EQ(ByteBuffer(image.begin() + 288, image.begin() + 296),
              (ByteBuffer{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
    EXPECT_EQ(wire.Addresses(WriteCmd).size(), 8u * 8u + 4u + 8u)
        << "the whole list, as Add Card writes it";
    ASSERT_FALSE(wire.Commands().empty());
    EXPECT_EQ(wire.Commands().back(), ControlF3);
}

TEST_F(BackupOverSim, ARefusedCardListNamesItsLineAndColumnAndWritesNothing)
{
    struct Case {
        QByteArray text;
        const char* where;
        const char* why;
    };
    const Case cases[] = {
        {"01\n02\n03\n04\n05\n06\n07\n08\n09\n0A\n0B\n", "Line 11", "more than 10 UIDs"},
        {"\n\n\n\n\n\n\n\n\n\n\n\n0B\n", "Line 13", "more than 10 UIDs"},
        {"04 A1\n\n11 22 33 44 55 66 77 88 99\n", "Line 3, column 25",
         "a UID of more than 8 bytes"},
        {"04 A1\n04 G1\n", "Line 2, column 4", "\"G\" is not a hex digit"},
        {"04 A1 B\n", "Line 1, column 7", "odd number of hex digits"},
        {QByteArray("04\0A1\n", 6), "Line 1, column 3", "a NUL byte (0x00) is not a hex digit"},
        {"04\r\x07\r", "Line 2, column 1", "the character 0x07 is not a hex digit"},
        // Digits of other scripts are no hex digits: ARABIC-INDIC DIGIT THREE,
        // FULLWIDTH DIGIT ONE (UTF-8).
        {"04 \xD9\xA3\n", "Line 1, column 4", "the character 0xD9 is not a hex digit"},
        {"\xEF\xBC\x91\n", "Line 1, column 1", "the character 0xEF is not a hex digit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList before = UidTextsOf(*window);
        ASSERT_TRUE(WriteFile(Path("bad.txt"), c.text));
        wire.ClearWrites();
        bench.messages.Clear();
        bench.messages.QueueOpenFile(Path("bad.txt"));
        window->ImportCardList();
        EXPECT_TRUE(wire.Writes().empty());
        EXPECT_EQ(UidTextsOf(*window), before);
        ASSERT_EQ(bench.messages.ShownBoxes().size(), 2u);
        EXPECT_EQ(bench.messages.ShownBoxes()[1].text,
                  QStringLiteral("%1 of the card list: %2; nothing was imported.")
                      .arg(QLatin1String(c.where), QLatin1String(c.why)));
    }
}

// An import that takes cards off the reader asks first, naming how many;
// Cancel (the default) sends nothing. One that only adds asks nothing.
TEST_F(BackupOverSim, AnImportThatRemovesCardsAsksFirst)
{
    struct Case {
        const char* name;
        QByteArray text;
        const char* question; // nullptr: no question
    };
    const Case cases[] = {
        {"an empty file", "",
         "The card list is empty. Importing it removes 2 cards from the reader. Import it?"},
        {"blank lines", " \r\n\t\n\n",
         "The card list is empty. Importing it removes 2 cards from the reader. Import it?"},
        {"one card left out", "04 A1 B2 C3\n",
         "Importing this card list removes 1 card from the reader. Import it?"},
        {"both cards moved and one added", "\n88 04 11 22 33 44 55 66\n04a1b2c3\n01 02 03 04\n",
         nullptr},
    };
    const QStringList stored = UidTextsOf(*window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile(Path("list.txt"), c.text));
        wire.ClearWrites();
        bench.messages.Clear();
        bench.messages.QueueOpenFile(Path("list.txt"));
        window->ImportCardList(); // no answer queued: Cancel
        if (c.question == nullptr) {
            ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
            EXPECT_FALSE(wire.Writes().empty());
            continue;
        }
        ASSERT_EQ(bench.messages.ShownBoxes().size(), 2u);
        EXPECT_EQ(bench.messages.ShownBoxes()[1].kind, QStringLiteral("confirm"));
        EXPECT_EQ(bench.messages.ShownBoxes()[1].text, QLatin1String(c.question));
        EXPECT_TRUE(wire.Writes().empty()) << "nothing sent on Cancel";
        EXPECT_EQ(UidTextsOf(*window), stored);
        EXPECT_EQ(BoardImage(), PatternImage());
    }

    // Confirmed, the empty list empties the reader's.
    ASSERT_TRUE(WriteFile(Path("empty.txt"), ""));
    window->Timer_Read_LPC_EEPROM_Config_Timer();
    bench.messages.QueueOpenFile(Path("empty.txt"));
    bench.messages.QueueConfirm(true);
    window->ImportCardList();
    const auto image = BoardImage();
    EXPECT_TRUE(std::all_of(image.begin() + 264, image.begin() + 344,
                            [](std::uint8_t b) { return b == 0xFF; }));
}

// Through the file layer: special files are refused at once and stay as
// they are, a larger file is refused before it is read.
TEST_F(BackupOverSim, TheMenuEntriesRefuseWhatIsNoRegularFile)
{
    const QString fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const auto lastText = [this] { return bench.messages.ShownBoxes().back().text; };

    bench.messages.QueueSaveFile(fifo);
    window->ExportCardList();
    EXPECT_EQ(lastText(), QStringLiteral("Exporting the card list failed: the file is a FIFO, "
                                         "not a regular file"));
    bench.messages.QueueSaveFile(fifo);
    window->BackUpToFile();
    EXPECT_EQ(lastText(),
              QStringLiteral("Saving the backup failed: the file is a FIFO, not a regular file"));
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    wire.ClearWrites();
    bench.messages.QueueOpenFile(fifo); // would block for ever if opened for reading
    window->ImportCardList();
    EXPECT_EQ(lastText(), QStringLiteral("Opening the card list failed: the file is a FIFO, not a "
                                         "regular file"));
    bench.messages.QueueOpenFile(fifo);
    window->RestoreFromFile();
    EXPECT_EQ(lastText(),
              QStringLiteral("Opening the backup failed: the file is a FIFO, not a regular file"));

    ASSERT_TRUE(WriteFile(Path("large.txt"), QByteArray(5000, '\n')));
    bench.messages.QueueOpenFile(Path("large.txt"));
    window->ImportCardList();
    EXPECT_EQ(lastText(), QStringLiteral("Opening the card list failed: the file is 5000 bytes, "
                                         "more than the 4096 bytes such a file can hold"));
    EXPECT_TRUE(wire.Writes().empty());

    // A symbolic link is written through and stays a link.
    ASSERT_TRUE(WriteFile(Path("target.bin"), "old"));
    ASSERT_EQ(::symlink("target.bin", Path("link.bin").toLocal8Bit().constData()), 0);
    bench.messages.QueueSaveFile(Path("link.bin"));
    window->BackUpToFile();
    EXPECT_EQ(FileBytes(Path("target.bin")), AsBytes(PatternImage()));
    EXPECT_TRUE(QFileInfo(Path("link.bin")).isSymLink());
}

// The file is read again right before the writes: one changed while the
// user was asked is refused, and nothing is written.
TEST_F(BackupOverSim, ARestoreRefusesAFileChangedAfterItWasChosen)
{
    Image other = PatternImage();
    other[300] ^= 0xFF;
    ASSERT_TRUE(WriteFile(Path("backup.bin"), AsBytes(other)));
    struct Case {
        const char* name;
        QByteArray changedTo;
    };
    Image third = other;
    third[301] ^= 0xFF;
    const Case cases[] = {
        {"same size, other bytes", AsBytes(third)},
        {"shorter", AsBytes(other).left(100)},
        {"longer", AsBytes(other) + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile(Path("backup.bin"), AsBytes(other)));
        wire.ClearWrites();
        bench.messages.Clear();
        bench.messages.QueueOpenFile(Path("backup.bin"));
        bench.messages.QueueConfirm(true);
        bench.messages.WhileNextConfirmShows(
            [&] { ASSERT_TRUE(WriteFile(Path("backup.bin"), c.changedTo)); });
        window->RestoreFromFile();
        EXPECT_TRUE(wire.Addresses(WriteCmd).empty());
        EXPECT_EQ(BoardImage(), PatternImage());
        EXPECT_EQ(
            bench.messages.ShownBoxes().back().text,
            QStringLiteral("The backup file changed after it was chosen; nothing was written."));
    }
}

TEST_F(BackupOverSim, TheMenuOffersItsFourEntries)
{
    ASSERT_EQ(bench.windowMenus.size(), 1u);
    QMenu* menu = bench.windowMenus.front();
    EXPECT_EQ(menu->title(), QStringLiteral("Configuration"));
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Back Up to File...", "Restore from File...", "-",
                                     "Export Card List...", "Import Card List..."}));
}

// Failures, over the scripted board.
class BackupFailureTest : public AccessWindowTest {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(BackupFailureTest, AFailedReadSavesNothingAndNamesTheAddress)
{
    OpenAndRead();
    board.failingReads = {200};
    bench.messages.QueueSaveFile(Path("reader.bin"));
    window->BackUpToFile();
    EXPECT_FALSE(QFile::exists(Path("reader.bin")));
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 2u);
    EXPECT_EQ(bench.messages.ShownBoxes()[1].text,
              QStringLiteral("Reading the EEPROM failed at address 200; nothing was saved."));
    EXPECT_EQ(board.AddressesOf(ReadCmd).back(), 200);
    EXPECT_EQ(board.Count(ControlF3), 0);
}

TEST_F(BackupFailureTest, ARestoreStopsAtTheFailedWriteAndLeavesTheRest)
{
    OpenAndRead();
    std::array<std::uint8_t, 512> wanted = board.eeprom;
    for (const int address : {10, 300, 400})
        wanted[static_cast<std::size_t>(address)] = 0x42;
    ASSERT_TRUE(WriteFile(Path("backup.bin"),
                          QByteArray(reinterpret_cast<const char*>(wanted.data()), 512)));
    board.failingWrites = {300};
    bench.messages.QueueOpenFile(Path("backup.bin"));
    bench.messages.QueueConfirm(true);
    board.ClearRequests();
    window->RestoreFromFile();

    EXPECT_EQ(board.AddressesOf(WriteCmd), (std::vector<int>{10, 300}));
    EXPECT_EQ(board.eeprom[10], 0x42);
    EXPECT_EQ(board.eeprom[300], 0xFF);
    EXPECT_EQ(board.eeprom[400], 0xFF);
    EXPECT_EQ(board.Commands().back(), WriteCmd) << "no read-back, 0xF3 or READ after it";
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 3u);
    EXPECT_EQ(bench.messages.ShownBoxes()[2].text,
              QStringLiteral("Writing address 300 failed; the restore stopped there and left the "
                             "rest as it was."));
}

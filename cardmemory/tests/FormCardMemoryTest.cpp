// The Card Memory window over the in-process board: what it shows of a tag,
// its dump files in both layouts, Compare, and the guarded writes.
#include "cardmemory/Form_CardMemory.h"
#include "sim/DefaultNdef.h"
#include "tags/Ndef.h"
#include "tags/NdefView.h"
#include "tags/tests/CardOverSim.h"
#include "tags/tests/MemoryBytes.h"
#include "tests/support/RecordingDevice.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

// Fixture for the window tests. Requests from the window pass through hook on their way to the
// simulated board in device, so a test can count commands or change the card between two requests.
// The dialogs are answered from queues in workbench.messages, which also records the boxes shown.
// A test places a card, queues the answers, clicks, then checks the table, the log, the boxes and
// the card's own memory.
class CardMemoryWindow : public ::testing::Test {
protected:
    // The order matters: the link is opened before the window is built on it. The window is shown
    // because isVisible() is true only for widgets whose ancestors are shown too, and the last
    // test relies on that.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(workbench.OpenLink());
        form = std::make_unique<Form_CardMemory>(workbench, nullptr);
        form->show();
    }
    // Dereferences form, so a test that destroys the window itself must leave another one behind.
    void TearDown() override
    {
        form->close();
        form.reset();
    }

    // Puts a card on the board and returns the memory it answers from, so a later SetPage() or
    // Write() changes what the next read sees. The tests take a fresh reference after
    // RemoveCard(). EXPECT_EQ is used because the ASSERT macros only compile in functions
    // returning void.
    sim::UltralightMemory& Place(sim::CardKind kind, const sim::Bytes& uid = FirstUid)
    {
        EXPECT_EQ(device.Board().PlaceCard(sim::MakeCard(kind, uid)), sim::PlaceResult::Placed);
        return *device.Board().FindCard(uid)->Ultralight();
    }
    // A simulated mouse press and release rather than a direct handler call, so a disabled button
    // would do nothing. The click's handler has run by the time this returns, which is why dialog
    // answers must be queued beforehand.
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The page must be a row the table has: QTableWidget::item() returns null for an absent cell,
    // and the pointer is used unchecked. That is why several tests ASSERT the row count first.
    QString Cell(int page, int column) const
    {
        return form->Table_Memory->item(page, column)->text();
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Filters the recorded boxes down to the plain messages, in the order shown. The record grows
    // until messages.Clear(), so a check for exactly one message needs a Clear() before the
    // action, unless nothing was shown earlier in the test.
    std::vector<QString> Informs() const
    {
        std::vector<QString> texts;
        for (const auto& box : workbench.messages.ShownBoxes()) {
            if (box.kind == QStringLiteral("inform"))
                texts.push_back(box.text);
        }
        return texts;
    }
    // The path is queued before the click because the file dialog is answered while the click is
    // being handled. A save that is refused leaves no file at that path, which the incomplete-read
    // tests check.
    void Save(const QString& path)
    {
        workbench.messages.QueueSaveFile(path);
        Click(form->Command_SaveDump);
    }
    void Load(const QString& path)
    {
        workbench.messages.QueueOpenFile(path);
        Click(form->Command_LoadDump);
    }
    // Writes bytes as a dump file and loads it.
    void LoadDump(const char* name, const std::vector<std::uint8_t>& dump)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(dump.data()), static_cast<qint64>(dump.size()));
        // Closing flushes the buffered bytes to disk; the window opens the same path in the next
        // step and must find the whole dump.
        file.close();
        Load(Path(name));
    }
    // The counterpart of Informs() for questions. Counting them shows whether the window asked at
    // all and how many times, whatever answer was queued.
    std::vector<QString> Confirms() const
    {
        std::vector<QString> texts;
        for (const auto& box : workbench.messages.ShownBoxes()) {
            if (box.kind == QStringLiteral("confirm"))
                texts.push_back(box.text);
        }
        return texts;
    }
    // Counts the 0xA0 entries among all commands recorded since the fixture was built. It is never
    // reset, so a test that has already written takes the count before a step and compares it
    // afterwards.
    int WritesSent() const
    {
        const std::vector<std::uint8_t> commands = hook.Commands();
        return static_cast<int>(std::count(commands.begin(), commands.end(), 0xA0));
    }

    QTemporaryDir dir;
    // Members are constructed in the order declared: hook takes device, workbench takes hook, and
    // the window built in SetUp() takes workbench. Destruction runs the other way, so the window
    // goes before what it refers to. Keep this order when adding members.
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    RecordingDevice hook{device};
    FakeWorkbench workbench{hook};
    std::unique_ptr<Form_CardMemory> form;
};

TEST_F(CardMemoryWindow, OpensInCardModeWithItsLogAndMenuAndClosesThemAgain)
{
    EXPECT_EQ(workbench.caption, QStringLiteral("Orvanta - Card Memory"));
    EXPECT_EQ(device.Board().Mode(), sim::BoardMode::CardCommands);
    EXPECT_EQ(workbench.logSink, form.get());
    ASSERT_EQ(workbench.windowMenus.size(), 1u);
    EXPECT_EQ(workbench.windowMenus[0]->title(), QStringLiteral("Card"));

    // Switched on first so that closing the window has something to switch off; otherwise the
    // check for false would pass without the window doing anything.
    workbench.serialDebug = true;
    form->close();
    EXPECT_EQ(workbench.logSink, nullptr);
    EXPECT_FALSE(workbench.serialDebug);
    // close() only hides the window, while reset() destroys it. The recorded menu pointer turns
    // null at that point, which shows that the menu went with the window.
    form.reset();
    EXPECT_TRUE(workbench.windowMenus[0].isNull());
    // TearDown() calls close() through form, so a new window has to stand in for the one destroyed
    // above.
    form = std::make_unique<Form_CardMemory>(workbench, nullptr);
}

TEST_F(CardMemoryWindow, ReadCardShowsKindSummaryMapAndNdef)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag215);
    // These are the four bytes of page 2, with the static lock bytes in positions 2 and 3. 0x30
    // sets bits 4 and 5, one for each of pages 4 and 5. The zeros in front do not overwrite the
    // check byte: BCC1 is still expected to be ok after the read.
    const std::array<std::uint8_t, 4> lockPages4And5{0x00, 0x00, 0x30, 0x00};
    ASSERT_EQ(memory.Write(2, lockPages4And5), sim::UltralightMemory::Result::Ok);
    Click(form->Command_ReadCard);

    EXPECT_EQ(form->Text_Kind->text(), QStringLiteral("NTAG215 (135 pages)"));
    EXPECT_EQ(form->Text_UID->text(), QStringLiteral("04 A1 B2 C3 D4 E5 F6"));
    EXPECT_EQ(form->Text_Manufacturer->text(), QStringLiteral("NXP Semiconductors"));
    // Both values follow from the UID. BCC0 is 88 ^ 04 ^ A1 ^ B2 = 9F, and BCC1 is C3 ^ D4 ^ E5 ^
    // F6 = 04.
    EXPECT_EQ(form->Text_Check->text(), QStringLiteral("BCC0 9F ok, BCC1 04 ok"));
    ASSERT_EQ(form->Table_Memory->rowCount(), 135);
    // The third byte gives the data area in units of eight bytes: 0x3E is 62, so 496 bytes.
    EXPECT_EQ(Cell(3, Form_CardMemory::ColumnData), QStringLiteral("E1 10 3E 00"));
    EXPECT_EQ(Cell(3, Form_CardMemory::ColumnRole), QStringLiteral("capability container"));
    EXPECT_EQ(Cell(130, Form_CardMemory::ColumnRole), QStringLiteral("dynamic lock"));
    EXPECT_EQ(Cell(133, Form_CardMemory::ColumnRole), QStringLiteral("password"));
    EXPECT_TRUE(Cell(4, Form_CardMemory::ColumnLock).startsWith(QStringLiteral("locked")));
    // Page 6 is the first page whose lock bit is clear, so an empty cell here shows that the
    // marking stops where the bits do.
    EXPECT_TRUE(Cell(6, Form_CardMemory::ColumnLock).isEmpty());

    // The record sits below a parent row, so the search has to be recursive. It matches on the
    // first column; the decoded value is in the second.
    const auto uri = form->Tree_Ndef->findItems(QStringLiteral("URI record"),
                                                Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(uri.size(), 1);
    EXPECT_EQ(uri[0]->text(1), QStringLiteral("https://orvanta.example"));
    // The whole log is compared, including the exchange count, so an additional probe or a
    // repeated READ in the window's reading sequence fails here.
    EXPECT_EQ(form->LogText(),
              QStringLiteral(
                  "Read Card\n  <- NTAG215 (135 pages), UID 04 A1 B2 C3 D4 E5 F6, 40 exchanges\n"));
    EXPECT_TRUE(Informs().empty());
}

// MF0ICU2: page 28h E0 00 locks pages 28-39 (byte 0 bits 5-7) and leaves
// 16-27 writable; the chip has 44 readable pages, the last ones its counter
// and AUTH0/AUTH1.
TEST_F(CardMemoryWindow, AnUltralightCShowsItsFortyFourPagesAndItsHigherLockBits)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::UltralightC);
    // Each of the three bits set in E0 covers four pages: bit 5 pages 28-31, bit 6 pages 32-35,
    // bit 7 pages 36-39.
    const std::array<std::uint8_t, 4> lock{0xE0, 0x00, 0x00, 0x00};
    ASSERT_EQ(memory.Write(0x28, lock), sim::UltralightMemory::Result::Ok);
    Click(form->Command_ReadCard);

    EXPECT_EQ(form->Text_Kind->text(), QStringLiteral("MIFARE Ultralight C (44 pages)"));
    ASSERT_EQ(form->Table_Memory->rowCount(), 44);
    EXPECT_EQ(Cell(0x27, Form_CardMemory::ColumnRole), QStringLiteral("user data"));
    EXPECT_EQ(Cell(0x28, Form_CardMemory::ColumnRole), QStringLiteral("dynamic lock"));
    EXPECT_EQ(Cell(0x29, Form_CardMemory::ColumnRole), QStringLiteral("counter"));
    EXPECT_EQ(Cell(0x2A, Form_CardMemory::ColumnRole), QStringLiteral("authentication"));
    // AUTH0 names the first protected page. 0x30 is 48, beyond the last page 43, so nothing is
    // protected; the lock notes checked below say the same in words.
    EXPECT_EQ(Cell(0x2A, Form_CardMemory::ColumnData), QStringLiteral("30 00 00 00"));
    // The writable half is checked page by page as well, because a wrong bit-to-page mapping could
    // mark pages 28-39 correctly and still spill over into these.
    for (int page = 16; page <= 27; ++page)
        EXPECT_TRUE(Cell(page, Form_CardMemory::ColumnLock).isEmpty()) << page;
    for (int page = 28; page <= 39; ++page)
        EXPECT_EQ(Cell(page, Form_CardMemory::ColumnLock), QStringLiteral("locked")) << page;
    const QString locks = form->Text_Locks->toPlainText();
    EXPECT_TRUE(locks.contains(QStringLiteral("Dynamic lock E0 00: pages 28-39 locked")))
        << locks.toStdString();
    EXPECT_TRUE(locks.contains(QStringLiteral("3DES authentication: not protected (AUTH0 30)")))
        << locks.toStdString();
}

// Password and PACK read as zeros: the map says so, and Compare does not
// hold a dump's real password against them. AUTH0 and ACCESS in words.
TEST_F(CardMemoryWindow, PasswordPagesAreNotReadableAndCompareLeavesThemOut)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    // AUTH0 is the last byte of this page: 0x10 protects from page 16 on. PROT in the following
    // page is left clear, so the password guards writes only and the read still reaches all 45
    // pages.
    const std::array<std::uint8_t, 4> auth0{0x04, 0x00, 0x00, 0x10};
    // SetPage() places bytes directly in the simulated memory, without sending a command through
    // the window, so a test can prepare states such as a protected tag.
    memory.SetPage(0x29, auth0);
    Click(form->Command_ReadCard);

    EXPECT_EQ(Cell(0x2B, Form_CardMemory::ColumnData), QStringLiteral("not readable"));
    EXPECT_EQ(Cell(0x2C, Form_CardMemory::ColumnData), QStringLiteral("not readable"));
    EXPECT_EQ(Cell(0x29, Form_CardMemory::ColumnData), QStringLiteral("04 00 00 10"));
    const QString locks = form->Text_Locks->toPlainText();
    EXPECT_TRUE(locks.contains(QStringLiteral("Password protection from page 0x10, writes only")))
        << locks.toStdString();
    EXPECT_TRUE(locks.contains(QStringLiteral(
        "ACCESS 00: PROT clear, CFGLCK clear, NFC counter off, AUTHLIM 0 (no limit)")))
        << locks.toStdString();

    Save(Path("ntag.bin"));
    QFile file(Path("ntag.bin"));
    // ReadWrite keeps the saved contents, whereas WriteOnly would truncate the file. Only six
    // bytes are replaced, from offset 0x2B * 4 = 172 to 177, and the file stays 180 bytes long.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(0x2B * 4));
    ASSERT_EQ(file.write("\xFF\xFF\xFF\xFF\x12\x34", 6),
              6); // PWD and PACK as another tool saw them
    file.close();
    Load(Path("ntag.bin"));
    form->ClearLog();
    Click(form->Command_Compare);
    // The count is still 45: the two unreadable pages are left out of the differences but not out
    // of the number of pages named.
    EXPECT_TRUE(form->LogText().contains(QStringLiteral("equal, 45 pages")))
        << form->LogText().toStdString();
}

// PROT set and AUTH0 10h: the tag answers like a 16-page one, but its
// capability container names 144 bytes; the window names the cause.
TEST_F(CardMemoryWindow, AReadProtectedTagIsShownAsSuchNotAsAnUltralight)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    // 0x80 sets PROT, the top bit of ACCESS, which extends the password protection from writes to
    // reads. Together with AUTH0 0x10, READs from page 16 on are refused.
    const std::array<std::uint8_t, 4> access{0x80, 0x05, 0x00, 0x00};
    const std::array<std::uint8_t, 4> auth0{0x04, 0x00, 0x00, 0x10};
    memory.SetPage(0x2A, access);
    memory.SetPage(0x29, auth0);
    Click(form->Command_ReadCard);

    // The container's 0x12 stands for 18 * 8 = 144 bytes, or 36 pages from page 4 on. That cannot
    // fit into a 16-page tag, so the window must not settle for an Ultralight although exactly 16
    // pages answered.
    EXPECT_EQ(form->Text_Kind->text(), QStringLiteral("size not found, incomplete: 16 pages read"));
    EXPECT_TRUE(form->LogText().contains(
        QStringLiteral("pages from 16 (0x10) on refused, read-protected by a password")))
        << form->LogText().toStdString();
    ASSERT_FALSE(Informs().empty());
    EXPECT_TRUE(Informs().back().contains(
        QStringLiteral("read-protected by a password from page 16 (0x10) on")))
        << Informs().back().toStdString();
}

// An Ultralight C with AUTH0 2Ah and AUTH1 00h (MF0ICU2 7.5.8) answers READs
// as an NTAG203 does (NTAG203 8.8.5: pages 00h-29h). With the container an
// NTAG203 is delivered with (NTAG203 8.5.5 Table 7) the two cannot be told
// apart and the window says both; with page 3 as the Ultralight C is
// delivered (MF0ICU2 7.5.10 Table 13: zeros), one-time bits no NTAG203 can
// lose, it is the protected Ultralight C.
TEST_F(CardMemoryWindow, FortyTwoPagesAreAnNtag203OrAProtectedUltralightC)
{
    // Both cases use the same protected Ultralight C and differ only in page 3. A null inform
    // means that the read must show no box at all, since both explanations are then possible and
    // the log line carries them.
    const struct {
        std::array<std::uint8_t, 4> page3;
        const char* kind;
        const char* log;
        const char* inform; // null: none
    } cases[] = {
        {{0xE1, 0x10, 0x12, 0x00},
         "NTAG203 (42 pages), or MIFARE Ultralight C read-protected from page 0x2A",
         "  <- An NTAG203 and a MIFARE Ultralight C read-protected from page 42 (0x2A) on "
         "(AUTH0) answer this reader alike",
         nullptr},
        {{0x00, 0x00, 0x00, 0x00},
         "MIFARE Ultralight C (44 pages), incomplete: 42 of 44 pages read",
         "pages from 42 (0x2A) on refused",
         "it is a MIFARE Ultralight C (44 pages) read-protected from page 42 (0x2A) on (AUTH0) "
         "by its key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        sim::UltralightMemory& memory = Place(sim::CardKind::UltralightC);
        memory.SetPage(3, c.page3);
        // AUTH0 0x2A makes page 42 the first refused one, so pages 0-41 answer: 42 pages, as many
        // as an NTAG203 gives.
        memory.SetPage(0x2A, std::array<std::uint8_t, 4>{0x2A, 0x00, 0x00, 0x00});
        form->ClearLog();
        // The record of boxes is not cleared between the cases, so the test compares against the
        // count before the click. Otherwise a box from an earlier pass could satisfy the check.
        const std::size_t boxes = workbench.messages.ShownBoxes().size();
        Click(form->Command_ReadCard);

        EXPECT_EQ(form->Text_Kind->text(), QString::fromUtf8(c.kind));
        // When the kind is settled the map has a row for each of the 44 pages, including the two
        // that were not read. When it is not, it has only the 42 rows that answered.
        EXPECT_EQ(form->Table_Memory->rowCount(), c.inform ? 44 : 42);
        EXPECT_EQ(Cell(0x29, Form_CardMemory::ColumnRole), QStringLiteral("counter"));
        EXPECT_TRUE(form->LogText().contains(QString::fromUtf8(c.log)))
            << form->LogText().toStdString();
        const std::vector<QString> informs = Informs();
        if (c.inform) {
            ASSERT_GT(workbench.messages.ShownBoxes().size(), boxes);
            EXPECT_TRUE(informs.back().contains(QString::fromUtf8(c.inform)))
                << informs.back().toStdString();
        } else {
            EXPECT_EQ(workbench.messages.ShownBoxes().size(), boxes);
        }
        // The next case places a card with the same UID again, and Place() expects the board to
        // accept it as new.
        device.Board().RemoveCard(FirstUid);
    }
}

// A Flipper file of a Wi-Fi tag (composed around nfcpy's published Wi-Fi
// configuration record, tests/test_ndef_wifi.py: HomeWLAN, MyPreSharedKey,
// WPA2-Personal, AES): the NDEF view shows the network's name and key.
TEST_F(CardMemoryWindow, AWifiTagFileShowsItsNetworkNameAndKey)
{
    // No card is placed in this test: the map and the NDEF view are filled from the file alone.
    Load(QStringLiteral(DUMP_SAMPLES "/flipper-ntag213-wifi.nfc"));
    ASSERT_EQ(form->Table_Memory->rowCount(), 45);
    // Returns the value only when the label occurs exactly once. Otherwise it returns the number
    // of rows, so a missing or repeated label shows up in the failure text instead of indexing an
    // empty list.
    const auto value = [this](const char* label) {
        const auto items = form->Tree_Ndef->findItems(QString::fromUtf8(label),
                                                      Qt::MatchExactly | Qt::MatchRecursive);
        return items.size() == 1 ? items[0]->text(1)
                                 : QStringLiteral("(%1 rows)").arg(items.size());
    };
    EXPECT_EQ(value("SSID"), QStringLiteral("HomeWLAN"));
    EXPECT_EQ(value("Network key"), QStringLiteral("MyPreSharedKey"));
    EXPECT_EQ(value("Authentication"), QStringLiteral("WPA2-Personal"));
    EXPECT_EQ(value("Encryption"), QStringLiteral("AES"));
}

TEST_F(CardMemoryWindow, SerialDebugTextLandsInTheLogWhenTheMarkIsSet)
{
    Place(sim::CardKind::Ultralight);
    workbench.serialDebug = true;
    Click(form->Command_ReadCard);
    EXPECT_TRUE(form->LogText().contains(
        QStringLiteral(" (Serial Debug Snd[ 3]:A5 42 00  Rcv[ 15]: A5 00 0C 44 00 04 A1")))
        << form->LogText().toStdString();
    // The operation's line first, then the exchanges of its read, then what the read gave.
    EXPECT_TRUE(form->LogText().startsWith(QStringLiteral("Read Card\n (Serial Debug Snd")))
        << form->LogText().toStdString();
    EXPECT_TRUE(form->LogText().endsWith(QStringLiteral(" exchanges\n")))
        << form->LogText().toStdString();
    // The second read is made with the mark off and an emptied log, so any debug text found could
    // only come from that read.
    workbench.serialDebug = false;
    form->ClearLog();
    Click(form->Command_ReadCard);
    EXPECT_FALSE(form->LogText().contains(QStringLiteral("Serial Debug")));
}

TEST_F(CardMemoryWindow, ACardTakenAwayMidwayKeepsWhatWasReadMarkedIncomplete)
{
    Place(sim::CardKind::Ntag216);
    // The window's control code, then activation, page 0, two probes and a
    // re-activation, then ten READs.
    hook.beforeWrite = [this](int request) {
        // Sixteen requests succeed first: 1 control code, 1 activation, 1 READ of page 0, 2
        // probes, 1 activation and 10 READs. A READ returns four pages, so page 0 and the ten that
        // follow give 11 * 4 = 44 pages, 0-43, and the seventeenth request finds no card.
        if (request == 17)
            device.Board().RemoveCard(FirstUid);
    };
    Click(form->Command_ReadCard);

    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("The card stopped answering at page 44")))
        << Informs()[0].toStdString();
    EXPECT_TRUE(form->Label_Shown->text().contains(QStringLiteral("INCOMPLETE")));
    EXPECT_EQ(form->Text_Kind->text(),
              QStringLiteral("NTAG216 (231 pages), incomplete: 44 of 231 pages read"));
    // The probes had already settled the size, so the table has all 231 rows. The rows from 44 on
    // say that they were not read, rather than showing zeros that could be taken for contents.
    ASSERT_EQ(form->Table_Memory->rowCount(), 231);
    EXPECT_EQ(Cell(43, Form_CardMemory::ColumnAscii).size(), 4);
    EXPECT_EQ(Cell(44, Form_CardMemory::ColumnAscii), QStringLiteral("not read"));
    // ShownMemory() holds only bytes that were really read: 44 * 4 = 176, with no padding up to
    // the card's size.
    EXPECT_EQ(VectorOf(form->ShownMemory()).size(), 44u * 4);

    // Part of a tag is not saved as a dump: it would pass for a smaller tag.
    workbench.messages.Clear();
    Save(Path("part.bin"));
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("Only 44 of the card's 231 pages")));
    EXPECT_FALSE(QFile::exists(Path("part.bin")));
}

TEST_F(CardMemoryWindow, AnotherCardAnsweringDuringTheSizeProbesEndsTheRead)
{
    Place(sim::CardKind::UltralightEv1Small);
    // The control code, activation, page 0, the first probe (refused): the
    // cards change before the activation that follows it.
    hook.beforeWrite = [this](int request) {
        // Request 4 is the refused probe and request 5 the activation after it. An activation
        // reports the UID, so this is the step at which the window can tell that a different card
        // is answering.
        if (request == 5) {
            device.Board().RemoveCard(FirstUid);
            Place(sim::CardKind::UltralightEv1Small, SecondUid);
        }
    };
    Click(form->Command_ReadCard);

    ASSERT_EQ(Informs().size(), 1u) << form->LogText().toStdString();
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("Another card answered")))
        << Informs()[0].toStdString();
    // The swap came before the size was known, so only the four pages of the first READ remain,
    // under the first card's UID. Nothing from the second card may be mixed in.
    EXPECT_EQ(form->Text_Kind->text(), QStringLiteral("size not found, incomplete: 4 pages read"));
    EXPECT_EQ(form->Text_UID->text(), QStringLiteral("04 A1 B2 C3 D4 E5 F6"));
    EXPECT_EQ(form->Table_Memory->rowCount(), 4);

    workbench.messages.Clear();
    Save(Path("part.bin"));
    ASSERT_EQ(Informs().size(), 1u);
    // This is a different refusal from the one for a card of known size: there is no total to
    // compare the four pages with, so the message says that the size is missing.
    EXPECT_TRUE(
        Informs()[0].startsWith(QStringLiteral("Only 4 pages were read, and the card's size")));
    EXPECT_FALSE(QFile::exists(Path("part.bin")));
}

// Read, save in each layout, load, compare equal; then the dump written to a
// second, blank card of the same kind reads back equal in every writable page.
TEST_F(CardMemoryWindow, DumpsRoundTripInBothLayoutsAndWriteBackToABlankCard)
{
    sim::UltralightMemory& source = Place(sim::CardKind::Ntag213);
    for (int page = 4; page < 40; ++page) {
        // The first byte is the page number, so no two pages are alike and a page written to or
        // loaded from the wrong place would be noticed.
        const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(page), 0x11, 0x22, 0x33};
        source.SetPage(page, bytes);
    }
    Click(form->Command_ReadCard);
    const std::vector<std::uint8_t> read = VectorOf(form->ShownMemory());
    ASSERT_EQ(read.size(), 45u * 4);

    for (const char* name : {"tag.bin", "tag.json"}) {
        SCOPED_TRACE(name);
        Save(Path(name));
        Load(Path(name));
        // After loading, the bytes shown come from the file. Equality with the first read
        // therefore covers saving and loading together, for each layout.
        EXPECT_EQ(VectorOf(form->ShownMemory()), read);
        form->ClearLog();
        Click(form->Command_Compare);
        EXPECT_TRUE(form->LogText().startsWith(
            QStringLiteral("Compare with %1\n").arg(QLatin1String(name))));
        EXPECT_TRUE(form->LogText().endsWith(
            QStringLiteral("  <- card 04 A1 B2 C3 D4 E5 F6: equal, 45 pages\n")))
            << form->LogText().toStdString();
    }
    QFile raw(Path("tag.bin"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The .bin layout is the bare memory with no header: 45 pages of four bytes, 180 in all.
    EXPECT_EQ(raw.size(), 45 * 4);

    device.Board().RemoveCard(FirstUid);
    sim::UltralightMemory& target = Place(sim::CardKind::Ntag213, SecondUid);
    // Taken before the write, as the reference for the pages that the write must leave alone. The
    // second card has its own UID and check bytes, so the dump cannot serve for those.
    const std::vector<std::uint8_t> blank = CardOverSim::Readable(target);
    workbench.messages.QueueConfirm(true);
    // The dump in use is the last one loaded, the JSON file. None of the boxes for lock bytes,
    // one-time bits or configuration is ticked, so only the user pages are candidates.
    Click(form->Command_WriteCard);

    const std::vector<std::uint8_t> after = CardOverSim::Readable(target);
    for (int page = 0; page < 45; ++page) {
        const auto at = static_cast<std::ptrdiff_t>(page * 4);
        // Pages 4-39 must equal the dump; pages 0-3 and 40-44 must still equal the blank card.
        // That makes 40 - 4 = 36 written pages, the number the closing message gives.
        const auto& expected = page >= 4 && page < 40 ? read : blank;
        EXPECT_TRUE(std::equal(after.begin() + at, after.begin() + at + 4, expected.begin() + at))
            << "page " << page;
    }
    ASSERT_FALSE(Informs().empty());
    EXPECT_TRUE(
        Informs().back().startsWith(QStringLiteral("Written and read back equal: 36 pages (4-39)")))
        << Informs().back().toStdString();
}

TEST_F(CardMemoryWindow, MalformedOrMismatchedDumpsAreRefusedAndNothingIsWritten)
{
    sim::UltralightMemory& card = Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> before = CardOverSim::Readable(card);
    // Writes the file and returns its path. The local QFile is destroyed when the lambda returns,
    // which closes and flushes it before Load() opens the path.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message; // the start of the box's text
    };
    // Each file is wrong in one way: ten bytes are not a whole number of four-byte pages, the G in
    // the first block is not a hex digit, and the third file has a well-formed block under a file
    // type that is not mfu.
    const Case cases[] = {
        {"odd.bin", QByteArray(10, '\x01'), "The dump was not loaded: "},
        {"hex.json", R"({"FileType": "mfu", "blocks": {"0": "0011223G", "1": "00112233"}})",
         "The dump was not loaded: "},
        {"other.json", R"({"FileType": "mfc v2", "blocks": {"0": "00112233"}})",
         "The dump was not loaded: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workbench.messages.Clear();
        Load(write(c.name, c.bytes));
        ASSERT_EQ(Informs().size(), 1u);
        EXPECT_TRUE(Informs()[0].startsWith(QLatin1String(c.message)))
            << Informs()[0].toStdString();
        // The box must be longer than the fixed opening, so a reason has to follow it.
        EXPECT_GT(Informs()[0].size(), static_cast<qsizetype>(std::strlen(c.message)));
        // Clicked after the message count was checked, so its own box does not disturb that check;
        // the Clear() at the start of the next pass removes it.
        Click(form->Command_WriteCard); // no dump loaded: only a box
    }
    EXPECT_EQ(WritesSent(), 0);

    // A whole Ultralight dump, and an NTAG213 in the field.
    workbench.messages.Clear();
    // 64 bytes are 16 whole pages, so this file loads. It is the page count of the card in the
    // field that stops the write.
    Load(write("ultralight.bin", QByteArray(16 * 4, '\x00')));
    // A yes is queued so that the write would go ahead if the window did ask. The refusal has to
    // come from the size check and not from a missing answer.
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WriteCard);
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("The dump holds 16 pages, the card 45")));
    EXPECT_EQ(WritesSent(), 0);
    EXPECT_EQ(CardOverSim::Readable(card), before);
}

TEST_F(CardMemoryWindow, OneWayPagesAreWrittenOnlyWhenTickedAndConfirmed)
{
    sim::UltralightMemory& card = Place(sim::CardKind::Ultralight);
    Click(form->Command_ReadCard);
    std::vector<std::uint8_t> dump = VectorOf(form->ShownMemory());
    // The offsets are page * 4 + byte: 10 is page 2, byte 2, the first static lock byte, 12 is the
    // start of page 3 and 16 the start of page 4. 0xF0 sets bits 4-7, one for each of pages 4-7.
    dump[10] = 0xF0; // lock pages 4-7
    dump[12] = 0xE1; // page 3
    dump[16] = 0x42; // page 4
    QFile file(Path("locks.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(dump.data()), static_cast<qint64>(dump.size()));
    file.close();
    Load(Path("locks.bin"));

    // Unticked: only page 4, and the confirmation says nothing of one-way bits.
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WriteCard);
    EXPECT_EQ(card.Page(4)[0], 0x42);
    EXPECT_EQ(card.Page(2)[2], 0x00);
    EXPECT_EQ(card.Page(3)[0], 0x00);

    // Ticked but cancelled: nothing written.
    form->Check_WriteLockBytes->setChecked(true);
    form->Check_WriteOtp->setChecked(true);
    // The unticked write above has already sent commands, so the cancelled attempt is measured
    // against this count rather than against zero.
    const int writesBefore = WritesSent();
    workbench.messages.QueueConfirm(false);
    Click(form->Command_WriteCard);
    const auto& boxes = workbench.messages.ShownBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, QStringLiteral("confirm"));
    EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("one-way")))
        << boxes.back().text.toStdString();
    EXPECT_EQ(WritesSent(), writesBefore);

    // Ticked and confirmed: page 3, then page 2 last.
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WriteCard);
    EXPECT_EQ(card.Page(3)[0], 0xE1);
    EXPECT_EQ(card.Page(2)[2], 0xF0);
    // Newly written lock bits take effect at the tag's next activation. Latch() stands for that
    // step here; without it the written bits need not count as a lock yet.
    card.Latch();
    EXPECT_TRUE(card.PageLocked(4));
}

TEST_F(CardMemoryWindow, ARestoredAuth0ThatProtectsPagesIsWarnedOfInTheConfirmation)
{
    // MF0ICU2 7.5.8: AUTH0, byte 0 of page 2Ah, protects from its page on
    // while below 30h (the value as delivered); the 3DES key it then asks
    // for is never in a dump, and this reader does not write it.
    sim::UltralightMemory& card = Place(sim::CardKind::UltralightC);
    Click(form->Command_ReadCard);
    std::vector<std::uint8_t> dump = VectorOf(form->ShownMemory());
    ASSERT_EQ(dump.size(), 44u * 4);
    ASSERT_EQ(dump[0x2A * 4], 0x30);
    // AUTH0 is at offset 0x2A * 4 = 168. Changing it from 0x30 to 0x10 moves the start of
    // protection from beyond the chip's end to page 16. It is the only byte that differs from the
    // card.
    dump[0x2A * 4] = 0x10;
    QFile file(Path("auth0.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(dump.data()), static_cast<qint64>(dump.size()));
    file.close();
    Load(Path("auth0.bin"));
    form->Check_WriteConfiguration->setChecked(true);

    // Cancelled on purpose: the question must be asked before anything reaches the card, and page
    // 0x2A is checked to be unchanged afterwards.
    workbench.messages.QueueConfirm(false);
    Click(form->Command_WriteCard);
    const auto& boxes = workbench.messages.ShownBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, QStringLiteral("confirm"));
    EXPECT_TRUE(boxes.back().text.contains(
        QStringLiteral("AUTH0 (0x10) makes pages from 16 on need a password or key")))
        << boxes.back().text.toStdString();
    EXPECT_TRUE(boxes.back().text.contains(QStringLiteral("ends up protected")));
    EXPECT_EQ(card.Page(0x2A)[0], 0x30);

    // Without the configuration ticked nothing protects: no such warning.
    form->Check_WriteConfiguration->setChecked(false);
    // With configuration left out, the dump has nothing else that differs from the card. The box
    // count is saved so that the last box examined is known to belong to this click and not to the
    // earlier warning.
    const std::size_t shown = boxes.size();
    Click(form->Command_WriteCard);
    ASSERT_GT(workbench.messages.ShownBoxes().size(), shown);
    EXPECT_FALSE(workbench.messages.ShownBoxes().back().text.contains(QStringLiteral("AUTH0")));
}

TEST_F(CardMemoryWindow, WriteNdefFormatsABlankCardAfterItsOwnConfirmation)
{
    sim::UltralightMemory& card = Place(sim::CardKind::UltralightEv1Large);
    form->Text_NdefContent->setText(QStringLiteral("https://www.example.com/a"));
    // Answers are used in the order queued. Page 3 of the new card is empty, so the window asks
    // about formatting first and about the record second.
    workbench.messages.QueueConfirm(true); // the capability container
    workbench.messages.QueueConfirm(true); // the record
    Click(form->Command_WriteNdef);

    std::vector<std::uint8_t> memory = CardOverSim::Readable(card);
    // The size byte 0x10 stands for 16 * 8 = 128 bytes, the 32 user pages of this chip.
    EXPECT_EQ(card.Page(3), (std::array<std::uint8_t, 4>{0xE1, 0x10, 0x10, 0x00}));
    EXPECT_EQ(FirstRecordText(DecodeType2(TagMemory(memory))),
              "URI record: https://www.example.com/a");
    EXPECT_TRUE(DecodeType2(TagMemory(memory)).findings.empty());

    // Text on the same card, now formatted: one confirmation.
    form->Combo_NdefType->setCurrentIndex(1);
    // Five characters but seven bytes in UTF-8, since ü and ß take two each. A length counted in
    // characters would cut the text short when the card is decoded.
    form->Text_NdefContent->setText(QStringLiteral("Grüße"));
    form->Text_NdefLanguage->setText(QStringLiteral("de"));
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WriteNdef);
    memory = CardOverSim::Readable(card);
    EXPECT_EQ(FirstRecordText(DecodeType2(TagMemory(memory))), "Text record: Grüße");
}

TEST_F(CardMemoryWindow, WriteNdefRefusesWhatDoesNotFitOrMayNotBeWritten)
{
    sim::UltralightMemory& card = Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> before = CardOverSim::Readable(card);
    form->Text_NdefContent->setText(QStringLiteral("https://") + QString(200, QLatin1Char('x')));
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("The record does not fit")));

    // Read-only by its capability container.
    const std::array<std::uint8_t, 4> readOnly{0xE1, 0x10, 0x12, 0x0F};
    card.SetPage(3, readOnly);
    workbench.messages.Clear();
    form->Text_NdefContent->setText(QStringLiteral("https://a.example"));
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].contains(QStringLiteral("read-only")));

    // A locked page in the record's way.
    card.SetPage(3, std::array<std::uint8_t, 4>{0xE1, 0x10, 0x12, 0x00});
    // 0x20 is bit 5, the lock of page 5. The address still in the field needs 17 bytes, so it
    // would occupy pages 4-8 and run into that page after a good page 4.
    ASSERT_EQ(card.Write(2, std::array<std::uint8_t, 4>{0x00, 0x00, 0x20, 0x00}),
              sim::UltralightMemory::Result::Ok);
    card.Latch();
    workbench.messages.Clear();
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("Page 5 is locked")))
        << Informs()[0].toStdString();
    // Covers the three refusals together: each must be decided before the first write, so that no
    // card is left with half a record.
    EXPECT_EQ(WritesSent(), 0);
}

TEST_F(CardMemoryWindow, WriteNdefKeepsToTheUserPagesWhateverTheContainerClaims)
{
    // An NTAG213 (user pages 4-39, 144 bytes) whose page 3 claims 872 bytes.
    sim::UltralightMemory& card = Place(sim::CardKind::Ntag213);
    // 0x6D is 109, and 109 * 8 = 872 bytes, about six times what the chip has.
    card.SetPage(3, std::array<std::uint8_t, 4>{0xE1, 0x10, 0x6D, 0x00});
    const std::vector<std::uint8_t> before = CardOverSim::Readable(card);
    // One step beyond the limit: 142 characters, 1 prefix code, 4 bytes of record header, 2 of TLV
    // header and 1 terminator make 150. By the container's claim this would fit, so the refusal
    // shows that the chip's own size is used.
    form->Text_NdefContent->setText(QStringLiteral("https://") + QString(142, QLatin1Char('a')));
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Informs().size(), 1u);
    const QString refusal = Informs()[0];
    EXPECT_TRUE(refusal.contains(QStringLiteral("needs 150 bytes, and there is room for 144")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("(E1 10 6D 00) is wrong: it claims 872 bytes")))
        << refusal.toStdString();
    EXPECT_EQ(WritesSent(), 0);
    // The NDEF view names the container as wrong too.
    const auto problems = form->Tree_Ndef->findItems(QStringLiteral("Problem"), Qt::MatchExactly);
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems[0]->text(1).contains(QStringLiteral("872 bytes claimed")));

    // A record that fits goes to pages 4-39; the dynamic lock and
    // configuration pages behind them stay as they were.
    workbench.messages.Clear();
    // Six characters fewer give exactly 144 bytes, which fill all 36 user pages. This is the
    // largest record that fits, and the one most likely to touch page 40 if a boundary is off by
    // one.
    form->Text_NdefContent->setText(QStringLiteral("https://") + QString(136, QLatin1Char('a')));
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Confirms().size(), 1u);
    EXPECT_TRUE(Confirms()[0].contains(QStringLiteral("to pages 4-39 of the card")))
        << Confirms()[0].toStdString();
    const std::vector<std::uint8_t> after = CardOverSim::Readable(card);
    // Compares everything from byte 160 on, which is page 40, the dynamic lock page, to the end of
    // the memory.
    EXPECT_TRUE(std::equal(after.begin() + 40 * 4, after.end(), before.begin() + 40 * 4));
}

TEST_F(CardMemoryWindow, CompareReadsTheCardAgainAndNamesIt)
{
    Place(sim::CardKind::Ultralight);
    Click(form->Command_ReadCard);
    LoadDump("ul.bin", VectorOf(form->ShownMemory()));

    // The card taken away: no comparison with the earlier read.
    device.Board().RemoveCard(FirstUid);
    form->ClearLog();
    workbench.messages.Clear();
    Click(form->Command_Compare);
    EXPECT_FALSE(form->LogText().contains(QStringLiteral("equal")))
        << form->LogText().toStdString();
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(
        Informs()[0].startsWith(QStringLiteral("No card was read, so nothing was compared")))
        << Informs()[0].toStdString();

    // Another card in its place: compared, and named (its UID in pages 0-1, BCC1 in page 2).
    Place(sim::CardKind::Ultralight, SecondUid);
    form->ClearLog();
    Click(form->Command_Compare);
    // Both cards are otherwise blank, so only the UID and its check bytes can differ. BCC1 of the
    // second card is 33 ^ 44 ^ 55 ^ 66 = 44 against 04 on the first, which brings page 2 into the
    // list.
    EXPECT_TRUE(form->LogText().contains(
        QStringLiteral("  <- card 04 11 22 33 44 55 66: 3 of 16 pages differ: 0-2")))
        << form->LogText().toStdString();
    EXPECT_TRUE(form->Label_Shown->text().startsWith(QStringLiteral("Card 04 11 22 33 44 55 66")));
}

// The map keeps its cells from one read to the next: nothing of a locked
// tag's shading, a comparison's marks or a larger tag's rows may stay.
TEST_F(CardMemoryWindow, ARowShowsItsOwnPageAloneAfterWhatTheMapShowedBefore)
{
    // NTAG21x static lock byte 0 (page 2, byte 2) bits 4-5: pages 4-5 read-only.
    sim::UltralightMemory& ntag = Place(sim::CardKind::Ntag215);
    ASSERT_EQ(ntag.Write(2, std::array<std::uint8_t, 4>{0x00, 0x00, 0x30, 0x00}),
              sim::UltralightMemory::Result::Ok);
    Click(form->Command_ReadCard);
    ASSERT_EQ(form->Table_Memory->rowCount(), 135);
    // An unset cell returns a default QBrush. This check makes sure that page 4 really is shaded
    // now, because the later test for no shading would otherwise prove nothing.
    EXPECT_NE(form->Table_Memory->item(4, Form_CardMemory::ColumnData)->background(), QBrush());
    const QString ntagNotes = form->Text_Locks->toPlainText();
    std::vector<std::uint8_t> dump = VectorOf(form->ShownMemory());
    // XOR with 0xFF changes the byte whatever its value, so page 6 is certain to differ.
    dump[6 * 4] ^= 0xFF;
    LoadDump("ntag.bin", dump);
    Click(form->Command_Compare);
    // ASSERT and not EXPECT: the second half of the test looks for leftovers of this comparison,
    // and it means nothing unless the marks were there.
    ASSERT_FALSE(form->Table_Memory->isColumnHidden(Form_CardMemory::ColumnDump));
    ASSERT_FALSE(Cell(6, Form_CardMemory::ColumnDump).isEmpty());

    device.Board().RemoveCard(FirstUid);
    sim::UltralightMemory& ultralight = Place(sim::CardKind::Ultralight, SecondUid);
    // Page 6 is the page that carried the comparison mark. Its new bytes are the ASCII codes of
    // Orva, so both the hex and the text column must have been rewritten.
    ASSERT_EQ(ultralight.Write(6, std::array<std::uint8_t, 4>{0x4F, 0x72, 0x76, 0x61}),
              sim::UltralightMemory::Result::Ok);
    Click(form->Command_ReadCard);
    ASSERT_EQ(form->Table_Memory->rowCount(), 16);
    EXPECT_TRUE(form->Table_Memory->isColumnHidden(Form_CardMemory::ColumnDump));
    EXPECT_NE(form->Text_Locks->toPlainText(), ntagNotes);
    EXPECT_EQ(Cell(6, Form_CardMemory::ColumnData), QStringLiteral("4F 72 76 61"));
    EXPECT_EQ(Cell(6, Form_CardMemory::ColumnAscii), QStringLiteral("Orva"));
    EXPECT_EQ(Cell(4, Form_CardMemory::ColumnRole), QStringLiteral("user data"));
    for (int page = 0; page < 16; ++page)
        EXPECT_TRUE(Cell(page, Form_CardMemory::ColumnDump).isEmpty()) << page;
    // MF0ICU1 user pages 4-15: no lock bit set on this card.
    for (int page = 4; page < 16; ++page) {
        EXPECT_TRUE(Cell(page, Form_CardMemory::ColumnLock).isEmpty()) << page;
        // Includes the hidden dump column, since a mark left there would reappear with the next
        // comparison.
        for (int column = 0; column <= Form_CardMemory::ColumnDump; ++column)
            EXPECT_EQ(form->Table_Memory->item(page, column)->background(), QBrush())
                << page << ", " << column;
    }
}

TEST_F(CardMemoryWindow, CompareWithFileMarksWhereTheMapAndAFileDiffer)
{
    // Writes the bytes to a file, runs the menu command on it and returns the log of that run
    // alone. The menu action is found by its object name, and trigger() runs its handler before
    // returning.
    const auto compare = [this](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        QFile file(Path(name.c_str()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        form->ClearLog();
        workbench.messages.QueueOpenFile(Path(name.c_str()));
        form->Menu_Card->findChild<QAction*>(QStringLiteral("mnu_CardCompareFile"))->trigger();
        return form->LogText();
    };
    // Nothing shown yet: nothing to compare, and no file asked for.
    workbench.messages.Clear();
    // No file is queued for this call. The refusal must come before the dialog would open.
    form->Menu_Card->findChild<QAction*>(QStringLiteral("mnu_CardCompareFile"))->trigger();
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].startsWith(QStringLiteral("Read a card or load a dump first")));

    Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);
    const std::vector<std::uint8_t> card = VectorOf(form->ShownMemory());
    ASSERT_EQ(card.size(), 45u * 4);
    EXPECT_TRUE(compare("same.bin", card).contains(QStringLiteral("  <- equal, 45 pages")));

    // NTAG213 datasheet 8.5: PWD (page 2Bh) reads as zeros, so a file's
    // password is no difference; page 5 is user memory.
    std::vector<std::uint8_t> other = card;
    // Two pages are changed but only page 5 may be reported: the first byte of page 0x2B lies in
    // the password, which the map cannot show.
    other[5 * 4] ^= 0xFF;
    other[0x2B * 4] = 0x12;
    const QString log = compare("other.bin", other);
    EXPECT_TRUE(log.contains(QStringLiteral("Compare with File other.bin")));
    EXPECT_TRUE(log.contains(QStringLiteral("  <- 1 of 45 pages differ: 5"))) << log.toStdString();

    // Against fewer pages: the pages the file lacks differ, and the sizes are named.
    other.resize(16 * 4);
    other[5 * 4] = card[5 * 4];
    const QString shorter = compare("short.bin", other);
    EXPECT_TRUE(shorter.contains(QStringLiteral("  <- the file holds 16 pages, the map 45")))
        << shorter.toStdString();
    EXPECT_EQ(WritesSent(), 0);
}

TEST_F(CardMemoryWindow, AfterACardSwapTheSummaryKeepsTheWrittenCardApart)
{
    Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);
    std::vector<std::uint8_t> dump = VectorOf(form->ShownMemory());
    // Fills bytes 16-159, pages 4-39, with their own offsets, so every user page differs from the
    // new card and there are well over ten pages to write before the swap.
    for (std::size_t i = 4 * 4; i < 40 * 4; ++i)
        dump[i] = static_cast<std::uint8_t>(i);
    LoadDump("data.bin", dump);

    // The control code, the read for the write (activation, 11 READs), the
    // write's activation, then WRITE and READ a page: another card in the
    // field after the tenth page.
    int writes = 0;
    hook.beforeWrite = [&](int) {
        // The left side is tested first, so writes goes up only when the last recorded command is
        // 0xA0; the READ that checks each page is not counted. The swap happens at the eleventh,
        // when ten pages have been written.
        if (hook.Commands().back() == 0xA0 && ++writes == 11) {
            device.Board().RemoveCard(FirstUid);
            Place(sim::CardKind::Ntag213, SecondUid);
        }
    };
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WriteCard);
    // The lambda holds a reference to the local variable writes, while hook belongs to the fixture
    // and outlives the test body. Closing the window in TearDown() must not call it any more.
    hook.beforeWrite = nullptr;

    ASSERT_FALSE(Informs().empty());
    const QString summary = Informs().back();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("The card written was 04 A1 B2 C3 D4 E5 F6:")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("The card now in the field is another one, 04 11 "
                                                "22 33 44 55 66: the memory shown is that "
                                                "card's, not what was written.")))
        << summary.toStdString();
    // Guards the wording: a parenthesis nested at the end of another would show up as two closing
    // ones in a row.
    EXPECT_FALSE(summary.contains(QStringLiteral("))"))) << summary.toStdString();
    EXPECT_EQ(form->Text_UID->text(), QStringLiteral("04 11 22 33 44 55 66"));
}

TEST_F(CardMemoryWindow, WritePageWritesTheChosenPageWithTheGuardsOfWriteToCard)
{
    sim::UltralightMemory& card = Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);
    // Making a cell current fills in the page number and the page's bytes, so an edit starts from
    // what the map shows.
    form->Table_Memory->setCurrentCell(20, Form_CardMemory::ColumnData);
    EXPECT_EQ(form->Spin_Page->value(), 20);
    EXPECT_EQ(form->Text_PageData->text(), Cell(20, Form_CardMemory::ColumnData));

    // Mixed case and uneven spacing on purpose: the field accepts both, and the card must receive
    // DE AD BE EF.
    form->Text_PageData->setText(QStringLiteral("de ad BEEF"));
    workbench.messages.QueueConfirm(true);
    Click(form->Command_WritePage);
    EXPECT_EQ(card.Page(20), (std::array<std::uint8_t, 4>{0xDE, 0xAD, 0xBE, 0xEF}));
    ASSERT_FALSE(Informs().empty());
    EXPECT_TRUE(
        Informs().back().startsWith(QStringLiteral("Written and read back equal: 1 page (20)")))
        << Informs().back().toStdString();
    EXPECT_EQ(Cell(20, Form_CardMemory::ColumnData), QStringLiteral("DE AD BE EF"));

    // Refused before anything is sent: the serial number, digits that are
    // not hex digits (an Arabic-Indic zero), too few digits.
    const int writes = WritesSent();
    // The first two rows have valid bytes and a forbidden page, the last two a writable page and
    // bad bytes, so each refusal has one cause. DEADBEE plus the Arabic-Indic zero is eight
    // characters long; only a check for real hex digits catches it, not one for length or for
    // Unicode digits.
    const struct {
        int page;
        QString bytes;
        const char* message;
    } refused[] = {
        {0, QStringLiteral("00 00 00 00"), "Pages 0 and 1 hold the serial number"},
        {1, QStringLiteral("00 00 00 00"), "Pages 0 and 1 hold the serial number"},
        {21, QStringLiteral("DEADBEE") + QChar(0x0660), "Type the page's four bytes"},
        {21, QStringLiteral("DEADBE"), "Type the page's four bytes"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        workbench.messages.Clear();
        form->Spin_Page->setValue(r.page);
        form->Text_PageData->setText(r.bytes);
        Click(form->Command_WritePage);
        ASSERT_EQ(Informs().size(), 1u);
        EXPECT_TRUE(Informs()[0].startsWith(QLatin1String(r.message)))
            << Informs()[0].toStdString();
    }
    // Compared with the count after the first, successful write: none of the four refusals may
    // have sent another.
    EXPECT_EQ(WritesSent(), writes);

    // A lock page only after the one-way confirmation: cancelled, nothing written.
    workbench.messages.Clear();
    form->Spin_Page->setValue(2);
    // F0 in byte 2 would lock pages 4-7 for good, so writing this page by hand must raise the same
    // one-way question as a dump does.
    form->Text_PageData->setText(QStringLiteral("00 00 F0 00"));
    workbench.messages.QueueConfirm(false);
    Click(form->Command_WritePage);
    ASSERT_EQ(Confirms().size(), 1u);
    EXPECT_TRUE(Confirms()[0].contains(QStringLiteral("one-way"))) << Confirms()[0].toStdString();
    EXPECT_EQ(WritesSent(), writes);
    EXPECT_EQ(card.Page(2)[2], 0x00);
}

TEST_F(CardMemoryWindow, OnePageDifferingIsAskedForAsOnePage)
{
    Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);
    std::vector<std::uint8_t> dump = VectorOf(form->ShownMemory());
    // Byte 80 is the first byte of page 20. It is the sole difference, so the question has to use
    // the singular and name the file.
    dump[20 * 4] ^= 0xFF;
    LoadDump("one.bin", dump);
    workbench.messages.QueueConfirm(false);
    Click(form->Command_WriteCard);
    ASSERT_EQ(Confirms().size(), 1u);
    EXPECT_TRUE(Confirms()[0].startsWith(QStringLiteral("Write page 20 of one.bin")))
        << Confirms()[0].toStdString();
}

TEST_F(CardMemoryWindow, TagTextIsShownEscaped)
{
    // https://bank.example/ + ESC [ 2 J + U+202E + "txt.exe" in a URI record.
    sim::UltralightMemory& card = Place(sim::CardKind::Ntag213);
    // The bytes E2 80 AE are U+202E in UTF-8, which reverses the display direction; 1B is the
    // escape character. The tail is 27 bytes long.
    const std::string tail = "bank.example/\x1B[2J\xE2\x80\xAEtxt.exe";
    std::vector<std::uint8_t> data = {0x03, static_cast<std::uint8_t>(5 + tail.size()), 0xD1,
                                      0x01, static_cast<std::uint8_t>(1 + tail.size()), 'U',
                                      0x04};
    data.insert(data.end(), tail.begin(), tail.end());
    data.push_back(0xFE);
    // Rounds up to whole pages: 7 + 27 + 1 = 35 bytes become 36, so the loop below can take four
    // bytes at a time without running past the end. They fill pages 4-12.
    data.resize((data.size() + 3) / 4 * 4, 0x00);
    for (std::size_t i = 0; i < data.size(); i += 4)
        card.SetPage(4 + static_cast<int>(i / 4),
                     std::array<std::uint8_t, 4>{data[i], data[i + 1], data[i + 2], data[i + 3]});
    Click(form->Command_ReadCard);

    const auto uri = form->Tree_Ndef->findItems(QStringLiteral("URI record"),
                                                Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(uri.size(), 1);
    // The doubled backslashes are part of the expected text: the control characters must appear as
    // visible escapes and not take effect in the tree.
    EXPECT_EQ(uri[0]->text(1), QStringLiteral("https://bank.example/\\x1B[2J\\u202Etxt.exe"));
}

} // namespace

namespace {

// Looks the action up by object name, including in submenus. findChild() returns null for an
// unknown name and the callers use the result directly, so renaming an action means changing the
// names here.
QAction* CardAction(Form_CardMemory& form, const char* name)
{
    return form.Menu_Card->findChild<QAction*>(QLatin1String(name));
}

// A Wi-Fi record and a vCard in one message from the window, then the NDEF
// area made read-only: the question says it cannot be undone and names
// the kind; a later Write NDEF is refused as read-only.
TEST_F(CardMemoryWindow, WriteNdefWritesSeveralRecordsOfTheNewKindsAndLockMakesThemReadOnly)
{
    Place(sim::CardKind::Ntag215);
    EXPECT_FALSE(form->Text_NdefDetail->isVisible());
    EXPECT_FALSE(form->Combo_WifiAuth->isVisible());
    EXPECT_FALSE(form->Label_NdefMessage->isVisible());

    form->Combo_NdefType->setCurrentIndex(2); // Wi-Fi
    EXPECT_TRUE(form->Text_NdefDetail->isVisible());
    EXPECT_TRUE(form->Combo_WifiAuth->isVisible());
    form->Text_NdefContent->setText(QStringLiteral("Home"));
    form->Text_NdefDetail->setText(QStringLiteral("12345678"));
    // Sets the Wi-Fi record aside for the message and makes the fields free for another one. The
    // label appears to show that a record is waiting.
    CardAction(*form, "mnu_CardAddNdefRecord")->trigger();
    EXPECT_TRUE(form->Label_NdefMessage->isVisible());

    form->Combo_NdefType->setCurrentIndex(3); // vCard
    EXPECT_TRUE(form->Text_NdefMail->isVisible());
    form->Text_NdefContent->setText(QStringLiteral("Jane Doe"));
    form->Text_NdefDetail->setText(QStringLiteral("+4930"));
    form->Text_NdefMail->setText(QStringLiteral("jane@example.org"));
    // One answer is enough: this tag already has a capability container, as the first read test
    // shows, so there is no formatting question.
    workbench.messages.QueueConfirm(true);
    // Write NDEF takes the waiting record and the one still in the fields, in that order, so the
    // vCard does not have to be added first.
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Confirms().size(), 1u) << (Informs().empty() ? "" : Informs()[0].toStdString());
    EXPECT_TRUE(Confirms()[0].contains(QStringLiteral("the Wi-Fi record \"Home\" and the vCard "
                                                      "record \"Jane Doe\"")))
        << Confirms()[0].toStdString();

    // Decodes what the card itself holds, not what the window displays, so the check does not
    // depend on the window's own reading.
    const NdefContent content = DecodeType2(
        TagMemory(CardOverSim::Readable(*device.Board().FindCard(FirstUid)->Ultralight())));
    EXPECT_TRUE(content.findings.empty());
    // ASSERT, because the records are indexed below without a range check.
    ASSERT_EQ(content.tlvs.at(0).records.size(), 2u);
    EXPECT_EQ(content.tlvs[0].records[0].kind, RecordKind::Wifi);
    EXPECT_EQ(content.tlvs[0].records[0].fields.at(0).value, "Home");
    EXPECT_EQ(content.tlvs[0].records[1].kind, RecordKind::Vcard);
    EXPECT_EQ(content.tlvs[0].records[1].fields.at(2).value, "jane@example.org");
    // The waiting records are gone once written; otherwise the next Write NDEF would send them
    // again.
    EXPECT_FALSE(form->Label_NdefMessage->isVisible());

    workbench.messages.Clear();
    workbench.messages.QueueConfirm(false);
    CardAction(*form, "mnu_CardLockNdef")->trigger();
    ASSERT_EQ(Confirms().size(), 1u);
    EXPECT_TRUE(Confirms()[0].contains(QStringLiteral("cannot be undone")));
    EXPECT_TRUE(Confirms()[0].contains(QStringLiteral("NTAG215")));
    // The range begins at page 3 because its access byte changes as well; the user pages of this
    // chip are 4-129.
    EXPECT_TRUE(Confirms()[0].contains(QStringLiteral("pages 3-129")));
    workbench.messages.Clear();
    // The cancelled attempt must not have been remembered as consent, so the question has to come
    // up a second time before the lock goes ahead.
    workbench.messages.QueueConfirm(true);
    CardAction(*form, "mnu_CardLockNdef")->trigger();
    ASSERT_EQ(Confirms().size(), 1u); // asked again
    EXPECT_EQ(device.Board().FindCard(FirstUid)->Ultralight()->Page(3)[3], 0x0F);

    workbench.messages.Clear();
    // Back to the URI type, so the fields hold a valid short record and only the card's read-only
    // state can stop it.
    form->Combo_NdefType->setCurrentIndex(0);
    form->Text_NdefContent->setText(QStringLiteral("https://a.example"));
    Click(form->Command_WriteNdef);
    ASSERT_EQ(Informs().size(), 1u);
    EXPECT_TRUE(Informs()[0].contains(QStringLiteral("read-only")));
}

} // namespace

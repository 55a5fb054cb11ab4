// The Card Memory window's dump files: Save Dump offers the layouts by name
// with a proposed name, Load Dump filters by their extensions, both go
// through the file layer (a FIFO is never written over, a symbolic link is
// written through), and a loaded file's header is shown and saved back.
#include "cardmemory/Form_CardMemory.h"
#include "tags/tests/CardOverSim.h"
#include "tags/tests/MemoryBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

class CardMemoryFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<Form_CardMemory>(sim.workbench, nullptr);
        form->show();
    }
    void TearDown() override
    {
        form->close();
        form.reset();
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    ScriptedMessageBoxes& Messages() { return sim.workbench.messages; }
    const ScriptedMessageBoxes::Shown& LastBox() { return Messages().ShownBoxes().back(); }
    QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    CardOverSim sim;
    std::unique_ptr<Form_CardMemory> form;
};

TEST_F(CardMemoryFiles, SaveOffersTheLayoutsByNameAndWritesTheOneChosen)
{
    sim.Place(sim::CardKind::Ntag215);
    Click(form->Command_ReadCard);

    Messages().QueueSaveFileOfType(Path("card"), 2);
    Click(form->Command_SaveDump);
    const auto& box = LastBox();
    EXPECT_EQ(box.kind, QStringLiteral("save, confirm replace"));
    EXPECT_EQ(box.filters, (QStringList{QStringLiteral("Proxmark3 JSON (*.json)"),
                                        QStringLiteral("Proxmark3 binary with header (*.bin)"),
                                        QStringLiteral("Flipper NFC (*.nfc)"),
                                        QStringLiteral("Raw pages (*.bin)")}));
    EXPECT_EQ(box.selectedFilter, 0);
    EXPECT_EQ(box.proposedName, QStringLiteral("hf-mfu-04A1B2C3D4E5F6-dump.json"));
    // The Flipper type chosen for a name without an extension: its extension added.
    EXPECT_TRUE(Content(Path("card.nfc")).startsWith("Filetype: Flipper NFC device\n"));
    EXPECT_TRUE(
        form->LogText().contains(QStringLiteral("Save Dump card.nfc\n  <- 135 pages, Flipper NFC")))
        << form->LogText().toStdString();

    Messages().QueueOpenFile(Path("card.nfc"));
    Click(form->Command_LoadDump);
    EXPECT_EQ(LastBox().kind, QStringLiteral("open"));
    EXPECT_EQ(LastBox().filters.first(), QStringLiteral("Dump files (*.json *.bin *.nfc)"));
    EXPECT_EQ(LastBox().filters.last(), QStringLiteral("All files (*)"));
    EXPECT_EQ(VectorOf(form->ShownMemory()), CardOverSim::Readable(sim.Memory()));
    EXPECT_EQ(form->Text_Kind->text(), QStringLiteral("NTAG215 (135 pages)"));
}

// A name typed with a dump extension is saved in that extension's layout,
// whatever type is selected: Flipper NFC starts "Filetype: Flipper NFC
// device" (its NfcFileFormats.md), Proxmark3 JSON with '{', raw pages with
// page 0 (UID 04 A1 B2, BCC0), the Proxmark3 binary with its 56-byte header.
TEST_F(CardMemoryFiles, TheNameTypedDecidesTheLayoutOverTheTypeSelected)
{
    sim.Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);
    struct Case {
        const char* name;
        int filter; // 0 JSON, 1 Proxmark3 binary, 2 Flipper, 3 raw
        QByteArray start;
        int size; // -1: any
    };
    const Case cases[] = {
        {"tag.nfc", 0, "Filetype: Flipper NFC device\n", -1},
        {"tag.json", 2, "{", -1},
        {"dump.bin", 0, QByteArray::fromHex("04A1B2"), 45 * 4},
        {"dump2.bin", 2, QByteArray::fromHex("04A1B2"), 45 * 4},
        {"pm3.bin", 1, QByteArray(), 56 + 45 * 4},
        {"upper.NFC", 3, "Filetype: Flipper NFC device\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().QueueSaveFileOfType(Path(c.name), c.filter);
        Click(form->Command_SaveDump);
        const QByteArray content = Content(Path(c.name));
        EXPECT_TRUE(content.startsWith(c.start)) << content.left(40).toStdString();
        if (c.size >= 0) {
            EXPECT_EQ(content.size(), c.size);
        }
    }
}

// As every file dialog: Save Dump and Load Dump open in the folder of the
// dump file last chosen with either.
TEST_F(CardMemoryFiles, TheDumpDialogsOpenWhereTheLastDumpWasChosen)
{
    sim.Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString saved = other.filePath(QStringLiteral("tag.json"));
    Messages().QueueSaveFileOfType(saved, 0);
    Click(form->Command_SaveDump);

    Messages().QueueOpenFile(saved);
    Click(form->Command_LoadDump);
    EXPECT_EQ(LastBox().kind, QStringLiteral("open"));
    EXPECT_EQ(LastBox().folder, QFileInfo(other.path()).absoluteFilePath());

    Messages().QueueOpenFile(Path("none.json"));
    Click(form->Command_LoadDump);
    Messages().QueueSaveFileOfType(QString(), 0);
    Click(form->Command_SaveDump);
    EXPECT_EQ(LastBox().kind, QStringLiteral("save, confirm replace"));
    EXPECT_EQ(LastBox().folder, QFileInfo(dir.path()).absoluteFilePath())
        << "the folder of the file last opened, though it could not be read";
}

TEST_F(CardMemoryFiles, SavesGoThroughTheFileLayer)
{
    sim.Place(sim::CardKind::Ntag213);
    Click(form->Command_ReadCard);

    const QString fifo = Path("pipe.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Messages().QueueSaveFileOfType(fifo, 0);
    Click(form->Command_SaveDump);
    EXPECT_EQ(LastBox().kind, QStringLiteral("inform"));
    EXPECT_TRUE(LastBox().text.startsWith(QStringLiteral("The dump was not saved: ")))
        << LastBox().text.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the FIFO is still there, not replaced";

    const QString target = Path("target.bin");
    ASSERT_TRUE(QFile::link(target, Path("link.bin")));
    Messages().QueueSaveFileOfType(Path("link.bin"), 3);
    Click(form->Command_SaveDump);
    EXPECT_TRUE(QFileInfo(Path("link.bin")).isSymLink());
    const QByteArray raw = Content(target);
    EXPECT_EQ(raw.size(), 45 * 4);
    EXPECT_TRUE(raw.startsWith(QByteArray::fromHex("04A1B2")));
}

// A Proxmark3 binary dump of an NTAG213 with the 56-byte header of its
// doc/mfu_binary_format_notes.md: version[8] at 0, the last page's number
// at 11, signature[32] at 12; then the pages.
TEST_F(CardMemoryFiles, AHeaderIsShownAndSavedBackOnlyWithItsOwnDump)
{
    sim::UltralightMemory& card = sim.Place(sim::CardKind::Ntag213);
    QByteArray file(56, '\0');
    const QByteArray version = QByteArray::fromHex("0004040201000F03");
    file.replace(0, 8, version);
    file[11] = 44;
    file.replace(12, 32, QByteArray(32, '\x5A'));
    const std::vector<std::uint8_t> pages = CardOverSim::Readable(card);
    file.append(reinterpret_cast<const char*>(pages.data()), static_cast<qsizetype>(pages.size()));
    QFile out(Path("hf-mfu-dump.bin"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(file), file.size());
    out.close();

    Messages().QueueOpenFile(Path("hf-mfu-dump.bin"));
    Click(form->Command_LoadDump);
    EXPECT_EQ(form->Text_Kind->text(), QStringLiteral("NTAG213 (45 pages)"));
    EXPECT_EQ(form->Text_UID->text(), QStringLiteral("04 A1 B2 C3 D4 E5 F6"));
    const QString shown = form->Text_DumpFile->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Proxmark3 binary, 56-byte header\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("GET_VERSION: 00 04 04 02 01 00 0F 03")));

    // Saved as loaded, the proposal is its own layout, and the header goes along.
    Messages().QueueSaveFileOfType(Path("again.json"), 0);
    Click(form->Command_SaveDump);
    EXPECT_EQ(LastBox().selectedFilter, 1);
    EXPECT_TRUE(Content(Path("again.json")).contains(R"("Version": "0004040201000F03")"));

    // The card read instead: its save holds nothing of the file.
    Click(form->Command_ReadCard);
    EXPECT_TRUE(form->Text_DumpFile->toPlainText().isEmpty());
    Messages().QueueSaveFileOfType(Path("card.json"), 0);
    Click(form->Command_SaveDump);
    EXPECT_FALSE(Content(Path("card.json")).contains("\"Version\""));
}

} // namespace

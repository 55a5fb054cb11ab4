// Card Memory's "Batch Write..." over the in-process board: tags placed in
// turn are written from the template, read back and logged; Stop and closing
// end the run; the lock question and the errors found before the run start
// nothing.
#include "cardmemory/Dialog_BatchWrite.h"
#include "cardmemory/Form_CardMemory.h"
#include "tags/tests/CardOverSim.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
const sim::Bytes ThirdUid{0x04, 0xC0, 0x22, 0x33, 0x44, 0x55, 0x66};

// Page 4 on after a URI record for "https://" + rest: the NDEF Message TLV
// (03, length), the record as the NFC Forum URI RTD lays it out (header D1:
// MB, ME, SR, well-known type; type length 01; payload length; type 55 "U";
// identifier code 04 for "https://"; the rest), then the Terminator TLV FE.
Bytes UriTlv(std::uint8_t tlvLength, std::uint8_t payloadLength, const std::string& rest)
{
    Bytes tlv(rest.begin(), rest.end());
    const Bytes header{0x03, tlvLength, 0xD1, 0x01, payloadLength, 0x55, 0x04};
    tlv.insert(tlv.begin(), header.begin(), header.end());
    tlv.push_back(0xFE);
    return tlv;
}

class BatchWriteDialog : public ::testing::Test, public CardOverSim {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<Form_CardMemory>(workbench, nullptr);
        form->show();
        auto* entry = form->Menu_Card->findChild<QAction*>(QStringLiteral("mnu_CardBatchWrite"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QStringLiteral("Batch Write..."));
        entry->trigger();
        dialog = form->findChild<Dialog_BatchWrite*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal()) << "Card Memory's own reads and writes wait meanwhile";
    }
    void TearDown() override
    {
        form->close();
        form.reset();
    }

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    bool WaitForRows(int rows)
    {
        return QTest::qWaitFor([&] { return dialog->Table_Tags->rowCount() >= rows; }, 10000);
    }
    bool WaitForEnd()
    {
        return QTest::qWaitFor([&] { return !dialog->IsRunning(); }, 10000);
    }
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int column = 0; column <= Dialog_BatchWrite::ColumnReason; ++column)
            cells << dialog->Table_Tags->item(row, column)->text();
        return cells;
    }
    // The first bytes from page 4 on of a tag's pages.
    static Bytes DataArea(const Bytes& pages, std::size_t bytes)
    {
        return {pages.begin() + 16, pages.begin() + 16 + static_cast<long>(bytes)};
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QString WriteFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    std::vector<QString> Boxes(const char* kind) const
    {
        std::vector<QString> texts;
        for (const auto& box : workbench.messages.ShownBoxes()) {
            if (box.kind == QLatin1String(kind))
                texts.push_back(box.text);
        }
        return texts;
    }
    // Lets the event loop run, so a step could happen if a timer were on.
    void Settle() { QTest::qWait(3 * Dialog_BatchWrite::StepIntervalMs); }

    QTemporaryDir dir;
    std::unique_ptr<Form_CardMemory> form;
    QPointer<Dialog_BatchWrite> dialog;
};

TEST_F(BatchWriteDialog, TwoTagsPlacedInTurnAreWrittenVerifiedAndLogged)
{
    dialog->Text_Template->setText(QStringLiteral("https://orvanta.example/t/{n}?u={uid}"));
    dialog->Spin_Start->setValue(7);
    dialog->Spin_Count->setValue(2);
    dialog->Text_LogFile->setText(Path("batch.csv"));
    Click(dialog->Command_Start);
    ASSERT_TRUE(dialog->IsRunning());
    EXPECT_FALSE(dialog->Command_Start->isEnabled());
    EXPECT_TRUE(dialog->Command_Stop->isEnabled());
    EXPECT_EQ(dialog->Label_State->text(), QStringLiteral("Place a tag on the reader."));

    Place(sim::CardKind::Ntag213);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(dialog->Label_State->text(),
              QStringLiteral("Take the tag away, then place the next one."));
    const Bytes firstTag = Readable(Memory());
    Remove();
    Place(sim::CardKind::Ntag213, SecondUid);
    ASSERT_TRUE(WaitForRows(2));
    ASSERT_TRUE(WaitForEnd()) << "two tags were asked for";

    EXPECT_EQ(Row(0), (QStringList{"7", "04 A1 B2 C3 D4 E5 F6", "verified",
                                   "https://orvanta.example/t/7?u=04A1B2C3D4E5F6", ""}));
    EXPECT_EQ(Row(1), (QStringList{"8", "04 11 22 33 44 55 66", "verified",
                                   "https://orvanta.example/t/8?u=04112233445566", ""}));
    // 36 bytes after "https://": payload 37 (25h), record 41 (29h).
    const Bytes first = UriTlv(0x29, 0x25, "orvanta.example/t/7?u=04A1B2C3D4E5F6");
    EXPECT_EQ(DataArea(firstTag, first.size()), first);
    const Bytes second = UriTlv(0x29, 0x25, "orvanta.example/t/8?u=04112233445566");
    EXPECT_EQ(DataArea(Readable(Memory(SecondUid)), second.size()), second);
    EXPECT_EQ(dialog->Label_Tally->text(),
              QStringLiteral("2 tags written (2 verified, 0 locked, 0 not verified), 0 skipped, "
                             "0 refused, 0 failed"));
    EXPECT_EQ(dialog->Label_State->text(), QStringLiteral("Done: 2 tags written."));
    EXPECT_EQ(dialog->Spin_Start->value(), 9) << "another run goes on from the next number";
    EXPECT_TRUE(dialog->Command_Start->isEnabled());

    QFile log(Path("batch.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("time,uid,number,content,result,reason"));
    const QString stamp = QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d,)");
    EXPECT_TRUE(QRegularExpression(stamp
                                   + QStringLiteral("04A1B2C3D4E5F6,7,https://orvanta.example/t/"
                                                    "7\\?u=04A1B2C3D4E5F6,verified,$"))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_TRUE(QRegularExpression(stamp
                                   + QStringLiteral("04112233445566,8,https://orvanta.example/t/"
                                                    "8\\?u=04112233445566,verified,$"))
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], QString());
}

// CSV rows fill the template one a tag; a card of another kind is refused
// with its reason, takes no row, and the run goes on until the rows run out.
TEST_F(BatchWriteDialog, CsvRowsFillTheTemplateAndARefusedCardTakesNone)
{
    dialog->Text_Template->setText(QStringLiteral("https://{host}/{n:03}"));
    dialog->Text_Csv->setText(
        WriteFile("rows.csv", "host,name\r\na.example,Hall A\r\nb.example,\"Hall B, east\"\r\n"));
    Click(dialog->Command_Start);
    ASSERT_TRUE(dialog->IsRunning());

    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {1, 2, 3, 4})),
              sim::PlaceResult::Placed);
    ASSERT_TRUE(WaitForRows(1));
    device.Board().RemoveCard(sim::Bytes{1, 2, 3, 4});
    Place(sim::CardKind::Ntag213);
    ASSERT_TRUE(WaitForRows(2));
    Remove();
    Place(sim::CardKind::Ntag213, SecondUid);
    ASSERT_TRUE(WaitForEnd()) << "the file has two rows";

    ASSERT_EQ(dialog->Table_Tags->rowCount(), 3);
    EXPECT_EQ(Row(0), (QStringList{"1", "01 02 03 04", "refused", "",
                                   "Not a tag of the Ultralight family (SAK 08)."}));
    EXPECT_EQ(Row(1),
              (QStringList{"1", "04 A1 B2 C3 D4 E5 F6", "verified", "https://a.example/001", ""}));
    EXPECT_EQ(Row(2),
              (QStringList{"2", "04 11 22 33 44 55 66", "verified", "https://b.example/002", ""}));
    // "a.example/001": 13 bytes after "https://", payload 14 (0Eh), record 18 (12h).
    const Bytes second = UriTlv(0x12, 0x0E, "b.example/002");
    EXPECT_EQ(DataArea(Readable(Memory(SecondUid)), second.size()), second);
    EXPECT_EQ(dialog->Label_Tally->text(),
              QStringLiteral("2 tags written (2 verified, 0 locked, 0 not verified), 0 skipped, "
                             "1 refused, 0 failed"));
}

// A message file goes onto every tag as it stands: the NFC Forum Text RTD's
// record for "Hello" in English (D1 01 08 54, status 02: UTF-8 and a
// two-letter language, "en", "Hello").
TEST_F(BatchWriteDialog, AMessageFileIsWrittenAsItStands)
{
    const Bytes record{0xD1, 0x01, 0x08, 0x54, 0x02, 0x65, 0x6E, 0x48, 0x65, 0x6C, 0x6C, 0x6F};
    dialog->Combo_Content->setCurrentIndex(Dialog_BatchWrite::KindMessage);
    EXPECT_FALSE(dialog->Text_Template->isEnabled());
    EXPECT_FALSE(dialog->Text_Csv->isEnabled());
    dialog->Text_File->setText(WriteFile(
        "hello.ndef", QByteArray(reinterpret_cast<const char*>(record.data()), record.size())));
    dialog->Spin_Count->setValue(1);
    Place(sim::CardKind::Ntag215);
    Click(dialog->Command_Start);
    ASSERT_TRUE(WaitForEnd());

    ASSERT_EQ(dialog->Table_Tags->rowCount(), 1);
    EXPECT_EQ(Row(0)[Dialog_BatchWrite::ColumnResult], QStringLiteral("verified"));
    Bytes tlv{0x03, 0x0C};
    tlv.insert(tlv.end(), record.begin(), record.end());
    tlv.push_back(0xFE);
    EXPECT_EQ(DataArea(Readable(Memory()), tlv.size()), tlv);
}

// A blank MIFARE Ultralight (MF0ICU1: 48 bytes of user memory, pages 4-15)
// gets a capability container only when the box allows the one-way write:
// E1 magic, 10 version 1.0, 06 for 6 x 8 data bytes, 00 full access (NFC
// Forum Type 2 Tag, capability container).
TEST_F(BatchWriteDialog, ABlankTagIsFormattedOnlyWhenAllowed)
{
    const struct {
        bool format;
        const char* result;
        Bytes page3;
    } cases[] = {
        {false, "refused", {0x00, 0x00, 0x00, 0x00}},
        {true, "verified", {0xE1, 0x10, 0x06, 0x00}},
    };
    dialog->Text_Template->setText(QStringLiteral("https://o.example/{n}"));
    dialog->Spin_Count->setValue(1);
    for (const auto& c : cases) {
        Place(sim::CardKind::Ultralight);
        dialog->Check_Format->setChecked(c.format);
        Click(dialog->Command_Start);
        ASSERT_TRUE(WaitForRows(1));
        Click(dialog->Command_Stop);
        const QStringList row = Row(0);
        EXPECT_EQ(row[Dialog_BatchWrite::ColumnResult], QLatin1String(c.result))
            << row.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(row[Dialog_BatchWrite::ColumnReason].isEmpty(), c.format);
        const Bytes pages = Readable(Memory());
        EXPECT_EQ(Bytes(pages.begin() + 12, pages.begin() + 16), c.page3) << c.format;
        Remove();
    }
}

// A dump's data pages go onto every tag, whatever UID the dump was read from:
// a raw dump (the pages one after the other) of an NTAG213 whose pages 4-7
// hold the Text RTD record above.
TEST_F(BatchWriteDialog, ADumpsDataPagesGoOntoTheTag)
{
    Place(sim::CardKind::Ntag213);
    Bytes dump = Readable(Memory());
    Remove();
    const Bytes pages4To7{0x03, 0x0C, 0xD1, 0x01, 0x08, 0x54, 0x02, 0x65,
                          0x6E, 0x48, 0x65, 0x6C, 0x6C, 0x6F, 0xFE, 0x00};
    std::copy(pages4To7.begin(), pages4To7.end(), dump.begin() + 16);
    dialog->Combo_Content->setCurrentIndex(Dialog_BatchWrite::KindDump);
    dialog->Text_File->setText(
        WriteFile("tag.bin", QByteArray(reinterpret_cast<const char*>(dump.data()), dump.size())));
    dialog->Spin_Count->setValue(1);
    Place(sim::CardKind::Ntag213, SecondUid);
    Click(dialog->Command_Start);
    ASSERT_TRUE(WaitForEnd());

    ASSERT_EQ(dialog->Table_Tags->rowCount(), 1);
    EXPECT_EQ(Row(0)[Dialog_BatchWrite::ColumnResult], QStringLiteral("verified"))
        << Row(0).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(DataArea(Readable(Memory(SecondUid)), pages4To7.size()), pages4To7);
}

// The log is the record of the run: once it cannot be written (here: the
// file was deleted under the run), the run stops after the tag in hand.
TEST_F(BatchWriteDialog, ALogThatCannotBeWrittenStopsTheRun)
{
    dialog->Text_Template->setText(QStringLiteral("https://orvanta.example/{n}"));
    dialog->Text_LogFile->setText(Path("run.csv"));
    Click(dialog->Command_Start);
    Place(sim::CardKind::Ntag213);
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_TRUE(QFile::remove(Path("run.csv")));
    Remove();
    Place(sim::CardKind::Ntag213, SecondUid);
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(dialog->Table_Tags->rowCount(), 2);
    EXPECT_EQ(dialog->Label_State->text(),
              QStringLiteral("Stopped: the log file could not be written."));
    ASSERT_EQ(Boxes("inform").size(), 1u);
    EXPECT_TRUE(Boxes("inform")[0].startsWith(
        QStringLiteral("The log file could not be written, so the run was stopped: ")))
        << Boxes("inform")[0].toStdString();
    EXPECT_FALSE(dialog->Timer_Step->isActive());
}

TEST_F(BatchWriteDialog, StopAndClosingEndTheRunAndStartGoesOnFromTheNextNumber)
{
    dialog->Text_Template->setText(QStringLiteral("https://orvanta.example/{n:03}"));
    ASSERT_EQ(dialog->Spin_Count->value(), 0) << "until stopped";
    Click(dialog->Command_Start);
    Place(sim::CardKind::Ntag213);
    ASSERT_TRUE(WaitForRows(1));
    Click(dialog->Command_Stop);
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_FALSE(dialog->Timer_Step->isActive());
    EXPECT_EQ(dialog->Label_State->text(), QStringLiteral("Stopped."));
    EXPECT_TRUE(dialog->Command_Start->isEnabled());
    EXPECT_FALSE(dialog->Command_Stop->isEnabled());
    EXPECT_EQ(dialog->Spin_Start->value(), 2);

    Remove();
    Place(sim::CardKind::Ntag213, SecondUid);
    const Bytes untouched = Readable(Memory(SecondUid));
    Settle();
    EXPECT_EQ(dialog->Table_Tags->rowCount(), 1);
    EXPECT_EQ(Readable(Memory(SecondUid)), untouched) << "stopped: no tag is written";

    Click(dialog->Command_Start);
    ASSERT_TRUE(WaitForRows(1)) << "a new run, a new table";
    EXPECT_EQ(Row(0)[Dialog_BatchWrite::ColumnNumber], QStringLiteral("2"));
    EXPECT_EQ(Row(0)[Dialog_BatchWrite::ColumnContent],
              QStringLiteral("https://orvanta.example/002"));

    // Closing the dialog while the run goes on ends it.
    Remove(SecondUid);
    dialog->close();
    ASSERT_FALSE(dialog.isNull()) << "deleted later";
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_FALSE(dialog->Timer_Step->isActive());
    Place(sim::CardKind::Ntag213, ThirdUid);
    const Bytes third = Readable(Memory(ThirdUid));
    Settle();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(Readable(Memory(ThirdUid)), third);
}

TEST_F(BatchWriteDialog, TheLockIsConfirmedOnceAndRefusedStartsNothing)
{
    dialog->Text_Template->setText(QStringLiteral("https://orvanta.example/{n}"));
    dialog->Spin_Count->setValue(1);
    dialog->Check_Lock->setChecked(true);
    dialog->Text_LogFile->setText(Path("locked.csv"));
    Place(sim::CardKind::Ntag213);
    const Bytes before = Readable(Memory());

    workbench.messages.QueueConfirm(false);
    Click(dialog->Command_Start);
    ASSERT_EQ(Boxes("confirm").size(), 1u);
    EXPECT_TRUE(Boxes("confirm")[0].contains(QStringLiteral("cannot be undone")))
        << Boxes("confirm")[0].toStdString();
    EXPECT_FALSE(dialog->IsRunning());
    Settle();
    EXPECT_EQ(dialog->Table_Tags->rowCount(), 0);
    EXPECT_EQ(Readable(Memory()), before);
    EXPECT_FALSE(QFile::exists(Path("locked.csv"))) << "no log without a run";

    workbench.messages.QueueConfirm(true);
    Click(dialog->Command_Start);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Boxes("confirm").size(), 2u) << "one question a run, none a tag";
    ASSERT_EQ(dialog->Table_Tags->rowCount(), 1);
    EXPECT_EQ(Row(0)[Dialog_BatchWrite::ColumnResult], QStringLiteral("locked"));
    const Bytes after = Readable(Memory());
    // NFC Forum Type 2 Tag: CC byte 3 0Fh, no write access; NTAG213 datasheet
    // 8.5.2: static lock bytes (page 2 bytes 2 and 3) all set.
    EXPECT_EQ(after[3 * 4 + 3], 0x0F);
    EXPECT_EQ(after[2 * 4 + 2], 0xFF);
    EXPECT_EQ(after[2 * 4 + 3], 0xFF);
    EXPECT_TRUE(QFile::exists(Path("locked.csv")));
}

// What keeps a run from starting is said before the first tag, and no tag
// lying on the reader is touched.
TEST_F(BatchWriteDialog, ErrorsFoundBeforeTheRunAreShownAndNothingStarts)
{
    const struct {
        int kind;
        const char* pattern;
        const char* csv; // nullptr: no CSV file
        const char* language;
        const char* expected;
    } cases[] = {
        {Dialog_BatchWrite::KindUri, "https://orvanta.example/{n", nullptr, "en",
         "The template has a { without its }: {n."},
        {Dialog_BatchWrite::KindUri, "https://orvanta.example/{url}", nullptr, "en",
         "The template names {url}, which is neither uid, n nor a column of the CSV file."},
        {Dialog_BatchWrite::KindUri, "https://{host}/{city}", "host\na.example\n", "en",
         "The template names {city}, which is neither uid, n nor a column of the CSV file."},
        {Dialog_BatchWrite::KindText, "{name}", "name\n\"Hall A\n", "en",
         "Line 2 of the CSV file opens a quote that is never closed."},
        {Dialog_BatchWrite::KindUri, "{name}", "name\n", "en",
         "The CSV file has a header and no rows."},
        {Dialog_BatchWrite::KindUri, "", nullptr, "en",
         "Type the template first: the URI each tag gets, with {n}, {uid} or the CSV file's "
         "columns in it."},
        {Dialog_BatchWrite::KindText, "Hall {n}", nullptr, "",
         "The language code must be 1 to 63 characters. Nothing was written."},
        {Dialog_BatchWrite::KindMessage, "", nullptr, "en", "Choose the NDEF message file first."},
        {Dialog_BatchWrite::KindDump, "", nullptr, "en", "Choose the dump file first."},
    };
    Place(sim::CardKind::Ntag213);
    const Bytes before = Readable(Memory());
    for (const auto& c : cases) {
        workbench.messages.Clear();
        dialog->Combo_Content->setCurrentIndex(c.kind);
        dialog->Text_Template->setText(QString::fromUtf8(c.pattern));
        dialog->Text_Csv->setText(c.csv ? WriteFile("rows.csv", c.csv) : QString());
        dialog->Text_Language->setText(QLatin1String(c.language));
        Click(dialog->Command_Start);
        EXPECT_FALSE(dialog->IsRunning()) << c.pattern;
        ASSERT_EQ(Boxes("inform").size(), 1u) << c.pattern;
        EXPECT_EQ(Boxes("inform")[0], QString::fromUtf8(c.expected)) << c.pattern;
    }
    Settle();
    EXPECT_EQ(dialog->Table_Tags->rowCount(), 0);
    EXPECT_EQ(Readable(Memory()), before);
}

// The link closed: a run does not start, and one that goes on stops at the
// next look at the field.
TEST_F(BatchWriteDialog, AClosedLinkPreventsOrEndsTheRun)
{
    dialog->Text_Template->setText(QStringLiteral("https://orvanta.example/{n}"));
    Click(dialog->Command_Start);
    ASSERT_TRUE(dialog->IsRunning());
    ASSERT_TRUE(workbench.CloseLink());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(dialog->Label_State->text(),
              QStringLiteral("Stopped: the reader's interface is closed."));

    Click(dialog->Command_Start);
    EXPECT_FALSE(dialog->IsRunning());
    ASSERT_EQ(Boxes("inform").size(), 1u);
    EXPECT_EQ(
        Boxes("inform")[0],
        QStringLiteral("Open the reader's interface first: a batch is written on the reader."));
}

// Files that cannot serve: the reason from the file layer or the message
// check, and nothing starts.
TEST_F(BatchWriteDialog, AFileThatCannotServeIsRefusedBeforeTheRun)
{
    const struct {
        int kind;
        QByteArray content; // empty: no file at all
        const char* expectedStart;
    } cases[] = {
        {Dialog_BatchWrite::KindMessage, {}, "The NDEF message file was not read: "},
        // A short record whose payload runs past the end of the file.
        {Dialog_BatchWrite::KindMessage, QByteArray("\xD1\x01\x08\x54\x02", 5),
         "The file is no well-formed NDEF message. Nothing was written."},
        {Dialog_BatchWrite::KindDump, {}, "The dump was not loaded: "},
    };
    Place(sim::CardKind::Ntag213);
    const Bytes before = Readable(Memory());
    for (const auto& c : cases) {
        workbench.messages.Clear();
        dialog->Combo_Content->setCurrentIndex(c.kind);
        dialog->Text_File->setText(c.content.isEmpty() ? Path("missing")
                                                       : WriteFile("message.ndef", c.content));
        Click(dialog->Command_Start);
        EXPECT_FALSE(dialog->IsRunning());
        ASSERT_EQ(Boxes("inform").size(), 1u);
        EXPECT_TRUE(Boxes("inform")[0].startsWith(QLatin1String(c.expectedStart)))
            << Boxes("inform")[0].toStdString();
    }
    // A log that cannot be opened: the run would lose its rows.
    workbench.messages.Clear();
    dialog->Combo_Content->setCurrentIndex(Dialog_BatchWrite::KindUri);
    dialog->Text_Template->setText(QStringLiteral("https://orvanta.example/{n}"));
    dialog->Text_LogFile->setText(Path("no-such-folder/log.csv"));
    Click(dialog->Command_Start);
    EXPECT_FALSE(dialog->IsRunning());
    ASSERT_EQ(Boxes("inform").size(), 1u);
    EXPECT_EQ(Boxes("inform")[0],
              QStringLiteral("The log file cannot be opened, so the run did not start: No such "
                             "file or directory"));

    Settle();
    EXPECT_EQ(dialog->Table_Tags->rowCount(), 0);
    EXPECT_EQ(Readable(Memory()), before);
}

} // namespace

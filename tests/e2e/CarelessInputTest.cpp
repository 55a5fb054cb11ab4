// Careless input: text pasted or typed where the windows expect hex digits,
// page names or 16 display characters. Whatever lands in a box, the wire
// carries only bytes the box stood for, pages 0 to 15 (2 to 15 for a write),
// and exactly the 16 bytes of a display line.
#include "access/Form_Access_Control.h"
#include "tests/e2e/MisbehavingBoard.h"
#include "tests/support/FakeWorkbench.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Ways a text gets into a box without the key filter's say.
enum class Paste { Insert, SetText, Clipboard };
const Paste AllPastes[] = {Paste::Insert, Paste::SetText, Paste::Clipboard};

const char* PasteName(Paste how)
{
    switch (how) {
    case Paste::Insert:
        return "insert";
    case Paste::SetText:
        return "setText";
    case Paste::Clipboard:
        return "clipboard";
    }
    return "?";
}

// The first 40 characters of a text in brackets, for a trace. Put together
// as a QString: a literal in front of a std::string temporary (operator+
// inserting at its start) draws a false -Wrestrict from GCC 12 at -O3.
std::string Bracketed(const QString& text)
{
    return (QLatin1Char('[') + text.left(40) + QLatin1Char(']')).toStdString();
}

// Replaces the box's text with the pasted one, as the user would: select
// all, paste.
void PasteInto(QLineEdit* box, const QString& text, Paste how)
{
    box->setFocus();
    switch (how) {
    case Paste::Insert: // a middle-click or drag, which no key event announces
        box->selectAll();
        box->insert(text);
        break;
    case Paste::SetText:
        box->setText(text);
        break;
    case Paste::Clipboard:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keySequence(box, QKeySequence::Paste);
        break;
    }
}

// Texts a careless hand puts anywhere: letters, junk, non-Latin-1, long
// strings, nothing.
const QStringList CarelessTexts = {
    QString(),
    QStringLiteral("ZZ"),
    QStringLiteral("ab"),
    QStringLiteral("x1"),
    QStringLiteral("1G"),
    QStringLiteral(" 7"),
    QStringLiteral("-1"),
    QStringLiteral("FF"),
    QStringLiteral("0A"),
    QStringLiteral("5"),
    QString::fromUtf8("\xC3\xA9\xC3\xA9"),         // éé
    QString::fromUtf8("\xE2\x82\xAC"),             // €
    QString::fromUtf8("\xF0\x9F\x98\x80"),         // an emoji, two UTF-16 units
    QString::fromUtf8("\xD0\x96\xD0\xB8\xD0\xB2"), // Cyrillic
    QStringLiteral("\t\r\n"),
    QString(5000, QLatin1Char('9')),
};

bool IsHexPair(const QString& text)
{
    static const QRegularExpression pair(QStringLiteral("^[0-9A-F]{0,2}$"));
    return pair.match(text).hasMatch();
}

// Requests with the given command byte among everything written.
std::vector<ByteBuffer> RequestsOf(const ScriptedDevice& device, std::uint8_t command)
{
    std::vector<ByteBuffer> found;
    for (const ByteBuffer& w : device.Writes())
        if (w.size() >= 3 && w[1] == command)
            found.push_back(w);
    return found;
}

constexpr std::uint8_t ReadPagesCmd = 0x30;
constexpr std::uint8_t WritePageCmd = 0xA0;
constexpr std::uint8_t WriteConfigCmd = 0xF5;

class CarelessInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        reader.board.PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, {4, 1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(bench.OpenLink());
    }

    ScriptedDevice device;
    MisbehavingBoard reader{device};
    FakeWorkbench bench{device};
};

// ------------------------------------------------------------ Ultralight

TEST_F(CarelessInput, PastedHexBoxTextIsWrittenOnlyWhenItIsAHexPair)
{
    Form_MifareUltraLight form(bench, nullptr);
    form.show();
    form.Command_ActiveCard->click();
    for (Paste how : AllPastes) {
        for (const QString& text : CarelessTexts) {
            SCOPED_TRACE(std::string(PasteName(how)) + " [" + text.toStdString() + "]");
            form.Combo_MF_UL_Page_Write->setCurrentIndex(4);
            QLineEdit* box = form.Text_WR_DATA_HEX[1];
            PasteInto(box, text, how);
            EXPECT_LE(box->text().size(), 2);
            // A key released in the box rebuilds the ASCII box from it once
            // the user changed the box's text: a paste the key filter lets
            // through (it swallows Ctrl+V), never the window's own setText.
            QTest::keyRelease(box, Qt::Key_Shift);
            if (how == Paste::Insert) {
                EXPECT_EQ(form.Text_MF_UL_Write_ASCII->text().size(), 4);
            }

            const QString held = box->text();
            device.ClearRecords();
            form.Command_MF_UL_Write->click();
            const std::vector<ByteBuffer> writes = RequestsOf(device, WritePageCmd);
            if (!IsHexPair(held)) {
                EXPECT_TRUE(writes.empty());
                continue;
            }
            ASSERT_EQ(writes.size(), 1u);
            ASSERT_EQ(writes[0].size(), 20u);
            EXPECT_EQ(writes[0][3], 4);
            EXPECT_EQ(writes[0][5], held.isEmpty() ? 0 : held.toInt(nullptr, 16));
        }
    }
}

TEST_F(CarelessInput, PastedAsciiTextFillsTheHexBoxesWithBytes)
{
    Form_MifareUltraLight form(bench, nullptr);
    form.show();
    form.Command_ActiveCard->click();
    for (Paste how : AllPastes) {
        for (const QString& text : CarelessTexts) {
            SCOPED_TRACE(std::string(PasteName(how)) + " [" + text.toStdString() + "]");
            form.Combo_MF_UL_Page_Write->setCurrentIndex(5);
            PasteInto(form.Text_MF_UL_Write_ASCII, text, how);
            QTest::keyRelease(form.Text_MF_UL_Write_ASCII, Qt::Key_Shift);
            const QString held = form.Text_MF_UL_Write_ASCII->text();
            ASSERT_LE(held.size(), 4);

            // Each character stands for its 8-bit code, "?" outside it; the
            // page's other bytes are 0. Text the window set itself is no
            // edit: the hex boxes keep their 00.
            ByteBuffer expected;
            if (how != Paste::SetText)
                for (QChar c : held)
                    expected.push_back(c.unicode() <= 0xFF ? static_cast<std::uint8_t>(c.unicode())
                                                           : std::uint8_t{'?'});
            expected.resize(4, 0x00);
            device.ClearRecords();
            form.Command_MF_UL_Write->click();
            const std::vector<ByteBuffer> writes = RequestsOf(device, WritePageCmd);
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0][3], 5);
            EXPECT_EQ(ByteBuffer(writes[0].begin() + 4, writes[0].begin() + 8), expected);
        }
    }
}

TEST_F(CarelessInput, TypedPageTextNeverSendsAPageOutsideTheCard)
{
    Form_MifareUltraLight form(bench, nullptr);
    form.show();
    form.Command_ActiveCard->click();
    QStringList pageTexts = CarelessTexts;
    pageTexts << "16"
              << "255"
              << "4294967300"
              << "Page 16 (Data)"
              << "Page 1 (Serial Number)"
              << "  page 9 (data) "
              << "Page 4 (Data)x"
              << "0x05"
              << "+3"
              << "1e1";
    for (const QString& text : pageTexts) {
        SCOPED_TRACE(Bracketed(text));
        device.ClearRecords();
        form.Combo_MF_UL_Page_Read->setCurrentIndex(6);
        form.Combo_MF_UL_Page_Read->setEditText(text);
        form.Command_MF_UL_Read->click();
        for (const ByteBuffer& r : RequestsOf(device, ReadPagesCmd))
            EXPECT_LE(r[3], 15);

        form.Combo_MF_UL_Page_Write->setCurrentIndex(6);
        form.Combo_MF_UL_Page_Write->setEditText(text);
        form.Command_MF_UL_Write->click();
        for (const ByteBuffer& w : RequestsOf(device, WritePageCmd)) {
            EXPECT_GE(w[3], 2);
            EXPECT_LE(w[3], 15);
        }
    }
}

// ------------------------------------------------------------ Access Control

QLineEdit* UidBox(const Form_Access_Control& w, int slot)
{
    return w.Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)];
}

TEST_F(CarelessInput, PastedDisplayLineWritesSixteenBytesOfItsOwnLine)
{
    Form_Access_Control window(bench, nullptr);
    window.show();
    window.Timer_Read_LPC_EEPROM_Config_Timer();
    QStringList lineTexts = CarelessTexts;
    lineTexts << "Seventeen chars!!" << QString(400, QLatin1Char('#'))
              << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                   "e aus K\xC3\xB6ln")
              << QString::fromUtf8("\xC4\x80\xC7\xBF\xE2\x82\xAC"
                                   "abc"); // U+0100, U+01FF, €
    for (Paste how : AllPastes) {
        for (const QString& text : lineTexts) {
            SCOPED_TRACE(std::string(PasteName(how)) + " [" + text.left(40).toStdString() + "]");
            QLineEdit* box = window.TextLCD_Display_CardPolling2;
            PasteInto(box, text, how);
            const QString held = box->text();
            EXPECT_LE(held.size(), 16);

            device.ClearRecords();
            bench.messages.Clear();
            window.Command_Write_LCD_Config_CardPolling->click();
            const std::vector<ByteBuffer> writes = RequestsOf(device, WriteConfigCmd);
            if (held.isEmpty()) {
                EXPECT_TRUE(writes.empty());
                continue;
            }
            const bool ascii = std::all_of(held.begin(), held.end(), [](QChar c) {
                return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
            });
            // A line with a character the display cannot show is not written,
            // and the user is told.
            if (writes.empty()) {
                EXPECT_FALSE(ascii) << "a line of printable ASCII is written";
                EXPECT_FALSE(bench.messages.ShownBoxes().empty());
                continue;
            }
            ASSERT_EQ(writes.size(), 16u);
            for (std::size_t i = 0; i < writes.size(); ++i) {
                const int address = writes[i][3] * 256 + writes[i][4];
                EXPECT_EQ(address, 360 + static_cast<int>(i));
                // No byte can end the line early (0x00) or turn it into the
                // reader's default text (0xFF first); printable ASCII is
                // stored as its code, the rest padded with spaces.
                const std::uint8_t byte = writes[i][5];
                EXPECT_NE(byte, 0x00) << "byte " << i;
                if (i == 0) {
                    EXPECT_NE(byte, 0xFF);
                }
                const qsizetype at = static_cast<qsizetype>(i);
                if (at >= held.size()) {
                    EXPECT_EQ(byte, ' ') << "byte " << i;
                } else if (held[at].unicode() >= 0x20 && held[at].unicode() <= 0x7E) {
                    EXPECT_EQ(byte, held[at].unicode()) << "byte " << i;
                }
            }
            EXPECT_EQ(window.Label_LCD_Default_CardPolling2->text(), "User Text active");
        }
    }
}

TEST_F(CarelessInput, TextTypedIntoTheRemoveCardListRemovesNoOtherCard)
{
    Form_Access_Control window(bench, nullptr);
    window.show();
    window.Timer_Read_LPC_EEPROM_Config_Timer();
    QStringList typed = CarelessTexts;
    typed << "Card 0"
          << "Card 11"
          << "Card 4"
          << "card 4"
          << "All"
          << "All Cards "
          << "10"
          << "Card 1x";
    for (const QString& text : typed) {
        SCOPED_TRACE(Bracketed(text));
        for (int slot = 0; slot < 10; ++slot)
            UidBox(window, slot)->setText(QStringLiteral("0%1 0%1 0%1 0%1 ").arg(slot));
        window.Combo_RemoveCard->setCurrentIndex(1); // "Card 2"
        window.Combo_RemoveCard->setFocus();
        window.Combo_RemoveCard->lineEdit()->selectAll();
        window.Combo_RemoveCard->lineEdit()->insert(text);
        device.ClearRecords();
        window.Command_RemoveCard->click();

        // The text names no entry, or another one than the selected: the
        // list and the reader stay as they were.
        for (int slot = 0; slot < 10; ++slot)
            EXPECT_EQ(UidBox(window, slot)->text(), QStringLiteral("0%1 0%1 0%1 0%1 ").arg(slot));
        EXPECT_TRUE(RequestsOf(device, WriteConfigCmd).empty());
    }
}

} // namespace

// The page editor and "Write": list choice, key filter, colours, both rebuild
// directions, confirmations, caption and result, refusal, editor reset.
#include "ultralight/tests/UltralightFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

namespace {

const QColor White(255, 255, 255);

class PageWriteTest : public UltralightTest {
protected:
    QColor ButtonFace() const { return form->palette().color(QPalette::Button); }
    QColor Colour(QLineEdit* box) const { return box->palette().color(QPalette::Base); }
    QLineEdit* Hex(int i) const { return form->Text_WR_DATA_HEX[static_cast<std::size_t>(i)]; }

    void SetHex(const QStringList& texts)
    {
        for (int i = 0; i < 4; ++i)
            Hex(i)->setText(texts.at(i));
    }
    QStringList HexTexts() const
    {
        return {Hex(0)->text(), Hex(1)->text(), Hex(2)->text(), Hex(3)->text()};
    }
    void ChoosePage(int page) { form->Combo_MF_UL_Page_Write->setCurrentIndex(page); }

    ByteBuffer WriteRequest(std::uint8_t page, std::array<std::uint8_t, 4> data)
    {
        // Made at its full size: growing a braced vector draws a false
        // -Warray-bounds from GCC 12 at -O3.
        ByteBuffer frame(20, 0x00);
        const std::uint8_t head[] = {0xA5, 0xA0, 0x11, page, data[0], data[1], data[2], data[3]};
        std::copy(std::begin(head), std::end(head), frame.begin());
        return frame;
    }

    void ExpectEditorReset()
    {
        EXPECT_EQ(HexTexts(), (QStringList{"00", "00", "00", "00"}));
        EXPECT_TRUE(form->Text_MF_UL_Write_ASCII->text().isEmpty());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Colour(Hex(i)), White) << i;
        EXPECT_EQ(Colour(form->Text_MF_UL_Write_ASCII), White);
    }
};

TEST_F(PageWriteTest, ChoosingAPageEnablesWriteFromPageTwoOn)
{
    for (int page : {0, 1, 2, 3, 4, 15, 1, 9}) {
        ChoosePage(page);
        EXPECT_EQ(form->Command_MF_UL_Write->isEnabled(), page >= 2) << page;
    }
    // Typing into the list leaves the button as it is.
    ChoosePage(0);
    form->Combo_MF_UL_Page_Write->lineEdit()->clear();
    QTest::keyClicks(form->Combo_MF_UL_Page_Write->lineEdit(), QStringLiteral("Page 4 (Data)"));
    EXPECT_FALSE(form->Command_MF_UL_Write->isEnabled());
    ChoosePage(5);
    form->Combo_MF_UL_Page_Write->lineEdit()->clear();
    QTest::keyClicks(form->Combo_MF_UL_Page_Write->lineEdit(), QStringLiteral("0"));
    EXPECT_TRUE(form->Command_MF_UL_Write->isEnabled());
}

TEST_F(PageWriteTest, HexKeyFilter)
{
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {
        {"7B", "7B"}, {"b", "B"}, {"af", "AF"}, {"x", "x"},   {"X", ""},     {"g", ""},
        {"-", ""},    {" ", ""},  {"g7", "7"},  {"1x", "1x"}, {"9z3", "93"}, {"cde", "CD"},
    };
    for (const auto& c : cases) {
        Hex(1)->clear();
        QTest::keyClicks(Hex(1), QString::fromLatin1(c.keys));
        EXPECT_EQ(Hex(1)->text().toStdString(), c.text) << c.keys;
    }
    // Backspace passes the filter.
    Hex(2)->setText(QStringLiteral("AB"));
    Hex(2)->end(false);
    QTest::keyClick(Hex(2), Qt::Key_Backspace);
    EXPECT_EQ(Hex(2)->text(), "A");
    // Keys that type nothing (caret, delete forward) are not filtered.
    Hex(2)->home(false);
    QTest::keyClick(Hex(2), Qt::Key_Delete);
    EXPECT_EQ(Hex(2)->text(), "");
}

TEST_F(PageWriteTest, TypingColoursTheSideTypedIntoWhite)
{
    ASSERT_NE(ButtonFace(), White);
    QTest::keyClick(Hex(0), Qt::Key_G); // swallowed, colours all the same
    EXPECT_EQ(Hex(0)->text(), "00");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Colour(Hex(i)), White);
    EXPECT_EQ(Colour(form->Text_MF_UL_Write_ASCII), ButtonFace());

    QTest::keyClicks(form->Text_MF_UL_Write_ASCII, QStringLiteral("A"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Colour(Hex(i)), ButtonFace());
    EXPECT_EQ(Colour(form->Text_MF_UL_Write_ASCII), White);

    // A key release alone does not recolour.
    QTest::keyRelease(Hex(3), Qt::Key_Shift);
    EXPECT_EQ(Colour(Hex(3)), ButtonFace());
    EXPECT_EQ(Colour(form->Text_MF_UL_Write_ASCII), White);
}

TEST_F(PageWriteTest, HexKeyReleaseRebuildsTheAsciiBox)
{
    const struct {
        QStringList hex;
        QString ascii;
    } cases[] = {
        {{"41", "42", "43", "44"}, "ABCD"},
        {{"21", "7F", "7E", "30"}, QStringLiteral("!") + QChar(0x7F) + QStringLiteral("~0")},
        {{"20", "00", "80", "FF"}, "    "},
        {{"5", "", "A", "61"}, "   a"},
        {{"x", "1x", "4x", "ab"}, "    "}, // not hex pairs
    };
    for (const auto& c : cases) {
        // Boxes 1 to 3 as they stand, box 0 typed: its last key rebuilds.
        SetHex(c.hex);
        Hex(0)->clear();
        form->Text_MF_UL_Write_ASCII->setText(QStringLiteral("old"));
        QTest::keyClicks(Hex(0), c.hex.at(0));
        EXPECT_EQ(form->Text_MF_UL_Write_ASCII->text(), c.ascii) << c.hex.join(',').toStdString();
    }
    // Backspace is an edit too.
    SetHex({"41", "42", "43", "44"});
    Hex(1)->end(false);
    QTest::keyClick(Hex(1), Qt::Key_Backspace);
    EXPECT_EQ(form->Text_MF_UL_Write_ASCII->text(), "A CD");
    // Typing into a box rebuilds as the key comes up.
    SetHex({"41", "42", "43", "44"});
    Hex(3)->clear();
    QTest::keyClicks(Hex(3), QStringLiteral("5a"));
    EXPECT_EQ(form->Text_MF_UL_Write_ASCII->text(), "ABCZ");
}

TEST_F(PageWriteTest, AsciiKeyReleaseFillsTheHexBoxes)
{
    SetHex({"11", "22", "33", "44"});
    QTest::keyClicks(form->Text_MF_UL_Write_ASCII, QStringLiteral("A"));
    EXPECT_EQ(HexTexts(), (QStringList{"41", "22", "33", "44"}));
    QTest::keyClicks(form->Text_MF_UL_Write_ASCII, QStringLiteral("B"));
    EXPECT_EQ(HexTexts(), (QStringList{"41", "42", "33", "44"}));
    // Deleting a character does not reset the box it stood for.
    QTest::keyClick(form->Text_MF_UL_Write_ASCII, Qt::Key_Backspace);
    EXPECT_EQ(HexTexts(), (QStringList{"41", "42", "33", "44"}));
    // The box takes four characters at most.
    QTest::keyClicks(form->Text_MF_UL_Write_ASCII, QStringLiteral("yz!?"));
    EXPECT_EQ(form->Text_MF_UL_Write_ASCII->text(), "Ayz!");
    EXPECT_EQ(HexTexts(), (QStringList{"41", "79", "7A", "21"}));

    // Codes below 16 as one digit; a character outside the 8-bit code page
    // as "?". The box holds a tab and an e acute; the euro sign is typed.
    form->Text_MF_UL_Write_ASCII->setText(QStringLiteral("\t") + QChar(0xE9));
    QTest::sendKeyEvent(QTest::Click, form->Text_MF_UL_Write_ASCII, Qt::Key_unknown,
                        QString(QChar(0x20AC)), Qt::NoModifier);
    EXPECT_EQ(HexTexts(), (QStringList{"9", "E9", "3F", "21"}));
    // An empty box changes no hex box.
    form->Text_MF_UL_Write_ASCII->setText(QStringLiteral("Q"));
    form->Text_MF_UL_Write_ASCII->end(false);
    QTest::keyClick(form->Text_MF_UL_Write_ASCII, Qt::Key_Backspace);
    EXPECT_TRUE(form->Text_MF_UL_Write_ASCII->text().isEmpty());
    EXPECT_EQ(HexTexts(), (QStringList{"9", "E9", "3F", "21"}));
}

TEST_F(PageWriteTest, WriteLogsCaptionAndResultSendsTwentyBytesAndResets)
{
    const struct {
        int page;
        QStringList hex;
        ByteBuffer answer;
        std::array<std::uint8_t, 4> data;
        const char* log;
    } cases[] = {
        {4,
         {"41", "42", "43", "44"},
         AnswerFrame(0),
         {0x41, 0x42, 0x43, 0x44},
         "Write Page 4(Data: 0x41 42 43 44   ASCII: ABCD)  <- OK: \r\n"},
        {12,
         {"5", "", "0A", "E9"},
         AnswerFrame(0),
         {0x05, 0x00, 0x0A, 0xE9},
         "Write Page 12(Data: 0x05 00 0A E9   ASCII: ...\xE9)  <- OK: \r\n"},
        {15,
         {"20", "7F", "FF", "00"},
         AnswerFrame(0x01),
         {0x20, 0x7F, 0xFF, 0x00},
         "Write Page 15(Data: 0x20 7F FF 00   ASCII:  \x7F\xFF.)  <- Error: 0x1 No Card "
         "present\r\n"},
        {7,
         {"00", "00", "00", "00"},
         {},
         {0, 0, 0, 0},
         "Write Page 7(Data: 0x00 00 00 00   ASCII: ....)  <- Error: 0xF00 Incorrect Serial "
         "Frame\r\n"},
    };
    for (const auto& c : cases) {
        form->Text_Log->clear();
        device.ClearRecords();
        ChoosePage(c.page);
        SetHex(c.hex);
        device.QueueAnswer(c.answer);
        Click(form->Command_MF_UL_Write);
        EXPECT_EQ(device.Writes(),
                  std::vector<ByteBuffer>{WriteRequest(static_cast<std::uint8_t>(c.page), c.data)});
        EXPECT_EQ(LogText(), QString::fromLatin1(c.log));
        EXPECT_TRUE(workbench.messages.ShownBoxes().empty());
        ExpectEditorReset();
    }
}

TEST_F(PageWriteTest, PagesTwoAndThreeAskFirst)
{
    const struct {
        int page;
        const char* question;
    } pages[] = {
        {2, "Do you really want to write the LOCK bytes?"},
        {3, "Do you really want to write the OPT?"},
    };
    for (const auto& p : pages) {
        for (bool ok : {false, true}) {
            form->Text_Log->clear();
            device.ClearRecords();
            workbench.messages.Clear();
            ChoosePage(p.page);
            SetHex({"FF", "0F", "00", "01"});
            workbench.messages.QueueConfirm(ok);
            device.QueueAnswer(AnswerFrame(0));
            Click(form->Command_MF_UL_Write);

            ASSERT_EQ(workbench.messages.ShownBoxes().size(), 1u);
            const auto& box = workbench.messages.ShownBoxes().front();
            EXPECT_EQ(box.kind, "confirm");
            EXPECT_EQ(box.title, "Warning");
            EXPECT_EQ(box.text.toStdString(), p.question);
            if (ok) {
                EXPECT_EQ(device.Writes(),
                          std::vector<ByteBuffer>{WriteRequest(static_cast<std::uint8_t>(p.page),
                                                               {0xFF, 0x0F, 0x00, 0x01})});
                EXPECT_EQ(LogText(),
                          QStringLiteral("Write Page %1(Data: 0xFF 0F 00 01   ASCII: ").arg(p.page)
                              + QChar(0xFF) + QStringLiteral("...)  <- OK: \r\n"));
            } else {
                EXPECT_TRUE(device.Writes().empty());
                EXPECT_TRUE(LogText().isEmpty());
            }
            ExpectEditorReset();
        }
    }
}

TEST_F(PageWriteTest, AByteThatIsNoHexPairIsRefused)
{
    const struct {
        int page;
        QStringList hex;
        const char* log;
    } cases[] = {
        {4, {"41", "42", "x", "44"}, "Write Page 4  <- Error: invalid hex in Byte 2\r\n"},
        {9, {"1x", "42", "43", "44"}, "Write Page 9  <- Error: invalid hex in Byte 0\r\n"},
        {13, {"00", "00", "00", "ab"}, "Write Page 13  <- Error: invalid hex in Byte 3\r\n"},
        // Refused before the question: no box for a write that cannot happen.
        {2, {"00", "G", "x", "00"}, "Write Page 2  <- Error: invalid hex in Byte 1\r\n"},
    };
    for (const auto& c : cases) {
        form->Text_Log->clear();
        device.ClearRecords();
        workbench.messages.Clear();
        ChoosePage(c.page);
        SetHex(c.hex);
        workbench.messages.QueueConfirm(true);
        Click(form->Command_MF_UL_Write);
        EXPECT_TRUE(device.Writes().empty());
        EXPECT_TRUE(workbench.messages.ShownBoxes().empty());
        EXPECT_EQ(LogText().toStdString(), c.log);
        ExpectEditorReset();
    }
}

TEST_F(PageWriteTest, WriteWithTypedPageText)
{
    const struct {
        const char* text;
        std::optional<std::uint8_t> page;
    } cases[] = {
        {"9", 9},
        {"page 15 (data)", 15},
        {"Page 1 (Serial Number)", std::nullopt}, // pages 0 and 1 are never written
        {"0", std::nullopt},
        {"16", std::nullopt},
        {"four", std::nullopt},
    };
    for (const auto& c : cases) {
        form->Text_Log->clear();
        device.ClearRecords();
        ChoosePage(4);
        form->Combo_MF_UL_Page_Write->lineEdit()->clear();
        QTest::keyClicks(form->Combo_MF_UL_Page_Write->lineEdit(), QString::fromLatin1(c.text));
        SetHex({"41", "42", "43", "44"});
        device.QueueAnswer(AnswerFrame(0));
        Click(form->Command_MF_UL_Write);
        if (c.page) {
            EXPECT_EQ(device.Writes(),
                      std::vector<ByteBuffer>{WriteRequest(*c.page, {0x41, 0x42, 0x43, 0x44})})
                << c.text;
            EXPECT_TRUE(LogText().startsWith(QStringLiteral("Write Page %1(").arg(*c.page)));
        } else {
            EXPECT_TRUE(device.Writes().empty()) << c.text;
            EXPECT_EQ(LogText(),
                      QStringLiteral("Write \"%1\"  <- Error: not a page from 2 to 15\r\n")
                          .arg(QString::fromLatin1(c.text)))
                << c.text;
        }
        ExpectEditorReset();
    }
    // A long text is cut short in the line.
    form->Text_Log->clear();
    form->Combo_MF_UL_Page_Write->lineEdit()->setText(QString(200, QLatin1Char('w')));
    Click(form->Command_MF_UL_Write);
    EXPECT_EQ(LogText(), QStringLiteral("Write \"%1...\"  <- Error: not a page from 2 to 15\r\n")
                             .arg(QString(24, QLatin1Char('w'))));
    EXPECT_TRUE(device.Writes().empty());
}

// The focus passing through a box is no edit: bytes typed in the hex boxes
// stay what was typed when Tab and Shift+Tab walk through the ASCII box, and
// Write sends them, also after the question of page 2.
TEST_F(PageWriteTest, FocusPassingThroughTheEditorKeepsTypedBytes)
{
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 30000));
    // A key goes down where the focus is and comes up where it is then, as
    // a keyboard's does.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(QApplication::focusWidget(), key, modifiers);
        QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
    };
    const struct {
        int page;
        const char* typed; // into the hex boxes, one pair each; empty: none typed
        std::array<std::uint8_t, 4> sent;
    } cases[] = {
        {4, "01020304", {0x01, 0x02, 0x03, 0x04}},
        {9, "", {0x00, 0x00, 0x00, 0x00}},
        {2, "FF0F0001", {0xFF, 0x0F, 0x00, 0x01}},
        {7, "4142434A", {0x41, 0x42, 0x43, 0x4A}},
    };
    for (const auto& c : cases) {
        device.ClearRecords();
        workbench.messages.Clear();
        ChoosePage(c.page);
        Hex(0)->setFocus(Qt::TabFocusReason);
        const QString typed = QString::fromLatin1(c.typed);
        for (int i = 0; i < 4; ++i) {
            if (!typed.isEmpty())
                QTest::keyClicks(QApplication::focusWidget(), typed.mid(2 * i, 2));
            if (i < 3)
                press(Qt::Key_Tab);
        }
        // On to the page list, the ASCII box and Write; Shift+Tab back into
        // the ASCII box, the caret moved and Shift held there, and on again.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->Text_MF_UL_Write_ASCII) << c.page;
        press(Qt::Key_Tab);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Left);
        press(Qt::Key_End);
        press(Qt::Key_Shift);
        QTest::keyClick(form->Text_MF_UL_Write_ASCII, Qt::Key_Delete); // nothing behind the caret
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->Command_MF_UL_Write) << c.page;

        const QStringList expected =
            typed.isEmpty()
                ? QStringList{"00", "00", "00", "00"}
                : QStringList{typed.mid(0, 2), typed.mid(2, 2), typed.mid(4, 2), typed.mid(6, 2)};
        EXPECT_EQ(HexTexts(), expected) << c.page;
        workbench.messages.QueueConfirm(true);
        device.QueueAnswer(AnswerFrame(0));
        press(Qt::Key_Space);
        EXPECT_EQ(device.Writes(),
                  std::vector<ByteBuffer>{WriteRequest(static_cast<std::uint8_t>(c.page), c.sent)})
            << c.page;
    }
}

TEST_F(PageWriteTest, SerialDebugTextStandsBetweenWriteCaptionAndResult)
{
    workbench.serialDebug = true;
    SetHex({"41", "42", "43", "44"});
    device.QueueAnswer(AnswerFrame(0));
    Click(form->Command_MF_UL_Write);
    EXPECT_EQ(LogText().toStdString(),
              "Write Page 4(Data: 0x41 42 43 44   ASCII: ABCD)"
              " (Serial Debug Snd[ 20]:A5 A0 11 04 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00 "
              " Rcv[ 3]: A5 00 00 )   <- OK: \r\n");
}

} // namespace

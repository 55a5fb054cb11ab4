// The LC-display lines of the three situations: Clear, Default Text, Write to EE.
#include "access/DisplayLineValidator.h"
#include "access/tests/AccessWindowFixture.h"
#include "shell/widgets/SystemColours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <ostream>

namespace {

constexpr std::uint8_t WriteCmd = 0xF5;
constexpr std::uint8_t ControlF3 = 0xF3;

} // namespace

// One situation as the user sees it, with the addresses of its lines.
struct Situation {
    const char* name;
    QLineEdit* Form_Access_Control::*box1;
    QLineEdit* Form_Access_Control::*box2;
    QLabel* Form_Access_Control::*label1;
    QLabel* Form_Access_Control::*label2;
    QPushButton* Form_Access_Control::*clear;
    QPushButton* Form_Access_Control::*defaultText;
    QPushButton* Form_Access_Control::*write;
    int address1;
    int address2;
};

// Test listings name the situation instead of dumping its bytes.
void PrintTo(const Situation& situation, std::ostream* os)
{
    *os << situation.name;
}

const Situation Situations[] = {
    {"Card Polling", &Form_Access_Control::TextLCD_Display_CardPolling1,
     &Form_Access_Control::TextLCD_Display_CardPolling2,
     &Form_Access_Control::Label_LCD_Default_CardPolling1,
     &Form_Access_Control::Label_LCD_Default_CardPolling2,
     &Form_Access_Control::Command_CardPolling_Clear_TextBox,
     &Form_Access_Control::Command_LCD_Default_CardPolling,
     &Form_Access_Control::Command_Write_LCD_Config_CardPolling, 344, 360},
    {"Unauthorized Card", &Form_Access_Control::TextLCD_Display_Unauth_Card1,
     &Form_Access_Control::TextLCD_Display_Unauth_Card2,
     &Form_Access_Control::Label_LCD_Default_Unauth_Card1,
     &Form_Access_Control::Label_LCD_Default_Unauth_Card2,
     &Form_Access_Control::Command_Unauth_Card_Clear_TextBox,
     &Form_Access_Control::Command__LCD_Default_Unauth_Card,
     &Form_Access_Control::Command_Write_LCD_Config_Unauth_Card, 408, 424},
    {"Authorized Card", &Form_Access_Control::TextLCD_Display_Auth_Card1,
     &Form_Access_Control::TextLCD_Display_Auth_Card2,
     &Form_Access_Control::Label_LCD_Default_Auth_Card1,
     &Form_Access_Control::Label_LCD_Default_Auth_Card2,
     &Form_Access_Control::Command_Auth_Card_Clear_TextBox,
     &Form_Access_Control::Command__LCD_Default_Auth_Card,
     &Form_Access_Control::Command_Write_LCD_Config_Auth_Card, 376, 392},
};

class LcdLinesTest : public AccessWindowTest, public ::testing::WithParamInterface<Situation> {
protected:
    QLineEdit* Box1() const { return window.get()->*GetParam().box1; }
    QLineEdit* Box2() const { return window.get()->*GetParam().box2; }
    QLabel* Label1() const { return window.get()->*GetParam().label1; }
    QLabel* Label2() const { return window.get()->*GetParam().label2; }
    void Click(QPushButton* Form_Access_Control::*button) { (window.get()->*button)->click(); }
    int A1() const { return GetParam().address1; }
    int A2() const { return GetParam().address2; }
};

TEST_P(LcdLinesTest, WriteToEeStoresBothTypedLinesPaddedWithSpaces)
{
    OpenAndRead();
    QTest::keyClicks(Box1(), "ABC");
    QTest::keyClicks(Box2(), "Exactly16chars!!");
    std::vector<int> progress;
    board.onRequest = [&](const EepromBoard::Request&) { progress.push_back(Progress()); };
    Click(GetParam().write);

    EXPECT_EQ(board.Get(A1(), 16), (ByteBuffer{0x41, 0x42, 0x43, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
                                               0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(board.Get(A2(), 16), Latin1Line("Exactly16chars!!"));
    EXPECT_EQ(board.Count(WriteCmd), 32);
    EXPECT_EQ(board.Commands().back(), ControlF3);
    EXPECT_EQ(board.Count(ControlF3), 1);
    EXPECT_EQ(Label1()->text(), "User Text active");
    EXPECT_EQ(Label2()->text(), "User Text active");
    // The bar runs 0 .. 100 once per line.
    ASSERT_EQ(progress.size(), 33u);
    EXPECT_EQ(progress[0], 0);
    EXPECT_EQ(progress[8], 50);
    EXPECT_EQ(progress[16], 0);
    EXPECT_EQ(progress[32], 100);

    // What was stored reads back as typed, trailing spaces included.
    Read();
    EXPECT_EQ(Box1()->text(), "ABC             ");
    EXPECT_EQ(Box2()->text(), "Exactly16chars!!");
}

TEST_P(LcdLinesTest, WriteToEeLeavesLinesWithEmptyBoxesAsTheyAre)
{
    board.Put(A1(), Latin1Line("old line one    "));
    board.Put(A2(), {0xFF, 'o', 'l', 'd'});
    OpenAndRead();
    Box1()->clear();
    Box2()->setText("   ");
    ByteBuffer expected = board.Get(256, 184);
    std::fill_n(expected.begin() + (A2() - 256), 16, 0x20);
    Click(GetParam().write);
    EXPECT_EQ(board.Get(256, 184), expected);
    EXPECT_EQ(board.Count(WriteCmd), 16);
    EXPECT_EQ(Label2()->text(), "User Text active");

    // Both empty: nothing written, labels as they were, F3 all the same.
    board.ClearRequests();
    Box2()->clear();
    window->UpdateLCDLable(true, Label1());
    window->UpdateLCDLable(true, Label2());
    Click(GetParam().write);
    EXPECT_EQ(board.Commands(), std::vector<std::uint8_t>{ControlF3});
    EXPECT_EQ(Label1()->text(), "Default Text active");
    EXPECT_EQ(Label2()->text(), "Default Text active");
}

TEST_P(LcdLinesTest, DefaultTextWritesOnlyTheTwoMarksAndEmptiesTheBoxes)
{
    board.Put(A1(), Latin1Line("Line one text   "));
    board.Put(A2(), Latin1Line("Line two text   "));
    OpenAndRead();
    ASSERT_EQ(Label1()->text(), "User Text active");
    const ByteBuffer before = board.Get(256, 184);
    Click(GetParam().defaultText);

    ASSERT_EQ(board.requests.size(), 3u);
    EXPECT_EQ(board.AddressesOf(WriteCmd), (std::vector<int>{A1(), A2()}));
    EXPECT_EQ(board.requests[0].value, 0xFF);
    EXPECT_EQ(board.requests[1].value, 0xFF);
    EXPECT_EQ(board.Commands().back(), ControlF3);
    EXPECT_EQ(board.Get(A1(), 16), Latin1Line("\xFFine one text   "));
    EXPECT_EQ(board.Get(A2(), 16), Latin1Line("\xFFine two text   "));
    ByteBuffer expected = before;
    expected[static_cast<std::size_t>(A1() - 256)] = 0xFF;
    expected[static_cast<std::size_t>(A2() - 256)] = 0xFF;
    EXPECT_EQ(board.Get(256, 184), expected);
    EXPECT_EQ(Box1()->text(), "");
    EXPECT_EQ(Box2()->text(), "");
    EXPECT_EQ(Label1()->text(), "Default Text active");
    EXPECT_EQ(Label2()->text(), "Default Text active");

    Read();
    EXPECT_EQ(Box1()->text(), "");
    EXPECT_EQ(Label2()->text(), "Default Text active");
}

TEST_P(LcdLinesTest, ClearEmptiesTheBoxesOnScreenOnly)
{
    board.Put(A1(), Latin1Line("Line one text   "));
    OpenAndRead();
    Box2()->setText("typed");
    Click(GetParam().clear);
    EXPECT_TRUE(board.requests.empty());
    EXPECT_EQ(Box1()->text(), "");
    EXPECT_EQ(Box2()->text(), "");
    EXPECT_EQ(Label1()->text(), "User Text active");
    EXPECT_EQ(Label2()->text(), "Default Text active");

    // Clear then Write to EE stores nothing.
    Click(GetParam().write);
    EXPECT_EQ(board.Commands(), std::vector<std::uint8_t>{ControlF3});
    EXPECT_EQ(board.Get(A1(), 16), Latin1Line("Line one text   "));
}

// Both boxes take the colour of an empty box, also one that no text had
// changed yet (still in its first colour).
TEST_P(LcdLinesTest, ClearGivesBothBoxesTheEmptyColour)
{
    Open(false);
    const auto colour = [](QLineEdit* box) { return box->palette().color(QPalette::Base); };
    QTest::keyClicks(Box1(), "typed");
    ASSERT_EQ(colour(Box1()), SystemColours::White());
    ASSERT_EQ(colour(Box2()), SystemColours::InactiveBorder());
    Click(GetParam().clear);
    EXPECT_EQ(colour(Box1()), SystemColours::ButtonFace());
    EXPECT_EQ(colour(Box2()), SystemColours::ButtonFace());
}

// "Write to EE" writes each line under the wait cursor and sends its F3
// under the normal one; "Default Text" uses no wait cursor at all.
TEST_P(LcdLinesTest, OnlyTheLineWritesShowTheWaitCursor)
{
    OpenAndRead();
    Box1()->setText("first");
    Box2()->setText("second");
    std::vector<std::uint8_t> underWaitCursor;
    std::vector<std::uint8_t> underNormalCursor;
    board.onRequest = [&](const EepromBoard::Request& r) {
        const QCursor* cursor = QApplication::overrideCursor();
        (cursor && cursor->shape() == Qt::WaitCursor ? underWaitCursor : underNormalCursor)
            .push_back(r.command);
    };
    Click(GetParam().write);
    EXPECT_EQ(underWaitCursor, std::vector<std::uint8_t>(32, WriteCmd));
    EXPECT_EQ(underNormalCursor, std::vector<std::uint8_t>{ControlF3});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    underWaitCursor.clear();
    underNormalCursor.clear();
    Click(GetParam().defaultText);
    EXPECT_TRUE(underWaitCursor.empty());
    EXPECT_EQ(underNormalCursor, (std::vector<std::uint8_t>{WriteCmd, WriteCmd, ControlF3}));
}

INSTANTIATE_TEST_SUITE_P(Situations, LcdLinesTest, ::testing::ValuesIn(Situations),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

class LcdLineBoxTest : public AccessWindowTest {};

TEST_F(LcdLineBoxTest, BoxesTakeSixteenCharactersInCourierNew)
{
    Open(false);
    for (QLineEdit* box : LineBoxes()) {
        EXPECT_EQ(box->maxLength(), 16);
        EXPECT_EQ(box->font().family(), "Courier New");
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 9.75);
        EXPECT_EQ(box->toolTip(), "User defined LCD Text");
    }
    QLineEdit* box = window->TextLCD_Display_Auth_Card2;
    QTest::keyClicks(box, "0123456789ABCDEFG");
    EXPECT_EQ(box->text(), "0123456789ABCDEF");
}

TEST_F(LcdLineBoxTest, BackgroundFollowsTheTextFromTheFirstChangeOn)
{
    Open(false);
    QLineEdit* box = window->TextLCD_Display_Unauth_Card1;
    const auto colour = [&] { return box->palette().color(QPalette::Base); };
    EXPECT_EQ(colour(), SystemColours::InactiveBorder());
    QTest::keyClicks(box, "a");
    EXPECT_EQ(colour(), SystemColours::White());
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(colour(), SystemColours::ButtonFace());
    EXPECT_NE(SystemColours::ButtonFace(), SystemColours::InactiveBorder());
    EXPECT_EQ(window->Label_LCD_Default_Unauth_Card1->text(), "Default Text active");
    // The UID boxes keep their menu colour.
    EXPECT_EQ(Uid(0)->palette().color(QPalette::Base), SystemColours::Menu());
}

namespace {
// Typed as a keyboard layout with these characters types them: one key
// event per character, carrying its text.
void TypeInto(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}
} // namespace

// The display's controller shows HD44780 ROM A00 (HD44780U datasheet, table
// 4): a lower-case umlaut is typed and stored as its ROM code, and reads back
// as itself; a character the ROM lacks is refused as it is typed, with a
// note beside the box, and the box keeps what it held.
TEST_F(LcdLineBoxTest, TypedCharactersAreTheDisplaysOwn)
{
    OpenAndRead();
    QLineEdit* box = window->TextLCD_Display_CardPolling1;
    box->setFocus();
    TypeInto(box, QString::fromUtf8("M\u00f6we \u00fc\u00e4"));
    EXPECT_EQ(box->text(), QString::fromUtf8("M\u00f6we \u00fc\u00e4"));
    for (const char* refused : {"\u00c4", "\u00df", "\u20ac", "\u00e9"}) {
        SCOPED_TRACE(refused);
        TypeInto(box, QString::fromUtf8(refused));
        EXPECT_EQ(box->text(), QString::fromUtf8("M\u00f6we \u00fc\u00e4"));
        const auto* validator = qobject_cast<const DisplayLineValidator*>(box->validator());
        ASSERT_NE(validator, nullptr);
        EXPECT_TRUE(validator->LastNote().contains(QString::fromUtf8(refused)))
            << validator->LastNote().toStdString();
    }
    window->Command_Write_LCD_Config_CardPolling->click();
    // o umlaut 0xEF, u umlaut 0xF5, a umlaut 0xE1 (ROM A00).
    EXPECT_EQ(board.Get(344, 16), (ByteBuffer{'M', 0xEF, 'w', 'e', ' ', 0xF5, 0xE1, ' ', ' ', ' ',
                                              ' ', ' ', ' ', ' ', ' ', ' '}));
    Read();
    EXPECT_EQ(box->text(), QString::fromUtf8("M\u00f6we \u00fc\u00e4         "));
}

// Text put into the box past the typing check (here as a program sets it):
// its low eight bits would store a NUL (U+0100), the default-text mark as the
// first byte (U+01FF) while the label said "User Text active", or half an
// emoji. The line is not written and the user is told which character; the
// other line of the situation is still written.
TEST_F(LcdLineBoxTest, ALineTheDisplayCannotShowIsNotWritten)
{
    OpenAndRead();
    const ByteBuffer before = board.Get(360, 16);
    const QString label = window->Label_LCD_Default_CardPolling2->text();
    window->TextLCD_Display_CardPolling1->setText(QStringLiteral("ok"));
    window->TextLCD_Display_CardPolling2->setText(QString::fromUtf8("\u01ff\u0100ok \U0001F600"));
    window->Command_Write_LCD_Config_CardPolling->click();
    EXPECT_EQ(board.Get(360, 16), before);
    EXPECT_EQ(board.Get(344, 16), Latin1Line("ok              "));
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_TRUE(bench.messages.ShownBoxes().back().text.contains(QString::fromUtf8("\u01ff")));
    EXPECT_EQ(window->Label_LCD_Default_CardPolling2->text(), label);
    EXPECT_EQ(board.Commands().back(), ControlF3);
}

// Only a fully stored line is reported as user text; a failed first line does
// not keep the second from being tried.
TEST_F(LcdLineBoxTest, AFailedLineWriteKeepsItsLabel)
{
    OpenAndRead();
    window->TextLCD_Display_Auth_Card1->setText("first");
    window->TextLCD_Display_Auth_Card2->setText("second");
    board.failingWrites = {376 + 5};
    window->Command_Write_LCD_Config_Auth_Card->click();

    const auto writes = board.AddressesOf(WriteCmd);
    ASSERT_EQ(writes.size(), 6u + 16u);
    EXPECT_EQ(writes[5], 381);
    EXPECT_EQ(writes[6], 392);
    EXPECT_EQ(window->Label_LCD_Default_Auth_Card1->text(), "Default Text active");
    EXPECT_EQ(window->Label_LCD_Default_Auth_Card2->text(), "User Text active");
    EXPECT_EQ(board.Get(392, 16), Latin1Line("second          "));
    EXPECT_EQ(board.Commands().back(), ControlF3);
    EXPECT_EQ(Progress(), 100);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());

    // A failure in the second line shows the progress where it stopped.
    board.failingWrites = {392};
    window->Command_Write_LCD_Config_Auth_Card->click();
    EXPECT_EQ(Progress(), 0);
}

TEST_F(LcdLineBoxTest, DefaultTextChangesOnlyTheLinesWhoseMarkWasStored)
{
    board.Put(408, Latin1Line("Unauth one      "));
    board.Put(424, Latin1Line("Unauth two      "));
    OpenAndRead();
    board.failingWrites = {424};
    window->Command__LCD_Default_Unauth_Card->click();

    EXPECT_EQ(board.AddressesOf(WriteCmd), (std::vector<int>{408, 424}));
    EXPECT_EQ(board.Commands().back(), ControlF3);
    EXPECT_EQ(window->TextLCD_Display_Unauth_Card1->text(), "");
    EXPECT_EQ(window->Label_LCD_Default_Unauth_Card1->text(), "Default Text active");
    EXPECT_EQ(window->TextLCD_Display_Unauth_Card2->text(), "Unauth two      ");
    EXPECT_EQ(window->Label_LCD_Default_Unauth_Card2->text(), "User Text active");
}

TEST_F(LcdLineBoxTest, WithTheLinkClosedNothingIsStoredAndNoLabelClaimsIt)
{
    Open(false);
    window->TextLCD_Display_CardPolling1->setText("text");
    window->Command_Write_LCD_Config_CardPolling->click();
    window->Command_LCD_Default_CardPolling->click();
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_EQ(window->Label_LCD_Default_CardPolling1->text(), "Default Text active");
    EXPECT_EQ(window->TextLCD_Display_CardPolling1->text(), "text");
}

#include "shell/Form_Terminal.h"
#include "shell/TerminalText.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ScriptedDevice.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <ostream>

namespace {

ByteBuffer Range(std::uint8_t first, int count)
{
    ByteBuffer bytes(static_cast<std::size_t>(count));
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

ByteBuffer Bytes(const char* text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    return ByteBuffer(p, p + std::strlen(text));
}

// The document as a list of lines (QPlainTextEdit keeps one block per line).
QStringList Lines(const QPlainTextEdit& text)
{
    return text.toPlainText().split(QLatin1Char('\n'));
}

class TerminalTest : public ::testing::Test {
protected:
    void Open(bool linkOpen = true)
    {
        if (linkOpen) {
            ASSERT_TRUE(workbench.OpenLink());
        }
        device.ClearRecords();
        terminal = std::make_unique<Form_Terminal>(workbench, nullptr);
    }
    // One tick for every chunk of bytes, each arriving just before its tick.
    void Ticks(std::initializer_list<ByteBuffer> chunks)
    {
        for (const ByteBuffer& chunk : chunks) {
            device.PushUnsolicited(chunk);
            terminal->Timer_Terminal_Timer();
        }
    }
    QString Text() const { return terminal->Text_Terminal->toPlainText(); }
    // Every write tried, whether or not the link was open (the device records
    // the bytes of a write only when its handle is valid).
    long WritesTried() const
    {
        const std::vector<std::string> names = device.CallNames();
        return std::count(names.begin(), names.end(), "FT_Write");
    }

    ScriptedDevice device;
    FakeWorkbench workbench{device};
    std::unique_ptr<Form_Terminal> terminal;
};

TEST_F(TerminalTest, CreationSetsCaptionSendsF0AndStartsTimer)
{
    Open(true);
    EXPECT_EQ(workbench.caption, QStringLiteral("Orvanta - Terminal"));
    EXPECT_EQ(WritesTried(), 1);
    ASSERT_EQ(device.Writes().size(), 1u);
    EXPECT_EQ(device.Writes()[0], (ByteBuffer{0xA5, 0xF0, 0x00}));
    EXPECT_TRUE(terminal->Timer_Terminal->isActive());
    EXPECT_EQ(terminal->Timer_Terminal->interval(), 50);
    EXPECT_TRUE(terminal->Text_Terminal->isReadOnly());
    EXPECT_FALSE(terminal->Text_Terminal->isUndoRedoEnabled());
    EXPECT_EQ(terminal->Text_Terminal->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(terminal->Text_Terminal->font().pointSizeF(), 9.75);
}

TEST_F(TerminalTest, LinkClosedSendsNothingAndTicksStaySilent)
{
    Open(false);
    EXPECT_EQ(WritesTried(), 0);
    EXPECT_TRUE(terminal->Timer_Terminal->isActive());
    terminal->Timer_Terminal_Timer(); // ReadAvailable fails on the closed link
    EXPECT_TRUE(Text().isEmpty());
}

TEST_F(TerminalTest, TimerTicksReadWhatArrived)
{
    Open();
    device.PushUnsolicited(Bytes("hello"));
    QSignalSpy ticks(terminal->Timer_Terminal, &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(2000));
    EXPECT_EQ(Text(), QStringLiteral("hello"));
}

TEST_F(TerminalTest, ClosingStopsTheTimerAndSendsNothing)
{
    Open();
    device.ClearRecords();
    terminal->close();
    EXPECT_FALSE(terminal->Timer_Terminal->isActive());
    EXPECT_EQ(WritesTried(), 0);
}

struct TickCase {
    const char* name;
    bool ascii;
    std::vector<ByteBuffer> ticks;
    QString expected; // as the document shows it: one '\n' per line break
};

class TerminalTickTest : public TerminalTest, public ::testing::WithParamInterface<TickCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(TerminalTickTest, ShowsTheBytes)
{
    Open();
    workbench.asciiMode = GetParam().ascii;
    for (const ByteBuffer& chunk : GetParam().ticks) {
        device.PushUnsolicited(chunk);
        terminal->Timer_Terminal_Timer();
    }
    EXPECT_EQ(Text(), GetParam().expected);
}

const QString Dump0to15 =
    QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F    ................\n");

INSTANTIATE_TEST_SUITE_P(
    Formats, TerminalTickTest,
    ::testing::Values(
        TickCase{"AsciiCrLfIsOneBreak", true, {{0x41, 0x42, 0x0D, 0x0A}}, QStringLiteral("AB\n")},
        TickCase{"AsciiCrLfSplitAcrossTicks",
                 true,
                 {{0x41, 0x0D}, {0x0A, 0x42}},
                 QStringLiteral("A\nB")},
        TickCase{"AsciiLoneCrAndLoneLfBreak",
                 true,
                 {{0x41, 0x0D, 0x42, 0x0A, 0x43}},
                 QStringLiteral("A\nB\nC")},
        TickCase{
            "AsciiLfCrIsTwoBreaks", true, {{0x41, 0x0A, 0x0D, 0x42}}, QStringLiteral("A\n\nB")},
        TickCase{
            "AsciiCrThenCrLf", true, {{0x41, 0x0D}, {0x0D, 0x0A, 0x42}}, QStringLiteral("A\n\nB")},
        TickCase{"AsciiLatin1",
                 true,
                 {{0x41, 0xE9, 0xFF, 0x80}},
                 QStringLiteral("A") + QChar(0xE9) + QChar(0xFF) + QChar(0x80)},
        TickCase{"HexThreeBytes", false, {{0x41, 0x42, 0x0D}}, QStringLiteral("41 42 0D \n")},
        TickCase{"HexSixteenBytesEndWithEmptyLine",
                 false,
                 {Range(0x30, 16)},
                 QStringLiteral("30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F "
                                "   0123456789:;<=>?\n\n")},
        TickCase{"HexTwentyBytes",
                 false,
                 {Range(0x30, 20)},
                 QStringLiteral("30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F "
                                "   0123456789:;<=>?\n40 41 42 43 \n")},
        TickCase{"HexControlBytesAsDots", false, {Range(0x00, 16)}, Dump0to15 + "\n"},
        TickCase{"HexHighBytesAsCharacters",
                 false,
                 {Range(0x78, 16)},
                 QStringLiteral("78 79 7A 7B 7C 7D 7E 7F 80 81 82 83 84 85 86 87    xyz{|}~")
                     + QString(QChar(0x7F)) + QChar(0x80) + QChar(0x81) + QChar(0x82) + QChar(0x83)
                     + QChar(0x84) + QChar(0x85) + QChar(0x86) + QChar(0x87) + "\n\n"},
        TickCase{"HexGroupsRestartEveryTick",
                 false,
                 {Range(0x00, 10), Range(0x0A, 6)},
                 QStringLiteral("00 01 02 03 04 05 06 07 08 09 \n0A 0B 0C 0D 0E 0F \n")},
        TickCase{
            "AsciiLfTickCompletesSplitPair", true, {{0x41, 0x0D}, {0x0A}}, QStringLiteral("A\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of one tick, before the text view folds each CR LF into one line
// break: the dump's line ends are CR LF, and ASCII adds and drops nothing.
TEST(TerminalText, ExactTextOfATick)
{
    struct Case {
        const char* name;
        bool ascii;
        ByteBuffer bytes;
        QString text;
    };
    const QString line30to3F =
        QStringLiteral("30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F    0123456789:;<=>?\r\n");
    const Case cases[] = {
        {"hex, three bytes", false, {0x41, 0x42, 0x0D}, QStringLiteral("41 42 0D \r\n")},
        {"hex, sixteen bytes", false, Range(0x30, 16), line30to3F + QStringLiteral("\r\n")},
        {"hex, twenty bytes", false, Range(0x30, 20),
         line30to3F + QStringLiteral("40 41 42 43 \r\n")},
        {"ascii, control codes as they came",
         true,
         {0x41, 0x0D, 0x0A, 0x00, 0x0A, 0xE9, 0x0D},
         QStringLiteral("A\r\n") + QChar(0) + QStringLiteral("\n") + QChar(0xE9)
             + QStringLiteral("\r")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTerminalText(c.bytes, c.ascii), c.text) << c.name;

    // The largest tick: 62 lines of 69 characters, 9 groups and the line end.
    EXPECT_EQ(FormatTerminalText(ByteBuffer(1001, 0x41), false).size(), 4307);
}

TEST_F(TerminalTest, ModeIsReadAtEachTick)
{
    Open();
    workbench.asciiMode = true;
    Ticks({Bytes("ok")});
    workbench.asciiMode = false;
    Ticks({{0x0D, 0x0A}});
    EXPECT_EQ(Text(), QStringLiteral("ok0D 0A \n"));
}

TEST_F(TerminalTest, ATickTakesAtMost1001BytesAndTheRestNext)
{
    Open();
    workbench.asciiMode = false;
    device.PushUnsolicited(ByteBuffer(1100, 0x41));
    terminal->Timer_Terminal_Timer();
    EXPECT_EQ(device.QueuedBytes(), 99u);

    QStringList lines = Lines(*terminal->Text_Terminal);
    // 62 full lines, 9 groups and the final line end; the document then ends
    // in an empty line.
    ASSERT_EQ(lines.size(), 64);
    const QString full = QString(QStringLiteral("41 ")).repeated(16) + QStringLiteral("   ")
                         + QString(16, QLatin1Char('A'));
    for (int i = 0; i < 62; ++i)
        EXPECT_EQ(lines[i], full) << "line " << i;
    EXPECT_EQ(lines[62], QString(QStringLiteral("41 ")).repeated(9));
    EXPECT_EQ(lines[63], QString());
    const int tickLength = Text().size();

    terminal->Timer_Terminal_Timer();
    EXPECT_EQ(device.QueuedBytes(), 0u);
    lines = Lines(*terminal->Text_Terminal);
    ASSERT_EQ(lines.size(), 64 + 7);
    EXPECT_EQ(lines[63 + 6], QString(QStringLiteral("41 ")).repeated(3));
    EXPECT_EQ(tickLength, 62 * 68 + 9 * 3 + 1); // as shown: each CR LF is one break
}

TEST_F(TerminalTest, InsertsAtTheCaretReplacingASelection)
{
    Open();
    workbench.asciiMode = true;
    Ticks({Bytes("0123456789")});

    QTextCursor caret = terminal->Text_Terminal->textCursor();
    caret.setPosition(4);
    terminal->Text_Terminal->setTextCursor(caret);
    Ticks({Bytes("ab")});
    EXPECT_EQ(Text(), QStringLiteral("0123ab456789"));
    EXPECT_EQ(terminal->Text_Terminal->textCursor().position(), 6);

    caret.setPosition(1);
    caret.setPosition(3, QTextCursor::KeepAnchor);
    terminal->Text_Terminal->setTextCursor(caret);
    Ticks({Bytes("X")});
    EXPECT_EQ(Text(), QStringLiteral("0X3ab456789"));
}

TEST_F(TerminalTest, SplitCrLfJoinsOnlyWhereTheCrWent)
{
    Open();
    workbench.asciiMode = true;
    Ticks({Bytes("abc\r")});
    QTextCursor caret = terminal->Text_Terminal->textCursor();
    caret.setPosition(1); // the user clicks elsewhere before the LF arrives
    terminal->Text_Terminal->setTextCursor(caret);
    Ticks({Bytes("\n")});
    EXPECT_EQ(Text(), QStringLiteral("a\nbc\n"));
}

// The bound's estimate of a text of `characters` characters (the closing
// separator included) in `blocks` blocks.
constexpr qint64 Cost(qint64 characters, qint64 blocks)
{
    return characters * Form_Terminal::BytesPerCharacter + blocks * Form_Terminal::BytesPerBlock;
}

TEST_F(TerminalTest, PastItsBoundTheTextDropsItsOldestWholeLines)
{
    Open();
    workbench.asciiMode = false;
    // 32 bytes a tick: two full dump lines and the tick's empty line, 137
    // characters with the line breaks, in three blocks.
    const qint64 tickCost = Cost(137, 3);
    terminal->SetMemoryBound(10 * tickCost, 7 * tickCost);
    for (int tick = 0; tick < 20; ++tick) {
        Ticks({Range(static_cast<std::uint8_t>(tick * 32), 32)});
        EXPECT_LE(terminal->MemoryEstimate(), 10 * tickCost + Cost(1, 1)) << "tick " << tick;
    }

    const int length = terminal->Text_Terminal->document()->characterCount() - 1;
    EXPECT_GT(terminal->DroppedCharacters(), 0);
    EXPECT_EQ(terminal->DroppedCharacters() + length, 20 * 137);
    // Whole lines went, oldest first: every line left is a full dump line or
    // a tick's empty line, the last tick is whole, and the caret stands at
    // the end.
    const QStringList lines = Lines(*terminal->Text_Terminal);
    for (const QString& line : lines)
        EXPECT_TRUE(line.size() == 67 || line.isEmpty()) << line.toStdString();
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines.at(lines.size() - 4).startsWith(QStringLiteral("60 61 62")));
    EXPECT_TRUE(lines.at(lines.size() - 3).startsWith(QStringLiteral("70 71 72")));
    EXPECT_EQ(terminal->Text_Terminal->textCursor().position(), length);
}

// The bound counts memory, not characters: a line costs far more than a
// character, so line ends alone reach the bound that the same count of
// characters in one line stays under.
TEST_F(TerminalTest, TheBoundCountsLinesAsWellAsCharacters)
{
    struct Case {
        const char* name;
        char byte;
        bool trimmed;
    };
    const Case cases[] = {{"one line of characters", 'x', false}, {"line ends alone", '\n', true}};
    Open();
    workbench.asciiMode = true;
    for (const Case& c : cases) {
        terminal = std::make_unique<Form_Terminal>(workbench, nullptr);
        terminal->SetMemoryBound(Cost(3000, 50), Cost(2000, 40));
        Ticks({ByteBuffer(1000, c.byte), ByteBuffer(1000, c.byte)});
        EXPECT_EQ(terminal->DroppedCharacters() > 0, c.trimmed) << c.name;
        EXPECT_LE(terminal->MemoryEstimate(), Cost(3000, 50)) << c.name;
        const QString shown = terminal->Text_Terminal->ReceivedText();
        EXPECT_EQ(shown, QString(2000 - static_cast<int>(terminal->DroppedCharacters()),
                                 QLatin1Char(c.byte)))
            << c.name;
    }
}

// Past the bound no tick drops more than a step's worth, and the steps
// outpace what the ticks add until the kept size is reached.
TEST_F(TerminalTest, TrimsInStepsThatOutpaceTheInput)
{
    Open();
    workbench.asciiMode = false;
    const qint64 tickCost = Cost(137, 3);
    const qint64 bound = 40 * tickCost, kept = 20 * tickCost, step = 3 * tickCost;
    terminal->SetMemoryBound(bound, kept, step);
    std::vector<qint64> estimates; // after each tick
    qint64 dropped = 0;
    for (int tick = 0; tick < 80; ++tick) {
        const qint64 before = terminal->MemoryEstimate();
        Ticks({Range(static_cast<std::uint8_t>(tick * 32), 32)});
        estimates.push_back(terminal->MemoryEstimate());
        EXPECT_LE(before + tickCost - estimates.back(), step) << "tick " << tick;
        EXPECT_LE(estimates.back(), bound + tickCost) << "tick " << tick;
        dropped = terminal->DroppedCharacters();
    }
    EXPECT_GT(dropped, 0);
    // The tick whose text takes the estimate past the bound starts a run of
    // shrinking ticks that ends at or below the kept size; between runs the
    // text grows tick by tick.
    std::size_t runs = 0;
    for (std::size_t i = 1; i < estimates.size(); ++i) {
        if (estimates[i] >= estimates[i - 1])
            continue;
        ++runs;
        EXPECT_GT(estimates[i - 1] + tickCost, bound) << "tick " << i;
        std::size_t j = i;
        while (j + 1 < estimates.size() && estimates[j + 1] < estimates[j])
            ++j;
        if (j + 1 < estimates.size()) {
            EXPECT_LE(estimates[j], kept) << "tick " << j;
        }
        i = j;
    }
    EXPECT_GE(runs, 2u);
    const int length = terminal->Text_Terminal->document()->characterCount() - 1;
    EXPECT_EQ(dropped + length, 80 * 137);
    for (const QString& line : Lines(*terminal->Text_Terminal))
        EXPECT_TRUE(line.size() == 67 || line.isEmpty()) << line.toStdString();
}

TEST_F(TerminalTest, OneEndlessLineIsCutWhereItMust)
{
    Open();
    workbench.asciiMode = true;
    // The estimate of one line of n characters: n, the closing separator, one block.
    terminal->SetMemoryBound(Cost(101, 1), Cost(61, 1));
    Ticks({ByteBuffer(90, 'a'), ByteBuffer(30, 'b')});
    EXPECT_EQ(Text(), QString(30, QLatin1Char('a')) + QString(30, QLatin1Char('b')));
    EXPECT_EQ(terminal->DroppedCharacters(), 60);
}

TEST_F(TerminalTest, ACrWaitingForItsLfSurvivesATrim)
{
    Open();
    workbench.asciiMode = true;
    // Past the bound after the second tick: 41 + 61 characters and the
    // closing separator in three blocks; the first line goes.
    terminal->SetMemoryBound(Cost(100, 3), Cost(70, 3));
    Ticks({Bytes("0123456789012345678901234567890123456789\r\n"),
           Bytes("abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\r"), Bytes("\nZ")});
    EXPECT_EQ(Text(),
              QStringLiteral("abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\nZ"));
    EXPECT_EQ(terminal->DroppedCharacters(), 41);
}

// Characters of a line that never ends, none of them a line end.
ByteBuffer LineCharacters(std::size_t count, std::size_t from = 0)
{
    ByteBuffer bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>('!' + (from + i) % 90);
    return bytes;
}

QString Latin1(const ByteBuffer& bytes)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size()));
}

// A line that grows past the split length is kept in blocks of at most that
// length, so a tick costs the same however long the line is; the text
// received and the text copied are the line as it came.
TEST_F(TerminalTest, ALongLineIsSplitInsideButReadsAndCopiesWhole)
{
    Open();
    workbench.asciiMode = true;
    ByteBuffer sent = Bytes("head\r\n");
    Ticks({sent});
    for (std::size_t tick = 0; tick < 12; ++tick) {
        const ByteBuffer chunk = LineCharacters(1000, tick * 1000);
        sent.insert(sent.end(), chunk.begin(), chunk.end());
        Ticks({chunk});
    }
    const ByteBuffer tail = Bytes("\r\ntail");
    sent.insert(sent.end(), tail.begin(), tail.end());
    Ticks({tail});
    const QString expected = Latin1(sent).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    TerminalView& view = *terminal->Text_Terminal;
    const QTextDocument& document = *view.document();
    EXPECT_GE(document.blockCount(), 2 + 12000 / TerminalView::SplitLength + 1);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, TerminalView::SplitLength) << block.blockNumber();
    EXPECT_EQ(view.ReceivedText(), expected);
    EXPECT_EQ(view.textCursor().position(), document.characterCount() - 1);

    view.selectAll();
    view.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    // A selection across the first split copies the characters on both sides
    // of it and nothing in between; one that ends in the next line takes the
    // line break.
    struct Case {
        const char* name;
        int from; // positions in the received text
        int to;
    };
    const int split = 5 + TerminalView::SplitLength; // "head" and its line break
    const int lastBreak = static_cast<int>(expected.lastIndexOf(QLatin1Char('\n')));
    const Case cases[] = {{"across a split", split - 6, split + 13},
                          {"into the next line", lastBreak - 3, lastBreak + 3}};
    for (const Case& c : cases) {
        // The document has one more position for every split before a place.
        const auto position = [&](int received) {
            int at = received;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                if (block.position() <= at && TerminalView::ContinuesLine(block))
                    ++at;
            }
            return at;
        };
        QTextCursor selection = view.textCursor();
        selection.setPosition(position(c.from));
        selection.setPosition(position(c.to), QTextCursor::KeepAnchor);
        view.setTextCursor(selection);
        view.copy();
        EXPECT_EQ(QApplication::clipboard()->text(), expected.mid(c.from, c.to - c.from)) << c.name;
    }
}

// The characters are bounded on their own too (the document copies all of
// them now and then): a long line whose memory stays under its bound loses
// its oldest pieces past the character bound.
TEST_F(TerminalTest, TheCharactersAreBoundedOnTheirOwn)
{
    Open();
    workbench.asciiMode = true;
    terminal->SetCharacterBound(2500, 1500);
    const ByteBuffer sent = LineCharacters(3000);
    for (std::size_t at = 0; at < sent.size(); at += 1000) {
        Ticks({ByteBuffer(sent.begin() + static_cast<std::ptrdiff_t>(at),
                          sent.begin() + static_cast<std::ptrdiff_t>(at + 1000))});
        EXPECT_LE(terminal->CharacterCount(), 2500) << "after " << at + 1000;
    }
    EXPECT_LT(terminal->MemoryEstimate(), Form_Terminal::MemoryBoundBytes);
    const QString shown = terminal->Text_Terminal->ReceivedText();
    EXPECT_LE(shown.size(), 1500);
    EXPECT_GT(terminal->DroppedCharacters(), 0);
    EXPECT_EQ(shown, Latin1(sent).right(shown.size()));
}

// Text inserted over a selection that reaches from one line into a split
// line's later piece joins the first line; the lines before stay apart.
TEST_F(TerminalTest, ReplacingASelectionAcrossASplitKeepsTheLinesApart)
{
    Open();
    workbench.asciiMode = true;
    const ByteBuffer longLine = LineCharacters(5000);
    Ticks({Bytes("z\nab\n")});
    device.PushUnsolicited(longLine);
    while (device.QueuedBytes() > 0) // 1001 bytes a tick
        terminal->Timer_Terminal_Timer();
    TerminalView& view = *terminal->Text_Terminal;
    const QTextBlock piece = view.document()->findBlockByNumber(3); // the long line's second
    ASSERT_TRUE(TerminalView::ContinuesLine(piece));

    QTextCursor selection = view.textCursor();
    selection.setPosition(3); // behind the "a"
    selection.setPosition(piece.position() + 10, QTextCursor::KeepAnchor);
    view.setTextCursor(selection);
    Ticks({Bytes("Q")});
    EXPECT_EQ(view.ReceivedText(),
              QStringLiteral("z\naQ") + Latin1(longLine).mid(TerminalView::SplitLength + 10));
}

TEST_F(TerminalTest, KeepsInsertingWhileRepaintsAreHeld)
{
    Open();
    workbench.asciiMode = true;
    Ticks({Bytes("a")});
    EXPECT_TRUE(terminal->Text_Terminal->updatesEnabled()); // the first shows at once
    Ticks({Bytes("b"), Bytes("c")});
    EXPECT_EQ(Text(), QStringLiteral("abc"));
    EXPECT_FALSE(terminal->Text_Terminal->updatesEnabled());
    // Within the repaint interval the view shows everything again, and stays
    // live once the bytes stop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminal->Text_Terminal->updatesEnabled(); }, 2000));
    QTest::qWait(3 * Form_Terminal::RepaintIntervalMs);
    EXPECT_TRUE(terminal->Text_Terminal->updatesEnabled());
    Ticks({Bytes("d")});
    EXPECT_TRUE(terminal->Text_Terminal->updatesEnabled());
    EXPECT_EQ(Text(), QStringLiteral("abcd"));
}

TEST_F(TerminalTest, ColoursFollowTheBlackBackgroundMark)
{
    workbench.blackBackground = true;
    Open();
    const QPalette black = terminal->Text_Terminal->palette();
    EXPECT_EQ(black.color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(black.color(QPalette::Text), QColor(255, 255, 0));

    for (std::int16_t white : {std::int16_t{0}, std::int16_t{1}, std::int16_t{-2}}) {
        terminal->ChangeTextBoxBackroundColor(*terminal->Text_Terminal, white);
        const QPalette p = terminal->Text_Terminal->palette();
        EXPECT_EQ(p.color(QPalette::Base), QColor(255, 255, 255)) << white;
        EXPECT_EQ(p.color(QPalette::Text), QColor(0, 0, 0)) << white;
    }
}

TEST_F(TerminalTest, TextKeepsItsTwipsMargins)
{
    Open();
    terminal->resize(800, 600);
    terminal->show();
    const QRect g = terminal->Text_Terminal->geometry();
    const int dpiX = terminal->logicalDpiX();
    const int dpiY = terminal->logicalDpiY();
    EXPECT_EQ(g.left(), 120 * dpiX / 1440);
    EXPECT_EQ(g.top(), 240 * dpiY / 1440);
    EXPECT_EQ(g.width(), 800 - 490 * dpiX / 1440);
    EXPECT_EQ(g.height(), 600 - 435 * dpiY / 1440);
}

} // namespace

// A reader that misbehaves for one answer: wrong sync byte, wrong length
// byte, a frame cut short, bytes after the frame, unasked bytes before it, or
// no answer at all. Every window shows its error (or, for Show Cards, an
// empty list) and carries on once the reader behaves again.
//
// Stray bytes are the one case that reaches past its own exchange: bytes
// behind a whole frame stay queued (the queue is not flushed before a
// request) and start the next answer. That exchange fails as a bad frame,
// the rest of its answer is dropped with it, and the one after lines up
// again. Unasked bytes before an answer spoil only that answer.
#include "access/Form_Access_Control.h"
#include "polling/Form_ShowCards.h"
#include "shell/widgets/FilledShape.h"
#include "tests/e2e/MisbehavingBoard.h"
#include "tests/support/FakeWorkbench.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct GarbleCase {
    Garble garble;
    const char* name;
    bool wholeFrame; // the frame itself is whole; the bytes behind it are dropped
};

const GarbleCase GarbleCases[] = {
    {Garble::WrongSync, "WrongSync", false},         {Garble::WrongLength, "WrongLength", false},
    {Garble::Truncated, "Truncated", false},         {Garble::TrailingBytes, "TrailingBytes", true},
    {Garble::UnaskedBefore, "UnaskedBefore", false}, {Garble::Silence, "Silence", false},
};

class ReaderGarbage : public ::testing::TestWithParam<GarbleCase> {
protected:
    void SetUp() override { ASSERT_TRUE(bench.OpenLink()); }

    ScriptedDevice device;
    MisbehavingBoard reader{device};
    FakeWorkbench bench{device};
};

void PrintTo(const GarbleCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<GarbleCase>& info)
{
    return info.param.name;
}

QString LastLine(const QPlainTextEdit* log)
{
    const QStringList lines = log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back();
}

const QString FrameErrorLine = QStringLiteral("  <- Error: 0xF00 Incorrect Serial Frame");

// ------------------------------------------------------------ Ultralight

TEST_P(ReaderGarbage, UltralightLogsIncorrectSerialFrameAndReadsAgain)
{
    reader.board.PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, {4, 1, 2, 3, 4, 5, 6}));
    Form_MifareUltraLight form(bench, nullptr);
    form.Command_ActiveCard->click();
    form.Combo_MF_UL_Page_Read->setCurrentIndex(4);
    const QString goodRead = "Read Page 4 to 7         <- Data: 00 00 00 00 00 00 00 00 00 00 00 "
                             "00 00 00 00 00    ................";

    reader.GarbleNextAnswer(GetParam().garble);
    const std::uint64_t waitedBefore = device.WaitedMs();
    form.Command_MF_UL_Read->click();
    if (GetParam().garble == Garble::TrailingBytes)
        EXPECT_EQ(LastLine(form.Text_Log), goodRead); // the frame itself was whole
    else
        EXPECT_EQ(LastLine(form.Text_Log), "Read Page 4 to 7       " + FrameErrorLine);
    // Only an answer that stops short costs the read timeout.
    const bool short_ =
        GetParam().garble == Garble::Truncated || GetParam().garble == Garble::Silence;
    EXPECT_EQ(device.WaitedMs() - waitedBefore, short_ ? 100u : 0u);

    // Nothing of the garbled answer is left to spoil the next one.
    form.Command_MF_UL_Read->click();
    EXPECT_EQ(LastLine(form.Text_Log), goodRead);
    EXPECT_EQ(device.QueuedBytes(), 0u);
}

// ------------------------------------------------------------ Show Cards

TEST_P(ReaderGarbage, ShowCardsListsNothingWrongAndListsTheCardsAgain)
{
    reader.board.PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x50, 0x2B, 0x3C, 0x4D}));
    reader.board.PlaceCard(sim::MakeCard(sim::CardKind::Classic4K, {0x10, 0x20, 0x30, 0x40}));
    Form_ShowCards window(bench, nullptr);
    const auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));
    const QString both = "Philips Mifare 4K      UID: 10 20 30 40 \n"
                         "Philips Mifare 1K      UID: 50 2B 3C 4D \n";
    window.PollCards();
    ASSERT_EQ(list->toPlainText(), both);

    // The garbled tick: the list holds no line that is not a card's.
    reader.GarbleNextAnswer(GetParam().garble);
    window.PollCards();
    EXPECT_TRUE(both.startsWith(list->toPlainText())) << list->toPlainText().toStdString();

    // A stray byte costs at most the HALT of the garbled tick, whose result
    // is not looked at: the next tick lists both cards again.
    window.PollCards();
    EXPECT_EQ(list->toPlainText(), both);
    EXPECT_EQ(device.QueuedBytes(), 0u);
}

// ------------------------------------------------------------ Access Control

TEST_P(ReaderGarbage, AccessControlStopsTheReadSilentlyAndReadsAgain)
{
    reader.board.Eeprom().Write(264, 0x04);
    reader.board.Eeprom().Write(265, 0xA1);
    reader.board.Eeprom().Write(266, 0xB2);
    reader.board.Eeprom().Write(267, 0xC3);
    reader.board.Eeprom().Write(256, 0xA5);
    Form_Access_Control window(bench, nullptr);
    window.Timer_Read_LPC_EEPROM_Config_Timer();
    ASSERT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    ASSERT_FALSE(window.Shape_ActivationStatus->isHidden());

    // A garbled first byte ends the read at once: boxes shown, no message.
    // A whole first answer with bytes behind it is read as it is, and the
    // bytes behind it are dropped before the next request.
    reader.GarbleNextAnswer(GetParam().garble);
    window.Command_ReadConfig->click();
    const bool whole = GetParam().wholeFrame;
    EXPECT_EQ(window.ProgressBar_LPC_EE_RDWR->value(), whole ? 100 : 0);
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), whole ? "04 A1 B2 C3 " : "");
    EXPECT_FALSE(window.Text_Access_Ctrl_UID[0]->isHidden());
    EXPECT_EQ(window.Shape_ActivationStatus->isHidden(), !whole);
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());

    EXPECT_EQ(device.QueuedBytes(), 0u);
    window.Command_ReadConfig->click();
    EXPECT_EQ(window.ProgressBar_LPC_EE_RDWR->value(), 100);
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_FALSE(window.Shape_ActivationStatus->isHidden());

    // A garbled answer to the mode switch: the square keeps its state.
    reader.GarbleNextAnswer(GetParam().garble);
    window.Command_DeactiveAccessCtrl->click();
    EXPECT_EQ(window.Shape_ActivationStatus->isHidden(),
              GetParam().garble == Garble::TrailingBytes); // only a whole answer counts
}

// ------------------------------------------------------------ a hung board

// The board stops answering in the middle of an operation, the cable still
// in: every remaining exchange waits its full read timeout (virtually here),
// one after another, as the frame rules say; none waits longer.
class HungBoard : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bench.OpenLink()); }
    std::uint64_t WaitedFor(const std::function<void()>& operation)
    {
        const std::uint64_t before = device.WaitedMs();
        operation();
        return device.WaitedMs() - before;
    }

    ScriptedDevice device;
    MisbehavingBoard reader{device};
    FakeWorkbench bench{device};
};

TEST_F(HungBoard, EachRemainingStepWaitsOneReadTimeout)
{
    reader.board.PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, {4, 1, 2, 3, 4, 5, 6}));
    {
        Form_MifareUltraLight form(bench, nullptr);
        form.Command_ActiveCard->click();
        reader.FallSilentAfter(2);
        EXPECT_EQ(WaitedFor([&] { form.Command_MF_UL_ALLRead->click(); }), 2 * 100u);
        EXPECT_EQ(form.Text_Log->toPlainText().count("0xF00 Incorrect Serial Frame"), 2);
        form.close();
    }
    {
        reader.FallSilentAfter(1000);
        Form_ShowCards window(bench, nullptr);
        reader.FallSilentAfter(1); // the first activation of the tick, then silence
        // The halt's wait is ignored; the next activation's ends the tick.
        EXPECT_EQ(WaitedFor([&] { window.PollCards(); }), 2 * 100u);
        EXPECT_EQ(WaitedFor([&] { window.PollCards(); }), 100u);
        EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"))->toPlainText(), "");
        window.close();
    }
    {
        reader.FallSilentAfter(1000);
        Form_Access_Control window(bench, nullptr);
        // Silent from the 31st byte of the text pass: 66 text bytes, 6 default
        // checks, the mode flag and 0xF3 each wait 100 ms, 7.4 s in all under
        // the wait cursor. A silent UID byte ends the read after one wait.
        reader.FallSilentAfter(80 + 30);
        EXPECT_EQ(WaitedFor([&] { window.Timer_Read_LPC_EEPROM_Config_Timer(); }), 74 * 100u);
        reader.FallSilentAfter(5);
        EXPECT_EQ(WaitedFor([&] { window.Command_ReadConfig->click(); }), 100u);
        EXPECT_EQ(window.ProgressBar_LPC_EE_RDWR->value(), 0);
        window.close();
    }
}

// ------------------------------------------------------------ a well-formed lie

// Every activation answers a whole, valid frame that claims a UID of 255
// bytes; everything else is the simulated board's. No window may show or
// store more than the eight UID bytes the answer carries.
class AbsurdUidLength : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.SetResponder([this](const ByteBuffer& request) {
            if (request[1] == 0x40 || request[1] == 0x41 || request[1] == 0x42)
                return ByteBuffer{0xA5, 0x00, 12,   0x04, 0x00, 0x04, 0x11, 0x22,
                                  0x33, 0x44, 0x55, 0x66, 0x77, 0xFF, 0x08};
            board.Receive(request);
            const sim::Bytes out = board.TakeOutput();
            return ByteBuffer(out.begin(), out.end());
        });
        ASSERT_TRUE(bench.OpenLink());
    }

    ScriptedDevice device;
    sim::ReaderBoard board;
    FakeWorkbench bench{device};
};

TEST_F(AbsurdUidLength, EveryWindowKeepsToTheEightBytesTheAnswerCarries)
{
    const QString eight = QStringLiteral("04 11 22 33 44 55 66 77 ");
    {
        Form_MifareUltraLight form(bench, nullptr);
        form.Command_ActiveCard->click();
        EXPECT_EQ(form.Text_Card_UID->text(), " " + eight);
        form.close();
    }
    {
        Form_ShowCards window(bench, nullptr);
        window.PollCards(); // the same card answers every activation: listed once
        EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"))->toPlainText(),
                  "Philips Mifare 1K      UID: " + eight + "\n");
        window.close();
    }
    {
        Form_Access_Control window(bench, nullptr);
        window.Timer_Read_LPC_EEPROM_Config_Timer();
        device.ClearRecords();
        window.Command_AddCard2UIDList->click();
        EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), eight);
        // The slot's eight bytes, then the nine free slots: nothing beyond.
        std::vector<int> addresses;
        for (const ByteBuffer& w : device.Writes())
            if (w[1] == 0xF5)
                addresses.push_back(w[3] * 256 + w[4]);
        ASSERT_EQ(addresses.size(), 80u);
        for (std::size_t i = 0; i < addresses.size(); ++i)
            EXPECT_EQ(addresses[i], 264 + static_cast<int>(i));
        const auto& image = board.Eeprom().Image();
        EXPECT_EQ(ByteBuffer(image.begin() + 264, image.begin() + 272),
                  (ByteBuffer{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
        window.close();
    }
}

INSTANTIATE_TEST_SUITE_P(OneAnswer, ReaderGarbage, ::testing::ValuesIn(GarbleCases), CaseName);

} // namespace

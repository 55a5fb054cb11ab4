// The cable pulled in the middle of an operation: orvanta-reader-sim on a
// pseudo-terminal behind the serial-port device, killed just before a chosen
// request goes out (or while a read waits). Every operation must end at once
// with the error the window shows for a failed link, no read may block longer
// than its timeout, the window must stay responsive, and "Close Interface"
// and "Open Interface" on a new board must bring it back.
#include "access/Form_Access_Control.h"
#include "link/SerialPortDevice.h"
#include "polling/Form_ShowCards.h"
#include "shell/widgets/FilledShape.h"
#include "tests/e2e/CableRig.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using std::chrono::milliseconds;

constexpr milliseconds ReadTimeout{100};
// What a loaded CI machine (or a sanitizer build) may add to a bound.
constexpr milliseconds OperationSlack{1500};
constexpr milliseconds ReadSlack{200};

template <typename Action>
milliseconds TimeOf(Action action)
{
    const auto start = CableRig::Clock::now();
    action();
    return std::chrono::duration_cast<milliseconds>(CableRig::Clock::now() - start);
}

QString LogOf(const Form_MifareUltraLight& form)
{
    return form.Text_Log->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString ListOf(const Form_ShowCards& window)
{
    return window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"))->toPlainText();
}

// The event loop still runs: a queued call comes through at once.
bool EventLoopAnswers()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, 2000);
}

// The board side of the cable, killed when the rig pulls it; a second board
// is plugged in after "Close Interface".
class CablePulled : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (bench.IsLinkOpen())
            bench.CloseLink();
    }

    void StartBoard(ReaderSimProcess& which, const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(which.Start(arguments));
        auto device = std::make_unique<SerialPortDevice>(QString::fromStdString(which.PtyPath()));
        const SerialPortDevice& port = *device;
        cable.Plug(std::move(device));
        ASSERT_TRUE(bench.OpenLink()) << which.PtyPath() << ": " << port.OpenFailure();
    }
    // The cable goes just before request n (0 = the next one) is written.
    void PullBeforeRequest(int n)
    {
        cable.PullBeforeWrite(n, [this] { board.Kill(); });
        cable.ResetTimes();
    }
    // "Close Interface", a new board on the cable, "Open Interface".
    void ReplugNewBoard(const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(bench.CloseLink());
        StartBoard(newBoard, arguments);
    }
    void ExpectNoReadOverItsTimeout() const
    {
        EXPECT_LE(cable.LongestRead(), ReadTimeout + ReadSlack);
        EXPECT_LE(cable.LongestWrite(), ReadTimeout + ReadSlack);
    }
    static milliseconds Bound(int remainingSteps)
    {
        return remainingSteps * ReadTimeout + OperationSlack;
    }

    ReaderSimProcess board;
    ReaderSimProcess newBoard;
    CableRig cable{nullptr};
    FakeWorkbench bench{cable};
};

// ------------------------------------------------------------ Ultralight

TEST_F(CablePulled, ReadAllEndsWithUsbCommunicationLinesAndWorksOnANewBoard)
{
    StartBoard(board, {"--card", "ul:04A1B2C3D4E5F6"});
    Form_MifareUltraLight form(bench, nullptr);
    form.Command_ActiveCard->click();
    form.Text_Log->clear();

    PullBeforeRequest(2); // pages 0 and 4 come back, pages 8 and 12 do not
    const milliseconds took = TimeOf([&] { form.Command_MF_UL_ALLRead->click(); });
    std::printf("[ cable ] Read All, pulled before read 3 of 4: %lld ms\n",
                static_cast<long long>(took.count()));

    const QStringList lines = LogOf(form).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << LogOf(form).toStdString();
    EXPECT_EQ(lines[0], "");
    EXPECT_TRUE(lines[1].startsWith("Read Page 0 to 3         <- Data: 04 A1 B2 "));
    EXPECT_TRUE(lines[2].startsWith("Read Page 4 to 7         <- Data: 00 00 "));
    EXPECT_EQ(lines[3], "Read Page 8 to 11        <- Error: 0x1F00 USB Communication");
    EXPECT_EQ(lines[4], "Read Page 12 to 15       <- Error: 0x1F00 USB Communication");
    EXPECT_EQ(lines[5], "");
    EXPECT_LE(took, Bound(2));
    ExpectNoReadOverItsTimeout();
    EXPECT_TRUE(EventLoopAnswers());

    // Every later step fails the same way, at once.
    form.Text_Log->clear();
    form.Command_HFReset->click();
    form.Command_REQA->click();
    EXPECT_EQ(LogOf(form), "RF RESET\r\n  <- Error: 0x1F00 USB Communication\r\n"
                           "ATQA  <- Error: 0x1F00 USB Communication\r\n");

    ReplugNewBoard({"--card", "ul:04A1B2C3D4E5F6"});
    form.Text_Log->clear();
    form.Command_ActiveCard->click();
    form.Command_MF_UL_ALLRead->click();
    EXPECT_FALSE(LogOf(form).contains("Error")) << LogOf(form).toStdString();
    EXPECT_EQ(LogOf(form).count("<- Data: "), 4);
}

TEST_F(CablePulled, AReadWaitingForItsTimeoutEndsWhenTheCableGoes)
{
    // Answers that come only after the read timeout: the REQA read waits
    // when the cable goes.
    StartBoard(board, {"--latency", "1000"});
    Form_MifareUltraLight form(bench, nullptr);
    cable.ResetTimes();
    std::thread pull([this] {
        std::this_thread::sleep_for(milliseconds(30));
        board.Kill();
    });
    const milliseconds took = TimeOf([&] { form.Command_REQA->click(); });
    pull.join();
    std::printf("[ cable ] REQA, pulled 30 ms into the read: %lld ms\n",
                static_cast<long long>(took.count()));

    // Either the read saw the hang-up (a link error) or its timeout ran out
    // on the silence; it never waits longer.
    const QString log = LogOf(form);
    EXPECT_TRUE(log == "ATQA  <- Error: 0x1F00 USB Communication\r\n"
                || log == "ATQA  <- Error: 0xF00 Incorrect Serial Frame\r\n")
        << log.toStdString();
    EXPECT_LE(took, ReadTimeout + ReadSlack);
    ExpectNoReadOverItsTimeout();
}

// ------------------------------------------------------------ Show Cards

TEST_F(CablePulled, PollingEmptiesTheListAndKeepsBlinkingUntilANewBoardIsOpened)
{
    StartBoard(board,
               {"--card", "1k:502B3C4D", "--card", "ul:04112233445566", "--card", "4k:10203040"});
    Form_ShowCards window(bench, nullptr);
    auto* lamp = window.findChild<FilledShape*>(QStringLiteral("Shape_PollStatus"));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer_ShowCards"));
    ASSERT_TRUE(timer->isActive());
    timer->stop(); // ticks by hand until the cable is gone

    const QString all = "Philips Mifare 4K      UID: 10 20 30 40 \n"
                        "Philips Mifare 1K      UID: 50 2B 3C 4D \n"
                        "Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 \n";
    window.PollCards(); // 7 requests: three activations and halts, the failing fourth
    ASSERT_EQ(ListOf(window), all);

    PullBeforeRequest(2); // the next tick's second activation
    const milliseconds took = TimeOf([&] { window.PollCards(); });
    std::printf("[ cable ] polling tick, pulled before its second activation: %lld ms\n",
                static_cast<long long>(took.count()));
    EXPECT_EQ(ListOf(window), "Philips Mifare 4K      UID: 10 20 30 40 \n");
    EXPECT_EQ(cable.WritesAfterPull(), 1); // the tick ends at the failed activation
    EXPECT_LE(took, Bound(1));

    // The timer goes on: every tick fails at once, the list stays empty, the
    // lamp keeps changing, the program answers.
    const FilledShape::FillStyle before = lamp->GetFillStyle();
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer->start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 10000);
    EXPECT_EQ(ListOf(window), "");
    EXPECT_TRUE(ticks % 2 == 0 ? lamp->GetFillStyle() == before : lamp->GetFillStyle() != before);
    ExpectNoReadOverItsTimeout();
    EXPECT_TRUE(EventLoopAnswers());

    // A new board on the cable: the running timer lists its card.
    ReplugNewBoard({"--card", "1k:0A0B0C0D"});
    QTRY_COMPARE_WITH_TIMEOUT(ListOf(window), QString("Philips Mifare 1K      UID: 0A 0B 0C 0D \n"),
                              10000);
    window.close();
}

// ------------------------------------------------------------ Access Control

// An EEPROM image with a UID in slot 1 and "Hello" in the first polling line.
class CablePulledAccess : public CablePulled {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        std::array<char, 512> image;
        image.fill(static_cast<char>(0xFF));
        const char uid[] = {0x04, static_cast<char>(0xA1), static_cast<char>(0xB2),
                            static_cast<char>(0xC3)};
        std::copy(std::begin(uid), std::end(uid), image.begin() + 264);
        const std::string hello = "Hello           ";
        std::copy(hello.begin(), hello.end(), image.begin() + 344);
        std::ofstream(EepromPath(), std::ios::binary).write(image.data(), image.size());
    }
    std::string EepromPath() const { return dir.filePath("eeprom.bin").toStdString(); }
    std::vector<std::string> BoardArguments() const { return {"--eeprom", EepromPath()}; }

    std::unique_ptr<Form_Access_Control> OpenWindowAndRead()
    {
        auto window = std::make_unique<Form_Access_Control>(bench, nullptr);
        window->Timer_Read_LPC_EEPROM_Config_Timer();
        return window;
    }
    static bool AllBoxesVisible(const Form_Access_Control& window)
    {
        for (QLineEdit* box : window.Text_Access_Ctrl_UID)
            if (box->isHidden())
                return false;
        return !window.TextLCD_Display_CardPolling1->isHidden()
               && !window.TextLCD_Display_Auth_Card2->isHidden();
    }

    QTemporaryDir dir;
};

TEST_F(CablePulledAccess, ConfigReadStopsAtTheFirstFailedUidByte)
{
    StartBoard(board, BoardArguments());
    Form_Access_Control window(bench, nullptr);

    PullBeforeRequest(40); // slot 6, byte 0
    const milliseconds took = TimeOf([&] { window.Timer_Read_LPC_EEPROM_Config_Timer(); });
    std::printf("[ cable ] configuration read, pulled at UID byte 41 of 80: %lld ms\n",
                static_cast<long long>(took.count()));

    EXPECT_EQ(cable.WritesAfterPull(), 1); // nothing more after the failed read, no 0xF3
    EXPECT_EQ(window.ProgressBar_LPC_EE_RDWR->value(), 50);
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_TRUE(AllBoxesVisible(window));
    EXPECT_EQ(window.TextLCD_Display_CardPolling1->text(), "");
    EXPECT_TRUE(window.Shape_ActivationStatus->isHidden());
    EXPECT_FALSE(window.Timer_Read_LPC_EEPROM_Config->isActive());
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
    EXPECT_LE(took, Bound(1));
    ExpectNoReadOverItsTimeout();
    EXPECT_TRUE(EventLoopAnswers());

    ReplugNewBoard(BoardArguments());
    window.Command_ReadConfig->click();
    EXPECT_EQ(window.ProgressBar_LPC_EE_RDWR->value(), 100);
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(window.TextLCD_Display_CardPolling1->text(), "Hello           ");
    EXPECT_EQ(window.Label_LCD_Default_CardPolling1->text(), "User Text active");
}

TEST_F(CablePulledAccess, ConfigReadPulledInTheTextPassRunsItsRemainingStepsAtOnce)
{
    StartBoard(board, BoardArguments());
    Form_Access_Control window(bench, nullptr);

    // Text pass request 30: characters 0 to 4 of all six lines are in.
    PullBeforeRequest(80 + 30);
    const milliseconds took = TimeOf([&] { window.Timer_Read_LPC_EEPROM_Config_Timer(); });
    std::printf("[ cable ] configuration read, pulled at text byte 31 of 96 (%d steps left): "
                "%lld ms\n",
                cable.WritesAfterPull(), static_cast<long long>(took.count()));

    // The rest of the text pass, the six default checks, the mode flag and
    // 0xF3 are all attempted; each fails at once.
    EXPECT_EQ(cable.WritesAfterPull(), 66 + 6 + 1 + 1);
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(window.TextLCD_Display_CardPolling1->text(), "Hello");
    EXPECT_EQ(window.Label_LCD_Default_CardPolling1->text(), "Default Text active");
    EXPECT_TRUE(window.Shape_ActivationStatus->isHidden());
    EXPECT_TRUE(AllBoxesVisible(window));
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
    EXPECT_LE(took, Bound(cable.WritesAfterPull()));
    ExpectNoReadOverItsTimeout();
    EXPECT_TRUE(EventLoopAnswers());
}

TEST_F(CablePulledAccess, UidListWriteStopsAtTheFirstFailedByte)
{
    StartBoard(board, BoardArguments());
    auto window = OpenWindowAndRead();
    ASSERT_EQ(window->ProgressBar_LPC_EE_RDWR->value(), 100);
    bench.messages.Clear();

    window->Combo_RemoveCard->setCurrentIndex(10); // "All Cards": 80 bytes of 0xFF, then 0xF3
    PullBeforeRequest(30);                         // slot 4, byte 6
    const milliseconds took = TimeOf([&] { window->Command_RemoveCard->click(); });
    std::printf("[ cable ] UID list write, pulled at byte 31 of 80: %lld ms\n",
                static_cast<long long>(took.count()));

    EXPECT_EQ(cable.WritesAfterPull(), 1); // no later byte, no 0xF3
    EXPECT_EQ(window->ProgressBar_LPC_EE_RDWR->value(), 30);
    for (QLineEdit* box : window->Text_Access_Ctrl_UID)
        EXPECT_EQ(box->text(), ""); // the removal stays on screen
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes()[0].text, "Writing the UID list to the reader failed.");
    EXPECT_LE(took, Bound(1));
    ExpectNoReadOverItsTimeout();
    EXPECT_TRUE(EventLoopAnswers());

    // Add Card on the dead link: the activation fails, 0xF3 is still tried.
    bench.messages.Clear();
    window->Command_AddCard2UIDList->click();
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes()[0].text, "Please present a card!");

    ReplugNewBoard(BoardArguments());
    bench.messages.Clear();
    window->Command_RemoveCard->click();
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
    EXPECT_EQ(window->ProgressBar_LPC_EE_RDWR->value(), 100);
    window->Command_ReadConfig->click();
    EXPECT_EQ(window->Text_Access_Ctrl_UID[0]->text(), "");
}

} // namespace

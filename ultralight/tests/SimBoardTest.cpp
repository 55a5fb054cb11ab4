// Whole sequences over the in-process simulated board: the window, the link
// and the board's cards together.
#include "sim/SimDevice.h"

#include "link/ByteText.h"
#include "tests/support/FakeWorkbench.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const sim::Bytes UltralightUid{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};

class UltralightOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(workbench.OpenLink());
        form = std::make_unique<Form_MifareUltraLight>(workbench, nullptr);
        form->show();
    }
    void TearDown() override
    {
        form->close();
        form.reset();
    }

    void PlaceUltralight()
    {
        ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, UltralightUid)),
                  sim::PlaceResult::Placed);
    }
    sim::UltralightMemory& Memory()
    {
        return *device.Board().FindCard(UltralightUid)->Ultralight();
    }

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString LogText() const
    {
        return form->Text_Log->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    void WriteHex(int page, const QString& bytes)
    {
        form->Combo_MF_UL_Page_Write->setCurrentIndex(page);
        const QStringList pairs = bytes.split(QLatin1Char(' '));
        for (int i = 0; i < 4; ++i) {
            QLineEdit* box = form->Text_WR_DATA_HEX[static_cast<std::size_t>(i)];
            box->clear();
            QTest::keyClicks(box, pairs.at(i));
        }
        Click(form->Command_MF_UL_Write);
    }

    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench workbench{device};
    std::unique_ptr<Form_MifareUltraLight> form;
};

TEST_F(UltralightOverSimTest, OpeningPutsTheBoardIntoCardCommandMode)
{
    EXPECT_EQ(device.Board().Mode(), sim::BoardMode::CardCommands);
}

TEST_F(UltralightOverSimTest, WorkedExampleThenReadWriteAndHalt)
{
    PlaceUltralight();
    for (QPushButton* b :
         {form->Command_HFReset, form->Command_REQA, form->Command_Anticollision1,
          form->Command_Select1, form->Command_Anticollision2, form->Command_Select2})
        Click(b);
    EXPECT_EQ(LogText().toStdString(), "RF RESET\r\n"
                                       "ATQA  <- ATQA: 44 00 \r\n"
                                       "Anticollision 1  <- UID: 88 04 A1 B2 \r\n"
                                       "SELECT 1  <- SAK: 04 \r\n"
                                       "Anticollision 2  <- UID: C3 D4 E5 F6 \r\n"
                                       "SELECT 2  <- SAK: 00 \r\n");
    EXPECT_EQ(form->Text_Card_UID->text(), " 88 04 A1 B2  C3 D4 E5 F6 ");
    EXPECT_EQ(form->Text_Card_Type->text(), "Philips Mifare Ultra Light");

    form->Text_Log->clear();
    WriteHex(4, QStringLiteral("48 69 21 7e"));
    form->Combo_MF_UL_Page_Read->setCurrentIndex(4);
    Click(form->Command_MF_UL_Read);
    Click(form->Command_Halt);
    Click(form->Command_MF_UL_Read);
    EXPECT_EQ(LogText().toStdString(),
              "Write Page 4(Data: 0x48 69 21 7E   ASCII: Hi!~)  <- OK: \r\n"
              "Read Page 4 to 7         <- Data: 48 69 21 7E 00 00 00 00 00 00 00 00 00 00 00 00 "
              "   Hi!~............\r\n"
              "HALT  <- OK: \r\n"
              "Read Page 4 to 7         <- Error: 0xB No Card present\r\n");
}

TEST_F(UltralightOverSimTest, ActivateAndReadAllShowsTheWholeMemory)
{
    PlaceUltralight();
    Memory().SetPage(15, std::array<std::uint8_t, 4>{0x6F, 0x72, 0x76, 0x61});
    Click(form->Command_ActiveCard);
    Click(form->Command_MF_UL_ALLRead);
    const std::uint8_t bcc0 = 0x88 ^ 0x04 ^ 0xA1 ^ 0xB2;
    const std::uint8_t bcc1 = 0xC3 ^ 0xD4 ^ 0xE5 ^ 0xF6;
    const std::array<std::uint8_t, 16> serialPages{0x04, 0xA1, 0xB2, bcc0, 0xC3, 0xD4, 0xE5, 0xF6,
                                                   bcc1, 0x48, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const QString page0to3 = BytesToHex(serialPages, 16, true);
    const QString ascii0to3 = BytesToAscii(serialPages, 16, false);
    const QString zeros = QStringLiteral("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
    EXPECT_EQ(LogText(),
              "Activate Card (REQA-AC-SEL)  <- Card with UID: 04 A1 B2 C3 D4 E5 F6  activated\r\n"
              "\r\n"
              "Read Page 0 to 3         <- Data: "
                  + page0to3 + "   " + ascii0to3 + "\r\n"
                  + "Read Page 4 to 7         <- Data: " + zeros + "   ................\r\n"
                  + "Read Page 8 to 11        <- Data: " + zeros + "   ................\r\n"
                  + "Read Page 12 to 15       <- Data: 00 00 00 00 00 00 00 00 00 00 00 00 "
                    "6F 72 76 61    ............orva\r\n");
    EXPECT_EQ(form->Text_Card_SAK->text(), "0");

    // A read from page 14 wraps to pages 0 and 1.
    form->Text_Log->clear();
    form->Combo_MF_UL_Page_Read->setCurrentIndex(14);
    Click(form->Command_MF_UL_Read);
    EXPECT_TRUE(
        LogText().startsWith("Read Page 14, 15; 0, 1   <- Data: 00 00 00 00 6F 72 76 61 04 A1 B2 "))
        << LogText().toStdString();
}

TEST_F(UltralightOverSimTest, ReadAllWithNoCardFailsEachBlockWithoutWaiting)
{
    const std::uint64_t waitedBefore = device.WaitedMs();
    Click(form->Command_MF_UL_ALLRead);
    EXPECT_EQ(LogText().toStdString(),
              "\r\n"
              "Read Page 0 to 3         <- Error: 0xB No Card present\r\n"
              "Read Page 4 to 7         <- Error: 0xB No Card present\r\n"
              "Read Page 8 to 11        <- Error: 0xB No Card present\r\n"
              "Read Page 12 to 15       <- Error: 0xB No Card present\r\n");
    EXPECT_EQ(device.WaitedMs() - waitedBefore, 0u) << "status-only answers are whole";

    form->Text_Log->clear();
    Click(form->Command_ActiveCard);
    EXPECT_EQ(LogText(), "Activate Card (REQA-AC-SEL)  <- Error: 0x1 No Card present\r\n");
    EXPECT_TRUE(form->Text_Card_UID->text().isEmpty());
}

TEST_F(UltralightOverSimTest, LockBytesAreWrittenOnlyAfterOk)
{
    PlaceUltralight();
    Click(form->Command_ActiveCard);

    workbench.messages.QueueConfirm(false);
    WriteHex(2, QStringLiteral("00 00 F0 00"));
    EXPECT_EQ(Memory().Page(2)[2], 0x00);

    workbench.messages.QueueConfirm(true);
    WriteHex(2, QStringLiteral("00 00 F0 00"));
    EXPECT_EQ(Memory().Page(2)[2], 0xF0);
    EXPECT_EQ(workbench.messages.ShownBoxes().size(), 2u);

    // The locks take hold at the next activation: page 4 is read-only now.
    Click(form->Command_HFReset);
    Click(form->Command_ActiveCard);
    form->Text_Log->clear();
    WriteHex(4, QStringLiteral("11 22 33 44"));
    EXPECT_EQ(LogText(), "Write Page 4(Data: 0x11 22 33 44   ASCII: .\"3D)  <- Error: 0xC\r\n");
    EXPECT_EQ(Memory().Page(4), (std::array<std::uint8_t, 4>{}));
}

TEST_F(UltralightOverSimTest, AClassicCardIsNamedAndRefusesPageReads)
{
    ASSERT_EQ(
        device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x50, 0x2B, 0x3C, 0x4D})),
        sim::PlaceResult::Placed);
    Click(form->Command_ActiveCard);
    EXPECT_EQ(form->Text_Card_Type->text(), "Philips Mifare 1K");
    EXPECT_EQ(form->Text_Card_SAK->text(), "8");
    EXPECT_EQ(form->Text_Card_UID->text(), " 50 2B 3C 4D ");
    Click(form->Command_MF_UL_Read);
    EXPECT_TRUE(LogText().endsWith("Read Page 0 to 3         <- Error: 0xC\r\n"))
        << LogText().toStdString();
}

TEST_F(UltralightOverSimTest, SerialDebugShowsEveryFrameOfASequence)
{
    PlaceUltralight();
    workbench.serialDebug = true;
    Click(form->Command_ActiveCard);
    Click(form->Command_Halt);
    EXPECT_EQ(LogText().toStdString(),
              "Activate Card (REQA-AC-SEL) (Serial Debug Snd[ 3]:A5 40 00  Rcv[ 15]: "
              "A5 00 0C 44 00 04 A1 B2 C3 D4 E5 F6 00 07 00 ) "
              "  <- Card with UID: 04 A1 B2 C3 D4 E5 F6  activated\r\n"
              "HALT (Serial Debug Snd[ 3]:A5 50 00  Rcv[ 3]: A5 00 00 )   <- OK: \r\n");
    form->close();
    EXPECT_FALSE(workbench.serialDebug);
}

} // namespace
